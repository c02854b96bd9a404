#include "soundplayer.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QUrl>
#include <QVariantAnimation>

Q_LOGGING_CATEGORY(lcSound, "tavelo.action.sound")

namespace {

int clampPercent(int percent)
{
    return qBound(0, percent, 100);
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
    , m_output(new QAudioOutput(this))
    , m_animation(new QVariantAnimation(this))
    , m_animationEnd(new QVariantAnimation(this))
{
    m_player.setAudioOutput(m_output);
    m_output->setVolume(m_volume * 0.01f);

    connect(&m_player, &QMediaPlayer::positionChanged, this, [this](qint64 positionMs) {
        const int seconds = int(qRound64(positionMs / 1000.0));
        if (seconds > m_lastProgress) {
            m_lastProgress = seconds;
            emit playProgress(seconds, m_duration);
        }
    }, Qt::DirectConnection);
    connect(&m_player, &QMediaPlayer::durationChanged, this, [this](qint64 durationMs) {
        m_lastProgress = 0;
        m_duration = qRound64(durationMs / 1000.0);
    });
    connect(&m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        if (state != QMediaPlayer::StoppedState)
            return;
        m_lastProgress = 0;
        emit finished();
        m_isPlaying = false;
    });
    connect(&m_mediaDevices, &QMediaDevices::audioOutputsChanged, this, [this] {
        if (m_deviceName != QLatin1String("default"))
            return;
        if (QMediaDevices::defaultAudioOutput().description() != m_device.description())
            setOutputDevice(m_deviceName);
    });

    // The ramps move only the output's level: the set volume stays what volume() reports and what
    // the next fade-in climbs to.
    QPointer<SoundPlayer> self(this);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [self](const QVariant &value) {
        if (!self || !self->m_animation)
            return;
        const int level = clampPercent(value.toInt());
        qCDebug(lcSound) << "m_animation::valueChanged " << level << self->m_animation->startValue()
                         << self->m_animation->endValue();
        self->setOutputLevel(level);
    });
    connect(m_animationEnd, &QVariantAnimation::valueChanged, this, [self](const QVariant &value) {
        if (!self || !self->m_animationEnd)
            return;
        const int level = clampPercent(value.toInt());
        qCDebug(lcSound) << "m_animationEnd::valueChanged " << level << self->m_animationEnd->startValue()
                         << self->m_animationEnd->endValue();
        self->setOutputLevel(level);
    });
    connect(m_animationEnd, &QVariantAnimation::finished, this, [self] {
        qCDebug(lcSound) << "m_animationEnd::finished enter";
        if (self && !self->m_destroyed)
            self->m_player.stop();
        qCDebug(lcSound) << "m_animationEnd::finished stop";
    });
}

SoundPlayer::~SoundPlayer()
{
    releaseAnimations();
    if (!m_destroyed) {
        m_destroyed = true;
        m_player.stop();
    }
}

void SoundPlayer::setFile(const QString &path)
{
    if (path == m_file)
        return;
    m_file = path;
    m_player.setSource(QUrl::fromLocalFile(path));
}

void SoundPlayer::setPlayMode(int mode)
{
    m_playMode = mode;
}

void SoundPlayer::setFadeMode(int mode, int seconds)
{
    m_fadeMode = mode;
    m_fadeDuration = seconds;
}

void SoundPlayer::setVolume(int percent)
{
    if (m_animation && m_animation->state() == QAbstractAnimation::Running)
        m_animation->stop();
    applyVolume(percent);
}

void SoundPlayer::setVolumeEx(int percent, bool)
{
    applyVolume(percent);
}

void SoundPlayer::volumeUp()
{
    if (m_volume < 100)
        applyVolume(m_volume + 1);
}

void SoundPlayer::volumeDown()
{
    if (m_volume > 0)
        applyVolume(m_volume - 1);
}

float SoundPlayer::outputVolume() const
{
    return m_output->volume();
}

void SoundPlayer::applyVolume(int percent)
{
    m_volume = clampPercent(percent);
    setOutputLevel(m_volume);
}

void SoundPlayer::setOutputLevel(int percent)
{
    m_output->setVolume(percent * 0.01f);
}

void SoundPlayer::setOutputDevice(const QString &name)
{
    m_deviceName = name;
    if (name == QLatin1String("default")) {
        m_device = QMediaDevices::defaultAudioOutput();
        m_output->setDevice(m_device);
        return;
    }
    const QList<QAudioDevice> outputs = QMediaDevices::audioOutputs();
    for (const QAudioDevice &device : outputs) {
        if (device.description() != name)
            continue;
        if (device != m_device) {
            m_device = device;
            m_output->setDevice(m_device);
        }
        return;
    }
}

void SoundPlayer::requestPlay()
{
    if (m_playMode == PlayRestart) {
        QMetaObject::invokeMethod(this, [this] {
            m_player.stop();
            m_player.setPosition(0);
            play();
        }, Qt::QueuedConnection);
    } else if (m_playMode == PlayStop) {
        if (m_isPlaying)
            QMetaObject::invokeMethod(this, [this] { stop(); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, [this] { play(); }, Qt::QueuedConnection);
    }
}

void SoundPlayer::requestStop(bool destroy)
{
    if (destroy)
        QMetaObject::invokeMethod(this, [this] { this->destroy(); }, Qt::QueuedConnection);
    else
        QMetaObject::invokeMethod(this, [this] { stop(); }, Qt::QueuedConnection);
}

void SoundPlayer::play()
{
    m_lastProgress = 0;
    if (m_file.isEmpty())
        return;

    // A fade-out still running belongs to the playback this press replaces: whatever the fade
    // mode, it must neither report its end nor stop the new playback, and it must not leave the
    // output at its lowered level.
    if (m_animationEnd && m_animationEnd->state() != QAbstractAnimation::Stopped) {
        const QSignalBlocker blocker(m_animationEnd);
        m_animationEnd->stop();
    }
    if ((m_fadeMode == FadeIn || m_fadeMode == FadeInOut) && m_animation) {
        m_animation->stop();
        m_animation->setStartValue(0);
        m_animation->setEndValue(m_volume);
        m_animation->setDuration(m_fadeDuration * 1000);
        setOutputLevel(0);
        m_animation->start();
    } else {
        setOutputLevel(m_volume);
    }

    m_player.setPosition(0);
    m_player.play();
    m_isPlaying = true;
    emit sigPlay();
}

void SoundPlayer::stop()
{
    if ((m_fadeMode == FadeOut || m_fadeMode == FadeInOut) && m_animationEnd) {
        if (m_animation)
            m_animation->stop();
        m_animationEnd->stop();
        m_animationEnd->setStartValue(qRound(m_output->volume() * 100.0f));
        m_animationEnd->setEndValue(0);
        m_animationEnd->setDuration(m_fadeDuration * 1000);
        m_animationEnd->start();
    } else {
        m_player.stop();
    }
    qCDebug(lcSound) << "SoundPlayer::stop Current thread:" << QThread::currentThread()
                     << "Main thread:" << QCoreApplication::instance()->thread();
    m_isPlaying = false;
}

void SoundPlayer::releaseAnimations()
{
    if (m_animation) {
        m_animation->stop();
        m_animation->disconnect(this);
        delete m_animation;
        m_animation = nullptr;
    }
    if (m_animationEnd) {
        m_animationEnd->stop();
        m_animationEnd->disconnect(this);
        delete m_animationEnd;
        m_animationEnd = nullptr;
    }
}

void SoundPlayer::destroy()
{
    releaseAnimations();
    if (!m_destroyed) {
        m_player.stop();
        deleteLater();
        m_destroyed = true;
    }
}
