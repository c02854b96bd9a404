/*
 * Keeps the items of each device's current page and carries traffic between the profile store, the
 * board, the dial hardware and plug-ins. Loading a page unwires the old items, wires the new ones
 * and hands them to the board if that device is shown. Raw dial input enters at triggerDialAction,
 * passes a per-device stream processor and comes back through onDialEvent or onComboEvent, which
 * give the main window an item and a key event. Plug-in updates go through updateTarget first,
 * then change the item and push it through the item manager. The board and dial devices may be
 * unset, so calls to them are guarded.
 */
#include "profilepresenter.h"

#include "busevents.h"
#include "common.h"
#include "devicecontrolregistry.h"
#include "devicemanager.h"
#include "eventbus.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "knobactionparam.h"
#include "keys/keyfunctions.h"
#include "neighbours/pluginactionparameter.h"
#include "pathcontainment.h"
#include "profilemanager.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
// A knob with this action is programmed into the device at page load and again when its parameters
// change, because the device itself needs the key codes.
const QString kDialHotkey = QStringLiteral("com.tavelo.dial.system.hotkey");
// An update carrying this key is dropped by updateTarget before any item is looked up.
const QString kIgnoredKey = QStringLiteral("100_100");

// Cuts at the last dot, so "com.tavelo.dial.system.hotkey" belongs to "com.tavelo.dial.system". An
// action without a dot gives an empty id, which matches no plug-in because updateTarget also
// demands a non-empty sender.
QString pluginIdOf(const QString& action)
{
    const int dot = action.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : action.left(dot);
}
}  // namespace

ProfilePresenter::UiHandler::~UiHandler() = default;

ProfilePresenter::ProfilePresenter(UiHandler* handler, QObject* parent)
    : QObject(parent), m_handler(handler), m_dialEventQueue(this, this)
{
    // The bus keeps lambdas that capture this object, so both subscriptions are tied to it and the
    // destructor has to remove them.
    EventBus::instance()->subscribe<DialActionDragBeginEvent>(
        this, [this](const DialActionDragBeginEvent& e) { onDialActionDragBegin(e.actionType); });
    EventBus::instance()->subscribe<DialActionDragEndEvent>(this,
                                                            [this](const DialActionDragEndEvent&) { onDialActionDragEnd(); });
}

ProfilePresenter::~ProfilePresenter()
{
    // Without these two calls a later drag event would run a lambda on a destroyed presenter.
    EventBus::instance()->unsubscribe<DialActionDragBeginEvent>(this);
    EventBus::instance()->unsubscribe<DialActionDragEndEvent>(this);
}

void ProfilePresenter::onDialActionDragBegin(const QString& kind)
{
    if (m_board)
        m_board->setDisableByActionType(kind);
}

void ProfilePresenter::onDialActionDragEnd()
{
    if (m_board)
        m_board->clearDisable();
}

// ---- page items ----

ProfilePresenter::ProfileSource ProfilePresenter::loadProfileSource(const QString& sn) const
{
    ProfileManager* store = ProfileManager::instance();
    ProfileSource source;
    source.sn = sn;
    source.profileName = DeviceManager::instance().currentProfile(sn);
    const QString current = store->currentPageUuid(sn, source.profileName);
    const QString child = store->currentPageUuidForChild(sn, source.profileName);
    // An open child page takes precedence. With current page A and child B, pageId is B and
    // parentPageId is A; without a child, pageId is A and the parent stays empty.
    source.pageId = child.isEmpty() ? current : child;
    source.parentPageId = child.isEmpty() ? QString() : current;
    source.profileDir = store->profileDir(sn, source.profileName);
    source.actions = store->currentPage(sn, source.profileName, QStringLiteral("Keypad"));
    // The stored index counts from 0, the page number from 1: index 0 becomes page 1.
    source.pageNumber = store->currentPageIndex(sn, source.profileName) + 1;
    return source;
}

// A device whose type is not known is treated as a "Dial", so that control lookups still have a
// type to work with. loadButtonFunction does not use this fallback.
QString ProfilePresenter::deviceTypeOf(const QString& sn) const
{
    const QString type = DeviceManager::instance().deviceType(sn);
    return type.isEmpty() ? QStringLiteral("Dial") : type;
}

// Must run before a device's items are wired again. An item that is still loaded would otherwise
// be connected twice and post each change twice. The device's entry stays in the map, emptied.
void ProfilePresenter::unwireDevice(const QString& sn)
{
    auto it = m_pageItems.find(sn);
    if (it == m_pageItems.end())
        return;
    // Null for signal and slot removes all connections from the item that have this presenter as
    // receiver or context; those of other listeners stay.
    for (const QSharedPointer<ItemBeanProfile>& item : std::as_const(*it))
        if (item)
            disconnect(item.data(), nullptr, this, nullptr);
    it->clear();
}

void ProfilePresenter::wireItem(const QSharedPointer<ItemBeanProfile>& item, bool programOnParamChange)
{
    // The lambda takes the control number by value and not the item, so the connection does not
    // keep the item alive.
    const DeckControl control = item->m_control;
    item->connectUpdateSignals(this, [this, control] {
        if (m_board)
            m_board->postUpdate(control);
    });
    if (programOnParamChange) {
        // The connection lives on the item, so a strong pointer in its lambda would make the item
        // own itself and never be freed.
        QWeakPointer<ItemBeanProfile> weak = item;
        connect(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested, this, [this, weak] {
            const QSharedPointer<ItemBeanProfile> strong = weak.toStrongRef();
            // The action is tested when the signal arrives, not at wiring, since the item may
            // carry another action by then.
            if (strong && strong->m_actionUuid == kDialHotkey)
                loadButtonFunction(strong);
        });
    }
}

// The result tells only whether a page is missing. It is true even if the board was left alone
// because another device is shown.
bool ProfilePresenter::showPagelessBoard(const QString& sn)
{
    const ProfileSource source = loadProfileSource(sn);
    if (!source.profileName.isEmpty() && !source.pageId.isEmpty())
        return false;
    // The board shows the device's controls empty, not the records of the device shown before:
    // those belong to another page, and a drop on them would land there.
    if (sn == DeviceManager::instance().currentDevice() && m_board)
        m_board->loadDialInfo(pagelessControls(sn));
    return true;
}

// The records get a device, a control and a place, but no profile, page or action. They are not
// put into m_pageItems and are not wired.
QList<QSharedPointer<ItemBeanProfile>> ProfilePresenter::pagelessControls(const QString& sn) const
{
    QList<QSharedPointer<ItemBeanProfile>> controls;
    for (const DeviceControlDescriptor& control : DeviceControlRegistry::instance().controls(deviceTypeOf(sn))) {
        if (!control.primary)
            continue;
        QSharedPointer<ItemBeanProfile> record(new ItemBeanProfile());
        record->m_deviceSn = sn;
        record->m_control = control.control;
        record->m_beanType = control.beanType;
        record->m_column = control.column;
        record->m_row = control.row;
        controls.append(record);
    }
    return controls;
}

void ProfilePresenter::loadCurrentPage(const QString& sn)
{
    // Comes before the page check, so a device that has lost its page also stops watching its old
    // items.
    unwireDevice(sn);
    const ProfileSource source = loadProfileSource(sn);
    // A device that has no profile or page yet has nothing to load; building items for an
    // unnamed page would file them where nothing can save them.
    if (source.profileName.isEmpty() || source.pageId.isEmpty()) {
        qCWarning(lcDispatch) << "ProfilePresenter::loadCurrentPage: no current profile or page for" << sn;
        showPagelessBoard(sn);
        return;
    }
    const QString type = DeviceControlRegistry::normalizeDeviceType(deviceTypeOf(sn));
    // The item loader builds an item for every control of the device that has none yet.
    const ItemBeanPage page = ItemBeanProfileManager::instance()->loadCurrentPage(sn, type, QString());
    // Empty at this point after unwireDevice, so it ends up with this page's items only.
    QHash<QString, QSharedPointer<ItemBeanProfile>>& held = m_pageItems[sn];
    for (auto it = page.cbegin(); it != page.cend(); ++it) {
        const QSharedPointer<ItemBeanProfile>& item = it.value();
        // Control 0 counts as no control: such an item is neither watched nor shown.
        if (!item || item->m_control == 0)
            continue;
        wireItem(item, true);
        held.insert(item->getKey(), item);
        qCDebug(lcDispatch) << "ProfilePresenter::loadCurrentPage append" << item->m_control;
        // Only hotkey knobs are programmed on a page load. Buttons and knobs with other actions
        // are programmed by onDialDeviceConnected.
        if (item->m_beanType == QLatin1String("Encoder") && item->m_actionUuid == kDialHotkey)
            loadButtonFunction(item);
    }
    // Other devices load in the background without touching the board. The values of the hash come
    // in no particular order.
    if (sn == DeviceManager::instance().currentDevice() && m_board)
        m_board->loadDialInfo(held.values());
}

// Takes items the caller has already loaded, in place of those watched so far. Unlike
// loadCurrentPage it neither programs the device nor loads the board, and a parameter change does
// not program anything later.
void ProfilePresenter::registerCurrentPage(const QString& sn,
                                           const QHash<QString, QSharedPointer<ItemBeanProfile>>& items)
{
    unwireDevice(sn);
    QHash<QString, QSharedPointer<ItemBeanProfile>>& held = m_pageItems[sn];
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        const QSharedPointer<ItemBeanProfile>& item = it.value();
        // Only controls 16 to 20, both included, are watched; 15 and 21 are passed over.
        if (!item || item->m_control < 16 || item->m_control > 20)
            continue;
        held.insert(item->getKey(), item);
        wireItem(item, false);
    }
}

QList<QSharedPointer<ItemBeanProfile>> ProfilePresenter::getCurrentPageProfiles(const QString& sn) const
{
    ProfileManager* store = ProfileManager::instance();
    const QString profile = DeviceManager::instance().currentProfile(sn);
    // The same precedence as in loadProfileSource: an open child page hides the page it belongs
    // to. The items come from the item manager and not from m_pageItems, so this also works for a
    // device that is not watched.
    QString page = store->currentPageUuidForChild(sn, profile);
    if (page.isEmpty())
        page = store->currentPageUuid(sn, profile);
    return ItemBeanProfileManager::instance()->getPageProfile(sn, profile, page).values();
}

// Searches the current page anew on each call, so dial events follow a page change at once. The
// result is empty when the page has no item on that control.
QSharedPointer<ItemBeanProfile> ProfilePresenter::getItemProfile(const QString& sn, DeckControl control) const
{
    const QList<QSharedPointer<ItemBeanProfile>> items = getCurrentPageProfiles(sn);
    for (const QSharedPointer<ItemBeanProfile>& item : items)
        if (item && item->m_control == control)
            return item;
    return {};
}

void ProfilePresenter::savePageConfig(QSharedPointer<ItemBeanProfile> item)
{
    if (!item)
        return;
    // The item's own profile and page are passed, not the device's current ones, which may have
    // changed since the item was loaded.
    ProfileManager::instance()->syncCurPageData(item->m_deviceSn, item->m_profile, item->m_pageUuid);
}

// ---- dial key programming ----

void ProfilePresenter::loadButtonFunction(QSharedPointer<ItemBeanProfile> item)
{
    if (!item || !m_dialDevices)
        return;
    const QJsonObject params = item->m_actionParam;
    // Asked without the "Dial" fallback of deviceTypeOf: positions differ by type, so nothing is
    // programmed for an unknown one.
    const QString type = DeviceManager::instance().deviceType(item->m_deviceSn);
    if (type.isEmpty())
        return;
    KeyFunctions* functions = KeyFunctions::instance();
    if (item->m_beanType != QLatin1String("Encoder")) {
        // Anything but a knob has a single function and a single position. A function without a
        // key code sends nothing to the device.
        const QString code = functions->keyHexForButton(params.value(QStringLiteral("KnobFunc")).toString());
        if (!code.isEmpty())
            m_dialDevices->setButtonFunction(item->m_deviceSn, Deck::GetDeviceIDFromControl(type, item->m_control),
                                             code, type);
        return;
    }
    const KnobActionParam2 knob = KnobActionParam2::fromJson(params);
    // A knob has one function per sub-action, and each goes to a position of its own. A sub-action
    // that has no code or no descriptor is skipped while the others are still programmed.
    for (auto it = knob.subActions.cbegin(); it != knob.subActions.cend(); ++it) {
        // The name is tried as a knob action first and as a button key second, so a name known to
        // both resolves to the knob action.
        QString code = functions->actionForKnob(it.value().KnobFunc);
        if (code.isEmpty())
            code = functions->keyHexForButton(it.value().KnobFunc);
        if (code.isEmpty())
            continue;
        DeviceControlDescriptor descriptor;
        // Turns type, control and sub-action into the position that the device expects.
        if (!DeviceControlRegistry::instance().findBySubAction(type, item->m_control, it.key(), &descriptor))
            continue;
        m_dialDevices->setButtonFunction(item->m_deviceSn, descriptor.position, code, type);
    }
}

// Sends the functions of the whole current page to a newly connected device, whatever action the
// items carry. It neither wires items nor changes the board.
void ProfilePresenter::onDialDeviceConnected(const QString& sn)
{
    const ProfileSource source = loadProfileSource(sn);
    if (source.profileName.isEmpty() || source.pageId.isEmpty()) {
        qCWarning(lcDispatch) << "ProfilePresenter::onDialDeviceConnected: no current profile or page for" << sn;
        return;
    }
    const ItemBeanPage page = ItemBeanProfileManager::instance()->getPageProfile(sn, source.profileName, source.pageId);
    // Sorted maps give a repeatable order: knobs first, then all other controls, each group by
    // key.
    QMap<QString, QSharedPointer<ItemBeanProfile>> knobs;
    QMap<QString, QSharedPointer<ItemBeanProfile>> buttons;
    for (auto it = page.cbegin(); it != page.cend(); ++it) {
        if (!it.value())
            continue;
        if (it.value()->m_beanType == QLatin1String("Encoder"))
            knobs.insert(it.key(), it.value());
        else
            buttons.insert(it.key(), it.value());
    }
    for (const QSharedPointer<ItemBeanProfile>& item : std::as_const(knobs))
        loadButtonFunction(item);
    for (const QSharedPointer<ItemBeanProfile>& item : std::as_const(buttons))
        loadButtonFunction(item);
}

// ---- dial events ----

void ProfilePresenter::triggerDialAction(const QString& sn, int position, int status)
{
    // Each device has its own processor, made at its first event and kept afterwards, so the input
    // state of two devices does not mix.
    auto it = m_processors.find(sn);
    if (it == m_processors.end()) {
        it = m_processors.insert(
            sn, EventStreamProcessor([this](const QString& s, int p, int st) { onDialEvent(s, p, st); },
                                     [this](const QString& s, int k, int st, int b) { onComboEvent(s, k, st, b); }));
    }
    const QString type = deviceTypeOf(sn);
    // May be empty for a control without an item. It is passed on all the same; onDialEvent and
    // onComboEvent look the item up again before they act.
    const QSharedPointer<ItemBeanProfile> item = getItemProfile(sn, Deck::GetControlFromDevice(type, position));
    it->processEvent(item, type, sn, position, status);
}

DeckKeyEvent ProfilePresenter::keyEventFor(const QString& deviceType, int position, int status) const
{
    // The registry's reading of the input is preferred. Only when it knows no event is the type
    // taken from the position and the raw status used unchanged.
    DeckKeyEvent event = DeviceControlRegistry::instance().keyEventFromInput(deviceType, position, -1, status);
    if (event.type == KEY_TYPE_NONE) {
        event.type = Deck::getDeckKeyType(deviceType, position);
        event.status = static_cast<DeckKeyStatus>(status);
    }
    // Set for both ways of building the event, so a turn counts as a flow item and a press does
    // not.
    event.isFlowItem = Common::isKnobRotateEvent(event.type);
    return event;
}

// Called back by the stream processor and also the handler the event queue was given. The callback
// brings only a position, so type, event and item are worked out here. A control without an item
// triggers nothing.
void ProfilePresenter::onDialEvent(const QString& sn, int position, int status)
{
    qCDebug(lcDispatch) << "ProfilePresenter::onDialEvent pos:" << position << " status:" << status;
    const QString type = deviceTypeOf(sn);
    const DeckKeyEvent event = keyEventFor(type, position, status);
    const QSharedPointer<ItemBeanProfile> item = getItemProfile(sn, Deck::GetControlFromDevice(type, position));
    if (item && m_handler)
        m_handler->onActionTriggered(item, event);
}

// Joins two controls: the event describes the knob, the item is the button's. With knob position 3
// and button position 5, the event is built from 3 and the action at 5 runs.
void ProfilePresenter::onComboEvent(const QString& sn, int knobPosition, int status, int buttonPosition)
{
    qCDebug(lcDispatch) << "ProfilePresenter::onComboEvent knobPos:" << knobPosition << " status:" << status
                        << " buttonPos" << buttonPosition;
    const QString type = deviceTypeOf(sn);
    DeckKeyEvent event = keyEventFor(type, knobPosition, status);
    // Set regardless of the event type, so a combination is a flow item even where keyEventFor
    // decided otherwise.
    event.isFlowItem = true;
    const QSharedPointer<ItemBeanProfile> item = getItemProfile(sn, Deck::GetControlFromDevice(type, buttonPosition));
    if (item && m_handler)
        m_handler->onActionTriggered(item, event);
}

void ProfilePresenter::onDialDeviceDisconnected(const QString& sn)
{
    auto it = m_processors.find(sn);
    // The processor is reset but kept, so input begun before the disconnect does not run on into
    // the next connection. A device that never sent an event has none.
    if (it != m_processors.end())
        it->reset();
}

// ---- plug-in run-time updates ----

QSharedPointer<ItemBeanProfile> ProfilePresenter::updateTarget(const PluginActionRef& ref, const char* what) const
{
    // The gate for all plug-in updates; an empty result means the caller must change nothing.
    // Incomplete references and items that are not loaded are dropped silently, and only a
    // mismatch of owner or action is logged.
    if (ref.actionid.isEmpty() || ref.key == kIgnoredKey)
        return {};
    const QSharedPointer<ItemBeanProfile> item = ItemBeanProfileManager::instance()->getItemBeanProfile(ref.actionid);
    if (!item)
        return {};
    // A plug-in changes only the keys that carry its own actions: the instance id alone comes
    // from the message and could name any key.
    const bool ownAction = !ref.pluginId.isEmpty() && pluginIdOf(item->m_actionUuid) == ref.pluginId;
    // The ids must be equal, not just share a beginning: sender "com.a" is refused for action
    // "com.a.b.c", whose plug-in is "com.a.b". The action uuid is optional, but when given it has
    // to match too.
    if (!ownAction || (!ref.uuid.isEmpty() && ref.uuid != item->m_actionUuid)) {
        qCWarning(lcDispatch) << "ProfilePresenter: refused" << what << "from plug-in" << ref.pluginId
                              << "for action" << item->m_actionUuid << ref.actionid;
        return {};
    }
    return item;
}

QString ProfilePresenter::pluginFilePath(const QSharedPointer<ItemBeanProfile>& item, const QString& path) const
{
    // The folder follows from the action on the item, not from the message.
    const QString folder = PluginActionParameter::instance()->getPluginPath(item->m_actionUuid);
    if (folder.isEmpty() || path.isEmpty())
        return {};
    // A relative path is taken from the plug-in's folder: "img/a.png" in "/p/clock" becomes
    // "/p/clock/img/a.png". An absolute path is kept, and both then face the same containment
    // test.
    const QString joined = QFileInfo(path).isAbsolute() ? path : QDir(folder).filePath(path);
    if (!PathContainment::isPathInside(joined, folder)) {
        qCWarning(lcDispatch) << "ProfilePresenter: plug-in file outside its folder refused:" << path;
        return {};
    }
    return joined;
}

void ProfilePresenter::requestMark(const QSharedPointer<ItemBeanProfile>& item, const QString& actionId, int state,
                                   int progress)
{
    if (!m_handler)
        return;
    // The event lives on the stack and is passed by reference, so it is valid only during the
    // call.
    SendDataEvent event(SendDataEvent::RunResultMark);
    event.key = item->getKey();
    event.actionId = actionId;
    event.action = item->m_actionUuid;
    event.state = state;
    event.progress = progress;
    event.sn = item->m_deviceSn;
    event.beanType = item->m_beanType;
    m_handler->requestSendData(event);
}

// Applies one message in a fixed order: a mark request ends it early, then the text is set, then
// the type selects a state or icon change. Text and icon share one push at the end.
void ProfilePresenter::onItemBeanState(const QString& senderPluginId, const QJsonObject& msg)
{
    const QString uuid = msg.value(QStringLiteral("uuid")).toString();
    if (uuid.isEmpty())
        return;
    // A message without a type counts as type 0, a state change.
    const int type = msg.value(QStringLiteral("type")).toInt(0);
    const PluginActionRef ref{uuid, msg.value(QStringLiteral("actionid")).toString(),
                              msg.value(QStringLiteral("key")).toString(), senderPluginId};
    const QSharedPointer<ItemBeanProfile> item = updateTarget(ref, "state message");
    if (!item)
        return;
    const bool notify = item->shouldNotifyRuntimeUiUpdate();
    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();

    // A mark goes to the main window and leaves the item's state, text and icon alone. A missing
    // or non-numeric progress counts as 100.
    if (type == 1000 && msg.contains(QStringLiteral("state"))) {
        const int progress = msg.contains(QStringLiteral("progress")) ? msg.value(QStringLiteral("progress")).toInt(100) : 100;
        requestMark(item, ref.actionid, msg.value(QStringLiteral("state")).toInt(0), progress);
        return;
    }

    // Text and icon of this message are both stored under the state read here.
    const int state = item->GetState();
    bool textChanged = false;
    if (msg.value(QStringLiteral("showtext")).toBool(false) && msg.contains(QStringLiteral("textdata"))) {
        item->setText(state, msg.value(QStringLiteral("textdata")).toString(), 1, notify);
        textChanged = true;
    }
    // A lambda, so the item is asked only once the message is known to carry an image. A refused
    // image leaves pushed false, yet a new text is still pushed.
    auto imageAccepted = [&] { return item->shouldAcceptRuntimeIconUpdate(state); };
    bool pushed = false;
    switch (type) {
    case 0:
        if (msg.contains(QStringLiteral("state"))) {
            // The action model pushes the item whether or not the state changed, so a title
            // that came with the message reaches the deck too.
            manager->updateRuntimeState(item, msg.value(QStringLiteral("state")).toInt(0));
            return;
        }
        // Reached without a "state" value; a text set above is then pushed below.
        break;
    case 1:
        if (msg.contains(QStringLiteral("data")) && imageAccepted()) {
            item->updateIconForPixmap(ItemBeanCommonUtils::stringToPixmap(msg.value(QStringLiteral("data")).toString()),
                                      1, state, notify);
            pushed = true;
        }
        break;
    case 2:
        if (msg.contains(QStringLiteral("path")) && imageAccepted()) {
            const QString path = pluginFilePath(item, msg.value(QStringLiteral("path")).toString());
            // An empty path was refused or missing: the icon stays as it is and does not cause a
            // push.
            if (!path.isEmpty()) {
                item->updateIconForPixmap(path, 1, state, notify);
                pushed = true;
            }
        }
        break;
    case 3:
        if (msg.contains(QStringLiteral("gifdata")) && imageAccepted()) {
            item->updateIconForBase64(msg.value(QStringLiteral("gifdata")).toString(), 1, 1, state, notify);
            pushed = true;
        }
        break;
    case 4:
        if (msg.contains(QStringLiteral("gifpath")) && imageAccepted()) {
            const QString path = pluginFilePath(item, msg.value(QStringLiteral("gifpath")).toString());
            if (!path.isEmpty()) {
                item->updateIconForMovie(path, 1, state, notify);
                pushed = true;
            }
        }
        break;
    default:
        break;
    }
    // One push covers text and icon together, and a message that changed neither costs none.
    if (pushed || textChanged)
        manager->updateRuntimeProfile(item);
}

void ProfilePresenter::onItemBeanState(const PluginStateUpdate& update)
{
    // The cast folds two tests into one: -1 becomes a huge unsigned number, so anything but 0 and
    // 1 is refused.
    if (static_cast<unsigned>(update.state) > 1u)
        return;
    const QSharedPointer<ItemBeanProfile> item = updateTarget(update.ref, "state");
    // A repeated state is not pushed again, unlike in the JSON form, where type 0 always reaches
    // the manager.
    if (item && item->GetState() != update.state)
        ItemBeanProfileManager::instance()->updateRuntimeState(item, update.state);
}

void ProfilePresenter::onItemBeanTitle(const PluginTitleUpdate& update)
{
    const QSharedPointer<ItemBeanProfile> item = updateTarget(update.ref, "title");
    if (!item)
        return;
    const int state = item->GetState();
    // Plug-ins may resend the same title; comparing first spares a push to the deck.
    if (item->getText(state, false) == update.text)
        return;
    item->setText(state, update.text, 1, item->shouldNotifyRuntimeUiUpdate());
    ItemBeanProfileManager::instance()->updateRuntimeProfile(item);
}

void ProfilePresenter::onItemBeanRuntimeIcon(const PluginRuntimeIconUpdate& update)
{
    // Default icons have to come as an array and a current icon as an object. Any other shape is
    // dropped before the item is looked up.
    if (update.isDefault ? !update.icons.isArray() : !update.icons.isObject())
        return;
    const QSharedPointer<ItemBeanProfile> item = updateTarget(update.ref, "run-time icon");
    if (!item)
        return;
    const bool notify = item->shouldNotifyRuntimeUiUpdate();
    QString error;
    bool ok = false;
    // The setter reads a whole message object, so the bare array is wrapped under "icons" again.
    if (update.isDefault)
        ok = item->setRuntimeDefaultIconsFromJson(QJsonObject{{QStringLiteral("icons"), update.icons}}, notify, &error);
    else
        ok = item->setCurrentRuntimeIconFromJson(update.icons.toObject(), notify, &error);
    if (ok) {
        // Default icons of an executable multi-flow item are set but not pushed from here; a
        // current icon is pushed for any item.
        if (!(update.isDefault && item->isExecutableMultiFlowProfile()))
            ItemBeanProfileManager::instance()->updateRuntimeProfile(item);
    } else if (!error.isEmpty()) {
        qCWarning(lcDispatch) << "ProfilePresenter::onItemBeanRuntimeIcon" << update.ref.actionid << error;
    }
}

void ProfilePresenter::onItemBeanRuntimeIcon(const PluginActionRef& ref, const QJsonObject& obj)
{
    // Stricter than the typed form: action uuid and key are required as well.
    if (ref.uuid.isEmpty() || ref.actionid.isEmpty() || ref.key.isEmpty())
        return;
    const QSharedPointer<ItemBeanProfile> item = updateTarget(ref, "run-time icon");
    if (!item)
        return;
    const bool notify = item->shouldNotifyRuntimeUiUpdate();
    // A message that does not say counts as default icons. That branch hands over the whole
    // object, the other one only its "icons" part.
    const bool isDefault = obj.value(QStringLiteral("isDefault")).toBool(true);
    QString error;
    bool ok = false;
    if (!isDefault)
        ok = item->setCurrentRuntimeIconFromJson(obj.value(QStringLiteral("icons")).toObject(), notify, &error);
    else
        ok = item->setRuntimeDefaultIconsFromJson(obj, notify, &error);
    if (ok) {
        if (!(isDefault && item->isExecutableMultiFlowProfile()))
            ItemBeanProfileManager::instance()->updateRuntimeProfile(item);
    } else if (!error.isEmpty()) {
        qCWarning(lcDispatch) << "ProfilePresenter::onItemBeanRuntimeIcon" << ref.actionid << error;
    }
}

void ProfilePresenter::onPluginUnavailable(const PluginUnavailableUpdate& update)
{
    // The mark is requested with state 1 and the reported progress; the item's own state does not
    // change.
    const QSharedPointer<ItemBeanProfile> item = updateTarget(update.ref, "unavailable report");
    if (item)
        requestMark(item, update.ref.actionid, 1, update.progress);
}
