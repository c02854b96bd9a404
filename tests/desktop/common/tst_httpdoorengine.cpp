#include "../tavelodeck/ownrun.h"
#include "chainservice.h"

#include <httpdoor.h>
#include <httpdoor/engine.h>
#include <httpdoor/multipartbody.h>
#include <httpdoor/policy.h>

#include <QDir>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>

Q_DECLARE_METATYPE(HttpDoor::Rule)

namespace {

// Whether this process has a thread of that name.
bool hasThread(const QByteArray &name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            return true;
    }
    return false;
}

// Run as the application's end has run the routines registered after it: the engine's is one.
void failIfTheEngineRuns()
{
    if (!hasThread("door engine"))
        return;
    std::fprintf(stderr, "FAIL: the door's engine still runs once the application has ended\n");
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

// The door's parts that no loopback peer shows: the policy's table, the multipart body held to
// the Qt it was built for, a manager that moves to another thread, and the
// engine's end.
class tst_HttpDoorEngine : public QObject
{
    Q_OBJECT
private slots:
    void hopsTheRulesAllow_data();
    void hopsTheRulesAllow();
    void whatTravelsPastTheFirstOrigin_data();
    void whatTravelsPastTheFirstOrigin();
    void whatARedirectAsksNext_data();
    void whatARedirectAsksNext();
    void requestKeysAndJoinedHeaders();
    void aMultipartBodyIsReadOnlyOnItsQt();
    void aManagerMovedToAnotherThreadKeepsWorking();
    void aReplyOutlivingTheEngineEndsWithAnError();
    void anAnswerWholeBeforeTheEngineStopsStaysWhole();
    void theEngineEndsWithTheApplication();
};

void tst_HttpDoorEngine::hopsTheRulesAllow_data()
{
    QTest::addColumn<HttpDoor::Rule>("rule");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("allowed");
    using R = HttpDoor::Rule;
    QTest::newRow("service over https") << R::ServiceOrigin << "https://api.example.com/x" << "" << true;
    QTest::newRow("service over plain http") << R::ServiceOrigin << "http://api.example.com/x" << "" << false;
    QTest::newRow("service on loopback, plain") << R::ServiceOrigin << "http://127.0.0.1:8080/x" << "" << true;
    QTest::newRow("loopback only, elsewhere") << R::LoopbackOnly << "https://example.com/" << "" << false;
    QTest::newRow("loopback only, ::1") << R::LoopbackOnly << "http://[::1]:99/" << "" << true;
    QTest::newRow("device, first hop anywhere") << R::LanDevice << "http://192.168.1.9/" << "" << true;
    QTest::newRow("device, to its own host") << R::LanDevice << "http://192.168.1.9/b" << "http://192.168.1.9/a"
                                            << true;
    QTest::newRow("device, to another host") << R::LanDevice << "http://192.168.1.8/" << "http://192.168.1.9/"
                                            << false;
    QTest::newRow("any site, https to http") << R::AnySite << "http://example.com/" << "https://example.com/"
                                            << false;
    QTest::newRow("any site, http to https") << R::AnySite << "https://example.com/" << "http://example.com/"
                                            << true;
    QTest::newRow("no host") << R::AnySite << "http:///x" << "" << false;
    QTest::newRow("another scheme") << R::AnySite << "ftp://example.com/" << "" << false;
}

void tst_HttpDoorEngine::hopsTheRulesAllow()
{
    QFETCH(HttpDoor::Rule, rule);
    QFETCH(QString, target);
    QFETCH(QString, from);
    QFETCH(bool, allowed);
    QCOMPARE(HttpDoor::allows(rule, QUrl(target), from.isEmpty() ? QUrl() : QUrl(from)), allowed);
}

void tst_HttpDoorEngine::whatTravelsPastTheFirstOrigin_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("leftFirstOrigin");
    QTest::addColumn<bool>("uploads");
    QTest::addColumn<bool>("travels");
    QTest::newRow("a token at home") << QByteArray("Authorization") << false << false << true;
    QTest::newRow("a token abroad") << QByteArray("Authorization") << true << false << false;
    QTest::newRow("a serial abroad") << QByteArray("X-Device-Serial") << true << false << false;
    QTest::newRow("a cookie abroad") << QByteArray("Cookie") << true << false << false;
    QTest::newRow("the agent abroad") << QByteArray("user-agent") << true << false << true;
    QTest::newRow("accept abroad") << QByteArray("Accept") << true << false << true;
    QTest::newRow("a content type abroad with a body") << QByteArray("Content-Type") << true << true << true;
    QTest::newRow("a content type abroad without one") << QByteArray("Content-Type") << true << false << false;
    QTest::newRow("the caller's encoding") << QByteArray("Accept-Encoding") << false << false << false;
    QTest::newRow("the caller's length") << QByteArray("Content-Length") << false << true << false;
    QTest::newRow("the caller's host") << QByteArray("Host") << false << false << false;
}

void tst_HttpDoorEngine::whatTravelsPastTheFirstOrigin()
{
    QFETCH(QByteArray, name);
    QFETCH(bool, leftFirstOrigin);
    QFETCH(bool, uploads);
    QFETCH(bool, travels);
    QCOMPARE(DoorPolicy::travels(name, leftFirstOrigin, uploads), travels);
    // The jar's cookies stay at home, and never join a cookie the caller set.
    QVERIFY(DoorPolicy::sendsJarCookies(false, false, true));
    QVERIFY(!DoorPolicy::sendsJarCookies(true, false, true));
    QVERIFY(!DoorPolicy::sendsJarCookies(false, true, true));
    QVERIFY(!DoorPolicy::sendsJarCookies(false, false, false));
}

void tst_HttpDoorEngine::whatARedirectAsksNext_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("verb");
    QTest::addColumn<QByteArray>("next");
    QTest::addColumn<bool>("fetchesResult");
    QTest::newRow("303 of a POST") << 303 << QByteArray("POST") << QByteArray("GET") << true;
    QTest::newRow("303 of a PUT") << 303 << QByteArray("PUT") << QByteArray("GET") << true;
    QTest::newRow("303 of a HEAD") << 303 << QByteArray("HEAD") << QByteArray("HEAD") << false;
    QTest::newRow("302 of a POST") << 302 << QByteArray("POST") << QByteArray("GET") << true;
    QTest::newRow("301 of a PUT") << 301 << QByteArray("PUT") << QByteArray("PUT") << false;
    QTest::newRow("307 of a POST") << 307 << QByteArray("POST") << QByteArray("POST") << false;
    QTest::newRow("308 of a GET") << 308 << QByteArray("GET") << QByteArray("GET") << false;
}

void tst_HttpDoorEngine::whatARedirectAsksNext()
{
    QFETCH(int, status);
    QFETCH(QByteArray, verb);
    QFETCH(QByteArray, next);
    QFETCH(bool, fetchesResult);
    QVERIFY(DoorPolicy::isFollowedRedirect(status));
    const DoorPolicy::NextHop hop = DoorPolicy::nextHop(status, verb);
    QCOMPARE(hop.verb, next);
    QCOMPARE(hop.fetchesResult, fetchesResult);
}

void tst_HttpDoorEngine::requestKeysAndJoinedHeaders()
{
    using DoorPolicy::requestKey;
    const QUrl a(QStringLiteral("https://example.com/a#top"));
    const QUrl b(QStringLiteral("https://example.com/a"));
    // A fragment never reaches the service: the same request.
    QCOMPARE(requestKey("GET", a, ""), requestKey("GET", b, ""));
    QVERIFY(requestKey("GET", b, "") != requestKey("POST", b, ""));
    QVERIFY(requestKey("GET", b, "") != requestKey("GET", b, "session=1"));

    const QList<QPair<QByteArray, QByteArray>> joined = DoorPolicy::joined(
        {{"Set-Cookie", "a=1; Expires=Wed, 21 Oct 2037 07:28:00 GMT"}, {"Vary", "Accept"}, {"set-cookie", "b=2"},
         {"vary", "Origin"}});
    QCOMPARE(joined.size(), 2);
    QCOMPARE(joined.at(0).first, QByteArray("Set-Cookie"));
    QCOMPARE(joined.at(0).second, QByteArray("a=1; Expires=Wed, 21 Oct 2037 07:28:00 GMT\nb=2"));
    QCOMPARE(joined.at(1), qMakePair(QByteArray("Vary"), QByteArray("Accept, Origin")));
}

// The body of a multipart upload is read through Qt's private layout only on the Qt it was
// built against; on another one the upload is refused with words that say why.
void tst_HttpDoorEngine::aMultipartBodyIsReadOnlyOnItsQt()
{
    QHttpMultiPart multiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"log\""));
    part.setBody("lines of a log");
    multiPart.append(part);

    const MultipartBody::Body same = MultipartBody::open(&multiPart, QT_VERSION_STR);
    QVERIFY(same.error.isEmpty());
    QVERIFY(same.device);
    const QByteArray bytes = same.device->readAll();
    QVERIFY2(bytes.contains("lines of a log") && bytes.contains(multiPart.boundary()), bytes.constData());

    for (const char *other : {"6.99.0", "", static_cast<const char *>(nullptr)}) {
        const MultipartBody::Body refused = MultipartBody::open(&multiPart, other);
        QVERIFY(!refused.device);
        QVERIFY2(refused.error.contains(QLatin1String("built for Qt " QT_VERSION_STR)), qPrintable(refused.error));
    }
}

// The engine and the reply keep their timers as children: a manager moved to another thread
// after its first request takes them along, and its next request succeeds there.
void tst_HttpDoorEngine::aManagerMovedToAnotherThreadKeepsWorking()
{
    ChainService service;
    auto *network = new QNetworkAccessManager;
    {
        std::unique_ptr<QNetworkReply> first(
            HttpDoor::get(network, QNetworkRequest(service.url(QStringLiteral("/content/100"))), HttpDoor::Limits()));
        QSignalSpy finished(first.get(), &QNetworkReply::finished);
        QVERIFY(finished.wait(10000));
        QCOMPARE(first->error(), QNetworkReply::NoError);
    }

    QThread worker;
    worker.start();
    network->moveToThread(&worker);
    std::atomic<int> error{-1};
    std::atomic<qint64> bytes{-1};
    const QUrl url = service.url(QStringLiteral("/content/2000"));
    QMetaObject::invokeMethod(network, [network, url, &error, &bytes] {
        HttpDoor::Limits limits;
        limits.stallMs = 5000;
        limits.deadlineMs = 8000;
        QNetworkReply *reply = HttpDoor::get(network, QNetworkRequest(url), limits);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &error, &bytes] {
            bytes = reply->readAll().size();
            error = int(reply->error());
            reply->deleteLater();
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(error >= 0, 15000);
    QCOMPARE(error.load(), int(QNetworkReply::NoError));
    QCOMPARE(bytes.load(), qint64(2000));
    QMetaObject::invokeMethod(network, [network] { delete network; }, Qt::BlockingQueuedConnection);
    worker.quit();
    QVERIFY(worker.wait(10000));
}

// The engine ends as the application does (or when told): a reply still waiting ends with an
// error, neither waiting on for ever nor touching what is gone, and a request asked after a stop
// runs on an engine of its own.
void tst_HttpDoorEngine::aReplyOutlivingTheEngineEndsWithAnError()
{
    ChainService service;
    QNetworkAccessManager network;
    HttpDoor::Limits waitsForEver;
    waitsForEver.stallMs = 0;
    waitsForEver.headersMs = 0;
    waitsForEver.deadlineMs = 0;
    std::unique_ptr<QNetworkReply> waiting(
        HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/silent"))), waitsForEver));
    QTRY_COMPARE_WITH_TIMEOUT(service.requests(QStringLiteral("/silent")), 1, 10000);
    Engine::stop();
    QTRY_VERIFY_WITH_TIMEOUT(waiting->isFinished(), 5000);
    QCOMPARE(waiting->error(), QNetworkReply::OperationCanceledError);
    QVERIFY(!HttpDoor::isStalled(waiting.get()) && !HttpDoor::isPastDeadline(waiting.get()));
    // Its connection went with the engine.
    QTRY_VERIFY_WITH_TIMEOUT(service.asked().first().closedMs >= 0, 5000);

    std::unique_ptr<QNetworkReply> next(
        HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/100"))), HttpDoor::Limits()));
    QSignalSpy finished(next.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
    QCOMPARE(next->readAll().size(), 100);
}

// An answer that came whole before the engine stopped is whole, though its reply's thread, busy
// meanwhile, looks only after the stop: of the two ends told before it looks, the first stands.
void tst_HttpDoorEngine::anAnswerWholeBeforeTheEngineStopsStaysWhole()
{
    ChainService service;
    // The reply's thread, and what holds it busy; let go and ended however the test ends.
    struct Worker
    {
        QThread thread;
        QNetworkAccessManager *network = new QNetworkAccessManager;
        QSemaphore busy;
        QSemaphore goOn;
        ~Worker()
        {
            goOn.release();
            QMetaObject::invokeMethod(network, [this] { delete network; }, Qt::BlockingQueuedConnection);
            thread.quit();
            thread.wait(10000);
        }
    } worker;
    worker.thread.start();
    worker.network->moveToThread(&worker.thread);
    std::atomic<int> error{-1};
    QByteArray body;
    const QString path = QStringLiteral("/delay/1000");
    const QUrl url = service.url(path);
    QNetworkAccessManager *network = worker.network;
    QMetaObject::invokeMethod(network, [network, url, &error, &body] {
        QNetworkReply *reply = HttpDoor::get(network, QNetworkRequest(url), HttpDoor::Limits());
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, &error, &body] {
            body = reply->readAll();
            error = int(reply->error());
            reply->deleteLater();
        });
    });
    QTRY_COMPARE_WITH_TIMEOUT(service.requests(path), 1, 10000);
    const qint64 sentBefore = service.sent();
    // The reply's thread is busy until told; the answer comes a second after it was asked.
    std::atomic<bool> answeredBeforeBusy{false};
    QMetaObject::invokeMethod(network, [&] {
        answeredBeforeBusy = error >= 0;
        worker.busy.release();
        worker.goOn.acquire();
    });
    worker.busy.acquire();
    QVERIFY2(!answeredBeforeBusy, "the answer was told before the reply's thread was busy");
    QTRY_VERIFY_WITH_TIMEOUT(service.sent() > sentBefore, 10000);
    // The engine has read the answer and ended the transfer once its loop has turned a few times.
    for (int turn = 0; turn < 5; ++turn) {
        std::atomic<bool> turned{false};
        QVERIFY(Engine::post([&turned](Engine *) { turned = true; }, Engine::OnlyIfRunning));
        QTRY_VERIFY_WITH_TIMEOUT(turned, 5000);
    }
    Engine::stop();
    worker.goOn.release();
    QTRY_VERIFY_WITH_TIMEOUT(error >= 0, 10000);
    QCOMPARE(error.load(), int(QNetworkReply::NoError));
    QCOMPARE(body, QByteArray("done"));
}

// No caller stops the engine: the application's end does, its thread ending with it.
void tst_HttpDoorEngine::theEngineEndsWithTheApplication()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    // Before the first request: the application's end runs what was registered last first.
    qAddPostRoutine(failIfTheEngineRuns);
    ChainService service;
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/100"))), HttpDoor::Limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(reply->error(), QNetworkReply::NoError);
    QVERIFY(hasThread("door engine"));
    // As curl's and OpenSSL's state of a thread, ended after the thread's own function returns:
    // the application's end waits for that too.
    struct SlowToEnd
    {
        ~SlowToEnd() { QThread::msleep(300); }
    };
    QSemaphore held;
    QVERIFY(Engine::post([&held](Engine *) {
        static thread_local SlowToEnd state;
        (void)&state;
        held.release();
    }));
    QVERIFY(held.tryAcquire(1, 10000));
}

QTEST_GUILESS_MAIN(tst_HttpDoorEngine)
#include "tst_httpdoorengine.moc"
