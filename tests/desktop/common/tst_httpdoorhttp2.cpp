#include "chainservice.h"
#include "doorreceived.h"
#include "loopbacktls.h"
#include "loopwatch.h"
#include "nghttpdpeer.h"

#include <httpdoor.h>

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QHttpMultiPart>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSemaphore>
#include <QSet>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>


namespace {

using DoorReceived::pattern;
using DoorReceived::Received;

constexpr qint64 kMiB = qint64(1) << 20;

bool allDone(const std::vector<std::unique_ptr<Received>> &received)
{
    return std::all_of(received.begin(), received.end(), [](const auto &r) { return r->done; });
}

} // namespace

// Answers that share one HTTP/2 connection of a real server, Debian's nghttpd on loopback with
// the test authority's certificate: each is weighed and ended alone, and arrives whole.
class tst_HttpDoorHttp2 : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void smallAnswersBesideALargeOne();
    void anAnswerAfterLargeOnesArrivesWhole();
    void anUploadBesideADownload();
    void anEndedStreamLeavesItsNeighbourWhole();
    void requestsAskedTogetherShareOneConnection();
    void aNewConnectionResumesTheHostsSession();
    void requestsPastAConnectionsStreamsShareFewConnections_data();
    void requestsPastAConnectionsStreamsShareFewConnections();
    void aConnectionCarriesTheStreamsItsServerAllows();
    void aQueuedRequestsStallWaitsWithIt_data();
    void aQueuedRequestsStallWaitsWithIt();
    void anHttp1HostIsAskedOnManyConnectionsAtOnce_data();
    void anHttp1HostIsAskedOnManyConnectionsAtOnce();
    void anHttp1HostsRequestsPastItsConnectionsWaitForOne();
    void requestsOfManyManagersShareTheirConnections();
    void aMultipartBodyGoesWholeAChunkAtATime();
    void aHostsBoundHoldsAcrossManagers();
    void anAnswerHeldForACallerThatDoesNotTurnArrivesWhole();

private:
    QUrl url(const QString &path) const
    {
        return m_server.url(path);
    }
    static HttpDoor::Limits limits()
    {
        return HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(60000));
    }
    // The TLS connections the server has taken since it started, and the most it held at once.
    int connections();
    int mostConnectionsAtOnce();
    // nghttpd on a port of its own, with these options beside the peer's own.
    void startServer(const QStringList &options);
    // A request answered: the manager knows the host speaks HTTP/2, and its bound of streams.
    bool learnTheHost(QNetworkAccessManager *network);
    bool holdServer(bool held) { return m_server.hold(held); }
    // Until a request of this stall to a peer that takes its connection and says nothing has been
    // ended by it: what a stall this long would have done by then, it has done.
    void waitOutStall(QNetworkAccessManager *network, int stallMs);
    bool allUsedHttp2(const std::vector<std::unique_ptr<Received>> &received) const;
    // Asked at once, each of the same path.
    std::vector<std::unique_ptr<Received>> askAtOnce(QNetworkAccessManager *network, int count, const QString &path,
                                                     const HttpDoor::Limits &limits) const;

    QTemporaryDir m_htdocs;
    NghttpdPeer m_server;
};

void tst_HttpDoorHttp2::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QVERIFY2(NghttpdPeer::exists(), "Debian's nghttp2-server gives nghttpd");
    QVERIFY(m_htdocs.isValid());
    for (const auto &[name, size] : {std::pair{"small", qint64(1000)}, std::pair{"large", 8 * kMiB},
                                     std::pair{"huge", 32 * kMiB}, std::pair{"vast", 128 * kMiB}}) {
        QFile file(m_htdocs.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(pattern(size)), size);
    }
}

// Each test gets a server of its own, so that its connections are its own.
void tst_HttpDoorHttp2::init()
{
    startServer({});
}

void tst_HttpDoorHttp2::startServer(const QStringList &options)
{
    // --echo-upload: a POST is answered with its own body.
    QVERIFY2(m_server.start(m_htdocs.path(), QStringList{QStringLiteral("--echo-upload")} + options),
             m_server.log().constData());
}

void tst_HttpDoorHttp2::cleanup()
{
    m_server.stop();
}

bool tst_HttpDoorHttp2::learnTheHost(QNetworkAccessManager *network)
{
    Received known(HttpDoor::get(network, QNetworkRequest(url("/small")), limits()));
    return QTest::qWaitFor([&] { return known.done; }, 20000) && known.reply->error() == QNetworkReply::NoError;
}

void tst_HttpDoorHttp2::waitOutStall(QNetworkAccessManager *network, int stallMs)
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    Received witness(
        HttpDoor::get(network, QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(silent.serverPort()))),
                      HttpDoor::anySite(kMiB, HttpDoor::Times().withStall(stallMs))));
    QTRY_VERIFY_WITH_TIMEOUT(witness.done, 20000);
    QVERIFY2(HttpDoor::isStalled(witness.reply.get()), qPrintable(witness.reply->errorString()));
}

int tst_HttpDoorHttp2::connections()
{
    return int(m_server.log().count("SSL/TLS handshake completed"));
}

int tst_HttpDoorHttp2::mostConnectionsAtOnce()
{
    static const QRegularExpression closed(QStringLiteral("^\\[id=\\d+\\] \\[ *[0-9.]+\\] closed$"));
    int open = 0;
    int most = 0;
    for (const QByteArray &line : m_server.log().split('\n')) {
        if (line == "SSL/TLS handshake completed")
            most = std::max(most, ++open);
        else if (closed.match(QString::fromLatin1(line)).hasMatch())
            --open;
    }
    return most;
}

bool tst_HttpDoorHttp2::allUsedHttp2(const std::vector<std::unique_ptr<Received>> &received) const
{
    for (const auto &one : received) {
        if (!one->reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool())
            return false;
    }
    return true;
}

std::vector<std::unique_ptr<Received>> tst_HttpDoorHttp2::askAtOnce(QNetworkAccessManager *network, int count,
                                                                   const QString &path,
                                                                   const HttpDoor::Limits &limits) const
{
    std::vector<std::unique_ptr<Received>> received;
    for (int i = 0; i < count; ++i)
        received.push_back(std::make_unique<Received>(HttpDoor::get(network, QNetworkRequest(url(path)), limits)));
    return received;
}

// Small answers asked one after another while a large one comes on the same connection are each
// whole, and so is the large one.
void tst_HttpDoorHttp2::smallAnswersBesideALargeOne()
{
    constexpr int kMostSmall = 40;
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<Received>> received;
    // Large enough that a small answer, which waits behind what the server has queued of it, comes
    // before its end however fast its reader (the door reads ahead of one that is slow).
    received.push_back(std::make_unique<Received>(HttpDoor::get(
        &network, QNetworkRequest(url("/vast")),
        HttpDoor::anySite(128 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(60000)))));
    Received &large = *received.front();
    int during = 0;
    std::function<void()> askSmall = [&] {
        received.push_back(std::make_unique<Received>(HttpDoor::get(&network, QNetworkRequest(url("/small")), limits())));
        connect(received.back()->reply.get(), &QNetworkReply::finished, this, [&] {
            if (!large.done)
                ++during;
            if (!large.done && received.size() < kMostSmall + 1)
                askSmall();
        });
    };
    // Once the large answer is coming its connection is there to share.
    QMetaObject::Connection first =
        connect(large.reply.get(), &QNetworkReply::readyRead, this, [&] {
            disconnect(first);
            askSmall();
        });
    QTRY_VERIFY_WITH_TIMEOUT(allDone(received), 60000);
    QVERIFY2(large.reply->error() == QNetworkReply::NoError, qPrintable(large.reply->errorString()));
    QVERIFY(large.bytes == pattern(128 * kMiB));
    for (size_t i = 1; i < received.size(); ++i) {
        QVERIFY2(received[i]->reply->error() == QNetworkReply::NoError,
                 qPrintable(QStringLiteral("small answer %1: %2").arg(i).arg(received[i]->reply->errorString())));
        QVERIFY(received[i]->bytes == pattern(1000));
    }
    qInfo("%d small answers came while the large one did", during);
    QVERIFY2(during >= 1, "the large answer was whole before a small one: nothing shared its connection");
    QVERIFY(allUsedHttp2(received));
    QCOMPARE(connections(), 1);
}

// What the framing of answers that ended took on their connection stays theirs: a short answer after
// 128 MiB on the same connection arrives whole, though the large answers no longer buy it anything.
void tst_HttpDoorHttp2::anAnswerAfterLargeOnesArrivesWhole()
{
    constexpr int kLarge = 4;
    QNetworkAccessManager network;
    for (int i = 0; i < kLarge; ++i) {
        Received large(HttpDoor::get(&network, QNetworkRequest(url("/huge")), limits()));
        QTRY_VERIFY_WITH_TIMEOUT(large.done, 30000);
        QVERIFY2(large.reply->error() == QNetworkReply::NoError, qPrintable(large.reply->errorString()));
        QVERIFY(large.bytes == pattern(32 * kMiB));
    }
    Received small(HttpDoor::get(&network, QNetworkRequest(url("/small")), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(small.done, 20000);
    QVERIFY2(small.reply->error() == QNetworkReply::NoError, qPrintable(small.reply->errorString()));
    QVERIFY(small.bytes == pattern(1000));
    QVERIFY(small.reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    QCOMPARE(connections(), 1);
}

// An upload and a download on one connection: the service takes the upload whole (and sends it
// back), and the download arrives whole beside it. The upload offered HTTP/1.1 alone first, which
// nghttpd does not agree to: it went on a second connection, that offered HTTP/2.
void tst_HttpDoorHttp2::anUploadBesideADownload()
{
    const QByteArray upload = pattern(24 * kMiB, 7);
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<Received>> received;
    QNetworkRequest request(url("/small"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    // An upload takes a connection of its own; a download asked once it is on its way shares it.
    received.push_back(std::make_unique<Received>(HttpDoor::post(&network, request, upload, limits())));
    QMetaObject::Connection first =
        connect(received.front()->reply.get(), &QNetworkReply::uploadProgress, this, [&](qint64 sent, qint64) {
            if (sent <= 0)
                return;
            disconnect(first);
            received.push_back(
                std::make_unique<Received>(HttpDoor::get(&network, QNetworkRequest(url("/large")), limits())));
        });
    QTRY_VERIFY_WITH_TIMEOUT(allDone(received), 60000);
    QCOMPARE(received.size(), size_t(2));
    for (const auto &one : received)
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
    QVERIFY(received[0]->bytes == upload);
    QVERIFY(received[1]->bytes == pattern(8 * kMiB));
    QVERIFY(allUsedHttp2(received));
    QCOMPARE(connections(), 2);
}

// A stream the caller ends is ended alone: its neighbour on the connection goes on to its end.
void tst_HttpDoorHttp2::anEndedStreamLeavesItsNeighbourWhole()
{
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<Received>> received;
    // An answer four times the windows curl gives its stream and its connection (32 MiB each): the
    // server sends no more of it than they allow until curl has read what it sent, and once it has
    // the neighbour's request it sends that answer's frames between this one's, so the neighbour
    // begins long before this answer can end, however slowly this thread turns.
    received.push_back(std::make_unique<Received>(HttpDoor::get(
        &network, QNetworkRequest(url("/vast")),
        HttpDoor::anySite(128 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(60000)))));
    Received &ended = *received.front();
    // Ended as soon as its neighbour's first bytes are told: the engine reads on meanwhile, on its
    // own thread.
    bool endedWhole = false;
    bool told = false;
    QMetaObject::Connection first = connect(ended.reply.get(), &QNetworkReply::readyRead, this, [&] {
        disconnect(first);
        received.push_back(std::make_unique<Received>(HttpDoor::get(&network, QNetworkRequest(url("/large")), limits())));
        connect(received.back()->reply.get(), &QNetworkReply::readyRead, this, [&] {
            if (std::exchange(told, true))
                return;
            endedWhole = ended.done;
            ended.reply->abort();
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(received.size() == 2 && (!received[1]->bytes.isEmpty() || received[1]->done), 30000);
    QVERIFY2(received[1]->reply->error() == QNetworkReply::NoError, qPrintable(received[1]->reply->errorString()));
    QVERIFY2(!endedWhole, "the first answer was whole before its neighbour began");
    QCOMPARE(ended.reply->error(), QNetworkReply::OperationCanceledError);
    Received &neighbour = *received[1];
    QTRY_VERIFY_WITH_TIMEOUT(neighbour.done, 30000);
    QVERIFY2(neighbour.reply->error() == QNetworkReply::NoError, qPrintable(neighbour.reply->errorString()));
    QVERIFY(neighbour.bytes == pattern(8 * kMiB));
    QVERIFY(neighbour.reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    QCOMPARE(connections(), 1);
}

// Requests asked at once of a host not seen before wait for its first connection, and ride it
// once it says it speaks HTTP/2, instead of each opening its own.
void tst_HttpDoorHttp2::requestsAskedTogetherShareOneConnection()
{
    constexpr int kRequests = 100;
    QNetworkAccessManager network;
    const std::vector<std::unique_ptr<Received>> received = askAtOnce(&network, kRequests, "/small", limits());
    QTRY_VERIFY_WITH_TIMEOUT(allDone(received), 60000);
    for (const auto &one : received) {
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QVERIFY(one->bytes == pattern(1000));
    }
    QVERIFY(allUsedHttp2(received));
    QCOMPARE(connections(), 1);
}

// A new connection to a host the manager asked before resumes the TLS session of an earlier one:
// its certificate is not checked again on the caller's thread. An upload takes a connection of
// its own: the first upload to nghttpd two (the first offered HTTP/1.1 alone, which nghttpd does
// not agree to), a later one one, offering HTTP/2 from the start.
void tst_HttpDoorHttp2::aNewConnectionResumesTheHostsSession()
{
    QNetworkAccessManager network;
    Received first(HttpDoor::get(&network, QNetworkRequest(url("/small")), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(first.done, 20000);
    QVERIFY2(first.reply->error() == QNetworkReply::NoError, qPrintable(first.reply->errorString()));
    QNetworkRequest request(url("/small"));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    for (int seed : {3, 4}) {
        Received upload(HttpDoor::post(&network, request, pattern(1000, seed), limits()));
        QTRY_VERIFY_WITH_TIMEOUT(upload.done, 20000);
        QVERIFY2(upload.reply->error() == QNetworkReply::NoError, qPrintable(upload.reply->errorString()));
        QVERIFY(upload.bytes == pattern(1000, seed));
        QVERIFY(upload.reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    }
    QCOMPARE(connections(), 4);
    // Whether nghttpd resumed the first upload's second connection depends on which of its
    // tickets came first; the later upload's connection always finds one.
    QVERIFY(m_server.log().count("SSL/TLS session reused") >= 1);
}

void tst_HttpDoorHttp2::requestsPastAConnectionsStreamsShareFewConnections_data()
{
    QTest::addColumn<int>("streams");  // what the server allows on one connection
    QTest::addColumn<int>("requests");
    QTest::newRow("200 streams, 300 requests") << 200 << 300;
    QTest::newRow("10 streams, 100 requests") << 10 << 100;
}

// Requests past what one connection's streams carry share the next connection, or wait for a
// stream of one, instead of each opening a connection of its own; the caller's loop turns.
void tst_HttpDoorHttp2::requestsPastAConnectionsStreamsShareFewConnections()
{
    QFETCH(int, streams);
    QFETCH(int, requests);
    constexpr int kMostHeldMs = 50;
    // A host's bound of connections, as the README states it.
    constexpr int kMostConnections = 10;
    startServer({QStringLiteral("--max-concurrent-streams=%1").arg(streams)});
    QNetworkAccessManager network;
    const std::vector<std::unique_ptr<Received>> received = askAtOnce(&network, requests, "/small", limits());
    LoopWatch loop;
    QTRY_VERIFY_WITH_TIMEOUT(allDone(received), 60000);
    for (const auto &one : received) {
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QVERIFY(one->bytes == pattern(1000));
    }
    QVERIFY(allUsedHttp2(received));
    const int atOnce = mostConnectionsAtOnce();
    qInfo("%d requests to a host of %d streams a connection took %d connections, %d at once at the most; the loop "
          "stood still for %lld ms at the most, %.1f ms of them working",
          requests, streams, connections(), atOnce, loop.longestGapMs(), loop.mostBusyMs());
    QVERIFY2(atOnce <= kMostConnections,
             qPrintable(QStringLiteral("%1 connections at once").arg(atOnce)));
    // A connection curl let go, all its streams done, may be opened again.
    QVERIFY2(connections() <= 2 * kMostConnections,
             qPrintable(QStringLiteral("%1 connections").arg(connections())));
    QVERIFY2(loop.mostBusyMs() < kMostHeldMs,
             qPrintable(QStringLiteral("the loop worked %1 ms without a turn").arg(loop.mostBusyMs())));
}

// A connection carries as many streams at once as its server allows, past curl's own bound of 100.
void tst_HttpDoorHttp2::aConnectionCarriesTheStreamsItsServerAllows()
{
    constexpr int kRequests = 150;
    startServer({QStringLiteral("--max-concurrent-streams=200")});
    QNetworkAccessManager network;
    QVERIFY(learnTheHost(&network));
    // No answer ends while they are asked: each takes a stream of the connection and keeps it.
    QVERIFY(holdServer(true));
    const std::vector<std::unique_ptr<Received>> received = askAtOnce(&network, kRequests, "/small", limits());
    // By then each is on a connection, or opening one.
    waitOutStall(&network, 300);
    QVERIFY(holdServer(false));
    QTRY_VERIFY_WITH_TIMEOUT(allDone(received), 30000);
    for (const auto &one : received)
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
    QCOMPARE(connections(), 1);
}

void tst_HttpDoorHttp2::aQueuedRequestsStallWaitsWithIt_data()
{
    QTest::addColumn<int>("deadlineMs");
    QTest::newRow("its answer comes once a stream frees") << 0;
    QTest::newRow("its deadline passes first") << 1500;
}

// A request past what every connection of its host carries waits in the queue for a stream: its
// stall does not run meanwhile (the host is not silent to it, it was not asked yet), its deadline
// does.
void tst_HttpDoorHttp2::aQueuedRequestsStallWaitsWithIt()
{
    QFETCH(int, deadlineMs);
    constexpr int kStallMs = 300;
    // One stream a connection: the host's connections are all taken by as many requests.
    startServer({QStringLiteral("--max-concurrent-streams=1")});
    QNetworkAccessManager network;
    QVERIFY(learnTheHost(&network));
    QVERIFY(holdServer(true));
    const std::vector<std::unique_ptr<Received>> taking =
        askAtOnce(&network, HttpDoor::kMostConnectionsPerHost, "/small", limits());
    HttpDoor::Times times = HttpDoor::Times().withStall(kStallMs);
    if (deadlineMs > 0)
        times = times.withDeadline(deadlineMs);
    Received queued(HttpDoor::get(&network, QNetworkRequest(url("/large")), HttpDoor::anySite(64 * kMiB, times)));
    if (deadlineMs > 0) {
        QTRY_VERIFY_WITH_TIMEOUT(queued.done, 20000);
        QVERIFY2(HttpDoor::isPastDeadline(queued.reply.get()), qPrintable(queued.reply->errorString()));
        QVERIFY(!HttpDoor::isStalled(queued.reply.get()));
    } else {
        waitOutStall(&network, 2 * kStallMs);
        QVERIFY2(!queued.done, qPrintable(queued.reply->errorString()));
    }
    QVERIFY(holdServer(false));
    QTRY_VERIFY_WITH_TIMEOUT(allDone(taking) && queued.done, 30000);
    for (const auto &one : taking)
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
    if (deadlineMs == 0) {
        QVERIFY2(queued.reply->error() == QNetworkReply::NoError, qPrintable(queued.reply->errorString()));
        QVERIFY(queued.bytes == pattern(8 * kMiB));
        QVERIFY(queued.reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    }
}

void tst_HttpDoorHttp2::anHttp1HostIsAskedOnManyConnectionsAtOnce_data()
{
    QTest::addColumn<bool>("tls");
    QTest::newRow("https") << true;
    QTest::newRow("plain http") << false;
}

// A host that speaks HTTP/1.1 only gets the requests asked together at once, each on a
// connection of its own: none waits for another's answer.
void tst_HttpDoorHttp2::anHttp1HostIsAskedOnManyConnectionsAtOnce()
{
    QFETCH(bool, tls);
    constexpr int kRequests = 10;
    constexpr int kAnswerMs = 1000;
    ChainService service(tls);
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<Received>> received;
    for (int i = 0; i < kRequests; ++i) {
        received.push_back(std::make_unique<Received>(
            HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/delay/%1").arg(kAnswerMs))),
                          limits())));
    }
    QTRY_VERIFY_WITH_TIMEOUT(allDone(received), 30000);
    for (const auto &one : received) {
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QCOMPARE(one->bytes, QByteArray("done"));
        QVERIFY(!one->reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    }
    const QList<ChainService::Asked> asked = service.asked();
    QCOMPARE(asked.size(), kRequests);
    const auto [first, last] = std::minmax_element(asked.begin(), asked.end(),
                                                   [](const auto &a, const auto &b) { return a.askedMs < b.askedMs; });
    const qint64 spread = last->askedMs - first->askedMs;
    qInfo("the service had every request within %lld ms", spread);
    QVERIFY2(spread < kAnswerMs, qPrintable(QStringLiteral("the last request came %1 ms after the first").arg(spread)));
}

// Requests past the connections a host gets wait for one to free, an HTTP/1.1 host's too; the
// stall of one that waits does not run meanwhile.
void tst_HttpDoorHttp2::anHttp1HostsRequestsPastItsConnectionsWaitForOne()
{
    constexpr int kAnswerMs = 1000;
    constexpr int kStallMs = 300;
    ChainService service(false);
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<Received>> taking;
    for (int i = 0; i < HttpDoor::kMostConnectionsPerHost; ++i) {
        taking.push_back(std::make_unique<Received>(HttpDoor::get(
            &network, QNetworkRequest(service.url(QStringLiteral("/delay/%1").arg(kAnswerMs))), limits())));
    }
    Received queued(HttpDoor::get(&network, QNetworkRequest(service.url(QStringLiteral("/content/100"))),
                                  HttpDoor::anySite(kMiB, HttpDoor::Times().withStall(kStallMs))));
    QTRY_VERIFY_WITH_TIMEOUT(allDone(taking) && queued.done, 30000);
    for (const auto &one : taking)
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
    QVERIFY2(queued.reply->error() == QNetworkReply::NoError, qPrintable(queued.reply->errorString()));
    QCOMPARE(queued.bytes.size(), 100);
    const QList<ChainService::Asked> asked = service.asked();
    QCOMPARE(asked.size(), HttpDoor::kMostConnectionsPerHost + 1);
    qint64 firstFreed = std::numeric_limits<qint64>::max();
    qint64 queuedAsked = -1;
    for (const auto &one : asked) {
        if (!one.path.startsWith(QLatin1String("/delay/")))
            queuedAsked = one.askedMs;
        else if (one.closedMs >= 0)
            firstFreed = std::min(firstFreed, one.closedMs);
    }
    // The service closes each connection once its answer is out: before the door could take it.
    QVERIFY2(queuedAsked >= firstFreed,
             qPrintable(QStringLiteral("the queued request came %1 ms before a connection freed")
                            .arg(firstFreed - queuedAsked)));
}

// The program asks from many managers (a download makes one of its own): they all ask through one
// engine. Requests of twenty managers at once share one connection, those of twenty more asked
// one after another, each of a manager gone before the next asks, ride it too, and each new
// connection (an upload takes one of its own), whichever manager asks, resumes the host's TLS
// session.
void tst_HttpDoorHttp2::requestsOfManyManagersShareTheirConnections()
{
    constexpr int kAtOnce = 20;
    constexpr int kOneAfterAnother = 20;
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    std::vector<std::unique_ptr<Received>> received;
    for (int i = 0; i < kAtOnce; ++i) {
        managers.push_back(std::make_unique<QNetworkAccessManager>());
        received.push_back(
            std::make_unique<Received>(HttpDoor::get(managers.back().get(), QNetworkRequest(url("/small")), limits())));
    }
    QTRY_VERIFY_WITH_TIMEOUT(allDone(received), 60000);
    for (const auto &one : received) {
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QVERIFY(one->bytes == pattern(1000));
    }
    QVERIFY(allUsedHttp2(received));
    const int atOnce = connections();
    int uploads = 0;
    for (int i = 0; i < kOneAfterAnother; ++i) {
        QNetworkAccessManager network;
        const bool upload = i % 2 == 1;
        QNetworkRequest request(url("/small"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        Received one(upload ? HttpDoor::post(&network, request, pattern(1000, i), limits())
                            : HttpDoor::get(&network, request, limits()));
        QTRY_VERIFY_WITH_TIMEOUT(one.done, 20000);
        QVERIFY2(one.reply->error() == QNetworkReply::NoError, qPrintable(one.reply->errorString()));
        QVERIFY(one.bytes == pattern(1000, upload ? i : 0));
        uploads += upload ? 1 : 0;
    }
    const int all = connections();
    const int resumed = int(m_server.log().count("SSL/TLS session reused"));
    qInfo("%d requests of %d managers at once took %d connections; %d more, one after another, %d of them uploads, "
          "took %d in all, %d of them resuming a session",
          kAtOnce, kAtOnce, atOnce, kOneAfterAnother, uploads, all, resumed);
    QCOMPARE(atOnce, 1);
    // The first upload offered HTTP/1.1 alone first, which nghttpd does not agree to: a connection
    // more.
    QVERIFY2(all <= atOnce + uploads + 1, qPrintable(QStringLiteral("%1 connections").arg(all)));
    // Each later upload's connection found the session of one before, whichever manager asked it
    // (whether the first upload's did depends on which of the tickets came first).
    QVERIFY2(resumed >= uploads - 1,
             qPrintable(QStringLiteral("%1 of %2 connections resumed a session").arg(resumed).arg(all)));
}

// A host gets at most ten connections at once whichever managers ask: ten requests it holds
// unanswered, each of a manager of its own, take them all, and twenty more of twenty other
// managers wait until the held ones are let go, then each gets its answer.
void tst_HttpDoorHttp2::aHostsBoundHoldsAcrossManagers()
{
    constexpr int kMore = 20;
    ChainService service(false);
    std::vector<std::unique_ptr<QNetworkAccessManager>> managers;
    std::vector<std::unique_ptr<Received>> held;
    std::vector<std::unique_ptr<Received>> more;
    const auto ask = [&](std::vector<std::unique_ptr<Received>> &into, const QString &path) {
        managers.push_back(std::make_unique<QNetworkAccessManager>());
        into.push_back(std::make_unique<Received>(
            HttpDoor::get(managers.back().get(), QNetworkRequest(service.url(path)), limits())));
    };
    for (int i = 0; i < HttpDoor::kMostConnectionsPerHost; ++i)
        ask(held, QStringLiteral("/silent"));
    QTRY_COMPARE_WITH_TIMEOUT(int(service.asked().size()), HttpDoor::kMostConnectionsPerHost, 20000);
    for (int i = 0; i < kMore; ++i)
        ask(more, QStringLiteral("/content/100"));
    // Long enough for the twenty to have been asked, had they got connections.
    QNetworkAccessManager witness;
    waitOutStall(&witness, 500);
    QCOMPARE(int(service.asked().size()), HttpDoor::kMostConnectionsPerHost);
    for (const auto &one : held) {
        QVERIFY(!one->done);
        one->reply->abort();
    }
    QTRY_VERIFY_WITH_TIMEOUT(allDone(more), 30000);
    for (const auto &one : more) {
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QCOMPARE(one->bytes.size(), 100);
    }
    // Each answer closes its connection: a request's time on the service is its connection's.
    const QList<ChainService::Asked> asked = service.asked();
    QCOMPARE(int(asked.size()), HttpDoor::kMostConnectionsPerHost + kMore);
    QList<std::pair<qint64, int>> changes;
    for (const auto &one : asked) {
        changes.append({one.askedMs, 1});
        changes.append({one.closedMs >= 0 ? one.closedMs : std::numeric_limits<qint64>::max(), -1});
    }
    // A close and an ask at one time: the close first.
    std::sort(changes.begin(), changes.end());
    int open = 0;
    int most = 0;
    for (const auto &change : changes)
        most = std::max(most, open += change.second);
    qInfo("the host had %d connections at once at the most", most);
    QVERIFY2(most <= HttpDoor::kMostConnectionsPerHost, qPrintable(QStringLiteral("%1 connections at once").arg(most)));
}

// A multipart body is read on the caller's thread, where its parts live, and handed to the
// engine a chunk at a time as the service takes it: it arrives whole and in order (the server
// sends it back), and the upload's progress moves as it goes.
void tst_HttpDoorHttp2::aMultipartBodyGoesWholeAChunkAtATime()
{
    const QByteArray content = pattern(4 * kMiB, 11);
    QNetworkAccessManager network;
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto *file = new QBuffer(multiPart);
    file->setData(content);
    QVERIFY(file->open(QIODevice::ReadOnly));
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"file\""));
    part.setBodyDevice(file);
    multiPart->append(part);
    Received upload(HttpDoor::post(&network, QNetworkRequest(url("/small")), multiPart, limits()));
    QList<qint64> progress;
    qint64 total = -1;
    connect(upload.reply.get(), &QNetworkReply::uploadProgress, this, [&](qint64 sent, qint64 of) {
        progress.append(sent);
        total = of;
    });
    QTRY_VERIFY_WITH_TIMEOUT(upload.done, 30000);
    QVERIFY2(upload.reply->error() == QNetworkReply::NoError, qPrintable(upload.reply->errorString()));
    QVERIFY2(upload.bytes.contains(content), "the part's bytes did not arrive whole and in order");
    QCOMPARE(total, qint64(upload.bytes.size()));
    QVERIFY2(progress.size() >= 3, qPrintable(QStringLiteral("%1 notes of progress").arg(progress.size())));
    QVERIFY(std::is_sorted(progress.begin(), progress.end()));
    QCOMPARE(progress.last(), total);
}

// An answer for a caller whose thread does not turn waits in curl once the door has read ahead
// for it, and curl goes on reading its stream while a neighbour's answer is read on the same
// connection: what it holds there, up to its window, is that answer's own, neither its framing nor
// bytes beside the answers the connection carried. Once the caller turns again both are whole.
void tst_HttpDoorHttp2::anAnswerHeldForACallerThatDoesNotTurnArrivesWhole()
{
    const HttpDoor::Limits vastLimits =
        HttpDoor::anySite(128 * kMiB, HttpDoor::Times().withStall(20000).withDeadline(60000));
    QNetworkAccessManager network;
    Received neighbour(HttpDoor::get(&network, QNetworkRequest(url("/vast")), vastLimits));
    QTRY_VERIFY_WITH_TIMEOUT(!neighbour.bytes.isEmpty() || neighbour.done, 20000);
    // The caller's thread asks and then holds, its loop unturned, until the neighbour is whole.
    QSemaphore asked;
    QSemaphore turn;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    bool whole = false;
    std::unique_ptr<QThread> caller(QThread::create([&] {
        QNetworkAccessManager callerNetwork;
        Received held(HttpDoor::get(&callerNetwork, QNetworkRequest(url("/huge")), limits()));
        // Its answer's first bytes are told: the door reads ahead for it from there.
        QEventLoop begun;
        QObject::connect(held.reply.get(), &QNetworkReply::readyRead, &begun, &QEventLoop::quit);
        QObject::connect(held.reply.get(), &QNetworkReply::finished, &begun, &QEventLoop::quit);
        begun.exec();
        asked.release();
        (void)turn.tryAcquire(1, 60000);
        QEventLoop ended;
        QObject::connect(held.reply.get(), &QNetworkReply::finished, &ended, &QEventLoop::quit);
        if (!held.done)
            ended.exec();
        error = held.reply->error();
        errorText = held.reply->errorString();
        whole = held.bytes == pattern(32 * kMiB);
    }));
    caller->start();
    // Meanwhile this thread turns, and takes its neighbour's answer as it comes.
    QTRY_VERIFY_WITH_TIMEOUT(asked.available() > 0, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(neighbour.done, 60000);
    turn.release();
    QVERIFY(caller->wait(60000));
    QVERIFY2(neighbour.reply->error() == QNetworkReply::NoError, qPrintable(neighbour.reply->errorString()));
    QVERIFY(neighbour.bytes == pattern(128 * kMiB));
    QVERIFY2(error == QNetworkReply::NoError, qPrintable(errorText));
    QVERIFY(whole);
    QCOMPARE(connections(), 1);
}

QTEST_GUILESS_MAIN(tst_HttpDoorHttp2)
#include "tst_httpdoorhttp2.moc"
