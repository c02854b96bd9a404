/*
 * Drives the agent-sync part of a TaveloDeck window through its public slots and checks the
 * signals, companion command lines and accessory calls that come out. In most tests a Rig joins
 * the window to a fake companion process and a recording accessory port; the last one runs a real
 * shell script through a plain CliManager instead. A request passes from the window to the
 * manager, which runs the companion, and the answer comes back through the event loop, so such
 * tests wait with QTRY macros. Where no companion run is involved, the effect is checked directly
 * after the call. The device manager is a singleton set up once and shared by the test functions,
 * while windows, managers and recorded calls are made afresh.
 */
#include "agentstateleds.h"
#include "bundlehome.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <climanager.h>
#include <cliversionmanager.h>
#include <devicemanager.h>

#include <QApplication>
#include <settingdialog.h>
#include <QDateTime>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace CliProtocol;

namespace {

// The serial decides which lights a test expects: this one is shown with model NQ705, which gets
// calls for LEDs 1 to 3, while kTurnletSerial goes with q150n, which gets a single turnlet mode.
const QString kKeySerial = QStringLiteral("k3y5er1a1");
const QString kTurnletSerial = QStringLiteral("t0rn5er1a1");

// The accessory bridge, recording the three agent-related setters.
class RecordingPort : public DialDevicePort
{
public:
    bool init() override { return true; }
    // The list stays empty, so a test that needs an accessory emits the port's connect and update
    // signals itself.
    QList<DialDeviceInfo> getAllDevices() const override { return {}; }
    bool isOtaBusy() const override { return false; }
    // The text form is what the tests compare: LED 3 set to mode 1 for serial S is recorded as
    // "led3=1@S". Changing the format means changing the expected strings too.
    void onSetIndicatorLightWorkModeType(const QString &sn, int led, int mode) override
    {
        calls << QStringLiteral("led%1=%2@%3").arg(led).arg(mode).arg(sn);
    }
    void onSetDeviceTurnletLedWorkModeType(const QString &sn, int mode) override
    {
        calls << QStringLiteral("turnlet=%1@%2").arg(mode).arg(sn);
    }
    void onSetDeviceHooksMode(const QString &sn, int mode) override
    {
        calls << QStringLiteral("hooks=%1@%2").arg(mode).arg(sn);
    }
    QStringList calls;
};

// The companion as the agent-sync flow sees it: answers by command, records each run.
struct FakeCompanion
{
    // The default answer is well formed but names no agent, so a check succeeds without reporting
    // anything installed.
    QByteArray status = R"({"ok":true,"results":[]})";
    QByteArray uninstallReport;
    // Exit code of an install run only; status checks and uninstalls end with 0 whatever is set
    // here.
    int installCode = 0;
    QStringList runs;
    // Held for a whole run and in count(), so the list is never read while a run is being added.
    // The tests set the answers without it, so set them before making the request that will read
    // them.
    QMutex mutex;
    // The returned function keeps a pointer to this object, so the companion must outlive the
    // manager that holds the runner.
    CliManager::ProcessRunner runner()
    {
        return [this](const QString &, const QStringList &args, QString *out, QString *err, int *code) {
            QMutexLocker lock(&mutex);
            runs << args.join(' ');
            err->clear();
            *code = 0;
            // The check has to be tested before the plain install, because both start with the
            // same first argument; in the other order a status query would get "installed" instead
            // of JSON.
            if (args.value(0) == "install-ai-hooks" && args.value(1) == "--check") {
                *out = QString::fromUtf8(status);
            } else if (args.value(0) == "install-ai-hooks") {
                *out = QStringLiteral("installed");
                *code = installCode;
            } else {
                *out = QString::fromUtf8(uninstallReport);
            }
            // Success follows the exit code alone: with installCode 3 the run fails although its
            // output still reads "installed".
            return *code == 0;
        };
    }
    // Matches from the start of the joined arguments. The prefix "install-ai-hooks --agent"
    // therefore counts neither the "install-ai-hooks --check" runs nor the "uninstall-ai-hooks"
    // ones.
    int count(const QString &prefix)
    {
        QMutexLocker lock(&mutex);
        return int(std::count_if(runs.cbegin(), runs.cend(), [&](const QString &r) { return r.startsWith(prefix); }));
    }
};

// Takes the JSON objects already joined by commas, without the brackets; an empty string gives a
// valid report with an empty result list.
QByteArray statusOf(const char *agents)
{
    return QByteArray(R"({"ok":true,"results":[)") + agents + "]}";
}

// The agent is the same for each event, so events differ by session, state, event name and the
// suspect flag. The state is passed on unchecked, which lets a test send an unknown one such as
// "Working".
HookFiredEvent hookEvent(const QString &session, const QString &state, const QString &name = QString(), bool suspect = false)
{
    HookFiredEvent e;
    e.agentId = QStringLiteral("codex");
    e.sessionId = session;
    e.state = state;
    e.event = name;
    e.permissionSuspect = suspect;
    return e;
}

// One window with its surroundings, built anew for a test or a data row so that sessions, counters
// and recorded calls start empty.
struct Rig
{
    explicit Rig(bool withManager = true)
    {
        window.accessoryLink().setPort(&port);
        // Without a manager the provider below returns null, which is how a test gets a window
        // that has no CliManager.
        if (withManager) {
            manager = std::make_unique<CliManager>();
            manager->setAiHooksInstallSender(companion.runner());
        }
        // The provider looks the manager up at each call instead of storing the pointer, and it
        // refers to this Rig, so a Rig must stay where it was built.
        window.agentSync().setCliManagerProvider([this] { return manager.get(); });
    }
    // Registers the device, makes it the window's current one and then forgets the accessory
    // calls. The clearing must stay last, or calls made by the change of device would mix with
    // those a test compares exactly.
    void show(const QString &serial, const QString &model)
    {
        DeviceManager &devices = DeviceManager::instance();
        devices.addDeviceIfNotExists(model, model, model, serial, QString());
        window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{model, model, serial, model, QString()});
        port.calls.clear();
    }
    // The order of these members matters: they are destroyed from the last to the first, so the
    // window goes while the port and manager it uses still exist, and the manager goes before the
    // companion its runner points to.
    FakeCompanion companion;
    std::unique_ptr<CliManager> manager;
    RecordingPort port;
    TaveloDeck window;
};

} // namespace

class tst_MainWindowAgentSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void panelQueriesTheState();
    void switchingOn_data();
    void switchingOn();
    void switchingOffRemovesOnlyItsAgents();
    void staleResultsAskForTheState();
    void withoutManagerFailsAtOnce();
    void accessoryInUseStartsTheServer();
    void preferencesDialogDrivesAgentSync();
    void eventsReachPluginsAndLights();
    void ledSequences_data();
    void ledSequences();
    void sessionsExpire();
    void realCompanionThroughTheWrapper();

private:
    // Declared before the context so that the directory is removed only after the context has been
    // destroyed.
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
};

void tst_MainWindowAgentSync::initTestCase()
{
    // The temporary home and XDG_RUNTIME_DIR must be in place before the context and the device
    // manager are made, since a changed environment does not affect what has been read already.
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    qputenv("XDG_RUNTIME_DIR", m_home.path().toUtf8());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
}

// One counter numbers the queries whatever their prefix: the start-up query is "boot#1" and the
// next panel query "ui#2". Of the two agents only codex is installed here, and that is enough for
// the state to be reported as on.
void tst_MainWindowAgentSync::panelQueriesTheState()
{
    Rig rig;
    rig.show(kKeySerial, QStringLiteral("NQ705"));
    rig.companion.status = statusOf(R"({"agentId":"codex","installed":true,"current":true},{"agentId":"claude-code"})");
    QSignalSpy state(&rig.window, &TaveloDeck::agentSyncStateChanged);
    QSignalSpy queries(rig.manager.get(), &CliManager::aiHooksStatusFinished);
    rig.window.agentSync().onAgentSyncPanelShown(); // starts the manager: the boot query answers
    QTRY_COMPARE(queries.size(), 1);
    QCOMPARE(queries.at(0).at(0).toString(), QStringLiteral("boot#1"));
    QTRY_COMPARE(state.size(), 1);
    QCOMPARE(state.at(0), (QVariantList{true, true}));
    QVERIFY(rig.manager->isServerListening());
    QVERIFY(rig.window.agentSync().agentHooksModeForDevice());
    // Exactly one call is expected, which holds because show() cleared whatever the change of
    // device had recorded.
    QCOMPARE(rig.port.calls, QStringList{"hooks=1@" + kKeySerial});
    rig.window.agentSync().onAgentSyncPanelShown();
    QTRY_COMPARE(queries.size(), 2);
    QCOMPARE(queries.at(1).at(0).toString(), QStringLiteral("ui#2"));
    // An older plain result after a newer one is dropped; an operation result passes anyway.
    rig.window.agentSync().onAiHooksStatusFinished(QStringLiteral("ui#1"), {}, CliResponse{"", false, {}, "x"});
    // Two signals came from the two real queries. The hand-made "ui#1" carries a failure, but 1 is
    // lower than the last number seen, 2, so it must not add a third.
    QCOMPARE(state.size(), 2);
    QVERIFY(rig.companion.count("install-ai-hooks --check --agent claude-code --agent codex --hook-path ") >= 2);
}

// Each row gives the status the companion reports after the install, the install's exit code, and
// the outcome expected from both. An agent entry without "platformExists" stands for an agent that
// is not on the machine.
void tst_MainWindowAgentSync::switchingOn_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<int>("installCode");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("error");
    // Success needs one installed agent, not both: claude-code is listed here without being
    // installed.
    QTest::newRow("one installed") << statusOf(R"({"agentId":"codex","installed":true},{"agentId":"claude-code"})") << 0
                                   << true << int(AgentSyncError::NONE);
    QTest::newRow("empty list") << statusOf("") << 0 << false << int(AgentSyncError::UNKNOWN);
    QTest::newRow("no agent on this machine")
        << statusOf(R"({"agentId":"codex"},{"agentId":"claude-code"})") << 0 << false
        << int(AgentSyncError::AGENT_NOT_INSTALLED);
    // The absent claude-code comes first in the list, yet the error must come from codex, the one
    // agent that is present.
    QTest::newRow("unreadable config")
        << statusOf(R"({"agentId":"claude-code"},{"agentId":"codex","platformExists":true,"configReadable":false})")
        << 0 << false << int(AgentSyncError::CONFIG_READ_FAILED);
    QTest::newRow("events missing")
        << statusOf(R"({"agentId":"codex","platformExists":true,"missingEvents":["Stop"]})") << 0 << false
        << int(AgentSyncError::CONFIG_NOT_EFFECTIVE);
    // The same status gives two errors: with exit code 0 nothing explains the missing hooks, so
    // UNKNOWN; with exit code 3 the row "install failed" expects ENV_ERROR.
    QTest::newRow("present, nothing missing") << statusOf(R"({"agentId":"codex","platformExists":true})") << 0 << false
                                              << int(AgentSyncError::UNKNOWN);
    // An unreadable configuration is the more precise cause and wins over the failed exit code,
    // which alone would give ENV_ERROR.
    QTest::newRow("install failed, unreadable")
        << statusOf(R"({"agentId":"codex","platformExists":true,"configReadable":false})") << 3 << false
        << int(AgentSyncError::CONFIG_READ_FAILED);
    QTest::newRow("install failed") << statusOf(R"({"agentId":"codex","platformExists":true})") << 3 << false
                                    << int(AgentSyncError::ENV_ERROR);
    // The install itself ends with 0 here; only the check after it cannot be parsed, and that must
    // still count as a failure.
    QTest::newRow("verify query failed") << QByteArray("not json") << 0 << false << int(AgentSyncError::ENV_ERROR);
}

void tst_MainWindowAgentSync::switchingOn()
{
    QFETCH(QByteArray, status);
    QFETCH(int, installCode);
    QFETCH(bool, success);
    QFETCH(int, error);
    Rig rig;
    rig.companion.status = status;
    rig.companion.installCode = installCode;
    QSignalSpy finished(&rig.window, &TaveloDeck::agentSyncOperationFinished);
    QSignalSpy result(&rig.window, &TaveloDeck::agentSyncOperationResult);
    // The number is the caller's token. It comes back as the first argument of the result,
    // followed by the direction, the success flag and the error.
    rig.window.agentSync().onAgentSyncEnableRequested(7);
    QTRY_COMPARE(result.size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(result.at(0).at(0).toULongLong(), 7ull);
    QCOMPARE(result.at(0).at(1).toBool(), true);
    QCOMPARE(result.at(0).at(2).toBool(), success);
    QCOMPARE(int(result.at(0).at(3).value<AgentSyncError>()), error);
    // Zero means that no operation is open; a failed operation must be closed just like a
    // successful one.
    QCOMPARE(rig.window.agentSync().ledger().activeGeneration(), 0ull);
    // One command covers both agents, and a failure does not lead to a second install. The checks
    // are not counted, as their arguments continue with "--check".
    QCOMPARE(rig.companion.count("install-ai-hooks --agent claude-code --agent codex --hook-path "), 1);
}

// The uninstall names its two agents on the command line, and success rests on the report: both
// agents are verified with 0 hooks remaining.
void tst_MainWindowAgentSync::switchingOffRemovesOnlyItsAgents()
{
    Rig rig;
    rig.show(kKeySerial, QStringLiteral("NQ705"));
    rig.companion.uninstallReport =
        R"({"mode":"uninstall-ai-hooks","ok":true,"dryRun":false,"targets":["claude-code","codex"],"results":[)"
        R"({"agentId":"claude-code","removed":1,"remaining":0,"verified":true,"skipped":false,"error":""},)"
        R"({"agentId":"codex","removed":1,"remaining":0,"verified":true,"skipped":false,"error":""}]})";
    QSignalSpy state(&rig.window, &TaveloDeck::agentSyncStateChanged);
    QSignalSpy result(&rig.window, &TaveloDeck::agentSyncOperationResult);
    rig.window.agentSync().onAgentSyncDisableRequested(9);
    QTRY_COMPARE(result.size(), 1);
    QCOMPARE(result.at(0).at(2).toBool(), true);
    // Looks for the signal anywhere in the list, so other state signals before or after it do not
    // matter.
    QVERIFY(state.contains(QVariantList{true, false}));
    QVERIFY(rig.port.calls.contains("hooks=0@" + kKeySerial));
    QCOMPARE(rig.companion.count("uninstall-ai-hooks --json --agent claude-code --agent codex"), 1);

    // A report that does not verify ends in ENV_ERROR after the diagnosis.
    rig.companion.uninstallReport = "{}";
    // The companion still exits with 0 here; the empty object lacks the verified results, and that
    // alone turns the second removal into a failure.
    rig.window.agentSync().onAgentSyncDisableRequested(10);
    QTRY_COMPARE(result.size(), 2);
    QCOMPARE(result.at(1).at(2).toBool(), false);
    QCOMPARE(result.at(1).value(3).value<AgentSyncError>(), AgentSyncError::ENV_ERROR);
}

// Covers the two ways an operation loses its result: a newer request replaces it, or the user
// cancels it. In both cases the companion has already been asked to change the hooks, so the real
// state must be queried again.
void tst_MainWindowAgentSync::staleResultsAskForTheState()
{
    Rig rig;
    rig.companion.status = statusOf(R"({"agentId":"codex","installed":true,"current":true})");
    QSignalSpy result(&rig.window, &TaveloDeck::agentSyncOperationResult);
    QSignalSpy queries(rig.manager.get(), &CliManager::aiHooksStatusFinished);
    rig.window.agentSync().onAgentSyncEnableRequested(1);
    // No event loop runs between the two requests, so the first is still open when the second
    // arrives.
    rig.window.agentSync().onAgentSyncEnableRequested(2); // takes over; the first install's result is stale
    QTRY_COMPARE(result.size(), 1);
    QCOMPARE(result.at(0).at(0).toULongLong(), 2ull);
    // The dropped result still changed the hooks: a "ui" query follows it.
    QTRY_VERIFY([&] {
        for (const auto &q : queries)
            if (q.at(0).toString().startsWith("ui#"))
                return true;
        return false;
    }());

    // A cancelled operation emits nothing when its result comes.
    rig.window.agentSync().onAgentSyncEnableRequested(3);
    rig.window.agentSync().cancelAgentSyncOperation(3);
    // The ledger is cleared by the cancel itself, before the companion's answer has been handled.
    QCOMPARE(rig.window.agentSync().ledger().activeGeneration(), 0ull);
    // Its result is dropped and followed by a "ui" query; no operation signal comes with it.
    auto uiQueries = [&] {
        return std::count_if(queries.cbegin(), queries.cend(),
                             [](const QList<QVariant> &q) { return q.at(0).toString().startsWith("ui#"); });
    };
    // Two in total: one for the replaced request 1 and one for the cancelled request 3. Waiting
    // for the second also shows that the dropped result has arrived, which gives the unchanged
    // result count below its meaning.
    QTRY_COMPARE(uiQueries(), 2);
    QCOMPARE(result.size(), 1);
}

void tst_MainWindowAgentSync::withoutManagerFailsAtOnce()
{
    Rig rig(false);
    QSignalSpy result(&rig.window, &TaveloDeck::agentSyncOperationResult);
    // Must be announced before the call; the test also fails if this warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, "TaveloDeck: CliManager is not available.");
    rig.window.agentSync().onAgentSyncDisableRequested(4);
    // Checked without waiting: the failure is emitted inside the request call, as there is no
    // process whose end could trigger it.
    QCOMPARE(result.size(), 1);
    QCOMPARE(result.at(0).at(2).toBool(), false);
    QCOMPARE(result.at(0).value(3).value<AgentSyncError>(), AgentSyncError::ENV_ERROR);
}

// The server needs both conditions at once. Type 2 while active and type 3 while inactive leave it
// off; type 3 turning active starts it.
void tst_MainWindowAgentSync::accessoryInUseStartsTheServer()
{
    Rig rig;
    QVERIFY(rig.window.accessoryLink().init());
    DialDeviceInfo info;
    info.flashId = QStringLiteral("f1");
    info.deviceType = 2; // the dial reports no agent states
    info.isActive = true;
    emit rig.port.signalDeviceConnected(info.flashId, info);
    QVERIFY(!rig.manager->isServerListening());
    info.deviceType = 3;
    info.isActive = false;
    emit rig.port.signalDeviceUpdated(info.flashId, info);
    QVERIFY(!rig.manager->isServerListening());
    info.isActive = true;
    emit rig.port.signalDeviceUpdated(info.flashId, info);
    QVERIFY(rig.manager->isServerListening());
}

// Goes through the dialog's own signals instead of calling the agent-sync slots, so the
// connections between dialog and window are tested too.
void tst_MainWindowAgentSync::preferencesDialogDrivesAgentSync()
{
    Rig rig;
    rig.companion.status = statusOf(R"({"agentId":"codex","installed":true,"current":true})");
    SettingDialog *dialog = rig.window.preferences().dialog();
    QSignalSpy queries(rig.manager.get(), &CliManager::aiHooksStatusFinished);
    QSignalSpy state(&rig.window, &TaveloDeck::agentSyncStateChanged);
    // The state reaches the dialog's check box.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("agentSync.* = true$"));
    emit dialog->sigAgentSyncPanelShown();
    QTRY_COMPARE(queries.size(), 1);
    QTRY_COMPARE(state.size(), 1);
    QSignalSpy finished(&rig.window, &TaveloDeck::agentSyncOperationFinished);
    emit dialog->sigAgentSyncEnableRequested(3);
    QTRY_COMPARE(finished.size(), 1);
    // This signal carries the token, the direction and the success flag; the error is found only
    // in agentSyncOperationResult.
    QCOMPARE(finished.at(0), (QVariantList{3ull, true, true}));
}

// The event is emitted by the manager, not passed to the slot as in the LED tests, so this covers
// the link from manager to window.
void tst_MainWindowAgentSync::eventsReachPluginsAndLights()
{
    Rig rig;
    rig.show(kKeySerial, QStringLiteral("NQ705"));
    QSignalSpy boot(rig.manager.get(), &CliManager::aiHooksStatusFinished);
    rig.window.agentSync().startCliManager();
    QVERIFY(rig.manager->isServerListening());
    // The start-up status query sets the hooks mode; only then are the LED calls on their own.
    QTRY_COMPARE(boot.size(), 1);
    rig.port.calls.clear();
    emit rig.manager->aiAgentStatePushed(hookEvent("s1", "working"));
    QCOMPARE(rig.port.calls, (QStringList{"led1=0@" + kKeySerial, "led2=0@" + kKeySerial, "led3=1@" + kKeySerial}));
}

// The expected calls are written without a serial, which the test adds. On the key device an event
// that changes the lights gives three calls, one per LED; on the turnlet it gives one.
void tst_MainWindowAgentSync::ledSequences_data()
{
    QTest::addColumn<bool>("turnlet");
    QTest::addColumn<QStringList>("events"); // session:state[:event][:suspect]
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("working") << false << QStringList{"A:working"} << QStringList{"led1=0", "led2=0", "led3=1"};
    QTest::newRow("permission request") << false << QStringList{"A:notification:PermissionRequest"}
                                        << QStringList{"led1=2", "led2=2", "led3=1"};
    // Two requests but only one set of three calls: the second session finds the lights already
    // held by the first and must not send them again.
    QTest::newRow("second permission request held")
        << false << QStringList{"A:notification:PermissionRequest", "B:notification:PermissionRequest"}
        << QStringList{"led1=2", "led2=2", "led3=1"};
    QTest::newRow("suspect counts as request") << false << QStringList{"A:notification:Stop:suspect"}
                                               << QStringList{"led1=2", "led2=2", "led3=1"};
    // A notification without a permission request sends nothing on this device, yet its session
    // still keeps B's "working" from reaching the lights.
    QTest::newRow("plain notification holds") << false << QStringList{"A:notification", "B:working"} << QStringList();
    // B's event is held back while A waits. Only A's own next state frees the LEDs, so the six
    // calls are three for the request and three for A working.
    QTest::newRow("waiting session releases")
        << false << QStringList{"A:notification:PermissionRequest", "B:working", "A:working"}
        << QStringList{"led1=2", "led2=2", "led3=1", "led1=0", "led2=0", "led3=1"};
    // States are compared with case. "Working" is unknown and falls back to lights that happen to
    // equal those of "working"; the last turnlet row shows the difference, as there it is blocked
    // by A's idle session.
    QTest::newRow("case-different state is unknown") << false << QStringList{"A:Working"}
                                                     << QStringList{"led1=0", "led2=0", "led3=1"};
    QTest::newRow("turnlet single session") << true << QStringList{"A:idle", "A:error"}
                                            << QStringList{"turnlet=1", "turnlet=3"};
    // Three events, two calls: B's "working" is blocked by A's notification, but B's own
    // notification is sent although the mode is already 3.
    QTest::newRow("turnlet notification blocks working")
        << true << QStringList{"A:notification", "B:working", "B:notification"}
        << QStringList{"turnlet=3", "turnlet=3"};
    // Four events give three calls: no second 3 appears, so A's repeated error is held back while
    // B is thinking, whereas B's repeated "thinking" is sent again.
    QTest::newRow("turnlet error and thinking") << true << QStringList{"A:error", "B:thinking", "A:error", "B:thinking"}
                                                << QStringList{"turnlet=3", "turnlet=2", "turnlet=2"};
    QTest::newRow("turnlet unknown blocked") << true << QStringList{"A:idle", "B:Working"} << QStringList{"turnlet=1"};
}

void tst_MainWindowAgentSync::ledSequences()
{
    QFETCH(bool, turnlet);
    QFETCH(QStringList, events);
    QFETCH(QStringList, calls);
    // The events go straight to the slot, so no manager is needed, and no start-up query can add a
    // hooks call to the recorded list.
    Rig rig(false);
    const QString serial = turnlet ? kTurnletSerial : kKeySerial;
    rig.show(serial, turnlet ? QStringLiteral("q150n") : QStringLiteral("NQ705"));
    for (const QString &step : events) {
        const QStringList p = step.split(':');
        // Parts left out come back as empty strings from value(): "A:working" has no event name
        // and is not suspect, while "A:notification:Stop:suspect" fills all four.
        rig.window.agentSync().onAiAgentStatePushed(hookEvent(p.value(0), p.value(1), p.value(2), p.value(3) == "suspect"));
    }
    QStringList expected;
    for (const QString &c : calls)
        expected << c + "@" + serial;
    QCOMPARE(rig.port.calls, expected);
    // Each session is recorded once per device.
    QSet<QString> sessions;
    for (const QString &step : events)
        sessions.insert(step.section(':', 0, 0));
    // Sessions whose events were held back count as well: for A:notification and B:working no call
    // is made, but two sessions are stored.
    QCOMPARE(rig.window.agentSync().agentSessions().sessionsOf(serial).size(), sessions.size());
}

void tst_MainWindowAgentSync::sessionsExpire()
{
    Rig rig(false);
    rig.show(kKeySerial, QStringLiteral("NQ705"));
    qint64 now = 1'000'000'000;
    // The queue reads this variable through a reference, so adding to it moves the time forward
    // without waiting.
    rig.window.agentSync().agentSessions().setClock([&now] { return now; });
    rig.window.agentSync().onAiAgentStatePushed(hookEvent("A", "notification", "PermissionRequest"));
    rig.port.calls.clear();
    // While A waits, B changes nothing; ten minutes on, A no longer holds the LEDs.
    now += AgentSessionQueue::kNotificationSessionTtlMs - 1;
    // A is one millisecond short of its limit and still holds the LEDs.
    rig.window.agentSync().onAiAgentStatePushed(hookEvent("B", "working"));
    QVERIFY(rig.port.calls.isEmpty());
    // Now A's age equals the limit exactly, and that already counts as expired: B's event gives
    // its three calls and B is the only session left.
    now += 1;
    rig.window.agentSync().onAiAgentStatePushed(hookEvent("B", "working"));
    QCOMPARE(rig.port.calls.size(), 3);
    QCOMPARE(rig.window.agentSync().agentSessions().sessionsOf(kKeySerial).size(), 1);
    // Other states last thirty minutes.
    now += AgentSessionQueue::kSessionTtlMs;
    // B was last updated exactly kSessionTtlMs ago, so it is dropped as C arrives and the count
    // stays at one.
    rig.window.agentSync().onAiAgentStatePushed(hookEvent("C", "idle"));
    QCOMPARE(rig.window.agentSync().agentSessions().sessionsOf(kKeySerial).size(), 1);
    // At most 32 sessions per device: the oldest goes.
    for (int i = 0; i < 40; ++i) {
        // A separate millisecond per update gives the sessions a clear order of age.
        now += 1;
        rig.window.agentSync().agentSessions().update(kKeySerial, QString::number(i), "working");
    }
    const QList<AgentSessionQueue::SessionState> kept = rig.window.agentSync().agentSessions().sessionsOf(kKeySerial);
    // C and the forty new sessions make 41, so nine must go: C and "0" to "7". What stays is "8"
    // to "39", with the newest at the end of the list.
    QCOMPARE(kept.size(), AgentSessionQueue::kMaxSessionsPerDevice);
    QCOMPARE(kept.last().sessionId, QStringLiteral("39"));
    QVERIFY(std::none_of(kept.cbegin(), kept.cend(), [](const AgentSessionQueue::SessionState &s) { return s.sessionId == "C"; }));
}

// The whole path with real processes: the manager finds the installed version, makes the wrapper,
// runs the script, checks the outcome and removes old versions.
void tst_MainWindowAgentSync::realCompanionThroughTheWrapper()
{
    // The user installation holds a companion script; the manager runs it through its wrapper.
    const QString userRoot = CliVersionManager::userCliRootPath();
    const QString exe = userRoot + "/bin/9.9.9/tstudio-cli";
    QDir().mkpath(QFileInfo(exe).path());
    QFile script(exe);
    QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The script appends its arguments to runs.log in its own directory, which is how the test
    // learns what was run. It reports claude-code as installed on a check, so enabling succeeds,
    // and prints "installed" for anything else.
    script.write("#!/bin/sh\n"
                 "echo \"$@\" >> \"$(dirname \"$0\")/runs.log\"\n"
                 "case \"$1 $2\" in\n"
                 "  'install-ai-hooks --check') echo '{\"ok\":true,\"results\":[{\"agentId\":\"claude-code\",\"installed\":true,"
                 "\"current\":true,\"platformExists\":true,\"referencedCliVersions\":[],\"referencedCliPaths\":[]},"
                 "{\"agentId\":\"codex\",\"installed\":false,\"referencedCliVersions\":[],\"referencedCliPaths\":[]}]}' ;;\n"
                 "  *) echo installed ;;\n"
                 "esac\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile manifest(userRoot + "/manifest.json");
    QVERIFY(manifest.open(QIODevice::WriteOnly | QIODevice::Truncate));
    manifest.write(R"({"latest":"9.9.9"})");
    manifest.close();

    // Two old versions: the clean-up after a verified installation keeps the newer one.
    for (const char *version : {"1.0.0", "2.0.0"}) {
        QFile old(userRoot + "/bin/" + version + "/tstudio-cli");
        QDir().mkpath(QFileInfo(old).path());
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        // Without the flush the buffered text would be written when the file closes, after the
        // time was set, and the modification time would jump back to now.
        old.flush();
        QVERIFY(old.setFileTime(QDateTime::currentDateTime().addDays(-3), QFileDevice::FileModificationTime));
    }

    // No runner is set, so this manager starts real processes. It is declared before the window,
    // which therefore goes first and never holds a provider for a destroyed manager.
    CliManager manager;
    TaveloDeck window;
    window.agentSync().setCliManagerProvider([&manager] { return &manager; });
    QSignalSpy result(&window, &TaveloDeck::agentSyncOperationResult);
    window.agentSync().onAgentSyncEnableRequested(21);
    // Several real processes have to run before the result, so the limit is well above the macro's
    // usual five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(result.size(), 1, 30000);
    QCOMPARE(result.at(0).at(2).toBool(), true);
    QCOMPARE(manager.cliExecutablePath(), exe);
    // The test never writes this file, so finding it executable shows that the manager made it.
    QVERIFY(QFileInfo(userRoot + "/bin/9.9.9/tstudio-cli-hook").isExecutable());
    QFile runs(userRoot + "/bin/9.9.9/runs.log");
    QVERIFY(runs.open(QIODevice::ReadOnly));
    const QByteArray log = runs.readAll();
    // The start-up status query runs the companion beside the installation, in either order.
    const QList<QByteArray> lines = log.split('\n');
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                         [](const QByteArray& line) {
                             return line.startsWith("install-ai-hooks --agent claude-code --agent codex --hook-path ");
                         }),
             log.constData());
    // The removal may finish after the result signal, so it is waited for. The two checks below
    // then show that the newer old version and the one in use were kept.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(userRoot + "/bin/1.0.0"), 30000);
    QVERIFY(QFileInfo::exists(userRoot + "/bin/2.0.0/tstudio-cli"));
    QVERIFY(QFileInfo::exists(exe));
}

// The class is defined in a source file, so its generated meta-object code has to be included
// here, after the class.
QTEST_MAIN(tst_MainWindowAgentSync)
#include "tst_mainwindowagentsync.moc"
