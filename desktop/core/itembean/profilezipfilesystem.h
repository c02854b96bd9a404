#pragma once

#include <QString>

// Small file utilities of the page packages.
class ProfileZipFileSystem
{
public:
    // A regular file (links followed) of size above 0.
    static bool isNonEmptyFile(const QString& path);
};
