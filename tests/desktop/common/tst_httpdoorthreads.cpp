#include "chainservice.h"
#include "loopbacktls.h"
#include "tricklingdownload.h"

#include <httpdoor.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

// The threads the door's replies live on: whatever a caller does on its thread while one of its
// replies is told (a nested loop), a thread that ends while its requests run, and one that had
// ended before they came to it.
class tst_HttpDoorThreads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aNestedLoopInAHandlerLeavesTheOthersTold();
    void repliesEndingTogetherAreToldInTurns();
    void requestsOfAThreadThatEndedLetTheirHostGo();
    void aRequestMovedToAThreadThatEndsEndsWithIt_data();
    void aRequestMovedToAThreadThatEndsEndsWithIt();
    void requestsMovedToAThreadThatEndsLetTheirHostGo_data();
    void requestsMovedToAThreadThatEndsLetTheirHostGo();
    void aManagerMovedOnAndBackGoesOnOrIsTold_data();
    void aManagerMovedOnAndBackGoesOnOrIsTold();
    void threadsEndWhileOthersAsk();
};

// How the thread a manager moves to ends: after it turned its loop or without ever running one,
// later (it runs as the manager comes) or before the manager came.
// Where aManagerMovedOnAndBackGoesOnOrIsTold sends its manager.
enum class Worker { Live, StartedAfterTheMove, Ended };

enum class ThreadEnd { LaterAfterItsLoop, LaterWithoutALoop, AlreadyAfterItsLoop, AlreadyWithoutALoop, NeverStartedAndDestroyed };

namespace {

// Holds the calling thread, as a window busy with other work does, until every request the
// service was asked has had its connection closed, and the door's engine has had time to read
// the answers: whatever they bring is told together once the thread's loop turns again.
void holdUntilAnswered(const ChainService &service, int requests)
{
    QElapsedTimer held;
    held.start();
    auto answered = [&] {
        const QList<ChainService::Asked> asked = service.asked();
        int closed = 0;
        for (const ChainService::Asked &one : asked)
            closed += one.closedMs >= 0 ? 1 : 0;
        return closed >= requests;
    };
    while (!answered() && held.elapsed() < 5000)
        QThread::msleep(5);
    QThread::msleep(300);
}

// A thread that has turned its loop and ended: it ran a call queued to it.
std::unique_ptr<QThread> aThreadThatEndedAfterItsLoop()
{
    auto worker = std::make_unique<QThread>();
    worker->start();
    QObject probe;
    probe.moveToThread(worker.get());
    QMetaObject::invokeMethod(&probe, [] {}, Qt::BlockingQueuedConnection);
    worker->quit();
    return worker->wait(10000) ? std::move(worker) : nullptr;
}

// Moves object to a thread that had ended, then turns the loop of this thread once: the door sees
// the move then, as the loop of the thread that made it turns next.
void moveAndTurn(QObject *object, QThread *ended)
{
    object->moveToThread(ended);
    QCoreApplication::processEvents();
}

// The thread behind moveToAThreadThatEnds, null when it did not end or was destroyed.
std::unique_ptr<QThread> moveToAThreadThatEndsAndKeep(QObject *object, ThreadEnd ending)
{
    switch (ending) {
    case ThreadEnd::LaterAfterItsLoop: {
        auto worker = std::make_unique<QThread>();
        worker->start();
        object->moveToThread(worker.get());
        QMetaObject::invokeMethod(object, [] {}, Qt::BlockingQueuedConnection);
        worker->quit();
        return worker->wait(10000) ? std::move(worker) : nullptr;
    }
    case ThreadEnd::LaterWithoutALoop: {
        auto moved = std::make_shared<QSemaphore>();
        std::unique_ptr<QThread> worker(QThread::create([moved] { moved->acquire(); }));
        worker->start();
        object->moveToThread(worker.get());
        moved->release();
        return worker->wait(10000) ? std::move(worker) : nullptr;
    }
    case ThreadEnd::AlreadyAfterItsLoop: {
        std::unique_ptr<QThread> worker = aThreadThatEndedAfterItsLoop();
        if (worker)
            moveAndTurn(object, worker.get());
        return worker;
    }
    case ThreadEnd::AlreadyWithoutALoop: {
        std::unique_ptr<QThread> worker(QThread::create([] {}));
        worker->start();
        if (!worker->wait(10000))
            return nullptr;
        moveAndTurn(object, worker.get());
        return worker;
    }
    case ThreadEnd::NeverStartedAndDestroyed: {
        auto worker = std::make_unique<QThread>();
        moveAndTurn(object, worker.get());
        return nullptr;
    }
    }
    return nullptr;
}

// Moves object to a thread that ends as ending tells: one that turns its loop, so that what was
// posted to the object there has run, or one whose run() returns without ever running a loop,
// either once the object is there or before it comes, or one never started and destroyed once the
// object is there. False when the thread did not end; ended keeps a thread that ended.
bool moveToAThreadThatEnds(QObject *object, ThreadEnd ending, std::unique_ptr<QThread> &ended)
{
    ended = moveToAThreadThatEndsAndKeep(object, ending);
    return ended || ending == ThreadEnd::NeverStartedAndDestroyed;
}

struct ThreadRow
{
    const char *name;
    ThreadEnd ending;
};
constexpr ThreadRow kThreadRows[] = {
    {"a thread that turns its loop, then ends", ThreadEnd::LaterAfterItsLoop},
    {"a thread whose run() returns without a loop", ThreadEnd::LaterWithoutALoop},
    {"a thread that had ended after its loop", ThreadEnd::AlreadyAfterItsLoop},
    {"a thread that had ended without a loop", ThreadEnd::AlreadyWithoutALoop},
    {"a thread never started, then destroyed", ThreadEnd::NeverStartedAndDestroyed},
};

void addThreadRows()
{
    QTest::addColumn<ThreadEnd>("ending");
    for (const ThreadRow &row : kThreadRows)
        QTest::newRow(row.name) << row.ending;
}

// An upload of a device's body of bytes, read a chunk at a time on the manager's thread.
QNetworkReply *uploadFromADevice(QNetworkAccessManager *network, const QUrl &url, qint64 bytes,
                                 const HttpDoor::Limits &limits)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto *file = new QBuffer(multiPart);
    file->setData(QByteArray(bytes, 'u'));
    file->open(QIODevice::ReadOnly);
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"file\""));
    part.setBodyDevice(file);
    multiPart->append(part);
    return HttpDoor::post(network, QNetworkRequest(url), multiPart, limits);
}

HttpDoor::Limits unboundedTimes()
{
    HttpDoor::Limits unbounded;
    unbounded.stallMs = 0;
    unbounded.headersMs = 0;
    unbounded.deadlineMs = 0;
    return unbounded;
}

} // namespace

void tst_HttpDoorThreads::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
}

// Two replies end together; the one told second runs a nested loop in its handler (a modal
// notice's exec()) while a download beside them trickles a byte every 200 ms against a stall of
// 2 s: the download is told inside that loop, and ends whole there.
void tst_HttpDoorThreads::aNestedLoopInAHandlerLeavesTheOthersTold()
{
    ChainService quick;
    QNetworkAccessManager network;
    TricklingDownload download(network, 2000);
    QVERIFY(download.started());

    int told = 0;
    bool nestedRan = false;
    bool downloadEndedInside = false;
    auto onFinished = [&] {
        if (++told == 1) {
            // The first told works a while, so that the second waits for the next turn.
            keepBusy(20);
            return;
        }
        nestedRan = true;
        QEventLoop nested;
        connect(download.reply(), &QNetworkReply::finished, &nested, &QEventLoop::quit);
        QTimer::singleShot(20000, &nested, &QEventLoop::quit);
        if (!download.isFinished())
            nested.exec();
        downloadEndedInside = download.isFinished();
    };
    HttpDoor::Limits quickLimits;
    quickLimits.deadlineMs = 30000;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    for (int i = 0; i < 2; ++i) {
        replies.emplace_back(
            HttpDoor::get(&network, QNetworkRequest(quick.url(QStringLiteral("/delay/300"))), quickLimits));
        connect(replies.back().get(), &QNetworkReply::finished, this, onFinished);
    }
    QTRY_COMPARE_WITH_TIMEOUT(quick.asked().size(), 2, 10000);
    holdUntilAnswered(quick, 2);

    QTRY_VERIFY_WITH_TIMEOUT(told == 2 && download.isFinished(), 30000);
    QVERIFY(nestedRan);
    QVERIFY2(download.reply()->error() == QNetworkReply::NoError, qPrintable(download.reply()->errorString()));
    QCOMPARE(download.read().size(), TricklingDownload::kBytes);
    QVERIFY(downloadEndedInside);
    for (const auto &reply : replies)
        QCOMPARE(reply->error(), QNetworkReply::NoError);
}

// Replies that end together, each of whose handlers works a few ms: they are told a few at a time,
// in turns of the thread's loop, so that what else the thread has to do (a timer, a frame) runs
// between them, never after the sum of all they do.
void tst_HttpDoorThreads::repliesEndingTogetherAreToldInTurns()
{
    constexpr int kReplies = HttpDoor::kMostConnectionsPerHost;
    constexpr int kHandlerMs = 5;
    ChainService service;
    QNetworkAccessManager network;
    // The loop's turns, counted once the thread is let go.
    int turns = 0;
    QTimer ticker;
    ticker.setInterval(0);
    connect(&ticker, &QTimer::timeout, this, [&turns] { ++turns; });
    std::vector<int> toldInTurn;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    for (int i = 0; i < kReplies; ++i) {
        replies.emplace_back(HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/delay/500"))), HttpDoor::Limits()));
        connect(replies.back().get(), &QNetworkReply::finished, this, [&] {
            if (ticker.isActive())
                toldInTurn.push_back(turns);
            keepBusy(kHandlerMs);
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(service.asked().size(), kReplies, 10000);
    holdUntilAnswered(service, kReplies);
    ticker.start();
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(replies.begin(), replies.end(), [](const auto &r) { return r->isFinished(); }),
                             20000);
    for (const auto &reply : replies)
        QCOMPARE(reply->error(), QNetworkReply::NoError);
    // Those told together once the thread was let go (all of them, unless the machine was so slow
    // that some came before): more than a turn holds of them were told in more than one.
    const QString turnsTold = QStringLiteral("told in turns %1 to %2 of the loop")
                                  .arg(toldInTurn.empty() ? -1 : toldInTurn.front())
                                  .arg(toldInTurn.empty() ? -1 : toldInTurn.back());
    qInfo("%zu replies %s", toldInTurn.size(), qPrintable(turnsTold));
    if (toldInTurn.size() > 2)
        QVERIFY2(toldInTurn.back() > toldInTurn.front(), qPrintable(turnsTold));
}

// Worker threads each ask one host for a long answer and end while it comes, leaving their
// manager and reply behind (as a worker whose deleteLater never runs does): their requests end
// with them, so the host's connections are freed and every request of the main thread to it is
// answered.
void tst_HttpDoorThreads::requestsOfAThreadThatEndedLetTheirHostGo()
{
    // Past the bound of connections a host gets: a request held would leave the main thread none.
    constexpr int kWorkers = 12;
    ChainService service;
    // No time limit: nothing of the door's own ends the workers' requests.
    HttpDoor::Limits unbounded;
    unbounded.maxBytes = qint64(1) << 30;
    unbounded.stallMs = 0;
    unbounded.headersMs = 0;
    unbounded.deadlineMs = 0;
    QMutex mutex;
    std::vector<QNetworkAccessManager *> leftBehind;
    std::vector<std::unique_ptr<QThread>> workers;
    for (int i = 0; i < kWorkers; ++i) {
        workers.emplace_back(QThread::create([&] {
            auto *network = new QNetworkAccessManager;
            QNetworkReply *reply =
                HttpDoor::get(network, QNetworkRequest(service.url(QStringLiteral("/endless"))), unbounded);
            // The thread ends once its answer comes, or once it waited a while for a connection.
            QEventLoop loop;
            QObject::connect(reply, &QNetworkReply::readyRead, &loop, &QEventLoop::quit);
            QTimer::singleShot(2000, &loop, &QEventLoop::quit);
            loop.exec();
            QMutexLocker lock(&mutex);
            leftBehind.push_back(network);
        }));
        workers.back()->start();
    }
    for (const auto &worker : workers)
        QVERIFY(worker->wait(20000));
    auto cleanup = qScopeGuard([&] { qDeleteAll(leftBehind); });

    QNetworkAccessManager network;
    HttpDoor::Limits limits;
    limits.deadlineMs = 10000;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    for (int i = 0; i < kWorkers; ++i)
        replies.emplace_back(
            HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/1000"))), limits));
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(replies.begin(), replies.end(), [](const auto &r) { return r->isFinished(); }),
                             20000);
    for (const auto &reply : replies) {
        QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
        QCOMPARE(reply->readAll().size(), 1000);
    }
    // Every connection a worker's request had is closed.
    auto workersHoldNone = [&] {
        for (const ChainService::Asked &asked : service.asked()) {
            if (asked.path == QLatin1String("/endless") && asked.closedMs < 0)
                return false;
        }
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(workersHoldNone(), 10000);
}

void tst_HttpDoorThreads::aRequestMovedToAThreadThatEndsEndsWithIt_data()
{
    addThreadRows();
}

// A request waiting for one of its host's connections, told nothing yet, goes with its manager to
// a worker thread that then ends, or had ended: it ends with that thread, and is never sent once a
// connection frees.
void tst_HttpDoorThreads::aRequestMovedToAThreadThatEndsEndsWithIt()
{
    QFETCH(ThreadEnd, ending);
    ChainService service;
    const HttpDoor::Limits unbounded = unboundedTimes();
    QNetworkAccessManager network;
    // Every connection the host gets, held by a request never answered.
    std::vector<std::unique_ptr<QNetworkReply>> held;
    for (int i = 0; i < HttpDoor::kMostConnectionsPerHost; ++i)
        held.emplace_back(HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/silent"))), unbounded));
    QTRY_COMPARE_WITH_TIMEOUT(service.requests(QStringLiteral("/silent")), HttpDoor::kMostConnectionsPerHost, 10000);

    auto *moving = new QNetworkAccessManager;
    QNetworkReply *waiting = HttpDoor::get(moving, QNetworkRequest(service.url(QStringLiteral("/moved"))), unbounded);
    // Its hop has started (a child of the manager beside the reply), and waits for a connection.
    QTRY_VERIFY(moving->children().size() > 1);
    QVERIFY(!waiting->isFinished());
    std::unique_ptr<QThread> ended;
    QVERIFY(moveToAThreadThatEnds(moving, ending, ended));
    auto cleanup = qScopeGuard([moving] { delete moving; });

    // Connections free; a request asked after the moved one is answered.
    held.clear();
    std::unique_ptr<QNetworkReply> later(
        HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/10"))), HttpDoor::Limits()));
    QTRY_VERIFY_WITH_TIMEOUT(later->isFinished(), 10000);
    QVERIFY2(later->error() == QNetworkReply::NoError, qPrintable(later->errorString()));
    QCOMPARE(service.requests(QStringLiteral("/moved")), 0);
}

void tst_HttpDoorThreads::requestsMovedToAThreadThatEndsLetTheirHostGo_data()
{
    QTest::addColumn<ThreadEnd>("ending");
    QTest::addColumn<bool>("uploads");
    for (const ThreadRow &row : kThreadRows)
        QTest::newRow(qPrintable(QStringLiteral("GETs, %1").arg(QLatin1String(row.name)))) << row.ending << false;
    // Moved as their connections open, their bodies read on the manager's thread a chunk at a time.
    QTest::newRow("uploads, a thread that had ended after its loop") << ThreadEnd::AlreadyAfterItsLoop << true;
    QTest::newRow("uploads, a thread that had ended without a loop") << ThreadEnd::AlreadyWithoutALoop << true;
}

// A manager whose requests hold every connection its host gets goes to a worker thread that then
// ends, or had ended already, whether or not it ever turned its loop: its requests end with the
// thread, or at once, their connections close, and the main thread's requests to that host are
// answered.
void tst_HttpDoorThreads::requestsMovedToAThreadThatEndsLetTheirHostGo()
{
    QFETCH(ThreadEnd, ending);
    QFETCH(bool, uploads);
    constexpr int kMoved = HttpDoor::kMostConnectionsPerHost;
    // Uploads over TLS: many bodies encrypted and read at once, as an application sends them.
    ChainService service(uploads);
    const HttpDoor::Limits unbounded = unboundedTimes();
    auto *moving = new QNetworkAccessManager;
    auto cleanup = qScopeGuard([moving] { delete moving; });
    for (int i = 0; i < kMoved; ++i) {
        if (uploads)
            uploadFromADevice(moving, service.url(QStringLiteral("/silent")), 8 << 20, unbounded);
        else
            HttpDoor::get(moving, QNetworkRequest(service.url(QStringLiteral("/silent"))), unbounded);
    }
    if (uploads) {
        // Every hop has started (a child of the manager beside its reply): the uploads move before
        // their bodies are sent, some before their connections are up.
        auto hopsStarted = [moving] {
            int started = 0;
            for (QObject *child : moving->children())
                started += !qobject_cast<QNetworkReply *>(child) && child != static_cast<QObject *>(moving->cookieJar()) ? 1 : 0;
            return started;
        };
        QTRY_COMPARE(hopsStarted(), kMoved);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(service.requests(QStringLiteral("/silent")), kMoved, 10000);
    }
    std::unique_ptr<QThread> ended;
    QVERIFY(moveToAThreadThatEnds(moving, ending, ended));

    QNetworkAccessManager network;
    HttpDoor::Limits limits;
    limits.deadlineMs = 10000;
    std::vector<std::unique_ptr<QNetworkReply>> replies;
    for (int i = 0; i < kMoved + 2; ++i)
        replies.emplace_back(
            HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/10"))), limits));
    QTRY_VERIFY_WITH_TIMEOUT(std::all_of(replies.begin(), replies.end(), [](const auto &r) { return r->isFinished(); }),
                             20000);
    for (const auto &reply : replies)
        QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
    // The service wrote nothing to a moved request's connection: each was closed by the door. An
    // upload may have been moved before its connection opened (its TLS handshake takes a while on a
    // busy machine), and its first connection to a host that agreed to no protocol closed before
    // the move, to ask again on one that offers HTTP/2: every connection beside those of the
    // answered requests was closed by the door.
    if (uploads)
        QTRY_COMPARE_WITH_TIMEOUT(service.closedByClient(), service.acceptedConnections() - int(replies.size()), 10000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(service.closedByClient(), kMoved, 10000);
}

void tst_HttpDoorThreads::aManagerMovedOnAndBackGoesOnOrIsTold_data()
{
    QTest::addColumn<Worker>("worker");
    QTest::newRow("to a live thread and back") << Worker::Live;
    QTest::newRow("to a thread not yet started, which then starts, and back") << Worker::StartedAfterTheMove;
    QTest::newRow("to a thread that had ended, started again, and back") << Worker::Ended;
}

// A manager with an upload under way goes to a worker thread and comes back to the main thread.
// To a live worker, or one that starts only once the manager is there, the upload goes on (its
// body read on whichever thread holds the manager) and is answered. To a worker that had ended, it ends at once; should that worker run again, the
// reply is told it ended there, and is finished back on the main thread.
void tst_HttpDoorThreads::aManagerMovedOnAndBackGoesOnOrIsTold()
{
    QFETCH(Worker, worker);
    const bool toAThreadThatEnded = worker == Worker::Ended;
    ChainService service;
    auto *moving = new QNetworkAccessManager;
    auto cleanup = qScopeGuard([moving] { delete moving; });
    // Its body goes only once the service has waited a while: the move comes first.
    QNetworkReply *reply =
        uploadFromADevice(moving, service.url(QStringLiteral("/slow-upload/500")), 8 << 20, unboundedTimes());
    QTRY_VERIFY(moving->children().size() > 1);
    // The upload has its connection before the move (on a busy machine the door may not have
    // opened it yet), so that the door's letting it go is seen by the service.
    QTRY_VERIFY_WITH_TIMEOUT(service.acceptedConnections() >= 1, 10000);
    std::unique_ptr<QThread> thread;
    if (toAThreadThatEnded) {
        thread = aThreadThatEndedAfterItsLoop();
        QVERIFY(thread);
    } else {
        thread = std::make_unique<QThread>();
        if (worker == Worker::Live)
            thread->start();
    }
    moving->moveToThread(thread.get());
    if (toAThreadThatEnded) {
        // The door let its connection go at once.
        QTRY_COMPARE_WITH_TIMEOUT(service.closedByClient(), 1, 10000);
    }
    if (worker != Worker::Live) {
        // The moving thread's loop turns, and the door sees the move, before the thread starts.
        QCoreApplication::processEvents();
        thread->start();
    }
    QThread *mainThread = QThread::currentThread();
    QMetaObject::invokeMethod(moving, [moving, mainThread] { moving->moveToThread(mainThread); },
                              Qt::BlockingQueuedConnection);
    thread->quit();
    QVERIFY(thread->wait(10000));

    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
    if (toAThreadThatEnded) {
        QCOMPARE(reply->error(), QNetworkReply::OperationCanceledError);
        QCOMPARE(service.requests(QStringLiteral("/slow-upload/500")), 0);
    } else {
        QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
        QCOMPARE(reply->readAll(), QByteArray("done"));
    }
}

// Threads that start and end requests, and end with some still under way, all at once: the door's
// table of the hops alive, which each ending thread walks, is changed by all of them together. Each
// left-behind request ends with its thread, and the door goes on answering.
void tst_HttpDoorThreads::threadsEndWhileOthersAsk()
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 4;
    constexpr int kAsked = 12;
    ChainService service;
    const HttpDoor::Limits unbounded = unboundedTimes();
    QMutex mutex;
    std::vector<std::unique_ptr<QNetworkAccessManager>> leftBehind;
    auto cleanup = qScopeGuard([&] { leftBehind.clear(); });
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<QThread>> workers;
        for (int i = 0; i < kThreads; ++i) {
            workers.emplace_back(QThread::create([&] {
                auto network = std::make_unique<QNetworkAccessManager>();
                for (int asked = 0; asked < kAsked; ++asked) {
                    std::unique_ptr<QNetworkReply> ended(
                        HttpDoor::get(network.get(), QNetworkRequest(service.url(QStringLiteral("/silent"))), unbounded));
                    // Left to end with the thread.
                    HttpDoor::get(network.get(), QNetworkRequest(service.url(QStringLiteral("/silent"))), unbounded);
                    // Their hops start.
                    QCoreApplication::processEvents();
                }
                QMutexLocker lock(&mutex);
                leftBehind.push_back(std::move(network));
            }));
            workers.back()->start();
        }
        for (const auto &worker : workers)
            QVERIFY(worker->wait(30000));
    }
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/10"))), HttpDoor::Limits()));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
}

QTEST_GUILESS_MAIN(tst_HttpDoorThreads)
#include "tst_httpdoorthreads.moc"
