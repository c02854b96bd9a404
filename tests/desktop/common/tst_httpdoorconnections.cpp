#include <httpdoor/connections.h>

#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

// One TCP connection on loopback: the client's end is the one the records know (curl's), the
// service's end sends.
struct Pair
{
    int client = -1;
    int service = -1;

    Pair()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0
            || ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            ::close(listener);
            return;
        }
        client = ::socket(AF_INET, SOCK_STREAM, 0);
        if (::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
            service = ::accept(listener, nullptr, nullptr);
        ::close(listener);
    }
    ~Pair()
    {
        if (client >= 0)
            ::close(client);
        if (service >= 0)
            ::close(service);
    }
    Pair(const Pair &) = delete;
    Pair &operator=(const Pair &) = delete;

    bool isOpen() const { return client >= 0 && service >= 0; }

    // The service sends bytes, and the client reads them all, as curl reads what comes.
    bool sendAndRead(qint64 bytes) const
    {
        const QByteArray piece(64 << 10, 'x');
        QByteArray in(64 << 10, Qt::Uninitialized);
        for (qint64 sent = 0, read = 0; read < bytes;) {
            if (sent < bytes) {
                const ssize_t n = ::write(service, piece.constData(), size_t(qMin<qint64>(piece.size(), bytes - sent)));
                if (n <= 0)
                    return false;
                sent += n;
            }
            while (read < sent) {
                const ssize_t n = ::read(client, in.data(), size_t(in.size()));
                if (n <= 0)
                    return false;
                read += n;
            }
        }
        return true;
    }

    // The records' number of the connection, told by its two ends as curl tells them.
    ConnectionId in(const Connections &connections) const
    {
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        ::getsockname(client, reinterpret_cast<sockaddr *>(&local), &localLength);
        ::getpeername(client, reinterpret_cast<sockaddr *>(&peer), &peerLength);
        char localIp[INET_ADDRSTRLEN] = {};
        char peerIp[INET_ADDRSTRLEN] = {};
        ::inet_ntop(AF_INET, &local.sin_addr, localIp, sizeof localIp);
        ::inet_ntop(AF_INET, &peer.sin_addr, peerIp, sizeof peerIp);
        return connections.connectionBetween(localIp, ntohs(local.sin_port), peerIp, ntohs(peer.sin_port));
    }
};

// A transfer as the records see it.
class Rider : public Connections::Rider
{
public:
    explicit Rider(ConnectionId connection, int letGoBefore = 0, qint64 carried = 0)
        : m_connection(connection), m_letGoBefore(letGoBefore), m_carried(carried)
    {
    }
    ConnectionId connection() const override { return m_connection; }
    // Unless told, its answer carries nothing of its own: what the connection may take beside the
    // answers is then what any connection starts with.
    qint64 carriedOnConnection() const override { return m_carried; }
    qint64 sentOnConnection() const override { return 0; }
    qint64 owedUnseenOnConnection() const override { return 0; }
    int letGoStreamsBefore() const override { return m_letGoBefore; }
    bool answerBegun() const override { return m_begun; }
    void forgetConnection() override { m_connection = kNoConnection; }
    void noteConnectionShut(const Hop::Excess &) override {}

    void begin() { m_begun = true; }

private:
    ConnectionId m_connection;
    int m_letGoBefore;
    qint64 m_carried;
    bool m_begun = false;
};

// What the peer may still send beside the answers before the connection is shut for its flood.
qint64 room(const Hop::Excess &excess)
{
    return excess.allowed - excess.beside;
}

// The most an answer alone on a connection that carried nothing yet may have beside it: what curl
// holds of it unhanded and the connection's own framing, some 112 KiB. An allowance grown past it
// lets a flood through that this test would otherwise measure by the same grown figure.
constexpr qint64 kMostFreshRoom = qint64(256) << 10;

} // namespace

// The records of the connections curl opened, against real loopback connections: what a stream let
// go is charged, and that a connection is known by its own number, not by its descriptor.
class tst_HttpDoorConnections : public QObject
{
    Q_OBJECT
private slots:
    void letGoStreamsAreChargedWhatTheirPeerSent();
    void aConnectionOnATakenDescriptorStartsAfresh_data();
    void aConnectionOnATakenDescriptorStartsAfresh();
    void anEndedAnswerBuysTheNextNothing_data();
    void anEndedAnswerBuysTheNextNothing();
};

// A stream is let go on a connection that carries two answers asked after it, and its peer sends
// part of its credit beside them. The first of those answers begins (the credit ends) and then
// ends: the other answer keeps all the room its connection would have without the stream let go,
// and what the peer sends past that room is still its flood.
void tst_HttpDoorConnections::letGoStreamsAreChargedWhatTheirPeerSent()
{
    constexpr qint64 kCredit = qint64(1) << 20;
    constexpr qint64 kSpent = qint64(512) << 10;
    Pair spent;
    Pair twin;
    QVERIFY(spent.isOpen() && twin.isOpen());
    Connections connections;
    connections.opened(spent.client, false);
    connections.opened(twin.client, false);
    const ConnectionId spentId = spent.in(connections);
    const ConnectionId twinId = twin.in(connections);
    QVERIFY(spentId != kNoConnection && twinId != kNoConnection && spentId != twinId);

    Rider letGo(spentId);
    connections.join(&letGo);
    connections.addLetGo(spentId, kCredit);
    connections.leave(&letGo);
    QCOMPARE(connections.letGoStreams(spentId), 1);
    QVERIFY(spent.sendAndRead(kSpent));

    Rider first(spentId, 1);
    Rider second(spentId, 1);
    connections.join(&first);
    connections.join(&second);
    first.begin();
    const Hop::Excess atItsBeginning = connections.weigh(spentId, false);
    QVERIFY2(atItsBeginning.beside <= atItsBeginning.allowed, "shut while the stream let go had credit left");
    connections.leave(&first);

    // The same answer alone on a connection that never had a stream let go.
    Rider alone(twinId);
    connections.join(&alone);
    const Hop::Excess fresh = connections.weigh(twinId, false);
    QVERIFY2(room(fresh) > 0 && room(fresh) <= kMostFreshRoom,
             qPrintable(QStringLiteral("a fresh connection's answer has %1 bytes of room").arg(room(fresh))));
    const Hop::Excess after = connections.weigh(spentId, false);
    QVERIFY2(after.beside >= kSpent, "the bytes the peer sent are not seen");
    QVERIFY2(room(after) >= room(fresh),
             qPrintable(QStringLiteral("the answer after the spent credit has %1 bytes of room, one on a fresh "
                                       "connection %2 (beside %3, allowed %4)")
                            .arg(room(after))
                            .arg(room(fresh))
                            .arg(after.beside)
                            .arg(after.allowed)));

    // Past that room the peer floods, whatever credit it had.
    QVERIFY(spent.sendAndRead(room(fresh) + 1));
    const Hop::Excess flooded = connections.weigh(spentId, false);
    QVERIFY2(flooded.beside > flooded.allowed,
             qPrintable(QStringLiteral("beside %1, allowed %2").arg(flooded.beside).arg(flooded.allowed)));
    connections.leave(&second);
    connections.leave(&alone);
}

void tst_HttpDoorConnections::aConnectionOnATakenDescriptorStartsAfresh_data()
{
    QTest::addColumn<bool>("closeTold");

    QTest::newRow("curl told the first connection's close") << true;
    QTest::newRow("the descriptor was taken without a close told") << false;
}

// A connection's descriptor is taken by the next connection, to another host. What the first one
// had (an upload waiting for its request to go, a transfer that later lets its stream go with
// credit) is not the next one's: its peer's flood is weighed against its own answer alone.
void tst_HttpDoorConnections::aConnectionOnATakenDescriptorStartsAfresh()
{
    QFETCH(bool, closeTold);
    constexpr qint64 kCredit = qint64(4) << 20;
    Pair first;
    QVERIFY(first.isOpen());
    Connections connections;
    connections.opened(first.client, true);
    const ConnectionId firstId = first.in(connections);
    QVERIFY(firstId != kNoConnection);
    QCOMPARE(connections.told(first.client, CURL_CSELECT_IN), CURL_CSELECT_OUT);
    Rider old(firstId);
    connections.join(&old);

    const int descriptor = first.client;
    if (closeTold) {
        QCOMPARE(Connections::onSocketClosed(&connections, first.client), 0);
        first.client = -1;
        QCOMPARE(old.connection(), kNoConnection);
    }
    Pair next;
    QVERIFY(next.isOpen());
    // The system gives the next connection the descriptor the first one had.
    if (next.client != descriptor) {
        QCOMPARE(::dup2(next.client, descriptor), descriptor);
        ::close(next.client);
        next.client = descriptor;
    }
    if (!closeTold)
        first.client = -1;
    connections.opened(next.client, false);
    const ConnectionId nextId = next.in(connections);
    QVERIFY(nextId != kNoConnection);

    QVERIFY2(connections.told(next.client, CURL_CSELECT_IN) == CURL_CSELECT_IN,
             "the first connection's upload waits on the next one");
    // The next connection's request goes, and its answer begins; then the first connection's
    // transfer ends, its stream let go with credit on what it holds.
    Rider answer(nextId, connections.letGoStreams(nextId));
    connections.join(&answer);
    answer.begin();
    if (old.connection() != kNoConnection)
        connections.addLetGo(old.connection(), kCredit);
    connections.leave(&old);

    const qint64 allowed = connections.weigh(nextId, false).allowed;
    QVERIFY2(allowed <= kMostFreshRoom, qPrintable(QStringLiteral("the next connection allows %1 bytes").arg(allowed)));
    QVERIFY(next.sendAndRead(allowed + 1));
    const Hop::Excess flooded = connections.weigh(nextId, false);
    QVERIFY2(flooded.beside > flooded.allowed,
             qPrintable(QStringLiteral("beside %1, allowed %2").arg(flooded.beside).arg(flooded.allowed)));
    connections.leave(&answer);
}

void tst_HttpDoorConnections::anEndedAnswerBuysTheNextNothing_data()
{
    QTest::addColumn<bool>("leftToo");

    // The reply's thread is busy: its transfer ends only later.
    QTest::newRow("curl is done with the large answer") << false;
    QTest::newRow("its transfer has ended too") << true;
}

// A large answer ends on a connection; the next answer on it is weighed against what it carries
// itself, not against the large one's framing: once curl is done with the large answer, whether
// its transfer has ended yet or not, its peer's flood is shut within a fresh answer's room.
void tst_HttpDoorConnections::anEndedAnswerBuysTheNextNothing()
{
    QFETCH(bool, leftToo);
    constexpr qint64 kLarge = qint64(100) << 20;
    Pair pair;
    QVERIFY(pair.isOpen());
    Connections connections;
    connections.opened(pair.client, false);
    const ConnectionId id = pair.in(connections);
    QVERIFY(id != kNoConnection);
    Rider large(id, 0, kLarge);
    connections.join(&large);
    // The large answer came whole, its framing within what it allowed.
    connections.addCarried(id, kLarge);
    QVERIFY(pair.sendAndRead(kLarge + (qint64(1) << 20)));
    QVERIFY(connections.weigh(id, false).beside <= connections.weigh(id, false).allowed);
    connections.answerEnded(&large);
    if (leftToo)
        connections.leave(&large);

    Rider next(id);
    connections.join(&next);
    next.begin();
    const Hop::Excess before = connections.weigh(id, false);
    QVERIFY2(room(before) > 0 && room(before) <= kMostFreshRoom,
             qPrintable(QStringLiteral("the next answer has %1 bytes of room (beside %2, allowed %3)")
                            .arg(room(before))
                            .arg(before.beside)
                            .arg(before.allowed)));
    QVERIFY(pair.sendAndRead(room(before) + 1));
    const Hop::Excess flooded = connections.weigh(id, false);
    QVERIFY2(flooded.beside > flooded.allowed,
             qPrintable(QStringLiteral("beside %1, allowed %2").arg(flooded.beside).arg(flooded.allowed)));
    connections.leave(&next);
    if (!leftToo)
        connections.leave(&large);
}

QTEST_GUILESS_MAIN(tst_HttpDoorConnections)
#include "tst_httpdoorconnections.moc"
