// Building, checking and removing the children of container actions.
#include "itembeanprofilemanager.h"
#include "itembeankeys.h"

#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"
#include "neighbours/itembeanpluginhost.h"
#include "neighbours/pluginactionparameter.h"

#include <QSet>

namespace {

using ProfileList = QList<QSharedPointer<ItemBeanProfile>>;
using Utils = ItemBeanCommonUtils;

const QString kSoundPlay = QStringLiteral("com.tavelo.tavelodeck.sound.play");

int minimumSlots(const QString& action)
{
    // A lower limit, not a fixed size: buildFlowItemBeanProfiles fills up to it with empty slots,
    // and a longer list stays longer. For other actions 0 leaves the length to the list and the
    // requested minimum.
    if (Utils::isKeyLogicActionForCombo(action))
        return 3;
    if (Utils::isKeyLogicActionForTrigger(action))
        return 5;
    if (Utils::isPopKeyAction(action))
        return 8;
    return 0;
}

bool isFixedPageAction(const QString& action)
{
    return action == ItemBeanActionIds::Folder || action == ItemBeanActionIds::PageBack;
}

// Whether an action may not stand in a slot of this container at all.
bool isStructurallyInvalidPopDescendant(const ItemBeanProfile* container, const QJsonObject& record)
{
    const QString action = record.value(QStringLiteral("Action")).toString();
    if (!container || action.isEmpty())
        return false;
    // A pop key accepts a multi-action but no other container. A multi-action standing inside a
    // pop key accepts no container at all, which limits the nesting to pop key, multi-action,
    // plain action.
    if (container->isPopKeyAction())
        return isFixedPageAction(action) || (Utils::isContainFlowItem(action) && !Utils::isMultiAction(action));
    const auto* flow = qobject_cast<const FlowItemBeanProfile*>(container);
    if (container->isMultiAction() && flow && flow->m_parentProfile && flow->m_parentProfile->isPopKeyAction())
        return isFixedPageAction(action) || Utils::isContainFlowItem(action);
    return false;
}

QString slotId(const QJsonObject& record)
{
    // A slot without an action gives an empty id even if an ActionID is left in the record, so it
    // takes no part in the matching by id.
    return record.value(QStringLiteral("Action")).toString().isEmpty()
        ? QString() : record.value(QStringLiteral("ActionID")).toString();
}

// Keeps a child's object wherever its instance id reappears; other slots reuse old children by
// position, then in order. The result is as long as the id list.
ProfileList matchChildren(const ProfileList& old, const QList<QString>& ids)
{
    // One id can occur several times, so positions are kept as a list and handed out in order. A
    // child without an id can be reused only by the second pass.
    QHash<QString, QList<int>> byId;
    for (int i = 0; i < old.size(); ++i)
        if (old.at(i) && !old.at(i)->m_actionId.isEmpty())
            byId[old.at(i)->m_actionId].append(i);
    ProfileList out(ids.size());
    QSet<const ItemBeanProfile*> taken;
    // With old children [A, B, C] and ids [C, A, ""], this pass puts C in slot 0 and A in slot 1.
    // In the second pass slot 2 finds C already taken, and the cursor passes A and gives it B. Ids
    // must all be served first, or positional reuse could take an object that a later slot needs.
    for (int s = 0; s < ids.size(); ++s) {
        const QString& id = ids.at(s);
        if (id.isEmpty())
            continue;
        auto it = byId.find(id);
        while (it != byId.end() && !it->isEmpty()) {
            const int at = it->takeFirst();
            if (taken.contains(old.at(at).data()))
                continue;
            out[s] = old.at(at);
            taken.insert(old.at(at).data());
            break;
        }
    }
    int cursor = 0;
    for (int s = 0; s < ids.size(); ++s) {
        if (out.at(s))
            continue;
        // The old child of the same position is preferred, so a slot whose action was replaced
        // keeps its object.
        if (s < old.size() && old.at(s) && !taken.contains(old.at(s).data())) {
            out[s] = old.at(s);
            taken.insert(old.at(s).data());
            continue;
        }
        // Taken children are never released again, so the cursor can move forward without looking
        // back. When it runs out, the slot stays null and the caller creates a child for it.
        while (cursor < old.size() && (!old.at(cursor) || taken.contains(old.at(cursor).data())))
            ++cursor;
        if (cursor < old.size()) {
            out[s] = old.at(cursor);
            taken.insert(old.at(cursor).data());
            ++cursor;
        }
    }
    return out;
}

void loadChild(ItemBeanProfile& child, const QJsonObject& r)
{
    // All fields are set before init runs, as it is given the state of the record just loaded. A
    // missing LinkedTitle reads as true, a missing State as 0, and a missing OverrideState as -1,
    // which keeps "no override" apart from override 0.
    child.m_actionUuid = r.value(QStringLiteral("Action")).toString();
    child.m_actionId = r.value(QStringLiteral("ActionID")).toString();
    child.setViewParam(r.value(QStringLiteral("ViewParam")).toArray());
    child.m_name = r.value(QStringLiteral("Name")).toString();
    child.m_linkedTitle = r.value(QStringLiteral("LinkedTitle")).toBool(true);
    child.m_plugin = r.value(QStringLiteral("Plugin")).toObject();
    child.m_actionParam = r.value(QStringLiteral("ActionParam")).toObject();
    child.m_overrideState = r.contains(QStringLiteral("OverrideState"))
        ? child.normalizeVerrideState(r.value(QStringLiteral("OverrideState")).toInt(0)) : -1;
    child.init(r.value(QStringLiteral("State")).toInt(0));
}

}  // namespace

bool isFlowChildActionSupported(const QString& containerAction, const QString& action)
{
    // The structural rules come before the catalogue, so a catalogue entry cannot allow a folder,
    // a page-back action or a forbidden container. A containerAction of none of the kinds tested
    // below supports nothing.
    if (action.isEmpty() || isFixedPageAction(action))
        return false;
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    const bool container = Utils::isContainFlowItem(action);
    // A pop key may hold a multi-action; no other container goes into any container.
    if (Utils::isPopKeyAction(containerAction))
        return (!container || Utils::isMultiAction(action)) && catalogue->isActionSupportedInPopKeyActions(action);
    if (container)
        return false;
    if (Utils::isKeyLogicAction(containerAction))
        return catalogue->isActionSupportedInKeyLogicActions(action);
    if (Utils::isMultiAction(containerAction))
        return catalogue->isActionSupportedInMultiActions(action);
    return false;
}

void ItemBeanProfileManager::markFlowCacheDirty(ItemBeanProfile* item)
{
    if (!item || !item->isContainFlowItem())
        return;
    // Raising the revision sets it apart from builtRevision, which rebuildFlowItemBeanProfiles
    // brings level again. The cached children stay usable in the meantime.
    ++m_flowCacheStore.cache(addressOf(*item), item->getKey()).revision;
}

void ItemBeanProfileManager::notifyFlowStructureChanged(QSharedPointer<ItemBeanProfile> container,
                                                        const QSet<ItemBeanFlowPosition>& positions,
                                                        bool indicesShifted)
{
    if (!container || !container->isContainFlowItem())
        return;
    emit sigFlowStructureChanged(
        ItemBeanFlowStructureChange{addressOf(*container), container->getKey(), positions, indicesShifted});
}

QList<QSharedPointer<ItemBeanProfile>> ItemBeanProfileManager::buildFlowItemBeanProfiles(
    QSharedPointer<ItemBeanProfile> container, int minCount, int flowPage, bool* changed)
{
    ProfileList result;
    if (!container || !container->isContainFlowItem())
        return result;
    const QString key = container->getKey();
    // Without a key there is no place in the cache, so nothing is built.
    if (key.isEmpty())
        return result;
    const QJsonArray actions = container->m_actionParam.value(kActions).toArray();
    QJsonArray pageActions;
    // Page -1 stands for a container without pages. A paged one uses 0 and up, and a negative
    // request there is raised to 0. A page missing from the list starts with no records.
    int page = -1;
    if (container->isMultiActionForROUTIN2()) {
        page = qMax(0, flowPage);
        if (page < actions.size() && actions.at(page).isArray())
            pageActions = actions.at(page).toArray();
    } else {
        pageActions = actions;
        if (container->isPopKeyAction()) {
            pageActions = normalizePopKeyActions(actions);
            // The normalised list is written back so that slots and stored records agree. The
            // isArray test catches a missing list, which reads as empty and could otherwise look
            // equal to the normalised one.
            if (pageActions != actions || !container->m_actionParam.value(kActions).isArray()) {
                container->m_actionParam.insert(kActions, pageActions);
                // The flag is set to true and never reset, so a caller must start it at false and
                // can pass the same one for several pages.
                if (changed)
                    *changed = true;
            }
        }
    }
    const ItemBeanPageAddress address = addressOf(*container);
    const ProfileList old = m_flowCacheStore.cache(address, key).pages[page];

    // A trigger with two records and minCount -1 gets max(max(2, -1), 5) = 5 slots, three of them
    // empty.
    const int slotCount = qMax(qMax(static_cast<int>(pageActions.size()), minCount),
                               minimumSlots(container->m_actionUuid));
    QList<QJsonObject> slotRecords;
    QList<QString> ids;
    for (int i = 0; i < slotCount; ++i) {
        QJsonObject record = i < pageActions.size() && pageActions.at(i).isObject() ? pageActions.at(i).toObject()
                                                                                    : QJsonObject();
        // The record is blanked before its id is taken, so a forbidden action neither loads nor
        // claims an old child. Just the working copy is changed here.
        if (isStructurallyInvalidPopDescendant(container.data(), record))
            record = QJsonObject();
        slotRecords.append(record);
        ids.append(slotId(record));
    }
    // Old children leave the registry before matching, because a reused one may get another
    // position. Those still in use are registered again in the loop below; the rest stay out.
    for (const QSharedPointer<ItemBeanProfile>& child : old)
        if (child)
            m_registry.unregisterProfile(child.data());

    ProfileList list = matchChildren(old, ids);
    for (int i = 0; i < slotCount; ++i) {
        if (!list.at(i) || !qobject_cast<FlowItemBeanProfile*>(list.at(i).data()))
            list[i] = createFlowItemBeanProfile();
        const QSharedPointer<ItemBeanProfile> child = list.at(i);
        const QJsonObject& record = slotRecords.at(i);
        const QString action = record.value(QStringLiteral("Action")).toString();
        // The parent has to be read before updateFlowItemBeanProfileContext, which gives the child
        // its new container, index and page. The same goes for the comparison that follows.
        const QSharedPointer<ItemBeanProfile> recordedParent =
            static_cast<FlowItemBeanProfile*>(child.data())->m_parentProfile;
        // An unchanged child is not loaded again, so its live state survives a rebuild. The cheap
        // comparisons stand first and the full JSON last. A child whose recorded parent is a
        // multi-action is always reloaded from its record.
        const bool unchanged = !child->m_actionUuid.isEmpty() && !child->m_actionId.isEmpty() && !record.isEmpty()
            && action == child->m_actionUuid
            && record.value(QStringLiteral("ActionID")).toString() == child->m_actionId
            && !(recordedParent && recordedParent->isMultiAction()) && child->toActionJson() == record;
        updateFlowItemBeanProfileContext(child, container, i, page);
        if (unchanged) {
            child->checkViewParamIconResources();
        } else if (!record.isEmpty() && !action.isEmpty()) {
            loadChild(*child, record);
        } else {
            child->clearActionData();
        }
        // A record with content but no action is replaced in the container's list by the form of
        // the cleared child, and the change is reported for saving.
        if (!record.isEmpty() && action.isEmpty()) {
            writeFlowProfileToParentActions(child);
            if (changed)
                *changed = true;
        }
        // A true result is taken to mean that the child's stored record must follow, so it is
        // written to the parent and flagged. This has to come after the context update, which
        // tells the child where it stands.
        if (registerActionProfile(child)) {
            writeFlowProfileToParentActions(child);
            if (changed)
                *changed = true;
        }
        result.append(child);
    }
    m_flowCacheStore.cache(address, key).pages[page] = list;
    return result;
}

bool ItemBeanProfileManager::rebuildFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container)
{
    if (!container || !container->isContainFlowItem())
        return false;
    const QString key = container->getKey();
    if (key.isEmpty())
        return false;
    const ItemBeanPageAddress address = addressOf(*container);
    m_flowCacheStore.cache(address, key);
    QSet<int> pageSet;
    bool changed = false;
    if (!container->isMultiActionForROUTIN2()) {
        pageSet.insert(-1);
        buildFlowItemBeanProfiles(container, -1, -1, &changed);
    } else {
        const QJsonArray actions = container->m_actionParam.value(kActions).toArray();
        // An empty paged container still gets page 0, so there is a page to show.
        const int pageCount = qMax(1, static_cast<int>(actions.size()));
        QList<QList<QString>> pageIds;
        QList<QString> allIds;
        for (int p = 0; p < pageCount; ++p) {
            pageSet.insert(p);
            QList<QString> ids;
            const QJsonArray entries = p < actions.size() && actions.at(p).isArray() ? actions.at(p).toArray()
                                                                                     : QJsonArray();
            for (const QJsonValue& v : entries)
                ids.append(slotId(v.toObject()));
            pageIds.append(ids);
            // The ids of all pages are matched in one go so that a child moved to another page
            // keeps its object. Old pages [A, B], [C] and new pages [A], [B, C] give the ids A, B,
            // C, and each finds its own child. Matching page by page would give B a different
            // object.
            allIds += ids;
        }
        FlowCacheStore::ParentCache& cache = m_flowCacheStore.cache(address, key);
        QList<int> cachedPages = cache.pages.keys();
        // Sorted page order matters for slots without a matching id, which reuse old children by
        // position in the joined list.
        std::sort(cachedPages.begin(), cachedPages.end());
        ProfileList old;
        for (int p : cachedPages) {
            for (const QSharedPointer<ItemBeanProfile>& child : cache.pages.value(p))
                if (child)
                    m_registry.unregisterProfile(child.data());
            old += cache.pages.value(p);
        }
        const ProfileList matched = matchChildren(old, allIds);
        cache.pages.clear();
        int at = 0;
        for (int p = 0; p < pageCount; ++p) {
            // The matched list is cut back into pages by their id counts: for counts 1 and 2 the
            // slices are mid(0, 1) and mid(1, 2). The builds below then find these lists as their
            // old children and match them again by id.
            cache.pages.insert(p, matched.mid(at, pageIds.at(p).size()));
            at += pageIds.at(p).size();
        }
        for (int p = 0; p < pageCount; ++p)
            buildFlowItemBeanProfiles(container, -1, p, &changed);
    }
    FlowCacheStore::ParentCache& cache = m_flowCacheStore.cache(address, key);
    // Pages not built in this run are dropped, such as numbered pages left from a time when the
    // container had pages. Their children leave the registry first, since erasing takes away the
    // cache's hold on them.
    for (auto it = cache.pages.begin(); it != cache.pages.end();) {
        if (pageSet.contains(it.key())) {
            ++it;
            continue;
        }
        for (const QSharedPointer<ItemBeanProfile>& child : it.value())
            if (child)
                m_registry.unregisterProfile(child.data());
        it = cache.pages.erase(it);
    }
    // This comes last, so the cache counts as built after the pages and the clean-up are finished.
    cache.builtRevision = cache.revision;
    return changed;
}

void ItemBeanProfileManager::registerFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container)
{
    // Saving happens only when the build altered a stored record, so registering an unchanged
    // container causes no write.
    if (rebuildFlowItemBeanProfiles(container))
        persistActionProfiles({container});
}

QList<QSharedPointer<ItemBeanProfile>> ItemBeanProfileManager::getFlowItemBeanProfiles(
    QSharedPointer<ItemBeanProfile> container, int minCount, int flowPage)
{
    bool changed = false;
    const ProfileList result = buildFlowItemBeanProfiles(container, minCount, flowPage, &changed);
    // Even this read can save, because building may normalise the list or change a child's record.
    if (changed && container)
        persistActionProfiles({container});
    return result;
}

QList<QSharedPointer<ItemBeanProfile>> ItemBeanProfileManager::getValidFlowItemBeanProfiles(
    QSharedPointer<ItemBeanProfile> container) const
{
    ProfileList out;
    if (!container)
        return out;
    // Reads the cache without building anything. A container not built yet gives an empty list, so
    // a caller that needs all children must build first, as removeFlowItemBeanProfiles does.
    const FlowCacheStore::ParentCache* cache = m_flowCacheStore.findCache(addressOf(*container), container->getKey());
    if (!cache)
        return out;
    QList<int> pages = cache->pages.keys();
    std::sort(pages.begin(), pages.end());
    for (int p : pages)
        for (const QSharedPointer<ItemBeanProfile>& child : cache->pages.value(p))
            if (child && !child->m_actionUuid.isEmpty() && !child->m_actionId.isEmpty())
                out.append(child);
    return out;
}

bool ItemBeanProfileManager::isFlowChildCurrent(const QSharedPointer<ItemBeanProfile>& p, int* flowPage) const
{
    auto* child = p ? qobject_cast<FlowItemBeanProfile*>(p.data()) : nullptr;
    if (!child || !child->m_parentProfile || child->m_flowIndex < 0 || !child->m_parentProfile->isContainFlowItem())
        return false;
    const ItemBeanProfile& container = *child->m_parentProfile;
    const int page = container.isMultiActionForROUTIN2() ? child->m_flowPage : -1;
    // The page is reported before the cache is consulted, so the caller may receive it even when
    // the answer is false.
    if (flowPage)
        *flowPage = page;
    const ProfileList* list = m_flowCacheStore.findProfiles(addressOf(container), container.getKey(), page);
    // Identity is decided by the object and not by its ids: an older object for the same action is
    // not current once another has taken its slot.
    return list && list->size() > child->m_flowIndex && list->at(child->m_flowIndex).data() == child;
}

bool ItemBeanProfileManager::registerFlowItemBeanProfile(QSharedPointer<ItemBeanProfile> p)
{
    if (!p || !p->isFlowItemBean())
        return false;
    auto* child = qobject_cast<FlowItemBeanProfile*>(p.data());
    const bool pagedWithoutPage = child && child->m_parentProfile && child->m_parentProfile->isMultiActionForROUTIN2()
        && child->m_flowPage < 0;
    // An object that has lost its slot is taken out of the registry, so it cannot stand in for the
    // child that replaced it.
    if (!child || pagedWithoutPage || !isFlowChildCurrent(p, nullptr)) {
        m_registry.unregisterProfile(p.data());
        return false;
    }
    if (!registerActionProfile(p))
        return false;
    writeFlowProfileToParentActions(p);
    return true;
}

bool ItemBeanProfileManager::ensureFlowProfileCurrentForMutation(QSharedPointer<ItemBeanProfile> p)
{
    auto* child = p ? qobject_cast<FlowItemBeanProfile*>(p.data()) : nullptr;
    if (!child || !child->m_parentProfile || child->m_flowIndex < 0 || !child->m_parentProfile->isContainFlowItem())
        return false;
    const QSharedPointer<ItemBeanProfile> container = child->m_parentProfile;
    // Changes to a paged container are accepted for pages 0 and 1 only.
    if (container->isMultiActionForROUTIN2() && (child->m_flowPage < 0 || child->m_flowPage > 1))
        return false;
    if (isFlowChildCurrent(p, nullptr))
        return true;
    // Key logic and pop key containers have slots that may not be in the cache yet, so the child
    // may be adopted at its index when the store finds that place vacant. For other containers it
    // must already be current.
    if (container->isKeyLogicAction() || container->isPopKeyAction())
        return m_flowCacheStore.adoptProfileAtIfVacant(addressOf(*container), container->getKey(), -1,
                                                       child->m_flowIndex, p);
    return false;
}

void ItemBeanProfileManager::removeFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container, bool notifyPlugins)
{
    if (!container || !container->isContainFlowItem())
        return;
    const FlowCacheStore::ParentCache* cache = m_flowCacheStore.findCache(addressOf(*container), container->getKey());
    // A missing or outdated cache is rebuilt first, because the removal below works from cached
    // children and would pass over records that were never built.
    if (!cache || !cache->isCurrent())
        registerFlowItemBeanProfiles(container);
    // The list is a copy that shares ownership, so the children stay alive while they are removed.
    // The cache is cleared afterwards, since this list is read from it.
    for (const QSharedPointer<ItemBeanProfile>& child : getValidFlowItemBeanProfiles(container))
        removeFlowItemBeanProfile(child, notifyPlugins);
    clearFlowRuntimeCache(container);
}

void ItemBeanProfileManager::removeFlowItemBeanProfile(QSharedPointer<ItemBeanProfile> child, bool notifyPlugins)
{
    if (!child || !child->isFlowItemBean())
        return;
    // With notification, noticePluginManagerRemoveAction descends into a nested container itself.
    // The else branch does so for the silent case, which keeps nested children from being removed
    // twice.
    if (notifyPlugins)
        noticePluginManagerRemoveAction(child);
    else if (child->isContainFlowItem())
        removeFlowItemBeanProfiles(child, false);
    // Nested children are gone by now, and the plugin has been told while the child still had its
    // resources and its place in the registry.
    child->clearOwnedResources();
    m_registry.unregisterProfile(child.data());
}

void ItemBeanProfileManager::noticePluginManagerRemoveAction(QSharedPointer<ItemBeanProfile> item)
{
    if (!item || item->m_actionUuid.isEmpty() || item->m_actionId.isEmpty())
        return;
    if (item->isQuestionMark())
        return;
    // Nested children are removed before the plugin host is checked, so they go even without a
    // host. A container that is not itself a flow child is not descended into here; its caller
    // calls removeFlowItemBeanProfiles.
    if (item->isFlowItemBean() && item->isContainFlowItem())
        removeFlowItemBeanProfiles(item, true);
    if (!m_pluginHost)
        return;
    const QString& action = item->m_actionUuid;
    const int dot = action.lastIndexOf(QLatin1Char('.'));
    // The plugin id is the action without its last part: "com.a.b.play" gives "com.a.b". An action
    // without a dot is its own plugin id.
    const QString pluginId = dot < 0 ? action : action.left(dot);
    // The first match wins: an external plugin goes before a native one of the same id, and the
    // sound player is reached when neither claims the id.
    if (m_pluginHost->containsExternalPlugin(pluginId))
        m_pluginHost->clearExternal(action, item->m_actionId, item->getKey(), QJsonObject());
    else if (m_pluginHost->containsNativePlugin(pluginId))
        m_pluginHost->clearNative(item);
    else if (action == kSoundPlay)
        m_pluginHost->removeSoundPlayer(item->m_actionId);
}
