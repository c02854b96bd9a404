#include "process_file.h"

#include "board.h"
#include "link_log.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <optional>

namespace {
constexpr int kToolTimeoutMs = 30000;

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

// The archive's entry names as the unzip tool sees them, or none when an entry is refused. The
// listing shows a control character as '^' and a letter, so such a name is refused as well.
std::optional<QStringList> safeEntries(const QString &zip, qint64 limit)
{
    const ToolResult names = runUnzip({QStringLiteral("-Z1"), zip});
    if (!names.ok)
        return std::nullopt;
    static const QRegularExpression shownControl(QStringLiteral("\\^[@-_?]"));
    QStringList entries;
    for (const QByteArray &raw : names.out.split('\n')) {
        if (raw.isEmpty())
            continue;
        const QString name = QString::fromUtf8(raw);
        QString reason = ProcessFile::unsafeEntryReason(name);
        if (reason.isEmpty() && shownControl.match(name).hasMatch())
            reason = QStringLiteral("control character");
        if (!reason.isEmpty()) {
            qCWarning(lcDeckLink) << "refused archive entry" << raw << reason;
            return std::nullopt;
        }
        if (!entries.contains(name))
            entries.append(name);
    }
    // zipinfo's listing shows a symbolic link with the type letter "l".
    const ToolResult listing = runUnzip({QStringLiteral("-Z"), zip});
    if (!listing.ok)
        return std::nullopt;
    static const QRegularExpression link(QStringLiteral("^l[rwxsStT-]{9}\\s"));
    static const QRegularExpression summary(QStringLiteral("^\\d+ files?, (\\d+) bytes uncompressed"));
    for (const QByteArray &line : listing.out.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (link.match(text).hasMatch()) {
            qCWarning(lcDeckLink) << "refused archive entry, symbolic link:" << line;
            return std::nullopt;
        }
        // The declared total turns an honest large archive away before anything is written; the
        // bytes really written are counted while unpacking.
        const QRegularExpressionMatch total = summary.match(text);
        if (total.hasMatch() && total.captured(1).toLongLong() > limit) {
            qCWarning(lcDeckLink) << "refused archive, unpacks to" << total.captured(1) << "bytes";
            return std::nullopt;
        }
    }
    return entries;
}

// unzip takes the names after the archive as wildcard patterns: match this one name only.
QString literalEntry(const QString &name)
{
    QString pattern;
    for (const QChar c : name) {
        if (c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[') || c == QLatin1Char(']'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

enum class EntryResult { Written, Failed, OverLimit };

// Streams one entry out of the archive into path, counting every byte against budget, so an entry
// that inflates beyond the size it declares is stopped at the limit instead of filling the disk.
EntryResult unpackEntry(const QString &zip, const QString &name, const QString &path, qint64 &budget,
                        const QDeadlineTimer &deadline)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcDeckLink) << "unzip fail: cannot write" << path << out.errorString();
        return EntryResult::Failed;
    }
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice()); // an encrypted entry must not wait for a password
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, literalEntry(name)});
    auto stop = [&process] {
        process.kill();
        process.waitForFinished(1000);
    };
    for (;;) {
        while (process.bytesAvailable() > 0) {
            const QByteArray block = process.read(64 * 1024);
            if (block.size() > budget) {
                stop();
                return EntryResult::OverLimit;
            }
            budget -= block.size();
            if (out.write(block) != block.size()) {
                qCWarning(lcDeckLink) << "unzip fail: cannot write" << path << out.errorString();
                stop();
                return EntryResult::Failed;
            }
        }
        if (process.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired()) {
            qCWarning(lcDeckLink) << "unzip fail: not finished in" << kToolTimeoutMs << "ms";
            stop();
            return EntryResult::Failed;
        }
        process.waitForReadyRead(int(qBound<qint64>(1, deadline.remainingTime(), 1000)));
    }
    const QByteArray errors = process.readAllStandardError();
    if (process.error() == QProcess::FailedToStart) {
        qCWarning(lcDeckLink) << "unzip fail:" << process.errorString();
        return EntryResult::Failed;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qCWarning(lcDeckLink) << "unzip fail:" << name << "exit code" << process.exitCode() << errors.trimmed();
        return EntryResult::Failed;
    }
    if (!out.flush()) {
        qCWarning(lcDeckLink) << "unzip fail: cannot write" << path << out.errorString();
        return EntryResult::Failed;
    }
    return EntryResult::Written;
}

// Unpacks the listed entries into the empty folder staging, at most limit bytes in all.
bool unpackEntries(const QString &zip, const QStringList &entries, const QString &staging, qint64 limit)
{
    const QDeadlineTimer deadline(kToolTimeoutMs);
    qint64 budget = limit;
    for (const QString &name : entries) {
        const QString path = QDir::cleanPath(staging + QLatin1Char('/') + name);
        const QString folder = name.endsWith(QLatin1Char('/')) ? path : QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            qCWarning(lcDeckLink) << "unzip fail: cannot create" << folder;
            return false;
        }
        if (name.endsWith(QLatin1Char('/')))
            continue;
        switch (unpackEntry(zip, name, path, budget, deadline)) {
        case EntryResult::Written:
            break;
        case EntryResult::Failed:
            return false;
        case EntryResult::OverLimit:
            qCWarning(lcDeckLink) << "unzip fail: archive unpacks to more than" << limit << "bytes; stopped at" << name
                                  << "and discarded:" << zip;
            return false;
        }
    }
    return true;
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
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("control character");
    }
    for (const QString &part : name.split(QLatin1Char('/'))) {
        if (part == QLatin1String(".."))
            return QStringLiteral("parent folder");
    }
    return {};
}

bool ProcessFile::decompressionZipFile(const QString &zip, const QString &folder, qint64 limit)
{
    if (zip.isEmpty() || folder.isEmpty() || !QFileInfo(zip).isFile() || !QFileInfo(folder).isDir())
        return false;
    const std::optional<QStringList> entries = safeEntries(zip, limit);
    if (!entries)
        return false;
    const QString clean = QDir::cleanPath(folder);
    const QFileInfo target(clean);
    // Removed with everything in it on every way out but a successful swap.
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
    if (!staging.isValid()) {
        qCDebug(lcDeckLink) << "unzip fail: no staging folder beside" << clean;
        return false;
    }
    if (!unpackEntries(zip, *entries, staging.path(), limit))
        return false;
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
