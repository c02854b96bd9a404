// Multi-actions: sequences, two-state sequences, random picks and delays.
#include "actionmanager.h"

#include "actionmanagerlog.h"

namespace {

void notAvailable(const ActionTriggerInfo &info)
{
    qCWarning(lcActionEngine) << "Multi-actions are not available:" << info.params.value(QStringLiteral("ActionID"));
    sendActionExecState(info.params.value(QStringLiteral("Action")).toString(),
                        info.params.value(QStringLiteral("ActionID")).toString());
}

} // namespace

void ActionManager::BuiltinMultiRoutine(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    notAvailable(info);
}

void ActionManager::BuiltinMultiRoutine2(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    notAvailable(info);
}

void ActionManager::BuiltinMultiRandom(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    notAvailable(info);
}

void ActionManager::BuiltinMultiDelay(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(info)
    Q_UNUSED(event)
}
