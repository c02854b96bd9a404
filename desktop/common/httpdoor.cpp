#include "httpdoor.h"

#include "serviceorigin.h"

#include <QCryptographicHash>
#include <QHash>
#include <QHttpMultiPart>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

#include <private/qhttpmultipart_p.h>

#include <curl/curl.h>

#include <sys/socket.h>
#ifdef __linux__
#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#endif

#include <cstddef>
#include <cstring>
#include <memory>
#include <mutex>

Q_LOGGING_CATEGORY(lcHttpDoor, "tavelo.common.httpdoor")

namespace {

const char kOverLimit[] = "tavelo_overLimit";
const char kStalled[] = "tavelo_stalled";
const char kPastDeadline[] = "tavelo_pastDeadline";
const char kRefusedAddress[] = "tavelo_refusedAddress";
const char kEngineName[] = "tavelo_httpdoor_engine";

// The most bytes of one answer's status line and headers together. curl refuses a single line
// past CURL_MAX_HTTP_HEADER (100 KiB) itself; the sum is the door's to bound.
constexpr qint64 kMaxHeaderBytes = qint64(256) << 10;
// The socket's send buffer of an upload: small, so that what curl counts as sent is what the peer
// has taken in, and an upload's headers' time starts once the service has its body. Not smaller:
// a loopback segment is 64 KiB, and a buffer of one segment waits for each delayed ACK.
constexpr int kUploadSendBufferBytes = 128 << 10;
// What an answer may carry on the wire beside its headers and body (chunk lines, TLS records):
// curl reads a chunk line's extension without a bound and hands none of it on, so the door weighs
// the connection's own count of what it received.
constexpr qint64 kMaxFramingBytes = qint64(64) << 10;
constexpr qint64 kFramingPerByte = 8;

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

// The error a caller of Qt's own client would see for an HTTP status.
QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        break;
    }
    if (status > 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The authorities the application trusts, as curl takes them: those of Qt's default
// configuration (a test's loopback authority is added there), and the system's, which Qt loads
// only once a handshake of its own asks for them, so its default list may leave them out.
QByteArray trustedAuthoritiesPem()
{
    static QMutex mutex;
    static QList<QSslCertificate> configured;
    static QByteArray pem;
    const QList<QSslCertificate> now = QSslConfiguration::defaultConfiguration().caCertificates();
    QMutexLocker lock(&mutex);
    if (pem.isEmpty() || now != configured) {
        static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
        configured = now;
        pem.clear();
        for (const QList<QSslCertificate> *list : {&system, static_cast<const QList<QSslCertificate> *>(&configured)}) {
            for (const QSslCertificate &certificate : *list)
                pem += certificate.toPem();
        }
    }
    return pem;
}

class Transfer;

// curl's multi interface driven by the event loop of the thread that owns the manager: curl says
// which sockets to watch and when to call it back; the door's replies are told what happened once
// curl has returned, never from inside one of its callbacks, so that a reply may end or delete
// itself in a slot of its caller.
class Engine : public QObject
{
public:
    static Engine *of(QNetworkAccessManager *network)
    {
        if (auto *found = network->findChild<QObject *>(QLatin1String(kEngineName), Qt::FindDirectChildrenOnly))
            return static_cast<Engine *>(found);
        return new Engine(network);
    }

    ~Engine() override;

    void add(Transfer *transfer);
    void remove(Transfer *transfer);

private:
    explicit Engine(QNetworkAccessManager *network) : QObject(network)
    {
        setObjectName(QLatin1String(kEngineName));
        initCurlOnce();
        m_multi = curl_multi_init();
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &Engine::onSocketWatch);
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &Engine::onTimerWatch);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    }

    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static int onSocketWatch(CURL *easy, curl_socket_t socket, int what, void *engine, void *)
    {
        static_cast<Engine *>(engine)->watch(easy, socket, what);
        return 0;
    }

    static int onTimerWatch(CURLM *, long timeoutMs, void *engine)
    {
        auto *self = static_cast<Engine *>(engine);
        // Never called back from here: curl is not re-entered from its own callback.
        if (timeoutMs < 0)
            self->m_timer.stop();
        else
            self->m_timer.start(int(qMin<long>(timeoutMs, 1 << 30)));
        return 0;
    }

    static void retire(QSocketNotifier *&notifier)
    {
        if (!notifier)
            return;
        // It may be the one whose activation is running now.
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }

    void watch(CURL *easy, curl_socket_t socket, int what);

    void watchSocket(curl_socket_t socket, int what)
    {
        Watch &w = m_watches[socket];
        if (what == CURL_POLL_REMOVE) {
            retire(w.read);
            retire(w.write);
            m_watches.remove(socket);
            return;
        }
        const bool wantsRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
        const bool wantsWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
        if (wantsRead && !w.read) {
            w.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
            QObject::connect(w.read, &QSocketNotifier::activated, this,
                             [this, socket] { act(socket, CURL_CSELECT_IN); });
        }
        if (wantsWrite && !w.write) {
            w.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
            QObject::connect(w.write, &QSocketNotifier::activated, this,
                             [this, socket] { act(socket, CURL_CSELECT_OUT); });
        }
        if (w.read)
            w.read->setEnabled(wantsRead);
        if (w.write)
            w.write->setEnabled(wantsWrite);
    }

    void act(curl_socket_t socket, int events);

    CURLM *m_multi = nullptr;
    QTimer m_timer;
    QHash<curl_socket_t, Watch> m_watches;
    QHash<CURL *, Transfer *> m_transfers;
};

// One hop: one request and its answer on curl. Its callbacks only take note; the reply reads the
// notes once curl has returned (take()).
class Transfer
{
public:
    // What the door learns of a hop between two looks.
    struct Notes
    {
        bool requestSent = false;      // on the wire (an upload: its first byte may follow)
        bool uploadMoved = false;
        bool activity = false;         // a header line or a byte of the answer came
        bool headersDone = false;
        QByteArray body;               // the answer's bytes since the last look
        bool done = false;
        CURLcode result = CURLE_OK;
    };

    Transfer(const QByteArray &verb, const QUrl &url, const QList<QPair<QByteArray, QByteArray>> &headers,
             const QByteArray *body, QIODevice *bodyDevice, qint64 bodySize, bool http2, bool verifyPeer,
             qint64 answerBound, bool followsRedirects)
        : m_body(body), m_bodyDevice(bodyDevice), m_bodySize(bodySize), m_answerBound(answerBound),
          m_followsRedirects(followsRedirects)
    {
        m_easy = curl_easy_init();
        curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorText);
        // As Qt's client asked: "//a/./b" is "/a/b".
        const QByteArray address = url.adjusted(QUrl::NormalizePathSegments).toEncoded();
        curl_easy_setopt(m_easy, CURLOPT_URL, address.constData());
        curl_easy_setopt(m_easy, CURLOPT_PRIVATE, this);
        curl_easy_setopt(m_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // The door follows redirects itself, each against its rule, and decodes nothing: the
        // bytes it counts are the bytes its caller reads.
        curl_easy_setopt(m_easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(m_easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
        // No proxy from the environment: LAN devices and loopback peers are asked directly, as
        // Qt's client did.
        curl_easy_setopt(m_easy, CURLOPT_PROXY, "");
        curl_easy_setopt(m_easy, CURLOPT_HTTP_VERSION,
                         http2 ? long(CURL_HTTP_VERSION_2TLS) : long(CURL_HTTP_VERSION_1_1));
        curl_easy_setopt(m_easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(m_easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_PREREQFUNCTION, &Transfer::onRequestSent);
        curl_easy_setopt(m_easy, CURLOPT_PREREQDATA, this);
        curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, this);
        if (isHttps(url)) {
            m_authorities = trustedAuthoritiesPem();
            curl_blob blob{m_authorities.data(), size_t(m_authorities.size()), CURL_BLOB_NOCOPY};
            curl_easy_setopt(m_easy, CURLOPT_CAINFO_BLOB, &blob);
            curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYPEER, verifyPeer ? 1L : 0L);
            curl_easy_setopt(m_easy, CURLOPT_SSL_VERIFYHOST, verifyPeer ? 2L : 0L);
        }

        const bool uploads = m_bodySize > 0;
        if (verb == "GET") {
            curl_easy_setopt(m_easy, CURLOPT_HTTPGET, 1L);
        } else if (verb == "HEAD") {
            curl_easy_setopt(m_easy, CURLOPT_NOBODY, 1L);
        } else if (uploads || verb == "POST" || verb == "PUT") {
            curl_easy_setopt(m_easy, CURLOPT_POST, 1L);
            curl_easy_setopt(m_easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(m_bodySize));
            curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &Transfer::onUploadRead);
            curl_easy_setopt(m_easy, CURLOPT_READDATA, this);
            if (verb != "POST")
                curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, verb.constData());
        } else {
            curl_easy_setopt(m_easy, CURLOPT_CUSTOMREQUEST, verb.constData());
        }
        if (uploads) {
            curl_easy_setopt(m_easy, CURLOPT_SOCKOPTFUNCTION, &Transfer::onSocketOpened);
            curl_easy_setopt(m_easy, CURLOPT_SOCKOPTDATA, this);
            // A connection kept from an earlier answer has a system's send buffer.
            curl_easy_setopt(m_easy, CURLOPT_FRESH_CONNECT, 1L);
        }

        bool hasContentType = false;
        bool hasUserAgent = false;
        bool hasAcceptLanguage = false;
        for (const auto &header : headers) {
            const QByteArray name = header.first.toLower();
            hasContentType = hasContentType || name == "content-type";
            hasUserAgent = hasUserAgent || name == "user-agent";
            hasAcceptLanguage = hasAcceptLanguage || name == "accept-language";
            // An empty value is sent as "Name;", curl's spelling of a header without one.
            const QByteArray line = header.second.isEmpty() ? header.first + ';' : header.first + ": " + header.second;
            m_headers = curl_slist_append(m_headers, line.constData());
        }
        // What Qt's client sent of itself, so that services see the request they knew.
        if (!hasUserAgent)
            m_headers = curl_slist_append(m_headers, "User-Agent: Mozilla/5.0");
        if (!hasAcceptLanguage)
            m_headers = curl_slist_append(m_headers, "Accept-Language: en-US,*");
        if (uploads && !hasContentType)
            m_headers = curl_slist_append(m_headers, "Content-Type: application/x-www-form-urlencoded");
        // The body goes at once; a service that wants it later has said so by its answer.
        m_headers = curl_slist_append(m_headers, "Expect:");
        curl_easy_setopt(m_easy, CURLOPT_HTTPHEADER, m_headers);
    }

    ~Transfer()
    {
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }

    CURL *easy() const { return m_easy; }
    void setEngine(Engine *engine) { m_engine = engine; }
    Engine *engine() const { return m_engine; }
    void setListener(std::function<void()> listener) { m_listener = std::move(listener); }

    bool isPastBodyBound() const { return m_pastBodyBound; }
    bool isPastHeaderBound() const { return m_pastHeaderBound; }
    bool isPastFramingBound() const { return m_pastFramingBound; }
    // The connection's socket, as curl asks it to be watched for this transfer.
    void setSocket(curl_socket_t socket)
    {
        if (socket == m_socket)
            return;
        m_socket = socket;
        // A connection kept from an earlier answer has received that one too.
        m_receivedBefore = receivedOnTheWire();
    }
    qint64 bodyBytes() const { return m_bodyBytes; }
    qint64 uploaded() const { return m_uploaded; }
    qint64 uploadTotal() const { return m_bodySize; }

    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    const QList<QPair<QByteArray, QByteArray>> &headers() const { return m_answerHeaders; }
    QByteArray header(const QByteArray &name) const
    {
        for (const auto &pair : m_answerHeaders) {
            if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        return QByteArray();
    }
    bool usedHttp2() const
    {
        long version = 0;
        curl_easy_getinfo(m_easy, CURLINFO_HTTP_VERSION, &version);
        return version == CURL_HTTP_VERSION_2_0;
    }
    long osErrno() const
    {
        long error = 0;
        curl_easy_getinfo(m_easy, CURLINFO_OS_ERRNO, &error);
        return error;
    }
    QString curlText(CURLcode result) const
    {
        return m_errorText[0] ? QString::fromUtf8(m_errorText) : QString::fromUtf8(curl_easy_strerror(result));
    }

    Notes take()
    {
        Notes notes = std::move(m_notes);
        m_notes = Notes();
        return notes;
    }

    void finish(CURLcode result)
    {
        m_notes.done = true;
        m_notes.result = result;
    }

    void tell()
    {
        // The listener may delete this transfer: it runs from a copy.
        const std::function<void()> listener = m_listener;
        if (listener)
            listener();
    }

    bool hasNews() const
    {
        return m_notes.requestSent || m_notes.uploadMoved || m_notes.activity || m_notes.headersDone
               || !m_notes.body.isEmpty() || m_notes.done;
    }

private:
    static size_t onHeader(char *data, size_t size, size_t count, void *self)
    {
        return static_cast<Transfer *>(self)->header(data, size * count);
    }

    size_t header(const char *data, size_t length)
    {
        m_notes.activity = true;
        m_headerBytes += qint64(length);
        if (m_headerBytes > kMaxHeaderBytes) {
            m_pastHeaderBound = true;
            return 0;
        }
        if (m_answerDone)
            return length;  // a chunked answer's trailers
        const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
        if (line.startsWith("HTTP/")) {
            // A new answer: the one before was an interim one (100 Continue).
            m_answerHeaders.clear();
            const QList<QByteArray> parts = line.split(' ');
            m_status = parts.size() > 1 ? parts[1].toInt() : 0;
            const qsizetype reasonAt = line.indexOf(' ', line.indexOf(' ') + 1);
            m_reason = reasonAt > 0 ? line.mid(reasonAt + 1) : QByteArray();
            return length;
        }
        if (line.isEmpty()) {
            if (m_status < 200)
                return length;  // the end of an interim answer
            m_answerDone = true;
            m_notes.headersDone = true;
            // A redirect the door follows has a bound of its own for its body.
            const bool redirect = m_followsRedirects && isFollowedRedirect(m_status);
            m_bodyBound = m_answerBound < 0 ? -1 : redirect ? HttpDoor::kMaxRedirectBodyBytes : m_answerBound;
            bool announces = false;
            const qint64 announced = header("Content-Length").trimmed().toLongLong(&announces);
            // An answer announced past its bound is not read.
            if (announces && m_bodyBound >= 0 && announced > m_bodyBound) {
                m_pastBodyBound = true;
                return 0;
            }
            return length;
        }
        if ((line.front() == ' ' || line.front() == '\t') && !m_answerHeaders.isEmpty()) {
            m_answerHeaders.last().second += ' ' + line;
            return length;
        }
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            m_answerHeaders.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
        return length;
    }

    static size_t onBody(char *data, size_t size, size_t count, void *self)
    {
        return static_cast<Transfer *>(self)->body(data, size * count);
    }

    size_t body(const char *data, size_t length)
    {
        m_notes.activity = true;
        m_bodyBytes += qint64(length);
        if (m_bodyBound >= 0 && m_bodyBytes > m_bodyBound) {
            m_pastBodyBound = true;
            return 0;  // curl ends the transfer here: nothing past the bound is read on
        }
        m_notes.body.append(data, qsizetype(length));
        return length;
    }

    static size_t onUploadRead(char *buffer, size_t size, size_t count, void *self)
    {
        auto *transfer = static_cast<Transfer *>(self);
        const qint64 room = qint64(size * count);
        if (transfer->m_body) {
            const qint64 n = qMin(room, qint64(transfer->m_body->size()) - transfer->m_readAt);
            if (n <= 0)
                return 0;
            std::memcpy(buffer, transfer->m_body->constData() + transfer->m_readAt, size_t(n));
            transfer->m_readAt += n;
            return size_t(n);
        }
        if (transfer->m_bodyDevice) {
            const qint64 n = transfer->m_bodyDevice->read(buffer, room);
            return n < 0 ? CURL_READFUNC_ABORT : size_t(n);
        }
        return 0;
    }

    static int onSocketOpened(void *, curl_socket_t socket, curlsocktype purpose)
    {
        if (purpose == CURLSOCKTYPE_IPCXN) {
            const int bytes = kUploadSendBufferBytes;
            ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes);
        }
        return CURL_SOCKOPT_OK;
    }

    static int onRequestSent(void *self, char *, char *, int, int)
    {
        static_cast<Transfer *>(self)->m_notes.requestSent = true;
        return CURL_PREREQFUNC_OK;
    }

    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded)
    {
        auto *transfer = static_cast<Transfer *>(self);
        if (qint64(uploaded) != transfer->m_uploaded) {
            transfer->m_uploaded = qint64(uploaded);
            transfer->m_notes.uploadMoved = true;
        }
        const qint64 received = transfer->receivedOnTheWire();
        if (received >= 0 && transfer->m_receivedBefore >= 0) {
            const qint64 taken = transfer->m_headerBytes + transfer->m_bodyBytes;
            // A header line on its way is counted once it is whole, against the headers' bound.
            const qint64 lineOnItsWay = transfer->m_answerDone ? 0 : kMaxHeaderBytes;
            if (received - transfer->m_receivedBefore - taken
                > lineOnItsWay + kMaxFramingBytes + kFramingPerByte * taken) {
                transfer->m_pastFramingBound = true;
                return 1;  // curl ends the transfer
            }
        }
        return 0;
    }

    // What curl has read of the connection in all, where the system tells it; -1 elsewhere.
    qint64 receivedOnTheWire() const
    {
#ifdef __linux__
        if (m_socket == CURL_SOCKET_BAD)
            return -1;
        tcp_info info{};
        socklen_t length = sizeof info;
        if (::getsockopt(m_socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
            || length < socklen_t(offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
            return -1;
        // What waits in the system's buffer is not read yet.
        int unread = 0;
        if (::ioctl(m_socket, FIONREAD, &unread) != 0)
            return -1;
        return qint64(info.tcpi_bytes_received) - unread;
#else
        return -1;
#endif
    }

    CURL *m_easy = nullptr;
    curl_slist *m_headers = nullptr;
    QByteArray m_authorities;
    const QByteArray *m_body;
    QIODevice *m_bodyDevice;
    qint64 m_bodySize;
    qint64 m_readAt = 0;
    Engine *m_engine = nullptr;
    std::function<void()> m_listener;
    Notes m_notes;
    qint64 m_answerBound;
    bool m_followsRedirects;
    bool m_answerDone = false;
    int m_status = 0;
    QByteArray m_reason;
    QList<QPair<QByteArray, QByteArray>> m_answerHeaders;
    qint64 m_headerBytes = 0;
    qint64 m_bodyBytes = 0;
    qint64 m_bodyBound = -1;
    bool m_pastBodyBound = false;
    bool m_pastHeaderBound = false;
    bool m_pastFramingBound = false;
    curl_socket_t m_socket = CURL_SOCKET_BAD;
    qint64 m_receivedBefore = -1;
    qint64 m_uploaded = 0;
    char m_errorText[CURL_ERROR_SIZE] = {};
};

Engine::~Engine()
{
    // Replies that outlive their manager's engine keep their hop's easy handle to clean up.
    const QList<Transfer *> transfers = m_transfers.values();
    for (Transfer *transfer : transfers) {
        curl_multi_remove_handle(m_multi, transfer->easy());
        transfer->setEngine(nullptr);
    }
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
}

void Engine::watch(CURL *easy, curl_socket_t socket, int what)
{
    if (what != CURL_POLL_REMOVE) {
        if (Transfer *transfer = m_transfers.value(easy))
            transfer->setSocket(socket);
    }
    watchSocket(socket, what);
}

void Engine::add(Transfer *transfer)
{
    transfer->setEngine(this);
    m_transfers.insert(transfer->easy(), transfer);
    curl_multi_add_handle(m_multi, transfer->easy());
}

void Engine::remove(Transfer *transfer)
{
    if (m_transfers.remove(transfer->easy()) > 0)
        curl_multi_remove_handle(m_multi, transfer->easy());
    transfer->setEngine(nullptr);
}

void Engine::act(curl_socket_t socket, int events)
{
    QPointer<Engine> self(this);
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        if (Transfer *transfer = m_transfers.value(message->easy_handle))
            transfer->finish(message->data.result);
    }
    // Told after curl has returned: a reply may now end, delete itself or start its next hop.
    const QList<CURL *> easies = m_transfers.keys();
    for (CURL *easy : easies) {
        if (!self)
            return;
        Transfer *transfer = m_transfers.value(easy);
        if (transfer && transfer->hasNews())
            transfer->tell();
    }
}

// The reply a caller holds, a child of the manager as Qt's own are: it stands for the hop that is
// asked now, and once the chain reaches its content, for that answer. Each hop is a transfer of
// curl's that follows nothing and decodes nothing the door has not counted.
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
        // Started from the event loop, as Qt's requests are: the caller connects first.
        QTimer::singleShot(0, this, [this, first] {
            if (!isFinished())
                startHop(first, hopHeaders(first));
        });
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

    void ignoreSslErrors() override { m_ignoreSslErrors = true; }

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

    // Once a hop has left the first origin, it carries only what describes the request: nothing
    // the caller set for the service it meant (a token, a serial, a credential) goes further.
    static bool describesTheRequest(const QByteArray &name)
    {
        static const QSet<QByteArray> kept{"accept", "accept-language", "user-agent", "content-type"};
        return kept.contains(name.toLower());
    }

    QList<QPair<QByteArray, QByteArray>> hopHeaders(const QUrl &target) const
    {
        QList<QPair<QByteArray, QByteArray>> headers;
        const QNetworkRequest &asked = request();
        bool callerCookie = false;
        for (const QByteArray &name : asked.rawHeaderList()) {
            const QByteArray lower = name.toLower();
            if (lower == "accept-encoding" || lower == "content-length" || lower == "host")
                continue;
            if (m_leftFirstOrigin && (!describesTheRequest(lower) || (lower == "content-type" && !uploads())))
                continue;
            callerCookie = callerCookie || lower == "cookie";
            headers.append({name, asked.rawHeader(name)});
        }
        // The door asks for an identity encoding: the bytes counted are the bytes the caller reads.
        headers.append({QByteArray("Accept-Encoding"), QByteArray("identity")});
        if (m_multiPart && !asked.hasRawHeader("Content-Type"))
            headers.append({QByteArray("Content-Type"), "multipart/form-data; boundary=" + m_multiPart->boundary()});
        // The manager's cookies, as Qt's client sent them, but only to the first origin.
        const bool loadsCookies = asked.attribute(QNetworkRequest::CookieLoadControlAttribute,
                                                  QNetworkRequest::Automatic)
                                      .toInt()
                                  == QNetworkRequest::Automatic;
        if (!m_leftFirstOrigin && !callerCookie && loadsCookies && m_network->cookieJar()) {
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

    QIODevice *multiPartDevice() const
    {
        if (!m_multiPart)
            return nullptr;
        auto *d = static_cast<QHttpMultiPartPrivate *>(QObjectPrivate::get(m_multiPart));
        return d->device;
    }

    static QByteArray cookieOf(const QList<QPair<QByteArray, QByteArray>> &headers)
    {
        for (const auto &pair : headers) {
            if (pair.first.compare("Cookie", Qt::CaseInsensitive) == 0)
                return pair.second;
        }
        return QByteArray();
    }

    // headers: the hop's own (hopHeaders), as its request key was made of them.
    void startHop(const QUrl &target, const QList<QPair<QByteArray, QByteArray>> &headers)
    {
        m_asked.insert(requestKey(m_verb, target, cookieOf(headers)));
        m_hopIsRedirect = false;
        m_hopHasHeaders = false;
        m_hopBytes = 0;
        m_headersTimeStarted = false;
        setUrl(target);

        QIODevice *device = multiPartDevice();
        qint64 bodySize = m_body.size();
        if (device) {
            device->close();
            device->open(QIODevice::ReadOnly);
            bodySize = device->size();
        }
        const bool http2 = request().attribute(QNetworkRequest::Http2AllowedAttribute, true).toBool();
        m_hop = std::make_unique<Transfer>(m_verb, target, headers, device ? nullptr : &m_body, device, bodySize,
                                           http2, !m_ignoreSslErrors, m_verb == "HEAD" ? -1 : m_limits.maxBytes,
                                           m_limits.followRedirects);
        Transfer *hop = m_hop.get();
        hop->setListener([this, hop] {
            if (m_hop.get() == hop)
                onHopNews();
        });
        Engine::of(m_network)->add(hop);
        restartStall();
        m_headers.stop();
    }

    bool uploads() const { return m_multiPart || !m_body.isEmpty(); }

    void startHeadersTime()
    {
        m_headersTimeStarted = true;
        if (m_limits.headersMs > 0)
            m_headers.start(m_limits.headersMs);
    }

    // The same request asked again is a loop; the same address asked another way (a POST's
    // result fetched with GET, or with a cookie its chain has just set) is not. Within one chain
    // the body changes only with the method, so the method stands for it.
    static QByteArray requestKey(const QByteArray &verb, const QUrl &target, const QByteArray &cookie)
    {
        return verb + ' ' + QCryptographicHash::hash(cookie, QCryptographicHash::Sha256).toHex() + ' '
               + target.adjusted(QUrl::RemoveFragment).toEncoded();
    }

    void restartStall()
    {
        if (m_limits.stallMs > 0)
            m_stall.start(m_limits.stallMs);
    }

    void dropHop()
    {
        if (std::unique_ptr<Transfer> hop = std::move(m_hop)) {
            // Removed from curl in the middle of its transfer, its connection is closed at once.
            if (Engine *engine = hop->engine())
                engine->remove(hop.get());
        }
    }

    // What curl noted of the hop since the last look, in the order it happened.
    void onHopNews()
    {
        QPointer<DoorReply> self(this);
        const Transfer::Notes notes = m_hop->take();
        if (notes.requestSent && !uploads() && !m_headersTimeStarted)
            startHeadersTime();
        if (notes.activity)
            restartStall();
        if (notes.uploadMoved) {
            restartStall();
            const qint64 sent = m_hop->uploaded();
            const qint64 total = m_hop->uploadTotal();
            // What the socket took is what the service has: its headers' time starts once it
            // has the whole upload.
            if (total > 0 && sent >= total && !m_hopHasHeaders && !m_headersTimeStarted)
                startHeadersTime();
            emit uploadProgress(sent, total);
            if (!self || isFinished())
                return;
        }
        if (notes.headersDone && !m_hopHasHeaders) {
            onHopMetaData();
            if (!self || isFinished())
                return;
        }
        if (!notes.body.isEmpty()) {
            onHopBytes(notes.body);
            if (!self || isFinished())
                return;
        }
        if (m_hop->isPastHeaderBound()) {
            qCWarning(lcHttpDoor).noquote() << "Headers of" << shown(url()) << "larger than" << kMaxHeaderBytes
                                            << "bytes; ended";
            end(QNetworkReply::ProtocolFailure, QStringLiteral("headers larger than %1 bytes").arg(kMaxHeaderBytes));
            return;
        }
        if (m_hop->isPastFramingBound()) {
            qCWarning(lcHttpDoor).noquote() << "Answer of" << shown(url()) << "sent more than" << kMaxFramingBytes
                                            << "bytes beside its headers and body; ended";
            end(QNetworkReply::ProtocolFailure, QStringLiteral("answer framing past %1 bytes").arg(kMaxFramingBytes));
            return;
        }
        if (m_hop->isPastBodyBound()) {
            // The bytes past the bound were never taken; the count says how far the answer went.
            // (An announced length past it ended the reply at its headers.)
            const qint64 bytes = m_hop->bodyBytes();
            if (m_hopIsRedirect)
                redirectBodyTooLong(bytes, false);
            else
                overLimit(bytes, false);
            return;
        }
        if (notes.done)
            onHopFinished(notes.result);
    }

    void onHopMetaData()
    {
        restartStall();
        m_headers.stop();
        m_hopHasHeaders = true;
        const int status = m_hop->status();
        m_hopIsRedirect = m_limits.followRedirects && isFollowedRedirect(status);
        if (m_hopIsRedirect && m_hop->header("Location").trimmed().isEmpty()) {
            qCWarning(lcHttpDoor).noquote() << "Redirect" << status << "of" << shown(url())
                                            << "has no usable Location; ended";
            end(QNetworkReply::ProtocolFailure, QStringLiteral("redirect %1 without a location").arg(status));
            return;
        }
        saveCookies();
        const QByteArray declared = m_hop->header("Content-Length").trimmed();
        bool known = false;
        const qint64 length = declared.toLongLong(&known);
        if (m_verb != "HEAD" && known) {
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
        QList<QByteArray> names;
        QHash<QByteArray, QByteArray> values;
        for (const auto &pair : m_hop->headers()) {
            const QByteArray key = pair.first.toLower();
            if (!values.contains(key)) {
                names.append(pair.first);
                values.insert(key, pair.second);
            } else {
                // As Qt's client joins them: cookies a line each, other fields by commas.
                values[key] += (key == "set-cookie" ? QByteArray("\n") : QByteArray(", ")) + pair.second;
            }
        }
        for (const QByteArray &name : names)
            setRawHeader(name, values.value(name.toLower()));
        setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status);
        setAttribute(QNetworkRequest::HttpReasonPhraseAttribute, m_hop->reason());
        setAttribute(QNetworkRequest::ConnectionEncryptedAttribute, isHttps(url()));
        setAttribute(QNetworkRequest::Http2WasUsedAttribute, m_hop->usedHttp2());
        if (status >= 300 && status < 400 && !m_hop->header("Location").isEmpty())
            setAttribute(QNetworkRequest::RedirectionTargetAttribute,
                         QUrl::fromEncoded(m_hop->header("Location").trimmed()));
        emit metaDataChanged();
    }

    void saveCookies()
    {
        const QNetworkRequest &asked = request();
        const bool saves = asked.attribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Automatic)
                               .toInt()
                           == QNetworkRequest::Automatic;
        QNetworkCookieJar *jar = m_network->cookieJar();
        if (!saves || !jar)
            return;
        QList<QNetworkCookie> cookies;
        for (const auto &pair : m_hop->headers()) {
            if (pair.first.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
                cookies += QNetworkCookie::parseCookies(pair.second);
        }
        if (!cookies.isEmpty())
            jar->setCookiesFromUrl(cookies, url());
    }

    void onHopBytes(const QByteArray &chunk)
    {
        restartStall();
        m_hopBytes += chunk.size();
        // A redirect's own body is dropped as it comes, against a bound of its own (curl stops
        // at it: see Transfer::body).
        if (m_hopIsRedirect)
            return;
        m_buffer.append(chunk);
        const QVariant length = header(QNetworkRequest::ContentLengthHeader);
        QPointer<DoorReply> self(this);
        emit readyRead();
        if (self)
            emit downloadProgress(m_hopBytes, length.isValid() ? length.toLongLong() : -1);
    }

    void onHopFinished(CURLcode result)
    {
        if (result == CURLE_OK && !m_hopHasHeaders) {
            end(QNetworkReply::ProtocolFailure, QStringLiteral("no answer"));
            return;
        }
        if (result == CURLE_OK && m_hopIsRedirect) {
            followRedirect();
            return;
        }
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QString text;
        if (result != CURLE_OK) {
            error = errorOfCurl(result);
            text = textOfError(error, result);
            if (error == QNetworkReply::ProtocolFailure)
                qCWarning(lcHttpDoor).noquote() << "Answer of" << shown(url()) << "is no HTTP answer:" << text
                                                << "; ended";
        } else if (const int status = m_hop->status(); errorOfStatus(status) != QNetworkReply::NoError) {
            error = errorOfStatus(status);
            text = QStringLiteral("Error transferring %1 - server replied: %2")
                       .arg(shown(url()), QString::fromLatin1(m_hop->reason()));
        }
        dropHop();
        finishWith(error, text);
    }

    QNetworkReply::NetworkError errorOfCurl(CURLcode result) const
    {
        switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return QNetworkReply::HostNotFoundError;
        case CURLE_COULDNT_CONNECT:
            return m_hop->osErrno() == ECONNREFUSED ? QNetworkReply::ConnectionRefusedError
                                                    : QNetworkReply::UnknownNetworkError;
        case CURLE_OPERATION_TIMEDOUT:
            return QNetworkReply::TimeoutError;
        case CURLE_GOT_NOTHING:
        case CURLE_PARTIAL_FILE:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR:
            return QNetworkReply::RemoteHostClosedError;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_USE_SSL_FAILED:
            return QNetworkReply::SslHandshakeFailedError;
        case CURLE_URL_MALFORMAT:
            return QNetworkReply::ProtocolInvalidOperationError;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:  // the door checked the scheme: bytes without a status line
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_OUT_OF_MEMORY:   // a header line past curl's own bound
        case CURLE_WRITE_ERROR:
        case CURLE_ABORTED_BY_CALLBACK:
            return QNetworkReply::ProtocolFailure;
        default:
            return QNetworkReply::UnknownNetworkError;
        }
    }

    QString textOfError(QNetworkReply::NetworkError error, CURLcode result) const
    {
        switch (error) {
        case QNetworkReply::HostNotFoundError:
            return QStringLiteral("Host %1 not found").arg(url().host());
        case QNetworkReply::ConnectionRefusedError:
            return QStringLiteral("Connection refused");
        case QNetworkReply::RemoteHostClosedError:
            return QStringLiteral("Connection closed: %1").arg(m_hop->curlText(result));
        default:
            return m_hop->curlText(result);
        }
    }

    void followRedirect()
    {
        const int status = m_hop->status();
        const QUrl from = url();
        const QUrl target = from.resolved(QUrl::fromEncoded(m_hop->header("Location").trimmed()))
                                .adjusted(QUrl::RemoveFragment);
        dropHop();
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
        const bool leaves = !isSameOrigin(target, request().url());
        // A body is meant for the service it was sealed for, often with that service's own token.
        if (!fetchesResult && leaves && uploads()) {
            qCWarning(lcHttpDoor).noquote() << "Redirect of" << shown(from) << "to" << shown(target)
                                            << "refused: a request body goes to no other origin";
            setProperty(kRefusedAddress, target);
            end(QNetworkReply::OperationCanceledError, QStringLiteral("redirect refused: %1").arg(shown(target)));
            return;
        }
        if (fetchesResult) {
            m_verb = "GET";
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

    // One header line may grow slowly without end: the headers get a time of their own to
    // arrive whole, counted from the moment the request is on the wire.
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
    std::unique_ptr<Transfer> m_hop;
    bool m_hopIsRedirect = false;
    bool m_hopHasHeaders = false;
    bool m_headersTimeStarted = false;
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
