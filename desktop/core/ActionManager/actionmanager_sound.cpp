// Sound actions: the player of each sound action and its handlers.
#include "actionmanager.h"

#include "actionmanagerlog.h"

void ActionManager::BuiltinSoundPlay(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    qCWarning(lcActionEngine) << "Sound playback is not available:" << info.params.value(QStringLiteral("ActionID"));
    sendActionExecState(info.params.value(QStringLiteral("Action")).toString(),
                        info.params.value(QStringLiteral("ActionID")).toString());
}

void ActionManager::BuiltinSoundPlayEx(ActionTriggerInfo info, DeckKeyEvent event)
{
    BuiltinSoundPlay(info, event);
}

void ActionManager::BuiltinSoundStop(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(info)
    Q_UNUSED(event)
}

void ActionManager::removeSoundPlayer(const QString &actionID)
{
    m_soundPlayers.remove(actionID);
}

void ActionManager::removePlayers()
{
}
