#include <httpdoor.h>

#include <QFile>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// An HTTP/1.1 peer on a loopback address that keeps its connections open and counts them; some
// of its answers leave bytes behind on the connection:
//   /content/N   N bytes with their length
//   /crlf/N      the same, then 50 ms later a stray CRLF, as small embedded servers write one
//   /unasked/N   the same, then 200 ms later a second answer ("stray") that nobody asked for
//   /paced/N     N bytes with their length, 512 KiB of them every 10 ms: a download that runs a while
class KeepAlivePeer : public QObject
{
public:
    explicit KeepAlivePeer(const QHostAddress &address = QHostAddress::LocalHost)
    {
        m_server.listen(address, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                m_clientPorts.insert(socket->peerPort());
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    bool isListening() const { return m_server.isListening(); }
    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://%1:%2%3")
                        .arg(m_server.serverAddress().toString())
                        .arg(m_server.serverPort())
                        .arg(path));
    }
    int connections() const { return m_connections; }
    // The local ports the client's connections came from.
    QSet<quint16> clientPorts() const { return m_clientPorts; }
    // Bytes nobody asked for on the connection it answered last; once it returns true they are in
    // the client's system.
    bool writeUnasked(const QByteArray &bytes)
    {
        if (!m_last || m_last->state() != QAbstractSocket::ConnectedState)
            return false;
        m_last->write(bytes);
        return m_last->waitForBytesWritten(5000) && m_last->bytesToWrite() == 0;
    }
    int requests() const { return m_requests; }
    // The stray bytes of the answers that leave some, once they are handed to the system.
    int strayWritten() const { return m_strayWritten; }

private:
    static QByteArray answer(const QByteArray &body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + QByteArray::number(body.size())
               + "\r\n\r\n" + body;
    }

    void read(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        qsizetype end;
        while ((end = pending.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = pending.left(end);
            pending.remove(0, end + 4);
            const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
            if (words.size() < 2)
                return;
            ++m_requests;
            const QList<QByteArray> path = words.at(1).split('/');  // "", kind, N
            const QByteArray body(path.value(2).toInt(), 'k');
            const bool crlf = path.value(1) == "crlf";
            if (path.value(1) == "paced") {
                pace(socket, answer(body));
                continue;
            }
            socket->write(answer(body));
            m_last = socket;
            if (crlf || path.value(1) == "unasked") {
                // Written apart from the answer, once the client has it whole.
                socket->flush();
                QPointer<QTcpSocket> later(socket);
                QTimer::singleShot(crlf ? 50 : 200, this, [this, later, crlf] {
                    if (later && later->state() == QAbstractSocket::ConnectedState) {
                        later->write(crlf ? QByteArray("\r\n") : answer("stray"));
                        later->flush();
                    }
                    ++m_strayWritten;
                });
            }
        }
    }

    void pace(QTcpSocket *socket, const QByteArray &bytes)
    {
        constexpr qsizetype kSlice = 512 << 10;
        auto *timer = new QTimer(socket);
        auto at = std::make_shared<qsizetype>(0);
        connect(timer, &QTimer::timeout, socket, [socket, timer, bytes, at] {
            socket->write(bytes.mid(*at, kSlice));
            *at += kSlice;
            if (*at >= bytes.size())
                timer->deleteLater();
        });
        timer->start(10);
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QPointer<QTcpSocket> m_last;
    QSet<quint16> m_clientPorts;
    int m_connections = 0;
    int m_requests = 0;
    int m_strayWritten = 0;
};

// The namespace's range of ports for new connections narrowed to one port while it lives: every
// connection opened meanwhile has that local port, whichever host it goes to, as Linux gives one
// port to connections to different hosts. Listeners made before keep their ports.
class OneLocalPort
{
public:
    OneLocalPort()
    {
        QFile range(QString::fromLatin1(kRange));
        if (!range.open(QIODevice::ReadOnly))
            return;
        m_before = range.readAll();
        range.close();
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return;
        const quint16 port = probe.serverPort();
        probe.close();
        const QByteArray one = QByteArray::number(port) + ' ' + QByteArray::number(port);
        if (range.open(QIODevice::WriteOnly) && range.write(one) == one.size() && range.flush())
            m_port = port;
    }
    ~OneLocalPort()
    {
        QFile range(QString::fromLatin1(kRange));
        if (m_port && range.open(QIODevice::WriteOnly))
            range.write(m_before);
    }
    // 0 where the range could not be narrowed.
    quint16 port() const { return m_port; }

private:
    static constexpr char kRange[] = "/proc/sys/net/ipv4/ip_local_port_range";
    QByteArray m_before;
    quint16 m_port = 0;
};

HttpDoor::Limits limits()
{
    return HttpDoor::lanDevice(qint64(32) << 20, HttpDoor::kServiceTimes);
}

std::unique_ptr<QNetworkReply> fetch(QNetworkAccessManager *network, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(network, QNetworkRequest(url), limits()));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(20000);
    return reply;
}

} // namespace

// A connection kept for the next request to its host holds nothing of an earlier answer: a clean
// one is used again, one with bytes left over is closed. Connections to two hosts that have one
// local port are each known by both their ends: what one holds or carries never touches the other.
class tst_HttpDoorKeepAlive : public QObject
{
    Q_OBJECT
private slots:
    void aCleanConnectionIsUsedAgain();
    void bytesLeftOverCloseTheConnection_data();
    void bytesLeftOverCloseTheConnection();
    void bytesLeftOnOneHostStayThere_data();
    void bytesLeftOnOneHostStayThere();
    void aRunningDownloadIsLeftAlone();

private:
    // Two hosts, 127.0.0.1 and 127.0.0.2, each answered once, both connections from one local port.
    struct TwoHosts
    {
        KeepAlivePeer a{QHostAddress(QStringLiteral("127.0.0.1"))};
        KeepAlivePeer b{QHostAddress(QStringLiteral("127.0.0.2"))};
        // Made once both listen.
        std::unique_ptr<OneLocalPort> port;
    };
    void connectBoth(TwoHosts &hosts, QNetworkAccessManager *network);
};

// A large first answer on a kept connection is that connection's past, not the second answer's
// framing.
void tst_HttpDoorKeepAlive::aCleanConnectionIsUsedAgain()
{
    KeepAlivePeer peer;
    QNetworkAccessManager network;
    const auto first = fetch(&network, peer.url("/content/1048576"));
    QVERIFY(first->isFinished());
    QCOMPARE(first->error(), QNetworkReply::NoError);
    QCOMPARE(first->readAll().size(), 1048576);
    for (int i = 0; i < 2; ++i) {
        const auto next = fetch(&network, peer.url("/content/10"));
        QVERIFY(next->isFinished());
        QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
        QCOMPARE(next->readAll(), QByteArray(10, 'k'));
    }
    QCOMPARE(peer.requests(), 3);
    QCOMPARE(peer.connections(), 1);
}

void tst_HttpDoorKeepAlive::bytesLeftOverCloseTheConnection_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("a stray line end") << "/crlf/5";
    QTest::newRow("an answer nobody asked for") << "/unasked/5";
}

// Whatever came after an answer on its connection is no part of the next request's answer.
void tst_HttpDoorKeepAlive::bytesLeftOverCloseTheConnection()
{
    QFETCH(QString, path);
    KeepAlivePeer peer;
    QNetworkAccessManager network;
    for (int round = 1; round <= 2; ++round) {
        const auto first = fetch(&network, peer.url(path));
        QVERIFY(first->isFinished());
        QCOMPARE(first->error(), QNetworkReply::NoError);
        QCOMPARE(first->readAll(), QByteArray(5, 'k'));
        // The left-over bytes are on their way before the next request is asked.
        QTRY_COMPARE_WITH_TIMEOUT(peer.strayWritten(), round, 5000);
        const auto next = fetch(&network, peer.url("/content/7"));
        QVERIFY(next->isFinished());
        QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
        QCOMPARE(next->readAll(), QByteArray(7, 'k'));
    }
    QCOMPARE(peer.requests(), 4);
}

void tst_HttpDoorKeepAlive::connectBoth(TwoHosts &hosts, QNetworkAccessManager *network)
{
    QVERIFY(hosts.a.isListening() && hosts.b.isListening());
    hosts.port = std::make_unique<OneLocalPort>();
    if (!hosts.port->port())
        QSKIP("the namespace's port range cannot be narrowed here (tests/run-isolated as root can)");
    for (KeepAlivePeer *host : {&hosts.a, &hosts.b}) {
        const auto reply = fetch(network, host->url(QStringLiteral("/content/5")));
        QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
        QCOMPARE(reply->readAll(), QByteArray(5, 'k'));
        QCOMPARE(host->clientPorts(), QSet<quint16>{hosts.port->port()});
    }
}

void tst_HttpDoorKeepAlive::bytesLeftOnOneHostStayThere_data()
{
    QTest::addColumn<QByteArray>("unasked");
    QTest::newRow("an answer nobody asked for") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nPOISON");
    QTest::newRow("bytes of no answer") << QByteArray("stray bytes\r\n");
}

// Bytes one host left on its kept connection close that connection, not the other host's, and
// are no part of the next answer of either.
void tst_HttpDoorKeepAlive::bytesLeftOnOneHostStayThere()
{
    QFETCH(QByteArray, unasked);
    TwoHosts hosts;
    QNetworkAccessManager network;
    connectBoth(hosts, &network);
    if (QTest::currentTestFailed() || !hosts.port->port())
        return;
    // Each host in turn, twice: whichever connection a lookup by port alone found first, the
    // other host's turn shows it.
    for (KeepAlivePeer *host : {&hosts.a, &hosts.b, &hosts.a, &hosts.b}) {
        QVERIFY(host->writeUnasked(unasked));
        const auto next = fetch(&network, host->url(QStringLiteral("/content/7")));
        QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
        QCOMPARE(next->readAll(), QByteArray(7, 'k'));
    }
    // Each turn closed its host's connection and opened a fresh one; still one local port.
    QCOMPARE(hosts.a.connections(), 3);
    QCOMPARE(hosts.b.connections(), 3);
    QCOMPARE(hosts.a.clientPorts() + hosts.b.clientPorts(), QSet<quint16>{hosts.port->port()});
}

// A request to one host while a download from the other runs on a connection of the same local
// port leaves the download whole.
void tst_HttpDoorKeepAlive::aRunningDownloadIsLeftAlone()
{
    constexpr int kDownloadBytes = 16 << 20;
    TwoHosts hosts;
    QNetworkAccessManager network;
    connectBoth(hosts, &network);
    if (QTest::currentTestFailed() || !hosts.port->port())
        return;
    for (const auto &[loading, asking] : {std::pair{&hosts.a, &hosts.b}, std::pair{&hosts.b, &hosts.a}}) {
        std::unique_ptr<QNetworkReply> download(HttpDoor::get(
            &network, QNetworkRequest(loading->url(QStringLiteral("/paced/%1").arg(kDownloadBytes))), limits()));
        qint64 received = 0;
        std::unique_ptr<QNetworkReply> other;
        bool otherEndedFirst = false;
        connect(download.get(), &QNetworkReply::readyRead, this, [&, asking = asking] {
            received += download->readAll().size();
            if (other)
                return;
            other.reset(HttpDoor::get(&network, QNetworkRequest(asking->url(QStringLiteral("/content/7"))), limits()));
            connect(other.get(), &QNetworkReply::finished, this, [&] { otherEndedFirst = !download->isFinished(); });
        });
        QTRY_VERIFY_WITH_TIMEOUT(download->isFinished() && other && other->isFinished(), 30000);
        received += download->readAll().size();
        QVERIFY2(download->error() == QNetworkReply::NoError, qPrintable(download->errorString()));
        QCOMPARE(received, qint64(kDownloadBytes));
        QVERIFY2(other->error() == QNetworkReply::NoError, qPrintable(other->errorString()));
        QCOMPARE(other->readAll(), QByteArray(7, 'k'));
        QVERIFY2(otherEndedFirst, "the download was whole before the other request was answered");
    }
    QCOMPARE(hosts.a.connections(), 1);
    QCOMPARE(hosts.b.connections(), 1);
}

QTEST_GUILESS_MAIN(tst_HttpDoorKeepAlive)
#include "tst_httpdoorkeepalive.moc"
