#pragma once

#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QObject>
#include <QString>

#include <atomic>

class QAudioOutput;
class QVariantAnimation;

// Plays one sound file for one sound action: a volume in whole percent, optional fade-in and
// fade-out ramps, an output device chosen by name or following the system default, and a press
// behaviour (toggle or restart). Lives in the GUI thread; requestPlay and requestStop may be
// called from any thread and queue their work onto it.
class SoundPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int volume READ volume WRITE setVolumeEx)

public:
    // Values of the action's "PlayMode" parameter.
    enum PlayMode { PlayStop = 0, PlayRestart = 1 };
    // Values of the action's "FadeMode" parameter.
    enum FadeMode { FadeNone = 0, FadeIn = 1, FadeOut = 2, FadeInOut = 3 };

    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    void setFile(const QString &path);
    QString file() const { return m_file; }
    void setPlayMode(int mode);
    int playMode() const { return m_playMode; }
    void setFadeMode(int mode, int seconds);
    int fadeMode() const { return m_fadeMode; }
    int fadeDuration() const { return m_fadeDuration; }

    // The set volume in percent (0..100). A running fade moves only the output's level, so this
    // stays the volume the user chose.
    void setVolume(int percent);
    void setVolumeEx(int percent, bool = false);
    void volumeUp();
    void volumeDown();
    int volume() const { return m_volume; }
    // The level the output plays at right now, 0..1 (below volume() while a fade runs).
    float outputVolume() const;

    // "default" follows the system's default output; any other text selects the first output
    // whose description equals it and keeps the previous device when none does.
    void setOutputDevice(const QString &name);
    QString outputDeviceName() const { return m_deviceName; }
    QAudioDevice outputDevice() const { return m_device; }

    bool isPlaying() const { return m_isPlaying; }

    void requestPlay();
    void requestStop(bool destroy);

    void play();
    void stop();
    // Stops at once, without fade, and deletes the player through the event loop. Idempotent.
    void destroy();

signals:
    void playProgress(qint64 progress, qint64 total);
    void finished();
    void sigPlay();

private:
    void applyVolume(int percent);
    void setOutputLevel(int percent);
    void releaseAnimations();

    QMediaPlayer m_player;
    QAudioOutput *m_output = nullptr;
    QAudioDevice m_device;
    QString m_deviceName;
    int m_playMode = PlayStop;
    int m_fadeMode = FadeNone;
    int m_fadeDuration = 0;
    int m_volume = 100;
    QString m_file;
    qint64 m_duration = 0;
    std::atomic<bool> m_isPlaying{false};
    QVariantAnimation *m_animation = nullptr;
    QVariantAnimation *m_animationEnd = nullptr;
    bool m_destroyed = false;
    QMediaDevices m_mediaDevices;
    int m_lastProgress = 0;
};
