#include "chainservice.h"
#include "coreshare.h"
#include "framingpeer.h"
#include "loopbacktls.h"
#include "shutlog.h"

#include <httpdoor.h>
#include <httpdoor/engine.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <ctime>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

HttpDoor::Limits limits(qint64 maxBytes)
{
    return HttpDoor::anySite(maxBytes, HttpDoor::Times().withStall(20000).withDeadline(60000));
}

// A plain http peer on a thread of its own: its one connection's answer is a chunked 200 of 1-byte
// chunks without end, sent as fast as loopback carries them, until the peer is destroyed.
class ChunkFlood
{
public:
    ChunkFlood()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::listen(m_listener, 4) == 0
            && ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~ChunkFlood()
    {
        m_ending = true;
        ::shutdown(m_listener, SHUT_RDWR);
        const int connection = m_connection.exchange(-1);
        if (connection >= 0)
            ::shutdown(connection, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/flood").arg(m_port)); }

private:
    void serve()
    {
        const int connection = ::accept(m_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        m_connection = connection;
        QByteArray head;
        char in[4096];
        while (!head.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(connection, in, sizeof in, 0);
            if (n <= 0)
                break;
            head.append(in, qsizetype(n));
        }
        QByteArray answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        const QByteArray chunks = QByteArray("1\r\nf\r\n").repeated(10000);
        for (QByteArray next = answer + chunks; !m_ending; next = chunks) {
            if (::send(connection, next.constData(), size_t(next.size()), MSG_NOSIGNAL) <= 0)
                break;
        }
        if (m_connection.exchange(-1) >= 0)
            ::shutdown(connection, SHUT_RDWR);
        ::close(connection);
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_connection{-1};
    std::atomic<bool> m_ending{false};
    std::thread m_thread;
};

} // namespace

// A peer that floods a connection neither buys its flood with what the connection carried before
// nor, whatever the connection's answers allow, holds the engine's thread from the door's other
// connections, from work posted to it, or from its stop.
class tst_HttpDoorFlood : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aFloodAfterALargeAnswerIsShut_data();
    void aFloodAfterALargeAnswerIsShut();
    void aFloodedConnectionLeavesTheEngineToOthers_data();
    void aFloodedConnectionLeavesTheEngineToOthers();
    void plainFloodsLeaveTheEngineToOthers_data();
    void plainFloodsLeaveTheEngineToOthers();

private:
    std::unique_ptr<ChainService> m_plain;
};

void tst_HttpDoorFlood::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    m_plain = std::make_unique<ChainService>(false);
}

void tst_HttpDoorFlood::aFloodAfterALargeAnswerIsShut_data()
{
    QTest::addColumn<bool>("askedAfter");
    QTest::newRow("asked once the large answer ended") << true;
    QTest::newRow("asked beside it, its thread busy as it ends") << false;
}

// Empty DATA frames on the stream after a 100 MiB answer of the same connection are shut within
// what the answers under way allow, not within what the answer before them bought: once curl is
// done with that answer, whatever its reply's thread does meanwhile.
void tst_HttpDoorFlood::aFloodAfterALargeAnswerIsShut()
{
    QFETCH(bool, askedAfter);
    constexpr qint64 kLarge = qint64(100) << 20;
    // The allowance of one answer with its headers on their way, curl's buffers and a TLS record
    // or two: far below what a 100 MiB answer's framing would buy.
    constexpr qint64 kMostBeside = qint64(4) << 20;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    ShutLog shutLog;
    FramingPeer peer(QStringLiteral("h2-large-then-flood-%1").arg(kLarge >> 20));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> large(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits(kLarge)));
    std::unique_ptr<QNetworkReply> flood;
    qint64 largeBytes = 0;
    bool onlyL = true;
    bool held = false;
    connect(large.get(), &QNetworkReply::readyRead, this, [&] {
        const QByteArray bytes = large->readAll();
        largeBytes += bytes.size();
        onlyL = onlyL && bytes.count('L') == bytes.size();
        // Asked once the connection is there to share.
        if (!askedAfter && !flood)
            flood.reset(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits(kLarge)));
        // The whole answer is in, the reply's thread not told its end yet: it is held, the flood
        // let go, until the connection ended at the peer (it sends at most 256 MiB of its flood).
        if (!askedAfter && largeBytes == kLarge) {
            peer.letGo();
            held = peer.waitForSent(10000);
        }
    });
    QTRY_VERIFY_WITH_TIMEOUT(large->isFinished(), 30000);
    QVERIFY2(large->error() == QNetworkReply::NoError, qPrintable(large->errorString()));
    QVERIFY(large->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    QCOMPARE(largeBytes, kLarge);
    QVERIFY(onlyL);
    QVERIFY(held != askedAfter);

    QElapsedTimer clock;
    clock.start();
    if (askedAfter) {
        flood.reset(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits(kLarge)));
        peer.letGo();
    }
    // Its stall (20 s) would end it too, as a stall.
    QTRY_VERIFY2_WITH_TIMEOUT(flood->isFinished(), "the flood after the large answer was not shut within 10 s", 10000);
    qInfo("the flood ended after %lld ms, %lld bytes beside its answers", clock.elapsed(), shutLog.mostBeside());
    QCOMPARE(flood->error(), QNetworkReply::ProtocolFailure);
    QVERIFY2(HttpDoor::isConnectionShut(flood.get()), qPrintable(flood->errorString()));
    QVERIFY2(shutLog.mostBeside() < kMostBeside,
             qPrintable(QStringLiteral("shut after %1 bytes beside its answers").arg(shutLog.mostBeside())));
    // Both went on one connection: the flood rode on what the large answer carried.
    QCOMPARE(peer.connections(), 1);
}

void tst_HttpDoorFlood::aFloodedConnectionLeavesTheEngineToOthers_data()
{
    QTest::addColumn<bool>("stop");
    QTest::newRow("another host's requests") << false;
    QTest::newRow("the stop at the application's end") << true;
}

// Empty DATA frames beside an answer under way, within what that answer allows (48 bytes a byte of
// its 32 MiB so far), hold the engine's thread no longer than a short turn each: another host's
// requests are answered meanwhile about as fast as without them, and the stop at the application's
// end ends the engine within its bound while the flood still runs.
void tst_HttpDoorFlood::aFloodedConnectionLeavesTheEngineToOthers()
{
    QFETCH(bool, stop);
    constexpr qint64 kUnderway = qint64(32) << 20;
    constexpr int kRequests = 12;
    constexpr qint64 kMostMsEach = 500;
    // Engine::stop()'s own bound, past which it warns and goes on without the engine.
    constexpr qint64 kMostStopMs = 2000;
    QTest::failOnWarning(QRegularExpression(QStringLiteral("did not end within")));
    FramingPeer peer(QStringLiteral("h2-part-then-flood-%1").arg(kUnderway >> 20));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    auto network = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> underway(
        HttpDoor::get(network.get(), QNetworkRequest(peer.url()), limits(4 * kUnderway)));
    qint64 underwayBytes = 0;
    connect(underway.get(), &QNetworkReply::readyRead, this, [&] { underwayBytes += underway->readAll().size(); });
    QTRY_COMPARE_WITH_TIMEOUT(underwayBytes, kUnderway, 20000);
    std::unique_ptr<QNetworkReply> flood(HttpDoor::get(network.get(), QNetworkRequest(peer.url()), limits(4096)));
    // Well under way: curl finds the connection readable whenever it looks.
    QTRY_VERIFY_WITH_TIMEOUT(peer.flooded() >= (qint64(64) << 20), 10000);
    QVERIFY2(!flood->isFinished(), qPrintable(flood->errorString()));

    if (stop) {
        QElapsedTimer clock;
        clock.start();
        Engine::stop();
        const qint64 took = clock.elapsed();
        QVERIFY2(took < kMostStopMs, qPrintable(QStringLiteral("the engine took %1 ms to stop").arg(took)));
        QTRY_VERIFY_WITH_TIMEOUT(flood->isFinished() && underway->isFinished(), 5000);
        QVERIFY(flood->error() != QNetworkReply::NoError);
        QVERIFY(!HttpDoor::isConnectionShut(flood.get()));
        // The connection closed with the engine.
        QTRY_VERIFY_WITH_TIMEOUT(peer.sent() >= 0, 10000);
        return;
    }
    qint64 slowest = 0;
    for (int i = 0; i < kRequests; ++i) {
        QElapsedTimer clock;
        clock.start();
        std::unique_ptr<QNetworkReply> other(HttpDoor::get(
            network.get(), QNetworkRequest(m_plain->url(QStringLiteral("/content/1000"))), limits(4096)));
        QSignalSpy finished(other.get(), &QNetworkReply::finished);
        QVERIFY2(finished.wait(int(10 * kMostMsEach)), qPrintable(QStringLiteral("request %1 was not answered").arg(i)));
        const qint64 took = clock.elapsed();
        QVERIFY2(other->error() == QNetworkReply::NoError, qPrintable(other->errorString()));
        QCOMPARE(other->readAll(), QByteArray(1000, 'c'));
        QVERIFY2(took < kMostMsEach, qPrintable(QStringLiteral("request %1 took %2 ms").arg(i).arg(took)));
        slowest = qMax(slowest, took);
    }
    qInfo("the slowest of %d requests took %lld ms", kRequests, slowest);
    // They were answered while the flood went on.
    QVERIFY2(!flood->isFinished(), qPrintable(flood->errorString()));
}

void tst_HttpDoorFlood::plainFloodsLeaveTheEngineToOthers_data()
{
    QTest::addColumn<int>("floods");
    QTest::newRow("beside one plain flood") << 1;
    QTest::newRow("beside three plain floods") << 3;
}

// Plain http answers of 1-byte chunks without end, each well within what its answer allows, hold
// the engine's thread no longer than a turn each: another host's request asked every 100 ms goes
// before them at each of its steps, and waits about a turn at each (some 30 ms in all on a quiet
// machine, 50 to 80 ms at the median on two busy cores; read without bound, the floods held it
// 0.3 to 2 s). The bounds are for a thread that has a core of its own and grow as this thread's
// share of one shrinks.
void tst_HttpDoorFlood::plainFloodsLeaveTheEngineToOthers()
{
    QFETCH(int, floods);
    constexpr int kRequests = 30;
    constexpr qint64 kAskEveryMs = 100;
    constexpr qint64 kMostMedianMs = 150;
    constexpr qint64 kMostMs = 250;
    QNetworkAccessManager network;
    // The other host's requests, one every kAskEveryMs; the times they took, sorted.
    const auto ask = [&](std::vector<qint64>* took) {
        for (int i = 0; i < kRequests; ++i) {
            QElapsedTimer clock;
            clock.start();
            std::unique_ptr<QNetworkReply> other(HttpDoor::get(
                &network, QNetworkRequest(m_plain->url(QStringLiteral("/content/1000"))), limits(4096)));
            QSignalSpy finished(other.get(), &QNetworkReply::finished);
            QVERIFY2(finished.wait(10000), qPrintable(QStringLiteral("request %1 was not answered").arg(i)));
            took->push_back(clock.elapsed());
            QVERIFY2(other->error() == QNetworkReply::NoError, qPrintable(other->errorString()));
            QCOMPARE(other->readAll(), QByteArray(1000, 'c'));
            if (clock.elapsed() < kAskEveryMs)
                QTest::qWait(int(kAskEveryMs - clock.elapsed()));
        }
        std::sort(took->begin(), took->end());
    };
    std::vector<std::unique_ptr<ChunkFlood>> peers;
    std::vector<std::unique_ptr<QNetworkReply>> flooding;
    std::vector<qint64> floodBytes(size_t(floods), 0);
    for (int i = 0; i < floods; ++i) {
        peers.push_back(std::make_unique<ChunkFlood>());
        flooding.emplace_back(
            HttpDoor::get(&network, QNetworkRequest(peers.back()->url()), limits(qint64(1) << 40)));
        QNetworkReply *reply = flooding.back().get();
        connect(reply, &QNetworkReply::readyRead, this,
                [reply, &bytes = floodBytes[size_t(i)]] { bytes += reply->readAll().size(); });
    }
    // Every flood well under way.
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(floodBytes.cbegin(), floodBytes.cend(),
                                         [](qint64 bytes) { return bytes >= (qint64(1) << 20); }),
                             20000);
    // The share of a core this thread gets beside the floods and whatever else the machine runs:
    // the bounds are for a thread that has a core, and grow as its share shrinks.
    double slowdown = cpuSlowdown();
    std::vector<qint64> took;
    ask(&took);
    if (QTest::currentTestFailed())
        return;
    slowdown = std::max(slowdown, cpuSlowdown());
    const qint64 median = took[took.size() / 2];
    const qint64 worst = took.back();
    const qint64 mostMedian = qint64(double(kMostMedianMs) * slowdown);
    const qint64 most = qint64(double(kMostMs) * slowdown);
    qint64 flooded = 0;
    for (const qint64 bytes : floodBytes)
        flooded += bytes;
    qInfo("beside %d plain floods (%lld MB of their bodies) requests took %lld ms at the median, %lld at the most; "
          "this thread ran %.1f times slower than on a core of its own",
          floods, flooded >> 20, median, worst, slowdown);
    for (const auto &reply : flooding)
        QVERIFY2(!reply->isFinished(), qPrintable(reply->errorString()));
    QVERIFY2(median < mostMedian,
             qPrintable(QStringLiteral("the median request took %1 ms (at most %2)").arg(median).arg(mostMedian)));
    QVERIFY2(worst < most, qPrintable(QStringLiteral("a request took %1 ms (at most %2)").arg(worst).arg(most)));
}

QTEST_MAIN(tst_HttpDoorFlood)
#include "tst_httpdoorflood.moc"
