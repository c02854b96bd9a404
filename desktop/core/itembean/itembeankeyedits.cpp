// Edits of the whole action of a key, knob or child slot: clear, paste, conversions and swap.
#include "itembeanprofilemanager.h"
#include "itembeankeys.h"

#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"

namespace {

using Result = ItemBeanProfileManager::MutationResult;

FlowItemBeanProfile* asChild(const QSharedPointer<ItemBeanProfile>& item)
{
    return item && item->isFlowItemBean() ? qobject_cast<FlowItemBeanProfile*>(item.data()) : nullptr;
}

ItemBeanFlowPosition flowPositionOf(const FlowItemBeanProfile& child)
{
    const bool paged = child.m_parentProfile && child.m_parentProfile->isMultiActionForROUTIN2();
    return ItemBeanFlowPosition{paged ? child.m_flowPage : -1, child.m_flowIndex};
}

ItemBeanProfilePosition itemBeanProfilePosition(const QSharedPointer<ItemBeanProfile>& item)
{
    ItemBeanProfilePosition position;
    if (!item)
        return position;
    position.address = itemBeanPageAddress(item);
    position.key = item->getKey();
    if (auto* child = qobject_cast<FlowItemBeanProfile*>(item.data())) {
        position.isFlow = true;
        position.flowPosition = ItemBeanFlowPosition{child->m_flowPage, child->m_flowIndex};
    }
    return position;
}

bool isBack(const QSharedPointer<ItemBeanProfile>& item)
{
    return item && item->m_actionUuid == ItemBeanActionIds::PageBack;
}

}  // namespace

void ItemBeanProfileManager::releaseOldActionOfTarget(QSharedPointer<ItemBeanProfile> target)
{
    if (target->m_actionUuid == ItemBeanActionIds::Folder)
        removeFolderPages(target);
    if (target->isContainFlowItem())
        removeFlowItemBeanProfiles(target, true);
    if (target->isFlowItemBean())
        removeFlowItemBeanProfile(target, true);
    else if (!target->m_actionUuid.isEmpty())
        noticePluginManagerRemoveAction(target);
    m_registry.unregisterProfile(target.data());
}

void ItemBeanProfileManager::commitFlowChild(QSharedPointer<ItemBeanProfile> child)
{
    const QSharedPointer<ItemBeanProfile> parent = asChild(child)->m_parentProfile;
    writeFlowProfileToParentActions(child);
    markFlowCacheDirty(parent.data());
    rebuildFlowItemBeanProfiles(parent);
    persistActionProfiles({parent});
    updateProfileToDeck(parent, DeckSyncPolicy::Suppress);
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::clearAction(QSharedPointer<ItemBeanProfile> target)
{
    if (!target)
        return refuse(Refusal::Invalid, QStringLiteral("invalid target"));
    if (isBack(target))
        return refuse(Refusal::FixedKey, QStringLiteral("fixed page action cannot be cleared"));
    FlowItemBeanProfile* child = asChild(target);
    if (target->isFlowItemBean()) {
        if (!child || !child->m_parentProfile)
            return refuse(Refusal::ChangedMeanwhile, QStringLiteral("flow action has no parent"));
        if (!ensureFlowProfileCurrentForMutation(target))
            return refuse(Refusal::ChangedMeanwhile, QStringLiteral("stale flow action target"));
    }
    releaseOldActionOfTarget(target);
    target->clearOwnedResources();
    target->clearActionData();
    if (child) {
        commitFlowChild(target);
    } else {
        persistActionProfiles({target});
        updateProfileToDeck(target, DeckSyncPolicy::Allow);
    }
    emit target->sigProfileClear();
    if (child)
        notifyFlowStructureChanged(child->m_parentProfile, {flowPositionOf(*child)}, false);
    return Result{true, QString(), QString()};
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::pasteAction(QSharedPointer<ItemBeanProfile> target,
                                                                           const ItemBeanProfile& clip)
{
    if (!target)
        return refuse(Refusal::Invalid, QStringLiteral("invalid target or clipboard action"));
    if (isBack(target))
        return refuse(Refusal::FixedKey, QStringLiteral("fixed page action cannot be pasted"));
    if (!target->m_beanType.isEmpty() && !clip.m_beanType.isEmpty() && target->m_beanType != clip.m_beanType)
        return refuse(Refusal::OtherControl, QStringLiteral("incompatible controller type"));
    FlowItemBeanProfile* child = asChild(target);
    if (target->isFlowItemBean()) {
        if (!child || !child->m_parentProfile)
            return refuse(Refusal::ChangedMeanwhile, QStringLiteral("flow action has no parent"));
        if (!ensureFlowProfileCurrentForMutation(target))
            return refuse(Refusal::ChangedMeanwhile, QStringLiteral("stale flow action target"));
        if (!isFlowChildActionSupported(child->m_parentProfile->m_actionUuid, clip.m_actionUuid))
            return refuse(Refusal::NotInContainer, QStringLiteral("action is not supported in this flow container"));
    }
    if (clip.m_actionUuid.isEmpty())
        return refuse(Refusal::Invalid, QStringLiteral("invalid target or clipboard action"));

    // Copy first, release last: the clipboard action may be the target's own (a key pasted onto
    // itself), and releasing the old action first would delete the icons, files and child page
    // that the copy is made from. The copy is built in a stand-in with the target's place and
    // registers its icons before the old action's files go.
    QSharedPointer<ItemBeanProfile> staged(child ? new FlowItemBeanProfile() : new ItemBeanProfile());
    if (child)
        static_cast<FlowItemBeanProfile&>(*staged) = *child;
    else
        *staged = *target;
    staged->clearActionData();
    if (!staged->paste(clip)) {
        // The target keeps its action; the files copied for the stand-in go again.
        staged->clearOwnedResources();
        return refuse(Refusal::NotCopied, QStringLiteral("folder page could not be copied"));
    }
    staged->init(staged->m_state);
    // The clipboard holding the target's own action names files and a child page that are
    // released below: afterwards it holds the pasted copy instead.
    const bool clipIsTargets = m_hasClip && &clip == &m_clipProfile && !clip.m_actionId.isEmpty()
        && clip.m_actionId == target->m_actionId;

    releaseOldActionOfTarget(target);
    target->clearOwnedResources();
    *target = *staged;
    target->init(target->m_state);
    registerActionProfile(target);
    if (clipIsTargets)
        setProfileClip(*target);

    if (child) {
        commitFlowChild(target);
    } else {
        rebuildFlowItemBeanProfiles(target);
        persistActionProfiles({target});
        updateProfileToDeck(target, DeckSyncPolicy::Allow);
    }
    noticePluginManagerAddAction(target);
    if (child) {
        notifyFlowStructureChanged(child->m_parentProfile, {flowPositionOf(*child)}, false);
    } else {
        for (const QSharedPointer<ItemBeanProfile>& c : getValidFlowItemBeanProfiles(target))
            noticePluginManagerAddAction(c);
    }
    const QString folderPage = target->m_actionUuid == ItemBeanActionIds::Folder
        ? target->m_actionParam.value(QStringLiteral("ProfileUUID")).toString() : QString();
    return Result{true, QString(), folderPage};
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::convertActionToMultiAction(
    QSharedPointer<ItemBeanProfile> target)
{
    if (!target || target->m_actionUuid.isEmpty() || target->isFlowItemBean())
        return refuse(Refusal::Invalid, QStringLiteral("invalid action for flow conversion"));
    if (isBack(target) || target->m_actionUuid == ItemBeanActionIds::Folder || target->isContainFlowItem())
        return refuse(Refusal::NotInContainer, QStringLiteral("action cannot be converted to a flow container"));
    if (!isFlowChildActionSupported(ItemBeanActionIds::Routine, target->m_actionUuid))
        return refuse(Refusal::NotInContainer, QStringLiteral("action is not supported in this flow container"));
    const QString former = target->m_actionId;
    m_registry.unregisterProfile(target.data());
    clearFlowRuntimeCache(target);
    target->moveToFlow();
    registerActionProfile(target);
    rebuildFlowItemBeanProfiles(target);
    persistActionProfiles({target});
    updateProfileToDeck(target, DeckSyncPolicy::Allow);
    // The plug-in sees the same instance again, now as the only child.
    if (const QSharedPointer<ItemBeanProfile> moved = getItemBeanProfile(former))
        noticePluginManagerAddAction(moved);
    return Result{true, QString(), QString()};
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::convertActionToFolder(
    QSharedPointer<ItemBeanProfile> target, bool withPageArrows)
{
    if (!target || target->m_actionUuid.isEmpty() || target->isFlowItemBean())
        return refuse(Refusal::Invalid, QStringLiteral("invalid action for folder conversion"));
    if (isBack(target) || target->m_actionUuid == ItemBeanActionIds::Folder)
        return refuse(Refusal::FixedKey, QStringLiteral("fixed page action cannot be converted to a folder"));
    const QString former = target->m_actionId;
    FlowCacheStore::ParentCache held;
    bool holding = false;
    if (target->isContainFlowItem() && m_flowCacheStore.findCache(addressOf(*target), target->getKey())) {
        held = detachParentFlowCache(target);
        holding = true;
    }
    m_registry.unregisterProfile(target.data());
    target->moveToFolder(withPageArrows);
    const QString childPage = target->m_actionParam.value(QStringLiteral("ProfileUUID")).toString();

    // The moved action keeps its children: the cache they were built in follows it to page N.
    const QSharedPointer<ItemBeanProfile> moved = getItemBeanProfile(former);
    if (holding && moved && moved->isContainFlowItem()) {
        detachParentFlowCache(moved);
        m_flowCacheStore.setParent(addressOf(*moved), moved->getKey(), std::move(held));
        rebuildFlowItemBeanProfiles(moved);
    }
    registerActionProfile(target);
    persistActionProfiles({target});
    updateProfileToDeck(target, DeckSyncPolicy::Allow);
    if (moved) {
        noticePluginManagerAddAction(moved);
        for (const QSharedPointer<ItemBeanProfile>& c : getValidFlowItemBeanProfiles(moved))
            noticePluginManagerAddAction(c);
    }
    return Result{true, QString(), childPage};
}

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::swapActions(QSharedPointer<ItemBeanProfile> a,
                                                                           QSharedPointer<ItemBeanProfile> b)
{
    if (!a || !b || a == b)
        return refuse(Refusal::Invalid, QStringLiteral("invalid swap targets"));
    if (isBack(a) || isBack(b))
        return refuse(Refusal::FixedKey, QStringLiteral("fixed page action cannot be swapped"));
    if (a->m_beanType != b->m_beanType)
        return refuse(Refusal::OtherControl, QStringLiteral("incompatible controller types"));
    if (a->m_deviceSn != b->m_deviceSn || a->m_profile != b->m_profile)
        return refuse(Refusal::OtherProfile, QStringLiteral("actions can only swap within one profile"));
    if (itemBeanProfilePosition(a) == itemBeanProfilePosition(b))
        return refuse(Refusal::ChangedMeanwhile, QStringLiteral("swap targets share the same address"));
    if (a->isFlowItemBean() != b->isFlowItemBean())
        return refuse(Refusal::OtherContainer, QStringLiteral("flow actions can only swap within the same parent"));
    if (a->isFlowItemBean()) {
        FlowItemBeanProfile* ca = asChild(a);
        FlowItemBeanProfile* cb = asChild(b);
        if (!ca || !cb || !ca->m_parentProfile || ca->m_parentProfile != cb->m_parentProfile)
            return refuse(Refusal::OtherContainer, QStringLiteral("flow actions can only swap within the same parent"));
        return swapFlowActions(ca->m_parentProfile, ItemBeanFlowPosition{ca->m_flowPage, ca->m_flowIndex},
                               ItemBeanFlowPosition{cb->m_flowPage, cb->m_flowIndex});
    }
    FlowCacheStore::ParentCache cacheA = detachParentFlowCache(a);
    FlowCacheStore::ParentCache cacheB = detachParentFlowCache(b);
    m_registry.unregisterProfile(a.data());
    m_registry.unregisterProfile(b.data());
    a->swap(b);
    // Each container's children follow it to its new key.
    if (a->isContainFlowItem())
        m_flowCacheStore.setParent(addressOf(*a), a->getKey(), std::move(cacheB));
    if (b->isContainFlowItem())
        m_flowCacheStore.setParent(addressOf(*b), b->getKey(), std::move(cacheA));
    registerActionProfile(a);
    registerActionProfile(b);
    rebuildFlowItemBeanProfiles(a);
    rebuildFlowItemBeanProfiles(b);
    persistActionProfiles({a, b});
    updateProfileToDeck(a, DeckSyncPolicy::Allow);
    updateProfileToDeck(b, DeckSyncPolicy::Allow);
    noticePluginManagerAddAction(a);
    noticePluginManagerAddAction(b);
    for (const QSharedPointer<ItemBeanProfile>& c : getValidFlowItemBeanProfiles(a))
        noticePluginManagerAddAction(c);
    for (const QSharedPointer<ItemBeanProfile>& c : getValidFlowItemBeanProfiles(b))
        noticePluginManagerAddAction(c);
    return Result{true, QString(), QString()};
}
