#include "itembeanprofile.h"
#include "pluginmanager.h"
#include "pluginwsclient.h"
#include "websocketserver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <testpeer.h>

namespace {

const int kWait = 30000;

QJsonObject obj(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether every member of expected is in actual with the same value.
bool containsAll(const QJsonObject& actual, const QJsonObject& expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        if (actual.value(it.key()) != it.value())
            return false;
    }
    return true;
}

} // namespace

// The real Node.js and Python plug-ins of the fixtures, started by the runtime, as relays: they
// send back every message they get ("fixtureEcho") and send on what an inspector asks them to
// ("sendToPlugin" with a "relay" object). So each message the host sends them and each reply
// to a command they send is seen as the plug-in saw it.
class tst_PluginRelays : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void relay_data();
    void relay();
    void strangerCannotActAsThePlugin_data();
    void strangerCannotActAsThePlugin();

private:
    QString copyFixture(const QString& fixture);
    // The messages the plug-in got so far, as it echoed them.
    QList<QJsonObject> echoes() const;
    QStringList echoedCmds() const;
    // Waits for an echoed message with these members; null object when none came.
    QJsonObject waitForEcho(const QJsonObject& members, int skip = 0);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WebSocketServer> m_server;
    std::unique_ptr<PluginJsManager> m_runtime;
    QList<QPair<QString, QJsonObject>> m_received;
    QString m_dataRoot;
    QString m_uuid;
};

void tst_PluginRelays::initTestCase()
{
    // The Debian interpreters carry the "ws" and "websockets" modules.
    qputenv("PATH", "/usr/bin:/bin:" + qgetenv("PATH"));
    QVERIFY2(QFileInfo(PluginJsManager::nodeProgram()).isExecutable(), qPrintable(PluginJsManager::nodeProgram()));
}

void tst_PluginRelays::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dataRoot = m_dir->path() + "/data/";
    QDir().mkpath(m_dataRoot);
    m_received.clear();
    m_server = std::make_unique<WebSocketServer>(0);
    connect(m_server.get(), &WebSocketServer::receiveMessage, this,
            [this](const QString& uuid, const QJsonObject& msg) { m_received.append({uuid, msg}); });
    m_runtime = std::make_unique<PluginJsManager>(m_server.get(), m_dataRoot);
    QVERIFY(m_runtime->serverReady());
}

void tst_PluginRelays::cleanup()
{
    m_runtime.reset();
    m_server.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

QString tst_PluginRelays::copyFixture(const QString& fixture)
{
    const QString source = QStringLiteral(TAVELO_TEST_DATA_DIR "/") + fixture;
    const QString target = m_dir->path() + QStringLiteral("/Plugins/%1.taveloPlugin/").arg(fixture);
    QDir().mkpath(target);
    for (const QString& file : QDir(source).entryList(QDir::Files))
        QFile::copy(source + '/' + file, target + file);
    return target;
}

QList<QJsonObject> tst_PluginRelays::echoes() const
{
    QList<QJsonObject> list;
    for (const auto& entry : m_received) {
        if (entry.first == m_uuid && entry.second.value("cmd").toString() == QLatin1String("fixtureEcho"))
            list << entry.second.value("message").toObject();
    }
    return list;
}

QStringList tst_PluginRelays::echoedCmds() const
{
    QStringList cmds;
    for (const QJsonObject& message : echoes())
        cmds << message.value("cmd").toString();
    return cmds;
}

QJsonObject tst_PluginRelays::waitForEcho(const QJsonObject& members, int skip)
{
    QJsonObject found;
    const auto look = [&]() {
        int seen = 0;
        for (const QJsonObject& message : echoes()) {
            if (containsAll(message, members) && seen++ == skip) {
                found = message;
                return true;
            }
        }
        return false;
    };
    if (!QTest::qWaitFor(look, kWait))
        qWarning() << "no echo of" << members << "; echoed:" << echoedCmds();
    return found;
}

void tst_PluginRelays::relay_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("uuid");
    QTest::newRow("node") << "node-relay" << "com.tavelo.fixture.node";
    QTest::newRow("python") << "python-relay" << "com.tavelo.fixture.python";
}

void tst_PluginRelays::relay()
{
    QFETCH(QString, fixture);
    QFETCH(QString, uuid);
    m_uuid = uuid;
    const QString action = uuid + QStringLiteral(".press");
    // The placed actions the host knows: one of this plug-in, one instance of another plug-in.
    m_runtime->setActionUuidLookup([action](const QString& actionid) {
        return actionid == QLatin1String("a1") ? action
               : actionid == QLatin1String("b1") ? QStringLiteral("com.other.plugin.key") : QString();
    });

    // 1. The runtime starts the plug-in, which announces itself: initParam.
    QSignalSpy init(m_runtime.get(), &PluginJsManager::initParam);
    QVERIFY(m_runtime->loadPluginEx(copyFixture(fixture), "en_US"));
    QTRY_VERIFY_WITH_TIMEOUT(!init.isEmpty(), kWait);
    QCOMPARE(init.first().first().toString(), uuid);

    // 2. What the window answers initParam with: the forced "add", then "setactive".
    auto key = QSharedPointer<ItemBeanProfile>::create();
    key->m_actionUuid = action;
    key->m_actionId = QStringLiteral("a1");
    key->m_beanType = QStringLiteral("Keypad");
    key->m_column = 0;
    key->m_row = 0;
    key->m_actionParam = obj(R"({"volume":3})");
    m_runtime->addAction(key, true);
    m_runtime->setActive(action, "a1", key->getKey(), key->m_actionParam, true);
    const QJsonObject added = waitForEcho({{"cmd", "add"}});
    QCOMPARE(added.value("actionid").toString(), QStringLiteral("a1"));
    QCOMPARE(added.value("uuid").toString(), action);
    QVERIFY(!waitForEcho({{"cmd", "setactive"}}).isEmpty());
    QVERIFY(echoedCmds().indexOf("add") < echoedCmds().indexOf("setactive"));

    // 3. Key and knob events, each with its instance and key.
    DeckKeyEvent event;
    event.type = KEY_TYPE_KEY;
    event.status = KEY_STATUS_PRESSED;
    m_runtime->keyEvent(key, event);
    m_runtime->actionRun(key);
    event.status = KEY_STATUS_RELEASED;
    m_runtime->keyEvent(key, event);
    QVERIFY(!waitForEcho({{"cmd", "keyup"}}).isEmpty());
    const QStringList keyCmds = echoedCmds().mid(echoedCmds().indexOf("keydown"));
    QCOMPARE(keyCmds.mid(0, 3), (QStringList{"keydown", "run", "keyup"}));

    auto knob = QSharedPointer<ItemBeanProfile>::create(*key);
    knob->m_actionId = QStringLiteral("a1");
    knob->m_beanType = QStringLiteral("Encoder");
    event.type = KEY_TYPE_KNOB_PRESS;
    event.status = KEY_STATUS_PRESSED;
    m_runtime->keyEvent(knob, event);
    event.type = KEY_TYPE_KNOB_HOLD_RIGHT;
    m_runtime->keyEvent(knob, event);
    QVERIFY(!waitForEcho({{"cmd", "dialdown"}, {"actionid", "a1"}}).isEmpty());
    QCOMPARE(waitForEcho({{"cmd", "dialrotate"}}).value("rotateEvent").toString(), QStringLiteral("hold-right"));

    // 4. Commands the plug-in sends, steered by its inspector, with the replies it gets and
    // what they do.
    PluginWsClient inspector;
    QVERIFY(inspector.open(m_server->port()));
    inspector.announce(action);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->contains(action), kWait);
    QSignalSpy titles(m_runtime.get(), &PluginJsManager::titleUpdated);
    const auto relay = [&](const QJsonObject& command) {
        inspector.send(QJsonObject{{"cmd", "sendToPlugin"}, {"uuid", action}, {"actionid", "a1"},
                                   {"payload", QJsonObject{{"relay", command}}}});
    };
    const QString globalFile = m_dataRoot + QStringLiteral("Config/global_settings.json");
    const QString logFile = m_dataRoot + QStringLiteral("logs/") + uuid + QStringLiteral(".log");
    const QString ownTitle = QStringLiteral(R"({"cmd":"setTitle","param":{"uuid":"%1","actionid":"a1","key":"0_0","text":"Hi"}})").arg(action);
    const QString foreignTitle = QStringLiteral(R"({"cmd":"setTitle","param":{"uuid":"%1","actionid":"b1","key":"0_0","text":"No"}})").arg(action);

    struct Row
    {
        const char* name;
        QJsonObject command;
        QJsonObject reply;                 // members of the reply the plug-in reads; empty: none
        std::function<bool()> effect;      // what must hold afterwards
    };
    const QList<Row> rows{
        {"own title", QJsonDocument::fromJson(ownTitle.toUtf8()).object(),
         obj(R"({"cmd":"setTitle","code":0,"cmdType":"NOTIFY"})"),
         [&] { return titles.size() == 1 && titles.first().first().value<PluginTitleUpdate>().text == "Hi"; }},
        {"title of another plug-in's instance", QJsonDocument::fromJson(foreignTitle.toUtf8()).object(),
         obj(R"({"cmd":"setTitle","code":403})"), [&] { return titles.size() == 1; }},
        {"title without param", obj(R"({"cmd":"setTitle","param":"Hi"})"), obj(R"({"cmd":"setTitle","code":400})"),
         [&] { return titles.size() == 1; }},
        {"global settings", QJsonObject{{"cmd", "setGlobalSettings"}, {"uuid", uuid}, {"settings", obj(R"({"v":7})")}},
         QJsonObject{{"cmd", "didReceiveGlobalSettings"}, {"settings", obj(R"({"v":7})")}},
         [&] {
             return QJsonDocument::fromJson(readFile(globalFile)).object().value(uuid).toObject() == obj(R"({"v":7})");
         }},
        {"global settings asked", QJsonObject{{"cmd", "getGlobalSettings"}, {"uuid", uuid}, {"actionid", "a1"}},
         QJsonObject{{"cmd", "didReceiveGlobalSettings"}, {"actionid", "a1"}, {"settings", obj(R"({"v":7})")}},
         [] { return true; }},
        {"AI-agent subscription", obj(R"({"cmd":"subscribeAiAgentState","payload":{"states":["idle"]}})"),
         obj(R"({"cmd":"subscribeAiAgentState","code":0,"cmdType":"REQUEST"})"),
         [&] { return m_runtime->aiAgentSubscriptions().normalizedSubscription(uuid).contains("states"); }},
        {"log line", QJsonObject{{"cmd", "logMessage"}, {"uuid", uuid}, {"message", "relayed line"}, {"level", "warn"}},
         QJsonObject(),
         [&] { return QString::fromUtf8(readFile(logFile)).contains(QStringLiteral("[%1][W] relayed line").arg(uuid)); }},
        {"to the inspector", QJsonObject{{"cmd", "sendToPropertyInspector"}, {"uuid", action}, {"payload", obj(R"({"x":1})")}},
         QJsonObject(), [&] { return !inspector.withCmd("sendToPropertyInspector").isEmpty(); }},
    };
    for (const Row& row : rows) {
        const QList<QJsonObject> earlier = echoes();
        const int before = int(std::count_if(earlier.cbegin(), earlier.cend(),
                                             [&](const QJsonObject& m) { return containsAll(m, row.reply); }));
        relay(row.command);
        // The next reply of that shape is this command's.
        if (!row.reply.isEmpty())
            QVERIFY2(!waitForEcho(row.reply, before).isEmpty(), row.name);
        QVERIFY2(QTest::qWaitFor(row.effect, kWait), row.name);
    }

    // A pushed agent state reaches the subscribed plug-in.
    m_runtime->publishAiAgentState(obj(R"({"agent_id":"codex","state":"idle"})"));
    QCOMPARE(waitForEcho({{"cmd", "didReceiveAiAgentState"}}).value("payload").toObject(),
             obj(R"({"agent_id":"codex","state":"idle"})"));
}

void tst_PluginRelays::strangerCannotActAsThePlugin_data()
{
    relay_data();
}

void tst_PluginRelays::strangerCannotActAsThePlugin()
{
    QFETCH(QString, fixture);
    QFETCH(QString, uuid);
    m_uuid = uuid;
    QStringList hotkeys;
    m_runtime->setHotkeyTrigger([&hotkeys](const QString& keys) { hotkeys << keys; });
    QSignalSpy toasts(m_runtime.get(), &PluginJsManager::popToast);

    // Another program on this machine, with the server's address: it tries, with and without
    // the Origins of web pages, to announce itself as the plug-in while the plug-in starts.
    QProcess stranger;
    testpeer::endWithTest(stranger);
    stranger.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TAVELO_TEST_DATA_DIR "/stranger.py"),
                                                        m_server->address(), m_server->port(), uuid});
    QVERIFY(stranger.waitForStarted(kWait));
    QSignalSpy init(m_runtime.get(), &PluginJsManager::initParam);
    QVERIFY(m_runtime->loadPluginEx(copyFixture(fixture), "en_US"));
    stranger.write("go\n");
    QByteArray report;
    QVERIFY2(QTest::qWaitFor([&] { report += stranger.readAllStandardOutput(); return report.contains("done\n"); },
                             4 * kWait),
             report.constData());

    const QList<QByteArray> lines = report.trimmed().split('\n');
    QCOMPARE(lines.size(), 17);  // two ids with eight origins each, then "done"
    for (const QByteArray& line : lines.mid(0, 16)) {
        const QJsonObject attempt = QJsonDocument::fromJson(line).object();
        QVERIFY2(attempt.contains("refused"), line.constData());
    }
    QVERIFY(hotkeys.isEmpty());
    QCOMPARE(toasts.count(), 0);

    // The plug-in itself got its id and is served.
    QTRY_VERIFY_WITH_TIMEOUT(!init.isEmpty(), kWait);
    QCOMPARE(init.first().first().toString(), uuid);
    m_runtime->setActive(uuid + QStringLiteral(".press"), QStringLiteral("a1"), QStringLiteral("0_0"), {}, true);
    QVERIFY(!waitForEcho({{"cmd", "setactive"}}).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(stranger.state(), QProcess::NotRunning, kWait);
}

QTEST_MAIN(tst_PluginRelays)
#include "tst_pluginrelays.moc"
