/*
 * Drives a real TaveloDeck window through a fake device port and checks what accessory reports do
 * to its views and to the dial's firmware upgrade. A test builds a Rig, which attaches the fakes
 * and announces a dial, and in nearly all cases then calls show() to make one accessory the
 * current device. It emits port signals and reads the outcome from strings the fakes recorded,
 * from signal spies, from labels or from the toast. A started upgrade keeps its caller waiting
 * until the toast ends, so the tests queue their reports from onStart with a zero timer.
 * DeviceManager, the OTA gate and the files on disk outlive a Rig, which is why init() cleans up
 * before each test.
 */
#include "bundlehome.h"
#include "dialogtoast.h"
#include "tavelodeck.h"

#include <firmwareupdatedialog.h>
#include <kevraotamanager.h>

#include <appcontext.h>
#include <datapaths.h>
#include <devicemanager.h>
#include <otaactivitygate.h>
#include <settingscontroller.h>
#include <settingsswitch.h>
#include <settingswindow.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {
// Flash ids, by which the signals and the device table name an accessory. Motor, sleep, upgrade
// and reboot calls are expected to carry the device id instead, "id-" plus the flash id, so a
// mix-up of the two shows in the recorded strings.
const QString kDial = QStringLiteral("d1a1f1a5h");
const QString kKey = QStringLiteral("k3yf1a5h");
const QString kTurnlet = QStringLiteral("t0rnf1a5h");

// The dial SDK bridge and its message decoder, driven by the test.
class FakeDialPort : public DialDevicePort
{
public:
    bool init() override { return true; }
    // Hands out the list as it is now. A test that edits devices without emitting a signal changes
    // what the next call returns, but not what the window has already stored.
    QList<DialDeviceInfo> getAllDevices() const override { return devices; }
    bool isOtaBusy() const override { return otaBusy; }
    void getDeviceMotorStrengthState(const QString &id) override { queries << QStringLiteral("motor:") + id; }
    void getDeviceSleepTimeState(const QString &id) override { queries << QStringLiteral("sleep:") + id; }
    bool hasStartDeviceUpgrade() const override { return hasStart; }
    // The call is recorded first, so a refused start still counts in upgrades. onStart then runs
    // inside the call, before the caller has its answer and before a toast can be waiting, which
    // is why tests only queue work from it.
    bool startDeviceUpgrade(const QString &id, const QByteArray &image) override
    {
        upgrades << qMakePair(id, image);
        // Calling an empty std::function throws, and several tests leave onStart unset.
        if (onStart)
            onStart();
        return acceptUpgrade;
    }
    bool hasSetDeviceReboot() const override { return hasReboot; }
    void setDeviceReboot(const QString &id, int value) override { reboots << QStringLiteral("%1:%2").arg(id).arg(value); }
    void clearDeviceVersion(const QString &flashId) override { clearedVersions << flashId; }
    void performOtherDeviceFirmwareUpdate(const QString &name, const QString &version) override
    {
        otherUpdates << name + QLatin1Char('@') + version;
    }

    // Tests address this list by position: Rig puts the dial at 0, the key at 1 and the turnlet at
    // 2.
    QList<DialDeviceInfo> devices;
    // The defaults describe a port that is idle and accepts everything, so a test sets just the
    // one flag that makes its fault.
    bool otaBusy = false;
    bool hasStart = true;
    bool acceptUpgrade = true;
    bool hasReboot = true;
    std::function<void()> onStart;
    QStringList queries;
    QList<QPair<QString, QByteArray>> upgrades;
    QStringList reboots;
    QStringList clearedVersions;
    QStringList otherUpdates;
};

// Records the setter calls in one list as "name=value", so a test can compare the order of the
// calls as well as their values. The bool that comes with the firmware and hardware versions is
// dropped.
class FakeDialog : public DeviceSettingsDialogView
{
public:
    void setSerialNum(const QString &v) override { calls << QStringLiteral("serial=") + v; }
    void setFirmware(const QString &v, bool) override { calls << QStringLiteral("firmware=") + v; }
    void setDongleSerialNum(const QString &v) override { calls << QStringLiteral("dongleSerial=") + v; }
    void setDongleFirmwareVersion(const QString &v) override { calls << QStringLiteral("dongleFirmware=") + v; }
    void setDeviceType(const QString &v) override { calls << QStringLiteral("type=") + v; }
    void setHardwareVersion(const QString &v, bool) override { calls << QStringLiteral("hardware=") + v; }
    // Only the fact of the call is kept here, not the level.
    void setMotorLevel(bool) override { calls << QStringLiteral("motorLevel"); }
    // A bool goes into the text as a number, so a hidden button reads "micButton=0".
    void setKevraMicUpdateBtn(bool v, const QString &) override { calls << QStringLiteral("micButton=%1").arg(v); }
    void setKevraDongleUpdateBtn(bool v, const QString &) override { calls << QStringLiteral("dongleButton=%1").arg(v); }
    QStringList calls;
};

// Writes a report as its kind, the flash id and the numbers, separated by spaces: a motor report
// of 3 from the dial becomes "motor d1a1f1a5h 3".
class FakeController : public AccessorySettingsController
{
public:
    void onMotorFeedbackReported(const QString &f, int v) override { calls << QStringLiteral("motor %1 %2").arg(f).arg(v); }
    void onSleepTimeReported(const QString &f, int v) override { calls << QStringLiteral("sleep %1 %2").arg(f).arg(v); }
    void onDenoiseReported(const QString &f, int v) override { calls << QStringLiteral("denoise %1 %2").arg(f).arg(v); }
    void onStandbyTimeReported(const QString &f, int v) override { calls << QStringLiteral("standby %1 %2").arg(f).arg(v); }
    void onIndicatorLightParams(const QString &f, int m, int a, int w) override
    {
        calls << QStringLiteral("light %1 %2 %3 %4").arg(f).arg(m).arg(a).arg(w);
    }
    void onTurnletLightParams(const QString &f, int m, int b) override
    {
        calls << QStringLiteral("turnlet %1 %2 %3").arg(f).arg(m).arg(b);
    }
    QStringList calls;
};

// Builds an active record whose ids and serials all derive from the flash id, so a value taken
// from the wrong accessory is visible in a comparison. The default battery of -1 stands for an
// unknown level, which keeps the battery icon and the settings dialog from being filled in.
DialDeviceInfo accessory(const QString &flashId, int kind, int battery = -1)
{
    DialDeviceInfo info;
    info.deviceId = QStringLiteral("id-") + flashId;
    info.flashId = flashId;
    info.sn = QStringLiteral("SN-") + flashId;
    info.dongleSn = QStringLiteral("RX-") + flashId;
    info.dongleVersion = QStringLiteral("2.0.0");
    info.deviceType = kind;
    info.isActive = true;
    info.connectionMode = 1;
    info.battery = battery;
    return info;
}

// A window wired to the fakes, showing one accessory.
struct Rig
{
    // The fakes are attached and the device list is filled before init(), so the window finds the
    // whole setup when it starts to read from the port.
    Rig()
    {
        window.accessoryLink().setPort(&port);
        window.accessoryParams().setDeviceSettingsDialog(&dialog);
        window.accessoryParams().setAccessorySettingsController(&controller);
        port.devices = {accessory(kDial, 2), accessory(kKey, 1), accessory(kTurnlet, 3)};
        window.accessoryLink().init();
        // Only the dial is announced by a signal. The key and the turnlet have to come from the
        // port's list; the battery test relies on finding the key at index 1 of the window's
        // table.
        emit port.signalDeviceConnected(kDial, port.devices.first());
    }
    // Registers the accessory with DeviceManager and makes it the current device, with the model
    // doubling as name and profile. It may be called again on the same Rig to switch to another
    // accessory.
    void show(const QString &flashId, const QString &model)
    {
        DeviceManager &devices = DeviceManager::instance();
        devices.addDeviceIfNotExists(model, model, model, flashId, QString());
        devices.AddDeviceToProfile(flashId, model);
        window.deviceList().setCurrentProfileForCurrentDevice(DeviceInfo{model, model, flashId, model, QString()});
        // Drops what the selection itself may have recorded, so that later checks see the effect
        // of the test's own signals. The controller's calls and the port's upgrades are kept.
        dialog.calls.clear();
        port.queries.clear();
    }

    // The window holds pointers to the three fakes. Members are destroyed in reverse order, so the
    // fakes must stay declared before the window in order to outlive it.
    FakeDialPort port;
    FakeDialog dialog;
    FakeController controller;
    TaveloDeck window;
};

// Searches the window's children at any depth and returns null when there is no toast.
DialogToast *openToast(const TaveloDeck &window)
{
    return window.findChild<DialogToast *>();
}
}  // namespace

// Accessory parameter reports reaching the settings views, and the dial's upgrade from the
// firmware files shipped in the data folder.
class tst_MainWindowAccessories : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once and init() before each test function, again for each data
    // row. A slot ending in _data fills the table for the test of the same name.
    void initTestCase();
    void init();

    void batteryReportsUpdateTheTableAndTheCurrentIcon();
    void unpluggedAccessoryLosesItsBatteryAndSettings();
    void reportsReachTheViewsOnlyForTheCurrentDevice_data();
    void reportsReachTheViewsOnlyForTheCurrentDevice();
    void lightBrightnessFollowsTheMode_data();
    void lightBrightnessFollowsTheMode();
    void turnletLedsOnlyWhileATurnletIsShown();
    void firmwareVersionOfTheDialOnly();
    void settingsDialogFollowsTheShownAccessory();

    void upgradeFollowsTheVersionRule_data();
    void upgradeFollowsTheVersionRule();
    void noUpgradeWhenNotShownOrOtaBusy();
    void nothingSentShowsNoToast_data();
    void nothingSentShowsNoToast();
    void firmwareOnlyFromTheFirmwareFolder();
    void successNeedsTheAccessorysOwnReport();
    void disconnectEndsTheUpgrade_data();
    void disconnectEndsTheUpgrade();
    void errorEndsTheUpgrade();
    void otherAccessoryUpgradeOffersTheShippedVersion();
    void rawMessagesBecomeTheBridgesReports();
    void accessoriesAreOnlineByTheirRecord_data();
    void accessoriesAreOnlineByTheirRecord();

private:
    // The default image has some bytes in it because an empty firmware file is a fault case of its
    // own.
    void writeDialFirmware(const QString &version, const QByteArray &image = QByteArray("FIRMWARE"));

    // Deletes the folder when destroyed. It is declared before the context, so the context is gone
    // before its files are.
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
};

// The temporary home is prepared first, so that the context and DeviceManager start on top of it.
// The application property holds a bare pointer, so m_context has to stay alive while windows are
// in use.
void tst_MainWindowAccessories::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
}

// DeviceManager is a singleton, so accessories added by show() in one test would still be listed
// in the next. Removing the defProfile folder takes away files such as the binversion that one
// test writes there; if the folder is absent, nothing happens.
void tst_MainWindowAccessories::init()
{
    DeviceManager &devices = DeviceManager::instance();
    for (const QString &serial : devices.deviceList())
        devices.removeDeviceByUUID(serial);
    QDir(DataPaths::dataRoot() + QStringLiteral("defProfile")).removeRecursively();
}

// Writes the pair of files a local dial upgrade reads: the version text and the image. A QVERIFY
// that fails in here leaves only this helper; the failure is recorded, but the calling test
// carries on.
void tst_MainWindowAccessories::writeDialFirmware(const QString &version, const QByteArray &image)
{
    const QString folder = LocalDialFirmware::localAccessoryFirmwareFolder() + QStringLiteral("/Dial/bin/01/");
    QVERIFY(QDir().mkpath(folder));
    QFile versionFile(folder + QStringLiteral("binversion"));
    QVERIFY(versionFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The line break is part of the test: "1.0.10" followed by a newline still has to be read as
    // 1.0.10.
    versionFile.write(version.toUtf8() + "\n");
    versionFile.close();
    QFile firmware(folder + QStringLiteral("dial.bin"));
    QVERIFY(firmware.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The QFile destructor closes and flushes the image at the end of the function, so the file is
    // complete when the caller starts an upgrade.
    firmware.write(image);
}

void tst_MainWindowAccessories::batteryReportsUpdateTheTableAndTheCurrentIcon()
{
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    QLabel *label = rig.window.accessoryParams().batteryLabel();
    QVERIFY(label);
    // Rig creates the dial with battery -1, so selecting it must not have drawn an icon yet.
    QVERIFY(label->pixmap().isNull());

    // Unknown level: stored, the icon stays as it was.
    emit rig.port.deviceBatteryUpdated(kDial, -1, true, false);
    QCOMPARE(rig.window.accessoryLink().devices().first().battery, -1);
    QVERIFY(label->pixmap().isNull());

    emit rig.port.deviceBatteryUpdated(kDial, 40, true, false);
    QCOMPARE(rig.window.accessoryLink().devices().first().battery, 40);
    QVERIFY(!label->pixmap().isNull());
    // The key is not the shown accessory, yet its row in the table must still take the new
    // charging state.
    emit rig.port.deviceBatteryUpdated(kKey, 20, true, true);
    QVERIFY(rig.window.accessoryLink().devices().at(1).charging);

    // An accessory the table does not hold changes nothing, even under the current serial.
    const qint64 shown = label->pixmap().cacheKey();
    const QList<DialDeviceInfo> before = rig.window.accessoryLink().devices();
    emit rig.port.deviceBatteryUpdated(QStringLiteral("unknown"), 5, true, false);
    QCOMPARE(rig.window.accessoryLink().devices().size(), before.size());
    // A newly drawn pixmap gets a new cache key, so an equal key proves the icon was not replaced.
    QCOMPARE(label->pixmap().cacheKey(), shown);
}

// The shown accessory unplugged: the title bar says so without its battery, and the settings
// window stops offering what only a connected accessory can take.
void tst_MainWindowAccessories::unpluggedAccessoryLosesItsBatteryAndSettings()
{
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    emit rig.port.signalDeviceUpdated(kDial, rig.port.devices[0]);
    emit rig.port.deviceBatteryUpdated(kDial, 80, true, false);
    const TaveloDeck::MainForm &f = rig.window.form();
    // isHidden() tells whether the label itself was hidden. isVisible() would be false here in any
    // case, because the test does not show the main window.
    QVERIFY(!f.label_battery->isHidden());
    QVERIFY(!f.label_battery->pixmap().isNull());
    // The expected text goes through the same tr() context as the window, so the check also holds
    // with a translation loaded.
    QCOMPARE(f.device_tool->text(), TaveloDeck::tr("已连接"));

    // The dial's motor feedback switch, known and open to an edit while the dial is there.
    rig.window.settingsHost().open(1);
    SettingsWindow *settings = rig.window.settingsHost().existingWindow();
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    // Rig gave the accessory parameters a fake controller, so a port report would end there. The
    // value is therefore handed straight to the settings window's own controller.
    rig.window.settingsHost().controller()->onMotorFeedbackReported(kDial, 1);
    // Counts the switches a user could operate. isVisibleTo() leaves out those on hidden pages,
    // and isEnabled() is also false when a parent is disabled. The bool adds 0 or 1 to the count.
    const auto enabledSwitches = [settings] {
        int enabled = 0;
        for (SettingsSwitch *sw : settings->findChildren<SettingsSwitch *>())
            enabled += sw->isVisibleTo(settings) && sw->isEnabled();
        return enabled;
    };
    QTRY_VERIFY(enabledSwitches() > 0);

    // The unplugged dial stays in the list, inactive and without a device id. The port's list is
    // changed before the signal, so that both sources agree whichever one the window reads.
    DialDeviceInfo gone = rig.port.devices[0];
    gone.isActive = false;
    gone.deviceId.clear();
    rig.port.devices[0] = gone;
    emit rig.port.signalDeviceDisconnected(kDial, gone);
    QCOMPARE(f.device_tool->text(), TaveloDeck::tr("未连接"));
    QVERIFY(f.label_battery->isHidden());
    // Compared without waiting: the switches must already be disabled when the disconnect signal
    // returns.
    QCOMPARE(enabledSwitches(), 0);
    settings->close();
}

void tst_MainWindowAccessories::reportsReachTheViewsOnlyForTheCurrentDevice_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("flashId");
    QTest::addColumn<bool>("reaches");
    // Gives six rows, each of three reports from the shown dial and from the key. Standby time is
    // not a row because it follows another rule, checked at the end of the test.
    for (const char *report : {"motor", "sleep", "denoise"}) {
        QTest::addRow("%s current", report) << QString::fromLatin1(report) << kDial << true;
        QTest::addRow("%s other", report) << QString::fromLatin1(report) << kKey << false;
    }
}

void tst_MainWindowAccessories::reportsReachTheViewsOnlyForTheCurrentDevice()
{
    QFETCH(QString, report);
    QFETCH(QString, flashId);
    QFETCH(bool, reaches);
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    QSignalSpy motor(&rig.window.accessoryParams(), &AccessoryParams::sigSetDeviceMotorLevel);
    QSignalSpy sleep(&rig.window.accessoryParams(), &AccessoryParams::sigSetDeviceSleepTime);
    QSignalSpy denoise(&rig.window.accessoryParams(), &AccessoryParams::sigSetDeviceDenoiseLevel);
    QSignalSpy *spy = nullptr;
    if (report == QLatin1String("motor")) {
        emit rig.port.deviceMotorVibrationParams(flashId, 3);
        spy = &motor;
    } else if (report == QLatin1String("sleep")) {
        emit rig.port.deviceSleepTimeParams(flashId, 3);
        spy = &sleep;
    } else {
        emit rig.port.deviceMicNRLevelReceived(flashId, 3);
        spy = &denoise;
    }
    // The sum over all three spies catches a report that comes out of the wrong signal; the next
    // check makes sure that it came out of the right one.
    QCOMPARE(motor.size() + sleep.size() + denoise.size(), reaches ? 1 : 0);
    QCOMPARE(spy->size(), reaches ? 1 : 0);
    // For the row "sleep current" the fake controller must hold exactly "sleep d1a1f1a5h 3"; for
    // "sleep other" it must hold nothing.
    QCOMPARE(rig.controller.calls,
             reaches ? QStringList{QStringLiteral("%1 %2 3").arg(report, flashId)} : QStringList());

    // Standby time goes to the controller whichever accessory reports it.
    emit rig.port.deviceStandbyTimeParams(flashId, 90);
    QCOMPARE(rig.controller.calls.last(), QStringLiteral("standby %1 90").arg(flashId));
}

void tst_MainWindowAccessories::lightBrightnessFollowsTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("allOn");
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("brightness");  // -1: none shown
    // The brightness is chosen by mode. With 40 and 70 reported, mode 1 shows 40, mode 2 shows 70
    // and mode 0 shows none. A chosen value of -1 shows none either; the 70 does not step in for
    // it.
    QTest::newRow("off") << 0 << 40 << 70 << -1;
    QTest::newRow("all on") << 1 << 40 << 70 << 40;
    QTest::newRow("work mode") << 2 << 40 << 70 << 70;
    QTest::newRow("negative") << 1 << -1 << 70 << -1;
}

void tst_MainWindowAccessories::lightBrightnessFollowsTheMode()
{
    QFETCH(int, mode);
    QFETCH(int, allOn);
    QFETCH(int, work);
    QFETCH(int, brightness);
    Rig rig;
    rig.show(kKey, QStringLiteral("NQ705"));
    QSignalSpy modes(&rig.window.accessoryParams(), &AccessoryParams::sigSetDeviceLightMode);
    QSignalSpy levels(&rig.window.accessoryParams(), &AccessoryParams::sigSetDeviceLightBrightness);
    emit rig.port.deviceIndicatorLightAllParams(kKey, mode, allOn, work);
    // The mode is passed on in all rows, even for "off" and for a negative level; just the
    // brightness signal may be missing.
    QCOMPARE(modes.size(), 1);
    QCOMPARE(modes.first().first().toInt(), mode);
    QCOMPARE(levels.size(), brightness < 0 ? 0 : 1);
    if (brightness >= 0)
        QCOMPARE(levels.first().first().toInt(), brightness);
    // The controller gets the report once, also when no brightness is shown.
    QCOMPARE(rig.controller.calls.size(), 1);

    // Another accessory's lights are not shown.
    emit rig.port.deviceIndicatorLightAllParams(kDial, 1, 10, 10);
    QCOMPARE(modes.size(), 1);
}

void tst_MainWindowAccessories::turnletLedsOnlyWhileATurnletIsShown()
{
    Rig rig;
    rig.show(kKey, QStringLiteral("NQ705"));
    QSignalSpy modes(&rig.window.accessoryParams(), &AccessoryParams::sigSetDeviceLightMode);
    QSignalSpy levels(&rig.window.accessoryParams(), &AccessoryParams::sigSetDeviceLightBrightness);
    // The report carries the flash id of the shown accessory, so it is not the id that stops it
    // but the fact that the shown accessory is no turnlet.
    emit rig.port.deviceTurnletLedParams(kKey, 1, 0, 2, 50);
    QCOMPARE(modes.size(), 0);
    QVERIFY(rig.controller.calls.isEmpty());

    rig.show(kTurnlet, QStringLiteral("Q150N"));
    emit rig.port.deviceTurnletLedParams(kTurnlet, 1, 0, 2, 50);
    QCOMPARE(modes.size(), 1);
    QCOMPARE(levels.size(), 1);
    QCOMPARE(levels.first().first().toInt(), 50);
    // Of the four numbers 1, 0, 2 and 50 the controller is given the first as mode and the last as
    // brightness.
    QCOMPARE(rig.controller.calls, QStringList{QStringLiteral("turnlet %1 1 50").arg(kTurnlet)});
}

void tst_MainWindowAccessories::firmwareVersionOfTheDialOnly()
{
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    // The last argument tells whose version it is. Only 2 stands for the dial itself; 1 and 3 must
    // leave the dialog untouched.
    emit rig.port.deviceFirmwareVersionReceived(kDial, QStringLiteral("1.1.1"), 1);
    emit rig.port.deviceFirmwareVersionReceived(kDial, QStringLiteral("1.1.1"), 3);
    QVERIFY(rig.dialog.calls.isEmpty());
    emit rig.port.deviceFirmwareVersionReceived(kDial, QStringLiteral("1.2.3"), 2);
    QCOMPARE(rig.dialog.calls, QStringList{QStringLiteral("firmware=1.2.3")});

    emit rig.port.deviceDongleSNReceived(kKey, QStringLiteral("RX9"));
    emit rig.port.deviceDongleSNReceived(kDial, QStringLiteral("RX1"));
    QCOMPARE(rig.dialog.calls.last(), QStringLiteral("dongleSerial=RX1"));
    // One firmware entry and one dongle entry: the serial reported for the key, which is not
    // shown, added nothing.
    QCOMPARE(rig.dialog.calls.size(), 2);
}

void tst_MainWindowAccessories::settingsDialogFollowsTheShownAccessory()
{
    Rig rig;
    // Battery still unknown: the dialog keeps what it showed and nothing is asked.
    rig.show(kKey, QStringLiteral("NQ705"));
    QVERIFY(rig.dialog.calls.isEmpty());
    QVERIFY(rig.port.queries.isEmpty());

    // The record is edited in the port's list and passed in directly, so no signal is involved.
    // The known battery level of 40 is what lets the dialog be filled this time.
    rig.port.devices[1].battery = 40;
    rig.port.devices[1].deviceVersion = QStringLiteral("3.1.0");
    rig.window.accessoryParams().updateSettingDialogUI(rig.port.devices[1], QStringLiteral("NQ705"));
    // The queries go out under the device id, motor before sleep. The extra parentheses keep the
    // macro from splitting the list at its commas.
    QCOMPARE(rig.port.queries, (QStringList{QStringLiteral("motor:id-") + kKey, QStringLiteral("sleep:id-") + kKey}));
    // Compares the complete sequence, so an additional setter call, such as one for the motor
    // level or an update button, fails the test as well.
    QCOMPARE(rig.dialog.calls, (QStringList{QStringLiteral("serial=SN-") + kKey, QStringLiteral("firmware=3.1.0"),
                                            QStringLiteral("dongleSerial=RX-") + kKey,
                                            QStringLiteral("dongleFirmware=2.0.0"), QStringLiteral("type=NQ705"),
                                            QStringLiteral("hardware=")}));
    QVERIFY(!rig.window.accessoryParams().batteryLabel()->pixmap().isNull());

    // While an accessory OTA runs the accessory is not queried.
    rig.port.queries.clear();
    rig.port.otaBusy = true;
    rig.window.accessoryParams().updateSettingDialogUI(rig.port.devices[1], QStringLiteral("NQ705"));
    QVERIFY(rig.port.queries.isEmpty());

    // No record, an inactive one or a deck model: the dialog shows no device.
    const QString unknown = QStringLiteral("未检测到设备");
    // Two cases run: an accessory model without a record, and a deck model with the turnlet's
    // record. That record is active and its battery is unknown, so here the model decides before
    // the battery rule can keep the old contents.
    for (const auto &[record, model] :
         {std::pair<std::optional<DialDeviceInfo>, QString>{std::nullopt, QStringLiteral("NQ705")},
          {rig.port.devices[2], QStringLiteral("Q310")}}) {
        rig.dialog.calls.clear();
        rig.window.accessoryParams().updateSettingDialogUI(record, model);
        QCOMPARE(rig.dialog.calls.first(), QStringLiteral("serial=") + unknown);
        QVERIFY(rig.dialog.calls.contains(QStringLiteral("micButton=0")));
        QVERIFY(rig.dialog.calls.contains(QStringLiteral("dongleButton=0")));
    }
}

void tst_MainWindowAccessories::upgradeFollowsTheVersionRule_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("local");
    QTest::addColumn<bool>("upgrade");
    // The third parts compare as 10 > 9. Compared as text, "1.0.10" would sort before "1.0.9" and
    // the upgrade would be missed.
    QTest::newRow("numeric, not textual") << "1.0.9" << "1.0.10" << true;
    // The fourth part is ignored, so both versions are 1.0.10 and nothing is newer.
    QTest::newRow("only three parts count") << "1.0.10.5" << "1.0.10" << false;
    // A device version with fewer than three parts blocks the upgrade, although 1.0.10 would be
    // newer than 1.0.
    QTest::newRow("too few parts") << "1.0" << "1.0.10" << false;
    // A file version of 1.2 counts as no newer than 1.2.0.
    QTest::newRow("missing part is zero") << "1.2.0" << "1.2" << false;
    // The first part settles it: 1 < 2, even though both later parts of the file version are
    // larger.
    QTest::newRow("older file") << "2.0.0" << "1.9.9" << false;
}

void tst_MainWindowAccessories::upgradeFollowsTheVersionRule()
{
    QFETCH(QString, device);
    QFETCH(QString, local);
    QFETCH(bool, upgrade);
    writeDialFirmware(local, "IMAGE");
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    // The error ends the toast so that the call below can return. In the rows without an upgrade
    // the port is not called and this never runs.
    rig.port.onStart = [&rig] { QTimer::singleShot(0, &rig.port, [&rig] { emit rig.port.deviceUpgradeError(7); }); };
    rig.window.localDialFirmware().tryLocalDialFirmwareUpdate(kDial, device);
    QCOMPARE(rig.port.upgrades.size(), upgrade ? 1 : 0);
    if (upgrade) {
        QCOMPARE(rig.port.upgrades.first().first, QStringLiteral("id-") + kDial);
        QCOMPARE(rig.port.upgrades.first().second, QByteArray("IMAGE"));
    }
    // Holds for both outcomes: whether refused at the version check or ended by the error, no
    // upgrade is left marked as running.
    QVERIFY(!rig.window.localDialFirmware().isLocalDialUpgradeRunning());
}

void tst_MainWindowAccessories::noUpgradeWhenNotShownOrOtaBusy()
{
    // 9.9.9 is newer than the reported 1.0.0, so the version rule would allow both attempts below
    // and something else has to stop them.
    writeDialFirmware(QStringLiteral("9.9.9"));
    Rig rig;
    rig.show(kKey, QStringLiteral("NQ705"));
    // A dial version report while another accessory is shown.
    emit rig.port.deviceFirmwareVersionReceived(kDial, QStringLiteral("1.0.0"), 2);
    QVERIFY(rig.port.upgrades.isEmpty());

    rig.show(kDial, QStringLiteral("Dial"));
    rig.port.otaBusy = true;
    QVERIFY(!rig.window.localDialFirmware().canAutoUpgradeLocalFirmware(kDial));
    emit rig.port.deviceFirmwareVersionReceived(kDial, QStringLiteral("1.0.0"), 2);
    QVERIFY(rig.port.upgrades.isEmpty());
}

void tst_MainWindowAccessories::nothingSentShowsNoToast_data()
{
    QTest::addColumn<QString>("fault");
    // Each row breaks one step on the way to a running upgrade. In the "SDK refuses" row the port
    // does receive the image and only then answers false.
    QTest::newRow("no firmware file") << "missing";
    QTest::newRow("empty firmware file") << "empty";
    QTest::newRow("no connection id") << "no id";
    QTest::newRow("SDK function missing") << "no function";
    QTest::newRow("SDK refuses") << "refused";
}

void tst_MainWindowAccessories::nothingSentShowsNoToast()
{
    QFETCH(QString, fault);
    // The version file is written in all rows and is newer than the device's 1.0.0, so the version
    // rule cannot be what stops the upgrade.
    writeDialFirmware(QStringLiteral("9.9.9"), fault == QLatin1String("empty") ? QByteArray() : QByteArray("X"));
    if (fault == QLatin1String("missing"))
        QVERIFY(QFile::remove(LocalDialFirmware::localAccessoryFirmwareFolder() + QStringLiteral("/Dial/bin/01/dial.bin")));
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    // Cleared after show() and without a signal, so the upgrade notices it only by asking the port
    // for its current list.
    if (fault == QLatin1String("no id"))
        rig.port.devices[0].deviceId.clear();
    rig.port.hasStart = fault != QLatin1String("no function");
    rig.port.acceptUpgrade = fault != QLatin1String("refused");
    bool toastSeen = false;
    // Were a toast opened, this would see it and end it, so the test cannot hang.
    QTimer watch;
    connect(&watch, &QTimer::timeout, &rig.window, [&] {
        if (openToast(rig.window)) {
            toastSeen = true;
            emit rig.port.deviceUpgradeError(1);
        }
    });
    // The timer can fire only while an event loop runs inside the upgrade call, as a waiting toast
    // would make it do. If the call returns directly, toastSeen stays false.
    watch.start(10);
    rig.window.localDialFirmware().tryLocalDialFirmwareUpdate(kDial, QStringLiteral("1.0.0"));
    QVERIFY(!toastSeen);
    QVERIFY(!openToast(rig.window));
    QVERIFY(!rig.window.localDialFirmware().isLocalDialUpgradeRunning());
    QVERIFY(rig.window.localDialFirmware().localDialUpgradeFlashId().isEmpty());
    // The gate is shared by the whole process, so a failed start that kept it would leave it
    // active for the tests that follow.
    QVERIFY(!OtaActivityGate::instance()->isActive());
}

void tst_MainWindowAccessories::firmwareOnlyFromTheFirmwareFolder()
{
    writeDialFirmware(QStringLiteral("1.0.0"), "INSIDE");
    const QString outside = m_home.filePath(QStringLiteral("outside.bin"));
    QFile file(outside);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("OUTSIDE");
    file.close();
    const QString folder = LocalDialFirmware::localAccessoryFirmwareFolder();
    // The link has a name inside the firmware folder but leads to a file outside, so the path has
    // to be resolved before it is judged.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/Dial/bin/01/link.bin")));
    // No accessory is shown and onStart is not set: OnDialSendUpdateBin() needs neither a current
    // device nor a report to come back.
    Rig rig;
    QVERIFY(!rig.window.localDialFirmware().OnDialSendUpdateBin(outside, kDial));
    // This path starts with the firmware folder and then climbs out of it; a plain comparison of
    // the beginning would let it through.
    QVERIFY(!rig.window.localDialFirmware().OnDialSendUpdateBin(folder + QStringLiteral("/../../outside.bin"), kDial));
    QVERIFY(!rig.window.localDialFirmware().OnDialSendUpdateBin(folder + QStringLiteral("/Dial/bin/01/link.bin"), kDial));
    // The file is acceptable here, but without a flash id there is no accessory to send it to.
    QVERIFY(!rig.window.localDialFirmware().OnDialSendUpdateBin(folder + QStringLiteral("/Dial/bin/01/dial.bin"), QString()));
    QVERIFY(rig.port.upgrades.isEmpty());
    QVERIFY(rig.window.localDialFirmware().OnDialSendUpdateBin(folder + QStringLiteral("/Dial/bin/01/dial.bin"), kDial));
    QCOMPARE(rig.port.upgrades.size(), 1);
    // The bytes that arrive are those of the file inside the folder, and the refused calls before
    // it sent nothing.
    QCOMPARE(rig.port.upgrades.first().second, QByteArray("INSIDE"));
}

void tst_MainWindowAccessories::successNeedsTheAccessorysOwnReport()
{
    writeDialFirmware(QStringLiteral("1.0.10"));
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    // Filled in while the toast waits and compared after the call returns, because a QVERIFY that
    // fails inside the lambda leaves only the lambda.
    QString afterOtherSuccess, afterEarlyReboot, afterSuccess, afterReboot;
    int progress = -1;
    bool gateHeld = false, closeRefused = false;
    QSignalSpy keys(&rig.window.accessoryLink(), &AccessoryLink::sigDialKeyEvent);
    rig.port.onStart = [&] {
        // The toast is not open yet while onStart runs. The zero timer fires from the toast's own
        // event loop, when openToast() can find it.
        QTimer::singleShot(0, &rig.port, [&] {
            DialogToast *toast = openToast(rig.window);
            QVERIFY(toast);
            gateHeld = OtaActivityGate::instance()->isActive();
            // close() returns false when the widget refuses, so the user cannot dismiss a running
            // upgrade.
            closeRefused = !toast->close();
            emit rig.port.deviceUpgradeProgress(40);
            progress = toast->progress();
            // Keys of the dial still reach dispatch: only the accessory OTA holds them back.
            emit rig.port.dialKeyPressed(kDial, 1, 1);
            // A success report from the key must not end the dial's upgrade.
            emit rig.port.deviceUpgradeSuccess(kKey);
            afterOtherSuccess = toast->description();
            // A reboot report counts only after the dial's own success; sent this early, it must
            // not complete anything.
            emit rig.port.deviceReboot();
            afterEarlyReboot = toast->description();
            // A second trigger while the upgrade runs starts nothing.
            rig.window.localDialFirmware().tryLocalDialFirmwareUpdate(kDial, QStringLiteral("1.0.0"));
            emit rig.port.deviceUpgradeSuccess(kDial);
            afterSuccess = toast->description();
            // Now the success has been seen, so the same signal finishes the upgrade and lets the
            // blocked call return.
            emit rig.port.deviceReboot();
            afterReboot = toast->description();
        });
    };
    rig.window.localDialFirmware().tryLocalDialFirmwareUpdate(kDial, QStringLiteral("1.0.9"));

    QVERIFY(gateHeld);
    QVERIFY(closeRefused);
    QCOMPARE(progress, 40);
    QCOMPARE(keys.size(), 1);
    // Still one upgrade: the trigger from inside the lambda was turned away although 1.0.10 is
    // newer than its 1.0.0.
    QCOMPARE(rig.port.upgrades.size(), 1);
    const QString success = QStringLiteral("固件升级成功！");
    QVERIFY(afterOtherSuccess != success);
    QVERIFY(afterEarlyReboot != success);
    QCOMPARE(afterSuccess, QStringLiteral("重启中，请等待"));
    // The reboot request uses the device id, while the stored version is cleared under the flash
    // id.
    QCOMPARE(rig.port.reboots, QStringList{QStringLiteral("id-%1:500").arg(kDial)});
    QCOMPARE(rig.port.clearedVersions, QStringList{kDial});
    QCOMPARE(afterReboot, success);
    QVERIFY(!rig.window.localDialFirmware().isLocalDialUpgradeRunning());
    // The gate may be released a little later through the event loop, so this check waits, whereas
    // the running flag must be clear at once.
    QTRY_VERIFY(!OtaActivityGate::instance()->isActive());
}

void tst_MainWindowAccessories::disconnectEndsTheUpgrade_data()
{
    QTest::addColumn<bool>("succeededFirst");
    QTest::addColumn<bool>("rebootFunction");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("result");
    // The same disconnect means cancelled before a success report and completed after it, because
    // a rebooting accessory drops its connection.
    QTest::newRow("during the upgrade") << false << true << QStringLiteral("设备已断开连接，升级已取消。")
                                        << int(QDialog::Rejected);
    QTest::newRow("rebooting after success") << true << true << QStringLiteral("固件升级成功！") << int(QDialog::Accepted);
    // Without a reboot request nothing more can come: the success ends the toast.
    QTest::newRow("success, no reboot function") << true << false << QStringLiteral("固件升级成功！")
                                                 << int(QDialog::Accepted);
}

void tst_MainWindowAccessories::disconnectEndsTheUpgrade()
{
    QFETCH(bool, succeededFirst);
    QFETCH(bool, rebootFunction);
    QFETCH(QString, text);
    QFETCH(int, result);
    writeDialFirmware(QStringLiteral("1.0.10"));
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    rig.port.hasReboot = rebootFunction;
    QString shown;
    // Stays -1 if the toast never finishes, which is neither of the two dialog results.
    int ended = -1;
    rig.port.onStart = [&] {
        QTimer::singleShot(0, &rig.port, [&] {
            DialogToast *toast = openToast(rig.window);
            QVERIFY(toast);
            connect(toast, &QDialog::finished, &rig.port, [&](int code) { ended = code; });
            if (succeededFirst)
                emit rig.port.deviceUpgradeSuccess(kDial);
            // In the row without a reboot function no disconnect is sent, so the success report
            // alone has to end the toast.
            if (rebootFunction) {
                // Takes the dial's record out of the list altogether, unlike the unplug test,
                // which keeps an inactive one.
                const DialDeviceInfo info = rig.port.devices.takeFirst();
                emit rig.port.signalDeviceDisconnected(kDial, info);
            }
            // Read inside the handler, before the blocked call returns and the toast may be gone.
            shown = toast->description();
        });
    };
    rig.window.localDialFirmware().tryLocalDialFirmwareUpdate(kDial, QStringLiteral("1.0.9"));
    QCOMPARE(shown, text);
    QCOMPARE(ended, result);
    QVERIFY(!rig.window.localDialFirmware().isLocalDialUpgradeRunning());
}

void tst_MainWindowAccessories::errorEndsTheUpgrade()
{
    writeDialFirmware(QStringLiteral("1.0.10"));
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    QString shown;
    int ended = -1;
    rig.port.onStart = [&] {
        QTimer::singleShot(0, &rig.port, [&] {
            DialogToast *toast = openToast(rig.window);
            connect(toast, &QDialog::finished, &rig.port, [&](int code) { ended = code; });
            // The error report names no accessory: any error ends the open toast.
            emit rig.port.deviceUpgradeError(42);
            shown = toast->description();
        });
    };
    rig.window.localDialFirmware().tryLocalDialFirmwareUpdate(kDial, QStringLiteral("1.0.9"));
    // The code from the report ends up in the text, so 42 here must read "error: 42".
    QCOMPARE(shown, QStringLiteral("升级失败 error: 42"));
    QCOMPARE(ended, int(QDialog::Rejected));
    // Nothing is remembered: the next report starts the same upgrade again.
    rig.port.onStart = [&] { QTimer::singleShot(0, &rig.port, [&] { emit rig.port.deviceUpgradeError(1); }); };
    // The version report alone starts the upgrade, and the emit returns once the second toast has
    // ended. The failed 1.0.10 is offered again, which makes two recorded upgrades.
    emit rig.port.deviceFirmwareVersionReceived(kDial, QStringLiteral("1.0.9"), 2);
    QCOMPARE(rig.port.upgrades.size(), 2);
}

void tst_MainWindowAccessories::otherAccessoryUpgradeOffersTheShippedVersion()
{
    const QString folder = DataPaths::dataRoot() + QStringLiteral("defProfile/bin/");
    QVERIFY(QDir().mkpath(folder));
    QFile version(folder + QStringLiteral("binversion"));
    QVERIFY(version.open(QIODevice::WriteOnly));
    version.write("4.5.6\n");
    version.close();
    Rig rig;
    QString offered;
    // The upgrade manager's dialog runs until it closes; note what it offers and close it.
    QTimer::singleShot(0, &rig.window, [&] {
        QTRY_VERIFY_WITH_TIMEOUT(rig.window.accessoryOta().manager()->dialog(), 10000);
        FirmwareUpdateDialog *dialog = rig.window.accessoryOta().manager()->dialog();
        // Both values are copied before close(), after which the dialog may no longer exist.
        offered = dialog->deviceName() + QLatin1Char('@') + dialog->newVersion();
        dialog->close();
    });
    rig.window.localDialFirmware().onKevraDeviceUpdateFirmwareToast(QStringLiteral("KevraRing"));
    QCOMPARE(offered, QStringLiteral("KevraRing@4.5.6"));
    QVERIFY(!rig.window.accessoryOta().manager()->isDialogAlive());
}

void tst_MainWindowAccessories::rawMessagesBecomeTheBridgesReports()
{
    Rig rig;
    rig.show(kDial, QStringLiteral("Dial"));
    QSignalSpy keys(&rig.window.accessoryLink(), &AccessoryLink::sigDialKeyEvent);
    QSignalSpy battery(&rig.port, &DialDevicePort::deviceBatteryUpdated);
    emit rig.port.signalRawDeviceMessage(kDial, QStringLiteral(R"({"type":"deviceKeyEvent","index":2,"status":1})"));
    // An index of 2.5 is not a whole number, so the message is dropped rather than rounded; the
    // key spy must stay at one.
    emit rig.port.signalRawDeviceMessage(kDial, QStringLiteral(R"({"type":"deviceKeyEvent","index":2.5,"status":1})"));
    emit rig.port.signalRawDeviceMessage(kDial, QStringLiteral(R"({"type":"deviceBattery","battery":55,"charging":1})"));
    QCOMPARE(keys.count(), 1);
    QCOMPARE(keys.first(), (QList<QVariant>{kDial, 2, 1}));
    QCOMPARE(battery.count(), 1);
    // The number 1 in the message arrives as the bool true in the last argument, the charging
    // state.
    QCOMPARE(battery.first(), (QList<QVariant>{kDial, 55, true, true}));
    QVERIFY(rig.window.accessoryOta().manager());
    QVERIFY(!rig.window.accessoryOta().isBusy());
}

void tst_MainWindowAccessories::accessoriesAreOnlineByTheirRecord_data()
{
    QTest::addColumn<QString>("model");
    QTest::newRow("talk") << QStringLiteral("NQ704");
    QTest::newRow("ring") << QStringLiteral("NQ703");
    QTest::newRow("key") << QStringLiteral("NQ705");
    QTest::newRow("small dial") << QStringLiteral("Q150N");
}

void tst_MainWindowAccessories::accessoriesAreOnlineByTheirRecord()
{
    QFETCH(QString, model);
    // An id of its own for each model, none of them in Rig's list, so the accessory starts without
    // a record.
    const QString flashId = QStringLiteral("online-") + model;
    Rig rig;
    rig.show(flashId, model);
    // Being known to DeviceManager is not enough: without a record from the port the accessory is
    // offline.
    QVERIFY(!rig.window.deviceList().isDeviceOnline(flashId));
    rig.port.devices.append(accessory(flashId, 1));
    emit rig.port.signalDeviceConnected(flashId, rig.port.devices.last());
    QVERIFY(rig.window.deviceList().isDeviceOnline(flashId));
    // The record stays in the list and only turns inactive, so the online state has to follow the
    // flag and not the mere presence of a record.
    rig.port.devices.last().isActive = false;
    emit rig.port.signalDeviceUpdated(flashId, rig.port.devices.last());
    QVERIFY(!rig.window.deviceList().isDeviceOnline(flashId));
}

// Supplies main() with the application object that the widgets and qApp in initTestCase() need.
// The moc file is included after it because the Q_OBJECT class is declared in a source file and
// not in a header.
QTEST_MAIN(tst_MainWindowAccessories)
#include "tst_mainwindowaccessories.moc"
