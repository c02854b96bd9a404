/*
 * Runs a pulseaudio process whose home, runtime directory and socket lie in a temporary directory,
 * and points the test process at it through PULSE_SERVER. start() returns true once the socket
 * exists and pactl has set the default sink; on failure it fills in the error text. The destructor
 * ends the process before the directory goes. writeTone() needs no server and makes the WAV files
 * to play.
 */
#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <memory>

#include <signal.h>

#include <testpeer.h>

// A private PulseAudio server whose outputs are null sinks, so sounds really play (and take their
// real time) on a machine without a sound card. Start it before the first use of Qt Multimedia:
// PULSE_SERVER is read when the audio service comes up.
class NullAudioSink
{
public:
    // Two sinks, "TaveloNullA" (the default) and "TaveloNullB".
    bool start(QString *error)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (daemon.isEmpty()) {
            *error = QStringLiteral("pulseaudio is not installed (scripts/install-deps installs it)");
            return false;
        }
        m_dir = std::make_unique<QTemporaryDir>();
        // The socket accepts clients without authentication, so the directory's permissions are
        // what keeps other users away from it.
        QFile::setPermissions(m_dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_socket = m_dir->filePath(QStringLiteral("native"));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir->path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir->path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir->filePath(QStringLiteral("config")));
        // An inherited value would name some other server.
        env.remove(QStringLiteral("PULSE_SERVER"));
        m_daemon.setProcessEnvironment(env);
        m_daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test killed at its time-out never reaches the destructor; the daemon must not outlive it
        // and answer the next run's clients.
        testpeer::endWithTest(m_daemon, SIGTERM);
        // -n skips the default start-up script, so just the modules given here are loaded. Without
        // daemonizing, the server stays the child that m_daemon watches and ends, and the idle
        // time of -1 keeps it up while no client is connected.
        m_daemon.start(daemon, {
            QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
            QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"),
            QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=%1").arg(m_socket),
            QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=tvnull_a sink_properties=device.description=TaveloNullA"),
            QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=tvnull_b sink_properties=device.description=TaveloNullB"),
        });
        if (!m_daemon.waitForStarted(10000)) {
            *error = QStringLiteral("pulseaudio did not start: ") + m_daemon.errorString();
            return false;
        }
        QElapsedTimer waited;
        waited.start();
        // A started process does not yet listen: the socket appears when its module has loaded.
        // Polls every 50 ms and gives up after 20 s, or earlier once the process no longer counts
        // as running.
        while (!QFileInfo::exists(m_socket)) {
            if (waited.elapsed() > 20000 || m_daemon.state() != QProcess::Running) {
                *error = QStringLiteral("pulseaudio did not open its socket");
                return false;
            }
            QThread::msleep(50);
        }
        qputenv("PULSE_SERVER", "unix:" + m_socket.toLocal8Bit());
        // pactl takes the sink name, while Qt lists the outputs by their description, TaveloNullA.
        if (!pactl({QStringLiteral("set-default-sink"), QStringLiteral("tvnull_a")})) {
            *error = QStringLiteral("pactl could not choose the default sink");
            return false;
        }
        return true;
    }

    // Runs pactl against this server.
    bool pactl(const QStringList &arguments)
    {
        // Needs the socket path that start() sets. A pactl that cannot be started, takes over 20
        // s, crashes or exits with a non-zero code gives false.
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + m_socket);
        process.setProcessEnvironment(env);
        process.start(QStringLiteral("pactl"), arguments);
        return process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit
               && process.exitCode() == 0;
    }

    ~NullAudioSink()
    {
        if (m_daemon.state() != QProcess::NotRunning) {
            // Asks first and kills after 5 s; the last wait collects the killed process.
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
            m_daemon.waitForFinished(5000);
        }
    }

    // A mono 16-bit tone of the given length, as a WAV file.
    static bool writeTone(const QString &path, double seconds)
    {
        const quint32 rate = 8000;
        // A fraction of a frame is dropped. For 2.6 s this gives 20800 frames, or 41600 bytes of
        // samples.
        const quint32 frames = quint32(seconds * rate);
        QByteArray samples;
        samples.reserve(int(frames * 2));
        for (quint32 i = 0; i < frames; ++i) {
            // 0.3 radians a frame at 8000 frames a second is a tone of about 382 Hz, far below
            // full scale.
            const qint16 value = qint16(3000 * std::sin(i * 0.3));
            samples.append(char(value & 0xff));
            samples.append(char((value >> 8) & 0xff));
        }
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QDataStream out(&file);
        // WAV numbers are little-endian, while QDataStream writes big-endian by default.
        out.setByteOrder(QDataStream::LittleEndian);
        out.writeRawData("RIFF", 4);
        // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
        // for the data header make 36. The 2.6 s tone gives 41636.
        out << quint32(36 + samples.size());
        out.writeRawData("WAVEfmt ", 8);
        // Chunk length, PCM, one channel, frame rate, bytes per second, bytes per frame, bits per
        // sample.
        out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
        out.writeRawData("data", 4);
        out << quint32(samples.size());
        out.writeRawData(samples.constData(), samples.size());
        // Writes are buffered, so a full disk may show only here.
        return file.flush();
    }

private:
    // Declared before m_daemon and so destroyed after it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_socket;
    QProcess m_daemon;
};
