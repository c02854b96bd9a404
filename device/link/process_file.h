#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// File operations of the host link: folders, appending received bytes, listings and unpacking.
class ProcessFile
{
public:
    static bool createDirectory(const QString &path);
    static bool write(QFile &file, const char *data, unsigned int length);
    // Deletes every file in the folder and its subfolders; folders and hidden files stay.
    static void deleteDirectoryContents(const QString &path);
    static QStringList fileList(const QString &path);
    // What one archive may unpack to; a small package that expands beyond it would fill the board.
    static constexpr qint64 kMaxUnpackedBytes = 512LL * 1024 * 1024;

    // Unpacks an archive from the host in-process, in one pass. The entries are checked first (no
    // absolute paths, "..", backslashes, control characters, symbolic links or encrypted entries),
    // the archive is unpacked into a staging folder beside the target, counting the bytes written
    // against limit whatever sizes the archive declares and checking each entry's checksum, and only
    // a clean, complete unpack replaces the target's content. False, with the target untouched and
    // no staging folder left, on any failure.
    static bool decompressionZipFile(const QString &zip, const QString &folder, qint64 limit = kMaxUnpackedBytes);
    // The same for packages compiled into the program (paths beginning ":/").
    static bool decompressionZipFileS(const QString &zip, const QString &folder);
    // The wallpapers of the screen-off window, or the built-in picture when there are none.
    static QStringList wallpaperUrl();

    // The reason an archive entry name is refused, or an empty text when it is safe.
    static QString unsafeEntryReason(const QString &name);
};
