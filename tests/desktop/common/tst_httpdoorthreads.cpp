#include "chainservice.h"
#include "tricklingdownload.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <memory>
#include <vector>

// The threads the door's replies live on: whatever a caller does on its thread while one of its
// replies is told (a nested loop), and a thread that ends while its requests run.
class tst_HttpDoorThreads : public QObject
{
    Q_OBJECT
private slots:
    void aNestedLoopInAHandlerLeavesTheOthersTold();
    void requestsOfAThreadThatEndedLetTheirHostGo();
    void aRequestMovedToAThreadThatEndsEndsWithIt();
};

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

} // namespace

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

// A request waiting for one of its host's connections, told nothing yet, goes with its manager to
// a worker thread that then ends: it ends with that thread, and is never sent once a connection
// frees.
void tst_HttpDoorThreads::aRequestMovedToAThreadThatEndsEndsWithIt()
{
    ChainService service;
    HttpDoor::Limits unbounded;
    unbounded.stallMs = 0;
    unbounded.headersMs = 0;
    unbounded.deadlineMs = 0;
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
    QThread worker;
    worker.start();
    moving->moveToThread(&worker);
    // What was posted to the manager's objects before the call below has run on the worker.
    QMetaObject::invokeMethod(moving, [] {}, Qt::BlockingQueuedConnection);
    worker.quit();
    QVERIFY(worker.wait(10000));
    auto cleanup = qScopeGuard([moving] { delete moving; });

    // Connections free; a request asked after the moved one is answered.
    held.clear();
    std::unique_ptr<QNetworkReply> later(
        HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/10"))), HttpDoor::Limits()));
    QTRY_VERIFY_WITH_TIMEOUT(later->isFinished(), 10000);
    QVERIFY2(later->error() == QNetworkReply::NoError, qPrintable(later->errorString()));
    QCOMPARE(service.requests(QStringLiteral("/moved")), 0);
}

QTEST_GUILESS_MAIN(tst_HttpDoorThreads)
#include "tst_httpdoorthreads.moc"
