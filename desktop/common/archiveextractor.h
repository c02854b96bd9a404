#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

// The one way this program unpacks a zip archive that came from outside (imported profiles,
// icon packs, plug-in installs, downloads). The archive is untrusted: every entry name is
// checked before anything is written, links and special files are refused, sizes are bounded by
// the bytes really produced (not by what the archive claims), and no entry keeps its stored
// permissions, so nothing unpacked is executable. Everything is unpacked into a staging folder
// beside the target; only a complete, clean result is moved into place, in one rename. On any
// failure the staging folder is removed and the target is left as it was.
namespace ArchiveExtractor {

struct Limits
{
    int maxEntries = 20000;                       // files and folders together
    qint64 maxFileBytes = qint64(512) << 20;      // one unpacked file
    qint64 maxTotalBytes = qint64(2) << 30;       // all unpacked files together
};

// What to do when the target folder already exists.
enum class Existing {
    Refuse,  // fail, the existing folder stays untouched
    Replace, // the unpacked folder takes its place; the old one is removed afterwards
};

struct Result
{
    bool ok = false;
    QString error;    // why it failed, for the log; empty on success
    QStringList files; // unpacked files, relative to the target, '/'-separated, in archive order
};

// Unpacks archivePath into the folder targetDir (created with its missing parents). The staging
// folder is a hidden sibling of targetDir.
Result extract(const QString& archivePath, const QString& targetDir, const Limits& limits = {},
               Existing existing = Existing::Refuse);

// The same for an archive held in a device (a download in memory); the device must be seekable.
Result extract(QIODevice* archive, const QString& targetDir, const Limits& limits = {},
               Existing existing = Existing::Refuse);

// Why an entry name is refused, or an empty string when it is a plain relative path: not empty,
// no absolute or drive-letter start, no backslash, no control character, no empty, "." or ".."
// component. A trailing '/' marks a folder entry and is allowed.
QString entryNameProblem(const QString& name);

} // namespace ArchiveExtractor
