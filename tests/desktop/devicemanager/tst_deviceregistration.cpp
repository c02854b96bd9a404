#include "configfolder.h"

#include <QJsonArray>
#include <QTest>

#include <thread>
#include <vector>

namespace {

const QByteArray kDeviceTypes =
    R"({"DeviceType":{"Q310":{"Layout":{"Columns":5,"FixedItem":{"3_2":{}},"LargeItem":{},"Rows":3}}}})";

} // namespace

class tst_DeviceRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The files a new device leaves on disk, byte for byte.
    void newDeviceFilesOnDisk()
    {
        ConfigFolder config;
        config.write("device_source.json", R"({"Devices":[]})");
        config.write("setting_source.json", R"({"CurrentDeviceType":"","Devices":[]})");
        config.write("device_type_source.json", kDeviceTypes);
        auto store = config.open();

        store->addDeviceIfNotExists("Q310", "My Deck", "Q310", "20GBQ310", "");
        QVERIFY(store->AddDeviceToProfile("20GBQ310", "Q310"));

        QCOMPARE(config.read("device_source.json"),
                 QByteArray(R"({"Devices":[{"MacAddress":"","Model":"Q310","Name":"My Deck","Type":"Q310",)"
                            R"("UUID":"20GBQ310"}]})"));
        QCOMPARE(config.read("setting_source.json"),
                 QByteArray(R"({"CurrentDeviceType":"","Devices":[{"Brightness":86,"CurrentDevice":"20GBQ310",)"
                            R"("CurrentProfile":"Default Profile","DeviceType":"Q310","Font":{"Align":"bottom",)"
                            R"("Color":16777215,"FontName":"Source Han Sans SC","ShowTitle":true,"Size":10,)"
                            R"("Weight":80},"HiddenActions":[],"hasLoadDefProfile":0}]})"));
        QCOMPARE(config.read("device_type_source.json"), kDeviceTypes);
        QCOMPARE(store->deviceFixedItem("20GBQ310"), QStringLiteral("3_2"));
        QCOMPARE(store->getDefProfileState("20GBQ310"), 0);
    }

    void registeringTwiceKeepsOneEntry()
    {
        ConfigFolder config;
        config.write("device_source.json", R"({"Devices":[]})");
        config.write("setting_source.json", R"({"CurrentDeviceType":"","Devices":[]})");
        auto store = config.open();
        for (int round = 0; round < 2; ++round) {
            store->addDeviceIfNotExists("Q310", "Deck", "Q310", "SN", "mac");
            if (round == 1)
                QTest::ignoreMessage(QtInfoMsg, "Device SN exists, addition canceled");
            QVERIFY(store->AddDeviceToProfile("SN", "Q310"));
        }
        QCOMPARE(config.readJson("device_source.json").value("Devices").toArray().size(), 1);
        QCOMPARE(config.readJson("setting_source.json").value("Devices").toArray().size(), 1);
        QCOMPARE(store->deviceMacAddr("SN"), QStringLiteral("mac"));
        QCOMPARE(store->deviceMacAddr("other"), QString());
    }

    // Registration runs on pool threads while the GUI thread reads and writes
    // settings: no change may be lost and the files must end up complete.
    void concurrentRegistration()
    {
        ConfigFolder config;
        config.write("device_source.json", R"({"Devices":[]})");
        config.write("setting_source.json", R"({"CurrentDeviceType":"","Devices":[]})");
        auto store = config.open();
        const int threads = 4;
        const int perThread = 25;
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&store, t] {
                for (int i = 0; i < perThread; ++i) {
                    const QString id = QStringLiteral("SN-%1-%2").arg(t).arg(i);
                    store->addDeviceIfNotExists("Q310", id, "Q310", id, "");
                    store->AddDeviceToProfile(id, "Q310");
                    store->setCurrentDevice(id);
                }
            });
        }
        for (int i = 0; i < 100; ++i) {
            store->deviceList();
            store->getBrightness();
        }
        for (std::thread& worker : workers)
            worker.join();

        auto reloaded = config.open();
        QCOMPARE(reloaded->deviceList().size(), threads * perThread);
        QCOMPARE(config.readJson("setting_source.json").value("Devices").toArray().size(), threads * perThread);
        QCOMPARE(reloaded->getBrightness(), 86);
    }

    void refusedRegistrations_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty id") << QByteArray(R"({"CurrentDeviceType":"","Devices":[]})") << "" << "Q310"
                                  << int(QtWarningMsg) << "Invalid parameters";
        QTest::newRow("empty type") << QByteArray(R"({"CurrentDeviceType":"","Devices":[]})") << "SN" << ""
                                    << int(QtWarningMsg) << "Invalid parameters";
        QTest::newRow("single-device layout") << QByteArray(R"({"CurrentDevice":"SN","CurrentProfile":"P"})") << "SN"
                                              << "Q310" << int(QtWarningMsg) << "Devices is not an array.";

        // The limit is tested before the duplicate test: even a known id is refused.
        QJsonArray full;
        full.append(QJsonObject{{"CurrentDevice", "SN"}});
        for (int i = 1; i < 10000; ++i)
            full.append(i);
        QTest::newRow("limit") << QJsonDocument(QJsonObject{{"CurrentDeviceType", ""}, {"Devices", full}}).toJson(
                                      QJsonDocument::Compact)
                               << "SN" << "Q310" << int(QtCriticalMsg) << "Device limit exceeded";
    }
    void refusedRegistrations()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, id);
        QFETCH(QString, type);
        QFETCH(int, level);
        QFETCH(QString, message);
        ConfigFolder config;
        config.write("setting_source.json", setting);
        auto store = config.open();
        QTest::ignoreMessage(QtMsgType(level), qPrintable(message));
        QVERIFY(!store->AddDeviceToProfile(id, type));
        QCOMPARE(config.read("setting_source.json"), setting);
    }

    void limitAdmitsOneBelow()
    {
        QJsonArray entries;
        for (int i = 0; i < 9999; ++i)
            entries.append(i);
        ConfigFolder config;
        config.write("setting_source.json",
                     QJsonDocument(QJsonObject{{"CurrentDeviceType", ""}, {"Devices", entries}}).toJson());
        auto store = config.open();
        QVERIFY(store->AddDeviceToProfile("SN", "Q310"));
        QCOMPARE(config.readJson("setting_source.json").value("Devices").toArray().size(), 10000);
    }

    void deviceListWithoutArrayTakesNoDevice()
    {
        ConfigFolder config;
        config.write("device_source.json", "{}");
        auto store = config.open();
        store->addDeviceIfNotExists("Q310", "Deck", "Q310", "SN", "");
        QCOMPARE(config.read("device_source.json"), QByteArray("{}"));
        QVERIFY(store->deviceList().isEmpty());
    }

    void removal_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("devicesAfter");
        QTest::addColumn<QByteArray>("settingAfter");

        QTest::newRow("both files, duplicates")
            << QByteArray(R"({"Devices":[{"UUID":"A"},{"UUID":"B"},{"UUID":"A"}]})")
            << QByteArray(R"({"CurrentDeviceType":"A","Devices":[{"CurrentDevice":"A"},{"CurrentDevice":"B"}]})")
            << true << QByteArray(R"({"Devices":[{"UUID":"B"}]})")
            << QByteArray(R"({"CurrentDeviceType":"A","Devices":[{"CurrentDevice":"B"}]})");
        QTest::newRow("setting only")
            << QByteArray(R"({"Devices":[{"UUID":"B"}]})")
            << QByteArray(R"({"CurrentDeviceType":"A","Devices":[{"CurrentDevice":"A"}]})") << true
            << QByteArray(R"({"Devices":[{"UUID":"B"}]})") << QByteArray(R"({"CurrentDeviceType":"A","Devices":[]})");
        QTest::newRow("nowhere") << QByteArray(R"({"Devices":[{"UUID":"B"}]})")
                                 << QByteArray(R"({"CurrentDeviceType":"B","Devices":[]})") << false
                                 << QByteArray(R"({"Devices":[{"UUID":"B"}]})")
                                 << QByteArray(R"({"CurrentDeviceType":"B","Devices":[]})");
        QTest::newRow("non-object survives")
            << QByteArray(R"({"Devices":[5,{"UUID":"A"}]})") << QByteArray("{}") << true
            << QByteArray(R"({"Devices":[5]})") << QByteArray("{}");
    }
    void removal()
    {
        QFETCH(QByteArray, devices);
        QFETCH(QByteArray, setting);
        QFETCH(bool, result);
        QFETCH(QByteArray, devicesAfter);
        QFETCH(QByteArray, settingAfter);
        ConfigFolder config;
        config.write("device_source.json", devices);
        config.write("setting_source.json", setting);
        auto store = config.open();
        if (QByteArray(QTest::currentDataTag()) == "nowhere")
            QTest::ignoreMessage(QtWarningMsg, "No device data found for UUID: A");
        if (QByteArray(QTest::currentDataTag()) == "non-object survives")
            QTest::ignoreMessage(QtWarningMsg, "Invalid device entry format at index 0");
        if (QByteArray(QTest::currentDataTag()) == "setting only")
            QTest::ignoreMessage(QtInfoMsg, "Removed device data for UUID: A device source: false settings: true");
        QCOMPARE(store->removeDeviceByUUID("A"), result);
        QCOMPARE(config.read("device_source.json"), devicesAfter);
        QCOMPARE(config.read("setting_source.json"), settingAfter);
    }

    void removalOfEmptyId()
    {
        ConfigFolder config;
        auto store = config.open();
        QTest::ignoreMessage(QtWarningMsg, "Invalid empty UUID provided");
        QVERIFY(!store->removeDeviceByUUID(""));
    }

    void defaultProfileFlag()
    {
        ConfigFolder config;
        config.write("setting_source.json",
                     R"({"CurrentDeviceType":"A","Devices":[{"CurrentDevice":"A","hasLoadDefProfile":0}]})");
        auto store = config.open();
        QCOMPARE(store->getDefProfileState(""), 0);
        QTest::ignoreMessage(QtWarningMsg, "No device found with the specified CurrentDeviceType.");
        QCOMPARE(store->getDefProfileState("B"), 0);
        store->setDefProfileState2Setting("A", 1);
        QCOMPARE(store->getDefProfileState("A"), 1);
        QCOMPARE(config.open()->getDefProfileState("A"), 1);

        ConfigFolder single;
        single.write("setting.json", R"({"CurrentDevice":"A"})");
        auto old = single.open();
        old->setDefProfileState2Setting("A", 1);
        QCOMPARE(old->getDefProfileState("A"), 0);
        QCOMPARE(single.read("setting.json"), QByteArray(R"({"CurrentDevice":"A"})"));
    }

    void hiddenActions()
    {
        ConfigFolder config;
        config.write("setting_source.json", R"({"CurrentDeviceType":"A","Devices":["x",
            {"CurrentDevice":"B","HiddenActions":["b"]},{"CurrentDevice":"A"},{"CurrentDevice":"A"}]})");
        auto store = config.open();
        QVERIFY(store->hiddenActions().isEmpty());
        store->setHiddenActions({"one", "two"});
        QCOMPARE(store->hiddenActions(), QStringList({"one", "two"}));
        QCOMPARE(config.read("setting_source.json"),
                 QByteArray(R"({"CurrentDeviceType":"A","Devices":[{"CurrentDevice":"B","HiddenActions":["b"]},)"
                            R"({"CurrentDevice":"A","HiddenActions":["one","two"]},)"
                            R"({"CurrentDevice":"A","HiddenActions":["one","two"]}]})"));

        ConfigFolder single;
        single.write("setting.json", R"({"CurrentDevice":"A"})");
        auto old = single.open();
        old->setHiddenActions({"h"});
        QCOMPARE(single.read("setting.json"), QByteArray(R"({"CurrentDevice":"A","HiddenActions":["h"]})"));
    }
};

QTEST_GUILESS_MAIN(tst_DeviceRegistration)
#include "tst_deviceregistration.moc"
