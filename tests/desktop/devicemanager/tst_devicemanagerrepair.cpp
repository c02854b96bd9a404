#include "configfolder.h"

#include <QTest>

namespace {

const QByteArray kValidTypes =
    R"({"DeviceType":{"Tavelo Deck 5x3":{"Layout":{"Columns":5,"FixedItem":{},"LargeItem":{},"Rows":3}}}})";
const QByteArray kValidSetting = R"({"CurrentDeviceType":"","Devices":[]})";

} // namespace

class tst_DeviceManagerRepair : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void checkDeviceJson_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");
        QTest::newRow("complete") << kValidTypes << true;
        QTest::newRow("null members") << QByteArray(
            R"({"DeviceType":{"Tavelo Deck 5x3":{"Layout":{"Columns":null,"FixedItem":null,"LargeItem":null,"Rows":null}}}})")
                                      << true;
        QTest::newRow("no LargeItem") << QByteArray(
            R"({"DeviceType":{"Tavelo Deck 5x3":{"Layout":{"Columns":5,"FixedItem":{},"Rows":3}}}})") << false;
        QTest::newRow("other type only") << QByteArray(
            R"({"DeviceType":{"Q310":{"Layout":{"Columns":5,"FixedItem":{},"LargeItem":{},"Rows":3}}}})") << false;
        QTest::newRow("top-level array") << QByteArray("[1]") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void checkDeviceJson()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, valid);
        ConfigFolder config;
        config.write("types.json", content);
        DeviceManager store(config.path());
        QCOMPARE(store.checkDeviceJson(config.path() + "types.json"), valid);
        QVERIFY(!store.checkDeviceJson(config.path() + "missing.json"));
    }

    void checkSettingJson_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("valid");
        QTest::newRow("single-device members") << QByteArray(
            R"({"CurrentDevice":1,"CurrentProfile":null,"Font":"","HiddenActions":{}})") << true;
        QTest::newRow("per-device layout") << kValidSetting << true;
        QTest::newRow("per-device, Devices not array") << QByteArray(R"({"CurrentDeviceType":"","Devices":{}})")
                                                       << false;
        QTest::newRow("three members") << QByteArray(R"({"CurrentDevice":"","CurrentProfile":"","Font":{}})") << false;
        QTest::newRow("broken") << QByteArray(R"({"CurrentDevice")") << false;
    }
    void checkSettingJson()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, valid);
        ConfigFolder config;
        config.write("s.json", content);
        DeviceManager store(config.path());
        QCOMPARE(store.checkSettingJson(config.path() + "s.json"), valid);
    }

    void copyDefaults_data()
    {
        QTest::addColumn<QByteArray>("types");    // target content; "<missing>" for none
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("typesReplaced");
        QTest::addColumn<bool>("settingReplaced");
        QTest::newRow("both missing") << QByteArray("<missing>") << QByteArray("<missing>") << true << true;
        QTest::newRow("both valid") << QByteArray(R"({"DeviceType":{"Tavelo Deck 5x3":{"Layout":
            {"Columns":1,"FixedItem":1,"LargeItem":1,"Rows":1}}},"Mine":1})")
                                    << QByteArray(R"({"CurrentDeviceType":"mine","Devices":[{}]})") << false << false;
        QTest::newRow("both broken") << QByteArray("{") << QByteArray("[]") << true << true;
    }
    void copyDefaults()
    {
        QFETCH(QByteArray, types);
        QFETCH(QByteArray, setting);
        QFETCH(bool, typesReplaced);
        QFETCH(bool, settingReplaced);
        ConfigFolder config;
        config.write("setting_source.json", setting == "<missing>" ? kValidSetting : setting);
        if (types != "<missing>")
            config.write("device_type_source.json", types);
        const QString factory = config.root() + "factory/";
        QVERIFY(QDir().mkpath(factory));
        const QByteArray factoryTypes = kValidTypes;
        const QByteArray factorySetting = R"({"CurrentDeviceType":"factory","Devices":[]})";
        {
            QFile f(factory + "device_type_source.json");
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(factoryTypes);
            QFile s(factory + "setting_source.json");
            QVERIFY(s.open(QIODevice::WriteOnly));
            s.write(factorySetting);
        }

        DeviceManager store(config.path());
        store.setFactoryFolder(factory);
        if (setting == "<missing>")
            QFile::remove(config.path() + "setting_source.json"); // the name was chosen at construction
        store.copyDefaultJsonFiles();

        QCOMPARE(config.read("device_type_source.json"), typesReplaced ? factoryTypes : types);
        QCOMPARE(config.read("setting_source.json"), settingReplaced ? factorySetting : setting);
        QCOMPARE(QDir(config.path()).entryList(QDir::Files | QDir::Hidden).size(), 2); // no temporary left
    }

    void copyDefaultsWithoutFactory()
    {
        ConfigFolder config;
        config.write("device_type_source.json", "{");
        DeviceManager store(config.path());
        store.setFactoryFolder(config.root() + "nowhere");
        store.copyDefaultJsonFiles();
        QCOMPARE(config.read("device_type_source.json"), QByteArray("{"));
        QCOMPARE(config.read("setting.json"), QByteArray("<missing>"));

        // A factory folder with the device-type file only still repairs that file.
        const QString factory = config.root() + "partial/";
        QVERIFY(QDir().mkpath(factory));
        QFile f(factory + "device_type_source.json");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kValidTypes);
        f.close();
        store.setFactoryFolder(factory);
        store.copyDefaultJsonFiles();
        QCOMPARE(config.read("device_type_source.json"), kValidTypes);
        QCOMPARE(config.read("setting.json"), QByteArray("<missing>"));
    }

    // An unreadable factory copy must not cost the user the file in place.
    void failedCopyKeepsTarget()
    {
        ConfigFolder config;
        config.write("device_type_source.json", "{");
        const QString factory = config.root() + "factory/";
        QVERIFY(QDir().mkpath(factory + "device_type_source.json")); // a folder, cannot be read as a file
        DeviceManager store(config.path());
        store.setFactoryFolder(factory);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to copy file device"));
        store.copyDefaultJsonFiles();
        QCOMPARE(config.read("device_type_source.json"), QByteArray("{"));
    }
};

QTEST_GUILESS_MAIN(tst_DeviceManagerRepair)
#include "tst_devicemanagerrepair.moc"
