// Commands of the main window that come from other components: removing a plug-in.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <datapaths.h>
#include <itembeanprofilemanager.h>
#include <pathcontainment.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

QString TaveloDeck::userPluginsFolder()
{
    return QDir(DataPaths::dataRoot()).filePath(QStringLiteral("Plugins"));
}

bool TaveloDeck::isRemovablePluginFolder(const QString &path, const QString &pluginsFolder)
{
    // A path from a component is deleted only when it really is one plug-in folder directly in
    // the user's plug-in folder: no "..", no link that leads elsewhere, not the folder itself.
    const QString resolved = PathContainment::resolvedPath(path);
    const QString root = PathContainment::resolvedPath(pluginsFolder);
    if (resolved.isEmpty() || root.isEmpty())
        return false;
    const QFileInfo info(resolved);
    return QFileInfo(info.path()).absoluteFilePath() == QFileInfo(root).absoluteFilePath()
        && info.fileName().endsWith(QLatin1String(".taveloPlugin")) && info.fileName() != QLatin1String(".taveloPlugin");
}

void TaveloDeck::onUnloadPlugin(QString path)
{
    OnHideActionEditor();
    if (QFileInfo::exists(path)) {
        if (!isRemovablePluginFolder(path, userPluginsFolder())) {
            qCWarning(lcDeviceIo) << "Refusing to delete a folder outside the plug-in folder:" << path;
        } else {
            const QString resolved = PathContainment::resolvedPath(path);
            const QString parked = QDir::tempPath() + QStringLiteral("/tavelodeck_uninstall_")
                + QString::number(QDateTime::currentMSecsSinceEpoch());
            const QString doomed = QDir().rename(resolved, parked) ? parked : resolved;
            QThreadPool::globalInstance()->start([doomed] {
                if (!QDir(doomed).removeRecursively())
                    qCWarning(lcDeviceIo) << "Plug-in folder not fully deleted:" << doomed;
            });
        }
    }
    emit pluginUnloaded(path);
    if (ItemBeanProfileManager *registry = ItemBeanProfileManager::instance())
        registry->setQuestionMarkIcon();
}
