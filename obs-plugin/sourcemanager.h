#pragma once

#include <obs.h>

#include <QObject>

// Watches every OBS source once: scene-item signals of scenes and groups, filter signals of
// every source, and the hand-over of audio sources to their tracker. Its callbacks run on
// libobs's threads; they only change tables under their locks and ask for pushes, which the
// dispatcher runs on the UI thread.
class SourceManager : public QObject
{
    Q_OBJECT

public:
    static SourceManager &instance();

    void scanExistingSources();
    void handleSourceCreate(obs_source_t *source);
    void handleSourceDestroy(obs_source_t *source);
    void handleSourceRename(obs_source_t *source);

    void handleSceneSource(obs_source_t *source, signal_handler_t *handler);
    void handleFilterSource(obs_source_t *source, signal_handler_t *handler);
    static bool isMediaSource(obs_source_t *source);
    void handleMediaSource(obs_source_t *source, signal_handler_t *handler);
    static bool isAudioMixSource(obs_source_t *source);
    void handleAudioMixSource(obs_source_t *source, signal_handler_t *handler);

    static void sceneItemVisibleCallback(void *data, calldata_t *cd);
    static void sceneItemAddCallback(void *data, calldata_t *cd);
    static void sceneItemRemoveCallback(void *data, calldata_t *cd);
    static void filterAddCallback(void *data, calldata_t *cd);
    static void filterRemoveCallback(void *data, calldata_t *cd);
    static void filterRenameCallback(void *data, calldata_t *cd);
    static void filterEnableCallback(void *data, calldata_t *cd);

private:
    SourceManager() = default;
};

// The audio sources' volume, mute and name, kept in the data tables and pushed on every change.
class AudioMixerManager : public QObject
{
    Q_OBJECT

public:
    static AudioMixerManager &instance();

    void handleAudioSourceCreate(obs_source_t *source, signal_handler_t *handler);
    void handleAudioSourceDestroy(obs_source_t *source);

    static void muteCallback(void *data, calldata_t *cd);
    static void volumeCallback(void *data, calldata_t *cd);
    static void renameCallback(void *data, calldata_t *cd);

private:
    AudioMixerManager() = default;
};

// The media sources' play state, duration and elapsed time, pushed on every change.
class MediaSourceManager : public QObject
{
    Q_OBJECT

public:
    static MediaSourceManager &instance();

    void handleMediaSourceCreate(obs_source_t *source, signal_handler_t *handler);
    void handleMediaSourceDestroy(obs_source_t *source);

    static void updateMediaState(void *source, calldata_t *data, int playState);
    static void updateMediaStateWithDuration(void *source, calldata_t *data, int playState);

private:
    MediaSourceManager() = default;
};
