// The desk clock's records and their store: the factory, the JSON forms and their lenient
// reading, the version gate, the data file with its secrets kept in a credential store, and the
// clocks of earlier runs.
#include "clockstorefixture.h"

// Checks the clock records and their store by driving them as the program would and comparing
// JSON, file bytes, emitted signals and stored secrets. Functions ending in _data fill a table,
// and the test of the same name runs once for each row. Most store tests take a temporary folder
// and a hash handed to fakeCredentials(), so a second store over the same folder and hash plays a
// later run. Adding a clock writes nothing; a change to its settings, about data or records makes
// the file appear. The same program also serves as the child process of the keyring test, chosen
// by a switch in main().
class tst_TikoraData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void factory_data();
    void factory();
    void roundTrip_data();
    void roundTrip();
    void lenientReading();
    void settingsReading();
    void versionGate_data();
    void versionGate();
    void fileByteForByte();
    void queriesAndWrites();
    void secretsStayOutOfTheFile();
    void secretsSurviveDefaultsAndGoWhenEmptied();
    void credentialStoreWithoutBackend();
    void loadingHostileFiles_data();
    void loadingHostileFiles();
    void loadingMergesDevices();
    void unwritableFolderKeepsTheOldFile();
    void clocksOfEarlierRunsAreCarriedOver();
    void realCredentialStore();
};

void tst_TikoraData::initTestCase()
{
    // Test mode turns the standard locations to folders meant for tests, so nothing here reads or
    // writes the user's own data. It has to be on before the first store is made.
    QStandardPaths::setTestModeEnabled(true);
}

// The rows name the record class expected for a type number, including pairs such as 302 and 308
// that share one class.
void tst_TikoraData::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("structName");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("index");
    const struct
    {
        int type;
        const char* structName;
    } rows[] = {{0, "SocialData"}, {8, "SocialData"}, {100, "ScheduleGenericData"}, {103, "ScheduleURLData"},
                {104, "ScheduleGenericData"}, {105, "ScheduleURLData"}, {200, "DiyImageData"},
                {201, "DiyMqttData"}, {300, "ToolWorldClockData"}, {301, "ToolWeatherData"},
                {302, "ToolGenericData"}, {304, "ToolTomatoClcokData"}, {305, "ToolTomatoClcokData"},
                {308, "ToolGenericData"}, {309, "ToolAlarmData"}};
    // Category and index follow from the type number: 305 / 100 gives category 3 and 305 % 100
    // gives index 5. A new type has to keep this split, as factory() compares both with the record
    // made.
    for (const auto& row : rows)
        QTest::addRow("%d", row.type) << row.type << row.structName << row.type / 100 << row.type % 100;
    // These numbers lie in the gaps between the categories: 9 follows the last social type 8, 106
    // follows 105, 202 follows 201 and 310 follows 309. The empty class name is what tells
    // factory() to expect no record.
    for (int outside : {9, 99, 106, 199, 202, 299, 310, -1})
        QTest::addRow("outside %d", outside) << outside << QString() << -1 << -1;
}

void tst_TikoraData::factory()
{
    QFETCH(int, type);
    QFETCH(QString, structName);
    QFETCH(int, category);
    QFETCH(int, index);
    const TikoraAppFactory& factory = TikoraAppFactory::instance();
    const AppPtr app = factory.createApp(TikoraAppType(type));
    // An unknown type gives a null record and the name "Unknown". The return keeps the checks
    // below from dereferencing that null.
    if (structName.isEmpty()) {
        QVERIFY(!app);
        QCOMPARE(factory.getAppName(TikoraAppType(type)), QString("Unknown"));
        return;
    }
    QVERIFY(app);
    QCOMPARE(app->getStructName(), structName);
    QCOMPARE(int(app->category), category);
    QCOMPARE(int(factory.getAppCategory(TikoraAppType(type))), category);
    QCOMPARE(int(app->type), type);
    QCOMPARE(app->index, index);
    QVERIFY(!app->enabled);
    QCOMPARE(app->name, factory.getAppName(TikoraAppType(type)));
    QVERIFY(!app->name.isEmpty() && app->name != "Unknown");
    // Types 304 and 305 share one class and differ only in what the factory fills in: 15 and 5 for
    // the first, 45 and 10 for the second. Other records make the cast null and skip this.
    if (auto tomato = std::dynamic_pointer_cast<ToolTomatoClcokData>(app)) {
        QCOMPARE(tomato->busyDuration, type == 305 ? 45 : 15);
        QCOMPARE(tomato->restDuration, type == 305 ? 10 : 5);
    }
}

void tst_TikoraData::roundTrip_data()
{
    QTest::addColumn<int>("type");
    // 9 social, 6 schedule, 2 DIY and 10 tool types make 27. The same count is expected of a newly
    // added clock elsewhere, so a new type changes those checks too.
    QCOMPARE(TikoraAppFactory::allTypes().size(), 27);
    for (TikoraAppType type : TikoraAppFactory::allTypes())
        QTest::addRow("%d", int(type)) << int(type);
}

// Sends a filled record of each type through the factory's copy and compares the JSON of both, so
// a field that the JSON form carries and the copy loses makes the test fail.
void tst_TikoraData::roundTrip()
{
    QFETCH(int, type);
    const AppPtr source = filledRecord(TikoraAppType(type));
    const QJsonObject json = source->toJson();
    const AppPtr copy = TikoraAppFactory::copy(*source);
    QCOMPARE(copy->toJson(), json);
    QCOMPARE(json.value("type").toInt(), type);
    QCOMPARE(json.value("category").toInt(), type / 100);
    // A record with changed values differs from a fresh one, so the comparison above is not idle.
    QVERIFY(TikoraAppFactory::instance().createApp(TikoraAppType(type))->toJson() != json);
    // The two indexes are not carried over by a copy: 5 and 1 in the source come back as -1. They
    // are set here after the JSON was taken, so the comparison above does not depend on them.
    if (auto diy = std::dynamic_pointer_cast<DiyImageData>(source)) {
        diy->changedIndex = 5;
        diy->selectedIndex = 1;
        auto diyCopy = std::dynamic_pointer_cast<DiyImageData>(TikoraAppFactory::copy(*diy));
        QCOMPARE(diyCopy->changedIndex, -1);
        QCOMPARE(diyCopy->selectedIndex, -1);
    }
}

// Gives the readers missing, ill-typed and misplaced values. The outcome differs by field: some
// keep what the record held, some go back to a default and some become empty, so a change to one
// reader should be held against its own case here.
void tst_TikoraData::lenientReading()
{
    // Base fields: a negative or ill-typed index, an empty object.
    auto social = make<SocialData>(4);
    // A negative index is ignored and the record keeps 4, the index its type gave it.
    social->fromJson(obj(R"({"index": -5})"));
    QCOMPARE(social->index, 4);
    // A string is not converted: "3" reads as index 0, not 3. The name and the enabled flag set
    // here are what the empty object in the next read has to clear.
    social->fromJson(obj(R"({"index": "3", "name": "x", "enabled": true})"));
    QCOMPARE(social->index, 0);
    social->fromJson(obj("{}"));
    QCOMPARE(social->name, QString());
    QVERIFY(!social->enabled);
    QCOMPARE(social->index, 0);
    social->fromJson(obj(R"({"type": 4, "userId": 5, "token": null})"));
    QCOMPARE(social->userId, QString());
    QCOMPARE(social->token, QString());

    auto schedule = make<ScheduleGenericData>(100);
    // Category and type in the JSON do not change the record: it stays a schedule record, 1 and
    // 100, whatever the object claims.
    schedule->fromJson(obj(R"({"category": 3, "type": 0})"));
    QCOMPARE(int(schedule->category), 1);
    QCOMPARE(int(schedule->type), 100);

    auto world = make<ToolWorldClockData>(300);
    world->fromJson(obj(R"({"format": 12})"));
    QCOMPARE(world->format, QString("HH:MM"));

    auto weather = make<ToolWeatherData>(301);
    weather->cityInfo.city = "Paris";
    // A cityInfo that is not an object leaves the city as it was, while an empty object further
    // down replaces it with empty fields. Missing switches have defaults of their own: temperature
    // on, humidity off.
    weather->fromJson(obj(R"({"cityInfo": "Rome"})"));
    QCOMPARE(weather->cityInfo.city, QString("Paris"));
    QVERIFY(weather->temperatureEnable);
    QVERIFY(!weather->humidityEnable);
    weather->fromJson(obj(R"({"cityInfo": {}})"));
    QCOMPARE(weather->cityInfo.city, QString());

    auto busy = make<ToolTomatoClcokData>(305);
    // The ill-typed duration falls back to the default of the record's own type: 45 for type 305,
    // not the 15 of type 304.
    busy->fromJson(obj(R"({"busyDuration": "25"})"));
    QCOMPARE(busy->busyDuration, 45);
    QCOMPARE(busy->restDuration, 10);

    auto alarm = make<ToolAlarmData>(309);
    alarm->fromJson(obj(R"({"alarmList": {}})"));
    QVERIFY(alarm->alarmList.isEmpty());
    // An element that is not an object still counts: it becomes an alarm with the defaults, 07:00
    // on all seven days, and is not dropped.
    alarm->fromJson(obj(R"({"alarmList": [1]})"));
    QCOMPARE(alarm->alarmList.size(), 1);
    QCOMPARE(alarm->alarmList.first().time, QString("07:00"));
    QCOMPARE(alarm->alarmList.first().repeatDays, QList<int>({1, 2, 3, 4, 5, 6, 7}));

    // The key "repeat" is read where "repeatMode" is missing, and "weekdays" where "repeatDays" is
    // missing; with both lists present, "repeatDays" wins and gives {2}. The weekend mode brings
    // its own days 6 and 7, and a day that is no number reads as 0.
    const struct
    {
        const char* json;
        const char* mode;
        QList<int> days;
    } alarms[] = {{R"({"repeat": "weekend"})", "weekend", {6, 7}},
                  {R"({"repeatMode": "custom", "weekdays": [2, 4]})", "custom", {2, 4}},
                  {R"({"repeatMode": "custom", "repeatDays": [2], "weekdays": [5]})", "custom", {2}},
                  {R"({"repeatMode": "custom"})", "custom", {}},
                  {R"({"repeatMode": "custom", "repeatDays": [3, "x"]})", "custom", {3, 0}}};
    for (const auto& row : alarms) {
        const ToolAlarmItem item = ToolAlarmItem::fromJson(obj(row.json));
        QCOMPARE(item.repeatMode, QString(row.mode));
        QCOMPARE(item.repeatDays, row.days);
    }
    // For a preset mode the days written come from the mode, not from the list held: "workday"
    // with {6, 7} is saved as 1 to 5.
    ToolAlarmItem workday;
    workday.repeatMode = "workday";
    workday.repeatDays = {6, 7};
    QCOMPARE(workday.toJson().value("repeatDays").toArray(), QJsonArray({1, 2, 3, 4, 5}));
    // A mode that matches no preset returns the days passed in. "Daily" with a capital letter is
    // such a mode, so {3} comes back.
    QCOMPARE(ToolAlarmItem::presetRepeatDays("Daily", {3}), QList<int>({3}));

    auto diy = make<DiyImageData>(200);
    diy->fromJson(obj(R"({"imageList": {}})"));
    QVERIFY(diy->imageList.isEmpty());
    // The element 1 is kept as an image with index -1 and enabled, so the list has two entries.
    // The order list likewise turns "x" into 0 and does not shorten itself.
    diy->fromJson(obj(R"({"imageList": [1, {"index": 2}], "imageOrder": [3, "x"]})"));
    QCOMPARE(diy->imageList.size(), 2);
    QCOMPARE(diy->imageList.at(0).index, -1);
    QVERIFY(diy->imageList.at(0).enable);
    QCOMPARE(diy->imageList.at(1).index, 2);
    QCOMPARE(diy->imageOrder, QList<int>({3, 0}));
    QCOMPARE(diy->selectedIndex, -1);
    // An empty order is left out of the JSON altogether, so a reader has to cope with the key
    // being absent.
    diy->imageOrder.clear();
    QVERIFY(!diy->toJson().contains("imageOrder"));
    const ImageItemData item = ImageItemData::fromJson(obj(R"({"index": "4", "enable": 0})"));
    QCOMPARE(item.index, -1);
    QVERIFY(item.enable);

    auto mqtt = make<DiyMqttData>(201);
    // The port is text in the record and in the JSON. The number 1883 therefore reads as empty,
    // and only the string "1883" is taken.
    mqtt->fromJson(obj(R"({"port": 1883})"));
    QCOMPARE(mqtt->port, QString());
    mqtt->fromJson(obj(R"({"port": "1883"})"));
    QCOMPARE(mqtt->port, QString("1883"));

    // The generic tool's form is the base form alone.
    const QJsonObject generic = TikoraAppFactory::instance().createApp(AppSoundLight)->toJson();
    QCOMPARE(generic.keys(), QStringList({"category", "enabled", "index", "name", "type"}));
    QCOMPARE(generic.value("index").toInt(), 6);
}

// Reads the two settings records from empty, ill-typed and full objects. What a missing key does
// depends on the field, so the starting values are changed first to tell a kept value from a
// default.
void tst_TikoraData::settingsReading()
{
    QCOMPARE(GeneralSettingsData::getTimeZoneString(-12), QString("UTC-12"));
    QCOMPARE(GeneralSettingsData::getTimeZoneString(0), QString("UTC+0"));

    GeneralSettingsData settings;
    QCOMPARE(int(settings.settingsType), int(SettingsGeneral));
    const QString zone = settings.timeZone;
    // Both values are moved off their defaults before the empty object is read. Afterwards the
    // level is still "mid" while low is back at 20, so the two fields treat a missing key
    // differently.
    settings.brightness.low = 30;
    settings.brightness.level = "mid";
    settings.fromJson(obj("{}"));
    QCOMPARE(settings.timeZone, zone);
    QCOMPARE(settings.dateFormat, QString("MM/DD"));
    // A missing volume reads as 0, although a fresh settings record holds 3, as the bytes expected
    // in fileByteForByte() show.
    QCOMPARE(settings.volume, 0);
    QVERIFY(settings.showWeek && settings.lowerPowerMode);
    QCOMPARE(settings.brightness.level, QString("mid"));
    QCOMPARE(settings.brightness.low, 20);
    QCOMPARE(settings.nightMode.startTime, QString("22:00"));
    // Neither value has the type its key needs: true is not an object and "yes" is not a bool.
    // Night mode ends up off with its default end time, and the custom rule stays disabled.
    settings.fromJson(obj(R"({"nightMode": true, "timezoneEx": {"customPosixEnabled": "yes"}})"));
    QVERIFY(!settings.nightMode.enable);
    QCOMPARE(settings.nightMode.endTime, QString("07:00"));
    QVERIFY(!settings.timezoneEx.customPosixEnabled);

    // Values such as volume 5 and week start 1 differ from the defaults 3 and 0. A field that is
    // written but not read back would then show in the comparison.
    GeneralSettingsData full;
    full.timeZone = "UTC+5:30";
    full.timezoneEx = {"Asia/Kolkata", true, "IST-5:30"};
    full.dateFormat = "DD/MM";
    full.brightness = {"low", 1, 2, 3};
    full.autoPageSpeed = 4;
    full.volume = 5;
    full.scrollSpeed = 6;
    full.weekStart = 1;
    full.showWeek = false;
    full.lowerPowerMode = false;
    full.nightMode = {true, "21:00", "06:00"};
    GeneralSettingsData back;
    back.fromJson(full.toJson());
    QCOMPARE(back.toJson(), full.toJson());

    AboutData about("10.0.0.2", "aa:bb", "SN1", "2.0.1", "1.0.8");
    QCOMPARE(int(about.settingsType), int(SettingsDeviceInfo));
    AboutData aboutBack;
    aboutBack.fromJson(about.toJson());
    QCOMPARE(aboutBack.toJson(), about.toJson());
    aboutBack.fromJson(obj(R"({"ip": 1})"));
    QCOMPARE(aboutBack.ip, QString());
}

void tst_TikoraData::versionGate_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("supported");
    // The limit lies between 2.0.0 and 2.0.1. Missing or empty parts count as 0, so "3" passes,
    // "2" fails and "2..1" passes as 2.0.1. Parts compare as numbers, which lets 10.0.0 through; a
    // fourth part does not help 2.0.0.9. Blanks and a leading V are ignored, an empty version
    // passes, and text such as "abc" does not.
    const struct
    {
        const char* version;
        bool supported;
    } rows[] = {{"", true},         {"2.0.1", true},     {"V2.0.1", true},  {"v2.0.1", true}, {"3", true},
                {"2..1", true},     {"  V2.1  ", true},  {"2.0.0", false},  {"2", false},     {"1.9.9", false},
                {"abc", false},     {"2.0.0.9", false},  {"2.0.1-beta", false}, {"10.0.0", true}};
    for (const auto& row : rows)
        QTest::addRow("'%s'", row.version) << QString(row.version) << row.supported;
}

void tst_TikoraData::versionGate()
{
    QFETCH(QString, version);
    QFETCH(bool, supported);
    QCOMPARE(appVerSupportsV114(version), supported);
}

// Builds the expected file by hand and compares it byte by byte. A change to a key, a default, a
// display name or the order of the output fails here, and it also changes what existing data files
// look like.
void tst_TikoraData::fileByteForByte()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QCOMPARE(store.getFilePath(), dir.path() + "/config/data.json");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);

    // The clocks are added in reverse order so that the sorting by serial shows in the file.
    store.addDevice("SN-B");
    store.addDevice("SN-A");
    QCOMPARE(store.getAllAppData("SN-A").size(), 27);
    // Adding clocks alone creates no file. The settings change below is the first save, and the
    // signal count of 1 confirms it.
    QVERIFY(!QFile::exists(store.getFilePath()));
    GeneralSettingsData settings;
    settings.timeZone = "UTC+8";
    store.setGeneralSettings("SN-B", settings);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), store.getFilePath());

    // The whole file as the store writes it: compact, keys ascending, devices by serial, apps by type.
    QByteArray expected = R"({"devices":[)";
    for (const QString sn : {"SN-A", "SN-B"}) {
        if (sn == "SN-B")
            expected += ",";
        expected += R"({"appData":{"diyApps":[)";
        expected += R"({"category":2,"enabled":false,"imageList":[],"index":0,"name":"图像创作","type":200,"url":""},)";
        expected += R"({"addr":"","category":2,"enableHaDiscover":false,"enabled":false,"index":1,"name":"MQTT",)"
                    R"("password":"","port":"","prefix":"","type":201,"user":""}],"scheduleApps":[)";
        const char* schedule[] = {"飞书", "钉钉", "企业微信", "Google日历", "iCloud日历", "Outlook"};
        for (int i = 0; i < 6; ++i) {
            if (i)
                expected += ",";
            // Types 103 and 105 are the URL records: they write a single "url" where the other
            // four write a server address, user name and password.
            if (i == 3 || i == 5)
                expected += QString(R"({"category":1,"enabled":false,"index":%1,"name":"%2","type":%3,"url":""})")
                                .arg(i).arg(schedule[i]).arg(100 + i).toUtf8();
            else
                expected += QString(R"({"category":1,"enabled":false,"index":%1,"name":"%2","password":"",)"
                                    R"("serverAddress":"","type":%3,"username":""})")
                                .arg(i).arg(schedule[i]).arg(100 + i).toUtf8();
        }
        expected += R"(],"socialMediaApps":[)";
        const char* social[] = {"小红书", "Bilibili", "微博", "抖音", "YouTube", "Instagram", "Facebook", "TikTok", "X"};
        for (int i = 0; i < 9; ++i) {
            if (i)
                expected += ",";
            // For social apps the index and the type are the same number, since their category is
            // 0, so one argument fills both places.
            expected += QString(R"({"category":0,"enabled":false,"index":%1,"name":"%2粉丝数","token":"","type":%1,"userId":""})")
                            .arg(i).arg(social[i]).toUtf8();
        }
        expected += R"(],"toolApps":[)";
        expected += R"({"category":3,"enabled":false,"format":"HH:MM","index":0,"name":"世界时间","type":300},)";
        expected += R"({"airQualityIndexEnable":false,"apiKey":"","category":3,"cityInfo":{"city":"","country":"",)"
                    R"("latitude":"","longitude":"","province":""},"enabled":false,"humidityEnable":false,"index":1,)"
                    R"("name":"天气","pressureEnable":false,"temperatureEnable":true,"type":301},)";
        expected += R"({"category":3,"enabled":false,"index":2,"name":"记分板","type":302},)";
        expected += R"({"category":3,"enabled":false,"index":3,"name":"秒表","type":303},)";
        expected += R"({"busyDuration":15,"category":3,"enabled":false,"index":4,"name":"番茄时钟","restDuration":5,"type":304},)";
        expected += R"({"busyDuration":45,"category":3,"enabled":false,"index":5,"name":"BUSY时钟","restDuration":10,"type":305},)";
        expected += R"({"category":3,"enabled":false,"index":6,"name":"拾音灯","type":306},)";
        expected += R"({"category":3,"enabled":false,"index":7,"name":"电池电量","type":307},)";
        expected += R"({"category":3,"enabled":false,"index":8,"name":"本地IP","type":308},)";
        expected += R"({"alarmList":[],"category":3,"enabled":false,"index":9,"name":"闹钟","type":309}]},)";
        // The about data is all empty, its devSn included: the serial outside it comes from
        // addDevice(), and no about data was set. SN-A takes its time zone from a fresh settings
        // record, so the test does not assume which zone that default is.
        expected += QString(R"("devSn":"%1","settingsData":{"aboutData":{"appVer":"","devSn":"","ip":"","mac":"",)"
                            R"("mcuVer":""},"generalSettings":{"autoPageSpeed":0,"brightness":{"high":100,)"
                            R"("level":"high","low":20,"mid":60},"dateFormat":"MM/DD","lowerPowerMode":true,)"
                            R"("nightMode":{"enable":false,"endTime":"07:00","startTime":"22:00"},"scrollSpeed":0,)"
                            R"("showWeek":true,"timeZone":"%2","timezoneEx":{"customPosix":"",)"
                            R"("customPosixEnabled":false,"location":""},"volume":3,"weekStart":0}}})")
                        .arg(sn, sn == "SN-B" ? "UTC+8" : GeneralSettingsData().timeZone)
                        .toUtf8();
    }
    expected += "]}";
    QCOMPARE(readFile(store.getFilePath()), expected);
}

// Follows the change signals through a chain of queries and writes. The counts are running totals,
// so a step added in the middle shifts the numbers expected after it.
void tst_TikoraData::queriesAndWrites()
{
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    QSignalSpy added(&store, &TikoraDataManager::deviceAdded);
    QSignalSpy changed(&store, &TikoraDataManager::appDataChanged);
    QSignalSpy byCategory(&store, &TikoraDataManager::appDataByCategoryChanged);
    QSignalSpy queried(&store, &TikoraDataManager::appDataQueryResult);

    // The second call for the same serial is ignored, so only one clock is announced.
    store.addDevice("SN");
    store.addDevice("SN");
    QCOMPARE(added.size(), 1);
    QVERIFY(store.deviceExists("SN"));

    // Queries hand out copies, and announce what they return; an unknown clock gives null.
    auto weibo = std::dynamic_pointer_cast<SocialData>(store.getAppData("SN", AppWeibo));
    QVERIFY(weibo);
    weibo->userId = "changed";
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN", AppWeibo))->userId, QString());
    QVERIFY(!store.getAppData("nobody", AppWeibo));
    // The query for the unknown clock is announced as well, with a null record as its third
    // argument.
    QCOMPARE(queried.last().at(2).value<AppPtr>(), nullptr);

    // Existing apps are never replaced by addAppData; after removal they can be added again.
    store.addAppData("SN", weibo);
    QCOMPARE(changed.size(), 0);
    // The removal sets up the difference between the two writers: updateAppData() does nothing for
    // a record that is absent and leaves the count at 1, while addAppData() puts it back and
    // raises the count to 2.
    store.removeAppData("SN", AppWeibo);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!store.appDataExists("SN", CategorySocial, AppWeibo));
    store.updateAppData("SN", weibo);
    QCOMPARE(changed.size(), 1);
    store.addAppData("SN", weibo);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN", AppWeibo))->userId, QString("changed"));

    // Category order: social, schedule, DIY, tools, each by type.
    QList<int> types;
    for (const AppPtr& app : store.getAllAppData("SN"))
        types << int(app->type);
    QList<int> expected;
    for (TikoraAppType type : TikoraAppFactory::allTypes())
        expected << int(type);
    QCOMPARE(types, expected);

    // By category: only named records change; a missing type is added; an empty list still announces.
    store.removeAppData("SN", AppAlarm);
    auto alarm = make<ToolAlarmData>(309);
    alarm->index = 3;
    auto stopwatch = make<ToolGenericData>(303);
    stopwatch->enabled = true;
    store.updateAppDataByCategory("SN", {alarm, nullptr, stopwatch}, CategoryTools);
    QCOMPARE(byCategory.size(), 1);
    QCOMPARE(store.getAppData("SN", AppAlarm)->index, 3);
    QVERIFY(store.getAppData("SN", AppStopwatch)->enabled);
    QVERIFY(!store.getAppData("SN", AppBattery)->enabled);
    store.updateAppDataByCategory("SN", {}, CategoryTools);
    QCOMPARE(byCategory.size(), 2);
    // Neither a category that does not exist nor an unknown clock is announced, so the count stays
    // at 2.
    store.updateAppDataByCategory("SN", {}, TikoraAppCategory(7));
    store.updateAppDataByCategory("nobody", {}, CategoryTools);
    QCOMPARE(byCategory.size(), 2);
    QVERIFY(store.getAppDataByCategory("SN", TikoraAppCategory(4)).isEmpty());
}

// The filter that was in force before the test's own. It is still null while installFilter() runs
// the new filter over the existing categories, because the assignment comes after that call; hence
// the check in everyTaveloLine().
QLoggingCategory::CategoryFilter g_defaultFilter = nullptr;

// The rules of the test's environment, then every level of the application's own categories.
void everyTaveloLine(QLoggingCategory* category)
{
    if (g_defaultFilter)
        g_defaultFilter(category);
    // Seven characters are compared, the dot included, so a category that merely begins with the
    // same word is not switched on.
    if (qstrncmp(category->categoryName(), "tavelo.", 7) == 0) {
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg})
            category->setEnabled(type, true);
    }
}

void tst_TikoraData::secretsStayOutOfTheFile()
{
    // Every line the store and its neighbours log, debug lines included.
    g_logLines.clear();
    g_defaultFilter = QLoggingCategory::installFilter(everyTaveloLine);
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    // A failing check returns from the function at once. The guard puts the message handler and
    // the filter back on that path too, so later tests do not run with them.
    const auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(g_defaultFilter);
    });
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    QString path;
    {
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        path = store.getFilePath();
        // The slash in the serial is deliberate test data: the entry keys have to work for serials
        // that are not plain letters and digits.
        store.addDevice("SN/1");
        for (TikoraAppType type : {AppWeibo, AppFeishu, AppDiyMqtt, AppWeather})
            store.updateAppData("SN/1", filledRecord(type));
        const QByteArray file = readFile(path);
        for (const char* secret : {"tok-secret-1", "pw-secret-2", "p-secret-3", "key-secret-4"})
            QVERIFY2(!file.contains(secret), secret);
        // The user id is no secret and has to be in the file. This also shows that the records
        // were really written and the checks above did not search an empty file.
        QVERIFY(file.contains("\"uid\""));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppWeibo, "token")), QString("tok-secret-1"));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppFeishu, "password")), QString("pw-secret-2"));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppDiyMqtt, "password")), QString("p-secret-3"));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppWeather, "apiKey")), QString("key-secret-4"));
        // In memory the values stay whole.
        QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN/1", AppWeibo))->token, QString("tok-secret-1"));
    }
    // Read back, the secrets come from the credential store.
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.loadDataFromFile();
    QCOMPARE(std::dynamic_pointer_cast<DiyMqttData>(store.getAppData("SN/1", AppDiyMqtt))->password, QString("p-secret-3"));

    // A file from before, with a secret in clear text: it moves to the credential store and the file
    // is written again without it.
    QByteArray clear = readFile(path);
    // The pattern relies on the keys being written in ascending order, which puts "token" right
    // before "type". The check after it fails if the pattern no longer matches, so the test cannot
    // pass on an unchanged file.
    clear.replace(R"("token":"","type":0)", R"("token":"old-clear-token","type":0)");
    QVERIFY(clear.contains("old-clear-token"));
    writeFile(path, clear);
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    store.loadDataFromFile();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!readFile(path).contains("old-clear-token"));
    QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppXiaohongshu, "token")), QString("old-clear-token"));
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN/1", AppXiaohongshu))->token,
             QString("old-clear-token"));
    // Without a single captured line the loop below would pass and prove nothing.
    QVERIFY(!g_logLines.isEmpty());
    for (const QString& line : std::as_const(g_logLines)) {
        for (const char* secret : {"tok-secret-1", "pw-secret-2", "p-secret-3", "key-secret-4", "old-clear-token"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
}

void tst_TikoraData::secretsSurviveDefaultsAndGoWhenEmptied()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    // These entries are in the credential store before the run starts, as an earlier run would
    // have left them. The store is not told of them.
    secrets.insert(TikoraCredentialStore::entryKey("SN", AppWeibo, "token"), "from-last-run");
    secrets.insert(TikoraCredentialStore::entryKey("SN", AppWeather, "apiKey"), "key-last-run");
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    // A new run: the clock comes with empty default records, and saves must not delete its secrets.
    store.addDevice("SN");
    store.setAboutData("SN", AboutData("1.2.3.4", "", "SN", "", ""));
    QCOMPARE(secrets.size(), 2);

    // A value held this run and then emptied removes its entry.
    auto weibo = make<SocialData>(AppWeibo);
    weibo->token = "fresh";
    store.updateAppData("SN", weibo);
    QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN", AppWeibo, "token")), QString("fresh"));
    // The token was held a moment ago, so emptying it counts as the user's removal. An empty
    // default record, as in the save above, does not, and the weather key survives both updates
    // for that reason.
    weibo->token.clear();
    store.updateAppData("SN", weibo);
    QVERIFY(!secrets.contains(TikoraCredentialStore::entryKey("SN", AppWeibo, "token")));
    QVERIFY(secrets.contains(TikoraCredentialStore::entryKey("SN", AppWeather, "apiKey")));

    // Removing an app or the clock removes its entries.
    auto mqtt = make<DiyMqttData>(AppDiyMqtt);
    mqtt->password = "broker-pw";
    store.updateAppData("SN", mqtt);
    QVERIFY(secrets.contains(TikoraCredentialStore::entryKey("SN", AppDiyMqtt, "password")));
    store.removeAppData("SN", AppDiyMqtt);
    QVERIFY(!secrets.contains(TikoraCredentialStore::entryKey("SN", AppDiyMqtt, "password")));
    // Removing the clock also clears the weather key, which this run never set, so the removal
    // does not depend on values held in memory.
    store.removeDevice("SN");
    QVERIFY(secrets.isEmpty());
}

void tst_TikoraData::credentialStoreWithoutBackend()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    // The fake backend gets a pointer to this flag and answers as unavailable from the first
    // access on.
    bool unavailable = true;
    auto credentials = fakeCredentials(&secrets, &unavailable);
    TikoraDataManager store(credentials);
    store.initFilePath(dir.path() + "/");
    store.addDevice("SN");
    auto weather = make<ToolWeatherData>(AppWeather);
    weather->apiKey = "secret-key";
    // The expected warning has to be registered before the call that logs it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No credential store answers"));
    store.updateAppData("SN", weather);
    QVERIFY(credentials->inMemoryOnly());
    QCOMPARE(credentials->read("SN", AppWeather, "apiKey"), QString("secret-key"));
    // With no backend the secret lives in memory only. The file is still saved, but without the
    // key: a missing credential store does not bring secrets back into clear text.
    QVERIFY(!readFile(store.getFilePath()).contains("secret-key"));
    QVERIFY(!readFile(store.getFilePath()).isEmpty());
    // Further saves warn no more (a second warning would fail on the ignore list being used up).
    weather->apiKey = "other";
    store.updateAppData("SN", weather);
    QCOMPARE(credentials->read("SN", AppWeather, "apiKey"), QString("other"));
}

void tst_TikoraData::loadingHostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("broken") << QByteArray(R"({"devices":[{"devSn":"X")");
    // The length is given because the first byte is NUL; without it the array would end there and
    // hold nothing.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
}

// Loads a file with no usable content into a store that already holds a clock. Nothing is
// announced as loaded, the clock keeps its 27 records, and loading leaves the file's bytes alone.
void tst_TikoraData::loadingHostileFiles()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("HELD");
    writeFile(store.getFilePath(), content);
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    store.loadDataFromFile();
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(store.getAllAppData("HELD").size(), 27);
    QCOMPARE(readFile(store.getFilePath()), content);
}

void tst_TikoraData::loadingMergesDevices()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("KEEP");
    store.addDevice("REPLACE");
    // One clock is new, one is already held and the last element is no object, while KEEP is not
    // mentioned at all. The records of REPLACE mix a missing type, an unknown one, an ill-typed
    // key and a list that is a string.
    writeFile(store.getFilePath(),
              R"({"devices":[{"devSn":"NEW","settingsData":{"aboutData":{"ip":"10.1.1.1"}}},)"
              R"({"devSn":"REPLACE","appData":{"toolApps":[{"name":"no type"},{"type":999},{"type":301,"apiKey":7}],)"
              R"("socialMediaApps":"not a list"}},5]})");
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    store.loadDataFromFile();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(store.getAboutData("NEW").ip, QString("10.1.1.1"));
    // A clock read from the file gets only the records the file names. The 27 defaults come with
    // addDevice(), not with loading.
    QVERIFY(store.getAllAppData("NEW").isEmpty());
    QCOMPARE(store.getAllAppData("KEEP").size(), 27);
    // An object without "type" reads as type 0 in the map of its array; unknown types are left out.
    const auto replaced = store.getAllAppData("REPLACE");
    // The file's records replace the 27 defaults and are not merged into them. Of three entries,
    // type 999 is dropped; the one with the ill-typed key stays.
    QCOMPARE(replaced.size(), 2);
    QVERIFY(store.appDataExists("REPLACE", CategoryTools, AppXiaohongshu));
    QVERIFY(store.appDataExists("REPLACE", CategoryTools, AppWeather));
    // The non-object element reads as a clock without serial.
    QVERIFY(store.deviceExists(QString()));
}

void tst_TikoraData::unwritableFolderKeepsTheOldFile()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("SN");
    store.setAboutData("SN", AboutData("1.1.1.1", "", "SN", "", ""));
    const QByteArray before = readFile(store.getFilePath());
    QVERIFY(!before.isEmpty());
    const QString folder = dir.path() + "/config";
    // Without write permission on the folder, no new file can be created in it, which is what
    // makes the save fail for an ordinary user.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + "/probe");
    // Root writes into read-only folders; for it a file size limit makes the write fail instead.
    const bool folderIgnored = probe.open(QIODevice::WriteOnly);
    if (folderIgnored)
        probe.remove();
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    if (folderIgnored) {
        // Passing the file size limit raises SIGXFSZ, which would end the process. Once it is
        // ignored, the write returns an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = oldLimit;
        // Only the soft limit is lowered, so it can be raised again afterwards. 64 bytes is far
        // less than the data of one clock.
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    // Two warnings are expected. This pattern takes whichever comes first, and the next one names
    // the failed save.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be saved"));
    store.setAboutData("SN", AboutData("2.2.2.2", "", "SN", "", ""));
    // Limit and permissions are put back before the checks, since a failing check returns at once
    // and would leave the limit to later tests and the folder undeletable.
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(readFile(store.getFilePath()), before);
    // The failed save does not undo the change: memory holds the new address while the file keeps
    // the old one.
    QCOMPARE(store.getAboutData("SN").ip, QString("2.2.2.2"));
}

void tst_TikoraData::clocksOfEarlierRunsAreCarriedOver()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        first.addDevice("OLD");
        auto weibo = make<SocialData>(AppWeibo);
        weibo->userId = "old-uid";
        weibo->token = "old-token";
        first.updateAppData("OLD", weibo);
        first.addDevice("GONE");
        // Saves once more so that GONE is in the file; adding it alone would not write it.
        first.setAboutData("GONE", AboutData());
    }
    TikoraDataManager second(fakeCredentials(&secrets));
    second.initFilePath(dir.path() + "/");
    second.addDevice("NEW");
    // The clock is added and removed again without an explicit load. The save below still has to
    // leave it out, although the file on disk names it until then.
    second.addDevice("GONE");
    second.removeDevice("GONE");
    second.setAboutData("NEW", AboutData("3.3.3.3", "", "NEW", "", ""));
    const QJsonArray devices = QJsonDocument::fromJson(readFile(second.getFilePath())).object().value("devices").toArray();
    QStringList serials;
    for (const QJsonValue& device : devices)
        serials << device.toObject().value("devSn").toString();
    // The clock of the earlier run stays with its content; the one removed this run does not come back.
    QCOMPARE(serials, QStringList({"NEW", "OLD"}));
    QVERIFY(readFile(second.getFilePath()).contains("old-uid"));
    QVERIFY(!readFile(second.getFilePath()).contains("old-token"));
    // Carrying the clock over leaves its secret in place, even though this run never added that
    // clock.
    QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("OLD", AppWeibo, "token")), QString("old-token"));
}

// Runs this program again under a private session bus with its own keyring daemon, and reads the
// result from its output and exit code. Without the two programs needed, the test is skipped, not
// failed.
void tst_TikoraData::realCredentialStore()
{
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    const QString keyring = QStandardPaths::findExecutable("gnome-keyring-daemon");
    if (session.isEmpty() || keyring.isEmpty())
        QSKIP("dbus-run-session or gnome-keyring-daemon is not installed");
    QTemporaryDir home;
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The home and runtime folders are temporary and the inherited bus address is removed, so the
    // child cannot reach the keyring or the session bus of the user running the tests.
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    child.setProcessEnvironment(env);
    // The shell unlocks the keyring first, and a failure there ends with 77. Then exec replaces
    // the shell with this program, whose path arrives as $0, so the exit code seen here is the
    // child's own.
    child.start(session, {"--", "sh", "-c",
                          "printf 'tavelo-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || exit 77; "
                          "exec \"$0\" --credential-child",
                          QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    // 77 means the environment is at fault, not the credential store, so it has to be told apart
    // from the child's own codes 1 to 3.
    if (child.exitCode() == 77)
        QSKIP("the keyring daemon could not start");
    QVERIFY2(child.exitCode() == 0, output + child.readAllStandardError());
    QCOMPARE(output.trimmed(), QByteArray("written read removed"));
}

// Run under its own session bus with a keyring: a secret through the system backend and back.
static int credentialChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TikoraCredentialStore store;
    // Success alone does not prove the backend was used, because the store falls back to memory
    // without one. Each step therefore checks inMemoryOnly() too, and its exit code tells which
    // step failed.
    if (!store.write("SN-REAL", AppWeibo, "token", "real-secret") || store.inMemoryOnly())
        return 1;
    std::printf("written ");
    if (store.read("SN-REAL", AppWeibo, "token") != "real-secret" || store.inMemoryOnly())
        return 2;
    std::printf("read ");
    store.remove("SN-REAL", AppWeibo, "token");
    if (!store.read("SN-REAL", AppWeibo, "token").isEmpty() || store.inMemoryOnly())
        return 3;
    std::printf("removed\n");
    return 0;
}

int main(int argc, char** argv)
{
    // The switch is checked before the tests start; otherwise the child would run the whole suite
    // and start children in turn. The argument count passed on is 1, so the application object
    // does not see the switch.
    if (argc > 1 && qstrcmp(argv[1], "--credential-child") == 0)
        return credentialChild(1, argv);
    QCoreApplication app(argc, argv);
    tst_TikoraData test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tikoradata.moc"
