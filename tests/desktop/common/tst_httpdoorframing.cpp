#include "chainservice.h"
#include "framingpeer.h"
#include "loopbacktls.h"
#include "loopwatch.h"
#include "shutlog.h"

#include <httpdoor.h>
#include <httpdoor/engine.h>
#include <httpdoor/enginesockets.h>

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include <cerrno>

#include <dlfcn.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Whether connect() with AF_UNSPEC dissolves a connected TCP socket, as Linux's does; cleared, it
// fails as BSD's does for a stream socket (macOS among them).
std::atomic<bool> s_streamsDissolve{true};
// The descriptor whose reading is counted as it is dissolved (its count is gone after), and what
// was read of it then (-1 before).
std::atomic<int> s_countedSocket{-1};
std::atomic<qint64> s_readAtShut{-1};

} // namespace

// Every connect() of this program comes here first.
extern "C" int connect(int fd, const sockaddr *address, socklen_t length)
{
    using Connect = int (*)(int, const sockaddr *, socklen_t);
    static const Connect system = reinterpret_cast<Connect>(dlsym(RTLD_NEXT, "connect"));
    int counted = fd;
    if (address && address->sa_family == AF_UNSPEC && s_countedSocket.compare_exchange_strong(counted, -1))
        s_readAtShut = EngineSockets::receivedOn(fd);
    if (address && address->sa_family == AF_UNSPEC && !s_streamsDissolve) {
        errno = EISCONN;
        return -1;
    }
    return system(fd, address, length);
}

namespace {

HttpDoor::Limits limits()
{
    return HttpDoor::anySite(qint64(8) << 20, HttpDoor::Times().withStall(20000).withDeadline(30000));
}

// This process's connection to the port on loopback, -1 where there is none.
int connectionTo(int port)
{
    const long most = qMin<long>(::sysconf(_SC_OPEN_MAX), 1 << 16);
    for (int fd = 0; fd < most; ++fd) {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) == 0 && peer.sin_family == AF_INET
            && ntohs(peer.sin_port) == port)
            return fd;
    }
    return -1;
}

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

// Whether descriptor fd of this process is a connection to port on loopback.
bool connectedTo(int fd, int port)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    return ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &length) == 0 && peer.ss_family == AF_INET
           && ntohs(reinterpret_cast<const sockaddr_in *>(&peer)->sin_port) == port;
}

// The descriptor of this process's connection to port; -1 when there is none.
int descriptorTo(int port)
{
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (connectedTo(fd.toInt(), port))
            return fd.toInt();
    }
    return -1;
}

// The descriptors below fd that are free, held by placeholders while it lives: the next one the
// process opens is fd, where it is free, whatever closed meanwhile.
class LowerDescriptorsHeld
{
public:
    explicit LowerDescriptorsHeld(int fd)
    {
        for (;;) {
            const int held = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (held < 0 || held >= fd) {
                if (held >= 0)
                    ::close(held);
                return;
            }
            m_held.push_back(held);
        }
    }
    ~LowerDescriptorsHeld()
    {
        for (const int held : m_held)
            ::close(held);
    }

private:
    std::vector<int> m_held;
};

} // namespace

// Answers framed in many small pieces arrive whole; answers whose framing never ends are ended at
// once with little read, over HTTP/2 as over HTTP/1.1, through TLS as in the clear.
class tst_HttpDoorFraming : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void smallPiecesArriveWhole_data();
    void smallPiecesArriveWhole();
    void endlessFramingEndsAtOnce_data();
    void endlessFramingEndsAtOnce();
    void aFloodIsReadNoFurtherThanItsBound();
    void aSlowAnswerBesideALargeOne();
    void aFloodedConnectionIsToldAsShut();
    void aHeaderLineTooLongIsNamed();
    void headerLinesWithoutEndAreTold();
    void anEndedStreamKeepsItsBytes_data();
    void anEndedStreamKeepsItsBytes();
    void aShutConnectionEndsAtItsPeer_data();
    void aShutConnectionEndsAtItsPeer();
    void aClosedConnectionLeavesNoCreditOnItsDescriptor();
    void anAnswerAfterASpentCreditArrivesWhole_data();
    void anAnswerAfterASpentCreditArrivesWhole();
    void letGoStreamsBuyNoFlood_data();
    void letGoStreamsBuyNoFlood();
    void unansweredStreamsBuyNoFloodInAll_data();
    void unansweredStreamsBuyNoFloodInAll();

private:
    std::unique_ptr<ChainService> m_plain;
};

void tst_HttpDoorFraming::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    m_plain = std::make_unique<ChainService>(false);
}

void tst_HttpDoorFraming::smallPiecesArriveWhole_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<char>("byte");
    QTest::addColumn<bool>("http2");
    QTest::newRow("HTTP/2, a DATA frame per byte") << "h2-byte-data" << 'd' << true;
    QTest::newRow("HTTP/1.1, a TLS record per byte") << "h1-byte-records" << 'r' << false;
}

void tst_HttpDoorFraming::smallPiecesArriveWhole()
{
    QFETCH(QString, mode);
    QFETCH(char, byte);
    QFETCH(bool, http2);
    FramingPeer peer(mode);
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
    QCOMPARE(reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool(), http2);
    QCOMPARE(reply->readAll(), QByteArray(20000, byte));
}

void tst_HttpDoorFraming::endlessFramingEndsAtOnce_data()
{
    // A mode of the framing peer, which counts what the system took from it; else a path of the
    // plain chain service (Qt's TLS sockets buffer all a service writes, so its count would not
    // say what the client read).
    QTest::addColumn<QString>("mode");

    QTest::newRow("HTTP/2, empty DATA frames without end") << "h2-empty-data";
    QTest::newRow("HTTP/2, CONTINUATION frames without end") << "h2-continuation";
    QTest::newRow("HTTP/2, a header without end") << "h2-endless-header";
    QTest::newRow("https, a chunk-size line without end") << "h1-endless-chunk-line";
    QTest::newRow("http, a chunk-size line without end") << "/endless-chunk-line";
}

void tst_HttpDoorFraming::endlessFramingEndsAtOnce()
{
    QFETCH(QString, mode);
    constexpr int kMostMs = 1000;
    // The bounds of an answer's framing, curl's buffers and the sockets' own of a loopback
    // connection: far below what the peer sends in the time a client without bounds reads.
    constexpr qint64 kMostSent = qint64(16) << 20;

    std::unique_ptr<FramingPeer> peer;
    QUrl url;
    ChainService &service = *m_plain;
    const qint64 sentBefore = service.sent();
    if (mode.startsWith(u'/')) {
        url = service.url(mode);
    } else {
        peer = std::make_unique<FramingPeer>(mode);
        QTRY_VERIFY_WITH_TIMEOUT(peer->port() > 0, 10000);
        url = peer->url();
    }
    auto network = std::make_unique<QNetworkAccessManager>();
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(network.get(), QNetworkRequest(url), limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    const qint64 took = clock.elapsed();
    QVERIFY2(reply->error() != QNetworkReply::NoError, "an answer without end was taken as whole");
    qInfo("ended after %lld ms: %s", took, qPrintable(reply->errorString()));
    // The peer goes on sending until the connection closes: the client leaves (the process's one
    // engine ends, and its connections with it; a stream ended alone leaves an HTTP/2 connection to
    // the others).
    reply.reset();
    network.reset();
    Engine::stop();
    qint64 sent = 0;
    if (peer) {
        QTRY_VERIFY_WITH_TIMEOUT(peer->sent() >= 0, 10000);
        sent = peer->sent();
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(service.lastWrittenMs() + 300 < ChainService::nowMs(), 10000);
        sent = service.sent() - sentBefore;
    }
    qInfo("the peer sent %lld bytes", sent);
    QVERIFY2(took < kMostMs, qPrintable(QStringLiteral("ended after %1 ms").arg(took)));
    QVERIFY2(sent < kMostSent, qPrintable(QStringLiteral("the peer sent %1 bytes").arg(sent)));
}

// A flood of empty frames waiting whole on the connection, as it does for a caller's loop that was
// busy, is read only up to what the connection's answers allow: curl reads an HTTP/2 connection on
// as long as it finds bytes, and no callback for its answers' bytes comes meanwhile.
void tst_HttpDoorFraming::aFloodIsReadNoFurtherThanItsBound()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    FramingPeer peer(QStringLiteral("h2-empty-data-held"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    auto network = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(network.get(), QNetworkRequest(peer.url()), limits()));
    // Once the headers are in, the engine's thread is held while the peer sends its flood, a known
    // amount that the system's buffers hold: the door finds all of it there to read, whatever the
    // scheduler did meanwhile. What it read is counted as it dissolves the connection, or once it
    // has read what it reads.
    bool held = false;
    int socket = -1;
    qint64 before = -1;
    connect(reply.get(), &QNetworkReply::metaDataChanged, this, [&] {
        socket = connectionTo(peer.port());
        before = socket < 0 ? -1 : EngineSockets::receivedOn(socket);
        s_readAtShut = -1;
        s_countedSocket = socket;
        QSemaphore engineHeld;
        QSemaphore engineGoesOn;
        Engine::post([&](Engine *) {
            engineHeld.release();
            engineGoesOn.acquire();
        });
        engineHeld.acquire();
        peer.letGo();
        held = peer.waitForBacklog(10000);
        engineGoesOn.release();
    });
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QVERIFY2(held, "the peer told no backlog");
    QVERIFY2(before >= 0, "no count of what the door read");
    QCOMPARE(reply->error(), QNetworkReply::ProtocolFailure);
    QVERIFY2(HttpDoor::isConnectionShut(reply.get()), qPrintable(reply->errorString()));
    const qint64 sent = peer.backlog();
    QVERIFY2(sent >= qint64(1) << 20, qPrintable(QStringLiteral("%1 bytes sent only").arg(sent)));
    // What curl reads on of the connection, it has read once the engine has turned after this.
    QSemaphore turned;
    QVERIFY(Engine::post([&](Engine *) { turned.release(); }));
    QVERIFY(turned.tryAcquire(1, 10000));
    s_countedSocket = -1;
    const qint64 read = (s_readAtShut >= 0 ? s_readAtShut.load() : EngineSockets::receivedOn(socket)) - before;
    qInfo("the door read %lld of the %lld bytes it found", read, sent);
    // The allowance of one answer (some 115 KiB) and the TLS records it ends in; a door that read
    // on after it shut the connection, or read the flood whole, read most of what it found.
    constexpr qint64 kMostRead = qint64(192) << 10;
    QVERIFY2(read < kMostRead, qPrintable(QStringLiteral("the door read %1 of the %2 bytes it found").arg(read).arg(sent)));
    reply.reset();
    network.reset();
}

// A slow answer is not ended by the bytes of a large one sharing its HTTP/2 connection, and both
// arrive whole.
void tst_HttpDoorFraming::aSlowAnswerBesideALargeOne()
{
    FramingPeer peer(QStringLiteral("h2-slow-beside"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> slow(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    QByteArray slowBytes;
    connect(slow.get(), &QNetworkReply::readyRead, this, [&] { slowBytes += slow->readAll(); });
    // Its first piece says the connection is there to share.
    QTRY_VERIFY_WITH_TIMEOUT(!slowBytes.isEmpty(), 10000);
    std::unique_ptr<QNetworkReply> large(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    QByteArray largeBytes;
    connect(large.get(), &QNetworkReply::readyRead, this, [&] { largeBytes += large->readAll(); });
    bool slowEndedFirst = false;
    connect(slow.get(), &QNetworkReply::finished, this, [&] { slowEndedFirst = !large->isFinished(); });
    QTRY_VERIFY_WITH_TIMEOUT(slow->isFinished() && large->isFinished(), 20000);
    QVERIFY2(large->error() == QNetworkReply::NoError, qPrintable(large->errorString()));
    QVERIFY2(slow->error() == QNetworkReply::NoError, qPrintable(slow->errorString()));
    largeBytes += large->readAll();
    slowBytes += slow->readAll();
    QVERIFY(largeBytes == pattern(4 << 20));
    QCOMPARE(slowBytes, QByteArray(640, 's'));
    QVERIFY2(!slowEndedFirst, "the slow answer was whole before the large one: nothing shared its connection");
    QVERIFY(large->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    QCOMPARE(peer.connections(), 1);
}

// A flood of frames of padding alone on one stream shuts its HTTP/2 connection, and the answers
// beside it end with it: each says that its connection was shut for what the peer sent, not that
// its own answer was framed past its bound. The next request goes on a fresh connection, however
// soon it is asked: curl may still hold the shut one for a stream beside that it has not run since.
// The peer tells the requests by their order on a connection: each round ends the process's
// engine, with its pool, so that the next round finds no connection of its own.
void tst_HttpDoorFraming::aFloodedConnectionIsToldAsShut()
{
    constexpr int kBeside = 4;
    FramingPeer peer(QStringLiteral("h2-flood-beside-%1").arg(kBeside));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    constexpr int kRounds = 20;
    for (int round = 1; round <= kRounds; ++round) {
        for (int i = 0; i <= kBeside; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
        QNetworkAccessManager network;
        std::vector<std::unique_ptr<QNetworkReply>> replies;
        // Each asked once the one before has its first piece: the peer tells them by their order.
        while (int(replies.size()) <= kBeside) {
            replies.emplace_back(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
            if (int(replies.size()) <= kBeside)
                QTRY_VERIFY_WITH_TIMEOUT(replies.back()->bytesAvailable() > 0, 10000);
        }
        // Asked as soon as the first of them ends.
        std::unique_ptr<QNetworkReply> next;
        for (const auto &reply : replies) {
            connect(reply.get(), &QNetworkReply::finished, this, [&] {
                if (!next)
                    next.reset(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
            });
        }
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(replies.cbegin(), replies.cend(), [](const auto &reply) {
                                     return reply->isFinished();
                                 }),
                                 10000);
        for (const auto &reply : replies) {
            QCOMPARE(reply->error(), QNetworkReply::ProtocolFailure);
            QVERIFY2(HttpDoor::isConnectionShut(reply.get()), qPrintable(reply->errorString()));
            QVERIFY2(reply->errorString().contains(QLatin1String("connection shut")), qPrintable(reply->errorString()));
        }
        QTRY_VERIFY_WITH_TIMEOUT(next && next->isFinished(), 10000);
        QVERIFY2(next->error() == QNetworkReply::NoError,
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(next->errorString())));
        QCOMPARE(next->readAll(), pattern(1000));
        QTRY_COMPARE_WITH_TIMEOUT(peer.connections(), 2 * round, 10000);
        Engine::stop();
    }
}

// A header line past curl's bound is told as what it is, not as the memory it would have taken.
void tst_HttpDoorFraming::aHeaderLineTooLongIsNamed()
{
    m_plain->setAnswer(QStringLiteral("/long-header"), "HTTP/1.1 200 OK\r\nX-Long: " + QByteArray(150 << 10, 'a')
                                                           + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_plain->url("/long-header")), limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::ProtocolFailure);
    const QString text = reply->errorString();
    QVERIFY2(!text.contains(QLatin1String("memory"), Qt::CaseInsensitive), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("header line"), Qt::CaseInsensitive)
                 && text.contains(QLatin1String("too long"), Qt::CaseInsensitive),
             qPrintable(text));
}

// Many short header lines past the headers' bound are told as headers too long, as one long line is.
void tst_HttpDoorFraming::headerLinesWithoutEndAreTold()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("larger than 262144 bytes")));
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(
        HttpDoor::get(&network, QNetworkRequest(m_plain->url("/endless-headers")), limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QCOMPARE(reply->error(), QNetworkReply::ProtocolFailure);
    QVERIFY2(HttpDoor::isPastHeaderBound(reply.get()), qPrintable(reply->errorString()));
}

void tst_HttpDoorFraming::anEndedStreamKeepsItsBytes_data()
{
    QTest::addColumn<QString>("tail");  // KiB, and the bytes of a frame unless 16 KiB
    QTest::addColumn<bool>("pastItsBound");  // else its caller aborts it at its headers

    // A download of 20 Mbit/s let go 100 ms after its bytes began; one of a fast link.
    QTest::newRow("256 KiB on their way, aborted") << QStringLiteral("256") << false;
    QTest::newRow("1 MiB on its way, aborted") << QStringLiteral("1024") << false;
    QTest::newRow("1 MiB on its way, past the caller's bound") << QStringLiteral("1024") << true;
    // All it announced, in frames whose headers and records are some 1 in 100 of it.
    QTest::newRow("16 MiB on their way in frames of 1 KiB, aborted") << QStringLiteral("16384-1024") << false;
}

// An HTTP/2 download let go at its headers while its server still has bytes of it on their way:
// those bytes are that stream's, and the next answer on the connection arrives whole.
void tst_HttpDoorFraming::anEndedStreamKeepsItsBytes()
{
    QFETCH(QString, tail);
    QFETCH(bool, pastItsBound);
    FramingPeer peer(QStringLiteral("h2-tail-") + tail);
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    // The peer announces 16 MiB.
    const HttpDoor::Limits downloadLimits =
        pastItsBound ? limits() : HttpDoor::anySite(qint64(64) << 20, HttpDoor::Times().withStall(20000));
    if (pastItsBound)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("announces 16777216 bytes")));
    std::unique_ptr<QNetworkReply> download(HttpDoor::get(&network, QNetworkRequest(peer.url()), downloadLimits));
    connect(download.get(), &QNetworkReply::metaDataChanged, this, [&] { download->abort(); });
    QTRY_VERIFY_WITH_TIMEOUT(download->isFinished(), 10000);
    if (pastItsBound)
        QVERIFY(HttpDoor::isOverLimit(download.get()));
    else
        QCOMPARE(download->error(), QNetworkReply::OperationCanceledError);

    std::unique_ptr<QNetworkReply> next(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    QSignalSpy finished(next.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(20000));
    QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
    QCOMPARE(next->readAll(), pattern(1000));
    QVERIFY(next->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool());
    QCOMPARE(peer.connections(), 1);
}

void tst_HttpDoorFraming::aShutConnectionEndsAtItsPeer_data()
{
    QTest::addColumn<bool>("dissolves");

    QTest::newRow("dissolved at once, its reply's thread held") << true;
    QTest::newRow("a system that dissolves no stream: closed once its answer ends") << false;
}

// A connection shut for its flood ends at its peer too: dissolved as it is shut, whatever the
// thread of its replies does meanwhile; where the system cannot dissolve it, once its last answer
// has ended (curl would keep it in its pool).
void tst_HttpDoorFraming::aShutConnectionEndsAtItsPeer()
{
    QFETCH(bool, dissolves);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    s_streamsDissolve = dissolves;
    const auto dissolving = qScopeGuard([] { s_streamsDissolve = true; });
    FramingPeer peer(QStringLiteral("h2-empty-data"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    bool endedWhileHeld = false;
    if (dissolves)
        connect(reply.get(), &QNetworkReply::metaDataChanged, this, [&] { endedWhileHeld = peer.waitForSent(10000); });
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 20000);
    QVERIFY2(HttpDoor::isConnectionShut(reply.get()), qPrintable(reply->errorString()));
    if (dissolves)
        QVERIFY2(endedWhileHeld, "the connection's peer was told nothing while the reply's thread was held");
    else
        QTRY_VERIFY_WITH_TIMEOUT(peer.sent() >= 0, 10000);
}

// curl ends an HTTP/1.1 answer past its bound itself and closes its connection, and gives its
// descriptor to the next connection it opens, to another host. The hop of that answer, ended only
// later (its reply's thread busy meanwhile), leaves no let-go credit on the new connection: a
// flood there is shut within what its own answer allows.
void tst_HttpDoorFraming::aClosedConnectionLeavesNoCreditOnItsDescriptor()
{
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("announces 1099511627776 bytes")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Connection of .* shut: its peer sent")));
    FramingPeer huge(QStringLiteral("h1-huge-go"));
    FramingPeer flood(QStringLiteral("h2-empty-data-go"));
    QTRY_VERIFY_WITH_TIMEOUT(huge.port() > 0 && flood.port() > 0, 10000);
    // No connection of the functions before is left to close meanwhile.
    Engine::stop();

    QThread busy;
    busy.start();
    QObject onBusy;
    onBusy.moveToThread(&busy);
    QNetworkAccessManager *network = nullptr;
    QNetworkReply *first = nullptr;
    std::atomic<bool> firstEnded{false};
    // Held while curl ends the first answer.
    QSemaphore release;
    bool held = false;
    QMetaObject::invokeMethod(
        &onBusy,
        [&] {
            network = new QNetworkAccessManager;
            first = HttpDoor::get(network, QNetworkRequest(huge.url()), limits());
            QObject::connect(first, &QNetworkReply::finished, [&] { firstEnded = true; });
        },
        Qt::BlockingQueuedConnection);
    const auto cleanup = qScopeGuard([&] {
        if (std::exchange(held, false))
            release.release();
        QMetaObject::invokeMethod(
            &onBusy,
            [&] {
                delete first;
                delete network;
            },
            Qt::BlockingQueuedConnection);
        busy.quit();
        busy.wait();
    });
    int descriptor = -1;
    QTRY_VERIFY_WITH_TIMEOUT((descriptor = descriptorTo(huge.port())) >= 0, 10000);
    // The first reply's thread is held while curl ends its answer at the headers.
    held = true;
    QMetaObject::invokeMethod(&onBusy, [&] { release.acquire(); }, Qt::QueuedConnection);
    huge.letGo();
    QTRY_VERIFY_WITH_TIMEOUT(!connectedTo(descriptor, huge.port()), 10000);

    const ShutLog shutLog;
    std::unique_ptr<LowerDescriptorsHeld> lowerHeld = std::make_unique<LowerDescriptorsHeld>(descriptor);
    QNetworkAccessManager here;
    std::unique_ptr<QNetworkReply> flooded(HttpDoor::get(&here, QNetworkRequest(flood.url()), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(flooded->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
                                 || flooded->isFinished(),
                             10000);
    QVERIFY2(connectedTo(descriptor, flood.port()),
             "the new connection took another descriptor than the closed one: the test shows nothing");
    lowerHeld.reset();
    QVERIFY(!firstEnded);
    held = false;
    release.release();
    QTRY_VERIFY_WITH_TIMEOUT(firstEnded, 10000);
    // The first hop was ended on the engine's thread before this runs there.
    std::atomic<bool> engineTurned{false};
    QVERIFY(Engine::post([&engineTurned](Engine *) { engineTurned = true; }));
    QTRY_VERIFY_WITH_TIMEOUT(engineTurned, 10000);

    flood.letGo();
    QTRY_VERIFY_WITH_TIMEOUT(flooded->isFinished(), 30000);
    QVERIFY2(HttpDoor::isConnectionShut(flooded.get()), qPrintable(flooded->errorString()));
    const qint64 read = shutLog.mostBeside();
    qInfo("the door read %lld bytes beside the answers", read);
    QVERIFY2(read >= 0 && read < (qint64(1) << 20), qPrintable(QStringLiteral("the door read %1 bytes").arg(read)));
}

void tst_HttpDoorFraming::anAnswerAfterASpentCreditArrivesWhole_data()
{
    QTest::addColumn<bool>("byStall");  // else its caller aborts it at its headers

    QTest::newRow("a stream let go by its stall") << true;
    QTest::newRow("a stream aborted at its headers") << false;
}

// A stream let go whose peer then sends nearly all its credit (30 MiB of empty frames, under
// curl's window): the short answer after it, which ends the credit, keeps the allowance of an
// answer of its own and arrives whole.
void tst_HttpDoorFraming::anAnswerAfterASpentCreditArrivesWhole()
{
    QFETCH(bool, byStall);
    FramingPeer peer(QStringLiteral("h2-spent-30-10"));
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    QNetworkAccessManager network;
    const HttpDoor::Limits stalling =
        HttpDoor::anySite(qint64(64) << 20, HttpDoor::Times().withStall(500).withDeadline(30000));
    std::unique_ptr<QNetworkReply> first(
        HttpDoor::get(&network, QNetworkRequest(peer.url()), byStall ? stalling : limits()));
    if (!byStall)
        connect(first.get(), &QNetworkReply::metaDataChanged, first.get(), &QNetworkReply::abort);
    QTRY_VERIFY_WITH_TIMEOUT(first->isFinished(), 10000);
    if (byStall)
        QVERIFY2(HttpDoor::isStalled(first.get()), qPrintable(first->errorString()));
    else
        QCOMPARE(first->error(), QNetworkReply::OperationCanceledError);

    std::unique_ptr<QNetworkReply> next(HttpDoor::get(&network, QNetworkRequest(peer.url()), limits()));
    QSignalSpy finished(next.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(30000));
    QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
    QCOMPARE(next->readAll(), pattern(10));
    QCOMPARE(peer.connections(), 1);
}

void tst_HttpDoorFraming::letGoStreamsBuyNoFlood_data()
{
    QTest::addColumn<QString>("mode");  // h2-letgo-N-L-END-FLOOD of the framing peer
    QTest::addColumn<int>("streams");
    QTest::addColumn<bool>("pastItsBound");  // else, unless the peer resets them, their caller aborts each
    QTest::addColumn<qint64>("mostRead");

    // What two answers' allowance holds, with room to spare; a let-go stream's credit (some 32 MiB)
    // is far past it.
    const qint64 few = qint64(1) << 20;
    QTest::newRow("20 streams the peer resets, a flood beside")
        << QStringLiteral("h2-letgo-20-0-reset-beside") << 20 << false << few;
    QTest::newRow("20 streams aborted at their headers, a flood once a later stream has its headers")
        << QStringLiteral("h2-letgo-20-0-held-after") << 20 << false << few;
    QTest::newRow("a stream announcing 1000 bytes aborted, a flood on its id")
        << QStringLiteral("h2-letgo-1-1000-held-ahead") << 1 << false << few;
    // Together they may still send what the connection's window lets on: some 32 MiB.
    QTest::newRow("10 streams announcing 1 TB ended at their bound, a flood on the first's id")
        << QStringLiteral("h2-letgo-10-1099511627776-held-ahead") << 10 << true << (qint64(34) << 20);
}

// Streams let go, by the door, its caller or the peer, buy the peer no flood: a stream the peer
// reset owes nothing, the credit of the others ends once a stream asked after them has its
// headers, and until then holds at most what the connection's window lets the peer send.
void tst_HttpDoorFraming::letGoStreamsBuyNoFlood()
{
    QFETCH(QString, mode);
    QFETCH(int, streams);
    QFETCH(bool, pastItsBound);
    QFETCH(qint64, mostRead);
    FramingPeer peer(mode);
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    auto network = std::make_unique<QNetworkAccessManager>();
    std::unique_ptr<QNetworkReply> beside(HttpDoor::get(network.get(), QNetworkRequest(peer.url()), limits()));
    // Its first piece says the connection is there to share.
    QTRY_VERIFY_WITH_TIMEOUT(beside->bytesAvailable() > 0, 10000);
    if (pastItsBound) {
        for (int i = 0; i < streams; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("announces 1099511627776 bytes")));
    }
    const bool peerResets = mode.contains(QLatin1String("-reset-"));
    const HttpDoor::Limits letGoLimits =
        pastItsBound ? limits() : HttpDoor::anySite(qint64(64) << 20, HttpDoor::Times().withStall(20000));
    int ended = 0;
    for (int i = 0; i < streams; ++i) {
        QNetworkReply *reply = HttpDoor::get(network.get(), QNetworkRequest(peer.url()), letGoLimits);
        if (!pastItsBound && !peerResets)
            connect(reply, &QNetworkReply::metaDataChanged, reply, &QNetworkReply::abort);
        connect(reply, &QNetworkReply::finished, this, [&ended, reply] {
            ++ended;
            reply->deleteLater();
        });
    }
    QTRY_COMPARE_WITH_TIMEOUT(ended, streams, 10000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The flood starts with the next request; the caller's loop is watched meanwhile.
    const ShutLog shutLog;
    const LoopWatch loop;
    std::unique_ptr<QNetworkReply> next(HttpDoor::get(network.get(), QNetworkRequest(peer.url()), limits()));
    QTRY_VERIFY_WITH_TIMEOUT(beside->isFinished() && next->isFinished(), 30000);
    const qint64 longestStill = loop.longestGapMs();
    const bool besideShut = HttpDoor::isConnectionShut(beside.get());
    const bool nextShut = HttpDoor::isConnectionShut(next.get());
    const QString texts = beside->errorString() + QLatin1String("; ") + next->errorString();
    beside.reset();
    next.reset();
    network.reset();
    QTRY_VERIFY_WITH_TIMEOUT(peer.sent() >= 0, 10000);
    const qint64 read = shutLog.mostBeside();
    qInfo("the door read %lld bytes beside the answers (the peer sent %lld); the caller's loop was still for %lld "
          "ms at most",
          read, peer.sent(), longestStill);
    QVERIFY2(besideShut && nextShut, qPrintable(texts));
    QVERIFY2(read >= 0 && read < mostRead, qPrintable(QStringLiteral("the door read %1 bytes").arg(read)));
    QVERIFY2(longestStill < 2000, qPrintable(QStringLiteral("the loop was still for %1 ms").arg(longestStill)));
    QCOMPARE(peer.connections(), 1);
}

void tst_HttpDoorFraming::unansweredStreamsBuyNoFloodInAll_data()
{
    QTest::addColumn<QString>("mode");  // h2-unanswered-H-F of the framing peer
    QTest::addColumn<bool>("byStall");  // else their caller aborts each once the peer has it

    // 30 MiB after each reset: under one stream's credit, past what two may send in all.
    QTest::newRow("a stream let go at its headers, then requests ended by their stall")
        << QStringLiteral("h2-unanswered-1-30") << true;
    QTest::newRow("requests aborted by their caller") << QStringLiteral("h2-unanswered-0-30") << false;
}

// A peer that answers nothing keeps the let-go credit open, and each of its requests let go is
// let go again: what the peer sends of them all is still bounded by what curl's window let it
// have on its way, and past that their connection is shut.
void tst_HttpDoorFraming::unansweredStreamsBuyNoFloodInAll()
{
    QFETCH(QString, mode);
    QFETCH(bool, byStall);
    constexpr int kRequests = 10;
    // The window's credit (some 32.5 MiB) and what the answers allow beside it.
    constexpr qint64 kMostRead = qint64(34) << 20;
    FramingPeer peer(mode);
    QTRY_VERIFY_WITH_TIMEOUT(peer.port() > 0, 10000);
    auto network = std::make_unique<QNetworkAccessManager>();
    const HttpDoor::Limits stalling =
        HttpDoor::anySite(qint64(64) << 20, HttpDoor::Times().withStall(500).withDeadline(30000));
    const ShutLog shutLog;
    const LoopWatch loop;
    bool shut = false;
    int asked = 0;
    QString texts;
    while (!shut && asked < kRequests) {
        const bool first = asked++ == 0;
        std::unique_ptr<QNetworkReply> reply(
            HttpDoor::get(network.get(), QNetworkRequest(peer.url()), byStall && !first ? stalling : limits()));
        if (byStall && first)
            connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), &QNetworkReply::abort);
        // The peer has it once it sent all it owed of the streams before.
        if (!byStall) {
            QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished() || peer.asked() >= asked, 30000);
            reply->abort();
        }
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 30000);
        shut = HttpDoor::isConnectionShut(reply.get());
        texts += reply->errorString() + QLatin1String("; ");
    }
    const qint64 longestStill = loop.longestGapMs();
    network.reset();
    const qint64 read = shutLog.mostBeside();
    qInfo("%d requests; the door read %lld bytes beside the answers (the peer flooded %lld); the caller's loop was "
          "still for %lld ms at most",
          asked, read, peer.flooded(), longestStill);
    QVERIFY2(shut, qPrintable(QStringLiteral("no connection shut after %1 requests, the peer flooded %2 bytes: %3")
                                  .arg(asked)
                                  .arg(peer.flooded())
                                  .arg(texts)));
    QVERIFY2(read >= 0 && read < kMostRead, qPrintable(QStringLiteral("the door read %1 bytes").arg(read)));
    QVERIFY2(longestStill < 2000, qPrintable(QStringLiteral("the loop was still for %1 ms").arg(longestStill)));
    // One connection carries them all, or one after another: between two requests the connection
    // carries none, and curl looks whether it is alive by reading it once; a look that finds only
    // part of a flood's TLS record fails, and curl closes the connection for dead and opens
    // another, whose peer's flood is bounded as the first's (the most read is of any one). What it
    // may not do is keep the first while the next goes on another.
    QVERIFY2(peer.mostOpenAtOnce() == 1,
             qPrintable(QStringLiteral("%1 connections, %2 of them open at once")
                            .arg(peer.connections())
                            .arg(peer.mostOpenAtOnce())));
}

QTEST_GUILESS_MAIN(tst_HttpDoorFraming)
#include "tst_httpdoorframing.moc"
