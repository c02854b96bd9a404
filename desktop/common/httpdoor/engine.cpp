#include "engine.h"

#include "bounds.h"
#include "httpdoor.h"
#include "transfer.h"
#include "trustedstore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QSocketNotifier>
#include <QElapsedTimer>
#include <QTimer>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <sys/ioctl.h>
#endif

#include <cstddef>
#include <mutex>
#include <utility>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

namespace {

const char kEngineName[] = "tavelo_httpdoor_engine";
// Far above what servers allow (100 to 256): a server's own bound governs its connections.
constexpr long kMostStreamsPerConnection = 1000;

void initCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void retire(QSocketNotifier *&notifier)
{
    if (!notifier)
        return;
    // It may be the one whose activation is running now.
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

// What curl has read of the connection in all, where the system tells it; -1 elsewhere.
qint64 receivedOn(curl_socket_t socket)
{
#ifdef __linux__
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
        || length < socklen_t(offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received))
        return -1;
    // What waits in the system's buffer is not read yet.
    int unread = 0;
    if (::ioctl(socket, FIONREAD, &unread) != 0)
        return -1;
    return qint64(info.tcpi_bytes_received) - unread;
#else
    Q_UNUSED(socket);
    return -1;
#endif
}

// What the system has taken from curl on the connection in all (acknowledged by the peer, or
// still queued to send), where the system tells it; -1 elsewhere.
qint64 writtenTo(curl_socket_t socket)
{
#ifdef __linux__
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) != 0
        || length < socklen_t(offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked))
        return -1;
    int queued = 0;
    if (::ioctl(socket, SIOCOUTQ, &queued) != 0)
        return -1;
    return qint64(info.tcpi_bytes_acked) + queued;
#else
    Q_UNUSED(socket);
    return -1;
#endif
}

struct End
{
    QHostAddress address;
    int port = -1;
    bool operator==(const End &other) const { return port == other.port && address == other.address; }
};

End endOf(const sockaddr_storage &address)
{
    End end;
    end.address.setAddress(reinterpret_cast<const sockaddr *>(&address));
    if (address.ss_family == AF_INET)
        end.port = ntohs(reinterpret_cast<const sockaddr_in *>(&address)->sin_port);
    else if (address.ss_family == AF_INET6)
        end.port = ntohs(reinterpret_cast<const sockaddr_in6 *>(&address)->sin6_port);
    return end;
}

// Its own end and its peer's; a port of -1 where the system tells none (not connected yet).
std::pair<End, End> endsOf(curl_socket_t socket)
{
    sockaddr_storage local{};
    sockaddr_storage peer{};
    socklen_t localLength = sizeof local;
    socklen_t peerLength = sizeof peer;
    if (::getsockname(socket, reinterpret_cast<sockaddr *>(&local), &localLength) != 0
        || ::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &peerLength) != 0)
        return {};
    return {endOf(local), endOf(peer)};
}

} // namespace

namespace {

// Turns of writing without a byte written before a socket is held from writing, and how long it is
// held at most: curl 7.88.1 asks to write an HTTP/2 connection while one of its streams has body to
// send, whether or not the peer's window lets it, and a socket that can take bytes would wake it
// again at once, without end.
constexpr int kIdleWriteTurns = 3;
constexpr int kWriteRetryMs = 100;

// How long the application's end waits for the engine's thread: its transfers end at once, and
// curl leaves a lookup to finish on its own thread.
constexpr int kStopWaitMs = 2000;

struct Running
{
    std::mutex mutex;
    Engine *engine = nullptr;
    QThread *thread = nullptr;
    // The application ends: no engine starts again.
    bool ended = false;
    bool stopAtEnd = false;
};

Running &running()
{
    // Never destroyed: a caller's thread may ask for the engine up to the process's end.
    static Running *instance = new Running;
    return *instance;
}

void stopForGood()
{
    {
        std::lock_guard<std::mutex> lock(running().mutex);
        running().ended = true;
    }
    Engine::stop();
}

} // namespace

bool Engine::post(std::function<void(Engine *engine)> work, Starting starting)
{
    Running &r = running();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.engine) {
        if (starting == OnlyIfRunning || r.ended || QCoreApplication::closingDown())
            return false;
        r.thread = new QThread;
        r.thread->setObjectName(QStringLiteral("door engine"));
        r.engine = new Engine;
        r.engine->moveToThread(r.thread);
        r.thread->start();
        if (!r.stopAtEnd) {
            r.stopAtEnd = true;
            qAddPostRoutine(stopForGood);
        }
    }
    // Under the lock: stop() cannot take the engine away between this look and the call being
    // queued, and a call queued before the engine's end runs before it.
    Engine *engine = r.engine;
    QMetaObject::invokeMethod(engine, [engine, work = std::move(work)] { work(engine); }, Qt::QueuedConnection);
    return true;
}

void Engine::stop()
{
    Running &r = running();
    Engine *engine = nullptr;
    QThread *thread = nullptr;
    {
        std::lock_guard<std::mutex> lock(r.mutex);
        engine = std::exchange(r.engine, nullptr);
        thread = std::exchange(r.thread, nullptr);
    }
    if (!engine)
        return;
    QMetaObject::invokeMethod(
        engine,
        [engine] {
            engine->endOwned();
            delete engine;
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    if (!thread->wait(QDeadlineTimer(kStopWaitMs))) {
        // Never deleted: the QThread of a thread that still runs may not be.
        qCWarning(lcHttpDoor) << "The door's engine did not end within" << kStopWaitMs
                              << "ms; the application goes on without waiting for it";
        return;
    }
    delete thread;
}

Engine::Engine()
    : m_timer(new QTimer(this)), m_drainer(new QTimer(this)), m_writeRetry(new QTimer(this))
{
    m_writeRetry->setSingleShot(true);
    m_writeRetry->setInterval(kWriteRetryMs);
    QObject::connect(m_writeRetry, &QTimer::timeout, this, [this] { releaseWrites(); });
    m_drainer->setSingleShot(true);
    m_drainer->setInterval(0);
    QObject::connect(m_drainer, &QTimer::timeout, this, [this] { drain(); });
    setObjectName(QLatin1String(kEngineName));
    initCurlOnce();
    // The authorities are read once per process, ahead of the first https hop.
    TrustedStore::prepare();
    m_multi = curl_multi_init();
    // A connection to a host asked before resumes its TLS session: no certificate to parse and
    // check again. One engine and one thread: the share needs no lock.
    m_share = curl_share_init();
    curl_share_setopt(m_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &Engine::onSocketWatch);
    curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &Engine::onTimerWatch);
    curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    // A host's connections are bounded, whichever manager asks, and requests past what they
    // carry wait in curl's queue for a stream or a connection to free, instead of each opening one
    // of its own. An HTTP/2 connection carries as many streams as its server allows: curl's own
    // bound is set far above a server's, so that the server's SETTINGS govern.
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, long(HttpDoor::kMostConnectionsPerHost));
    curl_multi_setopt(m_multi, CURLMOPT_MAX_CONCURRENT_STREAMS, kMostStreamsPerConnection);
    m_timer->setSingleShot(true);
    m_timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

Engine::~Engine()
{
    TrustedStore::forget(this);
    endOwned();
    // None is left: every transfer is owned from its start.
    const QList<Transfer *> transfers = m_transfers.values();
    for (Transfer *transfer : transfers) {
        if (!m_waiting.contains(transfer))
            curl_multi_remove_handle(m_multi, transfer->easy());
        curl_easy_setopt(transfer->easy(), CURLOPT_SHARE, nullptr);
        transfer->setEngine(nullptr);
    }
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
    curl_share_cleanup(m_share);
}

void Engine::own(const void *key, Transfer *transfer, std::function<void()> stopped)
{
    m_owned.insert(key, Owned{transfer, std::move(stopped)});
}

void Engine::end(const void *key)
{
    const auto it = m_owned.find(key);
    if (it == m_owned.end())
        return;
    Transfer *transfer = it->transfer;
    m_owned.erase(it);
    delete transfer;
}

void Engine::endOwned()
{
    const QHash<const void *, Owned> owned = std::exchange(m_owned, {});
    for (const Owned &one : owned) {
        if (one.stopped)
            one.stopped();
        delete one.transfer;
    }
}

int Engine::onSocketWatch(CURL *easy, curl_socket_t socket, int what, void *engine, void *)
{
    static_cast<Engine *>(engine)->watch(easy, socket, what);
    return 0;
}

int Engine::onTimerWatch(CURLM *, long timeoutMs, void *engine)
{
    auto *self = static_cast<Engine *>(engine);
    // Never called back from here: curl is not re-entered from its own callback.
    if (timeoutMs < 0)
        self->m_timer->stop();
    else
        self->m_timer->start(int(qMin<long>(timeoutMs, 1 << 30)));
    return 0;
}

void Engine::watch(CURL *easy, curl_socket_t socket, int what)
{
    Watch &w = m_watches[socket];
    if (what == CURL_POLL_REMOVE) {
        retire(w.read);
        retire(w.write);
        m_watches.remove(socket);
        // What it was found ready for is not the next connection's that takes the descriptor.
        m_ready.removeIf([socket](const QPair<curl_socket_t, int> &entry) { return entry.first == socket; });
        return;
    }
    Q_UNUSED(easy);
    const bool wantsRead = what == CURL_POLL_IN || what == CURL_POLL_INOUT;
    const bool wantsWrite = what == CURL_POLL_OUT || what == CURL_POLL_INOUT;
    if (wantsRead && !w.read) {
        w.read = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read, this);
        QObject::connect(w.read, &QSocketNotifier::activated, this, [this, socket] { ready(socket, CURL_CSELECT_IN); });
    }
    if (wantsWrite && !w.write) {
        w.write = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write, this);
        QObject::connect(w.write, &QSocketNotifier::activated, this,
                         [this, socket] { ready(socket, CURL_CSELECT_OUT); });
    }
    // curl asks anew: what it waits for may have changed.
    if (wantsRead != w.wantsRead || wantsWrite != w.wantsWrite) {
        w.idleWrites = 0;
        w.writeHeld = false;
    }
    w.wantsRead = wantsRead;
    w.wantsWrite = wantsWrite;
    rearm(socket);
}

void Engine::rearm(curl_socket_t socket)
{
    const auto it = m_watches.find(socket);
    if (it == m_watches.end())
        return;
    // A socket waiting for its turn is not watched again meanwhile.
    bool waiting = false;
    for (const auto &entry : std::as_const(m_ready))
        waiting = waiting || entry.first == socket;
    if (it->read)
        it->read->setEnabled(it->wantsRead && !waiting);
    if (it->write)
        it->write->setEnabled(it->wantsWrite && !it->writeHeld && !waiting);
}

void Engine::noteWriteTurn(curl_socket_t socket, qint64 writtenBefore)
{
    const auto it = m_watches.find(socket);
    if (it == m_watches.end())
        return;
    const qint64 written = writtenTo(socket);
    if (writtenBefore < 0 || written < 0 || written != writtenBefore || !it->wantsWrite) {
        it->idleWrites = 0;
        return;
    }
    if (++it->idleWrites < kIdleWriteTurns)
        return;
    it->writeHeld = true;
    rearm(socket);
    if (!m_writeRetry->isActive())
        m_writeRetry->start();
}

void Engine::releaseWrites()
{
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        if (!it->writeHeld)
            continue;
        it->writeHeld = false;
        it->idleWrites = 0;
        rearm(it.key());
    }
}

void Engine::ready(curl_socket_t socket, int events)
{
    bool merged = false;
    for (auto &entry : m_ready) {
        if (entry.first == socket) {
            entry.second |= events;
            merged = true;
        }
    }
    if (!merged)
        m_ready.append({socket, events});
    // What the peer sent may have opened its window: the socket is watched for writing again.
    const auto watch = m_watches.find(socket);
    if ((events & CURL_CSELECT_IN) && watch != m_watches.end()) {
        watch->writeHeld = false;
        watch->idleWrites = 0;
    }
    rearm(socket);
    if (!m_drainer->isActive())
        m_drainer->start();
}

void Engine::drain()
{
    // About a frame's time of curl's work a turn; what is left waits for the next turn.
    constexpr qint64 kTurnMs = 8;
    QPointer<Engine> self(this);
    QElapsedTimer turn;
    turn.start();
    while (!m_ready.isEmpty()) {
        const auto [socket, events] = m_ready.takeFirst();
        rearm(socket);
        if (m_watches.contains(socket)) {
            // Only a turn of writing alone can spin: one with bytes to read has the peer's news.
            const qint64 writtenBefore = events == CURL_CSELECT_OUT ? writtenTo(socket) : -1;
            act(socket, events);
            if (!self)
                return;
            if (events == CURL_CSELECT_OUT)
                noteWriteTurn(socket, writtenBefore);
        }
        if (!self)
            return;
        if (turn.elapsed() >= kTurnMs && !m_ready.isEmpty()) {
            m_drainer->start();
            return;
        }
    }
}

void Engine::add(Transfer *transfer)
{
    transfer->setEngine(this);
    // A connection outlives the transfer that opened it: curl tells the engine when it closes.
    curl_easy_setopt(transfer->easy(), CURLOPT_CLOSESOCKETFUNCTION, &Engine::onSocketClosed);
    curl_easy_setopt(transfer->easy(), CURLOPT_CLOSESOCKETDATA, this);
    curl_easy_setopt(transfer->easy(), CURLOPT_SHARE, m_share);
    m_transfers.insert(transfer->easy(), transfer);
    // An https hop waits, off curl, for the store of authorities it is to be checked against.
    if (transfer->isHttps() && !TrustedStore::whenReady(this, [this] { addWaiting(); })) {
        m_waiting.insert(transfer);
        return;
    }
    curl_multi_add_handle(m_multi, transfer->easy());
}

void Engine::addWaiting()
{
    if (m_waiting.isEmpty() || !TrustedStore::whenReady(this, [this] { addWaiting(); }))
        return;
    const QSet<Transfer *> waiting = std::exchange(m_waiting, {});
    for (Transfer *transfer : waiting)
        curl_multi_add_handle(m_multi, transfer->easy());
    // curl sets its timer for them: they start once the loop turns.
}

void Engine::remove(Transfer *transfer)
{
    // Removed in the middle of its transfer, a hop's HTTP/1.x connection is closed at once; an
    // HTTP/2 stream is reset and its connection kept for the others. A lookup still running is
    // left to finish on its own thread (the transfer set CURLOPT_QUICK_EXIT).
    const bool waiting = m_waiting.remove(transfer);
    if (m_transfers.remove(transfer->easy()) > 0) {
        if (!waiting)
            curl_multi_remove_handle(m_multi, transfer->easy());
        curl_easy_setopt(transfer->easy(), CURLOPT_SHARE, nullptr);
    }
    transfer->setEngine(nullptr);
    // A connection the door shut carries nothing more: once its last answer has ended, its peer is
    // told so, whatever curl keeps of it (no manager's end closes it: the pool is the process's).
    const ConnectionId connection = transfer->connection();
    const auto it = m_connections.constFind(connection);
    if (it == m_connections.cend() || !it->shut)
        return;
    for (const Transfer *other : std::as_const(m_transfers)) {
        if (other->connection() == connection)
            return;
    }
    ::shutdown(it->socket, SHUT_RDWR);
}

void Engine::act(curl_socket_t socket, int events)
{
    QPointer<Engine> self(this);
    int running = 0;
    // curl 7.88.1 reads a connection before it writes, and sends an upload's request and then its
    // first body bytes in the turn its handshake ends. Over HTTP/2, a service that answers at the
    // request's headers and resets the stream (the body is not wanted) may have both on the wire
    // by the time curl reads; curl then drops the answer it read together with the reset, and the
    // upload fails. Told of writability alone, curl sends the body first (its handshake reads as it
    // needs), and a body its first turn sends whole (up to the peer's first window, some 64 KiB)
    // closes the stream from this side: the answer read next is whole. A larger body's answer is
    // still lost so.
    const bool awaitingRequest = m_connections.value(m_connectionOn.value(socket, kNoConnection)).awaitingRequest;
    const int told = awaitingRequest && (events & CURL_CSELECT_IN)
                         ? (events & ~CURL_CSELECT_IN) | CURL_CSELECT_OUT
                         : events;
    curl_multi_socket_action(m_multi, socket, told, &running);
    int left = 0;
    while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer *transfer = m_transfers.value(message->easy_handle);
        if (!transfer)
            continue;
        if (transfer->asksAgain()) {
            // Its request was never sent: asked again as it was, on a fresh connection.
            curl_multi_remove_handle(m_multi, transfer->easy());
            transfer->prepareToAskAgain();
            curl_multi_add_handle(m_multi, transfer->easy());
            continue;
        }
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

int Engine::onSocketClosed(void *engine, curl_socket_t socket)
{
    static_cast<Engine *>(engine)->closed(socket);
    return ::close(socket);
}

void Engine::closed(curl_socket_t socket)
{
    const ConnectionId connection = m_connectionOn.take(socket);
    if (connection == kNoConnection)
        return;
    m_connections.remove(connection);
    // What a transfer still does with it (a let-go credit, its bytes) would land on nothing, not
    // on the next connection that curl opens on the same descriptor.
    for (Transfer *transfer : std::as_const(m_transfers)) {
        if (transfer->connection() == connection)
            transfer->forgetConnection();
    }
}

void Engine::opened(curl_socket_t socket)
{
    // A descriptor that was never told closed is a new connection all the same.
    m_connections.remove(m_connectionOn.value(socket, kNoConnection));
    const ConnectionId connection = ++m_lastConnection;
    Connection record;
    record.socket = socket;
    m_connections.insert(connection, record);
    m_connectionOn.insert(socket, connection);
}

void Engine::awaitRequest(curl_socket_t socket)
{
    const auto it = m_connections.find(m_connectionOn.value(socket, kNoConnection));
    if (it != m_connections.end())
        it->awaitingRequest = true;
}

void Engine::requestGoes(ConnectionId connection)
{
    const auto it = m_connections.find(connection);
    if (it != m_connections.end())
        it->awaitingRequest = false;
}

Engine::ConnectionId Engine::connectionBetween(const char *localIp, int localPort, const char *peerIp,
                                               int peerPort) const
{
    const std::pair<End, End> wanted{End{QHostAddress(QString::fromLatin1(localIp)), localPort},
                                     End{QHostAddress(QString::fromLatin1(peerIp)), peerPort}};
    for (auto it = m_connections.cbegin(); it != m_connections.cend(); ++it) {
        if (endsOf(it->socket) == wanted)
            return it.key();
    }
    return kNoConnection;
}

bool Engine::mayCarryRequest(ConnectionId connection) const
{
    const auto it = m_connections.find(connection);
    return it == m_connections.end() || (!it->shut && !holdsStrayBytes(*it));
}

void Engine::drop(ConnectionId connection)
{
    const auto it = m_connections.constFind(connection);
    if (it == m_connections.cend())
        return;
    // Reset as curl closes it, rather than ended with a FIN: a peer that closes in turn would
    // leave the pair of ends waiting out TIME_WAIT, which a fresh connection from the same local
    // port (the last one free) may not take.
    const linger reset{1, 0};
    ::setsockopt(it->socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::shutdown(it->socket, SHUT_RD);
}

void Engine::noteAnswered(ConnectionId connection, bool http1)
{
    const auto it = m_connections.find(connection);
    if (it != m_connections.end())
        it->answeredHttp1 = http1;
}

bool Engine::holdsStrayBytes(const Connection &connection) const
{
    // HTTP/2 frames may come at any time; an HTTP/1.x peer has nothing to say between answers.
    if (!connection.answeredHttp1)
        return false;
    int waiting = 0;
    return ::ioctl(connection.socket, FIONREAD, &waiting) == 0 && waiting > 0;
}

void Engine::stopReading(ConnectionId connection, const Hop::Excess &excess)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return;
    it->shut = true;
    // A shutdown for reading is not enough: the system still hands on what it holds (its receive
    // buffer, larger than a connection's allowance) and takes in more, and curl reads on until it
    // next asks the transfer whether to go on. Dissolved, the connection drops what it holds
    // unread, the peer is reset, and curl's next read of it fails.
    sockaddr unspecified{};
    unspecified.sa_family = AF_UNSPEC;
    if (::connect(it->socket, &unspecified, sizeof unspecified) != 0)
        ::shutdown(it->socket, SHUT_RD);
    for (Transfer *transfer : std::as_const(m_transfers)) {
        if (transfer->connection() == connection)
            transfer->noteConnectionShut(excess);
    }
}

void Engine::addCarried(ConnectionId connection, qint64 answerBytes, qint64 sentBytes)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return;
    it->carried += answerBytes;
    it->sent += sentBytes;
}

void Engine::addLetGo(ConnectionId connection, qint64 bytes)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return;
    // Whatever number of streams is let go, and whatever their peer has sent of them already, it
    // sent no more of them in all than the connection's window let on before it read of their end:
    // the credit, spent and unspent together, is no larger than that window.
    it->letGoBytes = qMin(it->letGoBytes + bytes, kLetGoMostBytes);
    ++it->letGoStreams;
}

int Engine::letGoStreams(ConnectionId connection) const
{
    return m_connections.value(connection).letGoStreams;
}

Hop::Excess Engine::besideAnswers(const Connection &connection, ConnectionId id, bool headersPending) const
{
    const qint64 received = receivedOn(connection.socket);
    if (received < 0)
        return {};
    qint64 answers = 0;
    for (const Transfer *transfer : m_transfers)
        answers += transfer->connection() == id ? 1 : 0;
    Hop::Excess excess;
    excess.beside = received - connection.carried;
    excess.allowed = kConnectionFramingBytes + kUnhandedBytesPerAnswer * qMax<qint64>(answers, 1)
                     + (headersPending ? kMaxHeaderBytes : 0) + kConnectionFramingPerByte * connection.carried
                     + connection.sent / kSentBytesPerFramingByte;
    return excess;
}

qint64 Engine::spentOnLetGo(const Connection &connection, ConnectionId id) const
{
    // Whatever the connection took beside its answers is taken as theirs, up to their credit: what
    // its answers allow stays whole for what comes after, the answer that ends the credit first.
    const Hop::Excess excess = besideAnswers(connection, id, false);
    return qBound<qint64>(0, excess.beside, connection.letGoTakenBytes + connection.letGoBytes);
}

Hop::Excess Engine::weigh(ConnectionId connection, bool headersPending)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return {};
    if (it->letGoStreamsEnded != it->letGoStreams) {
        for (const Transfer *transfer : std::as_const(m_transfers)) {
            if (transfer->connection() == connection && transfer->letGoStreamsBefore() == it->letGoStreams
                && transfer->answerBegun()) {
                // What they took stays theirs; a stream let go later opens a credit of its own.
                it->letGoTakenBytes = spentOnLetGo(*it, connection);
                it->letGoBytes = 0;
                it->letGoStreamsEnded = it->letGoStreams;
                break;
            }
        }
    }
    Hop::Excess excess = besideAnswers(*it, connection, headersPending);
    excess.allowed += it->letGoTakenBytes + it->letGoBytes;
    return excess;
}

namespace {

QString hostOf(const QUrl &url)
{
    return QStringLiteral("%1:%2").arg(url.host()).arg(url.port(443));
}

} // namespace

void Engine::noteAgreedToNothingOfHttp1Alone(const QUrl &url)
{
    m_agreedToNothingOfHttp1Alone.insert(hostOf(url));
}

bool Engine::agreedToNothingOfHttp1Alone(const QUrl &url) const
{
    return m_agreedToNothingOfHttp1Alone.contains(hostOf(url));
}
