#include "pluginwsclient.h"

#include "itembeanprofile.h"
#include "pluginlog.h"
#include "pluginmanager.h"
#include "popview.h"
#include "websocketserver.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

namespace {

const QString P = QStringLiteral("com.test.alpha");
const QString PA = QStringLiteral("com.test.alpha.key");      // P's action; its inspector's id
const QString Q = QStringLiteral("com.test.beta");
const QString QA = QStringLiteral("com.test.beta.key");
const QString X = QStringLiteral("com.test.alpha.x");         // a plug-in whose uuid extends P

QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The runtime with the loader's table upkeep reachable, so plug-ins count as loaded and running
// without processes.
class TestManager : public PluginJsManager
{
public:
    using PluginJsManager::PluginJsManager;

    void load(const QString& uuid, const QString& folder)
    {
        PluginData data;
        data.uuid = uuid;
        data.path = folder;
        registerPlugin(data);
        registerProcess(uuid, new QProcess);
    }
    // A new run of a loaded plug-in.
    void restart(const QString& uuid, QProcess* process) { registerProcess(uuid, process); }
};

// The plug-in host's messages as the application log receives them, which --log echoes to
// standard output.
QStringList g_hostMessages;
QtMessageHandler g_previousHandler = nullptr;

void recordHostMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QByteArray(context.category) == lcPluginHost().categoryName())
        g_hostMessages << message;
    else
        g_previousHandler(type, context, message);
}

QSharedPointer<ItemBeanProfile> placedAction(const QString& uuid, const QString& actionid, const QJsonObject& param)
{
    auto action = QSharedPointer<ItemBeanProfile>::create();
    action->m_actionUuid = uuid;
    action->m_actionId = actionid;
    action->m_actionParam = param;
    return action;
}

// The layout processor as the main window's proxy would be bound: it records what reaches it.
class RecordingProcessor : public LayoutProcessor
{
public:
    QStringList calls;
    QList<QJsonObject> updates;

    void onLayoutLoad(const QString& actionUuid, PluginLayout layout) override
    {
        calls << QStringLiteral("load %1 %2").arg(actionUuid, layout.id);
    }
    void onAddPluginLayout(const QString& actionId, const QString& actionUuid, PluginLayout layout) override
    {
        calls << QStringLiteral("add %1 %2 %3").arg(actionId, actionUuid, layout.id);
    }
    void onRemovePluginLayout(const QString& actionId, const QString& actionUuid) override
    {
        calls << QStringLiteral("remove %1 %2").arg(actionId, actionUuid);
    }
    void onUpdatePluginLayout(const QString& actionId, const QString& actionUuid, QJsonObject update) override
    {
        calls << QStringLiteral("update %1 %2").arg(actionId, actionUuid);
        updates << update;
    }
};

} // namespace

class tst_PluginJsCommands : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void init();
    void cleanup();

    void keyUpdates_data();
    void keyUpdates();
    void stateListChecksEachEntry();
    void paramFromPluginRelays_data();
    void paramFromPluginRelays();
    void inspectorRelays();
    void addKeepsOnlyTheSendersPlacedActions();
    void openUrl_data();
    void openUrl();
    void openViewShowsPluginPages();
    void openViewRefusesOutsidePaths();
    void popupClosedByUserIsDeleted();
    void selectDialog();
    void toastAndHotkeyAndAlert();
    void logMessage();
    void logMessageFileIsBounded();
    void logMessageIsMaskedBeforeItIsRelayed();
    void logMessageCopyInTheAppLogIsBounded();
    void refusalsInTheAppLogAreBounded();
    void appLogCopiesEndBetweenCharacters_data();
    void appLogCopiesEndBetweenCharacters();
    void refusalsKeepThePluginLogBounded_data();
    void refusalsKeepThePluginLogBounded();
    void feedbackLayouts();
    void actionSettings();
    void globalSettings();
    void globalSettingsRefusals();
    void aiAgentCommands();
    void aiAgentPublish();
    void refusalsAreLoggedWithThePlugin_data();
    void refusalsAreLoggedWithThePlugin();
    void refusalsAndLogLinesReachThePluginLogs();

private:
    PluginWsClient* client(const QString& id) const { return m_clients.value(id); }
    // Every client sends a marker and waits for its echo: whatever the host sent to it before
    // has arrived by then.
    void sync();
    void send(const QString& from, const QJsonObject& msg);
    QString folderOf(const QString& uuid) const { return m_root->path() + "/Plugins/" + uuid + ".taveloPlugin/"; }
    QJsonObject readGlobalSettingsFile() const;

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QTemporaryDir> m_outside;
    WebSocketServer* m_server = nullptr;
    TestManager* m_manager = nullptr;
    QHash<QString, PluginWsClient*> m_clients;
    QHash<QString, QString> m_actionUuids;                           // all loaded actions
    QHash<QString, QSharedPointer<ItemBeanProfile>> m_currentPage;   // those on current pages
    QList<QUrl> m_opened;
    QStringList m_hotkeys;
    std::unique_ptr<RecordingProcessor> m_layouts;
    int m_syncSerial = 0;
};

void tst_PluginJsCommands::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_outside = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid() && m_outside->isValid());
    for (const QString& uuid : {P, Q, X}) {
        QVERIFY(QDir().mkpath(folderOf(uuid) + "ui"));
        QFile page(folderOf(uuid) + "ui/pop.html");
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body>pop</body></html>");
    }
    QVERIFY(QDir().mkpath(folderOf(P) + "layouts"));
    QFile layoutFile(folderOf(P) + "layouts/l.json");
    QVERIFY(layoutFile.open(QIODevice::WriteOnly));
    layoutFile.write(R"({"id":"l1","items":[{"key":"title","type":"text","text":""}]})");
    layoutFile.close();
    QFile secret(m_outside->path() + "/secret.html");
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.close();
    // A link inside P's folder that leads out of it.
    QVERIFY(QFile::link(m_outside->path(), folderOf(P) + "escape"));

    m_server = new WebSocketServer(0, this);
    m_manager = new TestManager(m_server, m_root->path(), this);
    QVERIFY(m_manager->serverReady());
    for (const QString& uuid : {P, Q, X})
        m_manager->load(uuid, folderOf(uuid));

    m_actionUuids = {{"a1", PA}, {"a2", PA}, {"b1", QA}};
    m_currentPage = {{"a1", placedAction(PA, "a1", obj(R"({"old":1,"keep":2})"))},
                     {"b1", placedAction(QA, "b1", obj(R"({"theirs":1})"))}};
    m_manager->setActionUuidLookup([this](const QString& id) { return m_actionUuids.value(id); });
    m_manager->setCurrentPageActionLookup([this](const QString& id) { return m_currentPage.value(id); });
    m_manager->setUrlOpener([this](const QUrl& url) { m_opened << url; return true; });
    m_manager->setHotkeyTrigger([this](const QString& keys) { m_hotkeys << keys; });
    m_layouts = std::make_unique<RecordingProcessor>();
    m_layouts->addLayoutPoster(m_manager);

    QSignalSpy connected(m_server, &WebSocketServer::connected);
    for (const QString& id : {P, PA, Q, QA, X}) {
        auto* c = new PluginWsClient(this);
        m_clients.insert(id, c);
        QVERIFY(c->open(m_server->port()));
        c->announce(id);
    }
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 5, 10000);
}

void tst_PluginJsCommands::cleanup()
{
    qDeleteAll(m_clients);
    m_clients.clear();
    qDeleteAll(m_manager->popViews());
    delete m_manager;
    m_manager = nullptr;
    delete m_server;
    m_server = nullptr;
    m_opened.clear();
    m_hotkeys.clear();
    m_layouts.reset();
}

void tst_PluginJsCommands::sync()
{
    ++m_syncSerial;
    for (PluginWsClient* c : std::as_const(m_clients))
        c->send(QJsonObject{{"cmd", "toast"}, {"msg", ""}, {"sync", m_syncSerial}});
    for (PluginWsClient* c : std::as_const(m_clients)) {
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(c->m_received.cbegin(), c->m_received.cend(),
                                             [this](const QJsonObject& m) { return m.value("sync").toInt() == m_syncSerial; }),
                                 10000);
        c->m_received.erase(std::remove_if(c->m_received.begin(), c->m_received.end(),
                                         [](const QJsonObject& m) { return m.contains("sync"); }),
                          c->m_received.end());
    }
}

void tst_PluginJsCommands::send(const QString& from, const QJsonObject& msg)
{
    client(from)->send(msg);
    sync();
}

QJsonObject tst_PluginJsCommands::readGlobalSettingsFile() const
{
    QFile file(m_root->path() + "/Config/global_settings.json");
    if (!file.open(QIODevice::ReadOnly))
        return QJsonObject();
    return QJsonDocument::fromJson(file.readAll()).object();
}

void tst_PluginJsCommands::keyUpdates_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<int>("code");

    QTest::newRow("state from the plug-in") << P
        << QByteArray(R"({"cmd":"setState","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","state":1}})") << 0;
    QTest::newRow("state 1.0 from the inspector") << PA
        << QByteArray(R"({"cmd":"setState","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","state":1.0}})") << 0;
    QTest::newRow("state 2") << P
        << QByteArray(R"({"cmd":"setState","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","state":2}})") << 400;
    QTest::newRow("state as text") << P
        << QByteArray(R"({"cmd":"setState","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","state":"1"}})") << 400;
    QTest::newRow("another plug-in") << Q
        << QByteArray(R"({"cmd":"setState","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","state":1}})") << 403;
    QTest::newRow("a plug-in whose uuid extends the owner") << X
        << QByteArray(R"({"cmd":"setTitle","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","text":"t"}})") << 403;
    QTest::newRow("own uuid, another plug-in's instance") << P
        << QByteArray(R"({"cmd":"setTitle","param":{"uuid":"com.test.alpha.key","actionid":"b1","key":"0_0","text":"t"}})") << 403;
    QTest::newRow("own uuid, unknown instance") << P
        << QByteArray(R"({"cmd":"setState","param":{"uuid":"com.test.alpha.key","actionid":"zz","key":"0_0","state":0}})") << 403;
    QTest::newRow("title without text") << P
        << QByteArray(R"({"cmd":"setTitle","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0"}})") << 400;
    QTest::newRow("empty title") << P
        << QByteArray(R"({"cmd":"setTitle","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","text":""}})") << 0;
    QTest::newRow("default icons as one object") << P
        << QByteArray(R"({"cmd":"setImage","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","icons":{}}})") << 400;
    QTest::newRow("temporary icon as array") << P
        << QByteArray(R"({"cmd":"setImage","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","isDefault":false,"icons":[{}]}})") << 400;
    QTest::newRow("clear without icons") << P
        << QByteArray(R"({"cmd":"setImage","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","clear":true}})") << 0;
}

void tst_PluginJsCommands::keyUpdates()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, message);
    QFETCH(int, code);
    QSignalSpy states(m_manager, &PluginJsManager::stateUpdated);
    QSignalSpy titles(m_manager, &PluginJsManager::titleUpdated);
    QSignalSpy icons(m_manager, &PluginJsManager::runtimeIconUpdated);
    const QJsonObject msg = QJsonDocument::fromJson(message).object();
    if (code != 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid JS plugin update"));
    send(sender, msg);

    const QString cmd = msg.value("cmd").toString();
    QCOMPARE(client(sender)->m_received,
             (QList<QJsonObject>{QJsonObject{{"code", code}, {"cmd", cmd}, {"cmdType", "NOTIFY"}, {"param", QJsonObject()}}}));
    const int emitted = states.count() + titles.count() + icons.count();
    QCOMPARE(emitted, code == 0 ? 1 : 0);
    if (states.count()) {
        const auto update = states.first().first().value<PluginStateUpdate>();
        QCOMPARE(update.ref.actionid, QStringLiteral("a1"));
        QCOMPARE(update.ref.pluginId, P);
    }
}

void tst_PluginJsCommands::stateListChecksEachEntry()
{
    QSignalSpy states(m_manager, &PluginJsManager::state);
    send(P, obj(R"({"cmd":"state","uuid":"com.test.alpha","param":{"statelist":[
        {"uuid":"com.test.alpha.key","actionid":"a1","state":1},
        {"uuid":"com.test.beta.key","actionid":"b1","state":1},
        {"uuid":"com.test.alpha.key","actionid":"b1","state":1},
        {"uuid":"com.test.alpha.key","actionid":"a2","state":0}]}})"));
    const QJsonObject reply{{"code", 0}, {"cmd", "state"}, {"cmdType", "NOTIFY"}, {"param", QJsonValue::Null}};
    QCOMPARE(client(P)->m_received, QList<QJsonObject>{reply});
    QCOMPARE(states.count(), 2);
    QCOMPARE(states.at(0).first().toJsonObject().value("actionid").toString(), QStringLiteral("a1"));
    QCOMPARE(states.at(1).first().toJsonObject().value("actionid").toString(), QStringLiteral("a2"));

    // From an inspector speaking for itself: the reply also reaches its plug-in.
    client(P)->m_received.clear();
    send(PA, obj(R"({"cmd":"state","uuid":"com.test.alpha.key"})"));
    QCOMPARE(client(PA)->m_received, QList<QJsonObject>{reply});
    QCOMPARE(client(P)->m_received, QList<QJsonObject>{reply});
    QCOMPARE(states.count(), 2);
}

void tst_PluginJsCommands::paramFromPluginRelays_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("actionid");
    QTest::addColumn<QString>("relayedTo");  // empty: refused
    QTest::newRow("plug-in to inspector") << P << "a1" << PA;
    QTest::newRow("inspector to plug-in") << PA << "a1" << P;
    QTest::newRow("another plug-in") << Q << "a1" << QString();
    QTest::newRow("extending uuid") << X << "a1" << QString();
    QTest::newRow("foreign instance") << P << "b1" << QString();
}

void tst_PluginJsCommands::paramFromPluginRelays()
{
    QFETCH(QString, sender);
    QFETCH(QString, actionid);
    QFETCH(QString, relayedTo);
    QSignalSpy changed(m_manager, &PluginJsManager::paramChanged);
    const QJsonObject msg{{"cmd", "paramfromplugin"}, {"uuid", PA}, {"actionid", actionid}, {"key", "1_0"},
                          {"param", QJsonObject{{"v", 1}}}};
    send(sender, msg);
    if (relayedTo.isEmpty()) {
        for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
            QVERIFY2(it.value()->m_received.isEmpty(), qPrintable(it.key()));
        QCOMPARE(changed.count(), 0);
        return;
    }
    QCOMPARE(client(relayedTo)->m_received, QList<QJsonObject>{msg});
    QJsonObject echo = msg;
    echo.insert("code", 0);
    echo.insert("cmdType", "NOTIFY");
    QCOMPARE(client(sender)->m_received, QList<QJsonObject>{echo});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first(), (QList<QVariant>{PA, actionid, "1_0", QJsonObject{{"v", 1}}}));
}

void tst_PluginJsCommands::inspectorRelays()
{
    const QJsonObject toInspector{{"cmd", "sendToPropertyInspector"}, {"uuid", PA}, {"payload", 1}};
    const QJsonObject toPlugin{{"cmd", "sendToPlugin"}, {"uuid", PA}, {"payload", 2}};
    send(P, toInspector);
    send(PA, toInspector);   // an inspector cannot speak to inspectors
    send(PA, toPlugin);
    send(P, toPlugin);       // nor the plug-in to itself
    QCOMPARE(client(PA)->m_received, QList<QJsonObject>{toInspector});
    QCOMPARE(client(P)->m_received, QList<QJsonObject>{toPlugin});
}

void tst_PluginJsCommands::addKeepsOnlyTheSendersPlacedActions()
{
    // a1 and a2 are placed instances of P's action, b1 one of Q's; n1 is on no profile.
    struct Row
    {
        QString sender;
        const char* message;
        QString uuid;      // then hasAction(uuid, actionid) must give
        QString actionid;
        bool recorded;
    };
    const QList<Row> rows{
        {P, R"({"cmd":"add","actionid":"a2","uuid":"com.test.alpha.key"})", PA, "a2", true},
        {PA, R"({"cmd":"add","actionid":"a1","uuid":"com.test.alpha.key"})", PA, "a1", true},
        {P, R"({"cmd":"add","actionid":"n1","uuid":"com.test.alpha.key"})", PA, "n1", false},
        // Another plug-in can neither take over P's entry nor mark P's instances as told.
        {Q, R"({"cmd":"add","actionid":"a2","uuid":"com.test.beta.key"})", PA, "a2", true},
        {Q, R"({"cmd":"add","actionid":"a2","uuid":"com.test.beta.key"})", QA, "a2", false},
        {X, R"({"cmd":"add","actionid":"b1","uuid":"com.test.beta.key"})", QA, "b1", false},
        {Q, R"({"cmd":"add","actionid":"b1","uuid":"com.test.alpha.key"})", PA, "b1", false},
        {Q, R"({"cmd":"add","actionid":"made-up","uuid":"com.test.beta.key"})", QA, "made-up", false},
    };
    for (const Row& row : rows) {
        send(row.sender, obj(row.message));
        QVERIFY2(m_manager->hasAction(row.uuid, row.actionid) == row.recorded, row.message);
    }
    QVERIFY(client(P)->m_received.isEmpty());
}

void tst_PluginJsCommands::openUrl_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QJsonObject>("msg");
    QTest::addColumn<QString>("opened");  // "@" stands for P's folder, "%" for X's; empty: refused

    QTest::newRow("no scheme") << P << QJsonObject{{"url", "example.com/a"}} << "http://example.com/a";
    QTest::newRow("https kept") << P << QJsonObject{{"url", "https://x.org"}} << "https://x.org";
    QTest::newRow("scheme test is case-sensitive") << P << QJsonObject{{"url", "HTTPS://x.org"}} << "http://HTTPS://x.org";
    QTest::newRow("empty") << P << QJsonObject{} << "http://";
    QTest::newRow("local relative") << P << QJsonObject{{"url", "./ui/pop.html"}, {"local", true}} << "@ui/pop.html";
    QTest::newRow("local from the inspector") << PA << QJsonObject{{"url", "ui/pop.html"}, {"uuid", PA}, {"local", true}}
                                              << "@ui/pop.html";
    QTest::newRow("local from a plug-in whose uuid extends another") << X
        << QJsonObject{{"url", "ui/pop.html"}, {"uuid", X}, {"local", true}} << "%ui/pop.html";
    QTest::newRow("local absolute inside") << P << QJsonObject{{"url", "@ui/pop.html"}, {"local", true}} << "@ui/pop.html";
    QTest::newRow("local climbing out") << P << QJsonObject{{"url", "../../../etc/passwd"}, {"local", true}} << QString();
    QTest::newRow("local absolute outside") << P << QJsonObject{{"url", "/etc/passwd"}, {"local", true}} << QString();
    QTest::newRow("local through a link") << P << QJsonObject{{"url", "escape/secret.html"}, {"local", true}} << QString();
    QTest::newRow("local file url outside") << P << QJsonObject{{"url", "file:///etc/passwd"}, {"local", true}} << QString();
}

void tst_PluginJsCommands::openUrl()
{
    QFETCH(QString, sender);
    QFETCH(QJsonObject, msg);
    QFETCH(QString, opened);
    const QString folder = folderOf(P);
    msg.insert("cmd", "openurl");
    if (msg.value("url").toString().startsWith('@'))
        msg.insert("url", folder + msg.value("url").toString().mid(1));
    if (opened.isEmpty()) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^openurl refused for plug-in " + QRegularExpression::escape(P)
                                                              + " .*: the path leaves the plug-in folder"));
    }
    send(sender, msg);

    // A local file that is refused is answered with 403.
    QJsonObject echo = msg;
    echo.insert("code", opened.isEmpty() ? 403 : 0);
    echo.insert("cmdType", "NOTIFY");
    QCOMPARE(client(sender)->m_received, QList<QJsonObject>{echo});
    if (opened.isEmpty()) {
        QVERIFY(m_opened.isEmpty());
    } else if (opened.startsWith('@') || opened.startsWith('%')) {
        const QString base = QDir(opened.startsWith('@') ? folder : folderOf(X)).canonicalPath();
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(base + "/" + opened.mid(1))});
    } else {
        QCOMPARE(m_opened, QList<QUrl>{QUrl(opened, QUrl::TolerantMode)});
    }
}

void tst_PluginJsCommands::openViewShowsPluginPages()
{
    send(P, obj(R"({"cmd":"openview","url":"./ui/pop.html","param":{"b":2,"a":"x"},"width":320,"height":200})"));
    send(PA, obj(R"({"cmd":"openview","uuid":"com.test.alpha.key","url":"ui/pop.html","x":40})"));
    // A plug-in whose uuid extends another's, speaking for itself, opens its own page.
    send(X, obj(R"({"cmd":"openview","uuid":"com.test.alpha.x","url":"ui/pop.html"})"));
    for (const QString& sender : {P, PA, X}) {
        QCOMPARE(client(sender)->m_received.size(), 1);
        QCOMPARE(client(sender)->m_received.first().value("cmdType").toString(), QStringLiteral("NOTIFY"));
        QCOMPARE(client(sender)->m_received.first().value("code").toInt(-1), 0);
    }

    const QList<PopView*> views = m_manager->popViews();
    QCOMPARE(views.size(), 3);
    QTRY_COMPARE_WITH_TIMEOUT(views.at(2)->webView()->url(),
                              QUrl::fromLocalFile(QDir(folderOf(X)).canonicalPath() + "/ui/pop.html"), 10000);
    QUrl expected = QUrl::fromLocalFile(QDir(folderOf(P)).canonicalPath() + "/ui/pop.html");
    QTRY_COMPARE_WITH_TIMEOUT(views.at(1)->webView()->url(), expected, 10000);
    expected.setQuery("a=x&b=");
    QTRY_COMPARE_WITH_TIMEOUT(views.at(0)->webView()->url(), expected, 10000);
    QVERIFY(views.at(0)->isVisible());
    QCOMPARE(views.at(0)->size(), QSize(320, 200));
}

void tst_PluginJsCommands::openViewRefusesOutsidePaths()
{
    const QRegularExpression refused("^openview refused for plug-in com\\.test\\.alpha .*: the path leaves the plug-in folder");
    QTest::ignoreMessage(QtWarningMsg, refused);
    QTest::ignoreMessage(QtWarningMsg, refused);
    send(P, obj(R"({"cmd":"openview","url":"../com.test.beta.taveloPlugin/ui/pop.html"})"));
    send(P, obj(R"({"cmd":"openview","url":"escape/secret.html"})"));
    // The echoes still come, and say that nothing opened.
    QCOMPARE(client(P)->m_received.size(), 2);
    for (const QJsonObject& echo : std::as_const(client(P)->m_received))
        QCOMPARE(echo.value("code").toInt(), 403);
    QVERIFY(m_manager->popViews().isEmpty());
}

void tst_PluginJsCommands::popupClosedByUserIsDeleted()
{
    send(P, obj(R"({"cmd":"openview","url":"ui/pop.html"})"));
    send(P, obj(R"({"cmd":"openview","url":"ui/pop.html"})"));
    QCOMPARE(m_manager->popViews().size(), 2);
    QPointer<PopView> first = m_manager->popViews().first();
    QPointer<PopView> second = m_manager->popViews().last();
    // The title bar's close button.
    QVERIFY(first->close());
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 10000);
    QCOMPARE(m_manager->popViews(), QList<PopView*>{second.data()});
    // The page asking to close its window.
    emit second->closeView();
    QTRY_VERIFY_WITH_TIMEOUT(second.isNull(), 10000);
    QVERIFY(m_manager->popViews().isEmpty());
}

void tst_PluginJsCommands::selectDialog()
{
    QStringList asked;
    QString answer = "/data/pics/a.png";
    m_manager->setPathChooser([&](QWidget*, bool folder, const QString& title, const QString& start, const QString& filter) {
        asked << QStringLiteral("%1|%2|%3|%4").arg(folder ? "folder" : "file", title, start, filter);
        return answer;
    });
    const QJsonObject request = obj(R"j({"cmd":"selectdialog","type":"file","filter":"Images (*.png)"})j");
    send(P, request);
    QJsonObject reply = request;
    reply.insert("path", answer);
    reply.insert("cmdType", "REQUEST");
    QCOMPARE(client(P)->m_received, QList<QJsonObject>{reply});

    answer.clear();  // cancelled
    send(P, obj(R"({"cmd":"selectdialog","type":"folder"})"));
    send(P, obj(R"({"cmd":"selectdialog","type":"File"})"));
    QCOMPARE(client(P)->m_received.size(), 1);
    QCOMPARE(asked.size(), 2);
    QVERIFY(asked.at(0).startsWith("file|Select File|"));
    QCOMPARE(asked.at(1), QStringLiteral("folder|Select File|/data/pics|"));
}

void tst_PluginJsCommands::toastAndHotkeyAndAlert()
{
    QSignalSpy toasts(m_manager, &PluginJsManager::popToast);
    QSignalSpy alerts(m_manager, &PluginJsManager::showAlert);
    send(P, obj(R"({"cmd":"toast","msg":"hello"})"));
    send(P, obj(R"({"cmd":"hotkey","keylist":"⌘+C"})"));
    send(P, obj(R"({"cmd":"showAlert","key":"1_2","actionid":"a1"})"));
    send(P, obj(R"({"cmd":"showAlert","key":"0_0","actionid":"b1"})"));  // another plug-in's action
    QSignalSpy keyAlerts(m_manager, &PluginJsManager::keyAlertRequested);
    send(P, obj(R"({"cmd":"showAlert","key":"2_1"})"));
    QCOMPARE(keyAlerts.count(), 1);
    QCOMPARE(keyAlerts.first(), (QList<QVariant>{P, "2_1"}));
    send(P, obj(R"({"cmd":"Toast","msg":"other case"})"));
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.first(), (QList<QVariant>{"hello", 2000}));
    QCOMPARE(m_hotkeys, QStringList{"⌘+C"});
    QCOMPARE(alerts.count(), 1);
    QCOMPARE(alerts.first(), (QList<QVariant>{"1_2", "a1"}));
    QCOMPARE(client(P)->m_received.size(), 1);  // the toast's echo only
}

void tst_PluginJsCommands::logMessage()
{
    const QString logs = m_root->path() + "/logs/";
    send(P, obj(R"({"cmd":"logMessage","uuid":"../../../evil/x.y","message":"from main","level":"warn"})"));
    send(PA, obj(R"({"cmd":"logMessage","uuid":"com.test.alpha.key","message":"from page","level":"error"})"));
    send(P, obj(R"({"cmd":"logMessage","uuid":"com.test.alpha","level":"error"})"));
    send(P, obj(R"({"cmd":"logMessage","uuid":"com.test.alpha","message":"info is below debug","level":"info"})"));

    QCOMPARE(QDir(logs).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{P + ".log"});
    QFile file(logs + P + ".log");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).endsWith("[com.test.alpha][W] from main"), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).endsWith("[com.test.alpha.key][E] from page"), qPrintable(lines.at(1)));
    QVERIFY(!QDir(m_root->path() + "/evil").exists());
    QVERIFY(!QFileInfo::exists(m_root->path() + "/../evil"));
}

// The line a plug-in logs is masked before the host writes it anywhere: in its file, and in the
// copy it hands the application log, also where that copy's 1,024-character cut falls inside a
// secret's value.
void tst_PluginJsCommands::logMessageIsMaskedBeforeItIsRelayed()
{
    g_hostMessages.clear();
    g_previousHandler = qInstallMessageHandler(recordHostMessage);
    auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(g_previousHandler); });
    const QString pad(990, QLatin1Char('x'));
    send(P, QJsonObject{{"cmd", "logMessage"}, {"message", R"(login {"user":"ann","password":"pw-71c3"})"}, {"level", "warn"}});
    send(P, QJsonObject{{"cmd", "logMessage"}, {"message", pad + " token=cutTok-" + QString(100, 'Z') + " end"}, {"level", "warn"}});
    // A refusal quotes what the plug-in sent: its file, written by the same writer, masks it too.
    send(P, QJsonObject{{"cmd", "setSettings"}, {"uuid", "com.test.beta token=refTok-9"}, {"actionid", "a1"},
                        {"settings", QJsonObject{}}});

    const QStringList copies = g_hostMessages.filter(QStringLiteral("Plug-in com.test.alpha logMessage:"));
    QCOMPARE(copies.size(), 2);
    QCOMPARE(copies.at(0), QStringLiteral(R"(Plug-in com.test.alpha logMessage: [com.test.alpha][W] login {"user":"ann","password":"***"})"));
    QVERIFY2(copies.at(1).contains(pad + " token=***"), qPrintable(copies.at(1).right(80)));
    QFile file(m_root->path() + "/logs/" + P + ".log");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    for (const QByteArray& secret : {QByteArray("pw-71c3"), QByteArray("cutTok-")})
        QVERIFY2(!written.contains(secret) && !copies.join('\n').toUtf8().contains(secret), secret.constData());
    QVERIFY(!written.contains("refTok-9"));
    QVERIFY(written.contains(R"(login {"user":"ann","password":"***"})"));
    QVERIFY(written.contains(" token=*** end"));
    QVERIFY2(written.contains("setSettings refused: ") && written.contains("com.test.beta token=***"), written.right(200).constData());
}

void tst_PluginJsCommands::logMessageFileIsBounded()
{
    // Twelve lines of 1 MiB: the log rolls over at 5 MiB and keeps one older file.
    const QString logs = m_root->path() + "/logs/";
    const QString filler(1024 * 1024, QLatin1Char('x'));
    for (int line = 1; line <= 12; ++line)
        send(P, QJsonObject{{"cmd", "logMessage"}, {"message", QStringLiteral("line %1 ").arg(line) + filler},
                            {"level", "warn"}});

    QCOMPARE(QDir(logs).entryList(QDir::Files), (QStringList{P + ".log", P + ".log.1"}));
    qint64 total = 0;
    for (const QString& name : {P + ".log", P + ".log.1"}) {
        QVERIFY(QFileInfo(logs + name).size() <= 6 * 1024 * 1024);
        total += QFileInfo(logs + name).size();
    }
    QVERIFY(total >= 6 * 1024 * 1024);
    QFile newest(logs + P + ".log");
    QVERIFY(newest.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = newest.readAll().split('\n');
    QVERIFY(lines.size() >= 2);
    QVERIFY(lines.at(lines.size() - 2).contains("][W] line 12 x"));
}

void tst_PluginJsCommands::logMessageCopyInTheAppLogIsBounded()
{
    // Long lines without pause: each copy is a prefix, and a run's copies stop at a bound with
    // one line that says so; the run's own log keeps the lines whole.
    m_manager->setProcessOptions(true, false);
    const QString filler(2048, QLatin1Char('x'));
    g_hostMessages.clear();
    g_previousHandler = qInstallMessageHandler(recordHostMessage);
    auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(g_previousHandler); });
    constexpr int kLines = 1200;  // more than 1 MiB of 1 KiB prefixes
    for (int line = 1; line <= kLines; ++line)
        client(P)->send(QJsonObject{{"cmd", "logMessage"}, {"message", QStringLiteral("line %1 ").arg(line) + filler},
                                    {"level", "warn"}});
    sync();

    const QStringList copies = g_hostMessages.filter(QStringLiteral("Plug-in com.test.alpha logMessage:"));
    QVERIFY(copies.size() >= 2);
    const QString first = QStringLiteral("[com.test.alpha][W] line 1 ") + filler;
    QCOMPARE(copies.first(), QStringLiteral("Plug-in com.test.alpha logMessage: ") + first.left(1024)
                                 + QStringLiteral(" [%1 more characters]").arg(first.size() - 1024));
    qint64 total = 0;
    for (const QString& copy : copies) {
        QVERIFY(copy.size() <= 1200);
        total += copy.size();
    }
    QVERIFY(total <= 1024 * 1024 + 1200);
    QCOMPARE(g_hostMessages.filter("later output was dropped"),
             QStringList{QStringLiteral("Plug-in com.test.alpha later output was dropped: the application log takes at "
                                        "most 1 MiB of a plug-in run's lines")});
    QFile runLog(m_root->path() + "/logs/" + P + "/" + P + "_0.log");
    QVERIFY(runLog.open(QIODevice::ReadOnly));
    QVERIFY(runLog.readAll().endsWith(QStringLiteral("[com.test.alpha][W] line %1 ").arg(kLines).toUtf8()
                                      + filler.toUtf8() + '\n'));

    // The plug-in's next run is copied again.
    auto* process = new QProcess;
    process->start(QStringLiteral("sleep"), {QStringLiteral("30")});
    QVERIFY(process->waitForStarted());
    m_manager->restart(P, process);
    auto stopProcess = qScopeGuard([process] {
        process->kill();
        process->waitForFinished();
    });
    g_hostMessages.clear();
    send(P, obj(R"({"cmd":"logMessage","message":"next run","level":"info"})"));
    QCOMPARE(g_hostMessages.filter("logMessage:"),
             QStringList{QStringLiteral("Plug-in com.test.alpha logMessage: [com.test.alpha][I] next run")});
}

// A refusal quotes what the plug-in sent; in the application log it takes the same prefix and
// the same share of the run as the plug-in's log lines.
void tst_PluginJsCommands::refusalsInTheAppLogAreBounded()
{
    const QString longUuid = QStringLiteral("com.test.beta.") + QString(4096, QLatin1Char('u'));
    g_hostMessages.clear();
    g_previousHandler = qInstallMessageHandler(recordHostMessage);
    auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(g_previousHandler); });
    constexpr int kRefusals = 1200;  // more than 1 MiB of 1 KiB prefixes
    for (int i = 0; i < kRefusals; ++i)
        client(P)->send(QJsonObject{{"cmd", "setSettings"}, {"uuid", longUuid}, {"actionid", "a1"}, {"settings", QJsonObject{}}});
    sync();

    const QStringList refusals = g_hostMessages.filter(QStringLiteral("setSettings refused for plug-in com.test.alpha"));
    QVERIFY(refusals.size() >= 2);
    qint64 total = 0;
    for (const QString& refusal : refusals) {
        QVERIFY2(refusal.size() <= 1200, qPrintable(QString::number(refusal.size())));
        total += refusal.size();
    }
    QVERIFY2(total <= 1024 * 1024 + 1200, qPrintable(QString::number(total)));
    QCOMPARE(g_hostMessages.filter("later output was dropped").size(), 1);
}

void tst_PluginJsCommands::appLogCopiesEndBetweenCharacters_data()
{
    QTest::addColumn<bool>("refusal");  // else a log line
    QTest::addColumn<QString>("pad");   // puts the prefix's end between the units of a pair, or not
    QTest::addColumn<int>("kept");      // UTF-16 units of the copy's prefix
    QTest::newRow("log line, prefix ends between characters") << false << "" << 1024;
    QTest::newRow("log line, prefix ends inside a pair") << false << "x" << 1023;
    QTest::newRow("refusal, one parity") << true << "" << -1;
    QTest::newRow("refusal, the other parity") << true << "u" << -1;
}

// A copy in the application log is cut between two characters, never between the two UTF-16
// units of one outside the BMP: half of one would be written as "?".
void tst_PluginJsCommands::appLogCopiesEndBetweenCharacters()
{
    QFETCH(bool, refusal);
    QFETCH(QString, pad);
    QFETCH(int, kept);
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QString pairs = emoji.repeated(600);
    g_hostMessages.clear();
    g_previousHandler = qInstallMessageHandler(recordHostMessage);
    auto restoreHandler = qScopeGuard([] { qInstallMessageHandler(g_previousHandler); });
    if (refusal) {
        // The refusal's text before the quoted uuid has one length: of the two rows, one puts
        // the cut inside a pair.
        send(P, QJsonObject{{"cmd", "setSettings"}, {"uuid", QStringLiteral("com.test.beta.") + pad + pairs},
                            {"actionid", "a1"}, {"settings", QJsonObject{}}});
        const QStringList copies = g_hostMessages.filter(QStringLiteral("setSettings refused for plug-in com.test.alpha"));
        QCOMPARE(copies.size(), 1);
        const QString copy = copies.first();
        const qsizetype suffix = copy.lastIndexOf(QStringLiteral(" ["));
        QVERIFY(suffix == 1023 || suffix == 1024);
        QVERIFY2(!copy.at(suffix - 1).isHighSurrogate(), "the copy ends with half a character");
        QCOMPARE(QString::fromUtf8(copy.toUtf8()), copy);
        return;
    }
    const QString line = QStringLiteral("[com.test.alpha][W] ") + pad + pairs;
    send(P, QJsonObject{{"cmd", "logMessage"}, {"message", pad + pairs}, {"level", "warn"}});
    const QStringList copies = g_hostMessages.filter(QStringLiteral("Plug-in com.test.alpha logMessage:"));
    QCOMPARE(copies.size(), 1);
    const int left = (line.size() - kept) / 2;  // all pairs
    QCOMPARE(copies.first(), QStringLiteral("Plug-in com.test.alpha logMessage: ") + line.left(kept)
                                 + QStringLiteral(" [%1 more characters]").arg(left));
    QCOMPARE(QString::fromUtf8(copies.first().toUtf8()), copies.first());
}

void tst_PluginJsCommands::refusalsKeepThePluginLogBounded_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("warning");
    QTest::addColumn<QString>("line");

    QTest::newRow("refused command") << QByteArray(R"({"cmd":"setGlobalSettings","uuid":"com.test.beta","settings":{}})")
                                     << "^setGlobalSettings refused for plug-in com.test.alpha"
                                     << "[com.test.alpha][E] setGlobalSettings refused: the settings of com.test.beta "
                                        "are not the sender's";
    QTest::newRow("refused key update")
        << QByteArray(R"({"cmd":"setTitle","param":{"uuid":"com.test.beta.key","actionid":"b1","key":"0_0","text":"t"}})")
        << "^Invalid JS plugin update" << "[com.test.alpha][E] setTitle refused (code 403): sender/action mismatch";
}

// A plug-in's refused commands go to the same file as its log lines, under the same bound: the
// file an earlier start left at the bound is set aside before the line is added.
void tst_PluginJsCommands::refusalsKeepThePluginLogBounded()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, warning);
    QFETCH(QString, line);
    const QString logs = m_root->path() + "/logs/";
    const QByteArray earlier = QByteArray(5 * 1024 * 1024 - 1, 'x') + '\n';
    QVERIFY(QDir().mkpath(logs));
    QFile file(logs + P + ".log");
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(earlier), earlier.size());
    file.close();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    send(P, QJsonDocument::fromJson(message).object());

    QCOMPARE(QDir(logs).entryList(QDir::Files), (QStringList{P + ".log", P + ".log.1"}));
    QVERIFY(readText(logs + P + ".log.1") == QString::fromLatin1(earlier));
    const QStringList lines = readText(logs + P + ".log").split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().endsWith(line), qPrintable(lines.first()));
}

void tst_PluginJsCommands::feedbackLayouts()
{
    send(P, obj(R"({"cmd":"setFeedbackLayout","actionid":"a1","uuid":"com.test.alpha.key","layout":"layouts/l.json"})"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setFeedbackLayout refused"));
    send(P, obj(R"({"cmd":"setFeedbackLayout","actionid":"a1","uuid":"com.test.alpha.key","layout":"../../x.json"})"));
    send(P, obj(R"({"cmd":"setFeedbackLayout","uuid":"com.test.alpha.key","layout":"layouts/l.json"})"));
    send(P, obj(R"({"cmd":"setFeedbackLayout","actionid":"b1","uuid":"com.test.alpha.key","layout":"layouts/l.json"})"));
    send(Q, obj(R"({"cmd":"setFeedback","actionid":"a1","uuid":"com.test.alpha.key","layout":{"title":{"text":"t"}}})"));
    send(P, obj(R"({"cmd":"setFeedback","uuid":"com.test.alpha.key","layout":{"title":{"text":"t"}}})"));
    send(P, obj(R"({"cmd":"setFeedback","actionid":"a1","uuid":"com.test.alpha.key","layout":{"title":{"text":"t"},"icon":{"value":"icons/i.png"}}})"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("setFeedback icon refused"));
    send(P, obj(R"({"cmd":"setFeedback","actionid":"a1","uuid":"com.test.alpha.key","layout":{"icon":{"value":"../../../secret.png","enable":true}}})"));
    send(P, obj(R"({"cmd":"setFeedback","actionid":"a1","uuid":"com.test.alpha.key","layout":{"icon":{"value":"DATA:image/png;base64,AA"}}})"));

    QCOMPARE(m_layouts->calls, (QStringList{"load " + PA + " l1", "add a1 " + PA + " l1",
                                            "update a1 " + PA, "update a1 " + PA, "update a1 " + PA}));
    QCOMPARE(m_layouts->updates.at(0), obj(R"({"title":{"text":"t"},"icon":{"value":"icons/i.png"}})"));
    QCOMPARE(m_layouts->updates.at(1), obj(R"({"icon":{"enable":true}})"));
    QCOMPARE(m_layouts->updates.at(2), obj(R"({"icon":{"value":"DATA:image/png;base64,AA"}})"));
    for (PluginWsClient* c : std::as_const(m_clients))
        QVERIFY(c->m_received.isEmpty());
}

void tst_PluginJsCommands::actionSettings()
{
    // The inspector sets the whole parameter object; the plug-in hears of it.
    const QJsonObject set{{"cmd", "setSettings"}, {"uuid", PA}, {"actionid", "a1"}, {"settings", QJsonObject{{"new", 3}}}};
    send(PA, set);
    QJsonObject notice = set;
    notice.insert("cmd", "didReceiveSettings");
    QCOMPARE(client(P)->m_received, QList<QJsonObject>{notice});
    QVERIFY(client(PA)->m_received.isEmpty());
    QCOMPARE(m_currentPage.value("a1")->m_actionParam, (QJsonObject{{"new", 3}}));

    // Another plug-in, a foreign instance or an extending uuid change nothing and hear nothing.
    client(P)->m_received.clear();
    send(Q, QJsonObject{{"cmd", "setSettings"}, {"uuid", PA}, {"actionid", "a1"}, {"settings", QJsonObject()}});
    send(P, QJsonObject{{"cmd", "setSettings"}, {"uuid", PA}, {"actionid", "b1"}, {"settings", QJsonObject()}});
    send(X, QJsonObject{{"cmd", "getSettings"}, {"uuid", PA}, {"actionid", "a1"}});
    send(Q, QJsonObject{{"cmd", "getSettings"}, {"actionid", "a1"}});
    send(P, QJsonObject{{"cmd", "getSettings"}, {"actionid", "b1"}});
    send(P, QJsonObject{{"cmd", "getSettings"}, {"actionid", "a2"}});  // not on the current page
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        QVERIFY2(it.value()->m_received.isEmpty(), qPrintable(it.key()));
    QCOMPARE(m_currentPage.value("a1")->m_actionParam, (QJsonObject{{"new", 3}}));
    QCOMPARE(m_currentPage.value("b1")->m_actionParam, (QJsonObject{{"theirs", 1}}));

    const QJsonObject get{{"cmd", "getSettings"}, {"uuid", PA}, {"actionid", "a1"}};
    send(P, get);
    QJsonObject answer = get;
    answer.insert("cmd", "didReceiveSettings");
    answer.insert("settings", QJsonObject{{"new", 3}});
    QCOMPARE(client(P)->m_received, QList<QJsonObject>{answer});
}

void tst_PluginJsCommands::globalSettings()
{
    // The plug-in speaks for itself: stored under P, told to P and its inspector, each with its
    // own id; never to the plug-in whose uuid extends P.
    send(P, obj(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha","settings":{"a":1}})"));
    QCOMPARE(readGlobalSettingsFile(), obj(R"({"com.test.alpha":{"a":1}})"));
    QCOMPARE(client(P)->m_received,
             QList<QJsonObject>{obj(R"({"cmd":"didReceiveGlobalSettings","uuid":"com.test.alpha","settings":{"a":1}})")});
    QCOMPARE(client(PA)->m_received,
             QList<QJsonObject>{obj(R"({"cmd":"didReceiveGlobalSettings","uuid":"com.test.alpha.key","settings":{"a":1}})")});
    QVERIFY(client(X)->m_received.isEmpty());

    // The inspector with an action: stored under P, one notice to P.
    client(P)->m_received.clear();
    client(PA)->m_received.clear();
    send(PA, obj(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha.key","actionid":"a1","settings":{"b":2}})"));
    QCOMPARE(m_manager->getGlobalSettings(P), obj(R"({"b":2})"));
    QCOMPARE(client(P)->withCmd("didReceiveGlobalSettings").size(), 1);
    QVERIFY(client(PA)->m_received.isEmpty());

    // Without settings: nothing stored, the notices still go.
    client(P)->m_received.clear();
    send(P, obj(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha"})"));
    QCOMPARE(m_manager->getGlobalSettings(P), obj(R"({"b":2})"));
    QCOMPARE(client(P)->m_received.size(), 1);

    // Reading needs an action id.
    client(P)->m_received.clear();
    send(P, obj(R"({"cmd":"getGlobalSettings","uuid":"com.test.alpha"})"));
    QVERIFY(client(P)->m_received.isEmpty());
    send(P, obj(R"({"cmd":"getGlobalSettings","uuid":"com.test.alpha","actionid":"any"})"));
    QCOMPARE(client(P)->m_received,
             QList<QJsonObject>{obj(R"({"cmd":"didReceiveGlobalSettings","uuid":"com.test.alpha","actionid":"any","settings":{"b":2}})")});

    // A new runtime reads the file; an uninstall removes the entry from it.
    m_manager->setGlobalSettings(Q, obj(R"({"q":1})"));
    TestManager reread(nullptr, m_root->path());
    QCOMPARE(reread.getGlobalSettings(P), obj(R"({"b":2})"));
    m_manager->removeGlobalSettings(P);
    QCOMPARE(readGlobalSettingsFile(), obj(R"({"com.test.beta":{"q":1}})"));
}

void tst_PluginJsCommands::globalSettingsRefusals()
{
    m_manager->setGlobalSettings(P, obj(R"({"mine":1})"));
    // Another plug-in, about P as a plug-in and about P's action.
    send(Q, obj(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha","settings":{"x":1}})"));
    send(Q, obj(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha.key","actionid":"a1","settings":{"x":1}})"));
    send(Q, obj(R"({"cmd":"getGlobalSettings","uuid":"com.test.alpha","actionid":"a1"})"));
    // The plug-in whose uuid extends P is not one of P's inspectors.
    send(X, obj(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha","settings":{"x":1}})"));
    send(X, obj(R"({"cmd":"getGlobalSettings","uuid":"com.test.alpha","actionid":"a1"})"));
    QCOMPARE(m_manager->getGlobalSettings(P), obj(R"({"mine":1})"));
    QCOMPARE(readGlobalSettingsFile(), obj(R"({"com.test.alpha":{"mine":1}})"));
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it)
        QVERIFY2(it.value()->m_received.isEmpty(), qPrintable(it.key()));
}

void tst_PluginJsCommands::aiAgentCommands()
{
    QTemporaryDir home;
    QVERIFY(QDir().mkpath(home.path() + "/.claude/projects/proj"));
    QFile session(home.path() + "/.claude/projects/proj/s1.jsonl");
    QVERIFY(session.open(QIODevice::WriteOnly));
    session.write(R"({"type":"user","message":"hi","cwd":"/w"})" "\n");
    session.close();
    m_manager->setAiSessionHome(home.path());

    struct Case { QString sender; QByteArray msg; QByteArray expected; };
    const QList<Case> cases = {
        {PA, R"({"cmd":"subscribeAiAgentState","payload":{}})",
         R"({"cmd":"subscribeAiAgentState","payload":{},"code":403,"cmdType":"REQUEST","error":"AI agent state subscription is only available to plugin main service."})"},
        {P, R"({"cmd":"getAiAgentSessions","payload":{"agent_id":"claude-code"}})",
         R"({"cmd":"getAiAgentSessions","payload":{"agent_id":"claude-code"},"code":400,"cmdType":"REQUEST","error":"Missing project_id."})"},
        {P, R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"claude-code"}})",
         R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"claude-code"},"code":403,"cmdType":"REQUEST","error":"Plugin is not subscribed to this AI agent."})"},
        {P, R"({"cmd":"subscribeAiAgentState","payload":{"agent_ids":[" codex","claude-code",""]}})",
         R"({"cmd":"subscribeAiAgentState","payload":{"subscribed":true,"agent_ids":["claude-code","codex"],"states":[],"events":[],"include_raw":false},"code":0,"cmdType":"REQUEST"})"},
        {P, R"({"cmd":"getAiAgentProjects","payload":{"agent":"gemini"}})",
         R"({"cmd":"getAiAgentProjects","payload":{"agent":"gemini"},"code":403,"cmdType":"REQUEST","error":"Plugin is not subscribed to this AI agent."})"},
        {PA, R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"claude-code"}})",
         R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"claude-code"},"code":403,"cmdType":"REQUEST","error":"AI agent project query is only available to plugin main service."})"},
        {P, R"({"cmd":"unsubscribeAiAgentState","payload":{"agent_id":"codex"}})",
         R"({"cmd":"unsubscribeAiAgentState","payload":{"agent_id":"codex"},"code":0,"cmdType":"REQUEST"})"},
        {P, R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"codex"}})",
         R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"codex"},"code":403,"cmdType":"REQUEST","error":"Plugin is not subscribed to this AI agent."})"},
    };
    for (const Case& c : cases) {
        client(c.sender)->m_received.clear();
        send(c.sender, QJsonDocument::fromJson(c.msg).object());
        QCOMPARE(client(c.sender)->m_received, QList<QJsonObject>{QJsonDocument::fromJson(c.expected).object()});
    }

    client(P)->m_received.clear();
    send(P, obj(R"({"cmd":"getAiAgentSessions","payload":{"agent_id":"claude-code","project":"proj"}})"));
    // The catalogue answers from the thread pool.
    QTRY_VERIFY_WITH_TIMEOUT(!client(P)->m_received.isEmpty(), 10000);
    const QJsonObject sessions = client(P)->m_received.value(0);
    QCOMPARE(sessions.value("code").toInt(), 0);
    const QJsonArray list = sessions.value("payload").toObject().value("sessions").toArray();
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().toObject().value("title").toString(), QStringLiteral("hi"));

    client(P)->m_received.clear();
    send(P, obj(R"({"cmd":"getAiAgentProjects","payload":{"agent_id":"claude-code"}})"));
    QTRY_VERIFY_WITH_TIMEOUT(!client(P)->m_received.isEmpty(), 10000);
    QCOMPARE(client(P)->m_received.value(0).value("payload").toObject().value("projects").toArray().size(), 1);
}

void tst_PluginJsCommands::aiAgentPublish()
{
    send(P, obj(R"({"cmd":"subscribeAiAgentState","payload":{"states":["idle"]}})"));
    send(Q, obj(R"({"cmd":"subscribeAiAgentState","payload":{"agent_id":"codex","include_raw":true}})"));
    client(P)->m_received.clear();
    client(Q)->m_received.clear();

    m_manager->publishAiAgentState(obj(R"({"agent_id":"codex","state":"idle","cwd":"/w","raw":{}})"));
    m_manager->publishAiAgentState(obj(R"({"agent_id":"codex","event":"Stop"})"));
    sync();
    QCOMPARE(client(P)->m_received,
             QList<QJsonObject>{obj(R"({"cmd":"didReceiveAiAgentState","cmdType":"NOTIFY","uuid":"com.test.alpha","payload":{"agent_id":"codex","state":"idle"}})")});
    QCOMPARE(client(Q)->withCmd("didReceiveAiAgentState").size(), 2);
    QCOMPARE(client(Q)->m_received.first().value("payload").toObject(),
             obj(R"({"agent_id":"codex","state":"idle","cwd":"/w","raw":{}})"));

    // A closed connection ends its subscription.
    QSignalSpy gone(m_server, &WebSocketServer::disconnected);
    delete m_clients.take(P);
    QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, 10000);
    auto* again = new PluginWsClient(this);
    m_clients.insert(P, again);
    QSignalSpy connected(m_server, &WebSocketServer::connected);
    QVERIFY(again->open(m_server->port()));
    again->announce(P);
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 1, 10000);
    m_manager->publishAiAgentState(obj(R"({"agent_id":"codex","state":"idle"})"));
    sync();
    QVERIFY(again->m_received.isEmpty());
}

void tst_PluginJsCommands::refusalsAreLoggedWithThePlugin_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("line");  // the warning; a pattern when it starts with "~"

    const QString notOwned = QStringLiteral(": the sender does not own action com.test.alpha.key (instance a1)");
    QTest::newRow("relay about another plug-in's action") << Q
        << QByteArray(R"({"cmd":"paramfromplugin","uuid":"com.test.alpha.key","actionid":"a1","param":{}})")
        << "paramfromplugin refused for plug-in com.test.beta (sender com.test.beta)" + notOwned;
    QTest::newRow("settings from another plug-in's inspector") << QA
        << QByteArray(R"({"cmd":"setSettings","uuid":"com.test.alpha.key","actionid":"a1","settings":{}})")
        << "setSettings refused for plug-in com.test.beta (sender com.test.beta.key)" + notOwned;
    QTest::newRow("state entry of another plug-in") << Q
        << QByteArray(R"({"cmd":"state","param":{"statelist":[{"uuid":"com.test.alpha.key","actionid":"a1","state":1}]}})")
        << "state entry refused for plug-in com.test.beta (sender com.test.beta)" + notOwned;
    QTest::newRow("global settings of another plug-in") << X
        << QByteArray(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha","settings":{}})")
        << "setGlobalSettings refused for plug-in com.test.alpha.x (sender com.test.alpha.x): "
           "the settings of com.test.alpha are not the sender's";
    QTest::newRow("AI-agent subscription from an inspector") << PA
        << QByteArray(R"({"cmd":"subscribeAiAgentState","payload":{}})")
        << "subscribeAiAgentState refused for plug-in com.test.alpha (sender com.test.alpha.key): "
           "AI agent state subscription is only available to plugin main service.";
    QTest::newRow("key update from another plug-in's inspector") << QA
        << QByteArray(R"({"cmd":"setTitle","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","text":"t"}})")
        << R"(~^Invalid JS plugin update "setTitle" "sender/action mismatch" "com.test.beta.key" plug-in "com.test.beta" )";
}

void tst_PluginJsCommands::refusalsAreLoggedWithThePlugin()
{
    QFETCH(QString, sender);
    QFETCH(QByteArray, message);
    QFETCH(QString, line);
    // The warning must come; what the sender is told is each command's own affair above.
    QTest::ignoreMessage(QtWarningMsg, line.startsWith('~')
                                           ? QRegularExpression(line.mid(1))
                                           : QRegularExpression('^' + QRegularExpression::escape(line) + '$'));
    send(sender, QJsonDocument::fromJson(message).object());
}

// An author reads the plug-in's logs, not the application's output: a refused command and a
// "logMessage" line of any level are found there with the sender's id; the reply on the wire
// stays the command's own.
void tst_PluginJsCommands::refusalsAndLogLinesReachThePluginLogs()
{
    m_manager->setProcessOptions(true, false);
    const QString logs = m_root->path() + "/logs/";
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Invalid JS plugin update"));
    send(QA, obj(R"({"cmd":"setTitle","param":{"uuid":"com.test.alpha.key","actionid":"a1","key":"0_0","text":"t"}})"));
    QVERIFY(std::any_of(client(QA)->m_received.cbegin(), client(QA)->m_received.cend(), [](const QJsonObject& m) {
        return m == obj(R"({"cmd":"setTitle","cmdType":"NOTIFY","code":403,"param":{}})");
    }));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^setGlobalSettings refused for plug-in com.test.alpha.x"));
    send(X, obj(R"({"cmd":"setGlobalSettings","uuid":"com.test.alpha","settings":{}})"));
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression(R"(^Plug-in com.test.alpha logMessage: \[com.test.alpha\]\[I\] hello$)"));
    send(P, obj(R"({"cmd":"logMessage","uuid":"com.test.alpha","message":"hello","level":"info"})"));

    const QString beta = readText(logs + Q + ".log");
    QVERIFY2(beta.contains("[com.test.beta.key][E] setTitle refused (code 403): sender/action mismatch"), qPrintable(beta));
    const QString betaRun = readText(logs + Q + "/" + Q + "_0.log");
    QVERIFY2(betaRun.contains("[refused] [com.test.beta.key] setTitle refused (code 403): sender/action mismatch\n"),
             qPrintable(betaRun));
    const QString xRun = readText(logs + X + "/" + X + "_0.log");
    QVERIFY2(xRun.contains("[refused] [com.test.alpha.x] setGlobalSettings refused: the settings of com.test.alpha are "
                           "not the sender's\n"),
             qPrintable(xRun));
    const QString alphaRun = readText(logs + P + "/" + P + "_0.log");
    QCOMPARE(alphaRun, QStringLiteral("[logMessage] [com.test.alpha][I] hello\n"));
}

QTEST_MAIN(tst_PluginJsCommands)
#include "tst_pluginjscommands.moc"
