#include "doorreceived.h"
#include "framingpeer.h"
#include "loopbacktls.h"
#include "shutlog.h"

#include <httpdoor.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

using DoorReceived::pattern;
using DoorReceived::Received;

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
// The stall a caller of the application waits for; an answer told in time comes far sooner.
constexpr int kStallMs = 15000;
// How soon whole answers are told, with room for a busy machine (twenty uploads go ten at a time,
// a host's bound of connections); far under the stall.
constexpr qint64 kToldWithinMs = 7500;

HttpDoor::Limits limits(int stallMs = kStallMs)
{
    return HttpDoor::anySite(qint64(8) << 20, HttpDoor::Times().withStall(stallMs).withDeadline(3 * kStallMs));
}

// Uploads asked at once of a peer, each ended (or the wait given up), and how long the last took.
struct Uploads
{
    std::unique_ptr<QNetworkAccessManager> network = std::make_unique<QNetworkAccessManager>();
    std::vector<std::unique_ptr<Received>> received;
    qint64 ms = -1;
};

// count uploads of size bytes each, to an early answer peer in mode (a mode "plain-..." over http).
Uploads uploadTo(const QString &mode, int count, qint64 size, int stallMs = kStallMs)
{
    Uploads uploads;
    FramingPeer peer(mode);
    if (!QTest::qWaitFor([&] { return peer.port() > 0; }, 10000))
        return uploads;
    QUrl url = peer.url();
    if (mode.startsWith(QLatin1String("plain-")))
        url.setScheme(QStringLiteral("http"));
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        uploads.received.push_back(
            std::make_unique<Received>(HttpDoor::post(uploads.network.get(), request, pattern(size), limits(stallMs))));
    }
    const auto allDone = [&] {
        return std::all_of(uploads.received.begin(), uploads.received.end(), [](const auto &r) { return r->done; });
    };
    if (QTest::qWaitFor(allDone, 3 * kStallMs))
        uploads.ms = clock.elapsed();
    return uploads;
}

// An upload of size bytes through network, waited for until it ends (or the wait is given up).
std::unique_ptr<Received> uploaded(QNetworkAccessManager *network, const QUrl &url, qint64 size)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    auto received = std::make_unique<Received>(HttpDoor::post(network, request, pattern(size), limits()));
    // The caller checks done.
    (void)QTest::qWaitFor([&] { return received->done; }, 3 * kStallMs);
    return received;
}

// The processor time the door's engine thread has used so far, in the system's ticks; -1 when there
// is no such thread.
qint64 engineTicks()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        if (open < 0 || close < open || line.mid(open + 1, close - open - 1) != "door engine")
            continue;
        // After the name: state, then ten fields up to utime and stime.
        const QList<QByteArray> fields = line.mid(close + 2).split(' ');
        return fields.size() > 12 ? fields.at(11).toLongLong() + fields.at(12).toLongLong() : -1;
    }
    return -1;
}

} // namespace

// A service may answer an upload before it has read the body (a refusal at the headers: 401,
// 413), over HTTP/2 as over HTTP/1.1: an answer that came whole (by its length, its last chunk as
// curl reads it, a status without a body) is told as it came, soon, and the rest of the upload is
// let go; an answer cut short, or framed as curl refuses, is still an error. An https upload goes over
// HTTP/1.1 where its host speaks it.
class tst_HttpDoorUpload : public QObject
{
    Q_OBJECT
public:
    // What curl makes of an answer's lengths: a body it reads whole by them, none (it reads to the
    // connection's end, which does not come), or an error.
    enum class Curl { ReadsWhole, FindsNoLength, Refuses };
    Q_ENUM(Curl)

private slots:
    void initTestCase();
    void aWholeEarlyAnswerIsTold_data();
    void aWholeEarlyAnswerIsTold();
    void anEarlyAnswerWithoutBodyIsTold();
    void anEarlyAnswerCutShortIsAnError_data();
    void anEarlyAnswerCutShortIsAnError();
    void anEarlyAnswerIsReadByTheLengthCurlTakes_data();
    void anEarlyAnswerIsReadByTheLengthCurlTakes();
    void anAnswerAnnouncedPastTheBoundIsRefusedAtItsHeaders();
    void aHostOfHttp2AloneIsAskedOnce();
    void anAnswerJustBeforeTheEndKeepsTheConnection();
    void aWholeEarlyAnswerBuysNoFlood();
    void windowUpdatesPastASmallWindowsAreAFlood();
    void aWindowGivenBackAByteAtATimeIsNoFlood_data();
    void aWindowGivenBackAByteAtATimeIsNoFlood();
    void aPeerThatAnswersNothingIsShutAsSoonForAnUpload_data();
    void aPeerThatAnswersNothingIsShutAsSoonForAnUpload();
    void theFirstTurnStaysInTheSmallestWindow();
    void anUploadHeldByItsWindowIdles_data();
    void anUploadHeldByItsWindowIdles();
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
    // The answer and its stream's reset in one write, at the request's headers (as nghttpd's
    // --early-response does), each on a connection of its own: a body not sent before curl reads
    // them would lose the answer.
    QTest::newRow("HTTP/2, the stream reset with the answer, 20 uploads of 1000 bytes at once")
        << "h2-whole-reset" << 20 << qint64(1000) << true;

    QTest::newRow("HTTP/2, the stream reset after the answer, an upload of 100 kB")
        << "h2-whole-later-reset" << 1 << qint64(100000) << true;
    QTest::newRow("HTTP/1.1, an upload of 2 MB") << "h1-whole" << 1 << (qint64(2) << 20) << false;
    QTest::newRow("HTTP/1.1, the connection closed after the answer, an upload of 2 MB")
        << "h1-whole-close" << 1 << (qint64(2) << 20) << false;
    // No length: the last chunk ends the answer. Far more than the buffers of both ends hold.
    QTest::newRow("HTTP/1.1 chunked, an upload of 8 MiB") << "h1-chunked" << 1 << (qint64(8) << 20) << false;
    QTest::newRow("http, HTTP/1.1 chunked, an upload of 8 MiB")
        << "plain-h1-chunked" << 1 << (qint64(8) << 20) << false;
    QTest::newRow("HTTP/1.1 chunked, sizes of 16 digits, an upload of 8 MiB")
        << "h1-chunked-long-size" << 1 << (qint64(8) << 20) << false;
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
    const Uploads uploads = uploadTo(mode, count, size);
    QCOMPARE(int(uploads.received.size()), count);
    for (const auto &one : uploads.received) {
        QVERIFY2(one->done, "an upload did not end");
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QCOMPARE(one->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QCOMPARE(one->reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool(), http2);
        QVERIFY(one->bytes == pattern(1000));
    }
    qInfo("%d answers told in %lld ms", count, uploads.ms);
    QVERIFY2(uploads.ms < kToldWithinMs, qPrintable(QStringLiteral("the answers took %1 ms").arg(uploads.ms)));
}

// A status without a body is whole at its headers.
void tst_HttpDoorUpload::anEarlyAnswerWithoutBodyIsTold()
{
    const Uploads uploads = uploadTo(QStringLiteral("h2-no-content"), 1, 100000);
    QCOMPARE(int(uploads.received.size()), 1);
    const Received &one = *uploads.received.front();
    QVERIFY2(one.done, "the upload did not end");
    QVERIFY2(one.reply->error() == QNetworkReply::NoError, qPrintable(one.reply->errorString()));
    QCOMPARE(one.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
    QVERIFY(one.bytes.isEmpty());
    QVERIFY2(uploads.ms < kToldWithinMs, qPrintable(QStringLiteral("the answer took %1 ms").arg(uploads.ms)));
}

void tst_HttpDoorUpload::anEarlyAnswerCutShortIsAnError_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("stalled");
    QTest::addColumn<int>("mostBytes");  // of the answer the caller read
    QTest::addColumn<QString>("words");  // in the error's text
    QTest::newRow("HTTP/2, half the announced body, then the stream reset")
        << "h2-half-reset" << qint64(100000) << int(QNetworkReply::ProtocolFailure) << false << 999 << QString();
    // A reset without error may only follow a whole answer; without a length the door cannot tell.
    QTest::newRow("HTTP/2 without a length, half the body, then the stream reset (NO_ERROR)")
        << "h2-unsized-part-reset" << qint64(100000) << int(QNetworkReply::ProtocolFailure) << false << 500
        << "without a length";
    QTest::newRow("HTTP/2 without a length, the headers alone, then the stream reset (NO_ERROR)")
        << "h2-unsized-head-reset" << qint64(100000) << int(QNetworkReply::ProtocolFailure) << false << 0
        << "without a length";
    // curl 7.88.1 tells this stream's end, after the whole body, as it tells the one above.
    QTest::newRow("HTTP/2 without a length, the whole body, then the stream reset (NO_ERROR)")
        << "h2-unsized-later-reset" << qint64(100000) << int(QNetworkReply::ProtocolFailure) << false << 1000
        << "without a length";
    // Its bytes end as a last chunk would: the answer is still not whole, and stalls.
    QTest::newRow("HTTP/1.1 chunked, no last chunk, an upload of 8 MiB")
        << "h1-chunked-unended" << (qint64(8) << 20) << int(QNetworkReply::OperationCanceledError) << true << 1005
        << QString();
    // curl reads the last length.
    QTest::newRow("HTTP/1.1, two lengths, the first one's bytes, an upload of 8 MiB")
        << "h1-two-lengths" << (qint64(8) << 20) << int(QNetworkReply::OperationCanceledError) << true << 500
        << QString();
    // Framings curl's own parser refuses: its error, not the end that follows them.
    QTest::newRow("HTTP/1.1 chunked, no CRLF after a chunk's data, an upload of 8 MiB")
        << "h1-chunked-no-crlf" << (qint64(8) << 20) << int(QNetworkReply::ProtocolFailure) << false << 1000
        << "chunked-encod";
    QTest::newRow("HTTP/1.1 chunked, a trailer line without a colon, an upload of 8 MiB")
        << "h1-chunked-bad-trailer" << (qint64(8) << 20) << int(QNetworkReply::ProtocolFailure) << false << 1000
        << "chunked-encod";
    QTest::newRow("HTTP/1.1 chunked, a CR before the trailer line, an upload of 8 MiB")
        << "h1-chunked-cr-trailer" << (qint64(8) << 20) << int(QNetworkReply::ProtocolFailure) << false << 1000
        << "chunked-encod";
}

// No whole answer, or none the door can tell from one cut short, and so an error, in curl's words
// where curl refused the answer's framing.
void tst_HttpDoorUpload::anEarlyAnswerCutShortIsAnError()
{
    QFETCH(QString, mode);
    QFETCH(qint64, size);
    QFETCH(int, error);
    QFETCH(bool, stalled);
    QFETCH(int, mostBytes);
    QFETCH(QString, words);
    constexpr int kShortStallMs = 2000;
    if (stalled)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stalled: nothing for")));
    const Uploads uploads = uploadTo(mode, 1, size, kShortStallMs);
    QCOMPARE(int(uploads.received.size()), 1);
    const Received &one = *uploads.received.front();
    QVERIFY2(one.done, "the upload did not end");
    QCOMPARE(int(one.reply->error()), error);
    QCOMPARE(HttpDoor::isStalled(one.reply.get()), stalled);
    QVERIFY2(one.reply->errorString().contains(words), qPrintable(one.reply->errorString()));
    QVERIFY2(one.bytes.size() <= mostBytes, qPrintable(QString::number(one.bytes.size())));
}

void tst_HttpDoorUpload::anEarlyAnswerIsReadByTheLengthCurlTakes_data()
{
    QTest::addColumn<QByteArray>("lines");  // the answer's header lines
    QTest::addColumn<int>("sent");          // of its body
    QTest::addColumn<Curl>("curl");
    const auto row = [](const char *name, const QByteArray &lines, int sent, Curl curl) {
        QTest::newRow(name) << lines << sent << curl;
    };
    // Each read by curl 7.88.1's command-line tool from a peer on loopback that held its connection
    // open, to a GET and to an upload the peer did not read, alike.
    row("spaces and tabs around it", "Content-Length: \t 10 \t", 10, Curl::ReadsWhole);
    row("a plus sign", "Content-Length: +10", 10, Curl::ReadsWhole);
    row("a list of one length", "Content-Length: 10, 10", 10, Curl::ReadsWhole);
    row("a list of two lengths", "Content-Length: 10,11", 10, Curl::ReadsWhole);
    row("letters after the digits", "Content-Length: 10abc", 10, Curl::ReadsWhole);
    row("zeros before 19 digits", "Content-Length: 0000000000000000000000010", 10, Curl::ReadsWhole);
    row("hexadecimal: its 0", "content-length: 0x10", 0, Curl::ReadsWhole);
    row("the last of two", "Content-Length: 12\r\nContent-Length: 10", 10, Curl::ReadsWhole);
    row("one past 63 bits after a length", "Content-Length: 10\r\nContent-Length: 9223372036854775808", 10,
        Curl::ReadsWhole);
    row("a name with a blank before its colon after a length", "Content-Length: 10\r\nContent-Length : 12", 10,
        Curl::ReadsWhole);
    row("a name with a blank before its colon", "Content-Length : 10", 10, Curl::FindsNoLength);
    row("one past 63 bits", "Content-Length: 9223372036854775808", 10, Curl::FindsNoLength);
    row("a minus sign", "Content-Length: -10", 10, Curl::Refuses);
    row("a vertical tab before it", "Content-Length:\v10", 10, Curl::Refuses);
    row("a length and one without digits", "Content-Length: 10\r\nContent-Length: abc", 10, Curl::Refuses);
}

// An HTTP/1.1 answer to an upload of 8 MiB, which its peer does not read: its body is whole once
// the length curl reads it by has come, in whatever form curl takes one, and told at once.
void tst_HttpDoorUpload::anEarlyAnswerIsReadByTheLengthCurlTakes()
{
    QFETCH(QByteArray, lines);
    QFETCH(int, sent);
    QFETCH(Curl, curl);
    constexpr int kLengthsStallMs = 4000;
    if (curl == Curl::FindsNoLength)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stalled: nothing for")));
    if (curl == Curl::Refuses)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("is no HTTP answer: Invalid Content-Length")));
    const QString mode = QStringLiteral("plain-h1-lengths:%1:%2").arg(QString::fromLatin1(lines.toHex())).arg(sent);
    const Uploads uploads = uploadTo(mode, 1, qint64(8) << 20, kLengthsStallMs);
    QCOMPARE(int(uploads.received.size()), 1);
    const Received &one = *uploads.received.front();
    QVERIFY2(one.done, "the upload did not end");
    switch (curl) {
    case Curl::ReadsWhole:
        QVERIFY2(one.reply->error() == QNetworkReply::NoError, qPrintable(one.reply->errorString()));
        QCOMPARE(one.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(one.bytes == pattern(sent));
        QVERIFY2(uploads.ms < kLengthsStallMs, qPrintable(QStringLiteral("the answer took %1 ms").arg(uploads.ms)));
        break;
    case Curl::FindsNoLength:
        QVERIFY2(HttpDoor::isStalled(one.reply.get()), qPrintable(one.reply->errorString()));
        break;
    case Curl::Refuses:
        QCOMPARE(one.reply->error(), QNetworkReply::ProtocolFailure);
        QVERIFY2(one.reply->errorString().contains(QLatin1String("Invalid Content-Length")),
                 qPrintable(one.reply->errorString()));
        break;
    }
}

// A length past the door's bound in a form curl takes (digits and what follows them) refuses the
// answer at its headers, as announced, before any of its body is read.
void tst_HttpDoorUpload::anAnswerAnnouncedPastTheBoundIsRefusedAtItsHeaders()
{
    FramingPeer peer(
        QStringLiteral("plain-h1-lengths:%1:0").arg(QString::fromLatin1(QByteArray("Content-Length: 5000abc").toHex())));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QUrl url = peer.url();
    url.setScheme(QStringLiteral("http"));
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("announces 5000 bytes, at most 1000 accepted")));
    const HttpDoor::Limits bound = HttpDoor::anySite(1000, HttpDoor::Times().withStall(kStallMs).withDeadline(3 * kStallMs));
    Received one(HttpDoor::post(&network, request, pattern(qint64(8) << 20), bound));
    QTRY_VERIFY_WITH_TIMEOUT(one.done, kStallMs);
    QCOMPARE(one.reply->error(), QNetworkReply::OperationCanceledError);
    QVERIFY(HttpDoor::isOverLimit(one.reply.get()));
    QVERIFY(one.bytes.isEmpty());
}

// A host that agreed to no protocol of an upload's offer of HTTP/1.1 (it speaks HTTP/2 alone) is
// remembered: its next upload offers HTTP/2 at once, on one connection, not two.
void tst_HttpDoorUpload::aHostOfHttp2AloneIsAskedOnce()
{
    FramingPeer peer(QStringLiteral("h2-whole"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    for (int connections : {2, 3}) {
        const std::unique_ptr<Received> one = uploaded(&network, peer.url(), 1000);
        QVERIFY2(one->done, "an upload did not end");
        QVERIFY2(one->reply->error() == QNetworkReply::NoError, qPrintable(one->reply->errorString()));
        QVERIFY(one->reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
        QVERIFY(one->bytes == pattern(1000));
        // The first upload's offer of HTTP/1.1, refused, and its HTTP/2; the second's HTTP/2.
        QTRY_COMPARE_WITH_TIMEOUT(peer.connections(), connections, 5000);
    }
}

// An answer that comes whole just before the last of its upload: the upload goes on to its end
// (the service reads it a moment later), the request ends as any does, and its connection is kept
// for the next request instead of being closed with the rest of the upload let go.
void tst_HttpDoorUpload::anAnswerJustBeforeTheEndKeepsTheConnection()
{
    FramingPeer peer(QStringLiteral("h1-whole-then-read"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    const std::unique_ptr<Received> upload = uploaded(&network, peer.url(), qint64(1) << 20);
    QVERIFY2(upload->done, "the upload did not end");
    QVERIFY2(upload->reply->error() == QNetworkReply::NoError, qPrintable(upload->reply->errorString()));
    QVERIFY(upload->bytes == pattern(1000));
    Received next(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(next.done, kStallMs);
    QVERIFY2(next.reply->error() == QNetworkReply::NoError, qPrintable(next.reply->errorString()));
    QVERIFY(next.bytes == pattern(1000));
    QCOMPARE(peer.connections(), 1);
}

// An HTTP/2 upload answered early by a status without a body, its stream let go: the stream owes
// nothing, so a flood that follows on its id shuts the connection as soon as a connection's own
// bound is past, not after the window of a stream whose answer was to come.
void tst_HttpDoorUpload::aWholeEarlyAnswerBuysNoFlood()
{
    FramingPeer peer(QStringLiteral("h2-no-content-flood"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    auto network = std::make_unique<QNetworkAccessManager>();
    const std::unique_ptr<Received> upload = uploaded(network.get(), peer.url(), 100000);
    QVERIFY2(upload->done, "the upload did not end");
    // Its stream let go, before the next is asked.
    QVERIFY(upload->reply->isFinished());
    QVERIFY2(upload->reply->error() == QNetworkReply::NoError, qPrintable(upload->reply->errorString()));
    QCOMPARE(upload->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 204);
    QVERIFY(upload->reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());

    const ShutLog shutLog;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    Received next(HttpDoor::get(network.get(), QNetworkRequest(peer.url()), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(next.done, kStallMs);
    const bool shut = HttpDoor::isConnectionShut(next.reply.get());
    const QString text = next.reply->errorString();
    // The peer tells what it sent once the connection closes.
    upload->reply.reset();
    next.reply.reset();
    network.reset();
    QTRY_VERIFY_WITH_TIMEOUT(peer.sent() >= 0, 10000);
    qInfo("the door read %lld bytes beside the answers (the peer sent %lld)", shutLog.mostBeside(), peer.sent());
    QVERIFY2(shut, qPrintable(text));
    // One answer's allowance, with room; a stream's window (some 32 MiB) is far past it.
    constexpr qint64 kMostRead = qint64(1) << 20;
    QVERIFY2(shutLog.mostBeside() >= 0 && shutLog.mostBeside() < kMostRead,
             qPrintable(QStringLiteral("the door read %1 bytes").arg(shutLog.mostBeside())));
    QCOMPARE(peer.connections(), 2);
}

// A peer whose stream window is a few bytes earns a window update or two per frame of the body,
// and is no flood for them (the table's rows of nghttpd's windows of 3 and 127 bytes); one that sends
// far more of them per frame is, and its connection is shut.
void tst_HttpDoorUpload::windowUpdatesPastASmallWindowsAreAFlood()
{
    FramingPeer peer(QStringLiteral("h2-window-flood"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    const ShutLog shutLog;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    QNetworkAccessManager network;
    // Past the first turn, which goes before the peer's SETTINGS and its window of 3 bytes.
    const std::unique_ptr<Received> upload = uploaded(&network, peer.url(), 128 * 1024);
    QVERIFY2(upload->done, "the upload did not end");
    qInfo("the door read %lld bytes beside the answers", shutLog.mostBeside());
    QVERIFY2(HttpDoor::isConnectionShut(upload->reply.get()), qPrintable(upload->reply->errorString()));
}

// A peer that gives its window back a byte at a time, each window update in a record of its own,
// sends far more for them than the records the body went in (curl takes the bytes the window
// opened while it read into one frame), and far more than its small answer carries: the upload
// comes back whole, as curl's own client sends it, and what the updates took stays theirs once it
// ended, so the next answer on the connection arrives whole too.
void tst_HttpDoorUpload::aWindowGivenBackAByteAtATimeIsNoFlood_data()
{
    QTest::addColumn<qint64>("body");
    QTest::newRow("16 KiB") << qint64(16) * 1024;
    QTest::newRow("100,000 bytes") << qint64(100000);
}

void tst_HttpDoorUpload::aWindowGivenBackAByteAtATimeIsNoFlood()
{
    QFETCH(qint64, body);
    FramingPeer peer(QStringLiteral("h2-window-bytes"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    const std::unique_ptr<Received> upload = uploaded(&network, peer.url(), body);
    QVERIFY2(upload->done, "the upload did not end");
    QVERIFY2(upload->reply->error() == QNetworkReply::NoError, qPrintable(upload->reply->errorString()));
    QCOMPARE(upload->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(upload->bytes == pattern(1000));

    Received next(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(next.done, kStallMs);
    QVERIFY2(next.reply->error() == QNetworkReply::NoError, qPrintable(next.reply->errorString()));
    QVERIFY(next.bytes == pattern(1000));
    // The upload's offer of HTTP/1.1 alone found no protocol (the first), and the answer rode the
    // upload's connection.
    QCOMPARE(peer.connections(), 2);
}

void tst_HttpDoorUpload::aPeerThatAnswersNothingIsShutAsSoonForAnUpload_data()
{
    QTest::addColumn<qint64>("body");
    QTest::addColumn<int>("window");
    QTest::newRow("a GET") << qint64(0) << 65535;
    QTest::newRow("1 MiB into a window of 65,535 bytes") << qint64(1) * kMiB << 65535;
    QTest::newRow("8 MiB into a window of 4 MiB") << 8 * kMiB << int(4 * kMiB);
}

// A peer that answers nothing, opens no window and sends PINGs, one a record once the last one's
// ACK came, earns nothing by the door's ACKs, nor by what it sent while its window held the body:
// its connection is shut as soon for an upload as for a GET (some 10,000 PINGs), not after its
// window's worth of records or never.
void tst_HttpDoorUpload::aPeerThatAnswersNothingIsShutAsSoonForAnUpload()
{
    QFETCH(qint64, body);
    QFETCH(int, window);
    FramingPeer peer(QStringLiteral("h2-ping-%1").arg(window));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    auto network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(peer.url());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    // A stall of its own ends a door that never shuts it, well before the peer's last PING.
    constexpr int kPingStallMs = 8000;
    Received received(body > 0 ? HttpDoor::post(network.get(), request, pattern(body), limits(kPingStallMs))
                               : HttpDoor::get(network.get(), request, limits(kPingStallMs)));
    QTRY_VERIFY_WITH_TIMEOUT(received.done, 3 * kPingStallMs);
    const bool shut = HttpDoor::isConnectionShut(received.reply.get());
    const QString text = received.reply->errorString();
    QVERIFY2(shut, qPrintable(text));
    // The peer tells its PINGs once the connection closes.
    received.reply.reset();
    network.reset();
    QTRY_VERIFY_WITH_TIMEOUT(peer.pinged() >= 0, 10000);
    qInfo("the peer sent %lld PINGs", peer.pinged());
    // A GET's allowance, with room for the few the body's sends took with them.
    constexpr qint64 kMostPings = 15000;
    QVERIFY2(peer.pinged() <= kMostPings, qPrintable(QStringLiteral("%1 PINGs").arg(peer.pinged())));
}

// A server whose SETTINGS give a stream a window of 14 bits (16,383 bytes), which gives back what
// came before they were taken once half the starting window has come, and resets a stream whose
// early bytes not given back by then are past that window, as nghttpd on this host does: the
// upload is asked again on a fresh connection, its first turn within the first update, and is
// answered; the host's next upload goes so at once.
void tst_HttpDoorUpload::theFirstTurnStaysInTheSmallestWindow()
{
    FramingPeer peer(QStringLiteral("h2-small-window"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    for (int round = 1; round <= 2; ++round) {
        const int connectionsBefore = peer.connections();
        const std::unique_ptr<Received> upload = uploaded(&network, peer.url(), 64 * 1024);
        QVERIFY2(upload->done, "the upload did not end");
        QVERIFY2(upload->reply->error() == QNetworkReply::NoError, qPrintable(upload->reply->errorString()));
        QVERIFY(upload->bytes == pattern(1000));
        // The second goes on one connection: its first turn is within the first update.
        if (round == 2)
            QTRY_COMPARE_WITH_TIMEOUT(peer.connections(), connectionsBefore + 1, 5000);
    }
}

void tst_HttpDoorUpload::anUploadHeldByItsWindowIdles_data()
{
    QTest::addColumn<bool>("opens");
    QTest::newRow("the window opens later: the upload goes on to its end") << true;
    QTest::newRow("the window never opens: the upload ends by its stall") << false;
}

// An HTTP/2 upload its peer's flow control holds (the peer takes what its window allows and opens
// no more) waits without spinning the engine's thread, and goes on once the window opens.
void tst_HttpDoorUpload::anUploadHeldByItsWindowIdles()
{
    QFETCH(bool, opens);
    constexpr qint64 kBody = qint64(1) << 20;
    constexpr int kHeldStallMs = 6000;
    FramingPeer peer(QStringLiteral("h2-window-held"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    QNetworkRequest request(peer.url());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    if (!opens)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("stalled: nothing for")));
    Received upload(HttpDoor::post(&network, request, pattern(kBody), limits(opens ? kStallMs : kHeldStallMs)));
    QTRY_VERIFY_WITH_TIMEOUT(peer.held() > 0, 10000);

    // Well inside the stall: the upload waits all along.
    constexpr int kWatchMs = 2000;
    const qint64 before = engineTicks();
    QVERIFY(before >= 0);
    QElapsedTimer watched;
    watched.start();
    QTest::qWait(kWatchMs);
    const qint64 ticks = engineTicks() - before;
    const double share = double(ticks) / double(::sysconf(_SC_CLK_TCK)) / (double(watched.elapsed()) / 1000.0);
    qInfo("the engine's thread took %lld ticks in %lld ms while the upload waited", ticks, watched.elapsed());
    QVERIFY2(!upload.done, "the upload ended while its window was held");
    // A thread that spins takes a whole core; one that waits, next to nothing.
    QVERIFY2(share < 0.1, qPrintable(QStringLiteral("%1 % of a core").arg(100.0 * share)));

    if (opens)
        peer.letGo();
    QTRY_VERIFY_WITH_TIMEOUT(upload.done, 2 * kStallMs);
    if (!opens) {
        QVERIFY2(HttpDoor::isStalled(upload.reply.get()), qPrintable(upload.reply->errorString()));
        return;
    }
    QVERIFY2(upload.reply->error() == QNetworkReply::NoError, qPrintable(upload.reply->errorString()));
    QCOMPARE(upload.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(upload.bytes == pattern(1000));
    QTRY_COMPARE_WITH_TIMEOUT(peer.received(), kBody, 5000);
}

QTEST_GUILESS_MAIN(tst_HttpDoorUpload)
#include "tst_httpdoorupload.moc"
