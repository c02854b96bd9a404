#pragma once

#include <datapaths.h>
#include <profilemanager.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The mark of a store in the current layout: without it the start looks for first-generation
// profiles to migrate.
inline QString markerPath()
{
    return DataPaths::dataRoot() + QStringLiteral("v2");
}

// A first-generation store with one profile, as an earlier version left it, and no mark of the
// current layout. False when it could not be written.
inline bool writeFirstGenerationStore()
{
    QFile::remove(markerPath());
    const QString folder = ProfileManager::instance()->profilesV1Path() + QStringLiteral("old-one.taveloProfile/");
    const QString page = QStringLiteral("0f2c7a1e-3d4b-4c5a-9e8f-1a2b3c4d5e6f");
    if (!QDir().mkpath(folder + QStringLiteral("Profiles/") + page))
        return false;
    auto write = [](const QString& path, const QJsonObject& object) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) > 0;
    };
    return write(folder + QStringLiteral("Profiles/") + page + QStringLiteral("/manifest.json"), QJsonObject{})
        && write(folder + QStringLiteral("manifest.json"),
                 QJsonObject{{QStringLiteral("Name"), QStringLiteral("Old")},
                             {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), page},
                                                                   {QStringLiteral("Pages"), QJsonArray{page}}}}});
}
