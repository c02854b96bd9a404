/*
 * Turns a pop key press into ring data, keeps that data current while the ring is shown, and
 * routes choices and knob events back. The session stores the pop key's address, not the item, and
 * each refresh or choice looks the item up again. Changes of the item or its children are gathered
 * into one queued rebuild. A hidden ring ends the session through setDisplayVisible(false), after
 * which refreshes and slot choices are ignored until the next press.
 */
#include "popkeyruntimecontroller.h"

#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "profilemanager.h"

#include <QPixmap>

PopKeyRuntimeController::PopKeyRuntimeController(QObject* parent)
    : QObject(parent)
{
    // Registration lets these types travel through queued signal connections, which must copy
    // their arguments.
    qRegisterMetaType<PopKeyRuntimeIconType>("PopKeyRuntimeIconType");
    qRegisterMetaType<PopKeyRuntimeIconData>("PopKeyRuntimeIconData");
    qRegisterMetaType<PopKeyRuntimeData>("PopKeyRuntimeData");
    qRegisterMetaType<DeckKeyEvent>("DeckKeyEvent");
    m_registryConnection = connect(ItemBeanProfileManager::instance(), &ItemBeanProfileManager::sigProfileContentChanged,
                                   this, &PopKeyRuntimeController::onProfileContentChanged);
}

PopKeyRuntimeController::~PopKeyRuntimeController()
{
    disconnectProfileSignals();
    disconnect(m_registryConnection);
}

// The fields must be in the order PopKeyRuntimeSource declares them. A null item gives an empty
// source, which is not complete and so can never make a session visible.
PopKeyRuntimeSource PopKeyRuntimeController::sourceForProfile(const QSharedPointer<ItemBeanProfile>& item)
{
    if (!item)
        return {};
    return {item->m_deviceSn, item->m_profile, item->m_pageUuid, item->getKey()};
}

// Always returns eight slots. For a null item or one that is not a pop key they stay blank and
// popActionId stays empty, so no slot event can match them.
PopKeyRuntimeData PopKeyRuntimeController::buildRuntimeData(const QSharedPointer<ItemBeanProfile>& item)
{
    const PopKeyRuntimeSource source = sourceForProfile(item);
    PopKeyRuntimeData data = makeEmptyPopKeyRuntimeData(source);
    if (!item || !item->isPopKeyAction())
        return data;
    data.popActionId = item->m_actionId;
    data.showWakeHint = item->isPopWakeHintEnabled();
    if (ItemBeanCommonUtils::isPresetPopAction(item->m_actionUuid)) {
        fillPresetSlots(data, source.deviceSn);
        return data;
    }
    const QList<QSharedPointer<ItemBeanProfile>> children =
        ItemBeanProfileManager::instance()->getFlowItemBeanProfiles(item, kPopKeyRuntimeSlotCount);
    for (int i = 0; i < kPopKeyRuntimeSlotCount && i < children.size(); ++i) {
        const QSharedPointer<ItemBeanProfile>& child = children.at(i);
        // The sector stays blank but keeps its place: with child 2 empty, child 3 still lands in
        // slot 3.
        if (!child || child->m_actionUuid.isEmpty() || child->m_actionId.isEmpty())
            continue;
        PopKeyRuntimeSlotData& slot = data.slotList[i];
        slot.actionId = child->m_actionId;
        slot.title = child->displayText(child->m_state);
        slot.icon = makePopKeyRuntimeIconData(resolvePopKeyIcon(child), QByteArray());
    }
    return data;
}

// Here a slot's actionId is a profile name, which handlePresetSlotEvent later receives as the
// profile to switch to. Profiles beyond the eighth are not shown.
void PopKeyRuntimeController::fillPresetSlots(PopKeyRuntimeData& data, const QString& deviceSn)
{
    const QList<ProfileInfo> presets = ProfileManager::instance()->profileInfoList(deviceSn);
    for (int i = 0; i < kPopKeyRuntimeSlotCount && i < presets.size(); ++i) {
        const ProfileInfo& preset = presets.at(i);
        if (preset.name.isEmpty())
            continue;
        PopKeyRuntimeSlotData& slot = data.slotList[i];
        slot.actionId = preset.name;
        slot.title = preset.name;
        PopKeyResolvedIcon icon;
        if (!preset.iconPath.isEmpty()) {
            const QPixmap pixmap(preset.iconPath);
            // An image that cannot be loaded leaves the icon empty, while the slot keeps its title
            // and can still be chosen.
            if (!pixmap.isNull()) {
                icon.pixmap = pixmap;
                icon.sourcePath = preset.iconPath;
            }
        }
        slot.icon = makePopKeyRuntimeIconData(icon, QByteArray());
    }
}

void PopKeyRuntimeController::handlePhysicalEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event)
{
    if (!item || !shouldHandlePopKeyPhysicalEvent(item->isPopKeyAction(), item->isFlowItemBean(), event))
        return;
    // Connections of the previously opened ring go first; otherwise changes to its items would
    // keep rebuilding the new one.
    disconnectProfileSignals();
    m_session.activate(sourceForProfile(item));
    m_current = buildRuntimeData(item);
    bindProfileSignals(item);
    emit sigShowRequested(m_current);
}

// The pop key and its children are both watched, since a change in either alters what the ring
// shows. Callers disconnect the old set first, as this only adds to m_itemConnections.
void PopKeyRuntimeController::bindProfileSignals(const QSharedPointer<ItemBeanProfile>& item)
{
    const auto bind = [this](ItemBeanProfile* profile) {
        m_itemConnections << connect(profile, &ItemBeanProfile::sigProfileClear, this, &PopKeyRuntimeController::postRefresh)
                          << connect(profile, &ItemBeanProfile::sigIconUpdateRequested, this,
                                     &PopKeyRuntimeController::postRefresh)
                          << connect(profile, &ItemBeanProfile::sigStateUpdateRequested, this,
                                     &PopKeyRuntimeController::postRefresh)
                          << connect(profile, &ItemBeanProfile::sigActionParamUpdateRequested, this,
                                     &PopKeyRuntimeController::postRefresh);
    };
    if (!item)
        return;
    bind(item.data());
    const QList<QSharedPointer<ItemBeanProfile>> children =
        ItemBeanProfileManager::instance()->getFlowItemBeanProfiles(item, kPopKeyRuntimeSlotCount);
    for (const QSharedPointer<ItemBeanProfile>& child : children)
        if (child)
            bind(child.data());
}

void PopKeyRuntimeController::disconnectProfileSignals()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_itemConnections))
        disconnect(connection);
    m_itemConnections.clear();
}

void PopKeyRuntimeController::postRefresh()
{
    // Any number of change signals within one pass of the event loop cost one rebuild.
    if (!m_session.visible || !m_session.source.isComplete() || m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, [this] {
        // Cleared before the rebuild, so a change signalled while it runs can queue another one
        // instead of being lost.
        m_refreshPending = false;
        refreshCurrentSource();
    }, Qt::QueuedConnection);
}

void PopKeyRuntimeController::onProfileContentChanged(const QString& deviceSn, const QString& profileName,
                                                      const QString& pageUuid, const QString& key)
{
    // All four parts of the address must match; changes to other keys on the same page cause no
    // rebuild.
    if (m_session.source == PopKeyRuntimeSource{deviceSn, profileName, pageUuid, key})
        postRefresh();
}

QSharedPointer<ItemBeanProfile> PopKeyRuntimeController::sessionItem() const
{
    const PopKeyRuntimeSource& s = m_session.source;
    return ItemBeanProfileManager::instance()->getItemBeanProfile(s.deviceSn, s.profileName, s.pageUuid, s.key);
}

void PopKeyRuntimeController::refreshCurrentSource()
{
    if (!m_session.visible || !m_session.source.isComplete())
        return;
    // The item is looked up afresh because the registry may now hold another object, or none, at
    // this address.
    const QSharedPointer<ItemBeanProfile> item = sessionItem();
    disconnectProfileSignals();
    if (item && item->isPopKeyAction()) {
        m_current = buildRuntimeData(item);
        // Its children may have changed.
        bindProfileSignals(item);
    } else {
        // The ring stays open with eight empty sectors.
        m_current = makeEmptyPopKeyRuntimeData(m_session.source);
    }
    emit sigContentChanged(m_current);
}

// The choice is checked twice: against the data last shown, then against the registry as it is
// now. If the child at position 3 was replaced after the ring was drawn, its id no longer equals
// actionId and nothing is executed.
void PopKeyRuntimeController::handleSlotEvent(const QString& popActionId, int position, const QString& actionId,
                                              DeckKeyEvent event)
{
    if (!m_session.visible || !matchesPopKeyRuntimeSlot(m_current, popActionId, position, actionId))
        return;
    const QSharedPointer<ItemBeanProfile> item = sessionItem();
    if (!item || !item->isPopKeyAction() || item->m_actionId != popActionId)
        return;
    if (ItemBeanCommonUtils::isPresetPopAction(item->m_actionUuid)) {
        // A choice comes as a press and a release; the preset is switched once, on the press.
        if (event.status == KEY_STATUS_PRESSED)
            handlePresetSlotEvent(actionId);
        return;
    }
    const QList<QSharedPointer<ItemBeanProfile>> children =
        ItemBeanProfileManager::instance()->getFlowItemBeanProfiles(item, kPopKeyRuntimeSlotCount);
    // The registry may hold fewer children than the ring has sectors. Position is already known
    // not to be negative from the match above.
    if (position >= children.size())
        return;
    const QSharedPointer<ItemBeanProfile> child = children.at(position);
    if (child && child->m_actionId == actionId && !child->m_actionUuid.isEmpty())
        emit sigExecuteRequested(child, event);
}

void PopKeyRuntimeController::handlePresetSlotEvent(const QString& profileName)
{
    // Choosing the profile the ring was opened from would switch to itself, so it is ignored.
    if (profileName.isEmpty() || profileName == m_session.source.profileName)
        return;
    emit sigSwitchProfileRequested(profileName, m_session.source.deviceSn);
}

// True means the ring has taken the event and the caller should not act on it as an ordinary knob
// event.
bool PopKeyRuntimeController::handleTurnletKnobEvent(QSharedPointer<ItemBeanProfile> item, const DeckKeyEvent& event)
{
    if (!item || !item->isKnobType() || item->isFlowItemBean())
        return false;
    const QString serial = item->m_deviceSn;
    // Asked before the visibility check, because the press may have closed the ring. Its release
    // must still be swallowed, or the knob's own action would see a release without a press.
    if (takeConsumedTurnletRelease(m_consumedTurnletPresses, serial, event))
        return true;
    if (!m_session.visible || !m_session.source.isComplete())
        return false;
    const bool samePage = m_session.source.matchesDevicePage(serial, item->m_profile, item->m_pageUuid);
    if (!shouldForwardTurnletKnobEvent(true, item->isKnobType(), item->isFlowItemBean(), m_session.visible, samePage,
                                       event))
        return false;
    // Only a press is recorded; for rotations and releases this call changes nothing.
    recordConsumedTurnletPress(m_consumedTurnletPresses, serial, event);
    emit sigTurnletKnobEventRequested(event);
    return true;
}

// Hiding drops the watched items, the session address and the shown data. The consumed presses are
// kept on purpose, so that a release arriving after the ring has closed is still recognised.
void PopKeyRuntimeController::setDisplayVisible(bool shown)
{
    if (shown)
        return;  // a shown ring stays shown; nothing else changes
    disconnectProfileSignals();
    m_session.setDisplayVisible(false);
    m_current = PopKeyRuntimeData();
    // A rebuild already queued may still run; unless a new ring has opened by then, it finds the
    // session invisible and returns. Resetting the flag lets the next ring queue its own.
    m_refreshPending = false;
}
