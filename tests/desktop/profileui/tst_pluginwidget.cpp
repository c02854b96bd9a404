#include "pluginmanager.h"
#include "pluginwidget.h"
#include "pluginwsclient.h"
#include "taveloenv.h"
#include "websocketserver.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

// The installed plug-in panel on the real plug-in server: rows and details from the plug-in
// records, the connection dot turned by a real WebSocket client, and the debug-mode restart.
class tst_PluginWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rowsAndDetails();
    void dotFollowsTheSocket();
    void debugModeRestart();
    void debugModeRefusedOrFailed();
    void pluginThatEndedCanBeRemoved();
    void brokenPluginsAreListedWithTheirReason();

private:
    QMap<QString, PluginData> records() const;
    bool writePlugin(const QString& folder, const QList<std::pair<QString, QByteArray>>& files) const;
    QTemporaryDir m_dir;
};

namespace {
bool storedDebugMode()
{
    return TaveloEnv::isPluginDebugLogModeEnabled();
}
} // namespace

void tst_PluginWidget::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    TaveloEnv::setPluginDebugLogModeEnabled(false);
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(m_dir.path() + QStringLiteral("/icon.png")));
    image.fill(Qt::green);
    QVERIFY(image.save(m_dir.path() + QStringLiteral("/category.png")));
    // The panel is shown beside the runtime, as in the program: the runtime owns the server and
    // lets only the plug-ins it loaded hold an id there, whichever function runs first.
    QVERIFY(PluginJsManager::instance()->serverReady());
}

// What a function loaded into the process-wide runtime ends with it, also when a check failed
// half-way: the next function, or the same one again, starts from an empty runtime.
void tst_PluginWidget::cleanup()
{
    PluginJsManager* runtime = PluginJsManager::instance();
    const QStringList loaded = runtime->pluginData().keys() + runtime->failedPlugins().keys();
    for (const QString& uuid : loaded)
        runtime->unloadPlugin(uuid, true);
}

bool tst_PluginWidget::writePlugin(const QString& folder, const QList<std::pair<QString, QByteArray>>& files) const
{
    for (const auto& [name, text] : files) {
        const QString path = folder + name;
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) {
            qWarning() << "cannot write" << path;
            return false;
        }
    }
    return true;
}

QMap<QString, PluginData> tst_PluginWidget::records() const
{
    QMap<QString, PluginData> map;
    PluginData zulu;
    zulu.uuid = QStringLiteral("a.first");
    zulu.name = QStringLiteral("Zulu");
    zulu.icon = QStringLiteral("icon.png");
    zulu.categoryIcon = QStringLiteral("category.png");
    zulu.author = QStringLiteral("Someone");
    zulu.description = QStringLiteral("Does things");
    zulu.version = QStringLiteral("2.1");
    zulu.path = m_dir.path() + QLatin1Char('/');
    map.insert(zulu.uuid, zulu);
    PluginData alpha;
    alpha.uuid = QStringLiteral("b.second");
    alpha.name = QStringLiteral("Alpha");
    alpha.icon = QStringLiteral("missing.png");
    alpha.path = m_dir.path() + QLatin1Char('/');
    map.insert(alpha.uuid, alpha);
    return map;
}

void tst_PluginWidget::rowsAndDetails()
{
    PluginWidget panel;
    panel.setRecordSource([this] { return records(); });
    panel.setFailureSource({});
    panel.updatePlugin();
    QListWidget* list = panel.listWidget();
    QCOMPARE(list->count(), 2);
    // By uuid, not by name.
    QCOMPARE(list->item(0)->text(), QStringLiteral("Zulu"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Alpha"));
    QVERIFY(!list->item(0)->icon().isNull());
    QVERIFY(list->item(1)->icon().isNull());
    QVERIFY(panel.detailsWidget()->isHidden());

    list->item(0)->setSelected(true);
    QVERIFY(!panel.detailsWidget()->isHidden());
    QCOMPARE(panel.versionLabel()->text(), QStringLiteral("V 2.1"));
    QCOMPARE(panel.iconLabel()->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green)); // the category icon
    list->clearSelection();
    list->item(1)->setSelected(true);
    QCOMPARE(panel.versionLabel()->text(), QString());
    list->clearSelection();
    QVERIFY(panel.detailsWidget()->isHidden());
}

void tst_PluginWidget::dotFollowsTheSocket()
{
    // Two plug-ins the runtime runs, which stay up without connecting; the test's client speaks
    // for one of them, as the application's own code may.
    PluginJsManager* runtime = PluginJsManager::instance();
    for (const auto& [uuid, name] : {std::pair{"e.first", "Zulu"}, std::pair{"e.second", "Alpha"}}) {
        const QString folder = m_dir.path() + QStringLiteral("/Idle/%1.taveloPlugin/").arg(QLatin1String(uuid));
        const QByteArray manifest = QStringLiteral(R"({"UUID":"%1","Name":"%2","CodePath":"main.js","Type":"JavaScript"})")
                                        .arg(QLatin1String(uuid), QLatin1String(name))
                                        .toUtf8();
        QVERIFY(writePlugin(folder, {{"manifest.json", manifest}, {"main.js", "setInterval(() => {}, 1 << 30);\n"}}));
        QVERIFY(runtime->loadPluginEx(folder, QStringLiteral("en_US")));
    }

    PluginWidget panel;
    panel.updatePlugin();
    QListWidget* list = panel.listWidget();
    QCOMPARE(list->count(), 2);
    QListWidgetItem* row = list->item(0);
    QCOMPARE(row->data(PluginWidget::UuidRole).toString(), QStringLiteral("e.first"));
    QVERIFY(!row->data(PluginWidget::ConnectedRole).toBool());

    PluginWsClient client;
    QVERIFY(client.open(WebSocketServer::instance()->port()));
    client.send(QJsonObject{{"cmd", "connected"}, {"code", 0}, {"uuid", "e.first"}});
    QTRY_VERIFY_WITH_TIMEOUT(row->data(PluginWidget::ConnectedRole).toBool(), 10000);
    QVERIFY(!list->item(1)->data(PluginWidget::ConnectedRole).toBool());

    client.close();
    QTRY_VERIFY_WITH_TIMEOUT(!row->data(PluginWidget::ConnectedRole).toBool(), 10000);
}

void tst_PluginWidget::debugModeRestart()
{
    // The recorder stands in for the restarted program: it writes the arguments it was given.
    const QString script = m_dir.path() + QStringLiteral("/recorder.sh");
    const QString record = m_dir.path() + QStringLiteral("/started.txt");
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$RECORD.tmp\" && mv \"$RECORD.tmp\" \"$RECORD\"\n");
        file.close();
        QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }
    qputenv("RECORD", record.toUtf8());
    // The record of an earlier run is no start of this one, and the mode stored must be this
    // run's doing.
    QFile::remove(record);
    TaveloEnv::setPluginDebugLogModeEnabled(false);

    bool runFlag = false;
    int quits = 0;
    PluginWidget panel;
    panel.setRunFlag([&runFlag] { return runFlag; });
    panel.setConfirm([](int type, const QString&) { return type == 12; });
    panel.setQuit([&quits] { ++quits; });
    panel.setLauncher([&script](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(script, QStringList{program} + arguments);
    });
    panel.refreshDebugLogMode();
    QVERIFY(!panel.debugCheckBox()->isChecked());

    QTest::mouseClick(panel.debugCheckBox(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList started = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(started.first(), QCoreApplication::applicationFilePath());
    QCOMPARE(started.count(QStringLiteral("--log")), 1);
    QCOMPARE(started.last(), QStringLiteral("--restart"));
    QCOMPARE(quits, 1);
    QVERIFY(storedDebugMode());
}

void tst_PluginWidget::debugModeRefusedOrFailed()
{
    TaveloEnv::setPluginDebugLogModeEnabled(true);
    bool launched = false;
    QStringList notices;
    PluginWidget panel;
    panel.setRunFlag([] { return true; });
    panel.setNotice([&notices](const QString&, const QString& text, bool) { notices.append(text); });
    panel.setLauncher([&launched](const QString&, const QStringList&) {
        launched = true;
        return false;
    });
    panel.refreshDebugLogMode();

    // Refused: nothing stored changes and the box shows the run flag again.
    panel.setConfirm([](int, const QString&) { return false; });
    QTest::mouseClick(panel.debugCheckBox(), Qt::LeftButton);
    QVERIFY(panel.debugCheckBox()->isChecked());
    QVERIFY(storedDebugMode());
    QVERIFY(!launched);

    // A start that fails writes the running mode back and says so.
    panel.setConfirm([](int, const QString&) { return true; });
    QTest::mouseClick(panel.debugCheckBox(), Qt::LeftButton);
    QVERIFY(launched);
    QVERIFY(storedDebugMode());
    QVERIFY(panel.debugCheckBox()->isChecked());
    QCOMPARE(notices, QStringList{QStringLiteral("重启程序失败")});
}

void tst_PluginWidget::pluginThatEndedCanBeRemoved()
{
    // A Node.js plug-in that ends by itself stays listed; removing it still uninstalls it.
    const QString uuid = QStringLiteral("c.ended");
    const QString folder = m_dir.path() + QStringLiteral("/Plugins/ended.taveloPlugin/");
    QVERIFY(writePlugin(folder, {{"manifest.json", R"({"UUID":"c.ended","Name":"Ended","CodePath":"main.js","Type":"JavaScript"})"},
                                 {"main.js", "process.exit(0);\n"}}));
    PluginJsManager* runtime = PluginJsManager::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Plug-in process ended: c\\.ended "));
    QVERIFY(runtime->loadPluginEx(folder, QStringLiteral("en_US")));
    QTRY_VERIFY_WITH_TIMEOUT(!runtime->contain(uuid), 30000);

    PluginWidget panel;
    panel.setRecordSource([runtime] { return runtime->pluginData(); });
    panel.setConfirm([](int, const QString&) { return true; });
    panel.updatePlugin();
    QCOMPARE(panel.listWidget()->count(), 1);
    panel.listWidget()->item(0)->setSelected(true);
    QSignalSpy removed(&panel, &PluginWidget::removePlugin);
    panel.onRemoveAction();
    QCOMPARE(removed.size(), 1);
    QCOMPARE(removed.first().first().toString(), folder);
    QVERIFY(!runtime->pluginData().contains(uuid));
}

// Folders the runtime cannot run are listed as failed with the true reason, whether the manifest
// is broken, names no code, or the plug-in ends at its start; each entry shows its own details.
void tst_PluginWidget::brokenPluginsAreListedWithTheirReason()
{
    const QString plugins = m_dir.path() + QStringLiteral("/Broken/");
    const QList<std::pair<QString, QByteArray>> files{
        {"broken.taveloPlugin/manifest.json", R"({"UUID":"d.broken","Name":"Broken",)"},
        {"nocode.taveloPlugin/manifest.json",
         R"({"UUID":"d.nocode","Name":"No Code","Author":"Author N","CodePath":"missing.js","Type":"JavaScript"})"},
        {"dies.taveloPlugin/manifest.json",
         R"({"UUID":"d.dies","Name":"Dies","Description":"Needs ws","CodePath":"main.js","Type":"JavaScript"})"},
        {"dies.taveloPlugin/main.js", "console.error(\"Error: Cannot find module 'ws'\");\nprocess.exit(1);\n"}};
    QVERIFY(writePlugin(plugins, files));
    PluginJsManager* runtime = PluginJsManager::instance();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("broken.taveloPlugin/ - manifest.json is not valid JSON"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("nocode.taveloPlugin/ - the manifest's CodePath missing.js is no file"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Plug-in process ended: d\\.dies "));
    runtime->loadPluginFolders({plugins + "broken.taveloPlugin/", plugins + "nocode.taveloPlugin/",
                                plugins + "dies.taveloPlugin/"},
                               QStringLiteral("en_US"));
    QTRY_VERIFY_WITH_TIMEOUT(runtime->failedPlugins().contains(QStringLiteral("d.dies")), 30000);

    PluginWidget panel;
    panel.setRecordSource([runtime] { return runtime->pluginData(); });
    panel.updatePlugin();
    QListWidget* list = panel.listWidget();
    QMap<QString, QListWidgetItem*> rows;
    for (int row = 0; row < list->count(); ++row)
        rows.insert(list->item(row)->data(PluginWidget::UuidRole).toString(), list->item(row));
    const QStringList expected{QStringLiteral("broken.taveloPlugin"), QStringLiteral("d.dies"), QStringLiteral("d.nocode")};
    QCOMPARE(rows.keys(), expected);
    QCOMPARE(rows.value("broken.taveloPlugin")->text(), QStringLiteral("broken.taveloPlugin（启动失败）"));
    QVERIFY2(rows.value("broken.taveloPlugin")->toolTip().startsWith(QStringLiteral("启动失败：manifest.json is not valid JSON: ")),
             qPrintable(rows.value("broken.taveloPlugin")->toolTip()));
    QCOMPARE(rows.value("d.nocode")->text(), QStringLiteral("No Code（启动失败）"));
    QCOMPARE(rows.value("d.nocode")->toolTip(), QStringLiteral("启动失败：the manifest's CodePath missing.js is no file"));
    QCOMPARE(rows.value("d.dies")->text(), QStringLiteral("Dies（启动失败）"));
    QCOMPARE(rows.value("d.dies")->toolTip(),
             QStringLiteral("启动失败：exitCode=1 exitStatus=normal: Error: Cannot find module 'ws'"));

    // Each entry shows its own details, also after another one.
    rows.value("d.dies")->setSelected(true);
    QCOMPARE(panel.nameLabel()->text(), QStringLiteral("Dies"));
    QCOMPARE(panel.descriptionLabel()->text(),
             QStringLiteral("启动失败：exitCode=1 exitStatus=normal: Error: Cannot find module 'ws'\nNeeds ws"));
    list->clearSelection();
    rows.value("d.nocode")->setSelected(true);
    QCOMPARE(panel.nameLabel()->text(), QStringLiteral("No Code"));
    QCOMPARE(panel.descriptionLabel()->text(), QStringLiteral("启动失败：the manifest's CodePath missing.js is no file"));
    list->clearSelection();
    rows.value("broken.taveloPlugin")->setSelected(true);
    QCOMPARE(panel.nameLabel()->text(), QStringLiteral("broken.taveloPlugin"));
    QVERIFY(panel.descriptionLabel()->text().startsWith(QStringLiteral("启动失败：manifest.json is not valid JSON")));

    for (const QString& uuid : expected)
        runtime->unloadPlugin(uuid, true);
}

int main(int argc, char** argv)
{
    // The stored debug mode goes to a private configuration folder.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    QApplication app(argc, argv);
    tst_PluginWidget test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_pluginwidget.moc"
