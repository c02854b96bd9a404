// Sound actions: the player of each sound action and its handlers.
#include "actionmanager.h"

#include "actionmanagerlog.h"
#include "soundplayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QJsonObject>
#include <QThread>

void ActionManager::BuiltinSoundPlay(ActionTriggerInfo info, DeckKeyEvent event)
{
    ActionManager *engine = GetInstance();
    if (engine->isInSameThread()) {
        BuiltinSoundPlayEx(info, event);
        return;
    }
    // Players live in the GUI thread; a multi-action child waits until its play request is queued.
    emit engine->sigNewSoundPlayer(info.params, info.state, info.deviceSn, event);
}

void ActionManager::BuiltinSoundPlayEx(ActionTriggerInfo info, DeckKeyEvent event)
{
    ActionManager *engine = GetInstance();
    QJsonObject actionParam = info.params.value(QStringLiteral("ActionParam")).toObject();
    const QString path = actionParam.value(QStringLiteral("Path")).toString();
    const QString actionID = info.params.value(QStringLiteral("ActionID")).toString();
    const QString action = info.params.value(QStringLiteral("Action")).toString();

    SoundPlayer *player = engine->m_soundPlayers.value(actionID, nullptr);
    if (!player) {
        player = new SoundPlayer;
        engine->m_soundPlayers.insert(actionID, player);
        connect(player, &SoundPlayer::playProgress, engine, [engine, actionID](qint64 progress, qint64 total) {
            emit engine->playProgress(actionID, int(progress), int(total));
        });
        connect(player, &SoundPlayer::finished, engine, [engine, actionID] { emit engine->playFinished(actionID); });
    }

    // The record of this trigger, so that edits take effect at the next press.
    player->setFile(path);
    player->setPlayMode(actionParam.value(QStringLiteral("PlayMode")).toInt(0));
    player->setFadeMode(actionParam.value(QStringLiteral("FadeMode")).toInt(0),
                        actionParam.value(QStringLiteral("FadeDuration")).toInt(1));
    player->setVolume(actionParam.value(QStringLiteral("Volumn")).toInt(50));
    player->setOutputDevice(actionParam.value(QStringLiteral("OutputDevice")).toString());

    switch (event.type) {
    case KEY_TYPE_KEY:
    case KEY_TYPE_KNOB_PRESS:
        if (!path.isEmpty() && QFileInfo::exists(path) && QMediaDevices::audioOutputs().isEmpty()) {
            // Played into nothing, the key would seem to work and stay silent.
            qCWarning(lcActionEngine) << "No audio output to play" << path << actionID;
            sendActionExecState(action, actionID, 1, 100,
                                QCoreApplication::translate("ActionManager",
                                                            "没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。"));
        } else if (!path.isEmpty() && QFileInfo::exists(path)) {
            player->requestPlay();
        } else {
            qCWarning(lcActionEngine) << "Sound file not found:" << path << actionID;
            sendActionExecState(action, actionID);
        }
        break;
    case KEY_TYPE_KNOB_RIGHT:
    case KEY_TYPE_KNOB_LEFT:
        if (event.type == KEY_TYPE_KNOB_RIGHT)
            player->volumeUp();
        else
            player->volumeDown();
        actionParam.insert(QStringLiteral("Volumn"), player->volume());
        emit engine->sigUpdateParam(actionID, actionParam, 1);
        break;
    default:
        break;
    }
}

void ActionManager::BuiltinSoundStop(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(info)
    Q_UNUSED(event)
    ActionManager *engine = GetInstance();
    // The map is only ever changed in the GUI thread, so the walk runs there too.
    const auto stopAll = [engine] {
        const QStringList ids = engine->m_soundPlayers.keys();
        for (const QString &id : ids) {
            SoundPlayer *player = engine->m_soundPlayers.value(id, nullptr);
            if (!player)
                continue;
            player->requestStop(true);
            engine->m_soundPlayers.remove(id);
        }
    };
    if (engine->isInSameThread())
        stopAll();
    else
        QMetaObject::invokeMethod(engine, stopAll, Qt::QueuedConnection);
}

void ActionManager::removeSoundPlayer(const QString &actionID)
{
    const auto it = m_soundPlayers.find(actionID);
    if (it == m_soundPlayers.end())
        return;
    if (SoundPlayer *player = it.value())
        player->destroy();
    m_soundPlayers.erase(it);
}

void ActionManager::removePlayers()
{
    // At shutdown: the event loop deletes what it still can; the map forgets them either way.
    for (SoundPlayer *player : std::as_const(m_soundPlayers)) {
        if (player)
            player->deleteLater();
    }
    m_soundPlayers.clear();
}
