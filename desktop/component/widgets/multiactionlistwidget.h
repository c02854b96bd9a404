#pragma once

#include "itembeanprofilemanager.h"

#include <QJsonArray>
#include <QListWidget>
#include <QObject>
#include <QPoint>
#include <QSharedPointer>
#include <QStyledItemDelegate>

class ActionTreeWidget;
class ItemBeanProfile;
class QAction;
class QMenu;

// One step of the list, bound to a child profile of the container. It remembers the child's
// index in the container's list, which differs from the row when empty entries are not shown.
class MultiActionListItem : public QObject, public QListWidgetItem
{
    Q_OBJECT

public:
    MultiActionListItem(QSharedPointer<ItemBeanProfile> child, const QString& label, QListWidget* parent,
                        int flowIndex = -1);

    QSharedPointer<ItemBeanProfile> profile() const { return m_profile; }
    void setProfile(QSharedPointer<ItemBeanProfile> child);
    void updateText(const QString& title);
    void updateIcon();
    // The child's index in the container's list of its page.
    int flowIndex() const { return m_flowIndex; }
    void setFlowIndex(int index) { m_flowIndex = index; }

public slots:
    void onTitleTextUpdate(int state);
    void onIconUpdate(int state);

private:
    void connectChild();

    QString m_label;
    QSharedPointer<ItemBeanProfile> m_profile;
    int m_flowIndex = -1;
};

// Draws the drag handle at the right end of a step row.
class ListWidgetItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QSize m_iconSize{20, 20};
};

// The steps of a multi-action. Every insertion, paste, removal and move is one flow-list edit of
// the action registry; the list then reloads or rebinds its rows from the registry.
class MultiActionListWidget : public QListWidget
{
    Q_OBJECT

public:
    explicit MultiActionListWidget(QWidget* parent = nullptr);

    void SetTreeWidget(ActionTreeWidget* tree) { m_treeWidget = tree; }
    void loadMultiAction(QSharedPointer<ItemBeanProfile> container, int flowIndex);
    void loadMultiAction(int flowIndex);
    void LoadMultiActionProfiles(const QList<QSharedPointer<ItemBeanProfile>>& children);
    void AddActionItem(int row, const QString& label, QSharedPointer<ItemBeanProfile> child, int flowIndex = -1);
    QSharedPointer<ItemBeanProfile> getProfile() const { return m_profile; }
    int flowPage() const { return m_flowIndex; }
    void clear();
    void reloadAfterMutation(int row);
    void rebindFlowProfilesFromManager();
    QJsonArray GetActions() const;
    void renameProfile(const QString& deviceSn, const QString& oldProfileUuid, const QString& newProfileUuid);
    static int setKeyDefaultIcon(QJsonArray& states);
    QAction* pasteAction() const { return m_pasteAction; }
    QMenu* menu() const { return m_menu; }

signals:
    void ReqHideEditor();
    void sigItemClicked(QSharedPointer<ItemBeanProfile> profile);
    void sigItemDelete(QSharedPointer<ItemBeanProfile> profile);

public slots:
    void onItemDelete(MultiActionListItem* pItem);
    void OnItemActivated(QListWidgetItem* item);
    void ShowMenu(QPoint pos);
    void OnCopyAction();
    void OnPasteAction();
    void OnDeleteAction();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    MultiActionListItem* stepAt(int row) const;
    // Whether the store made the edit; a refusal is logged and told over the window.
    bool stored(const ItemBeanProfileManager::MutationResult& result, const char* edit);
    void dropAction(QDropEvent* event);
    void dropMove(QDropEvent* event);

    ActionTreeWidget* m_treeWidget = nullptr;
    QPoint m_menuPos;
    QMenu* m_menu = nullptr;
    QAction* m_copyAction = nullptr;
    QAction* m_pasteAction = nullptr;
    QAction* m_deleteAction = nullptr;
    QSharedPointer<ItemBeanProfile> m_profile;
    int m_flowIndex = 0;
    // Entries of the shown page's list, empty ones included: where an append lands.
    int m_entryCount = 0;
};
