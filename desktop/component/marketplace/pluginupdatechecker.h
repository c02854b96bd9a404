#pragma once

#include <pluginupdateutils.h>

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class NetworkAccessManager;
class PluginInstall;
class PluginJsManager;

// Compares the installed script plug-ins with the marketplace's plug-in catalogue and publishes
// the ids of those with a newer version there.
class PluginUpdateChecker : public QObject
{
    Q_OBJECT

public:
    PluginUpdateChecker(const QString& language, const QString& deviceType, QObject* parent = nullptr);
    ~PluginUpdateChecker() override;

    // Follows the host's loaded plug-ins and the installer's finished installs.
    void attachPluginHost(PluginJsManager* host, PluginInstall* installer);
    // Where the installed set (uuid -> version) comes from; the host's loaded plug-ins once attached.
    void setInstalledPluginsSource(std::function<QHash<QString, QString>()> source);
    NetworkAccessManager* networkManager() const { return m_network; }

    void refresh();
    void setCurrentDeviceType(const QString& deviceType);
    void reevaluateInstalledPlugins();
    QStringList availableUpdatePluginUuids() const { return m_updates; }
    bool isRefreshing() const { return m_refreshing; }

signals:
    void availableUpdatesChanged(const QStringList& pluginUuids);

public slots:
    void onProductListReceived(const QJsonObject& response, int type);

private:
    NetworkAccessManager* m_network = nullptr;
    PluginVersionCatalog m_catalog;
    QStringList m_updates;
    QString m_language;
    QString m_deviceType;
    bool m_refreshing = false;
    bool m_refreshPending = false;
    std::function<QHash<QString, QString>()> m_installed;
};
