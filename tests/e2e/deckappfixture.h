#pragma once

// The two real programs of an end-to-end run: the deck program on a board root of its own,
// serving its simulated link behind a tap, and the desktop application over a data root of its
// own that looks for simulated decks where the tap stands.

#include "decklinktap.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <QStringList>
#include <QTemporaryDir>

namespace decktap {

struct DeckAppRun
{
    QString root;   // everything of the run lies below it
    QString board;  // the deck's board root
    QString data;   // XDG_DATA_HOME of the application: the data root is data + "/Tavelo/TaveloDeck/"
    QString decks;  // where the application looks for simulated decks

    explicit DeckAppRun(const QString& folder)
        : root(folder), board(folder + QStringLiteral("/board")), data(folder + QStringLiteral("/share")),
          decks(folder + QStringLiteral("/decks"))
    {
    }

    QString dataRoot() const { return data + QStringLiteral("/Tavelo/TaveloDeck/"); }

    // The board root of a deck with the serial: kernel command line and backlight.
    bool prepare(const QString& serial) const
    {
        for (const QString& folder : {board + QStringLiteral("/info"), board + QStringLiteral("/sys/class/backlight/backlight"),
                                      board + QStringLiteral("/userdata"), decks, root + QStringLiteral("/run"),
                                      root + QStringLiteral("/home"), root + QStringLiteral("/tmp")}) {
            if (!QDir().mkpath(folder))
                return false;
        }
        QFile(root + QStringLiteral("/run")).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const auto write = [](const QString& path, const QByteArray& bytes) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
        };
        return write(board + QStringLiteral("/info/cmdline"), "console=ttyS0 androidboot.serialno=" + serial.toUtf8() + " rootwait\n")
            && write(board + QStringLiteral("/sys/class/backlight/backlight/max_brightness"), "255\n")
            && write(board + QStringLiteral("/sys/class/backlight/backlight/brightness"), "255\n");
    }

    // Starts the deck program on its own link socket and the tap in front of it.
    bool startDeck(QProcess& deck, LinkTap& tap, const QString& program, const QString& serial,
                   const QString& platform = QStringLiteral("offscreen")) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
        deck.setProcessEnvironment(env);
        deck.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        const QString link = root + QStringLiteral("/deck-link.sock");
        deck.start(program, {QStringLiteral("--board-root"), board, QStringLiteral("--link"), link, QStringLiteral("--no-rotate")});
        if (!deck.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(link) && waited.elapsed() < 10000)
            QThread::msleep(50);
        return QFile::exists(link) && tap.start(decks + QLatin1Char('/') + serial + QStringLiteral(".sock"), link);
    }

    // Starts the application with the run's data root, its log lines on standard output.
    bool startApp(QProcess& app, const QString& program, const QString& loggingRules) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
        env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("TAVELODECK_SIMULATED_DECKS"), decks);
        env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
        env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        app.setProcessEnvironment(env);
        app.setProcessChannelMode(QProcess::ForwardedChannels);
        app.start(program, {QStringLiteral("--NOCOUNT"), QStringLiteral("--log")});
        return app.waitForStarted();
    }

    // Ends both programs, the application first.
    static void stop(QProcess& app, QProcess& deck, LinkTap& tap)
    {
        for (QProcess* process : {&app, &deck}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(10000))
                process->kill();
        }
        tap.stop();
    }
};

} // namespace decktap
