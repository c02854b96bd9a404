/*
 * Turns calls about a desk clock into JSON requests over HTTP and turns the answers into Qt
 * signals. Each request builds its URL from the stored base address, so setDeviceIp has to come
 * first; without it the request ends in networkError and nothing is sent. Answers come back
 * asynchronously in handleResponse, which parses the body and picks a handler by the path that was
 * requested, not by a stored note of which call was made. Success is judged by the code in the
 * body, while the HTTP status is just logged and passed on. Failures store their cause in
 * m_lastFailure before networkError goes out, so a slot can read lastFailure() right away.
 */
#include "protocolclient.h"

#include "wificredentials.h"

#include "httpclient.h"

#include <deviceprotocolerror.h>
#include <httpdoor.h>
#include <logredaction.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

// Debug lines can be switched off with the logging rule "tavelo.deskclock.api.debug=false". The
// qCDebug macro then skips its arguments too, so the redaction in those lines costs nothing, and
// no needed work may be placed inside them.
Q_LOGGING_CATEGORY(lcDeskClockApi, "tavelo.deskclock.api")

namespace {

// Every logged map, request or answer goes through the one redaction, cut before it is masked:
// the mask's cost grows with the text, and an answer may be megabytes.
QString redacted(const QJsonDocument &document)
{
    return LogRedaction::redact(HttpDoor::logPrefix(document.toJson(QJsonDocument::Compact)));
}

QString redacted(const QVariantMap &map)
{
    return redacted(QJsonDocument(QJsonObject::fromVariantMap(map)));
}

QString redacted(const QVariantList &list)
{
    return redacted(QJsonDocument(QJsonArray::fromVariantList(list)));
}

}  // namespace

QVariantMap FirmwareInfo::toMap() const
{
    // Fields without a value are left out instead of being sent as empty strings or zero. A
    // version of "1.2" with size 0 and the rest empty gives a map with the version key alone.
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
    // When the check says no update is needed, the request stays empty even if the result carries
    // firmware entries. startUpdate then takes its no-firmware branch and sends nothing.
    if (!result.needUpdate)
        return request;
    // Each entry is judged alone, so an incomplete one does not hold back the other. A complete
    // app beside an incomplete mcu gives a request with just the app.
    if (result.mcu.isComplete())
        request.mcu = result.mcu;
    if (result.app.isComplete())
        request.app = result.app;
    return request;
}

QVariantMap UpdateRequest::toMap() const
{
    // Completeness is tested again here because startUpdate also accepts an UpdateRequest that did
    // not pass through fromResult. An incomplete entry is dropped from the body, key included.
    QVariantMap map;
    if (mcu.isComplete())
        map.insert(QStringLiteral("mcu"), mcu.toMap());
    if (app.isComplete())
        map.insert(QStringLiteral("app"), app.toMap());
    return map;
}

// The HttpClient is a child of this object, so it is destroyed with it and needs no delete of its
// own.
ProtocolClient::ProtocolClient(QObject *parent) : QObject(parent), m_http(new HttpClient(this))
{
    // Registering the type by name lets UpdateCheckResult travel through queued signal
    // connections, which look argument types up at run time.
    qRegisterMetaType<UpdateCheckResult>("UpdateCheckResult");
    // Ten seconds, in milliseconds; setRequestTimeout replaces this value later.
    m_http->setTimeout(10000);
    m_http->setRetryLimit(2);
    m_http->setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    m_http->setHeader(QStringLiteral("Accept"), QStringLiteral("application/json"));
    connect(m_http, &HttpClient::finished, this, &ProtocolClient::handleResponse);
    connect(m_http, &HttpClient::error, this, &ProtocolClient::handleError);
}

void ProtocolClient::setDeviceIp(const QString &ip, int port)
{
    // The address is read each time a URL is built, so a change applies to requests made
    // afterwards.
    m_baseUrl = QStringLiteral("http://%1:%2").arg(ip).arg(port);
}

void ProtocolClient::setRequestTimeout(int ms)
{
    m_http->setTimeout(ms);
}

// An empty string means that no address is set. Callers must test for it before sending. The path
// is appended without a separator, so it has to start with its own slash.
QString ProtocolClient::buildUrl(const QString &path) const
{
    if (m_baseUrl.isEmpty()) {
        qCWarning(lcDeskClockApi) << "Device IP not set";
        return QString();
    }
    return m_baseUrl + path;
}

QString ProtocolClient::buildUrlWithParam(const QString &path, const QString &key, const QString &value) const
{
    const QString url = buildUrl(path);
    // Stops here so that the query is not added to an empty URL, which would hide the missing
    // address from the caller's isEmpty test.
    if (url.isEmpty())
        return url;
    // A name such as "a&b=c" becomes "a%26b%3Dc" and stays one query item. handleResponse reads it
    // back with FullyDecoded, which restores "a&b=c".
    return url + QLatin1Char('?') + QString::fromUtf8(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
           + QString::fromUtf8(QUrl::toPercentEncoding(value));
}

void ProtocolClient::get(const QString &path)
{
    const QString url = buildUrl(path);
    if (url.isEmpty()) {
        // Clears the cause left by an earlier request, since no reply failed this time. It must
        // happen before the emit: a directly connected slot runs inside it and may call
        // lastFailure().
        m_lastFailure = ReplyFailure();
        emit networkError(QStringLiteral("Device IP not set"));
        return;
    }
    qCDebug(lcDeskClockApi) << "ProtocolClient GET:" << url;
    m_http->get(url);
}

void ProtocolClient::post(const QString &path, const QVariantMap &data)
{
    const QString url = buildUrl(path);
    if (url.isEmpty()) {
        m_lastFailure = ReplyFailure();
        emit networkError(QStringLiteral("Device IP not set"));
        return;
    }
    qCDebug(lcDeskClockApi) << "ProtocolClient POST:" << url << "data:" << redacted(data);
    m_http->postJson(url, data);
}

void ProtocolClient::postEmpty(const QString &path)
{
    const QString url = buildUrl(path);
    if (url.isEmpty()) {
        m_lastFailure = ReplyFailure();
        emit networkError(QStringLiteral("Device IP not set"));
        return;
    }
    qCDebug(lcDeskClockApi) << "ProtocolClient POST (empty):" << url;
    // The request still goes through postJson, with an empty map as its data, so it has the same
    // JSON form as the other posts.
    m_http->postJson(url, QVariantMap());
}

void ProtocolClient::setBluetooth(bool enable)
{
    post(API::Endpoint::SET_BLUETOOTH, {{QStringLiteral("enable"), enable}});
}

void ProtocolClient::setWifiConfig(const QString &ssid, const QString &password)
{
    // An empty problem text means the credentials passed the check. Otherwise nothing is sent, and
    // the call ends through handleError with code -1, so the caller gets the same requestError and
    // networkError pair as for a failed request.
    const QString problem = WifiCredentials::problem(ssid, password);
    if (!problem.isEmpty()) {
        qCWarning(lcDeskClockApi) << "ProtocolClient setWifiConfig not sent:" << problem;
        handleError(problem, -1);
        return;
    }
    post(API::Endpoint::SET_WIFI_CONFIG, {{QStringLiteral("ssid"), ssid}, {QStringLiteral("password"), password}});
}

void ProtocolClient::getGlobalConfig() { get(API::Endpoint::GET_CONFIG); }
void ProtocolClient::setGlobalConfig(const GlobalConfig &config) { post(API::Endpoint::SET_CONFIG, config.toMap()); }
void ProtocolClient::getSocialConfig() { get(API::Endpoint::GET_SOCIAL); }
void ProtocolClient::setSocialConfig(const SocialConfig &config) { post(API::Endpoint::SET_SOCIAL, config.toMap()); }
void ProtocolClient::getCalendarConfig() { get(API::Endpoint::GET_CALENDAR); }
void ProtocolClient::setCalendarConfig(const CalendarConfig &config) { post(API::Endpoint::SET_CALENDAR, config.toMap()); }
void ProtocolClient::getDIYImages() { get(API::Endpoint::GET_DIY); }
void ProtocolClient::getAppOrder() { get(API::Endpoint::GET_APP_ORDER); }
void ProtocolClient::setAppOrder(const AppOrderConfig &config) { post(API::Endpoint::SET_APP_ORDER, config.toMap()); }
void ProtocolClient::getToolsConfig() { get(API::Endpoint::GET_TOOLS); }
void ProtocolClient::setToolsConfig(const ToolsConfig &config) { post(API::Endpoint::SET_TOOLS, config.toMap()); }
void ProtocolClient::getMQTTConfig() { get(API::Endpoint::GET_MQTT); }
void ProtocolClient::setMQTTConfig(const MQTTConfig &config) { post(API::Endpoint::SET_MQTT, config.toMap()); }
void ProtocolClient::getDeviceInfo() { get(API::Endpoint::GET_BASE); }
void ProtocolClient::getCustomAppList() { get(API::Endpoint::CUSTOM_LIST); }
void ProtocolClient::checkUpdate() { get(API::Endpoint::CHECK_UPDATE); }

void ProtocolClient::uploadDIYImages(const QList<DIYImage> &images)
{
    // All images go out in one request as a list under a single key. The answer is matched by the
    // SET_DIY path and reported once for the whole batch by handleDIYUploadResponse.
    QVariantList list;
    for (const DIYImage &image : images)
        list << image.toMap();
    post(API::Endpoint::SET_DIY, {{DIY::IMAGES, list}});
}

// Saving and deleting share this endpoint: the app is named in the query and the body tells the
// two apart. The what text serves the log alone.
void ProtocolClient::postCustomApp(const char *what, const QString &name, const QVariantMap &body)
{
    const QString url = buildUrlWithParam(API::Endpoint::CUSTOM_APP, CustomApp::NAME, name);
    if (url.isEmpty()) {
        m_lastFailure = ReplyFailure();
        emit networkError(QStringLiteral("Device IP not set"));
        return;
    }
    qCDebug(lcDeskClockApi) << what << name;
    m_http->postJson(url, body);
}

void ProtocolClient::createOrUpdateCustomApp(const CustomAppConfig &config)
{
    postCustomApp("ProtocolClient createOrUpdateCustomApp:", config.name, config.toMap());
}

void ProtocolClient::deleteCustomApp(const QString &name)
{
    // An empty body under the app's name is the delete request. Its answer has the same path as a
    // save, so it also ends in handleCustomAppResponse.
    postCustomApp("ProtocolClient deleteCustomApp:", name, QVariantMap());
}

void ProtocolClient::startUpdate(const UpdateCheckResult &result)
{
    startUpdate(UpdateRequest::fromResult(result));
}

void ProtocolClient::startUpdate(const UpdateRequest &request)
{
    qCDebug(lcDeskClockApi) << "=== Start OTA Update ===";
    // Incomplete entries are not logged, which matches toMap: the log shows just the firmware that
    // will be in the request.
    const auto logEntry = [](const char *label, const FirmwareInfo &entry) {
        if (entry.isComplete())
            qCDebug(lcDeskClockApi) << label << "  Version:" << entry.version << "  Download URL:" << entry.downloadUrl
                                    << "  MD5:" << entry.md5 << "  Size:" << entry.size;
    };
    logEntry("MCU Firmware:", request.mcu);
    logEntry("APP Firmware:", request.app);
    if (request.isEmpty()) {
        // Users delete the client on its last signal; without one it would stay for good.
        qCWarning(lcDeskClockApi) << "No firmware to update!";
        m_lastFailure = ReplyFailure();
        emit networkError(QStringLiteral("No firmware to update!"));
        return;
    }
    qCDebug(lcDeskClockApi) << "========================";
    post(API::Endpoint::UPDATE, request.toMap());
}

// Static and without signals, so it can be used on a body alone. The code starts at 200 from
// ApiResponse, and an object without a code key keeps it: {"level":3} gives code 200, message
// "Success" and data {"level":3}.
ApiResponse ProtocolClient::parseResponse(const QByteArray &body)
{
    ApiResponse response;
    if (body.isEmpty()) {
        qCDebug(lcDeskClockApi) << "Warning: Empty response data";
        response.message = QStringLiteral("Empty response");
        return response;
    }
    qCDebug(lcDeskClockApi) << "Parsing response data:" << LogRedaction::redact(HttpDoor::logPrefix(body));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // A body that is not JSON is kept as text, both as the message and under "raw" in data, so its
    // content is not lost to the caller.
    if (error.error != QJsonParseError::NoError || document.isNull()) {
        qCDebug(lcDeskClockApi) << "JSON parse error:" << error.errorString() << "At offset:" << error.offset;
        response.message = QString::fromUtf8(body);
        response.data.insert(QStringLiteral("raw"), response.message);
        return response;
    }
    // An array has no keys to read a code or message from, so the whole list is placed under
    // "array" in data and the answer keeps code 200.
    if (document.isArray()) {
        qCDebug(lcDeskClockApi) << "Response is JSON array";
        response.message = QStringLiteral("Success");
        response.data.insert(QStringLiteral("array"), document.array().toVariantList());
        return response;
    }
    const QVariantMap map = document.object().toVariantMap();
    // The first key present wins, in this order, and the search stops there even if its value is
    // not a number. In that case toInt gives 0, which counts as a refusal.
    for (const char *key : {"code", "status", "statusCode"}) {
        if (map.contains(QLatin1String(key))) {
            response.code = map.value(QLatin1String(key)).toInt();
            break;
        }
    }
    // A refusal without words of the clock's has none: "Success" is only what a yes says.
    if (response.code == 200)
        response.message = QStringLiteral("Success");
    // The clock's own words replace the default text, also on success. A key that is present but
    // empty still ends the search and leaves the message empty.
    for (const char *key : {"message", "msg", "error"}) {
        if (map.contains(QLatin1String(key))) {
            response.message = map.value(QLatin1String(key)).toString();
            break;
        }
    }
    response.data = map;
    // Removes the envelope so handlers pass just the payload to fromMap, and an empty data map
    // means there was no payload. For {"code":403,"msg":"busy","level":3} the result is code 403,
    // message "busy" and data {"level":3}.
    for (const char *key : {"code", "message", "status", "statusCode", "msg", "error"})
        response.data.remove(QLatin1String(key));
    if (map.contains(Response::RESULTS))
        response.results = map.value(Response::RESULTS).toList();
    return response;
}

QString ApiResponse::outcome() const
{
    return code == 200 ? message : DeviceProtocolError::refusalText(code, message);
}

void ProtocolClient::handleResponse(QNetworkReply *reply, const QByteArray &data, int statusCode)
{
    // The path asked for, not the address the answer came from: a redirect cannot re-route it.
    const QUrl requestUrl = reply ? reply->request().url() : QUrl();
    // The query is cut from the logged URL, because for custom apps it carries the app's name.
    const QString shownUrl = reply ? requestUrl.toString(QUrl::RemoveQuery) : QStringLiteral("unknown");
    qCDebug(lcDeskClockApi).noquote() << "\n========== RAW RESPONSE ==========" << "\nURL:" << shownUrl
                                      << "\nStatus:" << statusCode << "\nRaw data as string:"
                                      << LogRedaction::redact(HttpDoor::logPrefix(data)) << "\nRaw data size:" << data.size()
                                      << "\n==================================\n";
    const ApiResponse response = parseResponse(data);
    // Without a reply there is no path to choose a handler by, so no typed signal is sent;
    // requestFinished still goes out below.
    if (reply) {
        qCDebug(lcDeskClockApi) << "ProtocolClient handleResponse url:" << shownUrl;
        // path() excludes the query, so a custom app request matches its endpoint whatever name it
        // carries. A path without a branch, such as the one setBluetooth posts to, reports through
        // requestFinished alone. A new endpoint with its own signal needs a branch here.
        const QString path = requestUrl.path();
        const bool ok = response.code == 200;
        if (path == API::Endpoint::GET_CONFIG)
            handleGlobalConfigResponse(response);
        else if (path == API::Endpoint::GET_SOCIAL)
            handleSocialConfigResponse(response);
        else if (path == API::Endpoint::GET_CALENDAR)
            handleCalendarConfigResponse(response);
        else if (path == API::Endpoint::GET_DIY)
            handleDIYImagesResponse(response);
        else if (path == API::Endpoint::SET_DIY)
            handleDIYUploadResponse(response);
        else if (path == API::Endpoint::GET_APP_ORDER)
            handleAppOrderResponse(response);
        else if (path == API::Endpoint::SET_APP_ORDER)
            emit appOrderSaved(ok, response.outcome());
        else if (path == API::Endpoint::GET_TOOLS)
            handleToolsConfigResponse(response);
        else if (path == API::Endpoint::SET_TOOLS)
            emit toolsConfigSaved(ok, response.outcome());
        else if (path == API::Endpoint::GET_MQTT)
            handleMQTTConfigResponse(response);
        else if (path == API::Endpoint::SET_MQTT)
            emit mqttConfigSaved(ok, response.outcome());
        else if (path == API::Endpoint::GET_BASE)
            handleDeviceInfoResponse(response);
        else if (path == API::Endpoint::CUSTOM_LIST)
            handleCustomListResponse(response);
        else if (path == API::Endpoint::CUSTOM_APP)
            handleCustomAppResponse(response, QUrlQuery(requestUrl).queryItemValue(CustomApp::NAME, QUrl::FullyDecoded));
        else if (path == API::Endpoint::SET_CONFIG)
            emit globalConfigSaved(ok, response.outcome());
        else if (path == API::Endpoint::SET_SOCIAL)
            emit socialConfigSaved(ok, response.outcome());
        else if (path == API::Endpoint::SET_CALENDAR)
            emit calendarConfigSaved(ok, response.outcome());
        else if (path == API::Endpoint::UPDATE)
            emit updateStarted(ok, response.outcome());
    }
    qCDebug(lcDeskClockApi) << "ProtocolClient handleResponse result:" << (response.code == 200) << "Code:"
                            << response.code << "Msg:" << response.message;
    // Sent after the typed signal, with the untouched body. Members are still used after the typed
    // signal returns, so its slots must use deleteLater and not delete the client directly.
    emit requestFinished(data, statusCode);
}

void ProtocolClient::handleError(const QString &message, int code)
{
    qCWarning(lcDeskClockApi) << "ProtocolClient handleError - code:" << code << "msg:" << message;
    // Copied before either signal, so that slots of both can already read the cause through
    // lastFailure().
    m_lastFailure = m_http->lastFailure();
    emit requestError(message, code);
    emit networkError(message);
}

namespace {
void logHandler(const char *text, const ApiResponse &response)
{
    qCDebug(lcDeskClockApi) << text << (response.code == 200) << "code:" << response.code << "message:"
                            << response.message;
    qCDebug(lcDeskClockApi) << "Response data:" << redacted(response.data);
}
}  // namespace

void ProtocolClient::handleGlobalConfigResponse(const ApiResponse &response)
{
    // Logging comes before the code test, so a refused answer leaves a trace. A refusal emits no
    // globalConfigReceived; the caller then sees just requestFinished. The social, calendar,
    // image, app order, MQTT and custom list handlers follow the same pattern.
    logHandler("handleGlobalConfigResponse - isSuccess:", response);
    if (response.code != 200)
        return;
    GlobalConfig config;
    config.fromMap(response.data);
    emit globalConfigReceived(config);
}

void ProtocolClient::handleSocialConfigResponse(const ApiResponse &response)
{
    logHandler("handleSocialConfigResponse - isSuccess:", response);
    if (response.code != 200)
        return;
    SocialConfig config;
    config.fromMap(response.data);
    emit socialConfigReceived(config);
}

void ProtocolClient::handleCalendarConfigResponse(const ApiResponse &response)
{
    logHandler("handleCalendarConfigResponse - isSuccess:", response);
    if (response.code != 200)
        return;
    CalendarConfig config;
    config.fromMap(response.data);
    emit calendarConfigReceived(config);
}

void ProtocolClient::handleDIYImagesResponse(const ApiResponse &response)
{
    logHandler("handleDIYImagesResponse - isSuccess:", response);
    if (response.code != 200)
        return;
    QList<DIYImage> images;
    // A missing key yields an empty list, and the signal is still sent with no images. An element
    // that is not an object becomes an empty map, so it still adds one image to the list.
    for (const QVariant &value : response.data.value(DIY::IMAGES).toList()) {
        DIYImage image;
        image.fromMap(value.toMap());
        images << image;
    }
    emit diyImagesReceived(images);
}

void ProtocolClient::handleDIYUploadResponse(const ApiResponse &response)
{
    qCDebug(lcDeskClockApi) << "handleDIYUploadResponse - isSuccess:" << (response.code == 200) << "code:"
                            << response.code << "message:" << response.message;
    qCDebug(lcDeskClockApi) << "Results:" << redacted(response.results);
    QList<DIYImageResult> results;
    for (const QVariant &value : response.results) {
        DIYImageResult result;
        result.fromMap(value.toMap());
        results << result;
    }
    // Unlike the handlers for reads, this one also emits on a refusal, so the caller gets the
    // per-image results together with the overall success flag and message.
    emit diyImagesUploaded(results, response.code == 200, response.outcome());
}

void ProtocolClient::handleAppOrderResponse(const ApiResponse &response)
{
    logHandler("handleAppOrderResponse - isSuccess:", response);
    if (response.code != 200)
        return;
    AppOrderConfig config;
    config.fromMap(response.data);
    emit appOrderReceived(config);
}

void ProtocolClient::handleToolsConfigResponse(const ApiResponse &response)
{
    logHandler("handleToolsConfigResponse - isSuccess:", response);
    ToolsConfig config;
    config.fromMap(response.data);
    // A code other than 200 is accepted as long as the parsed config holds data. With code 200 the
    // signal is sent even if the config is empty.
    if (response.code == 200 || config.hasData())
        emit toolsConfigReceived(config);
}

void ProtocolClient::handleMQTTConfigResponse(const ApiResponse &response)
{
    logHandler("handleMQTTConfigResponse - isSuccess:", response);
    if (response.code != 200)
        return;
    MQTTConfig config;
    config.fromMap(response.data);
    emit mqttConfigReceived(config);
}

void ProtocolClient::handleDeviceInfoResponse(const ApiResponse &response)
{
    logHandler("handleDeviceInfoResponse - isSuccess:", response);
    // The code is not tested here; any payload counts as device info. {"code":500} leaves data
    // empty after parsing and emits nothing, while the same answer with one more field does emit.
    if (response.data.isEmpty())
        return;
    Device_Info info;
    info.fromMap(response.data);
    emit deviceInfoReceived(info);
}

void ProtocolClient::handleCustomAppResponse(const ApiResponse &response, const QString &appName)
{
    qCDebug(lcDeskClockApi) << "handleCustomAppResponse - isSuccess:" << (response.code == 200) << "code:"
                            << response.code << "message:" << response.message << "appName:" << appName;
    // The app's name goes to the log and not into the signal, so a user with several saves under
    // way cannot tell from the signal which one was answered.
    emit customAppSaved(response.code == 200, response.outcome());
}

void ProtocolClient::handleCustomListResponse(const ApiResponse &response)
{
    logHandler("handleCustomListResponse - isSuccess:", response);
    if (response.code != 200)
        return;
    QStringList names;
    for (const QVariant &value : response.data.value(CustomApp::APPS).toList()) {
        // Entries may be objects with a name or plain strings, even mixed in one list. An object
        // without the name key adds an empty string, so the names keep the length and order of the
        // clock's list.
        if (value.typeId() == QMetaType::QVariantMap)
            names << value.toMap().value(CustomApp::NAME).toString();
        else
            names << value.toString();
    }
    // The count is the clock's own number, not the length of names. It is 0 when the answer leaves
    // it out, even if names were listed.
    emit customAppListReceived(names, response.data.value(CustomApp::COUNT, 0).toInt());
}
