#include "doorreply.h"

#include "bounds.h"
#include "doorreplies.h"
#include "multipartbody.h"
#include "policy.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QTimer>

#include <utility>

Q_LOGGING_CATEGORY(lcHttpDoor, "tavelo.common.httpdoor")

using namespace DoorPolicy;
using namespace DoorReplies::Property;

namespace {

// How long an answer that came whole before its upload ended waits for the transfer to end on its
// own (the last of the body on its way, the service closing); then the rest of the upload is let go.
constexpr int kEarlyAnswerGraceMs = 500;
// A piece of the answer at a time (BodyPieces).
constexpr qint64 kReadyReadBytes = BodyPieces::kPieceBytes;

} // namespace

DoorReply::DoorReply(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb,
                     const QByteArray &body, QHttpMultiPart *multiPart, const HttpDoor::Limits &limits)
    : QNetworkReply(network), m_network(network), m_verb(verb), m_body(body), m_multiPart(multiPart),
      m_limits(limits), m_stall(new QTimer(this)), m_headers(new QTimer(this)), m_deadline(new QTimer(this)),
      m_earlyAnswer(new QTimer(this)), m_goOn(new QTimer(this))
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operationOf(verb));
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (m_multiPart)
        m_multiPart->setParent(this);
    // A coarse timer may fire up to 5 % early: each limit gets its whole time.
    for (QTimer *timer : {m_stall, m_headers, m_deadline, m_earlyAnswer, m_goOn}) {
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
    }
    m_earlyAnswer->setInterval(kEarlyAnswerGraceMs);
    QObject::connect(m_earlyAnswer, &QTimer::timeout, this, [this] { tellEarlyAnswer(); });
    m_goOn->setInterval(0);
    QObject::connect(m_goOn, &QTimer::timeout, this, [this] {
        if (m_hop && !isFinished())
            tellUntold();
    });
    QObject::connect(m_stall, &QTimer::timeout, this, [this] {
        endInTime(kStalled, url(), QStringLiteral("Transfer of %1 stalled: nothing for %2 ms; ended"),
                  QStringLiteral("transfer stalled: nothing for %1 ms"), m_limits.stallMs);
    });
    // One header line may grow slowly without end: the headers get a time of their own to
    // arrive whole, counted from the moment the request is on the wire.
    QObject::connect(m_headers, &QTimer::timeout, this, [this] {
        endInTime(kStalled, url(), QStringLiteral("Headers of %1 did not arrive in time: not whole after %2 ms; ended"),
                  QStringLiteral("headers not whole after %1 ms"), m_limits.headersMs);
    });
    QObject::connect(m_deadline, &QTimer::timeout, this, [this] {
        endInTime(kPastDeadline, this->request().url(),
                  QStringLiteral("Request to %1 past its deadline: not done in %2 ms; ended"),
                  QStringLiteral("request not done in %1 ms"), m_limits.deadlineMs);
    });
    const QUrl first = request.url();
    if (!HttpDoor::allows(m_limits.rule, first)) {
        qCWarning(lcHttpDoor).noquote() << "Request to" << shown(first) << "refused:" << ruleText(m_limits.rule);
        setProperty(kRefusedAddress, first);
        // Ended once the caller has connected to the reply.
        QTimer::singleShot(0, this, [this] {
            finishWith(QNetworkReply::OperationCanceledError, QStringLiteral("address refused: %1").arg(shown(url())));
        });
        return;
    }
    // The deadline is the caller's promise of how long it waits in all: it runs from the call,
    // and whatever the request waits for counts against it (the store of authorities an https
    // hop waits for, too; a store that never came would be ended by it), and so does a wait in
    // the network library's queue for a connection of the host or a stream of one. The stall and
    // the headers' time bound what a service does: they run only once the hop is underway.
    if (m_limits.deadlineMs > 0)
        m_deadline->start(m_limits.deadlineMs);
    // Started from the event loop, as a QNetworkAccessManager's requests are: the caller
    // connects first.
    QTimer::singleShot(0, this, [this, first] {
        if (!isFinished())
            startHop(first, hopHeaders(first));
    });
}

DoorReply::~DoorReply() = default;

void DoorReply::abort()
{
    if (isFinished())
        return;
    end(QNetworkReply::OperationCanceledError, QStringLiteral("Operation canceled"));
}

void DoorReply::close()
{
    abort();
    QNetworkReply::close();
}

qint64 DoorReply::bytesAvailable() const
{
    return qint64(m_buffer.size()) + QNetworkReply::bytesAvailable();
}

qint64 DoorReply::readData(char *data, qint64 maxSize)
{
    const qint64 n = m_buffer.read(data, maxSize);
    if (n <= 0)
        return isFinished() ? -1 : 0;
    return n;
}

QList<QPair<QByteArray, QByteArray>> DoorReply::hopHeaders(const QUrl &target) const
{
    QList<QPair<QByteArray, QByteArray>> headers;
    const QNetworkRequest &asked = request();
    bool callerCookie = false;
    for (const QByteArray &name : asked.rawHeaderList()) {
        if (!travels(name, m_leftFirstOrigin, uploads()))
            continue;
        callerCookie = callerCookie || name.compare("cookie", Qt::CaseInsensitive) == 0;
        headers.append({name, asked.rawHeader(name)});
    }
    // The door asks for an identity encoding: the bytes counted are the bytes the caller reads.
    headers.append({QByteArray("Accept-Encoding"), QByteArray("identity")});
    if (m_multiPart && !asked.hasRawHeader("Content-Type"))
        headers.append({QByteArray("Content-Type"), "multipart/form-data; boundary=" + m_multiPart->boundary()});
    // A signed-in session's cookies go back to the service that set them, and no further.
    const bool loadsCookies =
        asked.attribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Automatic).toInt()
        == QNetworkRequest::Automatic;
    if (sendsJarCookies(m_leftFirstOrigin, callerCookie, loadsCookies) && m_network->cookieJar()) {
        QByteArray cookies;
        for (const QNetworkCookie &cookie : m_network->cookieJar()->cookiesForUrl(target)) {
            if (!cookies.isEmpty())
                cookies += "; ";
            cookies += cookie.toRawForm(QNetworkCookie::NameAndValueOnly);
        }
        if (!cookies.isEmpty())
            headers.append({QByteArray("Cookie"), cookies});
    }
    return headers;
}

// headers: the hop's own (hopHeaders), as its request key was made of them.
void DoorReply::startHop(const QUrl &target, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    m_asked.insert(requestKey(m_verb, target, cookieOf(headers)));
    m_hopIsRedirect = false;
    m_hopHasHeaders = false;
    m_hopUnderway = false;
    m_untold = Hop::Notes();
    m_told = 0;
    m_announced = 0;
    m_headersTimeStarted = false;
    setUrl(target);

    HopRequest hop;
    hop.verb = m_verb;
    hop.url = target;
    hop.headers = headers;
    hop.body = m_body;
    hop.bodySize = m_body.size();
    if (m_multiPart) {
        const MultipartBody::Body body = MultipartBody::open(m_multiPart, qVersion());
        if (!body.device) {
            qCWarning(lcHttpDoor).noquote() << "Upload to" << shown(target) << "not sent:" << body.error;
            end(QNetworkReply::UnknownNetworkError, body.error);
            return;
        }
        hop.body.clear();
        hop.bodyDevice = body.device;
        hop.bodySize = body.device->size();
    }
    hop.http2Allowed = request().attribute(QNetworkRequest::Http2AllowedAttribute, true).toBool();
    hop.verifiesPeer = !m_ignoreSslErrors;
    hop.answerBound = m_verb == "HEAD" ? -1 : m_limits.maxBytes;
    hop.followsRedirects = m_limits.followRedirects;
    m_hop = ::startHop(m_network, hop);
    Hop *started = m_hop.get();
    started->setListener([this, started] {
        if (m_hop.get() == started)
            onHopNews();
    });
    // Started once the hop is underway (onHopNews).
    m_stall->stop();
    m_headers->stop();
    m_earlyAnswer->stop();
}

bool DoorReply::uploads() const
{
    return m_multiPart || !m_body.isEmpty();
}

// Neither runs once the hop has ended (noteHopEnded), while its end waits to be told.
void DoorReply::startHeadersTime()
{
    m_headersTimeStarted = true;
    if (m_limits.headersMs > 0 && !m_untold.done)
        m_headers->start(m_limits.headersMs);
}

void DoorReply::restartStall()
{
    if (m_limits.stallMs > 0 && !m_untold.done)
        m_stall->start(m_limits.stallMs);
}

void DoorReply::whenUnderway(QObject *context, std::function<void()> then)
{
    if (isFinished() || !then)
        return;
    if (!m_hopUnderway) {
        m_waitingForUnderway.append({QPointer<QObject>(context), std::move(then)});
        return;
    }
    if (context)
        then();
}

void DoorReply::noteUnderway()
{
    m_hopUnderway = true;
    restartStall();
    const auto waiting = std::exchange(m_waitingForUnderway, {});
    QPointer<DoorReply> self(this);
    for (const auto &[context, then] : waiting) {
        // One told may end the reply, or delete it.
        if (!self || isFinished())
            return;
        if (context) {
            goOnInALoop();
            then();
        }
    }
}

// What the hop noted since the last look joins what is still to be told, behind it.
void DoorReply::onHopNews()
{
    Hop::Notes notes = m_hop->takeNotes();
    if (!notes.body.isEmpty())
        restartStall();
    const bool ended = notes.done && !m_untold.done;
    m_untold.join(std::move(notes));
    if (ended)
        noteHopEnded();
    tellUntold();
}

// What the hop noted and the reply has not told yet, in the order it happened. Each note is taken
// before it is told: a handler told may run a nested loop, and inside it what is left is told on
// from where this call is (by m_goOn, or by the hop's news), so each note is told once and in its
// order, the hop's end too (tellEnd). A loop that waits for the reply's end hears it even when the
// hop has nothing more to say.
void DoorReply::tellUntold()
{
    QPointer<DoorReply> self(this);
    tellUntoldOnce();
    if (self)
        m_goOn->stop();
}

// Before a handler is told: should it run a nested loop, what is left is told inside it.
void DoorReply::goOnInALoop()
{
    if (!m_goOn->isActive() && hasUntold())
        m_goOn->start();
}

bool DoorReply::hasUntold() const
{
    return m_untold.underway || m_untold.requestSent || m_untold.uploadMoved || m_untold.activity
           || m_untold.headersDone || m_untold.done || (m_hopHasHeaders && !m_untold.body.isEmpty());
}

// The hop ended: the service has nothing more to send, so its times end here; so does the
// request's deadline, unless a redirect's next hop is still to be asked.
void DoorReply::noteHopEnded()
{
    m_stall->stop();
    m_headers->stop();
    m_earlyAnswer->stop();
    const bool followed = m_untold.error == QNetworkReply::NoError && m_limits.followRedirects
                          && isFollowedRedirect(m_hop->shown().status);
    if (!followed)
        m_deadline->stop();
}

void DoorReply::tellUntoldOnce()
{
    QPointer<DoorReply> self(this);
    if (std::exchange(m_untold.underway, false)) {
        noteUnderway();
        if (!self || isFinished())
            return;
    }
    if (std::exchange(m_untold.requestSent, false) && !uploads() && !m_headersTimeStarted)
        startHeadersTime();
    if (std::exchange(m_untold.activity, false))
        restartStall();
    if (std::exchange(m_untold.uploadMoved, false)) {
        restartStall();
        const Hop::Shown hop = m_hop->shown();
        const qint64 sent = hop.uploaded;
        const qint64 total = hop.uploadTotal;
        // What the socket took is what the service has: its headers' time starts once it has
        // the whole upload.
        if (total > 0 && sent >= total && !m_hopHasHeaders && !m_headersTimeStarted)
            startHeadersTime();
        goOnInALoop();
        emit uploadProgress(sent, total);
        if (!self || isFinished())
            return;
    }
    if (std::exchange(m_untold.headersDone, false) && !m_hopHasHeaders) {
        onHopMetaData();
        if (!self || isFinished())
            return;
    }
    // The answer's bytes follow its headers.
    if (m_hopHasHeaders) {
        tellBytes();
        if (!self || isFinished())
            return;
    }
    const Hop::Shown hop = m_hop->shown();
    if (hop.pastHeaderBound) {
        setProperty(kPastHeaderBound, true);
        qCWarning(lcHttpDoor).noquote() << "Headers of" << shown(url()) << "larger than" << kMaxHeaderBytes
                                        << "bytes; ended";
        end(QNetworkReply::ProtocolFailure, QStringLiteral("headers larger than %1 bytes").arg(kMaxHeaderBytes));
        return;
    }
    // An answer that came whole before its connection was shut is whole.
    if (hop.connectionShut && !(m_untold.done && m_untold.error == QNetworkReply::NoError)) {
        const Hop::Excess excess = hop.excess;
        setProperty(kConnectionShut, true);
        qCWarning(lcHttpDoor).noquote()
            << QStringLiteral("Connection of %1 shut: its peer sent %2 bytes beside the answers it carried, more "
                              "than the %3 they allow; ended")
                   .arg(shown(url()))
                   .arg(excess.beside)
                   .arg(excess.allowed);
        end(QNetworkReply::ProtocolFailure,
            QStringLiteral("connection shut: its peer sent more than its answers hold"));
        return;
    }
    if (hop.pastFramingBound) {
        const Hop::Excess excess = hop.excess;
        qCWarning(lcHttpDoor).noquote()
            << QStringLiteral("Answer of %1 sent %2 bytes beside its headers and body, more than the %3 it may; ended")
                   .arg(shown(url()))
                   .arg(excess.beside)
                   .arg(excess.allowed);
        end(QNetworkReply::ProtocolFailure, QStringLiteral("answer framing past %1 bytes").arg(excess.allowed));
        return;
    }
    if (hop.pastBodyBound) {
        // The bytes past the bound were never taken; the count says how far the answer went.
        // (An announced length past it ended the reply at its headers.)
        const qint64 bytes = hop.bodyBytes;
        if (m_hopIsRedirect)
            redirectBodyTooLong(bytes, false);
        else
            overLimit(bytes, false);
        return;
    }
    if (m_untold.done) {
        tellEnd();
        return;
    }
    // A service may answer before it reads the body (a refusal at the headers), and may never
    // read it: the answer is told, not held until the stall.
    if (hop.answeredBeforeUploadEnded && !m_earlyAnswer->isActive())
        m_earlyAnswer->start();
}

void DoorReply::tellEarlyAnswer()
{
    if (!m_hop || isFinished())
        return;
    const Hop::Shown hop = m_hop->shown();
    qCInfo(lcHttpDoor).noquote() << "Answer of" << shown(url()) << "came whole before its upload ended:"
                                 << hop.uploaded << "of" << hop.uploadTotal
                                 << "bytes sent, the rest let go";
    // Told behind what is still to be told of the answer (a handler's nested loop may hold some).
    if (!m_untold.done) {
        m_untold.done = true;
        m_untold.error = QNetworkReply::NoError;
        m_untold.errorText.clear();
        noteHopEnded();
    }
    tellUntold();
}

void DoorReply::onHopMetaData()
{
    restartStall();
    m_headers->stop();
    m_hopHasHeaders = true;
    const Hop::Shown hop = m_hop->shown();
    const int status = hop.status;
    m_hopIsRedirect = m_limits.followRedirects && isFollowedRedirect(status);
    if (m_hopIsRedirect && hop.header("Location").trimmed().isEmpty()) {
        qCWarning(lcHttpDoor).noquote() << "Redirect" << status << "of" << shown(url())
                                        << "has no usable Location; ended";
        end(QNetworkReply::ProtocolFailure, QStringLiteral("redirect %1 without a location").arg(status));
        return;
    }
    saveCookies();
    const qint64 length = hop.announcedLength;
    if (m_verb != "HEAD" && length >= 0) {
        if (m_hopIsRedirect && length > HttpDoor::kMaxRedirectBodyBytes) {
            redirectBodyTooLong(length, true);
            return;
        }
        if (!m_hopIsRedirect && length > m_limits.maxBytes) {
            overLimit(length, true);
            return;
        }
    }
    if (m_hopIsRedirect)
        return;
    // The final answer's headers and attributes are the reply's.
    for (const auto &pair : joined(hop.headers))
        setRawHeader(pair.first, pair.second);
    setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
    setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, hop.reason);
    setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, isHttps(url()));
    setAttribute(QNetworkRequest::Http2WasUsedAttribute, hop.usedHttp2);
    if (status >= 300 && status < 400 && !hop.header("Location").isEmpty())
        setAttribute(QNetworkRequest::RedirectionTargetAttribute, QUrl::fromEncoded(hop.header("Location").trimmed()));
    goOnInALoop();
    emit metaDataChanged();
}

void DoorReply::saveCookies()
{
    const QNetworkRequest &asked = request();
    const bool saves = asked.attribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Automatic).toInt()
                       == QNetworkRequest::Automatic;
    QNetworkCookieJar *jar = m_network->cookieJar();
    if (!saves || !jar)
        return;
    QList<QNetworkCookie> cookies;
    for (const auto &pair : m_hop->shown().headers) {
        if (pair.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            cookies += QNetworkCookie::parseCookies(pair.second);
    }
    if (!cookies.isEmpty())
        jar->setCookiesFromUrl(cookies, url());
}

// Told a piece at a time, each in the buffer before its readyRead: a caller that reads all there
// is at each readyRead takes arrays of that size, which its allocator has at hand, rather than one
// as large as all that came since the last look. The rest waits in m_untold, behind the piece told
// and ahead of what comes next. While a handler of the bytes (readyRead, downloadProgress) runs,
// nothing more of them is told: should it run a nested loop in which the hop is told again, what
// came joins the buffer at once, in its order, readable there, and once the handler has returned
// this call tells it all in one readyRead. So a handler that runs a loop in every readyRead nests
// at most two deep (tellEnd), however long the answer.
void DoorReply::tellBytes()
{
    // A redirect's own body is dropped as it comes, against a bound of its own (the hop stops
    // at it).
    if (m_hopIsRedirect) {
        m_untold.body = BodyPieces();
        return;
    }
    if (m_bytesTelling > 0) {
        m_told += m_untold.body.size();
        m_buffer.append(std::exchange(m_untold.body, BodyPieces()));
        return;
    }
    while (m_told > m_announced || !m_untold.body.isEmpty()) {
        if (m_told == m_announced) {
            BodyPieces front = m_untold.body.takeFront(kReadyReadBytes);
            m_told += front.size();
            m_buffer.append(std::move(front));
        }
        if (!announce())
            return;
    }
}

// readyRead for what the buffer holds that was not told, then its progress: each total once, after
// the bytes it counts. False once the reply has ended or is gone.
bool DoorReply::announce()
{
    QPointer<DoorReply> self(this);
    const qint64 total = m_told;
    m_announced = total;
    ++m_bytesTelling;
    goOnInALoop();
    emit readyRead();
    if (!self)
        return false;
    if (!isFinished()) {
        const QVariant length = header(QNetworkRequest::ContentLengthHeader);
        goOnInALoop();
        emit downloadProgress(total, length.isValid() ? length.toLongLong() : -1);
        if (!self)
            return false;
    }
    --m_bytesTelling;
    return !isFinished();
}

// The hop ended, and every byte of its answer is in the buffer (tellBytes): the end is told now,
// inside a handler's nested loop too, so that a loop that waits for it ends and a reader at
// finished reads the whole answer. Bytes that came while a handler of them ran are told first, in
// one readyRead; should its handler in turn run a loop, the end is told inside that one.
void DoorReply::tellEnd()
{
    if (m_told > m_announced && !announce())
        return;
    if (!m_untold.done || isFinished())
        return;
    m_untold.done = false;
    onHopFinished(m_untold.error, std::exchange(m_untold.errorText, QString()));
}

void DoorReply::onHopFinished(QNetworkReply::NetworkError error, const QString &text)
{
    if (error == QNetworkReply::NoError && !m_hopHasHeaders) {
        end(QNetworkReply::ProtocolFailure, QStringLiteral("no answer"));
        return;
    }
    if (error == QNetworkReply::NoError && m_hopIsRedirect) {
        followRedirect();
        return;
    }
    const Hop::Shown hop = m_hop->shown();
    QString told = text;
    if (hop.pastHeaderLineBound)
        setProperty(kPastHeaderBound, true);
    if (error == QNetworkReply::ProtocolFailure && hop.usedHttp2 && hop.uploaded < hop.uploadTotal) {
        // The service answered early and reset the stream while the body was still going: curl
        // 7.88.1 fails such a stream, and drops what it had not handed on of the answer.
        const QString answered = hop.status > 0 ? QStringLiteral("the service answered %1 early, ").arg(hop.status)
                                                : QStringLiteral("the service may have answered early, ");
        qCWarning(lcHttpDoor).noquote()
            << QStringLiteral("Answer of %1 is lost: %2and its HTTP/2 stream ended after %3 of %4 bytes of the "
                              "upload, before curl handed on the answer whole: %5; ended")
                   .arg(shown(url()), answered, QString::number(hop.uploaded), QString::number(hop.uploadTotal),
                        text);
    } else if (error == QNetworkReply::ProtocolFailure) {
        qCWarning(lcHttpDoor).noquote() << "Answer of" << shown(url()) << "is no HTTP answer:" << text << "; ended";
    } else if (error == QNetworkReply::NoError) {
        const int status = hop.status;
        error = errorOfStatus(status);
        if (error != QNetworkReply::NoError)
            told = QStringLiteral("Error transferring %1 - server replied: %2")
                       .arg(shown(url()), QString::fromLatin1(hop.reason));
    }
    m_hop.reset();
    finishWith(error, told);
}

void DoorReply::refuseRedirect(const QUrl &from, const QUrl &target, const QString &why)
{
    qCWarning(lcHttpDoor).noquote() << "Redirect of" << shown(from) << "to" << shown(target) << "refused:" << why;
    setProperty(kRefusedAddress, target);
    end(QNetworkReply::OperationCanceledError, QStringLiteral("redirect refused: %1").arg(shown(target)));
}

void DoorReply::followRedirect()
{
    const Hop::Shown hop = m_hop->shown();
    const int status = hop.status;
    const QUrl from = url();
    const QUrl target =
        from.resolved(QUrl::fromEncoded(hop.header("Location").trimmed())).adjusted(QUrl::RemoveFragment);
    m_hop.reset();
    // The next hop may wait for a connection as the first did: whoever waits for it is told anew.
    m_hopUnderway = false;
    if (!target.isValid() || !HttpDoor::allows(m_limits.rule, target, from)) {
        refuseRedirect(from, target, ruleText(m_limits.rule));
        return;
    }
    const NextHop next = nextHop(status, m_verb);
    if (!next.fetchesResult && m_multiPart) {
        refuseRedirect(from, target, QStringLiteral("an upload is not sent twice"));
        return;
    }
    const bool leaves = !isSameOrigin(target, request().url());
    // A body is meant for the service it was sealed for, often with that service's own token.
    if (!next.fetchesResult && leaves && uploads()) {
        refuseRedirect(from, target, QStringLiteral("a request body goes to no other origin"));
        return;
    }
    if (next.fetchesResult) {
        m_verb = next.verb;
        m_body.clear();
        m_multiPart = nullptr;
    }
    if (leaves)
        m_leftFirstOrigin = true;
    const QList<QPair<QByteArray, QByteArray>> headers = hopHeaders(target);
    if (m_asked.contains(requestKey(m_verb, target, cookieOf(headers)))) {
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
    QPointer<DoorReply> self(this);
    emit redirected(target);
    if (!self || isFinished())
        return;
    startHop(target, headers);
}

void DoorReply::overLimit(qint64 bytes, bool announced)
{
    setProperty(kOverLimit, true);
    if (m_limits.overLimit) {
        m_limits.overLimit(this, bytes, announced);
    } else {
        qCWarning(lcHttpDoor).noquote() << "Answer of" << shown(url()) << (announced ? "announces" : "delivered")
                                        << bytes << "bytes, at most" << m_limits.maxBytes << "accepted; ended";
    }
    if (!isFinished())
        end(QNetworkReply::OperationCanceledError, QStringLiteral("answer larger than %1 bytes").arg(m_limits.maxBytes));
}

void DoorReply::redirectBodyTooLong(qint64 bytes, bool announced)
{
    qCWarning(lcHttpDoor).noquote() << "Redirect of" << shown(url()) << (announced ? "announces" : "delivered")
                                    << bytes << "bytes of its own, at most" << HttpDoor::kMaxRedirectBodyBytes
                                    << "accepted; ended";
    end(QNetworkReply::ProtocolFailure,
        QStringLiteral("redirect body larger than %1 bytes").arg(HttpDoor::kMaxRedirectBodyBytes));
}

// logLine takes the address and the time, text the time.
void DoorReply::endInTime(const char *property, const QUrl &address, const QString &logLine, const QString &text,
                          int ms)
{
    if (isFinished())
        return;
    setProperty(property, true);
    qCWarning(lcHttpDoor).noquote() << logLine.arg(shown(address)).arg(ms);
    end(QNetworkReply::OperationCanceledError, text.arg(ms));
}

void DoorReply::end(QNetworkReply::NetworkError error, const QString &text)
{
    m_hop.reset();
    finishWith(error, text);
}

void DoorReply::finishWith(QNetworkReply::NetworkError error, const QString &text)
{
    if (isFinished())
        return;
    m_stall->stop();
    m_headers->stop();
    m_deadline->stop();
    m_earlyAnswer->stop();
    m_goOn->stop();
    m_waitingForUnderway.clear();
    m_untold = Hop::Notes();
    if (error != QNetworkReply::NoError)
        setError(error, text);
    setFinished(true);
    QPointer<DoorReply> self(this);
    if (error != QNetworkReply::NoError)
        emit errorOccurred(error);
    if (self)
        emit finished();
}

QNetworkReply *DoorReplies::make(QNetworkAccessManager *network, const QNetworkRequest &request,
                                 const QByteArray &verb, const QByteArray &body, QHttpMultiPart *multiPart,
                                 const HttpDoor::Limits &limits)
{
    return new DoorReply(network, request, verb, body, multiPart, limits);
}

void DoorReplies::whenUnderway(QNetworkReply *reply, QObject *context, std::function<void()> then)
{
    if (!reply || !then)
        return;
    if (auto *door = dynamic_cast<DoorReply *>(reply)) {
        door->whenUnderway(context, std::move(then));
        return;
    }
    // A reply not of the door counts as under way.
    if (context)
        then();
}
