// The built-in native plug-ins in the main window: each ".taveloPlugin" folder of System/Plugins
// becomes a live plug-in object of the native manager, and its actions join the catalogue.
#include "tavelodeck.h"

#include "actiontreewidget.h"
#include "builtinnativeplugins.h"
#include "nativepluginmanager.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcNativePlugins, "tavelo.mainwindow.nativeplugins")

void TaveloDeck::loadNativePlugins(const QString &folder)
{
    if (!m_nativePlugins)
        return;
    registerBuiltInNativePlugins();
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.suffix() == QLatin1String("taveloPlugin"))
            loadNativePlugin(entry.absoluteFilePath() + QLatin1Char('/'));
    }
}

bool TaveloDeck::loadNativePlugin(const QString &path)
{
    if (!m_nativePlugins)
        return false;
    registerBuiltInNativePlugins();
    // The manager says why a folder gave no plug-in; its actions then stay out of the catalogue.
    if (!m_nativePlugins->loadPluginEx(path))
        return false;
    if (m_actionTree) {
        const QStringList actions = m_actionTree->LoadPlugin(true, path, nullptr, m_catalogueLanguage, 0);
        if (!actions.isEmpty())
            m_editors.pluginActionIndex().insert(path, actions);
        qCInfo(lcNativePlugins) << "Loaded native plug-in" << path << "with" << actions.size() << "actions";
    } else {
        qCInfo(lcNativePlugins) << "Loaded native plug-in" << path;
    }
    return true;
}
