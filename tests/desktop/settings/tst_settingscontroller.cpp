// The settings controller against a recording accessory bridge and view: binding, light and
// standby round trips with their pending windows, reports for other devices, deck requests,
// the font edit of a device change, agent-sync generations and time-out, and the real stores
// behind the application settings.
#include "actionmanager.h"
#include "appcontext.h"
#include "devicemanager.h"
#include "modaldialogrunner.h"
#include "settingsaccessorybridge.h"
#include "settingsapplicationcontext.h"
#include "settingscontroller.h"
#include "settingscontrollerview.h"
#include "settingsstore.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

namespace {
// Both serials are entered as online accessories by init(), so a bridge lookup by serial finds
// them. Deck serials used by the tests are never entered there.
const QString kKey = QStringLiteral("KEY-SERIAL-0001");   // a wireless key
const QString kDial = QStringLiteral("DIAL-SERIAL-0001"); // a small dial

// Writes down what the controller asks of an accessory and answers none of the getters. A test
// plays the device's reply itself by calling the controller's report slots, which lets it choose
// late, stale or foreign reports freely. Entries have the form "verb serial value".
class RecordingBridge : public SettingsAccessoryBridge
{
public:
    // Kept in call order, so tests can compare whole sequences. Searches with filter() are
    // case-sensitive substring matches: "standby" finds the setter entry but not "getStandby".
    QStringList calls;
    // Refilled by init(). A test may flip a field in place, as the light mode test does to take
    // the key offline.
    QHash<QString, SettingsAccessoryInfo> devices;

    // A serial that was not entered gives nullopt and not a default record, so an unknown
    // accessory stays distinct from one that is offline.
    std::optional<SettingsAccessoryInfo> getDeviceInfoByFlashId(const QString &serial) const override
    {
        if (!devices.contains(serial))
            return std::nullopt;
        return devices.value(serial);
    }
    void record(const QString &call) { calls << call; }
    // The serial is substituted first and the value second, giving for instance "motor
    // KEY-SERIAL-0001 255". Expected strings in the tests depend on this spacing and order.
    void onSetDeviceMotorVibrationParamsFunction(QString s, int v) override { record(QStringLiteral("motor %1 %2").arg(s).arg(v)); }
    void onGetDeviceMotorStrength(QString s) override { record("getMotor " + s); }
    void onSetDeviceSleepTimeParamsFunction(QString s, int v) override { record(QStringLiteral("sleep %1 %2").arg(s).arg(v)); }
    void onGetDeviceSleepTime(QString s) override { record("getSleep " + s); }
    void onSetDeviceStandbyTime(QString s, int v) override { record(QStringLiteral("standby %1 %2").arg(s).arg(v)); }
    void onGetDeviceStandbyTime(QString s) override { record("getStandby " + s); }
    void onSetDeviceMicNRLevel(QString s, int v) override { record(QStringLiteral("nr %1 %2").arg(s).arg(v)); }
    void onGetDeviceMicNRLevel(QString s) override { record("getNr " + s); }
    void onSetIndicatorLightCurrentMode(QString s, int v) override { record(QStringLiteral("keyMode %1 %2").arg(s).arg(v)); }
    void onGetDeviceIndicatorLightAllParams(QString s) override { record("getKeyLight " + s); }
    void onSetIndicatorLightAllOnBrightness(QString s, int v) override { record(QStringLiteral("allOn %1 %2").arg(s).arg(v)); }
    // The light index comes before the brightness: "alwaysOn KEY-SERIAL-0001 3 70" is index 3 at
    // level 70.
    void onSetIndicatorLightWorkModeAlwaysOnBrightness(QString s, int led, int v) override
    {
        record(QStringLiteral("alwaysOn %1 %2 %3").arg(s).arg(led).arg(v));
    }
    void onSetIndicatorLightWorkModeBreatheBrightness(QString s, int led, int v) override
    {
        record(QStringLiteral("breathe %1 %2 %3").arg(s).arg(led).arg(v));
    }
    void onGetDeviceTurnletLedParams(QString s) override { record("getDialLight " + s); }
    void onSetDeviceTurnletLedCurrentMode(QString s, int v) override { record(QStringLiteral("dialMode %1 %2").arg(s).arg(v)); }
    void onSetDeviceTurnletLedWorkModeType(QString s, int v) override { record(QStringLiteral("dialType %1 %2").arg(s).arg(v)); }
    void onSetDeviceTurnletLedWorkModeBreatheSpeed(QString s, int v) override { record(QStringLiteral("dialSpeed %1 %2").arg(s).arg(v)); }
    void onSetDeviceTurnletLedBrightness(QString s, int v) override { record(QStringLiteral("dialBright %1 %2").arg(s).arg(v)); }
};

// Counts the states pushed by the controller and keeps the latest, so a test can tell what was
// shown from what the controller merely stores. Page building, tabs and presets are empty because
// no test looks at them.
class RecordingView : public SettingsControllerView
{
public:
    int connects = 0;
    // Raised by both applyDeviceProfile() and applyDeviceState(). Tests therefore take the count
    // before a step and compare the difference, not an absolute number.
    int deviceStates = 0;
    int generalStates = 0;
    DeviceUiState lastDevice;
    // Default-constructed until the first push, so checks on it are meaningful once the controller
    // has called applyGeneralState().
    DeviceUiState lastGeneral;
    // Runs inside flushStyleEdits(), which lets a test inject an edit at exactly the moment the
    // controller asks for waiting edits. Empty means the flush does nothing.
    std::function<void()> onFlush;
    // Parent handed out by dialogParent(). Tests search its children for the failure card, and it
    // goes away with the view in cleanup().
    QWidget parent;

    void ensurePages() override {}
    void applyGeneralCards(const QList<CardSpec> &) override {}
    void applyTabs(const QList<SettingsTab> &) override {}
    void connectController(SettingsController *) override { ++connects; }
    bool hasDevicePage() const override { return true; }
    void applyDeviceProfile(const DevicePageLayout &, const DeviceParams &, const DeviceUiState &state) override
    {
        ++deviceStates;
        lastDevice = state;
    }
    void applyDeviceState(const DeviceUiState &state) override
    {
        ++deviceStates;
        lastDevice = state;
    }
    void applyGeneralState(const DeviceUiState &state) override
    {
        ++generalStates;
        lastGeneral = state;
    }
    void setPresetDevice(const QString &) override {}
    void setStyleFont(const QJsonObject &) override {}
    // The call comes from within the controller, so a hook that calls back into the controller
    // runs while the outer controller method has not yet returned.
    void flushStyleEdits() override
    {
        if (onFlush)
            onFlush();
    }
    // In a const method &parent is a pointer to const, while the interface wants a mutable widget.
    // The cast is valid because init() creates the view as a non-const object.
    QWidget *dialogParent() const override { return const_cast<QWidget *>(&parent); }
};

// Replaces the real model table with the few flags these tests need; the variant is ignored.
// "NQ705" and "Q150N" get the accessory functions, "Q310H" gets deck standby, and "WM415" gets
// nothing, which is why its requests are expected to send no call.
DeviceSettingsSpec specFor(const QString &type, DeviceVariant)
{
    DeviceSettingsSpec spec;
    DeviceParams &p = spec.profile.params;
    // NQ705 matches anywhere in the type and in either case, whereas Q150N must match exactly.
    if (type.contains("NQ705", Qt::CaseInsensitive) || type == "Q150N") {
        p.hasLight = p.hasAgentSync = p.hasDenoise = p.hasAutoPowerOff = p.hasMotorFeedback = true;
    }
    // All five rows of the binding test pass this check, "q310h" and "Q310X" included. Where a row
    // still expects no standby line, the difference must come from the controller's own rule and
    // not from this flag.
    if (type.startsWith("Q310", Qt::CaseInsensitive))
        p.hasDeckStandby = true;
    return spec;
}

// True when no timer of that interval runs: the pending windows have ended.
bool windowsClosed(SettingsController &controller, int interval)
{
    // Timers are recognised by their interval alone, because the tests have no other handle on
    // them: 1000 ms for the pending windows, 300 ms for the brightness delay, 15000 ms for agent
    // sync. Changing such an interval in the controller requires changing the number here too.
    for (QTimer *timer : controller.findChildren<QTimer *>()) {
        if (timer->interval() == interval && timer->isActive())
            return false;
    }
    // Also the result when no timer has this interval, so a wrong number makes the wait end at
    // once instead of timing out.
    return true;
}

// Returns the first child timer with this interval, running or not, and nullptr if there is none.
// A caller that changes the interval must keep the pointer, since a second lookup with the old
// number no longer finds that timer.
QTimer *timerOf(SettingsController &controller, int interval)
{
    for (QTimer *timer : controller.findChildren<QTimer *>()) {
        if (timer->interval() == interval)
            return timer;
    }
    return nullptr;
}
}  // namespace

// The bridge lives for the whole run and is emptied between tests, while the view is new for each
// one. Controllers are locals of the test functions, so they are destroyed before cleanup()
// deletes the view they point to.
class TstSettingsController : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around every test function and
    // every data row, so the five binding rows each start from fresh state.
    void initTestCase();
    void init();
    void cleanup();
    void bindingAndDeckStandbyLine_data();
    void bindingAndDeckStandbyLine();
    void brightnessDebouncedToOneSend();
    void workModeBrightnessSendsFourLevelsAndOneQuery();
    void lightsOffDropsWaitingBrightness();
    void staleLightModeReportIgnoredUntilWindowEnds();
    void dialLightReportTakesBrightnessWithoutMode();
    void preferredStandbySentOnce();
    void pendingStandbyIgnoresOtherValues();
    void reportsForAnotherSerialIgnored();
    void requestsPerModel();
    void deckEditsBecomeRequests();
    void fontEditFlushedForTheDeviceItWasMadeFor();
    void agentSyncRefusalsSendNothing();
    void agentSyncGenerations();
    void agentSyncTimeOut();
    void workModePromptsOnlyWhenSyncIsOff();
    void logUploadOnceAtATime();
    void realStoresAfterEdits();

private:
    // Common start for the accessory tests: spec provider, view, then the key bound as current
    // device.
    void bindKey(SettingsController &controller);

    // Its address is registered as the global bridge in initTestCase(), so it is cleared between
    // tests and never replaced.
    RecordingBridge m_bridge;
    // Owned by the fixture: created in init(), deleted in cleanup(). Controllers receive a plain
    // pointer to it.
    RecordingView *m_view = nullptr;
    QList<int> m_consents;  // scripted answers of the consent dialogs, 1 accept
    // Counts dialogs that went through the runner, whatever the answer, so a declined consent
    // counts as well.
    int m_dialogs = 0;
};

void TstSettingsController::initTestCase()
{
    // Comes first so that later QStandardPaths lookups, such as the one for the autostart file,
    // resolve to Qt's test directories and not to the user's own.
    QStandardPaths::setTestModeEnabled(true);
    SettingsAccessoryBridge::setInstance(&m_bridge);
    // Takes the place of running the dialog, so no modal loop blocks the test. Answers are used up
    // from the front; with none left the result is 0, a refusal, so an unexpected prompt cannot
    // switch anything on.
    ModalDialogRunner::setRunner([this](QDialog *) {
        ++m_dialogs;
        return m_consents.isEmpty() ? 0 : m_consents.takeFirst();
    });
}

// Starts each test with an empty call list, two online accessories on firmware 1.2.3 and no
// scripted consent.
void TstSettingsController::init()
{
    m_bridge.calls.clear();
    m_bridge.devices.clear();
    SettingsAccessoryInfo online;
    online.online = true;
    online.firmwareVersion = "1.2.3";
    m_bridge.devices.insert(kKey, online);
    m_bridge.devices.insert(kDial, online);
    m_view = new RecordingView;
    m_consents.clear();
    m_dialogs = 0;
}

// The port is reset here because realStoresAfterEdits() installs a local object. Doing it in
// cleanup() also covers a test that returns early from a failed check, when the global pointer
// would otherwise refer to a destroyed local.
void TstSettingsController::cleanup()
{
    delete m_view;
    m_view = nullptr;
    SettingsApplicationPort::setInstance(nullptr);
}

// The provider must be set before the device, since binding reads the model's flags from it. A
// failed QVERIFY returns from this helper only; the calling test goes on and its own checks then
// report further failures.
void TstSettingsController::bindKey(SettingsController &controller)
{
    controller.setSpecProvider(specFor);
    controller.setView(m_view);
    // The return value tells whether the binding changed. It is true here because a new controller
    // has no device yet.
    QVERIFY(controller.setCurrentDevice("NQ705", kKey, DeviceVariant::NotDeck));
    controller.ensurePrepared();
}

// The rows pin the limit for the standby line: Q310 and Q310H, in either case, need a serial
// longer than 16 characters, while Q310X has the line at 16 already.
void TstSettingsController::bindingAndDeckStandbyLine_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("serialLength");
    QTest::addColumn<bool>("standbyLine");
    QTest::newRow("Q310, 16 characters") << "Q310" << 16 << false;
    QTest::newRow("Q310, 17 characters") << "Q310" << 17 << true;
    QTest::newRow("q310h lower case, 16") << "q310h" << 16 << false;
    QTest::newRow("Q310H, 18") << "Q310H" << 18 << true;
    QTest::newRow("Q310X, 16") << "Q310X" << 16 << true;
}

void TstSettingsController::bindingAndDeckStandbyLine()
{
    QFETCH(QString, type);
    QFETCH(int, serialLength);
    QFETCH(bool, standbyLine);
    SettingsController controller;
    controller.setSpecProvider(specFor);
    // A run of sevens: the content has no meaning, just the length, which is the value under test.
    const QString serial(serialLength, QLatin1Char('7'));
    QVERIFY(controller.setCurrentDevice(type, serial, DeviceVariant::DeckRk));
    // Checked directly after binding, so support follows from type and serial and does not wait
    // for a deck report.
    QCOMPARE(controller.deviceState().deckStandbySupported, standbyLine);
    // Before any deck information the deck is not known, whatever the device file says.
    QVERIFY(!controller.deviceState().known);
    controller.onDeckInfo(serial, "2.0.1", "H1", true, true);
    QVERIFY(controller.deviceState().known && controller.deviceState().online);
    QCOMPARE(controller.deviceState().firmwareVersion, QStringLiteral("2.0.1"));
    // This report differs in every field and says the deck is elsewhere in state, so if the serial
    // were not compared the version would turn into "9".
    controller.onDeckInfo("another", "9", "9", false, true);
    QCOMPARE(controller.deviceState().firmwareVersion, QStringLiteral("2.0.1"));
    // The same binding again keeps what is known; another variant is a change.
    QVERIFY(!controller.setCurrentDevice(type, serial, DeviceVariant::DeckRk));
    QCOMPARE(controller.deviceState().firmwareVersion, QStringLiteral("2.0.1"));
    // Same type and serial, other variant: this counts as a new binding, so the version learned
    // before must be dropped.
    QVERIFY(controller.setCurrentDevice(type, serial, DeviceVariant::DeckZk));
    QVERIFY(controller.deviceState().firmwareVersion.isEmpty());
}

void TstSettingsController::brightnessDebouncedToOneSend()
{
    SettingsController controller;
    bindKey(controller);
    // In mode 1 the first level is the one shown: 40 and not 10. In mode 2 the second one counts,
    // as the stale report test shows with 40 and 25.
    controller.onIndicatorLightParams(kKey, 1, 40, 10);
    QCOMPARE(controller.deviceState().lightBrightness, 40);
    m_bridge.calls.clear();
    // The ten edits, 50 to 59, run without returning to the event loop, so the delay timer cannot
    // fire in between and just the last value is left to send.
    for (int value = 50; value < 60; ++value)
        controller.onLightBrightnessEdited(value);
    QTRY_VERIFY_WITH_TIMEOUT(!m_bridge.calls.isEmpty(), 5000);
    // One write followed by one query. The query makes the device report back, and that report is
    // what confirms the pending value.
    QCOMPARE(m_bridge.calls, QStringList({"allOn " + kKey + " 59", "getKeyLight " + kKey}));
    // A report of an older brightness while the new one is pending leaves the new one shown.
    controller.onIndicatorLightParams(kKey, 1, 40, 10);
    QCOMPARE(controller.deviceState().lightBrightness, 59);
    // Matches the value that was sent and so ends the wait. Without it the report of 30 below
    // would be held back like the report of 40 above.
    controller.onIndicatorLightParams(kKey, 1, 59, 10);
    QCOMPARE(controller.deviceState().lightBrightness, 59);
    controller.onIndicatorLightParams(kKey, 1, 30, 10);  // confirmed: later reports are taken
    QCOMPARE(controller.deviceState().lightBrightness, 30);
}

void TstSettingsController::workModeBrightnessSendsFourLevelsAndOneQuery()
{
    SettingsController controller;
    bindKey(controller);
    controller.onIndicatorLightParams(kKey, 2, 40, 10);
    QCOMPARE(controller.deviceState().lightMode, LightMode::WorkMode);
    m_bridge.calls.clear();
    controller.onLightBrightnessEdited(70);
    // Waits for the full count first; the comparison after it then checks order and content on a
    // complete list.
    QTRY_COMPARE_WITH_TIMEOUT(m_bridge.calls.size(), 5, 5000);
    // In work mode the level is stored per light state on the key, so an edit writes index 3 of
    // the steady light and indexes 0 to 2 of the breathing light, all with 70. A single query at
    // the end is enough to read them back.
    QCOMPARE(m_bridge.calls, QStringList({"alwaysOn " + kKey + " 3 70", "breathe " + kKey + " 0 70",
                                          "breathe " + kKey + " 1 70", "breathe " + kKey + " 2 70",
                                          "getKeyLight " + kKey}));
    // Device mode 0 reports no brightness: the shown one stays.
    controller.onLightModeEdited(LightMode::AllOff);
    // Carries level 0. If that were taken, the slider would drop from 70 to 0 whenever the lights
    // are switched off.
    controller.onIndicatorLightParams(kKey, 0, 0, 0);
    QCOMPARE(controller.deviceState().lightMode, LightMode::AllOff);
    QCOMPARE(controller.deviceState().lightBrightness, 70);
}

void TstSettingsController::lightsOffDropsWaitingBrightness()
{
    SettingsController controller;
    bindKey(controller);
    controller.onIndicatorLightParams(kKey, 1, 40, 10);
    // Starts the 300 ms delay; the mode edit on the next line arrives before it has run out, so 80
    // is still unsent.
    controller.onLightBrightnessEdited(80);
    controller.onLightModeEdited(LightMode::AllOff);
    QCOMPARE(m_bridge.calls.filter("keyMode").size(), 1);
    QVERIFY(m_bridge.calls.contains("keyMode " + kKey + " 0"));
    QTest::qWait(0);
    // Checking for a missing call too early would prove nothing. Once the timer is inactive, a
    // waiting 80 would have been sent if it had not been dropped.
    QTRY_VERIFY_WITH_TIMEOUT(!timerOf(controller, 300)->isActive(), 5000);
    QVERIFY(m_bridge.calls.filter("allOn").isEmpty());
    // With the lights off, moving the brightness sends nothing.
    controller.onIndicatorLightParams(kKey, 0, 0, 0);
    m_bridge.calls.clear();
    controller.onLightBrightnessEdited(20);
    // The same wait again: the empty list is evidence only after the delay can no longer fire.
    QTRY_VERIFY_WITH_TIMEOUT(!timerOf(controller, 300)->isActive(), 5000);
    QVERIFY(m_bridge.calls.isEmpty());
}

void TstSettingsController::staleLightModeReportIgnoredUntilWindowEnds()
{
    SettingsController controller;
    bindKey(controller);
    controller.onAgentSyncStateChanged(true, true);  // no prompt for work mode
    controller.onIndicatorLightParams(kKey, 1, 40, 10);
    controller.onLightModeEdited(LightMode::WorkMode);
    // Looks at the last two entries only, so calls recorded earlier in the test do not matter.
    QCOMPARE(m_bridge.calls.mid(m_bridge.calls.size() - 2),
             QStringList({"keyMode " + kKey + " 2", "getKeyLight " + kKey}));
    controller.onIndicatorLightParams(kKey, 1, 40, 10);  // the old mode, still in flight
    QCOMPARE(controller.deviceState().lightMode, LightMode::WorkMode);
    controller.onIndicatorLightParams(kKey, 2, 40, 25);  // confirmation
    QCOMPARE(controller.deviceState().lightMode, LightMode::WorkMode);
    QCOMPARE(controller.deviceState().lightBrightness, 25);

    // Unconfirmed: after the window the device's answer counts again.
    controller.onLightModeEdited(LightMode::AllOn);
    // Mode 2 is what the device had before the edit to AllOn, so inside the window it is treated
    // as an outdated answer.
    controller.onIndicatorLightParams(kKey, 2, 40, 25);
    QCOMPARE(controller.deviceState().lightMode, LightMode::AllOn);
    // Spins the event loop until no 1000 ms timer is active; the identical report sent next is
    // then accepted.
    QTRY_VERIFY_WITH_TIMEOUT(windowsClosed(controller, 1000), 5000);
    controller.onIndicatorLightParams(kKey, 2, 40, 25);
    QCOMPARE(controller.deviceState().lightMode, LightMode::WorkMode);
    // A mode outside 0..2 changes nothing.
    const int before = m_view->deviceStates;
    controller.onIndicatorLightParams(kKey, 3, 40, 25);
    // An unchanged push count shows that the report was dropped before it reached the view, not
    // just that the mode stayed the same.
    QCOMPARE(m_view->deviceStates, before);

    // An offline accessory drops a mode edit.
    m_bridge.devices[kKey].online = false;
    m_bridge.calls.clear();
    controller.onLightModeEdited(LightMode::AllOff);
    QVERIFY(m_bridge.calls.isEmpty());
    // The edit is refused outright: nothing is queued for later and the shown mode remains the one
    // last reported.
    QCOMPARE(controller.deviceState().lightMode, LightMode::WorkMode);
}

void TstSettingsController::dialLightReportTakesBrightnessWithoutMode()
{
    SettingsController controller;
    controller.setSpecProvider(specFor);
    controller.setView(m_view);
    controller.setCurrentDevice("Q150N", kDial, DeviceVariant::NotDeck);
    controller.onTurnletLightParams(kDial, 7, 33);  // mode unknown, brightness taken
    QCOMPARE(controller.deviceState().lightBrightness, 33);
    QVERIFY(!controller.deviceState().lightKnown);
    // The level is the same 33 as before, so what changes here is the mode: 2 is a valid one and
    // makes the light state known.
    controller.onTurnletLightParams(kDial, 2, 33);
    QVERIFY(controller.deviceState().lightKnown);
    m_bridge.calls.clear();
    // With sync known and enabled, the work mode edit below opens no consent dialog.
    controller.onAgentSyncStateChanged(true, true);
    controller.onLightModeEdited(LightMode::WorkMode);
    // The dial takes work mode in three writes, mode 2, type 1 and speed 3, then one query. The
    // key needs a single mode write for the same edit.
    QCOMPARE(m_bridge.calls, QStringList({"dialMode " + kDial + " 2", "dialType " + kDial + " 1",
                                          "dialSpeed " + kDial + " 3", "getDialLight " + kDial}));
    m_bridge.calls.clear();
    controller.onLightBrightnessEdited(12);
    QTRY_COMPARE_WITH_TIMEOUT(m_bridge.calls, QStringList({"dialBright " + kDial + " 12", "getDialLight " + kDial}), 5000);
}

void TstSettingsController::preferredStandbySentOnce()
{
    SettingsController controller;
    bindKey(controller);
    m_bridge.calls.clear();
    // 1800 lies outside the offered values, so the controller answers with its preferred 3600 and
    // shows that at once, without waiting for the device to confirm.
    controller.onStandbyTimeReported(kKey, 1800);  // not offered by the model
    QCOMPARE(m_bridge.calls, QStringList{"standby " + kKey + " 3600"});
    QCOMPARE(controller.deviceState().standbySeconds, 3600);
    QTRY_VERIFY_WITH_TIMEOUT(windowsClosed(controller, 1000), 5000);
    // The window has ended, so this report is examined again. The count staying at 1 shows that
    // the earlier request is remembered; otherwise a device that refuses the value would be asked
    // over and over.
    controller.onStandbyTimeReported(kKey, 1800);  // the device kept its value: not asked again
    QCOMPARE(m_bridge.calls.size(), 1);
    // 7200 is an offered value and is taken as it is, with nothing written.
    controller.onStandbyTimeReported(kKey, 7200);
    QCOMPARE(controller.deviceState().standbySeconds, 7200);
    QCOMPARE(m_bridge.calls.size(), 1);
    // A new device may be asked again.
    controller.setCurrentDevice("NQ705", kDial, DeviceVariant::NotDeck);
    // The one-time request belongs to the binding. After the change to another serial the same
    // 1800 triggers a new 3600.
    controller.onStandbyTimeReported(kDial, 1800);
    QCOMPARE(m_bridge.calls.last(), "standby " + kDial + " 3600");
}

void TstSettingsController::pendingStandbyIgnoresOtherValues()
{
    SettingsController controller;
    bindKey(controller);
    controller.onStandbyEdited(1234);  // not offered: ignored
    QVERIFY(m_bridge.calls.filter("standby ").isEmpty());
    controller.onStandbyEdited(7200);
    QCOMPARE(m_bridge.calls.filter("standby ").size(), 1);
    // 3600 is itself a valid value, so it is ignored purely because 7200 is still pending. The
    // same report is accepted once the window has closed.
    controller.onStandbyTimeReported(kKey, 3600);
    QCOMPARE(controller.deviceState().standbySeconds, 7200);
    QTRY_VERIFY_WITH_TIMEOUT(windowsClosed(controller, 1000), 5000);
    controller.onStandbyTimeReported(kKey, 3600);
    QCOMPARE(controller.deviceState().standbySeconds, 3600);
}

void TstSettingsController::reportsForAnotherSerialIgnored()
{
    SettingsController controller;
    bindKey(controller);
    // Count and state are taken after binding, so pushes made by the binding itself do not disturb
    // the comparison.
    const int before = m_view->deviceStates;
    const DeviceUiState state = controller.deviceState();
    // Every report kind is sent with the dial's serial while the key is bound. The dial is a
    // known, online accessory, so the mismatch with the current device is the sole reason to
    // ignore it.
    controller.onIndicatorLightParams(kDial, 1, 90, 90);
    controller.onStandbyTimeReported(kDial, 1800);
    controller.onSleepTimeReported(kDial, 5);
    controller.onDenoiseReported(kDial, 1);
    controller.onMotorFeedbackReported(kDial, 255);
    controller.onTurnletFirmwareAvailability(kDial, true, true);
    controller.onKevraFirmwareAvailability(kDial, true, true, true, true);
    controller.onDeviceEvent(kDial);
    QCOMPARE(m_view->deviceStates, before);
    // The foreign 1800 would otherwise have caused a write of the preferred standby time.
    QVERIFY(m_bridge.calls.filter("standby").isEmpty());
    QCOMPARE(controller.deviceState().lightKnown, state.lightKnown);
    QVERIFY(!controller.deviceState().autoPowerOffKnown);
    // The counterpart with the right serial. Exactly one more push shows that the counter does
    // react, so the unchanged count above is a real result.
    controller.onMotorFeedbackReported(kKey, 255);
    QVERIFY(controller.deviceState().motorFeedback && controller.deviceState().motorFeedbackKnown);
    QCOMPARE(m_view->deviceStates, before + 1);
}

void TstSettingsController::requestsPerModel()
{
    SettingsController controller;
    bindKey(controller);
    m_bridge.calls.clear();
    controller.requestLightState();
    controller.requestLightState();  // a query is outstanding
    controller.requestStandbyState();
    controller.requestAutoPowerOffState();
    controller.requestDenoiseState();
    controller.requestMotorFeedbackState();
    // Light was requested twice but appears once, because the first query has not been answered
    // yet. The other four have one query each.
    QCOMPARE(m_bridge.calls, QStringList({"getKeyLight " + kKey, "getStandby " + kKey, "getSleep " + kKey,
                                          "getNr " + kKey, "getMotor " + kKey}));
    controller.setCurrentDevice("WM415", "CLOCK", DeviceVariant::NotDeck);
    // Cleared after the device change, so the empty list checked below concerns the two explicit
    // requests alone.
    m_bridge.calls.clear();
    controller.requestStandbyState();
    controller.requestLightState();
    QVERIFY(m_bridge.calls.isEmpty());

    // Edits of accessory switches are sent and shown; the denoise level is never sent.
    controller.setCurrentDevice("NQ705", kKey, DeviceVariant::NotDeck);
    controller.onAutoPowerOffEdited(true);
    controller.onDenoiseEdited(false);
    controller.onDenoiseLevelEdited(3);
    controller.onMotorFeedbackEdited(true);
    // The switches become device values: auto power-off on is 3600 seconds, noise reduction off is
    // 0, motor feedback on is 255. The level edit of 3 leaves no entry.
    QCOMPARE(m_bridge.calls, QStringList({"sleep " + kKey + " 3600", "nr " + kKey + " 0", "motor " + kKey + " 255"}));
    QVERIFY(controller.deviceState().autoPowerOff && controller.deviceState().motorFeedback);
}

void TstSettingsController::deckEditsBecomeRequests()
{
    SettingsController controller;
    controller.setSpecProvider(specFor);
    controller.setView(m_view);
    const QString deck = QStringLiteral("DECK0000000000001");
    controller.setCurrentDevice("Q310", deck, DeviceVariant::DeckRk);
    controller.ensurePrepared();
    QSignalSpy brightness(&controller, &SettingsController::screenBrightnessRequested);
    QSignalSpy standby(&controller, &SettingsController::deckStandbyRequested);
    QSignalSpy saver(&controller, &SettingsController::screenSaverPathSelected);
    // Stays at -1 if the signal is never emitted, which the comparison below would then reveal.
    int statesAtSignal = -1;
    // The slot runs directly inside the emission, so it captures the number of pushes made up to
    // that moment. This is how the order of view update and signal can be checked.
    connect(&controller, &SettingsController::screenBrightnessRequested, this,
            [&] { statesAtSignal = m_view->deviceStates; });
    const int before = m_view->deviceStates;
    controller.onScreenBrightnessEdited(60);
    QCOMPARE(brightness.size(), 1);
    QCOMPARE(brightness.first().first().toInt(), 60);
    QCOMPARE(statesAtSignal, before + 1);  // the page shows it before the deck is asked
    controller.onDeckStandbyEdited(30);
    QCOMPARE(standby.first().first().toInt(), 30);
    // The edit alone makes the sleep time known; no deck report has arrived in this test.
    QVERIFY(controller.deviceState().deckSleepTimeKnown);

    // The screen-saver dialog: cancelled emits nothing, a saved image is sent.
    QString answer;
    // The picker holds a reference to answer, so assigning the variable scripts its next result
    // without installing another picker.
    controller.setScreenSaverPicker([&answer](QWidget *) { return answer; });
    controller.onScreenSaverRequested();
    QCOMPARE(saver.size(), 0);
    answer = "/tmp/ScreenFiles/x.png";
    controller.onScreenSaverRequested();
    QCOMPARE(saver.size(), 1);
    QCOMPARE(saver.first().first().toString(), answer);
}

void TstSettingsController::fontEditFlushedForTheDeviceItWasMadeFor()
{
    SettingsController controller;
    controller.setSpecProvider(specFor);
    controller.setView(m_view);
    controller.setCurrentDevice("Q310", "DECK-A-00000000001", DeviceVariant::DeckRk);
    QSignalSpy fonts(&controller, &SettingsController::defaultFontChanged);
    // Stands for a font edit still waiting in the page when the user changes device. It is
    // delivered from inside setCurrentDevice().
    m_view->onFlush = [&controller] { controller.onFontEdited(QJsonObject{{"Size", 14}}); };
    controller.setCurrentDevice("Q310", "DECK-B-00000000002", DeviceVariant::DeckRk);
    QCOMPARE(fonts.size(), 1);
    // The signal's second argument is the serial. It must be that of deck A, so the flush has to
    // happen before the controller takes over the new serial; flushing afterwards would store A's
    // font under B.
    QCOMPARE(fonts.first().at(1).toString(), QStringLiteral("DECK-A-00000000001"));
    // The hook refers to the local controller and would also fire on any later flush, so it is
    // removed before the direct edit for deck B.
    m_view->onFlush = nullptr;
    controller.onFontEdited(QJsonObject{{"Size", 9}});
    QCOMPARE(fonts.last().at(1).toString(), QStringLiteral("DECK-B-00000000002"));
}

void TstSettingsController::agentSyncRefusalsSendNothing()
{
    SettingsController controller;
    bindKey(controller);
    QSignalSpy enable(&controller, &SettingsController::agentSyncEnableRequested);
    QSignalSpy disable(&controller, &SettingsController::agentSyncDisableRequested);
    controller.onAgentSyncEdited(true);  // status unknown
    // With the status unknown the edit is refused before any consent is asked for.
    QCOMPARE(m_dialogs, 0);
    QVERIFY(!m_view->lastGeneral.agentSyncEnabled);
    controller.onAgentSyncStateChanged(true, false);
    m_consents = {0};
    controller.onAgentSyncEdited(true);  // consent declined
    QCOMPARE(m_dialogs, 1);
    // Neither signal may appear: a declined consent is not a request to disable either.
    QCOMPARE(enable.size() + disable.size(), 0);
    QVERIFY(!m_view->lastGeneral.agentSyncEnabled);
    controller.onAgentSyncStateChanged(true, true);
    controller.onAgentSyncEdited(false);  // switching off needs no consent
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(disable.size(), 1);
    // The disable request has been sent but not answered, and this busy state is what the next
    // edit runs into.
    QVERIFY(m_view->lastGeneral.agentSyncBusy);
    controller.onAgentSyncEdited(true);  // busy: refused
    // Still 1, so the busy check comes before the consent dialog.
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(enable.size(), 0);
}

void TstSettingsController::agentSyncGenerations()
{
    SettingsController controller;
    bindKey(controller);
    QSignalSpy enable(&controller, &SettingsController::agentSyncEnableRequested);
    controller.onAgentSyncStateChanged(true, false);
    m_consents = {1};
    controller.onAgentSyncEdited(true);
    QCOMPARE(enable.size(), 1);
    const quint64 generation = enable.first().first().toULongLong();
    // The controller's operation numbers have the top bit set and count upward from 1 in the
    // remaining 63 bits. The first is therefore 2^63 + 1.
    QVERIFY(generation & (quint64(1) << 63));
    QCOMPARE(generation & ~(quint64(1) << 63), quint64(1));
    // A state report while busy is stored but not shown.
    const int shown = m_view->generalStates;
    controller.onAgentSyncStateChanged(true, false);
    QCOMPARE(m_view->generalStates, shown);
    // Neither the next number nor the bare 1 without the top bit may end the operation; the result
    // has to match the running number exactly.
    controller.onAgentSyncOperationFinished(generation + 1, true, true, AgentSyncError::NONE);
    controller.onAgentSyncOperationFinished(1, true, true, AgentSyncError::NONE);
    QVERIFY(m_view->lastGeneral.agentSyncBusy);
    controller.onAgentSyncOperationFinished(generation, true, true, AgentSyncError::NONE);
    QVERIFY(!m_view->lastGeneral.agentSyncBusy);
    QVERIFY(m_view->lastGeneral.agentSyncEnabled);
    // A failure returns the switch to the last known state and shows a notice.
    QSignalSpy disable(&controller, &SettingsController::agentSyncDisableRequested);
    // Switching off needs no consent, so the list of scripted answers can stay empty.
    controller.onAgentSyncEdited(false);
    const quint64 second = disable.first().first().toULongLong();
    QVERIFY(second != generation);
    // The number of the finished enable operation. If it were accepted, the running disable would
    // seem complete while its real result is still to come.
    controller.onAgentSyncOperationFinished(generation, false, true, AgentSyncError::NONE);  // old one
    QVERIFY(m_view->lastGeneral.agentSyncBusy);
    // The state before this operation was enabled, so the switch goes back to on, although the
    // failed result itself carries false.
    controller.onAgentSyncOperationFinished(second, false, false, AgentSyncError::AGENT_NOT_INSTALLED);
    QVERIFY(m_view->lastGeneral.agentSyncEnabled);
    QVERIFY(!m_view->lastGeneral.agentSyncBusy);
    // The card is created under the widget from dialogParent(). The check retries because the card
    // need not exist at the moment the result is handled.
    QTRY_VERIFY(m_view->parent.findChild<QDialog *>(QStringLiteral("agentSyncFailureCard")));
}

void TstSettingsController::agentSyncTimeOut()
{
    SettingsController controller;
    bindKey(controller);
    // The timer exists before any operation starts, which allows it to be found and shortened in
    // advance.
    QTimer *timeout = timerOf(controller, 15000);
    QVERIFY(timeout);
    // Must be done before the edit that starts the operation, so that the test waits 50 ms and not
    // 15 seconds. From here on timerOf() with 15000 would not find it.
    timeout->setInterval(50);
    QSignalSpy enable(&controller, &SettingsController::agentSyncEnableRequested);
    QSignalSpy cancel(&controller, &SettingsController::agentSyncCancelRequested);
    controller.onAgentSyncStateChanged(true, false);
    m_consents = {1};
    // Has to be registered before the warning is emitted. Qt Test also fails the test if no
    // matching message appears, so this line checks that the time-out is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("操作超时"));
    controller.onAgentSyncEdited(true);
    QTRY_COMPARE_WITH_TIMEOUT(cancel.size(), 1, 5000);
    // The cancel request carries the same number as the enable request, so the receiver can tell
    // which operation to drop.
    QCOMPARE(cancel.first().first(), enable.first().first());
    QVERIFY(!m_view->lastGeneral.agentSyncBusy);
    QVERIFY(!m_view->lastGeneral.agentSyncEnabled);
    // The late result of the dropped operation no longer counts.
    controller.onAgentSyncOperationFinished(enable.first().first().toULongLong(), true, true, AgentSyncError::NONE);
    QVERIFY(!m_view->lastGeneral.agentSyncEnabled);
    QVERIFY(m_view->parent.findChild<QDialog *>(QStringLiteral("agentSyncFailureCard")));
}

void TstSettingsController::workModePromptsOnlyWhenSyncIsOff()
{
    // The fields are the sync status before the edit plus the expected outcome. Of the four cases
    // only the last, known, off and idle, leads to a prompt.
    struct Case { bool known; bool enabled; bool busy; bool prompts; };
    for (const Case c : {Case{false, false, false, false}, Case{true, true, false, false},
                         Case{true, false, true, false}, Case{true, false, false, true}}) {
        SettingsController controller;
        bindKey(controller);
        controller.onIndicatorLightParams(kKey, 1, 40, 10);
        // The busy case starts as enabled, since an operation can then be started by switching
        // off, which needs no consent dialog.
        controller.onAgentSyncStateChanged(c.known, c.enabled || c.busy);
        if (c.busy) {
            controller.onAgentSyncEdited(false);  // an operation runs
            // Stored while the operation runs, which gives known, off and busy. Being busy is then
            // the one thing that holds the prompt back.
            controller.onAgentSyncStateChanged(true, false);
        }
        // Reset after the setup, so the counts cover the mode edit alone. An accept left unused by
        // one case is overwritten in the next.
        m_dialogs = 0;
        m_consents = {1};
        QSignalSpy enable(&controller, &SettingsController::agentSyncEnableRequested);
        controller.onLightModeEdited(LightMode::WorkMode);
        QCOMPARE(m_dialogs, c.prompts ? 1 : 0);
        QCOMPARE(enable.size(), c.prompts ? 1 : 0);
        // Holds in all four cases: the prompt is an extra offer and does not decide whether the
        // light mode is taken.
        QCOMPARE(controller.deviceState().lightMode, LightMode::WorkMode);
    }
}

void TstSettingsController::logUploadOnceAtATime()
{
    SettingsController controller;
    // No device is bound and no spec provider is set; log upload and links work without either.
    controller.setView(m_view);
    QSignalSpy upload(&controller, &SettingsController::logUploadRequested);
    controller.onUploadLogs();
    controller.onUploadLogs();
    // The second call falls into the running upload and is dropped, not queued: after
    // onLogUploadFinished() a new call is needed to reach 2.
    QCOMPARE(upload.size(), 1);
    QVERIFY(m_view->lastGeneral.logUploadInProgress);
    controller.onLogUploadFinished();
    QVERIFY(!m_view->lastGeneral.logUploadInProgress);
    controller.onUploadLogs();
    QCOMPARE(upload.size(), 2);

    // Agreement pages follow the interface language; an unknown code opens the English page.
    QList<QUrl> opened;
    // Collects addresses in place of opening a browser or file manager.
    controller.setUrlOpener([&opened](const QUrl &url) { opened << url; });
    controller.onPrivacyPolicy();
    QCOMPARE(opened.last().path(), QStringLiteral("/studio/h5/privacy-policy.html"));
    QCOMPARE(opened.last().query(), QStringLiteral("lang=en-US"));
    // The log folder opens only when it exists.
    QDir(SettingsController::logFolder()).removeRecursively();
    controller.onViewLogs();
    // Still the privacy page alone, so the missing folder was neither opened nor reported through
    // the opener.
    QCOMPARE(opened.size(), 1);
    QVERIFY(QDir().mkpath(SettingsController::logFolder()));
    controller.onViewLogs();
    QCOMPARE(opened.last(), QUrl::fromLocalFile(SettingsController::logFolder()));
}

void TstSettingsController::realStoresAfterEdits()
{
    // Emptied first so that the check for visionPop below sees the default, true, and not a value
    // left by an earlier run.
    SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication())->clear();
    AppContext context;
    // The context is published as a property of the application object. It holds a pointer to a
    // local, so the property is cleared again at the end of the test.
    qApp->setProperty("AppContext", QVariant::fromValue(&context));
    SettingsApplicationContext port;
    SettingsApplicationPort::setInstance(&port);
    {
        // The inner block destroys both controllers while the context and the port they may use
        // still exist.
        SettingsController controller;
        bindKey(controller);
        QVERIFY(controller.deviceState().visionPop);
        controller.onVisionPopEdited(false);
        controller.onKnobPreviewEdited(false);
        controller.onPresetSwitchEdited(false);
        controller.onHideTrayMenuEdited(true);
        controller.onStartupEdited(true);

        // Opens the store anew, so the checks read what the edits wrote and not the controller's
        // own state. The reference below is valid as long as opened holds the object.
        const auto opened = SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
        QSettings &store = *opened;
        const QJsonObject ring = QJsonDocument::fromJson(store.value("ACTION_RING_CONFIG").toByteArray()).object();
        const QJsonArray list = ring.value("deviceStatusList").toArray();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first().toObject().value("device").toString(), kKey);
        // Switching off is stored as 2, not as 0 or as a missing entry; switching on stores 1, as
        // checked further down.
        QCOMPARE(list.first().toObject().value("status").toInt(), 2);
        QCOMPARE(store.value("POPUP_SWITCH_PROFILE").toBool(), false);
        // The stored key has the opposite sense of the switch: hiding the menu, true, is written
        // as show, false.
        QCOMPARE(store.value("TRAY_MENU_SHOW").toBool(), false);
        const QString autostart = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                                  + "/autostart/com.tavelo.TaveloDeck.desktop";
        // Enabling start-up creates this desktop entry, and disabling it at the end removes the
        // file instead of marking it inactive.
        QVERIFY(QFile::exists(autostart));
        QVERIFY(m_view->lastGeneral.launchAtStartup);
        QVERIFY(m_view->lastGeneral.hideTrayMenu);
        QVERIFY(!m_view->lastGeneral.presetSwitchPrompt);

        // A fresh binding reads the stored values back; switching on stores 1.
        SettingsController again;
        // This controller gets no view, so it also shows that binding and edits work without one.
        // It shares the stores with the first controller but none of its state.
        again.setSpecProvider(specFor);
        again.setCurrentDevice("NQ705", kKey, DeviceVariant::NotDeck);
        QVERIFY(!again.deviceState().visionPop && again.deviceState().visionPopKnown);
        QVERIFY(!again.deviceState().knobPreview);
        again.onVisionPopEdited(true);
        // Read through the context, which confirms that the edit of the second controller reached
        // the shared store.
        QCOMPARE(context.getActionRingStatus(kKey), 1);
        controller.onStartupEdited(false);
        QVERIFY(!QFile::exists(autostart));
    }
    // Undoes the registration before the context goes out of scope.
    qApp->setProperty("AppContext", QVariant());
}

// Supplies main() with a QApplication, which the widgets and dialogs need. The moc include has to
// follow because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TstSettingsController)
#include "tst_settingscontroller.moc"
