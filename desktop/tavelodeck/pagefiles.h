#pragma once

#include <QString>

// File utilities of the pages' pictures; failures are logged. DeleteFileEx is 1 only when an
// existing file could not be removed. stringToMd5 renames a GIF to the MD5 of its path in the same
// folder and updates path when the rename succeeded.
class PageFiles
{
public:
    static void DeleteFolder(const QString &path);
    static int DeleteFileEx(const QString &path);
    static void renameFile(const QString &from, const QString &to);
    static void stringToMd5(QString &path);

private:
    static bool renameFileChecked(const QString &from, const QString &to);
};
