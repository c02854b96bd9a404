#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include "loopbackservices.h"
#include <testpeer.h>

// Runs the built TaveloDeck offscreen with home, configuration, data and runtime folders of its
// own below a test's folder, so that it never touches the user's.
namespace TaveloProgram {

inline QString path()
{
    return QStringLiteral(TAVELO_BUILD_DIR) + QStringLiteral("/TaveloDeck.app/Contents/MacOS/TaveloDeck");
}

inline bool isBuilt()
{
    return QFileInfo(path()).isExecutable();
}

// Starts the program; early lines go to standard error, so both channels are read as one.
inline void start(QProcess &process, const QString &home, const QStringList &args)
{
    const QDir root(home);
    root.mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(root.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), root.filePath(QStringLiteral("config")));
    loopbackservices::pointAtLoopback(root.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), root.filePath(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), root.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("*.debug=false;tavelo.*.debug=true"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    testpeer::endWithTest(process);
    process.start(path(), args);
}

// Reads the output until it holds text; what is read is appended to seen when given.
inline bool waitForOutput(QProcess &process, const QByteArray &text, int timeoutMs, QByteArray *seen = nullptr)
{
    QByteArray own;
    QByteArray &output = seen ? *seen : own;
    const qsizetype from = output.size();
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        output += process.readAllStandardOutput();
        if (output.indexOf(text, from) >= 0)
            return true;
        if (process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(200);
    }
    return false;
}

} // namespace TaveloProgram
