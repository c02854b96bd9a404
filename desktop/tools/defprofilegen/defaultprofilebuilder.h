#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Writes the default profile set of one device type from its readable description: every profile
// as a profile archive made by the profile store's export, and the set's "manifest.json" that
// lists them, in "<out>/<type>/Default_Profile/". Each archive is imported again into a scratch
// store before it counts as written, so a set that the application could not import fails here.
//
// A description is a JSON object: "Type" (the device's type code) and "Profiles", an array of
// {"File", "Name", "Icon", "Pages"}; a page is {"Keypad": {key: action}, "Encoder": {key: action}}
// with keys "column_row", each the place of one of the device's controls of that kind (an
// accessory's page may hold none: its controls start empty); an action is {"Action", "Title", "Icon", "ActionParam"} and, for a
// folder, "Folder": the page the folder opens.
namespace DefaultProfileBuilder {

// The action ids of the built-in plug-ins below pluginsFolder, with their names.
QHash<QString, QString> readPluginActions(const QString& pluginsFolder, QString* error);

// Builds the set described in descriptionFile under outRoot, working in workFolder (which must
// exist and be empty). The type code it was built for comes back in type. False with a message
// in error when the description is wrong or an archive does not import.
bool buildSet(const QString& descriptionFile, const QHash<QString, QString>& actions, const QString& outRoot,
              const QString& workFolder, QString* type, QString* error);

// Removes from outRoot every "<type>/Default_Profile/" whose type is not in kept (and the type's
// folder when nothing else is left in it), so that the folder holds the sets of this build's list
// and none that an earlier list named. What else outRoot holds stays. False with a message in
// error when a set cannot be removed.
bool removeUnlistedSets(const QString& outRoot, const QStringList& kept, QString* error);

} // namespace DefaultProfileBuilder
