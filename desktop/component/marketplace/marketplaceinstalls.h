#pragma once

#include "placedata.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class PlaceWidget;

// The installs the product cards started, held by an owner that outlives the cards: a catalogue
// reply rebuilds every card, while an installer answers a request id later. Whatever card is
// left then, the downloaded package is removed and the outcome is announced.
class MarketplaceInstalls : public QObject
{
    Q_OBJECT

public:
    explicit MarketplaceInstalls(std::shared_ptr<MarketplaceServices> services, QObject* parent = nullptr);

    // The installers to listen to; those of an earlier call are no longer heard.
    void setServices(std::shared_ptr<MarketplaceServices> services);

    // Records the install a card handed to the installer of type; archive is removed once the
    // installer answers requestId.
    void begin(qint64 requestId, int type, int productId, const QString& productName, const QString& archive,
               PlaceWidget* card);
    // Forgets an install its installer refused at once; the caller removes the package.
    void cancel(qint64 requestId) { m_pending.remove(requestId); }
    bool isInstalling(int type, int productId) const;
    int pendingCount() const { return int(m_pending.size()); }

signals:
    // After the package was removed. heard: the card that started the install is still shown and
    // has told the user; otherwise whoever owns this tells them.
    void installFinished(qint64 requestId, int type, int productId, const QString& productName, bool ok, int error,
                         bool heard);

private:
    struct Pending
    {
        int type = 0;
        int productId = 0;
        QString productName;
        QString archive;
        QPointer<PlaceWidget> card;
    };
    void onResult(qint64 requestId, bool ok, int error, const QString& folder);

    std::shared_ptr<MarketplaceServices> m_services;
    QHash<qint64, Pending> m_pending;
    QList<QMetaObject::Connection> m_connections;
};
