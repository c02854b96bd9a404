#include "archiveextractor.h"

#include "commonlog.h"
#include "pathcontainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace ArchiveExtractor {
namespace {

constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kTypeFile = 0100000;
constexpr quint32 kTypeDir = 0040000;
constexpr qint64 kChunk = 64 * 1024;
// The staging folder is ".<target name>.unpack-" and six letters or digits (QTemporaryDir's).
constexpr char kStagingSuffix[] = ".unpack-";

Result failure(const QString& error)
{
    Result r;
    r.error = error;
    return r;
}

// The Unix file type an entry declares in the upper half of its external attributes, 0 when it
// declares none (archives made on other systems).
quint32 declaredType(const QuaZipFileInfo64& info)
{
    return (info.externalAttr >> 16) & kTypeMask;
}

// Writes one file entry's bytes into path, counting what is really produced.
bool writeEntry(QuaZipFile& entry, const QuaZipFileInfo64& info, const QString& path,
                const Limits& limits, qint64& total, QString& error)
{
    if (!entry.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read entry (encrypted or damaged, error %1)").arg(entry.getZipError());
        return false;
    }
    // NewOnly: never write through something that is already there.
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error = QStringLiteral("cannot create %1: %2").arg(path, out.errorString());
        return false;
    }
    qint64 written = 0;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const qint64 n = entry.read(buffer.data(), buffer.size());
        if (n < 0) {
            error = QStringLiteral("entry data is damaged (error %1)").arg(entry.getZipError());
            return false;
        }
        if (n == 0)
            break;
        written += n;
        total += n;
        if (written > limits.maxFileBytesByName.value(info.name, limits.maxFileBytes) || total > limits.maxTotalBytes) {
            error = QStringLiteral("unpacked size exceeds the limit");
            return false;
        }
        if (out.write(buffer.constData(), n) != n) {
            error = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
            return false;
        }
    }
    entry.close();
    if (entry.getZipError() != UNZ_OK) {
        error = QStringLiteral("entry data does not match its checksum (error %1)").arg(entry.getZipError());
        return false;
    }
    if (written != qint64(info.uncompressedSize)) {
        error = QStringLiteral("entry holds %1 bytes but the archive records %2")
                    .arg(written).arg(info.uncompressedSize);
        return false;
    }
    if (!out.flush()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, out.errorString());
        return false;
    }
    out.close();
    return true;
}

// Unpacks every entry below staging. Stored permissions are never applied: files are created
// with the process's default mode, which has no execute bits.
bool unpack(QuaZip& zip, const QString& staging, const Limits& limits, QStringList& files, QString& error)
{
    if (zip.getEntriesCount() > limits.maxEntries) {
        error = QStringLiteral("archive has %1 entries, more than %2").arg(zip.getEntriesCount()).arg(limits.maxEntries);
        return false;
    }
    QSet<QString> fileNames;
    QSet<QString> dirNames;
    int count = 0;
    qint64 total = 0;
    QDir root(staging);
    if (zip.getEntriesCount() == 0)
        return true;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (++count > limits.maxEntries) {
            error = QStringLiteral("archive has more than %1 entries").arg(limits.maxEntries);
            return false;
        }
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            error = QStringLiteral("cannot read entry %1 of the archive").arg(count);
            return false;
        }
        const QString name = info.name;
        if (const QString problem = entryNameProblem(name); !problem.isEmpty()) {
            error = QStringLiteral("entry \"%1\" refused: %2").arg(name, problem);
            return false;
        }
        const quint32 type = declaredType(info);
        if (type != 0 && type != kTypeFile && type != kTypeDir) {
            error = QStringLiteral("entry \"%1\" refused: it is a link or special file").arg(name);
            return false;
        }
        const bool isDir = name.endsWith(QLatin1Char('/')) || type == kTypeDir;
        QString relative = name;
        while (relative.endsWith(QLatin1Char('/')))
            relative.chop(1);

        // Every parent of the entry must be a folder, never a file unpacked earlier.
        const QStringList parts = relative.split(QLatin1Char('/'));
        QString prefix;
        for (int i = 0; i < parts.size() - 1; ++i) {
            prefix += (i ? QStringLiteral("/") : QString()) + parts.at(i);
            if (fileNames.contains(prefix)) {
                error = QStringLiteral("entry \"%1\" refused: \"%2\" is a file").arg(name, prefix);
                return false;
            }
            dirNames.insert(prefix);
        }
        if (fileNames.contains(relative) || (!isDir && dirNames.contains(relative))) {
            error = QStringLiteral("entry \"%1\" refused: the name occurs twice").arg(name);
            return false;
        }

        const QString path = root.filePath(relative);
        if (!PathContainment::isPathInside(path, staging)) {
            error = QStringLiteral("entry \"%1\" refused: it leads outside the folder").arg(name);
            return false;
        }
        if (isDir) {
            dirNames.insert(relative);
            if (!root.mkpath(relative)) {
                error = QStringLiteral("cannot create folder %1").arg(path);
                return false;
            }
            continue;
        }
        if (qint64(info.uncompressedSize) > limits.maxFileBytesByName.value(name, limits.maxFileBytes)) {
            error = QStringLiteral("entry \"%1\" refused: it claims %2 bytes").arg(name).arg(info.uncompressedSize);
            return false;
        }
        if (parts.size() > 1 && !root.mkpath(QFileInfo(relative).path())) {
            error = QStringLiteral("cannot create folder for %1").arg(path);
            return false;
        }
        QuaZipFile entry(&zip);
        if (!writeEntry(entry, info, path, limits, total, error)) {
            error = QStringLiteral("entry \"%1\": %2").arg(name, error);
            return false;
        }
        fileNames.insert(relative);
        files.append(relative);
    }
    if (zip.getZipError() != UNZ_OK) {
        error = QStringLiteral("cannot read the archive's directory (error %1)").arg(zip.getZipError());
        return false;
    }
    return true;
}

// Puts staging in place of target in one rename. With Replace and an existing target the two are
// exchanged, so the old folder ends up at the staging path, where the caller removes it.
bool swapIn(const QString& staging, const QString& target, Existing existing, QString& error)
{
    const QByteArray from = QFile::encodeName(staging);
    const QByteArray to = QFile::encodeName(target);
    const bool targetExists = QFileInfo::exists(target) || QFileInfo(target).isSymLink();
    if (targetExists && existing == Existing::Refuse) {
        error = QStringLiteral("%1 already exists").arg(target);
        return false;
    }
    const unsigned flags = targetExists ? RENAME_EXCHANGE : RENAME_NOREPLACE;
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), flags) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS) {
        error = QStringLiteral("cannot move the unpacked folder to %1: %2").arg(target, qt_error_string(errno));
        return false;
    }
    // File systems without exchange: move the old folder aside first and back on failure.
    if (!targetExists) {
        if (::rename(from.constData(), to.constData()) == 0)
            return true;
        error = QStringLiteral("cannot move the unpacked folder to %1: %2").arg(target, qt_error_string(errno));
        return false;
    }
    const QByteArray aside = QFile::encodeName(staging + QStringLiteral(".old"));
    if (::rename(to.constData(), aside.constData()) != 0) {
        error = QStringLiteral("cannot move %1 aside: %2").arg(target, qt_error_string(errno));
        return false;
    }
    if (::rename(from.constData(), to.constData()) != 0) {
        error = QStringLiteral("cannot move the unpacked folder to %1: %2").arg(target, qt_error_string(errno));
        ::rename(aside.constData(), to.constData());
        return false;
    }
    ::rename(aside.constData(), from.constData());
    return true;
}

Result extractFrom(QuaZip& zip, const QString& describe, const QString& targetDir, const Limits& limits,
                   Existing existing)
{
    auto fail = [&](const QString& error) {
        qCWarning(lcCommon).noquote() << "Archive" << describe << "not unpacked into" << targetDir << ":" << error;
        return failure(error);
    };
    if (targetDir.isEmpty())
        return fail(QStringLiteral("no target folder"));
    const QFileInfo target(QDir::cleanPath(QDir(targetDir).absolutePath()));
    if (existing == Existing::Refuse && (target.exists() || target.isSymLink()))
        return fail(QStringLiteral("%1 already exists").arg(target.filePath()));
    // Replacing a link would remove what it points to: the folder elsewhere is not ours.
    if (target.isSymLink())
        return fail(QStringLiteral("%1 is a link").arg(target.filePath()));
    if (target.exists() && !target.isDir())
        return fail(QStringLiteral("%1 is not a folder").arg(target.filePath()));
    if (!QDir().mkpath(target.path()))
        return fail(QStringLiteral("cannot create %1").arg(target.path()));

    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return fail(QStringLiteral("not a readable zip archive (error %1)").arg(zip.getZipError()));

    QTemporaryDir staging(target.path() + QStringLiteral("/.") + target.fileName() + QLatin1String(kStagingSuffix)
                          + QStringLiteral("XXXXXX"));
    if (!staging.isValid())
        return fail(QStringLiteral("cannot create a staging folder: %1").arg(staging.errorString()));

    Result result;
    QString error;
    const bool unpacked = unpack(zip, staging.path(), limits, result.files, error);
    zip.close();
    if (!unpacked)
        return fail(error); // the staging folder goes with `staging`
    // QTemporaryDir creates its folder for the owner only; the result is an ordinary folder.
    QFile::setPermissions(staging.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!swapIn(staging.path(), target.filePath(), existing, error))
        return fail(error);
    // After an exchange the staging path holds the replaced folder, which `staging` now removes.
    result.ok = true;
    return result;
}

} // namespace

Result extract(const QString& archivePath, const QString& targetDir, const Limits& limits, Existing existing)
{
    if (!QFileInfo(archivePath).isFile()) {
        qCWarning(lcCommon).noquote() << "Archive" << archivePath << "not found";
        return failure(QStringLiteral("%1 is not a file").arg(archivePath));
    }
    QuaZip zip(archivePath);
    return extractFrom(zip, archivePath, targetDir, limits, existing);
}

Result extract(QIODevice* archive, const QString& targetDir, const Limits& limits, Existing existing)
{
    if (!archive || archive->isSequential()) {
        qCWarning(lcCommon) << "Archive device missing or not seekable";
        return failure(QStringLiteral("archive device missing or not seekable"));
    }
    QuaZip zip(archive);
    return extractFrom(zip, QStringLiteral("(device)"), targetDir, limits, existing);
}

QString stagingFolderTarget(const QString& path)
{
    static const QRegularExpression name(QStringLiteral("^\\.(.+)") + QRegularExpression::escape(QLatin1String(kStagingSuffix))
                                         + QStringLiteral("[A-Za-z0-9]{6}$"));
    const QFileInfo info(path);
    const QRegularExpressionMatch match = name.match(info.fileName());
    return match.hasMatch() ? QDir::cleanPath(QDir(info.path()).filePath(match.captured(1))) : QString();
}

Listing listEntries(const QString& archivePath)
{
    Listing listing;
    QuaZip zip(archivePath);
    zip.setFileNameCodec("UTF-8");
    if (!QFileInfo(archivePath).isFile() || !zip.open(QuaZip::mdUnzip)) {
        listing.error = Listing::CannotOpen;
        return listing;
    }
    if (!zip.goToFirstFile()) {
        listing.error = Listing::Empty;
        zip.close();
        return listing;
    }
    do {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info)) {
            listing.error = Listing::EntryUnreadable;
            zip.close();
            return listing;
        }
        listing.entries.append({info.name, info.versionCreated, info.externalAttr, qint64(info.uncompressedSize),
                                info.isSymbolicLink()});
    } while (zip.goToNextFile());
    // minizip ends the list with its end-of-list code; anything else is a damaged directory.
    if (zip.getZipError() != UNZ_OK && zip.getZipError() != UNZ_END_OF_LIST_OF_FILE)
        listing.error = Listing::DirectoryDamaged;
    zip.close();
    return listing;
}

std::optional<QByteArray> readEntry(const QString& archivePath, const QString& name, qint64 maxBytes,
                                    QString* error)
{
    auto fail = [error](const QString& message) -> std::optional<QByteArray> {
        if (error)
            *error = message;
        return std::nullopt;
    };
    QuaZip zip(archivePath);
    zip.setFileNameCodec("UTF-8");
    if (!zip.open(QuaZip::mdUnzip))
        return fail(QStringLiteral("not a readable zip archive"));
    if (!zip.setCurrentFile(name, QuaZip::csSensitive)) {
        zip.close();
        return fail(QStringLiteral("entry %1 not found").arg(name));
    }
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly)) {
        zip.close();
        return fail(QStringLiteral("cannot open entry %1").arg(name));
    }
    const QByteArray data = entry.read(maxBytes + 1);
    const bool tooLarge = data.size() > maxBytes;
    entry.close();
    const bool damaged = !tooLarge && entry.getZipError() != UNZ_OK;
    zip.close();
    if (tooLarge)
        return fail(QStringLiteral("entry %1 is larger than %2 bytes").arg(name).arg(maxBytes));
    if (damaged)
        return fail(QStringLiteral("entry %1 is damaged").arg(name));
    return data;
}

Limits pluginLimits()
{
    return Limits{};
}

Limits profileLimits()
{
    return Limits{20000, qint64(64) << 20, qint64(1) << 30, {}};
}

Limits iconPackLimits()
{
    return Limits{20000, qint64(16) << 20, qint64(512) << 20, {}};
}

QString entryNameProblem(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("empty name");
    if (name.startsWith(QLatin1Char('/')))
        return QStringLiteral("absolute name");
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter())
        return QStringLiteral("drive-letter name");
    if (name.contains(QLatin1Char('\\')))
        return QStringLiteral("backslash in name");
    for (const QChar c : name) {
        if (c.category() == QChar::Other_Control)
            return QStringLiteral("control character in name");
    }
    QString path = name;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QStringView part : QStringView(path).split(QLatin1Char('/'))) {
        if (part.isEmpty())
            return QStringLiteral("empty path component");
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return QStringLiteral("\".\" or \"..\" component");
    }
    return {};
}

} // namespace ArchiveExtractor
