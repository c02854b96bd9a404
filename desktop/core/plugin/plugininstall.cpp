#include "plugininstall.h"

#include "archiveextractor.h"
#include "datapaths.h"
#include "itembeancommonutils.h"
#include "pathcontainment.h"
#include "pluginlog.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QThreadPool>
#include <QUuid>

namespace {

QString withSlash(const QString& path)
{
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// A hidden sibling name inside the plug-ins folder that no plug-in folder can carry.
QString hiddenName(const char* kind)
{
    return QStringLiteral(".%1-%2").arg(QLatin1String(kind), QUuid::createUuid().toString(QUuid::WithoutBraces));
}

} // namespace

PluginInstall* PluginInstall::instance()
{
    static PluginInstall installer(DataPaths::dataRoot() + QStringLiteral("Plugins/"));
    return &installer;
}

PluginInstall::PluginInstall(const QString& pluginsFolder, QObject* parent)
    : QObject(parent), m_pluginsFolder(withSlash(QDir::cleanPath(pluginsFolder)))
{
    if (!QDir().mkpath(m_pluginsFolder))
        qCWarning(lcPluginHost) << "Cannot create the plug-ins folder" << m_pluginsFolder;
}

void PluginInstall::setLoadedFolderCheck(std::function<bool(const QString&)> check)
{
    m_loadedCheck = std::move(check);
}

bool PluginInstall::isPluginFolderName(const QString& path)
{
    QString name = path;
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    name = name.section(QLatin1Char('/'), -1);
    return name.endsWith(QLatin1String(".taveloPlugin"), Qt::CaseInsensitive);
}

bool PluginInstall::isFolderOf(const QMap<QString, PluginData>& plugins, const QString& folder)
{
    const QString wanted = PathContainment::resolvedPath(folder);
    if (wanted.isEmpty())
        return false;
    for (const PluginData& data : plugins) {
        if (PathContainment::resolvedPath(data.path) == wanted)
            return true;
    }
    return false;
}

bool PluginInstall::isLoaded(const QString& folder) const
{
    return m_loadedCheck && m_loadedCheck(folder);
}

int PluginInstall::install(const QString& archivePath, qint64 id)
{
    if (!QFileInfo(m_pluginsFolder).isDir() || !QFileInfo(archivePath).isFile()) {
        qCWarning(lcPluginHost) << "Plug-in install refused: no plug-ins folder or no archive" << archivePath;
        return 1;
    }
    const QString suffix = QFileInfo(archivePath).fileName().section(QLatin1Char('.'), -1);
    if (suffix != QLatin1String("zip") && suffix != QLatin1String("rar") && suffix != QLatin1String("7z")) {
        qCWarning(lcPluginHost) << "Plug-in install refused: not a zip, rar or 7z archive" << archivePath;
        return 1;
    }

    // Each install unpacks into a folder of its own; nothing it writes is seen by another install
    // or by the plug-in folder until the swap-in.
    const QString workFolder = m_pluginsFolder + hiddenName("install");
    QThreadPool::globalInstance()->start([this, archivePath, workFolder, id] {
        const ArchiveExtractor::Result result =
            ArchiveExtractor::extract(archivePath, workFolder, ArchiveExtractor::pluginLimits());
        const QString error = result.ok ? QString() : (result.error.isEmpty() ? QStringLiteral("unreadable archive") : result.error);
        QMetaObject::invokeMethod(this, [this, workFolder, files = result.files, error, id] {
            swapIn(workFolder, files, error, id);
        }, Qt::QueuedConnection);
    });
    return 0;
}

void PluginInstall::swapIn(const QString& workFolder, const QStringList& files, const QString& error, qint64 id)
{
    auto fail = [&](const QString& why) {
        qCWarning(lcPluginHost).noquote() << "Plug-in install" << id << "failed:" << why;
        QDir(workFolder).removeRecursively();
        emit loadPluginAction(QString(), id);
    };
    if (!error.isEmpty())
        return fail(error);

    // The top-level plug-in folders, in the archive's order.
    QStringList folders;
    for (const QString& file : files) {
        const int slash = file.indexOf(QLatin1Char('/'));
        if (slash <= 0)
            continue;
        const QString first = file.left(slash);
        if (!folders.contains(first) && isPluginFolderName(first) && QFileInfo(workFolder + QLatin1Char('/') + first).isDir())
            folders << first;
    }
    if (folders.isEmpty())
        return fail(QStringLiteral("the archive holds no top-level plug-in folder"));

    for (const QString& folder : folders) {
        const QString target = m_pluginsFolder + folder;
        if (!PathContainment::isPathInside(target, m_pluginsFolder))
            return fail(QStringLiteral("%1 lies outside the plug-ins folder").arg(folder));
        if (QFileInfo::exists(target) && isLoaded(withSlash(target)))
            return fail(QStringLiteral("%1 is loaded; unload it before installing over it").arg(folder));
    }

    QString loadPath;
    for (const QString& folder : folders) {
        const QString target = m_pluginsFolder + folder;
        const QString source = workFolder + QLatin1Char('/') + folder;
        QString replaced;
        if (QFileInfo::exists(target)) {
            replaced = m_pluginsFolder + hiddenName("replaced");
            if (!QDir().rename(target, replaced)) {
                qCWarning(lcPluginHost) << "Cannot move aside" << target << "; it stays as it was";
                continue;
            }
        }
        if (!QDir().rename(source, target)) {
            qCWarning(lcPluginHost) << "Cannot move" << folder << "into the plug-ins folder";
            if (!replaced.isEmpty())
                QDir().rename(replaced, target);
            continue;
        }
        if (!replaced.isEmpty())
            QDir(replaced).removeRecursively();
        if (loadPath.isEmpty() && folder == folders.first())
            loadPath = withSlash(target);
    }
    QDir(workFolder).removeRecursively();
    if (loadPath.isEmpty())
        qCWarning(lcPluginHost) << "Plug-in install" << id << "failed: the plug-in folder could not be moved in";
    emit loadPluginAction(loadPath, id);
}

void PluginInstall::installLocal(const QString& folderPath)
{
    const QString name = QDir::cleanPath(folderPath).section(QLatin1Char('/'), -1);
    const QString target = m_pluginsFolder + name + QLatin1Char('/');
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String(".")
        || !PathContainment::isPathInside(target, m_pluginsFolder) || !QFileInfo(folderPath).isDir()) {
        qCWarning(lcPluginHost) << "Plug-in import refused:" << folderPath << "is not a folder to import";
        return;
    }
    if (QFileInfo::exists(target)) {
        qCDebug(lcPluginHost) << target << "is exist";
        return;
    }
    // Copied beside the target first, so a copy that fails half way leaves no half plug-in that
    // would block the next import.
    const QString staging = m_pluginsFolder + hiddenName("import");
    if (!ItemBeanCommonUtils::copyDirectory(folderPath, staging) || !QDir().rename(staging, target)) {
        qCWarning(lcPluginHost) << "Plug-in import of" << folderPath << "failed";
        QDir(staging).removeRecursively();
        return;
    }
    emit loadPluginAction(target, -1);
}
