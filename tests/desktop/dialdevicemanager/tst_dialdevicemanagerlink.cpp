// The accessory bridge on the real accessory library, with stand-in accessories on its simulated
// USB HID and Bluetooth LE links: the start-up requests in the order the accessory receives
// them, a key pressed on the accessory reaching the bridge's listeners under its flash id, the
// record kept across a re-plug, no record left by an accessory pulled before its flash id, and
// one accessory on two links at once.
#include <dialdevicemanager.h>
#include <simulatedaccessorypeer.h>

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The reads the bridge can ask for at start-up, by (class, group, command) of their request.
const QHash<uint32_t, QString> kReads = {
    {fake::Accessory::key(6, 3, 0x0A), QStringLiteral("getDeviceActive")},
    {fake::Accessory::key(1, 1, 0xFA), QStringLiteral("getDeviceMacAddress")},
    {fake::Accessory::key(1, 4, 0x0B), QStringLiteral("getDeviceFlashId")},
    {fake::Accessory::key(1, 1, 0x0B), QStringLiteral("getDeviceSN")},
    {fake::Accessory::key(6, 2, 0x03), QStringLiteral("getDongleVersion")},
    {fake::Accessory::key(1, 1, 0x02), QStringLiteral("getDeviceBattery")},
    {fake::Accessory::key(1, 6, 0x40), QStringLiteral("getDeviceMotorStrength")},
    {fake::Accessory::key(1, 1, 0x42), QStringLiteral("getDeviceSleepTime")},
    {fake::Accessory::key(1, 1, 0x2C), QStringLiteral("getDeviceStandbyTime")},
    {fake::Accessory::key(1, 11, 0x88), QStringLiteral("getDeviceIndicatorLightAllParams")},
    {fake::Accessory::key(1, 1, 0x90), QStringLiteral("getDeviceMicNRLevel")},
    {fake::Accessory::key(6, 2, 0x81), QStringLiteral("getDongleSN")},
    {fake::Accessory::key(1, 4, 0x04), QStringLiteral("getDeviceVersion")},
};

QByteArray serialHalf(int half, const QByteArray& text)
{
    QByteArray m = fake::message({1, 1, 0x0B, 0x11, int(text.size()), half});
    m.replace(6, int(text.size()), text);
    return m;
}

// Answers every start-up read at once, so none waits for its time-out; the flash id is 16 bytes
// of the given value.
void answerStartupReads(fake::Accessory& accessory, char flashByte)
{
    for (auto it = kReads.cbegin(); it != kReads.cend(); ++it)
        accessory.scripted[it.key()] = QByteArray(16, '\0');
    accessory.scripted[fake::Accessory::key(1, 4, 0x0B)] = QByteArray(16, flashByte);
    accessory.scripted[fake::Accessory::key(1, 4, 0x04)] = QByteArray::fromHex("410000000000010203");
    accessory.scripted[fake::Accessory::key(6, 3, 0x0A)] = QByteArray::fromHex("01"); // a dial: online
    accessory.scriptedReplies[fake::Accessory::key(1, 1, 0x0B)] = {serialHalf(0, "01TAVQZ360"), serialHalf(1, "0000001")};
}

// The start-up reads among the requests, by name, in order of arrival; the receiver's
// authentication and anything else left out.
QStringList readsOf(const QList<QByteArray>& requests)
{
    QStringList names;
    for (const QByteArray& r : requests) {
        const QString name = kReads.value(fake::Accessory::key(uint8_t(r[0]) & 0x1F, uint8_t(r[1]), uint8_t(r[2])));
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

QJsonObject hidProperties(int productId, int usagePage, const QString& product)
{
    return {{QStringLiteral("VendorID"), 0xFFF1},          {QStringLiteral("ProductID"), productId},
            {QStringLiteral("PrimaryUsagePage"), usagePage}, {QStringLiteral("MaxInputReportSize"), 64},
            {QStringLiteral("MaxOutputReportSize"), 64},  {QStringLiteral("Product"), product}};
}
}  // namespace

class tst_DialDeviceManagerLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void startupRequests_data();
    void startupRequests();
    void keyPressReachesListeners();
    void replugKeepsTheRecord();
    void removalBeforeFlashIdLeavesNoGhost();
    void twoLinksOfOneAccessory();

private:
    std::unique_ptr<SimulatedAccessoryPeer> makePeer(const QString& link, const QString& name,
                                                     const QString& bleId = QStringLiteral("5B0C7A1E-9D42-4C36-8E1F-2A6B3C4D5E6F"));

    QTemporaryDir m_hid;
    QTemporaryDir m_ble;
    QTemporaryDir m_dataHome;
    std::unique_ptr<DialDeviceManager> m_manager;
};

void tst_DialDeviceManagerLink::initTestCase()
{
    qputenv("TAVELO_STUDIO_SIMULATED_HID", m_hid.path().toLocal8Bit());
    qputenv("TAVELO_STUDIO_SIMULATED_BLE", m_ble.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    QFile adapter(QDir(m_ble.path()).filePath(QStringLiteral("adapter")));
    QVERIFY(adapter.open(QIODevice::WriteOnly));
    adapter.write("5");
    adapter.close();
    m_manager = std::make_unique<DialDeviceManager>(QStringLiteral(TAVELO_STUDIO_PATH));
    QVERIFY(m_manager->status());
    QVERIFY(m_manager->init());
}

void tst_DialDeviceManagerLink::cleanupTestCase()
{
    // The started library stays loaded; the manager goes, its callbacks find none.
    m_manager.reset();
}

std::unique_ptr<SimulatedAccessoryPeer> tst_DialDeviceManagerLink::makePeer(const QString& link, const QString& name,
                                                                            const QString& bleId)
{
    if (link == QLatin1String("receiver"))
        return std::make_unique<SimulatedAccessoryPeer>(m_hid.path(), link, hidProperties(0x00DE, 0xFFFE, name),
                                                        SimulatedAccessoryPeer::Hid);
    if (link == QLatin1String("cable"))
        return std::make_unique<SimulatedAccessoryPeer>(m_hid.path(), link, hidProperties(0x00DD, 0xFFFC, name),
                                                        SimulatedAccessoryPeer::Hid);
    const QJsonObject description{
        {QStringLiteral("identifier"), bleId},
        {QStringLiteral("name"), name},
        {QStringLiteral("services"), QJsonObject{{QStringLiteral("2013"), QJsonArray{"FD00", "FD01"}}}},
    };
    auto peer = std::make_unique<SimulatedAccessoryPeer>(m_ble.path(), link, description, SimulatedAccessoryPeer::Ble);
    peer->packetLength = 40;
    peer->accessory.packetLength = 40;
    return peer;
}

void tst_DialDeviceManagerLink::startupRequests_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("reads");
    QTest::newRow("Kevra Key through its receiver")
        << "receiver" << "NQ705 Receiver" << 2
        << QStringList{"getDeviceFlashId", "getDeviceSN", "getDongleVersion", "getDeviceBattery",
                       "getDeviceMotorStrength", "getDeviceSleepTime", "getDeviceIndicatorLightAllParams",
                       "getDeviceMicNRLevel", "getDongleSN", "getDeviceVersion"};
    QTest::newRow("Kevra Key over Bluetooth")
        << "ble" << "nq705" << 1
        << QStringList{"getDeviceFlashId", "getDeviceSN", "getDeviceBattery", "getDeviceMotorStrength",
                       "getDeviceSleepTime", "getDeviceIndicatorLightAllParams", "getDeviceMicNRLevel",
                       "getDeviceVersion"};
    QTest::newRow("dial on its own USB link")
        << "cable" << "Tavelo DIAL" << 0
        << QStringList{"getDeviceActive", "getDeviceMacAddress", "getDeviceFlashId", "getDeviceSN",
                       "getDeviceBattery", "getDeviceMotorStrength", "getDeviceSleepTime", "getDeviceStandbyTime",
                       "getDeviceVersion"};
}

void tst_DialDeviceManagerLink::startupRequests()
{
    QFETCH(QString, link);
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QStringList, reads);
    static char flashByte = 0x11;
    flashByte = char(flashByte + 0x11);
    const QString flashId = QString::fromLatin1(QByteArray(16, flashByte).toHex().toUpper());

    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    const std::unique_ptr<SimulatedAccessoryPeer> peer = makePeer(link, name);
    answerStartupReads(peer->accessory, flashByte);
    peer->plug();
    QTRY_COMPARE_WITH_TIMEOUT(readsOf(peer->accessory.requests).size(), reads.size(), 30000);
    QCOMPARE(readsOf(peer->accessory.requests), reads);

    // Registered under the flash id the accessory gave, with the link's mode and name.
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
    QCOMPARE(connected.first().at(0).toString(), flashId);
    const auto record = m_manager->getDeviceInfoByFlashId(flashId);
    QVERIFY(record);
    QCOMPARE(record->connectionMode, mode);
    QCOMPARE(record->deviceName, name);
    QVERIFY(record->isActive);
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->getDeviceInfoByFlashId(flashId)->sn, QStringLiteral("01TAVQZ3600000001"), 10000);

    peer->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 15000);
    QCOMPARE(disconnected.first().at(0).toString(), flashId);
}

void tst_DialDeviceManagerLink::keyPressReachesListeners()
{
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    QSignalSpy raw(m_manager.get(), &DialDeviceManager::signalRawDeviceMessage);
    const std::unique_ptr<SimulatedAccessoryPeer> peer = makePeer(QStringLiteral("receiver"), QStringLiteral("NQ705 Receiver"));
    answerStartupReads(peer->accessory, char(0xA5));
    peer->plug();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 30000);
    const QString flashId = connected.first().at(0).toString();

    peer->send(fake::keyNotice(2, 1, 5));
    const auto keyEvents = [&] {
        QList<QJsonObject> events;
        for (const QList<QVariant>& args : std::as_const(raw)) {
            const QJsonObject message = QJsonDocument::fromJson(args.at(1).toString().toUtf8()).object();
            if (args.at(0).toString() == flashId && message.value(QStringLiteral("type")) == QLatin1String("deviceKeyEvent"))
                events << message;
        }
        return events;
    };
    QTRY_COMPARE_WITH_TIMEOUT(keyEvents().size(), 1, 15000);
    QCOMPARE(keyEvents().first().value(QStringLiteral("index")).toInt(), 2);
    QCOMPARE(keyEvents().first().value(QStringLiteral("status")).toInt(), 1);
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    peer->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 15000);
}

void tst_DialDeviceManagerLink::replugKeepsTheRecord()
{
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    const std::unique_ptr<SimulatedAccessoryPeer> peer = makePeer(QStringLiteral("receiver"), QStringLiteral("NQ705 Receiver"));
    answerStartupReads(peer->accessory, char(0x5A));
    peer->plug();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 30000);
    const QString flashId = connected.first().at(0).toString();
    QTRY_VERIFY_WITH_TIMEOUT(m_manager->getDeviceInfoByFlashId(flashId)->deviceVersion == QLatin1String("1.2.3"), 15000);
    const DialDeviceInfo first = *m_manager->getDeviceInfoByFlashId(flashId);
    QCOMPARE(first.sn, QStringLiteral("01TAVQZ3600000001"));
    QCOMPARE(first.customCode, QStringLiteral("410000"));
    QCOMPARE(first.deviceType, 1);
    QCOMPARE(m_manager->getFlashIdByConnectionId(first.deviceId), std::optional<QString>(flashId));
    QVERIFY(m_manager->hasActiveNq705FamilyDevice());
    const qsizetype known = m_manager->getAllDevices().size();

    peer->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 15000);
    QCOMPARE(disconnected.first().at(0).toString(), flashId);
    const auto offline = m_manager->getDeviceInfoByFlashId(flashId);
    QVERIFY(offline && !offline->isActive);
    QVERIFY(offline->deviceId.isEmpty());
    QVERIFY(!m_manager->hasActiveNq705FamilyDevice());

    // Plugged in again the library gives it a new connection id; this time it keeps its serial and
    // version to itself, and the record still has them.
    peer->accessory.scriptedReplies.clear();
    peer->accessory.scripted.remove(fake::Accessory::key(1, 4, 0x04));
    peer->plug();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 30000);
    QCOMPARE(connected.at(1).at(0).toString(), flashId);
    const DialDeviceInfo again = *m_manager->getDeviceInfoByFlashId(flashId);
    QVERIFY(again.isActive);
    QVERIFY(!again.deviceId.isEmpty());
    QVERIFY(again.deviceId != first.deviceId);
    QCOMPARE(again.sn, first.sn);
    QCOMPARE(again.deviceVersion, first.deviceVersion);
    QCOMPARE(again.deviceType, 1);
    QCOMPARE(m_manager->getAllDevices().size(), known);
    peer->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 2, 15000);
}

void tst_DialDeviceManagerLink::removalBeforeFlashIdLeavesNoGhost()
{
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    const qsizetype known = m_manager->getAllDevices().size();
    // A dial on its own link that answers nothing: announced by the library, never by its flash id.
    const std::unique_ptr<SimulatedAccessoryPeer> peer = makePeer(QStringLiteral("cable"), QStringLiteral("Tavelo DIAL"));
    peer->accessory.silent = true;
    peer->plug();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->getAllDevices().size(), known + 1, 30000);
    QString connectionId;
    for (const DialDeviceInfo& info : m_manager->getAllDevices())
        if (info.flashId == info.deviceId && info.isActive)
            connectionId = info.deviceId;
    QVERIFY(!connectionId.isEmpty());
    peer->unplug();
    // No record stays behind, online, under an id no connection will use again.
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->getAllDevices().size(), known, 15000);
    QVERIFY(!m_manager->getDeviceIdFromSn(connectionId));
    QCOMPARE(connected.size(), 0);
    QCOMPARE(disconnected.size(), 0);
}

void tst_DialDeviceManagerLink::twoLinksOfOneAccessory()
{
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    const QString bleId = QStringLiteral("7C2D9E40-1B3A-4F5C-8D6E-9F0A1B2C3D4E");
    const std::unique_ptr<SimulatedAccessoryPeer> usb = makePeer(QStringLiteral("receiver"), QStringLiteral("NQ705 Receiver"));
    const std::unique_ptr<SimulatedAccessoryPeer> ble = makePeer(QStringLiteral("both"), QStringLiteral("nq705"), bleId);
    // An accessory of each run's own: the manager keeps the record of an earlier run's, which
    // would be counted among those it knew.
    static int runs = 0;
    const char flashByte = char(0x3C + runs++);
    answerStartupReads(usb->accessory, flashByte);
    answerStartupReads(ble->accessory, flashByte);
    const QString flashId = QString::fromLatin1(QByteArray(16, flashByte).toHex().toUpper());
    const qsizetype known = m_manager->getAllDevices().size();

    // The receiver's link goes first: the accessory stays online on Bluetooth LE.
    usb->plug();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 30000);
    ble->plug();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 30000);
    QCOMPARE(connected.at(1).at(0).toString(), flashId);
    QCOMPARE(m_manager->getAllDevices().size(), known + 1);
    QCOMPARE(m_manager->getDeviceIdFromSn(flashId), std::optional<QString>(bleId));
    usb->unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->getFlashIdByConnectionId(connected.first().at(1).value<DialDeviceInfo>().deviceId),
                             15000);
    QVERIFY(m_manager->getDeviceInfoByFlashId(flashId)->isActive);
    QCOMPARE(disconnected.size(), 0);
    ble->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 15000);
    QVERIFY(!m_manager->getDeviceInfoByFlashId(flashId)->isActive);

    // The link the record names goes first: requests move to the receiver's link, and the record
    // goes offline with it.
    usb->plug();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 3, 30000);
    const QString usbId = connected.at(2).at(1).value<DialDeviceInfo>().deviceId;
    ble->plug();
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 4, 30000);
    QCOMPARE(m_manager->getDeviceIdFromSn(flashId), std::optional<QString>(bleId));
    ble->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->getDeviceIdFromSn(flashId), std::optional<QString>(usbId), 15000);
    QVERIFY(m_manager->getDeviceInfoByFlashId(flashId)->isActive);
    QCOMPARE(disconnected.size(), 1);
    usb->unplug();
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 2, 15000);
    QCOMPARE(disconnected.last().at(0).toString(), flashId);
    QCOMPARE(m_manager->getAllDevices().size(), known + 1);
}

QTEST_GUILESS_MAIN(tst_DialDeviceManagerLink)
#include "tst_dialdevicemanagerlink.moc"
