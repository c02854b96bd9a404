// The TCP message client against a loopback server whose endpoint is published in the settings.
#include "tcpsocketclient.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

class tst_TcpSocketClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void greetingAndFrames();
    void oversizeFrameDropsTheLink();

private:
    // Publishes the server's endpoint and returns the accepted connection.
    QTcpSocket *connectClient(TcpSocketClient &client);
    QTemporaryDir m_settings;
    QTcpServer m_server;
};

void tst_TcpSocketClient::initTestCase()
{
    QVERIFY(m_settings.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
    QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
}

QTcpSocket *tst_TcpSocketClient::connectClient(TcpSocketClient &client)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelo"),
                       QStringLiteral("com.tavelo.obsstudio.pluginserver"));
    settings.beginGroup(QStringLiteral("server"));
    settings.setValue(QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    settings.setValue(QStringLiteral("port"), m_server.serverPort());
    settings.sync();
    QSignalSpy connected(&client, &TcpSocketClient::connected);
    client.open();
    // The probe's test connection comes first and is closed; the client's own follows.
    QTcpSocket *peer = nullptr;
    if (!QTest::qWaitFor([&] { return !connected.isEmpty(); }, 20000))
        return nullptr;
    while (m_server.hasPendingConnections() || m_server.waitForNewConnection(100)) {
        QTcpSocket *next = m_server.nextPendingConnection();
        if (next && next->state() == QAbstractSocket::ConnectedState)
            peer = next;
    }
    return peer;
}

void tst_TcpSocketClient::greetingAndFrames()
{
    TcpSocketClient client;
    QTcpSocket *peer = connectClient(client);
    QVERIFY(peer);
    const QByteArray greeting = TcpSocketClient::Head + "com.tavelo.tavelodeck.obsstudio" + TcpSocketClient::Tail
                                + TcpSocketClient::Separator;
    QTRY_VERIFY_WITH_TIMEOUT(peer->bytesAvailable() >= greeting.size(), 10000);
    QCOMPARE(peer->read(greeting.size()), greeting);

    QSignalSpy messages(&client, &TcpSocketClient::receiveMessage);
    const QByteArray cjk = QStringLiteral("场景").toUtf8();
    const QByteArray frames = TcpSocketClient::Head + "one" + TcpSocketClient::Tail + TcpSocketClient::Separator
                              + TcpSocketClient::Head + TcpSocketClient::Tail + TcpSocketClient::Separator + "garbage"
                              + TcpSocketClient::Separator + TcpSocketClient::Head + cjk + TcpSocketClient::Tail;
    // Split inside the multi-byte character; the last frame has no separator.
    const qsizetype cut = frames.size() - TcpSocketClient::Tail.size() - 2;
    peer->write(frames.left(cut));
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 2, 10000);
    peer->write(frames.mid(cut));
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 3, 10000);
    QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("one"));
    QCOMPARE(messages.at(1).at(0).toString(), QString());
    QCOMPARE(messages.at(2).at(0).toString(), QStringLiteral("场景"));
}

void tst_TcpSocketClient::oversizeFrameDropsTheLink()
{
    TcpSocketClient client;
    QTcpSocket *peer = connectClient(client);
    QVERIFY(peer);
    QSignalSpy gone(&client, &TcpSocketClient::disconnected);
    peer->write(TcpSocketClient::Head);
    const QByteArray chunk(1024 * 1024, 'x');
    for (int i = 0; i < 17; ++i)
        peer->write(chunk);
    peer->flush();
    QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 30000);
}

QTEST_MAIN(tst_TcpSocketClient)
#include "tst_tcpsocketclient.moc"
