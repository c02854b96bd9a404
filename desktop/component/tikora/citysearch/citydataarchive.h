#pragma once

#include <QString>
#include <QStringList>

struct CityDataArchiveContents
{
    bool hasManifest = false;  // "citydata.json" and "version.txt" present, manifest parsed and complete
    QStringList entryNames;    // in central-directory order
};

// Reads a city data package archive defensively: every entry is judged by name, type and size
// before a byte is written, then the package is unpacked through the program's one archive
// extractor into a folder that exists only on success.
namespace CityDataArchive {
constexpr qint64 kMetadataLimit = 1048576;
constexpr qint64 kEntryLimit = 536870912;
constexpr qint64 kTotalLimit = 1610612736;

bool inspect(const QString& archivePath, CityDataArchiveContents* contents, QString* error);
bool extractChecked(const QString& archivePath, const QString& destination, CityDataArchiveContents* contents,
                    QString* error);
} // namespace CityDataArchive
