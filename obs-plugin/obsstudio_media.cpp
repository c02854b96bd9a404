/*
 * Controls media sources and reports their play state. For a command, mediaAction combines the
 * source's OBS state, an optional forced command and the key's play mode into one action without
 * touching OBS, and mediaSourceControl then carries it out. Queries return the full list (12) or
 * its progress form (22).
 */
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
    // OBS counts in milliseconds and the division drops the rest, so 12900 becomes 12. A paused or
    // finished source gives 0.
    const int seconds =
        obs_source_media_get_state(source) == OBS_MEDIA_STATE_PLAYING ? int(obs_source_media_get_time(source) / 1000) : 0;
    obs_source_release(source);
    return seconds;
}

MediaAction ObsStudio::mediaAction(int state, ObsMediaCommand command, int playMode)
{
    const bool playing = state == OBS_MEDIA_STATE_PLAYING;
    const bool paused = state == OBS_MEDIA_STATE_PAUSED;
    const bool finished = state == OBS_MEDIA_STATE_STOPPED || state == OBS_MEDIA_STATE_ENDED;
    // A forced command outranks the play mode. One that does not fit the state does nothing: Play
    // gives None on a playing source, but Restart on an ended one.
    switch (command) {
    case ObsMediaCommand::Play:
        return paused ? MediaAction::Resume : finished ? MediaAction::Restart : MediaAction::None;
    case ObsMediaCommand::Pause:
        return playing ? MediaAction::Pause : MediaAction::None;
    case ObsMediaCommand::Stop:
        return playing || paused ? MediaAction::Stop : MediaAction::None;
    case ObsMediaCommand::Restart:
        return MediaAction::Restart;
    case ObsMediaCommand::Default:
        break;
    }
    // Modes 1 and 3 both stop a playing source but differ afterwards: mode 1 resumes a paused
    // source and restarts a finished one, while mode 3 stops the paused one and leaves the
    // finished one alone.
    if (playing) {
        switch (playMode) {
        case 0:
            return MediaAction::Pause;
        case 1:
        case 3:
            return MediaAction::Stop;
        case 2:
            return MediaAction::Restart;
        default:
            return MediaAction::None;
        }
    }
    if (paused)
        return playMode >= 0 && playMode <= 2 ? MediaAction::Resume : playMode == 3 ? MediaAction::Stop : MediaAction::None;
    if (finished && playMode >= 0 && playMode <= 2)
        return MediaAction::Restart;
    // States such as opening, buffering or error end here, so without a forced command a key does
    // nothing in them.
    return MediaAction::None;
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
    // A numeric playmode is required even when an override alone would decide the action.
    if (!uuid.isString() || !modeValue.isDouble())
        return;
    const double number = modeValue.toDouble();
    // The range test comes before the cast, which would be undefined for an oversized double. A
    // fractional or oversized mode counts as 1, so 2.5 becomes 1.
    const int mode = std::floor(number) == number && number >= std::numeric_limits<int>::min()
                             && number <= std::numeric_limits<int>::max()
                         ? int(number)
                         : 1;
    obs_source_t *source = SourceUuid::find(uuid.toString());
    if (!source)
        return;
    switch (mediaAction(int(obs_source_media_get_state(source)), ObsEventContext::mediaCommand(envelope), mode)) {
    case MediaAction::Resume:
        // The second argument means "pause", so false resumes.
        obs_source_media_play_pause(source, false);
        break;
    case MediaAction::Pause:
        obs_source_media_play_pause(source, true);
        break;
    case MediaAction::Stop:
        obs_source_media_stop(source);
        break;
    case MediaAction::Restart:
        obs_source_media_restart(source);
        break;
    case MediaAction::None:
        break;
    }
    obs_source_release(source);
}
