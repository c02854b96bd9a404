#include "privatehome.h"
#include "clocksimulator.h"
#include "storedpictures.h"
#include "logcapture.h"

#include <deviceprotocolservice.h>
#include <deviceprotocolconverter.h>
#include <devicesyncservice.h>
#include <tikoradatamanagercontroller.h>

#include <tikoralocale.h>
#include <logredaction.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <atomic>
#include <cstdio>

namespace {

const QByteArray kGif = QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACwAAAAAAQABAAACAkQBADs=");

// A clock with content in every module.
void fill(ClockSimulator& clock, const QString& sn)
{
    clock.setAnswer("GET /getBase", 200, QString(R"({"devSn":"%1","mac":"AA","appVer":"1.0","mcuVer":"2.0"})").arg(sn).toUtf8());
    clock.setAnswer("GET /getConfig", 200, R"({"volume":5,"brightness":{"level":"low","low":10,"mid":50,"high":90}})");
    clock.setAnswer("GET /getSocial", 200, R"({"socialInfos":{"weibo":{"uid":"w1","token":"t","enable":true}},"socialOrder":[4,1]})");
    clock.setAnswer("GET /getCalendar", 200, R"({"calendarInfos":{"google":{"url":"https://g.example/c.ics","enable":true}}})");
    clock.setAnswer("GET /getToolsConfig", 200, R"({"toolsInfos":{"busy":{"focusTime":"25","relaxTime":"5","enable":true}}})");
    clock.setAnswer("GET /getMqttConfig", 200, R"({"isMqtt":true,"ip":"broker","port":"1883"})");
    clock.setAnswer("GET /getDiyImages", 200,
                    R"({"images":[{"index":3,"format":"gif"},{"index":1,"format":"png"},{"index":3}],"imageOrder":[3,1],"enable":true})");
    clock.setAnswer("GET /diyFile", 200, kGif, "image/gif");
    for (const char* path : {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setMqttConfig",
                             "POST /setConfig", "POST /switchApp", "POST /setDiyImages"})
        clock.setAnswer(path, 200, R"({"code":200})");
}

QSet<SyncModule> set(const QVariant& modules)
{
    const auto list = modules.value<QList<SyncModule>>();
    return QSet<SyncModule>(list.cbegin(), list.cend());
}

QSet<SyncModule> allModules()
{
    const auto list = DeviceSyncService::allLoadModules();
    return QSet<SyncModule>(list.cbegin(), list.cend());
}

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

} // namespace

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
    void pushThenLoad_data();
    void pushThenLoad();
    void settingsPushThenLoad();
    void failedPushLeavesTheLoadAlone();
    void diyUploadThenOrder_data();
    void diyUploadThenOrder();
    void conversions();
    void retrySchedule();
    void picturesAreBoundedAndKeptBesideTheFile_data();
    void picturesAreBoundedAndKeptBesideTheFile();
    void longTextsStayOutOfTheStore();
    void unreadPictureKeepsItsFileThroughAFailedFetch();
    void leftOutPicturesKeepTheirFilesWhenTheClockListsNone();
    void secretsStayOutOfTheLog_data();
    void secretsStayOutOfTheLog();
    void everySecretFieldOfTheRecordsIsMasked();
    void aClockReportingItsMqttAgainAndAgainHoldsOneChange();
};

void tst_DeviceSync::initTestCase()
{
    // The store writes its data file; keep it out of the user's folders.
    usePrivateHome();
    store()->start();
    QVERIFY(!DeviceSyncService::instance()->isDeviceConnected("nobody"));
}

void tst_DeviceSync::fullLoad()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-FULL");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice("SN-FULL", clock.host(), clock.port());
    sync.loadFromDevice("SN-FULL");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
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
    QCOMPARE(diy->imageList.size(), 3);
    QCOMPARE(diy->imageList.at(0).index, 1);
    QCOMPARE(diy->imageList.at(0).base64, QString("data:image/gif;base64,") + kGif.toBase64());
    QCOMPARE(diy->imageList.at(0).format, QString("GIF"));
    QCOMPARE(diy->imageOrder, (QList<int>{3, 1}));
}

void tst_DeviceSync::partialFailures()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-PART");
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
        social += error.at(1).value<SyncModule>() == SyncModule::Social;
        diy += error.at(1).value<SyncModule>() == SyncModule::DiyImages;
    }
    QCOMPARE(social, 2); // the operation's report and the transport's
    QCOMPARE(diy, 4);    // two files, two reports each
    QVERIFY(errors.at(0).at(2).toString().startsWith("[0] ") || errors.at(0).at(2).toString().startsWith("[4] "));
    // Configuration that did arrive is in the store.
    QCOMPARE(store()->getGeneralSettings("SN-PART", false).volume, 5);
}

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
    for (int clock = 0; clock < 4; ++clock)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Device server not ready after 10000 ms"));
    QElapsedTimer timer;
    timer.start();
    sync.connectDevice("REFUSED", "127.0.0.1", ClockSimulator::closedPort());
    sync.connectDevice("HANGING", hanging.host(), hanging.port());
    sync.connectDevice("MISMATCH", other.host(), other.port());
    sync.connectDevice("ABCDEFGHIJKLMNOPQ", longer.host(), longer.port());
    for (const char* sn : {"REFUSED", "HANGING", "MISMATCH", "ABCDEFGHIJKLMNOPQ"})
        sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 4, 30000);
    QVERIFY(timer.elapsed() >= 9500);
    QHash<QString, QString> messages;
    for (const auto& f : failed)
        messages.insert(f.at(0).toString(), f.at(1).toString());
    const QRegularExpression attempts("\\((\\d+) attempts\\)");
    const int refusedAttempts = attempts.match(messages.value("REFUSED")).captured(1).toInt();
    const int hangingAttempts = attempts.match(messages.value("HANGING")).captured(1).toInt();
    QVERIFY2(refusedAttempts >= 5 && refusedAttempts <= 8, qPrintable(messages.value("REFUSED")));
    QVERIFY2(hangingAttempts >= 4 && hangingAttempts <= 6, qPrintable(messages.value("HANGING")));
    QVERIFY(messages.value("MISMATCH").endsWith(": Serial mismatch"));
    QVERIFY2(messages.value("ABCDEFGHIJKLMNOPQ").endsWith(": Serial mismatch"),
             qPrintable(messages.value("ABCDEFGHIJKLMNOPQ")));
    QCOMPARE(loaded.size(), 4);
    for (const auto& l : loaded) {
        QVERIFY(set(l.at(1)).isEmpty());
        QCOMPARE(set(l.at(2)), allModules());
    }
    // Nothing of the other clock landed under this serial.
    QCOMPARE(store()->getAboutData("MISMATCH", false).devSn, QString());
    QCOMPARE(other.count("GET /getConfig"), 0);
    QCOMPARE(longer.count("GET /getConfig"), 0);
}

// A clock that sends no serial number at all is taken at its word and loaded.
void tst_DeviceSync::loadWithoutSerial()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-NONE");
    clock.setAnswer("GET /getBase", 200, R"({"mac":"AA","appVer":"1.0","mcuVer":"2.0"})");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice("SN-NONE", clock.host(), clock.port());
    sync.loadFromDevice("SN-NONE");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(set(loaded.at(0).at(1)), allModules());
    QCOMPARE(clock.count("GET /getBase"), 1);
    QCOMPARE(store()->getGeneralSettings("SN-NONE", false).volume, 5);
}

void tst_DeviceSync::reconnectMidLoadCancels()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-RE");
    clock.setSilent("GET /getDiyImages");
    clock.setSilent("POST /setConfig");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    QSignalSpy settings(&sync, &DeviceSyncService::settingsSaveResult);
    sync.connectDevice("SN-RE", clock.host(), clock.port());
    sync.loadFromDevice("SN-RE");
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("GET /getDiyImages"), 1, 10000);
    sync.pushSettingsToDevice("SN-RE", GeneralSettingsData());
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setConfig"), 1, 10000);
    QPointer<DeviceProtocolService> first = sync.protocolService("SN-RE");

    sync.connectDevice("SN-RE", clock.host(), clock.port()); // the clock came back: fresh service
    QCOMPARE(settings.size(), 1);
    QCOMPARE(settings.at(0).at(1).toBool(), false);
    QCOMPARE(settings.at(0).at(2).toString(), QString("Request cancelled"));
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull(), 5000); // deleted once control returned
    QVERIFY(sync.protocolService("SN-RE") != nullptr);

    // A new load on the new service completes; the cancelled one never reports.
    fill(clock, "SN-RE");
    sync.loadFromDevice("SN-RE");
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(set(loaded.at(0).at(1)), allModules());
    QTest::qWait(200);
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(settings.size(), 1);

    sync.disconnectDevice("SN-RE");
    QVERIFY(!sync.isDeviceConnected("SN-RE"));
    QSignalSpy errors(&sync, &DeviceSyncService::syncError);
    sync.loadFromDevice("SN-RE");
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(2).toString(), QString("Device not connected"));
}

void tst_DeviceSync::pushThenLoad_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("post");
    QTest::addColumn<QByteArray>("get");
    QTest::addColumn<QByteArray>("switchBody"); // empty when the save switches nothing
    QTest::newRow("social") << int(AppDouyin) << QByteArray("/setSocial") << QByteArray("/getSocial")
                            << QByteArray(R"({"index":2,"type":"social"})");
    QTest::newRow("calendar") << int(AppICloudCalendar) << QByteArray("/setCalendar") << QByteArray("/getCalendar")
                              << QByteArray(R"({"index":5,"type":"calendar"})");
    QTest::newRow("weather") << int(AppWeather) << QByteArray("/setToolsConfig") << QByteArray("/getToolsConfig")
                             << QByteArray(R"({"index":2,"type":"tools"})");
    QTest::newRow("world clock") << int(AppWorldClock) << QByteArray("/setToolsConfig") << QByteArray("/getToolsConfig")
                                 << QByteArray();
    QTest::newRow("mqtt") << int(AppDiyMqtt) << QByteArray("/setMqttConfig") << QByteArray("/getMqttConfig")
                          << QByteArray();
}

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
    QCOMPARE(pushed.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
    QCOMPARE(saved.at(0).at(3).toBool(), true);
    QCOMPARE(saved.at(0).at(2).toInt(), type);
    if (switchBody.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(clock.count("POST /switchApp"), 0);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /switchApp"), 1, 10000);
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
    QCOMPARE(clock.requests("POST /setSocial").at(0).body, QByteArray(R"({"socialInfos":{"douyin":{"enable":false}}})"));
    // Order pushes use the clock's own spelling for calendars.
    sync.pushCategoryOrderToDevice("SN-SET", store()->getAppDataByCategory("SN-SET", CategorySchedule, false),
                                   CategorySchedule);
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setCalendar"), 1, 10000);
    QVERIFY(clock.requests("POST /setCalendar").at(0).body.startsWith(R"({"calnedarOrder":[)"));
    // A whole category from the store: the clock's spelling of the provider map, no order.
    sync.pushAppDataToDevice("SN-SET", AppOutlook);
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setCalendar"), 2, 10000);
    const QJsonObject whole = QJsonDocument::fromJson(clock.requests("POST /setCalendar").at(1).body).object();
    QCOMPARE(whole.keys(), QStringList{"calnedarInfos"});
    QCOMPARE(whole.value("calnedarInfos").toObject().value("google").toObject(),
             (QJsonObject{{"url", "https://g.example/c.ics"}, {"enable", true}}));
    QTest::qWait(100);
    QCOMPARE(saved.size(), 0);
}

void tst_DeviceSync::failedPushLeavesTheLoadAlone()
{
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, "SN-FP");
    clock.setSilent("GET /getDiyImages"); // keeps the load open until its time-out
    clock.setAnswer("POST /setSocial", 200, R"({"code":500,"message":"busy"})");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    QSignalSpy errors(&sync, &DeviceSyncService::syncError);
    sync.connectDevice("SN-FP", clock.host(), clock.port());
    sync.loadFromDevice("SN-FP");
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("GET /getConfig"), 1, 10000);
    sync.pushAppDataToDevice("SN-FP", TikoraAppFactory::instance().createApp(AppWeibo), MsgEnableChanged);
    QTRY_VERIFY_WITH_TIMEOUT(!errors.isEmpty(), 10000);
    QCOMPARE(errors.at(0).at(1).value<SyncModule>(), SyncModule::Config);
    QCOMPARE(errors.at(0).at(2).toString(), QString("[500] busy"));
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 30000);
    QCOMPARE(set(loaded.at(0).at(2)), QSet<SyncModule>{SyncModule::DiyImages});
    QVERIFY(set(loaded.at(0).at(1)).contains(SyncModule::Config));
}

void tst_DeviceSync::diyUploadThenOrder_data()
{
    QTest::addColumn<int>("uploadStatus");
    QTest::addColumn<int>("requests");
    QTest::newRow("accepted upload") << 200 << 2;
    QTest::newRow("refused upload") << 500 << 1;
}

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
    diy->changedIndex = 2;
    sync.pushAppDataToDevice("SN-DIY", diy, MsgDiyImageAdded);
    QTRY_COMPARE_WITH_TIMEOUT(clock.count("POST /setDiyImages"), requests, 10000);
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
    social.socialOrder = {2, 1, 3};
    auto map = C::toSocialAppMap(social);
    QCOMPARE(map.value(AppDouyin)->index, 0);
    QCOMPARE(map.value(AppXiaohongshu)->index, 1);
    QCOMPARE(map.value(AppBilibili)->index, 2);
    QCOMPARE(map.value(AppWeibo)->index, 2);
    QList<std::shared_ptr<TikoraAppData>> list;
    for (const auto& app : map)
        list << app;
    QCOMPARE(C::extractCategoryOrderFromLocal(list, CategorySocial), (QList<int>{2, 1, 3, 4, 5, 6, 7, 8, 9}));

    auto calendar = TikoraAppFactory::instance().createApp(AppFeishu);
    QVERIFY(C::toPartialCalendarJson(calendar, MsgSaved).contains("calendarInfos"));
    QVERIFY(C::toPartialCalendarJson(C::AppMap{{AppFeishu, calendar}}).contains("calnedarInfos"));
    auto weather = TikoraAppFactory::instance().createApp(AppWeather);
    const QJsonObject entry = C::toPartialToolsJson(weather, MsgSaved).value("toolsInfos").toObject().value("weather").toObject();
    QVERIFY(!entry.contains("city") && !entry.contains("token") && entry.contains("displayInfo"));
    DeviceToolsConfig tools;
    tools.busyFocusTime = "4294967296";
    QCOMPARE(std::dynamic_pointer_cast<ToolTomatoClcokData>(C::toToolsAppMap(tools).value(AppBusyClock))->busyDuration, 0);
    auto scoreboard = TikoraAppFactory::instance().createApp(AppScoreboard);
    const DeviceToolsConfig full = C::fromToolsAppMap(C::AppMap{{AppScoreboard, scoreboard}});
    QCOMPARE(full.toolsOrder, QList<int>{4});
    QCOMPARE(full.clockTimeFormat, QString("HH:MM AP"));
    auto alarm = std::static_pointer_cast<ToolAlarmData>(TikoraAppFactory::instance().createApp(AppAlarm));
    alarm->alarmList = {ToolAlarmItem{"07:00", true, "weekend", {1, 3}}, ToolAlarmItem{"07:00", true, "Weekend", {1, 3}}};
    const QJsonArray alarms = C::toPartialToolsJson(alarm, MsgSaved).value("toolsInfos").toObject().value("alarm")
                                  .toObject().value("alarmList").toArray();
    QCOMPARE(alarms.at(0).toObject().value("repeatDays").toArray(), (QJsonArray{6, 7}));
    QCOMPARE(alarms.at(1).toObject().value("repeatDays").toArray(), (QJsonArray{1, 3}));
    QCOMPARE(C::timezoneUtcToGmt("UTC-3:30"), QString("GMT-3:30"));
    QCOMPARE(C::timezoneUtcToGmt("utc+8"), QString("utc+8"));
    QCOMPARE(C::extractMqttConfig(nullptr).mqtt_prefix, QString("tavelo"));
    QCOMPARE(TikoraAppFactory::instance().getAppCategory(TikoraAppType(-1)), CategoryTools);
    QVERIFY(!TikoraAppFactory::instance().createApp(TikoraAppType(106)));
}

void tst_DeviceSync::retrySchedule()
{
    QList<int> pauses;
    for (int attempts = 1; attempts <= 8; ++attempts)
        pauses << DeviceServerReadinessPolicy::retryDelayMs(attempts);
    QCOMPARE(pauses, (QList<int>{300, 500, 800, 1000, 1500, 2000, 2000, 2000}));
}

void tst_DeviceSync::picturesAreBoundedAndKeptBesideTheFile_data()
{
    QTest::addColumn<int>("pictureBytes");
    QTest::addColumn<bool>("kept");
    QTest::newRow("small pictures") << 2000 << true;
    QTest::newRow("at the limit") << int(DeviceDiyImageInfos::kMaxFileBytes) << true;
    QTest::newRow("5 MiB pictures") << (5 << 20) << false;
}

// A clock listing 40 pictures: only as many as the clock shows are fetched, a picture larger than
// the clock shows is stopped in transit and not kept, and the kept ones live in files beside the
// data file, which stays small.
void tst_DeviceSync::picturesAreBoundedAndKeptBesideTheFile()
{
    QFETCH(int, pictureBytes);
    QFETCH(bool, kept);
    const QString sn = QStringLiteral("SN-PIC-%1").arg(pictureBytes); // within the 17 characters a clock takes
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    QJsonArray images;
    QJsonArray order;
    for (int index = 40; index >= 1; --index) {
        images.append(QJsonObject{{"index", index}, {"format", "png"}, {"enable", true}});
        order.append(index);
    }
    clock.setAnswer("GET /getDiyImages", 200,
                    QJsonDocument(QJsonObject{{"images", images}, {"imageOrder", order}, {"enable", true}}).toJson());
    QByteArray picture(pictureBytes, 'p');
    picture.replace(0, 8, "\x89PNG\r\n\x1a\n");
    clock.setAnswer("GET /diyFile", 200, picture, "image/png");

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock lists 40 DIY pictures; the first 6 are kept"));
    // A larger picture is cut off in transit, at the picture bound, rather than fetched whole.
    if (!kept) {
        for (int i = 0; i < 6; ++i)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("answer of /diyFile exceeds 51200 bytes; aborted"));
    }
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 30000);
    QCOMPARE(clock.count("GET /diyFile"), 6);
    QCOMPARE(set(loaded.at(0).at(2)).contains(SyncModule::DiyImages), !kept);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QCOMPARE(diy->imageList.size(), 6);
    QCOMPARE(diy->imageList.first().index, 1);
    QCOMPARE(diy->imageOrder.size(), 6);
    const QString text = TikoraLocale::byteArrayToBase64(picture, "png");
    for (const ImageItemData& image : std::as_const(diy->imageList))
        QCOMPARE(image.base64, kept ? text : QString());

    // The store saves in its own thread; the last save names every kept picture by its file.
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const auto fileOf = [&path, &sn]() { return namedPictures(path, sn); };
    QTRY_COMPARE_WITH_TIMEOUT(fileOf().size(), 6, 10000);
    QTRY_COMPARE(fileOf().count(QString()), kept ? 0 : 6);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(!bytes.contains("base64,"), bytes.left(500).constData());
    QVERIFY(bytes.size() < 64 * 1024);
    if (kept) {
        const QString name = fileOf().first();
        QFile stored(QFileInfo(path).absolutePath() + "/pictures/" + name);
        QVERIFY2(stored.open(QIODevice::ReadOnly), qPrintable(name));
        QCOMPARE(stored.readAll(), picture);
    }
}

// A clock whose time zone, weather city and user id are 18 MiB texts, each answer within the
// answer cap: the texts are refused, the rest of each answer is loaded, and the data file stays small.
void tst_DeviceSync::longTextsStayOutOfTheStore()
{
    const QString sn = QStringLiteral("SN-LONG-TEXTS");
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    const QString text(18 << 20, QLatin1Char('q'));
    const auto answer = [&text](const char* layout) { return QString::fromLatin1(layout).arg(text).toUtf8(); };
    clock.setAnswer("GET /getConfig", 200, answer(R"({"timezone":"%1","volume":5,"dateFormat":"DD/MM"})"));
    clock.setAnswer("GET /getToolsConfig", 200,
                    answer(R"({"toolsInfos":{"weather":{"city":"%1","lat":"31.2","lon":"121.5","enable":true}}})"));
    clock.setAnswer("GET /getSocial", 200,
                    answer(R"({"socialInfos":{"weibo":{"uid":"%1","token":"t2","enable":true}},"socialOrder":[4,1]})"));
    for (const char* field : {"timezone", "city", "uid"}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QString("field %1 of 18874368 characters refused, at most 4096")
                                                                  .arg(field)));
    }
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 60000);
    QCOMPARE(set(loaded.at(0).at(1)), allModules());

    const GeneralSettingsData settings = store()->getGeneralSettings(sn, false);
    QCOMPARE(settings.volume, 5);
    QCOMPARE(settings.dateFormat, QString("DD/MM"));
    QCOMPARE(settings.timeZone, QString("UTC+8")); // as if the clock had sent none
    auto weather = std::dynamic_pointer_cast<ToolWeatherData>(store()->getAppData(sn, AppWeather, false));
    QCOMPARE(weather->cityInfo.city, QString());
    QCOMPARE(weather->cityInfo.latitude, QString("31.2"));
    QVERIFY(weather->enabled);
    auto weibo = std::dynamic_pointer_cast<SocialData>(store()->getAppData(sn, AppWeibo, false));
    QCOMPARE(weibo->userId, QString());
    QCOMPARE(weibo->token, QString("t2"));
    QVERIFY(weibo->enabled);

    // The store saves in its own thread; its data file takes the loaded clock without the texts.
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const auto stored = [&path]() {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(stored().contains("SN-LONG-TEXTS") && stored().contains("121.5"), 20000);
    const QByteArray bytes = stored();
    QVERIFY2(bytes.size() < 1024 * 1024, qPrintable(QString::number(bytes.size())));
    QVERIFY(!bytes.contains(QByteArray(64, 'q')));
}

// A picture whose stored file could not be read, listed by the clock again and not fetched,
// keeps naming its file, so the store's clean-up leaves the file.
void tst_DeviceSync::unreadPictureKeepsItsFileThroughAFailedFetch()
{
    const QString sn = QStringLiteral("SN-UNREAD");
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    clock.setAnswer("GET /getDiyImages", 200, R"({"images":[{"index":1,"format":"png"}],"imageOrder":[1],"enable":true})");
    clock.setAnswer("GET /diyFile", 404, R"({"code":4,"message":"no file"})");

    store()->addDevice(sn, false);
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const QString name = QString(64, 'a') + ".png";
    const QString picture = QFileInfo(path).absolutePath() + "/pictures/" + name;
    // The record as the store holds it after its file could not be read: no bytes, the name kept.
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    ImageItemData unread(1, QString(), "PNG", true);
    unread.file = name;
    diy->imageList = {unread};
    diy->imageOrder = {1};
    store()->updateAppData(sn, diy, false);
    // After every save of the store that could still be running without the name.
    store()->saveDataToFile(false);
    QVERIFY(QDir().mkpath(QFileInfo(picture).absolutePath()));
    {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png-bytes-on-disk");
    }

    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QVERIFY(set(loaded.at(0).at(2)).contains(SyncModule::DiyImages));
    store()->saveDataToFile(false);
    QVERIFY(QFileInfo::exists(picture));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains(("\"file\":\"" + name + "\"").toUtf8()));
    diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QCOMPARE(diy->imageList.size(), 1);
    QCOMPARE(diy->imageList.at(0).file, name);
}

// Six stored pictures of 1 MiB, more than a clock's pictures may take in memory: the store reads
// two and leaves four out. The clock, on the LAN, lists no pictures, and the store follows it:
// the two it read go with their files, while the four it never read keep theirs, as the notice
// told; no list they were never weighed against removes them.
void tst_DeviceSync::leftOutPicturesKeepTheirFilesWhenTheClockListsNone()
{
    const QString sn = QStringLiteral("SN-LEFT-OUT");
    const QString path = TikoraLocale::getAppDataDir() + "config/data.json";
    const QString folder = QFileInfo(path).absolutePath() + "/pictures/";
    QVERIFY(QDir().mkpath(folder));
    store()->addDevice(sn, false);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QStringList files;
    diy->imageList.clear();
    diy->imageOrder.clear();
    for (int index = 1; index <= 6; ++index) {
        QByteArray bytes(1 << 20, char('a' + index));
        bytes.replace(0, 8, "\x89PNG\r\n\x1a\n");
        const QString name = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + ".png";
        QFile file(folder + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
        files << name;
        ImageItemData image(index, QString(), "PNG", true);
        image.file = name;
        diy->imageList << image;
        diy->imageOrder << index;
    }
    store()->updateAppData(sn, diy, false);
    store()->saveDataToFile(false);
    QTRY_COMPARE(namedPictures(path, sn), files);
    // Read back as a start reads it: the first two fit, the others are left out.
    for (int i = 0; i < 4; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A DIY picture of the clock data is left out: the clock's"
                                                              " pictures would take more than 8 MiB in memory"));
    store()->loadDataFromFile(false);
    diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QCOMPARE(diy->imageList.size(), 6);
    QVERIFY(!diy->imageList.at(1).base64.isEmpty());
    QVERIFY(diy->imageList.at(2).base64.isEmpty());

    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    clock.setAnswer("GET /getDiyImages", 200, R"({"images":[],"imageOrder":[],"enable":true})");
    DeviceSyncService sync;
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    QCOMPARE(set(loaded.at(0).at(1)), allModules());
    // After every save the load made.
    store()->saveDataToFile(false);
    diy = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(sn, AppDiyImage, false));
    QVERIFY(diy->imageList.isEmpty());
    QCOMPARE(namedPictures(path, sn), QStringList());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY2(QFileInfo::exists(folder + files.at(i)) == (i >= 2), qPrintable(QString::number(i)));
}

void tst_DeviceSync::secretsStayOutOfTheLog_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("post");
    QTest::addColumn<QByteArray>("get");
    QTest::newRow("social token") << int(AppBilibili) << QByteArray("/setSocial") << QByteArray("/getSocial");
    QTest::newRow("calendar password") << int(AppICloudCalendar) << QByteArray("/setCalendar") << QByteArray("/getCalendar");
    QTest::newRow("weather key") << int(AppWeather) << QByteArray("/setToolsConfig") << QByteArray("/getToolsConfig");
    QTest::newRow("MQTT password") << int(AppDiyMqtt) << QByteArray("/setMqttConfig") << QByteArray("/getMqttConfig");
}

// A secret of an app goes to the clock whole and comes back whole in its answer, and no line of
// the program's log, at its most talkative, carries it on the way there or back.
void tst_DeviceSync::secretsStayOutOfTheLog()
{
    QFETCH(int, type);
    QFETCH(QByteArray, post);
    QFETCH(QByteArray, get);
    const QString sn = QStringLiteral("SN-SECRET-%1").arg(type);
    const QString secret = QStringLiteral("s3cret value %1").arg(type);
    ClockSimulator clock;
    QVERIFY(clock.listen(QHostAddress("127.0.0.3"), 0));
    fill(clock, sn);
    clock.linkPushToRead(post, get);
    LogCapture log("tavelo");
    DeviceSyncService sync;
    QSignalSpy saved(&sync, &DeviceSyncService::appSaveResult);
    QSignalSpy loaded(&sync, &DeviceSyncService::dataLoadedFromDevice);
    sync.connectDevice(sn, clock.host(), clock.port());

    auto app = TikoraAppFactory::instance().createApp(TikoraAppType(type));
    app->enabled = true;
    if (auto* social = dynamic_cast<SocialData*>(app.get())) {
        social->userId = "uid-1";
        social->token = secret;
    }
    if (auto* calendar = dynamic_cast<ScheduleGenericData*>(app.get())) {
        calendar->serverAddress = "https://dav.example";
        calendar->username = "me";
        calendar->password = secret;
    }
    if (auto* weather = dynamic_cast<ToolWeatherData*>(app.get()))
        weather->apiKey = secret;
    if (auto* mqtt = dynamic_cast<DiyMqttData*>(app.get())) {
        mqtt->addr = "broker";
        mqtt->password = secret;
    }
    sync.pushAppDataToDevice(sn, app, MsgSaved);
    QTRY_COMPARE_WITH_TIMEOUT(saved.size(), 1, 10000);
    QVERIFY(saved.at(0).at(3).toBool());
    QVERIFY(QString::fromUtf8(clock.requests("POST " + post).at(0).body).contains(secret));
    sync.loadFromDevice(sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    const QJsonObject stored = store()->getAppData(sn, TikoraAppType(type), false)->toJson();
    QVERIFY2(QString::fromUtf8(QJsonDocument(stored).toJson()).contains(secret), "the secret came back from the clock");

    const QStringList lines = log.lines();
    QVERIFY(lines.size() > 10);
    QVERIFY2(!lines.filter(QStringLiteral("postRequest body")).isEmpty(), qPrintable(lines.join('\n')));
    for (const QString& line : lines)
        QVERIFY2(!line.contains(QStringLiteral("s3cret")), qPrintable(line));
}

// Every secret field a record holds, under the name its JSON form gives it, is one the log's
// redaction masks: a record's secrets never reach a log line whatever prints the record.
void tst_DeviceSync::everySecretFieldOfTheRecordsIsMasked()
{
    int secrets = 0;
    for (int type = 0; type < 400; ++type) {
        auto app = TikoraAppFactory::instance().createApp(TikoraAppType(type));
        if (!app)
            continue;
        QJsonObject json = app->toJson();
        for (const QString& field : TikoraDataManager::secretFields(TikoraAppType(type))) {
            QVERIFY2(LogRedaction::isSecretName(field), qPrintable(field));
            json.insert(field, QStringLiteral("s3cret-%1").arg(type));
            ++secrets;
        }
        app->fromJson(json);
        const QString logged = LogRedaction::redact(app->toJson());
        QVERIFY2(!logged.contains(QStringLiteral("s3cret")), qPrintable(logged));
    }
    QVERIFY(secrets >= 15);
}

namespace {

// One run of the store and the synchronisation as the program starts them, over a data file that
// cannot be read (a link to a file whose read fails): the clock argv[2] reports its MQTT link
// argv[3] times, as the clock's service hands each answer on; then the file can be read again and
// the store saves. Prints "tooMany=<times the store told that changes were not kept>
// prefix=<the prefix the file holds>".
int mqttReportsRun(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    usePrivateHome();
    const QString sn = QString::fromLocal8Bit(argv[2]);
    const int reports = QByteArray(argv[3]).toInt();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + "/../Tavelo/Tikora/config";
    if (!QDir().mkpath(folder) || !QFile::link("/proc/self/mem", folder + "/data.json"))
        return 2;
    std::atomic<int> tooMany{0};
    QObject::connect(store(), &TikoraDataManagerController::dataNotSaved, store(),
                     [&tooMany](TikoraDataManager::SaveRefusal reason) {
                         tooMany += reason == TikoraDataManager::SaveRefusal::TooManyChanges;
                     }, Qt::DirectConnection);
    store()->start();
    DeviceSyncService sync;
    // Never asked: the reports come as the service hands them on.
    sync.connectDevice(sn, QStringLiteral("127.0.0.3"), 9);
    DeviceProtocolService* service = sync.protocolService(sn);
    for (int report = 1; report <= reports; ++report) {
        DeviceMqttConfig config;
        config.isMqtt = true;
        config.ip = QStringLiteral("broker");
        config.mqtt_prefix = QString::number(report);
        emit service->mqttConfigReceived(config);
    }
    store()->saveDataToFile(false);
    QFile::remove(folder + "/data.json");
    store()->saveDataToFile(false);
    store()->shutdown();
    // The store's notices reach the controller's signal through this thread's loop.
    QCoreApplication::processEvents();
    QFile file(folder + "/data.json");
    if (!file.open(QIODevice::ReadOnly))
        return 3;
    QString prefix;
    for (const QJsonValue& device : QJsonDocument::fromJson(file.readAll()).object().value("devices").toArray()) {
        if (device.toObject().value("devSn").toString() != sn)
            continue;
        const QJsonObject apps = device.toObject().value("appData").toObject();
        for (const QJsonValue& entry : apps.value("diyApps").toArray()) {
            if (entry.toObject().value("type").toInt() == AppDiyMqtt)
                prefix = entry.toObject().value("prefix").toString();
        }
    }
    std::printf("tooMany=%d prefix=%s\n", tooMany.load(), qPrintable(prefix));
    return 0;
}

} // namespace

// The clock's MQTT link, reported again and again while the data file cannot be read, sets the
// record whatever it held: the store holds one change of it, so more reports than the store holds
// changes for the file lose none, and the last one reaches the file once it can be read. The
// store is the program's one, so the run is a process of its own.
void tst_DeviceSync::aClockReportingItsMqttAgainAndAgainHoldsOneChange()
{
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_LOGGING_RULES", "tavelo.*.debug=false");
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {"--mqtt-reports", "SN-AGAIN", "4200"});
    QVERIFY(run.waitForStarted());
    const bool finished = run.waitForFinished(60000);
    if (!finished)
        run.kill();
    const QByteArray output = run.readAll();
    QVERIFY2(finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, output.constData());
    const QList<QByteArray> lines = output.trimmed().split('\n');
    QCOMPARE(lines.last().trimmed(), QByteArray("tooMany=0 prefix=4200"));
}

int main(int argc, char** argv)
{
    if (argc > 3 && qstrcmp(argv[1], "--mqtt-reports") == 0)
        return mqttReportsRun(argc, argv);
    QTEST_MAIN_SETUP()
    tst_DeviceSync test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_devicesync.moc"
