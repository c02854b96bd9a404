#pragma once

#include <httpdoor.h>

#include <QJsonObject>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkRequest;

// The marketplace web-service client, in the form the product notices need: one JSON GET per
// query, answered by responseReceived with the web services' envelope.
class NetworkAccessManager : public QObject
{
    Q_OBJECT

public:
    explicit NetworkAccessManager(QObject *parent = nullptr);

    // Answers from this size on are parsed off the GUI thread; every answer is bounded by
    // HttpDoor::kMaxServiceAnswerBytes.
    static constexpr qint64 kParseInlineBytes = qint64(256) << 10;

    // The setting "Marketplace/serviceBase" when ServiceOrigin accepts it, else the production service.
    static QUrl defaultServiceBase();
    // Where the web service lives; the default is defaultServiceBase().
    void setBaseUrl(const QUrl &url) { m_baseUrl = url; }
    QUrl baseUrl() const { return m_baseUrl; }
    // How long one request may go without a byte and take in all (HttpDoor::kServiceTimes unless
    // set).
    void setTimes(const HttpDoor::Times &times) { m_times = times; }
    HttpDoor::Times times() const { return m_times; }

    // The value of `device` that asks for the products of every device type.
    static QString allDeviceTypes() { return QStringLiteral("All"); }

    // The product list of the given types (bits 1 plug-ins, 2 profiles, 4 icon packs); an empty
    // device asks for every device type. Answered with `type`.
    void queryProductList(int os, int type, const QString &lang, const QString &device);
    // The download address of one product; answered with type -1.
    void queryProductUrl(int productId, const QString &lang);
    // The device type sent with a product asked for by its uuid.
    void setDeviceType(const QString &deviceType) { m_deviceType = deviceType; }

    void queryProduct(int type, const QString &lang);
    // One product of the marketplace by its uuid; the answer carries `type` back.
    void queryProduct(const QString &uuid, int type, const QString &lang);

signals:
    void responseReceived(const QJsonObject &response, int type);

private:
    void get(const QNetworkRequest &request, int type);

    QNetworkAccessManager *m_manager = nullptr;
    QUrl m_baseUrl;
    QString m_deviceType;
    HttpDoor::Times m_times = HttpDoor::kServiceTimes;
};
