#pragma once

#include <QJsonArray>

// The child list of a container action at one page. A paged container (the two-state
// multi-action) keeps one array per state in its "Actions"; every other container keeps the list
// itself. Out of range or not an array gives an empty list.
QJsonArray itemBeanFlowActionsAt(const QJsonArray &actions, bool paged, int page);
