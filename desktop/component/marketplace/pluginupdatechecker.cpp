/*
 * Asks the marketplace service for its plug-in list, keeps the last reply that parsed as a valid
 * catalogue and compares it with the installed versions. refresh() starts the request,
 * onProductListReceived() stores the catalogue, and reevaluateInstalledPlugins() does the
 * comparison, which also runs again without a new request after a finished install, an unload or a
 * switch of device type. Listeners hear of the result only when it differs from the one before.
 */
#include "pluginupdatechecker.h"

#include <busevents.h>
#include <decktypes.h>
#include <eventbus.h>
#include <networkaccessmanager.h>
#include <plugininstall.h>
#include <pluginmanager.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPluginUpdates, "tavelo.marketplace.updates")

namespace {
constexpr int kPluginProducts = 1;
}

PluginUpdateChecker::PluginUpdateChecker(const QString& language, const QString& deviceType, QObject* parent)
    : QObject(parent), m_network(new NetworkAccessManager(this)), m_language(language), m_deviceType(deviceType)
{
    connect(m_network, &NetworkAccessManager::responseReceived, this, &PluginUpdateChecker::onProductListReceived);
    EventBus::instance()->subscribe<SwitchDeviceEvent>(this, [this](const SwitchDeviceEvent& event) {
        setCurrentDeviceType(event.deviceType);
    });
}

PluginUpdateChecker::~PluginUpdateChecker()
{
    // The handler captures this, so the bus must not keep it past the object's life.
    EventBus::instance()->unsubscribe<SwitchDeviceEvent>(this);
}

void PluginUpdateChecker::attachPluginHost(PluginJsManager* host, PluginInstall* installer)
{
    if (installer) {
        connect(installer, &PluginInstall::installFinished, this, [this](qint64, bool finished, int) {
            if (finished)
                reevaluateInstalledPlugins();
        });
    }
    // Checked after the installer is connected: without a host, finished installs still trigger a
    // comparison, and the current source of installed plug-ins stays.
    if (!host)
        return;
    connect(host, &PluginJsManager::unloadSignal, this, [this](const QString&) { reevaluateInstalledPlugins(); });
    // The stored function may outlive the host; the guard then turns null and the installed set
    // counts as empty.
    QPointer<PluginJsManager> guarded(host);
    m_installed = [guarded]() {
        QHash<QString, QString> installed;
        if (!guarded)
            return installed;
        const QMap<QString, PluginData> plugins = guarded->pluginData();
        for (auto it = plugins.cbegin(); it != plugins.cend(); ++it) {
            // An entry without a uuid of its own goes by its map key.
            const QString uuid = it->uuid.isEmpty() ? it.key() : it->uuid;
            installed.insert(PluginUpdateUtils::normalizePluginUuid(uuid), it->version);
        }
        return installed;
    };
}

void PluginUpdateChecker::setInstalledPluginsSource(std::function<QHash<QString, QString>()> source)
{
    m_installed = std::move(source);
}

void PluginUpdateChecker::refresh()
{
    // Calls during a running request fold into one follow-up: three of them lead to one more
    // query, not three.
    if (m_refreshing) {
        m_refreshPending = true;
        return;
    }
    m_refreshing = true;
    const QString lang = LOCALE_FORMAT_MAP.value(m_language, QStringLiteral("en-US"));
    m_network->queryProductList(2, kPluginProducts, lang, NetworkAccessManager::allDeviceTypes());
}

void PluginUpdateChecker::setCurrentDeviceType(const QString& deviceType)
{
    if (deviceType.compare(m_deviceType, Qt::CaseInsensitive) == 0)
        return;
    m_deviceType = deviceType;
    reevaluateInstalledPlugins();
}

void PluginUpdateChecker::onProductListReceived(const QJsonObject& response, int type)
{
    if (type != kPluginProducts)
        return;
    // Reset before the pending check below, as refresh() would otherwise only mark itself pending
    // again and send nothing.
    m_refreshing = false;
    const PluginVersionCatalog catalog = PluginUpdateUtils::parsePluginVersions(response);
    if (catalog.valid) {
        m_catalog = catalog;
        reevaluateInstalledPlugins();
    } else {
        qCDebug(lcPluginUpdates) << "PluginUpdateChecker: no catalogue in the reply, the last one stays";
    }
    if (m_refreshPending) {
        m_refreshPending = false;
        refresh();
    }
}

void PluginUpdateChecker::reevaluateInstalledPlugins()
{
    const QHash<QString, QString> installed = m_installed ? m_installed() : QHash<QString, QString>();
    const QStringList updates = PluginUpdateUtils::resolveAvailableUpdates(installed, m_catalog, m_deviceType);
    qCDebug(lcPluginUpdates) << "PluginUpdateChecker::reevaluateInstalledPlugins"
                             << "device=" << m_deviceType << "installed=" << installed
                             << "catalog=" << m_catalog.entries.keys() << "updates=" << updates;
    if (updates == m_updates)
        return;
    m_updates = updates;
    emit availableUpdatesChanged(m_updates);
}
