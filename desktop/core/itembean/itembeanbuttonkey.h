#pragma once

#include "itembeanbutton.h"
#include "itembeanprofilemanager.h"

#include <QPoint>
#include <QTimer>

class QMenu;
class QMimeData;

// The key of the deck board. Takes catalogue actions, dropped files and actions moved from other
// keys and controls; offers copy, paste, delete and the moves into a folder or a multi-action by
// menu and keyboard. A drag resting on a folder or page key opens it. Every edit is the action
// registry's; the key decides what is offered and refreshes itself and the selection.
class ItemBeanButtonKey : public ItemBeanButton
{
    Q_OBJECT

public:
    explicit ItemBeanButtonKey(QWidget* parent = nullptr);
    ~ItemBeanButtonKey() override;

    void initSize() override;
    void onDelete() override;
    void onCopy() override;
    void onPaste() override;
    void onMoveToFlow() override;
    void onMoveToFolder() override;
    void updateIcon(int state) override;
    void updatePageIndex() override;

    void initContextMenu();
    QMenu* contextMenu() const { return m_menu; }
    // Sets what the context menu offers for the key now; false when no menu is to open.
    bool prepareContextMenu();

    // The drag-over highlight, and for folder and page keys the 1000 ms rest that opens them.
    void startTimer();
    void stopTimer();
    bool isHoverPending() const { return m_hoverPending; }
    bool replaceMessagePopup();

    // What happens after this key's move drag ended with a move onto target: the registry swaps
    // the two actions and both sides refresh.
    void finishMoveDrag(QObject* target, QSharedPointer<ItemBeanProfile> source);

    const QString& getActionClip() const;
    const QString& getActionIDClip() const;
    const QString& getActionTypeClip() const;
    const QString& getActionNameClip() const;

public slots:
    void onShowMenu();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static void moveOnto(ItemBeanButtonKey* sourceKey, QObject* target, QSharedPointer<ItemBeanProfile> source);
    bool acceptsDrag(const QMimeData* mime) const;
    bool dropCatalogueAction(const QMimeData* mime);
    bool dropFile(const QMimeData* mime);
    // Whether the key's record is on a page that can hold what is dropped; when not, the user is
    // told why and the drop is not taken.
    bool pageTakesDrop();
    void refreshAfterEdit();
    // Whether the device supports the copied action, as the menu's Paste and Control+V ask.
    bool clipSupported() const;
    // Tells the store's refusal of an edit of this key over its window.
    void sayStoreRefused(const ItemBeanProfileManager::MutationResult& refused);
    QString ownType() const;

    QMenu* m_menu = nullptr;
    QTimer m_hoverTimer;
    bool m_hoverPending = false;
    QPoint m_pressPos;
};
