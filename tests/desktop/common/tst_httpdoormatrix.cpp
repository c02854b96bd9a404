#include "coreshare.h"
#include "doorreceived.h"
#include "logcapture.h"
#include "loopbacktls.h"
#include "nghttpdpeer.h"

#include <httpdoor.h>
#include <httpdoor/doorcounts.h>
#include <loopbacklistener.h>
#include <testpeer.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using DoorReceived::pattern;
using DoorReceived::Received;

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = kKiB * kKiB;
// The sizes the rows ask for and send: a file of each in the served folder.
constexpr qint64 kSizes[] = {0, 1, 64 * kKiB, 24 * kMiB};
// However busy the machine, a row's requests end within this.
constexpr int kRowMs = 60000;
// The door's time for a row's requests, beside curl's own client's (from the start of its process
// to its end, its handshakes its own as the door's are): at most this many times curl's, and this
// much more, for two busy cores. Both are waited for in an event loop that turns as soon as
// anything comes (waitInLoop()), so the times are the clients', not a poll's.
constexpr double kMostTimesCurls = 1.5;
constexpr qint64 kSlackMs = 250;
// A machine that runs the test's work at most this many times slower than a core of its own gives
// it one; there the engine wakes for a few of an upload's windows of 16 bytes at most, its peer on
// this host answering each within the wait awake.
constexpr double kMostSlowdownOfACore = 1.2;
constexpr double kMostWakesAwake = 0.5;
// The options of a row whose server is the plain HTTP/1.1 one of the tests' own.
const QString kHttp1 = QStringLiteral("http/1.1");

QString fileName(qint64 size)
{
    return QStringLiteral("/bytes%1").arg(size);
}

QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12);
}

// What one request came to: its status, its body's hash, and its error (empty when none).
struct Result
{
    int status = 0;
    QByteArray hash;
    QString error;

    bool failed() const { return !error.isEmpty(); }
    bool sameAs(const Result &other) const
    {
        return failed() == other.failed() && (failed() || (status == other.status && hash == other.hash));
    }
    QString shown() const
    {
        return failed() ? QStringLiteral("error (%1)").arg(error)
                        : QStringLiteral("%1 %2").arg(status).arg(QString::fromLatin1(hash));
    }
};

// The requests of a row through one client, and how long they took together.
struct Run
{
    std::vector<Result> results;
    qint64 ms = -1;
    // The CPU the client spent on them: the door's engine thread, curl's process; and the door's
    // process (its engine and the caller's thread that takes the answers).
    qint64 cpuMs = -1;
    qint64 processCpuMs = -1;
    // The door's engine's wakes for them, and its waits awake for a window update.
    qint64 wakes = -1;
    qint64 awakeWaits = -1;
};

// What a row asks: count requests at once, each a GET of the file of that size, or an upload of
// that many bytes.
struct Ask
{
    QUrl url;
    bool upload = false;
    QByteArray body;
    int count = 1;
};

Result resultOf(const QNetworkReply *reply, const QByteArray &bytes)
{
    Result result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.hash = hashOf(bytes);
    if (reply->error() != QNetworkReply::NoError)
        result.error = reply->errorString();
    return result;
}

// The CPU the door's engine thread has spent so far (user and system), found by its name among the
// process's threads; -1 where the system tells none.
qint64 engineCpuMs()
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task + QStringLiteral("/comm")));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "door engine")
            continue;
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            return -1;
        // The fields after the name, which may hold spaces: utime and stime are the 14th and 15th.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            return -1;
        return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
    }
    return -1;
}

// The CPU of the children ended and waited for so far, or of this process.
qint64 cpuMsOf(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval &t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

QNetworkRequest requestOf(const Ask &ask)
{
    QNetworkRequest request(ask.url);
    if (ask.upload)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, true);
    return request;
}

// Waits in an event loop of its own until done() holds, looked at each time one of the senders sends
// signal, or until the time is up; false then. QTest::qWaitFor sleeps 10 ms between its looks, and
// a client that hands its answer on in many turns (the door's read-ahead is bounded) would be timed
// at that poll's pace.
template <typename Sender, typename Signal>
bool waitInLoop(const std::vector<Sender *> &senders, Signal signal, const std::function<bool()> &done, int ms)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (Sender *sender : senders) {
        QObject::connect(sender, signal, &loop, [&] {
            if (done())
                loop.quit();
        });
    }
    deadline.start(ms);
    loop.exec();
    return done();
}

// Through the door, or through Qt's own client.
Run throughManager(const Ask &ask, bool door)
{
    Run run;
    QNetworkAccessManager network;
    const HttpDoor::Limits limits =
        HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(kRowMs / 2).withDeadline(kRowMs));
    std::vector<std::unique_ptr<Received>> received;
    const qint64 cpuBefore = engineCpuMs();
    const qint64 processCpuBefore = cpuMsOf(RUSAGE_SELF);
    const qint64 wakesBefore = DoorCounts::engineWakes.load();
    const qint64 awakeWaitsBefore = DoorCounts::awakeWaits.load();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < ask.count; ++i) {
        const QNetworkRequest request = requestOf(ask);
        QNetworkReply *reply = door ? (ask.upload ? HttpDoor::post(&network, request, ask.body, limits)
                                                  : HttpDoor::get(&network, request, limits))
                                    : (ask.upload ? network.post(request, ask.body) : network.get(request));
        received.push_back(std::make_unique<Received>(reply));
    }
    std::vector<QNetworkReply *> replies;
    for (const auto &one : received)
        replies.push_back(one->reply.get());
    // Each reply's own handler notes its end before the loop looks (it was connected first).
    const bool ended = waitInLoop(
        replies, &QNetworkReply::finished,
        [&] { return std::all_of(received.begin(), received.end(), [](const auto &r) { return r->done; }); },
        kRowMs + 5000);
    run.ms = clock.elapsed();
    if (door && cpuBefore >= 0)
        run.cpuMs = engineCpuMs() - cpuBefore;
    run.processCpuMs = cpuMsOf(RUSAGE_SELF) - processCpuBefore;
    run.wakes = DoorCounts::engineWakes.load() - wakesBefore;
    run.awakeWaits = DoorCounts::awakeWaits.load() - awakeWaitsBefore;
    for (const auto &one : received) {
        Result result = resultOf(one->reply.get(), one->bytes);
        if (!ended && !one->done)
            result.error = QStringLiteral("did not end");
        run.results.push_back(result);
    }
    return run;
}

// Through Debian's curl, the command-line client of the same libcurl, its requests at once in one
// process as it runs them (-Z: streams of one connection over HTTP/2).
Run throughCurl(const Ask &ask, const QTemporaryDir &work)
{
    Run run;
    QStringList arguments{QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("--cacert"),
                          LoopbackTls::instance().authorityFile(), QStringLiteral("-w"),
                          QStringLiteral("%{urlnum} %{http_code} %{exitcode} %{errormsg}\\n")};
    arguments << (ask.url.scheme() == QLatin1String("https") ? QStringLiteral("--http2") : QStringLiteral("--http1.1"));
    if (ask.count > 1)
        arguments << QStringLiteral("-Z") << QStringLiteral("--parallel-max") << QString::number(ask.count);
    if (ask.upload) {
        // Written once for the rows that send the same body.
        const QString body = work.filePath(QStringLiteral("upload%1").arg(ask.body.size()));
        QFile file(body);
        if (!file.exists() && (!file.open(QIODevice::WriteOnly) || file.write(ask.body) != ask.body.size()))
            return run;
        file.close();
        arguments << QStringLiteral("--data-binary") << QLatin1Char('@') + body << QStringLiteral("-H")
                  << QStringLiteral("Content-Type: application/octet-stream");
    }
    for (int i = 0; i < ask.count; ++i) {
        const QString out = work.filePath(QStringLiteral("answer%1").arg(i));
        QFile::remove(out);
        arguments << ask.url.toString() << QStringLiteral("-o") << out;
    }
    QProcess curl;
    testpeer::endWithTest(curl);
    const qint64 cpuBefore = cpuMsOf(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    curl.start(QStringLiteral("curl"), arguments);
    if (!curl.waitForStarted(10000))
        return run;
    (void)waitInLoop(std::vector<QProcess *>{&curl}, &QProcess::finished,
                     [&] { return curl.state() == QProcess::NotRunning; }, kRowMs + 5000);
    run.ms = clock.elapsed();
    // The tests' servers run on: curl is the one child ended meanwhile.
    run.cpuMs = cpuMsOf(RUSAGE_CHILDREN) - cpuBefore;
    run.results.resize(size_t(ask.count));
    for (const QByteArray &line : curl.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 3)
            continue;
        const int index = fields[0].toInt();
        if (index < 0 || index >= ask.count)
            continue;
        Result &result = run.results[size_t(index)];
        result.status = fields[1].toInt();
        if (fields[2] != "0")
            result.error = QString::fromUtf8(line.mid(fields[0].size() + fields[1].size() + 2));
        // No file when the body was empty.
        QFile out(work.filePath(QStringLiteral("answer%1").arg(index)));
        result.hash = hashOf(out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray());
    }
    for (Result &result : run.results) {
        if (result.status == 0 && result.error.isEmpty())
            result.error = QStringLiteral("curl told nothing: %1").arg(QString::fromUtf8(curl.readAllStandardError()));
    }
    return run;
}

// A peer that answers late, as one across a network does: it stands between the client and a
// server on loopback, and passes each piece it reads on once the delay has passed since it came,
// the pieces after it on their way meanwhile, as a link does. What the server sends back is
// delayed; what the client sends too, where told (both ways: a link's one-way time each way).
class LatePeer
{
public:
    ~LatePeer() { stop(); }
    // Listening, for the server on loopback at serverPort; false where it could not listen.
    bool start(int serverPort, std::chrono::microseconds delay, bool bothWays = false)
    {
        m_listener = testpeer::listenOnLoopback(8, m_port);
        if (m_listener < 0)
            return false;
        m_acceptor = std::thread([this, serverPort, delay, bothWays] {
            for (;;) {
                pollfd one{m_listener, POLLIN, 0};
                if (::poll(&one, 1, 50) <= 0) {
                    if (m_ending)
                        return;
                    continue;
                }
                const int client = ::accept(m_listener, nullptr, nullptr);
                const int server = ::socket(AF_INET, SOCK_STREAM, 0);
                sockaddr_in to{};
                to.sin_family = AF_INET;
                to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                to.sin_port = htons(quint16(serverPort));
                if (client < 0 || server < 0 || ::connect(server, reinterpret_cast<sockaddr *>(&to), sizeof to) != 0) {
                    ::close(client);
                    ::close(server);
                    continue;
                }
                const int noDelay = 1;
                ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                ::setsockopt(server, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
                std::lock_guard<std::mutex> lock(m_mutex);
                m_sockets.push_back(client);
                m_sockets.push_back(server);
                auto up = std::make_shared<Lane>();
                auto down = std::make_shared<Lane>();
                const std::chrono::microseconds upDelay = bothWays ? delay : std::chrono::microseconds{};
                m_lanes.push_back(up);
                m_lanes.push_back(down);
                m_threads.emplace_back([this, client, up, upDelay] { read(client, *up, upDelay); });
                m_threads.emplace_back([this, server, up] { write(*up, server); });
                m_threads.emplace_back([this, server, down, delay] { read(server, *down, delay); });
                m_threads.emplace_back([this, client, down] { write(*down, client); });
            }
        });
        return true;
    }
    int port() const { return m_port; }
    void stop()
    {
        m_ending = true;
        // The acceptor first, kept apart from the lanes' threads: it is the one that adds them,
        // and a thread joined from the list it adds to could move under the join.
        if (m_acceptor.joinable())
            m_acceptor.join();
        for (const int socket : m_sockets)
            ::shutdown(socket, SHUT_RDWR);
        for (const auto &lane : m_lanes)
            lane->end();
        for (std::thread &thread : m_threads)
            thread.join();
        m_threads.clear();
        m_lanes.clear();
        for (const int socket : m_sockets)
            ::close(socket);
        m_sockets.clear();
        if (m_listener >= 0)
            ::close(m_listener);
        m_listener = -1;
    }

private:
    using Clock = std::chrono::steady_clock;
    // One direction's pieces on their way, each with the time it is due.
    struct Lane
    {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::pair<Clock::time_point, std::string>> pieces;
        bool ended = false;
        void end()
        {
            std::lock_guard<std::mutex> lock(mutex);
            ended = true;
            changed.notify_all();
        }
    };
    void read(int from, Lane &lane, std::chrono::microseconds delay)
    {
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::recv(from, buffer, sizeof buffer, 0);
            if (n <= 0 || m_ending)
                break;
            std::lock_guard<std::mutex> lock(lane.mutex);
            lane.pieces.emplace_back(Clock::now() + delay, std::string(buffer, size_t(n)));
            lane.changed.notify_all();
        }
        lane.end();
    }
    void write(Lane &lane, int to)
    {
        for (;;) {
            std::unique_lock<std::mutex> lock(lane.mutex);
            lane.changed.wait(lock, [&] { return lane.ended || !lane.pieces.empty(); });
            if (lane.pieces.empty())
                break;
            const auto due = lane.pieces.front().first;
            if (Clock::now() < due) {
                lane.changed.wait_until(lock, due);
                continue;
            }
            const std::string piece = std::move(lane.pieces.front().second);
            lane.pieces.pop_front();
            lock.unlock();
            if (m_ending || ::send(to, piece.data(), piece.size(), MSG_NOSIGNAL) != ssize_t(piece.size()))
                break;
        }
        ::shutdown(to, SHUT_WR);
    }

    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_ending{false};
    std::mutex m_mutex;
    std::thread m_acceptor;
    std::vector<std::thread> m_threads;
    std::vector<std::shared_ptr<Lane>> m_lanes;
    std::vector<int> m_sockets;
};

QString shown(const Run &run)
{
    QStringList results;
    for (const Result &result : run.results)
        results << result.shown();
    results.removeDuplicates();
    return QStringLiteral("%1 in %2 ms").arg(results.join(QStringLiteral(", "))).arg(run.ms);
}

} // namespace

// The same requests through the door, through curl's own command-line client on the same libcurl,
// and through Qt's own client, against real servers: Debian's nghttpd (HTTP/2 over TLS) in the
// settings a service may have, and a plain HTTP/1.1 server of the tests' own. Each row's requests
// are GETs of a file of its size or uploads that the server sends back: the door's results
// (status, body's hash, error) are the server's answer, as curl's own are, and its time stays
// within a bound of curl's. A row where a client means to differ says why.
class tst_HttpDoorMatrix : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void matrix_data();
    void matrix();
    void pace_data();
    void pace();
    void aLatePeerCostsOnlyItsOwnUpload();
    void acrossALink_data();
    void acrossALink();

private:
    // The server of the row, started anew when its options differ from the one running.
    bool serve(const QStringList &options);

    QTemporaryDir m_htdocs;
    QTemporaryDir m_work;
    NghttpdPeer m_nghttpd;
    QStringList m_options;
    QProcess m_http1;
    int m_http1Port = 0;
};

void tst_HttpDoorMatrix::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    LoopbackTls::instance().trustAuthority();
    QVERIFY2(NghttpdPeer::exists(), "Debian's nghttp2-server gives nghttpd");
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/curl")), "Debian's curl gives curl's own client");
    QVERIFY(m_htdocs.isValid() && m_work.isValid());
    for (qint64 size : kSizes) {
        QFile file(m_htdocs.path() + fileName(size));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(pattern(size)), size);
    }
    m_http1.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    testpeer::endWithTest(m_http1);
    m_http1.start(QStringLiteral("python3"), {QStringLiteral(TAVELO_HTTP1_PEER), m_htdocs.path()});
    QVERIFY(m_http1.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(m_http1.canReadLine() || m_http1.state() != QProcess::Running, 10000);
    m_http1Port = QByteArray(m_http1.readLine()).trimmed().mid(5).toInt();
    QVERIFY(m_http1Port > 0);
    // What the door makes once per process (its engine, its store of authorities) is made before a
    // row is timed, as curl's process makes its own in each row.
    QVERIFY(serve({}));
    Ask warm;
    warm.url = m_nghttpd.url(fileName(0));
    const Run warmed = throughManager(warm, true);
    QVERIFY2(warmed.results.size() == 1 && !warmed.results.front().failed(), qPrintable(shown(warmed)));
}

void tst_HttpDoorMatrix::cleanupTestCase()
{
    m_nghttpd.stop();
    m_http1.kill();
    m_http1.waitForFinished(5000);
}

bool tst_HttpDoorMatrix::serve(const QStringList &options)
{
    if (m_nghttpd.isRunning() && options == m_options)
        return true;
    m_options = options;
    if (!m_nghttpd.start(m_htdocs.path(), options)) {
        qWarning("%s", m_nghttpd.log().constData());
        return false;
    }
    return true;
}

void tst_HttpDoorMatrix::matrix_data()
{
    QTest::addColumn<QStringList>("options");  // nghttpd's; kHttp1 for the server of the tests' own
    QTest::addColumn<bool>("upload");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("count");
    // Why curl's own client may not give the server's answer, the door giving it; why Qt's client is
    // not asked; why neither the door nor curl gives it (the door then fails as curl does).
    QTest::addColumn<QString>("curlDiffers");
    QTest::addColumn<QString>("qtSkipped");
    QTest::addColumn<QString>("bothLose");

    const QString echo = QStringLiteral("--echo-upload");
    const QString slowQt = QStringLiteral("Qt's client takes seconds over an HTTP/2 upload of 24 MiB");
    const auto row = [](const QString &name, const QStringList &options, bool upload, qint64 size, int count,
                        const QString &curlDiffers = QString(), const QString &qtSkipped = QString(),
                        const QString &bothLose = QString()) {
        QTest::newRow(qPrintable(name)) << options << upload << size << count << curlDiffers << qtSkipped << bothLose;
    };
    for (qint64 size : kSizes) {
        row(QStringLiteral("GET %1 B").arg(size), {}, false, size, 1);
        row(QStringLiteral("upload %1 B").arg(size), {echo}, true, size, 1, QString(),
            size == 24 * kMiB ? slowQt : QString());
    }
    row(QStringLiteral("GET 64 KiB x4"), {}, false, 64 * kKiB, 4);
    row(QStringLiteral("upload 64 KiB x4"), {echo}, true, 64 * kKiB, 4);
    // The windows its server announces, far below the body and past it: the body never oversteps
    // them (nghttpd's own are of 16 bits, the rows above).
    for (const char *bits : {"14", "20", "24"}) {
        // Two at once where the window is smallest.
        const int count = QByteArrayView(bits) == "14" ? 2 : 1;
        row(QStringLiteral("stream window 2^%1, upload 24 MiB x%2").arg(QLatin1String(bits)).arg(count),
            {echo, QStringLiteral("-w"), QLatin1String(bits)}, true, 24 * kMiB, count,
            QByteArrayView(bits) == "14" ? QStringLiteral("curl's own client sends its first window before it has "
                                                          "read the server's SETTINGS, now and then past a small one")
                                         : QString(),
            QStringLiteral("Qt's client never ends an upload to a small connection window, and takes seconds"));
        row(QStringLiteral("connection window 2^%1, upload 24 MiB x%2").arg(QLatin1String(bits)).arg(count),
            {echo, QStringLiteral("-W"), QLatin1String(bits)}, true, 24 * kMiB, count, QString(),
            QStringLiteral("Qt's client never ends an upload to a small connection window, and takes seconds"));
    }
    // Windows of a few bytes: the peer's many window updates are no flood of it.
    // curl's and Qt's clients send their first window before they have read the server's
    // SETTINGS: on a busy machine the server now and then resets their stream for it.
    for (const char *bits : {"2", "7"})
        row(QStringLiteral("stream window 2^%1, upload 64 KiB").arg(QLatin1String(bits)),
            {echo, QStringLiteral("-w"), QLatin1String(bits)}, true, 64 * kKiB, 1,
            QStringLiteral("curl's own client sends its first window before the server's SETTINGS, now and then past "
                           "a window of a few bytes"),
            QStringLiteral("Qt's client sends its first window before the server's SETTINGS, now and then past a "
                           "window of a few bytes"));
    row(QStringLiteral("padding, GET 64 KiB x4"), {echo, QStringLiteral("--padding=255")}, false, 64 * kKiB, 4);
    row(QStringLiteral("padding, upload 64 KiB"), {echo, QStringLiteral("--padding=255")}, true, 64 * kKiB, 1);
    row(QStringLiteral("1 stream at once, GET 64 KiB x4"), {echo, QStringLiteral("--max-concurrent-streams=1")}, false,
        64 * kKiB, 4, QString(), QStringLiteral("Qt's client opens streams past the server's one, which it refuses"));
    row(QStringLiteral("100 streams at once, GET 64 KiB x4"), {echo, QStringLiteral("--max-concurrent-streams=100")},
        false, 64 * kKiB, 4);
    row(QStringLiteral("header table of 0, GET 64 KiB x4"), {echo, QStringLiteral("--header-table-size=0")}, false,
        64 * kKiB, 4);
    row(QStringLiteral("trailer, GET 64 KiB"), {echo, QStringLiteral("--trailer=x-check: 1")}, false, 64 * kKiB, 1);
    row(QStringLiteral("trailer, GET 24 MiB"), {echo, QStringLiteral("--trailer=x-check: 1")}, false, 24 * kMiB, 1);
    for (qint64 size : {64 * kKiB, 24 * kMiB})
        row(QStringLiteral("no length, GET %1 B").arg(size), {echo, QStringLiteral("--no-content-length")}, false,
            size, 1);
    row(QStringLiteral("no length, upload 64 KiB"), {echo, QStringLiteral("--no-content-length")}, true, 64 * kKiB, 1);
    // Answered at the request's headers, the stream reset with the answer, the body unread: a
    // small body goes whole before the answer is read.
    row(QStringLiteral("early response, upload 1 B x20"), {QStringLiteral("--early-response")}, true, 1, 20,
        QStringLiteral("curl 7.88.1 loses an answer it reads with its stream's reset while its upload is open"));
    row(QStringLiteral("early response, upload 64 KiB"), {QStringLiteral("--early-response")}, true, 64 * kKiB, 1,
        QString(), QStringLiteral("the row holds the door to curl's own loss"),
        QStringLiteral("a body past the first window is still under way when the answer and its reset come"));
    for (qint64 size : kSizes) {
        row(QStringLiteral("HTTP/1.1, GET %1 B").arg(size), {kHttp1}, false, size, 1);
        row(QStringLiteral("HTTP/1.1, upload %1 B").arg(size), {kHttp1}, true, size, 1, QString(),
            size == 24 * kMiB ? QStringLiteral("Qt's client takes seconds over an upload of 24 MiB") : QString());
    }
    row(QStringLiteral("HTTP/1.1, GET 64 KiB x4"), {kHttp1}, false, 64 * kKiB, 4);
}

void tst_HttpDoorMatrix::matrix()
{
    QFETCH(QStringList, options);
    QFETCH(bool, upload);
    QFETCH(qint64, size);
    QFETCH(int, count);
    QFETCH(QString, curlDiffers);
    QFETCH(QString, qtSkipped);
    QFETCH(QString, bothLose);

    const bool http1 = options == QStringList{kHttp1};
    if (!http1)
        QVERIFY(serve(options));
    // nghttpd answers an early response with the file asked for, an upload otherwise with itself.
    const bool early = options.contains(QStringLiteral("--early-response"));
    Ask ask;
    ask.upload = upload;
    ask.count = count;
    ask.body = upload ? pattern(size, 3) : QByteArray();
    const qint64 file = early ? 64 * kKiB : size;
    const QString path = upload && !early ? QStringLiteral("/") : fileName(file);
    ask.url = http1 ? QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_http1Port).arg(path)) : m_nghttpd.url(path);
    Result answer;
    answer.status = 200;
    answer.hash = hashOf(upload && !early ? ask.body : pattern(file));

    const LogCapture log;
    const Run door = throughManager(ask, true);
    const Run curl = throughCurl(ask, m_work);
    const Run qt = qtSkipped.isEmpty() ? throughManager(ask, false) : Run();
    qInfo().noquote() << "the door:" << shown(door) << "\n    curl:" << shown(curl)
                      << "\n    Qt:" << (qtSkipped.isEmpty() ? shown(qt) : QStringLiteral("not asked: ") + qtSkipped)
                      << "\n    the answer:" << answer.shown();
    QCOMPARE(int(door.results.size()), count);
    QCOMPARE(int(curl.results.size()), count);
    if (!bothLose.isEmpty()) {
        // Whether the body is still under way when the answer and its reset come is a race the
        // machine's pace decides: each client either has the answer whole or fails, and the door
        // logs each answer it lost. Neither hands on anything else as an answer.
        const QRegularExpression lost(
            QStringLiteral("is lost: the service answered 200 early, and its HTTP/2 stream ended after \\d+ of %1 "
                           "bytes of the upload").arg(size));
        const qsizetype lostByTheDoor = std::count_if(door.results.cbegin(), door.results.cend(),
                                                      [](const Result &result) { return result.failed(); });
        for (const Result &result : door.results)
            QVERIFY2(result.failed() || result.sameAs(answer), qPrintable(QStringLiteral("the door: ") + result.shown()));
        for (const Result &result : curl.results)
            QVERIFY2(result.failed() || result.sameAs(answer), qPrintable(QStringLiteral("curl: ") + result.shown()));
        QTRY_COMPARE(log.lines().filter(lost).size(), lostByTheDoor);
        return;
    }
    for (const Result &result : door.results)
        QVERIFY2(result.sameAs(answer), qPrintable(QStringLiteral("the door: ") + result.shown()));
    // A window that lets kilobytes go at a time is awaited asleep: a wait awake after each of its
    // turns (some 700 for 24 MiB) would take from a busy machine's server the processor it needs to
    // answer. A few turns may let only a little go, where the window opened by a little.
    constexpr qint64 kMostAwakeWaitsOfLargeWindows = 8;
    const qsizetype windowOption =
        std::max(options.indexOf(QStringLiteral("-w")), options.indexOf(QStringLiteral("-W")));
    if (upload && (windowOption < 0 || options.value(windowOption + 1).toInt() >= 13))
        QVERIFY2(door.awakeWaits <= kMostAwakeWaitsOfLargeWindows,
                 qPrintable(QStringLiteral("%1 waits awake").arg(door.awakeWaits)));
    if (curlDiffers.isEmpty()) {
        for (const Result &result : curl.results)
            QVERIFY2(result.sameAs(answer), qPrintable(QStringLiteral("curl: ") + result.shown()));
        QVERIFY2(double(door.ms) <= kMostTimesCurls * double(curl.ms) + double(kSlackMs),
                 qPrintable(QStringLiteral("the door took %1 ms, curl %2 ms").arg(door.ms).arg(curl.ms)));
    }
    for (const Result &result : qt.results)
        QVERIFY2(result.sameAs(answer), qPrintable(QStringLiteral("Qt: ") + result.shown()));
}

void tst_HttpDoorMatrix::pace_data()
{
    QTest::addColumn<QString>("bits");
    QTest::addColumn<qint64>("size");
    // A window of 16 bytes and one of 128: the body goes a window at a time, each bought by a
    // window update, so what the clients spend is their turns per update.
    QTest::newRow("stream window 2^4, upload 256 KiB") << QStringLiteral("4") << 256 * kKiB;
    QTest::newRow("stream window 2^7, upload 1 MiB") << QStringLiteral("7") << kMiB;
}

// An upload into a tiny window goes at the pace of curl's own client, which turns its loop without
// sleeping while it has body to send: within the matrix's bound of its time, and of its CPU for
// the engine's thread. Judged on the ratio of each pair of runs, the pairs interleaved (each client
// first in turn) and their median taken, for a machine whose load swings.
//
// The engine awaits a window update from a peer that answers at once awake: where the machine gives
// the test a core, the door's engine sleeps and wakes for a few of the windows at most (asleep for
// each, it took 1.07 to 1.46 times curl's time where it takes 0.93 to 1.03 awake). On a busy
// machine the updates come later than the wait, and it wakes for most.
//
// On two busy cores curl's own client takes 20 to 60 s for a row (the door 2 to 10 s): a row runs
// its pairs and asks curl again only while its time lasts, and judges the pairs it has.
void tst_HttpDoorMatrix::pace()
{
    QFETCH(QString, bits);
    QFETCH(qint64, size);
    constexpr int kMostPairs = 3;
    // A row starts another pair, or asks curl again, only within this: the two rows and the matrix
    // end within CTest's 300 s however busy the machine.
    constexpr qint64 kPaceRowMs = 60000;
    constexpr double kMostWakes = 1.5;

    QVERIFY(serve({QStringLiteral("--echo-upload"), QStringLiteral("-w"), bits}));
    Ask ask;
    ask.upload = true;
    ask.body = pattern(size, 3);
    ask.url = m_nghttpd.url(QStringLiteral("/"));
    Result answer;
    answer.status = 200;
    answer.hash = hashOf(ask.body);
    std::vector<double> times;
    std::vector<double> cpus;
    // The engine's wakes for each window's worth of the body, and those of the runs the machine
    // gave a core.
    std::vector<double> wakes;
    std::vector<double> wakesOnACore;
    const double window = double(1 << bits.toInt());
    QStringList shownRuns;
    QElapsedTimer row;
    row.start();
    // curl's own client sends its first window before it has read the server's SETTINGS: now and
    // then the server resets its stream for it at once, and it is asked again.
    int curlsLost = 0;
    int doorsLost = 0;
    const auto throughCurlWhole = [&] {
        Run run = throughCurl(ask, m_work);
        while (run.results.size() == 1 && run.results.front().failed() && row.elapsed() < kPaceRowMs) {
            ++curlsLost;
            run = throughCurl(ask, m_work);
        }
        return run;
    };
    qint64 pairMs = 0;
    for (int pair = 0; pair < kMostPairs && (pair == 0 || row.elapsed() + pairMs <= kPaceRowMs); ++pair) {
        const qint64 pairStarted = row.elapsed();
        Run door;
        Run curl;
        double slowdown = 0;
        // The door asks again itself where the server resets its first window (settingsfirst.h);
        // an upload that still failed so would be asked again here, and counted.
        const auto throughDoor = [&] {
            slowdown = cpuSlowdown();
            door = throughManager(ask, true);
            while (door.results.size() == 1
                   && door.results.front().error.contains(QLatin1String("FLOW_CONTROL_ERROR"))
                   && row.elapsed() < kPaceRowMs) {
                ++doorsLost;
                door = throughManager(ask, true);
            }
            slowdown = std::max(slowdown, cpuSlowdown());
        };
        if (pair % 2 == 0) {
            throughDoor();
            curl = throughCurlWhole();
        } else {
            curl = throughCurlWhole();
            throughDoor();
        }
        pairMs = row.elapsed() - pairStarted;
        // What the server logged of the pair's frames is not kept.
        m_nghttpd.forget();
        const double wakesAWindow = double(door.wakes) * window / double(size);
        shownRuns << QStringLiteral("the door %1 ms (CPU %2 ms, its process %3 ms, %4 wakes a window, the test's work "
                                    "%5 times slower than on a core), curl %6 ms (CPU %7 ms)")
                         .arg(door.ms)
                         .arg(door.cpuMs)
                         .arg(door.processCpuMs)
                         .arg(wakesAWindow, 0, 'f', 2)
                         .arg(slowdown, 0, 'f', 2)
                         .arg(curl.ms)
                         .arg(curl.cpuMs);
        wakes.push_back(wakesAWindow);
        if (slowdown <= kMostSlowdownOfACore)
            wakesOnACore.push_back(wakesAWindow);
        QCOMPARE(int(door.results.size()), 1);
        QVERIFY2(door.results.front().sameAs(answer), qPrintable(QStringLiteral("the door: ") + shown(door)));
        QVERIFY(door.cpuMs >= 0);
        QCOMPARE(int(curl.results.size()), 1);
        if (curl.results.front().failed()) {
            // Its time ran out before curl's own client had the body whole: there is no pace to
            // weigh the door's against in this pair.
            shownRuns.last() += QStringLiteral(": curl lost its stream %1 times").arg(curlsLost);
            continue;
        }
        QVERIFY2(curl.results.front().sameAs(answer), qPrintable(QStringLiteral("curl: ") + shown(curl)));
        QVERIFY(curl.ms > 0);
        times.push_back(double(door.ms) / double(curl.ms));
        cpus.push_back(double(door.cpuMs) / double(qMax<qint64>(curl.cpuMs, 1)));
    }
    const auto median = [](std::vector<double> values) {
        if (values.empty())
            return -1.0;
        std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
        return values[values.size() / 2];
    };
    const QString told =
        QStringLiteral("time %1 times curl's, CPU %2 times curl's, %3 wakes a window (%4 on a core) in %5 "
                       "pairs:\n    %6")
            .arg(median(times), 0, 'f', 2)
            .arg(median(cpus), 0, 'f', 2)
            .arg(median(wakes), 0, 'f', 2)
            .arg(wakesOnACore.empty() ? QStringLiteral("none") : QString::number(median(wakesOnACore), 'f', 2))
            .arg(times.size())
            .arg(shownRuns.join(QStringLiteral("\n    ")))
        + QStringLiteral("\n    streams reset for a first window past the server's: curl %1, the door %2")
              .arg(curlsLost)
              .arg(doorsLost);
    qInfo().noquote() << told;
    // A wake for each window update at most, beside the hold's rare wake and a turn of the loop of
    // its own now and then; a few where the machine gives a core.
    QVERIFY2(median(wakes) <= kMostWakes, qPrintable(told));
    if (!wakesOnACore.empty())
        QVERIFY2(median(wakesOnACore) <= kMostWakesAwake, qPrintable(told));
    if (times.empty())
        QSKIP(qPrintable(QStringLiteral("curl's own client never had the body whole within the row's time: ") + told));
    QVERIFY2(median(times) <= kMostTimesCurls, qPrintable(told));
    QVERIFY2(median(cpus) <= kMostTimesCurls, qPrintable(told));
}

// A peer that answers its window updates later than the engine's wait awake, as one across a
// network does: its windows are awaited asleep after a miss, so the engine's thread does not spend
// the wait on each of them (a tenth of a millisecond of a core a window); and its misses are its
// own connection's, so an upload to a peer that answers at once, beside it, is still awaited
// awake (with one count for the engine, the late peer's misses had the other upload's windows
// awaited asleep, each a wake).
void tst_HttpDoorMatrix::aLatePeerCostsOnlyItsOwnUpload()
{
    // Later than the wait awake (100 µs), and often: many misses while the other upload goes.
    constexpr std::chrono::microseconds kLate{250};
    const QStringList tiny{QStringLiteral("--echo-upload"), QStringLiteral("-w"), QStringLiteral("4")};
    NghttpdPeer farServer;
    QVERIFY2(farServer.start(m_htdocs.path(), tiny), farServer.log().constData());
    LatePeer far;
    QVERIFY(far.start(farServer.port(), kLate));
    const QUrl farUrl(QStringLiteral("https://127.0.0.1:%1/").arg(far.port()));
    QVERIFY(serve(tiny));

    // Alone: a window awaited awake in nine at the most, the miss and the windows asleep after it.
    Ask alone;
    alone.upload = true;
    // Past the first turn, which goes before the server's SETTINGS are read.
    constexpr qint64 kFirstTurn = 32 * kKiB;
    alone.body = pattern(kFirstTurn + 64 * kKiB, 5);
    alone.url = farUrl;
    const Run lateAlone = throughManager(alone, true);
    const qint64 windows = (alone.body.size() - kFirstTurn) / 16;
    qInfo("the late peer alone: %lld ms, the engine's thread %lld ms of CPU, %lld wakes, %lld waits awake for %lld "
          "windows",
          lateAlone.ms, lateAlone.cpuMs, lateAlone.wakes, lateAlone.awakeWaits, windows);
    QCOMPARE(int(lateAlone.results.size()), 1);
    QVERIFY2(lateAlone.results.front().sameAs(Result{200, hashOf(alone.body), {}}),
             qPrintable(shown(lateAlone)));
    QVERIFY2(lateAlone.awakeWaits <= windows / 4,
             qPrintable(QStringLiteral("%1 waits awake for %2 windows").arg(lateAlone.awakeWaits).arg(windows)));

    // Beside an upload to it that goes on meanwhile, one to a peer that answers at once.
    QNetworkAccessManager network;
    QNetworkRequest request(farUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    const HttpDoor::Limits lasting =
        HttpDoor::anySite(64 * kMiB, HttpDoor::Times().withStall(kRowMs).withDeadline(10 * kRowMs));
    Received beside(HttpDoor::post(&network, request, pattern(4 * kMiB, 7), lasting));
    // Under way past its first window: its windows are the late peer's.
    qint64 besideSent = 0;
    QObject::connect(beside.reply.get(), &QNetworkReply::uploadProgress, beside.reply.get(),
                     [&besideSent](qint64 sent, qint64) { besideSent = sent; });
    QTRY_VERIFY_WITH_TIMEOUT(besideSent > kFirstTurn || beside.done, 10000);
    Ask near;
    near.upload = true;
    near.body = pattern(256 * kKiB, 3);
    near.url = m_nghttpd.url(QStringLiteral("/"));
    // The same upload alone, just before, on the machine as it is now: what it awaits awake.
    const Run nearAlone = throughManager(near, true);
    m_nghttpd.forget();
    const double slowdownBefore = cpuSlowdown();
    const Run nearRun = throughManager(near, true);
    const double slowdown = std::max(slowdownBefore, cpuSlowdown());
    m_nghttpd.forget();
    const double wakesAWindow = double(nearRun.wakes) * 16 / double(near.body.size());
    const QString told = QStringLiteral("beside the late peer's upload: %1, %2 wakes a window, %3 waits awake (%4 "
                                        "alone); the test's work %5 times slower than on a core")
                             .arg(shown(nearRun))
                             .arg(wakesAWindow, 0, 'f', 2)
                             .arg(nearRun.awakeWaits)
                             .arg(nearAlone.awakeWaits)
                             .arg(slowdown, 0, 'f', 2);
    qInfo().noquote() << told;
    QVERIFY2(!beside.done,
             qPrintable(QStringLiteral("the late peer's upload ended first: ") + beside.reply->errorString()));
    beside.reply->abort();
    far.stop();
    QCOMPARE(int(nearRun.results.size()), 1);
    QVERIFY2(nearRun.results.front().sameAs(Result{200, hashOf(near.body), {}}), qPrintable(told));
    // The late peer's own windows, a wake each, are some of these.
    if (slowdown <= kMostSlowdownOfACore)
        QVERIFY2(wakesAWindow <= kMostWakesAwake, qPrintable(told));
}

void tst_HttpDoorMatrix::acrossALink_data()
{
    QTest::addColumn<int>("oneWayMs");
    QTest::addColumn<QString>("bits");  // of nghttpd's stream window; empty for its own
    QTest::addColumn<qint64>("size");
    // Why the door's time is not held to curl's own client's.
    QTest::addColumn<QString>("paceNotJudged");
    const QString fewBytes = QStringLiteral(
        "on this host nghttpd reads the acknowledgement of its SETTINGS with the whole first window and resets the "
        "stream for it: the door asks again with half of it, a round trip for each few bytes of the other half, "
        "where curl's own client loses its stream or, now and then, has it whole");
    for (int ms : {0, 1, 20}) {
        for (const char *bits : {"", "14"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 ms one way, stream window %2, upload 1 MiB")
                                         .arg(ms)
                                         .arg(*bits ? QStringLiteral("2^%1").arg(QLatin1String(bits))
                                                    : QStringLiteral("nghttpd's own"))))
                << ms << QString::fromLatin1(bits) << kMiB << QString();
        }
    }
    for (int ms : {1, 20}) {
        for (const char *bits : {"2", "4", "8"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1 ms one way, stream window 2^%2, upload 66,000 B")
                                         .arg(ms)
                                         .arg(QLatin1String(bits))))
                << ms << QString::fromLatin1(bits) << qint64(66000) << QString();
        }
    }
    QTest::newRow("0 ms one way, stream window 2^2, upload 66,000 B") << 0 << QStringLiteral("2") << qint64(66000)
                                                                      << fewBytes;
}

// Uploads across a link that delays each piece both ways (this kernel has no netem): whole, and
// in the time of curl's own client on the same libcurl, within the matrix's bound, where the
// windows let the door's first turn carry what curl's does.
void tst_HttpDoorMatrix::acrossALink()
{
    QFETCH(int, oneWayMs);
    QFETCH(QString, bits);
    QFETCH(qint64, size);
    QFETCH(QString, paceNotJudged);
    QStringList options{QStringLiteral("--echo-upload")};
    if (!bits.isEmpty())
        options << QStringLiteral("-w") << bits;
    NghttpdPeer server;
    QVERIFY2(server.start(m_htdocs.path(), options), server.log().constData());
    LatePeer link;
    QVERIFY(link.start(server.port(), std::chrono::milliseconds(oneWayMs), true));
    Ask ask;
    ask.upload = true;
    ask.body = pattern(size, 3);
    ask.url = QUrl(QStringLiteral("https://127.0.0.1:%1/").arg(link.port()));
    const Result answer{200, hashOf(ask.body), {}};
    const LogCapture log;
    const Run door = throughManager(ask, true);
    // Whether nghttpd takes the acknowledgement of its SETTINGS in the read of the early bytes
    // after its first window update, and resets the stream for it, is the split of the reads on
    // the way: a run it reset, the door's as curl's, measures that and not the pace.
    const bool doorReset = !log.lines().filter(QStringLiteral("is asked again")).isEmpty();
    server.forget();
    // curl's own client sends the whole starting window before the server's SETTINGS: nghttpd now
    // and then resets its stream for it, and it is asked again.
    Run curl;
    const auto lost = [&curl] { return curl.results.size() != 1 || curl.results.front().failed(); };
    for (int tried = 0; tried < 3 && (tried == 0 || lost()); ++tried) {
        curl = throughCurl(ask, m_work);
        server.forget();
    }
    qInfo().noquote() << "the door:" << shown(door) << "\n    curl:" << shown(curl);
    QCOMPARE(int(door.results.size()), 1);
    QVERIFY2(door.results.front().sameAs(answer), qPrintable(QStringLiteral("the door: ") + shown(door)));
    if (!paceNotJudged.isEmpty() || lost())
        return;
    if (doorReset) {
        qInfo("the server reset the door's first turn: the pace is not judged");
        return;
    }
    // The slack is for the machine's work, which the link's round trips outweigh.
    const double slackMs = double(kSlackMs) / double(1 + oneWayMs);
    QVERIFY2(double(door.ms) <= kMostTimesCurls * double(curl.ms) + slackMs,
             qPrintable(QStringLiteral("the door took %1 ms, curl %2 ms").arg(door.ms).arg(curl.ms)));
}

QTEST_GUILESS_MAIN(tst_HttpDoorMatrix)
#include "tst_httpdoormatrix.moc"
