#include "citydataarchive.h"
#include "citydataresult.h"

#include "archiveextractor.h"
#include "citydatapackage.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

constexpr quint32 kDosDirectory = 0x10;
constexpr quint32 kUnixTypeMask = 0xF0000000u;
constexpr quint32 kUnixRegular = 0x80000000u;
// The store's own marker of a finished staging folder: a package must not bring one along.
const QString kReadyMarker = QStringLiteral(".citydata-install-ready");

using CityDataResult::fail;

bool isMetadataEntry(const QString& name)
{
    return CityDataFileNames::MetadataNames.contains(name);
}

qint64 limitFor(const QString& name)
{
    return isMetadataEntry(name) ? CityDataArchive::kMetadataLimit : CityDataArchive::kEntryLimit;
}

bool unsafeName(const QString& name)
{
    return name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) || name == QLatin1String(".")
        || name == QLatin1String("..") || name == kReadyMarker;
}

bool inspectArchive(const QString& archivePath, CityDataArchiveContents* contents, QString* error)
{
    const ArchiveExtractor::Listing listing = ArchiveExtractor::listEntries(archivePath);
    switch (listing.error) {
    case ArchiveExtractor::Listing::None:
        break;
    case ArchiveExtractor::Listing::CannotOpen:
        return fail(error, QStringLiteral("Failed to open ZIP archive: %1").arg(archivePath));
    case ArchiveExtractor::Listing::Empty:
        return fail(error, QStringLiteral("ZIP archive is empty or unreadable"));
    case ArchiveExtractor::Listing::EntryUnreadable:
        return fail(error, QStringLiteral("Failed to read ZIP entry information"));
    case ArchiveExtractor::Listing::DirectoryDamaged:
        return fail(error, QStringLiteral("Failed while enumerating ZIP archive"));
    }

    QStringList names;
    QSet<QString> folded; // names compared without case: such twins would collide on macOS
    qint64 total = 0;
    for (const ArchiveExtractor::EntryInfo& entry : listing.entries) {
        const QString& name = entry.name;
        if (unsafeName(name))
            return fail(error, QStringLiteral("Unsafe ZIP entry name: %1").arg(name));
        if (entry.externalAttr & kDosDirectory)
            return fail(error, QStringLiteral("ZIP entry has the DOS directory attribute: %1").arg(name));
        if (entry.symbolicLink)
            return fail(error, QStringLiteral("Symbolic links are not allowed: %1").arg(name));
        if ((entry.versionMadeBy & 0xEF00) == 0x0300 && (entry.externalAttr & kUnixTypeMask) != kUnixRegular)
            return fail(error, QStringLiteral("Unix ZIP entry is not a regular file: %1").arg(name));
        if (entry.uncompressedSize == 0)
            return fail(error, QStringLiteral("ZIP entry is empty: %1").arg(name));
        if (entry.uncompressedSize > limitFor(name))
            return fail(error, QStringLiteral("ZIP entry exceeds size limit: %1").arg(name));
        if (total + entry.uncompressedSize > CityDataArchive::kTotalLimit)
            return fail(error, QStringLiteral("ZIP archive exceeds total size limit"));
        if (folded.contains(name.toCaseFolded()))
            return fail(error, QStringLiteral("Duplicate ZIP entry: %1").arg(name));
        folded.insert(name.toCaseFolded());
        names.append(name);
        total += entry.uncompressedSize;
    }
    for (const QString& database : CityDataFileNames::DatabaseNames) {
        if (!names.contains(database))
            return fail(error, QStringLiteral("ZIP archive is missing required database: %1").arg(database));
    }
    bool hasManifest = false;
    if (names.contains(CityDataFileNames::ManifestJson)) {
        if (!names.contains(CityDataFileNames::VersionText))
            return fail(error, QStringLiteral("Manifest ZIP archive is missing version.txt"));
        QString readError;
        const auto bytes = ArchiveExtractor::readEntry(archivePath, CityDataFileNames::ManifestJson,
                                                       CityDataArchive::kMetadataLimit, &readError);
        if (!bytes)
            return fail(error, QStringLiteral("Failed to read ZIP entry: %1").arg(CityDataFileNames::ManifestJson));
        CityDataManifest manifest;
        if (!CityDataManifest::fromJson(*bytes, &manifest, error))
            return false;
        for (const CityDataFileEntry& file : std::as_const(manifest.files)) {
            if (!names.contains(file.name))
                return fail(error, QStringLiteral("ZIP archive is missing citydata.json-declared file: %1").arg(file.name));
        }
        hasManifest = true;
    }
    if (contents) {
        contents->hasManifest = hasManifest;
        contents->entryNames = names;
    }
    return true;
}

} // namespace

namespace CityDataArchive {

bool inspect(const QString& archivePath, CityDataArchiveContents* contents, QString* error)
{
    if (!inspectArchive(archivePath, contents, error))
        return false;
    if (error)
        error->clear();
    return true;
}

bool extractChecked(const QString& archivePath, const QString& destination, CityDataArchiveContents* contents,
                    QString* error)
{
    const QFileInfo target(destination);
    if (destination.isEmpty() || target.exists() || target.isSymLink())
        return fail(error, QStringLiteral("Extraction destination must not already exist"));
    const QFileInfo parent(QFileInfo(target.absoluteFilePath()).absolutePath());
    if (!parent.isDir() || parent.isSymLink())
        return fail(error, QStringLiteral("Extraction destination parent must be an existing directory"));

    CityDataArchiveContents local;
    if (!inspectArchive(archivePath, &local, error))
        return false;

    // The extractor applies the same bounds to the bytes really produced, unpacks into a hidden
    // sibling and moves the result into place with a rename that never replaces anything.
    ArchiveExtractor::Limits limits;
    limits.maxEntries = local.entryNames.size();
    limits.maxFileBytes = kEntryLimit;
    limits.maxTotalBytes = kTotalLimit;
    for (const QString& name : CityDataFileNames::MetadataNames)
        limits.maxFileBytesByName.insert(name, kMetadataLimit);
    const ArchiveExtractor::Result result =
        ArchiveExtractor::extract(archivePath, target.absoluteFilePath(), limits, ArchiveExtractor::Existing::Refuse);
    if (!result.ok) {
        // Nothing reached the destination: the extractor removes its staging folder itself.
        return fail(error, QStringLiteral("Failed to extract ZIP entry safely: %1").arg(result.error));
    }
    if (result.files != local.entryNames) {
        QDir(destination).removeRecursively();
        return fail(error, QStringLiteral("Failed to extract ZIP entry safely: %1").arg(destination));
    }
    if (contents)
        *contents = local;
    if (error)
        error->clear();
    return true;
}

} // namespace CityDataArchive
