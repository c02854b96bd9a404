#include "process_file.h"

#include "board.h"
#include "link_log.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

namespace {
constexpr int kToolTimeoutMs = 30000;
// What one archive may unpack to; a small package that expands beyond it would fill the board.
constexpr qint64 kMaxUnpackedBytes = 512LL * 1024 * 1024;

struct ToolResult
{
    bool ok = false;
    QByteArray out;
    QByteArray err;
};

ToolResult runUnzip(const QStringList &arguments)
{
    ToolResult result;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice()); // an encrypted entry must not wait for a password
    process.start(QStringLiteral("unzip"), arguments);
    if (!process.waitForFinished(kToolTimeoutMs)) {
        qCDebug(lcDeckLink) << "unzip fail:" << process.errorString();
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    if (!result.err.isEmpty())
        qCDebug(lcDeckLink) << "unzip fail:" << result.err;
    result.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!result.ok)
        qCDebug(lcDeckLink) << "unzip fail: exit code" << process.exitCode();
    return result;
}

bool entriesAreSafe(const QString &zip)
{
    const ToolResult names = runUnzip({QStringLiteral("-Z1"), zip});
    if (!names.ok)
        return false;
    for (const QByteArray &raw : names.out.split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString reason = ProcessFile::unsafeEntryReason(QString::fromUtf8(raw));
        if (!reason.isEmpty()) {
            qCWarning(lcDeckLink) << "refused archive entry" << raw << reason;
            return false;
        }
    }
    // zipinfo's listing shows a symbolic link with the type letter "l".
    const ToolResult listing = runUnzip({QStringLiteral("-Z"), zip});
    if (!listing.ok)
        return false;
    static const QRegularExpression link(QStringLiteral("^l[rwxsStT-]{9}\\s"));
    static const QRegularExpression summary(QStringLiteral("^\\d+ files?, (\\d+) bytes uncompressed"));
    for (const QByteArray &line : listing.out.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (link.match(text).hasMatch()) {
            qCWarning(lcDeckLink) << "refused archive entry, symbolic link:" << line;
            return false;
        }
        const QRegularExpressionMatch total = summary.match(text);
        if (total.hasMatch() && total.captured(1).toLongLong() > kMaxUnpackedBytes) {
            qCWarning(lcDeckLink) << "refused archive, unpacks to" << total.captured(1) << "bytes";
            return false;
        }
    }
    return true;
}

bool holdsSymlink(const QString &folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isSymLink())
            return true;
    }
    return false;
}

// Replaces the content of target with the content of staging.
bool swapIn(const QString &staging, const QString &target)
{
    const QString clean = QDir::cleanPath(target);
    const QString aside = clean + QStringLiteral(".old");
    QDir(aside).removeRecursively();
    if (QDir().rename(clean, aside) && QDir().rename(staging, clean)) {
        QDir(aside).removeRecursively();
        return true;
    }
    if (QFileInfo::exists(aside) && !QFileInfo::exists(clean))
        QDir().rename(aside, clean);
    // A folder that cannot be renamed (a mount point): replace its entries one by one.
    QDir targetDir(clean);
    for (const QFileInfo &entry : targetDir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(entry.absoluteFilePath()).removeRecursively()
                                                                 : QFile::remove(entry.absoluteFilePath());
        if (!removed) {
            qCWarning(lcDeckLink) << "unzip fail: cannot empty" << clean;
            return false;
        }
    }
    for (const QFileInfo &entry : QDir(staging).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (!QDir().rename(entry.absoluteFilePath(), clean + QLatin1Char('/') + entry.fileName())) {
            qCWarning(lcDeckLink) << "unzip fail: cannot move" << entry.fileName() << "into" << clean;
            return false;
        }
    }
    return true;
}
}

bool ProcessFile::createDirectory(const QString &path)
{
    if (QFileInfo(path).isDir())
        return true;
    qCDebug(lcDeckLink) << "Folder doesn't exist. Creating...";
    if (QDir().mkpath(path)) {
        qCDebug(lcDeckLink) << "Folder created successfully.";
        return true;
    }
    qCDebug(lcDeckLink) << "Failed to create folder.";
    return false;
}

bool ProcessFile::write(QFile &file, const char *data, unsigned int length)
{
    if (!file.open(QIODevice::ReadWrite | QIODevice::Append)) {
        qCDebug(lcDeckLink) << "write" << "open failed " << file.fileName();
        return false;
    }
    const qint64 written = file.write(data, qint64(length));
    file.close();
    return written == qint64(length) && file.error() == QFileDevice::NoError;
}

void ProcessFile::deleteDirectoryContents(const QString &path)
{
    QDir dir(path);
    if (!dir.exists()) {
        qCDebug(lcDeckLink) << "Directory does not exist:" << path;
        return;
    }
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::System)) {
        if (!QFile::remove(file.absoluteFilePath()))
            qCDebug(lcDeckLink) << "Failed to remove file:" << file.absoluteFilePath();
    }
    for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!sub.isSymLink())
            deleteDirectoryContents(sub.absoluteFilePath());
    }
}

QStringList ProcessFile::fileList(const QString &path)
{
    QDir dir(path);
    if (!dir.exists()) {
        qCDebug(lcDeckLink) << "The directory does not exist:" << path;
        return {};
    }
    QStringList files;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir())
            files += fileList(entry.absoluteFilePath());
        else
            files.append(entry.absoluteFilePath());
    }
    return files;
}

QString ProcessFile::unsafeEntryReason(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (name.startsWith(QLatin1Char('/')))
        return QStringLiteral("absolute path");
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("backslash");
    if (name.size() > 1 && name.at(1) == QLatin1Char(':'))
        return QStringLiteral("drive letter");
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return QStringLiteral("parent folder");
    }
    return {};
}

bool ProcessFile::decompressionZipFile(const QString &zip, const QString &folder)
{
    if (zip.isEmpty() || folder.isEmpty() || !QFileInfo(zip).isFile() || !QFileInfo(folder).isDir())
        return false;
    if (!entriesAreSafe(zip))
        return false;
    const QString clean = QDir::cleanPath(folder);
    const QFileInfo target(clean);
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
    if (!staging.isValid()) {
        qCDebug(lcDeckLink) << "unzip fail: no staging folder beside" << clean;
        return false;
    }
    if (!runUnzip({QStringLiteral("-o"), QStringLiteral("-q"), zip, QStringLiteral("-d"), staging.path()}).ok)
        return false;
    if (holdsSymlink(staging.path())) {
        qCWarning(lcDeckLink) << "unzip fail: archive unpacked a symbolic link:" << zip;
        return false;
    }
    QFile::setPermissions(staging.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    return swapIn(staging.path(), clean);
}

bool ProcessFile::decompressionZipFileS(const QString &zip, const QString &folder)
{
    if (zip.isEmpty() || folder.isEmpty() || !QFileInfo(zip).isFile())
        return false;
    if (!createDirectory(folder))
        return false;
    if (!zip.startsWith(QLatin1Char(':')))
        return decompressionZipFile(zip, folder);
    // The unzip tool reads real files: copy the compiled-in package out first.
    QFile resource(zip);
    QTemporaryFile copy(QDir::cleanPath(folder) + QStringLiteral(".zip-XXXXXX"));
    if (!resource.open(QIODevice::ReadOnly) || !copy.open()) {
        qCDebug(lcDeckLink) << "unzip fail: cannot read" << zip;
        return false;
    }
    if (copy.write(resource.readAll()) != resource.size() || !copy.flush()) {
        qCDebug(lcDeckLink) << "unzip fail: cannot copy" << zip;
        return false;
    }
    return decompressionZipFile(copy.fileName(), folder);
}

QStringList ProcessFile::wallpaperUrl()
{
    const QString folder = Board::path(QStringLiteral("/data/wallpaper"));
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files,
                                                     QDir::Name | QDir::IgnoreCase);
    QStringList urls;
    for (const QString &name : names)
        urls.append(folder + QLatin1Char('/') + name);
    if (urls.isEmpty())
        urls.append(QStringLiteral(":/resource/icon/wallpaper.png"));
    return urls;
}
