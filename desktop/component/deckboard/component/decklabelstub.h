#pragma once

#include "q3xwidgetstub.h"

class QLabel;
class QUrl;
class RoundPixLabel;
class Ui_DialLabelWidget;

// The floating label of a Q310X extra control: the icon and title of the control's action,
// coloured by the control's state. Starts hidden; shows for the selected control and the
// control under the pointer. It places dropped catalogue actions and files, runs the drag that
// moves the control's action, and takes copy, paste and delete from the keyboard.
class DeckLabelStub : public Q3XWidgetStub
{
    Q_OBJECT

public:
    explicit DeckLabelStub(QWidget* parent = nullptr);
    ~DeckLabelStub() override;

    void onCreate() override;
    void setText(const QString& text) override;
    void setIcon() override;
    void update(BaseInfo* info) override;
    bool setSelected(bool selected) override;
    bool setEnable(bool enabled) override;
    void updateStyle() override;
    void setTextColor();

    void postDropEvent(QDropEvent* event) override;
    void postMouseMoveEvent(QMouseEvent* event) override;

    bool replaceMessagePopup();
    static void parseUrls(const QUrl& url, QString& file, QString& path, QString& third);

    // What a move drag does once it ended with a move onto target (a board element, a grid key
    // or a child of one).
    void finishMoveDrag(QObject* target, QSharedPointer<ItemBeanProfile> source);

    QString shownText() const;
    RoundPixLabel* iconLabel() const { return m_icon; }
    QLabel* textLabel() const { return m_text; }

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool dropCatalogueAction(const QMimeData* mime);
    bool dropFile(const QMimeData* mime);

    Ui_DialLabelWidget* m_ui = nullptr;  // owned
    QLabel* m_text = nullptr;
    RoundPixLabel* m_icon = nullptr;
    bool m_defaultText = true;
    QPoint m_labelPressPos;
};
