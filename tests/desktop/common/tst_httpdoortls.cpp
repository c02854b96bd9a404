#include "chainservice.h"
#include "loopbacktls.h"
#include "loopwatch.h"

#include <httpdoor.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>


// What a new TLS connection, and many answers at once, cost the thread that asks for them: the
// services answer on threads of their own and close every connection, so each request is a new
// handshake, whose work on the service's side is not counted. Its key exchange is the one most
// services take (X25519): a machine's policy may put a NIST curve first, whose key alone costs
// the client some ms.
class tst_HttpDoorTls : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void aNewConnectionCostsTheCallerLittle();
    void manyRequestsAtOnceHoldNoLoop_data();
    void manyRequestsAtOnceHoldNoLoop();

private:
    // Services enough that every request asked at once gets a connection of its own: a host gets
    // only so many.
    static constexpr int kServices = 3;
    std::vector<std::unique_ptr<ChainService>> m_tls;
    std::vector<std::unique_ptr<ChainService>> m_plain;
};

void tst_HttpDoorTls::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    for (int i = 0; i < kServices; ++i) {
        m_tls.push_back(std::make_unique<ChainService>(true));
        m_plain.push_back(std::make_unique<ChainService>(false));
    }
}

// What is made once per process (the system's authorities read, libcurl's start) is made before
// anything is counted.
void tst_HttpDoorTls::init()
{
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_tls.front()->url("/content/100")), HttpDoor::Limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
}

void tst_HttpDoorTls::aNewConnectionCostsTheCallerLittle()
{
    constexpr int kRequests = 10;
    // A handshake's checks of a certificate take well under a millisecond; reading every
    // authority of the system again for it takes tens.
    constexpr double kMostMsPerConnection = 5.0;
    QNetworkAccessManager network;
    const int servedBefore = m_tls.front()->totalRequests();
    double cpu = 0;
    for (int i = 0; i < kRequests; ++i) {
        const double before = LoopWatch::threadCpuMs();
        std::unique_ptr<QNetworkReply> reply(
            HttpDoor::get(&network, QNetworkRequest(m_tls.front()->url("/content/1000")), HttpDoor::Limits()));
        QSignalSpy finished(reply.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(20000));
        cpu += LoopWatch::threadCpuMs() - before;
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), 1000);
    }
    QCOMPARE(m_tls.front()->totalRequests() - servedBefore, kRequests);
    qInfo("%.2f ms of the caller's thread per new connection", cpu / kRequests);
    QVERIFY2(cpu / kRequests < kMostMsPerConnection,
             qPrintable(QStringLiteral("%1 ms per new connection").arg(cpu / kRequests)));
}

void tst_HttpDoorTls::manyRequestsAtOnceHoldNoLoop_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("workPerAnswerMs");  // what the caller's thread spends on each answer
    QTest::addColumn<int>("bytes");

    // Each request opens a connection of its own: the handshakes come together.
    QTest::newRow("new TLS connections") << true << "/content/1000" << 0.0 << 1000;
    // Each answer costs the caller's thread a known time, as a handshake or a parse does, and the
    // services answer every request at once: sockets found ready together never hold the loop for
    // the sum of them, they are handed on a few in a turn.
    QTest::newRow("answers that come together") << false << "/delay/300" << 5.0 << 4;
}

// Many requests asked at once leave the caller's loop turning.
void tst_HttpDoorTls::manyRequestsAtOnceHoldNoLoop()
{
    QFETCH(bool, tls);
    QFETCH(QString, path);
    QFETCH(double, workPerAnswerMs);
    QFETCH(int, bytes);
    constexpr int kRequests = kServices * HttpDoor::kMostConnectionsPerHost;
    constexpr int kMostHeldMs = 50;
    QNetworkAccessManager network;
    LoopWatch loop;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    int ended = 0;
    for (int i = 0; i < kRequests; ++i) {
        const ChainService &service = *(tls ? m_tls : m_plain)[size_t(i % kServices)];
        replies.emplace_back(HttpDoor::get(&network, QNetworkRequest(service.url(path)), HttpDoor::Limits()));
        connect(replies.back().get(), &QNetworkReply::finished, this, [&ended, workPerAnswerMs] {
            ++ended;
            const double until = LoopWatch::threadCpuMs() + workPerAnswerMs;
            while (LoopWatch::threadCpuMs() < until) {
            }
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended, kRequests, 30000);
    for (const auto &reply : replies) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll().size(), bytes);
    }
    // The processor time between two turns is the door's work; the wall-clock gap beside it
    // also holds what a busy machine makes the thread wait.
    qInfo("the loop stood still for %lld ms at the most, %.1f ms of them working", loop.longestGapMs(),
          loop.mostBusyMs());
    QVERIFY2(loop.mostBusyMs() < kMostHeldMs,
             qPrintable(QStringLiteral("the loop worked %1 ms without a turn").arg(loop.mostBusyMs())));
}

int main(int argc, char **argv)
{
    // Read once, when OpenSSL starts: before anything of the test uses it.
    qputenv("OPENSSL_CONF", TAVELO_TEST_DATA_DIR "/x25519-openssl.cnf");
    QCoreApplication app(argc, argv);
    tst_HttpDoorTls test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_httpdoortls.moc"
