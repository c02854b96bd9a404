/*
 * Runs one key tile of the board: it selects, opens, copies, pastes and converts the action held
 * in m_profile, and takes part in drags both as source and as target. Pastes, conversions, swaps
 * and replacements go through ItemBeanProfileManager; a refusal is told to the user, a success
 * redraws the key from the record's state. A move between keys has two halves: the target's
 * dropEvent only accepts it, and once the source's drag has ended moveOnto swaps the two records.
 * Catalogue actions and files are stored by the target during the drop itself. Drag enter, move,
 * leave and drop share m_hoverPending, which decides whether a rest on the key still opens it.
 */
#include "itembeanbuttonkey.h"
#include "itembeandragkeys.h"

#include "boarddrop.h"
#include "boardelementinput.h"
#include "deckboardlog.h"
#include "devicemanager.h"
#include "dwidget.h"
#include "elementmanager.h"
#include "iconmanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "ui_itembeanview.h"

#include <QCursor>
#include <QDrag>
#include <QFileInfo>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace {

// A local file resolved as a drop sees it: a link's target, else the absolute path.
QString resolvedLocalPath(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    const QFileInfo info(url.toLocalFile());
    // A link that reports no target falls through to its own absolute path, so only a URL that is
    // not a local file gives an empty result.
    if (info.isSymLink() && !info.symLinkTarget().isEmpty())
        return info.symLinkTarget();
    return info.absoluteFilePath();
}

bool isOpenable(const QString& path)
{
    return ElementManager::isOpenableFile(path);
}

}  // namespace

ItemBeanButtonKey::ItemBeanButtonKey(QWidget* parent) : ItemBeanButton(parent)
{
    // Each start gives at most one timeout; startTimer has to arm the timer again for a further
    // rest.
    m_hoverTimer.setSingleShot(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, [this] {
        // One rest opens the key once.
        if (!m_hoverPending)
            return;
        m_hoverPending = false;
        emit sigItemDoubleClicked(m_profile);
    });
    initContextMenu();
}

ItemBeanButtonKey::~ItemBeanButtonKey()
{
    // Deleting the menu here takes it off this widget's children, so the base destructor does not
    // delete it a second time.
    delete m_menu;
}

void ItemBeanButtonKey::initSize()
{
    m_ui->icon->setFixedSize(54, 54);
    m_ui->item_par->setFixedSize(56, 56);
}

QString ItemBeanButtonKey::ownType() const
{
    // A key without a type counts as a keypad key. The drag, drop and paste checks compare against
    // this value, so an empty key still takes keypad actions and refuses those of other controls.
    const QString& type = getActionType();
    return type.isEmpty() ? kKeypad : type;
}

const QString& ItemBeanButtonKey::getActionClip() const
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_actionUuid;
}

const QString& ItemBeanButtonKey::getActionIDClip() const
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_actionId;
}

const QString& ItemBeanButtonKey::getActionTypeClip() const
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_beanType;
}

const QString& ItemBeanButtonKey::getActionNameClip() const
{
    return ItemBeanProfileManager::instance()->getProfileClip().m_name;
}

void ItemBeanButtonKey::initContextMenu()
{
    // Dropping the previous menu lets this run again without leaving a second one;
    // Qt::UniqueConnection below does the same for the signal, so one right-click cannot open the
    // menu twice.
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->addAction(m_ui->act_copy_item);
    m_menu->addAction(m_ui->act_paste_item);
    m_menu->addSeparator();
    m_menu->addAction(m_ui->act_del_item);
    m_menu->addSeparator();
    m_menu->addAction(m_ui->act_to_folder);
    m_menu->addSeparator();
    m_menu->addAction(m_ui->act_to_flow);
    m_menu->setStyleSheet(QStringLiteral(
        " QMenu{background-color: rgba(60, 60, 60,255);color:white;}QMenu::item:disabled{color:gray;}"
        "QMenu::item:hover{background-color: rgba(10, 132, 255, 255);}QMenu::item:selected {background-color: #0078FF;}"));
    connect(this, &QWidget::customContextMenuRequested, this, &ItemBeanButtonKey::onShowMenu, Qt::UniqueConnection);
}

// Sets up the menu entries for the key and clip as they are now and tells whether there is
// anything to show. False for a key that is not editable, or when both the key and the clip are
// empty, so onShowMenu opens nothing.
bool ItemBeanButtonKey::prepareContextMenu()
{
    if (!m_editable)
        return false;
    const bool hasAction = !getAction().isEmpty();
    const bool hasClip = !getActionClip().isEmpty();
    if (!hasAction && !hasClip)
        return false;
    // Support is the device's question, with the catalogue's current mode; which controller tab
    // the catalogue shows has nothing to do with this key.
    const PluginActionParameter* catalogue = PluginActionParameter::instance();
    const bool supported = catalogue->isSupportForDevice(getAction(), QString(), false);
    m_ui->act_copy_item->setVisible(hasAction && supported);
    m_ui->act_paste_item->setVisible(true);
    m_ui->act_del_item->setVisible(hasAction);

    // The clip must come from another action than the one on this key, be supported by the device
    // and be of the same control type. A key just copied therefore shows Paste greyed out on
    // itself, while an empty keypad key offers it for the same clip.
    bool paste = hasClip && getActionIDClip() != getActionID() && clipSupported() && getActionTypeClip() == ownType();
    // A key logic flow takes neither folders nor multi-actions, so such a clip is barred even when
    // its type matches.
    if (paste && m_profile->isKeyLogicFlowProfile()
        && (ItemBeanCommonUtils::isFolderAction(getActionClip()) || ItemBeanCommonUtils::isMultiAction(getActionClip())))
        paste = false;
    m_ui->act_paste_item->setEnabled(paste);

    // Folders, and items that already sit in a flow, cannot be wrapped again. The flow entry also
    // needs the catalogue to allow the action inside multi-actions.
    const bool movable = hasAction && getAction() != ItemBeanActionIds::Folder && !m_profile->isFlowItemBean();
    m_ui->act_to_folder->setVisible(movable && supported);
    m_ui->act_to_flow->setVisible(movable && supported && catalogue->isActionSupportedInMultiActions(getAction()));
    return true;
}

void ItemBeanButtonKey::onShowMenu()
{
    if (prepareContextMenu())
        m_menu->exec(QCursor::pos());
}

void ItemBeanButtonKey::refreshAfterEdit()
{
    // The state is read from the record after the edit, since the conversion may have changed it.
    // A selected key also signals a click again, so that listeners which follow the selection
    // receive the converted action.
    updateState(m_profile->GetState());
    if (m_selectedMirror) {
        updateStyleSheet(true);
        emit sigItemClicked(m_profile);
    }
}

void ItemBeanButtonKey::onCopy()
{
    ItemBeanProfileManager::instance()->setProfileClip(*m_profile);
}

bool ItemBeanButtonKey::clipSupported() const
{
    return PluginActionParameter::instance()->isSupportForDevice(getActionClip(), QString(), false);
}

void ItemBeanButtonKey::sayStoreRefused(const ItemBeanProfileManager::MutationResult& refused)
{
    BoardDrop::sayNotStored(this, m_profile ? m_profile->m_control : DeckControl{}, refused);
}

void ItemBeanButtonKey::onPaste()
{
    // Control+V reaches here as the menu does: an action the device does not support, which the
    // menu does not offer, is refused and told.
    if (!getActionClip().isEmpty() && !clipSupported()) {
        BoardDrop::sayRefused(this, BoardDrop::Refusal::Unsupported, m_profile ? m_profile->m_control : DeckControl{});
        return;
    }
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const auto result = manager->pasteAction(m_profile, manager->getProfileClip());
    if (!result.success) {
        sayStoreRefused(result);
        return;
    }
    // The key is redrawn first, then the paste is announced together with whether the key is
    // selected. Only a selected key follows with a click signal; pasting onto an unselected one
    // leaves the selection alone.
    updateState(m_profile->GetState());
    emit sigItemPasted(m_profile, m_selectedMirror);
    if (m_selectedMirror) {
        updateStyleSheet(true);
        emit sigItemClicked(m_profile);
    }
}

void ItemBeanButtonKey::onDelete()
{
    onItemDelete();
}

void ItemBeanButtonKey::onMoveToFlow()
{
    const auto result = ItemBeanProfileManager::instance()->convertActionToMultiAction(m_profile);
    if (!result.success) {
        sayStoreRefused(result);
        return;
    }
    refreshAfterEdit();
}

void ItemBeanButtonKey::onMoveToFolder()
{
    const bool q310x = m_profile && DeviceManager::instance().isQ310X(m_profile->m_deviceSn);
    const auto result = ItemBeanProfileManager::instance()->convertActionToFolder(m_profile, q310x);
    if (!result.success) {
        sayStoreRefused(result);
        return;
    }
    refreshAfterEdit();
}

// Both states are normalized before they are compared, so two raw numbers that stand for the same
// runtime state count as equal and the key is redrawn.
void ItemBeanButtonKey::updateIcon(int state)
{
    // An icon change of a state that is not shown leaves the key as it is.
    if (m_profile->normalizeRuntimeState(state) != m_profile->normalizeRuntimeState(m_profile->GetState()))
        return;
    ItemBeanButton::updateIcon(state);
}

void ItemBeanButtonKey::updatePageIndex()
{
    if (m_profile->m_actionUuid == ItemBeanActionIds::PageIndicator)
        m_profile->setText(0, QString::number(m_pageIndex), 1, true);
}

bool ItemBeanButtonKey::replaceMessagePopup()
{
    return ItemBeanCommonUtils::showReplaceWindow(window());
}

// Returning false lets every filtered event go on to its receiver; the base class's own filtering
// does not run for keys.
bool ItemBeanButtonKey::eventFilter(QObject*, QEvent*)
{
    return false;
}

// Left empty on purpose of the override: the base class's resize handling is not run, and the
// sizes set in initSize stay.
void ItemBeanButtonKey::resizeEvent(QResizeEvent*) {}

// A right press is left out entirely, so opening the context menu does not change the selection.
// The press position is recorded only for a left press on a key with an action, as the starting
// point for the drag test in mouseMoveEvent.
void ItemBeanButtonKey::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton)
        return;
    ItemBeanButton::mousePressEvent(event);
    SelectedButton::instance()->update(this);
    if (event->button() == Qt::LeftButton && !getAction().isEmpty())
        m_pressPos = event->position().toPoint();
}

void ItemBeanButtonKey::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    if (getAction() == ItemBeanActionIds::Folder)
        updateStyleSheet(false);
    emit sigItemDoubleClicked(m_profile);
}

void ItemBeanButtonKey::mouseMoveEvent(QMouseEvent* event)
{
    if (!BoardElementInput::isDragMove(event, m_pressPos))
        return;
    // The back key stays where it is.
    if (getAction().isEmpty() || getAction() == ItemBeanActionIds::PageBack)
        return;

    auto* drag = new QDrag(this);
    // Not owned by this key, which may be deleted while the drag runs; Qt deletes the drag.
    drag->setParent(nullptr);
    // The drag carries what the key shows at this moment, scaled to the size of the tile without
    // keeping the aspect ratio.
    const QPixmap picture = m_ui->icon->currentPixmap().scaled(size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    BoardDrop::dressMoveDrag(drag, picture, getActionID(), getActionType());
    // This shared pointer keeps the source record alive through exec, which runs its own event
    // loop and may outlast the key.
    const QSharedPointer<ItemBeanProfile> source = m_profile;
    // A rest on a folder or page key turns the board while the drag runs: this key and its drag
    // may be gone when it ends, and the action still moves to the key it was dropped on.
    QPointer<QObject> target;
    connect(drag, &QDrag::targetChanged, drag, [&target](QObject* t) { target = t; });
    // After exec no member may be touched, as the key may have been deleted; self then reads as
    // null and moveOnto works without a source tile. Any result but a move, such as a drop the
    // target ignored, ends here with both records unchanged.
    QPointer<ItemBeanButtonKey> self(this);
    if (drag->exec(Qt::MoveAction) != Qt::MoveAction || !target)
        return;
    moveOnto(self.data(), target.data(), source);
}

void ItemBeanButtonKey::finishMoveDrag(QObject* target, QSharedPointer<ItemBeanProfile> source)
{
    moveOnto(this, target, source);
}

// Swaps the actions of two records and redraws both ends. sourceKey may be null when its tile went
// away during the drag; the swap is still stored, and only the redraw of the source is left out.
void ItemBeanButtonKey::moveOnto(ItemBeanButtonKey* sourceKey, QObject* target, QSharedPointer<ItemBeanProfile> source)
{
    // The drop may have landed on a child of the receiving tile or control.
    ItemBeanButton* key = nullptr;
    DWidget* element = nullptr;
    // Walks up from the object that got the drop to the nearest tile or control. For a drop on a
    // label inside a tile, the first pass finds neither, the second reaches the tile and stops
    // there.
    for (QObject* o = target; o && !key && !element; o = o->parent()) {
        key = qobject_cast<ItemBeanButton*>(o);
        if (!key)
            element = qobject_cast<DWidget*>(o);
    }
    QSharedPointer<ItemBeanProfile> targetRecord;
    if (key)
        targetRecord = key->getProfile();
    else if (element)
        targetRecord = element->getProfile();
    // Past this point either key or element is set, because targetRecord was taken from one of
    // them. The branches below rely on that when they use element without a check.
    if (!source || !targetRecord)
        return;
    const auto swapped = ItemBeanProfileManager::instance()->swapActions(source, targetRecord);
    if (!swapped.success) {
        if (sourceKey)
            sourceKey->updateStyleSheet(false);
        QWidget* where = key ? static_cast<QWidget*>(key) : static_cast<QWidget*>(element);
        BoardDrop::sayNotStored(where, targetRecord->m_control, swapped);
        return;
    }
    // The source tile still holds its own record, which now carries the target's former action, so
    // it redraws from there. The target is redrawn next and becomes the selected one.
    if (sourceKey)
        sourceKey->updateState(sourceKey->m_profile->GetState());
    if (key) {
        key->updateState(targetRecord->GetState());
        key->updateStyleSheet(true);
        emit key->sigItemClicked(targetRecord);
    } else {
        // A control is not a key tile, so it is redrawn through its own update and no button is
        // passed on as the selected one.
        element->update(targetRecord.data());
        ElementManager::getInstance()->postUpdateElement(targetRecord);
        SelectedButton::instance()->update(nullptr);
    }
}

void ItemBeanButtonKey::keyPressEvent(QKeyEvent* event)
{
    // Paste and copy need an editable key, and something to work on: a filled clip for paste, an
    // action for copy. Other key presses are dropped here.
    if (BoardElementInput::isPasteKey(event) && m_editable && !getActionClip().isEmpty())
        onPaste();
    else if (BoardElementInput::isCopyKey(event) && m_editable && !getAction().isEmpty())
        onCopy();
}

void ItemBeanButtonKey::keyReleaseEvent(QKeyEvent* event)
{
    if (!BoardElementInput::isDeleteRelease(event, m_editable))
        return;
    ItemBeanButton* target = nullptr;
    // The key with the focus need not be the selected one. If this key is selected it is the
    // target; otherwise the button held by SelectedButton is taken, provided it also reports
    // itself as selected. An empty target is left alone.
    if (m_selectedMirror) {
        target = this;
    } else if (ItemBeanButton* selected = SelectedButton::instance()->getSelected()) {
        if (selected->isSelectedMirror())
            target = selected;
    }
    if (target && !target->getAction().isEmpty())
        target->onDelete();
}

void ItemBeanButtonKey::startTimer()
{
    // Drag moves keep calling this while the pointer is over the key. Without this check each move
    // would restart the timer, and the 1000 ms rest would never finish under a moving pointer.
    if (m_hoverPending)
        return;
    m_hoverPending = true;
    updateStyleSheet(true);
    // The key is highlighted for any fitting drag, but the timer runs only for actions that open
    // on hover.
    if (isHoverOpenAction(getAction()))
        m_hoverTimer.start(1000);
}

void ItemBeanButtonKey::stopTimer()
{
    // Clearing the flag as well as stopping the timer means that a timeout which still arrives
    // does nothing.
    m_hoverPending = false;
    updateStyleSheet(false);
    if (m_hoverTimer.isActive())
        m_hoverTimer.stop();
}

bool ItemBeanButtonKey::acceptsDrag(const QMimeData* mime) const
{
    if (!mime)
        return false;
    // The move format is tested first, so data that also carries an action format counts as a
    // move. A key does not accept its own action, and otherwise the types must match. dropEvent
    // tests the formats in the same order.
    if (mime->hasFormat(kMoveMime)) {
        if (mimeText(mime, kMoveMime) == getActionID())
            return false;
        return mimeText(mime, kTypeMime) == ownType();
    }
    if (mime->hasFormat(kActionMime))
        return mimeText(mime, kTypeMime) == ownType();
    if (mime->hasUrls()) {
        // Only the last URL counts, as in dropFile: of three dragged files the third decides,
        // whatever the first two are.
        const QList<QUrl> urls = mime->urls();
        return !urls.isEmpty() && isOpenable(resolvedLocalPath(urls.last()));
    }
    return false;
}

void ItemBeanButtonKey::dragEnterEvent(QDragEnterEvent* event)
{
    const bool taken = acceptsDrag(event->mimeData());
    // An action of another kind of control reaches the drop, which says why it is not taken;
    // the key is not shown as a target.
    if (!taken && !BoardDrop::kindRefusal(event->mimeData(), ownType()))
        return;
    event->setDropAction(event->proposedAction());
    event->accept();
    if (taken)
        startTimer();
}

void ItemBeanButtonKey::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(event->proposedAction());
    event->accept();
    if (!BoardDrop::kindRefusal(event->mimeData(), ownType()))
        startTimer();
}

void ItemBeanButtonKey::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
    stopTimer();
}

// Puts a catalogue action on this key and returns whether it was stored. The checks that need no
// answer come first, so the user is not asked to confirm a replacement that would then be refused;
// an empty key is filled without asking.
bool ItemBeanButtonKey::dropCatalogueAction(const QMimeData* mime)
{
    const QString actionId = mimeText(mime, kActionMime);
    if (!pageTakesDrop())
        return false;
    // A folder's back key is not editable.
    if (!m_editable || getAction() == ItemBeanActionIds::Folder) {
        updateStyleSheet(false);
        BoardDrop::sayRefused(this, BoardDrop::Refusal::FixedKey, m_profile->m_control);
        return false;
    }
    if (!getAction().isEmpty() && !replaceMessagePopup()) {
        updateStyleSheet(false);
        return false;
    }
    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = actionId;
    // Text that is not valid JSON gives an empty object here and an empty array below, so a drag
    // without parameters still yields a usable template.
    action.actionParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_action_param"))).object();
    action.viewParam = QJsonDocument::fromJson(mime->data(QStringLiteral("application/plugin_view_param"))).array();
    action.name = mimeText(mime, QStringLiteral("application/plugin_action_name"));
    // The type comes from the key, not from the drag; dropEvent has already turned away actions of
    // another kind.
    action.beanType = ownType();
    action.linkedTitle = mimeText(mime, QStringLiteral("application/plugin_action_linktitle")).toInt() != 0;
    action.plugin = PluginActionParameter::instance()->getPluginInfo(actionId);
    const auto result = ItemBeanProfileManager::instance()->replaceAction(m_profile, action);
    if (!result.success) {
        BoardDrop::sayNotStored(this, m_profile->m_control, result);
        updateStyleSheet(false);
        return false;
    }
    updateState(m_profile->GetState());
    return true;
}

bool ItemBeanButtonKey::dropFile(const QMimeData* mime)
{
    const QList<QUrl> urls = mime->urls();
    if (urls.isEmpty()) {
        updateStyleSheet(false);
        return false;
    }
    if (!pageTakesDrop())
        return false;
    // Fills the catalogue's open action with the dropped file. One check uses path, the stored
    // parameter is openPath, and iconPath supplies the picture; parseUrlsEx sets all three from
    // the last URL.
    QString path;
    QString openPath;
    QString iconPath;
    ItemBeanCommonUtils::parseUrlsEx(urls.last(), path, openPath, iconPath);
    if (!isOpenable(path))
        return false;
    const PluginActionParameter* catalogue = PluginActionParameter::instance();
    ItemBeanProfileManager::ActionTemplate action;
    action.actionId = kOpenAction;
    action.actionParam = catalogue->getActionActionParam(kOpenAction);
    action.actionParam.insert(QStringLiteral("Path"), openPath);
    action.viewParam = catalogue->getActionViewParam(kOpenAction, 0);
    action.name = catalogue->getActionName(kOpenAction);
    action.beanType = ownType();
    action.linkedTitle = catalogue->isLinkTitle(kOpenAction);
    action.plugin = catalogue->getPluginInfo(kOpenAction);
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const auto result = manager->replaceAction(m_profile, action);
    if (!result.success) {
        BoardDrop::sayNotStored(this, m_profile->m_control, result);
        updateStyleSheet(false);
        return false;
    }
    // The icon is set only after the replacement has succeeded, for the state the record then has.
    // With no icon path, or if scaling to 196 by 196 yields nothing, the key keeps the icon it got
    // from the action.
    updateState(m_profile->GetState());
    if (!iconPath.isEmpty()) {
        const QString scaled = IconManager::GetInstance()->scaledImg(iconPath, 196, 196, false);
        qCDebug(lcDeckBoard) << "Icon Path: 2" << scaled;
        if (!scaled.isEmpty())
            m_profile->updateIcon(scaled, 2, m_profile->GetState(), true);
    }
    // Comes after the icon step so that both the deck and the local file get the record with the
    // file's picture.
    manager->updateProfileToDeck(m_profile, DeckSyncPolicy::Allow);
    m_profile->updateProfileToLocalFile();
    return true;
}

// Both kinds of drop that store something here ask this before touching the record. On false the
// refusal has already been told and the highlight removed, so callers just return.
bool ItemBeanButtonKey::pageTakesDrop()
{
    if (BoardDrop::isOnPage(m_profile))
        return true;
    // A key of a deck with no profile or page shows an empty record that no page holds: an
    // action placed there would be stored nowhere.
    updateStyleSheet(false);
    BoardDrop::sayRefused(this, BoardDrop::Refusal::NoPage, m_profile ? m_profile->m_control : DeckControl{});
    return false;
}

void ItemBeanButtonKey::dropEvent(QDropEvent* event)
{
    // The hover timer is not stopped here; with the flag cleared its timeout returns early, so a
    // drop shortly before the 1000 ms are over does not also open the key.
    m_hoverPending = false;
    const QMimeData* mime = event->mimeData();
    if (!mime)
        return;
    enum class Kind { Move, Catalogue, File } kind;
    bool accepted = false;
    // Drags of another kind of control were let in by dragEnterEvent just to arrive here, where
    // the user is told the reason.
    if (const auto why = BoardDrop::kindRefusal(mime, ownType())) {
        updateStyleSheet(false);
        BoardDrop::sayRefused(this, *why, m_profile ? m_profile->m_control : DeckControl{});
        event->ignore();
        return;
    }
    if (mime->hasFormat(kMoveMime)) {
        kind = Kind::Move;
        // The drag source swaps once its drag has ended; here the target only takes the drop. A
        // folder's back key keeps its action: the move is refused here, where the user looks.
        const QString moved = mimeText(mime, kMoveMime);
        // Dropping an action back on its own key is not a move, and neither is one without an id.
        // Both are ignored without a message.
        accepted = !moved.isEmpty() && moved != getActionID();
        if (accepted && getAction() == ItemBeanActionIds::PageBack) {
            updateStyleSheet(false);
            BoardDrop::sayRefused(this, BoardDrop::Refusal::FixedKey, m_profile->m_control);
            accepted = false;
        }
    } else if (mime->hasFormat(kActionMime)) {
        kind = Kind::Catalogue;
        accepted = dropCatalogueAction(mime);
    } else if (mime->hasUrls()) {
        kind = Kind::File;
        accepted = dropFile(mime);
    } else {
        return;
    }
    // Ignoring the event is also how the source learns of it: its exec then does not report a
    // move, and no swap follows.
    if (!accepted) {
        event->ignore();
        return;
    }
    event->setDropAction(event->proposedAction());
    event->accept();
    setFocus(Qt::OtherFocusReason);
    updateStyleSheet(true);
    SelectedButton::instance()->update(this);
    // At this point a moved action has not arrived yet, so m_profile still holds the old one.
    // moveOnto sends the click signal after the swap.
    if (kind == Kind::Move)
        return;
    emit sigItemClicked(m_profile);
    // A new container opens at once.
    if (kind == Kind::Catalogue && m_profile->isContainFlowItem())
        emit sigItemDoubleClicked(m_profile);
}
