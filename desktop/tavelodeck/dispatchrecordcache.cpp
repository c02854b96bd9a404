#include "dispatchrecordcache.h"

#include "itembeanprofile.h"

DispatchRecordCache::Entry DispatchRecordCache::entryOf(const QSharedPointer<ItemBeanProfile> &item)
{
    Entry e;
    e.item = item;
    e.name = item->m_name;
    e.action = item->m_actionUuid;
    e.actionId = item->m_actionId;
    e.actionParam = item->m_actionParam;
    e.viewParam = item->m_viewParam;
    e.plugin = item->m_plugin;
    e.profile = item->m_profile;
    e.pageUuid = item->m_pageUuid;
    e.column = item->m_column;
    e.row = item->m_row;
    e.state = item->m_state;
    e.overrideState = item->m_overrideState;
    e.linkedTitle = item->m_linkedTitle;
    e.executableFlow = item->isExecutableMultiFlowProfile();
    e.container = item->isContainFlowItem();
    return e;
}

bool DispatchRecordCache::sameInputs(const Entry &e, const ItemBeanProfile &item)
{
    return e.column == item.m_column && e.row == item.m_row && e.state == item.m_state
        && e.overrideState == item.m_overrideState && e.linkedTitle == item.m_linkedTitle
        && e.executableFlow == item.isExecutableMultiFlowProfile() && e.container == item.isContainFlowItem()
        && e.actionId == item.m_actionId && e.action == item.m_actionUuid && e.name == item.m_name
        && e.profile == item.m_profile && e.pageUuid == item.m_pageUuid && e.actionParam == item.m_actionParam
        && e.viewParam == item.m_viewParam && e.plugin == item.m_plugin;
}

QJsonObject DispatchRecordCache::record(const QSharedPointer<ItemBeanProfile> &item)
{
    if (!item)
        return {};
    const auto it = m_entries.constFind(item.data());
    // Another item may live at the address of one that is gone: its weak pointer tells.
    if (it != m_entries.cend() && it->item.toStrongRef() == item && sameInputs(*it, *item))
        return it->record;
    Entry now = entryOf(item);
    now.record = item->toJson();
    const QJsonObject record = now.record;
    if (m_entries.size() >= kPruneAbove)
        prune();
    m_entries.insert(item.data(), std::move(now));
    return record;
}

void DispatchRecordCache::prune()
{
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->item.isNull())
            it = m_entries.erase(it);
        else
            ++it;
    }
    // Still full of live items: start over rather than grow without bound.
    if (m_entries.size() >= kPruneAbove)
        m_entries.clear();
}
