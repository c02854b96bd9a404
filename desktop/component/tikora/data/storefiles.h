#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

// The clock store's own file handling beside its data file: files opened only when they are
// regular files, files replaced by a rename so that nothing at their name is written through, and
// the kept copies of a damaged data file.
namespace StoreFiles {

// Opens path for reading when it is a regular file; a FIFO or a device at the name would hold the
// open or the read for good, so it is refused unopened. followLinks false refuses a link at the
// name too. error gets why it failed; missing tells that nothing is at the name.
bool openRegular(QFile* file, const QString& path, bool followLinks, QString* error, bool* missing = nullptr);

// Whether a regular file (not a link) of that size is at path.
bool isRegularOfSize(const QString& path, qint64 size);

// Reads file from where it stands to its end, but no more than limit bytes and one: more than
// limit read tells that the file holds more than limit, whatever its size said when it was opened
// (a file that grows meanwhile, a file of the system that tells no size).
QByteArray readAtMost(QFile* file, qint64 limit);

// The real folder at a path: its device and inode, for telling whether the name still names the
// same folder later. valid only when a folder itself (not a link) is there.
struct FolderIdentity
{
    bool valid = false;
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FolderIdentity& other) const
    {
        return valid == other.valid && device == other.device && inode == other.inode;
    }
    bool operator!=(const FolderIdentity& other) const { return !(*this == other); }
};
FolderIdentity folderIdentity(const QString& path);

// Writes bytes as the file name in folder: a temporary file of its own in the folder, renamed over
// the name, so that a link (or anything else) at the name is replaced itself and never written
// through. The folder is taken only when it is not a link, unless folderMayBeLink.
bool replaceFile(const QString& folder, const QString& name, const QByteArray& bytes, bool folderMayBeLink = false);

// The name a temporary file of replaceFile was to take (one a crash left behind); empty when name
// is no such file.
QString temporaryTarget(const QString& name);

// A kept copy of a damaged data file: "<file>.damaged-<n>-<stamp>", numbered by the order the copies
// were made, so that a clock set wrong or a change of time zone does not turn it round. Copies of
// earlier versions, "<file>.damaged-<stamp>" or "<file>.damaged-<stamp>_<k>", have no number and
// are older than every numbered one.
struct DamagedCopy
{
    QString name;
    quint64 number = 0; // 0 for a copy of an earlier version
    QString stamp;
    int sameSecond = 0;  // <k> of an earlier version's name
    qint64 modified = 0; // ms since the epoch
};

// The store's copies of the damaged file at path, oldest first. Names the store does not give
// and links are not its copies.
QList<DamagedCopy> damagedCopiesOf(const QString& path);

// The name of the next copy of the damaged file at path: one number above every copy's (links
// named like copies included, so that none stops it). Numbers stay within the 18 digits a copy's
// name is read back with: past the last of them, the lowest number no entry has.
QString nextDamagedCopyName(const QString& path, const QString& stamp);

// Keeps a copy of the damaged file at path under the next copy's name beside it, taking a name
// only where nothing is (a copy another start made meanwhile is never replaced; the next number is
// taken then). moveFile true moves the file itself there by rename, a large one included, and
// bytes is not used; false writes bytes as the copy. The copy's name, or empty when none was made.
QString keepDamagedCopy(const QString& path, const QString& stamp, bool moveFile, const QByteArray& bytes = {});

} // namespace StoreFiles
