#include "framingpeer.h"
#include "loopbacktls.h"

#include <httpdoor.h>

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The stall a caller of the application waits for; an answer told in time comes far sooner.
constexpr int kStallMs = 15000;
// How soon a whole answer is told, with room for a busy machine; far under the stall.
constexpr qint64 kToldWithinMs = 5000;

HttpDoor::Limits limits()
{
    return HttpDoor::anySite(qint64(8) << 20, HttpDoor::Times().withStall(kStallMs).withDeadline(3 * kStallMs));
}

// The bytes of the early answer peer's answers.
QByteArray pattern(qint64 size)
{
    QByteArray cycle(251, Qt::Uninitialized);
    for (int i = 0; i < 251; ++i)
        cycle[i] = char(i);
    QByteArray bytes;
    while (bytes.size() < size)
        bytes += cycle;
    bytes.truncate(size);
    return bytes;
}

struct Received
{
    explicit Received(QNetworkReply *reply) : reply(reply)
    {
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { bytes += this->reply->readAll(); });
        QObject::connect(reply, &QNetworkReply::finished, reply, [this] {
            bytes += this->reply->readAll();
            done = true;
        });
    }
    std::unique_ptr<QNetworkReply> reply;
    QByteArray bytes;
    bool done = false;
};

using Replies = std::vector<std::unique_ptr<Received>>;

// count uploads of size bytes each, asked at once; waits until each has ended, and says how long
// the last took.
qint64 uploadAll(QNetworkAccessManager *network, const QUrl &url, int count, qint64 size, Replies &received)
{
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        received.push_back(std::make_unique<Received>(HttpDoor::post(network, request, pattern(size), limits())));
    }
    const auto allDone = [&] { return std::all_of(received.begin(), received.end(), [](const auto &r) { return r->done; }); };
    (void)QTest::qWaitFor(allDone, 3 * kStallMs);
    return clock.elapsed();
}

} // namespace

// A service may answer an upload before it has read the body (a refusal at the headers: 401,
// 413), over HTTP/2 as over HTTP/1.1: an answer that came whole is told as it came, soon, and the
// rest of the upload is let go; an answer cut short is still an error. An https upload goes over
// HTTP/1.1 where its host speaks it.
class tst_HttpDoorUpload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aWholeEarlyAnswerIsTold_data();
    void aWholeEarlyAnswerIsTold();
    void anEarlyAnswerWithoutBodyIsTold();
    void anEarlyAnswerCutShortIsAnError();
};

void tst_HttpDoorUpload::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
}

void tst_HttpDoorUpload::aWholeEarlyAnswerIsTold_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("http2");
    QTest::newRow("HTTP/2, 20 uploads of 1000 bytes at once") << "h2-whole" << 20 << qint64(1000) << true;
    QTest::newRow("HTTP/2, an upload of 100 kB") << "h2-whole" << 1 << qint64(100000) << true;
    QTest::newRow("HTTP/2, the stream reset after the answer, an upload of 100 kB")
        << "h2-whole-later-reset" << 1 << qint64(100000) << true;
    QTest::newRow("HTTP/1.1, an upload of 2 MB") << "h1-whole" << 1 << (qint64(2) << 20) << false;
    QTest::newRow("HTTP/1.1, the connection closed after the answer, an upload of 2 MB")
        << "h1-whole-close" << 1 << (qint64(2) << 20) << false;
    // Over HTTP/2 curl would lose the answer to the reset that follows it.
    QTest::newRow("a host of both that resets its HTTP/2 stream, an upload of 100 kB")
        << "both-whole-reset" << 1 << qint64(100000) << false;
}

// The peer answers at the request's headers and takes none of the body.
void tst_HttpDoorUpload::aWholeEarlyAnswerIsTold()
{
    QFETCH(QString, mode);
    QFETCH(int, count);
    QFETCH(qint64, size);
    QFETCH(bool, http2);
    FramingPeer peer(mode);
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    Replies received;
    const qint64 ms = uploadAll(&network, peer.url(), count, size, received);
    int told = 0;
    for (const auto &one : received) {
        QVERIFY2(one->done, "an upload did not end");
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QCOMPARE(one->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(one->reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool(), http2);
        QVERIFY(one->bytes == pattern(1000));
        ++told;
    }
    qInfo("%d answers told in %lld ms", told, ms);
    QVERIFY2(ms < kToldWithinMs, qPrintable(QStringLiteral("the answers took %1 ms").arg(ms)));
}

// A status without a body is whole at its headers.
void tst_HttpDoorUpload::anEarlyAnswerWithoutBodyIsTold()
{
    FramingPeer peer(QStringLiteral("h2-no-content"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    Replies received;
    const qint64 ms = uploadAll(&network, peer.url(), 1, 100000, received);
    Received &one = *received.front();
    QVERIFY2(one.done, "the upload did not end");
    QVERIFY2(one.reply->error() == QNetworkReply::NoError, qPrintable(one.reply->errorString()));
    QCOMPARE(one.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
    QVERIFY(one.bytes.isEmpty());
    QVERIFY2(ms < kToldWithinMs, qPrintable(QStringLiteral("the answer took %1 ms").arg(ms)));
}

// Half the announced body, then the stream reset: no whole answer, and so an error, as before.
void tst_HttpDoorUpload::anEarlyAnswerCutShortIsAnError()
{
    FramingPeer peer(QStringLiteral("h2-half-reset"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    Replies received;
    uploadAll(&network, peer.url(), 1, 100000, received);
    Received &one = *received.front();
    QVERIFY2(one.done, "the upload did not end");
    QCOMPARE(one.reply->error(), QNetworkReply::ProtocolFailure);
    QVERIFY(!HttpDoor::isStalled(one.reply.get()));
    QVERIFY(one.bytes.size() < 1000);
}

QTEST_GUILESS_MAIN(tst_HttpDoorUpload)
#include "tst_httpdoorupload.moc"
