// Key-logic actions: single, double and long press, and one child per knob event.
#include "actionmanager.h"

#include "actionmanagerlog.h"

void ActionManager::BuiltinKeyLogicCombo(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    qCWarning(lcActionEngine) << "Key logic is not available:" << info.params.value(QStringLiteral("ActionID"));
}

void ActionManager::BuiltinKeyLogicTrigger(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    qCWarning(lcActionEngine) << "Key logic is not available:" << info.params.value(QStringLiteral("ActionID"));
}
