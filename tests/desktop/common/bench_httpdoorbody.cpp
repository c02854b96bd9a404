#include "loopbacktls.h"

#include <httpdoor.h>
#include <httpdoor/doorcounts.h>
#include <httpdoor/transfer.h>
#include <loopbacklistener.h>
#include <testpeer.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include <netinet/in.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kBodyBytes = 256 * kMiB;
// Rounds of each client, in turn: an odd number, so that a median is one round's.
constexpr int kRounds = 9;

// The HTTP/1.1 service, in a process of its own so that its work is not counted as the client's:
// it answers GET /bytes/N with N bytes and keeps the connection for the next request, a thread
// a connection, writing from one buffer as fast as the socket takes it.
void serveConnection(int socket)
{
    static const std::vector<char> pattern = [] {
        std::vector<char> bytes(static_cast<size_t>(kMiB));
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = char('a' + i % 26);
        return bytes;
    }();
    std::string request;
    char buffer[4096];
    for (;;) {
        const size_t end = request.find("\r\n\r\n");
        if (end == std::string::npos) {
            const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            request.append(buffer, size_t(n));
            continue;
        }
        const std::string head = request.substr(0, end);
        request.erase(0, end + 4);
        long long size = 0;
        const size_t at = head.find("/bytes/");
        if (at != std::string::npos)
            size = std::atoll(head.c_str() + at + 7);
        const std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                   + std::to_string(size) + "\r\n\r\n";
        if (::send(socket, answer.data(), answer.size(), MSG_NOSIGNAL) != ssize_t(answer.size()))
            break;
        long long left = size;
        while (left > 0) {
            const ssize_t n = ::send(socket, pattern.data(), size_t(std::min<long long>(left, kMiB)), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            left -= n;
        }
        if (left > 0)
            break;
    }
    ::close(socket);
}

int serveKeepAlive()
{
    int port = 0;
    const int listener = testpeer::listenOnLoopback(16, port);
    if (listener < 0)
        return 1;
    std::printf("port %d\n", port);
    std::fflush(stdout);
    for (;;) {
        const int socket = ::accept(listener, nullptr, nullptr);
        if (socket < 0)
            return 1;
        std::thread(serveConnection, socket).detach();
    }
}

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The times the process's threads gave way: waiting for work (voluntary) and taken off a processor
// for another's (involuntary).
QPair<long, long> processSwitches()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {usage.ru_nvcsw, usage.ru_nivcsw};
}

// The pages the process's threads touched first (minor faults): memory given back to the system
// and taken anew.
long processFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The processor the benchmark and its peers run on (keepToOneProcessor); -1 where they may run on any.
int g_processor = -1;

// What the system counts of a processor's idle time so far (idle, and idle waiting for a disk), in
// ms of its clock ticks; -1 where it tells none.
double idleMsOf(int processor)
{
    QFile stat(QStringLiteral("/proc/stat"));
    if (processor < 0 || !stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = "cpu" + QByteArray::number(processor) + ' ';
    for (const QByteArray &line : stat.readAll().split('\n')) {
        if (!line.startsWith(name))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 6)
            return -1;
        return double(fields[4].toLongLong() + fields[5].toLongLong()) * 1e3 / double(sysconf(_SC_CLK_TCK));
    }
    return -1;
}

// The processor time the threads of another process have run so far, in ms; -1 where the system
// tells none.
double runMsOf(qint64 pid)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (pid <= 0 || ids.isEmpty())
        return -1;
    qint64 ns = 0;
    for (const QString &id : ids) {
        QFile schedstat(tasks.filePath(id + QStringLiteral("/schedstat")));
        if (!schedstat.open(QIODevice::ReadOnly))
            return -1;
        ns += schedstat.readAll().split(' ').value(0).toLongLong();
    }
    return double(ns) / 1e6;
}

struct Fetched
{
    double wallMs = -1;
    // Of the wall time, what the machine gave the run: the benchmark's processor running the
    // client and its service, or idle; what it ran of other work meanwhile is not the client's.
    // On a processor of its own that is the wall time; on one shared with other work it comes near
    // the processor time of the client and its service, which the sharing sways less than the wall
    // (a wait of the client's is then the other work's time). The wall time where the system tells
    // none of it.
    double givenMs = -1;
    double cpuMs = -1;
    long waits = 0;
    long preempted = 0;
    long faults = 0;
    // What the door counted meanwhile (DoorCounts): the answer's bytes it copied on their way to
    // the caller, and its hand-offs between its threads.
    qint64 copied = 0;
    qint64 handOffs = 0;
    bool http2 = false;
    QString error;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

using Ask = std::function<QNetworkReply *(QNetworkAccessManager *, const QNetworkRequest &)>;

// What a large answer costs through the door and through Qt's own client, measured in one run
// against one service, rounds of each in turn: the time it takes and the processor time of the
// whole process (the caller's thread and the client's own), the caller reading the answer as it
// comes. Over HTTP/1.1 a kept connection of a plain service of the benchmark's own (in a process
// of its own); over HTTP/2 with TLS Debian's nghttpd, on a connection made before.
class bench_HttpDoorBody : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aLargeBodyComesAtQtsPace_data();
    void aLargeBodyComesAtQtsPace();
    void aBusyCallerGetsALargeBodyAtQtsPace_data();
    void aBusyCallerGetsALargeBodyAtQtsPace();
    void aCallerSlowerThanTheWireHoldsTheDoorWithinItsMost();

private:
    static Ask door()
    {
        return [](QNetworkAccessManager *network, const QNetworkRequest &request) {
            return HttpDoor::get(
                network, request,
                HttpDoor::anySite(2 * kBodyBytes, HttpDoor::Times().withStall(20000).withDeadline(60000)));
        };
    }
    static Ask qt()
    {
        return [](QNetworkAccessManager *network, const QNetworkRequest &request) { return network->get(request); };
    }
    // The caller's thread busy for busyMs at every turn of its loop, when not 0.
    Fetched fetch(QNetworkAccessManager *network, const Ask &ask, const QUrl &url, qint64 bytes, int busyMs = 0);
    bool startPeer(QProcess &peer, const QString &program, const QStringList &arguments);

    QTemporaryDir m_htdocs;
    QProcess m_keepAlive;
    QProcess m_nghttpd;
    int m_keepAlivePort = 0;
    int m_nghttpdPort = 0;
};

bool bench_HttpDoorBody::startPeer(QProcess &peer, const QString &program, const QStringList &arguments)
{
    testpeer::endWithTest(peer);
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(program, arguments);
    return peer.waitForStarted(10000);
}

void bench_HttpDoorBody::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QVERIFY2(QFile::exists(QStringLiteral("/usr/sbin/nghttpd")), "Debian's nghttp2-server gives nghttpd");

    QVERIFY(startPeer(m_keepAlive, QCoreApplication::applicationFilePath(), {QStringLiteral("--serve-keep-alive")}));
    QTRY_VERIFY_WITH_TIMEOUT(m_keepAlive.canReadLine(), 10000);
    const QByteArray line = m_keepAlive.readLine().trimmed();
    QVERIFY2(line.startsWith("port "), line.constData());
    m_keepAlivePort = line.mid(5).toInt();

    QVERIFY(m_htdocs.isValid());
    QFile body(m_htdocs.filePath(QStringLiteral("body")));
    QVERIFY(body.open(QIODevice::WriteOnly));
    const QByteArray mebibyte(kMiB, 'x');
    for (qint64 i = 0; i < kBodyBytes / kMiB; ++i)
        QCOMPARE(body.write(mebibyte), kMiB);
    body.close();
    QFile small(m_htdocs.filePath(QStringLiteral("small")));
    QVERIFY(small.open(QIODevice::WriteOnly));
    QCOMPARE(small.write(QByteArray(1000, 'y')), qint64(1000));
    small.close();
    QTcpServer probe;
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    m_nghttpdPort = probe.serverPort();
    probe.close();
    QVERIFY(startPeer(m_nghttpd, QStringLiteral("/usr/sbin/nghttpd"),
                      {QStringLiteral("-a"), QStringLiteral("127.0.0.1"), QStringLiteral("-d"), m_htdocs.path(),
                       QString::number(m_nghttpdPort), LoopbackTls::instance().serverKeyFile(),
                       LoopbackTls::instance().serverCertificateFile()}));
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, quint16(m_nghttpdPort));
            return socket.waitForConnected(1000);
        }(),
        10000);
    // What each client makes once per process (the door's engine and its store of authorities,
    // Qt's thread and TLS) is made before anything is counted.
    for (const Ask &ask : {door(), qt()}) {
        QNetworkAccessManager network;
        const Fetched warm =
            fetch(&network, ask, QUrl(QStringLiteral("https://127.0.0.1:%1/small").arg(m_nghttpdPort)), 1000);
        QVERIFY2(warm.error.isEmpty(), qPrintable(warm.error));
    }
}

void bench_HttpDoorBody::cleanupTestCase()
{
    for (QProcess *peer : {&m_keepAlive, &m_nghttpd}) {
        peer->kill();
        peer->waitForFinished(5000);
    }
}

Fetched bench_HttpDoorBody::fetch(QNetworkAccessManager *network, const Ask &ask, const QUrl &url, qint64 bytes,
                                  int busyMs)
{
    Fetched fetched;
    // Other work of the thread's: each turn of its loop runs it once, whatever else the turn has.
    QTimer busy;
    QObject::connect(&busy, &QTimer::timeout, &busy, [busyMs] { QThread::msleep(ulong(busyMs)); });
    if (busyMs > 0)
        busy.start(0);
    qint64 read = 0;
    const auto given = [this] {
        const double idle = idleMsOf(g_processor);
        const double keepAlive = runMsOf(m_keepAlive.processId());
        const double nghttpd = runMsOf(m_nghttpd.processId());
        return idle < 0 || keepAlive < 0 || nghttpd < 0 ? -1.0 : idle + keepAlive + nghttpd + processCpuMs();
    };
    const double givenBefore = given();
    const double cpuBefore = processCpuMs();
    const QPair<long, long> switchesBefore = processSwitches();
    const long faultsBefore = processFaults();
    const qint64 copiedBefore = DoorCounts::copiedBytes.load();
    const qint64 handOffsBefore = DoorCounts::handOffs.load();
    QElapsedTimer wall;
    wall.start();
    std::unique_ptr<QNetworkReply> reply(ask(network, QNetworkRequest(url)));
    QNetworkReply *r = reply.get();
    QObject::connect(r, &QNetworkReply::readyRead, r, [r, &read] { read += r->readAll().size(); });
    QSignalSpy finished(r, &QNetworkReply::finished);
    if (!finished.wait(60000)) {
        fetched.error = QStringLiteral("not finished in a minute");
        return fetched;
    }
    read += r->readAll().size();
    fetched.wallMs = double(wall.nsecsElapsed()) / 1e6;
    fetched.cpuMs = processCpuMs() - cpuBefore;
    const double givenAfter = given();
    fetched.givenMs = givenBefore < 0 || givenAfter < 0 ? fetched.wallMs
                                                        : std::min(fetched.wallMs, givenAfter - givenBefore);
    const QPair<long, long> switches = processSwitches();
    fetched.waits = switches.first - switchesBefore.first;
    fetched.preempted = switches.second - switchesBefore.second;
    fetched.faults = processFaults() - faultsBefore;
    fetched.copied = DoorCounts::copiedBytes.load() - copiedBefore;
    fetched.handOffs = DoorCounts::handOffs.load() - handOffsBefore;
    fetched.http2 = r->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool();
    if (r->error() != QNetworkReply::NoError)
        fetched.error = r->errorString();
    else if (read != bytes)
        fetched.error = QStringLiteral("%1 bytes read of %2").arg(read).arg(bytes);
    return fetched;
}

// The clients take turns in each round, the one that went second going first in the next, and each
// round's two figures are weighed one against the other: a machine whose load comes and goes weighs on
// both alike within a round, and the median of the rounds outweighs one that a burst of other work
// slowed. Each run prints every round's ratios.
//
// Everything runs on one processor (keepToOneProcessor). Spread over processors that other work
// keeps busy, the figures tell the system's scheduling more than the clients' work: the door hands
// an answer's bytes between its two threads a few times a MiB whatever the load (its read-ahead
// of a MiB, its hand-on at each MiB, the caller's note of what it took), and on busy cores
// each hand-off waits for a processor and is put off it again (some 1,600 waits and 1,450
// preemptions an answer over plain HTTP/1.1, against 130 and 80 for Qt's client, whose reply reads
// ahead without a bound and so hands on more at a time the longer its reader waits). There the
// door's median round over HTTP/1.1 took 1.13 to 1.87 times Qt's time and 0.95 to 2.95 times its
// processor time, and the door of one buffer, which copied the answer between its threads, 1.20 to
// 2.17 and 1.45 to 3.34: no bound told the two apart. On one processor, quiet or shared with a busy
// loop, the door took 1.13 to 1.44 times Qt's time over HTTP/1.1 in seventeen runs, and 1.67 in one
// whose two cores ran other busy loops beside the benchmark's (1.4 to 2.6 times its processor time,
// which the other work on that processor sways), and 0.92 to 1.10 times over HTTP/2 (0.90 to 1.08
// its processor time). The door of one buffer took 1.49 to 2.03 times Qt's time over HTTP/1.1 in
// twelve runs (past 1.8 in six) and 1.07 to 1.42 over HTTP/2: one copy more of the answer is within
// what a busy machine sways, and the bounds, which hold the sound door with a margin, catch a door
// of one buffer in about half the runs. Over HTTP/2, where TLS weighs most, they hold the aim.
//
// A round's time is what the machine gave each client (Fetched::givenMs), not its wall time: on two
// busy cores, with the matrix test beside the benchmark, the door's HTTP/2 median round measured
// 0.91 to 1.23 times Qt's wall time in nine runs and 0.94 to 1.15 times the time given (its
// processor was the busy loop's about half the time); a CI run of the same kind once measured 1.27
// times the wall time. On a quiet machine the two are the same within a percent.
//
// Beside the times, what the door counts of its own work (DoorCounts), which no load sways: it
// copies each byte of an answer once on its way to the caller, out of curl's buffer, and the
// benchmark holds that exactly, where the bounds of time and processor time did not tell a door
// of one copy more from the sound one; its hand-offs between its threads a MiB are printed (over
// HTTP/2 some seven, over HTTP/1.1 about one once its read-ahead has grown to the caller's pace),
// as are the pages the process touched anew. On two busy cores the door's processor time over
// HTTP/2 was 415 to 442 ms in three runs after the HTTP/1.1 row and 537 in a fourth, and 418 to 546
// alone: the row leaves nothing behind that the door pays for (no request, no timer, no page
// faults, no work of its engine while the process waits), and the spread is the machine's.
//
// What the door's parts buy, each taken out and measured so:
// - the hand-on at each MiB (Transfer::body), the read-ahead's least: the caller's thread takes the
//   bytes while curl reads on, without the two threads waking each other more often than that buys.
//   Handed on at a quarter of a MiB, the door took 1.66 to 1.81 times Qt's time over HTTP/1.1 and
//   1.12 to 1.14 over HTTP/2 on a quiet machine, and 1.30 to 1.47 and 0.94 to 1.06 beside two busy
//   loops; at each MiB 1.31 to 1.54 and 1.00 to 1.09 quiet, 1.03 to 1.21 and 1.03 to 1.11 beside
//   them (a CI run at a quarter measured 1.88 over HTTP/1.1, past its bound). Handed on only once
//   curl returns, it measured about the same (1.26 to 1.34 and 0.85 to 0.89), but a caller then
//   waits for curl's whole turn, up to all its read-ahead.
// - the plain-http buffer of 256 KiB (transfer.cpp): reads sixteen times fewer: on two busy cores
//   without it the door took 2.00 to 2.28 times Qt's processor time over HTTP/1.1 instead of 0.95
//   to 1.66, and on one processor 1.30 to 1.40 times its time and 1.91 to 1.99 its processor time
//   instead of 1.13 to 1.34 and 1.41 to 1.91; on a quiet machine it buys nothing.
// The one copy left, out of curl's buffer into the pieces (Transfer::body), stays: curl hands its
// write callback the bytes in its own receive buffer, which it reads the next bytes into once the
// callback returns (CURLOPT_BUFFERSIZE sets its size, not who owns it), and a transfer that pauses
// has curl copy what it held into a buffer of its own instead. Keeping the bytes without a copy
// would hold the engine in the callback until the caller's thread had read them.
void bench_HttpDoorBody::aLargeBodyComesAtQtsPace_data()
{
    QTest::addColumn<bool>("http2");
    QTest::addColumn<double>("mostTime");
    QTest::addColumn<double>("mostCpu");
    QTest::newRow("HTTP/1.1 keep-alive") << false << 1.8 << 3.5;
    QTest::newRow("HTTP/2 over TLS") << true << 1.25 << 1.5;
}

void bench_HttpDoorBody::aLargeBodyComesAtQtsPace()
{
    QFETCH(bool, http2);
    QFETCH(double, mostTime);
    QFETCH(double, mostCpu);
    const QUrl small = http2 ? QUrl(QStringLiteral("https://127.0.0.1:%1/small").arg(m_nghttpdPort))
                             : QUrl(QStringLiteral("http://127.0.0.1:%1/bytes/1000").arg(m_keepAlivePort));
    const QUrl large = http2 ? QUrl(QStringLiteral("https://127.0.0.1:%1/body").arg(m_nghttpdPort))
                             : QUrl(QStringLiteral("http://127.0.0.1:%1/bytes/%2").arg(m_keepAlivePort).arg(kBodyBytes));
    QNetworkAccessManager doorNetwork;
    QNetworkAccessManager qtNetwork;
    struct Client
    {
        const char *name;
        QNetworkAccessManager *network;
        Ask ask;
        std::vector<double> wall, given, cpu;
    };
    Client clients[] = {{"the door", &doorNetwork, door(), {}, {}, {}}, {"Qt's client", &qtNetwork, qt(), {}, {}, {}}};
    // The connection each client keeps comes before anything is counted.
    for (const Client &client : clients) {
        const Fetched warm = fetch(client.network, client.ask, small, 1000);
        QVERIFY2(warm.error.isEmpty(), qPrintable(warm.error));
        QCOMPARE(warm.http2, http2);
    }
    for (int round = 0; round < kRounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            Client &client = clients[(round + turn) % 2];
            const Fetched f = fetch(client.network, client.ask, large, kBodyBytes);
            QVERIFY2(f.error.isEmpty(), qPrintable(QStringLiteral("through %1: %2").arg(client.name, f.error)));
            QCOMPARE(f.http2, http2);
            qInfo("round %d: %s %.0f ms (%.0f given it), %.0f ms CPU, %.0f MB/s, %ld waits, %ld preempted, %ld pages "
                  "faulted",
                  round, client.name, f.wallMs, f.givenMs, f.cpuMs, double(kBodyBytes) / f.wallMs / 1e3, f.waits,
                  f.preempted, f.faults);
            if (&client == &clients[0]) {
                qInfo("round %d: the door copied each byte %.3f times on its way, and handed the answer between its "
                      "threads %.1f times a MiB",
                      round, double(f.copied) / double(kBodyBytes), double(f.handOffs) / double(kBodyBytes / kMiB));
                // Once out of curl's buffer, and never again until the caller reads it: this the
                // load does not sway, where the times and processor times above sway more than
                // a copy costs.
                QVERIFY2(f.copied == kBodyBytes,
                         qPrintable(QStringLiteral("the door copied %1 bytes of %2").arg(f.copied).arg(kBodyBytes)));
            }
            client.wall.push_back(f.wallMs);
            client.given.push_back(f.givenMs);
            client.cpu.push_back(f.cpuMs);
        }
    }
    const Client &d = clients[0];
    const Client &q = clients[1];
    std::vector<double> wallRatios, givenRatios, cpuRatios;
    for (int round = 0; round < kRounds; ++round) {
        wallRatios.push_back(d.wall[size_t(round)] / q.wall[size_t(round)]);
        givenRatios.push_back(d.given[size_t(round)] / q.given[size_t(round)]);
        cpuRatios.push_back(d.cpu[size_t(round)] / q.cpu[size_t(round)]);
    }
    const double wallRatio = median(givenRatios);
    const double cpuRatio = median(cpuRatios);
    const auto listed = [](std::vector<double> ratios) {
        std::sort(ratios.begin(), ratios.end());
        QStringList shown;
        for (const double ratio : ratios)
            shown.append(QString::number(ratio, 'f', 2));
        return shown.join(QLatin1Char(' '));
    };
    qInfo("the rounds' ratios, in order: time given %s (wall %s); CPU %s", qPrintable(listed(givenRatios)),
          qPrintable(listed(wallRatios)), qPrintable(listed(cpuRatios)));
    qInfo("medians: the door %.0f ms (%.0f MB/s), %.0f given it, %.0f ms CPU; Qt's client %.0f ms (%.0f MB/s), %.0f "
          "given it, %.0f ms CPU; a round's time %.2f (wall %.2f), CPU %.2f times Qt's",
          median(d.wall), double(kBodyBytes) / median(d.wall) / 1e3, median(d.given), median(d.cpu), median(q.wall),
          double(kBodyBytes) / median(q.wall) / 1e3, median(q.given), median(q.cpu), wallRatio,
          median(wallRatios), cpuRatio);
    QVERIFY2(wallRatio <= mostTime, qPrintable(QStringLiteral("the door takes %1 times Qt's time").arg(wallRatio)));
    QVERIFY2(cpuRatio <= mostCpu, qPrintable(QStringLiteral("the door takes %1 times Qt's CPU").arg(cpuRatio)));
}

// A caller whose thread is busy at every turn of its loop (it draws, it parses) gets a large answer
// over a kept HTTP/1.1 connection within 1.5 times Qt's time: the door's read-ahead grows while the
// caller takes all of it at a turn, so the answer comes in a few turns rather than a MiB a turn (at
// a MiB ahead, 24 MiB took 259 to 268 ms busy 10 ms a turn, Qt's client 51 to 115 ms; busy 100 ms,
// 2.5 s against 0.23 s). Besides the times, what the door's own work makes of it, which no load
// sways: curl stands still for the caller a few times an answer (the read-ahead's steps up to its
// most), and the door holds no more than its most ahead of the caller; both are printed.
void bench_HttpDoorBody::aBusyCallerGetsALargeBodyAtQtsPace_data()
{
    QTest::addColumn<int>("busyMs");
    QTest::newRow("busy 10 ms a turn") << 10;
    QTest::newRow("busy 100 ms a turn") << 100;
}

void bench_HttpDoorBody::aBusyCallerGetsALargeBodyAtQtsPace()
{
    QFETCH(int, busyMs);
    constexpr qint64 kAnswerBytes = 24 * kMiB;
    constexpr int kBusyRounds = 5;
    const QUrl small(QStringLiteral("http://127.0.0.1:%1/bytes/1000").arg(m_keepAlivePort));
    const QUrl large(QStringLiteral("http://127.0.0.1:%1/bytes/%2").arg(m_keepAlivePort).arg(kAnswerBytes));
    QNetworkAccessManager doorNetwork;
    QNetworkAccessManager qtNetwork;
    QNetworkAccessManager *networks[] = {&doorNetwork, &qtNetwork};
    const Ask asks[] = {door(), qt()};
    for (int client = 0; client < 2; ++client) {
        const Fetched warm = fetch(networks[client], asks[client], small, 1000);
        QVERIFY2(warm.error.isEmpty(), qPrintable(warm.error));
    }
    std::vector<double> ratios, doorMs, qtMs;
    for (int round = 0; round < kBusyRounds; ++round) {
        double wall[2] = {};
        for (int turn = 0; turn < 2; ++turn) {
            const int client = (round + turn) % 2;
            const qint64 waitsBefore = DoorCounts::waitsForCaller.load();
            DoorCounts::mostUntaken.store(0);
            const Fetched f = fetch(networks[client], asks[client], large, kAnswerBytes, busyMs);
            QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
            // As for the large body above: the time the machine gave the client, not the wall's.
            wall[client] = f.givenMs;
            if (client == 0) {
                const qint64 waits = DoorCounts::waitsForCaller.load() - waitsBefore;
                const qint64 most = DoorCounts::mostUntaken.load();
                qInfo("round %d: the door %.0f ms (%.0f given it); curl stood still %lld times for the caller; the door "
                      "held at most %.1f MiB ahead of it (its most: %lld MiB)",
                      round, f.wallMs, f.givenMs, waits, double(most) / double(kMiB), Transfer::kMostUntakenBytes / kMiB);
                QVERIFY2(most <= Transfer::kMostUntakenBytes + Transfer::kHandOnBytes,
                         qPrintable(QStringLiteral("the door held %1 bytes ahead of its caller").arg(most)));
                // 1, 8 and 32 MiB ahead: it stands still at most once a step.
                QVERIFY2(waits <= 3, qPrintable(QStringLiteral("curl stood still %1 times for the caller").arg(waits)));
            } else {
                qInfo("round %d: Qt's client %.0f ms (%.0f given it)", round, f.wallMs, f.givenMs);
            }
        }
        doorMs.push_back(wall[0]);
        qtMs.push_back(wall[1]);
        ratios.push_back(wall[0] / wall[1]);
    }
    const double ratio = median(ratios);
    qInfo("medians: the door %.0f ms, Qt's client %.0f ms given them; a round's time %.2f times Qt's", median(doorMs),
          median(qtMs), ratio);
    QVERIFY2(ratio <= 1.5, qPrintable(QStringLiteral("the door takes %1 times Qt's time").arg(ratio)));
}

// A caller far slower than the wire, with an answer larger than the door's most read-ahead: the
// read-ahead grows to its most and no further, curl holding the rest until the caller has taken it.
void bench_HttpDoorBody::aCallerSlowerThanTheWireHoldsTheDoorWithinItsMost()
{
    const QUrl large(QStringLiteral("http://127.0.0.1:%1/bytes/%2").arg(m_keepAlivePort).arg(kBodyBytes));
    QNetworkAccessManager network;
    DoorCounts::mostUntaken.store(0);
    const Fetched f = fetch(&network, door(), large, kBodyBytes, 100);
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
    const qint64 most = DoorCounts::mostUntaken.load();
    qInfo("busy 100 ms a turn: %.0f ms; the door held at most %.1f MiB ahead of its caller", f.wallMs,
          double(most) / double(kMiB));
    // Beside one more of curl's reads, taken in while the read-ahead was not full yet.
    QVERIFY2(most <= Transfer::kMostUntakenBytes + (256 << 10),
             qPrintable(QStringLiteral("the door held %1 bytes ahead of its caller").arg(most)));
    QVERIFY2(most >= Transfer::kMostUntakenBytes / 2,
             qPrintable(QStringLiteral("the door held only %1 bytes ahead of its caller").arg(most)));
}

// The process, its threads and the peers it starts run on the first processor it may use: the
// clients' figures are then the work each does, not how the system spreads their threads over
// processors that other work keeps busy.
void keepToOneProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (!CPU_ISSET(cpu, &allowed))
            continue;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        if (sched_setaffinity(0, sizeof one, &one) == 0) {
            g_processor = cpu;
            std::printf("the benchmark and its peers run on processor %d\n", cpu);
        }
        return;
    }
}

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--serve-keep-alive") == 0)
        return serveKeepAlive();
    keepToOneProcessor();
    QCoreApplication app(argc, argv);
    bench_HttpDoorBody test;
    return QTest::qExec(&test, argc, argv);
}
#include "bench_httpdoorbody.moc"
