#include "connectionownerlookup.h"
#include "pluginwsclient.h"
#include "websocketserver.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <vector>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <QSignalSpy>
#include <QTest>

namespace {
const int kWait = 10000;

QJsonObject msg(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

// A client that writes the WebSocket handshake by hand, so that it can send frames no library
// would. True once the server has answered with the upgrade.
bool rawHandshake(QTcpSocket& socket, const QString& port)
{
    socket.connectToHost(QHostAddress::LocalHost, port.toUShort());
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, kWait))
        return false;
    socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    QByteArray response;
    (void)QTest::qWaitFor([&] { response += socket.readAll(); return response.contains("\r\n\r\n"); }, kWait);
    return response.startsWith("HTTP/1.1 101");
}

// The header of a masked text frame that claims the given payload length.
QByteArray frameHeader(quint64 length)
{
    QByteArray header("\x81\xff", 2);
    quint64 bigEndian = qToBigEndian(length);
    header.append(reinterpret_cast<const char*>(&bigEndian), sizeof bigEndian);
    header.append("\x01\x02\x03\x04", 4);  // the mask
    return header;
}

// Says that every connection comes from the given processes.
class FixedOwner : public ConnectionOwnerLookup
{
public:
    explicit FixedOwner(QList<qint64> chain) : m_chain(std::move(chain)) {}
    QList<qint64> ownerChain(quint16, quint16) const override { return m_chain; }

private:
    QList<qint64> m_chain;
};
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
    void laterAnnouncementTakesTheIdOver();
    void idFilterSeesWhoTheClientIs();
    void sizeLimits_data();
    void sizeLimits();
    void frameClaimingAGigabyteIsRefusedAtItsHeader();
    void unannouncedClientsAreClosed();
    void connectionCaps();
    void defaultLimits();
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

void tst_WebSocketServer::laterAnnouncementTakesTheIdOver()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy disconnectedSpy(&server, &WebSocketServer::disconnected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);

    PluginWsClient first, page;
    QVERIFY(first.open(server.port()));
    QVERIFY(page.open(server.port()));
    first.announce(QStringLiteral("p"));
    page.announce(QStringLiteral("p.page"));
    page.announce(QStringLiteral("p.act"));  // one socket may hold several ids
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 3, kWait);

    // The plug-in starting again: its new connection takes the id, the old one holds none and
    // is closed without a "disconnected" for the id.
    PluginWsClient second;
    QVERIFY(second.open(server.port()));
    second.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 4, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!first.isOpen(), kWait);
    server.sendMessage(QStringLiteral("p"), msg(R"({"cmd": "run"})"));
    QTRY_COMPARE_WITH_TIMEOUT(second.m_received.size(), 1, kWait);
    QVERIFY(first.m_received.isEmpty());

    // A socket that still holds another id stays open.
    PluginWsClient reloaded;
    QVERIFY(reloaded.open(server.port()));
    reloaded.announce(QStringLiteral("p.page"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 5, kWait);
    page.send(msg(R"({"cmd": "toast"})"));
    QTRY_COMPARE_WITH_TIMEOUT(receivedSpy.count(), 1, kWait);
    QCOMPARE(receivedSpy.at(0).at(0).toString(), QStringLiteral("p.act"));
    QVERIFY(page.isOpen());
    QCOMPARE(disconnectedSpy.count(), 0);

    // Once the holder is gone, the id is free.
    second.close();
    QTRY_COMPARE_WITH_TIMEOUT(disconnectedSpy.count(), 1, kWait);
    QCOMPARE(disconnectedSpy.at(0).at(0).toString(), QStringLiteral("p"));
    QVERIFY(!server.contains(QStringLiteral("p")));
}

void tst_WebSocketServer::idFilterSeesWhoTheClientIs()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QList<WebSocketServer::ClientInfo> asked;
    server.setIdFilter([&](const QString& id, const WebSocketServer::ClientInfo& client) {
        asked << client;
        return id == QLatin1String("known") ? QString() : QStringLiteral("not ours");
    });
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refused the id stranger : not ours"));
    PluginWsClient stranger;
    QSignalSpy strangerClosed(&stranger.m_socket, &QWebSocket::disconnected);
    QVERIFY(stranger.open(server.port(), QStringLiteral("null")));
    stranger.announce(QStringLiteral("stranger"));
    stranger.send(msg(R"({"cmd": "hotkey", "keylist": "x"})"));
    QTRY_COMPARE_WITH_TIMEOUT(strangerClosed.count(), 1, kWait);
    QVERIFY(!server.contains(QStringLiteral("stranger")));
    QVERIFY(receivedSpy.isEmpty());

    PluginWsClient known;
    QVERIFY(known.open(server.port()));
    known.announce(QStringLiteral("known"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
    QCOMPARE(connectedSpy.at(0).at(0).toString(), QStringLiteral("known"));

    // The filter learns the handshake's Origin and the process behind the connection: here
    // this test itself.
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.at(0).origin, QStringLiteral("null"));
    QCOMPARE(asked.at(1).origin, QString());
    for (const WebSocketServer::ClientInfo& client : std::as_const(asked)) {
        QVERIFY(!client.processChain.isEmpty());
        QCOMPARE(client.processChain.first(), QCoreApplication::applicationPid());
    }

    // The lookup is replaceable.
    server.setOwnerLookup(std::make_shared<FixedOwner>(QList<qint64>{42, 1}));
    PluginWsClient other;
    QVERIFY(other.open(server.port()));
    other.announce(QStringLiteral("known"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 2, kWait);
    QCOMPARE(asked.last().processChain, (QList<qint64>{42, 1}));
}

void tst_WebSocketServer::sizeLimits_data()
{
    QTest::addColumn<bool>("announce");
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("passed");

    QTest::newRow("short, before announcing") << false << 1000 << true;
    QTest::newRow("long, before announcing") << false << 8 * 1024 << false;
    QTest::newRow("key image, announced") << true << 3 * 1024 * 1024 << true;
    QTest::newRow("beyond the limit, announced") << true << 5 * 1024 * 1024 << false;
}

void tst_WebSocketServer::sizeLimits()
{
    QFETCH(bool, announce);
    QFETCH(int, bytes);
    QFETCH(bool, passed);

    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);
    PluginWsClient client;
    QSignalSpy closedSpy(&client.m_socket, &QWebSocket::disconnected);
    QVERIFY(client.open(server.port()));
    if (announce) {
        client.announce(QStringLiteral("p"));
        QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
    }
    const QString prefix = QStringLiteral(R"({"cmd": "setImage", "data": ")");
    client.sendText(prefix + QString(bytes - prefix.size() - 2, QLatin1Char('A')) + QStringLiteral("\"}"));
    if (passed) {
        QTRY_COMPARE_WITH_TIMEOUT(receivedSpy.count(), 1, kWait);
        QCOMPARE(receivedSpy.at(0).at(1).toJsonObject().value("data").toString().size(), bytes - prefix.size() - 2);
        QVERIFY(client.isOpen());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(closedSpy.count(), 1, kWait);
        QCOMPARE(client.m_socket.closeCode(), QWebSocketProtocol::CloseCodeTooMuchData);
        QVERIFY(receivedSpy.isEmpty());
    }
}

void tst_WebSocketServer::frameClaimingAGigabyteIsRefusedAtItsHeader()
{
    WebSocketServer server(0);
    QVERIFY(server.init());
    QSignalSpy receivedSpy(&server, &WebSocketServer::receiveMessage);
    QTcpSocket raw;
    QVERIFY(rawHandshake(raw, server.port()));
    // The header and a little of the payload: the server must not wait for (and keep) the rest.
    raw.write(frameHeader(quint64(1) << 30) + QByteArray(64 * 1024, 'A'));
    QTRY_COMPARE_WITH_TIMEOUT(raw.state(), QAbstractSocket::UnconnectedState, kWait);
    QVERIFY(receivedSpy.isEmpty());
}

void tst_WebSocketServer::unannouncedClientsAreClosed()
{
    WebSocketServer server(0);
    WebSocketServer::Limits limits;
    limits.announceTimeoutMs = 300;
    server.setLimits(limits);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);

    PluginWsClient announced;
    QVERIFY(announced.open(server.port()));
    announced.announce(QStringLiteral("p"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
    PluginWsClient silent;
    QSignalSpy silentClosed(&silent.m_socket, &QWebSocket::disconnected);
    QVERIFY(silent.open(server.port()));
    QTRY_COMPARE_WITH_TIMEOUT(silentClosed.count(), 1, kWait);
    QCOMPARE(silent.m_socket.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
    // The announced client, older than the silent one, is still there.
    QVERIFY(announced.isOpen());
    QVERIFY(server.contains(QStringLiteral("p")));
}

void tst_WebSocketServer::connectionCaps()
{
    WebSocketServer server(0);
    WebSocketServer::Limits limits;
    limits.maxConnections = 4;
    limits.maxUnannouncedConnections = 2;
    server.setLimits(limits);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    QList<PluginWsClient*> clients;
    const auto openClient = [&]() {
        clients << new PluginWsClient(this);
        return clients.last()->open(server.port());
    };
    // A refused client is closed right after its handshake.
    const auto refused = [&]() {
        clients << new PluginWsClient(this);
        QSignalSpy closed(&clients.last()->m_socket, &QWebSocket::disconnected);
        clients.last()->open(server.port());
        return QTest::qWaitFor([&] { return !closed.isEmpty(); }, kWait)
               && clients.last()->m_socket.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated;
    };

    QVERIFY(openClient());
    QVERIFY(openClient());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refuses connections: too many open"));
    QVERIFY(refused());  // a third that has not announced itself
    clients[0]->announce(QStringLiteral("a"));
    clients[1]->announce(QStringLiteral("b"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 2, kWait);
    QVERIFY(openClient());
    QVERIFY(openClient());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refuses connections: too many open"));
    QVERIFY(refused());  // a fifth in all
    QVERIFY(clients[0]->isOpen() && clients[1]->isOpen());

    clients[3]->close();
    // Once a client has gone, the next one is taken again.
    QTRY_VERIFY_WITH_TIMEOUT(!clients[3]->isOpen(), kWait);
    QVERIFY(openClient());
    clients.last()->announce(QStringLiteral("c"));
    QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 3, kWait);
    qDeleteAll(clients);
}

// The program never sets limits, so the defaults are what its plug-in host has: 32 clients that
// have not announced themselves, 256 in all, and 5 s to announce.
void tst_WebSocketServer::defaultLimits()
{
    const WebSocketServer::Limits& program = WebSocketServer::instance()->limits();
    QCOMPARE(program.announceTimeoutMs, 5000);
    WebSocketServer server(0);
    QCOMPARE(server.limits().maxConnections, program.maxConnections);
    QCOMPARE(server.limits().maxUnannouncedConnections, program.maxUnannouncedConnections);
    QVERIFY(server.init());
    QSignalSpy connectedSpy(&server, &WebSocketServer::connected);
    std::vector<std::unique_ptr<PluginWsClient>> clients;
    // Opens count clients at once; true when every one has finished its handshake and is still
    // open.
    const auto openBatch = [&](int count) {
        const size_t first = clients.size();
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<PluginWsClient>());
            clients.back()->m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:") + server.port()));
        }
        return QTest::qWaitFor(
            [&] {
                return std::all_of(clients.begin() + first, clients.end(), [](const auto& c) { return c->isOpen(); });
            },
            kWait);
    };
    // Announces the clients from first on.
    const auto announceFrom = [&](size_t first) {
        for (size_t i = first; i < clients.size(); ++i)
            clients[i]->announce(QStringLiteral("plugin-%1").arg(i));
        return QTest::qWaitFor([&] { return connectedSpy.count() == int(clients.size()); }, kWait);
    };
    // A refused client is closed right after its handshake, for the cap (the announcement time
    // closes with the same code, later).
    const auto refused = [&]() {
        PluginWsClient client;
        QSignalSpy closed(&client.m_socket, &QWebSocket::disconnected);
        client.open(server.port());
        return QTest::qWaitFor([&] { return !closed.isEmpty(); }, kWait)
               && client.m_socket.closeCode() == QWebSocketProtocol::CloseCodePolicyViolated
               && client.m_socket.closeReason() == QLatin1String("too many connections");
    };
    const QRegularExpression refusal("^WebSocketServer refuses connections: too many open");

    QVERIFY(openBatch(32));
    QTest::ignoreMessage(QtWarningMsg, refusal);
    QVERIFY(refused());  // the 33rd that has not announced itself
    QVERIFY(announceFrom(0));
    while (clients.size() < 256) {
        const size_t first = clients.size();
        QVERIFY2(openBatch(int(std::min<size_t>(32, 256 - first))), qPrintable(QString::number(first)));
        QVERIFY(announceFrom(first));
    }
    QTest::ignoreMessage(QtWarningMsg, refusal);
    QVERIFY(refused());  // the 257th
    QVERIFY(std::all_of(clients.begin(), clients.end(), [](const auto& c) { return c->isOpen(); }));
    QCOMPARE(connectedSpy.count(), 256);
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
