#pragma once

// Where the suite's named local sockets live. Every end of a local channel (the application, the
// command-line companion, the OBS module) resolves a socket name through here, so both ends of a
// channel always meet in the same folder. Header-only and Qt Core only: the OBS module builds it
// against Qt 5, the rest of the suite against Qt 6.

#include <QDir>
#include <QFileInfo>
#include <QString>

namespace LocalSocketName {

// The user's runtime folder, else the temporary folder.
inline QString runtimeFolder()
{
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QFileInfo(dir).isDir())
        dir = QDir::tempPath();
    return dir;
}

// The full path a QLocalServer listens on and a QLocalSocket connects to for `name`. A name that
// is already absolute is kept as it is.
inline QString path(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    return runtimeFolder() + QLatin1Char('/') + name;
}

} // namespace LocalSocketName
