#include <climanager.h>
#include <cliversionmanager.h>

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace CliProtocol;

namespace {
// Records every companion run and answers with a scripted result.
struct FakeRunner
{
    struct Answer
    {
        bool ok = true;
        QString out;
        QString err;
        int code = 0;
    };
    QList<QStringList> calls;
    QStringList programs;
    QList<Answer> answers;
    QMutex mutex;

    CliManager::ProcessRunner runner()
    {
        return [this](const QString &program, const QStringList &args, QString *out, QString *err, int *code) {
            QMutexLocker lock(&mutex);
            programs << program;
            calls << args;
            const Answer a = answers.isEmpty() ? Answer() : answers.takeFirst();
            *out = a.out;
            *err = a.err;
            *code = a.code;
            return a.ok;
        };
    }
};
} // namespace

class tst_CliManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void processRunner();
    void processGroupIsKilled();
    void uninstallReports_data();
    void uninstallReports();
    void hookOperations();
    void hookStatus_data();
    void hookStatus();
    void catalogueFallsBackToLocalListing();
    void actions();
    void shutdownEndsChildren();
    void missingCompanionIsNoSuccess();
    void settingHookPaths();

private:
    QTemporaryDir m_dir;
    QString m_exe;
};

void tst_CliManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
    // A companion in a version tree; the wrapper is written beside it.
    m_exe = m_dir.filePath(QStringLiteral("root/bin/1.0.0/tstudio-cli"));
    QDir().mkpath(QFileInfo(m_exe).path());
    QFile exe(m_exe);
    QVERIFY(exe.open(QIODevice::WriteOnly));
    exe.write("#!/bin/sh\necho \"$@\"\n");
    exe.close();
    exe.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void tst_CliManager::processRunner()
{
    QString out;
    QString err;
    int code = 0;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^tstudio-cli process failed reason: finished-with-error"));
    QVERIFY(!runCliProcess("/bin/sh", {"-c", "echo out; echo err >&2; exit 2"}, &out, &err, &code));
    QCOMPARE(code, 2);
    QCOMPARE(out, QStringLiteral("out\n"));
    QCOMPARE(err, QStringLiteral("err\n"));

    QVERIFY(runCliProcess("/bin/sh", {"-c", "printf \"$TSTUDIO_CLI_HOOK_STRICT\""}, &out, &err, &code));
    QCOMPARE(out, QStringLiteral("1"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reason: timeout .* stderr: tstudio-cli -c timed out\\.$"));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!runCliProcess("/bin/sh", {"-c", "sleep 30"}, &out, &err, &code, {5000, 300, 3000}));
    QVERIFY(timer.elapsed() < 10000);
    QCOMPARE(code, -1);
    QCOMPARE(err, QStringLiteral("tstudio-cli -c timed out."));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reason: start-failed"));
    QVERIFY(!runCliProcess(m_dir.filePath("nowhere/tstudio-cli"), {"install-ai-hooks"}, &out, &err, &code));
    QCOMPARE(code, -1);
    QVERIFY(out.isEmpty());
    QVERIFY(!err.isEmpty());

    QCOMPARE(trimmedProcessText(QString(5000, 'x')), QString(4000, 'x') + "...<truncated>");
    QCOMPARE(trimmedProcessText(QString(4000, 'x')).size(), 4000);
}

void tst_CliManager::processGroupIsKilled()
{
    // The child leaves a grandchild behind; the run ends the whole group.
    const QString pidFile = m_dir.filePath(QStringLiteral("grandchild.pid"));
    QString out;
    QVERIFY(runCliProcess("/bin/sh", {"-c", QStringLiteral("sleep 60 & echo $! > '%1'; exit 0").arg(pidFile)}, &out,
                          nullptr, nullptr));
    QFile f(pidFile);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const pid_t grandchild = pid_t(f.readAll().trimmed().toLongLong());
    QVERIFY(grandchild > 0);
    // Gone, or at most a zombie waiting for its new parent to reap it.
    auto gone = [grandchild] {
        if (::kill(grandchild, 0) != 0)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(grandchild));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    };
    QTRY_VERIFY_WITH_TIMEOUT(gone(), 10000);
}

void tst_CliManager::uninstallReports_data()
{
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<QStringList>("agents");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("error");
    const QByteArray clean = R"({"mode":"uninstall-ai-hooks","ok":true,"dryRun":false,"targets":["claude-code","codex"],)"
                             R"("results":[{"agentId":"claude-code","removed":2,"remaining":0,"verified":true,"skipped":false,"error":""},)"
                             R"({"agentId":"codex","removed":1,"remaining":%R%,"verified":true,"skipped":false,"error":""}]})";
    auto with = [&](const char *remaining) { return QByteArray(clean).replace("%R%", remaining); };
    QTest::newRow("clean") << with("0") << QStringList{"claude-code", "codex"} << 0 << true << QString();
    QTest::newRow("remaining") << with("2") << QStringList() << 0 << false
                               << "codex: Hook removal could not be verified; remaining=2.";
    QTest::newRow("not ok") << with("0").replace("\"ok\":true", "\"ok\":false") << QStringList() << 0 << false
                            << "The CLI reported incomplete AI hook removal.";
    QTest::newRow("fractional count") << with("1.5") << QStringList() << 0 << false
                                      << "Malformed AI hook uninstall result for codex.\nMissing AI hook uninstall result for codex.";
    QTest::newRow("targets differ") << with("0") << QStringList{"claude-code"} << 0 << false
                                    << "AI hook uninstall targets do not match the request.";
    QTest::newRow("exit 1 despite clean report") << with("0") << QStringList() << 1 << false
                                                 << "boom";
    QTest::newRow("dry run") << with("0").replace("\"dryRun\":false", "\"dryRun\":true") << QStringList() << 0
                             << false << "AI hook uninstall did not return a verifiable result.";
    QTest::newRow("wrapper skip") << QByteArray("{}\n") << QStringList() << 0 << false
                                  << "AI hook uninstall did not return a verifiable result.";
    QTest::newRow("failed run, no report") << QByteArray() << QStringList() << -1 << false
                                           << "boom";
    QTest::newRow("duplicate target")
        << QByteArray(R"({"mode":"uninstall-ai-hooks","ok":true,"dryRun":false,"targets":["codex","codex"],)"
                      R"("results":[{"agentId":"codex","removed":0,"remaining":0,"verified":true,"skipped":true,"error":""}]})")
        << QStringList() << 0 << false << "Malformed AI hook uninstall target list.";
}

void tst_CliManager::uninstallReports()
{
    QFETCH(QByteArray, report);
    QFETCH(QStringList, agents);
    QFETCH(int, exitCode);
    QFETCH(bool, success);
    QFETCH(QString, error);
    const CliResponse r = CliManager::makeHooksUninstallResponse(QStringLiteral("id"), exitCode == 0,
                                                                 QString::fromUtf8(report),
                                                                 exitCode != 0 ? QStringLiteral(" boom\n") : QString(),
                                                                 exitCode, agents);
    QCOMPARE(r.error, error);
    QCOMPARE(r.success, success);
    QCOMPARE(r.requestId, QStringLiteral("id"));
}

void tst_CliManager::hookOperations()
{
    CliManager manager;
    FakeRunner fake;
    manager.setAiHooksInstallSender(fake.runner());
    manager.setCliExecutablePath(m_exe);
    manager.setAiHookPathEntries({"/opt/app"});
    QStringList order;
    fake.answers = {FakeRunner::Answer{true, "installed", "", 0}, FakeRunner::Answer{false, "", "bad flag", 3}};
    manager.requestAiHooksInstall(QStringList{"codex", " codex ", "claude-code"}, [&](bool ok, const QString &out, const QString &, int code) {
        order << QStringLiteral("install %1 %2 %3").arg(ok).arg(out).arg(code);
    });
    manager.requestAiHooksInstall(QStringList{" "}, [&](bool ok, const QString &, const QString &err, int code) {
        order << QStringLiteral("install %1 %2 %3").arg(ok).arg(err).arg(code);
    });
    QSignalSpy uninstalled(&manager, &CliManager::aiHooksUninstallFinished);
    QSignalSpy installed(&manager, &CliManager::aiHooksInstallFinished);
    manager.requestAiHooksUninstall(QStringList{"codex"}, QStringLiteral("u1"), CliManager::UninstallCallback());
    QTRY_COMPARE(uninstalled.size(), 1);
    QCOMPARE(installed.size(), 0);
    QCOMPARE(order, (QStringList{"install 1 installed 0", "install 0 bad flag 3"}));
    QCOMPARE(fake.calls.at(0), (QStringList{"install-ai-hooks", "--agent", "codex", "--agent", "claude-code",
                                            "--hook-path", "/opt/app"}));
    QCOMPARE(fake.calls.at(1), (QStringList{"install-ai-hooks", "--agent", "claude-code", "--agent", "codex",
                                            "--hook-path", "/opt/app"}));
    QCOMPARE(fake.calls.at(2), (QStringList{"uninstall-ai-hooks", "--json", "--agent", "codex"}));
    QCOMPARE(fake.programs.at(0), QFileInfo(m_exe).absolutePath() + "/tstudio-cli-hook");
    QCOMPARE(uninstalled.at(0).at(0).toString(), QStringLiteral("u1"));

    // Without a runner an installation fails at once with -1.
    manager.setAiHooksInstallSender(CliManager::ProcessRunner());
    manager.requestAiHooksInstall(QString(), CliManager::InstallCallback());
    QTRY_COMPARE(installed.size(), 1);
    QCOMPARE(installed.at(0).at(0).toBool(), false);
    QCOMPARE(installed.at(0).at(3).toInt(), -1);
    QCOMPARE(installed.at(0).at(4).toString().size(), 36);
}

void tst_CliManager::hookStatus_data()
{
    QTest::addColumn<QStringList>("agents");
    QTest::addColumn<QByteArray>("report");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("results");
    QTest::addColumn<QString>("error");
    const QByteArray both = R"({"ok":true,"results":[{"agentId":"claude-code","current":true,"installed":true},)"
                            R"({"agent_id":"codex","current":false,"installed":true},{"agentId":"other","current":true}]})";
    QTest::newRow("one stale") << QStringList{"claude-code", "codex"} << both << true << false << 2 << QString();
    QTest::newRow("one asked") << QStringList{"claude-code"} << both << true << true << 1 << QString();
    QTest::newRow("missing agent") << QStringList{"codex", "gemini"} << both << true << false << 1
                                   << "AI hook status did not include requested agent(s): gemini.";
    QTest::newRow("wrapper skip") << QStringList{"claude-code", "codex"} << QByteArray("{}\n") << true << false << 0
                                  << "AI hook status did not include requested agent(s): claude-code, codex.";
    QTest::newRow("unfiltered keeps own verdict") << QStringList() << both << true << true << 3 << QString();
    QTest::newRow("unnamed entry, unfiltered") << QStringList() << QByteArray(R"({"ok":true,"results":[{"agentId":""}]})")
                                               << false << false << 0 << "AI hook status item requires 'agentId'.";
    QTest::newRow("not json") << QStringList{"codex"} << QByteArray("[1]") << false << false << 0
                              << "Failed to parse AI hook status JSON: no error occurred";
}

void tst_CliManager::hookStatus()
{
    QFETCH(QStringList, agents);
    QFETCH(QByteArray, report);
    QFETCH(bool, success);
    QFETCH(bool, ok);
    QFETCH(int, results);
    QFETCH(QString, error);
    CliManager manager;
    FakeRunner fake;
    fake.answers = {FakeRunner::Answer{true, QString::fromUtf8(report), "", 0}};
    manager.setAiHooksInstallSender(fake.runner());
    manager.setCliExecutablePath(m_exe);
    QSignalSpy done(&manager, &CliManager::aiHooksStatusFinished);
    manager.requestAiHooksStatus(agents, QStringLiteral("q#1"));
    QTRY_COMPARE(done.size(), 1);
    const auto status = done.at(0).at(1).value<AiHooksStatusResult>();
    const auto response = done.at(0).at(2).value<CliResponse>();
    QCOMPARE(done.at(0).at(0).toString(), QStringLiteral("q#1"));
    QCOMPARE(response.success, success);
    QCOMPARE(status.ok, ok);
    QCOMPARE(status.results.size(), results);
    QCOMPARE(status.error, error);
}

void tst_CliManager::catalogueFallsBackToLocalListing()
{
    // No relay runs: the local catalogue answers, capped for the "recent" form.
    QTemporaryDir home;
    for (int i = 0; i < 12; ++i) {
        const QString folder = home.filePath(QStringLiteral(".claude/projects/p%1").arg(i));
        QDir().mkpath(folder);
    }
    CliManager manager;
    QSignalSpy projects(&manager, &CliManager::aiProjectsFinished);
    QList<QJsonObject> sent;
    QMutex mutex;
    manager.setCliRequestSender([&](const QJsonObject &message, CliResponse *, QString *) {
        QMutexLocker lock(&mutex);
        sent << message;
        return false;
    });
    manager.requestRecentAiProjects(QStringLiteral("claude-code"), -5, home.path(), QString());
    manager.requestAiProjects(QStringLiteral("Codex"), home.path(), QStringLiteral("mine"));
    QTRY_COMPARE(projects.size(), 2);
    QMap<QString, CliResponse> byId;
    for (const auto &args : projects)
        byId.insert(args.at(0).toString(), args.at(1).value<CliResponse>());
    QCOMPARE(byId.value("mine").success, false);
    QCOMPARE(byId.value("mine").error, QStringLiteral("Unsupported agent."));
    byId.remove("mine");
    QCOMPARE(byId.first().data.value("projects").toArray().size(), 10);
    QCOMPARE(byId.firstKey().size(), 36);
    QMutexLocker lock(&mutex);
    QCOMPARE(sent.size(), 2);
    for (const QJsonObject &m : sent) {
        if (m.value("requestId") != "mine")
            QCOMPARE(m.value("params").toObject().value("limit").toInt(), 10);
        else
            QVERIFY(!m.value("params").toObject().contains("limit"));
    }
}

void tst_CliManager::actions()
{
    CliManager manager;
    QSignalSpy finished(&manager, &CliManager::aiActionFinished);
    QSignalSpy failed(&manager, &CliManager::aiActionFailed);
    manager.setAiActionSender([](const QString &, const AiActionRequest &r, CliResponse *response, QString *error) {
        if (r.action == "fail") {
            *error = QStringLiteral("Failed to start tstudio-cli singleton.");
            return false;
        }
        response->success = false;
        response->error = QStringLiteral("refused");
        return true;
    });
    manager.setCliExecutablePath(m_exe);
    AiActionRequest a;
    a.agentId = "codex";
    a.action = "x";
    manager.sendAiAction(a);
    a.action = "fail";
    a.requestId = "f";
    manager.sendAiAction(a);
    QTRY_COMPARE(finished.size(), 1);
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(finished.at(0).at(1).value<CliResponse>().error, QStringLiteral("refused"));
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("f"));
}

void tst_CliManager::shutdownEndsChildren()
{
    // A job waiting on a long child does not hold shutdown for the child's full minute.
    QElapsedTimer timer;
    QSignalSpy *spy = nullptr;
    {
        CliManager manager;
        manager.setCliExecutablePath(m_exe);
        const QString started = m_dir.filePath(QStringLiteral("sleeper.started"));
        // Left by an earlier run: the child of this run has not started while it is there.
        QFile::remove(started);
        manager.setAiHooksInstallSender([started](const QString &, const QStringList &, QString *o, QString *e, int *c) {
            return runCliProcess("/bin/sh", {"-c", QStringLiteral("touch '%1'; sleep 60").arg(started)}, o, e, c);
        });
        spy = new QSignalSpy(&manager, &CliManager::aiHooksInstallFinished);
        manager.requestAiHooksInstall(QStringList(), CliManager::InstallCallback());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 30000);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("tstudio-cli process failed"));
        timer.start();
    }
    QVERIFY2(timer.elapsed() < 10000, QByteArray::number(timer.elapsed()));
    // The cancelled install never reports.
    QVERIFY(!QTest::qWaitFor([&] { return !spy->isEmpty(); }, 200));
    delete spy;
}

void tst_CliManager::missingCompanionIsNoSuccess()
{
    // The wrapper is written, the companion it names is gone: the application's own runs fail
    // with the wrapper's reason instead of taking its "{}" for an installation.
    const QString missing = m_dir.filePath(QStringLiteral("gone/bin/2.0.0/tstudio-cli"));
    CliManager manager;
    manager.setCliExecutablePath(missing);
    QSignalSpy installed(&manager, &CliManager::aiHooksInstallFinished);
    QSignalSpy removed(&manager, &CliManager::aiHooksUninstallFinished);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reason: finished-with-error"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("reason: finished-with-error"));
    manager.requestAiHooksInstall(QStringList(), CliManager::InstallCallback());
    manager.requestAiHooksUninstall(QStringList(), CliManager::UninstallCallback());
    QTRY_COMPARE_WITH_TIMEOUT(removed.size(), 1, 30000);
    QCOMPARE(installed.size(), 1);
    QCOMPARE(installed.at(0).at(0).toBool(), false);
    QCOMPARE(installed.at(0).at(3).toInt(), 1);
    QVERIFY(installed.at(0).at(2).toString().contains(QStringLiteral("tstudio-cli is missing or not executable")));
    const auto response = removed.at(0).at(1).value<CliResponse>();
    QVERIFY(!response.success);
    QVERIFY2(response.error.startsWith(QStringLiteral("tstudio-cli-hook: tstudio-cli is missing")), qPrintable(response.error));
}

void tst_CliManager::settingHookPaths()
{
    CliManager manager;
    manager.setAiHookPathEntries({" /a//b/ ", "", "   "});
    QCOMPARE(manager.aiHookPathEntries(), QStringList{"/a/b"});
}

QTEST_GUILESS_MAIN(tst_CliManager)
#include "tst_climanager.moc"
