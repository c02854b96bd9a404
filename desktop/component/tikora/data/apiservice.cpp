/*
 * Sends the clock module's cloud requests and turns each JSON answer into a typed signal. A fetch
 * method checks its input, then goes either through postSealed, which signs and encrypts the
 * request, or through a plain GET. All paths meet in send, whose reply handler unwraps the "code"
 * and "data" envelope and calls the callback matching the expected kind of data, or the error
 * callback. Those callbacks fill the result and emit it together with the request or token it
 * answers, so that listeners can tell concurrent requests apart. The base address and the network
 * manager are shared by all requests.
 */
#include "apiservice.h"

#include "tikoracloudsettings.h"

#include <error.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <replyfailure.h>
#include <serviceorigin.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcApi, "tavelo.tikora.cloud")

namespace {

Error& errorTable()
{
    // Built on first use and kept for the life of the program.
    static Error table;
    return table;
}

ApiError checkError(const QString& message)
{
    // Used for input refused before anything is sent: code 0, with no words about a failed reply.
    return ApiError{0, message, ApiErrorType::Server};
}

// What failed, in words for the window, for a request that ended on its way (no answer in time,
// an error status, a refused connection...), told as every failed reply is.
QString cloudFailureWords(const QNetworkReply* reply)
{
    // A reply that did not fail gives an empty string, which leaves ApiError::words empty as its
    // rule demands.
    const ReplyFailure failure = ReplyFailure::of(reply);
    if (!failure.isFailure())
        return QString();
    return QCoreApplication::translate("ApiError", "Tavelo 云服务请求失败：%1。请稍后再试。").arg(failure.text());
}

QString md5Hex(const QString& text)
{
    // The digest is 32 lower-case hex digits. generateSignToken hashes this text again, so a
    // change of case would change the token.
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

} // namespace

ApiService::ApiService(QObject* parent)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_baseUrl(TikoraCloud::apiBaseUrl())
{
    // Registered so that these types can travel through queued signal connections, where Qt has to
    // copy the arguments by type name.
    qRegisterMetaType<ApiError>();
    qRegisterMetaType<FollowerRequest>();
    qRegisterMetaType<WeatherRequest>();
    qRegisterMetaType<CalDavRequest>();
    qRegisterMetaType<WebCalRequest>();
    qRegisterMetaType<FollowerInfo>();
    qRegisterMetaType<WeatherInfo>();
    qRegisterMetaType<UpdateResult>();
    qRegisterMetaType<TokenRemoteInfo>();
    qRegisterMetaType<CityDatabasePackageInfo>();
    qRegisterMetaType<std::shared_ptr<FirmwareCheckRequest>>();
    qRegisterMetaType<QList<CalendarEvent>>();
}

bool ApiService::setBaseUrl(const QString& baseUrl)
{
    QString base = baseUrl;
    // Request paths begin with a slash, so a base that kept its own would give a double one. The
    // loop removes several in a row.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base);
    // On refusal the previous base stays in use. The test comes after trimming, so it sees exactly
    // the text that would be stored.
    if (!TikoraCloud::isAcceptableBase(url)) {
        qCWarning(lcApi).noquote() << "[ApiService] refused a cloud base," << ServiceOrigin::refusal(url) + QLatin1Char(':')
                                   << ServiceOrigin::shown(url);
        return false;
    }
    m_baseUrl = base;
    return true;
}

// The one place where requests leave. A null body means GET; an empty but present body is still a
// POST. The kind must agree with the callback set in the handlers, because handleReply looks at no
// other one.
void ApiService::send(const QString& url, const Headers& headers, const QByteArray* body, DataKind kind,
                      Handlers handlers)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    // A redirect is followed only where the cloud's own address could be, never from https to
    // http; the certificate checks are the platform's own. Cloud answers are small JSON
    // documents: a longer body is cut off before it fills memory.
    const HttpDoor::Limits limits = HttpDoor::serviceAnswer(kMaxBodyBytes, m_times);
    QNetworkReply* reply = body ? HttpDoor::post(m_manager, request, *body, limits)
                                : HttpDoor::get(m_manager, request, limits);
    // The handlers are captured by copy, since the answer arrives long after this call has
    // returned. With the service as context object, no callback runs once it is destroyed.
    connect(reply, &QNetworkReply::finished, this, [reply, kind, handlers]() { handleReply(reply, kind, handlers); });
}

void ApiService::handleReply(QNetworkReply* reply, DataKind kind, const Handlers& handlers)
{
    // Deletion waits for the event loop, so the reply stays readable below and is released on each
    // early return.
    reply->deleteLater();
    // Qt also reports HTTP error statuses here, so an error document sent with such a status is
    // read by buildApiError and not by the code below.
    if (reply->error() != QNetworkReply::NoError) {
        if (handlers.onError)
            handlers.onError(buildApiError(reply));
        return;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        if (handlers.onError)
            handlers.onError(ApiError{int(parseError.error), parseError.errorString(), ApiErrorType::Parse});
        return;
    }
    const QJsonObject root = document.object();
    const int code = CloudJson::int32(root, QStringLiteral("code"));
    // This is the code inside the document, not the HTTP status: an answer with HTTP status 200
    // and "code" 500 ends as a Server error.
    if (code != 200) {
        if (handlers.onError)
            handlers.onError(ApiError{code, errorMessageFromRoot(root), ApiErrorType::Server});
        return;
    }
    // A missing "data" or one of another type converts to an empty object, array or string, and
    // the success callback still runs. A calendar answer with null data is therefore reported as
    // an empty list of events.
    const QJsonValue data = root.value(QStringLiteral("data"));
    switch (kind) {
    case DataKind::Object:
        if (handlers.onObject)
            handlers.onObject(data.toObject());
        break;
    case DataKind::Array:
        if (handlers.onArray)
            handlers.onArray(data.toArray());
        break;
    case DataKind::String:
        if (handlers.onString)
            handlers.onString(data.toString());
        break;
    }
}

// Prefers the service's own error document over the transport error. An empty or cut body, text
// that is no JSON object, or a document without a usable code falls through to the network error
// at the end.
ApiError ApiService::buildApiError(QNetworkReply* reply)
{
    // An answer cut at the bound is no error document: it is not read again.
    const QByteArray body = HttpDoor::isOverLimit(reply) ? QByteArray() : reply->readAll();
    if (!body.isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error == QJsonParseError::NoError && document.isObject()) {
            const QJsonObject root = document.object();
            const QJsonValue value = root.value(QStringLiteral("code"));
            // -1 marks "no usable code". A number 404 is taken; 4.5 is not, because toInt gives 0
            // for it and the comparison fails; the string "404" is no number at all. A document
            // that itself says -1 is treated the same way.
            int code = -1;
            if (value.isDouble() && value.toDouble() == double(value.toInt()))
                code = value.toInt();
            if (code != -1) {
                // The service's message is written for people; a document without one is told
                // by the reply's status, and the document itself stays in the log.
                ApiError error{code, errorMessageFromRoot(root), ApiErrorType::Server};
                if (error.message.isEmpty()) {
                    qCWarning(lcApi).noquote()
                        << "[ApiService] Error answer without a message, HTTP"
                        << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() << ":"
                        << LogRedaction::redact(HttpDoor::logPrefix(body));
                    error.words = cloudFailureWords(reply);
                }
                return error;
            }
        }
    }
    // Here the code is Qt's network error number, for example 1 for a refused connection, so it
    // must be read together with the Network type.
    ApiError error{int(reply->error()), reply->errorString(), ApiErrorType::Network};
    error.words = cloudFailureWords(reply);
    return error;
}

QString ApiService::errorMessageFromRoot(const QJsonObject& root)
{
    // "message" wins when both fields are filled; "msg" is the fallback, and its result may be
    // empty, which buildApiError checks for.
    const QString message = CloudJson::text(root, QStringLiteral("message"));
    if (!message.isEmpty())
        return message;
    return CloudJson::text(root, QStringLiteral("msg"));
}

ApiError ApiService::buildEncryptionError()
{
    qCWarning(lcApi) << "[ApiService] Tikora request encryption failed";
    // Code -1 with type Parse tells a request that was never sent from one that was refused by the
    // service.
    return ApiError{-1, errorTable().toString(-1), ApiErrorType::Parse};
}

void ApiService::get(const QString& url, const Headers& headers, const ObjectCallback& onSuccess,
                     const ErrorCallback& onError)
{
    // The handlers are positional: object, array, string, error. A callback put in the wrong place
    // would leave the answer unreported, since handleReply skips an unset callback silently.
    send(url, headers, nullptr, DataKind::Object, Handlers{onSuccess, {}, {}, onError});
}

void ApiService::get(const QString& url, const ObjectCallback& onSuccess, const ErrorCallback& onError)
{
    get(url, Headers(), onSuccess, onError);
}

void ApiService::post(const QString& url, const Headers& headers, const QByteArray& body,
                      const ObjectCallback& onSuccess, const ErrorCallback& onError)
{
    // The body is passed by address only for the duration of the call; the reply handler does not
    // hold on to it.
    send(url, headers, &body, DataKind::Object, Handlers{onSuccess, {}, {}, onError});
}

void ApiService::postArray(const QString& url, const Headers& headers, const QByteArray& body,
                           const ArrayCallback& onSuccess, const ErrorCallback& onError)
{
    send(url, headers, &body, DataKind::Array, Handlers{{}, onSuccess, {}, onError});
}

void ApiService::getStringData(const QString& url, const StringCallback& onSuccess, const ErrorCallback& onError)
{
    // Goes out without the signing headers, for endpoints whose "data" is a bare string.
    send(url, Headers(), nullptr, DataKind::String, Handlers{{}, {}, onSuccess, onError});
}

QString ApiService::generateSignToken(const QString& version, const QString& timestamp, const QString& deviceSn)
{
    // The inner digest enters the outer one as hex text, and the parts are joined without a
    // separator. Version "3.4.16" and timestamp "1700000000" are hashed as "3.4.161700000000",
    // then the device number is appended to that digest and hashed again.
    return md5Hex(md5Hex(version + timestamp) + deviceSn);
}

ApiService::Headers ApiService::buildSignHeaders(const QString& version, const QString& deviceSn)
{
    // The clock is read once, so the Timestamp header is the very value the token was computed
    // from. Reading it twice could straddle a second and make the two disagree.
    const QString timestamp = QString::number(QDateTime::currentSecsSinceEpoch());
    return Headers{{QStringLiteral("Version"), version},
                   {QStringLiteral("Timestamp"), timestamp},
                   {QStringLiteral("DeviceSN"), deviceSn},
                   {QStringLiteral("Token"), generateSignToken(version, timestamp, deviceSn)}};
}

// Signs, encrypts and posts a request. Of the two success callbacks only the one chosen by the
// array flag is used, so callers leave the other empty. The error callback must be set, because it
// is called without a test. As a template defined here, it can be instantiated only by code that
// sees this definition.
template <typename Request>
void ApiService::postSealed(const Request& request, const QString& version, const QString& deviceSn, bool array,
                            const ObjectCallback& onObject, const ArrayCallback& onArray, const ErrorCallback& onError)
{
    const Headers headers = buildSignHeaders(version, deviceSn);
    // The same token goes into the encryption and into the headers sent, so the headers must be
    // built once and reused. The address to post to comes from the sealed result, not from the
    // caller.
    const auto sealed = TikoraRequestProtocol::encrypt(request, headers.value(QStringLiteral("Token")), m_baseUrl);
    if (!sealed) {
        // Runs before the fetch method returns, so its failure signal can reach listeners while
        // they are still inside the call.
        onError(buildEncryptionError());
        return;
    }
    const QString url = sealed->url.toString();
    if (array)
        postArray(url, headers, sealed->body, onArray, onError);
    else
        post(url, headers, sealed->body, onObject, onError);
}

void ApiService::fetchWeiboTokenInfo(const QString& token, const QString& version, const QString& deviceSn)
{
    if (token.isEmpty()) {
        // The failure is emitted during the call itself, before any request exists; listeners must
        // be connected beforehand.
        emit weiboTokenInfoFetchFailed(token, QStringLiteral("Token is empty"));
        return;
    }
    postSealed(
        TikoraRequestProtocol::WeiboTokenRequest{token}, version, deviceSn, false,
        [this, token](const QJsonObject& data) {
            TokenRemoteInfo info;
            info.isValid = CloudJson::boolean(data, QStringLiteral("isValid"));
            // A token the service calls invalid is still an answer and goes out as received, with
            // the reason filled in. The failure signal is kept for requests that brought no usable
            // answer. Fields of the other branch keep their defaults.
            if (info.isValid) {
                info.expireIn = CloudJson::int64(data, QStringLiteral("expireIn"));
                info.uid = CloudJson::text(data, QStringLiteral("uid"));
                info.createAt = CloudJson::int64(data, QStringLiteral("createAt"));
            } else {
                info.errorCode = CloudJson::int32(data, QStringLiteral("errorCode"));
                info.error = CloudJson::text(data, QStringLiteral("error"));
            }
            emit weiboTokenInfoReceived(token, info);
        },
        {}, [this, token](const ApiError& error) { emit weiboTokenInfoFetchFailed(token, error.toString()); });
}

void ApiService::fetchWeiboAuthorizeUrl()
{
    // Unsigned and unsealed: the call has no device or version to sign with.
    getStringData(
        m_baseUrl + QStringLiteral("/tikora/weibo/authorizeUrl"),
        [this](const QString& url) { emit weiboAuthorizeUrlReceived(url); },
        [this](const ApiError& error) { emit weiboAuthorizeUrlFetchFailed(error); });
}

void ApiService::fetchFollowerInfo(const FollowerRequest& req, const QString& version, const QString& deviceSn)
{
    if (req.uid.isEmpty()) {
        emit followerInfoFetchFailed(req, checkError(QStringLiteral("UID is empty")));
        return;
    }
    postSealed(
        req, version, deviceSn, false,
        [this, req](const QJsonObject& data) {
            FollowerInfo info;
            info.platform = CloudJson::text(data, QStringLiteral("platform"));
            info.uid = CloudJson::text(data, QStringLiteral("uid"));
            info.followerCount = CloudJson::int64(data, QStringLiteral("followerCount"));
            info.lastUpdated = CloudJson::text(data, QStringLiteral("lastUpdated"));
            emit followerInfoReceived(req, info);
        },
        {}, [this, req](const ApiError& error) { emit followerInfoFetchFailed(req, error); });
}

void ApiService::fetchWeatherInfo(const WeatherRequest& req, const QString& version, const QString& deviceSn)
{
    // No input is checked here, unlike in the other sealed requests, so an incomplete request goes
    // to the encryption as it is.
    postSealed(
        req, version, deviceSn, false,
        [this, req](const QJsonObject& data) {
            WeatherInfo info;
            info.weatherCode = CloudJson::int32(data, QStringLiteral("weatherCode"));
            info.weatherGroup = CloudJson::text(data, QStringLiteral("weatherGroup"));
            info.severity = CloudJson::int32(data, QStringLiteral("severity"));
            info.temperature = CloudJson::int32(data, QStringLiteral("tempreture"));
            info.aqi = CloudJson::int32(data, QStringLiteral("aqi"));
            info.humidity = CloudJson::int32(data, QStringLiteral("humidity"));
            info.pressure = CloudJson::int32(data, QStringLiteral("pressure"));
            emit weatherInfoReceived(req, info);
        },
        {}, [this, req](const ApiError& error) { emit weatherInfoFetchFailed(req, error); });
}

void ApiService::fetchCalDavEvents(const CalDavRequest& req, const QString& version, const QString& deviceSn)
{
    // Each failed check returns at once, so a request lacking both credentials and period reports
    // only the credentials, with a single signal.
    if (req.username.isEmpty() || req.password.isEmpty() || req.serverUrl.isEmpty()) {
        emit calDavEventsFetchFailed(req, checkError(QStringLiteral("Username, password or serverUrl is empty")));
        return;
    }
    if (req.period.isEmpty()) {
        emit calDavEventsFetchFailed(req, checkError(QStringLiteral("Period is empty")));
        return;
    }
    // These answers carry a list, hence the array flag and the empty object callback.
    postSealed(
        req, version, deviceSn, true, {},
        [this, req](const QJsonArray& data) { emit calDavEventsReceived(req, parseCalendarEvents(data)); },
        [this, req](const ApiError& error) { emit calDavEventsFetchFailed(req, error); });
}

void ApiService::fetchWebCalEvents(const WebCalRequest& req, const QString& version, const QString& deviceSn)
{
    if (req.url.isEmpty()) {
        emit webCalEventsFetchFailed(req, checkError(QStringLiteral("URL is empty")));
        return;
    }
    if (req.period.isEmpty()) {
        emit webCalEventsFetchFailed(req, checkError(QStringLiteral("Period is empty")));
        return;
    }
    // Shares the parser with the CalDAV request, so both must answer with the same event fields.
    postSealed(
        req, version, deviceSn, true, {},
        [this, req](const QJsonArray& data) { emit webCalEventsReceived(req, parseCalendarEvents(data)); },
        [this, req](const ApiError& error) { emit webCalEventsFetchFailed(req, error); });
}

void ApiService::fetchFirmwareUpdateEvents(const std::shared_ptr<FirmwareCheckRequest>& req)
{
    if (!req)
        return;
    // An incomplete request is printed and dropped without any signal, so a caller waiting for an
    // answer would wait forever. TikoraLocale::checkFirmware tests the device, model and version
    // first and supplies a fixed application version.
    if (req->deviceSn.isEmpty() || req->pid.isEmpty() || req->firmwareVer.isEmpty() || req->deckAppVer.isEmpty()) {
        req->print();
        return;
    }
    // The values travel as query items of a GET, signed in the headers but not encrypted. The
    // signature uses the application version, not the firmware version being asked about.
    QUrl url(m_baseUrl + QStringLiteral("/tikora/firmware/checkUpdate"), QUrl::TolerantMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("lang"), req->lang);
    query.addQueryItem(QStringLiteral("deviceSn"), req->deviceSn);
    query.addQueryItem(QStringLiteral("pid"), req->pid);
    query.addQueryItem(QStringLiteral("ver"), req->firmwareVer);
    query.addQueryItem(QStringLiteral("software"), req->deckAppVer);
    query.addQueryItem(QStringLiteral("source"), QStringLiteral("app"));
    url.setQuery(query);
    get(
        url.toString(), buildSignHeaders(req->deckAppVer, req->deviceSn),
        [this, req](const QJsonObject& data) {
            UpdateResult result;
            result.fromJson(data);
            // The same shared pointer comes back with the answer. TikoraLocale depends on that,
            // since it recognises its latest check by pointer.
            emit updateEventsReceived(req, result);
        },
        [this, req](const ApiError& error) { emit updateEventsFetchFailed(req, error); });
}

void ApiService::checkCityDatabaseUpdate()
{
    get(
        QStringLiteral("%1/tikora/cities?source=app").arg(m_baseUrl),
        [this](const QJsonObject& data) {
            CityDatabasePackageInfo info;
            QString message;
            // A valid package is announced by its own signal and nothing more is emitted here. Bad
            // data and a failed request both end in cityDatabaseUpdateFinished(false).
            if (CityDatabasePackageInfo::fromJson(data, &info, &message)) {
                emit cityDatabasePackageReceived(info);
                return;
            }
            qCWarning(lcApi).noquote() << "[ApiService::checkCityDatabaseUpdate] invalid response:" << message;
            emit cityDatabaseUpdateFinished(false);
        },
        [this](const ApiError& error) {
            qCDebug(lcApi).noquote() << "[ApiService::checkCityDatabaseUpdate] error:" << error.toString();
            emit cityDatabaseUpdateFinished(false);
        });
}

QList<CalendarEvent> ApiService::parseCalendarEvents(const QJsonArray& array)
{
    QList<CalendarEvent> events;
    events.reserve(array.size());
    for (const QJsonValue& element : array) {
        // An element that is no object is read as an empty one and still adds an event, so the
        // list has as many entries as the array.
        const QJsonObject object = element.toObject();
        CalendarEvent event;
        event.id = CloudJson::text(object, QStringLiteral("id"));
        event.title = CloudJson::text(object, QStringLiteral("title"));
        event.start = CloudJson::text(object, QStringLiteral("start"));
        event.end = CloudJson::text(object, QStringLiteral("end"));
        event.allDay = CloudJson::boolean(object, QStringLiteral("allDay"));
        event.location = CloudJson::text(object, QStringLiteral("location"));
        event.description = CloudJson::text(object, QStringLiteral("description"));
        event.organizer = CloudJson::text(object, QStringLiteral("organizer"));
        event.status = CloudJson::text(object, QStringLiteral("status"));
        event.recurrence = CloudJson::text(object, QStringLiteral("recurrence"));
        event.timezone = CloudJson::text(object, QStringLiteral("timezone"));
        event.source = CloudJson::text(object, QStringLiteral("source"));
        // An attendee that is no string becomes an empty entry, which keeps the number and order
        // of attendees as sent. A missing list adds none.
        for (const QJsonValue& attendee : object.value(QStringLiteral("attendees")).toArray())
            event.attendees << (attendee.isString() ? attendee.toString() : QString());
        events << event;
    }
    return events;
}
