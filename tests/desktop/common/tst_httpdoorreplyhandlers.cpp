#include "chainservice.h"

#include <httpdoor.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QTimer>
#include <QtEndian>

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
};

// Counts a handler of the reply as running for as long as it lives.
struct Running
{
    explicit Running(Seen &seen) : seen(seen) { ++seen.running; }
    ~Running() { --seen.running; }
    Seen &seen;
};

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

} // namespace

Q_DECLARE_METATYPE(Handler)
Q_DECLARE_METATYPE(Client)

// What a reply's own handlers may run (a nested loop, events processed) while the reply is told:
// each caller reads every byte once and in order, and finished comes once, after the last, through
// the door as through Qt's own client, against one loopback service.
class tst_HttpDoorReplyHandlers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyByteOnceInOrderWhateverAHandlerRuns_data();
    void everyByteOnceInOrderWhateverAHandlerRuns();
    void anEndHeldForAHandlerOutlastsTheTimes_data();
    void anEndHeldForAHandlerOutlastsTheTimes();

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
            QTest::addRow("%s, %s", row.name, client == Client::Door ? "the door" : "Qt's client")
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
    // The door tells the end once the handler that runs has returned, so that what it does after
    // its loop (read the rest, abort) comes first. (Qt's client does so too, but for a redirect:
    // it asks the next hop while redirected runs, and may end there.)
    if (client == Client::Door)
        QVERIFY2(!seen.finishedInsideAHandler, "finished came while a handler of the reply ran");
    QCOMPARE(seen.readyReadAfterFinished, 0);
    QCOMPARE(seen.bytesAfterFinished, qint64(0));
    QCOMPARE(seen.redirects, handler == Handler::RedirectedNested ? 1 : 0);
}

void tst_HttpDoorReplyHandlers::anEndHeldForAHandlerOutlastsTheTimes_data()
{
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("deadlineMs");
    QTest::newRow("a stall shorter than the handler's loop") << 400 << 60000;
    QTest::newRow("a deadline shorter than the handler's loop") << 0 << 2000;
}

// The whole answer comes while the first readyRead's handler asks its question, longer than the
// request's stall or deadline: its end waits for the handler, and no time of the door's ends it
// meanwhile.
void tst_HttpDoorReplyHandlers::anEndHeldForAHandlerOutlastsTheTimes()
{
    QFETCH(int, stallMs);
    QFETCH(int, deadlineMs);
    QNetworkAccessManager network;
    HttpDoor::Limits limits = HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(stallMs).withDeadline(deadlineMs));
    limits.rule = HttpDoor::Rule::LoopbackOnly;
    limits.headersMs = 0;
    Seen seen;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_service->url(QStringLiteral("/pattern/1"))), limits));
    bool asked = false;
    connect(reply.get(), &QNetworkReply::readyRead, this, [&] {
        if (std::exchange(asked, true))
            return;
        const Running running(seen);
        nestedLoopFor(3000);
    });
    watch(reply.get(), Handler::FinishedNested, seen);
    QTRY_VERIFY_WITH_TIMEOUT(seen.finished > 0, 30000);
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
    QVERIFY(!HttpDoor::isStalled(reply.get()));
    QVERIFY(!HttpDoor::isPastDeadline(reply.get()));
    const QString difference = firstDifference(seen.bytes, pattern(kMiB));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
    QVERIFY(!seen.finishedInsideAHandler);
}

QTEST_GUILESS_MAIN(tst_HttpDoorReplyHandlers)
#include "tst_httpdoorreplyhandlers.moc"
