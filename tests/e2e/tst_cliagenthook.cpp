#include "deckappfixture.h"

#include <cliprotocolclient.h>
#include <cliprotocoltypes.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QtTest>

using e2e::DeckAppFixture;
using namespace CliProtocol;

namespace {
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}
} // namespace

// The desktop application started with "--agent-hook" serves the command-line bridge at once:
// requests are answered through the protocol library's own client, and a hook event reaches a
// Node.js plug-in that subscribed to the agent's state.
class tst_CliAgentHook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pingIsAnswered();
    void unknownActionFails();
    void hookEventReachesSubscribedPlugin();

private:
    // The exchange runs here while the application is another process, so blocking is fine.
    bool send(const QJsonObject &message, QJsonObject *reply, int timeoutMs = 5000);
    DeckAppFixture m_fixture;
    QString m_plugin;
    QString m_socket;
    bool m_passed = true;
};

void tst_CliAgentHook::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    m_plugin = m_fixture.dataRoot() + QStringLiteral("Plugins/agentstate.taveloPlugin/");
    QVERIFY(QDir().mkpath(m_plugin));
    for (const QString &file : {QStringLiteral("manifest.json"), QStringLiteral("main.js")})
        QVERIFY(QFile::copy(QStringLiteral(TAVELO_AGENT_PLUGIN_DIR "/") + file, m_plugin + file));
    QVERIFY(m_fixture.markInstalled());
    m_socket = m_fixture.path(QStringLiteral("run/tavelostudio_cli"));

    e2e::AppOptions app;
    app.arguments << QStringLiteral("--agent-hook");
    app.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + qEnvironmentVariable("PATH"));
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.cli*.debug=true;tavelo.mainwindow.agentsync.debug=true");
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
}

void tst_CliAgentHook::cleanupTestCase()
{
    if (!m_passed)
        qInfo().noquote() << "plug-in events:" << readText(m_plugin + QStringLiteral("events.txt"));
    m_fixture.stopAll(false);
}

bool tst_CliAgentHook::send(const QJsonObject &message, QJsonObject *reply, int timeoutMs)
{
    return CliProtocolClient::sendMessageToServer(m_socket, message, timeoutMs, reply);
}

void tst_CliAgentHook::pingIsAnswered()
{
    m_passed = false;
    QJsonObject reply;
    // The server is up at the end of the main window's constructor.
    QVERIFY(DeckAppFixture::waitFor([&] { return send(makePingRequest(QStringLiteral("p1")), &reply, 1000); }, 120000));
    ParseResult result;
    const CliResponse response = CliResponse::fromJson(reply, &result);
    QVERIFY(result.ok);
    QVERIFY(response.success);
    QCOMPARE(response.requestId, QStringLiteral("p1"));
    QCOMPARE(response.data.value(QStringLiteral("message")).toString(), QStringLiteral("pong"));
    m_passed = true;
}

void tst_CliAgentHook::unknownActionFails()
{
    m_passed = false;
    QJsonObject reply;
    QVERIFY(send(makeRequest(QStringLiteral("no-such-action"), {}, QStringLiteral("u1")), &reply));
    ParseResult result;
    const CliResponse response = CliResponse::fromJson(reply, &result);
    QVERIFY(result.ok);
    QVERIFY(!response.success);
    QCOMPARE(response.error, QStringLiteral("Unknown command: 'no-such-action'"));
    QCOMPARE(response.requestId, QStringLiteral("u1"));
    m_passed = true;
}

void tst_CliAgentHook::hookEventReachesSubscribedPlugin()
{
    m_passed = false;
    const QString events = m_plugin + QStringLiteral("events.txt");
    // The application started the plug-in, which subscribed to codex.
    QVERIFY(DeckAppFixture::waitFor([&] { return readText(events).contains(QStringLiteral("\"subscribed\":true")); },
                                    120000));
    HookFiredEvent hook;
    hook.type = HookFiredEvent::PayloadTypeState;
    hook.agentId = QStringLiteral("codex");
    hook.hookSource = QStringLiteral("tavelo-studio");
    hook.sessionId = QStringLiteral("e2e-session");
    hook.state = HookFiredEvent::StateWorking;
    hook.event = HookFiredEvent::EventPreToolUse;
    hook.cwd = QStringLiteral("/secret/project");
    hook.requestId = QStringLiteral("h1");
    QJsonObject reply;
    QVERIFY(send(hook.toJson(), &reply));
    ParseResult result;
    const AckResponse ack = AckResponse::fromJson(reply, &result);
    QVERIFY(result.ok);
    QVERIFY(ack.received);
    QCOMPARE(ack.requestId, QStringLiteral("h1"));
    // Another agent's event is not for this plug-in.
    hook.agentId = QStringLiteral("claude-code");
    hook.sessionId = QStringLiteral("other-agent");
    QVERIFY(send(hook.toJson(), &reply));

    QVERIFY(DeckAppFixture::waitFor([&] { return readText(events).contains(QStringLiteral("didReceiveAiAgentState")); },
                                    30000));
    QJsonObject notice;
    for (const QString &line : readText(events).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        if (object.value(QStringLiteral("cmd")).toString() == QStringLiteral("didReceiveAiAgentState"))
            notice = object;
    }
    const QJsonObject payload = notice.value(QStringLiteral("payload")).toObject();
    QCOMPARE(payload.value(QStringLiteral("agent_id")).toString(), QStringLiteral("codex"));
    QCOMPARE(payload.value(QStringLiteral("state")).toString(), QStringLiteral("working"));
    QCOMPARE(payload.value(QStringLiteral("session_id")).toString(), QStringLiteral("e2e-session"));
    // Without "include_raw" the working folder stays with the application.
    QVERIFY(!payload.contains(QStringLiteral("cwd")));
    QVERIFY(!readText(events).contains(QStringLiteral("other-agent")));
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_CliAgentHook)
#include "tst_cliagenthook.moc"
