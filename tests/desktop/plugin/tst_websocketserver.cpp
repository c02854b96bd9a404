#include "pluginwsclient.h"
#include "websocketserver.h"

#include <QRegularExpression>
#include <QTcpServer>
#include <QtTest>

namespace {
const int kWait = 10000;

QJsonObject msg(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
} // namespace

// The plug-in WebSocket server over real loopback clients.
class tst_WebSocketServer : public QObject
{
    Q_OBJECT

private slots:
    void listening();
    void fallsBackWhenPortTaken();
    void handshakeAndMessages();
    void passingOn_data();
    void passingOn();
    void browserOriginsRefused_data();
    void browserOriginsRefused();
    void liveIdIsNotTakenOver();
    void idFilterRefusesUnknownIds();
    void childsAreThePluginAndItsSubIds();
    void closeClientsEndsEveryConnectionOfAPlugin();
    void disconnectionFreesTheId();
    void removeClientForgetsWithoutClosing();
};

void tst_WebSocketServer::listening()
{
    WebSocketServer server(0);
    QVERIFY(!server.isListening());
    QCOMPARE(server.address(), QString());
    QCOMPARE(server.port(), QStringLiteral("0"));

    QVERIFY(server.init());
    QVERIFY(server.isListening());
    QCOMPARE(server.address(), QStringLiteral("127.0.0.1"));
    QVERIFY(server.port().toUShort() > 0);
    const QString port = server.port();
    QVERIFY(server.init());  // again while listening: nothing changes
    QCOMPARE(server.port(), port);
}

void tst_WebSocketServer::fallsBackWhenPortTaken()
{
    QTcpServer blocker;
    QVERIFY(blocker.listen(QHostAddress::LocalHost, 0));
    WebSocketServer server(blocker.serverPort());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^WebSocketServer listen failed address: "
                                                                         "127\\.0\\.0\\.1 port: %1 error: ")
                                                              .arg(blocker.serverPort())));
    QVERIFY(server.init());
    QVERIFY(server.isListening());
    QVERIFY(server.port().toUShort() > 0);
    QVERIFY(server.port().toUShort() != blocker.serverPort());

    PluginWsClient client;
    QVERIFY(client.open(server.port()));
}

void tst_WebSocketServer::handshakeAndMessages()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);

    PluginWsClient client;
    QVERIFY(client.open(server.port()));
    // The announcement with code as text.
    client.send(msg(R"({"cmd": "connected", "code": "0", "uuid": "com.example.p"})"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
    QCOMPARE(connectedSpy.at(0).at(0).toString(), QStringLiteral("com.example.p"));
    QVERIFY(server.contains(QStringLiteral("com.example.p")));
    QVERIFY(receivedSpy.isEmpty());

    client.send(msg(R"({"cmd": "setTitle", "param": {"text": "x"}})"));
    QTRY_COMPARE_WITH_TIMEOUT(receivedSpy.count(), 1, kWait);
    QCOMPARE(receivedSpy.at(0).at(0).toString(), QStringLiteral("com.example.p"));
    QCOMPARE(receivedSpy.at(0).at(1).toJsonObject().value("cmd").toString(), QStringLiteral("setTitle"));

    // Sent in compact form, one object per frame.
    server.sendMessage(QStringLiteral("com.example.p"), msg(R"({"cmd": "run", "param": {"a": [1, 2]}})"));
    QTRY_COMPARE_WITH_TIMEOUT(client.m_frames.size(), 1, kWait);
    QCOMPARE(client.m_frames.first(), QStringLiteral(R"({"cmd":"run","param":{"a":[1,2]}})"));
    // To an unknown id: dropped without a trace.
    server.sendMessage(QStringLiteral("com.example.other"), msg(R"({"cmd": "run"})"));
}

void tst_WebSocketServer::passingOn_data()
{
    QTest::addColumn<bool>("announce");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("cmd");

    QTest::newRow("ordinary") << true << R"({"cmd": "toast", "msg": "hi"})" << true << "p" << "toast";
    QTest::newRow("code 0, not connected") << true << R"({"cmd": "toast", "code": 0})" << false << "" << "";
    QTest::newRow("code \"0\", not connected") << true << R"({"cmd": "toast", "code": "0"})" << false << "" << "";
    QTest::newRow("connected without code") << true << R"({"cmd": "connected", "uuid": "q"})" << true << "p" << "connected";
    QTest::newRow("connected, other code") << true << R"({"cmd": "connected", "code": 1, "uuid": "q"})" << true << "p"
                                           << "connected";
    QTest::newRow("anonymous sender") << false << R"({"cmd": "toast"})" << true << "" << "toast";
    QTest::newRow("not JSON") << true << "not json" << true << "p" << "";
    QTest::newRow("JSON array") << true << R"([{"cmd": "toast"}])" << true << "p" << "";
}

void tst_WebSocketServer::passingOn()
{
    QFETCH(bool, announce);
    QFETCH(QString, frame);
    QFETCH(bool, passed);
    QFETCH(QString, id);
    QFETCH(QString, cmd);

    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);
    PluginWsClient client;
    QVERIFY(client.open(server.port()));
    if (announce) {
        client.announce(QStringLiteral("p"));
        QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
    }
    client.sendText(frame);
    // A marker after the frame: once it arrives, the frame has been handled.
    client.send(msg(R"({"cmd": "marker"})"));
    QTRY_VERIFY_WITH_TIMEOUT(!receivedSpy.isEmpty()
                                 && receivedSpy.last().at(1).toJsonObject().value("cmd").toString() == "marker",
                             kWait);
    QCOMPARE(receivedSpy.count(), passed ? 2 : 1);
    QCOMPARE(connectedSpy.count(), announce ? 1 : 0);
    if (passed) {
        QCOMPARE(receivedSpy.first().at(0).toString(), id);
        const QJsonObject object = receivedSpy.first().at(1).toJsonObject();
        QCOMPARE(object.value("cmd").toString(), cmd);
        if (cmd.isEmpty())
            QVERIFY(object.isEmpty());
    }
    QVERIFY(!server.contains(QStringLiteral("q")));
}

void tst_WebSocketServer::browserOriginsRefused_data()
{
    QTest::addColumn<QString>("origin");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("none") << QString() << true;
    QTest::newRow("file") << "file://" << true;
    QTest::newRow("null") << "null" << true;
    QTest::newRow("http") << "http://example.com" << false;
    QTest::newRow("https") << "https://example.com:8443" << false;
    QTest::newRow("upper case") << "HTTPS://EXAMPLE.COM" << false;
    QTest::newRow("loopback page") << "http://127.0.0.1:8080" << false;
}

void tst_WebSocketServer::browserOriginsRefused()
{
    QFETCH(QString, origin);
    QFETCH(bool, accepted);

    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refused a connection from the origin"));
    PluginWsClient client;
    QCOMPARE(client.open(server.port(), origin), accepted);
    if (accepted) {
        client.announce(QStringLiteral("p"));
        QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
    }
}

void tst_WebSocketServer::liveIdIsNotTakenOver()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);

    PluginWsClient first;
    QVERIFY(first.open(server.port()));
    first.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refused the id p : it is in use"));
    PluginWsClient intruder;
    QSignalSpy intruderClosed(&intruder.m_socket, &QWebSocket::disconnected);
    QVERIFY(intruder.open(server.port()));
    intruder.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(intruderClosed.count(), 1, kWait);
    QCOMPARE(connectedSpy.count(), 1);

    // The first client still owns the id both ways.
    server.sendMessage(QStringLiteral("p"), msg(R"({"cmd": "run"})"));
    QTRY_COMPARE_WITH_TIMEOUT(first.m_received.size(), 1, kWait);
    first.send(msg(R"({"cmd": "toast"})"));
    QTRY_COMPARE_WITH_TIMEOUT(receivedSpy.count(), 1, kWait);
    QCOMPARE(receivedSpy.at(0).at(0).toString(), QStringLiteral("p"));

    // The same client announcing again is registered again.
    first.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 2, kWait);

    // Once the holder is gone, the id is free for the next client.
    QSignalSpy disconnectedSpy(&server, &WebSocketServer::disconnected);
    first.close();
    QTRY_COMPARE_WITH_TIMEOUT(disconnectedSpy.count(), 1, kWait);
    PluginWsClient next;
    QVERIFY(next.open(server.port()));
    next.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 3, kWait);
    server.sendMessage(QStringLiteral("p"), msg(R"({"cmd": "run"})"));
    QTRY_COMPARE_WITH_TIMEOUT(next.m_received.size(), 1, kWait);
}

void tst_WebSocketServer::idFilterRefusesUnknownIds()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    server.setIdFilter([](const QString& id) { return id == QLatin1String("known"); });
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refused the id stranger"));
    PluginWsClient stranger;
    QSignalSpy strangerClosed(&stranger.m_socket, &QWebSocket::disconnected);
    QVERIFY(stranger.open(server.port()));
    stranger.announce(QStringLiteral("stranger"));
    QTRY_COMPARE_WITH_TIMEOUT(strangerClosed.count(), 1, kWait);
    QVERIFY(!server.contains(QStringLiteral("stranger")));

    PluginWsClient known;
    QVERIFY(known.open(server.port()));
    known.announce(QStringLiteral("known"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
    QCOMPARE(connectedSpy.at(0).at(0).toString(), QStringLiteral("known"));
}

void tst_WebSocketServer::childsAreThePluginAndItsSubIds()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    const QStringList ids{"com.a.p", "com.a.p.act", "com.a.pro", "com.a.pro.act", "com.a"};
    QList<PluginWsClient*> clients;
    for (const QString& id : ids) {
        clients.append(new PluginWsClient(this));
        QVERIFY(clients.last()->open(server.port()));
        clients.last()->announce(id);
    }
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), ids.size(), kWait);

    QStringList childs = server.childs(QStringLiteral("com.a.p"));
    childs.sort();
    QCOMPARE(childs, QStringList({"com.a.p", "com.a.p.act"}));
    childs = server.childs(QStringLiteral("com.a"));
    childs.sort();
    QCOMPARE(childs, QStringList({"com.a", "com.a.p", "com.a.p.act", "com.a.pro", "com.a.pro.act"}));
    QVERIFY(server.childs(QStringLiteral("com.a.pr")).isEmpty());
    QVERIFY(server.childs(QString()).isEmpty());
    qDeleteAll(clients);
}

void tst_WebSocketServer::closeClientsEndsEveryConnectionOfAPlugin()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy disconnectedSpy(&server, &WebSocketServer::disconnected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);
    PluginWsClient plugin, inspector, neighbour;
    for (auto [client, id] : {std::pair{&plugin, "p"}, std::pair{&inspector, "p.act"}, std::pair{&neighbour, "px"}}) {
        QVERIFY(client->open(server.port()));
        client->announce(QString::fromLatin1(id));
    }
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 3, kWait);

    server.closeClients(QStringLiteral("p"));
    // Signalled and forgotten at once, whatever the sockets still do.
    QCOMPARE(disconnectedSpy.count(), 2);
    QVERIFY(!server.contains(QStringLiteral("p")));
    QVERIFY(!server.contains(QStringLiteral("p.act")));
    QVERIFY(server.contains(QStringLiteral("px")));
    QTRY_VERIFY_WITH_TIMEOUT(!plugin.isOpen() && !inspector.isOpen(), kWait);
    QVERIFY(neighbour.isOpen());
    QCOMPARE(disconnectedSpy.count(), 2);  // no second signal when the sockets finish closing
    QCOMPARE(receivedSpy.count(), 0);

    // The id is free for the next start.
    PluginWsClient restarted;
    QVERIFY(restarted.open(server.port()));
    restarted.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 4, kWait);
}

void tst_WebSocketServer::disconnectionFreesTheId()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy disconnectedSpy(&server, &WebSocketServer::disconnected);
    PluginWsClient client, anonymous;
    QVERIFY(client.open(server.port()));
    QVERIFY(anonymous.open(server.port()));
    client.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);

    anonymous.close();
    client.close();
    QTRY_COMPARE_WITH_TIMEOUT(disconnectedSpy.count(), 1, kWait);
    QCOMPARE(disconnectedSpy.at(0).at(0).toString(), QStringLiteral("p"));
    QVERIFY(!server.contains(QStringLiteral("p")));
}

void tst_WebSocketServer::removeClientForgetsWithoutClosing()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy disconnectedSpy(&server, &WebSocketServer::disconnected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);
    PluginWsClient page;
    QVERIFY(page.open(server.port()));
    page.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);

    server.removeClient(QStringLiteral("p"));
    server.removeClient(QStringLiteral("never"));
    QVERIFY(!server.contains(QStringLiteral("p")));
    QVERIFY(page.isOpen());
    QCOMPARE(disconnectedSpy.count(), 0);
    // The old page's messages now come without an id, and a reloaded page may take the id.
    page.send(msg(R"({"cmd": "toast"})"));
    QTRY_COMPARE_WITH_TIMEOUT(receivedSpy.count(), 1, kWait);
    QCOMPARE(receivedSpy.at(0).at(0).toString(), QString());
    PluginWsClient reloaded;
    QVERIFY(reloaded.open(server.port()));
    reloaded.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 2, kWait);
}

QTEST_GUILESS_MAIN(tst_WebSocketServer)
#include "tst_websocketserver.moc"
