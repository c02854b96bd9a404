#include "networkaccessmanager.h"

#include "appversion.h"
#include "widgetkitlog.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

NetworkAccessManager::NetworkAccessManager(QObject *parent)
    : QObject(parent),
      m_manager(new QNetworkAccessManager(this)),
      m_baseUrl(QStringLiteral("https://api.tavelo.com"))
{
}

void NetworkAccessManager::queryProduct(int type, const QString &lang)
{
    QUrl url = m_baseUrl;
    url.setPath(url.path() + QStringLiteral("/product/notices"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), lang);
    url.setQuery(query);
    qCDebug(lcWidgetKit) << "NetworkAccessManager::queryProduct" << url;
    get(url, type);
}

void NetworkAccessManager::queryProduct(const QString &uuid, int type, const QString &lang)
{
    QUrl url = m_baseUrl;
    url.setPath(url.path() + QStringLiteral("/product/list"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("uuid"), uuid);
    query.addQueryItem(QStringLiteral("lang"), lang);
    query.addQueryItem(QStringLiteral("version"), QString::fromLatin1(kTaveloAppVersion));
    query.addQueryItem(QStringLiteral("device"), QStringLiteral("mac"));
    url.setQuery(query);
    qCDebug(lcWidgetKit) << "NetworkAccessManager::queryProduct" << url;
    get(url, type);
}

void NetworkAccessManager::get(const QUrl &url, int type)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(30000);
    QNetworkReply *reply = m_manager->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply, type] {
        QJsonObject response;
        if (reply->error() != QNetworkReply::NoError) {
            qCDebug(lcWidgetKit) << "Network error:" << reply->errorString();
            response.insert(QStringLiteral("succ"), false);
            response.insert(QStringLiteral("error"), reply->errorString());
            // The service answered: its HTTP status tells what went wrong (500 when the product
            // is gone), not Qt's error number; without an answer the network error stands.
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            response.insert(QStringLiteral("code"), status.isValid() ? status.toInt() : int(reply->error()));
        } else {
            response = QJsonDocument::fromJson(reply->readAll()).object();
        }
        reply->deleteLater();
        emit responseReceived(response, type);
    });
}
