/*
 * Drives TikoraDeviceManager through whole set-ups: a Bluetooth search, the network guide, the
 * Wi-Fi form, and the LAN announcement that completes the hand-off. The clocks are played by the
 * simulated plug-in on the Bluetooth side and by ClockSimulator on loopback addresses on the LAN
 * side, where it listens on port 80, so the machine must allow that bind. Each test builds its own
 * manager, but the plug-in object, the DeviceManager registry and the recorded log lines are
 * shared by the whole process. Some dialogs block in their own event loop, so a test arms a
 * ModalDriver before the call that opens one. Broadcasts are repeated inside a wait until the
 * manager reacts, so one lost datagram does not fail a test.
 */
#include "bledevicemanager.h"
#include "clocksimulator.h"
#include "devicewatchermanager.h"
#include "tikoradevicemanager.h"

#include "bluetoothnodevicefounddlg.h"
#include "deviceofflinedlg.h"
#include "onboardingtesthelpers.h"
#include "deviceconnectingdlg.h"
#include "devicelistdialog.h"
#include "devicenetworkguidedlg.h"
#include "guidedialogs.h"
#include "tikoraloadingdialog.h"
#include "wificonfigdlg.h"

#include <devicecontroller.h>
#include <devicemanager.h>
#include <translatorresources.h>
#include <wifichecker.h>

#include <QApplication>
#include <QDir>
#include <QPluginLoader>
#include <QTranslator>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScopeGuard>
#include <QTimer>
#include <QUrlQuery>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// The onboarding manager as the program makes it: the simulated Bluetooth LE plug-in found in the
// frameworks folder next to the test, the real LAN watcher on the clocks' broadcast port.
class tst_TikoraDeviceManager : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase once, then init before each test function and each of its data
    // rows. A slot whose name ends in _data only supplies the rows of the test it is named after.
    void initTestCase();
    void init();
    void searchListsEachClockOnce();
    void pendingClockOnlineCompletesTheHandOff();
    void registeredClocksAreAskedToSwitchBluetoothOff();
    void blockingConditionsShowTheirGuide_data();
    void blockingConditionsShowTheirGuide();
    void emptySearchOffersARescan();
    void firstSetUpOverBluetooth();
    void clockAlreadyOnTheLanIsAnnouncedWithoutConnecting();
    void lanReset_data();
    void lanReset();
    void lanResetCanBeTriedAgain_data();
    void lanResetCanBeTriedAgain();
    void sendFailureLeavesThePasswordAlone_data();
    void sendFailureLeavesThePasswordAlone();
    void cancelledResetSendsNothingLater();
    void offlineClockIsReconfiguredOverBluetooth_data();
    void offlineClockIsReconfiguredOverBluetooth();
    void faqLinkFollowsTheInterfaceLanguage_data();
    void faqLinkFollowsTheInterfaceLanguage();
    void doubleConnectLeavesOneBusyBox();
    void unansweredConnectEndsTheBusyBox();

private:
    // The defaults describe a computer on which nothing blocks the search, so a test passes only
    // the condition it wants to break.
    void readyController(DeviceController &controller, int bluetooth = 3, bool hasWifi = true, bool wifiOn = true);
    // Serves as the config folder of DeviceManager. As a member it lasts for all tests of the
    // object, and the folder is removed with it.
    QTemporaryDir m_config;
    // The plug-in's root object. Qt gives every loader of the same library file the same instance,
    // so what the tests set or read here reaches the object the manager works with, as long as
    // both load the same file.
    QObject *plugin()
    {
        // Static, so the library is loaded on the first call only. instance() returns null when
        // loading fails, and init() checks for that before a test uses the result.
        static QPluginLoader loader(QStringLiteral(SIMULATED_ZQBLE_DIR "/") + BleDeviceManager::pluginFileName());
        return loader.instance();
    }
    // What the plug-in was asked to do, oldest first, as texts such as "start" or
    // "connectToDevice:a4c138000021". The address keeps the spelling it was passed in, so a check
    // must use that same spelling.
    QStringList calls() { return plugin()->property("calls").toStringList(); }
    void discover(const QString &addr, const QString &name)
    {
        // Called by name, so the test needs no header of the plug-in. The argument types must
        // match the method exactly: on a mismatch invokeMethod only warns and returns false, and
        // no clock would be found. Callers read foundDevices() right afterwards, so they count on
        // the call running at once in this thread.
        QMetaObject::invokeMethod(plugin(), "discover", Q_ARG(QString, addr), Q_ARG(QString, name), Q_ARG(int, -1));
    }
};

void tst_TikoraDeviceManager::initTestCase()
{
    // The registry: one clock by serial (no MAC yet), one by a MAC written with colons.
    QFile file(m_config.filePath(QStringLiteral("device_source.json")));
    // QFile writes through a buffer, so the file is closed below before DeviceManager reads it.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"Devices":[{"UUID":"WM415PAIRED000001","Name":"Paired","Model":"WM415","Type":"WM415"},)"
               R"({"UUID":"OTHER","Name":"ByMac","Model":"WM415","Type":"WM415","MacAddress":"0A:0B:0C:0D:0E:02"}]})");
    file.close();
    // The folder is set before the instance is first used here, and init() comes last.
    // QTemporaryDir::path() has no slash at its end, hence the one added.
    QVERIFY(DeviceManager::setInstanceConfigFolder(m_config.path() + QLatin1Char('/')));
    DeviceManager::instance().init();
}

// Brings the shared plug-in back to a known state. The property connectAnswers is not among those
// reset, so a test that turns it off has to turn it on again itself.
void tst_TikoraDeviceManager::init()
{
    // A failure here makes Qt Test skip the test function, so no test runs on a null plug-in.
    QVERIFY(plugin());
    QMetaObject::invokeMethod(plugin(), "clearRecord");
    // With an empty script a test reports its clocks through discover(). A test that wants them
    // reported by the search itself fills the script before starting it.
    plugin()->setProperty("scanScript", QVariantList());
    // emptySearchOffersARescan sets this to true to get a search that ends without a result.
    plugin()->setProperty("scanFinishes", false);
}

namespace {

// Runs `action` on the first modal window of type T that opens, from inside its own event loop.
template <typename T>
class ModalDriver : public QObject
{
public:
    // Polling starts at once, so the driver must exist before the call that opens the dialog: a
    // blocking dialog does not return to the test, but its event loop still fires this timer. The
    // driver must also live until then, since its destruction ends the polling. The connection is
    // to a lambda, so the template gets by without Q_OBJECT, which moc does not support on
    // templates.
    explicit ModalDriver(std::function<void(T *)> action) : m_action(std::move(action))
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            // Only the active modal window is looked at. Another type of dialog, or one not yet
            // visible, leaves the timer running for the next try 20 ms later.
            auto *modal = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!modal || !modal->isVisible())
                return;
            // Stopped before the action, because the action may open another dialog with its own
            // event loop, in which a further tick would run the action a second time.
            m_poll.stop();
            ++m_seen;
            m_action(modal);
        });
        m_poll.start(20);
    }
    // 0 or 1, because the timer is started only in the constructor and stops at the first match. A
    // test that expects two dialogs needs two drivers.
    int seen() const { return m_seen; }

private:
    QTimer m_poll;
    std::function<void(T *)> m_action;
    int m_seen = 0;
};

// The reset of the clock with this serial as the device page starts it, its guide passed with
// one network found: the form it opens.
WifiConfigDlg *openResetForm(TikoraDeviceManager &manager, const QString &sn, const QString &ssid)
{
    // Armed before the reset is started below. It stands in for the scan of the guide: it hands
    // over a result with the single network and then accepts the dialog.
    ModalDriver<DeviceNetworkGuideDlg> guide([ssid](DeviceNetworkGuideDlg *dialog) {
        WifiScanResult result;
        result.availableSsids = {ssid};
        emit dialog->wifiConfigRequested(result);
        dialog->accept();
    });
    // Returns once the guide is closed, so the driver has done its work by the time it goes out of
    // scope and the form can be fetched on the next line.
    manager.showDeviceNetworkGuideDlgForReset(sn);
    // Null when no form was opened, which callers check before using it.
    return manager.wifiConfigDialog();
}

// Every log line of the test, for the rule that the password never reaches one.
QStringList g_logLines;
// The handler that was in force before recordLog. It is also what the tests put back when they
// stop recording.
QtMessageHandler g_previousHandler = nullptr;
void recordLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The bare message, before any log pattern is applied. Lines pile up across tests, so a test
    // clears the list before it starts recording.
    g_logLines << message;
    // Passing the message on keeps it in the test's normal output while it is recorded.
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

}  // namespace

// Replaces everything the controller would ask of the computer with fixed answers, so the result
// does not depend on the adapter or Wi-Fi of the machine that runs the test. Call it before the
// controller is given to the manager.
void tst_TikoraDeviceManager::readyController(DeviceController &controller, int bluetooth, bool hasWifi, bool wifiOn)
{
    // The code 1 makes the probe return no value, 2 reports an adapter that is switched off, and
    // any other number, such as the default 3, reports a usable one.
    controller.setHostProbe([bluetooth]() -> std::optional<QBluetoothLocalDevice::HostMode> {
        if (bluetooth == 1)
            return std::nullopt;
        return bluetooth == 2 ? QBluetoothLocalDevice::HostPoweredOff : QBluetoothLocalDevice::HostConnectable;
    });
    // Reports success without starting anything, so no system settings window opens during a test.
    controller.setLauncher([](const QString &, const QStringList &) { return true; });
    // The old checker is deleted before its pointer is overwritten. The new one gets the
    // controller as its parent and goes with it.
    delete controller.m_wifiChecker;
    // The flags are captured by value because the checker is asked long after this function has
    // returned.
    controller.m_wifiChecker = new WifiChecker([=] { return WifiChecker::Status{hasWifi, wifiOn}; }, &controller);
    // Returns 0 without running the command.
    controller.m_wifiChecker->setSystemRunner([](const QByteArray &) { return 0; });
}

// Three reports from two addresses must give two entries, and a second search must not carry over
// what the first one found.
void tst_TikoraDeviceManager::searchListsEachClockOnce()
{
    TikoraDeviceManager manager(nullptr, nullptr);
    DeviceController controller;
    readyController(controller);
    manager.setDeviceController(&controller);
    manager.checkBluetoothAndShowWifiGuide();
    discover("aa0000000001", "Tavelo WM415 A");
    discover("aa0000000001", "Tavelo WM415 A");
    // A clock without a name is still listed; the empty name is replaced by the placeholder text
    // checked below.
    discover("aa0000000002", "");
    const QList<QVariant> found = manager.foundDevices();
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(1).toMap().value("name").toString(), QStringLiteral("未知设备"));
    // During the search the sn of an entry holds the Bluetooth address, not the serial from the
    // LAN announcement.
    QCOMPARE(found.at(1).toMap().value("sn").toString(), QStringLiteral("aa0000000002"));
    // The first clock closed the search window and opened the list, which shows both.
    QTRY_VERIFY(!manager.scanGuideDialog());
    // Checked without waiting, because the list is already open by the time the search window is
    // gone.
    QVERIFY(manager.deviceListDialog() && manager.deviceListDialog()->isVisible());
    // A new search starts from an empty list, and closes the old one.
    manager.checkBluetoothAndShowWifiGuide();
    QVERIFY(manager.foundDevices().isEmpty());
    // Polled, because the old list may go only when the event loop gets to delete it, while the
    // found devices are empty at once.
    QTRY_VERIFY(!manager.deviceListDialog());
    // Ends the second search, which would otherwise leave its window open at the end of the test.
    manager.scanGuideDialog()->close();
}

// A clock reached over Bluetooth becomes the pending one, and its first announcement on the LAN
// completes the set-up. Completion means one deviceTikoraConnected, then the state update, the
// Bluetooth link removed and the pending address cleared.
void tst_TikoraDeviceManager::pendingClockOnlineCompletesTheHandOff()
{
    TikoraDeviceManager manager(nullptr, nullptr);
    QSignalSpy started(manager.deviceWatcher(), &DeviceWatcherManager::watchingStatusChanged);
    // The watcher needs a moment to start. Datagrams sent before it listens would be lost.
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    QSignalSpy connected(&manager, &TikoraDeviceManager::deviceTikoraConnected);
    QSignalSpy state(&manager, &TikoraDeviceManager::deviceTikoraUpdateState);
    // Two spies cannot tell which of two signals came first, so both are also written into one
    // list.
    QStringList order;
    connect(&manager, &TikoraDeviceManager::deviceTikoraConnected, this, [&] { order << "connected"; });
    connect(&manager, &TikoraDeviceManager::deviceTikoraUpdateState, this, [&] { order << "state"; });

    // A clock that comes online with nothing pending is only reported.
    const QHostAddress hall(QStringLiteral("127.0.0.8"));
    QVERIFY(QTest::qWaitFor([&] {
        // This MAC is written with colons, the same sign that separates the fields, so the
        // datagram splits into eight pieces instead of three. It must be reported all the same.
        ClockSimulator::broadcastFrom(hall, "Hall:11:22:33:44:55:66:WM415HALL00000001");
        return !state.isEmpty();
    }, 20000));
    QCOMPARE(connected.size(), 0);

    // The clock connected over Bluetooth (its address written as the user might) comes online;
    // the user left the network guide, which keeps the address pending.
    ModalDriver<DeviceNetworkGuideDlg> guide([](DeviceNetworkGuideDlg *dialog) { dialog->reject(); });
    // Talks to the Bluetooth manager directly, so this test needs neither a controller nor the
    // device list.
    manager.bleDeviceManager()->startScan();
    discover("AA:BB:CC:DD:EE:FF", "Tavelo WM415 Desk");
    manager.bleDeviceManager()->connectToDevice("AA:BB:CC:DD:EE:FF");
    // The guide opens after the connect has been answered, so its appearance is waited for. The
    // driver then rejects it.
    QTRY_COMPARE(guide.seen(), 1);
    // The pending address keeps the spelling it was connected with. Only comparisons and signals
    // use the normalized form.
    QCOMPARE(manager.connectedDeviceMac(), QStringLiteral("AA:BB:CC:DD:EE:FF"));
    // Drops the state entries that the first clock left, which would otherwise stand in front of
    // the ones compared below.
    order.clear();
    const QHostAddress desk(QStringLiteral("127.0.0.7"));
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(desk, "Desk:AA-BB-CC-DD-EE-FF:WM415DESK00000001");
        return !connected.isEmpty();
    }, 20000));
    // Exactly one, although the datagram may have been sent several times: with the pending
    // address cleared, a repeat is an ordinary state update.
    QCOMPARE(connected.size(), 1);
    // One address in three spellings: AA:BB:CC:DD:EE:FF over Bluetooth, AA-BB-CC-DD-EE-FF in the
    // datagram, and aabbccddeeff in the signal. The match works only because both sides are
    // normalized first.
    QCOMPARE(connected.first().at(0).toString(), QStringLiteral("aabbccddeeff"));
    QCOMPARE(connected.first().at(1).toString(), QStringLiteral("WM415DESK00000001"));
    // Only the first two entries count, since further broadcasts may add more state updates.
    QCOMPARE(order.mid(0, 2), (QStringList{"connected", "state"}));
    // The link is removed under the spelling it was opened with.
    QVERIFY(calls().contains(QStringLiteral("removeDevice:AA:BB:CC:DD:EE:FF")));
    QVERIFY(manager.connectedDeviceMac().isEmpty());
    QVERIFY(manager.isDeviceOnlineBySn(QStringLiteral("WM415DESK00000001")));
    QCOMPARE(manager.nameDeviceTikoraBySn(QStringLiteral("WM415DESK00000001")), QStringLiteral("Desk"));
}

// The request goes only to clocks found in the registry that initTestCase wrote, and not more
// often than the interval allows, however many announcements arrive.
void tst_TikoraDeviceManager::registeredClocksAreAskedToSwitchBluetoothOff()
{
    // Three clocks announce Bluetooth on: registered by serial, registered by MAC, unknown.
    struct Clock
    {
        QString host;
        QByteArray datagram;
        QString mac;
    };
    // A fourth field of "true" in the datagram says that Bluetooth is on. The spelling of the MAC
    // differs from clock to clock, while mac holds the normalized form that the manager reports.
    const QList<Clock> clocks{
        {QStringLiteral("127.0.0.11"), "Paired:0A-0B-0C-0D-0E-01:WM415PAIRED000001:true", QStringLiteral("0a0b0c0d0e01")},
        {QStringLiteral("127.0.0.12"), "ByMac:0a0b0c0d0e02:WM415BYMAC0000002:true", QStringLiteral("0a0b0c0d0e02")},
        {QStringLiteral("127.0.0.13"), "Stranger:0A0B0C0D0E03:WM415STRANGER0003:true", QStringLiteral("0a0b0c0d0e03")},
    };
    // Held by pointer, so the simulators stay where they are while the vector grows.
    std::vector<std::unique_ptr<ClockSimulator>> simulators;
    for (const Clock &clock : clocks) {
        simulators.push_back(std::make_unique<ClockSimulator>());
        // Each clock has a loopback address of its own, so all of them can listen on the same
        // port.
        QVERIFY(simulators.back()->listen(QHostAddress(clock.host), 80));
        simulators.back()->setAnswer("POST /setBluetooth", 200, R"({"code":0})");
    }
    const auto requests = [&](int i) { return simulators[i]->requests().size(); };

    TikoraDeviceManager manager(nullptr, nullptr);
    // When each clock was last asked outlives the manager: each run's time starts past the last run's.
    static qint64 start = 0;
    start += 1000000;
    qint64 now = start;
    // The manager reads its time from this variable, so six seconds pass in the test without any
    // waiting.
    manager.setClock([&now] { return now; });
    QSignalSpy still(manager.deviceWatcher(), &DeviceWatcherManager::bluetoothStillOn);
    // Announcements at 0, 3 and 6 s: requests at 0 and 6 s to each registered clock.
    for (const qint64 at : {0, 3000, 6000}) {
        now = start + at;
        for (const Clock &clock : clocks) {
            // Emptied for each clock, so that the announcement waited for belongs to this round
            // and not to an earlier one.
            still.clear();
            QVERIFY(QTest::qWaitFor([&] {
                ClockSimulator::broadcastFrom(QHostAddress(clock.host), clock.datagram);
                for (const QList<QVariant> &args : still) {
                    // A late report about another clock does not end the wait.
                    if (args.first().value<DeviceTikoraInfo>().mac == clock.mac)
                        return true;
                }
                return false;
            }, 20000));
        }
        // At 0 the count is 1; at 3000 it is still 1, because the last request is too recent; at
        // 6000 it is 2. Datagrams repeated within one round share the same time and so bring no
        // further request.
        const int expected = at < 6000 ? 1 : 2;
        QTRY_COMPARE(requests(0), expected);
        QTRY_COMPARE(requests(1), expected);
    }
    // The unknown clock announced itself in all three rounds and has still received nothing.
    QCOMPARE(requests(2), 0);
    const ClockSimulator::Request request = simulators[0]->requests().first();
    QCOMPARE(request.path, QStringLiteral("/setBluetooth"));
    QCOMPARE(QJsonDocument::fromJson(request.body).object(), (QJsonObject{{"enable", false}}));
    // The clock registered by serial got its MAC stored.
    bool stored = false;
    // The datagram gave 0A-0B-0C-0D-0E-01, and the registry must now hold the normalized
    // 0a0b0c0d0e01.
    for (const DeviceInfo &entry : DeviceManager::instance().deviceInfosList())
        stored = stored || (entry.uuid == QStringLiteral("WM415PAIRED000001") && entry.macAddress == clocks[0].mac);
    QVERIFY(stored);
}

void tst_TikoraDeviceManager::blockingConditionsShowTheirGuide_data()
{
    // The numbers 1 to 3 are the codes of readyController; 0 means that the manager gets no
    // controller at all.
    QTest::addColumn<int>("bluetooth");
    QTest::addColumn<bool>("hasWifi");
    QTest::addColumn<bool>("wifiOn");
    QTest::addColumn<QByteArray>("guide");
    QTest::newRow("status 1") << 1 << true << true << QByteArray("Bluetooth_Scan_FailedDlg");
    QTest::newRow("status 2") << 2 << true << true << QByteArray("BluetoothTikoraGuideDlg");
    // Both flags are false here, so the row also shows that missing hardware takes precedence over
    // Wi-Fi being switched off.
    QTest::newRow("no Wi-Fi hardware") << 3 << false << false << QByteArray("WIFI_NOT_GuideDlg");
    QTest::newRow("Wi-Fi off") << 3 << true << false << QByteArray("WifiGuideDlg");
    // Without a controller nothing can be checked, and the manager goes straight to the network
    // guide.
    QTest::newRow("no controller") << 0 << true << true << QByteArray("DeviceNetworkGuideDlg");
    QTest::newRow("everything ready: the search") << 3 << true << true << QByteArray("Device_ConnectingGuidDlg");
}

void tst_TikoraDeviceManager::blockingConditionsShowTheirGuide()
{
    QFETCH(int, bluetooth);
    QFETCH(bool, hasWifi);
    QFETCH(bool, wifiOn);
    QFETCH(QByteArray, guide);
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    DeviceController controller;
    readyController(controller, bluetooth, hasWifi, wifiOn);
    // For 0 the prepared controller is left unused, which gives the row without one.
    if (bluetooth)
        manager.setDeviceController(&controller);
    QByteArray shown;
    // The driver takes any QDialog, so a wrong guide is recorded by its class name instead of
    // blocking the test.
    ModalDriver<QDialog> closer([&](QDialog *dialog) {
        shown = dialog->metaObject()->className();
        QCOMPARE(dialog->parentWidget(), &window);
        dialog->reject();
    });
    manager.checkBluetoothAndShowWifiGuide();
    const bool searches = guide == "Device_ConnectingGuidDlg";
    // The guides block, so their name is known when the call above returns. The search window does
    // not block, so its name has to be waited for.
    if (searches)
        QTRY_COMPARE(shown, guide);
    QCOMPARE(shown, guide);
    // The plug-in may be asked to search only when nothing stands in the way.
    QCOMPARE(calls().contains(QStringLiteral("start")), searches);
}

void tst_TikoraDeviceManager::emptySearchOffersARescan()
{
    TikoraDeviceManager manager(nullptr, nullptr);
    DeviceController controller;
    readyController(controller);
    manager.setDeviceController(&controller);
    plugin()->setProperty("scanFinishes", true);
    // The first empty search offers a rescan; the second is left with the back arrow.
    int offered = 0;
    // A driver acts on one dialog only, so the answer replaces it for the second. The pointer is
    // declared before the answer, which captures it by reference.
    ModalDriver<Bluetooth_Not_device_FoundDlg> *driver = nullptr;
    // Declared with its full type because the lambda passes itself to the next driver, which auto
    // would not allow.
    std::function<void(Bluetooth_Not_device_FoundDlg *)> answer = [&](Bluetooth_Not_device_FoundDlg *dialog) {
        ++offered;
        if (offered == 1) {
            // The answer is running inside this driver's timer slot, so it must not be deleted on
            // the spot: that would destroy the function being executed.
            driver->deleteLater();
            // Armed before the rescan, because the second dialog may open before onRescanClicked()
            // returns.
            driver = new ModalDriver<Bluetooth_Not_device_FoundDlg>(answer);
            dialog->onRescanClicked();
        } else {
            dialog->onBackClicked();
        }
    };
    driver = new ModalDriver<Bluetooth_Not_device_FoundDlg>(answer);
    manager.checkBluetoothAndShowWifiGuide();
    QTRY_COMPARE(offered, 2);
    // One start for the first search and one for the rescan; going back starts none.
    QCOMPARE(calls().count(QStringLiteral("start")), 2);
    QTRY_VERIFY(!manager.scanGuideDialog());
    // This is the second driver. The first was left to deleteLater().
    delete driver;
}

// The whole first set-up in one run, including one step back from the progress window and a second
// password. Log lines are recorded from the start, so neither password can slip into a message
// unnoticed.
void tst_TikoraDeviceManager::firstSetUpOverBluetooth()
{
    g_logLines.clear();
    g_previousHandler = qInstallMessageHandler(recordLog);
    // Contains a semicolon, a space and an exclamation mark, to show that the password reaches the
    // clock unchanged.
    const QString password = QStringLiteral("pa;ss w0rd!");
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    QSignalSpy started(manager.deviceWatcher(), &DeviceWatcherManager::watchingStatusChanged);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    DeviceController controller;
    readyController(controller);
    manager.setDeviceController(&controller);
    QStringList order;
    connect(&manager, &TikoraDeviceManager::deviceTikoraConnected, this,
            [&](const QString &mac, const QString &sn) { order << "connected " + mac + " " + sn; });
    connect(&manager, &TikoraDeviceManager::deviceTikoraUpdateState, this,
            [&](const QString &mac, const QString &) { order << "state " + mac; });

    // The clock comes online on the LAN once it has taken the network over Bluetooth LE.
    const QHostAddress desk(QStringLiteral("127.0.0.21"));
    // The signal is looked up by its signature at run time, since the plug-in's class is not known
    // here. The text must be in normalized form, without spaces or argument names, or the index is
    // -1.
    const int wifiSignal = plugin()->metaObject()->indexOfSignal("wifiProvisioned(QString,QString,QString)");
    QVERIFY(wifiSignal >= 0);
    QSignalSpy wifi(plugin(), plugin()->metaObject()->method(wifiSignal));

    // This time the search itself reports the clock, so no discover() call is needed.
    plugin()->setProperty("scanScript",
                          QVariantList{QVariantMap{{"addr", "a4c138000021"}, {"name", "Tavelo WM415 Desk"}}});
    manager.checkBluetoothAndShowWifiGuide();
    QTRY_VERIFY(manager.deviceListDialog() && manager.deviceListDialog()->isVisible());

    // Picking the clock connects it; the network guide scans and hands its result to the form.
    ModalDriver<DeviceNetworkGuideDlg> guide([](DeviceNetworkGuideDlg *dialog) {
        WifiScanResult result;
        result.availableSsids = {QStringLiteral("HomeNet"), QStringLiteral("Net%2")};
        emit dialog->wifiConfigRequested(result);
        emit dialog->scanFinished();
        dialog->accept();
    });
    // Stands for the user's click on an entry of the list.
    emit manager.deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000021"),
                                                             QStringLiteral("Tavelo WM415 Desk"));
    QTRY_VERIFY(manager.wifiConfigDialog() && manager.wifiConfigDialog()->isVisible());
    QTRY_VERIFY(!manager.deviceListDialog());
    QCOMPARE(guide.seen(), 1);
    QVERIFY(calls().contains(QStringLiteral("connectToDevice:a4c138000021")));

    // Sent, then back from the progress: the form returns with its error and a second send goes.
    QQuickItem *form = manager.wifiConfigDialog()->quickWidget()->rootObject();
    QVERIFY(form);
    // Sets the fields as typing would. setProperty does not fail on a name the form lacks, it just
    // adds a dynamic property, so a renamed field shows up only as wrong data further down.
    form->setProperty("currentSsid", QStringLiteral("HomeNet"));
    form->setProperty("currentPassword", QStringLiteral("wrong-pass"));
    manager.wifiConfigDialog()->onConfirmClicked();
    QTRY_VERIFY(manager.connectingDialog() && manager.connectingDialog()->isVisible());
    // The form is hidden, not closed, so it can come back with its entries.
    QVERIFY(!manager.wifiConfigDialog()->isVisible());
    // Called by name, which works whatever the access level of the slot.
    QMetaObject::invokeMethod(manager.connectingDialog(), "onBackClicked");
    QTRY_VERIFY(manager.wifiConfigDialog()->isVisible());
    QVERIFY(form->property("wifiErrorVisible").toBool());
    // Going back to the form keeps the Bluetooth link and the pending address, which the second
    // send depends on.
    QCOMPARE(manager.connectedDeviceMac(), QStringLiteral("a4c138000021"));
    QVERIFY(!calls().contains(QStringLiteral("removeDevice:a4c138000021")));

    form->setProperty("currentPassword", password);
    manager.wifiConfigDialog()->onConfirmClicked();
    // One signal for the first password and one for the second, so the retry did reach the clock.
    QTRY_COMPARE(wifi.size(), 2);
    const QVariantList written = plugin()->property("written").toList();
    // Network name and password are joined by a colon, and the special characters are sent without
    // escaping.
    QCOMPARE(written.last().toByteArray(), QByteArray("wifi=HomeNet:pa;ss w0rd!"));
    QCOMPARE(wifi.last().at(1).toString(), QStringLiteral("HomeNet"));
    // Guarded pointers turn null when the dialogs are deleted, which is how their end is detected
    // below.
    QPointer<DeviceConnectingDlg> progress = manager.connectingDialog();
    QPointer<WifiConfigDlg> wifiForm = manager.wifiConfigDialog();
    QVERIFY(progress && progress->isVisible());

    order.clear();
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(desk, "Desk:A4-C1-38-00-00-21:WM415DESK00000021");
        return !order.isEmpty();
    }, 20000));
    // value() gives an empty text when the entry does not exist, so the comparison fails instead
    // of asserting.
    QCOMPARE(order.value(0), QStringLiteral("connected a4c138000021 WM415DESK00000021"));
    QCOMPARE(order.value(1), QStringLiteral("state a4c138000021"));
    QTRY_VERIFY(!progress);
    QTRY_VERIFY(!wifiForm);
    QVERIFY(calls().contains(QStringLiteral("removeDevice:a4c138000021")));
    QVERIFY(manager.connectedDeviceMac().isEmpty());

    // Put back before the lines are checked, so that the list cannot grow while it is being
    // walked.
    qInstallMessageHandler(g_previousHandler);
    for (const QString &line : std::as_const(g_logLines))
        QVERIFY2(!line.contains(password) && !line.contains(QStringLiteral("wrong")), qPrintable(line));
}

// The clock is announced on the LAN before the search starts. Picking it must then report it as
// connected straight away, using the serial from its LAN record, without touching Bluetooth.
void tst_TikoraDeviceManager::clockAlreadyOnTheLanIsAnnouncedWithoutConnecting()
{
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    QSignalSpy started(manager.deviceWatcher(), &DeviceWatcherManager::watchingStatusChanged);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    QSignalSpy connected(&manager, &TikoraDeviceManager::deviceTikoraConnected);
    const QHostAddress hall(QStringLiteral("127.0.0.22"));
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(hall, "Hall:A4-C1-38-00-00-22:WM415HALL00000022");
        // The known serial, not a signal, ends the wait: the pick below depends on this record.
        return manager.isDeviceOnlineBySn(QStringLiteral("WM415HALL00000022"));
    }, 20000));
    DeviceController controller;
    readyController(controller);
    manager.setDeviceController(&controller);
    manager.checkBluetoothAndShowWifiGuide();
    discover(QStringLiteral("a4c138000022"), QStringLiteral("Tavelo WM415 Hall"));
    QTRY_VERIFY(manager.deviceListDialog());
    emit manager.deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000022"), QStringLiteral("Hall"));
    // Checked without waiting, since the signal is sent while the pick is still being handled.
    QCOMPARE(connected.size(), 1);
    QCOMPARE(connected.first().at(1).toString(), QStringLiteral("WM415HALL00000022"));
    QVERIFY(!calls().contains(QStringLiteral("connectToDevice:a4c138000022")));
    QTRY_VERIFY(!manager.deviceListDialog());
    QVERIFY(manager.connectedDeviceMac().isEmpty());
}

// The settings are sent only when exactly one online record has the serial, and the progress
// window stays only when the clock accepts them.
void tst_TikoraDeviceManager::lanReset_data()
{
    QTest::addColumn<QList<QByteArray>>("announcements");  // "host|datagram"
    QTest::addColumn<int>("status");                       // the clock's answer; 0: none expected
    QTest::addColumn<bool>("sent");
    QTest::addColumn<bool>("progress");                     // the progress window stays
    const QByteArray clock = "127.0.0.31|Study:A4-C1-38-00-00-31:WM415STUDY0000031";
    QTest::newRow("clock online, 2xx") << QList<QByteArray>{clock} << 200 << true << true;
    // The simulator's body still says code 0, so the HTTP status alone must count as a refusal.
    QTest::newRow("clock refuses") << QList<QByteArray>{clock} << 500 << true << false;
    QTest::newRow("clock not on the LAN") << QList<QByteArray>{} << 0 << false << false;
    // Two MACs announce the same serial, so the manager cannot tell which clock is meant and sends
    // nothing.
    QTest::newRow("two records share the serial")
        << QList<QByteArray>{clock, "127.0.0.32|Twin:A4-C1-38-00-00-32:WM415STUDY0000031"} << 0 << false << false;
}

// Resets a known clock over the LAN. On success the clock has to disappear and return at another
// address before the set-up counts as complete; otherwise the form has to come back with the
// cause.
void tst_TikoraDeviceManager::lanReset()
{
    QFETCH(QList<QByteArray>, announcements);
    QFETCH(int, status);
    QFETCH(bool, sent);
    QFETCH(bool, progress);
    const QString sn = QStringLiteral("WM415STUDY0000031");
    ClockSimulator study;
    QVERIFY(study.listen(QHostAddress(QStringLiteral("127.0.0.31")), 80));
    // Rows that expect no request still get a working answer, so a request sent by mistake would
    // be counted below.
    study.setAnswer("POST /setWifiConfig", status ? status : 200, R"({"code":0})");
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    QSignalSpy started(manager.deviceWatcher(), &DeviceWatcherManager::watchingStatusChanged);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    QSignalSpy connected(&manager, &TikoraDeviceManager::deviceTikoraConnected);
    for (const QByteArray &announcement : announcements) {
        const QList<QByteArray> part = announcement.split('|');
        // From "Study:A4-C1-38-00-00-31:WM415STUDY0000031" the second field is taken, which
        // normalizes to a4c138000031. This works because the MACs of these rows use dashes.
        const QString mac = TikoraDeviceManager::normalizedMac(QString::fromLatin1(part[1].split(':')[1]));
        QVERIFY(QTest::qWaitFor([&] {
            ClockSimulator::broadcastFrom(QHostAddress(QString::fromLatin1(part[0])), part[1]);
            return manager.getDeviceInfoByMac(mac).online;
        }, 20000));
    }

    QVERIFY(openResetForm(manager, sn, QStringLiteral("Net%2")));
    QQuickItem *form = manager.wifiConfigDialog()->quickWidget()->rootObject();
    // Both entries contain a percent sign with a digit, which QString::arg() would treat as a
    // place to fill in. They must arrive in the JSON unchanged.
    form->setProperty("currentSsid", QStringLiteral("Net%2"));
    form->setProperty("currentPassword", QStringLiteral("p%1x-pass"));
    manager.wifiConfigDialog()->onConfirmClicked();
    // The reset lasts as long as its form: a second try goes the same way.
    QVERIFY(manager.isResetPending());
    if (sent) {
        QTRY_COMPARE(study.requests().size(), 1);
        const ClockSimulator::Request request = study.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/setWifiConfig"));
        QCOMPARE(QJsonDocument::fromJson(request.body).object(),
                 (QJsonObject{{"ssid", "Net%2"}, {"password", "p%1x-pass"}}));
    }
    if (progress) {
        QVERIFY(manager.connectingDialog() && manager.connectingDialog()->isVisible());
        // Gives the event loop time to handle the answer, so a completion triggered by the answer
        // alone would show up in the next check.
        QTest::qWait(200);
        // The answer alone completes nothing: the clock's record must change (it moved).
        QVERIFY(connected.isEmpty());
        // The clock drops off the LAN while it changes networks: the hand-off keeps waiting.
        QSignalSpy offline(manager.deviceWatcher(), &DeviceWatcherManager::deviceOffline);
        // The test has stopped broadcasting, so the watcher declares the clock offline by itself.
        QTRY_VERIFY_WITH_TIMEOUT(!offline.isEmpty(), 20000);
        QVERIFY(manager.connectingDialog() && manager.connectingDialog()->isVisible());
        QCOMPARE(manager.connectedDeviceMac(), QStringLiteral("a4c138000031"));
        QPointer<DeviceConnectingDlg> dialog = manager.connectingDialog();
        QVERIFY(QTest::qWaitFor([&] {
            ClockSimulator::broadcastFrom(QHostAddress(QStringLiteral("127.0.0.33")),
                                          "Study:A4-C1-38-00-00-31:WM415STUDY0000031");
            return !connected.isEmpty();
        }, 20000));
        QCOMPARE(connected.first().at(1).toString(), sn);
        QTRY_VERIFY(!dialog);
    } else {
        // Nothing taken shows as progress: the form is back with what failed, which is not the
        // password.
        QTRY_VERIFY(manager.wifiConfigDialog()->isVisible());
        QVERIFY(form->property("wifiErrorVisible").toBool());
        // The text that blames name and password would mislead here, since the clock has not
        // rejected them.
        QVERIFY(form->property("wifiErrorTip").toString() != QStringLiteral("Wi-Fi 信息有误，请核对名称和密码"));
        QTRY_VERIFY(!manager.connectingDialog());
        QCOMPARE(study.requests().size(), sent ? 1 : 0);
        // Closing the form ends the reset, as the check after the branches confirms. On the other
        // path the completed hand-off ends it.
        manager.wifiConfigDialog()->close();
    }
    QVERIFY(!manager.isResetPending());
}

void tst_TikoraDeviceManager::lanResetCanBeTriedAgain_data()
{
    QTest::addColumn<int>("status");        // the clock's first answer
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("told");      // what the form then says; empty: no error at all
    QTest::newRow("took them") << 200 << QByteArray(R"({"code":0})") << QString();
    // The text quotes the HTTP status, so a failed status counts before the body does.
    QTest::newRow("refused") << 500 << QByteArray(R"({"code":500})") << QStringLiteral("服务器应答出错(HTTP 500)");
    // The clock's refusal is worded as everywhere else: its code, and its message after it.
    QTest::newRow("said the password is wrong") << 200 << QByteArray(R"({"code":401,"message":"wrong password"})")
                                                << QStringLiteral("时钟拒绝了请求(代码 401):wrong password");
    QTest::newRow("refused by a code alone") << 200 << QByteArray(R"({"code":4001})")
                                             << QStringLiteral("时钟拒绝了请求(代码 4001)");
}

// Confirm, back from the progress (or the form shown again by a refusal), Confirm again: both
// tries go to the clock over the LAN, and the form blames the password only when the clock did.
void tst_TikoraDeviceManager::lanResetCanBeTriedAgain()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, told);
    const QString sn = QStringLiteral("WM415STUDY0000031");
    ClockSimulator study;
    QVERIFY(study.listen(QHostAddress(QStringLiteral("127.0.0.31")), 80));
    study.setAnswer("POST /setWifiConfig", status, body);
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    QSignalSpy started(manager.deviceWatcher(), &DeviceWatcherManager::watchingStatusChanged);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    const QString mac = QStringLiteral("a4c138000031");
    // The reset looks the clock up by its serial among the online records, so it has to be online
    // first.
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(QHostAddress(QStringLiteral("127.0.0.31")), "Study:A4-C1-38-00-00-31:WM415STUDY0000031");
        return manager.getDeviceInfoByMac(mac).online;
    }, 20000));
    g_logLines.clear();
    g_previousHandler = qInstallMessageHandler(recordLog);
    // A failed check returns from the function, so the guard makes sure that the earlier handler
    // is put back on every way out.
    auto restore = qScopeGuard([] { qInstallMessageHandler(g_previousHandler); });

    QPointer<WifiConfigDlg> dialog = openResetForm(manager, sn, QStringLiteral("Home"));
    QVERIFY(dialog);
    QQuickItem *form = dialog->quickWidget()->rootObject();
    form->setProperty("currentSsid", QStringLiteral("Home"));
    form->setProperty("currentPassword", QStringLiteral("first-pass"));
    dialog->onConfirmClicked();
    QTRY_COMPARE(study.requests().size(), 1);
    if (told.isEmpty()) {
        // Taken: the user stops waiting for the clock and goes back to the form.
        QTRY_VERIFY(manager.connectingDialog() && manager.connectingDialog()->isVisible());
        // The clock has taken the settings but does not announce itself again, so going back is
        // the only way out of the progress window here.
        QMetaObject::invokeMethod(manager.connectingDialog(), "onBackClicked");
    }
    QTRY_VERIFY(dialog->isVisible());
    QTRY_VERIFY(!manager.connectingDialog());
    const QString passwordError = QStringLiteral("Wi-Fi 信息有误，请核对名称和密码");
    if (told.isEmpty()) {
        // Going back after an accepted LAN send shows no error, unlike the step back over
        // Bluetooth in firstSetUpOverBluetooth.
        QVERIFY(!form->property("wifiErrorVisible").toBool());
    } else {
        QTRY_VERIFY(form->property("wifiErrorVisible").toBool());
        // Only a part is compared, because the form may put words of its own around the clock's
        // answer.
        QVERIFY2(form->property("wifiErrorTip").toString().contains(told), qPrintable(form->property("wifiErrorTip").toString()));
    }
    QVERIFY(form->property("wifiErrorTip").toString() != passwordError || !form->property("wifiErrorVisible").toBool());

    // The second try goes the way of the first.
    study.setAnswer("POST /setWifiConfig", 200, R"({"code":0})");
    form->setProperty("currentPassword", QStringLiteral("second-pass"));
    dialog->onConfirmClicked();
    QTRY_COMPARE(study.requests().size(), 2);
    QCOMPARE(QJsonDocument::fromJson(study.requests().at(1).body).object(),
             (QJsonObject{{"ssid", "Home"}, {"password", "second-pass"}}));
    QTRY_VERIFY(manager.connectingDialog() && manager.connectingDialog()->isVisible());
    // This log text would mean that the second try went to Bluetooth instead of the LAN.
    QVERIFY(g_logLines.filter(QStringLiteral("no Bluetooth connection")).isEmpty());
    QMetaObject::invokeMethod(manager.connectingDialog(), "onBackClicked");
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(!form->property("wifiErrorVisible").toBool());
    // The form must be the last thing to go: the reset stays pending as long as it exists.
    dialog->close();
    QVERIFY(!manager.isResetPending());
}

void tst_TikoraDeviceManager::sendFailureLeavesThePasswordAlone_data()
{
    QTest::addColumn<QString>("clock");     // how the clock is met: "refusing", "silent", "500", "absent", "bluetooth"
    QTest::addColumn<QString>("language");  // of the window; empty: the source texts
    QTest::addColumn<QString>("told");      // the form's error line
    // The message names the host and port that refused, here the clock's own address with port 80.
    QTest::newRow("LAN: connection refused, English")
        << "refusing" << "en" << "The Wi-Fi settings could not be handed to the device: Connection refused by 127.0.0.36:80";
    QTest::newRow("LAN: connection refused, German")
        << "refusing" << "de"
        << "Die WLAN-Einstellungen konnten nicht an das Gerät übergeben werden: Verbindung von 127.0.0.36:80 abgelehnt";
    QTest::newRow("LAN: no answer in time") << "silent" << "" << "无法把 Wi-Fi 设置交给设备:没有及时应答";
    QTest::newRow("LAN: HTTP 500, German")
        << "500" << "de"
        << "Die WLAN-Einstellungen konnten nicht an das Gerät übergeben werden: Der Server antwortete mit einem Fehler (HTTP 500)";
    QTest::newRow("absent from the LAN, English")
        << "absent" << "en"
        << "The device is not on the local network, so the Wi-Fi settings were not sent; make sure it is switched on and "
           "online, then try again";
    QTest::newRow("absent from the LAN, German")
        << "absent" << "de"
        << "Das Gerät ist nicht im lokalen Netzwerk, die WLAN-Einstellungen wurden nicht gesendet; stellen Sie sicher, dass "
           "es eingeschaltet und online ist, und versuchen Sie es erneut";
    QTest::newRow("Bluetooth link lost, English")
        << "bluetooth" << "en"
        << "The Bluetooth connection to the device is lost, so the Wi-Fi settings were not sent; go back and connect to the "
           "device again";
    QTest::newRow("Bluetooth link lost, German")
        << "bluetooth" << "de"
        << "Die Bluetooth-Verbindung zum Gerät ist getrennt, die WLAN-Einstellungen wurden nicht gesendet; gehen Sie zurück "
           "und verbinden Sie das Gerät erneut";
}

// A send that fails for a reason other than the entries brings the form back saying what failed,
// in the window's language, and leaves the password box as it was: no red outline, no word
// against the password. The form's grab stays beside the test.
void tst_TikoraDeviceManager::sendFailureLeavesThePasswordAlone()
{
    QFETCH(QString, clock);
    QFETCH(QString, language);
    QFETCH(QString, told);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(":" + translatorResourceFolder() + "/lang_" + language + ".qm"));
        // Installed before the manager is created, so its dialogs are built with the translated
        // texts.
        QCoreApplication::installTranslator(&translator);
    }
    // Declared after the translator, so it runs before the translator is destroyed. In rows
    // without a language nothing was installed, and the removal just returns false.
    auto untranslate = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    const QString sn = QStringLiteral("WM415STUDY0000036");
    const QHostAddress address(QStringLiteral("127.0.0.36"));
    ClockSimulator study;
    // Only these two rows have a listener. In the "refusing" row the clock is announced but nobody
    // listens on its port, so the connection is refused.
    if (clock == QLatin1String("silent") || clock == QLatin1String("500")) {
        QVERIFY(study.listen(address, 80));
        if (clock == QLatin1String("silent"))
            study.setSilent("POST /setWifiConfig");
        else
            study.setAnswer("POST /setWifiConfig", 500, R"({"code":500})");
    }
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    QSignalSpy started(manager.deviceWatcher(), &DeviceWatcherManager::watchingStatusChanged);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    DeviceController controller;
    QPointer<WifiConfigDlg> dialog;
    if (clock == QLatin1String("bluetooth")) {
        // The first set-up over Bluetooth LE: the clock picked from the search, the form open.
        readyController(controller);
        manager.setDeviceController(&controller);
        plugin()->setProperty("scanScript",
                              QVariantList{QVariantMap{{"addr", "a4c138000036"}, {"name", "Tavelo WM415 Study"}}});
        manager.checkBluetoothAndShowWifiGuide();
        QTRY_VERIFY(manager.deviceListDialog() && manager.deviceListDialog()->isVisible());
        ModalDriver<DeviceNetworkGuideDlg> guide([](DeviceNetworkGuideDlg *guideDialog) {
            WifiScanResult result;
            result.availableSsids = {QStringLiteral("Home")};
            emit guideDialog->wifiConfigRequested(result);
            guideDialog->accept();
        });
        emit manager.deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000036"),
                                                                 QStringLiteral("Tavelo WM415 Study"));
        QTRY_VERIFY(manager.wifiConfigDialog() && manager.wifiConfigDialog()->isVisible());
        dialog = manager.wifiConfigDialog();
        // The link drops while the user types.
        QMetaObject::invokeMethod(plugin(), "drop", Q_ARG(QString, QStringLiteral("a4c138000036")));
        QTRY_VERIFY(calls().contains(QStringLiteral("connectToDevice:a4c138000036")));
    } else {
        // The "absent" row skips the announcement, so the reset finds no online record for the
        // serial.
        if (clock != QLatin1String("absent")) {
            QVERIFY(QTest::qWaitFor([&] {
                ClockSimulator::broadcastFrom(address, "Study:A4-C1-38-00-00-36:" + sn.toLatin1());
                return manager.getDeviceInfoByMac(QStringLiteral("a4c138000036")).online;
            }, 20000));
        }
        dialog = openResetForm(manager, sn, QStringLiteral("Home"));
    }
    QVERIFY(dialog);
    QQuickWidget *view = dialog->quickWidget();
    QQuickItem *form = view->rootObject();
    form->setProperty("currentSsid", QStringLiteral("Home"));
    form->setProperty("currentPassword", QStringLiteral("a-good-pass"));
    dialog->onConfirmClicked();
    if (clock == QLatin1String("silent") || clock == QLatin1String("500"))
        QTRY_COMPARE(study.requests().size(), 1);
    // The long limit is for the "silent" row, which fails only when the request's own time-out
    // runs out.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible() && !manager.connectingDialog(), 30000);
    QTRY_VERIFY(form->property("wifiErrorVisible").toBool());
    // Compared in full, so the wording, the language and the quoted cause all have to be right.
    QCOMPARE(form->property("wifiErrorTip").toString(), told);
    QVERIFY(!form->property("passwordAtFault").toBool());

    // As drawn: the line readable under the password, whose box has no red outline.
    QQuickItem *box = OnboardingTest::item(view, "passwordBox");
    QQuickItem *tip = OnboardingTest::item(view, "errorTip");
    QVERIFY(box && tip && tip->isVisible());
    QTRY_COMPARE(tip->property("text").toString(), told);
    const QImage shot = view->grabFramebuffer();
    QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("wifi-send-failure-%1-%2.png").arg(clock, language.isEmpty() ? "zh" : language))));
    // Converts the box from its own coordinates to those of the form, which are used to look up
    // pixels in the picture.
    const QRect outline = box->mapRectToItem(form, QRectF(0, 0, box->width(), box->height())).toAlignedRect();
    int red = 0;
    for (int x = outline.left(); x <= outline.right(); ++x) {
        // Looks along the top and bottom edges for the exact colour of the error outline; a single
        // such pixel fails the test.
        for (int y : {outline.top(), outline.bottom()})
            red += shot.pixelColor(x, y) == QColor(0xFA, 0x56, 0x59) ? 1 : 0;
    }
    QCOMPARE(red, 0);
    const QStringList unreadable = OnboardingTest::unreadableTexts(view, tip);
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QLatin1Char('\n'))));
    dialog->close();
}

void tst_TikoraDeviceManager::cancelledResetSendsNothingLater()
{
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    // The user leaves the reset's guide: a later Bluetooth set-up must not go to that clock.
    ModalDriver<DeviceNetworkGuideDlg> guide([](DeviceNetworkGuideDlg *dialog) { dialog->reject(); });
    // Returns after the guide has been rejected, so the checks below need no waiting.
    manager.showDeviceNetworkGuideDlgForReset(QStringLiteral("WM415STUDY0000031"));
    QCOMPARE(guide.seen(), 1);
    QVERIFY(!manager.isResetPending());
    QVERIFY(manager.pendingDeviceSn().isEmpty());
}

void tst_TikoraDeviceManager::offlineClockIsReconfiguredOverBluetooth_data()
{
    QTest::addColumn<bool>("found");
    QTest::newRow("the clock answers the search") << true;
    QTest::newRow("35 s without it") << false;
}

// The notice about an offline clock leads to a search for that one address. It connects when the
// clock is reported in time; once the limit has passed, a late report is ignored.
void tst_TikoraDeviceManager::offlineClockIsReconfiguredOverBluetooth()
{
    QFETCH(bool, found);
    const QString target = QStringLiteral("a4c138000041");
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    // 60 seconds keep the limit out of the way when the clock is found; 100 ms make it expire
    // quickly when it is not.
    manager.setReconfigTimeout(found ? 60000 : 100);
    manager.showDeviceOfflineDlg(target);
    QPointer<DeviceOfflineDlg> first = manager.offlineDialog();
    manager.showDeviceOfflineDlg(target);  // a second notice replaces the first
    QTRY_VERIFY(!first);
    QVERIFY(manager.offlineDialog());
    ModalDriver<DeviceNetworkGuideDlg> guide([](DeviceNetworkGuideDlg *dialog) { dialog->reject(); });
    // Stands for the user's choice in the notice. The search and the busy box start within this
    // call, so both are checked right after it.
    emit manager.offlineDialog()->signalDetailClicked();
    QVERIFY(calls().contains(QStringLiteral("start")));
    QPointer<TikoraLoadingDialog> busy = manager.loadingDialog();
    QVERIFY(busy);
    if (found) {
        // Another clock is reported first, to show that the search does not take just any clock.
        discover(QStringLiteral("a4c138000099"), QStringLiteral("Tavelo WM415 Other"));
        discover(target, QStringLiteral("Tavelo WM415 Desk"));
        QTRY_COMPARE(guide.seen(), 1);
        // Only the clock looked for is acted on, and nothing is listed.
        QVERIFY(calls().contains("connectToDevice:" + target));
        QVERIFY(!calls().contains(QStringLiteral("connectToDevice:a4c138000099")));
        QVERIFY(manager.foundDevices().isEmpty());
        QVERIFY(!manager.deviceListDialog());
    } else {
        // The box may be deleted or only hidden, and either will do.
        QTRY_VERIFY(!busy || !busy->isVisible());
        // Together with the wait above this goes well past the 100 ms limit.
        QTest::qWait(150);
        discover(target, QStringLiteral("Tavelo WM415 Desk"));  // too late: no longer looked for
        QVERIFY(!calls().contains("connectToDevice:" + target));
        QCOMPARE(guide.seen(), 0);
    }
}

void tst_TikoraDeviceManager::faqLinkFollowsTheInterfaceLanguage_data()
{
    QTest::addColumn<QString>("language");  // empty: no application context
    QTest::addColumn<QString>("lang");
    // Without a context the link falls back to en_US.
    QTest::newRow("no context") << QString() << "en_US";
    QTest::newRow("German") << "de_DE" << "de_DE";
}

void tst_TikoraDeviceManager::faqLinkFollowsTheInterfaceLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, lang);
    // Must exist before the link is clicked, so that the address is recorded here.
    UrlRecorder urls;
    std::unique_ptr<StubShellContext> context;
    // The property belongs to the application and outlasts this test. It is saved, emptied for the
    // row without a context, and put back at the end.
    const QVariant saved = qApp->property("AppContext");
    qApp->setProperty("AppContext", QVariant());
    if (!language.isEmpty())
        context = std::make_unique<StubShellContext>(language);
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    manager.showDeviceOfflineDlg(QStringLiteral("a4c138000051"));
    emit manager.offlineDialog()->signalFaqClicked();
    QCOMPARE(urls.opened.size(), 1);
    const QUrl url = urls.opened.first();
    QVERIFY2(url.path().endsWith(QStringLiteral("/wm415/faq/")), qPrintable(url.toString()));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("lang")), lang);
    QTRY_VERIFY(!manager.offlineDialog());  // the link closes the notice
    // The stub goes first, so nothing it does on its way out can overwrite the restored value.
    context.reset();
    qApp->setProperty("AppContext", saved);
}

void tst_TikoraDeviceManager::doubleConnectLeavesOneBusyBox()
{
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    DeviceController controller;
    readyController(controller);
    manager.setDeviceController(&controller);
    // The connect stays unanswered, so the busy box is still open when the second pick arrives.
    plugin()->setProperty("connectAnswers", false);
    manager.checkBluetoothAndShowWifiGuide();
    discover(QStringLiteral("a4c138000061"), QStringLiteral("Tavelo WM415 Desk"));
    QTRY_VERIFY(manager.deviceListDialog());
    emit manager.deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000061"), QStringLiteral("Desk"));
    // A guarded pointer to the first box; it turns null when the second pick has replaced it.
    QPointer<TikoraLoadingDialog> firstBox = manager.loadingDialog();
    emit manager.deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000061"), QStringLiteral("Desk"));
    QTRY_VERIFY(!firstBox);
    // Counted only after the first box is gone, because a box still waiting for deletion would be
    // found among the children as well.
    QCOMPARE(window.findChildren<TikoraLoadingDialog *>().size(), 1);
    // Leaving the list ends the pending connect: no busy box is left to lock the application.
    manager.deviceListDialog()->close();
    QTRY_VERIFY(!manager.deviceListDialog());
    // The manager still returns the box after it has ended; only its visibility changes.
    QTRY_VERIFY(!manager.loadingDialog()->isVisible());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    // init() does not reset this, so later tests depend on it.
    plugin()->setProperty("connectAnswers", true);
}

void tst_TikoraDeviceManager::unansweredConnectEndsTheBusyBox()
{
    // A plug-in that never answers the connect: the modal busy box without a button ends after
    // the time-out, the connect is given up and the user is told, once.
    QWidget window;
    TikoraDeviceManager manager(&window, nullptr);
    DeviceController controller;
    readyController(controller);
    manager.setDeviceController(&controller);
    // Short enough to expire well inside the 10 seconds allowed below, long enough to see the box
    // open first.
    manager.setConnectTimeout(1500);
    QSignalSpy notices(&manager, &TikoraDeviceManager::sigFailureNotice);
    plugin()->setProperty("connectAnswers", false);
    manager.checkBluetoothAndShowWifiGuide();
    discover(QStringLiteral("a4c138000062"), QStringLiteral("Tavelo WM415 Desk"));
    QTRY_VERIFY(manager.deviceListDialog());
    emit manager.deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000062"), QStringLiteral("Desk"));
    QTRY_VERIFY(manager.loadingDialog() && manager.loadingDialog()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!manager.loadingDialog()->isVisible(), 10000);
    QTRY_COMPARE(notices.size(), 1);
    QVERIFY(!notices.at(0).at(0).toString().isEmpty());
    // Giving up also removes the device from the plug-in, so a late answer finds no connect in
    // progress.
    QVERIFY(calls().contains(QStringLiteral("removeDevice:a4c138000062")));
    // The list stays for another try; the loss the plug-in reports afterwards says nothing more.
    QVERIFY(manager.deviceListDialog());
    // Waiting for this signal shows that the loss did reach the Bluetooth manager before the
    // notices are counted again.
    QSignalSpy lost(manager.bleDeviceManager(), &BleDeviceManager::deviceDisconnected);
    QMetaObject::invokeMethod(plugin(), "drop", Q_ARG(QString, QStringLiteral("a4c138000062")));
    QTRY_COMPARE(lost.size(), 1);
    QCOMPARE(notices.size(), 1);

    // Another try that the plug-in reports failed ends the box at once, and is told as well.
    emit manager.deviceListDialog()->deviceConnectRequested(QStringLiteral("a4c138000062"), QStringLiteral("Desk"));
    QTRY_VERIFY(manager.loadingDialog() && manager.loadingDialog()->isVisible());
    // The same report as before, but now a connect is in progress, so it counts as a failure and
    // brings the second notice.
    QMetaObject::invokeMethod(plugin(), "drop", Q_ARG(QString, QStringLiteral("a4c138000062")));
    QTRY_COMPARE(notices.size(), 2);
    // Checked without waiting: by the time the notice is out, the box must already be hidden.
    QVERIFY(!manager.loadingDialog()->isVisible());
    manager.deviceListDialog()->close();
    QTRY_VERIFY(!QApplication::activeModalWidget());
    plugin()->setProperty("connectAnswers", true);
}

// Creates the QApplication that the dialogs need and runs the tests. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_TikoraDeviceManager)
#include "tst_tikoradevicemanager.moc"
