#pragma once

#include <QString>

// Folders below the application's data root that several subsystems must agree on.
namespace DataPaths {
// First-generation profile store, below the data root; shared by the profile store and the
// log upload.
inline constexpr char kProfilesV1Folder[] = "ProfilesV1";

// "<parent of the application-data location>/Tavelo/TaveloDeck/", with the trailing "/".
QString dataRoot();

// The factory copies of the device configuration files that the application bundle ships:
// "<program folder>/../Resources/Config". The bundle synchronisation copies them into the data
// root; the device registry repairs its files from them.
QString bundleConfigFolder(const QString &applicationDir);
}
