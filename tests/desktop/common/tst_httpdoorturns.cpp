#include "framingpeer.h"
#include "loopbacktls.h"
#include "loopwatch.h"

#include <httpdoor.h>
#include <httpdoor/engine.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <vector>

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

} // namespace

class tst_HttpDoorTurns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void readySocketsAreHandedOnAFewATurn();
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

QTEST_GUILESS_MAIN(tst_HttpDoorTurns)
#include "tst_httpdoorturns.moc"
