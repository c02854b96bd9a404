// Bringing every loaded action in line with the plug-ins that are present.
#include "itembeanprofilemanager.h"

#include "neighbours/itembeanpluginhost.h"
#include "neighbours/pluginactionparameter.h"

namespace {

QString pluginIdOf(const QString& action)
{
    // Cuts at the last dot: a.b.run gives a.b, and a name without a dot is returned whole.
    const int dot = action.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? action : action.left(dot);
}

// The state whose icon is shown when the question mark is set or cleared.
int iconStateForPluginAvailability(QSharedPointer<ItemBeanProfile> item)
{
    if (!item)
        return 0;
    // Such a child shows its override state, not its running state. An override of -1 with two
    // states gives 0, and one of 5 gives 1.
    if (item->isExecutableMultiFlowProfile())
        return item->boundedVerrideState();
    return item->normalizeRuntimeState(item->m_state);
}

}  // namespace

// Visits each action before its children are fetched, so a change made by the visitor is already
// in place when they are built. pageDone runs once per page after its last child, for an empty
// page too.
void ItemBeanProfileManager::forEachLoadedAction(const std::function<void(QSharedPointer<ItemBeanProfile>)>& visit,
                                                 const std::function<void()>& pageDone)
{
    // Children are built while walking, which may change the caches but not the page table.
    const auto pageTable = m_pageProfiles;
    for (const auto& profiles : pageTable) {
        for (const auto& pages : profiles) {
            for (const ItemBeanPage& page : pages) {
                for (const QSharedPointer<ItemBeanProfile>& item : page) {
                    if (!item)
                        continue;
                    visit(item);
                    QList<QSharedPointer<ItemBeanProfile>> children;
                    if (item->isMultiAction()) {
                        // A multi-action's children must be registered before the valid ones are
                        // asked for; other actions take the plain route.
                        ensureExecutableMultiFlowItemBeanProfilesRegistered(item);
                        children = getValidFlowItemBeanProfiles(item);
                    } else {
                        children = getFlowItemBeanProfiles(item, -1);
                    }
                    for (const QSharedPointer<ItemBeanProfile>& child : std::as_const(children))
                        if (child)
                            visit(child);
                }
                if (pageDone)
                    pageDone();
            }
        }
    }
}

void ItemBeanProfileManager::setQuestionMarkIcon()
{
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    forEachLoadedAction([&](QSharedPointer<ItemBeanProfile> item) {
        // Items already marked are skipped, so a repeated call neither sets the icon nor updates
        // the deck again for them.
        if (item->m_actionUuid.isEmpty() || item->isQuestionMark() || catalogue->contains(item->m_actionUuid))
            return;
        item->setQuestionMarkIcon(iconStateForPluginAvailability(item));
        // A child carries its parent's column and row, so only the item that owns the key is sent
        // to the deck.
        if (!item->isFlowItemBean())
            updateProfileToDeck(item, DeckSyncPolicy::Allow);
    });
}

void ItemBeanProfileManager::resetStateIcon()
{
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    // One page-file write per page: the first item whose plug-in record was filled in is saved,
    // and the others of that page go with their next write.
    QSharedPointer<ItemBeanProfile> toSave;
    forEachLoadedAction(
        [&](QSharedPointer<ItemBeanProfile> item) {
            // The reverse of the test in setQuestionMarkIcon: only marked items whose action the
            // catalogue knows again are restored.
            if (item->m_actionUuid.isEmpty() || !item->isQuestionMark() || !catalogue->contains(item->m_actionUuid))
                return;
            item->resetIcon(iconStateForPluginAvailability(item));
            if (item->m_plugin.isEmpty()) {
                item->m_plugin = catalogue->getPluginInfo(item->m_actionUuid);
                if (!toSave)
                    toSave = item;
            }
            if (!item->isFlowItemBean())
                updateProfileToDeck(item, DeckSyncPolicy::Allow);
        },
        [&]() {
            // Without the reset, the next page would find toSave still set, never record its own
            // item, and write the earlier page again.
            if (toSave)
                toSave->updateProfileToLocalFile();
            toSave.reset();
        });
}

void ItemBeanProfileManager::initJsParam(const QString& pluginUuid)
{
    if (!m_pluginHost)
        return;
    forEachLoadedAction([&](QSharedPointer<ItemBeanProfile> item) {
        // The plug-in host is told of an action by its instance id, so one without an id is passed
        // over.
        if (item->m_actionUuid.isEmpty() || item->m_actionId.isEmpty())
            return;
        const QString pluginId = pluginIdOf(item->m_actionUuid);
        // The ids must match exactly: a.b does not pick up a.b.c.run, whose plug-in id is a.b.c.
        if (pluginId != pluginUuid || !m_pluginHost->containsExternalPlugin(pluginId))
            return;
        // The question mark is cleared before the item is handed to the host.
        if (item->isQuestionMark()) {
            item->resetIcon(iconStateForPluginAvailability(item));
            if (!item->isFlowItemBean())
                updateProfileToDeck(item, DeckSyncPolicy::Allow);
        }
        const QString key = item->getKey();
        // The item is added first and then made active by its ids. For a child, the key passed is
        // its parent's position.
        m_pluginHost->addExternal(item, true);
        m_pluginHost->setActiveExternal(item->m_actionUuid, item->m_actionId, key, item->m_actionParam, true);
    });
}
