#pragma once

#include <QString>

#include <optional>

// Whether a path lies inside a folder, judged by where both really are on disk. Every check
// of the kind "this file is ours, so it may be moved, deleted or written over" goes through
// here: a path taken from a stored record can be absolute, climb out with "..", or pass
// through a symbolic link, and only the real location says whose file it is.
namespace PathContainment {

// The real location of path: absolute, every existing component with its symbolic links
// resolved, "." and ".." applied in order as the file system applies them (a ".." after a
// link leaves the link's target). Components that do not exist yet are appended as written.
// Empty for an empty path and for a path through a link that cannot be resolved (dangling or
// looping): where such a path leads is unknown.
QString resolvedPath(const QString& path);

// The path of path relative to folder ("" when path is the folder itself), or nothing when it
// lies outside or either cannot be resolved. "/a/bc" is not inside "/a/b"; a link inside the
// folder that points out of it is outside.
std::optional<QString> relativePathInside(const QString& path, const QString& folder);

// True when path lies strictly below folder. The folder itself is not inside itself.
bool isPathInside(const QString& path, const QString& folder);

// True when path lies strictly below folder as written, with no symbolic link (or junction) on
// the way from the folder to it and no "." or ".." below the folder; the folder itself may be
// reached through links. For a file the program writes or removes by its name: a link on the way
// would take the write, or the removal, to the link's target, even one inside the folder.
bool isPathInsideWithoutLinks(const QString& path, const QString& folder);

} // namespace PathContainment
