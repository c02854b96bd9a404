#pragma once

#include <imageitemdata.h>

#include <QList>
#include <QWidget>

class ImageSlotWidget;
class QGridLayout;
class QMimeData;

// The DIY editor's grid of picture slots in display order: selection, reorder by dragging one
// slot onto another, replace and delete. Two numbers name a picture: its position in the list
// (from 0) and its protocol index (`index`, from 1), which names it towards the clock.
//
// Pictures the clock listed but whose bytes were never fetched have no data to show; the grid
// keeps them aside (unfetchedItems) so that they stay in the record and no new picture takes
// their protocol index.
class ImageContainerWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int maxCount READ maxCount WRITE setMaxCount NOTIFY maxCountChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)

public:
    explicit ImageContainerWidget(QWidget* parent = nullptr);

    int maxCount() const { return m_maxCount; }
    void setMaxCount(int count);
    int columns() const { return m_columns; }
    void setColumns(int cols);

    // Replaces the whole content; pictures without data go aside. Clears the selection.
    void addImageItems(const QList<ImageItemData>& items);
    // Appends a finished picture (a full grid replaces its last one); false for one without data.
    bool addImageItem(const ImageItemData& item);
    const QList<ImageItemData>& imageItemList() const { return m_items; }
    const QList<ImageItemData>& unfetchedItems() const { return m_unfetched; }
    ImageItemData imageItemAt(int index) const;
    void deleteImageAt(int index);
    void setSelectedIndex(int index);
    int selectedIndex() const { return m_selectedIndex; }
    int highlightIndex() const { return m_highlightIndex; }
    // The protocol indexes of the shown pictures in display order (those below 1 skipped).
    QList<int> buildImageOrder() const;
    // buildImageOrder() with every unfetched picture's index kept at its place in storedOrder.
    QList<int> buildImageOrder(const QList<int>& storedOrder) const;
    const QList<ImageSlotWidget*>& slotWidgets() const { return m_slots; }

public slots:
    void replaceImageItemAt(int index, const ImageItemData& item);

signals:
    void maxCountChanged(int count);
    void columnsChanged(int cols);
    void imageAdded(int posIndex, int protocolIndex);
    void imageReplaced(int posIndex, int protocolIndex);
    void imageDeleted(int posIndex, int protocolIndex);
    void selectionChanged(int index);
    void requestReplace(int index);
    void imageListUpdate();
    void imageOrderUpdate();

protected:
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ImageSlotWidget* createSlot(int position, const ImageItemData& item);
    static void showPicture(ImageSlotWidget* slot, const ImageItemData& item);
    void rebuildSlots();
    int slotAt(const QPoint& point) const;
    static bool dragSource(const QMimeData* mime, int& source);
    void onSlotClicked(int index, bool checked);

    int m_maxCount = 6;
    int m_columns = 3;
    int m_selectedIndex = -1;
    int m_highlightIndex = -1;
    QList<ImageItemData> m_items;
    QList<ImageItemData> m_unfetched;
    QGridLayout* m_layout = nullptr;
    QList<ImageSlotWidget*> m_slots;
};
