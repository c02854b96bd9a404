/*
 * Builds profile folders on disk by hand, so that tests can feed a store with content that the
 * store did not write itself. The JSON builders nest: key records go into a page manifest, and
 * page manifests go into writeProfile, which lays out the folder and the profile manifest that
 * lists the pages. Nothing is shared between calls; new identifiers are random, so a test has to
 * keep those it wants to look up later.
 */
#pragma once

#include "profilemanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUuid>

namespace StoreFixture {

// A missing file, broken JSON and a top-level array all give an empty object, so a caller sees a
// failure as missing values.
inline QJsonObject readJson(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Creates the parent folders first and replaces an existing file. The path needs a slash, since
// everything before the last one is taken as the folder.
inline void writeJson(const QString& path, const QJsonObject& object)
{
    QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Written without braces, because the result also serves as a folder name.
inline QString newId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The first argument says what the key does, the second identifies this one key.
inline QJsonObject action(const QString& actionId, const QString& instance, const QJsonObject& param = {})
{
    return QJsonObject{{QStringLiteral("Action"), actionId},
                       {QStringLiteral("ActionID"), instance},
                       {QStringLiteral("ActionParam"), param},
                       {QStringLiteral("ViewParam"), QJsonArray{QJsonObject{{QStringLiteral("Icon"), QString()}}}}};
}

// The record only refers to the child page; the caller has to write that page as well.
inline QJsonObject folderAction(const QString& child)
{
    return action(QStringLiteral("com.tavelo.tavelodeck.page.folder"), newId(),
                  QJsonObject{{QStringLiteral("ProfileUUID"), child}});
}

// The keypad comes first in the array, and readers that take element 0 rely on that.
inline QJsonObject pageManifest(const QJsonObject& keypad, const QJsonObject& encoder = {}, bool withEncoder = true)
{
    QJsonArray controllers{QJsonObject{{QStringLiteral("Actions"), keypad}, {QStringLiteral("Type"), QStringLiteral("Keypad")}}};
    if (withEncoder)
        controllers.append(QJsonObject{{QStringLiteral("Actions"), encoder}, {QStringLiteral("Type"), QStringLiteral("Encoder")}});
    return QJsonObject{{QStringLiteral("Controllers"), controllers},
                       {QStringLiteral("Icon"), QString()},
                       {QStringLiteral("Name"), QString()}};
}

// Writes a profile folder by hand: pages in order, each with its manifest; returns the folder.
inline QString writeProfile(const QString& storeFolder, const QString& sn, const QString& name,
                            const QList<std::pair<QString, QJsonObject>>& pages, const QString& current = QString())
{
    // storeFolder must end with a slash, and so does the returned path, so callers can append
    // names directly.
    const QString folder = storeFolder + newId() + QStringLiteral(".taveloProfile/");
    QJsonArray ids;
    for (const auto& page : pages) {
        ids.append(page.first);
        writeJson(folder + QStringLiteral("Profiles/") + page.first + QStringLiteral("/manifest.json"), page.second);
    }
    // Without an explicit current page the first one is used. A given value is written unchecked,
    // so a test can name a page that is not in the list.
    writeJson(folder + QStringLiteral("manifest.json"),
              QJsonObject{{QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Q310")},
                                                                 {QStringLiteral("UUID"), sn}}},
                          {QStringLiteral("Name"), name},
                          {QStringLiteral("Icon"), QString()},
                          {QStringLiteral("Version"), QStringLiteral("2.0")},
                          {QStringLiteral("Pages"),
                           QJsonObject{{QStringLiteral("Current"),
                                        current.isEmpty() && !pages.isEmpty() ? pages.first().first : current},
                                       {QStringLiteral("Pages"), ids}}}});
    return folder;
}

} // namespace StoreFixture
