#include "bluetoothmanager.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
void writePlist(const QString &path, const QByteArray &dictBody)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + dictBody + "</dict></plist>");
}

QStringList describe(const std::vector<BluetoothDeviceInfo> &devices)
{
    QStringList lines;
    for (const BluetoothDeviceInfo &device : devices)
        lines.append(QString::fromStdString(device.name + "|" + device.identifier + "|"
                                            + device.state + "|" + device.address));
    return lines;
}
} // namespace

class tst_BluetoothManager : public QObject
{
    Q_OBJECT

private slots:
    void normalize_data();
    void normalize();
    void addressInUse_data();
    void addressInUse();
    void serviceRecords();
    void preferencesFile();
    void newestByHostFileWins();
    void noPreferencesFile();
};

void tst_BluetoothManager::normalize_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("mixed separators") << "AA:bb-CC.dd EE:ff" << "aabbccddeeff";
    QTest::newRow("dash") << "AA-BB" << "aabb";
    QTest::newRow("empty") << "" << "";
}

void tst_BluetoothManager::normalize()
{
    QFETCH(QString, mac);
    QFETCH(QString, normalized);
    QCOMPARE(QString::fromStdString(BluetoothManager::NormalizeMac(mac.toStdString())), normalized);
}

void tst_BluetoothManager::addressInUse_data()
{
    QTest::addColumn<QString>("mac");
    QTest::addColumn<bool>("notInUse");
    QTest::newRow("empty address") << "" << true;
    QTest::newRow("same address, other form") << "AA-BB-CC-DD-EE-FF" << false;
    QTest::newRow("other address") << "11:22:33:44:55:66" << true;
    QTest::newRow("N/A records never match") << "N/A" << true;
}

void tst_BluetoothManager::addressInUse()
{
    QFETCH(QString, mac);
    QFETCH(bool, notInUse);
    const std::vector<BluetoothDeviceInfo> devices = {
        {"Mouse", "IOBluetoothDevice", "Paired", "aa:bb:cc:dd:ee:ff"},
        {"Odd", "IOBluetoothDevice", "Paired", "N/A"}};
    QCOMPARE(BluetoothManager::IsMacAddressNotInUse(mac.toStdString(), devices), notInUse);
    QVERIFY(BluetoothManager::instance().IsMacAddressNotInUse(mac.toStdString()));
    QVERIFY(BluetoothManager::instance().GetDevices().empty());
}

void tst_BluetoothManager::serviceRecords()
{
    const QList<QVariantMap> devices = {
        {{"Name", "Keyboard"}, {"Address", "01:02:03:0A:0B:0C"}, {"Connected", true}},
        {{"Address", "bogus"}, {"Connected", false}},
        {{"Name", 5}, {"Address", "01:02:03:04:05"}}};
    QCOMPARE(describe(BluetoothDevicesDetail::registryRecords(devices)),
             (QStringList{"Keyboard|IOBluetoothDevice|Connected|01:02:03:0a:0b:0c",
                          "Unknown|IOBluetoothDevice|Paired|N/A",
                          "Unknown|IOBluetoothDevice|Paired|N/A"}));
}

void tst_BluetoothManager::preferencesFile()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    writePlist(home.filePath("Library/Preferences/com.apple.Bluetooth.plist"),
               "<key>DeviceCache</key><dict>"
               "<key>aa-bb-cc-dd-ee-01</key><dict><key>Name</key><string>Headset</string>"
               "<key>Connected</key><integer>1</integer></dict>"
               "<key>aa-bb-cc-dd-ee-02</key><dict><key>Connected</key><true/></dict>"
               "<key>aa-bb-cc-dd-ee-03</key><string>not a record</string>"
               "</dict>");
    QCOMPARE(describe(BluetoothManager::GetDevices_macOS()),
             (QStringList{"Headset|BT:aa-bb-cc-dd-ee-01|Connected|aa-bb-cc-dd-ee-01",
                          "Unknown|BT:aa-bb-cc-dd-ee-02|Paired|aa-bb-cc-dd-ee-02"}));
}

void tst_BluetoothManager::newestByHostFileWins()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    const QString older = home.filePath("Library/Preferences/ByHost/com.apple.Bluetooth.AAA.plist");
    const QString newer = home.filePath("Library/Preferences/ByHost/com.apple.bluetooth.BBB.plist");
    writePlist(older, "<key>DeviceCache</key><dict><key>old</key><dict/></dict>");
    writePlist(newer, "<key>DeviceCache</key><dict><key>new</key><dict/></dict>");
    QFile file(older);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(1),
                             QFileDevice::FileModificationTime));
    file.close();
    QCOMPARE(QString::fromStdString(BluetoothDevicesDetail::FindBluetoothPlist()), older);
    QCOMPARE(describe(BluetoothDevicesDetail::GetPairedDevicesFromPlist()),
             QStringList{"Unknown|BT:old|Paired|old"});
}

void tst_BluetoothManager::noPreferencesFile()
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    QVERIFY(BluetoothDevicesDetail::FindBluetoothPlist().empty());
    QVERIFY(BluetoothDevicesDetail::GetPairedDevicesFromPlist().empty());
    // A damaged file gives no devices, not a failure.
    QDir(home.path()).mkpath("Library/Preferences");
    QFile broken(home.filePath("Library/Preferences/com.apple.Bluetooth.plist"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("bplist00garbage");
    broken.close();
    QVERIFY(BluetoothDevicesDetail::GetPairedDevicesFromPlist().empty());
    QVERIFY(BluetoothDevicesDetail::plistRecords(QVariant(QStringList{"x"})).empty());
}

QTEST_MAIN(tst_BluetoothManager)
#include "tst_bluetoothmanager.moc"
