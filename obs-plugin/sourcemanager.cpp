/*
 * Watches OBS sources and keeps the filter, audio and media tables of DataManager in step with
 * them. A new source enters through handleSourceCreate(), from a signal or from the first scan;
 * its scene and filter signals are connected at once, while audio and media tracking is queued by
 * takeUpLater(). Later callbacks write changes to a table under SourceUuid ids and push the
 * action's state when the table call returns true. Scene item changes and input renames push
 * without a table. handleSourceDestroy() takes the rows out again, and once ActionManager is
 * stopped no new source is taken up.
 */
#include "sourcemanager.h"

#include "actionmanager.h"
#include "data.h"
#include "sourceuuid.h"

namespace {

const QString FilterId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.filter");
const QString VisibilityId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.sourcevisibility");
const QString AudioMixerId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixer");
const QString AudioMixerVolumeId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.audiomixervolume");

// Sends the same code 12 that the frontend events use, so a push says which action changed but not
// what changed.
void pushState(const QString &actionId) { ActionManager::instance().obsStateChanged(actionId, 12); }

// Two actions draw on the one audio table, so a mute, volume or name change refreshes both.
void pushAudio()
{
    pushState(AudioMixerId);
    pushState(AudioMixerVolumeId);
}

QString nameOf(obs_source_t *source) { return QString::fromUtf8(obs_source_get_name(source)); }

obs_source_t *sourceParam(calldata_t *cd, const char *name)
{
    return static_cast<obs_source_t *>(calldata_ptr(cd, name));
}

bool enumSource(void *, obs_source_t *source)
{
    SourceManager::instance().handleSourceCreate(source);
    // True asks OBS to go on with the enumeration; false would end it after the first source.
    return true;
}

} // namespace

SourceManager &SourceManager::instance()
{
    static SourceManager manager;
    return manager;
}

// Sources made before the signals were connected send no source_create any more, so they are run
// through the same entry point here. A source met by both ways is handled twice.
void SourceManager::scanExistingSources()
{
    obs_enum_sources(enumSource, nullptr);
    // Scenes are not among the inputs obs_enum_sources walks, and their items need watching too.
    obs_enum_scenes(enumSource, nullptr);
}

// After OBS's exit event its sources are being torn down: nothing is tracked any more.
static bool stopping() { return ActionManager::instance().isStopped(); }

// The tests are not exclusive: a source with the media icon type is tracked as media and as audio.
// Scene and filter signals are hooked without delay, so that a filter added right after creation
// is not missed.
void SourceManager::handleSourceCreate(obs_source_t *source)
{
    if (!source || stopping())
        return;
    signal_handler_t *handler = obs_source_get_signal_handler(source);
    handleSceneSource(source, handler);
    handleFilterSource(source, handler);
    if (isMediaSource(source))
        handleMediaSource(source, handler);
    if (isAudioMixSource(source))
        handleAudioMixSource(source, handler);
}

void SourceManager::handleSceneSource(obs_source_t *source, signal_handler_t *handler)
{
    if (!handler || !(obs_source_is_scene(source) || obs_source_is_group(source)))
        return;
    // The item callbacks need no source, so their data pointer is null; the disconnect in
    // handleSourceDestroy() must pass null as well to match.
    signal_handler_connect(handler, "item_visible", sceneItemVisibleCallback, nullptr);
    signal_handler_connect(handler, "item_add", sceneItemAddCallback, nullptr);
    signal_handler_connect(handler, "item_remove", sceneItemRemoveCallback, nullptr);
}

void SourceManager::handleFilterSource(obs_source_t *source, signal_handler_t *handler)
{
    if (!handler)
        return;
    // The source travels as the data pointer and is the parent in the filter callbacks. Scenes are
    // hooked here too, as they can carry filters.
    signal_handler_connect(handler, "filter_add", filterAddCallback, source);
    signal_handler_connect(handler, "filter_remove", filterRemoveCallback, source);
}

// Accepts ffmpeg_source by its id and other types by their icon. Both belong to the source type,
// so creation and destruction get the same answer.
bool SourceManager::isMediaSource(obs_source_t *source)
{
    const char *id = obs_source_get_id(source);
    return qstrcmp(id, "ffmpeg_source") == 0 || obs_source_get_icon_type(id) == OBS_ICON_TYPE_MEDIA;
}

// A source loaded from the scene collection is announced before OBS puts its saved private
// settings (and with them its id) in place: the trackers take it up once the load has run, on
// the UI thread, where the media progress timer lives too.
template <typename Take> static void takeUpLater(obs_source_t *source, Take take)
{
    // The call runs later, when a plain pointer might dangle. A weak reference does not keep the
    // source alive, but it can tell whether it still exists.
    obs_weak_source_t *weak = obs_source_get_weak_source(source);
    // The queued connection runs the lambda from the event loop of ActionManager's thread, even
    // when the caller is already on that thread.
    QMetaObject::invokeMethod(
        &ActionManager::instance(),
        [weak, take] {
            // Success gives a strong reference that keeps the source alive during take(); a source
            // already being destroyed gives null.
            obs_source_t *live = stopping() ? nullptr : obs_weak_source_get_source(weak);
            // Released before the null test, so the weak reference is given back on both paths.
            obs_weak_source_release(weak);
            if (!live)
                return;
            // The handler belongs to the source, so it is fetched again from the live one instead
            // of being carried over from the signal.
            take(live, obs_source_get_signal_handler(live));
            obs_source_release(live);
        },
        Qt::QueuedConnection);
}

void SourceManager::handleMediaSource(obs_source_t *source, signal_handler_t *)
{
    // The handler passed in is left unused: the lambda gets a fresh one when it runs.
    takeUpLater(source, [](obs_source_t *live, signal_handler_t *handler) {
        MediaSourceManager::instance().handleMediaSourceCreate(live, handler);
    });
}

// Decides by the icon of the source type, not by whether sound is present. A camera or browser
// source therefore counts even while silent, and an image source does not.
bool SourceManager::isAudioMixSource(obs_source_t *source)
{
    switch (obs_source_get_icon_type(obs_source_get_id(source))) {
    case OBS_ICON_TYPE_AUDIO_INPUT:
    case OBS_ICON_TYPE_AUDIO_OUTPUT:
    case OBS_ICON_TYPE_WINDOW_CAPTURE:
    case OBS_ICON_TYPE_GAME_CAPTURE:
    case OBS_ICON_TYPE_CAMERA:
    case OBS_ICON_TYPE_MEDIA:
    case OBS_ICON_TYPE_BROWSER:
    case OBS_ICON_TYPE_PROCESS_AUDIO_OUTPUT:
        return true;
    default:
        return false;
    }
}

void SourceManager::handleAudioMixSource(obs_source_t *source, signal_handler_t *)
{
    takeUpLater(source, [](obs_source_t *live, signal_handler_t *handler) {
        AudioMixerManager::instance().handleAudioSourceCreate(live, handler);
    });
}

// Undoes the tracking for a removed or destroyed source. A push happens only when a row was really
// taken out, so the second of the two signals stays quiet if the first has emptied the tables.
void SourceManager::handleSourceDestroy(obs_source_t *source)
{
    if (!source || stopping())
        return;
    signal_handler_t *handler = obs_source_get_signal_handler(source);
    if (handler && (obs_source_is_scene(source) || obs_source_is_group(source))) {
        signal_handler_disconnect(handler, "item_visible", sceneItemVisibleCallback, nullptr);
        signal_handler_disconnect(handler, "item_add", sceneItemAddCallback, nullptr);
        signal_handler_disconnect(handler, "item_remove", sceneItemRemoveCallback, nullptr);
    }
    // A source that is gone can no longer be switched: its filters leave the list.
    if (DataManager::instance().filterDataManager.removeSource(SourceUuid::get(source)))
        pushState(FilterId);
    if (isMediaSource(source))
        MediaSourceManager::instance().handleMediaSourceDestroy(source);
    if (isAudioMixSource(source))
        AudioMixerManager::instance().handleAudioSourceDestroy(source);
}

void SourceManager::handleSourceRename(obs_source_t *source)
{
    // Only inputs matter to the visibility action; a renamed scene, filter or transition stops
    // here. The audio, media and filter tables learn of new names through their own rename
    // callbacks.
    if (source && !stopping() && obs_source_get_type(source) == OBS_SOURCE_TYPE_INPUT)
        pushState(VisibilityId);
}

// Item changes are not stored in a table here, so each one pushes directly, without a test for a
// real change.
void SourceManager::sceneItemVisibleCallback(void *, calldata_t *) { pushState(VisibilityId); }

void SourceManager::sceneItemAddCallback(void *, calldata_t *) { pushState(VisibilityId); }

void SourceManager::sceneItemRemoveCallback(void *, calldata_t *) { pushState(VisibilityId); }

// The parent comes from the data pointer and the filter from the signal. A row is stored under
// both ids, along with both names and the current enabled state.
void SourceManager::filterAddCallback(void *data, calldata_t *cd)
{
    auto *parent = static_cast<obs_source_t *>(data);
    obs_source_t *filter = sourceParam(cd, "filter");
    if (!parent || !filter || stopping())
        return;
    if (DataManager::instance().filterDataManager.add(SourceUuid::get(parent), nameOf(parent), SourceUuid::get(filter),
                                                      nameOf(filter), obs_source_enabled(filter)))
        pushState(FilterId);
    // Renaming and switching are signalled by the filter itself, not by its parent, so these two
    // callbacks go on the filter's own handler.
    if (signal_handler_t *handler = obs_source_get_signal_handler(filter)) {
        // Connected again at every add: disconnect first so a filter added twice reports once.
        signal_handler_disconnect(handler, "rename", filterRenameCallback, filter);
        signal_handler_disconnect(handler, "enable", filterEnableCallback, filter);
        signal_handler_connect(handler, "rename", filterRenameCallback, filter);
        signal_handler_connect(handler, "enable", filterEnableCallback, filter);
    }
}

void SourceManager::filterRemoveCallback(void *data, calldata_t *cd)
{
    auto *parent = static_cast<obs_source_t *>(data);
    obs_source_t *filter = sourceParam(cd, "filter");
    if (!parent || !filter || stopping())
        return;
    // Both ids are needed to name the row; the filter's other details are not looked at.
    if (DataManager::instance().filterDataManager.remove(SourceUuid::get(parent), SourceUuid::get(filter)))
        pushState(FilterId);
}

void SourceManager::filterRenameCallback(void *data, calldata_t *cd)
{
    auto *filter = static_cast<obs_source_t *>(data);
    // The data pointer is only the filter, so the parent half of the key is looked up. A filter
    // attached to no source has no row to change, and the callback ends.
    obs_source_t *parent = filter && !stopping() ? obs_filter_get_parent(filter) : nullptr;
    if (!parent)
        return;
    const QString name = QString::fromUtf8(calldata_string(cd, "new_name"));
    if (DataManager::instance().filterDataManager.rename(SourceUuid::get(parent), SourceUuid::get(filter), name))
        pushState(FilterId);
}

void SourceManager::filterEnableCallback(void *data, calldata_t *cd)
{
    auto *filter = static_cast<obs_source_t *>(data);
    obs_source_t *parent = filter && !stopping() ? obs_filter_get_parent(filter) : nullptr;
    if (!parent)
        return;
    // The new switch state is read from the signal, and a call that changes nothing in the table
    // causes no push.
    if (DataManager::instance().filterDataManager.enable(SourceUuid::get(parent), SourceUuid::get(filter),
                                                         calldata_bool(cd, "enabled")))
        pushState(FilterId);
}

AudioMixerManager &AudioMixerManager::instance()
{
    static AudioMixerManager manager;
    return manager;
}

// Runs from takeUpLater(), once the saved id is in place. The row starts with the current volume
// and mute state, because the signals report only later changes.
void AudioMixerManager::handleAudioSourceCreate(obs_source_t *source, signal_handler_t *handler)
{
    if (!source || !handler || stopping())
        return;
    if (DataManager::instance().audioMixerDataManager.add(SourceUuid::get(source), nameOf(source),
                                                          obs_source_get_volume(source), obs_source_muted(source)))
        pushAudio();
    // The same source can be taken up twice, by signal and by scan. Disconnecting first keeps one
    // connection per callback, and this is done even when add() returned false.
    signal_handler_disconnect(handler, "mute", muteCallback, source);
    signal_handler_disconnect(handler, "volume", volumeCallback, source);
    signal_handler_disconnect(handler, "rename", renameCallback, source);
    signal_handler_connect(handler, "mute", muteCallback, source);
    signal_handler_connect(handler, "volume", volumeCallback, source);
    signal_handler_connect(handler, "rename", renameCallback, source);
}

void AudioMixerManager::handleAudioSourceDestroy(obs_source_t *source)
{
    // handleSourceDestroy() has tested stopping() before it calls here, so only the pointer is
    // checked.
    if (source && DataManager::instance().audioMixerDataManager.remove(SourceUuid::get(source)))
        pushAudio();
}

void AudioMixerManager::muteCallback(void *data, calldata_t *cd)
{
    auto *source = static_cast<obs_source_t *>(data);
    // stopping() comes before the table call in this chain, so after the exit event neither the id
    // nor the table is touched.
    if (source && !stopping() && DataManager::instance().audioMixerDataManager.setMuted(SourceUuid::get(source),
                                                                         calldata_bool(cd, "muted")))
        pushAudio();
}

void AudioMixerManager::volumeCallback(void *data, calldata_t *cd)
{
    auto *source = static_cast<obs_source_t *>(data);
    // The volume is OBS's linear factor, not decibels: 1.0 is 0 dB and 0.5 is about -6 dB.
    if (source && !stopping() && DataManager::instance().audioMixerDataManager.setVolume(SourceUuid::get(source),
                                                                          calldata_float(cd, "volume")))
        pushAudio();
}

void AudioMixerManager::renameCallback(void *data, calldata_t *cd)
{
    auto *source = static_cast<obs_source_t *>(data);
    if (source && !stopping() && DataManager::instance().audioMixerDataManager.rename(SourceUuid::get(source),
                                                                       QString::fromUtf8(calldata_string(cd, "new_name"))))
        pushAudio();
}

namespace {

const QString MediaId = QStringLiteral("com.tavelo.tavelodeck.obsstudio.mediasourcecontrol");

// OBS gives milliseconds; this makes whole seconds and drops the rest, so 90500 becomes 90 and 999
// becomes 0. The division comes before the cast, so the 64-bit value shrinks before it is narrowed
// to int.
int durationOf(obs_source_t *source) { return int(obs_source_media_get_duration(source) / 1000); }

// OBS runs a signal callback on the thread that raises the signal, so this and the media callbacks
// below cannot count on being on the UI thread.
void mediaRename(void *data, calldata_t *cd)
{
    auto *source = static_cast<obs_source_t *>(data);
    if (source && !stopping() && DataManager::instance().mediaSourceDataManager.rename(SourceUuid::get(source),
                                                                        QString::fromUtf8(calldata_string(cd, "new_name"))))
        pushState(MediaId);
}

// A signal callback has no room for an extra argument, so each wrapper fixes the play state number
// for its signal. Started and restart also read the duration again, since a newly opened file may
// have another length.
void mediaStarted(void *data, calldata_t *cd) { MediaSourceManager::updateMediaStateWithDuration(data, cd, 1); }
void mediaRestart(void *data, calldata_t *cd) { MediaSourceManager::updateMediaStateWithDuration(data, cd, 2); }
void mediaPlay(void *data, calldata_t *cd) { MediaSourceManager::updateMediaState(data, cd, 3); }
void mediaPause(void *data, calldata_t *cd) { MediaSourceManager::updateMediaState(data, cd, 4); }
void mediaStopped(void *data, calldata_t *cd) { MediaSourceManager::updateMediaState(data, cd, 5); }
void mediaEnded(void *data, calldata_t *cd) { MediaSourceManager::updateMediaState(data, cd, 6); }

// Pairs each signal name with its callback. handleMediaSourceCreate() walks this table to
// disconnect and connect, so a further signal needs only a new row.
const struct
{
    const char *signal;
    signal_callback_t callback;
} MediaSignals[] = {{"rename", mediaRename},        {"media_started", mediaStarted}, {"media_restart", mediaRestart},
                    {"media_play", mediaPlay},      {"media_pause", mediaPause},     {"media_stopped", mediaStopped},
                    {"media_ended", mediaEnded}};

} // namespace

MediaSourceManager &MediaSourceManager::instance()
{
    static MediaSourceManager manager;
    return manager;
}

void MediaSourceManager::handleMediaSourceCreate(obs_source_t *source, signal_handler_t *handler)
{
    if (!source || !handler || stopping())
        return;
    // The first play state is taken from OBS as it stands, since a source may already be playing
    // when it is taken up; later states come from the wrappers.
    if (DataManager::instance().mediaSourceDataManager.add(SourceUuid::get(source), nameOf(source),
                                                           int(obs_source_media_get_state(source)), durationOf(source)))
        pushState(MediaId);
    for (const auto &entry : MediaSignals) {
        // With a source taken up twice, this leaves one connection for each signal instead of two.
        signal_handler_disconnect(handler, entry.signal, entry.callback, source);
        signal_handler_connect(handler, entry.signal, entry.callback, source);
    }
}

void MediaSourceManager::handleMediaSourceDestroy(obs_source_t *source)
{
    if (source && DataManager::instance().mediaSourceDataManager.remove(SourceUuid::get(source)))
        pushState(MediaId);
}

// The signal data is not used: the source comes from the data pointer and the state from the
// wrapper. Nothing is pushed if setPlayState() returns false.
void MediaSourceManager::updateMediaState(void *data, calldata_t *, int playState)
{
    auto *source = static_cast<obs_source_t *>(data);
    if (source && !stopping() && DataManager::instance().mediaSourceDataManager.setPlayState(SourceUuid::get(source), playState))
        pushState(MediaId);
}

void MediaSourceManager::updateMediaStateWithDuration(void *data, calldata_t *, int playState)
{
    auto *source = static_cast<obs_source_t *>(data);
    // State and duration go in with one call, so a change to both gives a single push and not one
    // for each.
    if (source
        && DataManager::instance().mediaSourceDataManager.setPlayStateAndDuration(SourceUuid::get(source), playState,
                                                                                  durationOf(source)))
        pushState(MediaId);
}
