#include "multiactionlistwidget.h"

#include "actiontreewidget.h"
#include "deferredaccessiblelistnotifier.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/imagestruct.h"
#include "profileuilog.h"
#include "refusalnotice.h"
#include "storerefusal.h"

#include <QCursor>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMovie>
#include <QPainter>

namespace {
const QString kActionFormat = QStringLiteral("application/plugin_action");
}

// ---- MultiActionListItem ----

MultiActionListItem::MultiActionListItem(QSharedPointer<ItemBeanProfile> child, const QString& label,
                                         QListWidget* parent, int flowIndex)
    : QObject(nullptr), QListWidgetItem(parent, QListWidgetItem::UserType), m_label(label), m_profile(child),
      m_flowIndex(flowIndex)
{
    setSizeHint(QSize(60, 48));
    connectChild();
    updateText(m_profile ? m_profile->displayText(0) : QString());
    updateIcon();
}

void MultiActionListItem::connectChild()
{
    if (!m_profile)
        return;
    connect(m_profile.data(), &ItemBeanProfile::sigTitleTextUpdateRequested, this, &MultiActionListItem::onTitleTextUpdate);
    connect(m_profile.data(), &ItemBeanProfile::sigIconUpdateRequested, this, &MultiActionListItem::onIconUpdate);
}

void MultiActionListItem::setProfile(QSharedPointer<ItemBeanProfile> child)
{
    if (child != m_profile) {
        if (m_profile)
            disconnect(m_profile.data(), nullptr, this, nullptr);
        m_profile = child;
        connectChild();
    }
    updateText(m_profile ? m_profile->displayText(0) : QString());
    updateIcon();
}

void MultiActionListItem::updateText(const QString& title)
{
    setData(Qt::DisplayRole, title.isEmpty() ? m_label : m_label + QLatin1Char('\n') + title);
}

void MultiActionListItem::updateIcon()
{
    QIcon icon;
    if (m_profile) {
        const std::shared_ptr<ImageStruct> image = m_profile->getMultiActionDisplayImage();
        if (image && image->type == 1 && image->movie) {
            QPixmap frame = image->movie->currentPixmap();
            if (frame.isNull()) {
                image->movie->jumpToFrame(0);
                frame = image->movie->currentPixmap();
            }
            icon = QIcon(frame);
        } else if (image && !image->pixmap.isNull()) {
            icon = QIcon(image->pixmap);
        }
    }
    setData(Qt::DecorationRole, icon);
}

void MultiActionListItem::onTitleTextUpdate(int state)
{
    if (!m_profile)
        return;
    updateText(m_profile->displayText(state));
    updateIcon();
}

void MultiActionListItem::onIconUpdate(int state)
{
    Q_UNUSED(state)
    updateIcon();
}

// ---- ListWidgetItemDelegate ----

void ListWidgetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    static const QPixmap handle(QStringLiteral(":/TaveloDeck/resource/UnorderedList.png"));
    const QRect& r = option.rect;
    const QRect target(r.left() + qMax(r.width(), 34) - 34,
                       r.top() + qMax(0, int((r.height() - m_iconSize.height()) * 0.5)), m_iconSize.width(),
                       m_iconSize.height());
    if (!handle.isNull())
        painter->drawPixmap(target, handle.scaled(m_iconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// ---- MultiActionListWidget ----

MultiActionListWidget::MultiActionListWidget(QWidget* parent) : QListWidget(parent)
{
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(true);
    connect(this, &QWidget::customContextMenuRequested, this, &MultiActionListWidget::ShowMenu);
    connect(this, &QListWidget::itemClicked, this, &MultiActionListWidget::OnItemActivated);
    m_copyAction = new QAction(tr("Copy"), this);
    m_pasteAction = new QAction(tr("Paste"), this);
    m_deleteAction = new QAction(tr("Delete"), this);
    connect(m_copyAction, &QAction::triggered, this, &MultiActionListWidget::OnCopyAction);
    connect(m_pasteAction, &QAction::triggered, this, &MultiActionListWidget::OnPasteAction);
    connect(m_deleteAction, &QAction::triggered, this, &MultiActionListWidget::OnDeleteAction);
    m_menu = new QMenu(this);
    m_menu->addAction(m_copyAction);
    m_menu->addAction(m_pasteAction);
    m_menu->addSeparator();
    m_menu->addAction(m_deleteAction);
    m_menu->setStyleSheet(QStringLiteral("QMenu { background: #18191B; } QMenu::item:selected { background: #0078FF; }"
                                         " QMenu::item:disabled { background: transparent; }"));
    setIconSize(QSize(40, 40));
    setItemDelegate(new ListWidgetItemDelegate(this));
    setMinimumHeight(360);
}

MultiActionListItem* MultiActionListWidget::stepAt(int row) const
{
    return dynamic_cast<MultiActionListItem*>(item(row));
}

void MultiActionListWidget::loadMultiAction(QSharedPointer<ItemBeanProfile> container, int flowIndex)
{
    if (!container)
        return;
    m_profile = container;
    loadMultiAction(flowIndex);
}

void MultiActionListWidget::loadMultiAction(int flowIndex)
{
    m_flowIndex = flowIndex;
    QListWidget::clear();
    m_entryCount = 0;
    if (!m_profile)
        return;
    const QList<QSharedPointer<ItemBeanProfile>> children =
        ItemBeanProfileManager::instance()->getFlowItemBeanProfiles(m_profile, -1, flowIndex);
    m_entryCount = int(children.size());
    LoadMultiActionProfiles(children);
}

void MultiActionListWidget::LoadMultiActionProfiles(const QList<QSharedPointer<ItemBeanProfile>>& children)
{
    for (int i = 0; i < children.size(); ++i) {
        const QSharedPointer<ItemBeanProfile>& child = children.at(i);
        if (!child || child->m_actionUuid.isEmpty())
            continue;
        QString name = child->m_name;
        QString group = child->m_plugin.value(QStringLiteral("Name")).toString();
        if (m_treeWidget && m_treeWidget->contains(child->m_actionUuid)) {
            name = m_treeWidget->GetActionName(child->m_actionUuid);
            group = m_treeWidget->GetActionGroup(child->m_actionUuid);
        }
        // Rows are numbered without gaps; each keeps its child's index in the list.
        AddActionItem(count(), tr("%1: %2").arg(group, name), child, i);
    }
}

void MultiActionListWidget::AddActionItem(int row, const QString& label, QSharedPointer<ItemBeanProfile> child,
                                          int flowIndex)
{
    auto* step = new MultiActionListItem(child, label, nullptr, flowIndex);
    insertItem(qMin(row, count()), step);
}

void MultiActionListWidget::clear()
{
    m_profile.clear();
    m_entryCount = 0;
    QListWidget::clear();
}

void MultiActionListWidget::reloadAfterMutation(int row)
{
    loadMultiAction(m_flowIndex);
    if (count() == 0) {
        emit ReqHideEditor();
        return;
    }
    const int target = qMax(0, qMin(row, count() - 1));
    setCurrentRow(target);
    OnItemActivated(item(target));
}

void MultiActionListWidget::rebindFlowProfilesFromManager()
{
    if (!m_profile)
        return;
    const QList<QSharedPointer<ItemBeanProfile>> children =
        ItemBeanProfileManager::instance()->getFlowItemBeanProfiles(m_profile, -1, m_flowIndex);
    m_entryCount = int(children.size());
    // The shown children in list order, as the rows number them.
    QList<QPair<int, QSharedPointer<ItemBeanProfile>>> shown;
    for (int i = 0; i < children.size(); ++i) {
        if (children.at(i) && !children.at(i)->m_actionUuid.isEmpty())
            shown.append({i, children.at(i)});
    }
    for (int row = 0; row < count() && row < shown.size(); ++row) {
        if (MultiActionListItem* step = stepAt(row)) {
            step->setFlowIndex(shown.at(row).first);
            step->setProfile(shown.at(row).second);
        }
    }
}

QJsonArray MultiActionListWidget::GetActions() const
{
    QJsonArray actions;
    for (int row = 0; row < count(); ++row) {
        const MultiActionListItem* step = stepAt(row);
        if (step && step->profile())
            actions.append(step->profile()->toActionJson());
    }
    return actions;
}

void MultiActionListWidget::renameProfile(const QString& deviceSn, const QString& oldProfileUuid,
                                          const QString& newProfileUuid)
{
    for (int row = 0; row < count(); ++row) {
        MultiActionListItem* step = stepAt(row);
        if (!step || !step->profile() || step->profile()->m_deviceSn != deviceSn
            || step->profile()->m_profile != oldProfileUuid)
            return;
        step->profile()->m_profile = newProfileUuid;
    }
}

int MultiActionListWidget::setKeyDefaultIcon(QJsonArray& states)
{
    for (qsizetype i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        if (state.isEmpty() || !state.contains(QStringLiteral("Icon")) || state.contains(QStringLiteral("IconDef")))
            continue;
        state.insert(QStringLiteral("IconDef"), state.value(QStringLiteral("Icon")).toString());
        states.replace(i, state);
    }
    return int(states.size());
}

void MultiActionListWidget::OnItemActivated(QListWidgetItem* listItem)
{
    auto* step = dynamic_cast<MultiActionListItem*>(listItem);
    if (!step) {
        qCDebug(lcProfileUi) << "QListWidgetItem不能向下转为MultiActionListItem";
        return;
    }
    emit sigItemClicked(step->profile());
}

void MultiActionListWidget::keyPressEvent(QKeyEvent* event)
{
    QListWidget::keyPressEvent(event);
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) && currentItem())
        OnItemActivated(currentItem());
}

void MultiActionListWidget::paintEvent(QPaintEvent* event)
{
    if (count() > 0) {
        QListWidget::paintEvent(event);
        return;
    }
    QPainter painter(viewport());
    painter.setPen(QColor(156, 156, 156));
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignCenter, toolTip());
}

// ---- menu and clipboard ----

void MultiActionListWidget::ShowMenu(QPoint pos)
{
    m_menuPos = pos;
    const bool onItem = itemAt(pos) != nullptr;
    m_copyAction->setEnabled(onItem);
    m_deleteAction->setEnabled(onItem);
    const ItemBeanProfile& clip = ItemBeanProfileManager::instance()->getProfileClip();
    bool pasteable = !clip.m_actionUuid.isEmpty() && clip.m_beanType == QLatin1String("Keypad");
    if (pasteable && !m_treeWidget) {
        qCWarning(lcProfileUi) << "MultiActionListWidget paste unavailable: no action catalogue";
        pasteable = false;
    }
    m_pasteAction->setEnabled(pasteable && m_treeWidget->isSupportEx(clip.m_actionUuid, true, QString(), false));
    m_copyAction->setText(QCoreApplication::translate("ItemBeanClass", "复制"));
    m_pasteAction->setText(QCoreApplication::translate("ItemBeanClass", "粘贴"));
    m_deleteAction->setText(QCoreApplication::translate("ItemBeanClass", "删除"));
    m_menu->move(QCursor::pos());
    m_menu->show();
}

void MultiActionListWidget::OnCopyAction()
{
    if (auto* step = dynamic_cast<MultiActionListItem*>(itemAt(m_menuPos)); step && step->profile())
        ItemBeanProfileManager::instance()->setProfileClip(*step->profile());
}

void MultiActionListWidget::OnPasteAction()
{
    if (!m_profile)
        return;
    auto* step = dynamic_cast<MultiActionListItem*>(itemAt(m_menuPos));
    const int row = step ? this->row(step) : count();
    const int index = step ? step->flowIndex() : m_entryCount;
    ItemBeanProfileManager* registry = ItemBeanProfileManager::instance();
    if (stored(registry->pasteFlowListAction(m_profile, {m_flowIndex, index}, registry->getProfileClip()), "paste"))
        reloadAfterMutation(row);
}

void MultiActionListWidget::OnDeleteAction()
{
    onItemDelete(dynamic_cast<MultiActionListItem*>(itemAt(m_menuPos)));
}

void MultiActionListWidget::onItemDelete(MultiActionListItem* pItem)
{
    if (!pItem || !m_profile)
        return;
    // The child's own index: rows skip empty entries.
    const int row = this->row(pItem);
    if (stored(ItemBeanProfileManager::instance()->removeFlowListAction(m_profile, {m_flowIndex, pItem->flowIndex()}),
               "delete"))
        reloadAfterMutation(row);
}

bool MultiActionListWidget::stored(const ItemBeanProfileManager::MutationResult& result, const char* edit)
{
    if (result.success)
        return true;
    qCWarning(lcProfileUi) << "MultiActionListWidget" << edit << "rejected" << "parentAction=" << m_profile->m_actionUuid
                           << "pageIndex=" << m_flowIndex << "error=" << result.error;
    RefusalNotice::say(this, StoreRefusal::told(result.reason));
    return false;
}

// ---- drag and drop ----

void MultiActionListWidget::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasFormat(kActionFormat)) {
        event->acceptProposedAction();
        return;
    }
    QListWidget::dragEnterEvent(event);
}

void MultiActionListWidget::dragMoveEvent(QDragMoveEvent* event)
{
    QListWidget::dragMoveEvent(event);
    event->acceptProposedAction();
}

void MultiActionListWidget::dropEvent(QDropEvent* event)
{
    if (event->mimeData()->hasFormat(kActionFormat))
        dropAction(event);
    else
        dropMove(event);
}

void MultiActionListWidget::dropAction(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    const QPoint pos = event->position().toPoint();
    const QModelIndex at = indexAt(pos);
    const int row = at.isValid() ? at.row() : -1;
    // Where the step goes, as an index of the container's list (rows skip empty entries).
    int index = m_entryCount;
    if (MultiActionListItem* step = row >= 0 ? stepAt(row) : nullptr) {
        // The bottom band of a row means below it, as the view's drop indicator draws it.
        const QRect rect = visualRect(at);
        const int margin = qBound(2, int(rect.height() / 5.5), 12);
        const bool below = pos.y() > rect.bottom() - margin;
        index = step->flowIndex() + (below ? 1 : 0);
    }
    if (!m_treeWidget) {
        qCWarning(lcProfileUi) << "MultiActionListWidget drop rejected: no action catalogue";
        event->ignore();
        return;
    }
    if (!m_profile) {
        qCWarning(lcProfileUi) << "MultiActionListWidget drop rejected: missing parent profile" << "pageIndex=" << m_flowIndex
                               << "index=" << index;
        event->ignore();
        return;
    }
    const QString uuid = QString::fromUtf8(mime->data(kActionFormat));
    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = uuid;
    action.actionParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_action_param"))).object();
    action.viewParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_view_param"))).array();
    action.name = m_treeWidget->GetActionName(uuid);
    action.beanType = QStringLiteral("Keypad");
    action.linkedTitle = mime->data(QStringLiteral("application/plugin_action_linktitle")).toInt() != 0;
    action.plugin = m_treeWidget->getPluginInfo(uuid);
    const ItemBeanProfileManager::MutationResult result =
        ItemBeanProfileManager::instance()->insertFlowListAction(m_profile, {m_flowIndex, index}, action);
    if (!stored(result, "drop")) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    loadMultiAction(m_flowIndex);
    // The new step is the row whose child sits at the inserted index.
    for (int r = 0; r < count(); ++r) {
        MultiActionListItem* step = stepAt(r);
        if (step && step->flowIndex() == index) {
            setCurrentRow(r);
            emit sigItemClicked(step->profile());
            break;
        }
    }
}

void MultiActionListWidget::dropMove(QDropEvent* event)
{
    const int oldRow = currentRow();
    MultiActionListItem* moving = oldRow >= 0 ? stepAt(oldRow) : nullptr;
    const QString key = moving && moving->profile() ? moving->profile()->m_actionId : QString();
    // The list indexes of the rows as they stand before the move.
    QList<int> indexes;
    for (int r = 0; r < count(); ++r)
        indexes.append(stepAt(r) ? stepAt(r)->flowIndex() : r);

    QListWidget::dropEvent(event);
    int newRow = currentRow();
    if (!key.isEmpty()) {
        for (int r = 0; r < count(); ++r) {
            MultiActionListItem* step = stepAt(r);
            if (step && step->profile() && step->profile()->m_actionId == key) {
                newRow = r;
                break;
            }
        }
    }
    if (oldRow >= 0 && newRow >= 0 && newRow != oldRow) {
        const bool moved = m_profile && newRow < indexes.size()
            && stored(ItemBeanProfileManager::instance()->moveFlowListAction(
                          m_profile, {m_flowIndex, indexes.at(oldRow)}, {m_flowIndex, indexes.at(newRow)}),
                      "move");
        if (!moved) {
            reloadAfterMutation(oldRow);
            event->ignore();
            return;
        }
        rebindFlowProfilesFromManager();
    }
    if (MultiActionListItem* step = stepAt(currentRow()))
        emit sigItemClicked(step->profile());
    event->acceptProposedAction();
}

// ---- accessibility ----

void MultiActionListWidget::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // The list view's own handling would notify at once, naming rows a rebuild is about to drop.
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus())
        DeferredAccessibleListNotifier::post(this, QAccessible::Focus, current,
                                             DeferredAccessibleListNotifier::Requirement::FocusedCurrent);
}

void MultiActionListWidget::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    if (!selected.indexes().isEmpty() && selected.indexes().first().isValid())
        DeferredAccessibleListNotifier::post(this, QAccessible::SelectionAdd, selected.indexes().first(),
                                             DeferredAccessibleListNotifier::Requirement::None);
    if (!deselected.indexes().isEmpty() && deselected.indexes().first().isValid())
        DeferredAccessibleListNotifier::post(this, QAccessible::SelectionRemove, deselected.indexes().first(),
                                             DeferredAccessibleListNotifier::Requirement::None);
}
