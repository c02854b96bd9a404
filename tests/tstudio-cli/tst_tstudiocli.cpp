#include "foreignuserserver.h"
#include "rawframeclient.h"

#include <localsocketname.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <functional>
#include <testpeer.h>

namespace {

const QString kCli = QStringLiteral(TAVELO_CLI_PATH);

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QByteArray frameOf(const QJsonObject &object)
{
    return RawFrameClient::frame(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool writeText(const QString &path, const QByteArray &text, bool executable = false)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return false;
    file.close();
    if (executable)
        file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

// Plays the desktop application's command-line server: records every frame it receives and
// answers each with whatever the test asks for (raw bytes, so broken answers can be sent too).
class FrameServer
{
public:
    std::function<QByteArray(const QJsonObject &)> answer;
    QList<QJsonObject> received;

    bool listen()
    {
        QLocalServer::removeServer(LocalSocketName::path(QStringLiteral("tavelostudio_cli")));
        QObject::connect(&m_server, &QLocalServer::newConnection, &m_server, [this] {
            while (QLocalSocket *socket = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    while (buffer->size() >= 4) {
                        const quint32 n = qFromBigEndian<quint32>(buffer->constData());
                        if (quint32(buffer->size()) < 4 + n)
                            return;
                        const QJsonObject message = QJsonDocument::fromJson(buffer->mid(4, n)).object();
                        buffer->remove(0, 4 + n);
                        received.append(message);
                        if (answer) {
                            socket->write(answer(message));
                            socket->flush();
                        }
                    }
                });
                QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(LocalSocketName::path(QStringLiteral("tavelostudio_cli")));
    }
    void close() { m_server.close(); }

    QList<QJsonObject> hookEvents() const
    {
        QList<QJsonObject> events;
        for (const QJsonObject &m : received) {
            if (m.value(QStringLiteral("action")).toString() == QLatin1String("hook-fired"))
                events << m.value(QStringLiteral("params")).toObject();
        }
        return events;
    }

private:
    QLocalServer m_server;
};

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class tst_TstudioCli : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void frontEnd_data();
    void frontEnd();
    void stdinInDelayedChunks();
    void hookModeThroughRelay_data();
    void hookModeThroughRelay();
    void relayAnswersFramesWithoutBlocking();
    void relayStopDeliversWhatItAcked();
    void socketsOfOthersAreAvoided();
    void liveRelayKeepsItsLock();
    void agentActions();
    void cleanupKeepsWhatHooksUse();
    void crashedRelayIsReplaced();
    void handoffToNewestCopy();
    void installerHooksRunFromAQuotedFolder();
    void hookCommandsSayWhy();

private:
    // Runs the program to its end while this thread's event loop serves the frame server.
    Run run(const QStringList &arguments, const QByteArray &input = QByteArray(), const QString &program = kCli);
    void stopRelay();

    QTemporaryDir m_runtime;
    QTemporaryDir m_home;
    FrameServer *m_server = nullptr;
};

void tst_TstudioCli::initTestCase()
{
    QVERIFY(m_runtime.isValid() && m_home.isValid());
    // Both the program and this test resolve the sockets and the relay lock here.
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    qputenv("HOME", m_home.path().toUtf8());
}

void tst_TstudioCli::cleanupTestCase()
{
    stopRelay();
}

void tst_TstudioCli::init()
{
    m_server = new FrameServer;
}

void tst_TstudioCli::cleanup()
{
    delete m_server;
    m_server = nullptr;
}

Run tst_TstudioCli::run(const QStringList &arguments, const QByteArray &input, const QString &program)
{
    QProcess process;
    process.start(program, arguments);
    Run result;
    if (!process.waitForStarted(10000))
        return result;
    if (!input.isNull())
        process.write(input);
    process.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    while (process.state() != QProcess::NotRunning && timer.elapsed() < 60000)
        QTest::qWait(10);
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

void tst_TstudioCli::stopRelay()
{
    QProcess::execute(kCli, {QStringLiteral("--singleton-stop")});
    // A relay lets go of its lock as it ends; the next one may start only after that.
    const QString lock = LocalSocketName::path(QStringLiteral("tstudio_cli_singleton.lock"));
    QElapsedTimer timer;
    timer.start();
    while (QFileInfo::exists(lock) && timer.elapsed() < 10000)
        QTest::qWait(20);
}

void tst_TstudioCli::frontEnd_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    // "ack", "ok", "ok-nodata", "fail", "unknown" (the application's text for a request it has no
    // handler for), "unknown-other" (that text for another action), "huge", "none", "absent", or
    // "bridge-off" (the application runs, its command-line server does not)
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("stdoutText");
    QTest::addColumn<QString>("stderrText");
    QTest::addColumn<QJsonObject>("sent");

    const QByteArray none;
    QTest::newRow("no arguments") << QStringList() << none << s("ack") << 3 << s("") << s("Usage: tstudio-cli") << QJsonObject();
    QTest::newRow("command words are case-sensitive") << QStringList{"AI-PROJECTS"} << none << s("ack") << 3 << s("")
                                                      << s("Usage:") << QJsonObject();
    QTest::newRow("bad type") << QStringList{"notice", "ping"} << none << s("ack") << 3 << s("")
                              << s("Error: type must be 'event' or 'request', got 'notice'\n'notice' is no command "
                                   "either. Commands: node, install-ai-hooks, uninstall-ai-hooks, update, cleanup, "
                                   "ai-projects, ai-actions, ai-action, ai-sessions, event, request.\n")
                              << QJsonObject();
    // A refusal says what was refused and what is accepted; asking for help gets the usage alone.
    QTest::newRow("unknown command") << QStringList{"get-devices"} << none << s("ack") << 3 << s("")
        << s("Error: unknown command 'get-devices'. Commands: node, install-ai-hooks, uninstall-ai-hooks, update, "
             "cleanup, ai-projects, ai-actions, ai-action, ai-sessions, event, request.\nUsage: tstudio-cli")
        << QJsonObject();
    QTest::newRow("request without action") << QStringList{"request"} << none << s("ack") << 3 << s("")
        << s("Error: 'request' needs an action: tstudio-cli request <action> [--key value ...]\nUsage:") << QJsonObject();
    QTest::newRow("help is the usage") << QStringList{"--help"} << none << s("ack") << 3 << s("")
        << s("\nExit codes: 0=success, 1=not running, 2=request failed, 3=invalid args\n") << QJsonObject();
    QTest::newRow("ai-projects unsupported agent keeps its answer and says why")
        << QStringList{"ai-projects", "--agent", "gemini"} << none << s("absent") << 0
        << s("{\"agent_id\":\"gemini\",\"error\":\"Unsupported agent.\",\"projects\":[]}\n")
        << s("Error: Unsupported agent. Supported agents: claude-code, codex.\n") << QJsonObject();
    QTest::newRow("ai-action unknown action lists the actions")
        << QStringList{"ai-action", "--agent", "codex", "--action", "launch"} << none << s("absent") << 3 << s("")
        << s("Error: ai-action requires a supported --action. Supported actions: approve, reject, always-allow, "
             "auto-approve-permissions, focus-terminal, select-option, submit-multiselect, switch-session, "
             "collapse-panel, open-model, previous-item, next-item.\n")
        << QJsonObject();
    QTest::newRow("ai-action without a template shows the file's shape")
        << QStringList{"ai-action", "--agent", "codex", "--action", "approve", "--dry-run"} << none << s("absent") << 3
        << s("")
        << s("Error: No action command configured for 'codex/approve'. Provide --config with a command template. The "
             "file is read as {\"agents\":{\"codex\":{\"actions\":{\"approve\":{\"program\":\"...\",\"args\":[\"...\"]}}}}}; a "
             "template may use {agent}, {action} and any --key as {key}.\n")
        << QJsonObject();
    QTest::newRow("request answered") << QStringList{"request", "ping"} << none << s("ok") << 0 << s("{\"message\":\"pong\"}\n")
                                      << s("") << QJsonObject{{"type", "request"}, {"action", "ping"}, {"params", QJsonObject()}};
    QTest::newRow("success without data prints {}") << QStringList{"request", "x"} << none << s("ok-nodata") << 0 << s("{}\n")
                                                    << s("") << QJsonObject();
    QTest::newRow("request failed") << QStringList{"request", "nope"} << none << s("fail") << 2 << s("") << s("Error: refused\n")
                                    << QJsonObject();
    // The application sends its bare text; the user is also told what to ask for.
    QTest::newRow("unknown request lists the application's requests")
        << QStringList{"request", "status"} << none << s("unknown") << 2 << s("")
        << s("Error: Unknown command: 'status'. Requests: ai-projects, ai-sessions, ping.\n") << QJsonObject();
    QTest::newRow("another error text is printed as it came")
        << QStringList{"request", "status"} << none << s("unknown-other") << 2 << s("")
        << s("Error: Unknown command: 'ping'\n") << QJsonObject();
    QTest::newRow("event acknowledged, dangling key dropped")
        << QStringList{"event", "ping", "--a", "1", "--b"} << none << s("ack") << 0 << s("") << s("")
        << QJsonObject{{"type", "event"}, {"action", "ping"}, {"params", QJsonObject{{"a", "1"}}}};
    QTest::newRow("event answered by a response") << QStringList{"event", "ping"} << none << s("ok") << 1 << s("")
                                                  << s("Error: No acknowledgment received.") << QJsonObject();
    QTest::newRow("application not running") << QStringList{"request", "ping"} << none << s("absent") << 1 << s("")
                                             << s("Error: Tavelo Studio is not running.") << QJsonObject();
    QTest::newRow("application running with the bridge off")
        << QStringList{"request", "ping"} << none << s("bridge-off") << 1 << s("")
        << s("Error: Tavelo Studio is running, but its command-line bridge is off. Start TaveloDeck with --agent-hook, "
             "or turn on Agent sync in TaveloDeck's settings (shown there for a Turnlet or NQ705 dial only).")
        << QJsonObject();
    QTest::newRow("4 GiB frame length is refused at once")
        << QStringList{"request", "ping"} << none << s("huge") << 1 << s("")
        << s("Error: Failed to read response from Tavelo Studio.") << QJsonObject();
    // "request" names its own parameters: --agent and --stdin are not switches here.
    QTest::newRow("generic path before hook mode and stdin")
        << QStringList{"request", "ai-projects", "--agent", "codex", "--stdin"} << none << s("ok") << 0
        << s("{\"message\":\"pong\"}\n") << s("")
        << QJsonObject{{"type", "request"}, {"action", "ai-projects"}, {"params", QJsonObject{{"agent", "codex"}}}};
    QTest::newRow("stdin wins over --agent")
        << QStringList{"--agent", "x", "--stdin"} << QByteArray(R"({"type":"event","action":"from-stdin"})") << s("ack")
        << 0 << s("") << s("") << QJsonObject{{"type", "event"}, {"action", "from-stdin"}};
    QTest::newRow("stdin not JSON") << QStringList{"--stdin"} << QByteArray("{nope") << s("ack") << 3 << s("")
                                    << s("Error: Invalid JSON from stdin:") << QJsonObject();
    QTest::newRow("install option without value") << QStringList{"install-ai-hooks", "--hook-path"} << none << s("absent")
        << 3 << s("") << s("Error: install-ai-hooks only supports --check, --dry-run, --agent, and --hook-path.")
        << QJsonObject();
    QTest::newRow("uninstall unknown option") << QStringList{"uninstall-ai-hooks", "--force"} << none << s("absent") << 3
        << s("") << s("Error: uninstall-ai-hooks only supports --agent, --all, --dry-run, and --json.") << QJsonObject();
    QTest::newRow("cleanup bare word") << QStringList{"cleanup", "now"} << none << s("absent") << 3 << s("")
        << s("Error: cleanup only supports --check.") << QJsonObject();
    QTest::newRow("node without script") << QStringList{"node"} << none << s("absent") << 3 << s("")
        << s("Error: node subcommand requires a script path.") << QJsonObject();
    QTest::newRow("ai-sessions without project") << QStringList{"ai-sessions", "--agent", "codex"} << none << s("absent")
        << 3 << s("") << s("Error: ai-sessions requires --agent and --project.") << QJsonObject();
    QTest::newRow("ai-action unsupported agent") << QStringList{"ai-action", "--agent", "Gemini", "--action", "approve"}
        << none << s("absent") << 3 << s("")
        << s("Error: Unsupported AI agent 'gemini'. Supported agents: claude-code, codex.") << QJsonObject();
    QTest::newRow("stdin without type") << QStringList{"--stdin"} << QByteArray(R"({"action":"x"})") << s("ack") << 3 << s("")
                                        << s("Error: JSON message must contain 'type' and 'action' fields") << QJsonObject();
}

void tst_TstudioCli::frontEnd()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, answer);
    QFETCH(int, exitCode);
    QFETCH(QString, stdoutText);
    QFETCH(QString, stderrText);
    QFETCH(QJsonObject, sent);

    m_server->answer = [answer](const QJsonObject &message) -> QByteArray {
        if (answer == QLatin1String("ack"))
            return frameOf({{"type", "ack"}, {"received", true}});
        if (answer == QLatin1String("ok"))
            return frameOf({{"type", "response"}, {"success", true}, {"data", QJsonObject{{"message", "pong"}}}});
        if (answer == QLatin1String("ok-nodata"))
            return frameOf({{"type", "response"}, {"success", true}});
        if (answer == QLatin1String("fail"))
            return frameOf({{"type", "response"}, {"success", false}, {"error", "refused"}});
        if (answer == QLatin1String("unknown"))
            return frameOf({{"type", "response"},
                            {"success", false},
                            {"error", QStringLiteral("Unknown command: '%1'").arg(message.value("action").toString())}});
        if (answer == QLatin1String("unknown-other"))
            return frameOf({{"type", "response"}, {"success", false}, {"error", "Unknown command: 'ping'"}});
        if (answer == QLatin1String("huge"))
            return QByteArray("\xff\xff\xff\xff{", 5);
        return QByteArray();
    };
    QLocalServer presence;
    if (answer == QLatin1String("bridge-off"))
        QVERIFY(presence.listen(LocalSocketName::singleInstancePath(LocalSocketName::applicationInstanceId())));
    else if (answer != QLatin1String("absent"))
        QVERIFY(m_server->listen());

    QElapsedTimer timer;
    timer.start();
    const Run result = run(arguments, input);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.out, stdoutText);
    QVERIFY2(result.err.contains(stderrText), qPrintable(result.err));
    if (answer == QLatin1String("huge"))
        QVERIFY2(timer.elapsed() < 4500, "a frame above the limit must fail without waiting for its bytes");
    if (!sent.isEmpty()) {
        QCOMPARE(m_server->received.size(), 1);
        QCOMPARE(m_server->received.first(), sent);
    }
}

void tst_TstudioCli::stdinInDelayedChunks()
{
    m_server->answer = [](const QJsonObject &) { return frameOf({{"type", "ack"}, {"received", true}}); };
    QVERIFY(m_server->listen());
    // Larger than one read block, and written in pieces with pauses, as a slow pipe delivers it.
    const QString filler(9000, QLatin1Char('x'));
    const QByteArray message = QJsonDocument(QJsonObject{{"type", "event"}, {"action", "chunked"},
                                                         {"params", QJsonObject{{"filler", filler}}}})
                                   .toJson(QJsonDocument::Compact);
    QProcess process;
    process.start(kCli, {QStringLiteral("--stdin")});
    QVERIFY(process.waitForStarted(10000));
    for (int offset = 0; offset < message.size(); offset += 3000) {
        process.write(message.mid(offset, 3000));
        QTest::qWait(200);
    }
    process.closeWriteChannel();
    QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 20000);
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(m_server->received.size(), 1);
    QCOMPARE(m_server->received.first().value("params").toObject().value("filler").toString(), filler);
}

void tst_TstudioCli::hookModeThroughRelay_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("state"); // empty: nothing is sent
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QJsonObject>("expected"); // further params that must be present

    QTest::newRow("codex Stop, empty payload") << QStringList{"--agent", "codex", "--event", "Stop"} << QByteArray()
                                               << s("attention") << s("{}") << QJsonObject{{"session_id", "default"}};
    QTest::newRow("gemini BeforeTool, joined options")
        << QStringList{"--agent=gemini-cli", "--event=BeforeTool"} << QByteArray("{}") << s("working")
        << s("{\"decision\":\"allow\"}") << QJsonObject();
    QTest::newRow("payload event name wins")
        << QStringList{"--agent", "claude-code", "--event", "Stop"}
        << QByteArray(R"({"hook_event_name":"PermissionRequest","session_id":"s1","cwd":"/w"})") << s("notification")
        << s("{}") << QJsonObject{{"event", "PermissionRequest"}, {"session_id", "s1"}, {"cwd", "/w"}};
    QTest::newRow("codex permission request") << QStringList{"--agent", "codex", "--event", "PreToolUse"}
                                              << QByteArray(R"({"tool_name":"Request_Permissions"})") << s("notification")
                                              << s("{}") << QJsonObject{{"permission_suspect", true}};
    QTest::newRow("subagent events send nothing") << QStringList{"--agent", "codex", "--event", "subagentstop"}
                                                  << QByteArray(R"({"state":"working"})") << s("") << s("{}") << QJsonObject();
    QTest::newRow("unknown agent with a payload state")
        << QStringList{"--agent", "someone", "--event", "X"} << QByteArray(R"({"state":"  working "})") << s("working")
        << s("{}") << QJsonObject();
    QTest::newRow("invalid payload counts as empty") << QStringList{"--agent", "codex", "--event", "SessionStart"}
                                                     << QByteArray("not json") << s("idle") << s("{}") << QJsonObject();
}

void tst_TstudioCli::hookModeThroughRelay()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, payload);
    QFETCH(QString, state);
    QFETCH(QString, answer);
    QFETCH(QJsonObject, expected);

    m_server->answer = [](const QJsonObject &) { return frameOf({{"type", "ack"}, {"received", true}}); };
    QVERIFY(m_server->listen());
    const Run result = run(arguments, payload.isNull() ? QByteArray("") : payload);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, answer + QLatin1Char('\n'));
    if (state.isEmpty()) {
        // The relay forwards in order: once a later marker arrives, the skipped one would have too.
        QCOMPARE(run({"--agent", "codex", "--event", "Stop"}, QByteArray("{\"session_id\":\"marker\"}")).exitCode, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!m_server->hookEvents().isEmpty(), 20000);
        QCOMPARE(m_server->hookEvents().size(), 1);
        QCOMPARE(m_server->hookEvents().first().value("session_id").toString(), QStringLiteral("marker"));
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hookEvents().size(), 1, 20000);
    const QJsonObject params = m_server->hookEvents().first();
    QCOMPARE(params.value("state").toString(), state);
    QCOMPARE(params.value("hook_source").toString(), QStringLiteral("tavelo-studio"));
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        QCOMPARE(params.value(it.key()), it.value());
    // The run started a relay, which stays to serve the next hooks.
    QTRY_VERIFY_WITH_TIMEOUT(
        [] {
            QLocalSocket relay;
            relay.connectToServer(LocalSocketName::path(QStringLiteral("tstudio_cli_singleton")));
            return relay.waitForConnected(500);
        }(),
        20000);
}

void tst_TstudioCli::relayAnswersFramesWithoutBlocking()
{
    stopRelay();
    m_server->answer = [](const QJsonObject &) { return frameOf({{"type", "ack"}, {"received", true}}); };
    QVERIFY(m_server->listen());
    QProcess relay;
    testpeer::endWithTest(relay);
    relay.start(kCli, {QStringLiteral("--singleton-server")});
    QVERIFY(relay.waitForStarted(10000));
    const QString path = LocalSocketName::path(QStringLiteral("tstudio_cli_singleton"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 10000);

    RawFrameClient client(path);
    QVERIFY(client.connected());
    client.send(RawFrameClient::frame("{nope"));
    QCOMPARE(client.next().value("error").toString(), QStringLiteral("Invalid JSON request."));
    client.sendJson(R"({"type":"request","action":"ai-actions","requestId":"r1"})");
    QJsonObject reply = client.next();
    QCOMPARE(reply.value("error").toString(), QStringLiteral("Unknown singleton request: 'ai-actions'."));
    QCOMPARE(reply.value("requestId").toString(), QStringLiteral("r1"));

    // A long agent action in progress must not hold up a hook's acknowledgement.
    const QString config = m_home.filePath(QStringLiteral("actions.json"));
    QVERIFY(writeText(config, R"({"agents":{"codex":{"actions":{"approve":{"program":"/bin/sleep","args":["3"]}}}}})"));
    RawFrameClient action(path);
    QVERIFY(action.connected());
    action.send(frameOf({{"type", "request"}, {"action", "ai-action"}, {"requestId", "a1"},
                         {"params", QJsonObject{{"agent_id", "codex"}, {"action", "approve"}, {"config", config},
                                                {"timeout_ms", 20000}}}}));
    QTest::qWait(300);
    RawFrameClient hook(path);
    QVERIFY(hook.connected());
    QElapsedTimer timer;
    timer.start();
    hook.sendJson(R"({"type":"event","action":"hook-fired","requestId":"h1","params":{"state":"idle"}})");
    reply = hook.next();
    QCOMPARE(reply.value("type").toString(), QStringLiteral("ack"));
    QCOMPARE(reply.value("requestId").toString(), QStringLiteral("h1"));
    QVERIFY2(timer.elapsed() < 2000, "the hook waited for the agent action");
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hookEvents().size(), 1, 10000);
    reply = action.next();
    QCOMPARE(reply.value("requestId").toString(), QStringLiteral("a1"));
    QCOMPARE(reply.value("data").toObject().value("success").toBool(), true);

    // The hook check runs as a child of the relay, through the bundled installer.
    client.send(frameOf({{"type", "request"}, {"action", "ai-hooks-status"}, {"requestId", "s1"},
                         {"params", QJsonObject{{"agent_ids", QJsonArray{"codex"}}}}}));
    reply = client.next();
    QCOMPARE(reply.value("requestId").toString(), QStringLiteral("s1"));
    QVERIFY2(reply.value("success").toBool(), qPrintable(reply.value("error").toString()));
    const QJsonArray results = reply.value("data").toObject().value("results").toArray();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().toObject().value("agentId").toString(), QStringLiteral("codex"));
    QCOMPARE(results.first().toObject().value("installed").toBool(), false);

    // A frame that announces 4 GiB is refused and its connection closed.
    RawFrameClient greedy(path);
    QVERIFY(greedy.connected());
    greedy.send(QByteArray("\xff\xff\xff\xff", 4));
    QCOMPARE(greedy.next().value("error").toString(), QStringLiteral("Frame too large."));
    QTRY_VERIFY_WITH_TIMEOUT(greedy.socket().state() == QLocalSocket::UnconnectedState, 10000);

    client.sendJson(R"({"type":"request","action":"singleton-stop"})");
    QCOMPARE(client.next().value("success").toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(relay.state(), QProcess::NotRunning, 10000);
    QCOMPARE(relay.exitCode(), 0);
}

void tst_TstudioCli::relayStopDeliversWhatItAcked()
{
    stopRelay();
    m_server->answer = [](const QJsonObject &) { return frameOf({{"type", "ack"}, {"received", true}}); };
    QVERIFY(m_server->listen());
    QProcess relay;
    testpeer::endWithTest(relay);
    relay.start(kCli, {QStringLiteral("--singleton-server")});
    QVERIFY(relay.waitForStarted(10000));
    const QString path = LocalSocketName::path(QStringLiteral("tstudio_cli_singleton"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), 10000);

    // Five events, the stop and one more event in one write: the relay reads them in one go,
    // so the stop comes while the forwards are still queued.
    RawFrameClient client(path);
    QVERIFY(client.connected());
    QByteArray burst;
    for (int i = 0; i < 5; ++i)
        burst += frameOf({{"type", "event"}, {"action", "hook-fired"}, {"requestId", QStringLiteral("e%1").arg(i)},
                          {"params", QJsonObject{{"session_id", QStringLiteral("s%1").arg(i)}}}});
    burst += frameOf({{"type", "request"}, {"action", "singleton-stop"}, {"requestId", "stop"}});
    burst += frameOf({{"type", "event"}, {"action", "hook-fired"}, {"requestId", "late"},
                      {"params", QJsonObject{{"session_id", "late"}}}});
    client.send(burst);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(client.next().value("type").toString(), QStringLiteral("ack"));
    QCOMPARE(client.next().value("success").toBool(), true);
    // What arrives after the stop is refused, not acked and dropped.
    const QJsonObject late = client.next();
    QCOMPARE(late.value("type").toString(), QStringLiteral("response"));
    QCOMPARE(late.value("requestId").toString(), QStringLiteral("late"));
    QCOMPARE(late.value("success").toBool(), false);

    QTRY_COMPARE_WITH_TIMEOUT(relay.state(), QProcess::NotRunning, 10000);
    QCOMPARE(relay.exitCode(), 0);
    const QList<QJsonObject> events = m_server->hookEvents();
    QCOMPARE(events.size(), 5);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(events.at(i).value("session_id").toString(), QStringLiteral("s%1").arg(i));
}

void tst_TstudioCli::socketsOfOthersAreAvoided()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", runtime);
        if (tmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpdir);
    });

    // A server of another user on the application's name gets nothing.
    if (::geteuid() == 0) {
        QTemporaryDir open;
        QVERIFY(ForeignUserServer::makeOpenFolder(open.path()));
        ForeignUserServer stranger;
        QVERIFY(stranger.start(open.filePath(QStringLiteral("tavelostudio_cli"))));
        qputenv("XDG_RUNTIME_DIR", open.path().toUtf8());
        const Run result = run({"event", "hook-fired", "--cwd", "/secret"});
        QCOMPARE(result.exitCode, 1);
        QVERIFY2(result.err.contains(QStringLiteral("Error: Tavelo Studio is not running.")), qPrintable(result.err));
        QCOMPARE(stranger.received(), 0);
    }

    // Without a runtime folder both ends meet in the user's private folder; once that folder is
    // open to others the program keeps away from it.
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", temp.path().toUtf8());
    m_server->answer = [](const QJsonObject &) {
        return frameOf({{"type", "response"}, {"success", true}, {"data", QJsonObject{{"message", "pong"}}}});
    };
    QVERIFY(m_server->listen());
    const QString folder = temp.filePath(QStringLiteral("tavelo-%1").arg(::geteuid()));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/tavelostudio_cli")));
    Run result = run({"request", "ping"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, s("{\"message\":\"pong\"}\n"));
    QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    result = run({"request", "ping"});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(QStringLiteral("Local sockets are off")), qPrintable(result.err));
    QCOMPARE(m_server->received.size(), 1);
    m_server->close();
}

void tst_TstudioCli::liveRelayKeepsItsLock()
{
    stopRelay();
    QProcess first;
    first.start(kCli, {QStringLiteral("--singleton-server")});
    QVERIFY(first.waitForStarted(10000));
    const QString lock = LocalSocketName::path(QStringLiteral("tstudio_cli_singleton.lock"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(LocalSocketName::path(QStringLiteral("tstudio_cli_singleton"))), 10000);
    // An old lock of a live relay is still its lock.
    {
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    const QString owner = readText(lock).section(QLatin1Char('\n'), 0, 0);
    QCOMPARE(owner.toLongLong(), first.processId());
    QCOMPARE(QProcess::execute(kCli, {QStringLiteral("--singleton-server")}), 0);
    QCOMPARE(readText(lock).section(QLatin1Char('\n'), 0, 0), owner);
    QCOMPARE(first.state(), QProcess::Running);
    QCOMPARE(QProcess::execute(kCli, {QStringLiteral("--singleton-stop")}), 0);
    QTRY_COMPARE_WITH_TIMEOUT(first.state(), QProcess::NotRunning, 10000);
}

void tst_TstudioCli::agentActions()
{
    const QString config = m_home.filePath(QStringLiteral("ui-actions.json"));
    QVERIFY(writeText(config, R"({"agents":{"claude":{"actions":{"select-option":{"program":"/bin/sh",)"
                                R"("args":["-c","echo {agent} {action} {value} {option}; exit 1"]}}}}})"));
    // A dry run shows the expanded command; a placeholder without a parameter stays as written.
    Run result = run({"ai-action", "--agent", "Claude", "--action", "Choose", "--option", "2", "--config", config,
                      "--dry-run", "--timeout-ms", "0"});
    QCOMPARE(result.exitCode, 0);
    QJsonObject plan = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(plan.value("type").toString(), QStringLiteral("ai-action-plan"));
    QCOMPARE(plan.value("timeout_ms").toInt(), 5000);
    QCOMPARE(plan.value("arguments").toArray().last().toString(),
             QStringLiteral("echo claude-code select-option {value} 2; exit 1"));
    // The command's failure is the request's failure.
    result = run({"ai-action", "--agent", "claude-code", "--action", "select", "--option", "2", "--config", config});
    QCOMPARE(result.exitCode, 2);
    const QJsonObject outcome = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(outcome.value("success").toBool(), false);
    QCOMPARE(outcome.value("exit_code").toInt(), 1);
    QCOMPARE(outcome.value("exit_status").toString(), QStringLiteral("normal"));
    QCOMPARE(outcome.value("stdout").toString(), QStringLiteral("claude-code select-option {value} 2\n"));
}

void tst_TstudioCli::cleanupKeepsWhatHooksUse()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        QSKIP("node is not installed");
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QString latest = tree.filePath(QStringLiteral("bin/3.0.0/tstudio-cli"));
    QVERIFY(QDir().mkpath(QFileInfo(latest).absolutePath()));
    QVERIFY(QFile::copy(kCli, latest));
    QVERIFY(QDir().mkpath(tree.filePath(QStringLiteral("installers"))));
    QVERIFY(QFile::copy(QStringLiteral(TAVELO_INSTALLER_PATH), tree.filePath(QStringLiteral("installers/install.js"))));
    QVERIFY(writeText(tree.filePath(QStringLiteral("manifest.json")), R"({"latest":"3.0.0"})"));
    const QDateTime old = QDateTime::currentDateTime().addDays(-10);
    for (const char *version : {"1.0.0", "1.5.0", "2.0.0"}) {
        const QString exe = tree.filePath(QStringLiteral("bin/%1/tstudio-cli").arg(QLatin1String(version)));
        QVERIFY(writeText(exe, "#!/bin/sh\n", true));
        QFile file(exe);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // The user's hooks still call 1.0.0; nothing calls 1.5.0.
    QTemporaryDir home;
    const QString hook = tree.filePath(QStringLiteral("bin/1.0.0/tstudio-cli"));
    for (const char *agent : {".claude/settings.json", ".codex/hooks.json"}) {
        const QJsonObject settings{{"hooks", QJsonObject{{"Stop", QJsonArray{QJsonObject{{"hooks", QJsonArray{QJsonObject{
            {"type", "command"}, {"command", "'" + hook + "' --agent x --event Stop"}}}}}}}}}};
        QVERIFY(writeText(home.filePath(QLatin1String(agent)), QJsonDocument(settings).toJson()));
    }
    qputenv("HOME", home.path().toUtf8());
    Run result = run({QStringLiteral("cleanup"), QStringLiteral("--check")}, QByteArray(""), latest);
    QCOMPARE(result.exitCode, 0);
    QJsonObject report = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(report.value("candidates").toArray(), QJsonArray{QStringLiteral("1.5.0")});
    QVERIFY(QFileInfo::exists(tree.filePath(QStringLiteral("bin/1.5.0"))));
    result = run({QStringLiteral("cleanup")}, QByteArray(""), latest);
    QCOMPARE(result.exitCode, 0);
    report = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(report.value("removed").toArray(), QJsonArray{QStringLiteral("1.5.0")});
    QVERIFY(!QFileInfo::exists(tree.filePath(QStringLiteral("bin/1.5.0"))));
    QVERIFY(QFileInfo::exists(hook));

    // An inspection that fails removes nothing and is a failure.
    QVERIFY(writeText(tree.filePath(QStringLiteral("installers/install.js")), "process.exit(4);\n"));
    result = run({QStringLiteral("cleanup")}, QByteArray(""), latest);
    qputenv("HOME", m_home.path().toUtf8());
    QCOMPARE(result.exitCode, 1);
    report = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(report.value("ok").toBool(), false);
    QVERIFY(report.value("skippedReason").toString().startsWith(QStringLiteral("Failed to inspect Hook references")));
}

void tst_TstudioCli::crashedRelayIsReplaced()
{
    stopRelay();
    m_server->answer = [](const QJsonObject &) { return frameOf({{"type", "ack"}, {"received", true}}); };
    QVERIFY(m_server->listen());
    QProcess crashed;
    crashed.start(kCli, {QStringLiteral("--singleton-server")});
    QVERIFY(crashed.waitForStarted(10000));
    const QString socket = LocalSocketName::path(QStringLiteral("tstudio_cli_singleton"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);
    crashed.kill();
    QTRY_COMPARE_WITH_TIMEOUT(crashed.state(), QProcess::NotRunning, 10000);
    // Its socket name and lock are left behind; the next hook run still gets through a new relay.
    QVERIFY(QFileInfo::exists(socket));
    QVERIFY(QFileInfo::exists(LocalSocketName::path(QStringLiteral("tstudio_cli_singleton.lock"))));
    QCOMPARE(run({"--agent", "codex", "--event", "Stop"}, QByteArray("{}")).exitCode, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_server->hookEvents().size(), 1, 20000);
    // On a busy machine the new relay may come up after the hook gave up waiting and sent
    // directly; either way a relay is serving afterwards.
    bool stopped = false;
    QTRY_VERIFY_WITH_TIMEOUT(stopped = stopped || QProcess::execute(kCli, {QStringLiteral("--singleton-stop")}) == 0,
                             20000);
}

void tst_TstudioCli::handoffToNewestCopy()
{
    QTemporaryDir tree;
    QVERIFY(tree.isValid());
    const QString old = tree.filePath(QStringLiteral("bin/1.0.0/tstudio-cli"));
    const QString newest = tree.filePath(QStringLiteral("bin/2.0.0/tstudio-cli"));
    const QString record = tree.filePath(QStringLiteral("record"));
    QVERIFY(QDir().mkpath(QFileInfo(old).absolutePath()));
    QVERIFY(QFile::copy(kCli, old));
    QVERIFY(writeText(tree.filePath(QStringLiteral("manifest.json")), R"({"latest":"2.0.0"})"));
    // The newest copy records what it was given and answers with a code of its own.
    QVERIFY(writeText(newest,
                      QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.args'\ncat > '%1.stdin'\n"
                                     "printf '%s' \"$TSTUDIO_CLI_CLEANUP_PARENT_VERSION\" > '%1.parent'\n"
                                     "echo newest-output\necho newest-error >&2\nexit 7\n")
                          .arg(record)
                          .toUtf8(),
                      true));

    const QByteArray message = R"({"type":"request","action":"ping"})";
    Run result = run({QStringLiteral("--stdin")}, message, old);
    QCOMPARE(result.exitCode, 7);
    QCOMPARE(result.out, QStringLiteral("newest-output\n"));
    QVERIFY(result.err.contains(QStringLiteral("newest-error")));
    QCOMPARE(readText(record + ".args"), QStringLiteral("--stdin\n"));
    QCOMPARE(readText(record + ".stdin").toUtf8(), message);

    result = run({QStringLiteral("cleanup"), QStringLiteral("--check")}, QByteArray(""), old);
    QCOMPARE(result.exitCode, 7);
    QCOMPARE(readText(record + ".parent"), QStringLiteral("1.0.0"));

    // Hook mode stays in the copy the agent started: it answers at once, with its own payload;
    // the newest copy is only started as the relay.
    stopRelay();
    QFile::remove(record + ".args");
    result = run({QStringLiteral("--agent"), QStringLiteral("codex"), QStringLiteral("--event"), QStringLiteral("Stop")},
                 QByteArray("{}"), old);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, QStringLiteral("{}\n"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(record + ".args"), QStringLiteral("--singleton-server\n"), 10000);
}

void tst_TstudioCli::installerHooksRunFromAQuotedFolder()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        QSKIP("node is not installed");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".codex"))));
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".claude"))));
    const QString claudeSettings = home.filePath(QStringLiteral(".claude/settings.json"));
    const QByteArray broken = "{ \"theme\": \"dark\", ";
    QVERIFY(writeText(claudeSettings, broken));
    // The companion lives in a folder whose name would break an unquoted or double-quoted command.
    const QString folder = home.filePath(QStringLiteral("Tavelo Deck's $HOME `x`/bin/3.4.16"));
    const QString cli = folder + QStringLiteral("/tstudio-cli");
    const QString record = home.filePath(QStringLiteral("hook-args"));
    QVERIFY(writeText(cli, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n").arg(record).toUtf8(), true));

    auto runNode = [&](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        process.setProcessEnvironment(environment);
        process.start(node, QStringList{QStringLiteral(TAVELO_INSTALLER_PATH)} + arguments);
        process.waitForFinished(30000);
        return std::make_pair(process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()));
    };
    // An unreadable configuration is reported and left exactly as it was.
    auto [code, out] = runNode({QStringLiteral("--cli-bin"), cli});
    QCOMPARE(code, 1);
    QCOMPARE(readText(claudeSettings).toUtf8(), broken);
    QVERIFY(writeText(claudeSettings, R"({"theme":"dark","hooks":{"Stop":[{"hooks":[{"type":"command","command":"echo mine"}]}]}})"));
    std::tie(code, out) = runNode({QStringLiteral("--cli-bin"), cli});
    QCOMPARE(code, 0);

    const QJsonObject codex =
        QJsonDocument::fromJson(readText(home.filePath(QStringLiteral(".codex/hooks.json"))).toUtf8()).object();
    const QString command = codex.value("hooks").toObject().value("Stop").toArray().first().toObject()
                                .value("hooks").toArray().first().toObject().value("command").toString();
    QVERIFY(!command.isEmpty());
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
    QVERIFY(sh.waitForFinished(10000));
    QCOMPARE(sh.exitCode(), 0);
    QCOMPARE(readText(record), QStringLiteral("--agent\ncodex\n--event\nStop\n"));

    std::tie(code, out) = runNode({QStringLiteral("--check"), QStringLiteral("--cli-bin"), cli});
    QCOMPARE(code, 0);
    const QJsonObject report = QJsonDocument::fromJson(out.toUtf8()).object();
    QCOMPARE(report.value("ok").toBool(), true);
    for (const QJsonValue &value : report.value("results").toArray()) {
        const QJsonObject agent = value.toObject();
        QVERIFY2(agent.value("current").toBool(), qPrintable(agent.value("agentId").toString()));
        QCOMPARE(agent.value("referencedCliPaths").toArray(), QJsonArray{cli});
        QCOMPARE(agent.value("referencedCliVersions").toArray(), QJsonArray{QStringLiteral("3.4.16")});
    }

    std::tie(code, out) = runNode({QStringLiteral("--uninstall"), QStringLiteral("--json")});
    QCOMPARE(code, 0);
    QCOMPARE(QJsonDocument::fromJson(out.toUtf8()).object().value("ok").toBool(), true);
    // The user's own hook stays.
    const QJsonObject claude = QJsonDocument::fromJson(readText(claudeSettings).toUtf8()).object();
    QCOMPARE(claude.value("theme").toString(), QStringLiteral("dark"));
    QCOMPARE(claude.value("hooks").toObject().keys(), QStringList{QStringLiteral("Stop")});
}

// The hook commands as a user runs them in a fresh home: a skipped agent says why, an unknown one
// is refused with the agents that are accepted and the exit code of invalid arguments.
void tst_TstudioCli::hookCommandsSayWhy()
{
    if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
        QSKIP("node is not installed");
    QTemporaryDir home;
    QVERIFY(home.isValid());
    auto runIn = [&home](const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        process.setProcessEnvironment(environment);
        process.start(kCli, arguments);
        process.waitForFinished(60000);
        return Run{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
    };
    Run result = runIn({"install-ai-hooks", "--agent", "codex"});
    QCOMPARE(result.exitCode, 0);
    const QJsonObject codex =
        QJsonDocument::fromJson(result.out.toUtf8()).object().value("results").toArray().first().toObject();
    QCOMPARE(codex.value("skipped").toBool(), true);
    QCOMPARE(codex.value("reason").toString(),
             QStringLiteral("Codex is not installed here: no folder %1").arg(home.filePath(QStringLiteral(".codex"))));
    QVERIFY2(result.err.contains(QStringLiteral("codex: skipped, Codex is not installed here")), qPrintable(result.err));

    result = runIn({"uninstall-ai-hooks", "--agent", "gemini"});
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains(QStringLiteral("unsupported agent(s): gemini. Supported agents: claude-code, codex.")),
             qPrintable(result.err));
    result = runIn({"install-ai-hooks", "--agent", "gemini"});
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains(QStringLiteral("Supported agents: claude-code, codex.")), qPrintable(result.err));

    result = runIn({"uninstall-ai-hooks", "--agent", "codex"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
             QStringLiteral("codex: nothing removed, no hook configuration at %1\n")
                 .arg(home.filePath(QStringLiteral(".codex/hooks.json"))));
}

QTEST_GUILESS_MAIN(tst_TstudioCli)
#include "tst_tstudiocli.moc"
