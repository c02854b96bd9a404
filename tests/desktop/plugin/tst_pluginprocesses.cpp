#include "appversion.h"
#include "itembeanprofile.h"
#include "pluginmanager.h"
#include "pluginprocesslog.h"
#include "pythonpluginhelper.h"
#include "websocketserver.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QStandardPaths>
#include <QTest>

#include <csignal>
#include <memory>

#include <signal.h>
#include <sys/types.h>

namespace {

const QString kNodeUuid = QStringLiteral("com.tavelo.fixture.node");
const QString kPythonUuid = QStringLiteral("com.tavelo.fixture.python");
const QString kHtmlUuid = QStringLiteral("com.tavelo.fixture.html");

bool isAlive(qint64 pid)
{
    // A zombie still answers kill(0); its state in /proc tells it apart.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(data);
}

// Every file below a folder with its content, to show that nothing changed there.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, readFile(path));
    }
    return files;
}

QSharedPointer<ItemBeanProfile> placedAction(const QString& uuid, const QString& actionid)
{
    auto action = QSharedPointer<ItemBeanProfile>::create();
    action->m_actionUuid = uuid;
    action->m_actionId = actionid;
    action->m_beanType = QStringLiteral("Keypad");
    return action;
}

QRegularExpression exactLine(const QString& text)
{
    return QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(text) + QLatin1Char('$'));
}

// Records what the desktop's default application would be asked to open.
class OpenRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

// Loading of script plug-in folders and the life of their processes and pages, with real Node.js,
// Python and HTML plug-ins that report over the real plug-in server how they were started.
class tst_PluginProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void nodeStartsWithArgumentsAndEnvironment();
    void pythonStartsWithArgumentsAndEnvironment();
    void htmlPageGetsItsQuery();
    void exits();
    void pythonFailingAtStartIsListedWithItsReason();
    void pluginDyingAtStartIsWarned();
    void killedPluginWarnsAndAlertsItsKeys_data();
    void killedPluginWarnsAndAlertsItsKeys();
    void duplicateFoldersLoadTheHighestVersion();
    void stopping();
    void uninstallAndPageCleanUp();
    void staleProcessesAreKilled();
    void debugLogCapturesOutput();
    void floodedLogStopsAtItsBound();
    void secretAcrossALongLinesCutStaysMasked();
    void noLogWithoutOption();
    void hostileUuidsStayInsideLogs();
    void recordsNeverLandInWorkingFolder();

private:
    // A copy of a fixture plug-in folder (ending in "/"), its manifest changed by the overrides.
    QString plugin(const QString& fixture, const QJsonObject& overrides = {}, const QString& behaviour = {});
    // The report of the plug-in with that uuid, waiting for it.
    QJsonObject waitForReport(const QString& uuid, int skip = 0);
    QList<QJsonObject> reportsOf(const QString& uuid) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<WebSocketServer> m_server;
    std::unique_ptr<PluginJsManager> m_manager;
    QList<QPair<QString, QJsonObject>> m_received;
    QString m_dataRoot;
    int m_copies = 0;
};

void tst_PluginProcesses::initTestCase()
{
    // The Debian interpreter carries python3-websockets; a user's own python3 earlier on the
    // search path may not.
    qputenv("PATH", "/usr/bin:/bin:" + qgetenv("PATH"));
    qputenv("TAVELO_FIXTURE_MARK", "inherited");
    qputenv("PYTHONPATH", "/inherited/python/path");
    QVERIFY2(QFileInfo(PluginJsManager::nodeProgram()).isExecutable(), qPrintable(PluginJsManager::nodeProgram()));
}

void tst_PluginProcesses::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_dataRoot = m_dir->path() + "/data/";
    QDir().mkpath(m_dataRoot);
    m_received.clear();
    m_server = std::make_unique<WebSocketServer>(0);
    connect(m_server.get(), &WebSocketServer::receiveMessage, this,
            [this](const QString& uuid, const QJsonObject& msg) { m_received.append({uuid, msg}); });
    m_manager = std::make_unique<PluginJsManager>(m_server.get(), m_dataRoot);
    QVERIFY(m_manager->serverReady());
}

void tst_PluginProcesses::cleanup()
{
    m_manager.reset();
    m_server.reset();
    // Deferred deletions of stopped processes and pages.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_dir.reset();
}

QString tst_PluginProcesses::plugin(const QString& fixture, const QJsonObject& overrides, const QString& behaviour)
{
    const QString source = QStringLiteral(TAVELO_TEST_DATA_DIR "/") + fixture;
    const QString target = m_dir->path() + QStringLiteral("/Plugins/%1-%2.taveloPlugin/").arg(fixture).arg(++m_copies);
    QDir().mkpath(target);
    const QStringList files = QDir(source).entryList(QDir::Files);
    for (const QString& file : files)
        QFile::copy(source + '/' + file, target + file);
    QJsonObject manifest = QJsonDocument::fromJson(readFile(target + "manifest.json")).object();
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (it.value().isNull())
            manifest.remove(it.key());
        else
            manifest.insert(it.key(), it.value());
    }
    QFile::remove(target + "manifest.json");
    writeFile(target + "manifest.json", QJsonDocument(manifest).toJson());
    if (!behaviour.isEmpty())
        writeFile(target + "behaviour.txt", behaviour.toUtf8());
    return target;
}

QList<QJsonObject> tst_PluginProcesses::reportsOf(const QString& uuid) const
{
    QList<QJsonObject> reports;
    for (const auto& entry : m_received) {
        if (entry.first == uuid && entry.second.value("cmd").toString() == QLatin1String("fixtureReport"))
            reports << entry.second;
    }
    return reports;
}

QJsonObject tst_PluginProcesses::waitForReport(const QString& uuid, int skip)
{
    if (!QTest::qWaitFor([&]() { return reportsOf(uuid).size() > skip; }, 30000)) {
        qWarning() << "no report" << skip << "of" << uuid;
        return QJsonObject();
    }
    return reportsOf(uuid).at(skip);
}

void tst_PluginProcesses::refusals_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QJsonObject>("overrides");
    QTest::addColumn<QString>("variant");  // how the folder is spoilt apart from the manifest
    QTest::addColumn<int>("code");

    const QJsonObject none;
    QTest::newRow("no manifest") << "node-relay" << none << "no manifest" << 0;
    QTest::newRow("manifest not JSON") << "node-relay" << none << "broken manifest" << 0;
    QTest::newRow("no trailing separator") << "node-relay" << none << "no separator" << 0;
    QTest::newRow("code file missing") << "node-relay" << QJsonObject{{"CodePath", "gone.js"}} << "" << 0;
    QTest::newRow("code path is the folder") << "node-relay" << QJsonObject{{"CodePath", ""}} << "" << 0;
    QTest::newRow("empty uuid") << "node-relay" << QJsonObject{{"UUID", ""}} << "" << 0;
    QTest::newRow("unknown type") << "node-relay" << QJsonObject{{"Type", "lua"}} << "" << 0;
    QTest::newRow("suffix in capitals") << "node-relay" << QJsonObject{{"CodePath", "MAIN.JS"}} << "capital copy" << 0;
    QTest::newRow("html with python type") << "html-relay" << QJsonObject{{"Type", "python"}} << "" << 0;
    QTest::newRow("py with javascript type") << "python-relay" << QJsonObject{{"Type", "javascript"}} << "" << 0;
    QTest::newRow("newer patch required")
        << "node-relay" << QJsonObject{{"Software", QJsonObject{{"MinVersion", "3.4.17"}}}} << "" << 10100;
    QTest::newRow("newer minor required")
        << "node-relay" << QJsonObject{{"Software", QJsonObject{{"MinVersion", "3.5"}}}} << "" << 10100;
}

void tst_PluginProcesses::refusals()
{
    QFETCH(QString, fixture);
    QFETCH(QJsonObject, overrides);
    QFETCH(QString, variant);
    QFETCH(int, code);

    QString folder = plugin(fixture, overrides);
    if (variant == "no manifest")
        QFile::remove(folder + "manifest.json");
    else if (variant == "broken manifest")
        writeFile(folder + "manifest.json", "{ not json");
    else if (variant == "no separator")
        folder.chop(1);
    else if (variant == "capital copy")
        QFile::copy(folder + "main.js", folder + "MAIN.JS");

    int error = 0;
    QVERIFY(!m_manager->loadPluginEx(folder, "en_US", &error));
    QCOMPARE(error, code);
    QVERIFY(m_manager->pluginData().isEmpty());
    QVERIFY(!QFile::exists(m_manager->processDirectory() + "process.txt"));
    QVERIFY(!QFile::exists(m_manager->processDirectory() + "python_process.txt"));
}

void tst_PluginProcesses::nodeStartsWithArgumentsAndEnvironment()
{
    // A version equal to the application's and a "Type" in capitals load.
    const QString folder = plugin("node-relay", {{"Type", "JavaScript"}});
    writeFile(folder + "zh_CN.json", R"({"Name": "节点", "Author": "作者"})");
    writeFile(folder + "version.txt", R"({"version": "1.2.3"})");
    m_manager->setProcessOptions(false, true);

    QVERIFY(m_manager->loadPluginEx(folder, "zh_CN"));
    const QJsonObject report = waitForReport(kNodeUuid);
    QCOMPARE(report.value("argv").toArray().toVariantList(),
             QVariantList({m_server->address(), m_server->port(), "zh-CN", kTaveloAppVersion}));
    // The manifest's "Inspect" went to node itself, ahead of the script.
    QVERIFY(report.value("execArgv").toArray().contains(QJsonValue("--no-deprecation")));
    QCOMPARE(report.value("script").toString(), QFileInfo(folder + "main.js").absoluteFilePath());
    const QJsonObject env = report.value("env").toObject();
    QCOMPARE(env.value("TAVELO_FIXTURE_MARK").toString(), QStringLiteral("inherited"));
    QVERIFY(env.value("NODE_PATH").toString().split(':').contains("/usr/share/nodejs"));

    const PluginData data = m_manager->pluginData().value(kNodeUuid);
    QCOMPARE(data.name, QStringLiteral("节点"));
    QCOMPARE(data.author, QStringLiteral("作者"));
    QCOMPARE(data.version, QStringLiteral("1.2.3"));
    QCOMPARE(data.path, folder);
    QVERIFY(m_manager->contain(kNodeUuid));
    const qint64 pid = report.value("pid").toInteger();
    QCOMPARE(readFile(m_manager->processDirectory() + "process.txt"), QByteArray::number(pid) + '\n');

    // The same uuid again, even from another folder, is refused and leaves the first running.
    QVERIFY(!m_manager->loadPluginEx(plugin("node-relay"), "en_US"));
    QCOMPARE(m_manager->pluginData().value(kNodeUuid).path, folder);
    QVERIFY(isAlive(pid));
}

void tst_PluginProcesses::pythonStartsWithArgumentsAndEnvironment()
{
    // A four-number MinVersion is not a version the check reads: it loads.
    const QString folder = plugin("python-relay", {{"Software", QJsonObject{{"MinVersion", "9.9.9.9"}}},
                                                   {"Version", "2.0.1"}});
    // No bundle here: the interpreter from PATH runs, and the log says which one.
    QTest::ignoreMessage(QtInfoMsg, exactLine("Python plug-in " + kPythonUuid + " runs with "
                                              + QStandardPaths::findExecutable("python3")
                                              + " from PATH: the bundled runtime is missing"));
    QVERIFY(m_manager->loadPluginEx(folder, "xx_XX"));
    // Without a version.txt the manifest's version stands.
    QCOMPARE(m_manager->pluginData().value(kPythonUuid).version, QStringLiteral("2.0.1"));
    const QJsonObject report = waitForReport(kPythonUuid);
    QCOMPARE(report.value("argv").toArray().toVariantList(),
             QVariantList({m_server->address(), m_server->port(), "en-US", kTaveloAppVersion}));
    const QJsonObject env = report.value("env").toObject();
    const QStringList pythonPath = env.value("PYTHONPATH").toString().split(':');
    QCOMPARE(pythonPath.first(), QFileInfo(folder + "main.py").absolutePath());
    QCOMPARE(pythonPath.last(), QStringLiteral("/inherited/python/path"));
    QCOMPARE(env.value("PYTHONDONTWRITEBYTECODE").toString(), QStringLiteral("1"));
    QCOMPARE(env.value("TAVELO_FIXTURE_MARK").toString(), QStringLiteral("inherited"));

    const qint64 pid = report.value("pid").toInteger();
    const QString script = QFileInfo(folder + "main.py").absoluteFilePath();
    QCOMPARE(QString::fromUtf8(readFile(m_manager->processDirectory() + "python_process.txt")),
             QStringLiteral("%1|python3|%2\n").arg(pid).arg(script));
}

void tst_PluginProcesses::htmlPageGetsItsQuery()
{
    QVERIFY(m_manager->loadPluginEx(plugin("html-relay"), "de_DE"));
    QVERIFY(m_manager->contain(kHtmlUuid));
    const QJsonObject report = waitForReport(kHtmlUuid);
    const QUrlQuery query(report.value("search").toString().mid(1));
    QCOMPARE(query.queryItems(),
             (QList<QPair<QString, QString>>{{"address", m_server->address()},
                                              {"port", m_server->port()},
                                              {"language", "de-DE"},
                                              {"softwareVersion", kTaveloAppVersion},
                                              {"isInMultiAction", "false"},
                                              {"multiActionState", "-1"}}));
    // No process stands behind a page, so nothing is recorded.
    QVERIFY(!QFile::exists(m_manager->processDirectory() + "process.txt"));

    // A screen unlock reloads the page, which announces itself again under the same id.
    m_manager->reloadPluginFromWebView();
    waitForReport(kHtmlUuid, 1);

    m_manager->unloadPlugin(kHtmlUuid, false);
    QVERIFY(!m_manager->contain(kHtmlUuid));
    QVERIFY(!m_server->contains(kHtmlUuid));
    QVERIFY(m_manager->pluginData().isEmpty());
}

// A Python plug-in whose script fails at once (a module it needs is missing) is dropped from the
// loaded plug-ins but kept as failed, with the end the log reports, until it starts again.
void tst_PluginProcesses::pythonFailingAtStartIsListedWithItsReason()
{
    const QString folder = plugin("python-relay");
    QFile::remove(folder + "main.py");
    writeFile(folder + "main.py", "import tavelo_module_that_is_not_there\n");
    QSignalSpy failed(m_manager.get(), &PluginJsManager::pluginFailed);
    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in process ended: " + kPythonUuid + " (python) exitCode=1 exitStatus=normal"));
    QVERIFY(m_manager->loadPluginEx(folder, "en_US"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 30000);
    QCOMPARE(failed.first().at(0).toString(), kPythonUuid);
    QVERIFY(!m_manager->pluginData().contains(kPythonUuid));
    const auto failures = m_manager->failedPlugins();
    QVERIFY(failures.contains(kPythonUuid));
    // The reason ends with the last line the plug-in wrote to its error output.
    QCOMPARE(failures.value(kPythonUuid).reason,
             QStringLiteral("exitCode=1 exitStatus=normal: ModuleNotFoundError: No module named "
                            "'tavelo_module_that_is_not_there'"));
    QCOMPARE(failures.value(kPythonUuid).data.path, folder);

    // A good start of the same plug-in clears the mark.
    QVERIFY(m_manager->loadPluginEx(plugin("python-relay"), "en_US"));
    QVERIFY(!m_manager->failedPlugins().contains(kPythonUuid));
    m_manager->unloadPlugin(kPythonUuid, true);
}

void tst_PluginProcesses::exits()
{
    QSignalSpy unloaded(m_manager.get(), &PluginJsManager::unloadSignal);
    // Without the debug log mode each end is still a warning, with its exit code and status.
    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in process ended: " + kPythonUuid + " (python) exitCode=0 exitStatus=normal"));
    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in process ended: " + kNodeUuid + " (node) exitCode=0 exitStatus=normal"));
    QVERIFY(m_manager->loadPluginEx(plugin("python-relay", {}, "exit"), "en_US"));
    QVERIFY(m_manager->loadPluginEx(plugin("node-relay", {}, "exit"), "en_US"));
    const QJsonObject leave{{"cmd", "leave"}};
    const qint64 nodePid = waitForReport(kNodeUuid).value("pid").toInteger();
    QVERIFY(nodePid > 0);
    waitForReport(kPythonUuid);
    m_server->sendMessage(kPythonUuid, leave);
    m_server->sendMessage(kNodeUuid, leave);

    // A Python plug-in that ends by itself is unregistered, once.
    QTRY_COMPARE_WITH_TIMEOUT(unloaded.size(), 1, 30000);
    QCOMPARE(unloaded.first().first().toString(), kPythonUuid);
    QVERIFY(!m_manager->pluginData().contains(kPythonUuid));
    QVERIFY(!m_manager->contain(kPythonUuid));

    // A Node.js plug-in that ends no longer runs but stays listed; it loads again from its
    // folder, and once that copy has ended too, a reload starts it.
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->contain(kNodeUuid), 30000);
    QVERIFY(m_manager->pluginData().contains(kNodeUuid));
    QVERIFY(m_manager->loadPluginEx(m_manager->pluginPath(kNodeUuid), "en_US"));
    const qint64 again = waitForReport(kNodeUuid, 1).value("pid").toInteger();
    QVERIFY(again > 0 && again != nodePid);
    m_server->sendMessage(kNodeUuid, leave);
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->contain(kNodeUuid), 30000);
    QVERIFY(m_manager->reloadPlugin(kNodeUuid));
    waitForReport(kNodeUuid, 2);
    QCOMPARE(unloaded.size(), 1);
    QVERIFY(!m_manager->reloadPlugin("com.tavelo.fixture.unknown"));
}

void tst_PluginProcesses::pluginDyingAtStartIsWarned()
{
    // It starts, so the loader reports success; its end right after is what tells.
    const QString folder = plugin("node-relay");
    QFile::remove(folder + "main.js");
    writeFile(folder + "main.js", "throw new Error('broken at start');\n");
    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in process ended: " + kNodeUuid + " (node) exitCode=1 exitStatus=normal"));
    QVERIFY(m_manager->loadPluginEx(folder, "en_US"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->contain(kNodeUuid), 30000);
    QVERIFY(m_manager->pluginData().contains(kNodeUuid));
}

void tst_PluginProcesses::killedPluginWarnsAndAlertsItsKeys_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("otherFixture");
    QTest::addColumn<QString>("otherUuid");
    QTest::newRow("node") << "node-relay" << kNodeUuid << "node" << "python-relay" << kPythonUuid;
    QTest::newRow("python") << "python-relay" << kPythonUuid << "python" << "node-relay" << kNodeUuid;
}

void tst_PluginProcesses::killedPluginWarnsAndAlertsItsKeys()
{
    QFETCH(QString, fixture);
    QFETCH(QString, uuid);
    QFETCH(QString, runtime);
    QFETCH(QString, otherFixture);
    QFETCH(QString, otherUuid);

    const QString folder = plugin(fixture);
    QVERIFY(m_manager->loadPluginEx(folder, "en_US"));
    QVERIFY(m_manager->loadPluginEx(plugin(otherFixture), "en_US"));
    const qint64 pid = waitForReport(uuid).value("pid").toInteger();
    waitForReport(otherUuid);
    const auto mine = placedAction(uuid + ".press", "mine");
    const auto theirs = placedAction(otherUuid + ".press", "theirs");
    QVERIFY(m_manager->ensureActionAdded(mine));
    QVERIFY(m_manager->ensureActionAdded(theirs));

    QSignalSpy alerts(m_manager.get(), &PluginJsManager::showAlert);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Plug-in process ended: " + QRegularExpression::escape(uuid) + " \\(" + runtime
                                            + "\\) exitCode=\\d+ exitStatus=crash$"));
    QCOMPARE(::kill(pid_t(pid), SIGKILL), 0);

    // Its placed keys get the alert mark; the other plug-in's keys do not.
    QTRY_COMPARE_WITH_TIMEOUT(alerts.size(), 1, 30000);
    QCOMPARE(alerts.first(), (QList<QVariant>{QString(), QStringLiteral("mine")}));
    QVERIFY(!m_manager->contain(uuid));
    QVERIFY(!m_manager->isPluginConnected(mine->m_actionUuid));
    QVERIFY(m_manager->isPluginConnected(theirs->m_actionUuid));

    // Nothing restarts it, and it may be loaded again.
    QVERIFY(m_manager->loadPluginEx(folder, "en_US"));
    QVERIFY(waitForReport(uuid, 1).value("pid").toInteger() != pid);
}

void tst_PluginProcesses::duplicateFoldersLoadTheHighestVersion()
{
    // In the given order: 1.2.0; 1.10.0 (from version.txt, over the manifest's 1.0.0); and 2.0.0,
    // which needs a newer application than this one.
    const QString older = plugin("node-relay", {{"Version", "1.2.0"}});
    const QString newer = plugin("node-relay", {{"Version", "1.0.0"}});
    writeFile(newer + "version.txt", R"({"version": "1.10.0"})");
    const QString tooNew = plugin("node-relay", {{"Version", "2.0.0"}, {"Software", QJsonObject{{"MinVersion", "9.0.0"}}}});

    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in not loaded from " + tooNew + " - the plug-in needs a newer application"));
    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in folder skipped: " + older + " holds " + kNodeUuid + " version 1.2.0 - version "
                                   + "1.10.0 of the same plug-in is loaded from " + newer));
    QCOMPARE(m_manager->loadPluginFolders({older, newer, tooNew}, "en_US"), QStringList{newer});
    QCOMPARE(m_manager->pluginData().value(kNodeUuid).path, newer);
    QCOMPARE(waitForReport(kNodeUuid).value("script").toString(), QFileInfo(newer + "main.js").absoluteFilePath());
}

void tst_PluginProcesses::stopping()
{
    QSignalSpy unloaded(m_manager.get(), &PluginJsManager::unloadSignal);
    QVERIFY(m_manager->loadPluginEx(plugin("python-relay", {}, "ignore-term"), "en_US"));
    QVERIFY(m_manager->loadPluginEx(plugin("node-relay", {}, "ignore-term"), "en_US"));
    const qint64 pythonPid = waitForReport(kPythonUuid).value("pid").toInteger();
    const qint64 nodePid = waitForReport(kNodeUuid).value("pid").toInteger();
    QVERIFY(m_server->contains(kPythonUuid));

    // Python is always stopped the hard way; its connection is closed before that, and its late
    // exit unregisters nothing a second time.
    m_manager->unloadPlugin(kPythonUuid, false);
    QVERIFY(!m_server->contains(kPythonUuid));
    QVERIFY(!m_manager->pluginData().contains(kPythonUuid));
    QTRY_VERIFY_WITH_TIMEOUT(!isAlive(pythonPid), 30000);

    // An uninstall stops Node.js with force and says so once.
    m_manager->uninstallPlugin(kNodeUuid);
    QVERIFY(!m_server->contains(kNodeUuid));
    QTRY_VERIFY_WITH_TIMEOUT(!isAlive(nodePid), 30000);
    QCOMPARE(unloaded.size(), 1);
    QCOMPARE(unloaded.first().first().toString(), kNodeUuid);

    // Without force a Node.js plug-in is asked to terminate.
    QVERIFY(m_manager->loadPluginEx(plugin("node-relay"), "en_US"));
    const qint64 polite = waitForReport(kNodeUuid, 1).value("pid").toInteger();
    m_manager->unloadPlugin(kNodeUuid, false);
    QTRY_VERIFY_WITH_TIMEOUT(!isAlive(polite), 30000);
    QVERIFY(m_manager->pluginData().isEmpty());
}

void tst_PluginProcesses::uninstallAndPageCleanUp()
{
    // An uninstall of a plug-in that is not loaded still says so and drops its settings.
    QSignalSpy unloaded(m_manager.get(), &PluginJsManager::unloadSignal);
    m_manager->setGlobalSettings(kNodeUuid, {{"volume", 3}});
    m_manager->setGlobalSettings(kPythonUuid, {{"kept", true}});
    m_manager->uninstallPlugin(kNodeUuid);
    QCOMPARE(unloaded.size(), 1);
    QCOMPARE(unloaded.first().first().toString(), kNodeUuid);
    QVERIFY(m_manager->getGlobalSettings(kNodeUuid).isEmpty());
    QCOMPARE(m_manager->getGlobalSettings(kPythonUuid), (QJsonObject{{"kept", true}}));

    // The main window's destructor: pages go, the plug-in records stay.
    QVERIFY(m_manager->loadPluginEx(plugin("html-relay"), "en_US"));
    waitForReport(kHtmlUuid);
    m_manager->closePopview();
    m_manager->clearWebview();
    QVERIFY(!m_manager->contain(kHtmlUuid));
    QVERIFY(m_manager->pluginData().contains(kHtmlUuid));
    QVERIFY(m_manager->popViews().isEmpty());
}

void tst_PluginProcesses::staleProcessesAreKilled()
{
    // Left over from an earlier run: a plug-in on the application's Node.js runtime and a Python
    // plug-in, both recorded; and unrelated programs whose ids happen to be recorded too.
    QProcess staleNode;
    staleNode.start(PluginJsManager::nodeProgram(), {"-e", "setInterval(() => {}, 1000)"});
    QProcess stalePython;
    const QString script = m_dir->path() + "/old/main.py";
    writeFile(script, "import time\nwhile True:\n    time.sleep(1)\n");
    stalePython.start("python3", {script});
    QProcess unrelatedA;
    unrelatedA.start("sleep", {"300"});
    QProcess unrelatedB;
    unrelatedB.start("sleep", {"301"});
    QProcess unrecordedNode;
    unrecordedNode.start(PluginJsManager::nodeProgram(), {"-e", "setInterval(() => {}, 1000)"});
    for (QProcess* p : {&staleNode, &stalePython, &unrelatedA, &unrelatedB, &unrecordedNode})
        QVERIFY(p->waitForStarted(10000));

    // The runtime of that earlier run is gone; the next one starts over the records.
    const QString dir = m_manager->processDirectory();
    m_manager.reset();
    writeFile(dir + "process.txt", QByteArray::number(staleNode.processId()) + "\n "
                                       + QByteArray::number(unrelatedA.processId()) + " \n");
    writeFile(dir + "python_process.txt",
              PythonPluginHelper::processRecord(stalePython.processId(), "python3", script).toUtf8()
                  + PythonPluginHelper::processRecord(unrelatedB.processId(), "python3", script).toUtf8());

    m_manager = std::make_unique<PluginJsManager>(m_server.get(), m_dataRoot);
    QVERIFY(staleNode.waitForFinished(30000));
    QVERIFY(stalePython.waitForFinished(30000));
    QCOMPARE(staleNode.exitStatus(), QProcess::CrashExit);
    QCOMPARE(stalePython.exitStatus(), QProcess::CrashExit);
    QCOMPARE(unrelatedA.state(), QProcess::Running);
    QCOMPARE(unrelatedB.state(), QProcess::Running);
    QCOMPARE(unrecordedNode.state(), QProcess::Running);
    QVERIFY(!QFile::exists(dir + "process.txt"));
    QVERIFY(!QFile::exists(dir + "python_process.txt"));
    for (QProcess* p : {&unrelatedA, &unrelatedB, &unrecordedNode}) {
        p->kill();
        p->waitForFinished(10000);
    }
}

void tst_PluginProcesses::debugLogCapturesOutput()
{
    m_manager->setProcessOptions(true, false);
    const QString logs = m_dataRoot + "logs/" + kPythonUuid;
    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < 9; ++i) {
        const QString path = logs + QStringLiteral("/%1_%2.log").arg(kPythonUuid).arg(i + 1);
        writeFile(path, "old");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(old.addSecs(i), QFileDevice::FileModificationTime));
    }

    QVERIFY(m_manager->loadPluginEx(plugin("python-relay"), "en_US"));
    QVERIFY(m_manager->loadPluginEx(plugin("html-relay"), "en_US"));
    const qint64 pid = waitForReport(kPythonUuid).value("pid").toInteger();
    waitForReport(kHtmlUuid);

    const QString logPath = m_manager->pluginLogFilePath(kPythonUuid, pid);
    QCOMPARE(QFileInfo(logPath).absolutePath(), QFileInfo(logs).absoluteFilePath());
    // Six old files stay beside the new one.
    QTRY_COMPARE_WITH_TIMEOUT(QDir(logs).entryList(QDir::Files).size(), 7, 30000);
    QVERIFY(!QFile::exists(logs + "/" + kPythonUuid + "_1.log"));
    QVERIFY(QFile::exists(logs + "/" + kPythonUuid + "_4.log"));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(logPath).contains("python stdout line\n"), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(readFile(logPath).contains("python stderr line\n"), 30000);

    m_manager->unloadPlugin(kPythonUuid, false);
    QTRY_VERIFY_WITH_TIMEOUT(readFile(logPath).contains("[finished] exitCode="), 30000);
    QVERIFY(readFile(logPath).endsWith(" exitStatus=crash\n"));

    // The page's console, with the escape in the message as written.
    const QString pageLog = m_manager->pluginLogFilePath(kHtmlUuid, QCoreApplication::applicationPid());
    QTRY_VERIFY_WITH_TIMEOUT(readFile(pageLog).contains("] [h5:warn] "), 30000);
    QVERIFY(readFile(pageLog).contains("] [h5:info] file://"));
    QVERIFY(readFile(pageLog).contains(" html console line a%2Fb\n"));

    // The panel opens the newest file.
    OpenRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    QVERIFY(m_manager->attachOrOpenLog(kPythonUuid));
    QVERIFY(!m_manager->attachOrOpenLog("com.tavelo.fixture.never"));
    QDesktopServices::unsetUrlHandler("file");
    QCOMPARE(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(logPath).absoluteFilePath())});
}

// A plug-in that writes three times the bound as fast as it can, on both outputs: its log stops
// at the bound with one line saying so, while its output is still read to the end, so the plug-in
// is never held up and the last line of its error output still names why it ended.
void tst_PluginProcesses::floodedLogStopsAtItsBound()
{
    m_manager->setProcessOptions(true, false);
    const QString folder = plugin("node-relay");
    QFile::remove(folder + "main.js");
    writeFile(folder + "main.js",
              "const block = ('x'.repeat(1023) + '\\n').repeat(1024);\n"
              "for (let i = 0; i < 48; ++i) { process.stdout.write(block); process.stderr.write(block); }\n"
              "process.stderr.write('flood done\\n');\n"
              "process.exitCode = 3;\n");
    QSignalSpy failed(m_manager.get(), &PluginJsManager::pluginFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Plug-in log .*reached its limit; later output is dropped$"));
    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in process ended: " + kNodeUuid + " (node) exitCode=3 exitStatus=normal"));
    QVERIFY(m_manager->loadPluginEx(folder, "en_US"));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 120000);
    QCOMPARE(m_manager->failedPlugins().value(kNodeUuid).reason,
             QStringLiteral("exitCode=3 exitStatus=normal: flood done"));

    const QString logs = m_dataRoot + "logs/" + kNodeUuid;
    const QStringList files = QDir(logs).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QByteArray log = readFile(logs + '/' + files.first());
    const QByteArray dropped = PluginProcessLog::droppedLine(PluginProcessLog::kMaxFileBytes);
    QVERIFY2(log.endsWith(dropped), log.right(200).constData());
    QCOMPARE(log.count(dropped), 1);
    QVERIFY(log.size() >= PluginProcessLog::kMaxFileBytes);
    QVERIFY(log.size() <= PluginProcessLog::kMaxFileBytes + 1 + dropped.size());
}

// A real Node.js plug-in writes lines longer than what the host holds of one, each in two writes
// parted somewhere in a secret's name or value, at every place of it: the log masks each as if it
// had come whole, and no piece of the secret is in the file.
void tst_PluginProcesses::secretAcrossALongLinesCutStaysMasked()
{
    m_manager->setProcessOptions(true, false);
    const QString folder = plugin("node-relay");
    QFile::remove(folder + "main.js");
    writeFile(folder + "main.js",
              "const filler = 'word '.repeat(60000);\n"
              "const secret = 'password=hunter2-S3cr3t';\n"
              "let at = 0;\n"
              "function next() {\n"
              "  if (at > secret.length + 1) return;\n"
              "  const line = filler + secret + ' tail ' + at + '\\n';\n"
              "  const cut = filler.length + at;\n"
              "  process.stdout.write(line.slice(0, cut), () => setTimeout(() =>\n"
              "    process.stdout.write(line.slice(cut), () => { ++at; setTimeout(next, 5); }), 20));\n"
              "}\n"
              "next();\n");
    QTest::ignoreMessage(QtWarningMsg,
                         exactLine("Plug-in process ended: " + kNodeUuid + " (node) exitCode=0 exitStatus=normal"));
    QVERIFY(m_manager->loadPluginEx(folder, "en_US"));
    const QString logs = m_dataRoot + "logs/" + kNodeUuid;
    QTRY_COMPARE_WITH_TIMEOUT(QDir(logs).entryList(QDir::Files).size(), 1, 30000);
    const QString path = logs + '/' + QDir(logs).entryList(QDir::Files).first();
    QTRY_VERIFY_WITH_TIMEOUT(readFile(path).contains("[finished] exitCode=0"), 60000);
    const QByteArray log = readFile(path);
    const QByteArray filler = QByteArray("word ").repeated(60000);
    for (int at = 0; at <= 24; ++at) {
        const QByteArray line = filler + "password=*** tail " + QByteArray::number(at) + '\n';
        QVERIFY2(log.contains(line), qPrintable(QStringLiteral("the line cut at %1").arg(at)));
    }
    for (const char* piece : {"hunter2", "unter2-", "ter2-S", "-S3cr3t", "3cr3t", "cr3t"})
        QVERIFY2(!log.contains(piece), piece);
}

void tst_PluginProcesses::noLogWithoutOption()
{
    QVERIFY(m_manager->loadPluginEx(plugin("python-relay"), "en_US"));
    QVERIFY(m_manager->loadPluginEx(plugin("node-relay"), "en_US"));
    const qint64 pythonPid = waitForReport(kPythonUuid).value("pid").toInteger();
    const qint64 nodePid = waitForReport(kNodeUuid).value("pid").toInteger();
    // Output nobody reads goes to the null device, never into a pipe that fills up; the error
    // output is read as it comes, for the reason of an end.
    for (qint64 pid : {pythonPid, nodePid}) {
        QCOMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/1").arg(pid)), QStringLiteral("/dev/null"));
        QVERIFY(QFile::symLinkTarget(QStringLiteral("/proc/%1/fd/2").arg(pid)).contains(QLatin1String("pipe:")));
    }
    m_manager->unloadPlugin(kPythonUuid, true);
    m_manager->unloadPlugin(kNodeUuid, true);
    QVERIFY(!QFileInfo::exists(m_dataRoot + "logs"));
}

void tst_PluginProcesses::hostileUuidsStayInsideLogs()
{
    const QString logs = QDir(m_dataRoot + "logs").absolutePath();
    for (const QString uuid : {"..", ".", "../../escape", "a/b", "/abs/path", "x\\..\\y", ""}) {
        const QString folder = m_manager->pluginLogDirectory(uuid);
        QCOMPARE(QFileInfo(QDir::cleanPath(folder)).absolutePath(), logs);
        QVERIFY2(QDir::cleanPath(folder) != logs, qPrintable(uuid));
        QCOMPARE(QFileInfo(m_manager->pluginLogFilePath(uuid, 7)).absolutePath(), QDir::cleanPath(folder));
    }

    // A plug-in named ".." in the debug log mode: its rotation and output touch nothing outside
    // its own folder in "logs".
    // Enough old-looking logs of that name beside "logs" and in it for a rotation to delete one.
    for (int i = 0; i < 8; ++i) {
        writeFile(m_dataRoot + QStringLiteral(".._%1.log").arg(i), "keep");
        writeFile(m_dataRoot + QStringLiteral("logs/.._%1.log").arg(i), "keep");
    }
    m_manager->setProcessOptions(true, false);
    const QString folder = plugin("python-relay", {{"UUID", ".."}});
    const QMap<QString, QByteArray> before = snapshot(m_dir->path());
    QVERIFY(m_manager->loadPluginEx(folder, "en_US"));
    const qint64 pid = waitForReport("..").value("pid").toInteger();
    const QString logPath = m_dataRoot + "logs/__/.._" + QString::number(pid) + ".log";
    QTRY_VERIFY_WITH_TIMEOUT(readFile(logPath).contains("python stdout line"), 30000);
    m_manager->unloadPlugin("..", true);

    QMap<QString, QByteArray> after = snapshot(m_dir->path());
    after.remove(logPath);
    after.remove(m_manager->processDirectory() + "python_process.txt");
    QCOMPARE(after, before);
}

void tst_PluginProcesses::recordsNeverLandInWorkingFolder()
{
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(working.path()));
    {
        PluginJsManager rootless(m_server.get(), QString());
        QVERIFY(rootless.processDirectory().isEmpty());
        QVERIFY(rootless.pluginLogDirectory(kNodeUuid).isEmpty());
        rootless.setProcessOptions(true, false);
        QVERIFY(rootless.loadPluginEx(plugin("node-relay"), "en_US"));
        waitForReport(kNodeUuid);
        rootless.unloadPlugin(kNodeUuid, true);
    }
    QDir::setCurrent(previous);
    QCOMPARE(QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

int main(int argc, char** argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    tst_PluginProcesses test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pluginprocesses.moc"
