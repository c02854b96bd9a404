#include "doorreceived.h"
#include "framingpeer.h"
#include "loopbacktls.h"
#include "nghttpdpeer.h"
#include "shutlog.h"

#include <httpdoor.h>
#include <httpdoor/bounds.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>

using DoorReceived::pattern;
using DoorReceived::Received;

namespace {

constexpr int kStallMs = 15000;

HttpDoor::Limits limits()
{
    return HttpDoor::anySite(qint64(8) << 20, HttpDoor::Times().withStall(kStallMs).withDeadline(4 * kStallMs));
}

QNetworkRequest uploadTo(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    return request;
}

const QRegularExpression kUnseen(QStringLiteral("The HTTP/2 frames of the connection to 127\\.0\\.0\\.1:\\d+ are not seen"));

// The door's warnings that a connection's frames are not seen, counted as they come.
class UnseenLog
{
public:
    UnseenLog()
    {
        s_count = 0;
        s_previous = qInstallMessageHandler(&UnseenLog::take);
    }
    ~UnseenLog() { qInstallMessageHandler(s_previous); }
    int count() const { return s_count; }

private:
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type == QtWarningMsg && kUnseen.match(text).hasMatch())
            ++s_count;
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::atomic<int> s_count{0};
};

} // namespace

// This program does not stand in for nghttp2's functions in curl (it is linked so that the door's
// definitions of them are not its exports), as on a system where they cannot stand in: the door
// sees none of its HTTP/2 peers' frames. It says so once a connection, and an upload's peer may
// send beside the answers a few bytes a byte of the body: a sound peer has the body whole, and a
// flood beside it is shut within a few times the body's size.
class tst_HttpDoorBlindFrames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unseenFramesAreToldForEachConnection();
    void aSoundPeerHasTheUploadWhole();
    void aFloodBesideTheUploadIsShutWithinAFewTimesTheBody();

private:
    QTemporaryDir m_work;
};

void tst_HttpDoorBlindFrames::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QVERIFY2(NghttpdPeer::exists(), "Debian's nghttp2-server gives nghttpd");
    QVERIFY(m_work.isValid());
}

void tst_HttpDoorBlindFrames::unseenFramesAreToldForEachConnection()
{
    NghttpdPeer nghttpd;
    QVERIFY2(nghttpd.start(m_work.path(), {QStringLiteral("--echo-upload")}), nghttpd.log().constData());
    const UnseenLog told;
    QNetworkAccessManager network;
    for (int i = 0; i < 3; ++i) {
        Received upload(HttpDoor::post(&network, uploadTo(nghttpd.url(QStringLiteral("/"))), pattern(64 << 10, i), limits()));
        QTRY_VERIFY_WITH_TIMEOUT(upload.done, 4 * kStallMs);
        QVERIFY2(upload.reply->error() == QNetworkReply::NoError, qPrintable(upload.reply->errorString()));
        QVERIFY(upload.reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
        QVERIFY(upload.bytes == pattern(64 << 10, i));
    }
    // Each upload takes a fresh connection (its send buffer is its own).
    QCOMPARE(told.count(), 3);
}

// nghttp2 gives a stream window of 15 bytes back for every 15 bytes read, each update in a record of
// its own: some 2.3 bytes a byte of the body, past what the answers alone allow.
void tst_HttpDoorBlindFrames::aSoundPeerHasTheUploadWhole()
{
    NghttpdPeer nghttpd;
    QVERIFY2(nghttpd.start(m_work.path(), {QStringLiteral("--echo-upload"), QStringLiteral("-w"), QStringLiteral("4")}),
             nghttpd.log().constData());
    QTest::ignoreMessage(QtWarningMsg, kUnseen);
    const QByteArray body = pattern(200000, 5);
    QNetworkAccessManager network;
    // A first window nghttpd resets the stream for is asked again by the door itself (settingsfirst.h).
    const auto sent = std::make_unique<Received>(
        HttpDoor::post(&network, uploadTo(nghttpd.url(QStringLiteral("/"))), body, limits()));
    QTRY_VERIFY_WITH_TIMEOUT(sent->done, 4 * kStallMs);
    QVERIFY2(!HttpDoor::isConnectionShut(sent->reply.get()), qPrintable(sent->reply->errorString()));
    QVERIFY2(sent->reply->error() == QNetworkReply::NoError, qPrintable(sent->reply->errorString()));
    QVERIFY(sent->bytes == body);
}

// 13 PINGs in each of eight records for every DATA frame of 16 bytes: some 120 bytes a byte of the
// body.
void tst_HttpDoorBlindFrames::aFloodBesideTheUploadIsShutWithinAFewTimesTheBody()
{
    constexpr qint64 kBody = qint64(1) << 20;
    FramingPeer peer(QStringLiteral("tls1.3:ping13-8:16"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    const ShutLog shutLog;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    QTest::ignoreMessage(QtWarningMsg, kUnseen);
    auto network = std::make_unique<QNetworkAccessManager>();
    Received upload(HttpDoor::post(network.get(), uploadTo(peer.url()), pattern(kBody), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(upload.done, 4 * kStallMs);
    QVERIFY2(HttpDoor::isConnectionShut(upload.reply.get()), qPrintable(upload.reply->errorString()));
    upload.reply.reset();
    network.reset();
    QTRY_VERIFY_WITH_TIMEOUT(peer.pinged() >= 0, 10000);
    qInfo("the peer sent %lld PINGs; the door read %lld bytes beside the answers", peer.pinged(),
          shutLog.mostBeside());
    QVERIFY2(shutLog.mostBeside() > 0 && shutLog.mostBeside() < kUnseenOwedBytesPerSentByte * kBody,
             qPrintable(QStringLiteral("the door read %1 bytes").arg(shutLog.mostBeside())));
}

QTEST_GUILESS_MAIN(tst_HttpDoorBlindFrames)
#include "tst_httpdoorblindframes.moc"
