#include "bledevicemanager.h"
#include "clocksimulator.h"
#include "devicewatchermanager.h"
#include "tikoradevicemanager.h"

#include <devicecontroller.h>
#include <devicemanager.h>
#include <wifichecker.h>

#include <QPluginLoader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The onboarding manager as the program makes it: the simulated Bluetooth LE plug-in found in the
// frameworks folder next to the test, the real LAN watcher on the clocks' broadcast port.
class tst_TikoraDeviceManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void searchStartsOnlyWhenReady_data();
    void searchStartsOnlyWhenReady();
    void searchListsEachClockOnce();
    void pendingClockOnlineCompletesTheHandOff();
    void registeredClocksAreAskedToSwitchBluetoothOff();

private:
    QTemporaryDir m_config;
    QObject *plugin()
    {
        static QPluginLoader loader(QStringLiteral(SIMULATED_ZQBLE_DIR "/") + BleDeviceManager::pluginFileName());
        return loader.instance();
    }
    QStringList calls() { return plugin()->property("calls").toStringList(); }
    void discover(const QString &addr, const QString &name)
    {
        QMetaObject::invokeMethod(plugin(), "discover", Q_ARG(QString, addr), Q_ARG(QString, name), Q_ARG(int, -1));
    }
};

void tst_TikoraDeviceManager::initTestCase()
{
    // The registry: one clock by serial (no MAC yet), one by a MAC written with colons.
    QFile file(m_config.filePath(QStringLiteral("device_source.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"Devices":[{"UUID":"WM415PAIRED000001","Name":"Paired","Model":"WM415","Type":"WM415"},)"
               R"({"UUID":"OTHER","Name":"ByMac","Model":"WM415","Type":"WM415","MacAddress":"0A:0B:0C:0D:0E:02"}]})");
    file.close();
    QVERIFY(DeviceManager::setInstanceConfigFolder(m_config.path() + QLatin1Char('/')));
    DeviceManager::instance().init();
}

void tst_TikoraDeviceManager::init()
{
    QVERIFY(plugin());
    QMetaObject::invokeMethod(plugin(), "clearRecord");
    plugin()->setProperty("scanScript", QVariantList());
    plugin()->setProperty("scanFinishes", false);
}

void tst_TikoraDeviceManager::searchStartsOnlyWhenReady_data()
{
    QTest::addColumn<int>("bluetooth");  // 0: no controller
    QTest::addColumn<bool>("hasWifi");
    QTest::addColumn<bool>("wifiOn");
    QTest::addColumn<bool>("searches");
    QTest::newRow("no Bluetooth adapter") << 1 << true << true << false;
    QTest::newRow("Bluetooth off") << 2 << true << true << false;
    QTest::newRow("no Wi-Fi hardware") << 3 << false << false << false;
    QTest::newRow("Wi-Fi off") << 3 << true << false << false;
    QTest::newRow("no controller") << 0 << true << true << false;
    QTest::newRow("everything ready") << 3 << true << true << true;
}

void tst_TikoraDeviceManager::searchStartsOnlyWhenReady()
{
    QFETCH(int, bluetooth);
    QFETCH(bool, hasWifi);
    QFETCH(bool, wifiOn);
    QFETCH(bool, searches);
    TikoraDeviceManager manager(nullptr, nullptr);
    DeviceController controller;
    controller.setHostProbe([bluetooth]() -> std::optional<QBluetoothLocalDevice::HostMode> {
        if (bluetooth == 1)
            return std::nullopt;
        return bluetooth == 2 ? QBluetoothLocalDevice::HostPoweredOff : QBluetoothLocalDevice::HostConnectable;
    });
    delete controller.m_wifiChecker;
    controller.m_wifiChecker = new WifiChecker([=] { return WifiChecker::Status{hasWifi, wifiOn}; }, &controller);
    if (bluetooth)
        manager.setDeviceController(&controller);
    manager.checkBluetoothAndShowWifiGuide();
    QCOMPARE(calls().contains(QStringLiteral("start")), searches);
}

void tst_TikoraDeviceManager::searchListsEachClockOnce()
{
    TikoraDeviceManager manager(nullptr, nullptr);
    DeviceController controller;
    controller.setHostProbe([] { return std::optional(QBluetoothLocalDevice::HostConnectable); });
    delete controller.m_wifiChecker;
    controller.m_wifiChecker = new WifiChecker([] { return WifiChecker::Status{true, true}; }, &controller);
    manager.setDeviceController(&controller);
    manager.checkBluetoothAndShowWifiGuide();
    discover("aa0000000001", "Tavelo WM415 A");
    discover("aa0000000001", "Tavelo WM415 A");
    discover("aa0000000002", "");
    const QList<QVariant> found = manager.foundDevices();
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(1).toMap().value("name").toString(), QStringLiteral("未知设备"));
    QCOMPARE(found.at(1).toMap().value("sn").toString(), QStringLiteral("aa0000000002"));
    // A new search starts from an empty list.
    manager.checkBluetoothAndShowWifiGuide();
    QVERIFY(manager.foundDevices().isEmpty());
}

void tst_TikoraDeviceManager::pendingClockOnlineCompletesTheHandOff()
{
    TikoraDeviceManager manager(nullptr, nullptr);
    QSignalSpy started(manager.deviceWatcher(), &DeviceWatcherManager::watchingStatusChanged);
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, 10000);
    QSignalSpy connected(&manager, &TikoraDeviceManager::deviceTikoraConnected);
    QSignalSpy state(&manager, &TikoraDeviceManager::deviceTikoraUpdateState);
    QStringList order;
    connect(&manager, &TikoraDeviceManager::deviceTikoraConnected, this, [&] { order << "connected"; });
    connect(&manager, &TikoraDeviceManager::deviceTikoraUpdateState, this, [&] { order << "state"; });

    // A clock that comes online with nothing pending is only reported.
    const QHostAddress hall(QStringLiteral("127.0.0.8"));
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(hall, "Hall:11:22:33:44:55:66:WM415HALL00000001");
        return !state.isEmpty();
    }, 20000));
    QCOMPARE(connected.size(), 0);

    // The clock connected over Bluetooth (its address written as the user might) comes online.
    manager.bleDeviceManager()->startScan();
    discover("AA:BB:CC:DD:EE:FF", "Tavelo WM415 Desk");
    manager.bleDeviceManager()->connectToDevice("AA:BB:CC:DD:EE:FF");
    QTRY_COMPARE(manager.connectedDeviceMac(), QStringLiteral("AA:BB:CC:DD:EE:FF"));
    order.clear();
    const QHostAddress desk(QStringLiteral("127.0.0.7"));
    QVERIFY(QTest::qWaitFor([&] {
        ClockSimulator::broadcastFrom(desk, "Desk:AA-BB-CC-DD-EE-FF:WM415DESK00000001");
        return !connected.isEmpty();
    }, 20000));
    QCOMPARE(connected.size(), 1);
    QCOMPARE(connected.first().at(0).toString(), QStringLiteral("aabbccddeeff"));
    QCOMPARE(connected.first().at(1).toString(), QStringLiteral("WM415DESK00000001"));
    QCOMPARE(order.mid(0, 2), (QStringList{"connected", "state"}));
    QVERIFY(calls().contains(QStringLiteral("removeDevice:AA:BB:CC:DD:EE:FF")));
    QVERIFY(manager.connectedDeviceMac().isEmpty());
    QVERIFY(manager.isDeviceOnlineBySn(QStringLiteral("WM415DESK00000001")));
    QCOMPARE(manager.nameDeviceTikoraBySn(QStringLiteral("WM415DESK00000001")), QStringLiteral("Desk"));
}

void tst_TikoraDeviceManager::registeredClocksAreAskedToSwitchBluetoothOff()
{
    // Three clocks announce Bluetooth on: registered by serial, registered by MAC, unknown.
    struct Clock
    {
        QString host;
        QByteArray datagram;
        QString mac;
    };
    const QList<Clock> clocks{
        {QStringLiteral("127.0.0.11"), "Paired:0A-0B-0C-0D-0E-01:WM415PAIRED000001:true", QStringLiteral("0a0b0c0d0e01")},
        {QStringLiteral("127.0.0.12"), "ByMac:0a0b0c0d0e02:WM415BYMAC0000002:true", QStringLiteral("0a0b0c0d0e02")},
        {QStringLiteral("127.0.0.13"), "Stranger:0A0B0C0D0E03:WM415STRANGER0003:true", QStringLiteral("0a0b0c0d0e03")},
    };
    std::vector<std::unique_ptr<ClockSimulator>> simulators;
    for (const Clock &clock : clocks) {
        simulators.push_back(std::make_unique<ClockSimulator>());
        QVERIFY(simulators.back()->listen(QHostAddress(clock.host), 80));
        simulators.back()->setAnswer("POST /setBluetooth", 200, R"({"code":0})");
    }
    const auto requests = [&](int i) { return simulators[i]->requests().size(); };

    TikoraDeviceManager manager(nullptr, nullptr);
    qint64 now = 1000000;
    manager.setClock([&now] { return now; });
    QSignalSpy still(manager.deviceWatcher(), &DeviceWatcherManager::bluetoothStillOn);
    // Announcements at 0, 3 and 6 s: requests at 0 and 6 s to each registered clock.
    for (const qint64 at : {0, 3000, 6000}) {
        now = 1000000 + at;
        for (const Clock &clock : clocks) {
            still.clear();
            QVERIFY(QTest::qWaitFor([&] {
                ClockSimulator::broadcastFrom(QHostAddress(clock.host), clock.datagram);
                for (const QList<QVariant> &args : still) {
                    if (args.first().value<DeviceTikoraInfo>().mac == clock.mac)
                        return true;
                }
                return false;
            }, 20000));
        }
        const int expected = at < 6000 ? 1 : 2;
        QTRY_COMPARE(requests(0), expected);
        QTRY_COMPARE(requests(1), expected);
    }
    QCOMPARE(requests(2), 0);
    const ClockSimulator::Request request = simulators[0]->requests().first();
    QCOMPARE(request.path, QStringLiteral("/setBluetooth"));
    QCOMPARE(QJsonDocument::fromJson(request.body).object(), (QJsonObject{{"enable", false}}));
    // The clock registered by serial got its MAC stored.
    bool stored = false;
    for (const DeviceInfo &entry : DeviceManager::instance().deviceInfosList())
        stored = stored || (entry.uuid == QStringLiteral("WM415PAIRED000001") && entry.macAddress == clocks[0].mac);
    QVERIFY(stored);
}

QTEST_MAIN(tst_TikoraDeviceManager)
#include "tst_tikoradevicemanager.moc"
