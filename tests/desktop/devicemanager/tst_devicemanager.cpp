#include "configfolder.h"

#include <QJsonArray>
#include <QTest>

namespace {

const QByteArray kPerDevice = R"({"CurrentDeviceType":"A","CurrentDevice":"X","CurrentProfile":"Top","Devices":[7,
 {"CurrentDevice":"B","CurrentProfile":"PB","Brightness":20},
 {"CurrentDevice":"A","CurrentProfile":"PA","Brightness":55,"SleepTime":"30","RecentlyImagesPath":"/img",
  "Font":{"Size":9},"DeviceType":"Q310","HiddenActions":["h1","h2"]},
 {"CurrentDevice":"A","CurrentProfile":"second","Brightness":1}]})";
const QByteArray kEntryWithoutValues = R"({"CurrentDeviceType":"B","Devices":[{"CurrentDevice":"B"}]})";
const QByteArray kNoEntry = R"({"CurrentDeviceType":"N","Devices":[]})";
const QByteArray kSingle = R"({"CurrentDevice":"S1","CurrentProfile":"Solo","Brightness":40,"SleepTime":2.5,
 "Font":{"Align":"top"},"RecentlyImagesPath":5,"HiddenActions":["x",3],"DeviceType":"Q310X"})";

const QByteArray kDeviceList = R"({"Devices":["junk",
 {"UUID":"A","Name":"Deck A","Model":"Q310","Type":"Q310","MacAddress":"aa"},
 {"UUID":"X","Name":"Deck X","Model":"Q310X","Type":"q310x"},
 {"UUID":"Y","Name":"","Model":"Q310X","Type":"Q310"},
 {"UUID":"L","Name":"Long","Model":"Q310XL","Type":"Q310XS"},
 {"UUID":"D","Name":"Dial","Model":"Q101","Type":"Dial"},
 {"UUID":"W","Name":"Clock","Model":"WM415","Type":"dial WM415"},
 {"UUID":"A","Name":"Deck A2","Model":"Q310","Type":"Other"},
 {"UUID":"N","Name":"NoType","Model":"Q310","Type":""},
 {"Name":"NoId"}]})";

QVariant query(const DeviceManager& store, const QString& what)
{
    const QString name = what.section(':', 0, 0);
    const QString arg = what.section(':', 1);
    if (name == "currentDevice")
        return store.currentDevice();
    if (name == "currentProfile")
        return store.currentProfile(arg);
    if (name == "brightness")
        return what.contains(':') ? store.getBrightness(arg) : store.getBrightness();
    if (name == "sleep")
        return store.getSleepTimeDeck();
    if (name == "images")
        return store.getRecentlyImagesPath();
    if (name == "font")
        return QString::fromUtf8(QJsonDocument(store.fontStyler()).toJson(QJsonDocument::Compact));
    if (name == "deviceType")
        return store.getDeviceType();
    if (name == "hidden")
        return store.hiddenActions();
    return QVariant();
}

} // namespace

class tst_DeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void settingFileChoice()
    {
        ConfigFolder both;
        both.write("setting.json", R"({"CurrentDevice":"old"})");
        both.write("setting_source.json", R"({"CurrentDeviceType":"new","Devices":[]})");
        auto store = both.open();
        QCOMPARE(store->settingFileName(), QStringLiteral("setting_source.json"));
        QCOMPARE(store->currentDevice(), QStringLiteral("new"));
        store->setCurrentDevice("newer");
        QCOMPARE(both.read("setting_source.json"), QByteArray(R"({"CurrentDeviceType":"newer","Devices":[]})"));
        QCOMPARE(both.read("setting.json"), QByteArray(R"({"CurrentDevice":"old"})"));

        ConfigFolder older;
        older.write("setting.json", R"({"CurrentDeviceType":"id","Devices":[]})");
        auto oldStore = older.open();
        QCOMPARE(oldStore->settingFileName(), QStringLiteral("setting.json"));
        QVERIFY(oldStore->IsNewVersionSetting());
        QCOMPARE(oldStore->currentDevice(), QStringLiteral("id"));
    }

    void instanceUsesGivenFolder()
    {
        // The instance's folder is chosen once a process: a run of this function again in the same
        // process finds the folder of the first run chosen, and is refused as any later choice is.
        static QString chosen;
        QTemporaryDir dir;
        if (chosen.isEmpty()) {
            const QString folder = dir.path() + "/Config";
            QVERIFY(DeviceManager::setInstanceConfigFolder(folder));
            chosen = folder + "/";
        }
        QCOMPARE(DeviceManager::instance().configPath(), chosen);
        QCOMPARE(&DeviceManager::instance(), &DeviceManager::instance());
        QTest::ignoreMessage(QtWarningMsg, "[DeviceManager] the configuration folder is already in use");
        QVERIFY(!DeviceManager::setInstanceConfigFolder(dir.path()));
        QCOMPARE(DeviceManager::instance().configPath(), chosen);
    }

    void constructionCreatesFolderAndReadsNothing()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/a/b/Config";
        DeviceManager store(folder);
        QCOMPARE(store.configPath(), folder + "/");
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(store.currentDevice(), QString());
        QCOMPARE(store.getBrightness(), -1);
        QVERIFY(store.deviceList().isEmpty());
    }

    void settingReads_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QVariant>("expected");

        QTest::newRow("per-device: current device ignores top level") << kPerDevice << "currentDevice" << QVariant("A");
        QTest::newRow("per-device: profile of current") << kPerDevice << "currentProfile:" << QVariant("PA");
        QTest::newRow("per-device: profile of other") << kPerDevice << "currentProfile:B" << QVariant("PB");
        QTest::newRow("per-device: profile of unknown") << kPerDevice << "currentProfile:Z" << QVariant("");
        QTest::newRow("per-device: brightness from first entry") << kPerDevice << "brightness" << QVariant(55);
        QTest::newRow("per-device: brightness of id") << kPerDevice << "brightness:B" << QVariant(20);
        QTest::newRow("per-device: brightness of unknown id") << kPerDevice << "brightness:Z" << QVariant(0);
        QTest::newRow("per-device: sleep time from digits") << kPerDevice << "sleep" << QVariant(30);
        QTest::newRow("per-device: images") << kPerDevice << "images" << QVariant("/img");
        QTest::newRow("per-device: font") << kPerDevice << "font" << QVariant(R"({"Size":9})");
        QTest::newRow("per-device: type") << kPerDevice << "deviceType" << QVariant("Q310");
        QTest::newRow("per-device: hidden") << kPerDevice << "hidden" << QVariant(QStringList{"h1", "h2"});

        // Never stored reads as negative so that callers do not send a 0 brightness.
        QTest::newRow("entry without brightness") << kEntryWithoutValues << "brightness" << QVariant(-1);
        QTest::newRow("entry without sleep time") << kEntryWithoutValues << "sleep" << QVariant(-1);
        QTest::newRow("entry without images") << kEntryWithoutValues << "images" << QVariant("");
        QTest::newRow("entry without font") << kEntryWithoutValues << "font" << QVariant("{}");
        QTest::newRow("entry without hidden") << kEntryWithoutValues << "hidden" << QVariant(QStringList());
        QTest::newRow("entry without brightness, by id") << kEntryWithoutValues << "brightness:B" << QVariant(0);
        QTest::newRow("no entry: brightness") << kNoEntry << "brightness" << QVariant(-1);
        QTest::newRow("no entry: profile") << kNoEntry << "currentProfile:" << QVariant("");

        QTest::newRow("single: current device") << kSingle << "currentDevice" << QVariant("S1");
        QTest::newRow("single: profile ignores id") << kSingle << "currentProfile:other" << QVariant("Solo");
        QTest::newRow("single: brightness") << kSingle << "brightness" << QVariant(40);
        QTest::newRow("single: brightness by id") << kSingle << "brightness:S1" << QVariant(0);
        QTest::newRow("single: fractional sleep time") << kSingle << "sleep" << QVariant(0);
        QTest::newRow("single: non-string images") << kSingle << "images" << QVariant("");
        QTest::newRow("single: font") << kSingle << "font" << QVariant(R"({"Align":"top"})");
        QTest::newRow("single: type") << kSingle << "deviceType" << QVariant("Q310X");
        QTest::newRow("single: hidden") << kSingle << "hidden" << QVariant(QStringList{"x", ""});

        QTest::newRow("empty: current device") << QByteArray("{}") << "currentDevice" << QVariant("");
        QTest::newRow("empty: brightness") << QByteArray("{}") << "brightness" << QVariant(-1);
        QTest::newRow("empty: sleep time") << QByteArray("{}") << "sleep" << QVariant(-1);
        QTest::newRow("empty: font") << QByteArray("{}") << "font" << QVariant("{}");
    }
    void settingReads()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, what);
        QFETCH(QVariant, expected);
        ConfigFolder config;
        config.write("setting_source.json", setting);
        auto store = config.open();
        const QVariant actual = query(*store, what);
        QCOMPARE(actual.toString(), expected.toString());
        QCOMPARE(actual.toStringList(), expected.toStringList());
        QCOMPARE(config.read("setting_source.json"), setting); // reads never write
    }

    // Reads and the font store by serial ignore which device is current: an edit made for one
    // deck lands on that deck's entry only.
    void settingsBySerial()
    {
        ConfigFolder config;
        config.write("setting_source.json", kPerDevice);
        auto store = config.open();
        QCOMPARE(store->storedBrightness("B"), 20);
        QCOMPARE(store->storedBrightness("A"), 55);
        QCOMPARE(store->storedSleepTimeDeck("A"), 30);
        QCOMPARE(store->storedSleepTimeDeck("B"), -1); // entry without the value
        QCOMPARE(store->storedBrightness("missing"), -1);
        QCOMPARE(store->storedBrightness(QString()), -1);
        QCOMPARE(store->storedFontStyler("A"), QJsonObject({{"Size", 9}}));
        QVERIFY(store->storedFontStyler("B").isEmpty());

        QVERIFY(store->storeFontStyler("B", QJsonObject{{"Size", 14}}));
        QVERIFY(!store->storeFontStyler("missing", QJsonObject{{"Size", 1}}));
        const QJsonArray devices = config.readJson("setting_source.json").value("Devices").toArray();
        QCOMPARE(devices.at(0).toObject().value("Font").toObject(), QJsonObject({{"Size", 14}}));
        QCOMPARE(devices.at(1).toObject().value("Font").toObject(), QJsonObject({{"Size", 9}}));
        QCOMPARE(store->fontStyler(), QJsonObject({{"Size", 9}})); // the current device keeps its own

        ConfigFolder single; // the old layout: one set of values
        single.write("setting_source.json", kSingle);
        auto old = single.open();
        QCOMPARE(old->storedBrightness("S1"), 40);
        QVERIFY(old->storeFontStyler("S1", QJsonObject{{"Size", 3}}));
        QCOMPARE(single.readJson("setting_source.json").value("Font").toObject(), QJsonObject({{"Size", 3}}));
    }

    void perDeviceWritesChangeEveryMatchingEntry()
    {
        ConfigFolder config;
        config.write("setting_source.json", kPerDevice);
        auto store = config.open();
        store->setBrightness(70);
        store->setSleepTimeDeck(15);
        store->setFontStyler(QJsonObject{{"Size", 12}});
        store->setRecentlyImagesPath("/pics");

        const QJsonArray devices = config.readJson("setting_source.json").value("Devices").toArray();
        QCOMPARE(devices.size(), 3); // the non-object element is gone
        QCOMPARE(devices.at(0).toObject().value("Brightness").toInt(), 20);
        for (int i : {1, 2}) {
            const QJsonObject entry = devices.at(i).toObject();
            QCOMPARE(entry.value("Brightness").toInt(), 70);
            QCOMPARE(entry.value("SleepTime").toInt(), 15);
            QCOMPARE(entry.value("Font").toObject(), QJsonObject({{"Size", 12}}));
            QCOMPARE(entry.value("RecentlyImagesPath").toString(), QStringLiteral("/pics"));
        }
        QCOMPARE(config.readJson("setting_source.json").value("CurrentProfile").toString(), QStringLiteral("Top"));

        store->setCurrentProfile("Renamed", "B");
        QCOMPARE(store->currentProfile("B"), QStringLiteral("Renamed"));
        store->setCurrentDeviceName2Setting("B", "Again");
        QCOMPARE(config.readJson("setting_source.json").value("Devices").toArray().at(0).toObject()
                     .value("CurrentProfile").toString(),
                 QStringLiteral("Again"));
    }

    void writesWithoutMatchSaveNothing_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("warning");
        QTest::newRow("no entry") << kNoEntry << "No device found with the specified CurrentDeviceType 2.";
        QTest::newRow("no Devices") << QByteArray(R"({"CurrentDeviceType":"A"})") << "Devices is not an array.";
        QTest::newRow("Devices not an array") << QByteArray(R"({"CurrentDeviceType":"A","Devices":{}})")
                                              << "Devices is not an array.";
    }
    void writesWithoutMatchSaveNothing()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, warning);
        ConfigFolder config;
        config.write("setting_source.json", setting);
        auto store = config.open();
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        store->setBrightness(5);
        QCOMPARE(config.read("setting_source.json"), setting);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        store->setCurrentProfile("P", "A");
        QCOMPARE(config.read("setting_source.json"), setting);

        // A failed lookup must not have added "Devices": null for the next save.
        store->setCurrentDevice("B");
        QJsonObject expected = json(setting);
        expected.insert("CurrentDeviceType", "B");
        QCOMPARE(config.readJson("setting_source.json"), expected);
    }

    void singleDeviceWritesTopLevel()
    {
        ConfigFolder config;
        config.write("setting.json", R"({"CurrentDevice":"S1"})");
        auto store = config.open();
        store->setBrightness(3);
        store->setSleepTimeDeck(4);
        store->setCurrentProfile("P", "ignored");
        store->setCurrentDevice("S2");
        QCOMPARE(config.read("setting.json"),
                 QByteArray(R"({"Brightness":3,"CurrentDevice":"S2","CurrentProfile":"P","SleepTime":4})"));
    }

    void firstChangeOnEmptyFolderWritesOneMember()
    {
        ConfigFolder config;
        auto store = config.open();
        store->setCurrentDevice("Z");
        QCOMPARE(config.read("setting.json"), QByteArray(R"({"CurrentDevice":"Z"})"));
        QCOMPARE(config.read("setting_source.json"), QByteArray("<missing>"));
    }

    void roundTrip()
    {
        ConfigFolder config;
        config.write("setting_source.json",
                     R"({"CurrentDeviceType":"A","Devices":[{"CurrentDevice":"A"},{"CurrentDevice":"B"}]})");
        config.write("device_source.json", R"({"Devices":[{"UUID":"A","Name":"One","Model":"Q310","Type":"Q310"}]})");
        {
            auto store = config.open();
            store->setBrightness(42);
            store->setFontStyler(QJsonObject{{"Align", "center"}});
            store->setCurrentProfile("Work", "B");
            store->setCurrentDeviceName("A", "Renamed");
            store->setCurrentDeviceMacAddress("A", "00:11");
            store->setCurrentDevice("B");
        }
        auto again = config.open();
        QCOMPARE(again->currentDevice(), QStringLiteral("B"));
        QCOMPARE(again->getBrightness("A"), 42);
        QCOMPARE(again->currentProfile(), QStringLiteral("Work"));
        QCOMPARE(again->deviceInfo("A").name, QStringLiteral("Renamed"));
        QCOMPARE(again->deviceMacAddr("A"), QStringLiteral("00:11"));
        // Stored compact, one line.
        QVERIFY(!config.read("setting_source.json").contains('\n'));
        QVERIFY(!config.read("device_source.json").contains(' '));
    }

    // A setting file whose content did not load starts as an empty object and the next save
    // writes it, but only after the content is kept in a stamped copy beside it. An empty file
    // holds nothing to keep.
    void damagedFileIsKeptThenWritten_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("kept");
        QTest::newRow("truncated") << "setting_source.json" << QByteArray(R"({"CurrentDeviceType":"A",)") << true;
        QTest::newRow("array") << "setting_source.json" << QByteArray("[1,2]") << true;
        QTest::newRow("older name") << "setting.json" << QByteArray("{\"CurrentDevice\":\x01}") << true;
        QTest::newRow("empty") << "setting_source.json" << QByteArray("  \n") << false;
    }
    void damagedFileIsKeptThenWritten()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(bool, kept);
        ConfigFolder config;
        config.write("device_source.json", R"({"Devices":[{"UUID":"A","Name":"n"}]})");
        config.write(file, content);
        if (kept)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("failed to parse .*" + file + ".*stamped copy"));
        auto store = config.open();
        QCOMPARE(store->currentDevice(), QString());
        const QStringList copies{file + ".backup_*"};
        QCOMPARE(QDir(config.path()).entryList(copies), QStringList());  // nothing is copied until a save

        if (kept)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unusable file .*" + file + " kept as .*"));
        store->setCurrentDevice("B");
        store->setBrightness(7);
        // Every change of the run reached the file, from an empty start.
        QCOMPARE(config.read(file), QByteArray(R"({"Brightness":7,"CurrentDevice":"B"})"));
        // One copy, holding the content as it was, made by the first save only.
        const QStringList made = QDir(config.path()).entryList(copies);
        QCOMPARE(made.size(), kept ? 1 : 0);
        if (kept) {
            QVERIFY(QRegularExpression("^" + QRegularExpression::escape(file) + R"(\.backup_\d{8}_\d{6}$)")
                        .match(made.first()).hasMatch());
            QCOMPARE(config.read(made.first()), content);
        }

        // The next run reads what was written and makes no further copy.
        auto again = config.open();
        again->setBrightness(8);
        QCOMPARE(again->getBrightness(), 8);
        QCOMPARE(QDir(config.path()).entryList(copies).size(), kept ? 1 : 0);
    }

    void failedSaveKeepsChangeForNextSave()
    {
        ConfigFolder config;
        config.write("setting.json", R"({"CurrentDevice":"A"})");
        auto store = config.open();
        QVERIFY(QDir(config.path()).removeRecursively());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(R"(\[writeFile\]: failed to open file for writing\.)"));
        store->setBrightness(9);
        QCOMPARE(store->getBrightness(), 9);
        QVERIFY(QDir().mkpath(config.path()));
        store->setSleepTimeDeck(1);
        QCOMPARE(config.read("setting.json"), QByteArray(R"({"Brightness":9,"CurrentDevice":"A","SleepTime":1})"));
    }

    void deviceListReads()
    {
        ConfigFolder config;
        config.write("device_source.json", kDeviceList);
        auto store = config.open();

        QCOMPARE(store->deviceInfo("A"), (DeviceInfo{"Deck A", "Q310", "A", "Q310", "aa"}));
        QCOMPARE(store->deviceInfo("Z"), DeviceInfo());
        QCOMPARE(store->deviceName(DeviceInfo{"", "Q310", "A", "", ""}), QStringLiteral("Deck A"));
        QCOMPARE(store->deviceName(DeviceInfo{"", "Q310X", "A", "", ""}), QString());

        QString mac = "stale";
        QVERIFY(store->getdeviceMacAddress("A", mac));
        QCOMPARE(mac, QStringLiteral("aa"));
        QVERIFY(store->getdeviceMacAddress("X", mac));
        QCOMPARE(mac, QString());
        mac = "stale";
        QVERIFY(!store->getdeviceMacAddress("Z", mac));
        QCOMPARE(mac, QString());

        QCOMPARE(store->deviceNamesList(),
                 QStringList({"Deck A", "Deck X", "Long", "Dial", "Clock", "Deck A2", "NoType", "NoId"}));
        QCOMPARE(store->deviceList(), QStringList({"A", "X", "Y", "L", "D", "W", "A", "N"}));
        QStringList infoIds;
        for (const DeviceInfo& info : store->deviceInfosList())
            infoIds << info.uuid + "/" + info.name + "/" + info.macAddress;
        QCOMPARE(infoIds, QStringList({"A/Deck A/aa", "X/Deck X/", "L/Long/", "D/Dial/", "W/Clock/", "A/Deck A2/"}));
        QCOMPARE(store->getDeviceInfoByName("Dial"), qMakePair(QString("Dial"), QString("D")));
        QCOMPARE(store->getDeviceInfoByName("nope"), qMakePair(QString(), QString()));
    }

    void isQ310X_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("expected");
        QTest::newRow("plain deck") << "A" << false;
        QTest::newRow("type in lower case") << "X" << true;
        QTest::newRow("model only") << "Y" << true;
        QTest::newRow("longer codes") << "L" << false;
        QTest::newRow("unknown") << "Z" << false;
    }
    void isQ310X()
    {
        QFETCH(QString, id);
        QFETCH(bool, expected);
        ConfigFolder config;
        config.write("device_source.json", kDeviceList);
        QCOMPARE(config.open()->isQ310X(id), expected);
    }

    void currentDeviceKinds_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("dial");
        QTest::addColumn<bool>("tikora");
        QTest::newRow("dial") << "D" << true << false;
        QTest::newRow("lower-case dial, clock") << "W" << false << true;
        QTest::newRow("deck") << "A" << false << false;
        QTest::newRow("none") << "" << false << false;
    }
    void currentDeviceKinds()
    {
        QFETCH(QString, current);
        QFETCH(bool, dial);
        QFETCH(bool, tikora);
        ConfigFolder config;
        config.write("device_source.json", kDeviceList);
        config.write("setting.json", QByteArray(R"({"CurrentDevice":")") + current.toUtf8() + "\"}");
        auto store = config.open();
        QCOMPARE(store->isCurrentDialDevice(), dial);
        QCOMPARE(store->isCurrentTikoraDevice(), tikora);
    }

    void renameTouchesFirstEntryOnly()
    {
        ConfigFolder config;
        config.write("device_source.json", kDeviceList);
        auto store = config.open();
        store->setCurrentDeviceName("Z", "nobody");
        QCOMPARE(config.read("device_source.json"), kDeviceList);

        store->setCurrentDeviceName("A", "Renamed");
        const QJsonArray devices = config.readJson("device_source.json").value("Devices").toArray();
        QCOMPARE(devices.size(), 10);
        QCOMPARE(devices.at(0).toString(), QStringLiteral("junk"));
        QCOMPARE(devices.at(1).toObject().value("Name").toString(), QStringLiteral("Renamed"));
        QCOMPARE(devices.at(7).toObject().value("Name").toString(), QStringLiteral("Deck A2"));
    }

    void deviceTypes()
    {
        ConfigFolder config;
        const QByteArray types = R"({"DeviceType":{
            "Q310":{"Layout":{"Columns":5,"Rows":3,"FixedItem":{"3_2":{}},"LargeItem":{"3_2":[2,1]}},"Extra":1},
            "Q310X":{"Layout":{"Rows":3,"FixedItem":{}}}}})";
        config.write("device_type_source.json", types);
        config.write("device_source.json", R"({"Devices":[{"UUID":"A","Type":"Q310"},{"UUID":"B"},
            {"UUID":"B","Type":"Q310X"},{"UUID":"C","Type":"Q310X"},{"UUID":"U","Type":"Unknown"}]})");
        config.write("setting_source.json",
                     R"({"CurrentDeviceType":"C","Devices":[{"CurrentDevice":"C","DeviceType":"Q310X"}]})");
        auto store = config.open();

        QCOMPARE(store->deviceType("A"), QStringLiteral("Q310"));
        QCOMPARE(store->deviceType("B"), QString()); // the first entry decides
        QCOMPARE(store->deviceType("Z"), QString());
        QCOMPARE(store->deviceTypeInfo("B").value("Layout").toObject().value("Rows").toInt(), 3);
        QCOMPARE(store->deviceTypeInfo("A").value("Extra").toInt(), 1);
        QVERIFY(store->deviceTypeInfo("U").isEmpty());
        QVERIFY(store->deviceTypeInfo("Z").isEmpty());
        QCOMPARE(store->deviceTypes(), json(types).value("DeviceType").toObject());

        QCOMPARE(store->deviceFixedItem("A"), QStringLiteral("3_2"));
        QCOMPARE(store->deviceFixedItem("C"), QStringLiteral("3_2"));
        QCOMPARE(store->deviceFixedItem("U"), QString());
        QCOMPARE(store->deviceLargeItem("A"), json(R"({"3_2":[2,1]})"));
        QVERIFY(store->deviceLargeItem("U").isEmpty());

        QCOMPARE(store->getDeviceRow("A", 9), 3);
        QCOMPARE(store->getDeviceColumn("A", 9), 5);
        QCOMPARE(store->getDeviceRow("C", 9), 3);
        QCOMPARE(store->getDeviceColumn("C", 9), 9); // no columns: the fallback, not 0
        QCOMPARE(store->getDeviceColumn("U", 4), 4);
        QCOMPARE(store->getDeviceType(), QStringLiteral("Q310X"));

        ConfigFolder noTypes;
        noTypes.write("device_source.json", R"({"Devices":[{"UUID":"A","Type":"Q310"}]})");
        auto bare = noTypes.open();
        QCOMPARE(bare->getDeviceRow("A", 3), 3);
        QCOMPARE(bare->deviceFixedItem("A"), QString());
        QVERIFY(bare->deviceTypes().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_DeviceManager)
#include "tst_devicemanager.moc"
