// Replacing the action of an item in place.
#include "itembeanprofilemanager.h"

#include "devicemanager.h"
#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"
#include "itembeanstartingparam.h"
#include "neighbours/pluginactionparameter.h"
#include "neighbours/profilemanager.h"

ItemBeanProfileManager::MutationResult ItemBeanProfileManager::replaceAction(QSharedPointer<ItemBeanProfile> target,
                                                                             const ActionTemplate& action)
{
    auto refuse = [](Refusal reason, const QString& detail) { return MutationResult{false, detail, QString(), reason}; };
    if (!target)
        return refuse(Refusal::Invalid, QStringLiteral("invalid target or action"));
    if (target->m_actionUuid == ItemBeanActionIds::PageBack || target->m_actionUuid == ItemBeanActionIds::Folder)
        return refuse(Refusal::FixedKey, QStringLiteral("fixed page action cannot be replaced"));
    if (!target->m_beanType.isEmpty() && !action.beanType.isEmpty() && target->m_beanType != action.beanType)
        return refuse(Refusal::OtherControl, QStringLiteral("incompatible controller type"));
    auto* flow = qobject_cast<FlowItemBeanProfile*>(target.data());
    const bool isChild = target->isFlowItemBean();
    ItemBeanFlowPosition position;
    if (isChild) {
        if (!flow || !flow->m_parentProfile)
            return refuse(Refusal::ChangedMeanwhile, QStringLiteral("flow action has no parent"));
        if (!ensureFlowProfileCurrentForMutation(target))
            return refuse(Refusal::ChangedMeanwhile, QStringLiteral("stale flow action target"));
        if (!isFlowChildActionSupported(flow->m_parentProfile->m_actionUuid, action.actionId))
            return refuse(Refusal::NotInContainer, QStringLiteral("action is not supported in this flow container"));
        position = ItemBeanFlowPosition{flow->m_parentProfile->isMultiActionForROUTIN2() ? flow->m_flowPage : -1,
                                        flow->m_flowIndex};
    }
    if (action.actionId.isEmpty())
        return refuse(Refusal::Invalid, QStringLiteral("invalid target or action"));

    MutationResult result{true, QString(), QString()};
    QJsonObject param =
        ItemBeanStartingParam::forPlacement(action.actionId, target->m_control, target->m_deviceSn, action.actionParam);
    if (action.actionId == ItemBeanActionIds::Folder) {
        result.folderPageUuid = createUuidWithoutBraces();
        param.insert(QStringLiteral("ProfileUUID"), result.folderPageUuid);
        ProfileManager::instance()->createChildPage(
            target->m_deviceSn, target->m_profile, result.folderPageUuid,
            createChildPageJsonObject(DeviceManager::instance().isQ310X(target->m_deviceSn)));
    }
    if (target->isContainFlowItem())
        removeFlowItemBeanProfiles(target, true);
    if (isChild)
        removeFlowItemBeanProfile(target, true);
    else if (!target->m_actionUuid.isEmpty())
        noticePluginManagerRemoveAction(target);
    m_registry.unregisterProfile(target.data());
    target->clearOwnedResources();
    target->clearActionData();

    PluginActionParameter* catalogue = PluginActionParameter::instance();
    target->m_actionUuid = action.actionId;
    target->m_actionId = createUuidWithoutBraces();
    target->m_actionParam = param;
    target->setViewParam(action.viewParam);
    target->m_name = action.name.isEmpty() ? catalogue->getActionName(action.actionId) : action.name;
    target->m_linkedTitle = action.linkedTitle;
    target->m_plugin = action.plugin.isEmpty() ? catalogue->getPluginInfo(action.actionId) : action.plugin;
    if (!action.beanType.isEmpty())
        target->m_beanType = action.beanType;
    target->m_state = 0;
    target->init(0);
    registerActionProfile(target);

    if (isChild) {
        const QSharedPointer<ItemBeanProfile> parent = flow->m_parentProfile;
        writeFlowProfileToParentActions(target);
        markFlowCacheDirty(parent.data());
        rebuildFlowItemBeanProfiles(parent);
        persistActionProfiles({parent});
        updateProfileToDeck(parent, DeckSyncPolicy::Suppress);
        noticePluginManagerAddAction(target);
        notifyFlowStructureChanged(parent, QSet<ItemBeanFlowPosition>{position}, false);
    } else {
        rebuildFlowItemBeanProfiles(target);
        persistActionProfiles({target});
        updateProfileToDeck(target, DeckSyncPolicy::Allow);
        noticePluginManagerAddAction(target);
        for (const QSharedPointer<ItemBeanProfile>& child : getValidFlowItemBeanProfiles(target))
            noticePluginManagerAddAction(child);
    }
    return result;
}

void ItemBeanProfileManager::updateItemBeanProfile(const QString& actionId, QSharedPointer<ItemBeanProfile> item)
{
    if (actionId.isEmpty())
        return;
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    ActionTemplate t;
    t.actionId = actionId;
    t.viewParam = catalogue->getActionViewParam(actionId, 0);
    t.actionParam = catalogue->getActionActionParam(actionId);
    t.plugin = catalogue->getPluginInfo(actionId);
    t.name = catalogue->getActionName(actionId);
    t.beanType = item ? item->m_beanType : QString();
    t.linkedTitle = catalogue->isLinkTitle(actionId);
    replaceAction(item, t);
}
