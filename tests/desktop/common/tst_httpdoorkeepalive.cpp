#include <httpdoor.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// An HTTP/1.1 peer on loopback that keeps its connections open and counts them; some of its
// answers leave bytes behind on the connection:
//   /content/N   N bytes with their length
//   /crlf/N      the same, then 50 ms later a stray CRLF, as small embedded servers write one
//   /unasked/N   the same, then 200 ms later a second answer ("stray") that nobody asked for
class KeepAlivePeer : public QObject
{
public:
    KeepAlivePeer()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QUrl url(const QString &path) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
    }
    int connections() const { return m_connections; }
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
            socket->write(answer(body));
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

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
    int m_connections = 0;
    int m_requests = 0;
    int m_strayWritten = 0;
};

std::unique_ptr<QNetworkReply> fetch(QNetworkAccessManager *network, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply(HttpDoor::get(network, QNetworkRequest(url), HttpDoor::lanDevice(1 << 22, HttpDoor::kServiceTimes)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(20000);
    return reply;
}

} // namespace

// A connection kept for the next request to its host holds nothing of an earlier answer: a clean
// one is used again, one with bytes left over is closed.
class tst_HttpDoorKeepAlive : public QObject
{
    Q_OBJECT
private slots:
    void aCleanConnectionIsUsedAgain();
    void bytesLeftOverCloseTheConnection_data();
    void bytesLeftOverCloseTheConnection();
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

QTEST_GUILESS_MAIN(tst_HttpDoorKeepAlive)
#include "tst_httpdoorkeepalive.moc"
