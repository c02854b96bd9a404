#include "protocolclient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcDeskClockApi, "tavelo.deskclock.api")

QVariantMap FirmwareInfo::toMap() const
{
    QVariantMap map;
    if (!version.isEmpty())
        map.insert(QStringLiteral("version"), version);
    if (!downloadUrl.isEmpty())
        map.insert(QStringLiteral("downloadUrl"), downloadUrl);
    if (size > 0)
        map.insert(QStringLiteral("size"), size);
    if (!md5.isEmpty())
        map.insert(QStringLiteral("md5"), md5);
    return map;
}

UpdateRequest UpdateRequest::fromResult(const UpdateCheckResult &result)
{
    UpdateRequest request;
    if (!result.needUpdate)
        return request;
    if (result.mcu.isComplete())
        request.mcu = result.mcu;
    if (result.app.isComplete())
        request.app = result.app;
    return request;
}

QVariantMap UpdateRequest::toMap() const
{
    QVariantMap map;
    if (mcu.isComplete())
        map.insert(QStringLiteral("mcu"), mcu.toMap());
    if (app.isComplete())
        map.insert(QStringLiteral("app"), app.toMap());
    return map;
}

ProtocolClient::ProtocolClient(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    qRegisterMetaType<UpdateCheckResult>("UpdateCheckResult");
}

void ProtocolClient::setDeviceIp(const QString &ip, int port)
{
    m_baseUrl = QStringLiteral("http://%1:%2").arg(ip).arg(port);
}

void ProtocolClient::startUpdate(const UpdateCheckResult &result)
{
    startUpdate(UpdateRequest::fromResult(result));
}

void ProtocolClient::startUpdate(const UpdateRequest &request)
{
    qCDebug(lcDeskClockApi) << "=== Start OTA Update ===";
    const auto logEntry = [](const char *label, const FirmwareInfo &entry) {
        if (entry.isComplete())
            qCDebug(lcDeskClockApi) << label << "  Version:" << entry.version << "  Download URL:" << entry.downloadUrl
                                    << "  MD5:" << entry.md5 << "  Size:" << entry.size;
    };
    logEntry("MCU Firmware:", request.mcu);
    logEntry("APP Firmware:", request.app);
    if (request.isEmpty()) {
        qCWarning(lcDeskClockApi) << "No firmware to update!";
        return;
    }
    qCDebug(lcDeskClockApi) << "========================";
    post(QStringLiteral("/update"), request.toMap());
}

void ProtocolClient::post(const QString &path, const QVariantMap &body)
{
    if (m_baseUrl.isEmpty()) {
        qCWarning(lcDeskClockApi) << "Device IP not set";
        emit networkError(QStringLiteral("Device IP not set"));
        return;
    }
    const QUrl url(m_baseUrl + path);
    qCDebug(lcDeskClockApi) << "ProtocolClient POST:" << url.toString();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("Accept", "application/json");
    QNetworkReply *reply = m_network->post(request, QJsonDocument(QJsonObject::fromVariantMap(body)).toJson());
    QPointer<QNetworkReply> guard(reply);
    QTimer::singleShot(m_timeoutMs, reply, [guard] {
        if (guard && guard->isRunning()) {
            qCWarning(lcDeskClockApi) << "Request timed out:" << guard->url().toString();
            guard->abort();
        }
    });
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] { limitAnswer(reply); });
    connect(reply, &QNetworkReply::readyRead, reply, [reply] { limitAnswer(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, path] { onFinished(reply, path); });
}

namespace {
const char *const kTooLarge = "tavelo.answerTooLarge";
}

void ProtocolClient::limitAnswer(QNetworkReply *reply)
{
    if (!reply->isRunning() || reply->property(kTooLarge).toBool())
        return;
    bool announced = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&announced);
    // The body stays in the reply's buffer until it finishes: what is buffered is what arrived.
    if ((announced && length > kMaxAnswerBytes) || reply->bytesAvailable() > kMaxAnswerBytes) {
        qCWarning(lcDeskClockApi) << "Answer of" << reply->url().toString() << "exceeds" << kMaxAnswerBytes
                                  << "bytes; aborted";
        reply->setProperty(kTooLarge, true);
        reply->abort();
    }
}

void ProtocolClient::onFinished(QNetworkReply *reply, const QString &path)
{
    reply->deleteLater();
    if (reply->property(kTooLarge).toBool()) {
        emit networkError(QStringLiteral("The answer exceeds %1 bytes").arg(kMaxAnswerBytes));
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        const QString message = reply->errorString();
        qCWarning(lcDeskClockApi) << "ProtocolClient handleError - code:" << status << "msg:" << message;
        emit networkError(message);
        return;
    }
    const QByteArray body = reply->readAll();
    const ApiResponse response = parseResponse(body);
    qCDebug(lcDeskClockApi) << "ProtocolClient handleResponse result:" << (response.code == 200)
                            << "Code:" << response.code << "Msg:" << response.message;
    if (path == QLatin1String("/update"))
        emit updateStarted(response.code == 200, response.message);
    emit requestFinished(body, status);
}

ProtocolClient::ApiResponse ProtocolClient::parseResponse(const QByteArray &body)
{
    ApiResponse response;
    if (body.isEmpty()) {
        response.message = QStringLiteral("Empty response");
        return response;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        response.message = QString::fromUtf8(body);
        return response;
    }
    if (!document.isObject()) {
        response.message = QStringLiteral("Success");
        return response;
    }
    const QVariantMap map = document.object().toVariantMap();
    for (const char *key : {"code", "status", "statusCode"}) {
        if (map.contains(QLatin1String(key))) {
            response.code = map.value(QLatin1String(key)).toInt();
            break;
        }
    }
    response.message = QStringLiteral("Success");
    for (const char *key : {"message", "msg", "error"}) {
        if (map.contains(QLatin1String(key))) {
            response.message = map.value(QLatin1String(key)).toString();
            break;
        }
    }
    return response;
}
