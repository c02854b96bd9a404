#include <cliprotocolclient.h>
#include <cliprotocoltypes.h>

#include <QJsonDocument>
#include <QTest>

using namespace CliProtocol;

namespace {
QJsonObject obj(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}
QByteArray compact(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
MessageEnvelope envelope(const char *type, const char *action, const char *params)
{
    return MessageEnvelope{QString::fromLatin1(type), QString::fromLatin1(action), obj(params), QStringLiteral("r1")};
}
} // namespace

class tst_CliProtocol : public QObject
{
    Q_OBJECT
private slots:
    void builders();
    void envelopeReader_data();
    void envelopeReader();
    void hookFiredReader();
    void catalogueAndActionReaders_data();
    void catalogueAndActionReaders();
    void actionArguments_data();
    void actionArguments();
    void replies();
    void hooksStatus();
};

void tst_CliProtocol::builders()
{
    QCOMPARE(compact(makePingEvent(QString())), QByteArray(R"({"action":"ping","params":{},"type":"event"})"));
    const QByteArray ack = CliProtocolClient::buildFrame(makeAck(QString(), true));
    QCOMPARE(ack.left(4), QByteArray::fromHex("0000001e"));
    QCOMPARE(ack.mid(4), QByteArray(R"({"received":true,"type":"ack"})"));
    QCOMPARE(makeAiProjectsRequest(QString(), QString(), QString(), 0).value("params").toObject(),
             obj(R"({"agent_id":""})"));
    QCOMPARE(makeAiSessionsRequest("codex", "p", "/h", "x", 3).value("params").toObject(),
             obj(R"({"agent_id":"codex","project_id":"p","home":"/h","limit":3})"));
    QCOMPARE(makeAiHooksStatusRequest({" ", ""}, {"\t"}, QString()).value("params").toObject(), QJsonObject());
    HookFiredEvent e;
    e.type = HookFiredEvent::PayloadTypeState;
    QCOMPARE(e.paramsToJson(), obj(R"({"type":"state"})"));
}

void tst_CliProtocol::envelopeReader_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("type");
    QTest::newRow("numeric type") << QByteArray(R"({"type":1,"action":"ping"})") << false
                                  << "Missing 'type' field." << QString();
    QTest::newRow("padded type") << QByteArray(R"({"type":" event ","action":"ping"})") << true << QString()
                                 << "event";
    QTest::newRow("reply has no action") << QByteArray(R"({"type":"ack","received":true})") << false
                                         << "Missing 'action' field." << "ack";
}

void tst_CliProtocol::envelopeReader()
{
    QFETCH(QByteArray, json);
    ParseResult result;
    const MessageEnvelope e = MessageEnvelope::fromJson(QJsonDocument::fromJson(json).object(), &result);
    QFETCH(bool, ok);
    QFETCH(QString, error);
    QFETCH(QString, type);
    QCOMPARE(result.ok, ok);
    QCOMPARE(result.error, error);
    QCOMPARE(e.type, type);
}

void tst_CliProtocol::hookFiredReader()
{
    ParseResult result;
    HookFiredEvent e = HookFiredEvent::fromJson(
        envelope("event", "hook-fired",
                 R"({"agent":"codex","agent_id":" ","sessionId":" s1 ","timestamp":1500.9,"source_pid":1e300,)"
                 R"("agent_pid":"7","pid_chain":[1,2],"permission_suspect":true,"toolName":"Bash"})"),
        &result);
    QVERIFY(result.ok);
    QCOMPARE(e.agentId, QStringLiteral("codex"));
    QCOMPARE(e.sessionId, QStringLiteral("s1"));
    QCOMPARE(e.timestamp, 1500);
    QCOMPARE(e.sourcePid, 0); // out of the 64-bit range
    QCOMPARE(e.agentPid, 0);  // a string is no number
    QCOMPARE(e.toolName, QStringLiteral("Bash"));
    QVERIFY(e.permissionSuspect);
    QCOMPARE(e.requestId, QStringLiteral("r1"));
    // Written back, only the keys that carry something.
    QCOMPARE(e.paramsToJson(), obj(R"({"agent_id":"codex","session_id":"s1","timestamp":1500,"pid_chain":[1,2],)"
                                   R"("permission_suspect":true,"tool_name":"Bash"})"));

    e = HookFiredEvent::fromJson(envelope("request", "hook-fired", R"({"agent_id":"codex"})"), &result);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("Expected message type 'event', got 'request'."));
    QVERIFY(e.agentId.isEmpty());
}

void tst_CliProtocol::catalogueAndActionReaders_data()
{
    QTest::addColumn<QByteArray>("action");
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("agent");
    QTest::addColumn<int>("number"); // limit, or timeoutMs for ai-action
    QTest::newRow("projects alias, padded") << QByteArray("ai-projects") << QByteArray(R"({"agent":" claude-code "})")
                                            << QString() << "claude-code" << 0;
    QTest::newRow("projects negative limit") << QByteArray("ai-projects")
                                             << QByteArray(R"({"agent_id":"codex","limit":-3})") << QString()
                                             << "codex" << 0;
    QTest::newRow("projects fractional limit") << QByteArray("ai-projects")
                                               << QByteArray(R"({"agent_id":"codex","limit":2.5})") << QString()
                                               << "codex" << 0;
    QTest::newRow("projects without agent") << QByteArray("ai-projects") << QByteArray(R"({"limit":2})")
                                            << "ai-projects requires 'agent_id'." << QString() << 2;
    QTest::newRow("sessions without agent") << QByteArray("ai-sessions") << QByteArray(R"({"project":"p"})")
                                            << "ai-sessions requires 'agent_id'." << QString() << 0;
    QTest::newRow("action dashed agent") << QByteArray("ai-action")
                                         << QByteArray(R"({"agent-id":"codex","action":"a","timeout-ms":900})")
                                         << QString() << "codex" << 900;
    QTest::newRow("action string timeout") << QByteArray("ai-action")
                                           << QByteArray(R"({"agent_id":"codex","action":"a","timeout_ms":"900"})")
                                           << QString() << "codex" << 5000;
    QTest::newRow("action without action") << QByteArray("ai-action") << QByteArray(R"({"agent_id":"codex"})")
                                           << "ai-action requires 'action'." << "codex" << 5000;
}

void tst_CliProtocol::catalogueAndActionReaders()
{
    QFETCH(QByteArray, action);
    QFETCH(QByteArray, params);
    QFETCH(QString, error);
    QFETCH(QString, agent);
    QFETCH(int, number);
    const MessageEnvelope e = envelope("request", action.constData(), params.constData());
    ParseResult result;
    QString gotAgent;
    int gotNumber = -1;
    if (action == "ai-projects") {
        const AiProjectsRequest r = AiProjectsRequest::fromJson(e, &result);
        gotAgent = r.agentId;
        gotNumber = r.limit;
    } else if (action == "ai-sessions") {
        const AiSessionsRequest r = AiSessionsRequest::fromJson(e, &result);
        gotAgent = r.agentId;
        gotNumber = r.limit;
        QCOMPARE(r.projectId, QStringLiteral("p"));
    } else {
        const AiActionRequest r = AiActionRequest::fromJson(e, &result);
        gotAgent = r.agentId;
        gotNumber = r.timeoutMs;
    }
    QCOMPARE(result.ok, error.isEmpty());
    QCOMPARE(result.error, error);
    QCOMPARE(gotAgent, agent);
    QCOMPARE(gotNumber, number);
}

void tst_CliProtocol::actionArguments_data()
{
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QStringList>("tail");
    QTest::newRow("documented mix")
        << QByteArray(R"({"config":{"a":1},"k1":true,"k2":"hi","k3":[1],"limit":3,"n":null,"big":1e12})")
        << QStringList{"--big", "0", "--k1", "true", "--k2", "hi", "--k3", "", "--limit", "3"};
    // Keys that are no plain option names cannot bring back "config" or inject further options.
    QTest::newRow("hostile keys")
        << QByteArray(R"({"config=x":"1","-config":"2","a b":"3","--dry-run":"4","x=y":"5","":"6","ok_key-1":"7"})")
        << QStringList{"--ok_key-1", "7"};
    QTest::newRow("reserved keys") << QByteArray(R"({"agent":"x","dry-run":true,"timeout-ms":1,"action":"b"})")
                                   << QStringList();
}

void tst_CliProtocol::actionArguments()
{
    QFETCH(QByteArray, params);
    QFETCH(QStringList, tail);
    AiActionRequest r;
    r.agentId = QStringLiteral("codex");
    r.action = QStringLiteral("a1");
    r.dryRun = true;
    r.timeoutMs = 5000;
    r.params = QJsonDocument::fromJson(params).object();
    const QStringList head{"--agent", "codex", "--action", "a1", "--dry-run", "--timeout-ms", "5000"};
    QCOMPARE(r.toArguments(), head + tail);
    QVERIFY(!r.paramsToJson().contains(QStringLiteral("config")));
}

void tst_CliProtocol::replies()
{
    ParseResult result;
    const AckResponse ack = AckResponse::fromJson(obj(R"({"type":"ack"})"), &result);
    QVERIFY(result.ok);
    QVERIFY(!ack.received);
    CliResponse::fromJson(obj(R"({"type":"ack"})"), &result);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("Expected response type 'response'."));
    const CliResponse r =
        CliResponse::fromJson(obj(R"({"type":"response","success":false,"error":"  x  ","requestId":" q "})"), &result);
    QVERIFY(result.ok);
    QCOMPARE(r.error, QStringLiteral("  x  "));
    QCOMPARE(r.requestId, QStringLiteral("q"));
    QCOMPARE(r.toJson(), obj(R"({"type":"response","success":false,"error":"  x  ","requestId":"q"})"));
}

void tst_CliProtocol::hooksStatus()
{
    ParseResult result;
    AiHooksStatusRequest req = AiHooksStatusRequest::fromJson(
        envelope("request", "ai-hooks-status", R"({"agents":"codex","agent":"claude-code"})"), &result);
    QCOMPARE(req.agentIds, (QStringList{"codex", "claude-code"}));
    req = AiHooksStatusRequest::fromJson(
        envelope("request", "ai-hooks-status", R"({"agent_ids":["codex"," ",7],"agent_id":"codex"})"), &result);
    QCOMPARE(req.agentIds, QStringList{"codex"});
    QCOMPARE(req.toArguments(), (QStringList{"install-ai-hooks", "--check", "--agent", "codex"}));

    AiHookAgentStatus s = AiHookAgentStatus::fromJson(
        obj(R"({"agent_id":"codex","config_readable":false,"configReadable":true,"missing_events":[],)"
            R"("missingEvents":["Stop"],"referenced_cli_paths":[],"referencedCliVersions":[]})"),
        &result);
    QVERIFY(result.ok);
    QVERIFY(!s.configReadable);
    QCOMPARE(s.missingEvents, QStringList{"Stop"});
    QVERIFY(s.referenceStatusAvailable);
    s = AiHookAgentStatus::fromJson(obj(R"({"agentId":"codex","referencedCliPaths":[]})"), &result);
    QVERIFY(s.configReadable);
    QVERIFY(!s.referenceStatusAvailable);
    QVERIFY(!s.toJson().contains("configError"));
    QVERIFY(s.toJson().contains("configReadable"));

    const AiHooksStatusResult r = AiHooksStatusResult::fromData(
        obj(R"({"ok":true,"results":[{"agent_id":"codex"},{"label":"x"},{"agent_id":"claude-code"}]})"), &result);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QStringLiteral("AI hook status item requires 'agentId'."));
    QVERIFY(r.ok);
    QCOMPARE(r.results.size(), 1);
}

QTEST_GUILESS_MAIN(tst_CliProtocol)
#include "tst_cliprotocol.moc"
