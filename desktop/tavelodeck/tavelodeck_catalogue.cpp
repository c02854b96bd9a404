// The action catalogue of the window: the manifests of the built-in plug-ins, read before the
// profiles load so that their keys resolve by action UUID.
#include "tavelodeck.h"

#include "actionmanifesttree.h"
#include "common.h"
#include "datapaths.h"

#include <QDir>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCatalogue, "tavelo.catalogue")

void TaveloDeck::initActionCatalogue()
{
    m_actionCatalogue = new ActionManifestTree(this);
    AppContext *context = Common::getAppContext();
    m_catalogueLanguage = context ? context->getLanguageCode() : QString();
    loadSystemPlugins(DataPaths::dataRoot() + QStringLiteral("System/Plugins"));
    connect(this, &TaveloDeck::pluginUnloaded, this, [this](const QString &path) {
        if (m_actionCatalogue)
            m_actionCatalogue->unloadPlugin(path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/'));
    });
}

void TaveloDeck::loadSystemPlugins(const QString &folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // Native plug-ins need their manager before their actions mean anything.
        if (entry.suffix() == QLatin1String("taveloPlugin")) {
            qCInfo(lcCatalogue) << "Native plug-in not loaded, no native plug-in manager:" << entry.fileName();
            continue;
        }
        const QStringList actions =
            m_actionCatalogue->LoadPlugin(true, entry.absoluteFilePath() + QLatin1Char('/'), m_catalogueLanguage, 0);
        qCDebug(lcCatalogue) << "Loaded built-in plug-in" << entry.fileName() << "with" << actions.size() << "actions";
    }
}
