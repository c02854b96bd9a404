// Pages and the built children of container actions in ItemBeanProfileManager.
#include "itembeanprofilemanager.h"

#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"
#include "neighbours/pluginactionparameter.h"

#include <QDir>
#include <QSet>

// The union makes a vacated key show up as well as a filled one: old {0_0, 1_0} and new {1_0, 2_1}
// give 0_0, 1_0, 2_1, each once. The order is that of text, so 10_0 comes before 2_0.
QList<QString> itemBeanProfileChangedKeys(const QList<QString>& oldKeys, const QList<QString>& newKeys)
{
    QSet<QString> keys(oldKeys.cbegin(), oldKeys.cend());
    keys.unite(QSet<QString>(newKeys.cbegin(), newKeys.cend()));
    QList<QString> sorted(keys.cbegin(), keys.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

ItemBeanPageAddress itemBeanPageAddress(const QSharedPointer<ItemBeanProfile>& item)
{
    if (!item)
        return {};
    return ItemBeanPageAddress{item->m_deviceSn, item->m_profile, item->m_pageUuid};
}

// Gives a child its parent's address and position, so getKey() on the child returns the parent's
// key. The flow index, page and parent link are set only on a FlowItemBeanProfile; another kind of
// child gets just the address. With either pointer null nothing changes.
void updateFlowItemBeanProfileContext(const QSharedPointer<ItemBeanProfile>& child,
                                      const QSharedPointer<ItemBeanProfile>& parent, int index, int page)
{
    if (!child || !parent)
        return;
    if (auto* flow = qobject_cast<FlowItemBeanProfile*>(child.data())) {
        flow->m_flowIndex = index;
        flow->m_flowPage = page;
        flow->m_parentProfile = parent;
    }
    child->m_deviceSn = parent->m_deviceSn;
    child->m_profile = parent->m_profile;
    child->m_profileDir = parent->m_profileDir;
    child->m_pageUuid = parent->m_pageUuid;
    child->m_parentPageUuid = parent->m_parentPageUuid;
    child->m_beanType = QStringLiteral("Keypad");
    child->m_column = parent->m_column;
    child->m_row = parent->m_row;
}

void ItemBeanProfileManager::addPageProfile(const QString& deviceSn, const QString& profile, const QString& pageUuid,
                                            const ItemBeanPage& page)
{
    // An id already in use is no error: the old page is taken down first.
    replacePage(deviceSn, profile, pageUuid, page);
}

void ItemBeanProfileManager::replacePage(const QString& deviceSn, const QString& profile, const QString& pageUuid,
                                         const ItemBeanPage& newPage)
{
    QList<QString> oldKeys;
    auto& profiles = m_pageProfiles[deviceSn][profile];
    if (profiles.contains(pageUuid)) {
        const ItemBeanPage old = profiles.value(pageUuid);
        for (const QSharedPointer<ItemBeanProfile>& action : old)
            if (action)
                oldKeys.append(action->getKey());
        // The old actions leave the registry before the new ones are registered below, and their
        // keys were collected first for the change signals.
        unregisterPageProfiles(old);
    }
    // The empty parent key selects the whole page. This also drops caches filed under this address
    // when the page was not in the table or a cache's parent is gone from it.
    clearFlowRuntimeCache(deviceSn, profile, pageUuid, QString());
    m_pageProfiles[deviceSn][profile].insert(pageUuid, newPage);
    // A page built anew may differ from what was packaged before, even where no key changed.
    m_pageContent.touch(ProfilePageIdentity{deviceSn, profile, pageUuid});

    QList<QString> keys = newPage.keys();
    std::sort(keys.begin(), keys.end());
    QList<QSharedPointer<ItemBeanProfile>> changed;
    for (const QString& key : keys) {
        const QSharedPointer<ItemBeanProfile> action = newPage.value(key);
        const bool registered = registerActionProfile(action);
        // Both calls need their own variable: written straight into the || below, a true first
        // result would skip the rebuild.
        const bool rebuilt = rebuildFlowItemBeanProfiles(action);
        if (action && (registered || rebuilt))
            changed.append(action);
    }
    persistActionProfiles(changed);

    QList<QString> newKeys;
    for (const QSharedPointer<ItemBeanProfile>& action : newPage)
        if (action)
            newKeys.append(action->getKey());
    // Signals go out last, after the table, the registry and the saving are done, so a listener
    // that reads the page back finds the new actions. Keys that lost their action are announced
    // too.
    for (const QString& key : itemBeanProfileChangedKeys(oldKeys, newKeys))
        emit sigProfileContentChanged(deviceSn, profile, pageUuid, key);
}

void ItemBeanProfileManager::unregisterPageProfiles(const ItemBeanPage& page)
{
    for (const QSharedPointer<ItemBeanProfile>& action : page) {
        if (!action)
            continue;
        action->releaseIconOwnersRecursively();
        // Finds the cache by the action's own address and key, so those fields must still be the
        // ones it was cached under.
        clearFlowRuntimeCache(action);
        m_registry.unregisterProfile(action.data());
    }
}

void ItemBeanProfileManager::addProfile(QSharedPointer<ItemBeanProfile> profile)
{
    if (!profile)
        return;
    const QString key = profile->getKey();
    ItemBeanPage& target = m_pageProfiles[profile->m_deviceSn][profile->m_profile][profile->m_pageUuid];
    // Holding the old action here keeps it alive past the insert, since its raw pointer is still
    // needed for unregistering.
    const QSharedPointer<ItemBeanProfile> previous = target.value(key);
    target.insert(key, profile);
    // Adding the same object again must not unregister it. For a different one the cache goes
    // before the rebuild below, as both actions share the address and key it is filed under.
    if (previous && previous != profile) {
        clearFlowRuntimeCache(previous);
        m_registry.unregisterProfile(previous.data());
    }
    const bool registered = registerActionProfile(profile);
    const bool rebuilt = rebuildFlowItemBeanProfiles(profile);
    if (registered || rebuilt)
        persistActionProfiles({profile});
    emit sigProfileContentChanged(profile->m_deviceSn, profile->m_profile, profile->m_pageUuid, key);
}

QJsonObject ItemBeanProfileManager::createChildPageJsonObject(bool withPageArrows)
{
    // Each record gets a new instance id on every call, so two child pages never share an action
    // id.
    auto record = [](const QString& action) {
        return PluginActionParameter::instance()->getActionJsonObject(action,
                                                                      ItemBeanCommonUtils::createUuidWithoutBraces());
    };
    QJsonObject page{{QStringLiteral("0_0"), record(ItemBeanActionIds::PageBack)},
                     {QStringLiteral("3_2"), record(ItemBeanActionIds::SmallWindow)}};
    if (withPageArrows) {
        page.insert(QStringLiteral("0_3"), record(ItemBeanActionIds::PagePrev));
        page.insert(QStringLiteral("1_3"), record(ItemBeanActionIds::PageNext));
    }
    return page;
}

// Works on a cache already taken out of the store; it releases the children's icons and registry
// entries but does not touch the store itself.
void ItemBeanProfileManager::releaseCache(const FlowCacheStore::ParentCache& cache)
{
    for (const QList<QSharedPointer<ItemBeanProfile>>& list : cache.pages) {
        for (const QSharedPointer<ItemBeanProfile>& child : list) {
            if (!child)
                continue;
            child->releaseIconOwners();
            m_registry.unregisterProfile(child.data());
        }
    }
}

void ItemBeanProfileManager::clearFlowRuntimeCache(QSharedPointer<ItemBeanProfile> profile)
{
    // getKey() is never empty, being at least 0_0 in form, so this cannot slip into the whole-page
    // branch of the overload below.
    if (profile)
        clearFlowRuntimeCache(profile->m_deviceSn, profile->m_profile, profile->m_pageUuid, profile->getKey());
}

void ItemBeanProfileManager::clearFlowRuntimeCache(const QString& deviceSn, const QString& profile,
                                                   const QString& pageUuid, const QString& parentKey)
{
    const ItemBeanPageAddress address{deviceSn, profile, pageUuid};
    if (!parentKey.isEmpty()) {
        FlowCacheStore::ParentCache* cache = m_flowCacheStore.findCache(address, parentKey);
        if (!cache)
            return;
        // Copied before removal because the pointer leads into the store and must not be used
        // after removeParent. The copy also keeps the children alive until they are unregistered.
        const FlowCacheStore::ParentCache taken = *cache;
        m_flowCacheStore.removeParent(address, parentKey);
        releaseCache(taken);
        return;
    }
    const QHash<QString, FlowCacheStore::ParentCache> taken = m_flowCacheStore.takePage(address);
    for (const FlowCacheStore::ParentCache& cache : taken)
        releaseCache(cache);
}
