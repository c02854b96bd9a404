#include "pluginmanager.h"

#include <QJsonDocument>
#include <QUrlQuery>
#include <QTest>

namespace {
QJsonObject message(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
} // namespace

// Checks of the commands with which script plug-ins change what a key shows, who may send them,
// and what plug-ins get at start-up.
class tst_PluginJsProtocol : public QObject
{
    Q_OBJECT

private slots:
    void parseCommand_data();
    void parseCommand();
    void acceptedRecords();
    void movedResultIsEmpty();
    void senderAuthorisation_data();
    void senderAuthorisation();
    void responsesAndStartup();
    void globalSettings();
    void aiAgentAnswers();
};

void tst_PluginJsProtocol::parseCommand_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("error");
    const QByteArray ref = R"("uuid": "a.b.c", "actionid": "i1", "key": "0_0")";
    auto with = [&ref](const char* cmd, const char* rest) {
        return QByteArray(R"({"cmd": ")") + cmd + R"(", "param": {)" + ref + (qstrlen(rest) ? ", " : "") + rest + "}}";
    };
    using K = PluginJsProtocol::CommandResult;
    QTest::newRow("no param") << QByteArray(R"({"cmd": "setTitle"})") << int(K::None) << "param must be an object";
    QTest::newRow("param array") << QByteArray(R"({"cmd": "setTitle", "param": []})") << int(K::None) << "param must be an object";
    QTest::newRow("unknown cmd, bad param") << QByteArray(R"({"cmd": "nope", "param": "x"})") << int(K::None)
                                            << "param must be an object";
    QTest::newRow("missing key") << QByteArray(R"({"cmd": "setTitle", "param": {"uuid": "a.b.c", "actionid": "i1", "text": ""}})")
                                 << int(K::None) << "uuid, actionid and key are required";
    QTest::newRow("unknown cmd") << with("nope", "") << int(K::None) << "unsupported command";
    QTest::newRow("cmd case") << with("SetTitle", R"("text": "x")") << int(K::None) << "unsupported command";
    QTest::newRow("state 1.0") << with("setState", R"("state": 1.0)") << int(K::SetState) << "";
    QTest::newRow("state 0") << with("setState", R"("state": 0)") << int(K::SetState) << "";
    QTest::newRow("state text") << with("setState", R"("state": "1")") << int(K::None) << "state must be 0 or 1";
    QTest::newRow("state bool") << with("setState", R"("state": true)") << int(K::None) << "state must be 0 or 1";
    QTest::newRow("state 2") << with("setState", R"("state": 2)") << int(K::None) << "state must be 0 or 1";
    QTest::newRow("state 0.5") << with("setState", R"("state": 0.5)") << int(K::None) << "state must be 0 or 1";
    QTest::newRow("state missing") << with("setState", "") << int(K::None) << "state must be 0 or 1";
    QTest::newRow("empty title") << with("setTitle", R"("text": "")") << int(K::SetTitle) << "";
    QTest::newRow("no title") << with("setTitle", "") << int(K::None) << "text must be a string";
    QTest::newRow("number title") << with("setTitle", R"("text": 3)") << int(K::None) << "text must be a string";
    QTest::newRow("clear, any icons") << with("setImage", R"("clear": true, "icons": 5)") << int(K::SetImage) << "";
    QTest::newRow("temporary object") << with("setImage", R"("isDefault": false, "icons": {"x": 1})") << int(K::SetImage) << "";
    QTest::newRow("temporary array") << with("setImage", R"("isDefault": false, "icons": [{}])") << int(K::None)
                                     << "temporary icon must be an object";
    QTest::newRow("default empty") << with("setImage", R"("icons": [])") << int(K::None) << "default icons must be a non-empty array";
    QTest::newRow("default missing") << with("setImage", "") << int(K::None) << "default icons must be a non-empty array";
    QTest::newRow("default bad entry") << with("setImage", R"("icons": [{}, 3])") << int(K::None) << "default icon entry is invalid";
    QTest::newRow("default ok") << with("setImage", R"("icons": [{}, {"a": 1}])") << int(K::SetImage) << "";
    // A clear flag given as a number is no clear; an isDefault given as text is the default.
    QTest::newRow("clear as 1") << with("setImage", R"("clear": 1, "icons": {"x": 1})") << int(K::None)
                                << "default icons must be a non-empty array";
    QTest::newRow("isDefault as text") << with("setImage", R"("isDefault": "false", "icons": {"x": 1})") << int(K::None)
                                       << "default icons must be a non-empty array";
}

void tst_PluginJsProtocol::parseCommand()
{
    QFETCH(QByteArray, json);
    QFETCH(int, kind);
    QFETCH(QString, error);
    const QJsonObject parsed = message(json);
    QVERIFY2(!parsed.isEmpty(), json.constData());
    const PluginJsProtocol::CommandResult result = PluginJsProtocol::parseCommand(parsed);
    QCOMPARE(int(result.kind), kind);
    QCOMPARE(result.error, error);
    QCOMPARE(result.code, kind == PluginJsProtocol::CommandResult::None ? 400 : 0);
}

void tst_PluginJsProtocol::acceptedRecords()
{
    auto result = PluginJsProtocol::parseCommand(
        message(R"({"cmd": "setState", "param": {"uuid": "a.b.c", "actionid": "i1", "key": "1_2", "state": 1}})"));
    QCOMPARE(result.stateUpdate.state, 1);
    QCOMPARE(result.stateUpdate.ref.actionid, QStringLiteral("i1"));
    QCOMPARE(result.stateUpdate.ref.key, QStringLiteral("1_2"));

    result = PluginJsProtocol::parseCommand(
        message(R"({"cmd": "setTitle", "param": {"uuid": "a.b.c", "actionid": "i1", "key": "1_2", "text": "Hi"}})"));
    QCOMPARE(result.titleUpdate.text, QStringLiteral("Hi"));
    QCOMPARE(result.titleUpdate.ref.uuid, QStringLiteral("a.b.c"));

    const QJsonObject image = message(R"({"cmd": "setImage", "param": {"uuid": "a.b.c", "actionid": "i1", "key": "1_2", "clear": true}})");
    result = PluginJsProtocol::parseCommand(image);
    QCOMPARE(result.imageRef.uuid, QStringLiteral("a.b.c"));
    QCOMPARE(result.imageParam, image.value(QStringLiteral("param")).toObject());
}

void tst_PluginJsProtocol::movedResultIsEmpty()
{
    auto result = PluginJsProtocol::parseCommand(
        message(R"({"cmd": "setTitle", "param": {"uuid": "a.b.c", "actionid": "i1", "key": "1_2", "text": "Hi"}})"));
    PluginJsProtocol::CommandResult moved(std::move(result));
    QCOMPARE(moved.titleUpdate.text, QStringLiteral("Hi"));
    QCOMPARE(int(result.kind), int(PluginJsProtocol::CommandResult::None));
    QCOMPARE(result.code, 400);
    QVERIFY(result.titleUpdate.text.isEmpty());
}

void tst_PluginJsProtocol::senderAuthorisation_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("authorised");
    QTest::newRow("own plug-in") << "a.b.c" << "a.b" << true;
    QTest::newRow("own inspector") << "a.b.c" << "a.b.c" << true;
    QTest::newRow("shorter prefix") << "a.b.c" << "a" << false;
    QTest::newRow("longer name") << "a.b.c" << "a.b2" << false;
    QTest::newRow("case") << "a.b.c" << "A.b" << false;
    QTest::newRow("empty action") << "" << "" << false;
    QTest::newRow("empty sender") << "a.b.c" << "" << false;
}

void tst_PluginJsProtocol::senderAuthorisation()
{
    QFETCH(QString, action);
    QFETCH(QString, sender);
    PluginActionRef ref;
    ref.uuid = action;
    QTEST(PluginJsProtocol::isSenderAuthorized(sender, ref), "authorised");
}

void tst_PluginJsProtocol::responsesAndStartup()
{
    for (int code : {0, 400, 403})
        QCOMPARE(PluginJsProtocol::notifyResponse(QStringLiteral("setTitle"), code),
                 (QJsonObject{{"code", code}, {"cmd", "setTitle"}, {"cmdType", "NOTIFY"}, {"param", QJsonObject()}}));

    const QJsonObject base{{"cmd", "keydown"}};
    QJsonObject decorated = PluginJsProtocol::decorateActionMessage(base, false, 3);
    QCOMPARE(decorated.value("isInMultiAction").toBool(true), false);
    QCOMPARE(decorated.value("multiActionState").toInt(), -1);
    decorated = PluginJsProtocol::decorateActionMessage(base, true, 3);
    QCOMPARE(decorated.value("isInMultiAction").toBool(), true);
    QCOMPARE(decorated.value("multiActionState").toInt(), 3);
    QCOMPARE(decorated.value("cmd").toString(), QStringLiteral("keydown"));

    QCOMPARE(PluginJsProtocol::startupArguments("127.0.0.1", "3906", "en_US", "3.1.0"),
             (QStringList{"127.0.0.1", "3906", "en_US", "3.1.0"}));

    QUrlQuery query;
    query.addQueryItem("address", "127.0.0.1");
    PluginJsProtocol::addCommonQueryItems(query, "3.1.0", false, 2);
    QCOMPARE(query.toString(), QStringLiteral("address=127.0.0.1&softwareVersion=3.1.0&isInMultiAction=false&multiActionState=-1"));
    QUrlQuery inMulti;
    PluginJsProtocol::addCommonQueryItems(inMulti, "3.1.0", true, 1);
    QCOMPARE(inMulti.queryItemValue("isInMultiAction"), QStringLiteral("true"));
    QCOMPARE(inMulti.queryItemValue("multiActionState"), QStringLiteral("1"));
}

void tst_PluginJsProtocol::globalSettings()
{
    const QJsonObject stored = message(R"({"com.a": {"k": 1}, "com.b": 5, "com.c": {}})");
    const PluginGlobalSettings table = PluginGlobalSettings::fromJson(stored);
    QCOMPARE(table.settings("com.a"), (QJsonObject{{"k", 1}}));
    QCOMPARE(table.settings("com.b"), QJsonObject());
    QCOMPARE(table.toJson(), message(R"({"com.a": {"k": 1}, "com.b": {}, "com.c": {}})"));
}

void tst_PluginJsProtocol::aiAgentAnswers()
{
    QCOMPARE(PluginJsManager::aiAgentAgentId(message(R"({"agent_id": "", "agent": "claude"})")), QString());
    QCOMPARE(PluginJsManager::aiAgentAgentId(message(R"({"agent_id": 4, "agent": "claude"})")), QStringLiteral("claude"));
    QCOMPARE(PluginJsManager::aiAgentAgentId(QJsonObject()), QString());

    const QJsonObject request = message(R"({"cmd": "old", "code": 9, "payload": {"x": 1}, "requestId": "r1"})");
    QJsonObject response = PluginJsManager::aiAgentResponse(request, "getAiAgentProjects", 0);
    QCOMPARE(response, message(R"({"cmd": "getAiAgentProjects", "code": 0, "cmdType": "REQUEST", "payload": {"x": 1}, "requestId": "r1"})"));
    PluginJsManager::setAiAgentError(response, "Missing project_id.", 400);
    QCOMPARE(response.value("code").toInt(), 400);
    QCOMPARE(response.value("error").toString(), QStringLiteral("Missing project_id."));
}

QTEST_GUILESS_MAIN(tst_PluginJsProtocol)
#include "tst_pluginjsprotocol.moc"
