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

#include <memory>

namespace {

// An HTTP/1.1 host on one loopback address that keeps its connections open:
//   /content/N   N bytes 'k' with their length
//   /download/N  the same, handed to the system at once: the client reads it for a while
// Told to, it writes bytes nobody asked for on the connection it answered last.
class Host : public QObject
{
public:
    explicit Host(const QHostAddress &address)
    {
        m_server.listen(address, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                m_clientPorts.insert(socket->peerPort());
                ++m_connections;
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
    // Once it returns true, the bytes are in the client's system.
    bool writeUnasked(const QByteArray &bytes)
    {
        if (!m_last || m_last->state() != QAbstractSocket::ConnectedState)
            return false;
        m_last->write(bytes);
        return m_last->waitForBytesWritten(5000) && m_last->bytesToWrite() == 0;
    }

private:
    void read(QTcpSocket *socket)
    {
        QByteArray &pending = m_pending[socket];
        pending += socket->readAll();
        qsizetype end;
        while ((end = pending.indexOf("\r\n\r\n")) >= 0) {
            const QByteArray head = pending.left(end);
            pending.remove(0, end + 4);
            const QList<QByteArray> path = head.left(head.indexOf("\r\n")).split(' ').value(1).split('/');
            const QByteArray body(path.value(2).toInt(), 'k');
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            m_last = socket;
        }
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QPointer<QTcpSocket> m_last;
    QSet<quint16> m_clientPorts;
    int m_connections = 0;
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
    return HttpDoor::lanDevice(qint64(32) << 20, HttpDoor::Times().withStall(20000).withDeadline(30000));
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

// Connections to two hosts that have one local port: each is known by both its ends, and what one
// of them holds or carries never touches the other.
class tst_HttpDoorConnections : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void bytesLeftOnOneHostStayThere_data();
    void bytesLeftOnOneHostStayThere();
    void aRunningDownloadIsLeftAlone();

private:
    // Two hosts, each answered once, both connections from one local port.
    void connectBoth(QNetworkAccessManager *network);

    std::unique_ptr<Host> m_a;
    std::unique_ptr<Host> m_b;
    std::unique_ptr<OneLocalPort> m_port;
};

void tst_HttpDoorConnections::init()
{
    m_a = std::make_unique<Host>(QHostAddress(QStringLiteral("127.0.0.1")));
    m_b = std::make_unique<Host>(QHostAddress(QStringLiteral("127.0.0.2")));
    QVERIFY(m_a->isListening() && m_b->isListening());
    m_port = std::make_unique<OneLocalPort>();
    if (!m_port->port())
        QSKIP("the namespace's port range cannot be narrowed here (tests/run-isolated as root can)");
}

void tst_HttpDoorConnections::cleanup()
{
    m_port.reset();
    m_a.reset();
    m_b.reset();
}

void tst_HttpDoorConnections::connectBoth(QNetworkAccessManager *network)
{
    for (Host *host : {m_a.get(), m_b.get()}) {
        const auto reply = fetch(network, host->url(QStringLiteral("/content/5")));
        QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(reply->errorString()));
        QCOMPARE(reply->readAll(), QByteArray(5, 'k'));
        QCOMPARE(host->clientPorts(), QSet<quint16>{m_port->port()});
    }
}

void tst_HttpDoorConnections::bytesLeftOnOneHostStayThere_data()
{
    QTest::addColumn<QByteArray>("unasked");
    QTest::newRow("an answer nobody asked for") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nPOISON");
    QTest::newRow("bytes of no answer") << QByteArray("stray bytes\r\n");
}

// Bytes one host left on its kept connection close that connection, not the other host's, and
// are no part of the next answer of either.
void tst_HttpDoorConnections::bytesLeftOnOneHostStayThere()
{
    QFETCH(QByteArray, unasked);
    QNetworkAccessManager network;
    connectBoth(&network);
    if (QTest::currentTestFailed())
        return;
    // Each host in turn, twice: whichever connection a lookup by port alone found first, the
    // other host's turn shows it.
    for (Host *host : {m_a.get(), m_b.get(), m_a.get(), m_b.get()}) {
        QVERIFY(host->writeUnasked(unasked));
        const auto next = fetch(&network, host->url(QStringLiteral("/content/7")));
        QVERIFY2(next->error() == QNetworkReply::NoError, qPrintable(next->errorString()));
        QCOMPARE(next->readAll(), QByteArray(7, 'k'));
    }
    // Each turn closed its host's connection and opened a fresh one; still one local port.
    QCOMPARE(m_a->connections(), 3);
    QCOMPARE(m_b->connections(), 3);
    QCOMPARE(m_a->clientPorts() + m_b->clientPorts(), QSet<quint16>{m_port->port()});
}

// A request to one host while a download from the other runs on a connection of the same local
// port leaves the download whole.
void tst_HttpDoorConnections::aRunningDownloadIsLeftAlone()
{
    constexpr int kDownloadBytes = 16 << 20;
    QNetworkAccessManager network;
    connectBoth(&network);
    if (QTest::currentTestFailed())
        return;
    for (const auto &[loading, asking] : {std::pair{m_a.get(), m_b.get()}, std::pair{m_b.get(), m_a.get()}}) {
        std::unique_ptr<QNetworkReply> download(HttpDoor::get(
            &network, QNetworkRequest(loading->url(QStringLiteral("/download/%1").arg(kDownloadBytes))), limits()));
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
    QCOMPARE(m_a->connections(), 1);
    QCOMPARE(m_b->connections(), 1);
}

QTEST_GUILESS_MAIN(tst_HttpDoorConnections)
#include "tst_httpdoorconnections.moc"
