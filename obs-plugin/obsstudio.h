#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>

#include "obseventcontext.h"

// The command handlers of the OBS actions. Each rewrites the message in place (its "param" with
// results and state); the dispatcher sends what the handler leaves. They run on OBS's UI thread.
// Adds a chapter to the running recording; does nothing without one, while paused, or where OBS
// has no such procedure.
void obs_recording_add_chapter(const char *name);

// What a media key does to a source in a given state.
enum class MediaAction { None, Resume, Pause, Stop, Restart };

class ObsStudio : public QObject
{
    Q_OBJECT

public:
    explicit ObsStudio(QObject *parent = nullptr) : QObject(parent) {}

    static QJsonObject getParam(const QJsonObject &envelope);
    // The command number of a message ("msgtype").
    static int msgtypeOf(const QJsonObject &envelope);
    static void setParam(QJsonObject &envelope, const QJsonObject &param);

    // Outputs and modes.
    static void record(QJsonObject &envelope);
    static void recordPause(QJsonObject &envelope);
    static void stream(QJsonObject &envelope);
    static void virtualCam(QJsonObject &envelope);
    static void replayBuffer(QJsonObject &envelope);
    static void replayBufferSave(QJsonObject &envelope);
    static void studioMode(QJsonObject &envelope);
    static void screenshot(QJsonObject &envelope);

    // Scenes, scene collections and profiles.
    static void scene(QJsonObject &envelope);
    static void sceneCollection(QJsonObject &envelope);
    static void profile(QJsonObject &envelope);

    // Scene items: every scene with its items, and showing or hiding one.
    static void sourceVisibility(QJsonObject &envelope);
    static void getSourceItems(char **names, QJsonArray &scenes);
    static void getSourceItems(QJsonArray &scenes);

    // Transitions: the studio-mode transition, and choosing the current transition.
    static void transition(QJsonObject &envelope);
    static void sceneTransition(QJsonObject &envelope);

    // Media sources: play, pause, stop, restart; the list with play state and elapsed seconds.
    static void mediaSourceControl(QJsonObject &envelope);
    static int getMediaPlayProgress(const QString &sourceUuid);
    // The command table: OBS's media state, the key's forced command and its play mode.
    static MediaAction mediaAction(int state, ObsMediaCommand command, int playMode);

    // Chapter marks in the running recording.
    static void addChapter(QJsonObject &envelope);

    // Filters.
    static void filter(QJsonObject &envelope);

    // The audio mixer: levels travel as OBS's linear multiplier; -96 dB stands for silence.
    static void audioMixer(QJsonObject &envelope);
    static void audioMixerVolume(QJsonObject &envelope);
    static double toDBFS(double multiplier);
    static double fromDBFS(double db);
    // The multiplier after a step in decibels, between silence and +26 dB.
    static double steppedVolume(double multiplier, double stepDb);
};
