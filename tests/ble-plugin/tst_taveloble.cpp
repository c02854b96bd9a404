// The desk clock's Bluetooth LE plug-in, loaded from the built library as the desktop application
// loads it, driving simulated clocks (TAVELO_STUDIO_SIMULATED_BLE) from the test's side of their
// local sockets.
#include "tavelozqbleinterface.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPluginLoader>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QString Fff0 = QStringLiteral("0000fff0-0000-1000-8000-00805f9b34fb");
const QString Fff1 = QStringLiteral("0000fff1-0000-1000-8000-00805f9b34fb");
const QString Fff2 = QStringLiteral("0000fff2-0000-1000-8000-00805f9b34fb");
const QString AuthService = QStringLiteral("f000ffc0-0451-4000-b000-000000000000");
const QString AuthChar = QStringLiteral("f000ffc1-0451-4000-b000-000000000000");
const int Write = QLowEnergyCharacteristic::Write;
const int WriteNoResponse = QLowEnergyCharacteristic::WriteNoResponse;
const int Notify = QLowEnergyCharacteristic::Notify;
const QString Key = QStringLiteral("a1b2c3d4e5f6");

QJsonObject clock(const QString &name, const QString &address, const QString &manufacturer, int writeProperties = Write | WriteNoResponse)
{
    QJsonObject services;
    services.insert(Fff0, QJsonArray{ QJsonObject{ { "uuid", Fff1 }, { "properties", Notify } },
                                      QJsonObject{ { "uuid", Fff2 }, { "properties", writeProperties } } });
    services.insert(AuthService, QJsonArray{ QJsonObject{ { "uuid", AuthChar }, { "properties", Write } } });
    QJsonObject json{ { "name", name }, { "address", address }, { "services", services } };
    if (!manufacturer.isEmpty())
        json.insert("manufacturer", QJsonObject{ { "1", manufacturer } });
    return json;
}

// One simulated clock: its advertisement and the peripheral's end of its link.
struct Peripheral
{
    Peripheral(const QString &folder, const QString &name, const QJsonObject &json, bool listen = true)
    {
        QFile file(folder + "/" + name + ".json");
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(json).toJson());
        file.close();
        if (listen) {
            server.listen(folder + "/" + name + ".sock");
            QObject::connect(&server, &QLocalServer::newConnection, [this] {
                link = server.nextPendingConnection();
                QObject::connect(link, &QLocalSocket::readyRead, [this] {
                    while (link->canReadLine())
                        lines << QString::fromLatin1(link->readLine()).trimmed();
                });
            });
        }
    }
    void send(const QString &line)
    {
        link->write((line + "\n").toLatin1());
        link->flush();
    }
    QStringList writesTo(const QString &characteristic) const
    {
        QStringList found;
        for (const QString &line : lines) {
            if (line.contains(" " + characteristic + " "))
                found << line;
        }
        return found;
    }
    QLocalServer server;
    QPointer<QLocalSocket> link;
    QStringList lines;
};

} // namespace

class TstTaveloBle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void pluginLoadsByInterfaceId();
    void filterAndProtocolTypes_data();
    void filterAndProtocolTypes();
    void scanErrorAndRestart();
    void connectAuthenticatesOnceAndCarriesMessages();
    void writeModes_data();
    void writeModes();
    void linkEnds_data();
    void linkEnds();
    void failedConnectionIsReported();
    void unloadMidScan();
    void qtPathWithoutAdapter();

private:
    TaveloZQBleInterface *load();
    // Starts a scan and waits until the clock with the key is reported.
    void discover(const QString &key);
    // Connects to the clock and waits for sigDeviceConnected and the authentication write.
    void connectClock(Peripheral &peripheral, const QString &key);

    std::unique_ptr<QTemporaryDir> m_folder;
    QPluginLoader m_loader{ QStringLiteral(TAVELO_BLE_PLUGIN_PATH) };
    QPointer<QObject> m_instance;
    TaveloZQBleInterface *m_ble = nullptr;
};

void TstTaveloBle::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    qputenv("TAVELO_STUDIO_SIMULATED_BLE", m_folder->path().toLocal8Bit());
}

void TstTaveloBle::cleanup()
{
    delete m_instance;
    m_ble = nullptr;
    m_folder.reset();
}

TaveloZQBleInterface *TstTaveloBle::load()
{
    QObject *root = m_loader.instance();
    if (!root) {
        qWarning() << m_loader.errorString();
        return nullptr;
    }
    m_instance = root;
    m_ble = qobject_cast<TaveloZQBleInterface *>(root);
    if (m_ble)
        m_ble->bleInit(); // as the host does right after loading
    return m_ble;
}

void TstTaveloBle::discover(const QString &key)
{
    QSignalSpy discovered(m_ble, SIGNAL(sigDeviceDiscovered(int, QString, QString)));
    m_ble->start();
    QTRY_VERIFY(std::any_of(discovered.cbegin(), discovered.cend(),
                            [&](const QList<QVariant> &args) { return args.at(1).toString() == key; }));
}

void TstTaveloBle::connectClock(Peripheral &peripheral, const QString &key)
{
    QSignalSpy connected(m_ble, SIGNAL(sigDeviceConnected(QString)));
    m_ble->connectToDevice(key);
    QTRY_COMPARE(connected.size(), 1);
    QCOMPARE(connected.at(0).at(0).toString(), key);
    QTRY_COMPARE(peripheral.writesTo(AuthChar).size(), 1);
}

void TstTaveloBle::pluginLoadsByInterfaceId()
{
    const QJsonObject meta = m_loader.metaData();
    QCOMPARE(meta.value("IID").toString(), QStringLiteral("org.example.TaveloZQBleInterface"));
    QCOMPARE(meta.value("className").toString(), QStringLiteral("TaveloZQBleDLL"));
    QVERIFY(meta.value("MetaData").toObject().isEmpty());

    QVERIFY(load());
    QCOMPARE(m_loader.instance(), m_instance.data());
    QVERIFY(m_instance->qt_metacast("TaveloZQBleInterface"));
    QVERIFY(m_instance->qt_metacast(TaveloZQBleInterface_iid));

    // The host resolves signals through its own copy of the interface: the plug-in's copy must
    // list the same meta-methods in the same order.
    const QMetaObject *pluginInterface = m_instance->metaObject();
    while (pluginInterface && qstrcmp(pluginInterface->className(), "TaveloZQBleInterface") != 0)
        pluginInterface = pluginInterface->superClass();
    QVERIFY(pluginInterface);
    QVERIFY(pluginInterface != &TaveloZQBleInterface::staticMetaObject);
    const QMetaObject &host = TaveloZQBleInterface::staticMetaObject;
    QCOMPARE(pluginInterface->methodCount(), host.methodCount());
    QCOMPARE(pluginInterface->methodOffset(), host.methodOffset());
    for (int i = host.methodOffset(); i < host.methodCount(); ++i)
        QCOMPARE(pluginInterface->method(i).methodSignature(), host.method(i).methodSignature());
    QCOMPARE(host.methodCount() - host.methodOffset(), 6);

    // Deleted, the next call makes a new object.
    delete m_instance;
    QVERIFY(load());
    QVERIFY(m_instance);
}

void TstTaveloBle::filterAndProtocolTypes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("manufacturer");
    QTest::addColumn<bool>("reported");
    QTest::addColumn<int>("protocolType");
    QTest::addColumn<QString>("key");

    const QString addr = "A1:B2:C3:D4:E5:F6";
    QTest::newRow("type 5") << "Tavelo WM415 1234" << addr << "3c010000050011223344556" "6" << true << 5 << Key;
    QTest::newRow("byte 4 = 4 leaves -1") << "Tavelo WM415 1234" << addr << "3c01000004001122334455" "66" << true << -1 << Key;
    QTest::newRow("1001") << "Tavelo WM415" << addr << "3c050000a70000" << true << 1001 << Key;
    QTest::newRow("162") << "Tavelo WM415" << addr << "3c030000a20000" << true << 162 << Key;
    QTest::newRow("163") << "Tavelo WM415" << addr << "3c030000a30000" << true << 163 << Key;
    QTest::newRow("six bytes give no type") << "Tavelo WM415" << addr << "3c010000050" "0" << true << -1 << Key;
    QTest::newRow("no manufacturer data") << "Tavelo WM415" << addr << "" << true << -1 << Key;
    QTest::newRow("hidden address from the data") << "Tavelo WM415" << "00:00:00:00:00:00" << "3c0100000100112233445566"
                                                   << true << 1 << "112233445566";
    QTest::newRow("no address at all") << "Tavelo WM415" << "00:00:00:00:00:00" << "3c01" << false << 0 << "";
    QTest::newRow("lower-case name") << "tavelo wm415 1234" << addr << "3c0100000500112233445566" << false << 0 << Key;
    QTest::newRow("other device") << "Speaker" << addr << "" << false << 0 << Key;
}

void TstTaveloBle::filterAndProtocolTypes()
{
    QFETCH(QString, name);
    QFETCH(QString, address);
    QFETCH(QString, manufacturer);
    QFETCH(bool, reported);
    QFETCH(int, protocolType);
    QFETCH(QString, key);

    Peripheral device(m_folder->path(), "device", clock(name, address, manufacturer));
    // A clock that is always there shows the scan ran to the end of its reports.
    Peripheral other(m_folder->path(), "zz-other", clock("Tavelo WM415 other", "01:02:03:04:05:06", ""));
    QFile scan(m_folder->path() + "/scan-ms");
    scan.open(QIODevice::WriteOnly);
    scan.write("50");
    scan.close();
    QVERIFY(load());
    QSignalSpy discovered(m_ble, SIGNAL(sigDeviceDiscovered(int, QString, QString)));
    QSignalSpy finished(m_ble, SIGNAL(sigDeviceDiscoveredFinished()));
    m_ble->start();
    QTRY_COMPARE(finished.size(), 1);

    QList<QList<QVariant>> ours;
    for (const QList<QVariant> &args : std::as_const(discovered)) {
        if (args.at(1).toString() != "010203040506")
            ours << args;
    }
    QCOMPARE(discovered.size() - ours.size(), 1); // each clock once, though init ran twice
    if (!reported) {
        QVERIFY(ours.isEmpty());
        if (!key.isEmpty()) {
            // Recorded all the same: connecting goes ahead.
            QSignalSpy connected(m_ble, SIGNAL(sigDeviceConnected(QString)));
            m_ble->connectToDevice(key);
            QTRY_COMPARE(connected.size(), 1);
        }
        return;
    }
    QCOMPARE(ours.size(), 1);
    QCOMPARE(ours.at(0).at(0).toInt(), protocolType);
    QCOMPARE(ours.at(0).at(1).toString(), key);
    QCOMPARE(ours.at(0).at(2).toString(), name);
}

void TstTaveloBle::scanErrorAndRestart()
{
    Peripheral device(m_folder->path(), "device", clock("Tavelo WM415", "A1:B2:C3:D4:E5:F6", ""));
    QVERIFY(load());
    QSignalSpy errors(m_ble, SIGNAL(sigDeviceDiscoveredErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error)));
    QSignalSpy finished(m_ble, SIGNAL(sigDeviceDiscoveredFinished()));
    QSignalSpy discovered(m_ble, SIGNAL(sigDeviceDiscovered(int, QString, QString)));

    // A restart while a scan runs reports no end for the stopped scan.
    m_ble->start();
    QTRY_COMPARE(discovered.size(), 1);
    m_ble->start();
    QTRY_COMPARE(discovered.size(), 2);
    QCOMPARE(finished.size(), 0);

    QFile adapter(m_folder->path() + "/adapter");
    adapter.open(QIODevice::WriteOnly);
    adapter.write("off");
    adapter.close();
    m_ble->start();
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).value<QBluetoothDeviceDiscoveryAgent::Error>(),
             QBluetoothDeviceDiscoveryAgent::PoweredOffError);
}

void TstTaveloBle::connectAuthenticatesOnceAndCarriesMessages()
{
    Peripheral clockDevice(m_folder->path(), "clock", clock("Tavelo WM415 1", "A1:B2:C3:D4:E5:F6", ""));
    QVERIFY(load());
    // Posted before the scan even ran: unknown yet, so nothing happens.
    m_ble->connectToDevice("A1:B2:C3:D4:E5:F6");
    discover(Key);

    // The host connects through its own copy of the interface, by member pointer.
    QStringList connectedByHost;
    QVERIFY(connect(m_ble, &TaveloZQBleInterface::sigDeviceConnected, this,
                    [&](const QString &devAddr) { connectedByHost << devAddr; }));

    // Messages before the link is up go nowhere.
    m_ble->sendMessage(Key, "early");
    QSignalSpy received(m_ble, SIGNAL(sigMessageReceived(QString, QByteArray)));
    connectClock(clockDevice, Key);
    QCOMPARE(connectedByHost, QStringList{ Key });
    QCOMPARE(clockDevice.writesTo(AuthChar).constFirst(),
             QString("write %1 %2 response 09").arg(AuthService, AuthChar));

    // Only the normalised key is looked up.
    m_ble->sendMessage("A1:B2:C3:D4:E5:F6", "colon");
    m_ble->sendMessage(Key, QByteArray("\x01\x02", 2));
    QTRY_COMPARE(clockDevice.writesTo(Fff2).size(), 1);
    QCOMPARE(clockDevice.writesTo(Fff2).constFirst(), QString("write %1 %2 noresponse 0102").arg(Fff0, Fff2));

    // Value changes of the normal service come back, from any of its characteristics; empty ones
    // and those of the authentication service do not.
    clockDevice.send(QString("notify %1 %2 ").arg(Fff0, Fff1));
    clockDevice.send(QString("notify %1 %2 aa").arg(AuthService, AuthChar));
    clockDevice.send(QString("notify %1 %2 cafe").arg(Fff0, Fff1));
    clockDevice.send(QString("notify %1 %2 beef").arg(Fff0, Fff2));
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received.at(0).at(0).toString(), Key);
    QCOMPARE(received.at(0).at(1).toByteArray(), QByteArray::fromHex("cafe"));
    QCOMPARE(received.at(1).at(1).toByteArray(), QByteArray::fromHex("beef"));
    QCOMPARE(clockDevice.writesTo(AuthChar).size(), 1);

    // After a plain disconnection the clock connects again at once, and authenticates again.
    QSignalSpy disconnected(m_ble, SIGNAL(sigDeviceDisconnected(QString)));
    clockDevice.link->disconnectFromServer();
    QTRY_COMPARE(disconnected.size(), 1);
    clockDevice.lines.clear();
    connectClock(clockDevice, Key);
}

void TstTaveloBle::writeModes_data()
{
    QTest::addColumn<int>("properties");
    QTest::addColumn<QString>("mode");
    QTest::newRow("both: without response") << (Write | WriteNoResponse) << "noresponse";
    QTest::newRow("without response") << WriteNoResponse << "noresponse";
    QTest::newRow("with response") << Write << "response";
    QTest::newRow("neither: nothing sent") << Notify << "";
}

void TstTaveloBle::writeModes()
{
    QFETCH(int, properties);
    QFETCH(QString, mode);
    Peripheral clockDevice(m_folder->path(), "clock", clock("Tavelo WM415", "A1:B2:C3:D4:E5:F6", "", properties));
    QVERIFY(load());
    discover(Key);
    connectClock(clockDevice, Key);
    m_ble->sendMessage(Key, "\x42");
    // A second message written with response marks the end of what the first could produce.
    m_ble->sendMessage(Key, "\x43");
    if (mode.isEmpty()) {
        // The auth write proves the link works; give the worker its turn through a round trip.
        QSignalSpy received(m_ble, SIGNAL(sigMessageReceived(QString, QByteArray)));
        clockDevice.send(QString("notify %1 %2 01").arg(Fff0, Fff1));
        QTRY_COMPARE(received.size(), 1);
        QVERIFY(clockDevice.writesTo(Fff2).isEmpty());
        return;
    }
    QTRY_COMPARE(clockDevice.writesTo(Fff2).size(), 2);
    QCOMPARE(clockDevice.writesTo(Fff2).constFirst(), QString("write %1 %2 %3 42").arg(Fff0, Fff2, mode));
}

void TstTaveloBle::linkEnds_data()
{
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<bool>("reconnectBlocked");

    QTest::newRow("link lost") << "close" << true << false;
    QTest::newRow("normal service fails") << QString("service-error %1 %2").arg(Fff0).arg(int(QLowEnergyService::CharacteristicWriteError))
                                          << true << false;
    QTest::newRow("auth service fails: logged only") << QString("service-error %1 %2").arg(AuthService).arg(int(QLowEnergyService::OperationError))
                                                     << false << false;
    QTest::newRow("connection error") << QString("controller-error %1").arg(int(QLowEnergyController::ConnectionError)) << true << true;
    QTest::newRow("remote host closed") << QString("controller-error %1").arg(int(QLowEnergyController::RemoteHostClosedError)) << true << true;
    QTest::newRow("adapter gone") << QString("controller-error %1").arg(int(QLowEnergyController::InvalidBluetoothAdapterError)) << true << true;
    QTest::newRow("other controller error") << QString("controller-error %1").arg(int(QLowEnergyController::UnknownError)) << false << false;
    QTest::newRow("host removes the device") << "remove" << true << false;
}

void TstTaveloBle::linkEnds()
{
    QFETCH(QString, event);
    QFETCH(bool, dropped);
    QFETCH(bool, reconnectBlocked);

    Peripheral clockDevice(m_folder->path(), "clock", clock("Tavelo WM415", "A1:B2:C3:D4:E5:F6", ""));
    QVERIFY(load());
    discover(Key);
    connectClock(clockDevice, Key);
    QSignalSpy disconnected(m_ble, SIGNAL(sigDeviceDisconnected(QString)));
    QSignalSpy connected(m_ble, SIGNAL(sigDeviceConnected(QString)));

    if (event == "close")
        clockDevice.link->disconnectFromServer();
    else if (event == "remove")
        m_ble->removeDevice(Key);
    else
        clockDevice.send(event);

    if (!dropped) {
        m_ble->sendMessage(Key, "\x55");
        QTRY_COMPARE(clockDevice.writesTo(Fff2).size(), 1);
        QCOMPARE(disconnected.size(), 0);
        return;
    }
    QTRY_COMPARE(disconnected.size(), 1);
    QCOMPARE(disconnected.at(0).at(0).toString(), Key);
    m_ble->sendMessage(Key, "\x55");

    clockDevice.lines.clear();
    m_ble->reconnectDevice(Key);
    if (event == "remove") {
        // Forgotten: reconnecting scans instead, and the clock comes back as a discovery.
        discover(Key);
    } else if (!reconnectBlocked) {
        QTRY_COMPARE(connected.size(), 1);
    }
    // A fresh connection always works once asked for directly after a removal or a flagged error.
    if (connected.isEmpty()) {
        m_ble->connectToDevice(Key);
        QTRY_COMPARE(connected.size(), 1);
    }
    QTRY_COMPARE(clockDevice.writesTo(AuthChar).size(), 1);
    QVERIFY(clockDevice.writesTo(Fff2).isEmpty()); // the message sent while down went nowhere
}

void TstTaveloBle::failedConnectionIsReported()
{
    // The clock advertises but never accepts the link: the controller fails without ever
    // reporting a disconnection, and the host must still hear that the device is gone.
    Peripheral clockDevice(m_folder->path(), "clock", clock("Tavelo WM415", "A1:B2:C3:D4:E5:F6", ""), false);
    QVERIFY(load());
    discover(Key);
    QSignalSpy disconnected(m_ble, SIGNAL(sigDeviceDisconnected(QString)));
    QSignalSpy connected(m_ble, SIGNAL(sigDeviceConnected(QString)));
    m_ble->connectToDevice(Key);
    QTRY_COMPARE(disconnected.size(), 1);
    QCOMPARE(disconnected.at(0).at(0).toString(), Key);
    QCOMPARE(connected.size(), 0);

    // A clock gone since the scan: the controller fails with an error of its own kind, and the
    // host hears of that failure too.
    connected.clear();
    disconnected.clear();
    Peripheral other(m_folder->path(), "other", clock("Tavelo WM415 2", "01:02:03:04:05:06", ""));
    discover("010203040506");
    QVERIFY(QFile::remove(m_folder->path() + "/other.json"));
    m_ble->connectToDevice("010203040506");
    QTRY_COMPARE(disconnected.size(), 1);
    QCOMPARE(disconnected.at(0).at(0).toString(), QString("010203040506"));
    QCOMPARE(connected.size(), 0);
}

void TstTaveloBle::unloadMidScan()
{
    Peripheral device(m_folder->path(), "device", clock("Tavelo WM415", "A1:B2:C3:D4:E5:F6", ""));
    QVERIFY(load());
    discover(Key); // the scan keeps running for its 20 s
    Peripheral clockDevice(m_folder->path(), "clock", clock("Tavelo WM415 2", "01:02:03:04:05:06", ""));
    discover("010203040506");
    connectClock(clockDevice, "010203040506");
    QVERIFY(m_loader.unload());
    QVERIFY(!m_instance);
    QTRY_VERIFY(!clockDevice.link || clockDevice.link->state() == QLocalSocket::UnconnectedState);
}

void TstTaveloBle::qtPathWithoutAdapter()
{
    qunsetenv("TAVELO_STUDIO_SIMULATED_BLE");
    QVERIFY(load());
    QSignalSpy finished(m_ble, SIGNAL(sigDeviceDiscoveredFinished()));
    QSignalSpy errors(m_ble, SIGNAL(sigDeviceDiscoveredErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error)));
    m_ble->start();
    QTRY_VERIFY_WITH_TIMEOUT(finished.size() == 1, 30000);
    QCOMPARE(errors.size(), 1);
    // Nothing was discovered, so nothing can connect; the call must still be harmless.
    m_ble->connectToDevice(Key);
    m_ble->sendMessage(Key, "x");
    m_ble->stop();
}

QTEST_GUILESS_MAIN(TstTaveloBle)
#include "tst_taveloble.moc"
