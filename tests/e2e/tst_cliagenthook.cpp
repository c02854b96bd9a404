#include "deckappfixture.h"


#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTest>

using e2e::DeckAppFixture;

namespace {
QString readText(const QString &path)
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

// The desktop application started with "--agent-hook" serves the command-line bridge at once:
// the real tstudio-cli gets its requests answered, and a hook event it relays reaches a Node.js
// plug-in that subscribed to the agent's state.
class tst_CliAgentHook : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void pingIsAnswered();
    void unknownActionFails();
    void hookEventReachesSubscribedPlugin();

private:
    // tstudio-cli in the application's environment, so both meet at the same socket folder.
    CliRun runCli(const QStringList &arguments, const QByteArray &input = QByteArray());
    DeckAppFixture m_fixture;
    QString m_plugin;
    bool m_passed = true;
};

void tst_CliAgentHook::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    m_plugin = m_fixture.dataRoot() + QStringLiteral("Plugins/agentstate.taveloPlugin/");
    QVERIFY(QDir().mkpath(m_plugin));
    for (const QString &file : {QStringLiteral("manifest.json"), QStringLiteral("main.js")})
        QVERIFY(QFile::copy(QStringLiteral(TAVELO_AGENT_PLUGIN_DIR "/") + file, m_plugin + file));
    QVERIFY(m_fixture.markInstalled());

    e2e::AppOptions app;
    app.arguments << QStringLiteral("--agent-hook");
    app.environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin:") + qEnvironmentVariable("PATH"));
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.cli*.debug=true;tavelo.mainwindow.agentsync.debug=true");
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
}

void tst_CliAgentHook::cleanupTestCase()
{
    if (!m_passed)
        qInfo().noquote() << "plug-in events:" << readText(m_plugin + QStringLiteral("events.txt"));
    // The relay a hook run started lives on by itself until told to stop.
    runCli({QStringLiteral("--singleton-stop")});
    m_fixture.stopAll(false);
}

CliRun tst_CliAgentHook::runCli(const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_fixture.path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_fixture.path(QStringLiteral("run")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_fixture.configHome());
    env.insert(QStringLiteral("TMPDIR"), m_fixture.path(QStringLiteral("tmp")));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVELO_CLI_PATH), arguments);
    CliRun run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void tst_CliAgentHook::pingIsAnswered()
{
    m_passed = false;
    CliRun run;
    // The server is up at the end of the main window's constructor.
    QVERIFY(DeckAppFixture::waitFor([&] { return (run = runCli({"request", "ping"})).exitCode == 0; }, 120000));
    const QJsonObject data = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(data.value(QStringLiteral("message")).toString(), QStringLiteral("pong"));
    QVERIFY(run.out.endsWith(QLatin1Char('\n')));
    m_passed = true;
}

void tst_CliAgentHook::unknownActionFails()
{
    m_passed = false;
    const CliRun run = runCli({"request", "no-such-action"});
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(QStringLiteral("Error: Unknown command: 'no-such-action'")), qPrintable(run.err));
    m_passed = true;
}

void tst_CliAgentHook::hookEventReachesSubscribedPlugin()
{
    m_passed = false;
    const QString events = m_plugin + QStringLiteral("events.txt");
    // The application started the plug-in, which subscribed to codex.
    QVERIFY(DeckAppFixture::waitFor([&] { return readText(events).contains(QStringLiteral("\"subscribed\":true")); },
                                    120000));
    // As an agent's hook runs it: event on the command line, payload on standard input.
    CliRun run = runCli({"--agent", "codex", "--event", "PreToolUse"},
                        R"({"session_id":"e2e-session","cwd":"/secret/project","tool_name":"shell"})");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QStringLiteral("{}\n"));
    // Another agent's event is not for this plug-in.
    run = runCli({"--agent", "claude-code", "--event", "PreToolUse"}, R"({"session_id":"other-agent"})");
    QCOMPARE(run.exitCode, 0);
    // The hook run started a relay, which stays to serve the next hooks.
    QVERIFY(DeckAppFixture::waitFor(
        [&] { return QFileInfo::exists(m_fixture.path(QStringLiteral("run/tstudio_cli_singleton"))); }, 30000));

    QVERIFY(DeckAppFixture::waitFor([&] { return readText(events).contains(QStringLiteral("didReceiveAiAgentState")); },
                                    30000));
    QJsonObject notice;
    for (const QString &line : readText(events).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QJsonObject object = QJsonDocument::fromJson(line.toUtf8()).object();
        if (object.value(QStringLiteral("cmd")).toString() == QStringLiteral("didReceiveAiAgentState"))
            notice = object;
    }
    const QJsonObject payload = notice.value(QStringLiteral("payload")).toObject();
    QCOMPARE(payload.value(QStringLiteral("agent_id")).toString(), QStringLiteral("codex"));
    QCOMPARE(payload.value(QStringLiteral("state")).toString(), QStringLiteral("working"));
    QCOMPARE(payload.value(QStringLiteral("session_id")).toString(), QStringLiteral("e2e-session"));
    // Without "include_raw" the working folder stays with the application.
    QVERIFY(!payload.contains(QStringLiteral("cwd")));
    QVERIFY(!readText(events).contains(QStringLiteral("other-agent")));
    QVERIFY(DeckAppFixture::waitFor([&] { return runCli({QStringLiteral("--singleton-stop")}).exitCode == 0; }, 30000));
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_CliAgentHook)
#include "tst_cliagenthook.moc"
