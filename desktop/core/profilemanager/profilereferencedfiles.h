#pragma once

#include <QString>

// What an imported profile folder is allowed to keep. An archive is outside input: besides the
// profile it may carry any number of files that nothing in the profile names. Only the manifests
// say what belongs to the profile, so everything else goes before the profile enters the store.
namespace ProfileReferencedFiles {

struct Removal
{
    int files = 0;
    qint64 bytes = 0;
};

// Removes from the profile folder every file that neither its manifest nor the manifest of a
// page it reaches names, and the folders left empty (a page keeps its "Images/" and "Files/").
// A page is reached when a reached manifest holds its id; a file is named when a string of a
// reached manifest is its path below its page (or below the profile for files beside the
// manifest), or ends with "/" and that path, which covers the page-relative "IconRel" and
// "Files/" forms as well as absolute paths. The manifests themselves and "translator.json" stay.
// Logs what it removed.
Removal removeUnreferenced(const QString& profileFolder);

} // namespace ProfileReferencedFiles
