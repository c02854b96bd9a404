/*
 * Turns an icon pack archive into a folder below the icons folder. addIconlib moves the work to a
 * pool thread and reports by signal, while installArchive does it in steps: unpack into a staging
 * folder, check the shape, move an old pack aside, rename the new one into place, clean up. That
 * order matters, because the old pack is deleted only once the new one is in place. The copy
 * helper is separate and plays no part in an install.
 */
#include "iconlibmanager.h"

#include "iconslog.h"

#include <archiveextractor.h>
#include <datapaths.h>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QThreadPool>
#include <QUuid>

namespace {

// Id128 writes the UUID as 32 hex digits without braces or dashes, so each call yields a new plain
// folder name.
QString freshName(const char* prefix)
{
    return QString::fromLatin1(prefix) + QUuid::createUuid().toString(QUuid::Id128);
}

// The canonical path is recorded before the entries are entered, so a link back to a parent folder
// ends the recursion instead of looping. A missing source or dangling link has no canonical path
// and is skipped.
void copyTree(const QString& source, const QString& target, QSet<QString>& visited)
{
    const QString real = QFileInfo(source).canonicalFilePath();
    if (real.isEmpty() || visited.contains(real))
        return;
    visited.insert(real);
    QDir().mkpath(target);
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString destination = QDir(target).filePath(entry.fileName());
        // isDir() follows links, so a linked folder is entered like a real one. QFile::copy() does
        // not overwrite, so files already in the target stay as they are.
        if (entry.isDir())
            copyTree(entry.absoluteFilePath(), destination, visited);
        else
            QFile::copy(entry.absoluteFilePath(), destination);
    }
}

} // namespace

IconlibManager::IconlibManager(QObject* parent)
    : IconlibManager(DataPaths::dataRoot() + QStringLiteral("Icons/"), parent)
{
}

IconlibManager::IconlibManager(const QString& iconsFolder, QObject* parent)
    : QObject(parent)
    , m_iconsFolder(iconsFolder.endsWith(QLatin1Char('/')) ? iconsFolder : iconsFolder + QLatin1Char('/'))
{
    // mkdir() creates only the last level, so the parent folder must already exist. installArchive
    // refuses to work without the icons folder.
    if (!QFileInfo::exists(m_iconsFolder))
        QDir().mkdir(m_iconsFolder);
}

void IconlibManager::addIconlib(const QString& archivePath, qint64 requestId)
{
    QPointer<IconlibManager> self(this);
    const QString folder = m_iconsFolder;
    // The task holds its own copies of folder, path and number. The signal is emitted on the pool
    // thread, so a receiver in another thread gets it through its event loop with the default
    // connection type.
    QThreadPool::globalInstance()->start([self, folder, archivePath, requestId]() {
        const QString pack = installArchive(archivePath, folder);
        if (self)
            emit self->installFinished(requestId, !pack.isEmpty(), pack);
    });
}

QString IconlibManager::installArchive(const QString& archivePath, const QString& iconsFolder)
{
    const QDir icons(iconsFolder);
    if (!icons.exists()) {
        qCWarning(lcIcons) << "Icon pack not installed, no icons folder:" << iconsFolder;
        return {};
    }

    // Everything is unpacked, checked entry by entry, into a hidden staging folder first; the
    // icons folder sees only the finished pack, in one rename.
    const QString staging = icons.absoluteFilePath(freshName(".iconpack-staging-"));
    const ArchiveExtractor::Result unpacked =
        ArchiveExtractor::extract(archivePath, staging, ArchiveExtractor::iconPackLimits());
    if (!unpacked.ok || unpacked.files.isEmpty()) {
        qCWarning(lcIcons) << "Icon pack not installed:" << archivePath
                           << (unpacked.ok ? QStringLiteral("empty archive") : unpacked.error);
        QDir(staging).removeRecursively();
        return {};
    }

    // A pack is one top-level folder; archives made on a Mac carry a "__MACOSX" folder beside it.
    QStringList tops = QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                               | QDir::NoDotAndDotDot);
    tops.removeIf([](const QString& name) { return name.compare(QStringLiteral("__MACOSX"), Qt::CaseInsensitive) == 0; });
    const QFileInfo top(QDir(staging).filePath(tops.value(0)));
    // Hidden entries count as well: one folder plus a stray file makes two and is refused.
    // value(0) above tolerates an empty list, which fails here on its size.
    if (tops.size() != 1 || !top.isDir() || top.isSymLink()) {
        qCWarning(lcIcons) << "Icon pack not installed, the archive must hold one top-level folder:"
                           << archivePath << tops;
        QDir(staging).removeRecursively();
        return {};
    }

    const QString name = top.fileName();
    const QString destination = icons.absoluteFilePath(name);
    QString previous;
    // exists() follows links and is false for a dangling one, which would still block the rename;
    // isSymLink() catches that case.
    if (QFileInfo(destination).exists() || QFileInfo(destination).isSymLink()) {
        // Installing a pack again replaces it whole.
        previous = icons.absoluteFilePath(freshName(".iconpack-old-"));
        if (!QDir().rename(destination, previous)) {
            qCWarning(lcIcons) << "Icon pack not installed, cannot move the old pack aside:" << destination;
            QDir(staging).removeRecursively();
            return {};
        }
    }
    // Staging lies inside the icons folder, so this is a move within one folder tree rather than a
    // copy. If it fails, the old pack gets its name back.
    if (!QDir().rename(top.absoluteFilePath(), destination)) {
        qCWarning(lcIcons) << "Icon pack not installed, cannot move it into place:" << destination;
        if (!previous.isEmpty())
            QDir().rename(previous, destination);
        QDir(staging).removeRecursively();
        return {};
    }
    QDir(staging).removeRecursively();
    if (!previous.isEmpty())
        QDir(previous).removeRecursively();  // removes links, never what they point to
    qCDebug(lcIcons) << "Icon pack installed:" << destination;
    return icons.absoluteFilePath(name);
}

void IconlibManager::copyDirectory(const QString& source, const QString& target)
{
    QSet<QString> visited;
    copyTree(source, target, visited);
}
