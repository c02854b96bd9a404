// Consistency check of the registry's indexes, and re-keying a renamed profile.
#include "itembeanprofilemanager.h"

#include "flowitembeanprofile.h"

#include <QSet>

namespace {

// Walks root and every item reachable from it through the flow caches, each once.
template <typename T, typename ItemVisitor, typename CacheVisitor>
void visitItemBeanFlowCacheTree(const QSharedPointer<T>& root, const BasicItemBeanFlowCacheStore<T>& store,
                                ItemVisitor&& visitItem, CacheVisitor&& visitCache)
{
    // Identity is the pointer, not the key, so a cycle in the caches ends and an item listed twice
    // is visited once. The set lives for one root; visits from different roots do not know of each
    // other.
    QSet<const T*> visited;
    QList<QSharedPointer<T>> pending{root};
    while (!pending.isEmpty()) {
        const QSharedPointer<T> item = pending.takeFirst();
        // Null entries are dropped here, so the visitors can dereference their item without a
        // test.
        if (!item || visited.contains(item.data()))
            continue;
        visited.insert(item.data());
        const auto* cache = store.findCache(itemBeanPageAddress(item), item->getKey());
        visitItem(item);
        visitCache(item, cache);
        if (!cache)
            continue;
        QList<int> pages = cache->pages.keys();
        // Sorted so that the visiting order, and with it the order of reported problems, follows
        // the page numbers and not the container's order.
        std::sort(pages.begin(), pages.end());
        QList<QSharedPointer<T>> children;
        for (int page : pages)
            children += cache->pages.value(page);
        // Putting the children in front makes the walk depth first. If the root caches A and B on
        // page 0 and C on page 1, and A caches D, the order is root, A, D, B, C.
        pending = children + pending;
    }
}

}  // namespace

// Changes nothing in the manager. It walks every loaded page, collects what the indexes ought to
// hold, and compares the registry and the flow caches with that. It does not stop at the first
// problem. The result is true when no line was written.
bool ItemBeanProfileManager::validateIndexes(QList<QString>* problems) const
{
    QList<QString> lines;
    // These three sets span all roots, unlike the walk's own visited set. That is how an ID used
    // on two pages, or a child cached under two parents, is noticed.
    QHash<QString, const ItemBeanProfile*> seen;
    QHash<ItemBeanPageAddress, QSet<QString>> reached;
    QSet<const ItemBeanProfile*> cachedChildren;

    for (const auto& profiles : m_pageProfiles) {
        for (const auto& pages : profiles) {
            for (const ItemBeanPage& page : pages) {
                for (const QSharedPointer<ItemBeanProfile>& root : page) {
                    // A profile with an action must have an ID and be registered in both
                    // directions; one without an action must have neither an ID nor a
                    // registration.
                    auto identity = [&](const QSharedPointer<ItemBeanProfile>& item) {
                        const QString& action = item->m_actionUuid;
                        const QString& id = item->m_actionId;
                        if (!action.isEmpty() && !id.isEmpty()) {
                            const ItemBeanProfile* known = seen.value(id, nullptr);
                            // Meeting the same object again is fine; only a different object with
                            // the same ID is a duplicate. The return leaves just this check, and
                            // the item's cache is still examined.
                            if (known && known != item.data()) {
                                lines << QStringLiteral("duplicate actionID: %1").arg(id);
                                return;
                            }
                            seen.insert(id, item.data());
                            if (m_registry.find(id).data() != item.data())
                                lines << QStringLiteral("missing or stale actionID: %1").arg(id);
                            // The line above looks up the profile by ID; this one checks the way
                            // back from the profile to its ID.
                            if (!m_registry.isRegistered(item.data()) || m_registry.idOf(item.data()) != id)
                                lines << QStringLiteral("reverse actionID mismatch: %1").arg(id);
                        } else if (!action.isEmpty()) {
                            lines << QStringLiteral("action has no actionID: %1").arg(action);
                        } else {
                            if (!id.isEmpty())
                                lines << QStringLiteral("empty action has actionID: %1").arg(id);
                            if (m_registry.isRegistered(item.data()))
                                lines << QStringLiteral("empty action is registered");
                        }
                    };
                    auto caches = [&](const QSharedPointer<ItemBeanProfile>& item,
                                      const FlowCacheStore::ParentCache* cache) {
                        const QString key = item->getKey();
                        if (item->isContainFlowItem() && cache) {
                            // Remembers which cache keys belong to a container that was really
                            // reached; the orphan check below relies on it.
                            reached[itemBeanPageAddress(item)].insert(key);
                            for (auto it = cache->pages.cbegin(); it != cache->pages.cend(); ++it) {
                                for (int i = 0; i < it.value().size(); ++i) {
                                    const QSharedPointer<ItemBeanProfile>& child = it.value().at(i);
                                    if (!child) {
                                        // A null entry is reported but still takes up its
                                        // position, so the index compared for the following
                                        // children is not shifted.
                                        lines << QStringLiteral("null flow cache entry: %1").arg(key);
                                        continue;
                                    }
                                    if (cachedChildren.contains(child.data()))
                                        lines << QStringLiteral("flow profile cached more than once: %1")
                                                     .arg(child->m_actionId);
                                    cachedChildren.insert(child.data());
                                    auto* flow = qobject_cast<FlowItemBeanProfile*>(child.data());
                                    // Each child must point back to its parent and carry its own
                                    // place: the second entry on page 3 needs m_flowPage 3 and
                                    // m_flowIndex 1.
                                    if (!flow || flow->m_parentProfile.data() != item.data()
                                        || flow->m_flowPage != it.key() || flow->m_flowIndex != i)
                                        lines << QStringLiteral("flow context mismatch: %1[%2:%3]")
                                                     .arg(key).arg(it.key()).arg(i);
                                }
                            }
                        } else if (item->isContainFlowItem()) {
                            // A container inside a flow list may lack a cache; one on a page may not.
                            if (item == root)
                                lines << QStringLiteral("missing flow cache: %1").arg(key);
                        } else if (cache) {
                            lines << QStringLiteral("non-flow profile has flow cache: %1").arg(key);
                        }
                    };
                    visitItemBeanFlowCacheTree(root, m_flowCacheStore, identity, caches);
                }
            }
        }
    }
    const auto& stored = m_flowCacheStore.caches();
    // Looks from the other side: a stored cache that no walked container claimed is an orphan.
    // This also catches caches left at a page address that is no longer loaded.
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        const QSet<QString> keys = reached.value(it.key());
        for (auto key = it.value().cbegin(); key != it.value().cend(); ++key)
            if (!keys.contains(key.key()))
                lines << QStringLiteral("orphan flow cache: %1").arg(key.key());
    }
    // seen holds one entry per distinct ID, so its size is what both registry directions should
    // count. A registered ID that no walked profile uses was not looked up above and shows only in
    // these totals.
    const int expected = int(seen.size());
    if (m_registry.size() != expected)
        lines << QStringLiteral("registry size mismatch: expected %1, actual %2").arg(expected).arg(m_registry.size());
    if (m_registry.reverseSize() != expected)
        lines << QStringLiteral("registry reverse size mismatch: expected %1, actual %2")
                     .arg(expected).arg(m_registry.reverseSize());
    // The caller's list is replaced, not extended, and ends up empty when all is well. Passing
    // null is allowed.
    if (problems)
        *problems = lines;
    return lines.isEmpty();
}

// Moves the loaded pages of a device to a new profile name together with their flow caches, then
// saves the containers whose rebuild asked for it. Empty names, and a new name equal to the old
// one, do nothing.
void ItemBeanProfileManager::renameProfile(const QString& deviceSn, const QString& oldName, const QString& newName)
{
    if (deviceSn.isEmpty() || oldName.isEmpty() || newName.isEmpty() || oldName == newName)
        return;
    auto deviceIt = m_pageProfiles.find(deviceSn);
    if (deviceIt != m_pageProfiles.end()) {
        // Never merge into, or replace, pages loaded under the new name.
        if (deviceIt->contains(newName))
            return;
        if (deviceIt->contains(oldName)) {
            // From here until the insert below, the pages are under neither name in
            // m_pageProfiles, so nothing called in between can find them there.
            QHash<QString, ItemBeanPage> pages = deviceIt->take(oldName);
            QList<QSharedPointer<ItemBeanProfile>> toSave;
            for (auto pageIt = pages.begin(); pageIt != pages.end(); ++pageIt) {
                // The old address is spelled out because the items are about to get the new name.
                // This takes all caches of the page, those of nested containers included.
                QHash<QString, FlowCacheStore::ParentCache> caches =
                    m_flowCacheStore.takePage(ItemBeanPageAddress{deviceSn, oldName, pageIt.key()});
                // All cached children leave the registry before any container is rebuilt. An ID
                // left behind by a child that does not come back would make the size check in
                // validateIndexes() fail.
                for (const FlowCacheStore::ParentCache& cache : std::as_const(caches))
                    for (const QList<QSharedPointer<ItemBeanProfile>>& list : cache.pages)
                        for (const QSharedPointer<ItemBeanProfile>& child : list)
                            if (child)
                                m_registry.unregisterProfile(child.data());
                for (const QSharedPointer<ItemBeanProfile>& item : std::as_const(pageIt.value())) {
                    if (!item)
                        continue;
                    item->m_profile = newName;
                    if (!item->isContainFlowItem())
                        continue;
                    // take() gives an empty cache if the container had none. It is stored again
                    // only after m_profile holds the new name, and before the rebuild.
                    FlowCacheStore::ParentCache cache = caches.take(item->getKey());
                    m_flowCacheStore.setParent(addressOf(*item), item->getKey(), std::move(cache));
                    if (rebuildFlowItemBeanProfiles(item))
                        toSave.append(item);
                }
                // Caches left over belong to containers nested in flow lists; they are rebuilt
                // when next asked for.
            }
            m_pageProfiles[deviceSn].insert(newName, pages);
            // Saving waits until every page has been rebuilt and filed under the new name.
            persistActionProfiles(toSave);
        }
    }
    // This runs even if no pages were loaded under the old name, so a device whose current page
    // names it still follows the rename. The other half of the pair is kept.
    auto current = m_currentPages.find(deviceSn);
    if (current != m_currentPages.end() && current->first == oldName)
        current->first = newName;
}
