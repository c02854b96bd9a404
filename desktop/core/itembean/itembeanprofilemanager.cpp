/*
 * Registers key and knob actions by instance id, saves changed ones through ProfileManager and
 * offers them to their device by signal. An edit enters at updateProfileToDeck, which gives the
 * item a valid id, saves it if that id changed, announces the change and then asks for a deck
 * update. Children of containers have no place of their own in the store: their records are first
 * written into the parent's "Actions", level by level, and the topmost item is what gets saved.
 * Run-time state takes the same road without saving. The signal for changed content also advances
 * the page's content revision, through the connection made in the constructor.
 */
#include "itembeanprofilemanager.h"

#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"
#include "itembeancontext.h"
#include "itembeanlog.h"
#include "neighbours/profilemanager.h"

#include <QMetaEnum>
#include <QSet>

ItemBeanProfileManager* ItemBeanProfileManager::instance()
{
    static ItemBeanProfileManager manager;
    return &manager;
}

ItemBeanProfileManager::ItemBeanProfileManager(QObject* parent)
    : QObject(parent)
{
    // Lets both types travel as arguments of queued signals, which Qt can deliver only for
    // registered types.
    qRegisterMetaType<QSharedPointer<ItemBeanProfile>>();
    qRegisterMetaType<ItemBeanFlowStructureChange>();
    // Every notice of changed content is an edit of its page. Connected first, so the page's
    // revision has moved before any other listener sends the page again.
    connect(this, &ItemBeanProfileManager::sigProfileContentChanged, this,
            [this](const QString& deviceSn, const QString& profile, const QString& pageUuid, const QString&) {
                m_pageContent.touch(ProfilePageIdentity{deviceSn, profile, pageUuid});
            });
}

ItemBeanProfileManager::~ItemBeanProfileManager() = default;

QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::createProfile() const
{
    return QSharedPointer<ItemBeanProfile>(new ItemBeanProfile());
}

QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::createFlowItemBeanProfile() const
{
    return QSharedPointer<ItemBeanProfile>(new FlowItemBeanProfile());
}

QString ItemBeanProfileManager::createUuidWithoutBraces()
{
    return ItemBeanCommonUtils::createUuidWithoutBraces();
}

ItemBeanPageAddress ItemBeanProfileManager::addressOf(const ItemBeanProfile& p)
{
    return ItemBeanPageAddress{p.m_deviceSn, p.m_profile, p.m_pageUuid};
}

void ItemBeanProfileManager::setProfileClip(const ItemBeanProfile& profile)
{
    m_clipProfile = profile;
    m_hasClip = true;
}

void ItemBeanProfileManager::setDefaultFont(const QJsonObject& font, bool refresh)
{
    m_defaultFont = font;
    // Titles without a font of their own follow the default on every page.
    m_pageContent.touchAll();
    if (!refresh)
        return;
    // page() returns a copy, so a listener that alters the loaded page does not disturb the inner
    // loop. m_currentPages is walked in place, so nothing called from here may change it.
    for (auto it = m_currentPages.cbegin(); it != m_currentPages.cend(); ++it) {
        const ItemBeanPage current = page(it.key(), it.value().first, it.value().second);
        for (const QSharedPointer<ItemBeanProfile>& action : current) {
            if (!action)
                continue;
            action->noticeUIUpdateFont();
            updateProfileToDeck(action, DeckSyncPolicy::Allow);
        }
    }
}

QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::getItemBeanProfile(const QString& actionId) const
{
    return m_registry.find(actionId);
}

// A device without a current page looks up the page named by two empty strings, which gives null
// unless such a page is loaded.
QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::getItemBeanProfileFromCurrentPage(const QString& deviceSn,
                                                                                         const QString& key) const
{
    const std::pair<QString, QString> current = m_currentPages.value(deviceSn);
    return page(deviceSn, current.first, current.second).value(key);
}

// The value() lookups never insert, so asking for an unknown device, profile or page gives an
// empty page and leaves the map as it was.
ItemBeanPage ItemBeanProfileManager::page(const QString& deviceSn, const QString& profile, const QString& pageUuid) const
{
    return m_pageProfiles.value(deviceSn).value(profile).value(pageUuid);
}

void ItemBeanProfileManager::setCurrentPage(const QString& deviceSn, const QString& profile, const QString& pageUuid)
{
    m_currentPages.insert(deviceSn, std::make_pair(profile, pageUuid));
}

// The result says whether the item's id changed, not whether the item is registered;
// updateProfileToDeck uses it to decide on saving.
bool ItemBeanProfileManager::registerActionProfile(QSharedPointer<ItemBeanProfile> p)
{
    if (!p)
        return false;
    // An item without an action may not keep an id: it leaves the registry, and a leftover id is
    // cleared and reported as a change.
    if (p->m_actionUuid.isEmpty()) {
        m_registry.unregisterProfile(p.data());
        if (p->m_actionId.isEmpty())
            return false;
        p->m_actionId.clear();
        return true;
    }
    bool changed = false;
    if (p->m_actionId.isEmpty()) {
        p->m_actionId = createUuidWithoutBraces();
        changed = true;
    }
    // On a conflict it is the item being registered that gives way. It draws new ids until one is
    // accepted, and the entry already in the registry stays untouched.
    while (m_registry.registerProfile(p->m_actionId, p) == Registry::Conflict) {
        p->m_actionId = createUuidWithoutBraces();
        changed = true;
    }
    return changed;
}

void ItemBeanProfileManager::unregisterActionProfile(QSharedPointer<ItemBeanProfile> profile)
{
    if (profile)
        m_registry.unregisterProfile(profile.data());
}

void ItemBeanProfileManager::updateProfileToDeck(QSharedPointer<ItemBeanProfile> p, DeckSyncPolicy policy)
{
    if (!p)
        return;
    // Climbs to the topmost container, whose page and key the change is announced under. A child
    // without a parent, or a chain of parents that loops back on itself, ends with a null root.
    QSharedPointer<ItemBeanProfile> root = p;
    QSet<const ItemBeanProfile*> seen;
    while (root && root->isFlowItemBean()) {
        if (seen.contains(root.data())) {
            root.reset();
            break;
        }
        seen.insert(root.data());
        root = static_cast<FlowItemBeanProfile*>(root.data())->m_parentProfile;
    }

    const bool isChild = p->isFlowItemBean();
    const bool changed = isChild ? registerFlowItemBeanProfile(p) : registerActionProfile(p);
    // A child's id is stored inside its container's record, so the container is saved in its
    // place. RuntimeOnly leaves a new id in memory.
    if (changed && policy != DeckSyncPolicy::RuntimeOnly) {
        QSharedPointer<ItemBeanProfile> target =
            isChild ? static_cast<FlowItemBeanProfile*>(p.data())->m_parentProfile : p;
        persistActionProfiles({target});
    }
    // The signal moves the page's content revision through the constructor's connection. Without a
    // root there is no key to announce, so the revision is moved directly.
    if (root)
        emit sigProfileContentChanged(root->m_deviceSn, root->m_profile, root->m_pageUuid, root->getKey());
    else
        m_pageContent.touch(ProfilePageIdentity{p->m_deviceSn, p->m_profile, p->m_pageUuid});
    // A child is never sent on its own from here; its container needs a call of its own to reach
    // the deck.
    if (isChild || policy == DeckSyncPolicy::Suppress)
        return;

    qCDebug(lcItemBean) << "[ItemBeanProfileManager::updateProfileToDeck] policy:"
                        << QMetaEnum::fromType<DeckSyncPolicy>().valueToKey(int(policy));
    p = prepareProfileForDeckSync(p);
    if (!p || !shouldProfileSyncToDeck(p))
        return;
    // Changes on a page the device isn't showing stop here, with the content revision already
    // advanced.
    auto current = m_currentPages.constFind(p->m_deviceSn);
    if (current != m_currentPages.constEnd() && current->second == p->m_pageUuid)
        emit sigUpdateProfileToDeckRequested(p);
}

// Ordinary keys always pass. A knob passes while its window is open or the status screen is on
// page 100; a device with no recorded page counts as page 1, so then the open window alone
// decides.
bool ItemBeanProfileManager::shouldProfileSyncToDeck(QSharedPointer<ItemBeanProfile> p) const
{
    if (!p)
        return false;
    if (!p->isKnobType())
        return true;
    return ItemBeanContext::knobTriggerSmallWindowOpen(p->m_deviceSn) || getSmallWindowPage(p->m_deviceSn) == 100;
}

// Returns the item to send: a child of a key logic or pop key container is written into its parent
// and the parent is returned. For a child of another container, or one without a valid slot, the
// result is null and nothing is written.
QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::prepareProfileForDeckSync(QSharedPointer<ItemBeanProfile> p)
{
    if (!p || !p->isFlowItemBean())
        return p;
    auto* child = static_cast<FlowItemBeanProfile*>(p.data());
    QSharedPointer<ItemBeanProfile> parent = child->m_parentProfile;
    if (!parent || child->m_flowIndex < 0 || !(parent->isKeyLogicAction() || parent->isPopKeyAction()))
        return {};
    writeFlowProfileToParentActions(p);
    return parent;
}

// Changes the parent's parameters in memory only; saving is left to persistActionProfiles.
void ItemBeanProfileManager::writeFlowProfileToParentActions(QSharedPointer<ItemBeanProfile> p)
{
    if (!p || !p->isFlowItemBean())
        return;
    auto* child = qobject_cast<FlowItemBeanProfile*>(p.data());
    if (!child || !child->m_parentProfile || child->m_flowIndex < 0)
        return;
    ItemBeanProfile& parent = *child->m_parentProfile;
    QJsonArray list = parent.m_actionParam.value(QStringLiteral("Actions")).toArray();
    // A cleared child leaves an empty object in its slot instead of removing it, so its siblings
    // keep their indices.
    const QJsonObject record = child->m_actionUuid.isEmpty() ? QJsonObject() : child->toActionJson();
    // Here "Actions" is a list of pages, each a list of records. With an empty list, page 1 and
    // index 2 give [[], [{}, {}, record]].
    if (parent.isMultiActionForROUTIN2()) {
        if (child->m_flowPage < 0)
            return;
        while (list.size() <= child->m_flowPage)
            list.append(QJsonArray());
        QJsonArray inner = list.at(child->m_flowPage).toArray();
        while (inner.size() <= child->m_flowIndex)
            inner.append(QJsonObject());
        inner.replace(child->m_flowIndex, record);
        list.replace(child->m_flowPage, inner);
    } else {
        while (list.size() <= child->m_flowIndex)
            list.append(QJsonObject());
        list.replace(child->m_flowIndex, record);
        if (parent.isPopKeyAction())
            list = normalizePopKeyActions(list);
    }
    // The JSON arrays above are copies, so without this insert the parent would not see the
    // change.
    parent.m_actionParam.insert(QStringLiteral("Actions"), list);
}

// Collects the updates by page, so that ProfileManager gets one call per page however many of its
// items are passed.
void ItemBeanProfileManager::persistActionProfiles(const QList<QSharedPointer<ItemBeanProfile>>& profiles)
{
    struct PageUpdates
    {
        ItemBeanPageAddress address;
        QList<ProfileActionUpdate> updates;
        QHash<QString, int> positions;
    };
    QList<PageUpdates> pages;
    QHash<ItemBeanPageAddress, int> pageIndex;

    for (QSharedPointer<ItemBeanProfile> current : profiles) {
        if (!current)
            continue;
        QSet<const ItemBeanProfile*> visited;
        bool dropped = false;
        // Each level is written into its parent before the climb goes on, so the topmost record
        // holds the whole nested change. An item with a missing parent or a circular chain is left
        // out of the save.
        while (current->isFlowItemBean()) {
            auto* child = static_cast<FlowItemBeanProfile*>(current.data());
            if (!child->m_parentProfile || visited.contains(child)) {
                dropped = true;
                break;
            }
            visited.insert(child);
            writeFlowProfileToParentActions(current);
            current = child->m_parentProfile;
        }
        if (dropped)
            continue;
        const ItemBeanPageAddress address = addressOf(*current);
        // Pages are remembered by index because appending to the list may move its elements.
        int index = pageIndex.value(address, -1);
        if (index < 0) {
            index = pages.size();
            pageIndex.insert(address, index);
            pages.append(PageUpdates{address, {}, {}});
        }
        PageUpdates& target = pages[index];
        const QString key = current->getKey();
        // The bean type is part of the identity, so a key and a knob with the same key string stay
        // separate updates.
        const QString identity = current->m_beanType + QChar(0x1f) + key;
        const ProfileActionUpdate update{key, current->m_beanType, current->toActionJson()};
        auto position = target.positions.constFind(identity);
        // A repeated item replaces its earlier update in place: A, B, then A again gives the newer
        // A followed by B.
        if (position != target.positions.constEnd()) {
            target.updates[*position] = update;
        } else {
            target.positions.insert(identity, target.updates.size());
            target.updates.append(update);
        }
    }
    for (const PageUpdates& p : pages)
        ProfileManager::instance()->updateActions(p.address.deviceSn, p.address.profileName, p.address.pageUuid, p.updates);
}

// Returns whether the normalized state differs from the old one. The icon and deck update run even
// when it doesn't.
bool ItemBeanProfileManager::updateRuntimeState(QSharedPointer<ItemBeanProfile> p, int state)
{
    if (!p)
        return false;
    const int s = p->normalizeRuntimeState(state);
    const int old = p->GetState();
    p->setStateForIcon(s, true, p->shouldNotifyRuntimeUiUpdate());
    updateRuntimeProfile(p);
    return s != old;
}

void ItemBeanProfileManager::updateRuntimeProfile(QSharedPointer<ItemBeanProfile> p)
{
    if (!p)
        return;
    QSharedPointer<ItemBeanProfile> target = p;
    QSet<const ItemBeanProfile*> visited;
    // Works from the innermost child outwards, so the container that is sent carries the new state
    // of all levels below it. If the chain breaks, the item reached so far is passed on.
    while (target->isFlowItemBean()) {
        auto* child = static_cast<FlowItemBeanProfile*>(target.data());
        if (visited.contains(child) || !child->m_parentProfile)
            break;
        visited.insert(child);
        writeFlowProfileToParentActions(target);
        target = child->m_parentProfile;
    }
    updateProfileToDeck(target, DeckSyncPolicy::RuntimeOnly);
}

// On failure the result is empty and state is left as the caller set it.
QJsonObject ItemBeanProfileManager::prepareActionExecution(const QString& actionId, int& state)
{
    const QSharedPointer<ItemBeanProfile> action = getItemBeanProfile(actionId);
    if (!action || !(action->isMultiAction() || action->isSwitchHotkey())) {
        qCWarning(lcItemBean) << "[MultiAction] Missing container:" << actionId;
        return {};
    }
    // Taken before the state is switched below, so the record describes the action as it was when
    // triggered.
    const QJsonObject record = action->toJson();
    const int s = action->normalizeRuntimeState(action->m_state);
    const bool twoState = action->isMultiActionForROUTIN2() || action->isSwitchHotkey();
    // The action already moves to its next state while the caller runs the present one: with s at
    // 0, state returns 0 and the action is set to 1, so the next run takes the other list.
    if (twoState)
        updateRuntimeState(action, 1 - s);
    if (action->isMultiAction())
        ensureExecutableMultiFlowItemBeanProfilesRegistered(action);
    state = s;
    if (twoState)
        qCDebug(lcItemBean) << "[ROUTIN2]" << actionId << "list:" << s << "next:" << action->m_state;
    return record;
}

void ItemBeanProfileManager::ensureExecutableMultiFlowItemBeanProfilesRegistered(QSharedPointer<ItemBeanProfile> p)
{
    if (!p || !p->isMultiAction()) {
        registerFlowItemBeanProfiles(p);
        return;
    }
    // A current cache means the children are already built, so repeated runs skip the rebuild. A
    // missing or outdated one is built again before execution.
    const FlowCacheStore::ParentCache* cache = m_flowCacheStore.findCache(addressOf(*p), p->getKey());
    if (cache && cache->isCurrent())
        return;
    registerFlowItemBeanProfiles(p);
}
