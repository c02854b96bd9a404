#include "dispatchfakes.h"
#include "ownrun.h"
#include "tavelodeck.h"

#include "actionmanager.h"
#include "itembeanprofilemanager.h"
#include "plugininstall.h"
#include "pluginmanager.h"
#include "pluginproxy.h"
#include "pluginwidget.h"
#include "pluginwsclient.h"
#include "settingspanelpages.h"
#include "settingswindow.h"
#include "websocketserver.h"

#include <JlCompress.h>

#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QListWidget>
#include <QTest>

namespace {
const int kWait = 15000;
const QString kPlugin = QStringLiteral("com.test.wired");
const QString kAction = QStringLiteral("com.test.wired.press");

// The script runtime with a plug-in put into its tables as the loader does, without a process.
class TestRuntime : public PluginJsManager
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
};

// A press as a multi-action hands it to its children.
DeckKeyEvent childPress()
{
    DeckKeyEvent press;
    press.type = KEY_TYPE_KEY;
    press.status = KEY_STATUS_PRESSED;
    press.isFlowItem = true;
    return press;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
} // namespace

// The main window with the plug-in runtimes, the proxy and the installer attached: the way from a
// key to a plug-in, what plug-ins ask of the window, and installs.
class tst_MainWindowPlugins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void keyPressReachesPluginAsKeydownAndRun();
    void engineHandsLoadedPluginsActionsBack();
    void aQuestionWaitingAsThePluginsShutDownIsAnswered();
    void proxyAndLayoutPosterAreWired();
    void toastGoesThroughTheFactory();
    void installOverLoadedFolderFails();
    void emptyInstallFails();
    void installRefillsThePluginLists();
    void failedPluginIsListedWithItsReason();

private:
    QSharedPointer<ItemBeanProfile> item(const QString& action) const;

    QTemporaryDir m_home;
    CallLog m_log;
    std::unique_ptr<FakeDeckLink> m_link;
    std::unique_ptr<WebSocketServer> m_server;
    std::unique_ptr<TestRuntime> m_runtime;
    std::unique_ptr<PluginInstall> m_installer;
    std::unique_ptr<TaveloDeck> m_window;
    std::unique_ptr<PluginWsClient> m_client;
    QString m_pluginFolder;
    QList<QPair<QString, int>> m_toasts;
};

void tst_MainWindowPlugins::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
    m_link = std::make_unique<FakeDeckLink>(m_log);
    m_server = std::make_unique<WebSocketServer>(0);
    m_runtime = std::make_unique<TestRuntime>(m_server.get(), m_home.path() + QStringLiteral("/data/"));
    QVERIFY(m_runtime->serverReady());
    m_installer = std::make_unique<PluginInstall>(m_home.path() + QStringLiteral("/Plugins/"));
    m_pluginFolder = m_installer->pluginsFolder() + QStringLiteral("wired.taveloPlugin/");
    writeFile(m_pluginFolder + QStringLiteral("manifest.json"), R"({"UUID":"com.test.wired","CodePath":"main.js"})");
    writeFile(m_pluginFolder + QStringLiteral("main.js"), "// the loaded copy\n");
    m_runtime->load(kPlugin, m_pluginFolder);

    m_window = std::make_unique<TaveloDeck>();
    m_window->plugins().attachPluginHost(m_runtime.get(), nullptr, m_installer.get());
    TaveloDeckPorts ports = m_window->dispatchPorts();
    QVERIFY(ports.plugins);
    ports.deckLink = m_link.get();
    m_window->setDispatchPorts(ports);
    m_window->plugins().setToastFactory([this](const QString& text, QWidget* parent, int msec) {
        QCOMPARE(parent, m_window.get());
        m_toasts.append({text, msec});
    });

    m_client = std::make_unique<PluginWsClient>();
    QVERIFY(m_client->open(m_server->port()));
    m_client->announce(kPlugin);
    QTRY_VERIFY_WITH_TIMEOUT(m_runtime->isPluginConnected(kAction), kWait);
}

void tst_MainWindowPlugins::cleanupTestCase()
{
    m_client.reset();
    m_window.reset();
    m_runtime.reset();
    m_server.reset();
}

QSharedPointer<ItemBeanProfile> tst_MainWindowPlugins::item(const QString& action) const
{
    QSharedPointer<ItemBeanProfile> it(new ItemBeanProfile());
    it->m_deviceSn = QStringLiteral("sn-wired");
    it->m_profile = QStringLiteral("Default");
    it->m_beanType = QStringLiteral("Keypad");
    it->m_control = static_cast<DeckControl>(2);
    it->m_column = 3;
    it->m_row = 1;
    it->m_actionUuid = action;
    it->m_actionId = ItemBeanProfileManager::createUuidWithoutBraces();
    return it;
}

void tst_MainWindowPlugins::keyPressReachesPluginAsKeydownAndRun()
{
    const QSharedPointer<ItemBeanProfile> key = item(kAction);
    m_client->m_received.clear();
    DeckKeyEvent press;
    press.type = KEY_TYPE_KEY;
    press.status = KEY_STATUS_PRESSED;
    m_window->onActionTriggered(key, press);
    QTRY_VERIFY_WITH_TIMEOUT(!m_client->withCmd(QStringLiteral("run")).isEmpty(), kWait);
    QStringList order;
    for (const QJsonObject& message : std::as_const(m_client->m_received))
        order << message.value(QStringLiteral("cmd")).toString();
    QCOMPARE(order.mid(order.indexOf(QStringLiteral("keydown"))), (QStringList{"keydown", "run"}));
    const QJsonObject keydown = m_client->withCmd(QStringLiteral("keydown")).first();
    QCOMPARE(keydown.value(QStringLiteral("actionid")).toString(), key->m_actionId);
    QCOMPARE(keydown.value(QStringLiteral("key")).toString(), key->getKey());

    // The release is a "keyup" alone; an action of a plug-in nobody loaded reaches nobody.
    m_client->m_received.clear();
    DeckKeyEvent release = press;
    release.status = KEY_STATUS_RELEASED;
    m_window->onActionTriggered(key, release);
    m_window->onActionTriggered(item(QStringLiteral("com.test.other.press")), press);
    QTRY_VERIFY_WITH_TIMEOUT(!m_client->withCmd(QStringLiteral("keyup")).isEmpty(), kWait);
    QTest::qWait(200);
    QVERIFY(m_client->withCmd(QStringLiteral("run")).isEmpty());
    QVERIFY(m_client->withCmd(QStringLiteral("keydown")).isEmpty());
}

// A multi-action's child runs on a worker: the engine hands an action of a loaded plug-in back to
// the window, asking the window's runtimes from that worker, and drops one of a plug-in nobody
// loaded.
void tst_MainWindowPlugins::engineHandsLoadedPluginsActionsBack()
{
    ActionManager* engine = ActionManager::GetInstance();
    QSignalSpy handedBack(engine, qOverload<QString, QJsonObject, int, const QString&, DeckKeyEvent>(
                                      &ActionManager::OnActionTriggeredEx));
    const DeckKeyEvent press = childPress();
    auto runChild = [engine, press](const QString& action) {
        std::unique_ptr<QThread> worker(QThread::create([engine, press, action] {
            engine->OnTriggerActionEx(action, QJsonObject{{QStringLiteral("Action"), action}}, 1,
                                      QStringLiteral("sn-wired"), press);
        }));
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), kWait);
    };
    runChild(QStringLiteral("com.test.other.press"));
    runChild(kAction);
    QTRY_COMPARE_WITH_TIMEOUT(handedBack.count(), 1, kWait);
    QCOMPARE(handedBack.first().at(0).toString(), kAction);
}

// The window's plug-ins shut down, as the window's end has them, while a multi-action's child on a
// worker waits for the window's thread to tell whether a runtime has its plug-in: the worker is
// answered no at once, the window's thread serving nothing meanwhile (its event loop has ended), and
// a question asked after reaches the window no more. In a run of its own: the window is shut.
void tst_MainWindowPlugins::aQuestionWaitingAsThePluginsShutDownIsAnswered()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    ActionManager* engine = ActionManager::GetInstance();
    QSignalSpy handedBack(engine, qOverload<QString, QJsonObject, int, const QString&, DeckKeyEvent>(
                                      &ActionManager::OnActionTriggeredEx));
    const DeckKeyEvent press = childPress();
    std::atomic<bool> asking{false};
    const auto askFromWorker = [&] {
        return std::unique_ptr<QThread>(QThread::create([&] {
            asking = true;
            engine->OnTriggerActionEx(kAction, QJsonObject{{QStringLiteral("Action"), kAction}}, 1,
                                      QStringLiteral("sn-wired"), press);
        }));
    };
    std::unique_ptr<QThread> waiting = askFromWorker();
    waiting->start();
    // From here this thread serves no event. The worker's question is handed to it within a moment;
    // should the shutdown come first, the question meets a window that has let go.
    while (!asking)
        QThread::yieldCurrentThread();
    QThread::msleep(100);
    m_window->plugins().shutdown();
    QVERIFY2(waiting->wait(10000), "the worker still waits for the window's thread");

    std::unique_ptr<QThread> later = askFromWorker();
    later->start();
    QVERIFY2(later->wait(10000), "a question after the shutdown waits for the window's thread");
    QCoreApplication::processEvents();
    QCOMPARE(handedBack.count(), 0);
}

void tst_MainWindowPlugins::proxyAndLayoutPosterAreWired()
{
    PluginProxy* proxy = m_window->plugins().pluginProxy();
    QVERIFY(proxy);
    QVERIFY(proxy->layoutPosters().contains(static_cast<LayoutPoster*>(m_runtime.get())));
    QCOMPARE(m_runtime->boundProcessor(), static_cast<LayoutProcessor*>(proxy));

    // A page's plug-in action is announced through the proxy: "add", then one "setactive".
    // Shown again, the page activates it once more, without a second "add".
    const QSharedPointer<ItemBeanProfile> key = item(kAction);
    m_client->m_received.clear();
    m_window->activeCurrentPagePlugins({key});
    m_window->activeCurrentPagePlugins({key});
    // The echo of a silent notice comes after everything the host sent before it.
    m_client->send(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("toast")},
                               {QStringLiteral("msg"), QString()},
                               {QStringLiteral("marker"), true}});
    QTRY_VERIFY_WITH_TIMEOUT(!m_client->withCmd(QStringLiteral("toast")).isEmpty(), kWait);
    QStringList order;
    for (const QJsonObject& message : std::as_const(m_client->m_received))
        order << message.value(QStringLiteral("cmd")).toString();
    QCOMPARE(order, (QStringList{"add", "setactive", "setactive", "toast"}));
}

void tst_MainWindowPlugins::toastGoesThroughTheFactory()
{
    // Only this run's notice counts: one an earlier run left would end the wait before it.
    m_toasts.clear();
    m_client->send(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("toast")},
                               {QStringLiteral("uuid"), kPlugin},
                               {QStringLiteral("msg"), QStringLiteral("Saved")}});
    QTRY_COMPARE_WITH_TIMEOUT(m_toasts.size(), 1, kWait);
    QCOMPARE(m_toasts.first(), (QPair<QString, int>(QStringLiteral("Saved"), 2000)));
}

void tst_MainWindowPlugins::installOverLoadedFolderFails()
{
    // An archive whose plug-in folder is the loaded one: the install fails and the loaded files
    // stay as they were.
    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("src"));
    writeFile(source + QStringLiteral("/wired.taveloPlugin/main.js"), "// the new copy\n");
    writeFile(source + QStringLiteral("/wired.taveloPlugin/manifest.json"), R"({"UUID":"com.test.wired","CodePath":"main.js"})");
    const QString archive = work.filePath(QStringLiteral("wired.zip"));
    QVERIFY(JlCompress::compressDir(archive, source, true));

    QSignalSpy finished(m_installer.get(), &PluginInstall::installFinished);
    QCOMPARE(m_installer->install(archive, 77), 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kWait);
    QCOMPARE(finished.first().at(0).toLongLong(), 77);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QFile loaded(m_pluginFolder + QStringLiteral("main.js"));
    QVERIFY(loaded.open(QIODevice::ReadOnly));
    QCOMPARE(loaded.readAll(), QByteArray("// the loaded copy\n"));
}

void tst_MainWindowPlugins::emptyInstallFails()
{
    QSignalSpy finished(m_installer.get(), &PluginInstall::installFinished);
    QSignalSpy installed(&m_window->plugins(), &WindowPlugins::pluginInstalled);
    emit m_installer->loadPluginAction(QString(), 5);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toLongLong(), 5);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QVERIFY(installed.isEmpty());
}

void tst_MainWindowPlugins::installRefillsThePluginLists()
{
    // The settings window is made once for the main window, with its plug-in panel, here or by an
    // earlier run of this function.
    SettingsPluginPage::setPanelFactory([](QWidget* parent) -> QWidget* {
        auto* panel = new PluginWidget(parent);
        panel->setRecordSource([] { return QMap<QString, PluginData>(); });
        return panel;
    });
    const auto noFactory = qScopeGuard([] { SettingsPluginPage::setPanelFactory(nullptr); });
    m_window->settingsHost().ensureWindow();
    SettingsWindow* settings = m_window->settingsHost().existingWindow();
    QVERIFY(settings);
    settings->ensurePages();
    auto* panel = settings->findChild<PluginWidget*>();
    QVERIFY(panel);
    // The panel counts how often it reads the installed plug-ins, into this run's count and only
    // while it lasts.
    int reads = 0;
    panel->setRecordSource([&reads] {
        ++reads;
        return QMap<QString, PluginData>();
    });
    const auto stopCounting = qScopeGuard([panel] { panel->setRecordSource([] { return QMap<QString, PluginData>(); }); });

    const QString folder = m_installer->pluginsFolder() + QStringLiteral("fresh.taveloPlugin/");
    writeFile(folder + QStringLiteral("manifest.json"), R"({"UUID":"com.test.fresh","Name":"Fresh","CodePath":"main.js",
        "Type":"javascript","Actions":[{"UUID":"com.test.fresh.press","Name":"Press","States":[{"Image":""}],
        "Controllers":["Keypad"]}]})");
    writeFile(folder + QStringLiteral("main.js"), "setInterval(() => {}, 1000);\n");
    // The installed plug-in's process runs until it is removed, as the user removes it.
    const auto uninstall = qScopeGuard([this, folder] {
        m_runtime->uninstallPlugin(QStringLiteral("com.test.fresh"));
        QDir(folder).removeRecursively();
    });
    QSignalSpy finished(m_installer.get(), &PluginInstall::installFinished);
    emit m_installer->loadPluginAction(folder, 9);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().at(0).toLongLong(), 9);
    QCOMPARE(finished.first().at(1).toBool(), true);
    QVERIFY(reads > 0);
}

// The installed-plug-in list shows a plug-in that could not start, marked, with its reason.
void tst_MainWindowPlugins::failedPluginIsListedWithItsReason()
{
    PluginWidget panel;
    panel.setRecordSource([] { return QMap<QString, PluginData>(); });
    PluginFailure failure;
    failure.data.uuid = QStringLiteral("com.test.broken");
    failure.data.name = QStringLiteral("Broken");
    failure.reason = QStringLiteral("exitCode=1 exitStatus=normal");
    panel.setFailureSource([failure] { return QMap<QString, PluginFailure>{{failure.data.uuid, failure}}; });
    panel.updatePlugin();
    auto* list = panel.findChild<QListWidget*>();
    QVERIFY(list);
    QCOMPARE(list->count(), 1);
    QListWidgetItem* item = list->item(0);
    QVERIFY(item->text().contains(QStringLiteral("Broken")));
    QCOMPARE(item->data(PluginWidget::FailureRole).toString(), failure.reason);
    QVERIFY(item->toolTip().contains(failure.reason));
    QCOMPARE(item->data(PluginWidget::UuidRole).toString(), failure.data.uuid);
}

QTEST_MAIN(tst_MainWindowPlugins)
#include "tst_mainwindowplugins.moc"
