#include "framingpeer.h"
#include "loopbacktls.h"
#include "loopwatch.h"

#include <httpdoor.h>
#include <httpdoor/engine.h>
#include <httpdoor/enginesockets.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The most processor time the engine's thread spent between two turns of its loop, seen by a
// timer that fires at every turn. Made, read and ended on the engine's thread.
class EngineTurns
{
public:
    void start()
    {
        m_timer = new QTimer;
        m_timer->setInterval(0);
        m_last = LoopWatch::threadCpuMs();
        QObject::connect(m_timer, &QTimer::timeout, [this] {
            const double now = LoopWatch::threadCpuMs();
            m_most = std::max(m_most, now - m_last);
            m_last = now;
        });
        m_timer->start();
    }
    double end()
    {
        delete m_timer;
        m_timer = nullptr;
        return m_most;
    }

private:
    QTimer *m_timer = nullptr;
    double m_last = 0;
    double m_most = 0;
};

// Runs work on the engine's thread and waits for it.
bool onEngine(const std::function<void()> &work)
{
    QSemaphore done;
    if (!Engine::post([&](Engine *) {
            work();
            done.release();
        }))
        return false;
    return done.tryAcquire(1, 10000);
}

// A TLS session's two ends on a pair of local sockets, shaken hands with the loopback
// certificate: the client's end is the one bound to turns, the service's end writes records.
class SessionPair
{
public:
    SessionPair()
    {
        int ends[2] = {-1, -1};
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            return;
        m_ends[0] = ends[0];
        m_ends[1] = ends[1];
        for (const int end : ends)
            ::fcntl(end, F_SETFL, ::fcntl(end, F_GETFL) | O_NONBLOCK);
        m_clientContext = SSL_CTX_new(TLS_client_method());
        m_serviceContext = SSL_CTX_new(TLS_server_method());
        // No session tickets after the handshake: the client's first read is the service's record.
        SSL_CTX_set_num_tickets(m_serviceContext, 0);
        if (SSL_CTX_use_certificate_chain_file(m_serviceContext,
                                               qPrintable(LoopbackTls::instance().serverCertificateFile())) != 1
            || SSL_CTX_use_PrivateKey_file(m_serviceContext, qPrintable(LoopbackTls::instance().serverKeyFile()),
                                           SSL_FILETYPE_PEM) != 1)
            return;
        client = SSL_new(m_clientContext);
        service = SSL_new(m_serviceContext);
        SSL_set_fd(client, ends[0]);
        SSL_set_fd(service, ends[1]);
        SSL_set_connect_state(client);
        SSL_set_accept_state(service);
        for (int i = 0; i < 100 && !m_shaken; ++i) {
            const int clientDone = SSL_do_handshake(client);
            const int serviceDone = SSL_do_handshake(service);
            m_shaken = clientDone == 1 && serviceDone == 1;
        }
    }
    ~SessionPair()
    {
        SSL_free(client);
        SSL_free(service);
        SSL_CTX_free(m_clientContext);
        SSL_CTX_free(m_serviceContext);
        for (const int end : m_ends) {
            if (end >= 0)
                ::close(end);
        }
    }
    SessionPair(const SessionPair &) = delete;
    SessionPair &operator=(const SessionPair &) = delete;

    bool isShaken() const { return m_shaken; }

    SSL *client = nullptr;
    SSL *service = nullptr;

private:
    int m_ends[2] = {-1, -1};
    SSL_CTX *m_clientContext = nullptr;
    SSL_CTX *m_serviceContext = nullptr;
    bool m_shaken = false;
};

} // namespace

class tst_HttpDoorTurns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readySocketsAreHandedOnAFewATurn();
    void aSessionReadsARecordATurnOnceItsTurnHasPassed_data();
    void aSessionReadsARecordATurnOnceItsTurnHasPassed();
    void aBoundSessionCountsWhatCrossesItsSocket();
};

void tst_HttpDoorTurns::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
}

// Many connections found ready together, each with much to read, never hold the engine's loop for
// the sum of them: they are handed to curl a few in a turn, about 8 ms of its work.
void tst_HttpDoorTurns::readySocketsAreHandedOnAFewATurn()
{
    // Peers enough that every request gets a connection of its own: a host gets only so many.
    constexpr int kPeers = 6;
    constexpr int kRequests = kPeers * HttpDoor::kMostConnectionsPerHost;
    // A turn's bound and the one connection's reading that ends it (1 MiB over TLS, a few ms),
    // against the sum of them all (well over 100 ms).
    constexpr double kMostTurnMs = 40;
    std::vector<std::unique_ptr<FramingPeer>> peers;
    for (int i = 0; i < kPeers; ++i)
        peers.push_back(std::make_unique<FramingPeer>(QStringLiteral("h1-body-go")));
    for (const auto &peer : peers)
        QTRY_VERIFY_WITH_TIMEOUT(peer->port() > 0, 10000);
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    int ended = 0;
    for (int i = 0; i < kRequests; ++i) {
        const FramingPeer &peer = *peers[size_t(i % kPeers)];
        replies.emplace_back(HttpDoor::get(&network, QNetworkRequest(peer.url()), HttpDoor::Limits()));
        connect(replies.back().get(), &QNetworkReply::finished, this, [&ended] { ++ended; });
    }
    for (const auto &peer : peers)
        QTRY_COMPARE_WITH_TIMEOUT(peer->asked(), HttpDoor::kMostConnectionsPerHost, 20000);
    // The engine's thread is held while every answer is sent whole into the system's buffers: once
    // let go, it finds all the connections ready at once, whatever the scheduler did meanwhile.
    EngineTurns turns;
    QSemaphore held;
    QSemaphore goOn;
    QVERIFY(Engine::post([&](Engine *) {
        turns.start();
        held.release();
        goOn.acquire();
    }));
    QVERIFY(held.tryAcquire(1, 10000));
    for (const auto &peer : peers)
        peer->letGo();
    bool answered = true;
    for (const auto &peer : peers) {
        QElapsedTimer clock;
        clock.start();
        while (peer->answered() < HttpDoor::kMostConnectionsPerHost && clock.elapsed() < 20000)
            QTest::qWait(5);
        answered = answered && peer->answered() == HttpDoor::kMostConnectionsPerHost;
    }
    goOn.release();
    QVERIFY2(answered, "a peer did not send all its answers");
    QTRY_COMPARE_WITH_TIMEOUT(ended, kRequests, 30000);
    double most = 0;
    QVERIFY(onEngine([&] { most = turns.end(); }));
    for (const auto &reply : replies) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), 1 << 20);
    }
    qInfo("the engine worked %.1f ms at the most without a turn", most);
    QVERIFY2(most < kMostTurnMs, qPrintable(QStringLiteral("the engine worked %1 ms without a turn").arg(most)));
}

void tst_HttpDoorTurns::aSessionReadsARecordATurnOnceItsTurnHasPassed_data()
{
    QTest::addColumn<int>("turnMs");
    QTest::addColumn<int>("turns");
    QTest::addColumn<int>("records");  // read in all, of the three waiting

    QTest::newRow("a turn under way reads on") << 60000 << 1 << 3;
    // curl takes a connection whose look for news finds nothing as dead: a turn whose time went
    // before its first read (a busy machine's) still reads a record.
    QTest::newRow("a turn already past reads one record") << 0 << 1 << 1;
    QTest::newRow("each later turn one more") << 0 << 2 << 2;
}

// A session bound to the engine's turns reads no more in a turn once its time has passed and it
// has read in it, whatever waits on its socket; the first record of each turn is read whole.
void tst_HttpDoorTurns::aSessionReadsARecordATurnOnceItsTurnHasPassed()
{
    QFETCH(int, turnMs);
    QFETCH(int, turns);
    QFETCH(int, records);
    constexpr int kWaiting = 3;
    const QByteArray record(100, 'r');
    SessionPair pair;
    QVERIFY2(pair.isShaken(), ERR_error_string(ERR_get_error(), nullptr));
    EngineSockets::Turn turn;
    QVERIFY(EngineSockets::boundToTurns(pair.client, &turn));
    for (int i = 0; i < kWaiting; ++i)
        QCOMPARE(SSL_write(pair.service, record.constData(), int(record.size())), int(record.size()));
    int read = 0;
    for (int i = 0; i < turns; ++i) {
        turn.start(turnMs);
        char in[256];
        for (int n = SSL_read(pair.client, in, sizeof in); n > 0; n = SSL_read(pair.client, in, sizeof in)) {
            QCOMPARE(QByteArray(in, n), record);
            ++read;
        }
        QCOMPARE(SSL_get_error(pair.client, -1), SSL_ERROR_WANT_READ);
    }
    QCOMPARE(read, records);
}

// Bound after its handshake and a first exchange, a session's counts are every byte that crossed
// its socket either way, as its peer counts them: the flood guard weighs what a connection took
// by them, and the engine tells by them whether curl wrote in a turn.
void tst_HttpDoorTurns::aBoundSessionCountsWhatCrossesItsSocket()
{
    SessionPair pair;
    QVERIFY2(pair.isShaken(), ERR_error_string(ERR_get_error(), nullptr));
    const QByteArray record(700, 'c');
    char in[1024];
    const auto exchange = [&](int records) {
        for (int i = 0; i < records; ++i) {
            if (SSL_write(pair.service, record.constData(), int(record.size())) != int(record.size())
                || SSL_read(pair.client, in, sizeof in) != int(record.size())
                || SSL_write(pair.client, record.constData(), int(record.size())) != int(record.size())
                || SSL_read(pair.service, in, sizeof in) != int(record.size()))
                return false;
        }
        return true;
    };
    QVERIFY(exchange(2));
    EngineSockets::Turn turn;
    turn.start(60000);
    auto counts = std::make_shared<EngineSockets::Counts>();
    QVERIFY(EngineSockets::boundToTurns(pair.client, &turn, counts));
    QVERIFY(counts->counting);
    QVERIFY(exchange(5));
    QCOMPARE(counts->read, qint64(BIO_number_written(SSL_get_wbio(pair.service))));
    QCOMPARE(counts->written, qint64(BIO_number_read(SSL_get_rbio(pair.service))));
    // The session writes on through the binding, and ends with it.
    QCOMPARE(SSL_shutdown(pair.client), 0);
    QVERIFY(counts->written > qint64(BIO_number_read(SSL_get_rbio(pair.service))));
}

QTEST_GUILESS_MAIN(tst_HttpDoorTurns)
#include "tst_httpdoorturns.moc"
