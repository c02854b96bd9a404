#pragma once

#include "citydatapackage.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>
#include <QUrl>

// A city database package that the cloud offers: its data version, where to fetch it and,
// when the cloud gives one, the SHA-256 of the archive that the update checks before use.
struct CityDatabasePackageInfo
{
    QString version;
    QUrl fileUrl;
    QByteArray sha256; // 64 lower-case hexadecimal characters, or empty

    // Validates the cloud's description; *info is written only on success. An offer over plain
    // http must carry a digest: nothing else would tie the bytes fetched to what the cloud meant.
    static bool fromJson(const QJsonObject& json, CityDatabasePackageInfo* info, QString* errorMessage);
};
Q_DECLARE_METATYPE(CityDatabasePackageInfo)
