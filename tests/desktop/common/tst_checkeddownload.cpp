#include "../iconmanager/loopbackhttpserver.h"
#include "chainservice.h"
#include "logcapture.h"
#include "peakmemory.h"

#include <checkeddownload.h>
#include <httpdoor.h>
#include <loopbacktls.h>

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>
#include <vector>

namespace {

QString md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The address with host 0.0.0.0: no loopback address by the rule of service addresses, yet Linux
// takes a connection to it to this machine, so it stands for a host of the local network that the
// test can watch.
QUrl anyHost(QUrl url)
{
    url.setHost(QStringLiteral("0.0.0.0"));
    return url;
}

} // namespace

// Downloads against a loopback server that lies about sizes, sends too much or trickles.
class tst_CheckedDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verifiedFileIsKept();
    void hostileServerFails_data();
    void hostileServerFails();
    void expectedSizeAboveTheCapIsRefused();
    void withoutMd5_data();
    void withoutMd5();
    void plainHttpOnlyToLoopback_data();
    void plainHttpOnlyToLoopback();
    void addressTokensAreMasked();
    void stallDefault();
    void steadyTrickleEndsAtTheDeadline();
    void chainsAndEndlessAnswers_data();
    void chainsAndEndlessAnswers();
    void waitsForAConnectionOfItsHost_data();
    void waitsForAConnectionOfItsHost();

private:
    ChainService m_chain;  // redirect chains, loops and endless answers
    LoopbackHttpServer m_server;
    LoopbackHttpServer m_tls;       // a certificate the default configuration trusts
    LoopbackHttpServer m_stranger;  // a self-signed certificate nobody trusts
    QNetworkAccessManager m_network;
    QTemporaryDir m_dir;
    QByteArray m_body = QByteArray(4 << 20, 'x');
};

void tst_CheckedDownload::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.listen());
    m_server.set("/good", {200, "application/octet-stream", "firmware", {}, false});
    m_server.set("/unannounced", {200, {}, m_body, {}, false, 0, 0, -2});
    m_server.set("/announced", {200, {}, m_body, {}, false});
    m_server.set("/trickled-headers", {200, {}, "firmware", {}, false, 50});
    m_server.set("/trickled-body", {200, {}, QByteArray(4000, 'x'), {}, false, 50, 200});
    // About 1,000 bytes a second: progress by the stall rule, yet a day for a large package.
    m_server.set("/steady-trickle", {200, {}, QByteArray(60000, 'x'), {}, false, 1, 200});
    m_server.set("/silent", {200, {}, {}, {}, true});

    LoopbackTls& tls = LoopbackTls::instance();
    QVERIFY2(tls.isValid(), qPrintable(tls.errorString()));
    tls.trustAuthority();
    QVERIFY(m_tls.listen(tls.serverConfiguration()));
    QVERIFY(m_stranger.listen(tls.serverConfiguration(false)));
    for (LoopbackHttpServer* server : {&m_tls, &m_stranger}) {
        server->set("/good", {200, "application/octet-stream", "firmware", {}, false});
        server->set("/unannounced", {200, {}, m_body, {}, false, 0, 0, -2});
    }
    m_tls.set("/huge", {200, {}, "firmware", {}, false, 0, 0, CheckedDownload::kFirmwareMaxSize + 1});
    m_tls.set("/to-http", {302, {}, {}, m_server.url("/good").toEncoded(), false});
    m_server.set("/to-any", {302, {}, {}, anyHost(m_server.url("/good")).toEncoded(), false});
    m_server.set("/to-loopback", {302, {}, {}, m_server.url("/good").toEncoded(), false});
    m_server.set("/to-any-with-token",
                 {302, {}, {}, anyHost(m_server.url("/good?token=t0k-5ecret&x=1")).toEncoded(), false});
}

void tst_CheckedDownload::verifiedFileIsKept()
{
    CheckedDownload download(&m_network);
    download.setStallTimeout(1000);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("good.bin");
    QVERIFY(download.start(m_server.url("/good"), target, {8, md5Of("firmware")}));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 10000);
    QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(2).toString()));
    // The stall timer ends with the transfer, so no second ending can follow.
    const QList<QTimer*> timers = download.findChildren<QTimer*>();
    QVERIFY(!timers.isEmpty());
    for (const QTimer* timer : timers)
        QVERIFY(!timer->isActive());
    QCOMPARE(finished.size(), 1);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("firmware"));
}

void tst_CheckedDownload::hostileServerFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("expectedSize");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<QString>("error");
    const qint64 cap = CheckedDownload::kDefaultMaxSize;
    QTest::newRow("sends more than the expected size")
        << "/unannounced" << qint64(16) << cap << "size mismatch: more than 16 bytes";
    QTest::newRow("no size, sends more than the cap")
        << "/unannounced" << qint64(-1) << qint64(65536) << "size mismatch: more than 65536 bytes";
    QTest::newRow("announces more than the cap")
        << "/announced" << qint64(-1) << qint64(65536) << "size mismatch: 4194304 bytes announced, at most 65536 accepted";
    // A trickle keeps the connection alive without progress.
    QTest::newRow("trickled headers") << "/trickled-headers" << qint64(8) << cap << "transfer stalled*";
    QTest::newRow("trickled body") << "/trickled-body" << qint64(4000) << cap << "transfer stalled*";
}

void tst_CheckedDownload::hostileServerFails()
{
    QFETCH(QString, path);
    QFETCH(qint64, expectedSize);
    QFETCH(qint64, maxSize);
    QFETCH(QString, error);
    CheckedDownload download(&m_network);
    download.setStallTimeout(1000);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("hostile.bin");
    CheckedDownload::Expected expected{expectedSize, md5Of(m_body), maxSize};
    QVERIFY(download.start(m_server.url(path), target, expected));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    QCOMPARE(finished.first().at(0).toBool(), false);
    const QString message = finished.first().at(2).toString();
    if (error.endsWith('*'))
        QVERIFY2(message.startsWith(error.chopped(1)), qPrintable(message));
    else
        QCOMPARE(message, error);
    QVERIFY(!download.isRunning());
    QVERIFY(!QFile::exists(target));
}

void tst_CheckedDownload::expectedSizeAboveTheCapIsRefused()
{
    CheckedDownload download(&m_network);
    const int hits = m_server.hits("/good");
    QVERIFY(!download.start(m_server.url("/good"), m_dir.filePath("big.bin"), {2048, md5Of("firmware"), 1024}));
    QCOMPARE(download.errorString(), QStringLiteral("file larger than 1024 bytes"));
    QCOMPARE(m_server.hits("/good"), hits);
}

// The update services announce no MD5: https is fetched under the certificate checks and the
// caller's cap, plain http never.
void tst_CheckedDownload::withoutMd5_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("error");
    const qint64 firmware = CheckedDownload::kFirmwareMaxSize;
    QTest::newRow("https under the cap") << "tls" << "/good" << true << firmware << true << QString();
    QTest::newRow("https announcing more than the cap")
        << "tls" << "/huge" << true << firmware << true
        << QStringLiteral("size mismatch: %1 bytes announced, at most %2 accepted").arg(firmware + 1).arg(firmware);
    QTest::newRow("https sending more than the cap")
        << "tls" << "/unannounced" << true << qint64(1) << true << "size mismatch: more than 1 bytes";
    QTest::newRow("http") << "plain" << "/good" << true << firmware << false << "no checksum for a plain http address";
    // Refused before the plain hop is asked, though its host is loopback.
    QTest::newRow("https redirected to http")
        << "tls" << "/to-http" << true << firmware << true
        << "redirect refused, from https to plain http: " + m_server.url("/good").toDisplayString();
    QTest::newRow("https with an untrusted certificate") << "stranger" << "/good" << true << firmware << true << "*";
    QTest::newRow("https where an MD5 is required")
        << "tls" << "/good" << false << firmware << false << "missing or malformed checksum";
}

void tst_CheckedDownload::withoutMd5()
{
    QFETCH(QString, server);
    QFETCH(QString, path);
    QFETCH(bool, allowed);
    QFETCH(qint64, maxSize);
    QFETCH(bool, starts);
    QFETCH(QString, error);
    LoopbackHttpServer& peer = server == "tls" ? m_tls : server == "stranger" ? m_stranger : m_server;
    CheckedDownload download(&m_network);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("unchecked.bin");
    CheckedDownload::Expected expected;
    expected.maxSize = maxSize;
    expected.httpsWithoutMd5 = allowed;
    const int hits = peer.hits(path.toLatin1());
    QCOMPARE(download.start(peer.url(path), target, expected), starts);
    if (!starts) {
        QCOMPARE(download.errorString(), error);
        QCOMPARE(peer.hits(path.toLatin1()), hits);
        QVERIFY(!QFile::exists(target));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    const bool ok = finished.first().at(0).toBool();
    const QString message = finished.first().at(2).toString();
    QCOMPARE(QFile::exists(target), ok);
    if (error.isEmpty()) {
        QVERIFY2(ok, qPrintable(message));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("firmware"));
        QVERIFY(QFile::remove(target));
        return;
    }
    QVERIFY(!ok);
    if (error != "*")
        QCOMPARE(message, error);
}

void tst_CheckedDownload::plainHttpOnlyToLoopback_data()
{
    QTest::addColumn<QString>("host");  // of the server's address; "server" leaves it as it is, "user" adds a user part
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("checkedByCaller");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("error");  // empty: the file is kept
    QTest::addColumn<int>("fetches");    // of the file itself, wherever its address led
    const QString refused = "plain http to a host that is not loopback";
    QTest::newRow("loopback") << "server" << "/good" << false << true << QString() << 1;
    QTest::newRow("another host of this machine") << "0.0.0.0" << "/good" << false << false << refused << 0;
    QTest::newRow("a LAN host") << "10.77.0.1" << "/good" << false << false << refused << 0;
    QTest::newRow("loopback, a user and password")
        << "user" << "/good" << false << false << "the address carries a user name or password" << 0;
    // A hop is checked before it is asked.
    QTest::newRow("redirected to another host")
        << "server" << "/to-any" << false << true
        << "redirect refused, plain http to a host that is not loopback: " + anyHost(m_server.url("/good")).toDisplayString()
        << 0;
    QTest::newRow("redirected to loopback") << "server" << "/to-loopback" << false << true << QString() << 1;
    // Its own digest vouches for the content, whatever carried it.
    QTest::newRow("the caller checks the content") << "0.0.0.0" << "/good" << true << true << QString() << 1;
    QTest::newRow("the caller checks the content, redirected to another host")
        << "server" << "/to-any" << true << true << QString() << 1;
}

// An MD5 from the same answer as the address vouches for nothing sent in clear across a network:
// plain http goes to a loopback host only, wherever a redirect leads.
void tst_CheckedDownload::plainHttpOnlyToLoopback()
{
    QFETCH(QString, host);
    QFETCH(QString, path);
    QFETCH(bool, checkedByCaller);
    QFETCH(bool, starts);
    QFETCH(QString, error);
    QFETCH(int, fetches);
    QUrl url = m_server.url(path);
    if (host == "user")
        url.setUserInfo("bob:hunter2");
    else if (host != "server")
        url.setHost(host);
    CheckedDownload download(&m_network);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("plain.bin");
    CheckedDownload::Expected expected{8, md5Of("firmware")};
    expected.checkedByCaller = checkedByCaller;
    const int hits = m_server.hits("/good");
    QCOMPARE(download.start(url, target, expected), starts);
    if (!starts) {
        QCOMPARE(download.errorString(), error);
        QCOMPARE(m_server.hits("/good"), hits);
        QVERIFY(!QFile::exists(target));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    QCOMPARE(finished.first().at(2).toString(), error);
    QCOMPARE(finished.first().at(0).toBool(), error.isEmpty());
    QCOMPARE(QFile::exists(target), error.isEmpty());
    QCOMPARE(m_server.hits("/good") - hits, fetches);
    QFile::remove(target);
}

// A token in the query of an address shows neither in the log nor in a failure's text: a plain
// http address refused before it is asked, a redirect to another host refused.
void tst_CheckedDownload::addressTokensAreMasked()
{
    LogCapture log;
    const CheckedDownload::Expected expected{8, md5Of("firmware")};

    QUrl plain = m_server.url("/good?access_token=t0k-5ecret&x=1");
    plain.setHost("10.77.0.1");
    CheckedDownload refused(&m_network);
    QVERIFY(!refused.start(plain, m_dir.filePath("plain.bin"), expected));

    CheckedDownload redirected(&m_network);
    QSignalSpy finished(&redirected, &CheckedDownload::finished);
    QVERIFY(redirected.start(m_server.url("/to-any-with-token"), m_dir.filePath("redirected.bin"), expected));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    const QString error = finished.first().at(2).toString();
    QVERIFY2(error.startsWith("redirect refused, plain http to a host that is not loopback: ")
                 && error.endsWith("/good?token=***&x=1"),
             qPrintable(error));

    const QStringList lines = log.lines();
    QVERIFY(!lines.filter("access_token=***&x=1").isEmpty());
    for (const QString& line : lines)
        QVERIFY2(!line.contains("t0k-5ecret"), qPrintable(line));
}

// The program never sets a stall time: what it gets is the default, watched from when the request
// is under way.
void tst_CheckedDownload::stallDefault()
{
    CheckedDownload download(&m_network);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    QVERIFY(download.start(m_server.url("/silent"), m_dir.filePath("silent.bin"), {8, md5Of("firmware")}));
    QTRY_COMPARE(m_server.hits("/silent"), 1);
    const QList<QTimer*> timers = download.findChildren<QTimer*>();
    QCOMPARE(timers.size(), 2);
    const auto* stall = download.findChild<QTimer*>("stallTimer");
    QVERIFY(stall && stall->isSingleShot());
    QTRY_VERIFY(stall->isActive());
    QCOMPARE(stall->interval(), 30000);
    // The deadline of an 8-byte body: the ten minutes every transfer gets.
    const auto* deadline = download.findChild<QTimer*>("deadlineTimer");
    QVERIFY(deadline && deadline->isActive() && deadline->isSingleShot());
    QCOMPARE(deadline->interval(), 600000);
    QCOMPARE(CheckedDownload::defaultDeadlineMs(CheckedDownload::kDefaultMaxSize), 600000 + 4096 * 1000);
    QVERIFY(finished.isEmpty());
}

// A trickle that passes the stall rule ends at the transfer's deadline, with nothing left on disk.
void tst_CheckedDownload::steadyTrickleEndsAtTheDeadline()
{
    CheckedDownload download(&m_network);
    download.setStallTimeout(10000);
    download.setDeadline(1500);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("trickle.bin");
    QElapsedTimer clock;
    clock.start();
    QVERIFY(download.start(m_server.url("/steady-trickle"), target, {60000, md5Of(QByteArray(60000, 'x'))}));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 9000);
    // The deadline is a coarse timer, which may fire up to 5 % early.
    QVERIFY2(clock.elapsed() >= 1500 * 95 / 100, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(finished.first().at(0).toBool(), false);
    const QString message = finished.first().at(2).toString();
    QVERIFY2(message.startsWith("transfer deadline passed"), qPrintable(message));
    QVERIFY(!download.isRunning());
    QVERIFY(!QFile::exists(target));
}

void tst_CheckedDownload::chainsAndEndlessAnswers_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("expectedSize");  // the file is /content/1000's 1000 bytes
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<bool>("checkedByCaller");
    QTest::addColumn<QString>("error");  // empty: the file is kept; a trailing * matches a prefix
    QTest::addColumn<QStringList>("askedOnce");
    const qint64 cap = CheckedDownload::kDefaultMaxSize;
    const QStringList threeHops{"/hops/3/content/1000", "/hops/2/content/1000", "/hops/1/content/1000",
                                "/hops/0/content/1000"};
    // Packages behind a CDN are often redirected more than once.
    QTest::newRow("three hops") << "/hops/3/content/1000" << qint64(1000) << cap << false << QString() << threeHops;
    QTest::newRow("three hops, the caller checks the content")
        << "/hops/3/content/1000" << qint64(1000) << cap << true << QString() << threeHops;
    QTest::newRow("a loop") << "/loop/a" << qint64(1000) << cap << false << "Redirect loop*"
                            << QStringList{"/loop/a", "/loop/b"};
    QTest::newRow("endless after a hop") << "/hops/1/endless" << qint64(-1) << (qint64(1) << 20) << false
                                         << "size mismatch: more than 1048576 bytes" << QStringList{"/hops/1/endless"};
    // Compressed, the endless answer takes a few bytes on the wire for each KiB it would
    // decode to: the bound holds the bytes read, whatever the server encodes.
    QTest::newRow("endless gzip after a hop")
        << "/hops/1/endless-gzip" << qint64(-1) << qint64(100000) << false << "size mismatch: more than 100000 bytes"
        << QStringList{"/hops/1/endless-gzip"};
    QTest::newRow("endless mixed gzip after a hop")
        << "/hops/1/endless-gzip-mixed" << qint64(-1) << (qint64(1) << 20) << false
        << "size mismatch: more than 1048576 bytes" << QStringList{"/hops/1/endless-gzip-mixed"};
    // The stream ends once the service has encoded its 256 MiB of zeros, some 260 KB on the wire:
    // what is kept and checked is those bytes, never what they decode to.
    QTest::newRow("endless gzip after a hop, under the firmware bound")
        << "/hops/1/endless-gzip" << qint64(-1) << CheckedDownload::kFirmwareMaxSize << false << "MD5 mismatch*"
        << QStringList{"/hops/1/endless-gzip"};
}

// Through a chain of redirects the rule allows, the file is fetched from its last hop, each hop
// asked once; a loop is an error. An endless answer after a hop, compressed or not, ends at the
// body's bound, and the memory held meanwhile stays far below it.
void tst_CheckedDownload::chainsAndEndlessAnswers()
{
    QFETCH(QString, path);
    QFETCH(qint64, expectedSize);
    QFETCH(qint64, maxSize);
    QFETCH(bool, checkedByCaller);
    QFETCH(QString, error);
    QFETCH(QStringList, askedOnce);
    constexpr qint64 kMostMemory = qint64(16) << 20;
    QMap<QString, int> before;
    for (const QString& asked : askedOnce)
        before.insert(asked, m_chain.requests(asked));
    const QByteArray content(1000, 'c');
    CheckedDownload download(&m_network);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("chain.bin");
    CheckedDownload::Expected expected{expectedSize, md5Of(content), maxSize};
    expected.checkedByCaller = checkedByCaller;
    PeakMemory memory;
    QVERIFY(download.start(m_chain.url(path), target, expected));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    const QString message = finished.first().at(2).toString();
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(QStringLiteral("%1 bytes taken").arg(memory.growth())));
    qInfo() << "Peak memory growth:" << memory.growth() << "bytes";
    if (error.isEmpty()) {
        QVERIFY2(finished.first().at(0).toBool(), qPrintable(message));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), content);
        file.close();
        QVERIFY(file.remove());
    } else {
        QCOMPARE(finished.first().at(0).toBool(), false);
        if (error.endsWith('*'))
            QVERIFY2(message.startsWith(error.chopped(1)), qPrintable(message));
        else
            QCOMPARE(message, error);
        QVERIFY(!QFile::exists(target));
    }
    for (const QString& asked : askedOnce)
        QCOMPARE(m_chain.requests(asked) - before.value(asked), 1);
    QCOMPARE(finished.size(), 1);
}

void tst_CheckedDownload::waitsForAConnectionOfItsHost_data()
{
    QTest::addColumn<bool>("redirected");
    QTest::newRow("asked of a host whose connections are taken") << false;
    QTest::newRow("redirected to a host whose connections are taken") << true;
}

// Slow answers take every connection an HTTP/1.1 host gets, each its own. A download of that host,
// or one a redirect leads there, waits in the queue meanwhile: no stall of its transfer, which is
// fetched once a connection frees.
void tst_CheckedDownload::waitsForAConnectionOfItsHost()
{
    QFETCH(bool, redirected);
    constexpr int kStallMs = 2000;
    ChainService held;
    ChainService front;
    // One manager, so one queue for the host.
    QNetworkAccessManager network;
    std::vector<std::unique_ptr<QNetworkReply>> holding;
    const QNetworkRequest slow(held.url(QStringLiteral("/delay/%1").arg(2 * kStallMs)));
    for (int i = 0; i < HttpDoor::kMostConnectionsPerHost; ++i) {
        holding.emplace_back(
            HttpDoor::get(&network, slow, HttpDoor::anySite(1024, HttpDoor::Times().withStall(30000).withDeadline(60000))));
    }
    QTRY_COMPARE_WITH_TIMEOUT(held.totalRequests(), HttpDoor::kMostConnectionsPerHost, 10000);

    const QUrl content = held.url("/content/1000");
    QUrl url = content;
    if (redirected) {
        url = front.url("/to");
        QUrlQuery query;
        query.addQueryItem("url", QString::fromLatin1(content.toEncoded()));
        url.setQuery(query);
    }
    CheckedDownload download(&network);
    download.setStallTimeout(kStallMs);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("queued.bin");
    QVERIFY(download.start(url, target, {1000, md5Of(QByteArray(1000, 'c'))}));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 30000);
    QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(2).toString()));
    QCOMPARE(held.requests("/content/1000"), 1);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray(1000, 'c'));
    file.close();
    QVERIFY(file.remove());
}

QTEST_MAIN(tst_CheckedDownload)
#include "tst_checkeddownload.moc"
