#include "enginesockets.h"

#include "engine.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <openssl/bio.h>
#include <openssl/ssl.h>

#include <netinet/in.h>
#include <sys/socket.h>
#ifdef __linux__
#include <linux/sockios.h>
#include <linux/tcp.h>
#include <sys/ioctl.h>
#endif

#include <cstddef>

namespace {

void retire(QSocketNotifier *&notifier)
{
    if (!notifier)
        return;
    // It may be the one whose activation is running now.
    notifier->setEnabled(false);
    notifier->deleteLater();
    notifier = nullptr;
}

#ifdef __linux__
// The system's record of the connection, told at least through the field that ends at fieldEnd
// (an older system tells a shorter one), and the count an ioctl tells beside it; false where either
// fails.
bool tcpCounts(curl_socket_t socket, std::size_t fieldEnd, unsigned long request, tcp_info &info, int &count)
{
    socklen_t length = sizeof info;
    return ::getsockopt(socket, IPPROTO_TCP, TCP_INFO, &info, &length) == 0 && length >= socklen_t(fieldEnd)
           && ::ioctl(socket, request, &count) == 0;
}
#endif

// A filter in front of a session's reading: past its turn, once it has read in it, a read finds
// nothing, as on a socket without bytes, and OpenSSL keeps what part of a record it holds for the
// next read.
struct TurnReading
{
    const EngineSockets::Turn *turn = nullptr;
    // The last turn in which it read bytes.
    quint64 readIn = 0;
};

int readInTurn(BIO *bio, char *out, int size)
{
    auto *reading = static_cast<TurnReading *>(BIO_get_data(bio));
    BIO_clear_retry_flags(bio);
    if (reading->readIn == reading->turn->number && reading->turn->deadline.hasExpired()) {
        BIO_set_retry_read(bio);
        return -1;
    }
    const int read = BIO_read(BIO_next(bio), out, size);
    BIO_copy_next_retry(bio);
    if (read > 0)
        reading->readIn = reading->turn->number;
    return read;
}

int writeThrough(BIO *bio, const char *in, int size)
{
    BIO_clear_retry_flags(bio);
    const int written = BIO_write(BIO_next(bio), in, size);
    BIO_copy_next_retry(bio);
    return written;
}

long controlThrough(BIO *bio, int command, long number, void *pointer)
{
    return BIO_ctrl(BIO_next(bio), command, number, pointer);
}

int createFilter(BIO *bio)
{
    BIO_set_init(bio, 1);
    return 1;
}

int destroyFilter(BIO *bio)
{
    delete static_cast<TurnReading *>(BIO_get_data(bio));
    BIO_set_data(bio, nullptr);
    return 1;
}

BIO_METHOD *turnFilter()
{
    // Made once for the process and never freed: the sessions of any engine use it to the end.
    static BIO_METHOD *const method = [] {
        BIO_METHOD *made = BIO_meth_new(BIO_get_new_index() | BIO_TYPE_FILTER, "door turn");
        if (made
            && (BIO_meth_set_read(made, readInTurn) != 1 || BIO_meth_set_write(made, writeThrough) != 1
                || BIO_meth_set_ctrl(made, controlThrough) != 1 || BIO_meth_set_create(made, createFilter) != 1
                || BIO_meth_set_destroy(made, destroyFilter) != 1)) {
            BIO_meth_free(made);
            made = nullptr;
        }
        return made;
    }();
    return method;
}

} // namespace

qint64 EngineSockets::receivedOn(curl_socket_t socket)
{
#ifdef __linux__
    tcp_info info{};
    int unread = 0;
    // What waits in the system's buffer is not read yet.
    if (!tcpCounts(socket, offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received, FIONREAD, info,
                   unread))
        return -1;
    return qint64(info.tcpi_bytes_received) - unread;
#else
    Q_UNUSED(socket);
    return -1;
#endif
}

qint64 EngineSockets::writtenTo(curl_socket_t socket)
{
#ifdef __linux__
    tcp_info info{};
    int queued = 0;
    if (!tcpCounts(socket, offsetof(tcp_info, tcpi_bytes_acked) + sizeof info.tcpi_bytes_acked, SIOCOUTQ, info,
                   queued))
        return -1;
    return qint64(info.tcpi_bytes_acked) + queued;
#else
    Q_UNUSED(socket);
    return -1;
#endif
}

bool EngineSockets::boundToTurns(void *ssl, const Turn *turn)
{
    auto *session = static_cast<SSL *>(ssl);
    BIO *const reading = session ? SSL_get_rbio(session) : nullptr;
    BIO_METHOD *const method = turnFilter();
    if (!reading || !method)
        return false;
    BIO *const filter = BIO_new(method);
    if (!filter)
        return false;
    BIO_set_data(filter, new TurnReading{turn});
    // The session holds its reading BIO once for reading (and once more for writing, where it is
    // the same one): the filter's chain takes a hold of its own before the session lets go of its.
    BIO_up_ref(reading);
    BIO_push(filter, reading);
    SSL_set0_rbio(session, filter);
    return true;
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
    if (wantsRead != w.wantsRead || wantsWrite != w.wantsWrite)
        w.backoff.reset();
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
        it->write->setEnabled(it->wantsWrite && !it->backoff.held() && !waiting);
}

void Engine::noteWriteTurn(curl_socket_t socket, qint64 writtenBefore)
{
    const auto it = m_watches.find(socket);
    if (it == m_watches.end())
        return;
    const qint64 written = EngineSockets::writtenTo(socket);
    // Where the system tells no count, every turn counts as one that wrote.
    const bool wrote = writtenBefore < 0 || written < 0 || written != writtenBefore || !it->wantsWrite;
    if (!it->backoff.noteTurn(wrote, m_clock.elapsed()))
        return;
    rearm(socket);
    if (!m_writeRetry->isActive())
        m_writeRetry->start(int(qMax<qint64>(it->backoff.wakeAtMs() - m_clock.elapsed(), 0)));
}

void Engine::releaseWrites()
{
    const qint64 now = m_clock.elapsed();
    qint64 next = -1;
    for (auto it = m_watches.begin(); it != m_watches.end(); ++it) {
        if (it->backoff.wake(now))
            rearm(it.key());
        else if (it->backoff.held() && (next < 0 || it->backoff.wakeAtMs() < next))
            next = it->backoff.wakeAtMs();
    }
    if (next >= 0)
        m_writeRetry->start(int(qMax<qint64>(next - now, 0)));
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
    if ((events & CURL_CSELECT_IN) && watch != m_watches.end())
        watch->backoff.reset();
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
            const qint64 writtenBefore = events == CURL_CSELECT_OUT ? EngineSockets::writtenTo(socket) : -1;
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
