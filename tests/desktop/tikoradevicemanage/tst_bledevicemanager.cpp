/*
 * Runs BleDeviceManager against a plug-in loaded from disk, with the test playing the radio: it
 * invokes methods on the plug-in's root object and checks the manager's signals, its device table
 * and the calls the plug-in recorded. That root object is shared by the test and the managers and
 * outlives each of them, so init() clears its record and settings before every row. A typical test
 * takes a manager from makeManager(), starts a scan, reports devices through invokeMethod() and
 * then compares.
 */
#include "bledevicemanager.h"

#include <QPluginLoader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The Bluetooth LE manager on the real plug-in loader, against the simulated clock plug-in.
class tst_BleDeviceManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void loadsOnlyAUsablePlugin_data();
    void loadsOnlyAUsablePlugin();
    void scanNotices_data();
    void scanNotices();
    void connectionNoticesFollowTheTable();
    void writesTextAsItsUtf8Bytes_data();
    void writesTextAsItsUtf8Bytes();
    void destructionStopsAndDropsConnections();

private:
    QString simulatedPath() const { return QStringLiteral(SIMULATED_ZQBLE_DIR "/") + BleDeviceManager::pluginFileName(); }
    // The plug-in's root object: the loader keeps one per library, so this is the manager's too.
    QObject *plugin()
    {
        static QPluginLoader loader(simulatedPath());
        return loader.instance();
    }
    // Uses plugin() unchecked: init() has verified it, and a failure there keeps the test function
    // from running.
    QStringList calls() { return plugin()->property("calls").toStringList(); }
    std::unique_ptr<BleDeviceManager> makeManager()
    {
        auto manager = std::make_unique<BleDeviceManager>();
        // The empty folder comes first, so managers made here also have to look past a folder that
        // lacks the plug-in.
        manager->setPluginFolders({m_empty.path(), QStringLiteral(SIMULATED_ZQBLE_DIR)});
        if (!manager->initialize())
            return nullptr;
        return manager;
    }
    QTemporaryDir m_empty;
};

void tst_BleDeviceManager::init()
{
    QVERIFY(plugin());
    QMetaObject::invokeMethod(plugin(), "clearRecord");
    // With no script and no automatic finish, a scan yields nothing by itself and each report
    // comes from the test.
    plugin()->setProperty("scanScript", QVariantList());
    plugin()->setProperty("scanFinishes", false);
}

void tst_BleDeviceManager::loadsOnlyAUsablePlugin_data()
{
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<bool>("usable");
    QTest::newRow("simulated plug-in in the second folder")
        << QStringList{m_empty.path(), QStringLiteral(SIMULATED_ZQBLE_DIR)} << true;
    QTest::newRow("no plug-in file") << QStringList{m_empty.path(), m_empty.path() + QStringLiteral("/none")} << false;
    QTest::newRow("foreign interface id") << QStringList{QStringLiteral(FOREIGN_ZQBLE_DIR)} << false;
}

void tst_BleDeviceManager::loadsOnlyAUsablePlugin()
{
    QFETCH(QStringList, folders);
    QFETCH(bool, usable);
    BleDeviceManager manager;
    manager.setPluginFolders(folders);
    QCOMPARE(manager.initialize(), usable);
    if (usable)
        QCOMPARE(calls().count(QStringLiteral("bleInit")), 1);

    // Without a plug-in every operation is refused quietly: a scan never starts or ends.
    QSignalSpy state(&manager, &BleDeviceManager::scanStateChanged);
    QSignalSpy finished(&manager, &BleDeviceManager::deviceScanFinished);
    manager.startScan();
    QCOMPARE(state.size(), usable ? 1 : 0);
    // calls() reads the simulated plug-in even in the rows whose manager could not load it, so
    // there it shows that no start got through.
    QCOMPARE(calls().contains(QStringLiteral("start")), usable);
    manager.connectToDevice(QStringLiteral("a1b2c3d4e5f6"));
    QCOMPARE(finished.size(), 0);
}

void tst_BleDeviceManager::scanNotices_data()
{
    QTest::addColumn<QStringList>("script");  // "d:addr:name", "f" finish, "e:N" error N
    QTest::addColumn<QStringList>("expected");  // the manager's signals, in order
    // The second report of the same address emits nothing and does not change the count: the first
    // name stands and the scan finishes with 1.
    QTest::newRow("a device reported twice is one entry")
        << QStringList{"d:aa0000000001:Tavelo WM415 A", "d:aa0000000001:Renamed", "f"}
        << QStringList{"discovered:aa0000000001:Tavelo WM415 A", "finished:1", "state:false"};
    QTest::newRow("finish counts the table")
        << QStringList{"d:aa0000000001:A", "d:aa0000000002:B", "f"}
        << QStringList{"discovered:aa0000000001:A", "discovered:aa0000000002:B", "finished:2", "state:false"};
    // The error and the finish that follows it each report the end of the scan, so state:false
    // appears twice. The finish still counts the one device found before the error.
    QTest::newRow("error 7, then finish with what was seen")
        << QStringList{"d:aa0000000001:A", "e:7"}
        << QStringList{"discovered:aa0000000001:A", "error:7", "state:false", "finished:1", "state:false"};
}

void tst_BleDeviceManager::scanNotices()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);
    auto manager = makeManager();
    QVERIFY(manager);
    // All four signals write to this one list, which keeps their order relative to each other.
    // Separate spies would give only the count for each signal.
    QStringList seen;
    connect(manager.get(), &BleDeviceManager::deviceDiscovered, this,
            [&](int, const QString &addr, const QString &name) { seen << "discovered:" + addr + ":" + name; });
    connect(manager.get(), &BleDeviceManager::deviceScanFinished, this,
            [&](int count) { seen << "finished:" + QString::number(count); });
    connect(manager.get(), &BleDeviceManager::deviceScanError, this,
            [&](QBluetoothDeviceDiscoveryAgent::Error e) { seen << "error:" + QString::number(int(e)); });
    connect(manager.get(), &BleDeviceManager::scanStateChanged, this,
            [&](bool on) { seen << (on ? "state:true" : "state:false"); });
    manager->startScan();
    QVERIFY(manager->isScanning());
    for (const QString &step : script) {
        // A name must not contain a colon, since "d:aa0000000001:A" is split into exactly the
        // mark, the address and the name.
        const QStringList part = step.split(':');
        if (part[0] == "d")
            QMetaObject::invokeMethod(plugin(), "discover", Q_ARG(QString, part[1]), Q_ARG(QString, part[2]),
                                      Q_ARG(int, -1));
        else if (part[0] == "f")
            QMetaObject::invokeMethod(plugin(), "finishScan");
        else
            QMetaObject::invokeMethod(plugin(), "failScan", Q_ARG(int, part[1].toInt()));
    }
    // Nothing is awaited, so this also requires the notices to reach the manager within the
    // invoking call. The leading state:true comes from startScan() and is left out of the rows.
    QCOMPARE(seen, QStringList{"state:true"} + expected);
    QVERIFY(!manager->isScanning());
    // A new scan starts from an empty table.
    manager->startScan();
    QVERIFY(manager->getDevices().isEmpty());
}

void tst_BleDeviceManager::connectionNoticesFollowTheTable()
{
    auto manager = makeManager();
    QVERIFY(manager);
    QSignalSpy connected(manager.get(), &BleDeviceManager::deviceConnected);
    QSignalSpy disconnected(manager.get(), &BleDeviceManager::deviceDisconnected);
    QSignalSpy received(manager.get(), &BleDeviceManager::messageReceived);
    manager->startScan();
    // The device has to be reported before it can be connected, because an address that no scan
    // has reported is refused.
    QMetaObject::invokeMethod(plugin(), "discover", Q_ARG(QString, "aa0000000001"), Q_ARG(QString, "A"), Q_ARG(int, 7));
    manager->connectToDevice(QStringLiteral("aa0000000001"));
    QTRY_COMPARE(connected.size(), 1);
    QVERIFY(manager->getDevices().value("aa0000000001").connected);

    // Notices for addresses outside the table are dropped; messages pass whatever their sender.
    QMetaObject::invokeMethod(plugin(), "drop", Q_ARG(QString, "bb0000000009"));
    QMetaObject::invokeMethod(plugin(), "receive", Q_ARG(QString, "bb0000000009"), Q_ARG(QByteArray, "hi"));
    QCOMPARE(disconnected.size(), 0);
    QCOMPARE(received.size(), 1);

    manager->disconnectDevice(QStringLiteral("aa0000000001"));
    QTRY_COMPARE(disconnected.size(), 1);
    QVERIFY(!manager->getDevices().value("aa0000000001").connected);
    // Forgotten by the plug-in: a new connect is refused until a scan reports it again.
    manager->connectToDevice(QStringLiteral("aa0000000001"));
    // The absence of a signal cannot be awaited, so a fixed pause gives a late one time to arrive.
    // The count stays at 1 from the first connection.
    QTest::qWait(50);
    QCOMPARE(connected.size(), 1);

    // Empty addresses reach nothing.
    const int before = calls().size();
    manager->connectToDevice(QString());
    manager->disconnectDevice(QString());
    // Comparing the number of recorded calls catches a call of whatever kind, not just a connect
    // or a disconnect.
    QCOMPARE(calls().size(), before);
}

void tst_BleDeviceManager::writesTextAsItsUtf8Bytes_data()
{
    QTest::addColumn<QString>("addr");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");  // empty: nothing written
    // The é becomes the two bytes C3 A9, so 11 characters give 12 bytes. The escape ends at the
    // colon; a hex digit in that place would be read as part of it.
    QTest::newRow("non-ASCII") << "aa0000000001" << QStringLiteral("wifi=Café:p") << QByteArray("wifi=Caf\xc3\xa9:p");
    // Expects the four characters as four bytes, 30 61 30 62, and not the two bytes 0A 0B,
    // whatever the name of sendHexData() suggests.
    QTest::newRow("hex-looking text stays text") << "aa0000000001" << "0a0b" << QByteArray("0a0b");
    QTest::newRow("empty text") << "aa0000000001" << "" << QByteArray();
    QTest::newRow("empty address") << "" << "wifi=a:b" << QByteArray();
}

void tst_BleDeviceManager::writesTextAsItsUtf8Bytes()
{
    QFETCH(QString, addr);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    auto manager = makeManager();
    QVERIFY(manager);
    // No scan or connection comes first: a write is passed on even for an address that is not in
    // the table.
    manager->sendHexData(addr, text);
    const QVariantList written = plugin()->property("written").toList();
    if (bytes.isEmpty()) {
        // A write of zero bytes would still add an entry, so the list itself has to be empty.
        QVERIFY(written.isEmpty());
    } else {
        QCOMPARE(written.size(), 1);
        QCOMPARE(written.first().toByteArray(), bytes);
    }
}

void tst_BleDeviceManager::destructionStopsAndDropsConnections()
{
    auto manager = makeManager();
    QVERIFY(manager);
    manager->startScan();
    QMetaObject::invokeMethod(plugin(), "discover", Q_ARG(QString, "aa0000000001"), Q_ARG(QString, "A"), Q_ARG(int, -1));
    QMetaObject::invokeMethod(plugin(), "discover", Q_ARG(QString, "aa0000000002"), Q_ARG(QString, "B"), Q_ARG(int, -1));
    // Only the second of the two devices is connected, so the list at the end also shows that the
    // first one is not removed.
    manager->connectToDevice(QStringLiteral("aa0000000002"));
    QTRY_VERIFY(manager->getDevices().value("aa0000000002").connected);
    manager->stopScan();
    QVERIFY(manager->isScanning());  // a stopped scan reports nothing
    // Clearing the record after stopScan() means that the stop found below can only come from the
    // destructor.
    QMetaObject::invokeMethod(plugin(), "clearRecord");
    manager.reset();
    // The full list is compared, which fixes the order as well: the scan is stopped before the
    // connection is dropped.
    QCOMPARE(calls(), (QStringList{"stop", "removeDevice:aa0000000002"}));
}

QTEST_GUILESS_MAIN(tst_BleDeviceManager)
#include "tst_bledevicemanager.moc"
