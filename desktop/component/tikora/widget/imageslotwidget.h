#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QBuffer;
class QMovie;

// One picture of the DIY image grid at twice the clock's 52 x 16 display: selectable by click,
// draggable onto another slot of its grid, with a menu to delete or modify the picture.
class ImageSlotWidget : public QWidget
{
    Q_OBJECT

public:
    // The only MIME type the grid accepts for a reorder; its data is the slot's position as
    // decimal text. A private type keeps texts and files dragged in from elsewhere out.
    static QString dragMimeType();

    explicit ImageSlotWidget(QWidget* parent = nullptr);
    ~ImageSlotWidget() override;

    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    bool isSelected() const { return m_selected; }

    void setImage(const QPixmap& pixmap);
    void setAnimatedImage(const QByteArray& data);
    void setSelected(bool selected);

signals:
    void clicked(int index, bool checked);
    void requestReplace(int index);
    void requestDelete(int index);
    void dragStarted(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QPixmap roundedPixmap(const QPixmap& source) const;
    void releaseMovie();

    int m_index = -1;
    QPixmap m_pixmap;
    QBuffer* m_buffer = nullptr;
    QMovie* m_movie = nullptr;
    bool m_selected = false;
    QPoint m_dragStart;
    bool m_dragging = false;
};
