#include "analytics.h"
#include "appcontext.h"
#include "chainservice.h"
#include "peakmemory.h"
#include "countly.h"
#include "devicemanager.h"
#include "osutils.h"

#include <pendingwrites.h>

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
// QCOMPARE of two json values weighs every qCompare overload, qfloat16's among them.
#include <QFloat16>
#include <QScopeGuard>
#include <QGuiApplication>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>
#include <QTest>

#include <functional>
#include <memory>

using nlohmann::json;

using Recorder = std::function<void(cly::Analytics &)>;
Q_DECLARE_METATYPE(Recorder)

class tst_Analytics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void switchedOffStoresNothing();
    void eventSegmentation_data();
    void eventSegmentation();
    void enterAppReadsTheStoredAccount();
    void unknownDownloadTypeIsNotRecorded();
    void clearedSessionSendsEmptyUser();
    void crashReportReference();
    void failedStartSwitchesAnalyticsOff();
    void countryCode_data();
    void countryCode();
    void postsToConfiguredServer();
    void postEndsWhereTheServerMisleads_data();
    void postEndsWhereTheServerMisleads();
    void handedRecordsAreStoredAtTheEnd();

private:
    QList<json> storedRecords() const;
    QList<json> waitForRecords(int count) const;

    QTemporaryDir m_home;
};

void tst_Analytics::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("XDG_DATA_HOME", m_home.filePath("data").toUtf8());
    QDir(m_home.path()).mkpath("Config");
    QFile devices(m_home.filePath("Config/device_source.json"));
    QVERIFY(devices.open(QIODevice::WriteOnly));
    devices.write(R"({"Devices":[{"UUID":"A"},{"UUID":""},{"UUID":"A"},{"UUID":"20GBQ310"},)"
                  R"({"UUID":"B"}]})");
    devices.close();
    QVERIFY(DeviceManager::setInstanceConfigFolder(m_home.filePath("Config") + "/"));
    DeviceManager::instance().init();
    QCOMPARE(DeviceManager::instance().deviceList().size(), 4);
}

void tst_Analytics::init()
{
    QFile::remove(cly::Analytics::databasePath());
    DeviceManager::instance().setCurrentDevice(QString());
}

QList<json> tst_Analytics::storedRecords() const
{
    QList<json> records;
    QFile file(cly::Analytics::databasePath());
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (!line.isEmpty())
            records.append(json::parse(line.toStdString()));
    }
    return records;
}

QList<json> tst_Analytics::waitForRecords(int count) const
{
    (void)QTest::qWaitFor([&]() { return storedRecords().size() >= count; }, 5000);
    // Give a wrongly queued extra record the chance to show up.
    QTest::qWait(50);
    return storedRecords();
}

void tst_Analytics::switchedOffStoresNothing()
{
    {
        cly::Countly sdk;
        cly::Analytics analytics(sdk);
        analytics.init("1.0.0", false);
        analytics.enterApp();
        analytics.setUserInfo("n", "e", "p", "u");
        analytics.recordProfileUse("p");
        analytics.recordCrashReport("{1}", "R");
        analytics.destroy();
        QVERIFY(!analytics.checkRequiredFields());
        QVERIFY(!sdk.isStarted());
    }
    QVERIFY(!QFile::exists(cly::Analytics::databasePath()));
}

void tst_Analytics::eventSegmentation_data()
{
    QTest::addColumn<QString>("currentDevice");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<Recorder>("record");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("absent");

    QTest::newRow("bind sets its own serial")
        << "S2" << "" << Recorder([](cly::Analytics &a) { a.recordDeviceBind("S1", "deck"); })
        << R"({"key":"device_bind","sn":"S1","appVer":"2.1"})" << QStringList{"uid", "deviceType"};
    QTest::newRow("common properties")
        << "S2" << "u7" << Recorder([](cly::Analytics &a) { a.recordProfileUse("Work"); })
        << R"({"key":"profile_use","sn":"S2","uid":"u7","profile_name":"Work"})" << QStringList{};
    QTest::newRow("no current device, no user")
        << "" << "" << Recorder([](cly::Analytics &a) { a.recordProfileUse("Work"); })
        << R"({"key":"profile_use","profile_name":"Work"})" << QStringList{"sn", "uid"};
    QTest::newRow("marketplace profile download")
        << "" << ""
        << Recorder([](cly::Analytics &a) {
               a.recordMarketplaceDownload(12, "S9", cly::MarketplaceDownloadType::Profile);
           })
        << R"({"key":"marketplace_download","sn":"S9","download_type":"profile","pid":"12",)"
           R"("product_id":"12","appVer":"2.1"})"
        << QStringList{};
    QTest::newRow("action ring on")
        << "S2" << ""
        << Recorder([](cly::Analytics &a) { a.recordActionRingStatus("Q1", true); })
        << R"({"key":"actionring","status":1,"sn":"Q1","deviceSn":"Q1"})" << QStringList{};
    QTest::newRow("status-screen mode is a number")
        << "" << "" << Recorder([](cly::Analytics &a) { a.recordSmallWindowSettings(201); })
        << R"({"key":"smallwindow_mode","mode":201})" << QStringList{};
    QTest::newRow("device count skips empty, placeholder and repeats")
        << "" << "" << Recorder([](cly::Analytics &a) { a.recordDeviceCount(); })
        << R"({"key":"device_count","device_count":2,"device_sns":"[\"A\",\"B\"]","appVer":"2.1"})"
        << QStringList{};
}

void tst_Analytics::eventSegmentation()
{
    QFETCH(QString, currentDevice);
    QFETCH(QString, uid);
    QFETCH(Recorder, record);
    QFETCH(QString, expected);
    QFETCH(QStringList, absent);

    DeviceManager::instance().setCurrentDevice(currentDevice);
    cly::Countly sdk;
    cly::Analytics analytics(sdk);
    analytics.init("2.1", true);
    analytics.setUserInfo("", "", "", uid.toStdString());
    record(analytics);

    const QList<json> records = waitForRecords(2);
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.at(0).value("kind", ""), std::string("user_details"));
    const json event = records.at(1).at("events").at(0);
    QCOMPARE(event.at("count").get<int>(), 1);
    const json wanted = json::parse(expected.toStdString());
    QCOMPARE(event.at("key"), wanted.at("key"));
    const json segmentation = event.at("segmentation");
    for (auto it = wanted.begin(); it != wanted.end(); ++it) {
        if (it.key() != "key")
            QVERIFY2(segmentation.value(it.key(), json()) == it.value(),
                     (it.key() + " in " + segmentation.dump()).c_str());
    }
    QCOMPARE(segmentation.value("devId", ""), OSUtils::getDeviceId());
    for (const QString &key : absent)
        QVERIFY2(!segmentation.contains(key.toStdString()), qPrintable(key));
}

void tst_Analytics::enterAppReadsTheStoredAccount()
{
    AppContext context;
    AppContext::AppStringCollection strings;
    strings.m_accountFile = m_home.filePath("user.json");
    context.m_strings = &strings;
    QFile account(strings.m_accountFile);
    QVERIFY(account.open(QIODevice::WriteOnly));
    account.write(R"({"user2":{"account":"ann@example.com","username":"Ann","uid":"u9"}})");
    account.close();
    qApp->setProperty("AppContext", QVariant::fromValue(&context));

    DeviceManager::instance().setCurrentDevice("S2");
    cly::Countly sdk;
    cly::Analytics analytics(sdk);
    analytics.init("2.1", true);
    analytics.enterApp();
    qApp->setProperty("AppContext", QVariant());

    const QList<json> records = waitForRecords(3);
    QCOMPARE(records.size(), 3);
    const json user = {{"name", "Ann"}, {"email", "ann@example.com"}, {"phone", ""}, {"uid", "u9"}};
    QCOMPARE(records.at(0).at("user_details"), user);
    const json enter = records.at(1).at("events").at(0);
    QCOMPARE(enter.at("key"), json("enter_app"));
    const json segmentation = enter.at("segmentation");
    QCOMPARE(segmentation.at("uid"), json("u9"));
    QCOMPARE(segmentation.at("sn"), json("S2"));
    // The system this runs on, by its own name and version. The offscreen platform's screen is
    // no screen at all.
#ifdef Q_OS_MACOS
    QCOMPARE(segmentation.at("osName"), json("macOS"));
#else
    QCOMPARE(segmentation.at("osName"), json(QSysInfo::prettyProductName().toStdString()));
#endif
    QCOMPARE(segmentation.at("osVer"), json(QSysInfo::productVersion().toStdString()));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QCOMPARE(segmentation.at("sr"), json(""));
    QCOMPARE(segmentation.at("appVer"), json("2.1"));
    for (const char *key : {"devId", "devType", "localeCode", "country"})
        QVERIFY2(segmentation.contains(key), key);
    QCOMPARE(records.at(2).at("events").at(0).at("key"), json("device_count"));
}

void tst_Analytics::unknownDownloadTypeIsNotRecorded()
{
    cly::Countly sdk;
    cly::Analytics analytics(sdk);
    analytics.init("2.1", true);
    analytics.recordMarketplaceDownload(12, "S", static_cast<cly::MarketplaceDownloadType>(3));
    analytics.recordProfileUse("after");
    const QList<json> records = waitForRecords(1);
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.at(0).at("events").at(0).at("key"), json("profile_use"));
}

void tst_Analytics::clearedSessionSendsEmptyUser()
{
    cly::Countly sdk;
    cly::Analytics analytics(sdk);
    analytics.init("2.1", true);
    analytics.setUserInfo("", "", "", "");
    const QList<json> records = waitForRecords(1);
    QCOMPARE(records.size(), 1);
    const json expected = {{"name", ""}, {"email", ""}, {"phone", ""}, {"uid", ""}};
    QCOMPARE(records.at(0).at("user_details"), expected);
}

void tst_Analytics::crashReportReference()
{
    DeviceManager::instance().setCurrentDevice("S2");
    cly::Countly sdk;
    cly::Analytics analytics(sdk);
    analytics.init("3.0", true);
    analytics.recordCrashReport("{1234}", "R");
    const QList<json> records = waitForRecords(1);
    QCOMPARE(records.size(), 1);
    const json crash = records.at(0).at("crash");
    QCOMPARE(crash.at("_name"), json("Report:R"));
    QVERIFY(QString::fromStdString(crash.at("_error").get<std::string>())
                .endsWith("/crashpad/query?appId=%7B1234%7D&reportId=R"));
    QCOMPARE(crash.at("_nonfatal"), json(true));
    QCOMPARE(crash.at("deviceSn"), json("S2"));
    QCOMPARE(crash.at("_app_version"), json("3.0"));
}

void tst_Analytics::failedStartSwitchesAnalyticsOff()
{
    // A file where the data folder must go makes the event store impossible to open.
    const QString root = cly::Analytics::databasePath().section('/', 0, -2);
    QDir(root).removeRecursively();
    QDir().mkpath(root.section('/', 0, -2));
    QFile blocker(root);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    cly::Countly sdk;
    cly::Analytics analytics(sdk);
    analytics.init("2.1", true);
    QTRY_VERIFY(!analytics.checkRequiredFields());
    analytics.recordProfileUse("p");
    analytics.destroy();
    QVERIFY(!sdk.isStarted());
    QVERIFY(QFile::remove(root));
    QVERIFY(!QFile::exists(cly::Analytics::databasePath()));
}

void tst_Analytics::countryCode_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("language_country") << "en_US" << "US";
    QTest::newRow("dash") << "zh-CN" << "CN";
    QTest::newRow("language only") << "en" << "en";
    QTest::newRow("three parts") << "zh_Hans_CN" << "zh_Hans_CN";
    QTest::newRow("underscore wins over dash") << "a-b_c" << "c";
}

void tst_Analytics::countryCode()
{
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QCOMPARE(QString::fromStdString(cly::Analytics::countryCodeFromLocaleName(locale)), code);
}

void tst_Analytics::postsToConfiguredServer()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir dir;
    cly::Countly sdk;
    sdk.setDatabasePath(dir.filePath("t-cly.db").toStdString());
    sdk.setDeviceID("dev-1", false);
    sdk.setSalt("salt12345678");
    QVERIFY(sdk.start("key40", "http://127.0.0.1", server.serverPort(), false));

    cly::Event event("enter_app", 1);
    event.addSegmentation("appVer", "2.1");
    event.addSegmentation("profile_name", "Edit+Mix & Co=1%");
    std::unique_ptr<QThread> sender(QThread::create([&sdk, event]() { sdk.addEvent(event); }));
    sender->start();

    QVERIFY(server.waitForNewConnection(5000));
    QTcpSocket *socket = server.nextPendingConnection();
    QByteArray request;
    QTRY_VERIFY_WITH_TIMEOUT((request += socket->readAll(), request.contains("checksum256=")), 5000);
    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    socket->flush();
    QVERIFY(sender->wait(5000));

    QVERIFY(request.startsWith("POST /i "));
    const QByteArray body = request.mid(request.indexOf("\r\n\r\n") + 4);
    const int at = body.indexOf("&checksum256=");
    const QByteArray signedPart = body.left(at);
    QCOMPARE(body.mid(at + 13),
             QCryptographicHash::hash(signedPart + "salt12345678", QCryptographicHash::Sha256)
                 .toHex());
    // Read as a form server does: "+" is a blank, then percent escapes are undone.
    QByteArray formText = signedPart;
    formText.replace('+', "%20");
    const QUrlQuery query(QString::fromUtf8(formText));
    QCOMPARE(query.queryItemValue("app_key"), QString("key40"));
    QCOMPARE(query.queryItemValue("device_id"), QString("dev-1"));
    const json events =
        json::parse(query.queryItemValue("events", QUrl::FullyDecoded).toStdString());
    QCOMPARE(events.at(0).at("key"), json("enter_app"));
    QCOMPARE(events.at(0).at("segmentation").at("profile_name"), json("Edit+Mix & Co=1%"));
    // The request is kept in the local store as well.
    QFile store(dir.filePath("t-cly.db"));
    QVERIFY(store.open(QIODevice::ReadOnly));
    QCOMPARE(store.readAll().count('\n'), 1);
}

void tst_Analytics::postEndsWhereTheServerMisleads_data()
{
    QTest::addColumn<QString>("server");         // %1: the service's port
    QTest::addColumn<bool>("sent");              // whether the post is said to have failed
    QTest::addColumn<QStringList>("askedOnce");  // each asked exactly once
    QTest::addColumn<QStringList>("neverAsked");
    QTest::newRow("three redirects") << "http://127.0.0.1:%1/hops/3" << true
                                     << QStringList{"/hops/3/i", "/hops/2/i", "/hops/1/i", "/hops/0/i"}
                                     << QStringList();
    QTest::newRow("redirect loop") << "http://127.0.0.1:%1/loop" << false
                                   << QStringList{"/loop/i", "/loop/a", "/loop/b"} << QStringList();
    // 0.0.0.0 stands for a host of the network; Linux takes it to this machine, so the test sees
    // whether it was asked.
    QTest::newRow("redirect to a far plain-http host") << "http://127.0.0.1:%1/far" << false << QStringList{"/far/i"}
                                                       << QStringList{"/i"};
    QTest::newRow("endless after a redirect") << "http://127.0.0.1:%1/endless-at" << false
                                              << QStringList{"/endless-at/i", "/endless"} << QStringList();
    QTest::newRow("endless gzip after a redirect") << "http://127.0.0.1:%1/gzip-at" << false
                                                   << QStringList{"/gzip-at/i", "/endless-gzip"} << QStringList();
}

// The analytics post follows its server's redirects only where a web service may be, ends a loop,
// and ends an answer without end long before its time-out, holding little memory meanwhile.
void tst_Analytics::postEndsWhereTheServerMisleads()
{
    QFETCH(QString, server);
    QFETCH(bool, sent);
    QFETCH(QStringList, askedOnce);
    QFETCH(QStringList, neverAsked);
    constexpr qint64 kMostMemory = qint64(16) << 20;
    ChainService service;
    const int port = service.url("/").port();
    const auto redirect = [](const QByteArray &location) {
        return "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    };
    service.setAnswer("/i", ChainService::ok(R"({"result":"Success"})"));
    service.setAnswer("/far/i", redirect("http://0.0.0.0:" + QByteArray::number(port) + "/i"));
    service.setAnswer("/loop/i", redirect("/loop/a"));
    service.setAnswer("/endless-at/i", redirect("/endless"));
    service.setAnswer("/gzip-at/i", redirect("/endless-gzip"));

    QTemporaryDir dir;
    cly::Countly sdk;
    sdk.setDatabasePath(dir.filePath("t-cly.db").toStdString());
    sdk.setDeviceID("dev-1", false);
    QVERIFY(sdk.start("key40", server.arg(port).toStdString(), 0, false));
    static QStringList outcomes;
    static QtMessageHandler previous = nullptr;
    outcomes.clear();
    previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (text.startsWith(QLatin1String("Analytics request")))
            outcomes.append(text);
        previous(type, context, text);
    });
    const auto restore = qScopeGuard([] { qInstallMessageHandler(previous); });
    QElapsedTimer clock;
    clock.start();
    PeakMemory memory;
    // The post waits for its answer in a loop of its own, up to its 10 s time-out.
    sdk.addEvent(cly::Event("enter_app", 1));
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QVERIFY2(memory.growth() < kMostMemory, qPrintable(QStringLiteral("%1 bytes taken").arg(memory.growth())));
    if (sent) {
        QCOMPARE(outcomes, QStringList());
    } else {
        QCOMPARE(outcomes.size(), 1);
        QVERIFY2(outcomes.first().startsWith(QLatin1String("Analytics request failed")), qPrintable(outcomes.first()));
    }
    for (const QString &path : askedOnce)
        QCOMPARE(service.requests(path), 1);
    for (const QString &path : neverAsked)
        QCOMPARE(service.requests(path), 0);
}

// The records handed to the worker are in the local store once the program's pending writes are
// written, however it ends, also while a post holds the worker: the post ends, and the records
// behind it are stored without one.
void tst_Analytics::handedRecordsAreStoredAtTheEnd()
{
    QTcpServer server; // takes the post and never answers it
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    cly::Countly sdk;
    sdk.setDatabasePath(cly::Analytics::databasePath().toStdString());
    QVERIFY(sdk.start("key40", "http://127.0.0.1", server.serverPort(), false));
    cly::Analytics analytics(sdk);
    analytics.init("2.1.0", true);
    // Two records: the first one's post holds the worker, the second waits behind it.
    analytics.enterApp();
    QVERIFY(server.waitForNewConnection(10000));
    QCOMPARE(storedRecords().size(), 1);

    QElapsedTimer clock;
    clock.start();
    PendingWrites::flushAll();
    QCOMPARE(storedRecords().size(), 2);
    QVERIFY2(clock.elapsed() < cly::Countly::kPostTimeoutMs / 2, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(storedRecords().at(1).at("events").at(0).at("key"), json("device_count"));
}

QTEST_MAIN(tst_Analytics)
#include "tst_analytics.moc"
