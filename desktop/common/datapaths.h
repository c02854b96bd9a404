#pragma once

#include <QStandardPaths>
#include <QString>

// Folders below the application's data root that several subsystems must agree on.
namespace DataPaths {
// First-generation profile store, below the data root; shared by the profile store and the
// log upload.
inline constexpr char kProfilesV1Folder[] = "ProfilesV1";

// "<parent of the application-data location>/Tavelo/", with the trailing "/": the folder that holds
// the data root and, beside it, the desk clock module's folders ("Tikora/", its city database in
// "Tikora/citydata"). Inline, so that the city database's library, which sees these headers but
// links none of this library, can use it.
inline QString sharedRoot()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return location.left(location.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("Tavelo/");
}

// "<parent of the application-data location>/Tavelo/TaveloDeck/", with the trailing "/".
QString dataRoot();

// The factory copies of the device configuration files that the application bundle ships:
// "<program folder>/../Resources/Config". The bundle synchronisation copies them into the data
// root; the device registry repairs its files from them.
QString bundleConfigFolder(const QString &applicationDir);
}
