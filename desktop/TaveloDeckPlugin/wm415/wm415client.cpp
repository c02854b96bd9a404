/*
 * Turns a key action's index or level into a small JSON body, posts it to the clock and reports
 * the outcome through finished(). Both commands check their argument against a table, then share
 * post(), which sorts the reply into deadline, size, redirect, network or answer outcomes. Only a
 * reply that passes the transport checks reaches parseResponse(). A rejected argument is reported
 * before the command returns, while a sent one is reported later from the event loop, so
 * finished() must be connected before a command is called.
 */
#include "wm415client.h"

#include <deviceprotocolerror.h>
#include <httpdoor.h>

#include <QDebug>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace {

struct KeyEventEntry
{
    const char* event;
    const char* key;
};

// The position in this table is the action index itself, as stored in key settings, so reordering
// entries would change what existing keys do. A new entry also needs the clamp in
// Wm415ActionParam::fromJson() widened.
constexpr KeyEventEntry kKeyEvents[] = {
    {"ccw", "knob"}, {"cw", "knob"}, {"shortPress", "left"}, {"shortPress", "right"}, {"shortPress", "middle"}, {"shortPress", "knob"},
};

// Indexed by level, brightest first: 0 is "high" and 2 is "low".
constexpr const char* kLevels[] = {"high", "mid", "low"};

const char kParametersError[] = "parameters error.";

QUrl clockUrl(const QString& host, quint16 port, const QString& path)
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host);
    url.setPort(port);
    url.setPath(path);
    return url;
}

}  // namespace

Wm415Client::Wm415Client(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
{
    // Registered so that both types can travel as arguments of finished() over a queued
    // connection.
    qRegisterMetaType<ActionBinding>();
    qRegisterMetaType<ClientProtocolResult>();
}

Wm415Client::~Wm415Client() = default;

void Wm415Client::sendAction(const ActionBinding& ab, const QString& host, quint16 port, int actionIndex)
{
    if (actionIndex < 0 || actionIndex >= int(std::size(kKeyEvents))) {
        qDebug() << "Wm415Client::sendAction: action index is error. index =" << actionIndex;
        emit finished(ab, ClientProtocolResult{1000, QString::fromLatin1(kParametersError)});
        return;
    }
    // Index 2, for example, sends event "shortPress" with key "left".
    QJsonObject body;
    body.insert(QStringLiteral("event"), QLatin1String(kKeyEvents[actionIndex].event));
    body.insert(QStringLiteral("key"), QLatin1String(kKeyEvents[actionIndex].key));
    body.insert(QStringLiteral("source"), QStringLiteral("pc"));
    post(ab, host, port, QStringLiteral("/keyEvent"), body);
}

void Wm415Client::setBrightness(const ActionBinding& ab, const QString& host, quint16 port, int level)
{
    if (level < 0 || level >= int(std::size(kLevels))) {
        qDebug() << "Wm415Client::setBrightness: level is error. level =" << level << ". level list"
                 << QList<int>{0, 1, 2};
        emit finished(ab, ClientProtocolResult{1000, QString::fromLatin1(kParametersError)});
        return;
    }
    // The level is nested one object deep: level 1 sends {"brightness":{"level":"mid"}}.
    QJsonObject levelObject;
    levelObject.insert(QStringLiteral("level"), QLatin1String(kLevels[level]));
    QJsonObject body;
    body.insert(QStringLiteral("brightness"), levelObject);
    post(ab, host, port, QStringLiteral("/setConfig"), body);
}

void Wm415Client::post(const ActionBinding& ab, const QString& host, quint16 port, const QString& path,
                       const QJsonObject& body)
{
    QNetworkRequest request(clockUrl(host, port, path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // The command goes to the clock and, should it redirect, never to another host. A request
    // that moves no data for a second, or is not whole by the deadline, is given up: a key press
    // must not hang.
    const HttpDoor::Times times = HttpDoor::Times().withStall(kStallMs).withDeadline(kDeadlineMs);
    QNetworkReply* reply = HttpDoor::post(m_network, request, QJsonDocument(body).toJson(QJsonDocument::Compact),
                                          HttpDoor::lanDevice(kMaxAnswerBytes, times));
    // The binding is captured by value because the caller's reference may be gone when the reply
    // ends. With this as context, the handler is dropped if the client is destroyed first.
    connect(reply, &QNetworkReply::finished, this, [this, reply, ab] {
        ClientProtocolResult result;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // The order of the branches matters: the specific causes are asked for first, since the
        // general error branch further down would report them with only Qt's own code and text.
        if (HttpDoor::isPastDeadline(reply)) {
            result.code = QNetworkReply::TimeoutError;
            result.message = QStringLiteral("No answer within %1 ms").arg(kDeadlineMs);
        } else if (HttpDoor::isOverLimit(reply)) {
            result.code = QNetworkReply::OperationCanceledError;
            result.message = QStringLiteral("The answer exceeds %1 bytes").arg(kMaxAnswerBytes);
        } else if (const QUrl refused = HttpDoor::refusedAddress(reply); !refused.isEmpty()) {
            // The query is removed so that its contents reach neither the log nor the message.
            const QString target = refused.toString(QUrl::RemoveQuery);
            qWarning() << "Wm415Client: redirect from" << reply->url().toString(QUrl::RemoveQuery) << "to" << target
                       << "not followed";
            result.code = reply->error();
            result.message = QStringLiteral("Redirect to %1 not followed").arg(target);
        } else if (reply->error() != QNetworkReply::NoError) {
            // An HTTP status such as 404 ends here too, because Qt reports it as an error; the
            // code is then Qt's error number, not 404.
            result.code = reply->error();
            result.message = reply->errorString();
        } else if (status >= 300 && status <= 399) {
            // A redirect can end without a network error, and its body must not be read as the
            // clock's answer. Here the code is the HTTP status itself, for example 302.
            qWarning() << "Wm415Client: redirect from" << reply->url().toString(QUrl::RemoveQuery) << "not followed";
            result.code = status;
            result.message = QStringLiteral("Redirect not followed (HTTP %1)").arg(status);
        } else {
            QJsonObject object;
            parseResponse(reply->readAll(), result, object, true);
        }
        // Deletion is deferred because the reply is still emitting the signal handled here.
        reply->deleteLater();
        emit finished(ab, result);
    });
}

bool Wm415Client::parseResponse(const QByteArray& body, ClientProtocolResult& result, QJsonObject& object,
                                bool evaluateCode)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    // An empty body fails here as well and gives -1.
    if (error.error != QJsonParseError::NoError) {
        result = {-1, QStringLiteral("JSON parse error: %1").arg(error.errorString())};
        return false;
    }
    if (!document.isObject()) {
        result = {-1, QStringLiteral("Response is not a JSON object")};
        return false;
    }
    object = document.object();
    qDebug() << "ClientProtocolError:" << evaluateCode << object;
    // Without evaluateCode the result is left untouched; the caller reads the object instead.
    if (!evaluateCode)
        return true;
    const QJsonValue code = object.value(QStringLiteral("code"));
    const QJsonValue message = object.value(QStringLiteral("message"));
    // Only a numeric 200 is the clock's yes; an answer without a numeric code is not a clock's
    // answer at all, and must not pass for success.
    // A refusal is worded as every client of the clock words one: with its code (none when it
    // gave no number) and its message after it.
    const QString said = message.isString() ? message.toString() : QString();
    // A code sent as the string "200" is refused here, as is an empty object.
    if (!code.isDouble()) {
        result = {-1, DeviceProtocolError::refusalText(0, said)};
        return false;
    }
    if (code.toInt() == 200) {
        result = {200, message.isString() ? message.toString() : QStringLiteral("successed")};
        return true;
    }
    result = {code.toInt(), DeviceProtocolError::refusalText(code.toInt(), said)};
    return false;
}
