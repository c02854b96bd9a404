#include "networkaccessmanager.h"

#include "appversion.h"
#include "httpdoor.h"
#include "replyfailure.h"
#include "serviceorigin.h"
#include "settingsstore.h"

#include <QSettings>
#include "widgetkitlog.h"

#include <QFuture>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPromise>
#include <QThreadPool>
#include <QUrlQuery>

#include <memory>

namespace {

QJsonObject parseAnswer(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return document.object();
    qCWarning(lcWidgetKit) << "Marketplace answer is no JSON object:" << error.errorString() << body.size() << "bytes";
    return QJsonObject{{QStringLiteral("succ"), false},
                       {QStringLiteral("error"), ReplyFailure::unreadableText()},
                       {QStringLiteral("answered"), true}};
}

} // namespace

NetworkAccessManager::NetworkAccessManager(QObject *parent)
    : QObject(parent),
      m_manager(new QNetworkAccessManager(this)),
      m_baseUrl(defaultServiceBase())
{
}

QUrl NetworkAccessManager::defaultServiceBase()
{
    // The origin is a setting of the installation, so a test or a staging service can take its place.
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    return ServiceOrigin::fromSetting(QStringLiteral("Marketplace/serviceBase"),
                                      store->value(QStringLiteral("Marketplace/serviceBase")).toString(),
                                      QUrl(QStringLiteral("https://api.tavelo.com")));
}

void NetworkAccessManager::queryProductList(int os, int type, const QString &lang, const QString &device)
{
    QUrl url = m_baseUrl;
    url.setPath(url.path() + QStringLiteral("/product/list"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("os"), QString::number(os));
    query.addQueryItem(QStringLiteral("type"), QString::number(type));
    query.addQueryItem(QStringLiteral("lang"), lang);
    query.addQueryItem(QStringLiteral("ver"), QString::fromLatin1(kTaveloAppVersion));
    const QString trimmed = device.trimmed();
    query.addQueryItem(QStringLiteral("device"), trimmed.isEmpty() ? allDeviceTypes() : trimmed);
    url.setQuery(query);
    qCDebug(lcWidgetKit) << "NetworkAccessManager::queryProductList" << url;
    get(QNetworkRequest(url), type);
}

void NetworkAccessManager::queryProductUrl(int productId, const QString &lang)
{
    QUrl url = m_baseUrl;
    url.setPath(url.path() + QStringLiteral("/product/download"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("id"), QString::number(productId));
    query.addQueryItem(QStringLiteral("os"), QStringLiteral("mac"));
    query.addQueryItem(QStringLiteral("lang"), lang);
    query.addQueryItem(QStringLiteral("ver"), QString::fromLatin1(kTaveloAppVersion));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("token", QByteArray());
    get(request, -1);
}

void NetworkAccessManager::queryProduct(int type, const QString &lang)
{
    QUrl url = m_baseUrl;
    url.setPath(url.path() + QStringLiteral("/product/notices"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), lang);
    url.setQuery(query);
    qCDebug(lcWidgetKit) << "NetworkAccessManager::queryProduct" << url;
    get(QNetworkRequest(url), type);
}

void NetworkAccessManager::queryProduct(const QString &uuid, int type, const QString &lang)
{
    QUrl url = m_baseUrl;
    url.setPath(url.path() + QStringLiteral("/product/list"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("uuid"), uuid);
    query.addQueryItem(QStringLiteral("lang"), lang);
    query.addQueryItem(QStringLiteral("ver"), QString::fromLatin1(kTaveloAppVersion));
    query.addQueryItem(QStringLiteral("device"), m_deviceType);
    url.setQuery(query);
    qCDebug(lcWidgetKit) << "NetworkAccessManager::queryProduct" << url;
    get(QNetworkRequest(url), type);
}

void NetworkAccessManager::get(const QNetworkRequest &given, int type)
{
    // A request the service stops answering (no byte for the stall time), or answers by a trickle
    // (not whole by the deadline), ends as a failure instead of leaving its caller waiting.
    QNetworkReply *reply = HttpDoor::get(m_manager, given, HttpDoor::serviceAnswer(m_times));
    connect(reply, &QNetworkReply::finished, this, [this, reply, type] {
        reply->deleteLater();
        QJsonObject response;
        if (reply->error() != QNetworkReply::NoError) {
            const bool tooLarge = HttpDoor::isOverLimit(reply);
            qCDebug(lcWidgetKit) << "Network error:" << (tooLarge ? QStringLiteral("answer too large") : reply->errorString());
            // What failed, in the window's words; whether the service answered at all.
            const ReplyFailure failure = ReplyFailure::of(reply);
            response.insert(QStringLiteral("succ"), false);
            response.insert(QStringLiteral("error"), failure.text());
            response.insert(QStringLiteral("answered"), failure.isAnswered());
            if (failure.httpStatus() > 0)
                response.insert(QStringLiteral("status"), failure.httpStatus());
            // The service answered: its HTTP status tells what went wrong (500 when the product
            // is gone), not Qt's error number; without an answer the network error stands.
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            response.insert(QStringLiteral("code"), status.isValid() ? status.toInt() : int(reply->error()));
            emit responseReceived(response, type);
            return;
        }
        const QByteArray body = reply->readAll();
        if (body.size() < kParseInlineBytes) {
            emit responseReceived(parseAnswer(body), type);
            return;
        }
        // A long list is parsed on a worker; the answer comes back through this object's thread,
        // and not at all once this object is gone.
        auto promise = std::make_shared<QPromise<QJsonObject>>();
        QFuture<QJsonObject> parsed = promise->future();
        promise->start();
        QThreadPool::globalInstance()->start([promise, body] {
            promise->addResult(parseAnswer(body));
            promise->finish();
        });
        parsed.then(this, [this, type](const QJsonObject &object) { emit responseReceived(object, type); });
    });
}
