#pragma once

#include "dwidget.h"

#include <QPoint>
#include <QTimer>

class QAction;
class QMenu;
class QMimeData;

// A Q310X extra control (button or knob) on the deck board: registers with the element
// registry, shows the control's image for its state, selects the control on a press, shows the
// control's floating label while the pointer is over it, offers copy, paste and delete in its
// context menu and by Control+C, Control+V and Delete once a press has given it the keyboard, and
// hands drops and drag moves to the label, which does the editing.
class Q3XWidgetStub : public DWidget
{
    Q_OBJECT

public:
    // The device type the catalogue is asked about when an action is dragged over the controls.
    static const QString DeviceType;

    explicit Q3XWidgetStub(QWidget* parent = nullptr);
    ~Q3XWidgetStub() override;

    void onCreate() override;
    void update(BaseInfo* info) override;
    bool setSelected(bool selected) override;
    bool setEnable(bool enabled) override;
    bool setVisiblity(bool visible) override;

    virtual void updateStyle();
    void updateVisibility(bool visible);

    // The control's record, copied; empty when the registry holds none.
    QString getAction() const;
    QString getActionID() const;
    QString getActionType() const;
    // The process-wide clipboard record.
    static QString getActionClip();
    static QString getActionIDClip();
    static QString getActionNameClip();
    static QString getActionTypeClip();

    // Sets up the menu entries for the control as it is now; false when there is nothing to offer.
    bool prepareContextMenu();
    // Whether the device supports the copied action, as the menu's Paste and Control+V ask.
    bool clipSupported() const;
    QMenu* contextMenu() const { return m_menu; }
    QAction* copyAction() const { return m_copy; }
    QAction* pasteAction() const { return m_paste; }
    QAction* deleteAction() const { return m_delete; }

    void startTimer();
    void stopTimer();
    bool isHoverPending() const { return m_hoverPending; }

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void onShowMenu();
    void onCopy();
    void onPaste();
    void onDelete();

protected:
    void initMenu();
    // Whether this control takes the drag: moves and catalogue actions of its own controller
    // type (the catalogue must support the action on the device), and openable files on keys.
    bool acceptsDrag(const QMimeData* mime) const;
    // The controller type this control takes drags of.
    QString takenType() const;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    bool m_hoverPending = false;
    QTimer m_hoverTimer;
    QMenu* m_menu = nullptr;  // owned, no parent
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_delete = nullptr;
    QPoint m_pressPos;

private:
    void setLabelsHover(qint32 hover, bool visible);
};
