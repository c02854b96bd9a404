#include "httpdoor.h"

#include "serviceorigin.h"

#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <cstring>

Q_LOGGING_CATEGORY(lcHttpDoor, "tavelo.common.httpdoor")

namespace {

const char kOverLimit[] = "tavelo_overLimit";
const char kStalled[] = "tavelo_stalled";
const char kPastDeadline[] = "tavelo_pastDeadline";
const char kRefusedAddress[] = "tavelo_refusedAddress";

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool isHttp(const QUrl &url)
{
    return isHttps(url) || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

// Scheme, host and port: where a credential was meant to go.
bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    const auto port = [](const QUrl &url) { return url.port(isHttps(url) ? 443 : 80); };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

QString shown(const QUrl &url)
{
    // A query may carry a token or a serial; the address alone tells where a request went.
    return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

QNetworkAccessManager::Operation operationOf(const QByteArray &verb)
{
    if (verb == "GET")
        return QNetworkAccessManager::GetOperation;
    if (verb == "HEAD")
        return QNetworkAccessManager::HeadOperation;
    if (verb == "POST")
        return QNetworkAccessManager::PostOperation;
    if (verb == "PUT")
        return QNetworkAccessManager::PutOperation;
    if (verb == "DELETE")
        return QNetworkAccessManager::DeleteOperation;
    return QNetworkAccessManager::CustomOperation;
}

bool isFollowedRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The reply a caller holds, a child of the manager as Qt's own are: it stands for the hop that is
// asked now, and once the chain reaches its content, for that answer. Each hop is a request of its
// own with no redirect policy, so Qt neither follows nor decodes anything the door has not counted.
class DoorReply : public QNetworkReply
{
public:
    DoorReply(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb,
              const QByteArray &body, QHttpMultiPart *multiPart, const HttpDoor::Limits &limits)
        : QNetworkReply(network), m_network(network), m_verb(verb), m_body(body), m_multiPart(multiPart), m_limits(limits)
    {
        setRequest(request);
        setUrl(request.url());
        setOperation(operationOf(verb));
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        if (m_multiPart)
            m_multiPart->setParent(this);
        // A coarse timer may fire up to 5 % early: each limit gets its whole time.
        for (QTimer *timer : {&m_stall, &m_headers, &m_deadline}) {
            timer->setSingleShot(true);
            timer->setTimerType(Qt::PreciseTimer);
        }
        QObject::connect(&m_stall, &QTimer::timeout, this, [this] { onStalled(); });
        QObject::connect(&m_headers, &QTimer::timeout, this, [this] { onHeadersLate(); });
        QObject::connect(&m_deadline, &QTimer::timeout, this, [this] { onPastDeadline(); });
        const QUrl first = request.url();
        if (!HttpDoor::allows(m_limits.rule, first)) {
            qCWarning(lcHttpDoor).noquote() << "Request to" << shown(first) << "refused:" << ruleText();
            setProperty(kRefusedAddress, first);
            // Ended once the caller has connected to the reply.
            QTimer::singleShot(0, this, [this] {
                finishWith(QNetworkReply::OperationCanceledError,
                           QStringLiteral("address refused: %1").arg(shown(url())));
            });
            return;
        }
        if (m_limits.deadlineMs > 0)
            m_deadline.start(m_limits.deadlineMs);
        startHop(first);
    }

    ~DoorReply() override { dropHop(); }

    void abort() override
    {
        if (isFinished())
            return;
        end(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
    }

    void close() override
    {
        abort();
        QNetworkReply::close();
    }

    qint64 bytesAvailable() const override { return qint64(m_buffer.size()) + QNetworkReply::bytesAvailable(); }

    void ignoreSslErrors() override
    {
        m_ignoreSslErrors = true;
        if (m_hop)
            m_hop->ignoreSslErrors();
    }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = qMin<qint64>(maxSize, m_buffer.size());
        if (n <= 0)
            return isFinished() ? -1 : 0;
        std::memcpy(data, m_buffer.constData(), size_t(n));
        m_buffer.remove(0, n);
        return n;
    }

private:
    QString ruleText() const
    {
        switch (m_limits.rule) {
        case HttpDoor::Rule::ServiceOrigin:
            return QStringLiteral("https only, plain http only to a loopback host, never from https to http");
        case HttpDoor::Rule::LoopbackOnly:
            return QStringLiteral("loopback hosts only");
        case HttpDoor::Rule::LanDevice:
            return QStringLiteral("the device's own host only, never from https to http");
        case HttpDoor::Rule::AnySite:
            return QStringLiteral("http(s) only, never from https to http");
        }
        return QString();
    }

    void startHop(const QUrl &target)
    {
        QNetworkRequest request = this->request();
        request.setUrl(target);
        // The door follows redirects itself, each against the rule.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        // Qt decodes gzip and deflate only when it asked for them itself: with identity asked, the
        // bytes counted are the bytes the caller reads.
        if (!request.hasRawHeader("Accept-Encoding"))
            request.setRawHeader("Accept-Encoding", "identity");
        // The stall rule is the door's; Qt's own transfer timeout stays out of it.
        request.setTransferTimeout(0);
        // A credential goes only where the caller sent it, and not again once a hop went elsewhere.
        if (m_leftFirstOrigin) {
            request.setRawHeader("Authorization", QByteArray());
            request.setRawHeader("Cookie", QByteArray());
        }
        m_asked.insert(requestKey(m_verb, target));
        m_hopIsRedirect = false;
        m_hopHasHeaders = false;
        m_hopBytes = 0;
        setUrl(target);
        if (m_verb == "GET")
            m_hop = m_network->get(request);
        else if (m_verb == "HEAD")
            m_hop = m_network->head(request);
        else if (m_verb == "DELETE")
            m_hop = m_network->deleteResource(request);
        else if (m_multiPart && m_verb == "POST")
            m_hop = m_network->post(request, m_multiPart);
        else if (m_verb == "POST")
            m_hop = m_network->post(request, m_body);
        else if (m_verb == "PUT")
            m_hop = m_network->put(request, m_body);
        else
            m_hop = m_network->sendCustomRequest(request, m_verb, m_body);
        m_hop->setReadBufferSize(qMin(m_limits.maxBytes + 1, HttpDoor::kHopReadBufferBytes));
        if (m_ignoreSslErrors)
            m_hop->ignoreSslErrors();
        QNetworkReply *hop = m_hop;
        QObject::connect(hop, &QNetworkReply::metaDataChanged, this, [this, hop] {
            if (hop == m_hop)
                onHopMetaData();
        });
        QObject::connect(hop, &QNetworkReply::readyRead, this, [this, hop] {
            if (hop == m_hop)
                onHopReadyRead();
        });
        QObject::connect(hop, &QNetworkReply::uploadProgress, this, [this, hop](qint64 sent, qint64 total) {
            if (hop != m_hop)
                return;
            if (sent > 0)
                restartStall();
            // The service answers once it has the whole upload: its headers' time starts there.
            if (total > 0 && sent >= total && !m_hopHasHeaders && !m_headers.isActive())
                startHeadersTime();
            emit uploadProgress(sent, total);
        });
        QObject::connect(hop, &QNetworkReply::sslErrors, this, [this, hop](const QList<QSslError> &errors) {
            if (hop == m_hop)
                emit sslErrors(errors);
        });
        QObject::connect(hop, &QNetworkReply::finished, this, [this, hop] {
            if (hop == m_hop)
                onHopFinished();
        });
        restartStall();
        m_headers.stop();
        if (!uploads())
            startHeadersTime();
    }

    bool uploads() const { return m_multiPart || !m_body.isEmpty(); }

    void startHeadersTime()
    {
        if (m_limits.headersMs > 0)
            m_headers.start(m_limits.headersMs);
    }

    // The same request asked again is a loop; the same address asked another way (a POST's
    // result fetched with GET) is not.
    QByteArray requestKey(const QByteArray &verb, const QUrl &target) const
    {
        const QByteArray body = m_multiPart ? QByteArray("multipart")
                                            : QCryptographicHash::hash(m_body, QCryptographicHash::Sha256).toHex();
        return verb + ' ' + body + ' ' + target.adjusted(QUrl::RemoveFragment).toEncoded();
    }

    void restartStall()
    {
        if (m_limits.stallMs > 0)
            m_stall.start(m_limits.stallMs);
    }

    void dropHop()
    {
        if (QNetworkReply *hop = m_hop) {
            m_hop = nullptr;
            hop->disconnect(this);
            // A hop that has already failed ends by itself: an abort would report its error a
            // second time (Qt warns "this method must only be called once").
            if (hop->error() == QNetworkReply::NoError)
                hop->abort();
            hop->deleteLater();
        }
    }

    void onHopMetaData()
    {
        restartStall();
        m_headers.stop();
        m_hopHasHeaders = true;
        const int status = m_hop->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        m_hopIsRedirect = m_limits.followRedirects && isFollowedRedirect(status);
        // Qt drops a header it cannot hold (an over-long one) as it drops an empty one: the
        // redirect then leads nowhere, and its status is no answer.
        if (m_hopIsRedirect && m_hop->rawHeader("Location").trimmed().isEmpty()) {
            qCWarning(lcHttpDoor).noquote() << "Redirect" << status << "of" << shown(url())
                                            << "has no usable Location; ended";
            end(QNetworkReply::ProtocolFailure, QStringLiteral("redirect %1 without a location").arg(status));
            return;
        }
        const QVariant length = m_hop->header(QNetworkRequest::ContentLengthHeader);
        if (m_verb != "HEAD" && length.isValid()) {
            if (m_hopIsRedirect && length.toLongLong() > HttpDoor::kMaxRedirectBodyBytes) {
                redirectBodyTooLong(length.toLongLong(), true);
                return;
            }
            if (!m_hopIsRedirect && length.toLongLong() > m_limits.maxBytes) {
                overLimit(length.toLongLong(), true);
                return;
            }
        }
        if (m_hopIsRedirect)
            return;
        // The final answer's headers and attributes are the reply's.
        for (const auto &pair : m_hop->rawHeaderPairs())
            setRawHeader(pair.first, pair.second);
        for (const QNetworkRequest::Attribute attribute :
             {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
              QNetworkRequest::ConnectionEncryptedAttribute, QNetworkRequest::SourceIsFromCacheAttribute,
              QNetworkRequest::Http2WasUsedAttribute, QNetworkRequest::OriginalContentLengthAttribute}) {
            const QVariant value = m_hop->attribute(attribute);
            if (value.isValid())
                setAttribute(attribute, value);
        }
        emit metaDataChanged();
    }

    void onHopReadyRead()
    {
        const QByteArray chunk = m_hop->readAll();
        if (chunk.isEmpty())
            return;
        restartStall();
        m_hopBytes += chunk.size();
        // A redirect's own body is dropped as it comes, against a bound of its own.
        if (m_hopIsRedirect) {
            if (m_hopBytes > HttpDoor::kMaxRedirectBodyBytes)
                redirectBodyTooLong(m_hopBytes, false);
            return;
        }
        if (m_hopBytes > m_limits.maxBytes) {
            overLimit(m_hopBytes, false);
            return;
        }
        m_buffer.append(chunk);
        const QVariant length = header(QNetworkRequest::ContentLengthHeader);
        QPointer<DoorReply> self(this);
        emit readyRead();
        if (self)
            emit downloadProgress(m_hopBytes, length.isValid() ? length.toLongLong() : -1);
    }

    void onHopFinished()
    {
        QNetworkReply *hop = m_hop;
        // Headers Qt told only with the end count as any others.
        if (!m_hopHasHeaders && hop->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            QPointer<DoorReply> self(this);
            onHopMetaData();
            if (!self || isFinished())
                return;
        }
        if (m_hopIsRedirect && hop->error() == QNetworkReply::NoError) {
            followRedirect(hop);
            return;
        }
        // The last bytes may come with the end.
        if (hop->bytesAvailable() > 0) {
            QPointer<DoorReply> self(this);
            onHopReadyRead();
            if (!self || isFinished())
                return;
        }
        const QNetworkReply::NetworkError error = hop->error();
        const QString text = hop->errorString();
        m_hop = nullptr;
        hop->disconnect(this);
        hop->deleteLater();
        finishWith(error, text);
    }

    void followRedirect(QNetworkReply *hop)
    {
        const int status = hop->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QUrl from = url();
        const QUrl target = from.resolved(QUrl::fromEncoded(hop->rawHeader("Location"))).adjusted(QUrl::RemoveFragment);
        m_hop = nullptr;
        hop->disconnect(this);
        hop->deleteLater();
        if (!target.isValid() || !HttpDoor::allows(m_limits.rule, target, from)) {
            qCWarning(lcHttpDoor).noquote() << "Redirect of" << shown(from) << "to" << shown(target)
                                            << "refused:" << ruleText();
            setProperty(kRefusedAddress, target);
            end(QNetworkReply::OperationCanceledError, QStringLiteral("redirect refused: %1").arg(shown(target)));
            return;
        }
        // 303, and 301 or 302 of a POST, fetch the result with GET; 307 and 308 send the request
        // again as it was.
        const bool fetchesResult =
            (status == 303 && m_verb != "HEAD") || ((status == 301 || status == 302) && m_verb == "POST");
        if (!fetchesResult && m_multiPart) {
            qCWarning(lcHttpDoor).noquote() << "Redirect of" << shown(from) << "to" << shown(target)
                                            << "refused: an upload is not sent twice";
            setProperty(kRefusedAddress, target);
            end(QNetworkReply::OperationCanceledError, QStringLiteral("redirect refused: %1").arg(shown(target)));
            return;
        }
        if (fetchesResult) {
            m_verb = "GET";
            m_body.clear();
            m_multiPart = nullptr;
        }
        if (m_asked.contains(requestKey(m_verb, target))) {
            qCWarning(lcHttpDoor).noquote() << "Redirect loop:" << shown(from) << "leads back to" << m_verb
                                            << shown(target);
            end(QNetworkReply::TooManyRedirectsError, QStringLiteral("Redirect loop at %1").arg(shown(target)));
            return;
        }
        if (++m_hops > HttpDoor::kMaxHops) {
            qCWarning(lcHttpDoor).noquote() << "Too many redirects from" << shown(request().url());
            end(QNetworkReply::TooManyRedirectsError, QStringLiteral("Too many redirects"));
            return;
        }
        if (!isSameOrigin(target, request().url()))
            m_leftFirstOrigin = true;
        QPointer<DoorReply> self(this);
        emit redirected(target);
        if (!self || isFinished())
            return;
        startHop(target);
    }

    void overLimit(qint64 bytes, bool announced)
    {
        setProperty(kOverLimit, true);
        if (m_limits.overLimit) {
            m_limits.overLimit(this, bytes, announced);
        } else {
            qCWarning(lcHttpDoor).noquote() << "Answer of" << shown(url()) << (announced ? "announces" : "delivered")
                                            << bytes << "bytes, at most" << m_limits.maxBytes << "accepted; ended";
        }
        if (!isFinished())
            end(QNetworkReply::OperationCanceledError,
                QStringLiteral("answer larger than %1 bytes").arg(m_limits.maxBytes));
    }

    void redirectBodyTooLong(qint64 bytes, bool announced)
    {
        qCWarning(lcHttpDoor).noquote() << "Redirect of" << shown(url()) << (announced ? "announces" : "delivered")
                                        << bytes << "bytes of its own, at most" << HttpDoor::kMaxRedirectBodyBytes
                                        << "accepted; ended";
        end(QNetworkReply::ProtocolFailure,
            QStringLiteral("redirect body larger than %1 bytes").arg(HttpDoor::kMaxRedirectBodyBytes));
    }

    void onStalled()
    {
        endInTime(kStalled, url(), QStringLiteral("Transfer of %1 stalled: nothing for %2 ms; ended"),
                  QStringLiteral("transfer stalled: nothing for %1 ms"), m_limits.stallMs);
    }

    // Qt shows no byte of a header that is still coming (one line may grow without end): the
    // headers get a time of their own to arrive whole.
    void onHeadersLate()
    {
        endInTime(kStalled, url(),
                  QStringLiteral("Headers of %1 did not arrive in time: not whole after %2 ms; ended"),
                  QStringLiteral("headers not whole after %1 ms"), m_limits.headersMs);
    }

    void onPastDeadline()
    {
        endInTime(kPastDeadline, request().url(),
                  QStringLiteral("Request to %1 past its deadline: not done in %2 ms; ended"),
                  QStringLiteral("request not done in %1 ms"), m_limits.deadlineMs);
    }

    // logLine takes the address and the time, text the time.
    void endInTime(const char *property, const QUrl &address, const QString &logLine, const QString &text, int ms)
    {
        if (isFinished())
            return;
        setProperty(property, true);
        qCWarning(lcHttpDoor).noquote() << logLine.arg(shown(address)).arg(ms);
        end(QNetworkReply::OperationCanceledError, text.arg(ms));
    }

    void end(QNetworkReply::NetworkError error, const QString &text)
    {
        dropHop();
        finishWith(error, text);
    }

    void finishWith(QNetworkReply::NetworkError error, const QString &text)
    {
        if (isFinished())
            return;
        m_stall.stop();
        m_headers.stop();
        m_deadline.stop();
        if (error != QNetworkReply::NoError)
            setError(error, text);
        setFinished(true);
        QPointer<DoorReply> self(this);
        if (error != QNetworkReply::NoError)
            emit errorOccurred(error);
        if (self)
            emit finished();
    }

    QNetworkAccessManager *m_network;
    QByteArray m_verb;
    QByteArray m_body;
    QHttpMultiPart *m_multiPart;
    HttpDoor::Limits m_limits;
    QPointer<QNetworkReply> m_hop;
    bool m_hopIsRedirect = false;
    bool m_hopHasHeaders = false;
    bool m_leftFirstOrigin = false;
    bool m_ignoreSslErrors = false;
    qint64 m_hopBytes = 0;
    int m_hops = 0;
    QSet<QByteArray> m_asked;
    QByteArray m_buffer;
    QTimer m_stall;
    QTimer m_headers;
    QTimer m_deadline;
};

QNetworkReply *send(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb,
                    const QByteArray &body, QHttpMultiPart *multiPart, const HttpDoor::Limits &limits)
{
    return new DoorReply(network, request, verb, body, multiPart, limits);
}

} // namespace

bool HttpDoor::allows(Rule rule, const QUrl &target, const QUrl &from)
{
    if (!target.isValid() || target.host().isEmpty() || !isHttp(target))
        return false;
    if (!from.isEmpty() && isHttps(from) && !isHttps(target))
        return false;
    switch (rule) {
    case Rule::ServiceOrigin:
        return ServiceOrigin::isAcceptable(target);
    case Rule::LoopbackOnly:
        return ServiceOrigin::isLoopbackHost(target);
    case Rule::LanDevice:
        return from.isEmpty() || target.host().compare(from.host(), Qt::CaseInsensitive) == 0;
    case Rule::AnySite:
        return true;
    }
    return false;
}

QNetworkReply *HttpDoor::get(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits)
{
    return send(network, request, "GET", QByteArray(), nullptr, limits);
}

QNetworkReply *HttpDoor::head(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits)
{
    return send(network, request, "HEAD", QByteArray(), nullptr, limits);
}

QNetworkReply *HttpDoor::post(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &body,
                              const Limits &limits)
{
    return send(network, request, "POST", body, nullptr, limits);
}

QNetworkReply *HttpDoor::post(QNetworkAccessManager *network, const QNetworkRequest &request,
                              QHttpMultiPart *multiPart, const Limits &limits)
{
    return send(network, request, "POST", QByteArray(), multiPart, limits);
}

QNetworkReply *HttpDoor::put(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &body,
                             const Limits &limits)
{
    return send(network, request, "PUT", body, nullptr, limits);
}

QNetworkReply *HttpDoor::deleteResource(QNetworkAccessManager *network, const QNetworkRequest &request,
                                        const Limits &limits)
{
    return send(network, request, "DELETE", QByteArray(), nullptr, limits);
}

QNetworkReply *HttpDoor::sendCustomRequest(QNetworkAccessManager *network, const QNetworkRequest &request,
                                           const QByteArray &verb, const QByteArray &body, const Limits &limits)
{
    return send(network, request, verb.toUpper(), body, nullptr, limits);
}

bool HttpDoor::isOverLimit(const QNetworkReply *reply)
{
    return reply && reply->property(kOverLimit).toBool();
}

bool HttpDoor::isStalled(const QNetworkReply *reply)
{
    return reply && reply->property(kStalled).toBool();
}

bool HttpDoor::isPastDeadline(const QNetworkReply *reply)
{
    return reply && reply->property(kPastDeadline).toBool();
}

QUrl HttpDoor::refusedAddress(const QNetworkReply *reply)
{
    return reply ? reply->property(kRefusedAddress).toUrl() : QUrl();
}

QByteArray HttpDoor::logPrefix(const QByteArray &answer, int maxBytes)
{
    if (answer.size() <= maxBytes)
        return answer;
    return answer.left(qMax(maxBytes, 0)) + "... (" + QByteArray::number(answer.size()) + " bytes)";
}
