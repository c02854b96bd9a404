#include "rawframeclient.h"

#include <climanager.h>
#include <cliserver.h>
#include <localsocketname.h>

#include <QJsonDocument>
#include <QLocalServer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>

#include <utility>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}
const QString kName = QStringLiteral("tavelostudio_cli");
} // namespace

// The server runs in the test's own event loop; the raw client blocks, so each exchange first
// lets the loop turn until the reply is there.
class tst_CliServer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void repliesAndErrors_data();
    void repliesAndErrors();
    void eventsRunAfterTheAck();
    void splitAndJoinedFrames();
    void oversizedFrames();
    void catalogueDoesNotHoldUpOtherConnections();
    void nameOwnership();
    void connectionLimit();
    void idleConnectionsAreClosed();
    void idleLimitDefaultsToTenSeconds();
    void bufferedBytesAreBounded();
    void privateFolderWithoutRuntime();
    void dispatcherRegistrations();
    void listedRequestsAreTheAnsweredOnes();
    void catalogueOnAFixtureHome();

private:
    QJsonObject exchange(RawFrameClient &client, const QByteArray &bytes);
    QTemporaryDir m_runtime;
};

void tst_CliServer::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
}

QJsonObject tst_CliServer::exchange(RawFrameClient &client, const QByteArray &bytes)
{
    client.send(bytes);
    return client.next();
}

void tst_CliServer::repliesAndErrors_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QJsonObject>("reply");
    QTest::newRow("ping request") << QByteArray(R"({"type":"request","action":"ping","requestId":"p1"})")
                                  << obj(R"({"type":"response","success":true,"data":{"message":"pong"},"requestId":"p1"})");
    QTest::newRow("ping event") << QByteArray(R"({"type":"event","action":"ping","requestId":"e1"})")
                                << obj(R"({"type":"ack","received":true,"requestId":"e1"})");
    QTest::newRow("event without handler") << QByteArray(R"({"type":"event","action":"nobody","requestId":"e2"})")
                                           << obj(R"({"type":"ack","received":true,"requestId":"e2"})");
    QTest::newRow("zero length") << QByteArray()
                                 << obj(R"({"type":"response","success":false,"error":"Invalid JSON request."})");
    QTest::newRow("not json") << QByteArray("{nope")
                              << obj(R"({"type":"response","success":false,"error":"Invalid JSON request."})");
    QTest::newRow("bare scalar") << QByteArray("42")
                                 << obj(R"({"type":"response","success":false,"error":"Invalid JSON request."})");
    QTest::newRow("array") << QByteArray("[1]")
                           << obj(R"({"type":"response","success":false,"error":"Missing 'action' field."})");
    QTest::newRow("ack sent to server") << QByteArray(R"({"type":"ack","received":true,"requestId":"a"})")
                                        << obj(R"({"type":"response","success":false,"error":"Missing 'action' field.","requestId":"a"})");
    QTest::newRow("no type") << QByteArray(R"({"action":"ping"})")
                             << obj(R"({"type":"response","success":false,"error":"Unknown message type: ''"})");
    QTest::newRow("padded type") << QByteArray(R"({"type":" event ","action":"ping"})")
                                 << obj(R"({"type":"response","success":false,"error":"Unknown message type: ' event '"})");
    QTest::newRow("unknown command") << QByteArray(R"({"type":"request","action":"ai-action","requestId":"u"})")
                                     << obj(R"({"type":"response","success":false,"error":"Unknown command: 'ai-action'","requestId":"u"})");
    QTest::newRow("hook-fired as request") << QByteArray(R"({"type":"request","action":"hook-fired"})")
                                           << obj(R"({"type":"response","success":false,"error":"Unknown command: 'hook-fired'"})");
    QTest::newRow("reader error") << QByteArray(R"({"type":"request","action":"ai-projects","requestId":"c","params":{}})")
                                  << obj(R"({"type":"response","success":false,"error":"ai-projects requires 'agent_id'.","requestId":"c"})");
    QTest::newRow("catalogue error") << QByteArray(R"({"type":"request","action":"ai-projects","params":{"agent_id":"Codex"}})")
                                     << obj(R"({"type":"response","success":false,"error":"Unsupported agent."})");
}

void tst_CliServer::repliesAndErrors()
{
    QFETCH(QByteArray, payload);
    QFETCH(QJsonObject, reply);
    CliManager manager;
    QVERIFY(manager.startServer(kName));
    RawFrameClient client(LocalSocketName::path(kName));
    QVERIFY(client.connected());
    QCOMPARE(exchange(client, RawFrameClient::frame(payload)), reply);
    // The connection stays usable after any of these.
    QCOMPARE(exchange(client, RawFrameClient::frame(R"({"type":"request","action":"ping"})")).value("success"),
             QJsonValue(true));
}

void tst_CliServer::eventsRunAfterTheAck()
{
    CliManager manager;
    QSignalSpy pushed(&manager, &CliManager::aiAgentStatePushed);
    QSignalSpy received(&manager, &CliManager::cliEventReceived);
    QVERIFY(manager.startServer(kName));
    RawFrameClient client(LocalSocketName::path(kName));
    QVERIFY(client.connected());
    const QJsonObject ack = exchange(
        client, RawFrameClient::frame(R"({"type":"event","action":"hook-fired","requestId":"h1",)"
                                      R"("params":{"agent":"codex","state":"working","session_id":"s"}})"));
    QCOMPARE(ack, obj(R"({"type":"ack","received":true,"requestId":"h1"})"));
    QTRY_COMPARE(pushed.size(), 1);
    QTRY_COMPARE(received.size(), 1);
    const auto event = pushed.at(0).at(0).value<CliProtocol::HookFiredEvent>();
    QCOMPARE(event.agentId, QStringLiteral("codex"));
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("hook-fired"));
    QCOMPARE(received.at(0).at(1).toJsonObject(), obj(R"({"agent_id":"codex","state":"working","session_id":"s"})"));
    // A second start registers the handlers once: one event still gives one signal.
    QVERIFY(manager.startServer(kName));
    RawFrameClient again(LocalSocketName::path(kName));
    QVERIFY(again.connected());
    exchange(again, RawFrameClient::frame(R"({"type":"event","action":"hook-fired","params":{"agent":"codex"}})"));
    QTRY_COMPARE(pushed.size(), 2);
    // A doubled handler would have been queued with the first and run before this round trip ends.
    QCOMPARE(exchange(again, RawFrameClient::frame(R"({"type":"request","action":"ping"})")).value("success"),
             QJsonValue(true));
    QCOMPARE(pushed.size(), 2);
    QCOMPARE(received.size(), 2);
}

void tst_CliServer::splitAndJoinedFrames()
{
    CliManager manager;
    QVERIFY(manager.startServer(kName));
    RawFrameClient client(LocalSocketName::path(kName));
    QVERIFY(client.connected());
    const QByteArray a = RawFrameClient::frame(R"({"type":"request","action":"ping","requestId":"1"})");
    const QByteArray b = RawFrameClient::frame(R"({"type":"event","action":"ping","requestId":"2"})");
    client.send(a + b);
    QCOMPARE(client.next().value("requestId").toString(), QStringLiteral("1"));
    QCOMPARE(client.next().value("requestId").toString(), QStringLiteral("2"));
    // One byte at a time: handled once, when the last byte is there.
    for (char c : a) {
        client.send(QByteArray(1, c));
        QTest::qWait(1);
    }
    QCOMPARE(client.next().value("requestId").toString(), QStringLiteral("1"));
}

void tst_CliServer::oversizedFrames()
{
    CliManager manager;
    QVERIFY(manager.startServer(kName));
    for (const QByteArray &header : {QByteArray::fromHex("ffffffff"), QByteArray::fromHex("01000001")}) {
        RawFrameClient client(LocalSocketName::path(kName));
        QVERIFY(client.connected());
        client.send(header + "{");
        QCOMPARE(client.next(), obj(R"({"type":"response","success":false,"error":"Frame too large."})"));
        QVERIFY(client.closedByPeer());
    }
    // Exactly at the limit the frame is read (and, being no JSON, answered as such).
    RawFrameClient client(LocalSocketName::path(kName));
    QVERIFY(client.connected());
    QByteArray payload(int(CliProtocol::kMaxFrameBytes), ' ');
    client.send(RawFrameClient::frame(payload));
    QCOMPARE(client.next().value("error").toString(), QStringLiteral("Invalid JSON request."));
}

void tst_CliServer::catalogueDoesNotHoldUpOtherConnections()
{
    CliServer server;
    QSemaphore release;
    server.dispatcher()->registerRequestHandler(QStringLiteral("slow"), [&release](const QJsonObject &) {
        release.acquire();
        return QJsonObject{{"done", true}};
    });
    server.dispatcher()->setRunsInBackground(QStringLiteral("slow"));
    server.dispatcher()->registerPingRequestHandler([](const CliProtocol::PingRequest &) { return QJsonObject{{"p", 1}}; });
    QVERIFY(server.startServer(kName));
    RawFrameClient busy(LocalSocketName::path(kName));
    QVERIFY(busy.connected());
    busy.send(RawFrameClient::frame(R"({"type":"request","action":"slow","requestId":"s"})")
              + RawFrameClient::frame(R"({"type":"request","action":"ping","requestId":"after"})"));
    RawFrameClient other(LocalSocketName::path(kName));
    QVERIFY(other.connected());
    QCOMPARE(exchange(other, RawFrameClient::frame(R"({"type":"event","action":"x","requestId":"e"})")).value("type"),
             QJsonValue("ack"));
    release.release();
    // The busy connection's replies keep their order.
    QCOMPARE(busy.next().value("requestId").toString(), QStringLiteral("s"));
    QCOMPARE(busy.next().value("requestId").toString(), QStringLiteral("after"));
}

void tst_CliServer::nameOwnership()
{
    CliManager first;
    QVERIFY(first.startServer(kName));
    CliServer second;
    QVERIFY(!second.startServer(kName));
    RawFrameClient client(LocalSocketName::path(kName));
    QVERIFY(client.connected());
    QCOMPARE(exchange(client, RawFrameClient::frame(R"({"type":"request","action":"ping"})")).value("data"),
             QJsonValue(obj(R"({"message":"pong"})")));
    first.stopServer();

    // A socket file nobody answers on, as a crashed process leaves it, is taken over.
    const QString path = LocalSocketName::path(QStringLiteral("leftover_cli"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(fd >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    qstrncpy(address.sun_path, encoded.constData(), sizeof(address.sun_path));
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));
    CliServer reused;
    QVERIFY(reused.startServer(QStringLiteral("leftover_cli")));
    QVERIFY(reused.isListening());
}

void tst_CliServer::connectionLimit()
{
    CliServer server;
    server.dispatcher()->registerPingRequestHandler([](const CliProtocol::PingRequest &) { return QJsonObject(); });
    QVERIFY(server.startServer(kName));
    std::vector<std::unique_ptr<RawFrameClient>> clients;
    for (int i = 0; i < CliServer::kMaxConnections; ++i) {
        clients.push_back(std::make_unique<RawFrameClient>(LocalSocketName::path(kName)));
        QVERIFY(clients.back()->connected());
    }
    QTRY_COMPARE(server.findChildren<QLocalSocket *>().size(), CliServer::kMaxConnections);
    RawFrameClient extra(LocalSocketName::path(kName));
    extra.connected();
    QVERIFY(extra.closedByPeer());
    clients.pop_back();
    QTRY_VERIFY(server.findChildren<QLocalSocket *>().size() < CliServer::kMaxConnections);
    RawFrameClient late(LocalSocketName::path(kName));
    QVERIFY(late.connected());
    QCOMPARE(exchange(late, RawFrameClient::frame(R"({"type":"request","action":"ping"})")).value("success"),
             QJsonValue(true));
}

void tst_CliServer::idleConnectionsAreClosed()
{
    CliServer server;
    server.setConnectionIdleTimeout(300);
    server.dispatcher()->registerPingRequestHandler([](const CliProtocol::PingRequest &) { return QJsonObject(); });
    QVERIFY(server.startServer(kName));
    // A full house of silent clients, one with half a frame: all are let go, and a hook that
    // comes afterwards is served.
    std::vector<std::unique_ptr<RawFrameClient>> idle;
    for (int i = 0; i < CliServer::kMaxConnections; ++i) {
        idle.push_back(std::make_unique<RawFrameClient>(LocalSocketName::path(kName)));
        QVERIFY(idle.back()->connected());
    }
    idle.front()->send(RawFrameClient::frame(R"({"type":"event","action":"hook-fired"})").left(12));
    for (auto &client : idle)
        QVERIFY(client->closedByPeer());
    RawFrameClient hook(LocalSocketName::path(kName));
    QVERIFY(hook.connected());
    QCOMPARE(exchange(hook, RawFrameClient::frame(R"({"type":"event","action":"hook-fired","requestId":"h"})"))
                 .value("type")
                 .toString(),
             QStringLiteral("ack"));
    // Each whole frame restarts the clock: a client that keeps talking stays.
    for (int i = 0; i < 4; ++i) {
        QTest::qWait(150);
        QCOMPARE(exchange(hook, RawFrameClient::frame(R"({"type":"request","action":"ping"})")).value("success"),
                 QJsonValue(true));
    }
}

void tst_CliServer::idleLimitDefaultsToTenSeconds()
{
    // A server as the application makes it, its idle limit left alone: a silent client stays
    // connected for the 10 s and is let go soon after.
    QCOMPARE(CliServer::kDefaultConnectionIdleMs, 10000);
    CliServer server;
    server.dispatcher()->registerPingRequestHandler([](const CliProtocol::PingRequest &) { return QJsonObject(); });
    QVERIFY(server.startServer(kName));
    RawFrameClient silent(LocalSocketName::path(kName));
    QVERIFY(silent.connected());
    QElapsedTimer clock;
    clock.start();
    // Closed only when the limit has passed (a coarse timer may fire up to 5 % early) ...
    QVERIFY(QTest::qWaitFor([&] { return clock.elapsed() >= 9000; }, 10000));
    RawFrameClient probe(LocalSocketName::path(kName));
    QVERIFY(probe.connected());
    QCOMPARE(exchange(probe, RawFrameClient::frame(R"({"type":"request","action":"ping"})")).value("success"),
             QJsonValue(true));
    QVERIFY2(silent.isConnected(), qPrintable(QString::number(clock.elapsed())));
    // ... and then at once.
    QVERIFY(silent.closedByPeer());
    QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
}

void tst_CliServer::bufferedBytesAreBounded()
{
    CliServer server;
    server.dispatcher()->registerPingRequestHandler([](const CliProtocol::PingRequest &) { return QJsonObject(); });
    QVERIFY(server.startServer(kName));
    // Frames under the size limit, never finished: together they pass the budget, and the
    // connection that passes it is closed.
    const qint64 part = 12 * 1024 * 1024;
    QByteArray header(4, '\0');
    qToBigEndian<quint32>(quint32(CliProtocol::kMaxFrameBytes), header.data());
    const QByteArray partial = header + QByteArray(part, ' ');
    std::vector<std::unique_ptr<RawFrameClient>> greedy;
    for (int i = 0; i < 2; ++i) {
        greedy.push_back(std::make_unique<RawFrameClient>(LocalSocketName::path(kName)));
        QVERIFY(greedy.back()->connected());
        greedy.back()->send(partial);
        QTRY_VERIFY(greedy.back()->socket().bytesToWrite() == 0);
    }
    RawFrameClient third(LocalSocketName::path(kName));
    QVERIFY(third.connected());
    QTest::ignoreMessage(QtWarningMsg, "CliServer: Too much data pending. Closing the connection.");
    third.send(partial);
    // The client may still be writing when it is closed, so its copy of the error answer can be lost.
    QVERIFY(third.closedByPeer());
    for (auto &client : greedy)
        QCOMPARE(client->socket().state(), QLocalSocket::ConnectedState);
    RawFrameClient small(LocalSocketName::path(kName));
    QVERIFY(small.connected());
    QCOMPARE(exchange(small, RawFrameClient::frame(R"({"type":"request","action":"ping"})")).value("success"),
             QJsonValue(true));
}

void tst_CliServer::privateFolderWithoutRuntime()
{
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });
    const QString folder = temp.filePath(QStringLiteral("tavelo-%1").arg(::geteuid()));
    {
        CliServer server;
        QVERIFY(server.startServer(kName));
        QCOMPARE(server.fullServerName(), folder + QLatin1Char('/') + kName);
    }
    // A folder others may use is not listened in.
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0775), 0);
    CliServer server;
    // That the sockets are off is told once a process.
    static bool told = false;
    if (!std::exchange(told, true))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Local sockets are off")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CliServer: Failed to listen on")));
    QVERIFY(!server.startServer(kName));
    QVERIFY(!server.isListening());
}

// tstudio-cli names CliProtocol::applicationRequestActions() to a user whose request was unknown:
// the application must answer exactly those.
void tst_CliServer::listedRequestsAreTheAnsweredOnes()
{
    CliManager manager;
    QVERIFY(manager.startServer(kName));
    CliCommandDispatcher *dispatcher = manager.server()->dispatcher();
    const QStringList listed = CliProtocol::applicationRequestActions();
    const QStringList actions{CliProtocol::pingAction(),       CliProtocol::hookFiredAction(),
                              CliProtocol::aiProjectsAction(), CliProtocol::aiSessionsAction(),
                              CliProtocol::aiActionAction(),   CliProtocol::aiHooksStatusAction()};
    for (const QString &action : actions) {
        const QString error = dispatcher->dispatch("request", action, {}, {}).value("error").toString();
        QVERIFY2((error == CliProtocol::unknownCommandError(action)) != listed.contains(action),
                 qPrintable(action + ": " + error));
    }
}

void tst_CliServer::dispatcherRegistrations()
{
    CliCommandDispatcher dispatcher;
    QStringList ran;
    dispatcher.registerPingRequestHandler([&](const CliProtocol::PingRequest &) {
        ran << "first";
        return QJsonObject();
    });
    dispatcher.registerPingRequestHandler([&](const CliProtocol::PingRequest &) {
        ran << "second";
        return QJsonObject{{"n", 2}};
    });
    QVERIFY(dispatcher.hasHandler("ping"));
    QCOMPARE(dispatcher.dispatch("request", "ping", {}, {}), QJsonObject({{"n", 2}}));
    QCOMPARE(ran, QStringList{"second"});
    dispatcher.registerAiSessionsHandler({});
    QCOMPARE(dispatcher.dispatch("request", "ai-sessions", obj(R"({"agent_id":"codex"})"), {}), QJsonObject());
    QCOMPARE(dispatcher.dispatch("event", "ai-sessions", {}, {}), obj(R"({"received":true})"));

    QList<CliProtocol::HookFiredEvent> events;
    dispatcher.registerHookFiredHandler([&](const CliProtocol::HookFiredEvent &e) { events << e; });
    QSignalSpy dispatched(&dispatcher, &CliCommandDispatcher::eventDispatched);
    QCOMPARE(dispatcher.dispatch("event", "hook-fired", obj(R"({"agent":"a"})"), "1"), obj(R"({"received":true})"));
    QCOMPARE(dispatcher.dispatch("event", "hook-fired", obj(R"({"agent":"b"})"), "2"), obj(R"({"received":true})"));
    QVERIFY(events.isEmpty()); // nothing runs inside dispatch
    QTRY_COMPARE(dispatched.size(), 2);
    QCOMPARE(events.size(), 2);
    QCOMPARE(events.at(0).agentId, QStringLiteral("a"));
    QCOMPARE(events.at(1).requestId, QStringLiteral("2"));
    QCOMPARE(dispatched.at(0).at(1).toJsonObject(), obj(R"({"agent":"a"})"));
}

void tst_CliServer::catalogueOnAFixtureHome()
{
    QTemporaryDir home;
    const QString session = home.filePath(".claude/projects/-work-demo/abc.jsonl");
    QDir().mkpath(QFileInfo(session).path());
    QFile file(session);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"type":"user","sessionId":"s-1","cwd":"/work/demo","message":{"content":"fix the build"}})" "\n");
    file.close();
    CliManager manager;
    QVERIFY(manager.startServer(kName));
    RawFrameClient client(LocalSocketName::path(kName));
    QVERIFY(client.connected());
    const QJsonObject request{{"type", "request"}, {"action", "ai-sessions"}, {"requestId", "s"},
                              {"params", QJsonObject{{"agent_id", "claude-code"}, {"home", home.path()}}}};
    const QJsonObject reply = exchange(client, RawFrameClient::frame(QJsonDocument(request).toJson(QJsonDocument::Compact)));
    QCOMPARE(reply.value("success"), QJsonValue(true));
    const QJsonArray sessions = reply.value("data").toObject().value("sessions").toArray();
    QCOMPARE(sessions.size(), 1);
    QCOMPARE(sessions.at(0).toObject().value("session_id").toString(), QStringLiteral("s-1"));
    QCOMPARE(sessions.at(0).toObject().value("title").toString(), QStringLiteral("fix the build"));
}

QTEST_GUILESS_MAIN(tst_CliServer)
#include "tst_cliserver.moc"
