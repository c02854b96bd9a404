#include "chainservice.h"

#include <httpdoor.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <atomic>
#include <memory>
#include <utility>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
// How long a handler's question stays open: the whole answer comes meanwhile, on busy cores too.
constexpr int kAskedMs = 1000;

// What a reply's own handler runs besides reading, as callers of the program do.
enum class Handler {
    // The first readyRead runs a loop for a second, or until the reply ends (a notice the user
    // answers later): the rest of the answer and its end come meanwhile.
    ReadyReadNestedOnce,
    // Every third readyRead runs a short nested loop (a save that waits on another object).
    ReadyReadNestedEveryThird,
    // metaDataChanged asks "overwrite?" in a loop of its own, as long.
    MetaDataChangedNested,
    // Every downloadProgress processes the events, as a modal QProgressDialog::setValue does.
    DownloadProgressProcessesEvents,
    // redirected runs a nested loop before the next hop is asked.
    RedirectedNested,
    // finished runs a nested loop before it reads the rest.
    FinishedNested,
};

enum class Client { Door, Qt };

// Word i of the body is i, little-endian: a byte missing, told twice or out of its place shows
// in the first word that differs.
QByteArray pattern(qint64 bytes)
{
    QByteArray body(bytes, Qt::Uninitialized);
    for (qint64 word = 0; word < bytes / 4; ++word)
        qToLittleEndian(quint32(word), body.data() + word * 4);
    return body;
}

// Where got leaves the pattern of expected, to the word; empty when it does not.
QString firstDifference(const QByteArray &got, const QByteArray &expected)
{
    const qint64 words = qMin(got.size(), expected.size()) / 4;
    for (qint64 word = 0; word < words; ++word) {
        const quint32 read = qFromLittleEndian<quint32>(got.constData() + word * 4);
        if (read != quint32(word))
            return QStringLiteral("out of order from byte %1 (word %2 reads 0x%3); %4 bytes read of %5")
                .arg(word * 4)
                .arg(word)
                .arg(read, 8, 16, QLatin1Char('0'))
                .arg(got.size())
                .arg(expected.size());
    }
    if (got.size() != expected.size())
        return QStringLiteral("%1 bytes read of %2, in order").arg(got.size()).arg(expected.size());
    return QString();
}

// Runs the calling thread's events until reply ends, for at most ms.
void nestedLoopUntilFinished(QNetworkReply *reply, int ms)
{
    if (reply->isFinished())
        return;
    QEventLoop nested;
    QObject::connect(reply, &QNetworkReply::finished, &nested, &QEventLoop::quit);
    QTimer::singleShot(ms, &nested, &QEventLoop::quit);
    nested.exec();
}

void nestedLoopFor(int ms)
{
    QEventLoop nested;
    QTimer::singleShot(ms, &nested, &QEventLoop::quit);
    nested.exec();
}

// What a caller saw of one reply: every byte in the order read, and what came after finished.
struct Seen
{
    QByteArray bytes;
    int finished = 0;
    // Bytes read and readable once finished was emitted.
    qint64 atFinished = -1;
    int readyReadAfterFinished = 0;
    qint64 bytesAfterFinished = 0;
    int redirects = 0;
    // Handlers of the reply running now, and whether finished came while one ran.
    int running = 0;
    bool finishedInsideAHandler = false;
    // Each downloadProgress's bytes received, and whether one told more than the caller could read.
    QList<qint64> progress;
    bool progressAheadOfTheBytes = false;
    qint64 progressTotal = 0;
};

// Counts a handler of the reply as running for as long as it lives.
struct Running
{
    explicit Running(Seen &seen) : seen(seen) { ++seen.running; }
    ~Running() { --seen.running; }
    Seen &seen;
};

// Keeps each downloadProgress of reply in seen.
void recordProgress(QNetworkReply *reply, Seen &seen)
{
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [=, &seen](qint64 received, qint64 total) {
        seen.progress.append(received);
        seen.progressTotal = total;
        seen.progressAheadOfTheBytes =
            seen.progressAheadOfTheBytes || received > seen.bytes.size() + reply->bytesAvailable();
    });
}

// Where the door's progress of a whole answer of bytes went wrong; empty when it did not. It tells
// bytes the caller can read, each total once and never less than the last, up to the whole
// answer. (Qt's client tells its last total again with its end.)
QString progressFault(const Seen &seen, qint64 bytes)
{
    if (seen.progressAheadOfTheBytes)
        return QStringLiteral("downloadProgress told bytes the reply did not hold");
    if (seen.progress.isEmpty() || seen.progress.last() != bytes || seen.progressTotal != bytes)
        return QStringLiteral("the last downloadProgress told %1 of %2 bytes")
            .arg(seen.progress.isEmpty() ? -1 : seen.progress.last())
            .arg(seen.progressTotal);
    for (qsizetype i = 1; i < seen.progress.size(); ++i) {
        if (seen.progress.at(i) <= seen.progress.at(i - 1))
            return QStringLiteral("downloadProgress %1 told %2 bytes after %3")
                .arg(i)
                .arg(seen.progress.at(i))
                .arg(seen.progress.at(i - 1));
    }
    return QString();
}

// Reads reply at each readyRead, as most callers do, and runs handler's own work beside.
void watch(QNetworkReply *reply, Handler handler, Seen &seen)
{
    auto readyReads = std::make_shared<int>(0);
    auto nestedOnce = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [=, &seen] {
        const Running running(seen);
        if (seen.finished > 0)
            ++seen.readyReadAfterFinished;
        const QByteArray read = reply->readAll();
        if (seen.finished > 0)
            seen.bytesAfterFinished += read.size();
        seen.bytes += read;
        ++*readyReads;
        if (handler == Handler::ReadyReadNestedOnce && !*nestedOnce) {
            *nestedOnce = true;
            nestedLoopUntilFinished(reply, kAskedMs);
        } else if (handler == Handler::ReadyReadNestedEveryThird && *readyReads % 3 == 0) {
            nestedLoopFor(5);
        }
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [=, &seen] {
        const Running running(seen);
        if (handler == Handler::MetaDataChangedNested)
            nestedLoopUntilFinished(reply, kAskedMs);
    });
    recordProgress(reply, seen);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [=, &seen] {
        const Running running(seen);
        if (handler == Handler::DownloadProgressProcessesEvents)
            QCoreApplication::processEvents();
    });
    QObject::connect(reply, &QNetworkReply::redirected, reply, [=, &seen] {
        const Running running(seen);
        ++seen.redirects;
        if (handler == Handler::RedirectedNested)
            nestedLoopFor(300);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [=, &seen] {
        seen.finishedInsideAHandler = seen.finishedInsideAHandler || seen.running > 0;
        const Running running(seen);
        ++seen.finished;
        seen.atFinished = seen.bytes.size() + reply->bytesAvailable();
        if (handler == Handler::FinishedNested)
            nestedLoopFor(300);
        seen.bytes += reply->readAll();
    });
}

// Which handler of a reply waits in a loop of its own for the reply's end.
enum class Waiter {
    // The first readyRead, until finished.
    ReadyRead,
    // metaDataChanged, until finished.
    MetaDataChanged,
    // The first downloadProgress, until finished.
    DownloadProgress,
    // Every readyRead runs a loop of 30 ms, whatever comes meanwhile.
    EveryReadyReadFor30Ms,
    // The first readyRead runs a loop of three seconds, longer than the reply's stall or deadline.
    ReadyReadFor3s,
};

// What the caller does once the reply has ended.
enum class AtEnd {
    ReadsTheRest,
    // Reads the rest and deletes the reply once control is back in the loop that told it, as Qt's
    // documentation asks: that loop may be one that a handler of the reply still runs.
    ReadsAndDeletesLater,
};

// A caller's view of a reply whose handler waits in a loop: how the loop ended and how deep the
// reply's readyReads were nested.
struct Waited
{
    Seen seen;
    int readyReads = 0;
    int readyReadsRunning = 0;
    int deepestReadyRead = 0;
    // From the start of the first waiting loop to finished; -1 before finished.
    qint64 loopToFinishedMs = -1;
    // The first waiting loop ended because the reply ended (not at its cap).
    bool loopEndedAtFinished = false;
    // A readyRead handler's loop returned to find the reply deleted.
    bool deletedUnderAHandler = false;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    bool stalled = false;
    bool pastDeadline = false;
};

// Runs reply as the caller of waiter does; a waiting loop ends at finished or at capMs.
void waitInHandler(const QPointer<QNetworkReply> &reply, Waiter waiter, AtEnd atEnd, int capMs, Waited &waited)
{
    auto loopClock = std::make_shared<QElapsedTimer>();
    auto waitOnce = std::make_shared<bool>(false);
    // Runs the first waiting loop, and a loop of ms in any later call when ms > 0.
    auto loop = [=, &waited](int ms) {
        if (ms > 0 && !std::exchange(*waitOnce, true)) {
            loopClock->start();
            nestedLoopFor(ms);
            return;
        }
        if (ms > 0) {
            nestedLoopFor(ms);
            return;
        }
        if (std::exchange(*waitOnce, true) || !reply || reply->isFinished())
            return;
        loopClock->start();
        nestedLoopUntilFinished(reply, capMs);
        waited.loopEndedAtFinished = waited.seen.finished > 0 && loopClock->elapsed() < capMs;
    };
    Seen &seen = waited.seen;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [=, &waited, &seen] {
        const Running running(seen);
        ++waited.readyReads;
        ++waited.readyReadsRunning;
        waited.deepestReadyRead = qMax(waited.deepestReadyRead, waited.readyReadsRunning);
        if (seen.finished > 0)
            ++seen.readyReadAfterFinished;
        seen.bytes += reply->readAll();
        if (waiter == Waiter::ReadyRead)
            loop(0);
        else if (waiter == Waiter::EveryReadyReadFor30Ms)
            loop(30);
        else if (waiter == Waiter::ReadyReadFor3s && !*waitOnce)
            loop(3000);
        --waited.readyReadsRunning;
        // After its loop the handler reads what it left, if the reply is still there.
        if (reply)
            seen.bytes += reply->readAll();
        else
            waited.deletedUnderAHandler = true;
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [=, &seen] {
        const Running running(seen);
        if (waiter == Waiter::MetaDataChanged)
            loop(0);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [=, &seen] {
        const Running running(seen);
        if (waiter == Waiter::DownloadProgress)
            loop(0);
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [=, &waited, &seen] {
        seen.finishedInsideAHandler = seen.finishedInsideAHandler || seen.running > 0;
        ++seen.finished;
        if (loopClock->isValid())
            waited.loopToFinishedMs = loopClock->elapsed();
        seen.atFinished = seen.bytes.size() + reply->bytesAvailable();
        seen.bytes += reply->readAll();
        waited.error = reply->error();
        waited.errorText = reply->errorString();
        waited.stalled = HttpDoor::isStalled(reply);
        waited.pastDeadline = HttpDoor::isPastDeadline(reply);
        if (atEnd == AtEnd::ReadsAndDeletesLater)
            reply->deleteLater();
    });
}

// One answer of a known length whose last bytes the service holds back until it is told to send
// them: what a client tells of the rest can be seen before the answer ends.
class HeldTailService : public QThread
{
public:
    HeldTailService(QByteArray body, qint64 heldBytes) : m_body(std::move(body)), m_held(heldBytes)
    {
        start();
        m_ready.acquire();
    }
    ~HeldTailService() override
    {
        quit();
        wait();
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/held").arg(m_port)); }
    void sendTheTail()
    {
        QMetaObject::invokeMethod(m_server, [this] {
            m_tailDue = true;
            if (m_socket)
                writeTail();
        });
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        m_server = &server;
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, [this, &server] {
            QTcpSocket *socket = server.nextPendingConnection();
            auto head = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                *head += socket->readAll();
                if (m_socket || !head->contains("\r\n\r\n"))
                    return;
                m_socket = socket;
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                              + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
                socket->write(m_body.left(m_body.size() - m_held));
                if (m_tailDue)
                    writeTail();
            });
        });
        m_ready.release();
        exec();
        m_server = nullptr;
    }

private:
    void writeTail()
    {
        m_socket->write(m_body.right(m_held));
        m_socket->disconnectFromHost();
    }

    const QByteArray m_body;
    const qint64 m_held;
    QSemaphore m_ready;
    std::atomic<quint16> m_port{0};
    QTcpServer *m_server = nullptr;
    QTcpSocket *m_socket = nullptr;
    bool m_tailDue = false;
};

QByteArray clientName(Client client)
{
    return client == Client::Door ? "the door" : "Qt's client";
}

} // namespace

Q_DECLARE_METATYPE(Handler)
Q_DECLARE_METATYPE(Client)
Q_DECLARE_METATYPE(Waiter)
Q_DECLARE_METATYPE(AtEnd)

// What a reply's own handlers may run (a nested loop, events processed) while the reply is told:
// each caller reads every byte once and in order, and finished comes once, after the last is in
// the reply's buffer, inside a handler's nested loop too, through the door as through Qt's own
// client, against one loopback service.
class tst_HttpDoorReplyHandlers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyByteOnceInOrderWhateverAHandlerRuns_data();
    void everyByteOnceInOrderWhateverAHandlerRuns();
    void aHandlerWaitingForItsReplysEndHearsIt_data();
    void aHandlerWaitingForItsReplysEndHearsIt();
    void whatComesWhileAHandlerRunsIsToldTogether_data();
    void whatComesWhileAHandlerRunsIsToldTogether();
    void aLoopInEveryReadyReadNestsNoDeeperThanTwo_data();
    void aLoopInEveryReadyReadNestsNoDeeperThanTwo();
    void aReplyDeletedByItsProgressHandlerTellsNoMore();

private:
    std::unique_ptr<ChainService> m_service;
};

void tst_HttpDoorReplyHandlers::initTestCase()
{
    m_service = std::make_unique<ChainService>(false);
    m_service->setAnswer(QStringLiteral("/pattern/4"), ChainService::ok(pattern(4 * kMiB), "application/octet-stream"));
    m_service->setAnswer(QStringLiteral("/pattern/1"), ChainService::ok(pattern(kMiB), "application/octet-stream"));
    m_service->setAnswer(QStringLiteral("/pattern/16"),
                         ChainService::ok(pattern(16 * kMiB), "application/octet-stream"));
    m_service->setAnswer(QStringLiteral("/pattern/64"),
                         ChainService::ok(pattern(64 * kMiB), "application/octet-stream"));
}

void tst_HttpDoorReplyHandlers::everyByteOnceInOrderWhateverAHandlerRuns_data()
{
    QTest::addColumn<Handler>("handler");
    QTest::addColumn<Client>("client");
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("bytes");
    const struct
    {
        const char *name;
        Handler handler;
        const char *path;
        qint64 bytes;
    } rows[] = {
        {"readyRead nested once", Handler::ReadyReadNestedOnce, "/pattern/4", 4 * kMiB},
        {"every third readyRead nested", Handler::ReadyReadNestedEveryThird, "/pattern/4", 4 * kMiB},
        {"metaDataChanged nested", Handler::MetaDataChangedNested, "/pattern/4", 4 * kMiB},
        {"downloadProgress processes events", Handler::DownloadProgressProcessesEvents, "/pattern/16", 16 * kMiB},
        {"redirected nested", Handler::RedirectedNested, "/hops/1/pattern/4", 4 * kMiB},
        {"finished nested", Handler::FinishedNested, "/pattern/4", 4 * kMiB},
    };
    for (const auto &row : rows) {
        for (const Client client : {Client::Door, Client::Qt}) {
            QTest::addRow("%s, %s", row.name, clientName(client).constData())
                << row.handler << client << QString::fromLatin1(row.path) << row.bytes;
        }
    }
}

void tst_HttpDoorReplyHandlers::everyByteOnceInOrderWhateverAHandlerRuns()
{
    QFETCH(Handler, handler);
    QFETCH(Client, client);
    QFETCH(QString, path);
    QFETCH(qint64, bytes);
    QNetworkAccessManager network;
    const QNetworkRequest request(m_service->url(path));
    HttpDoor::Limits limits = HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(60000));
    limits.rule = HttpDoor::Rule::LoopbackOnly;
    // Outlives the reply, whose handlers write into it.
    Seen seen;
    std::unique_ptr<QNetworkReply> reply(client == Client::Door ? HttpDoor::get(&network, request, limits)
                                                                : network.get(request));
    watch(reply.get(), handler, seen);
    QTRY_VERIFY_WITH_TIMEOUT(seen.finished > 0, 60000);
    // Whatever a handler's loop left to run comes before the looks below.
    QCoreApplication::processEvents();

    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const QString difference = firstDifference(seen.bytes, pattern(bytes));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(seen.finished, 1);
    QCOMPARE(seen.atFinished, bytes);
    QCOMPARE(seen.readyReadAfterFinished, 0);
    QCOMPARE(seen.bytesAfterFinished, qint64(0));
    QCOMPARE(seen.redirects, handler == Handler::RedirectedNested ? 1 : 0);
    if (client == Client::Door) {
        const QString fault = progressFault(seen, bytes);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void tst_HttpDoorReplyHandlers::aHandlerWaitingForItsReplysEndHearsIt_data()
{
    QTest::addColumn<Waiter>("waiter");
    QTest::addColumn<AtEnd>("atEnd");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("deadlineMs");
    QTest::addColumn<qint64>("mebibytes");
    QTest::addColumn<Client>("client");
    // A MiB comes whole before the first readyRead is told (the transfer reads that far ahead);
    // 16 come while a handler's loop runs.
    const struct
    {
        const char *name;
        Waiter waiter;
        AtEnd atEnd;
        int stallMs;
        int deadlineMs;
        qint64 mebibytes;
    } rows[] = {
        {"readyRead waits", Waiter::ReadyRead, AtEnd::ReadsTheRest, 20000, 60000, 1},
        {"readyRead waits for 16 MiB", Waiter::ReadyRead, AtEnd::ReadsTheRest, 20000, 60000, 16},
        {"readyRead waits, finished deletes later", Waiter::ReadyRead, AtEnd::ReadsAndDeletesLater, 20000, 60000, 1},
        {"metaDataChanged waits", Waiter::MetaDataChanged, AtEnd::ReadsTheRest, 20000, 60000, 1},
        {"metaDataChanged waits for 16 MiB", Waiter::MetaDataChanged, AtEnd::ReadsTheRest, 20000, 60000, 16},
        {"downloadProgress waits", Waiter::DownloadProgress, AtEnd::ReadsTheRest, 20000, 60000, 1},
        {"every readyRead loops, finished deletes later", Waiter::EveryReadyReadFor30Ms, AtEnd::ReadsAndDeletesLater,
         20000, 60000, 1},
        {"every readyRead loops over 16 MiB, finished deletes later", Waiter::EveryReadyReadFor30Ms,
         AtEnd::ReadsAndDeletesLater, 20000, 60000, 16},
        {"a loop longer than the stall", Waiter::ReadyReadFor3s, AtEnd::ReadsTheRest, 400, 60000, 1},
        {"a loop longer than the deadline", Waiter::ReadyReadFor3s, AtEnd::ReadsTheRest, 0, 2000, 1},
    };
    for (const auto &row : rows) {
        for (const Client client : {Client::Door, Client::Qt}) {
            QTest::addRow("%s, %s", row.name, clientName(client).constData())
                << row.waiter << row.atEnd << row.stallMs << row.deadlineMs << row.mebibytes << client;
        }
    }
}

// A handler that runs a loop until its own reply has ended hears the end inside that loop, once
// the whole answer is in the reply's buffer: a reader at finished reads all of it, and no time of
// the request ends it meanwhile. A caller that deletes the reply at its end while a handler's loop
// still runs has it deleted under that loop, and the reply tells nothing more.
void tst_HttpDoorReplyHandlers::aHandlerWaitingForItsReplysEndHearsIt()
{
    QFETCH(Waiter, waiter);
    QFETCH(AtEnd, atEnd);
    QFETCH(int, stallMs);
    QFETCH(int, deadlineMs);
    QFETCH(qint64, mebibytes);
    QFETCH(Client, client);
    // Long enough for a 16 MiB answer on two busy cores: the door's loop that ends here missed the
    // end. Qt's client may miss it (below): its loop has a shorter cap.
    const int kCapMs = client == Client::Door ? 10000 : 2000;
    Waited waited;
    QNetworkAccessManager network;
    const QNetworkRequest request(m_service->url(QStringLiteral("/pattern/%1").arg(mebibytes)));
    HttpDoor::Limits limits =
        HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(stallMs).withDeadline(deadlineMs));
    limits.rule = HttpDoor::Rule::LoopbackOnly;
    limits.headersMs = 0;
    const QPointer<QNetworkReply> reply(client == Client::Door ? HttpDoor::get(&network, request, limits)
                                                               : network.get(request));
    waitInHandler(reply, waiter, atEnd, kCapMs, waited);
    QTRY_VERIFY_WITH_TIMEOUT(waited.seen.finished > 0, 2 * kCapMs);
    if (atEnd == AtEnd::ReadsAndDeletesLater)
        QTRY_VERIFY_WITH_TIMEOUT(reply.isNull(), 5000);
    else
        QTRY_COMPARE_WITH_TIMEOUT(waited.seen.running, 0, 5000);
    qInfo("%s: finished %lld ms after the waiting loop began; %d readyReads, at most %d at once",
          clientName(client).constData(), waited.loopToFinishedMs, waited.readyReads, waited.deepestReadyRead);

    QVERIFY2(waited.error == QNetworkReply::NoError, qPrintable(waited.errorText));
    QVERIFY(!waited.stalled);
    QVERIFY(!waited.pastDeadline);
    const QString difference = firstDifference(waited.seen.bytes, pattern(mebibytes * kMiB));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(waited.seen.finished, 1);
    QCOMPARE(waited.seen.atFinished, mebibytes * kMiB);
    QCOMPARE(waited.seen.readyReadAfterFinished, 0);
    // Qt's client leaves a waiting loop to its cap in some runs, as the answer's pieces and its
    // end happen to meet; the door tells the end inside the loop whenever the answer is whole.
    if (client == Client::Door) {
        QVERIFY2(waited.seen.finishedInsideAHandler, "finished came once the handlers had returned");
        if (waiter == Waiter::EveryReadyReadFor30Ms)
            QVERIFY2(waited.deletedUnderAHandler, "the reply outlived the handlers' loops");
        if (waiter == Waiter::ReadyRead || waiter == Waiter::MetaDataChanged || waiter == Waiter::DownloadProgress)
            QVERIFY2(waited.loopEndedAtFinished,
                     qPrintable(QStringLiteral("the handler's loop ran to its cap: finished %1 ms after it began")
                                    .arg(waited.loopToFinishedMs)));
    }
}

void tst_HttpDoorReplyHandlers::whatComesWhileAHandlerRunsIsToldTogether_data()
{
    QTest::addColumn<Client>("client");
    QTest::newRow("the door") << Client::Door;
    QTest::newRow("Qt's client") << Client::Qt;
}

// The first readyRead's handler runs a loop until all but the answer's held tail has come: once
// it returns, the caller is told what came meanwhile and reads it, before the answer ends. The
// door tells it in one readyRead, and its progress once.
void tst_HttpDoorReplyHandlers::whatComesWhileAHandlerRunsIsToldTogether()
{
    QFETCH(Client, client);
    constexpr qint64 kBytes = 4 * kMiB;
    constexpr qint64 kHeld = 4096;
    HeldTailService service(pattern(kBytes), kHeld);
    QNetworkAccessManager network;
    QNetworkRequest request(service.url());
    HttpDoor::Limits limits = HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(60000));
    limits.rule = HttpDoor::Rule::LoopbackOnly;
    Seen seen;
    std::unique_ptr<QNetworkReply> reply(client == Client::Door ? HttpDoor::get(&network, request, limits)
                                                                : network.get(request));
    int readyReads = 0;
    bool looped = false;
    bool loopReachedTheTail = false;
    QNetworkReply *const watched = reply.get();
    connect(watched, &QNetworkReply::readyRead, this, [&] {
        const Running running(seen);
        ++readyReads;
        seen.bytes += watched->readAll();
        if (std::exchange(looped, true))
            return;
        QEventLoop nested;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &nested, [&] {
            if (seen.bytes.size() + watched->bytesAvailable() >= kBytes - kHeld) {
                loopReachedTheTail = true;
                nested.quit();
            }
        });
        poll.start(5);
        QTimer::singleShot(20000, &nested, &QEventLoop::quit);
        nested.exec();
    });
    connect(watched, &QNetworkReply::finished, this, [&] {
        ++seen.finished;
        seen.bytes += watched->readAll();
    });
    recordProgress(watched, seen);
    QTRY_VERIFY_WITH_TIMEOUT(looped && seen.running == 0, 30000);
    QVERIFY2(loopReachedTheTail, "the answer did not come to its held tail while the handler ran");
    QTRY_COMPARE_WITH_TIMEOUT(seen.bytes.size(), kBytes - kHeld, 10000);
    QCOMPARE(seen.finished, 0);
    if (client == Client::Door)
        QCOMPARE(readyReads, 2);

    service.sendTheTail();
    QTRY_COMPARE_WITH_TIMEOUT(seen.finished, 1, 10000);
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
    const QString difference = firstDifference(seen.bytes, pattern(kBytes));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    if (client == Client::Door) {
        const QString fault = progressFault(seen, kBytes);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void tst_HttpDoorReplyHandlers::aLoopInEveryReadyReadNestsNoDeeperThanTwo_data()
{
    QTest::addColumn<Client>("client");
    QTest::newRow("the door") << Client::Door;
    QTest::newRow("Qt's client") << Client::Qt;
}

// Each readyRead's handler runs a loop of 30 ms over a 64 MiB answer. The door tells nothing of
// the bytes while a handler of them runs: what comes meanwhile is told in one readyRead once it
// has returned, or, should the answer end meanwhile, in one more inside its loop. (Qt's client
// tells readyRead inside a handler's loop for each batch of the answer that comes: it nests
// deeper.)
void tst_HttpDoorReplyHandlers::aLoopInEveryReadyReadNestsNoDeeperThanTwo()
{
    QFETCH(Client, client);
    constexpr qint64 kBytes = 64 * kMiB;
    Waited waited;
    QNetworkAccessManager network;
    const QNetworkRequest request(m_service->url(QStringLiteral("/pattern/64")));
    HttpDoor::Limits limits = HttpDoor::anySite(128 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(120000));
    limits.rule = HttpDoor::Rule::LoopbackOnly;
    QElapsedTimer clock;
    clock.start();
    const QPointer<QNetworkReply> reply(client == Client::Door ? HttpDoor::get(&network, request, limits)
                                                               : network.get(request));
    waitInHandler(reply, Waiter::EveryReadyReadFor30Ms, AtEnd::ReadsTheRest, 0, waited);
    QTRY_VERIFY_WITH_TIMEOUT(waited.seen.finished > 0 && waited.seen.running == 0, 120000);
    qInfo("%s: %d readyReads, at most %d at once, %lld ms", clientName(client).constData(), waited.readyReads,
          waited.deepestReadyRead, clock.elapsed());

    QVERIFY2(waited.error == QNetworkReply::NoError, qPrintable(waited.errorText));
    const QString difference = firstDifference(waited.seen.bytes, pattern(kBytes));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QCOMPARE(waited.seen.finished, 1);
    QCOMPARE(waited.seen.atFinished, kBytes);
    QCOMPARE(waited.seen.readyReadAfterFinished, 0);
    if (client == Client::Door)
        QVERIFY2(waited.deepestReadyRead <= 2,
                 qPrintable(QStringLiteral("readyRead nested %1 deep").arg(waited.deepestReadyRead)));
}

// A progress handler deletes its reply outright while most of a large answer waits to be told: the
// reply tells nothing more, and the door goes on answering.
void tst_HttpDoorReplyHandlers::aReplyDeletedByItsProgressHandlerTellsNoMore()
{
    QNetworkAccessManager network;
    HttpDoor::Limits limits = HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(60000));
    limits.rule = HttpDoor::Rule::LoopbackOnly;
    QNetworkReply *reply = HttpDoor::get(&network, QNetworkRequest(m_service->url(QStringLiteral("/pattern/16"))), limits);
    int told = 0;
    bool deleted = false;
    QObject::connect(reply, &QNetworkReply::readyRead, [&] { ++told; });
    QObject::connect(reply, &QNetworkReply::downloadProgress, [&](qint64 received, qint64) {
        ++told;
        if (received < kMiB)
            return;
        deleted = true;
        delete reply;
    });
    QTRY_VERIFY_WITH_TIMEOUT(deleted, 60000);
    const int toldWhenDeleted = told;
    const std::unique_ptr<QNetworkReply> next(
        HttpDoor::get(&network, QNetworkRequest(m_service->url(QStringLiteral("/pattern/4"))), limits));
    QTRY_VERIFY_WITH_TIMEOUT(next->isFinished(), 60000);
    QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
    QVERIFY(next->readAll() == pattern(4 * kMiB));
    QCOMPARE(told, toldWhenDeleted);
}

QTEST_GUILESS_MAIN(tst_HttpDoorReplyHandlers)
#include "tst_httpdoorreplyhandlers.moc"
