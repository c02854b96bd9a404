#include "citydatapackage.h"
#include "citydataresult.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace {

using CityDataResult::fail;
using CityDataResult::succeed;

// Anchored at both ends of the whole text: "$" alone would let a final line feed through.
const QRegularExpression& digestPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    return pattern;
}

} // namespace

bool parseCityDataVersion(const QString& text, QVersionNumber* number, QString* error)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+$"));
    // "$" alone would accept a final line feed: the match must cover the whole text.
    const QRegularExpressionMatch match = pattern.match(text);
    bool valid = match.hasMatch() && match.capturedLength(0) == text.size();
    QList<int> segments;
    if (valid) {
        for (const QString& segment : text.split(QLatin1Char('.'))) {
            bool ok = false;
            const qulonglong value = segment.toULongLong(&ok);
            if (!ok || value > 2147483647ULL) {
                valid = false;
                break;
            }
            segments.append(int(value));
        }
        valid = valid && segments.size() == 3;
    }
    if (!valid)
        return fail(error, QStringLiteral("Invalid city data version: %1").arg(text));
    if (number)
        *number = QVersionNumber(segments);
    succeed(error);
    return true;
}

bool parseCityDataVersion(const QString& text, QString* error)
{
    return parseCityDataVersion(text, nullptr, error);
}

int compareCityDataVersions(const QString& a, const QString& b, bool* ok)
{
    QVersionNumber va;
    QVersionNumber vb;
    const bool valid = parseCityDataVersion(a, &va, nullptr) && parseCityDataVersion(b, &vb, nullptr);
    if (ok)
        *ok = valid;
    return valid ? QVersionNumber::compare(va, vb) : 0;
}

QByteArray sha256ForFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("Failed to open %1: %2").arg(path, file.errorString()));
        return {};
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (;;) {
        const QByteArray chunk = file.read(1048576);
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
    }
    if (file.error() != QFileDevice::NoError) {
        fail(error, QStringLiteral("Failed to read %1: %2").arg(path, file.errorString()));
        return {};
    }
    succeed(error);
    return hash.result().toHex();
}

namespace CityDataPackage {

bool isSafeManifestFileName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
        return false;
    return !CityDataFileNames::MetadataNames.contains(name);
}

bool isPositiveInteger(const QJsonValue& value, qint64* out)
{
    if (!value.isDouble())
        return false;
    const double d = value.toDouble();
    // 2^63 itself is not representable as qint64.
    if (!std::isfinite(d) || d < 1.0 || d >= 9223372036854775808.0 || std::trunc(d) != d)
        return false;
    const qint64 v = value.toInteger(-1);
    if (v <= 0 || double(v) != d)
        return false;
    if (out)
        *out = v;
    return true;
}

} // namespace CityDataPackage

bool CityDataManifest::fromJson(const QByteArray& json, CityDataManifest* manifest, QString* error)
{
    using namespace CityDataPackage;
    if (!manifest)
        return fail(error, QStringLiteral("Manifest output is null"));
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(error, QStringLiteral("Invalid manifest JSON: %1").arg(parseError.errorString()));
    if (!doc.isObject())
        return fail(error, QStringLiteral("Manifest root must be an object"));
    const QJsonObject root = doc.object();

    const QJsonValue schema = root.value(QStringLiteral("schemaVersion"));
    const double schemaNumber = schema.toDouble();
    if (!schema.isDouble() || !std::isfinite(schemaNumber) || std::trunc(schemaNumber) != schemaNumber
        || schemaNumber < 1 || schemaNumber > 2147483647.0)
        return fail(error, QStringLiteral("schemaVersion must be a positive integer"));

    const QJsonValue dataVersion = root.value(QStringLiteral("dataVersion"));
    if (!dataVersion.isString())
        return fail(error, QStringLiteral("dataVersion must be a string"));
    if (!parseCityDataVersion(dataVersion.toString(), error))
        return false;

    const QJsonValue algorithm = root.value(QStringLiteral("hashAlgorithm"));
    if (!algorithm.isString() || algorithm.toString() != QLatin1String("SHA-256"))
        return fail(error, QStringLiteral("hashAlgorithm must be SHA-256"));

    const QJsonValue filesValue = root.value(QStringLiteral("files"));
    if (!filesValue.isArray())
        return fail(error, QStringLiteral("files must be an array"));
    const QJsonArray files = filesValue.toArray();
    if (files.size() < 3)
        return fail(error, QStringLiteral("Manifest must contain all three database files"));

    QList<CityDataFileEntry> entries;
    QSet<QString> seen;
    for (const QJsonValue& element : files) {
        if (!element.isObject())
            return fail(error, QStringLiteral("Each files entry must be an object"));
        const QJsonObject object = element.toObject();
        const QJsonValue nameValue = object.value(QStringLiteral("name"));
        if (!nameValue.isString())
            return fail(error, QStringLiteral("File name must be a string"));
        const QString name = nameValue.toString();
        if (!isSafeManifestFileName(name))
            return fail(error, QStringLiteral("Unsafe manifest file name: %1").arg(name));
        if (seen.contains(name))
            return fail(error, QStringLiteral("Duplicate manifest file: %1").arg(name));
        seen.insert(name);
        qint64 size = 0;
        if (!isPositiveInteger(object.value(QStringLiteral("size")), &size))
            return fail(error, QStringLiteral("File size must be a positive integer: %1").arg(name));
        const QJsonValue sha = object.value(QStringLiteral("sha256"));
        if (!sha.isString() || !digestPattern().match(sha.toString()).hasMatch())
            return fail(error, QStringLiteral("File sha256 must be 64 lowercase hexadecimal characters: %1").arg(name));
        entries.append({name, size, sha.toString().toLatin1()});
    }
    for (const QString& database : CityDataFileNames::DatabaseNames) {
        if (!seen.contains(database))
            return fail(error, QStringLiteral("Manifest entry is missing: %1").arg(database));
    }

    CityDataManifest result;
    result.schemaVersion = int(schemaNumber);
    result.dataVersion = dataVersion.toString();
    for (const QString& database : CityDataFileNames::DatabaseNames) {
        for (const CityDataFileEntry& entry : std::as_const(entries)) {
            if (entry.name == database)
                result.files.append(entry);
        }
    }
    for (const CityDataFileEntry& entry : std::as_const(entries)) {
        if (!CityDataFileNames::DatabaseNames.contains(entry.name))
            result.files.append(entry);
    }
    *manifest = result;
    succeed(error);
    return true;
}

QByteArray CityDataManifest::toJson() const
{
    QJsonArray array;
    auto add = [&array](const CityDataFileEntry& entry) {
        QJsonObject object;
        object.insert(QStringLiteral("name"), entry.name);
        object.insert(QStringLiteral("sha256"), QString::fromLatin1(entry.sha256));
        object.insert(QStringLiteral("size"), entry.size);
        array.append(object);
    };
    for (const QString& database : CityDataFileNames::DatabaseNames) {
        if (const auto entry = findFile(database))
            add(*entry);
    }
    for (const CityDataFileEntry& entry : files) {
        if (!CityDataFileNames::DatabaseNames.contains(entry.name))
            add(entry);
    }
    QJsonObject root;
    root.insert(QStringLiteral("schemaVersion"), schemaVersion);
    root.insert(QStringLiteral("dataVersion"), dataVersion);
    root.insert(QStringLiteral("hashAlgorithm"), QStringLiteral("SHA-256"));
    root.insert(QStringLiteral("files"), array);
    QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Indented);
    while (out.endsWith("\n\n"))
        out.chop(1);
    if (!out.endsWith('\n'))
        out.append('\n');
    return out;
}

bool CityDataManifest::fromDirectory(const QString& directory, const QString& dataVersion,
                                     CityDataManifest* manifest, QString* error)
{
    if (!manifest)
        return fail(error, QStringLiteral("Manifest output is null"));
    if (!parseCityDataVersion(dataVersion, error))
        return false;
    CityDataManifest result;
    result.schemaVersion = 1;
    result.dataVersion = dataVersion;
    for (const QString& database : CityDataFileNames::DatabaseNames) {
        const QString path = QDir(directory).filePath(database);
        const QFileInfo info(path);
        if (!info.isFile() || info.size() == 0)
            return fail(error, QStringLiteral("Database file is missing or empty: %1").arg(path));
        const QByteArray digest = sha256ForFile(path, error);
        if (digest.isEmpty())
            return false;
        result.files.append({database, info.size(), digest});
    }
    *manifest = result;
    succeed(error);
    return true;
}

std::optional<CityDataFileEntry> CityDataManifest::findFile(const QString& name) const
{
    for (const CityDataFileEntry& entry : files) {
        if (entry.name == name)
            return entry;
    }
    return std::nullopt;
}
