#include "companionserver.h"

#include <lumoracontrol.h>
#include <lumoraplugin.h>
#include <websocketclient.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kServer = QStringLiteral("com.tavelo.lumora.pluginserver");
constexpr int kWait = 15000;

QJsonObject obj(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

QJsonObject deviceList()
{
    return obj(R"({"cmd":20000,"subCmd":"listdevice","param":{
        "group":[{"type":1,"id":"G1","name":"Desk group","switch":true}],
        "light":[{"type":3,"id":"L1","name":"Desk","switch":true,"brightness":40,"isEnableColor":true,"isEnableEffect":true,
                  "temperature":{"value":3000,"min":2700,"max":6500,"ratio":100}},
                 {"type":3,"id":"L2","name":"Shelf","switch":false,"temperature":4000},
                 {"type":3,"id":"L3","name":"Odd","temperature":{"value":3000,"min":5000,"max":5000,"ratio":0}},
                 {}],
        "effect":{"3":[{"name":"Rainbow","cmd":"E7"},{"name":"Broken","cmd":""}]}}})");
}

QJsonObject frame(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

}  // namespace

// The lighting companion over a real loopback WebSocket: the client finds and follows the
// companion, the link keeps its model and sends the commands, the plug-in drives the keys.
class tst_Lumora : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void endpointsThatAreNotUsed_data();
    void endpointsThatAreNotUsed();
    void ipv6LoopbackAndMoves();
    void closeAndAbortBothReportTheLoss_data();
    void closeAndAbortBothReportTheLoss();
    void deviceModel();
    void hostileMessagesAreHarmless();
    void commandFrames_data();
    void commandFrames();
    void combinedActionsSendTwoCommands();
    void knobSteps_data();
    void knobSteps();
    void parameters();
    void pluginKeys();

private:
    QTemporaryDir m_config;
};

void tst_Lumora::initTestCase()
{
    QVERIFY(m_config.isValid());
    // The companion's store is the native settings file under a private config folder.
    qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
}

void tst_Lumora::init()
{
    CompanionServer::unpublish(kServer);
}

void tst_Lumora::cleanup()
{
    CompanionServer::unpublish(kServer);
}

void tst_Lumora::endpointsThatAreNotUsed_data()
{
    QTest::addColumn<QVariant>("address");
    QTest::addColumn<QVariant>("port");
    QTest::addColumn<QString>("log");
    QTest::newRow("absent") << QVariant() << QVariant() << "endpoint unavailable";
    QTest::newRow("port 0") << QVariant("127.0.0.1") << QVariant(0) << "endpoint unavailable";
    QTest::newRow("port too big") << QVariant("127.0.0.1") << QVariant(70000) << "endpoint unavailable";
    QTest::newRow("not loopback") << QVariant("192.0.2.10") << QVariant(4321) << "not a loopback address";
    QTest::newRow("host name") << QVariant("example.org") << QVariant(4321) << "not a loopback address";
}

void tst_Lumora::endpointsThatAreNotUsed()
{
    QFETCH(QVariant, address);
    QFETCH(QVariant, port);
    QFETCH(QString, log);
    if (address.isValid())
        CompanionServer::publish(kServer, address, port);
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("retrying in 2000 ms:.*endpoint unavailable"));
    if (log.contains(QLatin1String("loopback")))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(log));
    WebSocketClient client(kServer);
    client.open();
    QCOMPARE(client.phase(), WebSocketClient::RetryPending);
    QVERIFY(!client.isConnected());
    client.sendMessage(QStringLiteral("dropped"));  // nothing to send it on; no crash, no queue
}

void tst_Lumora::ipv6LoopbackAndMoves()
{
    CompanionServer first(kServer);
    if (!first.start(QStringLiteral("::1")))
        QSKIP("no IPv6 loopback here");
    WebSocketClient client(kServer);
    QSignalSpy up(&client, &WebSocketClient::connected);
    QSignalSpy down(&client, &WebSocketClient::disconnected);
    client.open();
    QVERIFY(up.wait(kWait));
    client.open();  // connected: nothing happens
    QCOMPARE(client.phase(), WebSocketClient::Connected);

    // The companion restarts elsewhere: the next attempt reads the store again.
    CompanionServer second(kServer);
    QVERIFY(second.start(QStringLiteral("127.0.0.1")));
    first.stop();
    QTRY_COMPARE_WITH_TIMEOUT(down.size(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(up.size(), 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(second.clientCount(), 1, kWait);
    client.sendMessage(QStringLiteral("hello"));
    QTRY_COMPARE_WITH_TIMEOUT(second.received, QStringList{"hello"}, kWait);
}

void tst_Lumora::closeAndAbortBothReportTheLoss_data()
{
    QTest::addColumn<bool>("abort");
    QTest::newRow("close") << false;
    QTest::newRow("abort") << true;
}

void tst_Lumora::closeAndAbortBothReportTheLoss()
{
    QFETCH(bool, abort);
    CompanionServer companion(kServer);
    companion.answer(20000, "listdevice", deviceList());
    QVERIFY(companion.start());
    LumoraPlugin plugin;
    QSignalSpy states(&plugin, &DeclareInterface::stateUpdated);
    QSignalSpy connected(plugin.control().get(), &LumoraControl::connected);
    const PluginActionRef ref{LumoraSwitch, "s1", "0_0", {}};
    plugin.addAction(PluginActionPayload{ref, obj(R"({"id":"L1","name":"Desk"})"), {}});
    QCOMPARE(states.size(), 1);  // link down: 0
    QTRY_VERIFY_WITH_TIMEOUT(!states.isEmpty() && states.last().first().value<PluginStateUpdate>().state == 1, kWait);

    if (abort)
        companion.abortAll();
    else
        companion.stop();
    QTRY_VERIFY_WITH_TIMEOUT(states.last().first().value<PluginStateUpdate>().state == 0, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(!connected.isEmpty() && connected.last().first().toBool() == false, kWait);
    QVERIFY(!plugin.control()->isConnected());
}

void tst_Lumora::deviceModel()
{
    CompanionServer companion(kServer);
    companion.answer(20000, "listdevice", deviceList());
    QVERIFY(companion.start());
    LumoraControl link;
    QSignalSpy changed(&link, &LumoraControl::deviceChanged);
    QVERIFY(changed.wait(kWait));
    QCOMPARE(link.groupList(), (QList<QPair<QString, QString>>{{"Desk group", "G1"}}));
    QCOMPARE(link.lightList().size(), 3);  // the empty entry is skipped
    QCOMPARE(link.lightListForColor(), (QList<QPair<QString, QString>>{{"Desk", "L1"}}));
    QCOMPARE(link.getEffects(QStringLiteral("L1")).size(), 1);
    QCOMPARE(link.getEffects(3).first().cmd, QStringLiteral("E7"));
    const DeviceData* shelf = link.findData(QStringLiteral("L2"));
    QCOMPARE(shelf->temperature, 4000);
    QCOMPARE(shelf->temperatureRatio, 1);
    QVERIFY(!shelf->hasTemperatureBounds);
    const DeviceData* odd = link.findData(QStringLiteral("L3"));
    QCOMPARE(odd->temperatureRatio, 1);  // 0 would divide by zero in the panels
    QVERIFY(!odd->hasTemperatureBounds);
    QVERIFY(link.findData(QStringLiteral("L1"))->hasTemperatureBounds);
    QVERIFY(link.getState(QStringLiteral("L1")));

    // Notices: a number is not a boolean; unknown ids change nothing.
    QSignalSpy states(&link, &LumoraControl::state);
    QSignalSpy renames(&link, &LumoraControl::rename);
    companion.send(obj(R"({"cmd":30000,"subCmd":"switch","param":{"id":"L1","value":1}})"));
    companion.send(obj(R"({"cmd":30000,"subCmd":"switch","param":{"id":"nobody","value":true}})"));
    companion.send(obj(R"({"cmd":30000,"subCmd":"rename","param":{"id":"L2","value":"Hall"}})"));
    QTRY_COMPARE_WITH_TIMEOUT(renames.size(), 1, kWait);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first().at(1).toInt(), 0);
    QCOMPARE(link.findData(QStringLiteral("L2"))->name, QStringLiteral("Hall"));

    // A second list replaces the first, effects included.
    companion.send(obj(R"({"cmd":30000,"subCmd":"listdevice","param":{"light":[]}})"));
    QTRY_COMPARE_WITH_TIMEOUT(changed.size(), 2, kWait);
    QVERIFY(link.lightList().isEmpty());
    QVERIFY(link.getEffects(3).isEmpty());
}

void tst_Lumora::hostileMessagesAreHarmless()
{
    CompanionServer companion(kServer);
    companion.answer(20000, "listdevice", deviceList());
    QVERIFY(companion.start());
    LumoraPlugin plugin;
    QSignalSpy changed(plugin.control().get(), &LumoraControl::deviceChanged);
    QVERIFY(changed.wait(kWait));
    for (const char* text : {"not json", "[1,2]", R"({"cmd":"30000","subCmd":"switch","param":{"id":"L1","value":false}})",
                             R"({"cmd":30000,"subCmd":7,"param":{}})", R"({"cmd":30000,"subCmd":"switch","param":[]})",
                             R"({"cmd":30000,"subCmd":"rename","param":{"id":"L1","value":{"x":1}}})",
                             R"({"cmd":20000,"subCmd":"listdevice","param":{"light":[{"id":"L9","temperature":{"ratio":0,"min":"a"}}],"effect":{"x":[1]}}})"})
        companion.sendText(QString::fromUtf8(text));
    companion.send(obj(R"({"cmd":30000,"subCmd":"rename","param":{"id":"L9","value":"last"}})"));
    QTRY_COMPARE_WITH_TIMEOUT(plugin.control()->findData("L9") ? plugin.control()->findData("L9")->name : QString(),
                              QStringLiteral("last"), kWait);
    QCOMPARE(plugin.control()->findData("L9")->temperatureRatio, 1);
    // A knob on a temperature action of that light still steps, within the action's own bounds.
    const PluginActionRef ref{LumoraTemperature, "t9", "1_1", {}};
    plugin.addAction(PluginActionPayload{ref, obj(R"({"id":"L9","value":3000,"min":2000,"max":3050,"ratio":0})"), {}});
    QSignalSpy params(&plugin, &DeclareInterface::paramUpdated);
    PluginKeyEventRequest turn;
    turn.ref = ref;
    turn.param = obj(R"({"id":"L9","value":3000,"min":2000,"max":3050,"ratio":0})");
    turn.event = DeckKeyEvent{KEY_TYPE_KNOB_RIGHT, KEY_STATUS_PRESSED, true};
    plugin.keyEvent(turn);
    QTRY_COMPARE_WITH_TIMEOUT(params.size(), 1, kWait);
    QCOMPARE(params.first().first().value<PluginParamUpdate>().param.value("value").toInt(), 3050);
}

void tst_Lumora::commandFrames_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<QString>("subCmd");
    QTest::addColumn<QJsonValue>("value");
    QTest::newRow("switch") << LumoraSwitch << QByteArray(R"({"id":"L1"})") << "switch" << QJsonValue(QJsonValue::Undefined);
    QTest::newRow("brightness") << LumoraBrightness << QByteArray(R"({"id":"L1","value":37})") << "brightness" << QJsonValue(37);
    QTest::newRow("brightness of text") << LumoraBrightness << QByteArray(R"({"id":"L1","value":"37"})") << "brightness"
                                        << QJsonValue(0);
    QTest::newRow("temperature") << LumoraTemperature << QByteArray(R"({"id":"L1","value":4000})") << "temperature"
                                 << QJsonValue(4000);
    QTest::newRow("color") << LumoraColor << QByteArray(R"({"id":"L1","color":"#ff0000","value":"#00ff00"})") << "color"
                           << QJsonValue("#ff0000");
    QTest::newRow("color from value") << LumoraColor << QByteArray(R"({"id":"L1","value":"#00ff00"})") << "color"
                                      << QJsonValue("#00ff00");
    QTest::newRow("effect cmd") << LumoraEffect << QByteArray(R"({"id":"L1","cmd":"E7","value":"X"})") << "effect"
                                << QJsonValue("E7");
    QTest::newRow("effect of number") << LumoraEffect << QByteArray(R"({"id":"L1","value":5})") << "effect" << QJsonValue("");
}

void tst_Lumora::commandFrames()
{
    QFETCH(QString, action);
    QFETCH(QByteArray, param);
    QFETCH(QString, subCmd);
    QFETCH(QJsonValue, value);
    CompanionServer companion(kServer);
    QVERIFY(companion.start());
    LumoraControl link;
    QTRY_VERIFY_WITH_TIMEOUT(link.isConnected(), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(companion.received.size(), 1, kWait);  // the device query
    QCOMPARE(frame(companion.received.first()), LumoraControl::cmdJson(20000, "listdevice", {}));
    link.run(PluginActionPayload{PluginActionRef{action, "a", "k", {}}, obj(param), {}});
    QTRY_COMPARE_WITH_TIMEOUT(companion.received.size(), 2, kWait);
    const QJsonObject sent = frame(companion.received.last());
    QCOMPARE(sent.value("cmd").toInt(), 10000);
    QCOMPARE(sent.value("subCmd").toString(), subCmd);
    QCOMPARE(sent.value("param").toObject().value("id").toString(), QStringLiteral("L1"));
    QCOMPARE(sent.value("param").toObject().value("value"), value);
    QVERIFY(companion.received.last().contains(QLatin1Char('\n')));  // indented form
}

void tst_Lumora::combinedActionsSendTwoCommands()
{
    CompanionServer companion(kServer);
    QVERIFY(companion.start());
    LumoraControl link;
    QTRY_COMPARE_WITH_TIMEOUT(companion.received.size(), 1, kWait);
    QElapsedTimer clock;
    QList<qint64> arrivals;
    connect(&companion, &CompanionServer::messageReceived, this, [&] { arrivals << clock.elapsed(); });
    clock.start();
    link.run(LumoraColorEx, LumoraActionParam::fromJson(obj(R"({"id":"L1","brightness":80,"value":"#123456"})"), LumoraColorEx));
    QTRY_COMPARE_WITH_TIMEOUT(companion.received.size(), 3, kWait);
    const QJsonObject brightness = frame(companion.received.at(1));
    const QJsonObject color = frame(companion.received.at(2));
    QCOMPARE(brightness.value("subCmd").toString(), QStringLiteral("brightness"));
    QCOMPARE(brightness.value("param").toObject().value("value").toInt(), 80);
    QCOMPARE(color.value("subCmd").toString(), QStringLiteral("color"));
    QCOMPARE(color.value("param").toObject().value("value").toString(), QStringLiteral("#123456"));
    QVERIFY2(arrivals.at(1) >= 190, qPrintable(QString::number(arrivals.at(1))));  // the second waits 200 ms
}

void tst_Lumora::knobSteps_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("light");
    QTest::addColumn<QByteArray>("param");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("sent");  // -1: nothing
    const int left = KEY_TYPE_KNOB_LEFT, right = KEY_TYPE_KNOB_RIGHT, holdRight = KEY_TYPE_KNOB_HOLD_RIGHT;
    QTest::newRow("37 left") << LumoraBrightness << "L1" << QByteArray(R"({"value":37})") << left << 36;
    QTest::newRow("37 right held") << LumoraBrightness << "L1" << QByteArray(R"({"value":37})") << holdRight << 38;
    QTest::newRow("0 left") << LumoraBrightness << "L1" << QByteArray(R"({"value":0})") << left << -1;
    QTest::newRow("100 right") << LumoraBrightness << "L1" << QByteArray(R"({"value":100})") << right << -1;
    QTest::newRow("missing right") << LumoraBrightness << "L1" << QByteArray("{}") << right << 1;
    QTest::newRow("250 left") << LumoraBrightness << "L1" << QByteArray(R"({"value":250})") << left << 100;
    QTest::newRow("2750 left") << LumoraTemperature << "L1" << QByteArray(R"({"value":2750})") << left << 2700;
    QTest::newRow("2700 left") << LumoraTemperature << "L1" << QByteArray(R"({"value":2700})") << left << -1;
    QTest::newRow("0 right") << LumoraTemperature << "L1" << QByteArray(R"({"value":0})") << right << 2700;
    // Without usable bounds from the companion, the action's own bounds hold.
    QTest::newRow("no bounds") << LumoraTemperature << "L2" << QByteArray(R"({"value":4950,"min":3000,"max":5000})")
                               << right << 5000;
    QTest::newRow("no bounds, default") << LumoraTemperature << "L2" << QByteArray(R"({"value":4000})") << right << 100;
    QTest::newRow("unknown light") << LumoraBrightness << "L0" << QByteArray(R"({"value":37})") << right << -1;
    QTest::newRow("switch turned") << LumoraSwitch << "L1" << QByteArray("{}") << right << -1;
}

void tst_Lumora::knobSteps()
{
    QFETCH(QString, action);
    QFETCH(QString, light);
    QFETCH(QByteArray, param);
    QFETCH(int, type);
    QFETCH(int, sent);
    CompanionServer companion(kServer);
    companion.answer(20000, "listdevice", deviceList());
    QVERIFY(companion.start());
    LumoraControl link;
    QSignalSpy changed(&link, &LumoraControl::deviceChanged);
    QSignalSpy stepped(&link, &LumoraControl::paramChanged);
    QVERIFY(changed.wait(kWait));
    QJsonObject json = obj(param);
    json.insert("id", light);
    const PluginActionRef ref{action, "k1", "2_2", {}};
    link.keyEvent(type, KEY_STATUS_PRESSED, ref, LumoraActionParam::fromJson(json, action));
    link.keyEvent(type, KEY_STATUS_RELEASED, ref, LumoraActionParam::fromJson(json, action));  // never anything
    link.postDeviceList();  // a marker: everything sent before it has arrived when it has
    QTRY_COMPARE_WITH_TIMEOUT(frame(companion.received.last()).value("cmd").toInt(), 20000, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(companion.received.size() >= 2, kWait);
    const int commands = int(companion.received.size()) - 2;  // the two queries
    if (sent < 0) {
        QCOMPARE(commands, 0);
        QVERIFY(stepped.isEmpty());
        return;
    }
    QCOMPARE(commands, 1);
    QCOMPARE(frame(companion.received.at(1)).value("param").toObject().value("value").toInt(), sent);
    QCOMPARE(stepped.size(), 1);
    QCOMPARE(stepped.first().at(1).value<LumoraActionParam>().value.toInt(), sent);
}

void tst_Lumora::parameters()
{
    const LumoraActionParam empty = LumoraActionParam::fromJson({}, LumoraSwitch);
    QCOMPARE(empty.toJson(), obj(R"({"isGroup":false})"));
    const LumoraActionParam swapped = LumoraActionParam::fromJson(obj(R"({"max":2700,"min":6500,"ratio":0})"), LumoraTemperature);
    QCOMPARE(swapped.min, 2700);
    QCOMPARE(swapped.max, 6500);
    QCOMPARE(swapped.ratio, 1);
    const QJsonObject full = obj(R"({"id":"L1","name":"Desk","isGroup":true,"value":null,"brightness":5,"temperature":3000,
                                   "min":2700,"max":6500,"ratio":100,"color":"#ffffff","effect":"Rainbow","cmd":"E7"})");
    QCOMPARE(LumoraActionParam::fromJson(full, LumoraEffect).toJson(), full);
}

void tst_Lumora::pluginKeys()
{
    CompanionServer companion(kServer);
    companion.answer(20000, "listdevice", deviceList());
    LumoraPlugin plugin;
    QSignalSpy states(&plugin, &DeclareInterface::stateUpdated);
    QSignalSpy unavailable(&plugin, &DeclareInterface::unavailableUpdated);
    QSignalSpy params(&plugin, &DeclareInterface::paramUpdated);
    const PluginActionRef on{LumoraSwitch, "on", "0_0", {}};
    const PluginActionRef again{LumoraSwitch, "again", "0_1", {}};
    const PluginActionRef idle{LumoraSwitch, "idle", "0_2", {}};
    const PluginActionRef knob{LumoraBrightness, "knob", "0_3", {}};
    const QJsonObject light = obj(R"({"id":"L1","name":"Desk"})");

    // Used while the companion is away: unavailable, and the next state goes out whatever it is.
    plugin.addAction(PluginActionPayload{on, light, {}});
    QCOMPARE(states.last().first().value<PluginStateUpdate>().state, 0);
    PluginKeyEventRequest press;
    press.ref = on;
    press.param = light;
    plugin.keyEvent(press);
    QCOMPARE(unavailable.size(), 1);
    QCOMPARE(unavailable.first().first().value<PluginUnavailableUpdate>().progress, 100);

    QVERIFY(companion.start());
    QTRY_VERIFY_WITH_TIMEOUT(plugin.control()->findData("L1"), kWait);
    QCOMPARE(states.last().first().value<PluginStateUpdate>().state, 1);
    plugin.addAction(PluginActionPayload{again, light, {}});
    plugin.addAction(PluginActionPayload{idle, light, {}});
    plugin.setActive(PluginActiveRequest{idle, light, false});
    states.clear();

    // The companion switches the light off: both active keys follow, the inactive one not.
    companion.send(obj(R"({"cmd":30000,"subCmd":"switch","param":{"id":"L1","value":false}})"));
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, kWait);
    QStringList followed;
    for (const QList<QVariant>& update : std::as_const(states))
        followed << update.first().value<PluginStateUpdate>().ref.actionid;
    followed.sort();
    QCOMPARE(followed, (QStringList{"again", "on"}));
    plugin.updateParam(PluginActionPayload{on, light, {}});  // nothing changed: nothing sent
    QCOMPARE(states.size(), 2);
    plugin.setActive(PluginActiveRequest{idle, light, true});  // sent even when equal
    QCOMPARE(states.size(), 3);

    // A knob turn reports the new value with source 1 and sends no state.
    plugin.addAction(PluginActionPayload{knob, obj(R"({"id":"L1","value":37})"), {}});
    states.clear();
    PluginKeyEventRequest turn;
    turn.ref = knob;
    turn.param = obj(R"({"id":"L1","value":37})");
    turn.event = DeckKeyEvent{KEY_TYPE_KNOB_RIGHT, KEY_STATUS_PRESSED, true};
    plugin.keyEvent(turn);
    QTRY_COMPARE_WITH_TIMEOUT(params.size(), 1, kWait);
    const auto update = params.first().first().value<PluginParamUpdate>();
    QCOMPARE(update.source, 1);
    QCOMPARE(update.param.value("value").toInt(), 38);
    QVERIFY(states.isEmpty());

    // The panel comes wrapped in the hint, showing the panel while connected.
    std::unique_ptr<QWidget> tip(plugin.actionWidget(PluginWidgetRequest{knob, {}}));
    QCOMPARE(tip->objectName(), QStringLiteral("ParamWidget"));
    companion.stop();
    QTRY_COMPARE_WITH_TIMEOUT(tip->objectName(), QStringLiteral("TipWidget"), kWait);
}

QTEST_MAIN(tst_Lumora)
#include "tst_lumora.moc"
