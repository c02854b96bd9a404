#include "chainservice.h"
#include "doorsend.h"
#include "loopbacktls.h"
#include "peakmemory.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

using DoorSend::send;

} // namespace

// The door's time limits on loopback services: each ends a reply in its time and not before,
// counted from when the request is on the wire, whatever the upload or the handshake took.
class tst_HttpDoorTimes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void timeLimits_data();
    void timeLimits();
    void headersTimeStartsOnceTheUploadIsSent();
    void anUploadIsSentAsThePeerTakesIt();
    void headersTimeCountsFromTheWire();
    void headersTimeWaitsForALateHandshake();
    void aReplyKeepsItsTimesOnTheThreadItMovedTo_data();
    void aReplyKeepsItsTimesOnTheThreadItMovedTo();
    void aCallerIsToldOnceItsRequestIsUnderway();

private:
    std::unique_ptr<ChainService> m_plain;
    std::unique_ptr<ChainService> m_tls;
};

void tst_HttpDoorTimes::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    m_plain = std::make_unique<ChainService>(false);
    m_tls = std::make_unique<ChainService>(true);
}

void tst_HttpDoorTimes::timeLimits_data()
{
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("headersMs");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<int>("limitMs");   // the time that ends it, from its start or from its last redirect
    QTest::addColumn<bool>("pastDeadline");
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("replies");   // asked together, started a little apart

    // Several replies started apart each wait from another point in the second: a timer that may
    // fire early (a coarse one rounds its time to a boundary within 5 %) ends one of them early.
    QTest::newRow("silent after a redirect") << QByteArray("GET") << "/hops/1/silent" << 300 << 0 << 0 << 300 << false
                                             << "stalled: nothing for 300 ms" << 6;
    QTest::newRow("headers that never come") << QByteArray("GET") << "/hops/1/silent" << 30000 << 300 << 0 << 300
                                             << false << "did not arrive in time: not whole after 300 ms" << 6;
    QTest::newRow("headers of an upload that never come")
        << QByteArray("POST") << "/silent" << 30000 << 300 << 0 << 300 << false
        << "did not arrive in time: not whole after 300 ms" << 6;
    QTest::newRow("a trickle just inside the stall time")
        << QByteArray("GET") << "/trickle/200" << 600 << 1000 << 1500 << 1500 << true
        << "past its deadline: not done in 1500 ms" << 4;
}

// Each time limit ends the reply, not before its time (from the last byte of a redirect, or from
// the start) and not long after it, with a log line and the memory kept low.
void tst_HttpDoorTimes::timeLimits()
{
    QFETCH(QByteArray, verb);
    QFETCH(QString, path);
    QFETCH(int, stallMs);
    QFETCH(int, headersMs);
    QFETCH(int, deadlineMs);
    QFETCH(int, limitMs);
    QFETCH(bool, pastDeadline);
    QFETCH(QString, log);
    QFETCH(int, replies);
    constexpr qint64 kMostMemory = qint64(16) << 20;
    // How late a busy machine may end it.
    constexpr int kSlackMs = 5000;

    HttpDoor::Limits limits;
    limits.stallMs = stallMs;
    limits.headersMs = headersMs;
    limits.deadlineMs = deadlineMs;
    QNetworkAccessManager network;
    PeakMemory memory;
    std::vector<std::unique_ptr<QNetworkReply>> started;
    std::vector<QElapsedTimer> clocks(static_cast<size_t>(replies));
    std::vector<qint64> took(static_cast<size_t>(replies), -1);
    for (int i = 0; i < replies; ++i) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(log)));
        if (i > 0)
            QTest::qWait(37);
        clocks[size_t(i)].start();
        started.emplace_back(send(&network, verb, m_plain->url(path), "form", limits));
        QNetworkReply *reply = started.back().get();
        connect(reply, &QNetworkReply::redirected, this, [&clocks, i] { clocks[size_t(i)].restart(); });
        connect(reply, &QNetworkReply::finished, this,
                [&clocks, &took, i] { took[size_t(i)] = clocks[size_t(i)].elapsed(); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(took.begin(), took.end(), [](qint64 t) { return t >= 0; }),
                             limitMs + kSlackMs);
    for (int i = 0; i < replies; ++i) {
        QNetworkReply *reply = started[size_t(i)].get();
        QVERIFY2(took[size_t(i)] >= limitMs,
                 qPrintable(QStringLiteral("reply %1 ended after %2 ms").arg(i).arg(took[size_t(i)])));
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(HttpDoor::isPastDeadline(reply), pastDeadline);
        QCOMPARE(HttpDoor::isStalled(reply), !pastDeadline);
    }
    QStringList times;
    for (const qint64 t : took)
        times << QString::number(t);
    qInfo("ended after %s ms, %s taken", qPrintable(times.join(u' ')), qPrintable(PeakMemory::mib(memory.growth())));
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(PeakMemory::mib(memory.growth())));
}


// An upload that the service takes in slowly is no late answer: the headers' time starts once it
// is sent.
void tst_HttpDoorTimes::headersTimeStartsOnceTheUploadIsSent()
{
    // Far more than the system's buffers of a loopback connection hold.
    const QByteArray upload(64 << 20, 'u');
    HttpDoor::Limits limits;
    // What the system's buffers took in is read by the service after the client sent its last
    // byte: the headers' time leaves room for that on a busy machine.
    limits.headersMs = 1000;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(send(&network, "POST", m_plain->url("/slow-upload/3000"), upload, limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("done"));
}


// A service that takes its upload in slowly, for longer than the headers' time, still answers in
// time: the upload counts as sent once the service has taken it, not once the system has.
void tst_HttpDoorTimes::anUploadIsSentAsThePeerTakesIt()
{
    // Far more than the sockets' own buffers of a loopback connection hold, taken at 1 MiB/s.
    const QByteArray upload(3 << 20, 'u');
    HttpDoor::Limits limits;
    limits.headersMs = 1000;
    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QNetworkReply> reply(send(&network, "POST", m_plain->url("/paced-upload/1024"), upload, limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QCOMPARE(reply->readAll(), QByteArray("done"));
    // The pace is the service's: an upload that took less was not read at it.
    QVERIFY2(clock.elapsed() >= 2000, qPrintable(QString::number(clock.elapsed())));
}


// Many requests asked at once of one host are on the wire at once: none waits in a queue that the
// headers' time counts.
void tst_HttpDoorTimes::headersTimeCountsFromTheWire()
{
    constexpr int kRequests = 30;
    HttpDoor::Limits limits;
    limits.headersMs = 2500;
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    int ended = 0;
    for (int i = 0; i < kRequests; ++i) {
        replies.emplace_back(HttpDoor::get(&network, QNetworkRequest(m_plain->url("/delay/1000")), limits));
        connect(replies.back().get(), &QNetworkReply::finished, this, [&ended] { ++ended; });
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended, kRequests, 20000);
    for (const auto &reply : replies) {
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->readAll(), QByteArray("done"));
    }
}


namespace {

// Takes each connection at once, and passes its bytes on to a loopback port (both ways) only
// after a while: in front of a TLS service, a peer that ends its handshake that late.
class LatePassage : public QObject
{
public:
    LatePassage(quint16 target, int delayMs)
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this, target, delayMs] {
            while (QTcpSocket *in = m_server.nextPendingConnection()) {
                in->setParent(this);
                QTimer::singleShot(delayMs, in, [in, target] { pass(in, target); });
            }
        });
    }
    quint16 port() const { return m_server.serverPort(); }

private:
    static void pass(QTcpSocket *in, quint16 target)
    {
        auto *out = new QTcpSocket(in);
        connect(out, &QTcpSocket::connected, in, [in, out] {
            out->write(in->readAll());
            connect(in, &QTcpSocket::readyRead, out, [in, out] { out->write(in->readAll()); });
        });
        connect(out, &QTcpSocket::readyRead, in, [in, out] { in->write(out->readAll()); });
        connect(out, &QTcpSocket::disconnected, in, [in] { in->disconnectFromHost(); });
        connect(in, &QTcpSocket::disconnected, out, [out] { out->disconnectFromHost(); });
        out->connectToHost(QHostAddress::LocalHost, target);
    }

    QTcpServer m_server;
};

} // namespace


// A request is on the wire once its connection is up: a peer that takes longer for its TLS
// handshake than the headers' time, but well inside the stall time, still gets its answer.
void tst_HttpDoorTimes::headersTimeWaitsForALateHandshake()
{
    constexpr int kHandshakeMs = 1500;
    LatePassage late(quint16(m_tls->url("/").port()), kHandshakeMs);
    HttpDoor::Limits limits;
    limits.headersMs = 1000;
    limits.stallMs = 5000;
    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    QUrl url = m_tls->url("/content/5");
    url.setPort(late.port());
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(url), limits));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
    QCOMPARE(reply->readAll(), QByteArray(5, 'c'));
    QVERIFY2(clock.elapsed() >= kHandshakeMs, qPrintable(QString::number(clock.elapsed())));
}

void tst_HttpDoorTimes::aReplyKeepsItsTimesOnTheThreadItMovedTo_data()
{
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("headersMs");
    QTest::addColumn<QString>("log");

    QTest::newRow("stall") << 300 << 0 << "stalled: nothing for 300 ms";
    QTest::newRow("headers") << 30000 << 300 << "did not arrive in time: not whole after 300 ms";
}

// A reply asked of a manager that then moves to another thread, before its first hop starts,
// takes its timers along: the times its hops start there end it there.
void tst_HttpDoorTimes::aReplyKeepsItsTimesOnTheThreadItMovedTo()
{
    QFETCH(int, stallMs);
    QFETCH(int, headersMs);
    QFETCH(QString, log);
    constexpr int kDeadlineMs = 8000;

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(log)));
    HttpDoor::Limits limits;
    limits.stallMs = stallMs;
    limits.headersMs = headersMs;
    limits.deadlineMs = kDeadlineMs;
    auto *network = new QNetworkAccessManager;
    QNetworkReply *reply = HttpDoor::get(network, QNetworkRequest(m_plain->url("/silent")), limits);
    std::atomic<bool> ended{false};
    std::atomic<bool> stalled{false};
    std::atomic<bool> pastDeadline{false};
    connect(reply, &QNetworkReply::finished, reply, [reply, &ended, &stalled, &pastDeadline] {
        stalled = HttpDoor::isStalled(reply);
        pastDeadline = HttpDoor::isPastDeadline(reply);
        ended = true;
    });
    QThread worker;
    worker.start();
    network->moveToThread(&worker);
    const auto stop = qScopeGuard([&worker, network] {
        QMetaObject::invokeMethod(network, [network] { delete network; }, Qt::BlockingQueuedConnection);
        worker.quit();
        worker.wait();
    });
    QTRY_VERIFY_WITH_TIMEOUT(ended, kDeadlineMs + 5000);
    QVERIFY(stalled);
    QVERIFY(!pastDeadline);
}

// A caller is told once that its request is under way: not while it waits for a connection of its
// host, which others hold, but once one frees; at once when it asks after that. For a redirect's
// next hop, asked while redirected() is told, once that hop is under way too. A reply that ends
// first, at an address the rule refused, is never told.
void tst_HttpDoorTimes::aCallerIsToldOnceItsRequestIsUnderway()
{
    int directTold = 0;
    int directToldAgain = 0;
    int firstHopTold = 0;
    int nextHopTold = 0;
    int refusedTold = 0;
    bool nextHopAsked = false;
    ChainService held;
    QNetworkAccessManager network;
    const HttpDoor::Limits waiting = HttpDoor::anySite(1 << 20, HttpDoor::Times().withStall(0).withDeadline(0));
    std::vector<std::unique_ptr<QNetworkReply>> holding;
    for (int i = 0; i < HttpDoor::kMostConnectionsPerHost; ++i)
        holding.emplace_back(HttpDoor::get(&network, QNetworkRequest(held.url("/silent")), waiting));
    QTRY_COMPARE_WITH_TIMEOUT(held.totalRequests(), HttpDoor::kMostConnectionsPerHost, 10000);

    std::unique_ptr<QNetworkReply> direct(HttpDoor::get(&network, QNetworkRequest(held.url("/content/100")), waiting));
    HttpDoor::whenUnderway(direct.get(), this, [&] {
        ++directTold;
        HttpDoor::whenUnderway(direct.get(), this, [&] { ++directToldAgain; });
    });
    // From a host of its own to the held one.
    QUrl to = m_plain->url("/to");
    QUrlQuery query;
    query.addQueryItem("url", QString::fromLatin1(held.url("/content/200").toEncoded()));
    to.setQuery(query);
    std::unique_ptr<QNetworkReply> redirected(HttpDoor::get(&network, QNetworkRequest(to), waiting));
    HttpDoor::whenUnderway(redirected.get(), this, [&] { ++firstHopTold; });
    connect(redirected.get(), &QNetworkReply::redirected, this, [&] {
        nextHopAsked = true;
        HttpDoor::whenUnderway(redirected.get(), this, [&] { ++nextHopTold; });
    });
    QTRY_VERIFY_WITH_TIMEOUT(nextHopAsked, 10000);
    QCOMPARE(firstHopTold, 1);
    // What a wrong tell would have done by the time another host took its time, it has done.
    std::unique_ptr<QNetworkReply> elsewhere(HttpDoor::get(&network, QNetworkRequest(m_plain->url("/delay/500")), waiting));
    QTRY_VERIFY_WITH_TIMEOUT(elsewhere->isFinished(), 10000);
    QCOMPARE(directTold, 0);
    QCOMPARE(nextHopTold, 0);
    QVERIFY(!direct->isFinished() && !redirected->isFinished());

    // Let go, two of them free their connections.
    holding.front().reset();
    holding.back().reset();
    QTRY_VERIFY_WITH_TIMEOUT(direct->isFinished() && redirected->isFinished(), 10000);
    QVERIFY2(direct->error() == QNetworkReply::NoError, qPrintable(direct->errorString()));
    QVERIFY2(redirected->error() == QNetworkReply::NoError, qPrintable(redirected->errorString()));
    QCOMPARE(direct->readAll().size(), 100);
    QCOMPARE(redirected->readAll().size(), 200);
    QCOMPARE(directTold, 1);
    QCOMPARE(directToldAgain, 1);
    QCOMPARE(firstHopTold, 1);
    QCOMPARE(nextHopTold, 1);

    std::unique_ptr<QNetworkReply> refused(
        HttpDoor::get(&network, QNetworkRequest(QUrl("http://10.77.0.1/content/100")), HttpDoor::serviceAnswer()));
    HttpDoor::whenUnderway(refused.get(), this, [&] { ++refusedTold; });
    QTRY_VERIFY(refused->isFinished());
    QVERIFY(!HttpDoor::refusedAddress(refused.get()).isEmpty());
    QCOMPARE(refusedTold, 0);
}

QTEST_GUILESS_MAIN(tst_HttpDoorTimes)
#include "tst_httpdoortimes.moc"
