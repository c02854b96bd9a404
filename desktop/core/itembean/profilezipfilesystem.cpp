/*
 * Tells from file metadata, without opening it, whether a path holds content.
 */
#include "profilezipfilesystem.h"

#include <QFileInfo>

bool ProfileZipFileSystem::isNonEmptyFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() > 0;
}
