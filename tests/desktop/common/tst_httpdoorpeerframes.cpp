#include "doorreceived.h"
#include "framingpeer.h"
#include "loopbacktls.h"
#include "nghttpdpeer.h"
#include "shutlog.h"

#include <httpdoor.h>
#include <httpdoor/framewatch.h>
#include <httpdoor/peerframes.h>
#include <testpeer.h>

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <nghttp2/nghttp2.h>

using DoorReceived::pattern;
using DoorReceived::Received;

namespace {

constexpr int kStallMs = 15000;

HttpDoor::Limits limits()
{
    return HttpDoor::anySite(qint64(8) << 20, HttpDoor::Times().withStall(kStallMs).withDeadline(4 * kStallMs));
}

// HTTP/2 frames of the peer's, written apart from the door's reading of them.
QByteArray frame(int type, int flags, quint32 stream, const QByteArray &payload)
{
    QByteArray out;
    const int length = int(payload.size());
    out.append(char(length >> 16)).append(char(length >> 8)).append(char(length));
    out.append(char(type)).append(char(flags));
    out.append(char(stream >> 24)).append(char(stream >> 16)).append(char(stream >> 8)).append(char(stream));
    return out + payload;
}

QByteArray update(quint32 stream, quint32 increment)
{
    QByteArray by;
    by.append(char(increment >> 24)).append(char(increment >> 16)).append(char(increment >> 8)).append(char(increment));
    return frame(8, 0, stream, by);
}

QByteArray ping(int flags = 0)
{
    return frame(6, flags, 0, QByteArray(8, '\x01'));
}

// One step of a row: a DATA frame of the body goes (body > 0), or the session takes the first
// taken bytes of a piece of the peer's (taken -1: all), the connection's session having read
// records bytes of its records since the last.
struct Step
{
    qint64 body = 0;
    QByteArray bytes;
    qint64 records = 0;
    qint64 taken = -1;
};
using Steps = QList<Step>;

Step sent(qint64 body)
{
    return Step{body, {}, 0, -1};
}

Step piece(const QByteArray &bytes, qint64 records, qint64 taken = -1)
{
    return Step{0, bytes, records, taken};
}

// The answer a window peer gives once the body came whole: its size and the start of its hash.
QByteArray windowPeerAnswer(const QByteArray &body)
{
    return QByteArray::number(body.size()) + ' '
           + QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().left(16);
}

// What curl's own command-line client, on the same libcurl, made of an upload.
struct CurlsUpload
{
    int exitCode = -1;
    int status = 0;
    QByteArray answer;
    QByteArray errors;
};

CurlsUpload throughCurl(const QUrl &url, const QString &bodyFile, const QString &answerFile)
{
    QProcess curl;
    testpeer::endWithTest(curl);
    QFile::remove(answerFile);
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-sS"), QStringLiteral("--http2"), QStringLiteral("--cacert"),
                LoopbackTls::instance().authorityFile(), QStringLiteral("--data-binary"), QLatin1Char('@') + bodyFile,
                QStringLiteral("-H"), QStringLiteral("Content-Type: application/octet-stream"), QStringLiteral("-o"),
                answerFile, QStringLiteral("-w"), QStringLiteral("%{http_code}"), url.toString()});
    CurlsUpload result;
    // In the event loop: a server of the test's own logs meanwhile.
    if (!curl.waitForStarted(10000)
        || !QTest::qWaitFor([&] { return curl.state() == QProcess::NotRunning; }, 4 * kStallMs))
        return result;
    result.exitCode = curl.exitCode();
    result.status = curl.readAllStandardOutput().toInt();
    result.errors = curl.readAllStandardError();
    QFile answer(answerFile);
    if (answer.open(QIODevice::ReadOnly))
        result.answer = answer.readAll();
    return result;
}

} // namespace

Q_DECLARE_METATYPE(Step)

// An upload's HTTP/2 peer is weighed by the frames it sent: what the body owed it (window updates
// for its bytes, a few frames that ask nothing of a stream for its DATA frames, with their share of
// the TLS records they came in) is no flood, whatever the cipher and the records' layout, and what
// it sent past that is weighed as on any connection.
class tst_HttpDoorPeerFrames : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void whatTheBodyOwed_data();
    void whatTheBodyOwed();
    void soundPeersHaveTheUploadWhole_data();
    void soundPeersHaveTheUploadWhole();
    void pingsBesideTheWindowsAreAFlood();
    void aBodyIsKeptWhileItsStreamReadsIt_data();
    void aBodyIsKeptWhileItsStreamReadsIt();

private:
    QTemporaryDir m_work;
};

void tst_HttpDoorPeerFrames::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QVERIFY2(NghttpdPeer::exists(), "Debian's nghttp2-server gives nghttpd");
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/curl")), "Debian's curl gives curl's own client");
    QVERIFY(m_work.isValid());
}

void tst_HttpDoorPeerFrames::whatTheBodyOwed_data()
{
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<qint64>("owed");
    const QByteArray both = update(1, 16) + update(0, 16);
    // The records' bytes of 26 bytes of updates: TLS 1.3 (22 bytes a record), TLS 1.2 ChaCha20 (21),
    // CBC with SHA-1 (its IV, MAC and padding to a block: 43).
    QTest::newRow("two updates in a record of TLS 1.3") << Steps{sent(16), piece(both, 48)} << qint64(48);
    QTest::newRow("two updates in a record of ChaCha20") << Steps{sent(16), piece(both, 47)} << qint64(47);
    QTest::newRow("two updates in a record of CBC with SHA-1") << Steps{sent(16), piece(both, 69)} << qint64(69);
    // The record's bytes are spread over its frames: the two owed of four take half of them.
    QTest::newRow("four updates for a byte") << Steps{sent(1), piece(both + both, 126)} << qint64(63);
    // A frame cut between two records, its header among it, keeps its share of both.
    QTest::newRow("an update across two records")
        << Steps{sent(16), piece(both.left(18), 40), piece(both.mid(18), 30)} << qint64(70);
    // What the session left of a piece it is handed again, with the records that brought it.
    QTest::newRow("a piece taken in two") << Steps{sent(16), piece(both, 48, 13), piece(both.mid(13), 0)}
                                          << qint64(48);
    QTest::newRow("an update padded far past a record's overhead")
        << Steps{sent(16), piece(update(1, 16), 1000)} << qint64(13 + 96);
    // A PING or a PRIORITY is owed for a DATA frame, two of them at most; of 13 PINGs in one record,
    // sized as 17 window updates, two.
    const QByteArray priority = frame(2, 0, 1, QByteArray(5, '\0'));
    QTest::newRow("a PING and a PRIORITY a DATA frame")
        << Steps{sent(16), piece(ping(), 39), piece(priority, 36)} << qint64(39 + 36);
    QByteArray thirteen;
    for (int i = 0; i < 13; ++i)
        thirteen += ping();
    QTest::newRow("13 PINGs in one record") << Steps{sent(16384), piece(thirteen, 243)} << qint64(2 * 243 * 17 / 221);
    // Nothing owed for what came before the body, for a PING's ACK the door never asked, for
    // frames of streams.
    QTest::newRow("before the body, an ACK, a reset, an empty DATA frame")
        << Steps{piece(both + ping(), 100), sent(16),
                 piece(ping(1) + frame(3, 0, 1, QByteArray(4, '\0')) + frame(0, 0, 1, {}), 100)}
        << qint64(0);
}

// The tally alone, fed as the session feeds it.
void tst_HttpDoorPeerFrames::whatTheBodyOwed()
{
    QFETCH(Steps, steps);
    QFETCH(qint64, owed);
    auto counts = std::make_shared<EngineSockets::Counts>();
    PeerFrames frames;
    frames.countRecordsBy(counts);
    for (const Step &step : steps) {
        if (step.body > 0) {
            frames.bodySent(step.body);
            continue;
        }
        counts->read += step.records;
        const qint64 taken = step.taken < 0 ? step.bytes.size() : step.taken;
        frames.received(reinterpret_cast<const unsigned char *>(step.bytes.constData()), taken, step.bytes.size());
    }
    QCOMPARE(frames.owedBytes(), owed);
}

void tst_HttpDoorPeerFrames::soundPeersHaveTheUploadWhole_data()
{
    QTest::addColumn<QString>("mode");  // the window peer's; "nghttpd" for Debian's
    QTest::addColumn<qint64>("size");
    // Past where a guard that read records' sizes shut each.
    constexpr qint64 kBody = 200000;
    QTest::newRow("nghttpd, a stream window of 15 bytes") << "nghttpd" << kBody;
    QTest::newRow("two updates a record, TLS 1.2 ChaCha20-Poly1305") << "tls1.2-chacha20:together:16" << kBody;
    QTest::newRow("two updates a record, TLS 1.2 AES-128 in CBC with SHA-1") << "tls1.2-aes128-sha:together:16" << kBody;
    QTest::newRow("two updates a record, TLS 1.3") << "tls1.3:together:16" << kBody;
    QTest::newRow("updates straddling records of 16 KiB") << "tls1.3:straddling:default" << kBody;
    QTest::newRow("the window given back a byte at a time") << "tls1.3:bytewise:16" << kBody;
    QTest::newRow("a PING a DATA frame, each frame a record") << "tls1.3:ping:16" << kBody;
    QTest::newRow("a PRIORITY a DATA frame, each frame a record") << "tls1.3:priority:16" << kBody;
}

// Each peer has the body whole from curl's own client and from the door alike, and answers it.
void tst_HttpDoorPeerFrames::soundPeersHaveTheUploadWhole()
{
    QFETCH(QString, mode);
    QFETCH(qint64, size);
    const QByteArray body = pattern(size);
    const QString bodyFile = m_work.filePath(QStringLiteral("body"));
    {
        QFile file(bodyFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(body), size);
    }
    std::unique_ptr<FramingPeer> windowPeer;
    NghttpdPeer nghttpd;
    QUrl url;
    QByteArray expected;
    if (mode == QLatin1String("nghttpd")) {
        // An ordinary server: nghttp2 opens its windows again as the body is read, what it has to
        // send at a time in one record, and the body is echoed.
        QVERIFY2(nghttpd.start(m_work.path(), {QStringLiteral("--echo-upload"), QStringLiteral("-w"), QStringLiteral("4")}),
                 nghttpd.log().constData());
        url = nghttpd.url(QStringLiteral("/upload"));
        expected = body;
    } else {
        windowPeer = std::make_unique<FramingPeer>(mode);
        QTRY_VERIFY_WITH_TIMEOUT(windowPeer->port() > 0, 10000);
        url = windowPeer->url();
        expected = windowPeerAnswer(body);
    }

    // curl's own client sends its first window before it has read the server's SETTINGS: a server
    // whose stream window is smaller resets the stream for it now and then (FLOW_CONTROL_ERROR),
    // and curl is asked again for that alone. The door asks again itself (settingsfirst.h).
    constexpr int kMostTries = 10;
    const auto earlyReset = [](const QByteArray& said) { return said.contains("FLOW_CONTROL_ERROR"); };
    CurlsUpload curls = throughCurl(url, bodyFile, m_work.filePath(QStringLiteral("answer")));
    for (int tried = 1; tried < kMostTries && curls.exitCode != 0 && earlyReset(curls.errors); ++tried)
        curls = throughCurl(url, bodyFile, m_work.filePath(QStringLiteral("answer")));
    QVERIFY2(curls.exitCode == 0, curls.errors.constData());
    QCOMPARE(curls.status, 200);
    QVERIFY(curls.answer == expected);
    if (nghttpd.isRunning())
        nghttpd.forget();

    QNetworkAccessManager network;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    Received upload(HttpDoor::post(&network, request, body, limits()));
    QTRY_VERIFY_WITH_TIMEOUT(upload.done, 4 * kStallMs);
    QVERIFY2(!HttpDoor::isConnectionShut(upload.reply.get()), qPrintable(upload.reply->errorString()));
    QVERIFY2(upload.reply->error() == QNetworkReply::NoError, qPrintable(upload.reply->errorString()));
    QCOMPARE(upload.reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY(upload.reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    QVERIFY(upload.bytes == expected);
}

// A peer that reads the body and opens its windows, and sends 13 PINGs in each of eight records for
// each DATA frame of it (221 bytes, the size of 17 window updates): two PINGs a frame are owed, the
// others weigh as they would beside a GET, and the connection is shut within the allowance of the
// answer under way.
void tst_HttpDoorPeerFrames::pingsBesideTheWindowsAreAFlood()
{
    FramingPeer peer(QStringLiteral("tls1.3:ping13-8:default"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    const ShutLog shutLog;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    auto network = std::make_unique<QNetworkAccessManager>();
    QNetworkRequest request(peer.url());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    Received upload(HttpDoor::post(network.get(), request, pattern(qint64(8) << 20), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(upload.done, 4 * kStallMs);
    QVERIFY2(HttpDoor::isConnectionShut(upload.reply.get()), qPrintable(upload.reply->errorString()));
    // The peer tells its PINGs once the connection closes.
    upload.reply.reset();
    network.reset();
    QTRY_VERIFY_WITH_TIMEOUT(peer.pinged() >= 0, 10000);
    qInfo("the peer sent %lld PINGs; the door read %lld bytes beside the answers", peer.pinged(),
          shutLog.mostBeside());
    // The allowance of an answer whose headers have not come, some 400 KiB, and what was read with
    // its last weighing.
    constexpr qint64 kMostBeside = qint64(512) << 10;
    QVERIFY2(shutLog.mostBeside() > 0 && shutLog.mostBeside() < kMostBeside,
             qPrintable(QStringLiteral("the door read %1 bytes").arg(shutLog.mostBeside())));
}

namespace {

// A client session of nghttp2's, made and fed through the program's own functions as curl's is,
// and a server session of the library's that answers it, their bytes passed in memory.
struct SessionPair : FrameWatch::Watcher
{
    // The client's body: its bytes, the read so far, and whether its reads defer (a body whose
    // bytes have not come) or ask nghttp2 not to copy them (the send_data_callback sends them).
    QByteArray body;
    qint64 at = 0;
    bool defers = false;
    bool noCopy = false;
    // What the client's send_data_callback was handed as the body's source, and the sessions told.
    QList<const void *> sourcesHanded;
    int toldSessions = 0;
    QByteArray toServer;
    QByteArray toClient;
    nghttp2_session *client = nullptr;
    nghttp2_session *server = nullptr;

    SessionPair()
    {
        nghttp2_session_callbacks *callbacks = nullptr;
        nghttp2_session_callbacks_new(&callbacks);
        nghttp2_session_callbacks_set_send_callback(
            callbacks, [](nghttp2_session *, const uint8_t *data, size_t length, int, void *pair) -> ssize_t {
                static_cast<SessionPair *>(pair)->toServer.append(reinterpret_cast<const char *>(data), qsizetype(length));
                return ssize_t(length);
            });
        nghttp2_session_callbacks_set_send_data_callback(
            callbacks, [](nghttp2_session *, nghttp2_frame *, const uint8_t *header, size_t length,
                          nghttp2_data_source *source, void *data) -> int {
                auto *pair = static_cast<SessionPair *>(data);
                pair->sourcesHanded.append(source->ptr);
                pair->toServer.append(reinterpret_cast<const char *>(header), 9);
                pair->toServer.append(pair->body.mid(pair->at, qsizetype(length)));
                pair->at += qint64(length);
                return 0;
            });
        nghttp2_session_client_new2(&client, callbacks, this, nullptr);
        nghttp2_session_callbacks_set_send_callback(
            callbacks, [](nghttp2_session *, const uint8_t *data, size_t length, int, void *pair) -> ssize_t {
                static_cast<SessionPair *>(pair)->toClient.append(reinterpret_cast<const char *>(data), qsizetype(length));
                return ssize_t(length);
            });
        nghttp2_session_callbacks_set_send_data_callback(callbacks, nullptr);
        nghttp2_session_server_new(&server, callbacks, this);
        nghttp2_session_callbacks_del(callbacks);
        nghttp2_submit_settings(client, NGHTTP2_FLAG_NONE, nullptr, 0);
        nghttp2_submit_settings(server, NGHTTP2_FLAG_NONE, nullptr, 0);
        FrameWatch::watch(this, this);
    }
    ~SessionPair()
    {
        FrameWatch::unwatch(this);
        nghttp2_session_del(client);
        nghttp2_session_del(server);
    }
    void goesOnSession(const std::shared_ptr<PeerFrames> &) override { ++toldSessions; }

    int32_t upload(const QByteArray &bytes)
    {
        body = bytes;
        at = 0;
        nghttp2_data_provider provider{};
        provider.source.ptr = this;
        provider.read_callback = [](nghttp2_session *, int32_t, uint8_t *buffer, size_t length, uint32_t *flags,
                                    nghttp2_data_source *source, void *) -> ssize_t {
            auto *pair = static_cast<SessionPair *>(source->ptr);
            if (pair->defers)
                return NGHTTP2_ERR_DEFERRED;
            const qint64 n = qMin(qint64(length), qint64(pair->body.size()) - pair->at);
            if (pair->noCopy) {
                *flags |= NGHTTP2_DATA_FLAG_NO_COPY;
            } else {
                memcpy(buffer, pair->body.constData() + pair->at, size_t(n));
                pair->at += n;
            }
            if ((pair->noCopy ? pair->at + n : pair->at) >= pair->body.size())
                *flags |= NGHTTP2_DATA_FLAG_EOF;
            return ssize_t(n);
        };
        const nghttp2_nv fields[] = {
            {(uint8_t *)":method", (uint8_t *)"POST", 7, 4, NGHTTP2_NV_FLAG_NONE},
            {(uint8_t *)":scheme", (uint8_t *)"https", 7, 5, NGHTTP2_NV_FLAG_NONE},
            {(uint8_t *)":authority", (uint8_t *)"peer", 10, 4, NGHTTP2_NV_FLAG_NONE},
            {(uint8_t *)":path", (uint8_t *)"/", 5, 1, NGHTTP2_NV_FLAG_NONE},
        };
        return nghttp2_submit_request(client, nullptr, fields, 4, &provider, this);
    }
    // Both sides send and read what the other sent, until neither has more.
    void exchange()
    {
        for (int round = 0; round < 20; ++round) {
            nghttp2_session_send(client);
            const QByteArray up = std::exchange(toServer, {});
            nghttp2_session_mem_recv(server, reinterpret_cast<const uint8_t *>(up.constData()), size_t(up.size()));
            nghttp2_session_send(server);
            const QByteArray down = std::exchange(toClient, {});
            nghttp2_session_mem_recv(client, reinterpret_cast<const uint8_t *>(down.constData()), size_t(down.size()));
            if (up.isEmpty() && down.isEmpty())
                return;
        }
    }
};

} // namespace

void tst_HttpDoorPeerFrames::aBodyIsKeptWhileItsStreamReadsIt_data()
{
    QTest::addColumn<bool>("noCopy");
    QTest::newRow("copied by nghttp2") << false;
    QTest::newRow("sent by the client's own callback") << true;
}

// The program keeps a body's source while its stream may read it, and its session while it lives:
// a connection that carries many uploads keeps none of those whose streams ended, whether the body
// was read to its end or its stream was reset before it; and what nghttp2 hands the client of its
// body is the client's own source.
void tst_HttpDoorPeerFrames::aBodyIsKeptWhileItsStreamReadsIt()
{
    QFETCH(bool, noCopy);
    const FrameWatch::Kept before = FrameWatch::kept();
    {
        SessionPair pair;
        pair.noCopy = noCopy;
        QCOMPARE(FrameWatch::kept().sessions, before.sessions + 1);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(pair.upload(pattern(1000 + i)) > 0);
            pair.exchange();
            QCOMPARE(pair.at, qint64(1000 + i));
        }
        QCOMPARE(pair.toldSessions, 3);
        QCOMPARE(FrameWatch::kept().bodies, before.bodies);
        for (const void *source : std::as_const(pair.sourcesHanded))
            QCOMPARE(source, static_cast<const void *>(&pair));
        QCOMPARE(pair.sourcesHanded.isEmpty(), !noCopy);

        // A body whose bytes have not come, its stream reset by the peer: dropped as the next
        // request goes.
        pair.defers = true;
        const int32_t reset = pair.upload(pattern(1000));
        pair.exchange();
        QCOMPARE(FrameWatch::kept().bodies, before.bodies + 1);
        nghttp2_submit_rst_stream(pair.server, NGHTTP2_FLAG_NONE, reset, NGHTTP2_CANCEL);
        pair.exchange();
        QVERIFY(pair.upload(pattern(10)) > reset);
        QCOMPARE(FrameWatch::kept().bodies, before.bodies + 1);
    }
    QCOMPARE(FrameWatch::kept().sessions, before.sessions);
    QCOMPARE(FrameWatch::kept().bodies, before.bodies);
}

QTEST_GUILESS_MAIN(tst_HttpDoorPeerFrames)
#include "tst_httpdoorpeerframes.moc"
