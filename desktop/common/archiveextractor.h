#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
    // Tighter bounds for single entries, by exact name (a package's small metadata files).
    QHash<QString, qint64> maxFileBytesByName;
};

// Each kind of archive gets the room its content can really need, so that a small hostile
// archive cannot fill the disk while pretending to be something else.

// Plug-ins carry Node modules, Python packages and native binaries: the defaults above.
Limits pluginLimits();

// A profile (or a pack of them) holds JSON manifests plus, per page, key images (a GIF at the
// deck's 196 px key size runs to a few MiB at most) and the files its actions name (sounds,
// documents, scripts; a minute of WAV is about 10 MiB). 64 MiB a file covers any of these with
// room to spare. A profile of 40 pages whose fifteen keys all show 1 MiB GIFs weighs 600 MiB, far
// above what a shared profile or pack weighs: 1 GiB in all. 20000 entries covers the files and
// folders of a pack of several such profiles.
Limits profileLimits();

// An icon pack is many small pictures (typically a few hundred to a few thousand, tens of KiB
// each, some animated): 16 MiB a file is far above any icon, and 512 MiB in all holds 5000
// icons of 100 KiB.
Limits iconPackLimits();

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
// The target folder that path is the staging folder of, or an empty string when path is not named
// like one. A process that ends while it unpacks leaves that hidden folder behind; whoever owns the
// target's parent folder decides whether the target is still being unpacked and removes it.
QString stagingFolderTarget(const QString& path);

// Why an entry name is refused, or an empty string when it is a plain relative path: not empty,
// no absolute or drive-letter start, no backslash, no control character, no empty, "." or ".."
// component. A trailing '/' marks a folder entry and is allowed.
QString entryNameProblem(const QString& name);

// What the archive's central directory records for one entry, for callers that apply rules of
// their own before anything is unpacked.
struct EntryInfo
{
    QString name;
    quint16 versionMadeBy = 0;  // the high byte names the host system (3 Unix, 19 macOS)
    quint32 externalAttr = 0;   // low byte MS-DOS attributes, high 16 bits a Unix mode
    qint64 uncompressedSize = 0;
    bool symbolicLink = false;  // a Unix link type, whatever the host
};

struct Listing
{
    enum Error { None, CannotOpen, Empty, EntryUnreadable, DirectoryDamaged };
    Error error = None;
    QList<EntryInfo> entries; // in the order of the central directory
};

// Reads the central directory only; nothing is unpacked.
Listing listEntries(const QString& archivePath);

// The bytes of one entry (found by exact name), at most maxBytes; nullopt with a reason when
// the entry is missing, unreadable, larger or damaged.
std::optional<QByteArray> readEntry(const QString& archivePath, const QString& name, qint64 maxBytes,
                                    QString* error);

} // namespace ArchiveExtractor
