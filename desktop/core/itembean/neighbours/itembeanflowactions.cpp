/*
 * Picks the child list in force: the stored array itself when unpaged, otherwise the array at that
 * page.
 */
#include "itembeanflowactions.h"

QJsonArray itemBeanFlowActionsAt(const QJsonArray &actions, bool paged, int page)
{
    if (!paged)
        return actions;
    if (page < 0 || page >= actions.size() || !actions.at(page).isArray())
        return QJsonArray();
    return actions.at(page).toArray();
}
