#include "data.h"
#include "obseventcontext.h"
#include "obsstudio.h"
#include "sourceuuid.h"

#include <obs.h>

#include <cmath>
#include <limits>

int ObsStudio::getMediaPlayProgress(const QString &sourceUuid)
{
    obs_source_t *source = SourceUuid::find(sourceUuid);
    if (!source)
        return 0;
    const int seconds =
        obs_source_media_get_state(source) == OBS_MEDIA_STATE_PLAYING ? int(obs_source_media_get_time(source) / 1000) : 0;
    obs_source_release(source);
    return seconds;
}

void ObsStudio::mediaSourceControl(QJsonObject &envelope)
{
    const int msgtype = envelope.value(QStringLiteral("msgtype")).toInt();
    QJsonObject param = getParam(envelope);
    MediaSourceDataManager &media = DataManager::instance().mediaSourceDataManager;
    if (msgtype == 22 || msgtype == 12) {
        param.insert(QStringLiteral("mediasources"), msgtype == 22 ? media.toArrayForProgress() : media.toArray());
        setParam(envelope, param);
        return;
    }
    if (msgtype != 11)
        return;
    const QJsonValue uuid = param.value(QStringLiteral("sourceuuid"));
    const QJsonValue modeValue = param.value(QStringLiteral("playmode"));
    if (!uuid.isString() || !modeValue.isDouble())
        return;
    const double number = modeValue.toDouble();
    const int mode = std::floor(number) == number && number >= std::numeric_limits<int>::min()
                             && number <= std::numeric_limits<int>::max()
                         ? int(number)
                         : 1;
    obs_source_t *source = SourceUuid::find(uuid.toString());
    if (!source)
        return;
    const obs_media_state state = obs_source_media_get_state(source);
    const bool playing = state == OBS_MEDIA_STATE_PLAYING;
    const bool paused = state == OBS_MEDIA_STATE_PAUSED;
    const bool finished = state == OBS_MEDIA_STATE_STOPPED || state == OBS_MEDIA_STATE_ENDED;
    switch (ObsEventContext::mediaCommand(envelope)) {
    case ObsMediaCommand::Play:
        if (paused)
            obs_source_media_play_pause(source, false);
        else if (finished)
            obs_source_media_restart(source);
        break;
    case ObsMediaCommand::Pause:
        if (playing)
            obs_source_media_play_pause(source, true);
        break;
    case ObsMediaCommand::Stop:
        if (playing || paused)
            obs_source_media_stop(source);
        break;
    case ObsMediaCommand::Restart:
        obs_source_media_restart(source);
        break;
    case ObsMediaCommand::Default:
        if (playing) {
            if (mode == 0)
                obs_source_media_play_pause(source, true);
            else if (mode == 1 || mode == 3)
                obs_source_media_stop(source);
            else if (mode == 2)
                obs_source_media_restart(source);
        } else if (paused) {
            if (mode >= 0 && mode <= 2)
                obs_source_media_play_pause(source, false);
            else if (mode == 3)
                obs_source_media_stop(source);
        } else if (finished && mode >= 0 && mode <= 2) {
            obs_source_media_restart(source);
        }
        break;
    }
    obs_source_release(source);
}
