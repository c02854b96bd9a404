#pragma once

#include <QString>

// Folders below the application's data root that several subsystems must agree on.
namespace DataPaths {
// First-generation profile store, below the data root; shared by the profile store and the
// log upload.
inline constexpr char kProfilesV1Folder[] = "ProfilesV1";

// "<parent of the application-data location>/Tavelo/TaveloDeck/", with the trailing "/".
QString dataRoot();
}
