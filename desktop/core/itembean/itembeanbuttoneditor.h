#pragma once

#include "itembeanbutton.h"
#include "smallwindowview.h"

#include <QPointer>

class QMenu;
class QMimeData;
class QPushButton;
class QWidgetAction;

// The large key preview of an action editor: the icon and title of the state being edited,
// a set-icon button with its icon menu (recent images, local file, icon library, reset to
// default), a dropped picture file or a double-click to pick a new icon. The editor of the
// small-window action switches it into small-window mode, where it shows the status-screen
// preview instead of icon and title.
class ItemBeanButtonEditor : public ItemBeanButton
{
    Q_OBJECT

public:
    explicit ItemBeanButtonEditor(QWidget* parent = nullptr);
    ~ItemBeanButtonEditor() override;

    void initSize() override;
    void updateStyleSheet(bool selected) override;
    void updateState(int state) override;
    void updateText(int state) override;
    void updateIcon(int state) override;
    void updateActionParam() override;
    void updateUsage(int cpu, int gpu, int ram) override;
    void setupLayoutProcessor(LayoutProcessor* processor) override;
    bool isSmallWindowKey() const override { return !m_smallWindow.isNull(); }
    void updateStyleSheetEx(bool selected) override;
    void updateWidget() override;

    // Switches the preview into small-window mode; it never leaves it.
    void resetSmallWindow();
    // The state chosen in the editor's state selectors: the only state the preview shows.
    void selectStateFromUI(int state);
    int editorState() const { return m_editorState; }

    void initMenu();
    void initBtnSetIcon();

    QPushButton* setIconButton() const { return m_btnSetIcon; }
    QMenu* iconMenu() const { return m_menu; }
    QWidgetAction* resetToDefaultAction() const { return m_resetAction; }
    SmallWindowView* smallWindow() const { return m_smallWindow.data(); }

signals:
    // false: pick a local picture file; true: open the icon library.
    void SignalsItemDoubleClickedPreview(bool iconLibrary = false);
    // A dropped picture file.
    void sigUpdateIcon(const QString& path, bool = false);
    // For the editor's own reset handler; the preview's reset entry resets by itself.
    void sigResetToDefaultIcon();
    // A picture chosen from the recently used images.
    void sigApplyRecentIcon(const QString& path);

public slots:
    void onSelectRecentImages();
    void onSelectLocalFile();
    void onSelectIconLibraryFile();
    void onResetToDefaultIcon();
    void onShowResetToDefaultIcon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void placeSetIconButton();
    // An editor edits an action: a record without one is the tile's empty placeholder.
    bool hasRecord() const;
    // The icon actions do nothing without a record or for a missing plug-in's question mark.
    bool iconActionsAllowed() const;
    bool isDialOrTurnlet() const;
    bool isFlowChild() const;
    // The last URL of a drag when it is a local picture file, else empty.
    static QString droppedPicture(const QMimeData* mime);

    QPointer<SmallWindowView> m_smallWindow;
    QPushButton* m_btnSetIcon = nullptr;
    QMenu* m_menu = nullptr;
    QWidgetAction* m_resetAction = nullptr;
    int m_editorState = 0;
};
