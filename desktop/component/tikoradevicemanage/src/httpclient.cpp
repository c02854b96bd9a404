/*
 * Sends the client's HTTP requests through HttpDoor and turns each outcome into a signal or, in
 * the blocking variants, a returned body. An asynchronous request goes from get or the post
 * methods through createRequest and setupReply to onReplyFinished, which either hands the reply to
 * retryRequest or emits finished or error. The reply itself carries its method and body as
 * properties, and m_retryCounts holds how often it has been re-sent. Blocking calls share the
 * headers and the network manager but bypass setupReply, so they neither retry nor emit finished
 * or error.
 */
#include "httpclient.h"

#include <httpdoor.h>
#include <logredaction.h>

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

Q_LOGGING_CATEGORY(lcDeskClockHttp, "tavelo.deskclock.http")

namespace {
// Names of the dynamic properties on a reply. onReplyFinished retries only a reply whose method
// property says GET, so a reply from a direct createRequest call, which has no such property, is
// not retried.
const char *const kMethod = "requestMethod";
const char *const kData = "requestData";

// A clock answers for itself: a redirect is followed only on its own host, so that neither the
// Wi-Fi password nor the tokens nor a re-posted body reach another one. The answer is bounded,
// and a transfer that pauses for the request's time, or is not whole by then, is ended by the
// door: the request's time is both its stall time and its deadline.
QNetworkReply *send(QNetworkAccessManager *network, const QString &method, const QNetworkRequest &request,
                    const QByteArray &body, int timeoutMs)
{
    const HttpDoor::Limits limits = HttpDoor::lanDevice(
        HttpClient::kMaxAnswerBytes, HttpDoor::Times().withStall(timeoutMs).withDeadline(timeoutMs));
    if (method == QLatin1String("GET"))
        return HttpDoor::get(network, request, limits);
    if (method == QLatin1String("POST"))
        return HttpDoor::post(network, request, body, limits);
    if (method == QLatin1String("PUT"))
        return HttpDoor::put(network, request, body, limits);
    if (method == QLatin1String("DELETE"))
        return HttpDoor::deleteResource(network, request, limits);
    // The comparison is case-sensitive, so "get" also ends here. createRequest hands the null on,
    // and its callers test for it; sendSync does not test and must be given one of the four
    // methods above.
    return nullptr;
}
}  // namespace

HttpClient::HttpClient(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    // Connected on the manager and not on single replies, so blocking requests report their SSL
    // errors too.
    connect(m_network, &QNetworkAccessManager::sslErrors, this, &HttpClient::handleSslErrors);
}

HttpClient::~HttpClient() = default;

// Map keys differ by case while HTTP header names do not: with both "Content-Type" and
// "content-type" in the map, the later in sort order, the lower-case one, replaces the other.
void HttpClient::applyHeaders(QNetworkRequest &request) const
{
    for (auto it = m_headers.constBegin(); it != m_headers.constEnd(); ++it)
        request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
}

// Returns null for an unknown method. Otherwise the client keeps charge of the reply:
// onReplyFinished schedules its deletion, so a caller must not delete it.
QNetworkReply *HttpClient::createRequest(const QString &method, const QString &url, const QByteArray &body)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    applyHeaders(request);
    QNetworkReply *reply = send(m_network, method, request, body, m_timeoutMs);
    if (reply)
        setupReply(reply);
    return reply;
}

QByteArray HttpClient::jsonBody(const QVariantMap &data)
{
    return QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Indented);
}

// Keys and values are percent-encoded before they enter the query, so that separators inside them
// survive: the value "a+b&c" goes out as "a%2Bb%26c" and cannot be taken for a second pair. Values
// pass through toString, so nested maps do not fit here.
QByteArray HttpClient::formBody(const QVariantMap &data)
{
    QUrlQuery query;
    for (auto it = data.constBegin(); it != data.constEnd(); ++it)
        query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(it.key())),
                           QString::fromUtf8(QUrl::toPercentEncoding(it.value().toString())));
    return query.toString(QUrl::FullyEncoded).toUtf8();
}

void HttpClient::get(const QString &url)
{
    if (QNetworkReply *reply = createRequest(QStringLiteral("GET"), url, QByteArray()))
        reply->setProperty(kMethod, QStringLiteral("GET"));
}

void HttpClient::postJson(const QString &url, const QVariantMap &data)
{
    // Must come before createRequest, which copies the header map into the request.
    setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    const QByteArray body = jsonBody(data);
    // The log gets the compact form to stay on one line; the body sent is the indented one.
    qCDebug(lcDeskClockHttp) << "HttpClient::postJson"
                             << LogRedaction::redact(HttpDoor::logPrefix(
                                    QJsonDocument(QJsonObject::fromVariantMap(data)).toJson(QJsonDocument::Compact)));
    if (QNetworkReply *reply = createRequest(QStringLiteral("POST"), url, body)) {
        reply->setProperty(kData, body);
        reply->setProperty(kMethod, QStringLiteral("POST"));
    }
}

void HttpClient::postForm(const QString &url, const QVariantMap &data)
{
    setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded"));
    const QByteArray body = formBody(data);
    if (QNetworkReply *reply = createRequest(QStringLiteral("POST"), url, body)) {
        reply->setProperty(kData, body);
        reply->setProperty(kMethod, QStringLiteral("POST"));
    }
}

// Runs for first attempts and for retries alike, so a retried request comes back to
// onReplyFinished.
void HttpClient::setupReply(QNetworkReply *reply)
{
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReplyFinished(reply); });
    connect(reply, &QNetworkReply::uploadProgress, this, &HttpClient::uploadProgress);
    connect(reply, &QNetworkReply::downloadProgress, this, &HttpClient::downloadProgress);
}

void HttpClient::onReplyFinished(QNetworkReply *reply)
{
    const QNetworkReply::NetworkError netError = reply->error();
    // Qt numbers these errors 1 to 4: refused, closed by the remote host, host not found and timed
    // out.
    const bool connectionFailure = netError >= QNetworkReply::ConnectionRefusedError
                                   && netError <= QNetworkReply::TimeoutError;
    const bool isGet = reply->property(kMethod).toString() == QLatin1String("GET");
    // The transfer's stall time and deadline are the request's time: a silent or trickling clock
    // is a time-out, whichever of them ends it.
    const bool timedOut = HttpDoor::isStalled(reply) || HttpDoor::isPastDeadline(reply);
    // A reply without an entry counts as 0 retries. With a limit of 2 the counts 0 and 1 lead to a
    // retry and 2 is reported, so the request is sent three times at most. Returning without a
    // signal keeps it at one final outcome.
    if (netError != QNetworkReply::NoError && connectionFailure && isGet && m_retryLimit > 0 && !timedOut
        && m_retryCounts.value(reply, 0) < m_retryLimit) {
        retryRequest(reply);
        return;
    }
    // Set before any signal, so that a slot connected to error can already ask lastFailure(). The
    // door's own endings are tested ahead of netError below, or they would be reported as plain
    // network errors.
    m_lastFailure = timedOut ? ReplyFailure(ReplyFailure::Kind::Late) : ReplyFailure::of(reply);
    if (timedOut) {
        qCWarning(lcDeskClockHttp) << "Request timed out:" << reply->url().toString(QUrl::RemoveQuery);
        emit error(QStringLiteral("Request timeout"), kTimeoutCode);
    } else if (HttpDoor::isOverLimit(reply)) {
        emit error(QStringLiteral("The answer exceeds %1 bytes").arg(kMaxAnswerBytes),
                   int(QNetworkReply::OperationCanceledError));
    } else if (!HttpDoor::refusedAddress(reply).isEmpty()) {
        emit error(QStringLiteral("Redirect to another host refused: %1")
                       .arg(HttpDoor::refusedAddress(reply).toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo)),
                   int(QNetworkReply::OperationCanceledError));
    } else if (netError != QNetworkReply::NoError) {
        emit error(QStringLiteral("Network Error: %1 (Code: %2)").arg(reply->errorString()).arg(int(netError)),
                   int(netError));
    } else {
        // Qt turns 4xx and 5xx answers into network errors, so a 404 has already left above with
        // code 203. What fails here is a status outside 2xx that Qt did not count as an error, or
        // a missing one, which reads as 0.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status >= 200 && status <= 299) {
            // readAll empties the reply, so slots must take the body from the data argument.
            emit finished(reply, reply->readAll(), status);
        } else {
            emit error(QStringLiteral("HTTP Error %1: %2")
                           .arg(status)
                           .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()),
                       status);
        }
    }
    // Deletion waits for the event loop because this code runs inside the reply's own signal.
    reply->deleteLater();
    // A later reply may get the same address and would inherit a stale count.
    m_retryCounts.remove(reply);
}

// Copies what the next attempt needs before the old reply goes. The copied request keeps its
// original headers, even if the map changes during the wait; the time-out is read anew when the
// retry is sent.
void HttpClient::retryRequest(QNetworkReply *reply)
{
    const int attempt = m_retryCounts.value(reply, 0);
    const QNetworkRequest request = reply->request();
    const QByteArray body = reply->property(kData).toByteArray();
    const QString method = reply->property(kMethod).toString();
    reply->deleteLater();
    m_retryCounts.remove(reply);
    // attempt counts earlier retries from 0, so the first retry is logged as attempt 2.
    qCDebug(lcDeskClockHttp) << "Retrying" << method << request.url().toString(QUrl::RemoveQuery) << "attempt"
                             << attempt + 2;
    // Waits 1 s, 2 s, 4 s and so on, doubling with each retry. With this as context object, a
    // client destroyed in the meantime cancels the retry.
    QTimer::singleShot(1000 * (1 << attempt), this, [this, request, body, method, attempt] {
        QNetworkReply *again = send(m_network, method, request, body, m_timeoutMs);
        // The new reply needs the properties and the raised count as well, or its own failure
        // would be judged as a first or non-GET attempt.
        again->setProperty(kData, body);
        again->setProperty(kMethod, method);
        m_retryCounts.insert(again, attempt + 1);
        setupReply(again);
    });
}

// Only reports the errors, one per line. They are not ignored here, so Qt goes on to fail the
// connection.
void HttpClient::handleSslErrors(QNetworkReply *reply, const QList<QSslError> &errors)
{
    Q_UNUSED(reply)
    QString text;
    for (const QSslError &e : errors)
        text += e.errorString() + QLatin1Char('\n');
    emit sslErrors(text);
}

// Waits in a nested event loop, so other events of this thread, slots included, run before it
// returns. An empty result means either a failure or a successful answer without a body; the
// caller cannot tell them apart.
QByteArray HttpClient::sendSync(const QByteArray &method, const QString &url, const QByteArray &body, int timeoutMs)
{
    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    applyHeaders(request);
    // The door ends the request by its time, however the clock answers; a time of none would
    // wait for ever, so the shortest one stands for it.
    QNetworkReply *reply = send(m_network, QString::fromLatin1(method), request, body, qMax(timeoutMs, 1));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // An error can be announced before the reply has finished; the loop then ends early and the
    // still running reply is aborted below.
    connect(reply, &QNetworkReply::errorOccurred, &loop, &QEventLoop::quit);
    // A reply that has already finished would not emit again, and the loop would never quit.
    if (reply->isRunning())
        loop.exec();
    QByteArray result;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299
        && !HttpDoor::isOverLimit(reply))
        result = reply->readAll();
    else if (reply->isRunning())
        reply->abort();
    reply->deleteLater();
    return result;
}

QByteArray HttpClient::getSync(const QString &url, int timeoutMs)
{
    return sendSync("GET", url, QByteArray(), timeoutMs);
}

QByteArray HttpClient::postJsonSync(const QString &url, const QVariantMap &data, int timeoutMs)
{
    setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    return sendSync("POST", url, jsonBody(data), timeoutMs);
}

QByteArray HttpClient::postFormSync(const QString &url, const QVariantMap &data, int timeoutMs)
{
    setHeader(QStringLiteral("Content-Type"), QStringLiteral("application/x-www-form-urlencoded"));
    return sendSync("POST", url, formBody(data), timeoutMs);
}
