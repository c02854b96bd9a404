#include "marketplaceinstalls.h"

#include "marketplacekitlog.h"
#include "placewidget.h"

#include <busevents.h>
#include <eventbus.h>
#include <iconlibmanager.h>
#include <plugininstall.h>
#include <profilemanager.h>

#include <QFile>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMarketInstalls, "tavelo.marketplace.install")

MarketplaceInstalls::MarketplaceInstalls(std::shared_ptr<MarketplaceServices> services, QObject* parent)
    : QObject(parent)
{
    setServices(std::move(services));
}

void MarketplaceInstalls::setServices(std::shared_ptr<MarketplaceServices> services)
{
    for (const QMetaObject::Connection& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_services = services ? std::move(services) : std::make_shared<MarketplaceServices>();
    if (m_services->plugins)
        m_connections.append(connect(m_services->plugins, &PluginInstall::installFinished, this,
                                     [this](qint64 id, bool ok, int error) { onResult(id, ok, error, QString()); }));
    if (m_services->profiles)
        m_connections.append(connect(m_services->profiles, &ProfileManager::installFinished, this,
                                     [this](qint64 id, bool ok, int error) { onResult(id, ok, error, QString()); }));
    if (m_services->icons)
        m_connections.append(connect(m_services->icons, &IconlibManager::installFinished, this,
                                     [this](qint64 id, bool ok, const QString& folder) { onResult(id, ok, 0, folder); }));
}

void MarketplaceInstalls::begin(qint64 requestId, int type, int productId, const QString& productName,
                                const QString& archive, PlaceWidget* card)
{
    m_pending.insert(requestId, Pending{type, productId, productName, archive, card});
}

bool MarketplaceInstalls::isInstalling(int type, int productId) const
{
    for (const Pending& pending : m_pending) {
        if (pending.type == type && pending.productId == productId)
            return true;
    }
    return false;
}

void MarketplaceInstalls::onResult(qint64 requestId, bool ok, int error, const QString& folder)
{
    const auto it = m_pending.find(requestId);
    if (it == m_pending.end())
        return;
    const Pending pending = *it;
    m_pending.erase(it);
    if (!pending.archive.isEmpty() && QFile::exists(pending.archive) && !QFile::remove(pending.archive))
        qCWarning(lcMarketInstalls) << "Cannot remove the downloaded package" << pending.archive;
    if (ok && pending.type == 4 && !folder.isEmpty()) {
        IconInstalledEvent event;
        event.path = folder;
        EventBus::instance()->publish(event);
    }
    // A card taken out of the catalogue is hidden: the owner tells the user instead.
    PlaceWidget* card = pending.card;
    const bool heard = card && !card->isRetired();
    qCInfo(lcMarketInstalls) << "Install of" << pending.productName << (ok ? "finished" : "failed") << error
                             << (heard ? "" : "after its card was rebuilt");
    if (heard)
        card->onInstallFinished(requestId, ok, error);
    emit installFinished(requestId, pending.type, pending.productId, pending.productName, ok, error, heard);
}
