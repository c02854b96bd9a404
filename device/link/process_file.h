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
    // Unpacks an archive from the host with the system's unzip tool. The entries are checked first
    // (no absolute paths, "..", backslashes or symbolic links), the archive is unpacked into a
    // staging folder beside the target, and only a clean, complete unpack replaces the target's
    // content. False, with the target untouched, on any failure.
    static bool decompressionZipFile(const QString &zip, const QString &folder);
    // The same for packages compiled into the program (paths beginning ":/").
    static bool decompressionZipFileS(const QString &zip, const QString &folder);
    // The wallpapers of the screen-off window, or the built-in picture when there are none.
    static QStringList wallpaperUrl();

    // The reason an archive entry name is refused, or an empty text when it is safe.
    static QString unsafeEntryReason(const QString &name);
};
