/*
 * Drives PluginJsManager through a live WebSocketServer and checks what comes out on either side.
 * Before each run, a fresh temporary home, server and runtime are built, in that order, since each
 * one depends on the one before. A test first puts plug-ins into the runtime's tables, because the
 * server refuses an id whose plug-in is not loaded, and then connects clients under those ids. It
 * acts by emitting or sending a message or by calling the runtime, and reads the outcome from the
 * handler records, signal spies or the messages a client received. Arrival is asynchronous, so
 * checks on clients wait with a timeout, often for a later message that proves an earlier one was
 * not sent.
 */
#include "connectionownerlookup.h"
#include "itembeanprofile.h"
#include "pluginmanager.h"
#include "logcapture.h"
#include "pluginwsclient.h"
#include "websocketserver.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

namespace {
// An upper limit in milliseconds, not a delay: the waiting macros return as soon as their
// condition holds, so a passing run rarely comes near it.
const int kWait = 10000;
const QString kPlugin = QStringLiteral("com.test.relay");
// One segment below kPlugin. Cutting the last segment gives "com.test.relay" again, which is how
// the runtime finds the plug-in an action belongs to.
const QString kAction = QStringLiteral("com.test.relay.echo");

// The runtime with a plug-in put into its tables the way the loader does, without a process.
class TestRuntime : public PluginJsManager
{
public:
    using PluginJsManager::PluginJsManager;
    using PluginJsManager::addHandler;

    // With running set, the QProcess registered is never started. The table entry alone makes the
    // plug-in count as running, and no program is needed on the test machine.
    void load(const QString& uuid, bool running = true)
    {
        PluginData data;
        data.uuid = uuid;
        data.path = QStringLiteral("/plugins/") + uuid + QLatin1Char('/');
        registerPlugin(data);
        if (running)
            registerProcess(uuid, new QProcess);
    }
    void load(const QString& uuid, QProcess* process)
    {
        // The literal false selects the bool overload and keeps it from registering a placeholder
        // process, so the caller's process is the only one entered for the uuid.
        load(uuid, false);
        registerProcess(uuid, process);
    }
    // A plug-in that runs as a page of the application.
    void loadPage(const QString& uuid)
    {
        load(uuid, false);
        // The view may be null here: what matters to these tests is that the uuid has an entry as
        // a page, so that connections from the application's own pages may take its id.
        registerHtmlView(uuid, nullptr);
    }
};

// Says that every connection comes from the given processes.
class FixedOwner : public ConnectionOwnerLookup
{
public:
    // The chain starts with the process that holds the client's end of the connection and goes on
    // through its ancestors, as in {pid, self, 1}. An empty list stands for an owner that could
    // not be found.
    explicit FixedOwner(QList<qint64> chain) : m_chain(std::move(chain)) {}
    // Both ports are ignored, so the answer is the same for whichever connection the server asks
    // about.
    QList<qint64> ownerChain(quint16, quint16) const override { return m_chain; }

private:
    QList<qint64> m_chain;
};

// Builds the item that stands for one key of the deck. The defaults matter to callers: column 1
// and row 2 become the key "1_2" in messages, and m_beanType comes out as "controller".
QSharedPointer<ItemBeanProfile> action(const QString& uuid, const QString& actionid, int column = 1, int row = 2)
{
    auto item = QSharedPointer<ItemBeanProfile>::create();
    item->m_actionUuid = uuid;
    item->m_actionId = actionid;
    item->m_column = column;
    item->m_row = row;
    item->m_beanType = QStringLiteral("Keypad");
    item->m_actionParam = QJsonObject{{QStringLiteral("volume"), 3}};
    return item;
}

// Text that does not parse, or parses to something other than an object, gives an empty object
// without any error. A slip in a literal therefore shows up as a failed comparison or an
// unanswered message, not here.
QJsonObject msg(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}
} // namespace

// Which messages of the plug-in server reach a command handler, the announcement of a plug-in,
// and the messages the runtime sends to plug-ins, over a real server and loopback clients.
class tst_PluginJsManager : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each data row as well as each plain test, so no row
    // sees plug-ins, connections or settings left by the row before it.
    void init();
    void cleanup();

    void dispatch_data();
    void dispatch();
    void onlyLoadedPluginsHoldIds_data();
    void onlyLoadedPluginsHoldIds();
    void initParamForTheMainServiceOnly();
    void announcementsByProcessAndOrigin_data();
    void announcementsByProcessAndOrigin();
    void ownerIds_data();
    void ownerIds();
    void storedGlobalSettings_data();
    void storedGlobalSettings();

    void addActionWaitsForTheConnection();
    void addActionOnceThenSetActive();
    void keyEvents_data();
    void keyEvents();
    void runNeedsARunningPlugin();
    void paramFromAppReachesInspectorAndPlugin();
    void settingsSecretsStayOutOfTheLog_data();
    void settingsSecretsStayOutOfTheLog();
    void clearKeepsAnotherUuidsEntry();
    void aiAgentStateReachesSubscribers();
    void aiAgentQueriesAnswerInOrder();

private:
    // A client of the fixture's server announced under the id; waits for the registration.
    PluginWsClient* connectClient(const QString& id);

    QTemporaryDir* m_home = nullptr;
    WebSocketServer* m_server = nullptr;
    TestRuntime* m_runtime = nullptr;
    // Sender and message of each handler call, in call order. Filled by the handlers that
    // dispatch() registers and emptied in init().
    QList<QPair<QString, QJsonObject>> m_handled;
};

void tst_PluginJsManager::init()
{
    m_home = new QTemporaryDir;
    QVERIFY(m_home->isValid());
    // Port 0 leaves the choice of a free port to the system, so parallel runs do not collide.
    // Clients have to ask m_server->port() for the number.
    m_server = new WebSocketServer(0);
    m_runtime = new TestRuntime(m_server, m_home->path());
    // A failed check here makes Qt Test skip the test function, so the tests themselves need not
    // ask whether the server is listening.
    QVERIFY(m_runtime->serverReady());
    m_handled.clear();
}

void tst_PluginJsManager::cleanup()
{
    // The reverse of the order in init(): the runtime works on the server and the home directory,
    // so it has to go while both still exist.
    delete m_runtime;
    delete m_server;
    delete m_home;
    // If init() stops early, for example at an invalid temporary directory, cleanup() still runs.
    // The null pointers make its deletes do nothing, where stale ones would be deleted a second
    // time.
    m_runtime = nullptr;
    m_server = nullptr;
    m_home = nullptr;
}

// Needs the owning plug-in to be loaded first. Otherwise the server refuses the id, the wait runs
// its full length and the result is null. Failure is reported by null because QVERIFY can only be
// used in functions that return void; callers check the pointer.
PluginWsClient* tst_PluginJsManager::connectClient(const QString& id)
{
    auto* client = new PluginWsClient(m_runtime);
    // Created before the client opens, so the registration cannot slip past it, and new for each
    // call, so an earlier client's registration does not end the wait.
    QSignalSpy connectedSpy(m_server, &WebSocketServer::connected);
    if (!client->open(m_server->port()))
        return nullptr;
    client->announce(id);
    if (!QTest::qWaitFor([&] { return !connectedSpy.isEmpty(); }, kWait))
        return nullptr;
    return client;
}

void tst_PluginJsManager::dispatch_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("publicCmd");
    QTest::addColumn<bool>("handled");

    QTest::newRow("main service") << kPlugin << "probe" << "" << true;
    QTest::newRow("inspector") << kAction << "probe" << "" << true;
    // Only one segment is cut from a sender: "com.test.relay.echo.more" gives
    // "com.test.relay.echo", which is an action and not a loaded plug-in.
    QTest::newRow("below an inspector") << kAction + ".more" << "probe" << "" << false;
    QTest::newRow("stranger") << "com.other" << "probe" << "" << false;
    // "com.test.relayx" begins with the plug-in's uuid, so a plain prefix test would let it
    // through. Its owner id is "com.test", which is not loaded.
    QTest::newRow("uuid extending the plug-in") << kPlugin + "x" << "probe" << "" << false;
    QTest::newRow("loaded, not running") << "com.test.idle" << "probe" << "" << false;
    QTest::newRow("anonymous") << "" << "probe" << "" << false;
    QTest::newRow("letter case") << kPlugin << "Probe" << "" << false;
    QTest::newRow("no handler") << kPlugin << "nothing" << "" << false;
    QTest::newRow("missing cmd") << kPlugin << "" << "" << false;
    // A command on the public list is open to senders that own no plug-in, here "com.other" and in
    // the next row an empty sender.
    QTest::newRow("public") << "com.other" << "probe" << "setTitle,probe" << true;
    QTest::newRow("public, blanks") << "" << "probe" << " setTitle , probe " << true;
    QTest::newRow("public, part of a name") << "com.other" << "probe" << "setTitle,probeAll" << false;
    // Names are compared whole, entry by entry. A substring search would find "rob" inside "probe"
    // and call the handler.
    QTest::newRow("public, name within a name") << "com.other" << "rob" << "probe" << false;
    QTest::newRow("public, whole option") << "com.other" << "probe" << "probe" << true;
    // Splitting ",," yields only empty entries, and these must not match a message whose command
    // is empty.
    QTest::newRow("public, empty entries") << "com.other" << "" << ",," << false;
}

// Emits the server's signal directly instead of using a client, which allows senders that could
// never register, such as the empty one. The handlers have run by the time emit returns, so the
// count is compared without waiting.
void tst_PluginJsManager::dispatch()
{
    QFETCH(QString, sender);
    QFETCH(QString, cmd);
    QFETCH(QString, publicCmd);
    QFETCH(bool, handled);

    m_runtime->load(kPlugin);
    m_runtime->load(QStringLiteral("com.test.idle"), false);
    m_runtime->setPublicCommands(publicCmd);
    // The handler under the empty name is there for the rows without a command: if such a message
    // were let through, it would find a handler and be counted. "rob" does the same for the
    // partial name.
    for (const QString& name : {QStringLiteral("probe"), QStringLiteral("rob"), QString()}) {
        m_runtime->addHandler(name, [this, name](const QString& from, const QJsonObject& message) {
            m_handled.append({from, message});
        });
    }
    QJsonObject message{{QStringLiteral("param"), QJsonObject{{QStringLiteral("n"), 1}}}};
    // An empty cmd column leaves the member out altogether, so those rows test a missing "cmd" and
    // not an empty string.
    if (!cmd.isEmpty())
        message.insert(QStringLiteral("cmd"), cmd);
    emit m_server->receiveMessage(sender, message);

    QCOMPARE(m_handled.size(), handled ? 1 : 0);
    if (handled) {
        QCOMPARE(m_handled.first().first, sender);
        QCOMPARE(m_handled.first().second, message);
    }
}

void tst_PluginJsManager::onlyLoadedPluginsHoldIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plug-in") << kPlugin << true;
    QTest::newRow("its action") << kAction << true;
    // Holding an id only takes a loaded plug-in, not a running one. The same uuid is turned away
    // in dispatch_data(), where a command needs a running sender.
    QTest::newRow("loaded, not running") << "com.test.idle" << true;
    QTest::newRow("unloaded") << "com.test.gone" << false;
    QTest::newRow("action of an unloaded plug-in") << "com.test.gone.echo" << false;
    QTest::newRow("extending uuid") << kPlugin + "x" << false;
    QTest::newRow("below an action") << kAction + ".more" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_PluginJsManager::onlyLoadedPluginsHoldIds()
{
    QFETCH(QString, id);
    QFETCH(bool, accepted);
    m_runtime->load(kPlugin);
    m_runtime->load(QStringLiteral("com.test.idle"), false);

    QSignalSpy connectedSpy(m_server, &WebSocketServer::connected);
    PluginWsClient client;
    // A refusal reaches the client as a closed socket, so this spy is what the refused rows wait
    // on.
    QSignalSpy closedSpy(&client.m_socket, &QWebSocket::disconnected);
    QVERIFY(client.open(m_server->port()));
    // Has to be set before the announcement that triggers the warning. It is also a check: Qt Test
    // fails the row if the expected warning never comes.
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refused the id"));
    client.announce(id);
    if (accepted) {
        QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
        QVERIFY(m_server->contains(id));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(closedSpy.count(), 1, kWait);
        QCOMPARE(connectedSpy.count(), 0);
        QVERIFY(!m_server->contains(id));
    }
}

void tst_PluginJsManager::initParamForTheMainServiceOnly()
{
    m_runtime->load(kPlugin);
    m_runtime->load(QStringLiteral("com.test.idle"), false);
    QSignalSpy initSpy(m_runtime, &PluginJsManager::initParam);

    PluginWsClient* inspector = connectClient(kAction);
    QVERIFY(inspector);
    PluginWsClient* idle = connectClient(QStringLiteral("com.test.idle"));
    QVERIFY(idle);
    // Neither an inspector id nor the uuid of a plug-in that is not running sets off initParam.
    // That leaves the uuid of a running plug-in, tried next.
    QCOMPARE(initSpy.count(), 0);

    PluginWsClient* plugin = connectClient(kPlugin);
    QVERIFY(plugin);
    QCOMPARE(initSpy.count(), 1);
    QCOMPARE(initSpy.at(0).at(0).toString(), kPlugin);

    // Once per connection: a reconnection announces again.
    QSignalSpy goneSpy(m_server, &WebSocketServer::disconnected);
    plugin->close();
    // The server must have dropped the old connection before the same id is announced again;
    // without this wait the new client could meet an entry that is still held.
    QTRY_COMPARE_WITH_TIMEOUT(goneSpy.count(), 1, kWait);
    QVERIFY(connectClient(kPlugin));
    QCOMPARE(initSpy.count(), 2);
}

void tst_PluginJsManager::announcementsByProcessAndOrigin_data()
{
    QTest::addColumn<QString>("owner");   // who holds the client's end, see below
    QTest::addColumn<QString>("origin");  // null: no Origin header
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("accepted");

    const QString page = QStringLiteral("com.test.page");
    const QString other = QStringLiteral("com.test.other");
    const QString none;
    QTest::newRow("the plug-in's process") << "plug-in" << none << kPlugin << true;
    QTest::newRow("its process for an inspector id") << "plug-in" << none << kAction << true;
    QTest::newRow("a process the plug-in started") << "plug-in's child" << none << kPlugin << true;
    // The other plug-in is loaded as well, so the refusal comes from who owns the connection and
    // not from an unknown id.
    QTest::newRow("the plug-in's process for another plug-in") << "plug-in" << none << other << false;
    QTest::newRow("another program") << "stranger" << none << kPlugin << false;
    QTest::newRow("another program, local page origin") << "stranger" << "null" << kAction << false;
    QTest::newRow("nobody known") << "unknown" << none << kPlugin << false;
    // Having the application as an ancestor is not enough. The chain {999993, self, 1} begins with
    // a foreign process and holds no plug-in's pid, so it is refused with or without a page
    // origin.
    QTest::newRow("a process the application started") << "application's child" << none << kPlugin << false;
    QTest::newRow("a process the application started, page origin") << "application's child" << "null" << kAction
                                                                     << false;
    QTest::newRow("the application's own code") << "application" << none << kPlugin << true;
    QTest::newRow("an inspector page") << "application" << "null" << kAction << true;
    QTest::newRow("an inspector page, file origin") << "application" << "file://" << kAction << true;
    QTest::newRow("an HTML plug-in's page") << "application" << "null" << page << true;
    // An origin header marks the client as a page. A page may take an inspector id or the uuid of
    // a plug-in that runs as a page, but not the uuid of one that has its own process; without the
    // header the application may take that too.
    QTest::newRow("a page for a plug-in process") << "application" << "null" << kPlugin << false;
    // These origins are refused even when the application itself holds the connection, so the
    // origin is checked in addition to the process.
    for (const char* origin : {"chrome-extension://abcdef", "moz-extension://abcdef", "data:", "blob:null/1",
                               "about:blank"})
        QTest::newRow(origin) << "application" << origin << kAction << false;
}

// Opens one client under a made-up owner chain and origin and checks whether the server registers
// or closes it. The real lookup is replaced, so the chains need not match actual processes.
void tst_PluginJsManager::announcementsByProcessAndOrigin()
{
    QFETCH(QString, owner);
    QFETCH(QString, origin);
    QFETCH(QString, id);
    QFETCH(bool, accepted);

    auto* process = new QProcess;  // stands for the plug-in's Node.js or Python process
    process->start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    // processId() is 0 until the process has started, and the chains below need the real pid that
    // the runtime will compare with.
    QVERIFY(process->waitForStarted(kWait));
    m_runtime->load(kPlugin, process);
    m_runtime->load(QStringLiteral("com.test.other"));
    m_runtime->loadPage(QStringLiteral("com.test.page"));
    const qint64 self = QCoreApplication::applicationPid();
    const qint64 pid = process->processId();
    // The nearest process comes first. The 9999xx numbers only have to differ from pid, self and
    // 1. In the child's chain {999991, pid, self, 1} the plug-in's pid is the second entry, and
    // the connection is accepted as the plug-in's.
    const QHash<QString, QList<qint64>> chains{{"plug-in", {pid, self, 1}},
                                               {"plug-in's child", {999991, pid, self, 1}},
                                               {"stranger", {999992, 1}},
                                               {"unknown", {}},
                                               {"application's child", {999993, self, 1}},
                                               {"application", {self, 1}}};
    // Set before the client opens, so that the lookup is in place when the id is announced.
    m_server->setOwnerLookup(std::make_shared<FixedOwner>(chains.value(owner)));

    QSignalSpy connectedSpy(m_server, &WebSocketServer::connected);
    PluginWsClient client;
    QSignalSpy closedSpy(&client.m_socket, &QWebSocket::disconnected);
    QVERIFY(client.open(m_server->port(), origin));
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^WebSocketServer refused the id"));
    client.announce(id);
    if (accepted) {
        QTRY_COMPARE_WITH_TIMEOUT(connectedSpy.count(), 1, kWait);
        QVERIFY(m_server->contains(id));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(closedSpy.count(), 1, kWait);
        QVERIFY(!m_server->contains(id));
    }
    m_runtime->unloadPlugin(kPlugin, true);
}

// The owner is the id up to its last dot, provided something stands before that dot. "com.a.p.act"
// gives "com.a.p", while ".plugin" has its only dot at the start and stays whole instead of
// becoming empty.
void tst_PluginJsManager::ownerIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("owner");
    QTest::newRow("action") << "com.a.p.act" << "com.a.p";
    QTest::newRow("no dot") << "plugin" << "plugin";
    QTest::newRow("leading dot") << ".plugin" << ".plugin";
    QTest::newRow("trailing dot") << "com.a." << "com.a";
    QTest::newRow("empty") << "" << "";
}

void tst_PluginJsManager::ownerIds()
{
    QFETCH(QString, id);
    QFETCH(QString, owner);
    QCOMPARE(PluginJsManager::ownerId(id), owner);
}

void tst_PluginJsManager::storedGlobalSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QJsonObject>("alpha");
    QTest::newRow("object") << QByteArray(R"({"com.a": {"k": 1}, "com.b": 3})") << msg(R"({"k": 1})");
    QTest::newRow("array") << QByteArray(R"([{"com.a": {"k": 1}}])") << QJsonObject();
    QTest::newRow("not JSON") << QByteArray("{\"com.a\": ") << QJsonObject();
    // A null array means that no file is written at all, which isNull() in the test tells apart
    // from a file with content.
    QTest::newRow("no file") << QByteArray() << QJsonObject();
}

// Uses its own server and runtime, because the fixture's runtime was built in init() before a
// settings file could be put in place.
void tst_PluginJsManager::storedGlobalSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QJsonObject, alpha);
    QTemporaryDir root;
    if (!file.isNull()) {
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Config")));
        QFile out(root.filePath(QStringLiteral("Config/global_settings.json")));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    // Declared after root and before the runtime, so destruction runs from the runtime to the
    // server to the directory, as in cleanup().
    WebSocketServer server(0);
    TestRuntime runtime(&server, root.path());
    QCOMPARE(runtime.getGlobalSettings(QStringLiteral("com.a")), alpha);
    // A member that is not an object reads as empty settings.
    QCOMPARE(runtime.getGlobalSettings(QStringLiteral("com.b")), QJsonObject());
    // Reading changes nothing on disk.
    if (!file.isNull()) {
        QFile in(root.filePath(QStringLiteral("Config/global_settings.json")));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), file);
    }
}

void tst_PluginJsManager::addActionWaitsForTheConnection()
{
    m_runtime->load(kPlugin);
    const auto item = action(kAction, QStringLiteral("inst-1"));
    // The process runs, its client has not announced itself yet: nothing sent, nothing kept.
    m_runtime->addAction(item, false);
    QVERIFY(!m_runtime->hasAction(kAction, QStringLiteral("inst-1")));
    QVERIFY(!m_runtime->isPluginConnected(kAction));
    QVERIFY(!m_runtime->isPluginConnected(kPlugin));

    PluginWsClient* plugin = connectClient(kPlugin);
    QVERIFY(plugin);
    QVERIFY(m_runtime->isPluginConnected(kAction));
    // Asked by its own uuid, which has dots, the plug-in is itself and not "com.test".
    QVERIFY(m_runtime->isPluginConnected(kPlugin));
    m_runtime->addAction(item, true);
    // Exactly one message also shows that the earlier call was not queued and delivered once the
    // client connected.
    QTRY_COMPARE_WITH_TIMEOUT(plugin->m_received.size(), 1, kWait);
    const QJsonObject add = plugin->m_received.first();
    QCOMPARE(add.value("cmd").toString(), QStringLiteral("add"));
    QCOMPARE(add.value("uuid").toString(), kAction);
    QCOMPARE(add.value("actionid").toString(), QStringLiteral("inst-1"));
    // Column, underscore, row: column 1 and row 2 from action() give "1_2".
    QCOMPARE(add.value("key").toString(), QStringLiteral("1_2"));
    QCOMPARE(add.value("param").toObject(), item->m_actionParam);
    QCOMPARE(add.value("controller").toString(), QStringLiteral("Keypad"));
    QVERIFY(add.contains("device"));
    // The default of true makes a missing member fail the comparison; with the usual default of
    // false it would pass unnoticed. For the next line the default of 0 already differs from -1.
    QCOMPARE(add.value("isInMultiAction").toBool(true), false);
    QCOMPARE(add.value("multiActionState").toInt(), -1);
    QVERIFY(!add.contains("code"));
    QVERIFY(m_runtime->hasAction(kAction, QStringLiteral("inst-1")));
}

void tst_PluginJsManager::addActionOnceThenSetActive()
{
    m_runtime->load(kPlugin);
    PluginWsClient* plugin = connectClient(kPlugin);
    PluginWsClient* inspector = connectClient(kAction);
    QVERIFY(plugin && inspector);
    const auto item = action(kAction, QStringLiteral("inst-2"));

    // The first call makes the action known and sends "add". The unforced addAction() that follows
    // finds it known and sends "setactive" instead, so the plug-in gets two different messages for
    // the same item.
    QVERIFY(m_runtime->ensureActionAdded(item));
    m_runtime->addAction(item, false);
    QTRY_COMPARE_WITH_TIMEOUT(plugin->m_received.size(), 2, kWait);
    QCOMPARE(plugin->m_received.at(0).value("cmd").toString(), QStringLiteral("add"));
    const QJsonObject active = plugin->m_received.at(1);
    QCOMPARE(active.value("cmd").toString(), QStringLiteral("setactive"));
    QCOMPARE(active.value("active").toBool(), true);
    QCOMPARE(active.value("actionid").toString(), QStringLiteral("inst-2"));
    // The open inspector of the action got the "add" too, and nothing else.
    QTRY_COMPARE_WITH_TIMEOUT(inspector->m_received.size(), 1, kWait);
    QCOMPARE(inspector->m_received.first().value("cmd").toString(), QStringLiteral("add"));
    // A forced announcement after a reconnection sends "add" again.
    m_runtime->addAction(item, true);
    QTRY_COMPARE_WITH_TIMEOUT(plugin->withCmd("add").size(), 2, kWait);
}

// Type and status are plain numbers so that a row can hold a value with no name, such as -1.
// Status 1 is a press and 0 a release. Types 2 to 5 are rotations, which send a message on status
// 1 only. An empty cmd means that no event message is expected.
void tst_PluginJsManager::keyEvents_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("cmd");
    QTest::addColumn<QString>("rotateEvent");
    QTest::newRow("key down") << int(KEY_TYPE_KEY) << 1 << "keydown" << "";
    QTest::newRow("key up") << int(KEY_TYPE_KEY) << 0 << "keyup" << "";
    QTest::newRow("knob down") << 1 << 1 << "dialdown" << "";
    QTest::newRow("knob up") << 1 << 0 << "dialup" << "";
    QTest::newRow("left") << 2 << 1 << "dialrotate" << "left";
    QTest::newRow("right") << 3 << 1 << "dialrotate" << "right";
    QTest::newRow("hold left") << 4 << 1 << "dialrotate" << "hold-left";
    QTest::newRow("hold right") << 5 << 1 << "dialrotate" << "hold-right";
    QTest::newRow("rotation released") << 2 << 0 << "" << "";
    QTest::newRow("no type") << -1 << 1 << "" << "";
}

void tst_PluginJsManager::keyEvents()
{
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(QString, cmd);
    QFETCH(QString, rotateEvent);

    m_runtime->load(kPlugin);
    PluginWsClient* plugin = connectClient(kPlugin);
    QVERIFY(plugin);
    DeckKeyEvent event;
    event.type = static_cast<DeckKeyType>(type);
    event.status = static_cast<DeckKeyStatus>(status);
    m_runtime->keyEvent(action(kAction, QStringLiteral("inst-3")), event);
    // Every event announces the action first; a marker shows the end of what was sent.
    m_runtime->setActive(kAction, QStringLiteral("marker"), QStringLiteral("0_0"), QJsonObject(), true);
    QTRY_COMPARE_WITH_TIMEOUT(plugin->withCmd("setactive").size(), 1, kWait);
    QCOMPARE(plugin->m_received.first().value("cmd").toString(), QStringLiteral("add"));
    // With an event the plug-in gets "add", the event and the marker, which makes 3. Without one,
    // as for a released rotation, only "add" and the marker remain, which makes 2.
    const int expected = cmd.isEmpty() ? 3 - 1 : 3;
    QCOMPARE(plugin->m_received.size(), expected);
    if (!cmd.isEmpty()) {
        const QJsonObject sent = plugin->m_received.at(1);
        QCOMPARE(sent.value("cmd").toString(), cmd);
        QCOMPARE(sent.value("actionid").toString(), QStringLiteral("inst-3"));
        QCOMPARE(sent.value("multiActionState").toInt(), -1);
        QCOMPARE(sent.value("rotateEvent").toString(), rotateEvent);
        // For keys and knob presses the member must be absent, not just empty; the line above
        // cannot tell these two apart.
        QCOMPARE(sent.contains("rotateEvent"), !rotateEvent.isEmpty());
    }
}

void tst_PluginJsManager::runNeedsARunningPlugin()
{
    // Connected, but loaded without a process or page: "run" is not sent, key events are.
    m_runtime->load(kPlugin, false);
    PluginWsClient* plugin = connectClient(kPlugin);
    QVERIFY(plugin);
    const auto item = action(kAction, QStringLiteral("inst-4"));
    m_runtime->actionRun(item);
    m_runtime->keyEvent(item, DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_PRESSED, false});
    // The key event doubles as the marker: a "run" would have arrived before it. There is no "add"
    // either, unlike with a running plug-in, so "keydown" is the first and only message.
    QTRY_COMPARE_WITH_TIMEOUT(plugin->m_received.size(), 1, kWait);
    QCOMPARE(plugin->m_received.first().value("cmd").toString(), QStringLiteral("keydown"));

    // Loads the same uuid again, now with a process entry. The client stays connected, and the
    // next actionRun() announces the action first and then sends "run".
    m_runtime->load(kPlugin);
    m_runtime->actionRun(item);
    QTRY_COMPARE_WITH_TIMEOUT(plugin->withCmd("run").size(), 1, kWait);
    QCOMPARE(plugin->withCmd("add").size(), 1);
    QCOMPARE(plugin->m_received.last().value("cmd").toString(), QStringLiteral("run"));
}

void tst_PluginJsManager::paramFromAppReachesInspectorAndPlugin()
{
    m_runtime->load(kPlugin);
    PluginWsClient* plugin = connectClient(kPlugin);
    QVERIFY(plugin);
    const QJsonObject param{{QStringLiteral("volume"), 7}};
    // The action was never added, yet its parameters still go out. With no inspector connected,
    // the plug-in receives them alone.
    m_runtime->updateParam(kAction, QStringLiteral("inst-5"), QStringLiteral("0_1"), param);
    QTRY_COMPARE_WITH_TIMEOUT(plugin->m_received.size(), 1, kWait);

    PluginWsClient* inspector = connectClient(kAction);
    QVERIFY(inspector);
    m_runtime->updateParam(kAction, QStringLiteral("inst-5"), QStringLiteral("0_1"), param);
    QTRY_COMPARE_WITH_TIMEOUT(inspector->m_received.size(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(plugin->m_received.size(), 2, kWait);
    const QJsonObject expected{{"cmd", "paramfromapp"}, {"uuid", kAction}, {"actionid", "inst-5"},
                               {"key", "0_1"}, {"param", param}};
    // Compares the whole object, so an extra or missing member fails as well. Inspector and
    // plug-in must get the same message.
    QCOMPARE(inspector->m_received.first(), expected);
    QCOMPARE(plugin->m_received.last(), expected);
}

void tst_PluginJsManager::settingsSecretsStayOutOfTheLog_data()
{
    QTest::addColumn<QString>("site"); // the start of the debug line the message gives
    QTest::newRow("new settings") << QStringLiteral("updateParam");
    QTest::newRow("an action placed") << QStringLiteral("addParam");
    QTest::newRow("a key pressed") << QStringLiteral("PluginJsManager::keyEvent");
}

// An action's settings go to its plug-in whole in each message that carries them, and its debug
// lines, written here, carry none of the secrets among them.
void tst_PluginJsManager::settingsSecretsStayOutOfTheLog()
{
    QFETCH(QString, site);
    // Starts capturing before the plug-in is loaded, so the debug lines of the steps before the
    // message are searched as well.
    LogCapture log("tavelo.plugin");
    m_runtime->load(kPlugin);
    PluginWsClient* plugin = connectClient(kPlugin);
    QVERIFY(plugin);
    // Both secrets contain 9931 and the action id, key and volume do not, so one search for those
    // digits finds either secret.
    const QJsonObject param{{QStringLiteral("password"), "pw-9931"}, {QStringLiteral("apiKey"), "key-9931"},
                            {QStringLiteral("volume"), 7}};
    const auto item = action(kAction, QStringLiteral("inst-6"), 0, 2);
    item->m_actionParam = param;
    // The command to wait for depends on the call made. This value belongs to updateParam(), the
    // last branch; the other two replace it.
    QString cmd = QStringLiteral("paramfromapp");
    if (site == QLatin1String("addParam")) {
        cmd = QStringLiteral("add");
        m_runtime->addAction(item, false);
    } else if (site == QLatin1String("PluginJsManager::keyEvent")) {
        cmd = QStringLiteral("keydown");
        m_runtime->keyEvent(item, DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_PRESSED, false});
    } else {
        m_runtime->updateParam(kAction, QStringLiteral("inst-6"), QStringLiteral("0_2"), param);
    }
    QTRY_COMPARE_WITH_TIMEOUT(plugin->withCmd(cmd).size(), 1, kWait);
    QCOMPARE(plugin->withCmd(cmd).first().value("param").toObject(), param);
    const QStringList lines = log.lines();
    // The log line of this call must exist before its content means anything: with an empty log,
    // the loop below would pass without checking a single line.
    QVERIFY2(!lines.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QRegularExpression::escape(site)))).isEmpty(),
             qPrintable(lines.join('\n')));
    for (const QString& line : lines)
        QVERIFY2(!line.contains(QStringLiteral("9931")), qPrintable(line));
}

void tst_PluginJsManager::clearKeepsAnotherUuidsEntry()
{
    m_runtime->load(kPlugin);
    PluginWsClient* plugin = connectClient(kPlugin);
    QVERIFY(plugin);
    m_runtime->addAction(action(kAction, QStringLiteral("inst-6")), false);
    m_runtime->addAction(action(kAction, QStringLiteral("inst-7")), false);
    QVERIFY(m_runtime->hasAction(kAction, QStringLiteral("inst-6")));

    // The entry names another uuid: it stays, the message still goes.
    m_runtime->clear(kPlugin + QStringLiteral(".other"), QStringLiteral("inst-6"), QStringLiteral("0_0"), QJsonObject());
    QVERIFY(m_runtime->hasAction(kAction, QStringLiteral("inst-6")));
    m_runtime->clear(kAction, QStringLiteral("inst-6"), QStringLiteral("0_0"), QJsonObject());
    QVERIFY(!m_runtime->hasAction(kAction, QStringLiteral("inst-6")));

    // The runtime knows inst-7 but not "unknown". Both entries are sent on as given, and only the
    // known one has something to remove.
    const QList<QJsonObject> entries{msg(R"({"uuid": "com.test.relay.echo", "actionid": "inst-7", "key": "1_1"})"),
                                     msg(R"({"uuid": "com.test.relay.echo", "actionid": "unknown", "key": "2_1"})")};
    m_runtime->clear(kPlugin, entries);
    m_runtime->clear(kPlugin, QList<QJsonObject>());
    QVERIFY(!m_runtime->hasAction(kAction, QStringLiteral("inst-7")));
    // One message for each call of clear(), not for each entry: the foreign uuid, inst-6, the list
    // of two and the empty list make 4. The indexes below follow that order.
    QTRY_COMPARE_WITH_TIMEOUT(plugin->withCmd("clear").size(), 4, kWait);
    const QList<QJsonObject> clears = plugin->withCmd("clear");
    QCOMPARE(clears.at(0).value("param").toArray().first().toObject().value("uuid").toString(),
             kPlugin + QStringLiteral(".other"));
    QCOMPARE(clears.at(2).value("param").toArray(), QJsonArray({entries.at(0), entries.at(1)}));
    QCOMPARE(clears.at(3).value("param").toArray(), QJsonArray());
}

// Subscriptions are kept by plug-in id, so three plug-ins are loaded: one names an agent, one asks
// for all of them and one never subscribes.
void tst_PluginJsManager::aiAgentStateReachesSubscribers()
{
    const QString a = QStringLiteral("com.test.codexonly");
    const QString b = QStringLiteral("com.test.everything");
    const QString c = QStringLiteral("com.test.silent");
    for (const QString& id : {a, b, c})
        m_runtime->load(id);
    PluginWsClient* codexOnly = connectClient(a);
    PluginWsClient* everything = connectClient(b);
    PluginWsClient* silent = connectClient(c);
    QVERIFY(codexOnly && everything && silent);
    // The agent list is tidied on the way in: " codex " loses its blanks and the empty entry is
    // dropped, so the reply lists just "codex".
    codexOnly->send(msg(R"({"cmd":"subscribeAiAgentState","payload":{"agent_ids":[" codex ",""]}})"));
    everything->send(msg(R"({"cmd":"subscribeAiAgentState","payload":{"agent_ids":["*"],"include_raw":true}})"));
    // Waits for both replies before anything is published. An event published earlier could find
    // no subscriber yet and would not be delivered.
    QTRY_COMPARE_WITH_TIMEOUT(codexOnly->withCmd("subscribeAiAgentState").size(), 1, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(everything->withCmd("subscribeAiAgentState").size(), 1, kWait);
    QCOMPARE(codexOnly->withCmd("subscribeAiAgentState").first().value("payload").toObject(),
             msg(R"({"subscribed":true,"agent_ids":["codex"],"states":[],"events":[],"include_raw":false})"));

    const QJsonObject event = msg(R"({"agent_id":"codex","state":"working","cwd":"/p","source_pid":7,"session_id":"s"})");
    m_runtime->publishAiAgentState(event);
    // Names its agent with "agent" instead of "agent_id". The subscriber to "*" receives it as its
    // second event, while the codex subscriber stays at one.
    m_runtime->publishAiAgentState(msg(R"({"agent":"claude-code","state":"idle"})"));
    QTRY_COMPARE_WITH_TIMEOUT(everything->withCmd("didReceiveAiAgentState").size(), 2, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(codexOnly->withCmd("didReceiveAiAgentState").size(), 1, kWait);
    const QJsonObject delivered = codexOnly->withCmd("didReceiveAiAgentState").first();
    QCOMPARE(delivered.value("cmdType").toString(), QStringLiteral("NOTIFY"));
    QCOMPARE(delivered.value("uuid").toString(), a);
    // Without include_raw the working directory and the process id are taken out of the event. The
    // subscriber that asked for raw data gets the event unchanged, as the next line checks.
    QCOMPARE(delivered.value("payload").toObject(), msg(R"({"agent_id":"codex","state":"working","session_id":"s"})"));
    QCOMPARE(everything->withCmd("didReceiveAiAgentState").first().value("payload").toObject(), event);
    QVERIFY(silent->withCmd("didReceiveAiAgentState").isEmpty());

    // A closed connection ends its subscription.
    codexOnly->close();
    QTRY_VERIFY_WITH_TIMEOUT(!m_runtime->aiAgentSubscriptions().hasSubscriber(a), kWait);
    QVERIFY(m_runtime->aiAgentSubscriptions().hasSubscriber(b));
}

void tst_PluginJsManager::aiAgentQueriesAnswerInOrder()
{
    const QString id = QStringLiteral("com.test.catalogue");
    m_runtime->load(id);
    QTemporaryDir home;
    // A single directory below projects makes one project with the id "alpha", which is what the
    // queries below find.
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".claude/projects/alpha"))));
    // Points the session lookup at the temporary directory before the first query, so the result
    // does not depend on the home of whoever runs the test.
    m_runtime->setAiSessionHome(home.path());
    PluginWsClient* plugin = connectClient(id);
    QVERIFY(plugin);
    // The five requests go out without waiting for replies, so their order in the answers is put
    // to the test. Each reply carries back the "n" of its request, which tells otherwise similar
    // replies apart.
    plugin->send(msg(R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"claude-code"},"n":1})"));
    plugin->send(msg(R"({"cmd":"subscribeAiAgentState","payload":{"agent_id":"claude-code"},"n":2})"));
    plugin->send(msg(R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"claude-code"},"n":3})"));
    plugin->send(msg(R"({"cmd":"getAiAgentSessions","payload":{"agent_id":"claude-code","project_id":"","project":"alpha"},"n":4})"));
    plugin->send(msg(R"({"cmd":"getAiAgentSessions","payload":{"agent_id":"claude-code","project_id":"alpha"},"n":5})"));
    QTRY_COMPARE_WITH_TIMEOUT(plugin->m_received.size(), 5, kWait);
    QList<int> order;
    for (const QJsonObject& reply : plugin->m_received)
        order << reply.value("n").toInt();
    QCOMPARE(order, (QList<int>{1, 2, 3, 4, 5}));
    // Requests 1 and 3 are the same query with the subscription between them: the first is refused
    // with 403, the third answers with code 0 and the project. A request handled out of turn would
    // change these codes.
    QCOMPARE(plugin->m_received.at(0).value("code").toInt(), 403);
    QCOMPARE(plugin->m_received.at(2).value("code").toInt(), 0);
    QCOMPARE(plugin->m_received.at(2).value("payload").toObject().value("projects").toArray().size(), 1);
    // An empty "project_id" is the project id given, not a reason to read "project".
    QCOMPARE(plugin->m_received.at(3).value("error").toString(), QStringLiteral("Missing project_id."));
    QCOMPARE(plugin->m_received.at(4).value("payload").toObject().value("project_id").toString(),
             QStringLiteral("alpha"));
}

// Runs with a QCoreApplication, which gives the sockets and waits an event loop without needing a
// display. The moc file is included below because the class with Q_OBJECT is defined in a source
// file and not in a header.
QTEST_GUILESS_MAIN(tst_PluginJsManager)
#include "tst_pluginjsmanager.moc"
