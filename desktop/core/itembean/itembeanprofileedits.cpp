// Shared pieces of the registry's edits and the edits of container child lists.
#include "itembeanprofilemanager.h"
#include "itembeankeys.h"

#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"
#include "itembeanstartingparam.h"
#include "neighbours/itembeanflowactions.h"
#include "neighbours/itembeanpluginhost.h"

#include <QSet>

namespace {

// Edits the child list stored in a container action's parameters: insert, paste, replace, remove,
// move, swap, and filling or clearing a slot. An edit checks the parent and position, takes a copy
// of the list, changes that copy and hands it to commitFlowActions, or to finishFlowPagesEdit when
// two pages change at once. Those two store the list, rebuild the cached children, save, tell the
// plug-in host and announce the change, in that order. Refusals return a result and leave the
// stored list as it was. Paged containers hold an array of two lists; the others hold one flat
// list and ignore the page number.
const QString kKeypad = QStringLiteral("Keypad");
const QString kNotSupported = QStringLiteral("action is not supported in this flow container");
const QString kOutOfRange = QStringLiteral("flow position out of range");
const QString kUnsupportedPage = QStringLiteral("unsupported flow page");

using Result = ItemBeanProfileManager::MutationResult;

Result done()
{
    return Result{true, QString(), QString()};
}

bool isPaged(const QSharedPointer<ItemBeanProfile>& parent)
{
    // A null parent counts as not paged, so callers may ask this before they have checked the
    // pointer, as the move and swap edits do.
    return parent && parent->isMultiActionForROUTIN2();
}

bool isSlotContainer(const QSharedPointer<ItemBeanProfile>& parent)
{
    return parent && (parent->isKeyLogicAction() || parent->isPopKeyAction());
}

bool pageInRange(int page)
{
    // The cast folds both bounds into one comparison: pages 0 and 1 pass, while -1 turns into a
    // huge unsigned number and fails like 2 does.
    return static_cast<unsigned>(page) < 2u;
}

// The container may hold a list entry at this position (insert, paste, replace, remove).
bool listPositionValid(const QSharedPointer<ItemBeanProfile>& parent, const ItemBeanFlowPosition& position)
{
    // There is no upper bound on the index here, because insert and paste clamp it to the end of
    // the list, while replace and remove compare it with the list size themselves. The page counts
    // only for a paged parent.
    return parent && parent->isContainFlowItem() && parent->isMultiAction() && position.index >= 0
        && (!isPaged(parent) || pageInRange(position.page));
}

bool controllerFits(const QString& beanType)
{
    // An empty type is accepted as unspecified; any other type than the key one is refused as a
    // child.
    return beanType.isEmpty() || beanType == kKeypad;
}

// The flow page a child at this position lives on in the cache.
int cachePage(const QSharedPointer<ItemBeanProfile>& parent, int page)
{
    // Unpaged containers use -1 whatever page the caller passed, so their children are looked up
    // under the same page each time.
    return isPaged(parent) ? page : -1;
}

// A copy of source made for a slot of parent: fresh ids and copies of its files.
QJsonObject pastedRecord(const QSharedPointer<ItemBeanProfile>& parent, int index, int flowPage,
                         const ItemBeanProfile& source)
{
    // The profile is temporary: it gets its parent, index and page first, so that the paste runs
    // with the copy already placed, and only its JSON record outlives this function. The lasting
    // child object comes from the rebuild during the commit.
    QSharedPointer<ItemBeanProfile> copy(new FlowItemBeanProfile());
    updateFlowItemBeanProfileContext(copy, parent, index, flowPage);
    copy->paste(source);
    copy->init(copy->m_state);
    return copy->toActionJson();
}

QJsonArray padded(QJsonArray list, int index)
{
    // Grows the list until the index exists and never shortens it. With one entry and index 3 it
    // appends three empty objects, giving size 4; a list that is already long enough comes back
    // unchanged.
    while (list.size() <= index)
        list.append(QJsonObject());
    return list;
}

}  // namespace

QJsonArray flowActionsAt(const QSharedPointer<ItemBeanProfile>& parent, int page)
{
    if (!parent)
        return {};
    // A missing or non-array value reads as an empty list. The result is a copy, so changing it
    // has no effect on the parent until it is committed.
    return itemBeanFlowActionsAt(parent->m_actionParam.value(kActions).toArray(), isPaged(parent), page);
}

bool ensureItemBeanFlowPageExists(QJsonArray& pages, int page)
{
    // The range is checked before anything is appended, so a refused page leaves the array
    // untouched.
    if (!pageInRange(page))
        return false;
    // Fills the gap with empty lists: for page 1 an empty array becomes two empty lists, after
    // which replacing entry 1 is valid.
    while (pages.size() <= page)
        pages.append(QJsonArray());
    return true;
}

QJsonObject actionObjectFromTemplate(const ItemBeanProfileManager::ActionTemplate& action, const QString& deviceSn)
{
    // A container's step goes on no control of its own: it starts as an action on a key does.
    const QJsonObject param = ItemBeanStartingParam::forPlacement(action.actionId, DeckControl{}, deviceSn, action.actionParam);
    // A new ActionID is made on each call, so the same template placed twice yields two distinct
    // actions. The state starts at 0 whatever the template was used for before.
    return QJsonObject{{QStringLiteral("Action"), action.actionId},
                       {QStringLiteral("ActionID"), ItemBeanCommonUtils::createUuidWithoutBraces()},
                       {QStringLiteral("ActionParam"), param},
                       {QStringLiteral("ViewParam"), action.viewParam},
                       {QStringLiteral("Name"), action.name},
                       {QStringLiteral("LinkedTitle"), action.linkedTitle},
                       {QStringLiteral("State"), 0},
                       {QStringLiteral("Plugin"), action.plugin}};
}

// ---- shared pieces ----

ItemBeanProfileManager::FlowCacheStore::ParentCache ItemBeanProfileManager::detachParentFlowCache(
    QSharedPointer<ItemBeanProfile> container)
{
    if (!container)
        return {};
    // The cache is found by the container's address together with its key, so this must run while
    // the container still has the key under which its children were stored.
    FlowCacheStore::ParentCache taken = m_flowCacheStore.takeParent(addressOf(*container), container->getKey());
    // Only the registry entries go here. The child objects stay alive through the shared pointers
    // in the returned cache, so the caller decides how long they last.
    for (const QList<QSharedPointer<ItemBeanProfile>>& list : std::as_const(taken.pages))
        for (const QSharedPointer<ItemBeanProfile>& child : list)
            if (child)
                m_registry.unregisterProfile(child.data());
    return taken;
}

bool ItemBeanProfileManager::isCurrentPage(QSharedPointer<ItemBeanProfile> item) const
{
    if (!item)
        return false;
    // Each device has its own current page, so both the profile and the page must match the entry
    // for this item's device. A device without an entry has no current page, and constFind doesn't
    // create one.
    auto current = m_currentPages.constFind(item->m_deviceSn);
    if (current == m_currentPages.constEnd())
        return false;
    return current->first == item->m_profile && current->second == item->m_pageUuid;
}

void ItemBeanProfileManager::noticePluginManagerAddAction(QSharedPointer<ItemBeanProfile> item)
{
    if (!item || item->m_actionUuid.isEmpty() || item->m_actionId.isEmpty())
        return;
    // A container inside a pop key has children of its own that the caller does not reach.
    if (item->isFlowItemBean() && item->isContainFlowItem()) {
        // The nested children are registered before they are listed, then each goes through this
        // same method. This happens even without a plug-in host, since the host is tested only
        // afterwards.
        registerFlowItemBeanProfiles(item);
        for (const QSharedPointer<ItemBeanProfile>& child : getValidFlowItemBeanProfiles(item))
            noticePluginManagerAddAction(child);
    }
    if (!m_pluginHost)
        return;
    const QString& action = item->m_actionUuid;
    const int dot = action.lastIndexOf(QLatin1Char('.'));
    // The plug-in id is everything before the last dot: "a.b.run" gives "a.b", and a name without
    // a dot is used whole.
    const QString pluginId = dot < 0 ? action : action.left(dot);
    const bool current = isCurrentPage(item);
    // External plug-ins are asked first, so an id known to both kinds is handled as external. An
    // id known to neither is passed over silently. In both branches the action is added first and
    // set active only if its page is the one showing.
    if (m_pluginHost->containsExternalPlugin(pluginId)) {
        m_pluginHost->addExternal(item, false);
        if (current)
            m_pluginHost->setActiveExternal(action, item->m_actionId, item->getKey(), item->m_actionParam, true);
    } else if (m_pluginHost->containsNativePlugin(pluginId)) {
        m_pluginHost->addNative(item);
        if (current)
            m_pluginHost->setActiveNative(item, true);
    }
}

// ---- child lists ----

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::commitFlowActions(
    QSharedPointer<ItemBeanProfile> parent, int page, const QJsonArray& actions,
    const QSet<ItemBeanFlowPosition>& changed, bool indicesShifted)
{
    // Common last step of the single-list edits. The changed set names positions whose content was
    // replaced, while indicesShifted says that entries may have moved to other indexes; insert,
    // remove and move therefore pass an empty set and true.
    if (!parent || !parent->isContainFlowItem())
        return refuse(Refusal::Invalid, QStringLiteral("invalid flow parent"));
    if (isPaged(parent)) {
        // The whole page array is read back and only one entry replaced, so the other page keeps
        // its actions.
        QJsonArray pages = parent->m_actionParam.value(kActions).toArray();
        if (!ensureItemBeanFlowPageExists(pages, page))
            return refuse(Refusal::Invalid, kUnsupportedPage);
        pages.replace(page, actions);
        parent->m_actionParam.insert(kActions, pages);
    } else if (parent->isPopKeyAction()) {
        parent->m_actionParam.insert(kActions, normalizePopKeyActions(actions));
    } else {
        parent->m_actionParam.insert(kActions, actions);
    }
    // The new list is already in the parameters at this point. Marking the cache dirty comes
    // before the rebuild, so that the children are made from the new list and not taken from the
    // old cache.
    markFlowCacheDirty(parent.data());
    rebuildFlowItemBeanProfiles(parent);
    persistActionProfiles({parent});
    updateProfileToDeck(parent, DeckSyncPolicy::Suppress);
    for (const QSharedPointer<ItemBeanProfile>& child : getValidFlowItemBeanProfiles(parent))
        noticePluginManagerAddAction(child);
    // Announced last, when the list is stored and the children have been rebuilt, so a listener
    // that looks them up finds the new arrangement.
    notifyFlowStructureChanged(parent, changed, indicesShifted);
    return done();
}

// Steps of a commit for an edit that already stored every page of a paged container.
ItemBeanProfileManager::MutationResult ItemBeanProfileManager::finishFlowPagesEdit(
    QSharedPointer<ItemBeanProfile> parent, const QJsonArray& pages, const QSet<ItemBeanFlowPosition>& changed,
    bool indicesShifted)
{
    // Both pages are stored in one go. Two separate commits would save and announce a state in
    // between, with a moved action present on both pages or on neither. The parent and page
    // numbers are not checked again, so callers must have done that.
    parent->m_actionParam.insert(kActions, pages);
    markFlowCacheDirty(parent.data());
    rebuildFlowItemBeanProfiles(parent);
    persistActionProfiles({parent});
    updateProfileToDeck(parent, DeckSyncPolicy::Suppress);
    for (const QSharedPointer<ItemBeanProfile>& child : getValidFlowItemBeanProfiles(parent))
        noticePluginManagerAddAction(child);
    notifyFlowStructureChanged(parent, changed, indicesShifted);
    return done();
}

void ItemBeanProfileManager::removeOldFlowChild(QSharedPointer<ItemBeanProfile> parent,
                                                const ItemBeanFlowPosition& position, int listSize)
{
    // Looks the child up through the parent's present list, so it must run before the new list is
    // committed; afterwards the same index would give the replacement. An index past the children,
    // or a slot without an action, has nothing to remove.
    const QList<QSharedPointer<ItemBeanProfile>> children =
        getFlowItemBeanProfiles(parent, listSize, cachePage(parent, position.page));
    if (position.index < 0 || position.index >= children.size())
        return;
    const QSharedPointer<ItemBeanProfile> child = children.at(position.index);
    if (!child || child->m_actionUuid.isEmpty())
        return;
    // A nested container's own children are removed first, while the container they are found
    // through is still registered.
    if (child->isContainFlowItem())
        removeFlowItemBeanProfiles(child, true);
    // Notices the plug-in, deletes the child's own files and unregisters it.
    removeFlowItemBeanProfile(child, true);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::insertFlowListAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position, const ActionTemplate& action)
{
    if (!listPositionValid(parent, position) || !controllerFits(action.beanType))
        return refuse(Refusal::Invalid, QStringLiteral("invalid flow list insert"));
    if (!isFlowChildActionSupported(parent->m_actionUuid, action.actionId))
        return refuse(Refusal::NotInContainer, kNotSupported);
    QJsonArray list = flowActionsAt(parent, position.page);
    // An index beyond the end appends: with three entries, index 10 is clamped to 3.
    list.insert(qMin(position.index, int(list.size())), actionObjectFromTemplate(action, parent->m_deviceSn));
    return commitFlowActions(parent, position.page, list, {}, true);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::pasteFlowListAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position, const ItemBeanProfile& source)
{
    if (!listPositionValid(parent, position) || !controllerFits(source.m_beanType))
        return refuse(Refusal::Invalid, QStringLiteral("invalid flow list paste"));
    if (!isFlowChildActionSupported(parent->m_actionUuid, source.m_actionUuid))
        return refuse(Refusal::NotInContainer, kNotSupported);
    QJsonArray list = flowActionsAt(parent, position.page);
    // Clamped before the copy is made, because the copy is given its index as part of its place
    // and must get the one it will really have.
    const int at = qMin(position.index, int(list.size()));
    list.insert(at, pastedRecord(parent, at, cachePage(parent, position.page), source));
    return commitFlowActions(parent, position.page, list, {}, true);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::replaceFlowListAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position, const ActionTemplate& action)
{
    if (!listPositionValid(parent, position) || !controllerFits(action.beanType))
        return refuse(Refusal::Invalid, QStringLiteral("invalid flow list replacement"));
    QJsonArray list = flowActionsAt(parent, position.page);
    // The position was well formed but the list is shorter than the caller believed, which is
    // reported as a change in the meantime and not as an invalid request.
    if (position.index >= list.size())
        return refuse(Refusal::ChangedMeanwhile, kOutOfRange);
    if (!isFlowChildActionSupported(parent->m_actionUuid, action.actionId))
        return refuse(Refusal::NotInContainer, kNotSupported);
    // Every refusal comes before this call, since it deletes the old child's files and can't be
    // undone.
    removeOldFlowChild(parent, position, list.size());
    list.replace(position.index, actionObjectFromTemplate(action, parent->m_deviceSn));
    return commitFlowActions(parent, position.page, list, {position}, false);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::removeFlowListAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position)
{
    if (!listPositionValid(parent, position))
        return refuse(Refusal::Invalid, QStringLiteral("invalid flow list removal"));
    QJsonArray list = flowActionsAt(parent, position.page);
    if (position.index >= list.size())
        return refuse(Refusal::ChangedMeanwhile, kOutOfRange);
    removeOldFlowChild(parent, position, list.size());
    list.removeAt(position.index);
    return commitFlowActions(parent, position.page, list, {}, true);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::moveFlowListAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& from, const ItemBeanFlowPosition& to)
{
    const bool paged = isPaged(parent);
    if (!parent || !parent->isContainFlowItem() || from.index < 0 || to.index < 0
        || (paged && (!pageInRange(from.page) || !pageInRange(to.page))) || !parent->isMultiAction())
        return refuse(Refusal::Invalid, QStringLiteral("invalid flow list move"));
    QJsonArray source = flowActionsAt(parent, from.page);
    if (from.index >= source.size())
        return refuse(Refusal::ChangedMeanwhile, kOutOfRange);
    if (from.page != to.page && !paged)
        return refuse(Refusal::Invalid, QStringLiteral("cross-page move requires a paged flow"));
    // The record is carried over as it is, so the action keeps its ActionID and its files; nothing
    // is copied or deleted.
    const QJsonValue moved = source.takeAt(from.index);
    if (from.page == to.page) {
        // The target index counts in the list after the removal. Moving 0 to 2 in A, B, C leaves
        // B, C, and inserting at 2 gives B, C, A.
        source.insert(qMin(to.index, int(source.size())), moved);
        return commitFlowActions(parent, from.page, source, {}, true);
    }
    QJsonArray target = flowActionsAt(parent, to.page);
    target.insert(qMin(to.index, int(target.size())), moved);
    QJsonArray pages = parent->m_actionParam.value(kActions).toArray();
    // Both entries must exist before they are replaced: a record that holds only page 0 gets an
    // empty page 1 here when an action moves there.
    if (!ensureItemBeanFlowPageExists(pages, to.page) || !ensureItemBeanFlowPageExists(pages, from.page))
        return refuse(Refusal::Invalid, kUnsupportedPage);
    pages.replace(from.page, source);
    pages.replace(to.page, target);
    return finishFlowPagesEdit(parent, pages, {}, true);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::swapFlowActions(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& a, const ItemBeanFlowPosition& b)
{
    const bool paged = isPaged(parent);
    if (!parent || !parent->isContainFlowItem() || (paged && (!pageInRange(a.page) || !pageInRange(b.page))))
        return refuse(Refusal::Invalid, QStringLiteral("invalid flow swap"));
    // Equal positions succeed at once, without a bounds check, a save or a notice.
    if (a == b)
        return done();
    const bool slotted = isSlotContainer(parent);
    QJsonArray first = flowActionsAt(parent, a.page);
    if (parent->isPopKeyAction())
        first = normalizePopKeyActions(first);
    // Slot containers may store fewer entries than they have slots. Padding lets an action be
    // swapped with a slot that was never filled, which then simply receives it.
    if (slotted)
        first = padded(first, qMax(a.index, b.index));
    // Slots have no pages, so two slot positions share one list even if their page numbers differ.
    // The second array is then just a copy for the bounds check.
    const bool oneList = a.page == b.page || slotted;
    QJsonArray second = oneList ? first : flowActionsAt(parent, b.page);
    if (a.index < 0 || b.index < 0 || a.index >= first.size() || b.index >= second.size())
        return refuse(Refusal::ChangedMeanwhile, kOutOfRange);

    if (oneList) {
        // A multi-action in a pop-key slot keeps its children's cache under its slot key;
        // the caches follow the two actions to their new slots.
        auto nestedContainers = [&](const std::function<void(QSharedPointer<ItemBeanProfile>)>& apply) {
            if (!parent->isPopKeyAction())
                return;
            const QList<QSharedPointer<ItemBeanProfile>> children = getFlowItemBeanProfiles(parent, 8);
            for (int index : {a.index, b.index})
                if (index < children.size() && children.at(index) && children.at(index)->isContainFlowItem())
                    apply(children.at(index));
        };
        // Clearing has to come before the commit, while the children are still under their old
        // slots. The helper fetches the children anew on each call, so the second run, after the
        // commit, registers the containers at their new slots.
        nestedContainers([this](QSharedPointer<ItemBeanProfile> c) { clearFlowRuntimeCache(c); });
        const QJsonValue atA = first.at(a.index);
        first.replace(a.index, first.at(b.index));
        first.replace(b.index, atA);
        // Slot positions are reported with page -1, the same page their children are cached under;
        // list positions are reported as the caller gave them.
        const QSet<ItemBeanFlowPosition> changed = slotted
            ? QSet<ItemBeanFlowPosition>{ItemBeanFlowPosition{-1, a.index}, ItemBeanFlowPosition{-1, b.index}}
            : QSet<ItemBeanFlowPosition>{a, b};
        const MutationResult result = commitFlowActions(parent, a.page, first, changed, false);
        if (result.success)
            nestedContainers([this](QSharedPointer<ItemBeanProfile> c) { registerFlowItemBeanProfiles(c); });
        return result;
    }
    if (!paged)
        return refuse(Refusal::Invalid, QStringLiteral("cross-page swap requires a paged flow"));
    const QJsonValue atA = first.at(a.index);
    first.replace(a.index, second.at(b.index));
    second.replace(b.index, atA);
    QJsonArray pages = parent->m_actionParam.value(kActions).toArray();
    if (!ensureItemBeanFlowPageExists(pages, a.page) || !ensureItemBeanFlowPageExists(pages, b.page))
        return refuse(Refusal::Invalid, kUnsupportedPage);
    pages.replace(a.page, first);
    pages.replace(b.page, second);
    return finishFlowPagesEdit(parent, pages, {a, b}, false);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::setKeyLogicSlotAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position, const ActionTemplate& action)
{
    if (!parent || !parent->isKeyLogicAction() || position.index < 0 || !controllerFits(action.beanType))
        return refuse(Refusal::Invalid, QStringLiteral("invalid key logic slot assignment"));
    if (!isFlowChildActionSupported(parent->m_actionUuid, action.actionId))
        return refuse(Refusal::NotInContainer, kNotSupported);
    // Assigning slot 2 of an empty container gives three entries, with 0 and 1 as empty objects,
    // so a slot's number always equals its index in the list.
    QJsonArray list = padded(flowActionsAt(parent, position.page), position.index);
    removeOldFlowChild(parent, position, list.size());
    list.replace(position.index, actionObjectFromTemplate(action, parent->m_deviceSn));
    return commitFlowActions(parent, position.page, list, {ItemBeanFlowPosition{-1, position.index}}, false);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::pasteKeyLogicSlotAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position, const ItemBeanProfile& source)
{
    if (!parent || !parent->isKeyLogicAction() || position.index < 0 || !controllerFits(source.m_beanType))
        return refuse(Refusal::Invalid, QStringLiteral("invalid key logic slot paste"));
    if (!isFlowChildActionSupported(parent->m_actionUuid, source.m_actionUuid))
        return refuse(Refusal::NotInContainer, kNotSupported);
    QJsonArray list = padded(flowActionsAt(parent, position.page), position.index);
    // The copy is made before the old child and its files go, so pasting a slot onto itself
    // still finds the files it copies.
    const QJsonObject record = pastedRecord(parent, position.index, -1, source);
    removeOldFlowChild(parent, position, list.size());
    list.replace(position.index, record);
    return commitFlowActions(parent, position.page, list, {ItemBeanFlowPosition{-1, position.index}}, false);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::clearKeyLogicSlotAction(
    QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position)
{
    // Unlike assigning and pasting, clearing also accepts pop-key containers.
    if (!isSlotContainer(parent) || position.index < 0)
        return refuse(Refusal::Invalid, QStringLiteral("invalid key logic slot clear"));
    QJsonArray list = padded(flowActionsAt(parent, position.page), position.index);
    removeOldFlowChild(parent, position, list.size());
    // An empty object takes the place of the action. Taking the entry out would shift the later
    // slots down by one.
    list.replace(position.index, QJsonObject());
    return commitFlowActions(parent, position.page, list, {ItemBeanFlowPosition{-1, position.index}}, false);
}

bool ItemBeanProfileManager::hasStoredFlowAction(QSharedPointer<ItemBeanProfile> parent,
                                                 const ItemBeanFlowPosition& position) const
{
    if (!parent || position.index < 0)
        return false;
    const QJsonArray list = flowActionsAt(parent, position.page);
    if (position.index >= list.size() || !list.at(position.index).isObject())
        return false;
    // Reads the stored record and not the cached children. An empty object, as left by padding or
    // clearing, has no action string and so counts as nothing stored.
    const QJsonValue action = list.at(position.index).toObject().value(QStringLiteral("Action"));
    return action.isString() && !action.toString().isEmpty();
}
