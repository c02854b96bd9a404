#pragma once

#include <QJsonObject>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;

// The marketplace web-service client, in the form the product notices need: one JSON GET per
// query, answered by responseReceived with the web services' envelope.
class NetworkAccessManager : public QObject
{
    Q_OBJECT

public:
    explicit NetworkAccessManager(QObject *parent = nullptr);

    // Where the web service lives; the default is the production service.
    void setBaseUrl(const QUrl &url) { m_baseUrl = url; }
    QUrl baseUrl() const { return m_baseUrl; }

    void queryProduct(int type, const QString &lang);
    // One product of the marketplace by its uuid; the answer carries `type` back.
    void queryProduct(const QString &uuid, int type, const QString &lang);

signals:
    void responseReceived(const QJsonObject &response, int type);

private:
    void get(const QUrl &url, int type);

    QNetworkAccessManager *m_manager = nullptr;
    QUrl m_baseUrl;
};
