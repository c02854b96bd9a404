#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPixmap>
#include <QSharedPointer>
#include <functional>

class DownloadFileHttp;
class NetworkAccessManager;

// One product notice of the marketplace web service.
struct CardProductInfo
{
    QPixmap icon;
    QString iconUrl;
    QString title;
    QString desc;
    QString redirectUrl;
};

// Fetches the current product notices, drops a set already seen, loads every notice's picture
// and hands the complete list on once.
class ProductCard : public QObject
{
    Q_OBJECT

public:
    explicit ProductCard(QObject *parent = nullptr);
    ~ProductCard() override;

    // Where the last seen notice id is kept; by default the application's settings.
    void setNoticeIdStore(std::function<int()> read, std::function<void(int)> write);
    NetworkAccessManager *networkManager() const { return m_network; }

    void clearDownloadTask();

signals:
    void updateCardProductInfo(const QList<QSharedPointer<CardProductInfo>> &cardProductInfos);

public slots:
    void queryProduct();
    void onReceived(const QJsonObject &response, int type);

private:
    void onDownloadFinished(int key, const QString &path, bool ok);
    void handOnWhenComplete();

    NetworkAccessManager *m_network = nullptr;
    QHash<int, QSharedPointer<DownloadFileHttp>> m_downloads;
    QHash<int, QSharedPointer<CardProductInfo>> m_notices;
    int m_lastNoticeId = 0;
    // The notice id of the answer whose pictures are loading; stored once its list is handed on.
    bool m_hasPendingId = false;
    int m_pendingNoticeId = 0;
    std::function<int()> m_readId;
    std::function<void(int)> m_writeId;
};

Q_DECLARE_METATYPE(QSharedPointer<CardProductInfo>)
