#include "deckappfixture.h"
#include "../common/loopbackservices.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The README's "Using it" steps as a user does them with a fresh home folder and no XDG
// variables of its own: the data folder, a plug-in of each runtime put into Plugins/ by hand,
// "--log" and the plug-in logs, the OBS module's install (and the warning of a second copy),
// and tstudio-cli beside the application with its bridge, "--agent-hook" and the hook installer.
// What is checked here is what the README says, word for word where it quotes the program.
namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

class tst_ReadmeSteps : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void firstStartMakesTheDataFolderAndInstallsTheObsModule();
    void pluginsPutIntoPluginsRunAfterARestart();
    void cliIsInTheBundleAndReachesTheBridge();
    void hookInstallerInAFreshHome();

private:
    QString home() const { return m_fixture.path(QStringLiteral("home")); }
    QString dataFolder() const { return home() + QStringLiteral("/.local/share/Tavelo/TaveloDeck/"); }
    QString obsFolder() const { return home() + QStringLiteral("/.config/obs-studio/plugins/"); }
    QString output() const { return m_fixture.path(QStringLiteral("stdout.txt")); }
    // The application as a user starts it: only HOME is its own; its output goes to a file.
    bool start(const QStringList& extraArguments);
    CliRun cli(const QStringList& arguments) const;

    e2e::DeckAppFixture m_fixture;
    bool m_passed = true;
};

bool tst_ReadmeSteps::start(const QStringList& extraArguments)
{
    e2e::AppOptions app;
    app.arguments << extraArguments;
    // The fixture's own XDG folders are put back to where a fresh home has them.
    app.environment.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
    app.environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
    app.environment.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
    // Its service addresses on this machine, as every start of it in a test has them.
    if (!loopbackservices::pointAtLoopback(home() + QStringLiteral("/.config")))
        return false;
    // The Debian node and python3 first, as on a fresh Debian machine.
    app.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + qEnvironmentVariable("PATH"));
    app.loggingRules = QStringLiteral("*.debug=false");
    app.launcher = {QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                    QStringLiteral("exec \"$0\" \"$@\" >> '%1' 2>&1").arg(output())};
    return m_fixture.startApp(app);
}

CliRun tst_ReadmeSteps::cli(const QStringList& arguments) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("HOME"), home());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_fixture.path(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), m_fixture.path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + qEnvironmentVariable("PATH"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVELO_CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void tst_ReadmeSteps::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
}

void tst_ReadmeSteps::cleanupTestCase()
{
    if (!m_passed)
        qInfo().noquote() << "application output:" << readText(output());
    cli({QStringLiteral("--singleton-stop")});
    m_fixture.stopAll(false);
}

void tst_ReadmeSteps::firstStartMakesTheDataFolderAndInstallsTheObsModule()
{
    m_passed = false;
    // A first start: no application running, no data folder, no module in OBS's folder yet.
    QVERIFY(m_fixture.stopApp());
    QVERIFY(QDir(dataFolder()).removeRecursively());
    QVERIFY(QDir(obsFolder()).removeRecursively());
    QVERIFY(!QFileInfo::exists(output()) || QFile::remove(output()));
    // A copy of the module that a user put into OBS's folder by hand, under another name.
    const QString handCopy = obsFolder() + QStringLiteral("tavelodeck-by-hand/bin/64bit/tavelodeck-by-hand.so");
    QVERIFY(QDir().mkpath(QFileInfo(handCopy).absolutePath()));
    QVERIFY(QFile::copy(QStringLiteral(TAVELO_OBS_MODULE_FILE), handCopy));
    QVERIFY2(start({}), qPrintable(m_fixture.errorString()));

    // "~/.local/share/Tavelo/TaveloDeck/", with Plugins/ and logs/ in it.
    QVERIFY(e2e::DeckAppFixture::waitFor([&] { return QFileInfo(dataFolder() + QStringLiteral("Config")).isDir(); }, 120000));
    // "~/.config/obs-studio/plugins/tavelodeckplugin/" at every start, and a warning for the copy.
    const QString module = obsFolder() + QStringLiteral("tavelodeckplugin/bin/64bit/tavelodeckplugin.so");
    QVERIFY(e2e::DeckAppFixture::waitFor([&] { return QFileInfo::exists(module); }, 60000));
    QVERIFY(e2e::DeckAppFixture::waitFor(
        [&] { return readText(output()).contains(QStringLiteral("Another copy of the OBS module is installed: ") + handCopy); },
        60000));
    // The user's file stays.
    QCOMPARE(QFileInfo(handCopy).size(), QFileInfo(QStringLiteral(TAVELO_OBS_MODULE_FILE)).size());

    // Without "--agent-hook" and Agent sync, the command-line bridge is off.
    CliRun run;
    QVERIFY(e2e::DeckAppFixture::waitFor([&] { return (run = cli({"request", "ping"})).err.contains("bridge is off"); },
                                         60000));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains(QStringLiteral("Start TaveloDeck with --agent-hook, or turn on Agent sync in TaveloDeck's "
                                             "settings (shown there for a Turnlet or NQ705 dial only).")),
             qPrintable(run.err));
    QVERIFY(m_fixture.stopApp());
    QDir(obsFolder() + QStringLiteral("tavelodeck-by-hand")).removeRecursively();
    m_passed = true;
}

void tst_ReadmeSteps::pluginsPutIntoPluginsRunAfterARestart()
{
    m_passed = false;
    // "a folder NAME.taveloPlugin into Plugins/ of the data folder, then restart".
    const QString plugins = dataFolder() + QStringLiteral("Plugins/");
    // Copied afresh, over nothing an earlier run put there; its run logs are not this run's.
    for (const QString& folder : {QStringLiteral("hello"), QStringLiteral("pyhello"), QStringLiteral("broken")})
        QVERIFY(QDir(plugins + folder + QStringLiteral(".taveloPlugin")).removeRecursively());
    const QString runLogs = dataFolder() + QStringLiteral("logs/com.example.hello");
    const QStringList earlierLogs = QDir(runLogs).entryList({QStringLiteral("com.example.hello_*.log")}, QDir::Files);
    for (const QString& file : {QStringLiteral("hello.taveloPlugin/manifest.json"), QStringLiteral("hello.taveloPlugin/main.js"),
                                QStringLiteral("pyhello.taveloPlugin/manifest.json"), QStringLiteral("pyhello.taveloPlugin/main.py")}) {
        QVERIFY(QDir().mkpath(QFileInfo(plugins + file).absolutePath()));
        // Put there by an earlier run of this function, which a copy does not overwrite.
        QFile::remove(plugins + file);
        QVERIFY(QFile::copy(QStringLiteral(TAVELO_README_PLUGINS_DIR "/") + file, plugins + file));
    }
    QVERIFY(e2e::DeckAppFixture::writeFile(plugins + "broken.taveloPlugin/manifest.json", "{\"UUID\": \"com.example.broken\","));
    QVERIFY(m_fixture.stopApp());
    QFile::remove(output());
    QVERIFY2(start({QStringLiteral("--agent-hook")}), qPrintable(m_fixture.errorString()));

    // The bundled node (a link to /usr/bin/node) finds Debian's "ws"; python3 from PATH, the
    // Debian one, finds "websockets".
    QVERIFY(e2e::DeckAppFixture::waitFor(
        [&] { return readText(plugins + "hello.taveloPlugin/started.txt") == QLatin1String("node\n"); }, 120000));
    QCOMPARE(QFileInfo(QFileInfo(QStringLiteral(TAVELO_APP_PATH)).absolutePath() + "/NodeJS/node").symLinkTarget(),
             QStringLiteral("/usr/bin/node"));
    QVERIFY(e2e::DeckAppFixture::waitFor(
        [&] { return readText(plugins + "pyhello.taveloPlugin/started.txt") == QLatin1String("/usr/bin/python3\n"); },
        60000));

    // "--log": log lines on standard output, and each plug-in's output and log lines in
    // logs/<uuid>/<uuid>_<process id>.log.
    QVERIFY(e2e::DeckAppFixture::waitFor(
        [&] { return readText(output()).contains(QStringLiteral("Python plug-in com.example.pyhello runs with")); }, 60000));
    // A folder that cannot be loaded is named in the log with the reason.
    QVERIFY(readText(output()).contains(QStringLiteral("broken.taveloPlugin/ - manifest.json is not valid JSON: ")));
    QString runLog;
    QVERIFY(e2e::DeckAppFixture::waitFor([&] {
        runLog.clear();
        for (const QString& name : QDir(runLogs).entryList({QStringLiteral("com.example.hello_*.log")}, QDir::Files)) {
            if (!earlierLogs.contains(name))
                runLog = readText(runLogs + QLatin1Char('/') + name);
        }
        return runLog.contains(QStringLiteral("[logMessage] [com.example.hello][I] hello from node"));
    }, 60000));
    m_passed = true;
}

void tst_ReadmeSteps::cliIsInTheBundleAndReachesTheBridge()
{
    m_passed = false;
    // "Contents/Resources/tstudio-cli/bin/<version>/tstudio-cli" of the bundle.
    const QString bin = QFileInfo(QFileInfo(QStringLiteral(TAVELO_APP_PATH)).absolutePath()
                                  + QStringLiteral("/../Resources/tstudio-cli/bin")).canonicalFilePath();
    const QFileInfo program(QStringLiteral(TAVELO_CLI_PATH));
    QCOMPARE(QFileInfo(program.canonicalPath()).canonicalPath(), bin);

    // With "--agent-hook" the bridge answers at once; the application runs with it, as the
    // restart with the plug-ins leaves it, or is started so.
    if (m_fixture.app().state() == QProcess::NotRunning)
        QVERIFY2(start({QStringLiteral("--agent-hook")}), qPrintable(m_fixture.errorString()));
    CliRun run;
    QVERIFY(e2e::DeckAppFixture::waitFor([&] { return (run = cli({"request", "ping"})).exitCode == 0; }, 120000));
    QCOMPARE(run.out, QStringLiteral("{\"message\":\"pong\"}\n"));
    // "request" with another action names the ones it accepts.
    run = cli({"request", "status"});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(QStringLiteral("Error: Unknown command: 'status'. Requests: ai-projects, ai-sessions, ping.")),
             qPrintable(run.err));
    // The usage, on standard error with exit code 3, also for --help.
    run = cli({"--help"});
    QCOMPARE(run.exitCode, 3);
    QVERIFY(run.err.startsWith(QStringLiteral("Usage: tstudio-cli <type> <action> [--key value ...]\n")));
    QVERIFY(run.err.endsWith(QStringLiteral("Exit codes: 0=success, 1=not running, 2=request failed, 3=invalid args\n")));
    // "ai-action" reads the command of an action from the file given with --config.
    const QString config = home() + QStringLiteral("/ui-actions.json");
    const QJsonObject approve{{"program", "/bin/echo"}, {"args", QJsonArray{"{agent}", "{action}", "{session}"}}};
    const QJsonObject actions{{"approve", approve}};
    const QJsonObject codex{{"actions", actions}};
    const QJsonObject agents{{"codex", codex}};
    QVERIFY(e2e::DeckAppFixture::writeFile(config, QJsonDocument(QJsonObject{{"agents", agents}}).toJson()));
    run = cli({"ai-action", "--agent", "codex", "--action", "approve", "--session", "s1", "--config", config});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("stdout").toString(), QStringLiteral("codex approve s1\n"));
    QVERIFY(m_fixture.stopApp());
    m_passed = true;
}

void tst_ReadmeSteps::hookInstallerInAFreshHome()
{
    m_passed = false;
    QVERIFY(QDir(home() + QStringLiteral("/.codex")).removeRecursively());
    // Without ~/.claude and ~/.codex there is nothing to install into, and each agent says so.
    CliRun run = cli({"install-ai-hooks"});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.contains(QStringLiteral("codex: skipped, Codex is not installed here: no folder ") + home()
                              + QStringLiteral("/.codex")),
             qPrintable(run.err));
    QVERIFY(QDir().mkpath(home() + QStringLiteral("/.codex")));
    run = cli({"install-ai-hooks", "--agent", "codex"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject hooks = QJsonDocument::fromJson(readText(home() + QStringLiteral("/.codex/hooks.json")).toUtf8()).object();
    QVERIFY(hooks.value(QStringLiteral("hooks")).toObject().contains(QStringLiteral("Stop")));
    run = cli({"uninstall-ai-hooks", "--agent", "codex"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("codex: 6 hook(s) removed\n"));
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_ReadmeSteps)
#include "tst_readmesteps.moc"
