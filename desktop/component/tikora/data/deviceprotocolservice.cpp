#include "deviceprotocolservice.h"

#include <httpdoor.h>
#include <logredaction.h>
#include <replyfailure.h>

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDeviceProtocol, "tavelo.tikora.device")

namespace {

// The bound an answer was ended at, for the failure's text.
const char* const kCap = "tavelo.answerCap";
const char* const kDeadline = "tavelo.requestDeadlineMs";
// The encoding of an answer sent compressed though none was asked for.
const char* const kEncoding = "tavelo.encoding";

QString messageOr(const QJsonObject& reply, const QString& fallback)
{
    return DeviceJson::string(reply, QStringLiteral("message"), fallback);
}

// A wire record's conversion, for the thread that parses the answer.
template <typename Record>
QVariant toRecord(const QJsonObject& object)
{
    return QVariant::fromValue(Record::fromJson(object));
}

} // namespace

DeviceProtocolService::DeviceProtocolService(QObject* parent)
    : QObject(parent)
    , m_networkManager(new QNetworkAccessManager(this))
{
    qRegisterMetaType<DeviceProtocolError>();
    qRegisterMetaType<DeviceBaseInfo>();
    qRegisterMetaType<DeviceGlobalConfig>();
    qRegisterMetaType<DeviceSocialConfig>();
    qRegisterMetaType<DeviceCalendarConfig>();
    qRegisterMetaType<DeviceToolsConfig>();
    qRegisterMetaType<DeviceDiyImageInfos>();
    qRegisterMetaType<DeviceMqttConfig>();
    qRegisterMetaType<DeviceFirmwareInfo>();
}

void DeviceProtocolService::setDeviceHost(const QString& host, int port)
{
    m_host = host;
    m_port = port;
}

QString DeviceProtocolService::buildUrl(const QString& path) const
{
    return QStringLiteral("http://%1:%2%3").arg(m_host).arg(m_port).arg(path);
}

bool DeviceProtocolService::refuseWithoutHost(const QString& apiName, const ErrorCallback& onError)
{
    if (isHostSet())
        return false;
    const QString message = QStringLiteral("Device host not set");
    if (onError)
        onError(DeviceProtocolError{0, message});
    emit networkError(apiName, message);
    return true;
}

QNetworkReply* DeviceProtocolService::send(const QString& path, const QUrlQuery* query, const QByteArray* body,
                                           const QString& contentType, const HttpDoor::Times& times, qint64 maxBytes)
{
    QUrl url(buildUrl(path));
    if (query)
        url.setQuery(*query);
    QNetworkRequest request(url);
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // A clock answers for itself: a redirect is followed only on its own host, never taking its
    // settings, passwords and tokens to another one.
    HttpDoor::Limits limits = HttpDoor::lanDevice(maxBytes, times);
    limits.overLimit = [maxBytes](QNetworkReply* ended, qint64, bool) {
        qCWarning(lcDeviceProtocol).noquote()
            << "DeviceProtocolService: answer of" << ended->url().path() << "exceeds" << maxBytes << "bytes; aborted";
        ended->setProperty(kCap, maxBytes);
    };
    QNetworkReply* reply = body ? HttpDoor::post(m_networkManager, request, *body, limits)
                                : HttpDoor::get(m_networkManager, request, limits);
    // The replies in flight are the service's children, for cancelPendingRequests.
    reply->setParent(this);
    reply->setProperty(kDeadline, times.deadlineMs);
    // The request asks for the answer as it is: a compressed one would be read as its bytes, a
    // picture or a text it is not, and its bound would count the bytes before they are unpacked.
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply] {
        const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
        if (encoding.isEmpty() || encoding == "identity" || !reply->isRunning())
            return;
        qCWarning(lcDeviceProtocol).noquote() << "DeviceProtocolService: answer of" << reply->url().path()
                                              << "sent in encoding" << encoding << "not asked for; aborted";
        reply->setProperty(kEncoding, encoding);
        reply->abort();
    });
    return reply;
}

QString DeviceProtocolService::shownFailure(QNetworkReply* reply)
{
    // An answer in an encoding not asked for ends without an error of its own.
    const ReplyFailure failure = ReplyFailure::of(reply);
    return failure.isFailure() ? failure.text() : ReplyFailure::unreadableText();
}

QString DeviceProtocolService::failure(QNetworkReply* reply)
{
    if (HttpDoor::isOverLimit(reply))
        return QStringLiteral("Answer larger than %1 bytes").arg(reply->property(kCap).toLongLong());
    if (HttpDoor::isPastDeadline(reply))
        return QStringLiteral("No whole answer within %1 ms").arg(reply->property(kDeadline).toInt());
    if (reply->property(kEncoding).isValid())
        return QStringLiteral("Answer in an encoding not asked for (%1)")
            .arg(QString::fromLatin1(reply->property(kEncoding).toByteArray()));
    if (!HttpDoor::refusedAddress(reply).isEmpty()) {
        qCWarning(lcDeviceProtocol).noquote()
            << "DeviceProtocolService: redirect from" << reply->url().path() << "to another host not followed";
        return QStringLiteral("Redirect to another host not followed");
    }
    if (reply->error() != QNetworkReply::NoError)
        return reply->errorString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status <= 399) {
        qCWarning(lcDeviceProtocol).noquote()
            << "DeviceProtocolService: redirect from" << reply->url().path() << "not followed";
        return QStringLiteral("Redirect not followed (HTTP %1)").arg(status);
    }
    return QString();
}

namespace {

// The handler of a JSON answer that wants the object itself.
template <typename Answer>
std::function<void(const Answer&)> withObject(const DeviceProtocolService::SuccessCallback& onSuccess)
{
    return [onSuccess](const Answer& answer) {
        if (onSuccess)
            onSuccess(answer.object);
    };
}

} // namespace

void DeviceProtocolService::getRequest(const QString& path, const QString& apiName, const SuccessCallback& onSuccess,
                                       const ErrorCallback& onError)
{
    getJson(path, apiName, {}, withObject<ParsedAnswer>(onSuccess), onError);
}

void DeviceProtocolService::getRecord(const QString& path, const QString& apiName, const Convert& convert,
                                      const std::function<void(const QVariant&)>& onRecord)
{
    getJson(
        path, apiName, convert, [onRecord](const ParsedAnswer& answer) { onRecord(answer.record); },
        [this, apiName](const DeviceProtocolError& error) { emit requestError(apiName, error); });
}

void DeviceProtocolService::getJson(const QString& path, const QString& apiName, const Convert& convert,
                                    const AnswerCallback& onAnswer, const ErrorCallback& onError)
{
    qCDebug(lcDeviceProtocol).noquote() << "DeviceProtocolService::getRequest" << path;
    if (refuseWithoutHost(apiName, onError))
        return;
    QNetworkReply* reply = send(path, nullptr, nullptr, QString(), m_timing.request);
    qCDebug(lcDeviceProtocol).noquote() << "DeviceProtocolService::getRequest QUrl" << reply->url().toString();
    connect(reply, &QNetworkReply::finished, this,
            [=, this] { finishJson(reply, false, apiName, convert, onAnswer, onError); });
}

void DeviceProtocolService::getRequest(const QString& path, const QUrlQuery& query, const QString& apiName,
                                       const SuccessCallback& onSuccess, const ErrorCallback& onError)
{
    if (refuseWithoutHost(apiName, onError))
        return;
    QNetworkReply* reply = send(path, &query, nullptr, QStringLiteral("application/json"), m_timing.request);
    connect(reply, &QNetworkReply::finished, this,
            [=, this] { finishJson(reply, false, apiName, {}, withObject<ParsedAnswer>(onSuccess), onError); });
}

void DeviceProtocolService::getRequestBinary(const QString& path, const QUrlQuery& query, const QString& apiName,
                                             const BinarySuccessCallback& onSuccess, const ErrorCallback& onError,
                                             qint64 maxBytes)
{
    if (refuseWithoutHost(apiName, onError))
        return;
    QNetworkReply* reply = send(path, &query, nullptr, QString(), m_timing.transfer, maxBytes);
    connect(reply, &QNetworkReply::finished, this, [=, this] { finishBinary(reply, apiName, onSuccess, onError); });
}

void DeviceProtocolService::postRequest(const QString& path, const QJsonObject& body, const QString& apiName,
                                        const QString& contentType, const SuccessCallback& onSuccess,
                                        const ErrorCallback& onError)
{
    if (refuseWithoutHost(apiName, onError))
        return;
    const QByteArray bytes = QJsonDocument(body).toJson(QJsonDocument::Compact);
    // An upload carries an image; everything else is a few hundred bytes.
    const bool upload = path == QLatin1String("/setDiyImages") && bytes.contains("\"base64\"");
    QNetworkReply* reply = send(path, nullptr, &bytes, contentType, upload ? m_timing.transfer : m_timing.request);
    qCDebug(lcDeviceProtocol).noquote() << "DeviceProtocolService::postRequest" << apiName;
    qCDebug(lcDeviceProtocol).noquote() << "DeviceProtocolService::postRequest QUrl" << reply->url().toString();
    // Cut before it is masked: an upload's body is megabytes of picture, and a value cut short is
    // masked as a whole one.
    qCDebug(lcDeviceProtocol).noquote() << "DeviceProtocolService::postRequest body"
                                        << LogRedaction::redact(bytes.left(2048));
    connect(reply, &QNetworkReply::finished, this,
            [=, this] { finishJson(reply, true, apiName, {}, withObject<ParsedAnswer>(onSuccess), onError); });
}

void DeviceProtocolService::postPlainText(const QString& path, const QString& text, const QString& apiName,
                                          const SuccessCallback& onSuccess, const ErrorCallback& onError)
{
    if (refuseWithoutHost(apiName, onError))
        return;
    const QByteArray bytes = text.toUtf8();
    QNetworkReply* reply = send(path, nullptr, &bytes, QStringLiteral("text/plain"), m_timing.request);
    connect(reply, &QNetworkReply::finished, this,
            [=, this] { finishJson(reply, true, apiName, {}, withObject<ParsedAnswer>(onSuccess), onError); });
}

void DeviceProtocolService::postEmpty(const QString& path, const QString& apiName, const SuccessCallback& onSuccess,
                                      const ErrorCallback& onError)
{
    if (refuseWithoutHost(apiName, onError))
        return;
    const QByteArray empty;
    QNetworkReply* reply = send(path, nullptr, &empty, QStringLiteral("application/json"), m_timing.request);
    connect(reply, &QNetworkReply::finished, this,
            [=, this] { finishJson(reply, true, apiName, {}, withObject<ParsedAnswer>(onSuccess), onError); });
}

void DeviceProtocolService::deliverInOrder(const std::function<void()>& deliver)
{
    const quint64 id = ++m_lastDelivery;
    m_deliveries.append(Delivery{id, false, {}});
    settle(id, deliver);
}

void DeviceProtocolService::deliverInOrder(const QByteArray& body, const Parse& parse, const AnswerCallback& deliver)
{
    const quint64 id = ++m_lastDelivery;
    m_deliveries.append(Delivery{id, false, {}});
    if (body.size() <= kLargeAnswerBytes) {
        const ParsedAnswer answer = parse(body);
        settle(id, [deliver, answer] { deliver(answer); });
        return;
    }
    // The watcher goes with the service: a parse still running then ends unheard. The task holds
    // only the body and the parse, which touch nothing of the service's.
    auto* watcher = new QFutureWatcher<ParsedAnswer>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, id, deliver] {
        const ParsedAnswer answer = watcher->result();
        watcher->deleteLater();
        settle(id, [deliver, answer] { deliver(answer); });
    });
    watcher->setFuture(QtConcurrent::run([parse, body] { return parse(body); }));
}

void DeviceProtocolService::settle(quint64 id, std::function<void()> deliver)
{
    const auto it = std::find_if(m_deliveries.begin(), m_deliveries.end(),
                                 [id](const Delivery& delivery) { return delivery.id == id; });
    if (it == m_deliveries.end())
        return; // cancelled meanwhile
    it->deliver = std::move(deliver);
    it->ready = true;
    // A handler may cancel, which empties the queue, or start requests of its own.
    while (!m_deliveries.isEmpty() && m_deliveries.constFirst().ready) {
        const std::function<void()> next = m_deliveries.takeFirst().deliver;
        next();
    }
}

void DeviceProtocolService::finishJson(QNetworkReply* reply, bool requireCode, const QString& apiName,
                                       const Convert& convert, const AnswerCallback& onSuccess,
                                       const ErrorCallback& onError)
{
    reply->deleteLater();
    const QString text = failure(reply);
    const QString shown = shownFailure(reply);
    if (!text.isEmpty()) {
        deliverInOrder([this, text, shown, apiName, onError] {
            if (onError)
                onError(DeviceProtocolError{0, text, shown});
            emit networkError(apiName, text);
        });
        return;
    }
    const Parse parse = [requireCode, convert](const QByteArray& body) {
        ParsedAnswer answer;
        answer.ok = parseResponse(body, answer.error, answer.object, requireCode);
        if (answer.ok && convert) {
            answer.record = convert(answer.object);
            // Only the record is handed over; the answer's own texts end here.
            answer.object = QJsonObject();
        }
        return answer;
    };
    deliverInOrder(reply->readAll(), parse, [this, apiName, onSuccess, onError](const ParsedAnswer& answer) {
        if (answer.ok) {
            if (onSuccess)
                onSuccess(answer);
            return;
        }
        if (onError)
            onError(answer.error);
        if (answer.error.code != 0 && answer.error.code != 200)
            emit requestError(apiName, answer.error);
        else
            emit networkError(apiName, answer.error.message);
    });
}

void DeviceProtocolService::finishBinary(QNetworkReply* reply, const QString& apiName,
                                         const BinarySuccessCallback& onSuccess, const ErrorCallback& onError)
{
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Qt reports HTTP 400 and above as a transfer error; the status and the clock's own code and
    // message tell more than the network layer's text.
    const bool cut = HttpDoor::isOverLimit(reply) || HttpDoor::isPastDeadline(reply)
        || reply->property(kEncoding).isValid();
    if ((reply->error() != QNetworkReply::NoError && status < 400) || cut || (status >= 300 && status <= 399)) {
        const QString text = failure(reply);
        const QString shown = shownFailure(reply);
        deliverInOrder([this, text, shown, apiName, onError] {
            if (onError)
                onError(DeviceProtocolError{0, text, shown});
            emit networkError(apiName, text);
        });
        return;
    }
    const QByteArray body = reply->readAll();
    if (status < 400) {
        const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
        deliverInOrder([body, contentType, onSuccess] {
            if (onSuccess)
                onSuccess(body, contentType);
        });
        return;
    }
    const Parse parse = [status](const QByteArray& body) {
        ParsedAnswer answer;
        answer.error = DeviceProtocolError{status, QStringLiteral("HTTP error")};
        const QJsonObject object = QJsonDocument::fromJson(body).object();
        answer.error.message = messageOr(object, answer.error.message);
        const QJsonValue code = object.value(QStringLiteral("code"));
        if (code.isDouble() && code.toDouble() == double(DeviceJson::toInt(code)))
            answer.error.code = DeviceJson::toInt(code);
        return answer;
    };
    deliverInOrder(body, parse, [this, apiName, onError](const ParsedAnswer& answer) {
        if (onError)
            onError(answer.error);
        emit requestError(apiName, answer.error);
    });
}

bool DeviceProtocolService::parseResponse(const QByteArray& body, DeviceProtocolError& error, QJsonObject& result,
                                          bool requireCode)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        error = DeviceProtocolError{0, QStringLiteral("JSON parse error: %1").arg(parseError.errorString()),
                                    ReplyFailure::unreadableText()};
        return false;
    }
    if (!document.isObject()) {
        error = DeviceProtocolError{0, QStringLiteral("Response is not a JSON object"), ReplyFailure::unreadableText()};
        return false;
    }
    result = document.object();
    qCDebug(lcDeviceProtocol).noquote() << "DeviceProtocolService:" << (requireCode ? "true" : "false")
                                        << LogRedaction::redact(HttpDoor::logPrefix(body, 2048));
    if (!requireCode)
        return true;
    const int code = DeviceJson::toInt(result.value(QStringLiteral("code")));
    if (code == 200)
        return true;
    // The log and the signals keep the clock's own words; the window is told in its language,
    // with the code.
    error = DeviceProtocolError{code, messageOr(result, QStringLiteral("The clock refused without a message")),
                                DeviceProtocolError::refusalText(code, messageOr(result, QString()))};
    return false;
}

void DeviceProtocolService::probeServerReady(quint64 probeToken, int timeoutMs)
{
    if (!isHostSet()) {
        emit serverProbeFailed(probeToken, QStringLiteral("Device host not set"));
        return;
    }
    // The probe's one time is both its stall time and its deadline.
    const int probeMs = std::max(1, timeoutMs);
    QNetworkReply* reply = send(QStringLiteral("/getBase"), nullptr, nullptr, QString(),
                                HttpDoor::Times().withStall(probeMs).withDeadline(probeMs));
    connect(reply, &QNetworkReply::finished, this, [this, reply, probeToken] {
        const bool failed = reply->error() != QNetworkReply::NoError;
        const QString errorText = failure(reply);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        if (failed || status < 200 || status > 299) {
            const QString text = failed ? errorText : QStringLiteral("HTTP status %1").arg(status);
            deliverInOrder([this, probeToken, text] { emit serverProbeFailed(probeToken, text); });
            return;
        }
        const Parse parse = [](const QByteArray& body) {
            ParsedAnswer answer;
            QJsonObject object;
            if (!parseResponse(body, answer.error, object, false))
                return answer;
            QJsonObject payload = object;
            if (object.value(QStringLiteral("data")).isObject())
                payload = object.value(QStringLiteral("data")).toObject();
            else if (object.value(QStringLiteral("result")).isObject())
                payload = object.value(QStringLiteral("result")).toObject();
            for (const char* key : {"devSn", "mac", "appVer", "mcuVer"}) {
                if (payload.contains(QLatin1String(key))) {
                    answer.ok = true;
                    answer.record = toRecord<DeviceBaseInfo>(payload);
                    return answer;
                }
            }
            answer.error.message = QStringLiteral("Response is not WM415 base info");
            return answer;
        };
        deliverInOrder(reply->readAll(), parse, [this, probeToken](const ParsedAnswer& answer) {
            if (!answer.ok) {
                emit serverProbeFailed(probeToken, answer.error.message);
                return;
            }
            DeviceBaseInfo info = answer.record.value<DeviceBaseInfo>();
            if (info.ip.isEmpty())
                info.ip = m_host;
            emit serverProbeSucceeded(probeToken, info);
        });
    });
}

void DeviceProtocolService::cancelPendingRequests()
{
    const auto replies = findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly);
    for (QNetworkReply* reply : replies) {
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    // Answers that finished but wait for their parse, or for one before them, stay unheard too.
    m_deliveries.clear();
}

void DeviceProtocolService::postWithResult(const QString& path, const QJsonObject& body, const QString& apiName,
                                           const QString& defaultMessage,
                                           void (DeviceProtocolService::*signal)(bool, const QString&),
                                           const ResultCallback& callback)
{
    postRequest(
        path, body, apiName, QStringLiteral("application/json"),
        [this, defaultMessage, signal, callback](const QJsonObject& reply) {
            const QString message = messageOr(reply, defaultMessage);
            emit(this->*signal)(true, message);
            if (callback)
                callback(true, message);
        },
        [this, signal, callback](const DeviceProtocolError& error) {
            emit(this->*signal)(false, error.message);
            if (callback)
                callback(false, error.shownText());
        });
}

void DeviceProtocolService::getBaseInfo()
{
    getRecord(QStringLiteral("/getBase"), QStringLiteral("getBase"), toRecord<DeviceBaseInfo>,
              [this](const QVariant& record) { emit baseInfoReceived(record.value<DeviceBaseInfo>()); });
}

void DeviceProtocolService::setSn(const QString& sn)
{
    if (sn.isEmpty() || sn.size() > 17) {
        emit snSetResult(false, sn, QStringLiteral("Invalid SN: length must be 1-17"));
        return;
    }
    postPlainText(
        QStringLiteral("/setSn"), sn, QStringLiteral("setSn"),
        [this, sn](const QJsonObject& reply) { emit snSetResult(true, sn, messageOr(reply, QStringLiteral("SN saved"))); },
        [this, sn](const DeviceProtocolError& error) { emit snSetResult(false, sn, error.message); });
}

void DeviceProtocolService::getConfig()
{
    getRecord(QStringLiteral("/getConfig"), QStringLiteral("getConfig"), toRecord<DeviceGlobalConfig>,
              [this](const QVariant& record) { emit configReceived(record.value<DeviceGlobalConfig>()); });
}

void DeviceProtocolService::setConfig(const DeviceGlobalConfig& config, ResultCallback callback)
{
    postWithResult(QStringLiteral("/setConfig"), config.toJson(), QStringLiteral("setConfig"),
                   QStringLiteral("Settings saved successfully"), &DeviceProtocolService::configSetResult, callback);
}

void DeviceProtocolService::getSettingsInfo()
{
    getRequest(
        QStringLiteral("/settings/info"), QStringLiteral("getSettingsInfo"),
        [this](const QJsonObject& reply) { emit settingsInfoReceived(reply); },
        [this](const DeviceProtocolError& error) { emit requestError(QStringLiteral("getSettingsInfo"), error); });
}

void DeviceProtocolService::setWifiConfig(const DeviceWifiConfig& config)
{
    const int ssidLength = int(config.ssid.trimmed().size());
    if (ssidLength < 1 || ssidLength > 32 || config.password.size() > 64) {
        emit wifiConfigSetResult(false, QStringLiteral("Invalid WiFi config: ssid length must be 1-32, password 0-64"));
        return;
    }
    postWithResult(QStringLiteral("/setWifiConfig"), config.toJson(), QStringLiteral("setWifiConfig"),
                   QStringLiteral("WiFi config accepted"), &DeviceProtocolService::wifiConfigSetResult, {});
}

void DeviceProtocolService::getSocial()
{
    getRecord(QStringLiteral("/getSocial"), QStringLiteral("getSocial"), toRecord<DeviceSocialConfig>,
              [this](const QVariant& record) { emit socialReceived(record.value<DeviceSocialConfig>()); });
}

void DeviceProtocolService::setSocial(const DeviceSocialConfig& config, ResultCallback callback)
{
    setSocial(config.toJson(), callback);
}

void DeviceProtocolService::setSocial(const QJsonObject& body, ResultCallback callback)
{
    postWithResult(QStringLiteral("/setSocial"), body, QStringLiteral("setSocial"),
                   QStringLiteral("Social settings saved successfully"), &DeviceProtocolService::socialSetResult,
                   callback);
}

void DeviceProtocolService::getCalendar()
{
    getRecord(QStringLiteral("/getCalendar"), QStringLiteral("getCalendar"), toRecord<DeviceCalendarConfig>,
              [this](const QVariant& record) { emit calendarReceived(record.value<DeviceCalendarConfig>()); });
}

void DeviceProtocolService::setCalendar(const DeviceCalendarConfig& config, ResultCallback callback)
{
    setCalendar(config.toJson(), callback);
}

void DeviceProtocolService::setCalendar(const QJsonObject& body, ResultCallback callback)
{
    postWithResult(QStringLiteral("/setCalendar"), body, QStringLiteral("setCalendar"),
                   QStringLiteral("Calendar settings saved successfully"), &DeviceProtocolService::calendarSetResult,
                   callback);
}

void DeviceProtocolService::getToolsConfig()
{
    getRecord(QStringLiteral("/getToolsConfig"), QStringLiteral("getToolsConfig"), toRecord<DeviceToolsConfig>,
              [this](const QVariant& record) { emit toolsConfigReceived(record.value<DeviceToolsConfig>()); });
}

void DeviceProtocolService::setToolsConfig(const DeviceToolsConfig& config, ResultCallback callback)
{
    setToolsConfig(config.toJson(), callback);
}

void DeviceProtocolService::setToolsConfig(const QJsonObject& body, ResultCallback callback)
{
    postWithResult(QStringLiteral("/setToolsConfig"), body, QStringLiteral("setToolsConfig"),
                   QStringLiteral("Tools config saved successfully"), &DeviceProtocolService::toolsConfigSetResult,
                   callback);
}

void DeviceProtocolService::getDiyImages()
{
    getRecord(QStringLiteral("/getDiyImages"), QStringLiteral("getDiyImages"), toRecord<DeviceDiyImageInfos>,
              [this](const QVariant& record) { emit diyImagesReceived(record.value<DeviceDiyImageInfos>()); });
}

void DeviceProtocolService::getDiyFile(int index)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("index"), QString::number(index));
    getRequestBinary(
        QStringLiteral("/diyFile"), query, QStringLiteral("getDiyFile"),
        [this, index](const QByteArray& data, const QString& contentType) {
            QString format = QStringLiteral("png");
            if (contentType.contains(QLatin1String("gif"), Qt::CaseInsensitive))
                format = QStringLiteral("gif");
            else if (contentType.contains(QLatin1String("png"), Qt::CaseInsensitive))
                format = QStringLiteral("png");
            else if (contentType.contains(QLatin1String("jpeg"), Qt::CaseInsensitive)
                     || contentType.contains(QLatin1String("jpg"), Qt::CaseInsensitive))
                format = QStringLiteral("jpg");
            emit diyFileReceived(index, data, format);
        },
        [this, index](const DeviceProtocolError& error) {
            emit diyFileFailed(index, error);
            emit requestError(QStringLiteral("getDiyFile"), error);
        },
        // No picture of the clock's is larger: the six slots are fetched together, and a clock
        // that sends more is cut off at a picture's size, not at the general cap.
        DeviceDiyImageInfos::kMaxFileBytes);
}

void DeviceProtocolService::postDiyImages(const QJsonObject& body, const ResultCallback& callback)
{
    postRequest(
        QStringLiteral("/setDiyImages"), body, QStringLiteral("setDiyImages"), QStringLiteral("application/json"),
        [this, callback](const QJsonObject& reply) {
            QList<DeviceDiyImageResult> results;
            for (const QJsonValue& result : reply.value(QStringLiteral("results")).toArray())
                results << DeviceDiyImageResult::fromJson(result.toObject());
            const QString message = messageOr(reply, QStringLiteral("DIY images processed successfully"));
            emit diyImagesSetResult(true, message, results);
            if (callback)
                callback(true, message);
        },
        [this, callback](const DeviceProtocolError& error) {
            emit diyImagesSetResult(false, error.message, {});
            if (callback)
                callback(false, error.shownText());
        });
}

void DeviceProtocolService::setDiyImages(const QList<DeviceDiyImageItem>& images, const QList<int>& imageOrder,
                                         ResultCallback callback)
{
    if (images.isEmpty() && imageOrder.isEmpty()) {
        emit diyImagesSetResult(false, QStringLiteral("No images or order provided"), {});
        if (callback)
            callback(false, QStringLiteral("No images or order provided"));
        return;
    }
    const auto withImage = std::count_if(images.cbegin(), images.cend(),
                                         [](const DeviceDiyImageItem& item) { return !item.base64.isEmpty(); });
    if (withImage > 1) {
        emit diyImagesSetResult(false,
                                QStringLiteral("Only one image with base64 data allowed per request. Use sequential "
                                               "calls for multiple uploads."),
                                {});
        if (callback)
            callback(false, QStringLiteral("Only one image with base64 data allowed per request."));
        return;
    }
    QJsonObject body;
    if (!images.isEmpty()) {
        QJsonArray array;
        for (const DeviceDiyImageItem& item : images)
            array.append(item.toJson());
        body.insert(QStringLiteral("images"), array);
    }
    if (!imageOrder.isEmpty())
        body.insert(QStringLiteral("imageOrder"), DeviceJson::toArray(imageOrder));
    postDiyImages(body, callback);
}

void DeviceProtocolService::deleteDiyImages(const QList<int>& indices, const QList<int>& imageOrder)
{
    if (indices.isEmpty() && imageOrder.isEmpty()) {
        emit diyImagesSetResult(false, QStringLiteral("No indices or order provided"), {});
        return;
    }
    QJsonObject body;
    if (!indices.isEmpty()) {
        QJsonArray array;
        for (int index : indices)
            array.append(QJsonObject{{QStringLiteral("index"), index}});
        body.insert(QStringLiteral("images"), array);
    }
    if (!imageOrder.isEmpty())
        body.insert(QStringLiteral("imageOrder"), DeviceJson::toArray(imageOrder));
    postDiyImages(body);
}

void DeviceProtocolService::setDiyImageEnable(const QList<std::pair<int, bool>>& items, const QList<int>& imageOrder)
{
    if (items.isEmpty() && imageOrder.isEmpty()) {
        emit diyImagesSetResult(false, QStringLiteral("No items or order provided"), {});
        return;
    }
    QJsonObject body;
    if (!items.isEmpty()) {
        QJsonArray array;
        for (const auto& item : items)
            array.append(QJsonObject{{QStringLiteral("index"), item.first}, {QStringLiteral("enable"), item.second}});
        body.insert(QStringLiteral("images"), array);
    }
    if (!imageOrder.isEmpty())
        body.insert(QStringLiteral("imageOrder"), DeviceJson::toArray(imageOrder));
    postDiyImages(body);
}

void DeviceProtocolService::setDiyImageEnable(bool enable)
{
    postDiyImages(QJsonObject{{QStringLiteral("enable"), enable}});
}

void DeviceProtocolService::setDiyImageOrder(const QList<int>& imageOrder)
{
    if (imageOrder.isEmpty()) {
        emit diyImagesSetResult(false, QStringLiteral("No order provided"), {});
        return;
    }
    postDiyImages(QJsonObject{{QStringLiteral("imageOrder"), DeviceJson::toArray(imageOrder)}});
}

void DeviceProtocolService::switchApp(const QString& type, int index)
{
    postWithResult(QStringLiteral("/switchApp"),
                   QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("index"), index}},
                   QStringLiteral("switchApp"), QStringLiteral("app switched"), &DeviceProtocolService::switchAppResult,
                   {});
}

void DeviceProtocolService::getMqttConfig()
{
    getRecord(QStringLiteral("/getMqttConfig"), QStringLiteral("getMqttConfig"), toRecord<DeviceMqttConfig>,
              [this](const QVariant& record) { emit mqttConfigReceived(record.value<DeviceMqttConfig>()); });
}

void DeviceProtocolService::setMqttConfig(const DeviceMqttConfig& config, ResultCallback callback)
{
    postWithResult(QStringLiteral("/setMqttConfig"), config.toJson(), QStringLiteral("setMqttConfig"),
                   QStringLiteral("MQTT config saved"), &DeviceProtocolService::mqttConfigSetResult, callback);
}

void DeviceProtocolService::setBluetooth(bool enable)
{
    postWithResult(QStringLiteral("/setBluetooth"), QJsonObject{{QStringLiteral("enable"), enable}},
                   QStringLiteral("setBluetooth"),
                   enable ? QStringLiteral("Bluetooth enabled") : QStringLiteral("Bluetooth disabled"),
                   &DeviceProtocolService::bluetoothSetResult, {});
}

void DeviceProtocolService::checkUpdate()
{
    getRecord(QStringLiteral("/checkUpdate"), QStringLiteral("checkUpdate"), toRecord<DeviceFirmwareInfo>,
              [this](const QVariant& record) { emit firmwareUpdateInfoReceived(record.value<DeviceFirmwareInfo>()); });
}

void DeviceProtocolService::startUpdate(const QString& downloadUrl, const QString& md5, int size)
{
    // The clock installs what it downloads: without a digest and a size it cannot check the image.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    if (!hex.match(md5).hasMatch() || size <= 0 || downloadUrl.isEmpty()) {
        emit updateStarted(false, QStringLiteral("Firmware update needs a download URL, an MD5 and a size"));
        return;
    }
    postWithResult(QStringLiteral("/update"),
                   QJsonObject{{QStringLiteral("downloadUrl"), downloadUrl},
                               {QStringLiteral("md5"), md5},
                               {QStringLiteral("size"), size}},
                   QStringLiteral("update"), QStringLiteral("OTA update started"), &DeviceProtocolService::updateStarted,
                   {});
}

void DeviceProtocolService::resetConfig()
{
    postEmpty(
        QStringLiteral("/resetConfig"), QStringLiteral("resetConfig"),
        [this](const QJsonObject& reply) {
            emit resetConfigResult(true, messageOr(reply, QStringLiteral("Config reset successfully")));
        },
        [this](const DeviceProtocolError& error) { emit resetConfigResult(false, error.message); });
}
