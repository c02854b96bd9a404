// The desk clock synchronisation: loads of every module, partial failures, readiness, pushes and
// their order, against the loopback clock.
#include "devicesyncfixture.h"

using namespace devicesync;

// Runs a DeviceSyncService against ClockSimulator instances on loopback addresses and judges it by
// its signals, by the requests the simulator counted and by what ends up in the shared store. The
// network tests go the same way: listen, fill the simulator with answers, override some of them,
// attach spies, connect a serial, then load or push and wait with a time limit. The store outlives
// the single tests, so each of them uses serials of its own to keep old data from satisfying a
// check. The last two tests need no clock and check the converter and the retry pauses directly.
class tst_DeviceSync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fullLoad();
    void partialFailures();
    void readinessInRealTime();
    void loadWithoutSerial();
    void reconnectMidLoadCancels();
    // QtTest pairs a slot with its _data twin by name and runs the test once per row, so the two
    // have to be renamed together.
    void pushThenLoad_data();
    void pushThenLoad();
    void settingsPushThenLoad();
    void failedPushLeavesTheLoadAlone();
    void diyUploadThenOrder_data();
    void diyUploadThenOrder();
    void conversions();
    void retrySchedule();
};

void tst_DeviceSync::initTestCase()
{
    // The store writes its data file; keep it out of the user's folders.
    usePrivateHome();
    store()->start();
    // A serial that was never connected gives a plain false.
    QVERIFY(!DeviceSyncService::instance()->isDeviceConnected("nobody"));
}

void tst_DeviceSync::fullLoad()
{
    ClockSimulator clock;
    // Port 0 lets the system pick a free port, so clock.port() is meaningful only after listen has
    // succeeded.
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-FULL");
    DeviceSyncService sync;
    // The spies are attached before connectDevice, so that no signal can be missed.
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice("SN-FULL", clock.host(), clock.port());
    sync.loadFromDevice("SN-FULL");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    // Argument 1 carries the modules that loaded and argument 2 those that failed. Both are
    // compared as sets because the order in which modules finish does not matter.
    QCOMPARE(set(loaded.at(0).at(1)), allModules());
    QVERIFY(set(loaded.at(0).at(2)).isEmpty());
    QCOMPARE(clock.count("GET /diyFile"), 2); // index 3 listed twice is fetched once

    QCOMPARE(store()->getGeneralSettings("SN-FULL", false).volume, 5);
    QCOMPARE(store()->getGeneralSettings("SN-FULL", false).brightness.level, QString("low"));
    QCOMPARE(store()->getAboutData("SN-FULL", false).devSn, QString("SN-FULL"));
    QCOMPARE(store()->getAboutData("SN-FULL", false).ip, clock.host());
    auto weibo = std::dynamic_pointer_cast<SocialData>(store()->getAppData("SN-FULL", AppWeibo, false));
    QCOMPARE(weibo->userId, QString("w1"));
    QVERIFY(weibo->enabled);
    QCOMPARE(weibo->index, 0); // first in the clock's order
    auto google = std::dynamic_pointer_cast<ScheduleUrlData>(store()->getAppData("SN-FULL", AppGoogleCalendar, false));
    QCOMPARE(google->url, QString("https://g.example/c.ics"));
    auto busy = std::dynamic_pointer_cast<ToolTomatoClcokData>(store()->getAppData("SN-FULL", AppBusyClock, false));
    QCOMPARE(busy->busyDuration, 25);
    auto mqtt = std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData("SN-FULL", AppDiyMqtt, false));
    QCOMPARE(mqtt->addr, QString("broker"));
    QVERIFY(mqtt->enabled);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData("SN-FULL", AppDiyImage, false));
    // The list length is not the number of downloads: three entries stay in the list although two
    // files were requested.
    QCOMPARE(diy->imageList.size(), 3);
    QCOMPARE(diy->imageList.at(0).index, 1);
    // The store holds a data URI, so the load has to encode the raw bytes and put the prefix in
    // front.
    QCOMPARE(diy->imageList.at(0).base64, QString("data:image/gif;base64,") + kGif.toBase64());
    QCOMPARE(diy->imageList.at(0).format, QString("GIF"));
    QCOMPARE(diy->imageOrder, (QList<int>{3, 1}));
}

// Two modules fail while the others go on. The load still ends with one dataLoadedFromDevice,
// which sorts every module into either the loaded or the failed set.
void tst_DeviceSync::partialFailures()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-PART");
    // A plain text body has no code for the service to read, unlike the JSON body of the next
    // answer.
    clock.setAnswer("GET /getSocial", 404, "gone");
    clock.setAnswer("GET /diyFile", 404, R"({"code":4,"message":"no file"})");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    QSignalSpy errors(&sync, &DeviceSyncService::syncError);
    sync.connectDevice("SN-PART", clock.host(), clock.port());
    sync.loadFromDevice("SN-PART");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(set(loaded.at(0).at(2)), (QSet<SyncModule>{SyncModule::Social, SyncModule::DiyImages}));
    QCOMPARE(set(loaded.at(0).at(1)), (allModules() - QSet<SyncModule>{SyncModule::Social, SyncModule::DiyImages}));
    int social = 0;
    int diy = 0;
    for (const auto& error : errors) {
        // The comparison yields a bool, which adds 1 for a match and 0 otherwise.
        social += error.at(1).value<SyncModule>() == SyncModule::Social;
        diy += error.at(1).value<SyncModule>() == SyncModule::DiyImages;
    }
    QCOMPARE(social, 2); // the operation's report and the transport's
    QCOMPARE(diy, 4);    // two files, two reports each
    // The bracket holds the code from the answer's body, not the HTTP status 404: 4 for the
    // missing file, 0 for the plain text. Either may come first, as the order of the two failures
    // is not fixed.
    QVERIFY(errors.at(0).at(2).toString().startsWith("[0] ") || errors.at(0).at(2).toString().startsWith("[4] "));
    // Configuration that did arrive is in the store.
    QCOMPARE(store()->getGeneralSettings("SN-PART", false).volume, 5);
}

// Covers four serials: a refused connection, a clock that never answers, and two clocks that
// answer with a foreign serial. They wait side by side, so the test takes about 10 seconds instead
// of 40.
void tst_DeviceSync::readinessInRealTime()
{
    // Three clocks at once, each failing its own way within the same 10 s budget.
    ClockSimulator hanging;
    QVERIFY(hanging.listen(QHostAddress("127.0.0.4"), 0));
    hanging.setAllSilent(true);
    ClockSimulator other;
    QVERIFY(other.listen(QHostAddress("127.0.0.5"), 0));
    fill(other, "SOMEONE-ELSE");
    // A serial one character longer than a clock takes, beginning with the clock's own: refused
    // as too long, it is no sign that the host is this clock.
    ClockSimulator longer;
    QVERIFY(longer.listen(QHostAddress("127.0.0.6"), 0));
    fill(longer, "ABCDEFGHIJKLMNOPQR");
    DeviceSyncService sync;
    QSignalSpy failed(&sync, &DeviceSyncService::serverAccessFailed);
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    // One expected warning per serial. QtTest fails the test if an announced message does not
    // appear, so this also proves that all four ran into the 10000 ms limit, including the two
    // whose clocks answered.
    for (int clock = 0; clock < 4; ++clock)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device server not ready after 10000 ms"));
    QElapsedTimer timer;
    timer.start();
    sync.connectDevice("REFUSED", "127.0.0.1", ClockSimulator::closedPort());
    sync.connectDevice("HANGING", hanging.host(), hanging.port());
    sync.connectDevice("MISMATCH", other.host(), other.port());
    // The requested serial has 17 characters and the clock reports 18, the extra one being R. A
    // comparison by prefix, or one that first cuts the answer to 17, would wrongly accept this
    // clock.
    sync.connectDevice("ABCDEFGHIJKLMNOPQ", longer.host(), longer.port());
    for (const char* sn : {"REFUSED", "HANGING", "MISMATCH", "ABCDEFGHIJKLMNOPQ"})
        sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 4, 30000);
    // The limit is 10000 ms; the 500 ms below it are tolerance for timers. A mismatch is therefore
    // retried like the other failures.
    QVERIFY(timer.elapsed() >= 9500);
    // Keyed by serial, because the four failures may arrive in any order.
    QHash<QString, QString> messages;
    for (const auto& f : failed)
        messages.insert(f.at(0).toString(), f.at(1).toString());
    // If the text does not match, captured(1) is empty and toInt gives 0, which the lower bounds
    // below reject.
    const QRegularExpression attempts("\\((\\d+) attempts\\)");
    const int refusedAttempts = attempts.match(messages.value("REFUSED")).captured(1).toInt();
    const int hangingAttempts = attempts.match(messages.value("HANGING")).captured(1).toInt();
    // A refused connection fails almost at once, so the pauses alone limit the count. With the
    // pauses checked in retrySchedule, the eighth attempt starts after 8100 ms and a ninth would
    // start after 10100 ms, past the limit.
    QVERIFY2(refusedAttempts >= 5 && refusedAttempts <= 8, qPrintable(messages.value("REFUSED")));
    // Against a silent clock each attempt also spends time waiting for an answer, so fewer of them
    // fit into the same budget.
    QVERIFY2(hangingAttempts >= 4 && hangingAttempts <= 6, qPrintable(messages.value("HANGING")));
    // The reason of the failure stands at the end of the message, after the general part.
    QVERIFY(messages.value("MISMATCH").endsWith(": Serial mismatch"));
    QVERIFY2(messages.value("ABCDEFGHIJKLMNOPQ").endsWith(": Serial mismatch"),
             qPrintable(messages.value("ABCDEFGHIJKLMNOPQ")));
    // A load that never got past readiness still reports its end, with nothing loaded and every
    // module failed, so a caller waiting for this signal is not left hanging.
    QCOMPARE(loaded.size(), 4);
    for (const auto& l : loaded) {
        QVERIFY(set(l.at(1)).isEmpty());
        QCOMPARE(set(l.at(2)), allModules());
    }
    // Nothing of the other clock landed under this serial.
    QCOMPARE(store()->getAboutData("MISMATCH", false).devSn, QString());
    // Configuration is requested only once the serial has been accepted.
    QCOMPARE(other.count("GET /getConfig"), 0);
    QCOMPARE(longer.count("GET /getConfig"), 0);
}

// A clock that sends no serial number at all is taken at its word and loaded.
void tst_DeviceSync::loadWithoutSerial()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-NONE");
    // Has to come after fill, so that this answer without a serial replaces the one fill has set.
    clock.setAnswer("GET /getBase", 200, R"({"mac":"AA","appVer":"1.0","mcuVer":"2.0"})");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice("SN-NONE", clock.host(), clock.port());
    sync.loadFromDevice("SN-NONE");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(set(loaded.at(0).at(1)), allModules());
    // A single request shows that the missing serial was not treated as a mismatch and retried.
    QCOMPARE(clock.count("GET /getBase"), 1);
    QCOMPARE(store()->getGeneralSettings("SN-NONE", false).volume, 5);
}

// Connecting a serial again while a load and a settings push are both open must cancel the two and
// replace the protocol service. The push reports its cancellation, the load stays quiet.
void tst_DeviceSync::reconnectMidLoadCancels()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-RE");
    // The two silent paths hold the load and the push open for as long as the test needs them.
    clock.setSilent("GET /getDiyImages");
    clock.setSilent("POST /setConfig");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    QSignalSpy settings(&sync, &DeviceSyncService::settingsSaveResult);
    sync.connectDevice("SN-RE", clock.host(), clock.port());
    sync.loadFromDevice("SN-RE");
    // Waiting for the request to reach the clock makes sure that the load is really under way
    // before the reconnect.
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("GET /getDiyImages"), 1, 10000);
    sync.pushSettingsToDevice("SN-RE", GeneralSettingsData());
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setConfig"), 1, 10000);
    // A QPointer turns null when its object is destroyed, so it can watch the old service without
    // keeping it alive.
    QPointer<DeviceProtocolService> first = sync.protocolService("SN-RE");

    sync.connectDevice("SN-RE", clock.host(), clock.port()); // the clock came back: fresh service
    // Checked without waiting: the cancellation is reported inside connectDevice, before it
    // returns.
    QCOMPARE(settings.size(), 1);
    QCOMPARE(settings.at(0).at(1).toBool(), false);
    QCOMPARE(settings.at(0).at(2).toString(), QString("Request cancelled"));
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 5000); // deleted once control returned
    QVERIFY(sync.protocolService("SN-RE") != nullptr);

    // A new load on the new service completes; the cancelled one never reports.
    fill(clock, "SN-RE");
    sync.loadFromDevice("SN-RE");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    // The images are among these modules, so this also shows that filling the clock again ended
    // the silence set above.
    QCOMPARE(set(loaded.at(0).at(1)), allModules());
    // The absence of a signal cannot be waited for, so the event loop runs a little longer to give
    // a late report of the cancelled load its chance.
    QTest::qWait(200);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(settings.size(), 1);

    sync.disconnectDevice("SN-RE");
    QVERIFY(!sync.isDeviceConnected("SN-RE"));
    QSignalSpy errors(&sync, &DeviceSyncService::syncError);
    sync.loadFromDevice("SN-RE");
    // The refusal is also reported inside the call, as an error and without any request.
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(2).toString(), QString("Device not connected"));
}

void tst_DeviceSync::pushThenLoad_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("post");
    QTest::addColumn<QByteArray>("get");
    QTest::addColumn<QByteArray>("switchBody"); // empty when the save switches nothing
    // The index is the clock's own number for the app, not its position on the screen: 2 is Douyin
    // here, as in the order list in conversions.
    QTest::newRow("social") << int(AppDouyin) << QByteArray("/setSocial") << QByteArray("/getSocial")
                            << QByteArray(R"({"index":2,"type":"social"})");
    QTest::newRow("calendar") << int(AppICloudCalendar) << QByteArray("/setCalendar") << QByteArray("/getCalendar")
                              << QByteArray(R"({"index":5,"type":"calendar"})");
    QTest::newRow("weather") << int(AppWeather) << QByteArray("/setToolsConfig") << QByteArray("/getToolsConfig")
                             << QByteArray(R"({"index":2,"type":"tools"})");
    // Saving this app, like the MQTT one below, must not make the clock switch to it.
    QTest::newRow("world clock") << int(AppWorldClock) << QByteArray("/setToolsConfig") << QByteArray("/getToolsConfig")
                                 << QByteArray();
    QTest::newRow("mqtt") << int(AppDiyMqtt) << QByteArray("/setMqttConfig") << QByteArray("/getMqttConfig")
                          << QByteArray();
}

// A round trip: what is posted becomes the answer to the later read, so a field survives only if
// both the sending and the reading conversion handle it.
void tst_DeviceSync::pushThenLoad()
{
    QFETCH(int, type);
    QFETCH(QByteArray, post);
    QFETCH(QByteArray, get);
    QFETCH(QByteArray, switchBody);
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-PUSH");
    clock.linkPushToRead(post, get);
    DeviceSyncService sync;
    QSignalSpy saved(&sync, &DeviceSyncService::appSaveResult);
    QSignalSpy pushed(&sync, &DeviceSyncService::dataPushedToDevice);
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice("SN-PUSH", clock.host(), clock.port());

    // An edit the editor has not stored: only the clock can bring it back into the store.
    auto app = TikoraAppFactory::instance().createApp(TikoraAppType(type));
    app->enabled = true;
    // Of these casts, those that do not fit the row's type give null and are skipped, which lets
    // one body serve all rows. A new row for another type needs its own field here and in the
    // check below.
    if (auto* social = dynamic_cast<SocialData*>(app.get()))
        social->userId = "pushed-uid";
    if (auto* calendar = dynamic_cast<ScheduleGenericData*>(app.get()))
        calendar->serverAddress = "https://pushed.example";
    if (auto* weather = dynamic_cast<ToolWeatherData*>(app.get()))
        weather->cityInfo.city = "Pushed City";
    if (auto* clockApp = dynamic_cast<ToolWorldClockData*>(app.get()))
        clockApp->format = "HH:MM:SS";
    if (auto* mqtt = dynamic_cast<DiyMqttData*>(app.get()))
        mqtt->addr = "pushed-broker";
    sync.pushAppDataToDevice("SN-PUSH", app, MsgSaved);
    // Emitted during the call, before the clock can have answered. It says that the push was
    // handed over; success is told by appSaveResult.
    QCOMPARE(pushed.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
    QCOMPARE(saved.at(0).at(3).toBool(), true);
    QCOMPARE(saved.at(0).at(2).toInt(), type);
    if (switchBody.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(clock.count("POST /switchApp"), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /switchApp"), 1, 10000);
        // Parsing and printing again removes differences in white space and sorts the keys, so the
        // expected text lists index before type.
        QCOMPARE(QJsonDocument::fromJson(clock.requests("POST /switchApp").at(0).body).toJson(QJsonDocument::Compact),
                 switchBody);
    }

    sync.loadFromDevice("SN-PUSH");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    const auto stored = store()->getAppData("SN-PUSH", TikoraAppType(type), false);
    QVERIFY(stored->enabled);
    if (auto* social = dynamic_cast<SocialData*>(stored.get()))
        QCOMPARE(social->userId, QString("pushed-uid"));
    if (auto* calendar = dynamic_cast<ScheduleGenericData*>(stored.get()))
        QCOMPARE(calendar->serverAddress, QString("https://pushed.example"));
    if (auto* weather = dynamic_cast<ToolWeatherData*>(stored.get()))
        QCOMPARE(weather->cityInfo.city, QString("Pushed City"));
    if (auto* clockApp = dynamic_cast<ToolWorldClockData*>(stored.get()))
        QCOMPARE(clockApp->format, QString("HH:MM:SS"));
    if (auto* mqtt = dynamic_cast<DiyMqttData*>(stored.get()))
        QCOMPARE(mqtt->addr, QString("pushed-broker"));
}

void tst_DeviceSync::settingsPushThenLoad()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-SET");
    clock.linkPushToRead("/setConfig", "/getConfig");
    DeviceSyncService sync;
    QSignalSpy result(&sync, &DeviceSyncService::settingsSaveResult);
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice("SN-SET", clock.host(), clock.port());
    GeneralSettingsData settings;
    // Differs from the volume 5 that fill provides, so a 9 in the store can only have come through
    // the push.
    settings.volume = 9;
    settings.nightMode.enable = true;
    sync.pushSettingsToDevice("SN-SET", settings);
    QTRY_COMPARE_WITH_TIMEOUT(result.size(), 1, 10000);
    QCOMPARE(result.at(0).at(2).toString(), QString("Settings saved successfully"));
    sync.loadFromDevice("SN-SET");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(store()->getGeneralSettings("SN-SET", false).volume, 9);
    QVERIFY(store()->getGeneralSettings("SN-SET", false).nightMode.enable);

    // Toggling an app sends the flag alone and reports no save.
    QSignalSpy saved(&sync, &DeviceSyncService::appSaveResult);
    auto douyin = TikoraAppFactory::instance().createApp(AppDouyin);
    sync.pushAppDataToDevice("SN-SET", douyin, MsgEnableChanged);
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setSocial"), 1, 10000);
    // The app was created disabled, hence false. The exact body shows that no user id or other
    // field travels with a toggle.
    QCOMPARE(clock.requests("POST /setSocial").at(0).body, QByteArray(R"({"socialInfos":{"douyin":{"enable":false}}})"));
    // Order pushes use the clock's own spelling for calendars.
    sync.pushCategoryOrderToDevice("SN-SET", store()->getAppDataByCategory("SN-SET", CategorySchedule, false),
                                   CategorySchedule);
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setCalendar"), 1, 10000);
    // The misspelled key is what the clock expects; correcting it would break the protocol.
    QVERIFY(clock.requests("POST /setCalendar").at(0).body.startsWith(R"({"calnedarOrder":[)"));
    // A whole category from the store: the clock's spelling of the provider map, no order.
    sync.pushAppDataToDevice("SN-SET", AppOutlook);
    // The order push above was the first request on this path, so the category push is the second,
    // at position 1.
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setCalendar"), 2, 10000);
    const QJsonObject whole = QJsonDocument::fromJson(clock.requests("POST /setCalendar").at(1).body).object();
    QCOMPARE(whole.keys(), QStringList{"calnedarInfos"});
    // Only Outlook was named, yet Google is sent too, with the values that the load above put into
    // the store.
    QCOMPARE(whole.value("calnedarInfos").toObject().value("google").toObject(),
             (QJsonObject{{"url", "https://g.example/c.ics"}, {"enable", true}}));
    QTest::qWait(100);
    // None of the three pushes since the spy was attached may report a save.
    QCOMPARE(saved.size(), 0);
}

// A push that fails during a load reports its own error, but must neither end the load nor mark
// one of its modules as failed.
void tst_DeviceSync::failedPushLeavesTheLoadAlone()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-FP");
    clock.setSilent("GET /getDiyImages"); // keeps the load open until its time-out
    // The HTTP status is 200; the code in the body alone makes this a failure.
    clock.setAnswer("POST /setSocial", 200, R"({"code":500,"message":"busy"})");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    QSignalSpy errors(&sync, &DeviceSyncService::syncError);
    sync.connectDevice("SN-FP", clock.host(), clock.port());
    sync.loadFromDevice("SN-FP");
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("GET /getConfig"), 1, 10000);
    sync.pushAppDataToDevice("SN-FP", TikoraAppFactory::instance().createApp(AppWeibo), MsgEnableChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
    // The failed push is reported under Config although it concerned a social app. The load's own
    // Config module has to stay among the loaded ones, as checked at the end.
    QCOMPARE(errors.at(0).at(1).value<SyncModule>(), SyncModule::Config);
    QCOMPARE(errors.at(0).at(2).toString(), QString("[500] busy"));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 30000);
    QCOMPARE(set(loaded.at(0).at(2)), QSet<SyncModule>{SyncModule::DiyImages});
    QVERIFY(set(loaded.at(0).at(1)).contains(SyncModule::Config));
}

void tst_DeviceSync::diyUploadThenOrder_data()
{
    // This is the code inside the JSON body; the HTTP status stays 200 in both rows.
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<int>("requests");
    QTest::newRow("accepted upload") << 200 << 2;
    QTest::newRow("refused upload") << 500 << 1;
}

// Adding an image takes two steps: the upload of the changed image, then a request with the order
// alone. The second is sent only if the clock accepted the first.
void tst_DeviceSync::diyUploadThenOrder()
{
    QFETCH(int, uploadStatus);
    QFETCH(int, requests);
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-DIY");
    clock.setAnswer("POST /setDiyImages", 200,
                    QString(R"({"code":%1,"message":"m"})").arg(uploadStatus).toUtf8());
    DeviceSyncService sync;
    sync.connectDevice("SN-DIY", clock.host(), clock.port());
    auto diy = std::static_pointer_cast<DiyImageData>(TikoraAppFactory::instance().createApp(AppDiyImage));
    diy->imageList = {ImageItemData{1, "data:image/gif;base64,AA==", "GIF", true},
                      ImageItemData{2, "data:image/gif;base64,BB==", "GIF", true}};
    diy->imageOrder = {2, 1};
    // Selects the image by its index, not by its position in the list: only the image with index 2
    // appears in the upload.
    diy->changedIndex = 2;
    sync.pushAppDataToDevice("SN-DIY", diy, MsgDiyImageAdded);
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setDiyImages"), requests, 10000);
    // Reaching the count is not enough, since a refused upload could still be followed by an
    // unwanted order request.
    QTest::qWait(200);
    QCOMPARE(clock.count("POST /setDiyImages"), requests);
    const auto sent = clock.requests("POST /setDiyImages");
    QCOMPARE(sent.at(0).body,
             QByteArray(R"({"imageOrder":[2,1],"images":[{"base64":"data:image/gif;base64,BB==","enable":true,"index":2}]})"));
    if (requests == 2)
        QCOMPARE(sent.at(1).body, QByteArray(R"({"imageOrder":[2,1]})"));
}

void tst_DeviceSync::conversions()
{
    using C = DeviceProtocolConverter;
    DeviceSocialConfig social;
    // Positions in this list become the index of the apps: number 2 stands first, so Douyin gets
    // 0.
    social.socialOrder = {2, 1, 3};
    auto map = C::toSocialAppMap(social);
    QCOMPARE(map.value(AppDouyin)->index, 0);
    QCOMPARE(map.value(AppXiaohongshu)->index, 1);
    QCOMPARE(map.value(AppBilibili)->index, 2);
    // Weibo is not in the order and shares the 2 with Bilibili, so an index need not be unique.
    QCOMPARE(map.value(AppWeibo)->index, 2);
    QList<std::shared_ptr<TikoraAppData>> list;
    for (const auto& app : map)
        list << app;
    // Despite that tie the way back is exact: 2, 1, 3 as given, then the unlisted numbers 4 to 9.
    QCOMPARE(C::extractCategoryOrderFromLocal(list, CategorySocial), (QList<int>{2, 1, 3, 4, 5, 6, 7, 8, 9}));

    auto calendar = TikoraAppFactory::instance().createApp(AppFeishu);
    // A single app goes under the correct spelling, while the map overload in the next check uses
    // the clock's variant. The two keys must not be unified.
    QVERIFY(C::toPartialCalendarJson(calendar, MsgSaved).contains("calendarInfos"));
    QVERIFY(C::toPartialCalendarJson(C::AppMap{{AppFeishu, calendar}}).contains("calnedarInfos"));
    auto weather = TikoraAppFactory::instance().createApp(AppWeather);
    const QJsonObject entry = C::toPartialToolsJson(weather, MsgSaved).value("toolsInfos").toObject().value("weather").toObject();
    // A new weather app has no city set, and the key is left out entirely instead of being sent
    // empty.
    QVERIFY(!entry.contains("city") && !entry.contains("token") && entry.contains("displayInfo"));
    DeviceToolsConfig tools;
    // This is 2 to the power of 32, too large for a 32-bit int. The result is a duration of 0.
    tools.busyFocusTime = "4294967296";
    QCOMPARE(std::dynamic_pointer_cast<ToolTomatoClcokData>(C::toToolsAppMap(tools).value(AppBusyClock))->busyDuration, 0);
    auto scoreboard = TikoraAppFactory::instance().createApp(AppScoreboard);
    const DeviceToolsConfig full = C::fromToolsAppMap(C::AppMap{{AppScoreboard, scoreboard}});
    QCOMPARE(full.toolsOrder, QList<int>{4});
    // The map holds only the scoreboard, so the time format is a default and not taken from an
    // app.
    QCOMPARE(full.clockTimeFormat, QString("HH:MM AP"));
    auto alarm = std::static_pointer_cast<ToolAlarmData>(TikoraAppFactory::instance().createApp(AppAlarm));
    // The two alarms differ only in the capital letter. "weekend" is recognised and replaces the
    // listed days with 6 and 7; "Weekend" is not, so the days 1 and 3 remain.
    alarm->alarmList = {ToolAlarmItem{"07:00", true, "weekend", {1, 3}}, ToolAlarmItem{"07:00", true, "Weekend", {1, 3}}};
    const QJsonArray alarms = C::toPartialToolsJson(alarm, MsgSaved).value("toolsInfos").toObject().value("alarm")
                                  .toObject().value("alarmList").toArray();
    QCOMPARE(alarms.at(0).toObject().value("repeatDays").toArray(), (QJsonArray{6, 7}));
    QCOMPARE(alarms.at(1).toObject().value("repeatDays").toArray(), (QJsonArray{1, 3}));
    QCOMPARE(C::timezoneUtcToGmt("UTC-3:30"), QString("GMT-3:30"));
    // The prefix is matched with regard to case, and text without it comes back unchanged.
    QCOMPARE(C::timezoneUtcToGmt("utc+8"), QString("utc+8"));
    // A null app is allowed here and yields the default prefix.
    QCOMPARE(C::extractMqttConfig(nullptr).mqtt_prefix, QString("tavelo"));
    // An unknown type falls back to the tools category, whereas createApp returns null for a type
    // it cannot build, so its result needs a check.
    QCOMPARE(TikoraAppFactory::instance().getAppCategory(TikoraAppType(-1)), CategoryTools);
    QVERIFY(!TikoraAppFactory::instance().createApp(TikoraAppType(106)));
}

void tst_DeviceSync::retrySchedule()
{
    QList<int> pauses;
    for (int attempts = 1; attempts <= 8; ++attempts)
        pauses << DeviceServerReadinessPolicy::retryDelayMs(attempts);
    // The argument is the number of attempts already made. The pause grows up to 2000 ms and stays
    // there. Changing these values shifts the attempt limits in readinessInRealTime.
    QCOMPARE(pauses, (QList<int>{300, 500, 800, 1000, 1500, 2000, 2000, 2000}));
}

// The moc file has to be included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(tst_DeviceSync)
#include "tst_devicesync.moc"
