/*
 * Deletes and renames picture files and folders through static functions that keep no state. Both
 * rename entry points go through renameFileChecked(), which logs the reason and reports the
 * result; renameFile() discards that result, while stringToMd5() depends on it.
 */
#include "pagefiles.h"

#include "iconmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

void PageFiles::DeleteFolder(const QString& path)
{
    QDir dir(path);
    // The empty check matters because QDir treats an empty path as the current directory, which
    // removeRecursively() would then wipe.
    if (path.isEmpty() || !dir.exists()) {
        qCDebug(lcDispatch) << "Folder does not exist" << path;
        return;
    }
    if (dir.removeRecursively())
        qCDebug(lcDispatch) << "Folder deleted successfully" << path;
    else
        qCWarning(lcDispatch) << "Failed to delete folder" << path;
}

int PageFiles::DeleteFileEx(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return 0;
    if (QFile::remove(path))
        return 0;
    qCWarning(lcDispatch) << "Failed to delete the file:" << path;
    return 1;
}

bool PageFiles::renameFileChecked(const QString& from, const QString& to)
{
    if (!QFileInfo::exists(from)) {
        qCWarning(lcDispatch) << "File does not exist:" << from;
        return false;
    }
    // QFile::rename() does not overwrite, so an existing target counts as a failure and both files
    // stay as they were.
    if (!QFile::rename(from, to)) {
        qCWarning(lcDispatch) << "Failed to rename file:" << from << "to" << to;
        return false;
    }
    return true;
}

void PageFiles::renameFile(const QString& from, const QString& to)
{
    renameFileChecked(from, to);
}

void PageFiles::stringToMd5(QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return;
    // Keeping slash + 1 characters preserves the separator: for "/a/b/x.gif" the last slash is at
    // 4 and the folder part is "/a/b/".
    const QString renamed = path.left(slash + 1) + IconManager::calculateMD5(path) + QStringLiteral(".gif");
    // The caller keeps a path that still names its file: only a successful rename moves it.
    if (renameFileChecked(path, renamed))
        path = renamed;
}
