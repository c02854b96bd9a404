#include "process_file.h"

#include "board.h"
#include "link_log.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <memory>
#include <optional>

#include <unzip.h>
#include <zlib.h>

namespace {
constexpr int kBlock = 64 * 1024;
constexpr uLong kTypeMask = 0170000;
constexpr uLong kSymbolicLink = 0120000;

struct ArchiveCloser
{
    void operator()(void *archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

struct Entry
{
    QString name;
    unz_file_info64 info{};
};

// The current entry's name as stored (a NUL byte included, so that the checks see it) and its
// details from the central directory.
std::optional<Entry> currentEntry(unzFile archive)
{
    Entry entry;
    if (unzGetCurrentFileInfo64(archive, &entry.info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    QByteArray raw(int(entry.info.size_filename) + 1, '\0');
    if (unzGetCurrentFileInfo64(archive, &entry.info, raw.data(), uLong(raw.size()), nullptr, 0, nullptr, 0) != UNZ_OK)
        return std::nullopt;
    raw.truncate(int(entry.info.size_filename));
    entry.name = QString::fromUtf8(raw);
    return entry;
}

// Visits every entry of the archive in order; false when the archive cannot be read or the
// visitor refuses an entry.
template<typename Visit>
bool forEachEntry(unzFile archive, Visit visit)
{
    int step = unzGoToFirstFile(archive);
    while (step == UNZ_OK) {
        const std::optional<Entry> entry = currentEntry(archive);
        if (!entry) {
            qCWarning(lcDeckLink) << "unzip fail: unreadable entry";
            return false;
        }
        if (!visit(*entry))
            return false;
        step = unzGoToNextFile(archive);
    }
    if (step != UNZ_END_OF_LIST_OF_FILE) {
        qCWarning(lcDeckLink) << "unzip fail: damaged archive, error" << step;
        return false;
    }
    return true;
}

// Every name is checked, links, encrypted entries and unknown methods are refused, and the
// declared total turns an honest large archive away, all before anything is written.
bool checkEntries(unzFile archive, qint64 limit)
{
    quint64 declared = 0;
    return forEachEntry(archive, [&](const Entry &entry) {
        QString reason = ProcessFile::unsafeEntryReason(entry.name);
        if (reason.isEmpty() && ((entry.info.external_fa >> 16) & kTypeMask) == kSymbolicLink)
            reason = QStringLiteral("symbolic link");
        if (reason.isEmpty() && (entry.info.flag & 1))
            reason = QStringLiteral("encrypted");
        if (reason.isEmpty() && entry.info.compression_method != 0 && entry.info.compression_method != Z_DEFLATED)
            reason = QStringLiteral("compression method %1").arg(entry.info.compression_method);
        if (!reason.isEmpty()) {
            qCWarning(lcDeckLink) << "refused archive entry" << entry.name << reason;
            return false;
        }
        declared += entry.info.uncompressed_size;
        if (declared > quint64(limit)) {
            qCWarning(lcDeckLink) << "refused archive, unpacks to more than" << limit << "bytes";
            return false;
        }
        return true;
    });
}

enum class EntryResult { Written, Failed, OverLimit };

// Writes the current entry into path. The entry is read as stored and inflated here, so every
// byte is counted against budget as it is written, whatever size the archive declares.
EntryResult unpackEntry(unzFile archive, const Entry &entry, const QString &path, qint64 &budget)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcDeckLink) << "unzip fail: cannot write" << path << out.errorString();
        return EntryResult::Failed;
    }
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(archive, &method, &level, 1) != UNZ_OK) {
        qCWarning(lcDeckLink) << "unzip fail: cannot read" << entry.name;
        return EntryResult::Failed;
    }
    struct Closer
    {
        unzFile archive;
        ~Closer() { unzCloseCurrentFile(archive); }
    } closer{archive};

    uLong crc = crc32(0, nullptr, 0);
    EntryResult failure = EntryResult::Written;
    auto sink = [&](const char *data, int size) {
        if (size > budget) {
            failure = EntryResult::OverLimit;
            return false;
        }
        budget -= size;
        crc = crc32(crc, reinterpret_cast<const Bytef *>(data), uInt(size));
        if (out.write(data, size) != size) {
            qCWarning(lcDeckLink) << "unzip fail: cannot write" << path << out.errorString();
            failure = EntryResult::Failed;
            return false;
        }
        return true;
    };

    static thread_local char input[kBlock];
    static thread_local char output[kBlock];
    bool complete = false;
    if (method == 0) {
        int got = 0;
        while ((got = unzReadCurrentFile(archive, input, kBlock)) > 0) {
            if (!sink(input, got))
                return failure;
        }
        complete = got == 0;
    } else {
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) {
            qCWarning(lcDeckLink) << "unzip fail: no inflater";
            return EntryResult::Failed;
        }
        struct Ender
        {
            z_stream *stream;
            ~Ender() { inflateEnd(stream); }
        } ender{&stream};
        int got = 0;
        while (!complete && (got = unzReadCurrentFile(archive, input, kBlock)) > 0) {
            stream.next_in = reinterpret_cast<Bytef *>(input);
            stream.avail_in = uInt(got);
            do {
                stream.next_out = reinterpret_cast<Bytef *>(output);
                stream.avail_out = kBlock;
                const int rc = inflate(&stream, Z_NO_FLUSH);
                if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) {
                    qCWarning(lcDeckLink) << "unzip fail:" << entry.name << "damaged data";
                    return EntryResult::Failed;
                }
                if (!sink(output, int(kBlock - stream.avail_out)))
                    return failure;
                complete = rc == Z_STREAM_END;
            } while (!complete && stream.avail_out == 0);
        }
    }
    if (!complete) {
        qCWarning(lcDeckLink) << "unzip fail:" << entry.name << "truncated";
        return EntryResult::Failed;
    }
    if (crc != entry.info.crc) {
        qCWarning(lcDeckLink) << "unzip fail:" << entry.name << "checksum does not match";
        return EntryResult::Failed;
    }
    if (!out.flush()) {
        qCWarning(lcDeckLink) << "unzip fail: cannot write" << path << out.errorString();
        return EntryResult::Failed;
    }
    return EntryResult::Written;
}

// Unpacks every entry into the empty folder staging, at most limit bytes in all.
bool unpackEntries(unzFile archive, const QString &zip, const QString &staging, qint64 limit)
{
    qint64 budget = limit;
    return forEachEntry(archive, [&](const Entry &entry) {
        const QString path = QDir::cleanPath(staging + QLatin1Char('/') + entry.name);
        const bool directory = entry.name.endsWith(QLatin1Char('/'));
        const QString folder = directory ? path : QFileInfo(path).absolutePath();
        if (!QDir().mkpath(folder)) {
            qCWarning(lcDeckLink) << "unzip fail: cannot create" << folder;
            return false;
        }
        if (directory)
            return true;
        switch (unpackEntry(archive, entry, path, budget)) {
        case EntryResult::Written:
            return true;
        case EntryResult::Failed:
            return false;
        case EntryResult::OverLimit:
            qCWarning(lcDeckLink) << "unzip fail: archive unpacks to more than" << limit << "bytes; stopped at"
                                  << entry.name << "and discarded:" << zip;
            return false;
        }
        return false;
    });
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
    const Archive archive(unzOpen64(QFile::encodeName(zip).constData()));
    if (!archive) {
        qCWarning(lcDeckLink) << "unzip fail: not a zip archive:" << zip;
        return false;
    }
    if (!checkEntries(archive.get(), limit))
        return false;
    const QString clean = QDir::cleanPath(folder);
    const QFileInfo target(clean);
    // Removed with everything in it on every way out but a successful swap.
    QTemporaryDir staging(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral("-XXXXXX"));
    if (!staging.isValid()) {
        qCDebug(lcDeckLink) << "unzip fail: no staging folder beside" << clean;
        return false;
    }
    if (!unpackEntries(archive.get(), zip, staging.path(), limit))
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
    // The archive is read from a real file: copy the compiled-in package out first.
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
