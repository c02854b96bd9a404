// Removing an installed icon pack from the icon library.
#include "iconlibrarywindow.h"

#include "folderscannerthread.h"
#include "iconbatchloader.h"
#include "iconlibrarylog.h"

#include <datapaths.h>
#include <pathcontainment.h>

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QThreadPool>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Junctions are a separate NTFS link type, so both tests are needed.
bool isLinkOrJunction(const QFileInfo& info)
{
    return info.isSymLink() || info.isJunction();
}

// Removes a folder tree without ever following a link: a link is removed as the link itself.
bool removePackDirectory(const QString& path)
{
    const QFileInfo root(path);
    if (isLinkOrJunction(root))
        return false;
    // Hidden and system entries are listed too, because the final rmdir succeeds only on an empty
    // folder.
    const QFileInfoList entries = QDir(path).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString entryPath = entry.absoluteFilePath();
        bool removed;
        if (entry.isJunction())
            removed = QDir().rmdir(entryPath);
        else if (entry.isDir() && !entry.isSymLink())
            removed = removePackDirectory(entryPath);
        else
            removed = QFile::remove(entryPath);
        // The first failure ends the walk, so entries already removed stay gone.
        if (!removed)
            return false;
    }
    return QDir().rmdir(path);
}

} // namespace

QString IconLibraryWindow::installedPacksFolder()
{
    return DataPaths::dataRoot() + QStringLiteral("Icons");
}

// With a root of /data/Icons that is also the installed packs folder, /data/Icons/Neon qualifies,
// while /data/Icons itself and /data/Icons/Neon/set1 do not.
bool IconLibraryWindow::isDeletablePack(const QString& path) const
{
    const QString root = QFileInfo(root_dir).canonicalFilePath();
    // The canonical path is empty when the folder does not exist.
    if (root.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.isDir() || isLinkOrJunction(info))
        return false;
    const QString canonical = info.canonicalFilePath();
    if (canonical.isEmpty() || canonical == root)
        return false;
    // The parent is compared twice, here for the resolved path and below for the path as given;
    // both must be the root.
    if (QFileInfo(QFileInfo(canonical).path()).canonicalFilePath() != root)
        return false;
    if (QFileInfo(info.absolutePath()).canonicalFilePath() != root)
        return false;
    // The library can browse any folder the user picked, but only packs that the installer put
    // into the data root's icons folder are ours to delete.
    const std::optional<QString> relative = PathContainment::relativePathInside(path, installedPacksFolder());
    return relative && !relative->isEmpty() && !relative->contains(QLatin1Char('/'));
}

void IconLibraryWindow::onDeleteClicked(const QString& path)
{
    if (!isDeletablePack(path))
        return;
    if (delete_confirmation && !delete_confirmation(this, QFileInfo(path).fileName()))
        return;
    deletePack(path);
}

void IconLibraryWindow::deletePack(const QString& path)
{
    // Checked again because the folder may have changed while the question was open.
    if (!isDeletablePack(path) || !scanner)
        return;

    const QString target = QDir(QDir::tempPath()).filePath(
        QStringLiteral("tavelodeck_icon_uninstall_") + QUuid::createUuid().toString(QUuid::Id128));
    // A rename takes the pack away at once and leaves the slow removal to a pool thread. It can
    // fail, for instance when the temporary folder is on another volume; the tree is then removed
    // in place, on the calling thread.
    if (QDir().rename(path, target)) {
        QThreadPool::globalInstance()->start([target] {
            if (!removePackDirectory(target))
                qCWarning(lcIconLibrary) << "Cannot clean up removed icon pack:" << target;
        });
    } else if (!removePackDirectory(path) || QFileInfo::exists(path)) {
        qCWarning(lcIconLibrary) << "Cannot delete icon pack:" << path;
        // The window's tables are still untouched here, so the pack stays listed.
        return;
    }

    delete search_loader;
    search_loader = nullptr;
    for (auto it = pack_loaders.begin(); it != pack_loaders.end();) {
        if ((*it)->property("folder_path").toString() == path) {
            delete *it;
            it = pack_loaders.erase(it);
        } else {
            ++it;
        }
    }
    // Reads a property from each button, so this runs before the section is deleted.
    for (auto it = pack_grids.begin(); it != pack_grids.end();) {
        if (it.key()->property("folder_path").toString() == path)
            it = pack_grids.erase(it);
        else
            ++it;
    }
    if (QWidget* section = pack_sections.take(path)) {
        content_layout->removeWidget(section);
        delete section;
    }
    packages.remove(path);
    package_refs.remove(path);
    scanner->removePackage(path);
    // The slash keeps the images of a pack "Neon2" when "Neon" is removed.
    const QString prefix = path + QLatin1Char('/');
    for (auto it = pixmap_cache.begin(); it != pixmap_cache.end();) {
        if (it.key().startsWith(prefix))
            it = pixmap_cache.erase(it);
        else
            ++it;
    }
    // Searches again, as the search loader was dropped above.
    _do_filter_icons();
}
