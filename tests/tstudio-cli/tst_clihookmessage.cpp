#include "clihookmessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

// The rules that turn a hook's command line and payload into the event's state and fields.
class tst_CliHookMessage : public QObject
{
    Q_OBJECT

private slots:
    void build_data();
    void build();
    void commandLineErrors();
};

void tst_CliHookMessage::build_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("state"); // empty: skipped
    QTest::addColumn<QByteArray>("expected"); // params that must be present, as JSON
    QTest::addColumn<QStringList>("absent");

    const QStringList codexPre{"--agent", "codex", "--event", "PreToolUse"};
    QTest::newRow("claude-code event from payload") << QStringList{"--agent", "claude-code"}
        << QByteArray(R"({"hook_event_name":"Notification"})") << QString("attention")
        << QByteArray(R"({"event":"Notification"})") << QStringList();
    QTest::newRow("codex other tool, suspect flag") << codexPre
        << QByteArray(R"({"tool_name":"shell","permissionSuspect":true})") << QString("working")
        << QByteArray(R"({"permission_suspect":true,"tool_name":"shell"})") << QStringList();
    QTest::newRow("gemini AfterTool error text") << QStringList{"--agent", "gemini-cli", "--event", "AfterTool"}
        << QByteArray(R"({"tool_response":{"error":"boom"}})") << QString("error") << QByteArray("{}") << QStringList();
    QTest::newRow("gemini AfterTool null error") << QStringList{"--agent", "gemini-cli", "--event", "AfterTool"}
        << QByteArray(R"({"tool_response":{"error":null}})") << QString("working") << QByteArray("{}") << QStringList();
    QTest::newRow("payload state is case-sensitive") << QStringList{"--agent", "nobody", "--event", "x"}
        << QByteArray(R"({"state":"Working"})") << QString() << QByteArray("{}") << QStringList();
    QTest::newRow("agent as last argument is 'true'") << QStringList{"--event", "Stop", "--agent"}
        << QByteArray("{}") << QString() << QByteArray("{}") << QStringList();
    QTest::newRow("kiro both spellings") << QStringList{"--agent", "kiro-cli", "--event", "stop"} << QByteArray("{}")
        << QString("attention") << QByteArray("{}") << QStringList();
    QTest::newRow("cursor Stop has no state") << QStringList{"--agent", "cursor-agent", "--event", "Stop"}
        << QByteArray("{}") << QString() << QByteArray("{}") << QStringList();
    QTest::newRow("integers and pid chain") << QStringList{"--agent", "codex", "--event", "Stop"}
        << QByteArray(R"({"sourcePid":"0","source_pid":42,"agentPid":0.5,"timestamp":1700000000,)"
                      R"("pidChain":[],"pid_chain":[12,"34","x",-1,0]})")
        << QString("attention") << QByteArray(R"({"source_pid":42,"timestamp":1700000000,"pid_chain":[12,34]})")
        << QStringList{"agent_pid"};
    QTest::newRow("first boolean decides") << QStringList{"--agent", "codex", "--event", "Stop"}
        << QByteArray(R"({"preserve_state":false,"preserveState":true,"permission_suspect":"true"})")
        << QString("attention") << QByteArray("{}") << QStringList{"preserve_state", "permission_suspect"};
}

void tst_CliHookMessage::build()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, payload);
    QFETCH(QString, state);
    QFETCH(QByteArray, expected);
    QFETCH(QStringList, absent);

    const CliHookBuildResult result =
        CliHookMessage::build(arguments, QJsonDocument::fromJson(payload).object(), QStringLiteral("box"));
    QVERIFY(result.error.isEmpty());
    QCOMPARE(result.skipped, state.isEmpty());
    QCOMPARE(result.message.isEmpty(), state.isEmpty());
    if (state.isEmpty())
        return;
    QCOMPARE(result.message.value("type").toString(), QStringLiteral("event"));
    QCOMPARE(result.message.value("action").toString(), QStringLiteral("hook-fired"));
    QVERIFY(!result.message.contains("requestId"));
    const QJsonObject params = result.message.value("params").toObject();
    QCOMPARE(params.value("state").toString(), state);
    QCOMPARE(params.value("host").toString(), QStringLiteral("box"));
    const QJsonObject want = QJsonDocument::fromJson(expected).object();
    for (auto it = want.constBegin(); it != want.constEnd(); ++it)
        QCOMPARE(params.value(it.key()), it.value());
    for (const QString &key : absent)
        QVERIFY2(!params.contains(key), qPrintable(key));
}

void tst_CliHookMessage::commandLineErrors()
{
    // "--event" becomes the agent's value, so no event is left.
    const CliHookBuildResult result =
        CliHookMessage::build({"--agent", "--event", "Stop"}, QJsonObject(), QString());
    QCOMPARE(result.error, QStringLiteral("hook mode requires --agent and --event."));
    QVERIFY(result.message.isEmpty());
    const CliHookBuildResult blank = CliHookMessage::build({"--agent", "codex", "--event", "Stop"}, QJsonObject(), QString());
    QCOMPARE(blank.message.value("params").toObject().value("host").toString(), QStringLiteral("localhost"));
}

QTEST_GUILESS_MAIN(tst_CliHookMessage)
#include "tst_clihookmessage.moc"
