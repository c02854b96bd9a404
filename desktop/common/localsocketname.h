#pragma once

// Where the suite's named local sockets live. Every end of a local channel (the application, the
// command-line companion, the OBS module) resolves a socket name through here, so both ends of a
// channel always meet in the same folder. Header-only and Qt Core only: the OBS module builds it
// against Qt 5, the rest of the suite against Qt 6.
//
// The folder is the session's runtime folder. Without one, it is a folder of this user's own in
// the temporary folder, never the shared temporary folder itself: there another account could
// take a socket name first and receive what the agents' hooks send, or keep our servers from
// starting. That folder is created closed to everyone else, and it is used only while it is a
// real folder of this user that nobody else can enter.

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

#include <atomic>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#endif

namespace LocalSocketName {

// True when folder is a directory (not a link to one) of this user that no one else may use.
// why gets the reason otherwise.
inline bool isPrivateFolder(const QString &folder, QString *why = nullptr)
{
#if defined(Q_OS_UNIX)
    struct stat info {};
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    QString reason;
    if (!S_ISDIR(info.st_mode))
        reason = QStringLiteral("it is not a folder");
    else if (info.st_uid != ::geteuid())
        reason = QStringLiteral("it belongs to user id %1").arg(qulonglong(info.st_uid));
    else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        reason = QStringLiteral("other users may use it (mode %1)").arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (why)
        *why = reason;
    return reason.isEmpty();
#else
    Q_UNUSED(folder)
    if (why)
        why->clear();
    return true;
#endif
}

// The fallback folder, "tavelo-<user id>" in the temporary folder. Created with mode 0700 when
// missing; empty, with the reason in why, when it cannot be made or is not private.
inline QString privateFolder(QString *why = nullptr)
{
#if defined(Q_OS_UNIX)
    const QString folder = QDir::tempPath() + QStringLiteral("/tavelo-") + QString::number(qulonglong(::geteuid()));
    if (::mkdir(QFile::encodeName(folder).constData(), S_IRWXU) != 0 && errno != EEXIST) {
        if (why)
            *why = QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }
    QString reason;
    if (!isPrivateFolder(folder, &reason)) {
        if (why)
            *why = QStringLiteral("%1: %2").arg(folder, reason);
        return QString();
    }
    return folder;
#else
    Q_UNUSED(why)
    return QDir::tempPath();
#endif
}

// The user's runtime folder, else the private fallback folder; empty when neither can be used,
// so that no socket is created or reached in a place others control.
inline QString runtimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    QString why;
    const QString folder = privateFolder(&why);
    if (folder.isEmpty()) {
        static std::atomic<bool> warned{false};
        if (!warned.exchange(true))
            qWarning("Local sockets are off: no private folder for them (%s)", qPrintable(why));
    }
    return folder;
}

// The full path a QLocalServer listens on and a QLocalSocket connects to for `name`. A name that
// is already absolute is kept as it is. Empty when there is no usable folder: listening on and
// connecting to an empty name fail.
inline QString path(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')))
        return name;
    const QString folder = runtimeFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QLatin1Char('/') + name;
}

// The id under which TaveloDeck runs as a single instance.
inline QString applicationInstanceId()
{
    return QStringLiteral("tavelodeck{F1112C84-4DB6-4843-8D35-1A042F779941}");
}

// The single-instance channel of the application with `id`, one per user: its socket, and with
// ".lock" appended its lock file. Whoever answers on it is that application, running.
inline QString singleInstancePath(const QString &id)
{
#if defined(Q_OS_UNIX)
    const qulonglong user = qulonglong(::getuid());
#else
    const qulonglong user = 0;
#endif
    const QByteArray key = id.toUtf8() + '-' + QByteArray::number(user);
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    return path(QStringLiteral("tavelo-single-") + hash);
}

} // namespace LocalSocketName
