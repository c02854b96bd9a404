#include "connections.h"

#include "bounds.h"
#include "peerframes.h"

#include <QHostAddress>
#include <QUrl>

#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace {

// How long one call of curl reads the connections it finds readable: about a frame's time.
constexpr int kReadingPerCallMs = 8;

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

QString hostOf(const QUrl &url)
{
    return QStringLiteral("%1:%2").arg(url.host()).arg(url.port(443));
}

} // namespace

void Connections::join(Rider *transfer)
{
    m_transfers.insert(transfer);
}

void Connections::answerEnded(Rider *transfer)
{
    settle(transfer);
}

void Connections::leave(Rider *transfer)
{
    settle(transfer);
    m_transfers.remove(transfer);
    m_ended.remove(transfer);
    const ConnectionId connection = transfer->connection();
    const auto it = m_connections.constFind(connection);
    if (it == m_connections.cend() || !it->shut)
        return;
    for (const Rider *other : std::as_const(m_transfers)) {
        if (other->connection() == connection)
            return;
    }
    ::shutdown(it->socket, SHUT_RDWR);
}

int Connections::onSocketClosed(void *connections, curl_socket_t socket)
{
    static_cast<Connections *>(connections)->closed(socket);
    return ::close(socket);
}

void Connections::closed(curl_socket_t socket)
{
    const ConnectionId connection = m_connectionOn.take(socket);
    if (connection == kNoConnection)
        return;
    m_connections.remove(connection);
    m_writesFirst.closed(connection);
    // What a transfer still does with it (a let-go credit, its bytes) would land on nothing, not
    // on the next connection that curl opens on the same descriptor.
    for (Rider *transfer : std::as_const(m_transfers)) {
        if (transfer->connection() == connection)
            transfer->forgetConnection();
    }
}

void Connections::opened(curl_socket_t socket, bool uploads)
{
    // A descriptor that was never told closed is a new connection all the same.
    const ConnectionId before = m_connectionOn.value(socket, kNoConnection);
    m_connections.remove(before);
    m_writesFirst.closed(before);
    const ConnectionId connection = ++m_lastConnection;
    Connection record;
    record.socket = socket;
    m_connections.insert(connection, record);
    m_connectionOn.insert(socket, connection);
    m_writesFirst.opened(connection, uploads);
}

void Connections::requestGoes(ConnectionId connection, void *openSslSession)
{
    m_writesFirst.requestGoes(connection);
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return;
    if (it->boundToTurns || !openSslSession)
        return;
    // From here on the session counts what the system would tell (enginesockets.h).
    auto counts = std::make_shared<EngineSockets::Counts>();
    it->boundToTurns = EngineSockets::boundToTurns(openSslSession, &m_turn, counts);
    if (it->boundToTurns && counts->counting)
        it->counts = std::move(counts);
}

qint64 Connections::receivedOn(const Connection &connection) const
{
    return connection.counts ? connection.counts->read : EngineSockets::receivedOn(connection.socket);
}

qint64 Connections::writtenTo(curl_socket_t socket) const
{
    const auto it = m_connections.constFind(m_connectionOn.value(socket, kNoConnection));
    if (it != m_connections.cend() && it->counts)
        return it->counts->written;
    return EngineSockets::writtenTo(socket);
}

void Connections::startTurn()
{
    m_turn.start(kReadingPerCallMs);
}

ConnectionId Connections::connectionBetween(const char *localIp, int localPort, const char *peerIp,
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

bool Connections::mayCarryRequest(ConnectionId connection) const
{
    const auto it = m_connections.find(connection);
    return it == m_connections.end() || (!it->shut && !holdsStrayBytes(*it));
}

void Connections::drop(ConnectionId connection)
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

void Connections::noteAnswered(ConnectionId connection, bool http1)
{
    const auto it = m_connections.find(connection);
    if (it != m_connections.end())
        it->answeredHttp1 = http1;
}

bool Connections::holdsStrayBytes(const Connection &connection) const
{
    // HTTP/2 frames may come at any time; an HTTP/1.x peer has nothing to say between answers.
    if (!connection.answeredHttp1)
        return false;
    int waiting = 0;
    return ::ioctl(connection.socket, FIONREAD, &waiting) == 0 && waiting > 0;
}

void Connections::stopReading(ConnectionId connection, const Hop::Excess &excess)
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
    for (Rider *transfer : std::as_const(m_transfers)) {
        if (transfer->connection() == connection)
            transfer->noteConnectionShut(excess);
    }
}

void Connections::addCarried(ConnectionId connection, qint64 answerBytes)
{
    const auto it = m_connections.find(connection);
    if (it != m_connections.end())
        it->carried += answerBytes;
}

void Connections::addLetGo(ConnectionId connection, qint64 bytes)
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

int Connections::letGoStreams(ConnectionId connection) const
{
    return m_connections.value(connection).letGoStreams;
}

void Connections::watchFrames(ConnectionId connection, const std::shared_ptr<PeerFrames> &frames)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end() || it->frames == frames)
        return;
    it->frames = frames;
    frames->countRecordsBy(it->counts);
}

bool Connections::firstTimeFramesUnseen(ConnectionId connection)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end() || it->framesUnseenTold)
        return false;
    it->framesUnseenTold = true;
    return true;
}

qint64 Connections::unsettled(const Connection &connection) const
{
    const qint64 received = receivedOn(connection);
    const qint64 owed = connection.frames ? connection.frames->owedBytes() : 0;
    return received < 0 ? -1 : received - connection.carried - connection.settledBytes - owed;
}

void Connections::settle(Rider *transfer)
{
    if (!m_transfers.contains(transfer) || m_ended.contains(transfer))
        return;
    m_ended.insert(transfer);
    const auto it = m_connections.find(transfer->connection());
    if (it == m_connections.end())
        return;
    const qint64 beside = unsettled(*it);
    if (beside < 0)
        return;
    // What the connection took beside its answers so far stays allowed, as far as the ended
    // answer's allowance explains it (the let-go streams' bytes have a credit of their own); the
    // rest of that allowance ends here: a flood after a large answer buys nothing with it.
    const qint64 allowance = kUnhandedBytesPerAnswer + kConnectionFramingPerByte * transfer->carriedOnConnection()
                             + transfer->sentOnConnection() / kSentBytesPerFramingByte
                             + transfer->owedUnseenOnConnection();
    it->settledBytes += qBound<qint64>(0, beside - it->letGoTakenBytes - it->letGoBytes, allowance);
}

Hop::Excess Connections::besideAnswers(const Connection &connection, ConnectionId id, bool headersPending) const
{
    const qint64 beside = unsettled(connection);
    if (beside < 0)
        return {};
    // The answers under way on it, and what they carried and sent so far.
    qint64 answers = 0;
    qint64 carried = 0;
    qint64 sent = 0;
    qint64 owedUnseen = 0;
    for (const Rider *transfer : m_transfers) {
        if (transfer->connection() != id || m_ended.contains(transfer))
            continue;
        ++answers;
        carried += transfer->carriedOnConnection();
        sent += transfer->sentOnConnection();
        owedUnseen += transfer->owedUnseenOnConnection();
    }
    Hop::Excess excess;
    excess.beside = beside + connection.settledBytes;
    excess.allowed = connection.settledBytes + kConnectionFramingBytes
                     + kUnhandedBytesPerAnswer * qMax<qint64>(answers, 1) + (headersPending ? kMaxHeaderBytes : 0)
                     + kConnectionFramingPerByte * carried + sent / kSentBytesPerFramingByte
                     + owedUnseen;
    return excess;
}

qint64 Connections::spentOnLetGo(const Connection &connection) const
{
    // Whatever the connection took beside its answers, past what those that ended settled, is
    // taken as theirs, up to their credit: what its answers allow stays whole for what comes
    // after, the answer that ends the credit first.
    return qBound<qint64>(0, unsettled(connection), connection.letGoTakenBytes + connection.letGoBytes);
}

Hop::Excess Connections::weigh(ConnectionId connection, bool headersPending)
{
    const auto it = m_connections.find(connection);
    if (it == m_connections.end())
        return {};
    if (it->letGoStreamsEnded != it->letGoStreams) {
        for (const Rider *transfer : std::as_const(m_transfers)) {
            if (transfer->connection() == connection && transfer->letGoStreamsBefore() == it->letGoStreams
                && transfer->answerBegun()) {
                // What they took stays theirs; a stream let go later opens a credit of its own.
                it->letGoTakenBytes = spentOnLetGo(*it);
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

void Connections::noteAgreedToNothingOfHttp1Alone(const QUrl &url)
{
    m_agreedToNothingOfHttp1Alone.insert(hostOf(url));
}

bool Connections::agreedToNothingOfHttp1Alone(const QUrl &url) const
{
    return m_agreedToNothingOfHttp1Alone.contains(hostOf(url));
}

void Connections::noteResetsAWholeFirstWindow(const QUrl &url)
{
    m_resetsAWholeFirstWindow.insert(hostOf(url));
}

bool Connections::resetsAWholeFirstWindow(const QUrl &url) const
{
    return m_resetsAWholeFirstWindow.contains(hostOf(url));
}
