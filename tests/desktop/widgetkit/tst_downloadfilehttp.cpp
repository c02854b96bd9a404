#include "downloadfilehttp.h"

#include "chainservice.h"
#include "peakmemory.h"

#include <loopbacklistener.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <memory>
#include <thread>

#include <linux/sockios.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Answers every request with a body of `total` bytes, of which it sends `sent`; with fewer sent
// than announced the rest never comes, and with none sent not even the headers go: the download
// stays under way until it is stopped.
class StallingServer : public QObject
{
public:
    StallingServer(int total, int sent)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this, total, sent] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, total, sent] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++m_requests;
                    if (sent == 0)
                        return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                  + QByteArray::number(total) + "\r\n\r\n" + QByteArray(sent, 'x'));
                    if (sent == total)
                        socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/package.bin").arg(m_server.serverPort()); }
    int requests() const { return m_requests; }

private:
    QTcpServer m_server;
    int m_requests = 0;
};

// Answers one request with a status line and a body, with or without a length header, then closes.
class OneShotServer : public QObject
{
public:
    OneShotServer(QByteArray status, QByteArray body, bool withLength)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this, status, body, withLength] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket, status, body, withLength] {
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    QByteArray head = "HTTP/1.1 " + status + "\r\nConnection: close\r\n";
                    if (withLength)
                        head += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
                    socket->write(head + "\r\n" + body);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/dir/pack.zip").arg(m_server.serverPort()); }

private:
    QTcpServer m_server;
};

// Answers one request with `total` bytes, from a thread of its own (the test's thread may be busy
// meanwhile): a first piece, then, once released, the rest as fast as its client reads. What it
// has sent and the system holds neither in its send queue nor in its client's receive queue, the
// client read.
class FastServer
{
public:
    explicit FastServer(qint64 total) : m_total(total)
    {
        m_listener = testpeer::listenOnLoopback(1, m_port);
        if (m_listener < 0)
            return;
        m_thread = std::thread([this] { serve(); });
    }
    ~FastServer()
    {
        m_stopping = true;
        ::shutdown(m_listener, SHUT_RDWR);
        if (const int socket = m_socket; socket >= 0)
            ::shutdown(socket, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listener);
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/package.bin").arg(m_port); }
    void release() { m_released = true; }
    qint64 sent() const { return m_sent; }
    // What the client has read off its connection so far; -1 before it has one.
    qint64 readByClient() const
    {
        const int socket = m_socket;
        if (socket < 0)
            return -1;
        int unsent = 0;
        if (::ioctl(socket, SIOCOUTQ, &unsent) != 0)
            return -1;
        // The client's end of the connection is a socket of this process.
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(socket, reinterpret_cast<sockaddr *>(&peer), &length) != 0)
            return -1;
        for (int fd = 0; fd < 4096; ++fd) {
            sockaddr_in local{};
            socklen_t localLength = sizeof local;
            if (fd == socket || ::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &localLength) != 0
                || local.sin_family != AF_INET || local.sin_port != peer.sin_port)
                continue;
            int unread = 0;
            if (::ioctl(fd, FIONREAD, &unread) != 0)
                return -1;
            return m_sent - unsent - unread;
        }
        return -1;
    }

private:
    void serve()
    {
        const int socket = ::accept(m_listener, nullptr, nullptr);
        if (socket < 0)
            return;
        const int sendBuffer = 64 << 10;
        ::setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        m_socket = socket;
        QByteArray request;
        char buffer[4096];
        while (!request.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, qsizetype(n));
        }
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                + QByteArray::number(m_total) + "\r\n\r\n";
        if (::send(socket, head.constData(), size_t(head.size()), MSG_NOSIGNAL) != ssize_t(head.size()))
            return;
        const QByteArray piece(256 << 10, 'p');
        while (m_sent < m_total && !m_stopping) {
            if (m_sent > 0 && !m_released) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            const ssize_t n = ::send(socket, piece.constData(), size_t(qMin<qint64>(piece.size(), m_total - m_sent)),
                                     MSG_NOSIGNAL);
            if (n <= 0)
                return;
            m_sent += n;
        }
    }

    const qint64 m_total;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<int> m_socket{-1};
    std::atomic<qint64> m_sent{0};
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_released{false};
    std::thread m_thread;
};

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden);
}

// Lowers the largest file this process may write, as a full disk would: writes past it fail
// (with SIGXFSZ ignored) instead of ending the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &lowered) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
    bool m_ok = false;
};
} // namespace

// The unchecked file download: what it leaves on disk when it ends, is stopped or goes away.
class tst_DownloadFileHttp : public QObject
{
    Q_OBJECT

private slots:
    void cutOffDownloadLeavesNothing_data();
    void cutOffDownloadLeavesNothing();
    void finishedFileStays();
    void refusedAddresses_data();
    void refusedAddresses();
    void answers_data();
    void answers();
    void writeFailureEndsAsFailure_data();
    void writeFailureEndsAsFailure();
    void stallEndsTheDownload_data();
    void stallEndsTheDownload();
    void picturesThroughRedirectsAndPastTheBound_data();
    void picturesThroughRedirectsAndPastTheBound();
    void aBusyThreadHoldsTheTransferAMiBAhead();
};

void tst_DownloadFileHttp::writeFailureEndsAsFailure_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("unchecked") << false;
    QTest::newRow("checked") << true;
}

// The disk refuses part of the body: the download ends as a failure, with nothing left on disk.
void tst_DownloadFileHttp::writeFailureEndsAsFailure()
{
    QFETCH(bool, checked);
    const QByteArray body(512 * 1024, 'x');
    StallingServer server(body.size(), body.size());
    QVERIFY(server.listen());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DownloadFileHttp download;
    if (checked)
        download.setExpectedFile(body.size(), QString::fromLatin1(QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex()));
    QSignalSpy finished(&download, &DownloadFileHttp::downloadFinished);
    {
        FileSizeLimit limit(64 * 1024);
        QVERIFY(limit.ok());
        QVERIFY(download.startDownload(server.url(), folder.path()));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    }
    QCOMPARE(finished.at(0).at(0).toString(), QString());
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QVERIFY(!download.isDownloading());
    QCOMPARE(filesIn(folder.path()), QStringList());
}

void tst_DownloadFileHttp::stallEndsTheDownload_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<int>("sent");
    QTest::newRow("unchecked, no headers") << false << 0;
    QTest::newRow("unchecked, part of the body") << false << 2000;
    QTest::newRow("checked, no headers") << true << 0;
    QTest::newRow("checked, part of the body") << true << 2000;
}

// A server that stops sending ends the download as a failure on its own: nobody has to stop it,
// and nothing is left on disk.
void tst_DownloadFileHttp::stallEndsTheDownload()
{
    QFETCH(bool, checked);
    QFETCH(int, sent);
    StallingServer server(100000, sent);
    QVERIFY(server.listen());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DownloadFileHttp download;
    download.setStallTimeout(800);
    if (checked)
        download.setExpectedFile(100000, QString(32, QLatin1Char('0')));
    QSignalSpy finished(&download, &DownloadFileHttp::downloadFinished);
    QVERIFY(download.startDownload(server.url(), folder.path()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    QCOMPARE(finished.at(0).at(1).toBool(), false);
    QCOMPARE(finished.at(0).at(0).toString(), QString());
    QVERIFY(!download.isDownloading());
    QCOMPARE(filesIn(folder.path()), QStringList());
    QCOMPARE(server.requests(), 1);
}

void tst_DownloadFileHttp::refusedAddresses_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("empty") << QString();
    QTest::newRow("file address") << QStringLiteral("file:///etc/hostname");
    QTest::newRow("local path") << QStringLiteral("/etc/hostname");
    QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/pack.zip");
}

void tst_DownloadFileHttp::refusedAddresses()
{
    QFETCH(QString, url);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DownloadFileHttp download;
    QSignalSpy finished(&download, &DownloadFileHttp::downloadFinished);
    QVERIFY(!download.startDownload(url, folder.path()));
    QVERIFY(!download.isDownloading());
    QCOMPARE(filesIn(folder.path()), QStringList());
    QCOMPARE(finished.size(), 0);
}

void tst_DownloadFileHttp::answers_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<bool>("withLength");
    QTest::addColumn<bool>("ok");
    QTest::newRow("404") << QByteArray("404 Not Found") << true << false;
    QTest::newRow("500") << QByteArray("500 Internal Server Error") << true << false;
    QTest::newRow("no length") << QByteArray("200 OK") << false << true;
    QTest::newRow("with length") << QByteArray("200 OK") << true << true;
}

void tst_DownloadFileHttp::answers()
{
    QFETCH(QByteArray, status);
    QFETCH(bool, withLength);
    QFETCH(bool, ok);
    OneShotServer server(status, QByteArray(4096, 'z'), withLength);
    QVERIFY(server.listen());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DownloadFileHttp download;
    QSignalSpy finished(&download, &DownloadFileHttp::downloadFinished);
    QSignalSpy progress(&download, &DownloadFileHttp::currentProgress);
    QVERIFY(download.startDownload(server.url(), folder.path()));
    QVERIFY(download.isDownloading());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QVERIFY(!download.isDownloading());
    QCOMPARE(finished.at(0).at(1).toBool(), ok);
    for (const auto &args : progress) {
        const double ratio = args.at(2).toDouble();
        QVERIFY(std::isfinite(ratio));
        if (args.at(1).toLongLong() <= 0)
            QCOMPARE(ratio, -1.0);
    }
    if (!ok) {
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QCOMPARE(filesIn(folder.path()), QStringList());
        return;
    }
    const QString path = finished.at(0).at(0).toString();
    QVERIFY2(QFileInfo(path).fileName().endsWith("-pack.zip"), qPrintable(path));
    QCOMPARE(QFileInfo(path).size(), 4096);
}

void tst_DownloadFileHttp::cutOffDownloadLeavesNothing_data()
{
    QTest::addColumn<bool>("destroy");
    QTest::newRow("stopped") << false;
    QTest::newRow("destroyed") << true;
}

void tst_DownloadFileHttp::cutOffDownloadLeavesNothing()
{
    QFETCH(bool, destroy);
    StallingServer server(100000, 0);
    QVERIFY(server.listen());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    auto download = std::make_unique<DownloadFileHttp>();
    QSignalSpy finished(download.get(), &DownloadFileHttp::downloadFinished);
    QVERIFY(download->startDownload(server.url(), folder.path()));
    QTRY_COMPARE_WITH_TIMEOUT(server.requests(), 1, 10000);
    QCOMPARE(filesIn(folder.path()).size(), 1);

    if (destroy)
        download.reset();
    else
        download->stop();
    QCOMPARE(filesIn(folder.path()), QStringList());
    if (!destroy)
        QCOMPARE(finished.size(), 0);
}

void tst_DownloadFileHttp::finishedFileStays()
{
    StallingServer server(2048, 2048);
    QVERIFY(server.listen());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DownloadFileHttp download;
    QSignalSpy finished(&download, &DownloadFileHttp::downloadFinished);
    QVERIFY(download.startDownload(server.url(), folder.path()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    const QString path = finished.at(0).at(0).toString();
    QCOMPARE(QFileInfo(path).size(), 2048);
    // Stopping after the end is stopping nothing: the file is the user's now.
    download.stop();
    QVERIFY(QFileInfo::exists(path));
}

void tst_DownloadFileHttp::picturesThroughRedirectsAndPastTheBound_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("size");            // of the file kept; -1: at most the bound
    QTest::addColumn<QStringList>("askedOnce");  // each asked exactly once
    // A picture's address comes from the service's answer; its host may send anything.
    QTest::newRow("three redirects") << "/hops/3/content/5000" << true << qint64(5000)
                                     << QStringList{"/hops/3/content/5000", "/hops/2/content/5000",
                                                    "/hops/1/content/5000", "/hops/0/content/5000"};
    QTest::newRow("redirect loop") << "/loop/a" << false << qint64(0) << QStringList{"/loop/a", "/loop/b"};
    QTest::newRow("endless") << "/endless" << false << qint64(0) << QStringList{"/endless"};
    QTest::newRow("endless after two redirects") << "/hops/2/endless" << false << qint64(0)
                                                 << QStringList{"/hops/2/endless", "/hops/0/endless"};
    // Asked for no encoding, the compressed stream is the file: what it decodes to is never made.
    QTest::newRow("endless gzip") << "/endless-gzip" << true << qint64(-1) << QStringList{"/endless-gzip"};
}

// An unchecked download follows a chain of redirects to its picture, ends a loop, and ends an
// answer without end at its bound of 16 MiB: nothing is left on disk and little memory is taken.
// A compressed answer is kept as it came, within the bound.
void tst_DownloadFileHttp::picturesThroughRedirectsAndPastTheBound()
{
    QFETCH(QString, path);
    QFETCH(bool, ok);
    QFETCH(qint64, size);
    QFETCH(QStringList, askedOnce);
    constexpr qint64 kBound = qint64(16) << 20;
    constexpr qint64 kMostMemory = qint64(24) << 20;
    ChainService service;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DownloadFileHttp download;
    QSignalSpy finished(&download, &DownloadFileHttp::downloadFinished);
    qint64 mostReceived = 0;
    connect(&download, &DownloadFileHttp::currentProgress, this,
            [&mostReceived](qint64 received) { mostReceived = qMax(mostReceived, received); });
    PeakMemory memory;
    QVERIFY(download.startDownload(service.url(path).toString(), folder.path()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QCOMPARE(finished.at(0).at(1).toBool(), ok);
    QVERIFY2(mostReceived <= kBound, qPrintable(QStringLiteral("%1 bytes received").arg(mostReceived)));
    QVERIFY2(service.sent() < ChainService::kEndlessLimit,
             qPrintable(QStringLiteral("%1 bytes sent").arg(service.sent())));
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(QStringLiteral("%1 bytes taken").arg(memory.growth())));
    if (ok) {
        const qint64 kept = QFileInfo(finished.at(0).at(0).toString()).size();
        if (size >= 0)
            QCOMPARE(kept, size);
        else
            QVERIFY2(kept <= kBound, qPrintable(QStringLiteral("%1 bytes kept").arg(kept)));
        QCOMPARE(filesIn(folder.path()).size(), 1);
    } else {
        QCOMPARE(finished.at(0).at(0).toString(), QString());
        QCOMPARE(filesIn(folder.path()), QStringList());
    }
    for (const QString &asked : askedOnce)
        QCOMPARE(service.requests(asked), 1);
}

// While the download's thread is busy (it takes nothing of the answer), the transfer reads about
// a MiB ahead of what it took and no further, whatever the service could send; once the thread
// turns again the download goes on to its end.
void tst_DownloadFileHttp::aBusyThreadHoldsTheTransferAMiBAhead()
{
    constexpr qint64 kTotal = qint64(12) << 20;
    // The door's read-ahead, and curl's buffer beside it.
    constexpr qint64 kMostAhead = (qint64(3) << 20) / 2;
    FastServer server(kTotal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    DownloadFileHttp download;
    QSignalSpy finished(&download, &DownloadFileHttp::downloadFinished);
    qint64 received = 0;
    connect(&download, &DownloadFileHttp::currentProgress, this, [&received](qint64 bytes) { received = bytes; });
    QVERIFY(download.startDownload(server.url(), folder.path()));
    QTRY_VERIFY_WITH_TIMEOUT(received > 0, 10000);
    server.release();

    // Busy: no event of this thread runs until what the client has read stays put (the system's
    // buffers may take in the rest of the answer meanwhile).
    QElapsedTimer busy;
    busy.start();
    qint64 read = server.readByClient();
    QElapsedTimer still;
    still.start();
    while (still.elapsed() < 300 && busy.elapsed() < 20000) {
        QThread::msleep(10);
        const qint64 now = server.readByClient();
        if (now != read) {
            read = now;
            still.restart();
        }
    }
    QVERIFY2(read >= 0, "the client's connection was not found");
    QVERIFY2(read - received <= kMostAhead,
             qPrintable(QStringLiteral("the transfer read %1 bytes ahead of the %2 its thread took")
                            .arg(read - received)
                            .arg(received)));

    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 30000);
    QCOMPARE(finished.at(0).at(1).toBool(), true);
    QCOMPARE(QFileInfo(finished.at(0).at(0).toString()).size(), kTotal);
    QCOMPARE(server.sent(), kTotal);
}

QTEST_GUILESS_MAIN(tst_DownloadFileHttp)
#include "tst_downloadfilehttp.moc"
