#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

#include <optional>

class QJsonValue;

// The five files of a city data package, the same inside the archive, in an unpacked package
// and in the installed folder. Every comparison of these names is exact and case-sensitive.
namespace CityDataFileNames {
inline const QString Countries = QStringLiteral("countries.sqlite3");
inline const QString States = QStringLiteral("states.sqlite3");
inline const QString Cities = QStringLiteral("cities.sqlite3");
inline const QString ManifestJson = QStringLiteral("citydata.json");
inline const QString VersionText = QStringLiteral("version.txt");
// The three databases in their canonical order.
inline const QStringList DatabaseNames{Countries, States, Cities};
inline const QStringList MetadataNames{ManifestJson, VersionText};
} // namespace CityDataFileNames

struct CityDataFileEntry
{
    QString name;
    qint64 size = 0;
    QByteArray sha256; // 64 lower-case hexadecimal characters
};

// The parsed "citydata.json". The hash algorithm is always SHA-256 and is not stored.
struct CityDataManifest
{
    int schemaVersion = 0;
    QString dataVersion;
    QList<CityDataFileEntry> files; // databases first, in canonical order, then the rest

    static bool fromJson(const QByteArray& json, CityDataManifest* manifest, QString* error);
    // Indented, keys sorted, one line feed at the end. Does not validate.
    QByteArray toJson() const;
    // The manifest of an unpacked package folder, built from its three databases.
    static bool fromDirectory(const QString& directory, const QString& dataVersion, CityDataManifest* manifest,
                              QString* error);
    std::optional<CityDataFileEntry> findFile(const QString& name) const;
};

// A data version is three dot-separated decimal numbers, each at most 2147483647; the whole text
// must match, so a trailing line feed makes it invalid.
bool parseCityDataVersion(const QString& text, QVersionNumber* number, QString* error);
bool parseCityDataVersion(const QString& text, QString* error);
// Negative when a is older, positive when newer; 0 (with *ok false) when either is invalid.
int compareCityDataVersions(const QString& a, const QString& b, bool* ok = nullptr);
// The lower-case hexadecimal SHA-256 of a file, read in 1 MiB pieces; empty on failure.
QByteArray sha256ForFile(const QString& path, QString* error);

namespace CityDataPackage {
// Not empty, not "." or "..", no "/", "\" or ":", and not one of the two metadata names.
bool isSafeManifestFileName(const QString& name);
// A JSON number that converts exactly to a 64-bit integer above 0.
bool isPositiveInteger(const QJsonValue& value, qint64* out);
} // namespace CityDataPackage
