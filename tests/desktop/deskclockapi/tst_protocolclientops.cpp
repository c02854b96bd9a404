/*
 * Drives ProtocolClient, the DeviceAPI facade and the HttpClient beneath them against simulated
 * clocks listening on loopback addresses. A test first gives the simulator an answer or silence
 * for a "METHOD path" key, then points the client at it, calls an operation and waits for signals.
 * It then compares the signals with the requests the simulator recorded. The log is shared state:
 * a message handler installed once collects every message, and it is emptied before each test so
 * that the credential check sees only its own lines. The record tests need no clock and check only
 * what the maps contain.
 */
#include "clocksimulator.h"
#include "hostileclock.h"
#include "redirectingservice.h"

#include <device_api.h>
#include <diycolors.h>
#include <httpclient.h>
#include <protocolclient.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <functional>

// The desk clock API client against a loopback clock: each operation's request and the signal
// its answer yields, failures (time-out, refused port, cut answers) reported once, hostile app
// names, no credential in the logs; the settings facade's cache and the records' bodies.
class tst_ProtocolClientOps : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once before everything else and init before each test, and again
    // for each data row.
    void initTestCase();
    void init();
    void operations_data();
    void operations();
    void failuresAreReportedOnce_data();
    void failuresAreReportedOnce();
    void onlyGetsAreRetried();
    void redirectsAreNotFollowed();
    void credentialsStayOutOfLogs();
    void recordBodies();
    void facadeSettersSendWhatTheyCache();
    void diyColours();
    void cloudCheck_data();
    void httpClientBodiesAndHeaders();
    void aSilentClockIsATimeOut();
};

namespace {

// Filled by captureLog and cleared by init, so it holds only the messages of the running test or
// row.
QStringList g_log;
// The filter that was active before ours. It stays null until initTestCase stores it, which is why
// enableClockDebug checks it.
QLoggingCategory::CategoryFilter g_previousFilter = nullptr;

// Debug lines of the desk clock code are on whatever the environment's rules say.
void enableClockDebug(QLoggingCategory *category)
{
    // The earlier filter has to run first: it applies the configured rules, which could otherwise
    // switch the debug lines off again after they were enabled.
    if (g_previousFilter)
        g_previousFilter(category);
    if (QByteArray(category->categoryName()).startsWith("tavelo.deskclock"))
        category->setEnabled(QtDebugMsg, true);
}

// Keeps the text alone and passes nothing on, so messages logged during the tests do not reach the
// console through this handler.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_log << message;
}

// Bytes that are not JSON, or whose top level is not an object, give an empty object, so a
// comparison with expected fields fails instead of crashing.
QJsonObject json(const QByteArray &body)
{
    return QJsonDocument::fromJson(body).object();
}

// A simulator that listens as soon as it is constructed. Port 0 lets the system choose a free
// port, so the client has to be told the real one through point() before its first request.
struct Clock
{
    ClockSimulator sim;
    Clock() { sim.listen(QHostAddress(QStringLiteral("127.0.0.11")), 0); }
    void point(ProtocolClient &client) { client.setDeviceIp(sim.host(), sim.port()); }
};

using Operation = std::function<void(ProtocolClient &)>;

}  // namespace

void tst_ProtocolClientOps::initTestCase()
{
    // installFilter returns the filter it replaces, and Qt also applies the new one to categories
    // that already exist. By then g_previousFilter is still null, so the old filter is skipped in
    // that first pass.
    g_previousFilter = QLoggingCategory::installFilter(enableClockDebug);
    qInstallMessageHandler(captureLog);
}

void tst_ProtocolClientOps::init()
{
    g_log.clear();
}

// The op column is a key into the ops table of operations(). A row with a key missing there would
// call an empty std::function, which throws std::bad_function_call.
void tst_ProtocolClientOps::operations_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<QByteArray>("request");    // "METHOD path" the clock receives
    QTest::addColumn<QByteArray>("answer");     // the clock's JSON answer
    QTest::addColumn<QByteArray>("signal");     // the signal expected before requestFinished
    QTest::addColumn<QString>("argument");      // its first argument, as text

    // The brightness arrives as the string "7" and must still be read as the number 7.
    QTest::newRow("read global config") << "getGlobalConfig" << QByteArray("GET /getConfig")
                                        << QByteArray(R"({"code":200,"brightness":"7"})")
                                        << QByteArray("globalConfigReceived") << "7";
    // A refusal is told with the clock's code, its message after it (no translator: the source
    // words).
    QTest::newRow("refused app order save") << "setAppOrder" << QByteArray("POST /setAppOrder")
                                            << QByteArray(R"({"code":500,"message":"busy"})")
                                            << QByteArray("appOrderSaved") << "false 时钟拒绝了请求(代码 500):busy";
    // Entries may be objects with a name or bare strings, even mixed in one list: {"name":"a"} and
    // "b" give the names a and b.
    QTest::newRow("custom app list") << "getCustomAppList" << QByteArray("GET /api/customList")
                                     << QByteArray(R"({"code":200,"apps":[{"name":"a"},"b"],"count":2})")
                                     << QByteArray("customAppListReceived") << "a,b";
    // The code 500 does not hide the content: as the answer carries a weather city, the
    // configuration is still delivered.
    QTest::newRow("tools of a refusing clock with a city") << "getToolsConfig" << QByteArray("GET /getToolsConfig")
                                                           << QByteArray(R"({"code":500,"weather":{"city":"Oslo"}})")
                                                           << QByteArray("toolsConfigReceived") << "Oslo";
    // The 404 is only the code inside the JSON, since operations() sends every answer with HTTP
    // status 200. The device record is delivered all the same.
    QTest::newRow("base of a 404 answer") << "getDeviceInfo" << QByteArray("GET /getBase")
                                          << QByteArray(R"({"code":404,"devSn":"S1"})")
                                          << QByteArray("deviceInfoReceived") << "S1";
    // Code 400 makes the overall result false, but both entries of the results list are handed on,
    // hence "2 false". The first entry has no success field and still counts.
    QTest::newRow("failed DIY upload keeps its results")
        << "uploadDIYImages" << QByteArray("POST /setDiyImages")
        << QByteArray(R"({"code":400,"results":[{"index":1},{"index":2,"success":true}]})")
        << QByteArray("diyImagesUploaded") << "2 false";
    // The answer is an ordinary success. What matters in this row is the request, which
    // operations() inspects after the signals.
    QTest::newRow("hostile custom app name") << "createCustomApp" << QByteArray("POST /api/custom")
                                             << QByteArray(R"({"code":200})") << QByteArray("customAppSaved")
                                             << "true";
    QTest::newRow("update start") << "startUpdate" << QByteArray("POST /update")
                                  << QByteArray(R"({"code":200,"message":"ok"})") << QByteArray("updateStarted")
                                  << "true ok";
    // Refused by its code alone: never "Success".
    QTest::newRow("update refused by a code") << "startUpdate" << QByteArray("POST /update")
                                              << QByteArray(R"({"code":4001})") << QByteArray("updateStarted")
                                              << "false 时钟拒绝了请求(代码 4001)";
    QTest::newRow("update refused with a message") << "startUpdate" << QByteArray("POST /update")
                                                   << QByteArray(R"({"code":4001,"message":"battery low"})")
                                                   << QByteArray("updateStarted")
                                                   << "false 时钟拒绝了请求(代码 4001):battery low";
}

void tst_ProtocolClientOps::operations()
{
    QFETCH(QString, op);
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, signal);
    QFETCH(QString, argument);
    // Holds the characters that have a meaning in a URL. Put in unescaped, the & would start a
    // second name parameter and the # would cut off the rest.
    const QString hostile = QStringLiteral("a&name=b/../getConfig?x#y z");
    const QHash<QString, Operation> ops{
        {"getGlobalConfig", [](ProtocolClient &c) { c.getGlobalConfig(); }},
        {"setAppOrder", [](ProtocolClient &c) { AppOrderConfig o; o.social = {3, 1}; c.setAppOrder(o); }},
        {"getCustomAppList", [](ProtocolClient &c) { c.getCustomAppList(); }},
        {"getToolsConfig", [](ProtocolClient &c) { c.getToolsConfig(); }},
        {"getDeviceInfo", [](ProtocolClient &c) { c.getDeviceInfo(); }},
        {"uploadDIYImages", [](ProtocolClient &c) { c.uploadDIYImages({}); }},
        {"createCustomApp", [hostile](ProtocolClient &c) { CustomAppConfig a; a.name = hostile; a.duration = 10; c.createOrUpdateCustomApp(a); }},
        {"startUpdate", [](ProtocolClient &c) {
             UpdateRequest r;
             r.app = FirmwareInfo{QStringLiteral("2.0"), QStringLiteral("http://cdn.invalid/a.bin"), 5, QStringLiteral("ab")};
             c.startUpdate(r);
         }},
    };
    Clock clock;
    // Splits the key into its method: in "GET /getConfig" the space is at index 3, so left(3)
    // gives "GET".
    const int space = request.indexOf(' ');
    clock.sim.setAnswer(request, 200, answer);
    ProtocolClient client;
    clock.point(client);
    QStringList order;
    QString seen;
    // Each handler notes its signal's name in order and the value to compare in seen. All typed
    // signals are connected in every row, so an unexpected one shows up in order as an extra
    // entry.
    connect(&client, &ProtocolClient::globalConfigReceived, this, [&](const GlobalConfig &c) { order << "globalConfigReceived"; seen = QString::number(c.brightness); });
    // The two-argument arg() fills both places in one pass, so a percent sign followed by a digit
    // in the clock's message would not be taken for a placeholder.
    connect(&client, &ProtocolClient::appOrderSaved, this, [&](bool ok, const QString &m) { order << "appOrderSaved"; seen = QStringLiteral("%1 %2").arg(ok ? "true" : "false", m); });
    // A failing QCOMPARE inside a lambda leaves only the lambda. The test is marked as failed, but
    // the code after the emit goes on.
    connect(&client, &ProtocolClient::customAppListReceived, this, [&](const QStringList &n, int count) { order << "customAppListReceived"; seen = n.join(','); QCOMPARE(count, 2); });
    // The answer has no busy part, so busyTime must still hold its default of "0".
    connect(&client, &ProtocolClient::toolsConfigReceived, this, [&](const ToolsConfig &c) { order << "toolsConfigReceived"; seen = c.weather.city; QCOMPARE(c.busy.busyTime, QStringLiteral("0")); });
    connect(&client, &ProtocolClient::deviceInfoReceived, this, [&](const Device_Info &i) { order << "deviceInfoReceived"; seen = i.devSn; });
    connect(&client, &ProtocolClient::diyImagesUploaded, this, [&](const QList<DIYImageResult> &r, bool ok, const QString &) { order << "diyImagesUploaded"; seen = QStringLiteral("%1 %2").arg(r.size()).arg(ok ? "true" : "false"); });
    connect(&client, &ProtocolClient::customAppSaved, this, [&](bool ok, const QString &) { order << "customAppSaved"; seen = ok ? "true" : "false"; });
    connect(&client, &ProtocolClient::updateStarted, this, [&](bool ok, const QString &m) { order << "updateStarted"; seen = QStringLiteral("%1 %2").arg(ok ? "true" : "false", m); });
    connect(&client, &ProtocolClient::requestFinished, this, [&] { order << "requestFinished"; });
    QSignalSpy errors(&client, &ProtocolClient::networkError);
    ops.value(op)(client);
    QTRY_VERIFY_WITH_TIMEOUT(order.contains("requestFinished"), 20000);
    // Comparing the whole list checks three things at once: the typed signal comes before
    // requestFinished, both come exactly once, and no other connected signal appears.
    QCOMPARE(order, (QStringList{QString::fromLatin1(signal), QStringLiteral("requestFinished")}));
    QCOMPARE(seen, argument);
    // A refusal inside the JSON, such as code 500 or 4001, belongs to the typed signal. It must
    // not be reported as a network error as well.
    QCOMPARE(errors.size(), 0);

    const QList<ClockSimulator::Request> received = clock.sim.requests(request);
    // The lookup uses the exact path, so a name that changed the path would leave this list empty.
    // The size check must come before first(), which needs an element.
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().method, request.left(space));
    QCOMPARE(received.first().header("accept"), QByteArray("application/json"));
    if (op == QLatin1String("createCustomApp")) {
        // The whole name travels as one query value and comes back intact; the path stays.
        QUrlQuery query(received.first().query);
        QCOMPARE(query.allQueryItemValues(QStringLiteral("name"), QUrl::FullyDecoded), QStringList{hostile});
        // The name is carried by the query alone, so the body holds just the duration and no unset
        // fields.
        QCOMPARE(json(received.first().body), QJsonObject({{"duration", 10}}));
    }
    // An empty upload still sends the images key with an empty array.
    if (op == QLatin1String("uploadDIYImages"))
        QCOMPARE(json(received.first().body), QJsonObject({{"images", QJsonArray()}}));
}

void tst_ProtocolClientOps::failuresAreReportedOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("time-out") << "timeout";
    QTest::newRow("refused port") << "refused";
    QTest::newRow("HTTP error") << "http";
    QTest::newRow("no address") << "noaddress";
}

// Sends one POST that fails in four ways. Each must give exactly one networkError and no
// globalConfigSaved, and the client must get through its own deletion, requested while that signal
// is being emitted.
void tst_ProtocolClientOps::failuresAreReportedOnce()
{
    QFETCH(QString, kind);
    Clock clock;
    clock.sim.setSilent("POST /setConfig");
    clock.sim.setAnswer("POST /setConfig", 503, "down", "text/plain");
    if (kind == QLatin1String("timeout"))
        clock.sim.setSilent("POST /setConfig");
    clock.sim.setAnswer("GET /getBase", 200, R"({"code":200,"devSn":"S1"})");
    // Lives on the heap because deleteLater destroys it. On the stack it would be destroyed twice.
    auto *client = new ProtocolClient;
    if (kind == QLatin1String("refused"))
        client->setDeviceIp(QStringLiteral("127.0.0.1"), ClockSimulator::closedPort());
    else if (kind != QLatin1String("noaddress"))
        clock.point(*client);
    // Keeps the time-out row short: the client gives up after 800 ms, well inside the 20 s wait
    // below.
    client->setRequestTimeout(800);
    QSignalSpy requestErrors(client, &ProtocolClient::requestError);
    QSignalSpy networkErrors(client, &ProtocolClient::networkError);
    QSignalSpy saved(client, &ProtocolClient::globalConfigSaved);
    // Turns null when the client is destroyed, which makes the deletion something the test can
    // wait for.
    QPointer<ProtocolClient> guard(client);
    // Users delete the client on its error; the client must survive until its signal returns.
    connect(client, &ProtocolClient::networkError, client, &QObject::deleteLater);
    client->setGlobalConfig(GlobalConfig());
    // Once the client is gone it can emit nothing more, so the counts below are final and a second
    // report cannot slip in after the check.
    QTRY_VERIFY_WITH_TIMEOUT(!guard, 20000);
    QCOMPARE(networkErrors.size(), 1);
    // Without an address no request is made, so only networkError reports it. In the other rows
    // the request itself fails and requestError comes too.
    QCOMPARE(requestErrors.size(), kind == QLatin1String("noaddress") ? 0 : 1);
    QCOMPARE(saved.size(), 0);
    if (kind == QLatin1String("timeout"))
        QCOMPARE(requestErrors.first().at(1).toInt(), HttpClient::kTimeoutCode);
    // Qt maps HTTP status 503 to ServiceUnavailableError, so the signal carries Qt's error code
    // and not the number 503.
    if (kind == QLatin1String("http"))
        QCOMPARE(requestErrors.first().at(1).toInt(), int(QNetworkReply::ServiceUnavailableError));
}

void tst_ProtocolClientOps::onlyGetsAreRetried()
{
    Clock clock;
    // An answer that breaks off during transfer, given to both a GET and a POST so that the method
    // is the only difference between the two cases.
    ClockSimulator::Answer cut;
    cut.body = QByteArray(400, 'x');
    cut.cut = true;
    clock.sim.setAnswer("GET /getConfig", cut);
    clock.sim.setAnswer("POST /update", cut);
    ProtocolClient client;
    clock.point(client);
    QSignalSpy errors(&client, &ProtocolClient::networkError);
    UpdateRequest update;
    update.app = FirmwareInfo{QStringLiteral("2.0"), QStringLiteral("http://cdn.invalid/a.bin"), 0, QString()};
    // Both requests run on one client at the same time, so the retries of the GET must not touch
    // the state of the POST.
    client.startUpdate(update);
    client.getGlobalConfig();
    // The GET is tried three times (after 1 s and 2 s); the update request only once, since the
    // clock may already be installing.
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 2, 30000);
    // Two errors for four attempts in all: a failed attempt that will be repeated is not reported,
    // only the last one is.
    QCOMPARE(clock.sim.count("GET /getConfig"), 3);
    QCOMPARE(clock.sim.count("POST /update"), 1);
}

// A clock that redirects to another host: neither the reads nor the Wi-Fi password nor the tokens
// reach it, and each request fails as a refused redirect.
void tst_ProtocolClientOps::redirectsAreNotFollowed()
{
    ClockSimulator elsewhere;
    QVERIFY(elsewhere.listen(QHostAddress(QStringLiteral("127.0.0.60")), 0));
    // The other host would answer anything with success, so a redirect that was followed would
    // show as a missing error as well as a recorded request.
    elsewhere.setDefaultAnswer({200, "application/json", R"({"code":200})"});
    HostileClock clock(HostileClock::Redirect,
                       "http://127.0.0.60:" + QByteArray::number(elsewhere.port()) + "/setWifiConfig");
    ProtocolClient client;
    client.setDeviceIp(clock.host(), clock.port());
    QSignalSpy errors(&client, &ProtocolClient::requestError);
    // One GET and two POSTs are sent, because Qt can treat redirects differently by method and
    // each kind has to be refused.
    client.getGlobalConfig();
    client.setWifiConfig(QStringLiteral("home"), QStringLiteral("wifi-secret-9"));
    SocialConfig social;
    client.setSocialConfig(social);
    QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 3, 20000);
    for (const QList<QVariant> &error : std::as_const(errors)) {
        // The refusal has the same Qt code as any aborted request, so the text is checked too to
        // tell the two apart.
        QCOMPARE(error.at(1).toInt(), int(QNetworkReply::OperationCanceledError));
        QVERIFY2(error.at(0).toString().startsWith(QLatin1String("Redirect to another host refused: http://127.0.0.60:")),
                 qPrintable(error.at(0).toString()));
    }
    // Three requests for three calls: the GET is not tried again after a refused redirect. The
    // count is taken before the blocking call below, which reaches the same clock once more.
    QCOMPARE(clock.requests(), 3);
    HttpClient http;
    // The blocking call has to refuse the redirect too. It reports failure by returning nothing
    // instead of emitting a signal the test could wait for.
    QVERIFY(http.getSync(QStringLiteral("http://%1:%2/getConfig").arg(clock.host()).arg(clock.port()), 5000).isEmpty());
    // Gives a wrongly followed redirect time to arrive. Without the pause the count of 0 could be
    // read before such a request was recorded.
    QTest::qWait(300);
    QCOMPARE(elsewhere.requests().size(), 0);
}

// Secrets travel in both directions here: the Wi-Fi and calendar passwords in request bodies, the
// MQTT password and the token in answers. None may appear in the collected log, though the real
// values must still arrive where they belong.
void tst_ProtocolClientOps::credentialsStayOutOfLogs()
{
    Clock clock;
    clock.sim.setAnswer("POST /setWifiConfig", 200, R"({"code":200})");
    clock.sim.setAnswer("GET /getMqttConfig", 200, R"({"code":200,"isMqtt":true,"mqtt_pwd":"mq-secret-1"})");
    clock.sim.setAnswer("POST /setCalendar", 200, R"({"code":200,"token":"tk-secret-2"})");
    ProtocolClient client;
    clock.point(client);
    QSignalSpy finished(&client, &ProtocolClient::requestFinished);
    QSignalSpy mqtt(&client, &ProtocolClient::mqttConfigReceived);
    client.setWifiConfig(QStringLiteral("home"), QStringLiteral("wifi-secret-0"));
    client.getMQTTConfig();
    CalendarConfig calendar;
    calendar.google.username = QStringLiteral("me");
    calendar.google.password = QStringLiteral("cal-secret-3");
    client.setCalendarConfig(calendar);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
    // Hiding the password from the log must not change the data: the caller still receives the
    // real value.
    QCOMPARE(mqtt.first().first().value<MQTTConfig>().password, QStringLiteral("mq-secret-1"));
    const QList<ClockSimulator::Request> wifi = clock.sim.requests("POST /setWifiConfig");
    QCOMPARE(json(wifi.first().body), QJsonObject({{"ssid", "home"}, {"password", "wifi-secret-0"}}));
    // These two checks give the search below its meaning. With logging off, or the request not
    // logged at all, no secret would be found either.
    QVERIFY(!g_log.isEmpty());
    const QString all = g_log.join('\n');
    QVERIFY(all.contains(QStringLiteral("setWifiConfig")));
    for (const char *secret : {"wifi-secret-0", "mq-secret-1", "tk-secret-2", "cal-secret-3"})
        QVERIFY2(!all.contains(QLatin1String(secret)), secret);
}

// Checks how the records turn into maps and back. In general an unset field is left out or keeps
// its default, while a value set on purpose is sent even when it is zero.
void tst_ProtocolClientOps::recordBodies()
{
    GlobalConfig global;
    QCOMPARE(global.toMap().keys(), (QStringList{"brightness", "carouselSpeed", "scrollSpeed", "showWeek", "volume", "weekStart"}));
    // A map with one key changes one field: brightness becomes 7 from the string "7", while
    // carouselSpeed stays 60 and showWeek stays true.
    global.fromMap({{"brightness", "7"}});
    QCOMPARE(global.brightness, 7);
    QCOMPARE(global.carouselSpeed, 60);
    QVERIFY(global.showWeek);

    ToolsConfig tools;
    QVERIFY(tools.toMap().isEmpty());
    // A busyTime alone does not bring busy into the tools map, although the busy record's own map
    // has two entries.
    tools.busy.busyTime = QStringLiteral("30");
    QVERIFY(!tools.toMap().contains("busy"));
    QCOMPARE(tools.busy.toMap().size(), 2);
    // A tomato time of 0 minutes and 30 seconds is sent.
    tools.tomato.seconds = QStringLiteral("30");
    QCOMPARE(tools.toMap().value("tomato").toMap(), (QVariantMap{{"minutes", "0"}, {"seconds", "30"}}));

    AppOrderConfig order;
    order.social = {9};
    // Entries are converted one by one: "3" becomes 3, 1.0 becomes 1, and "x", which is no number,
    // becomes 0 instead of being dropped. The map has no social key, so that list keeps its 9.
    order.fromMap({{"tools", QVariantList{"3", 1.0, "x"}}});
    QCOMPARE(order.tools, (QList<int>{3, 1, 0}));
    QCOMPARE(order.social, QList<int>{9});

    CalendarConfig calendar;
    // Only google with its url is sent: its empty user name and password are left out, and so are
    // calendars with nothing set.
    calendar.google.url = QStringLiteral("u");
    QCOMPARE(calendar.toMap(), (QVariantMap{{"google", QVariantMap{{"url", "u"}}}}));

    MQTTConfig mqttConfig;
    // The port is read from a number but written back as a string, 1883 becoming "1883".
    mqttConfig.fromMap({{"port", 1883}});
    QCOMPARE(mqttConfig.toMap().value("port"), QVariant(QStringLiteral("1883")));

    CustomAppText text;
    text.content = QStringLiteral("hi");
    QCOMPARE(text.toMap().keys(), QStringList{"content"});
    // An x of 0 is a real position and has to be sent, so unset must be told apart from zero.
    text.x = 0;
    text.color = QStringLiteral("#ffffff");
    // A rect that was cleared on purpose is sent, while the untouched one above was left out, so
    // the two states must stay distinct.
    text.rect.clear();
    QCOMPARE(text.toMap().keys(), (QStringList{"color", "content", "rect", "x"}));
    CustomAppConfig app;
    app.duration = 10;
    QCOMPARE(app.toMap(), (QVariantMap{{"duration", 10}}));
    // The draws are flattened into one list in which each command's name is followed by its
    // numbers. Type 0 gives "dp", 1, 2, and type 9 gives an empty name followed by its 3.
    app.draws = {CustomAppDraw{0, {1, 2}}, CustomAppDraw{9, {3}}};
    QCOMPARE(app.toMap().value("draw").toList(), (QVariantList{"dp", 1, 2, "", 3}));
    // The image's two coordinates become one position list, and its empty data is still written as
    // a key.
    app.images = {CustomAppImage{QString(), 3, 4}};
    QCOMPARE(app.toMap().value("image").toList().first().toMap(),
             (QVariantMap{{"data", ""}, {"position", QVariantList{3, 4}}}));
}

// Works through DeviceAPI, which checks arguments, keeps the last known settings and sends whole
// records. The test checks that rejected calls end in an error text and that accepted ones send
// the cached fields together with the changed one.
void tst_ProtocolClientOps::facadeSettersSendWhatTheyCache()
{
    Clock clock;
    clock.sim.setAnswer("POST /setConfig", 200, R"({"code":200})");
    clock.sim.setAnswer("POST /setToolsConfig", 200, R"({"code":500,"message":"full"})");
    clock.sim.setAnswer("POST /setAppOrder", 200, R"({"code":200})");
    clock.sim.setAnswer("GET /getAppOrder", 200, R"({"code":200,"social":[1,2,3,4]})");
    DeviceAPI api;
    QSignalSpy errors(&api, &DeviceAPI::error);
    // Both numbers are out of range, yet the error is about the connection, so the connection is
    // checked before the ranges.
    api.setBusyTimer(500, 0);
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Device not connected"));
    api.connectToDevice(clock.sim.host(), clock.sim.port());
    QSignalSpy saved(&api, &DeviceAPI::configSaved);
    QSignalSpy orderLoaded(&api, &DeviceAPI::appOrderLoaded);

    // The second setter carries the first one's value: the cache follows what was sent.
    api.setBrightness(7);
    // Called without waiting for the first answer, so the cache must be updated on sending. If it
    // changed only on the clock's reply, this body would carry the old brightness.
    api.setVolume(2);
    QTRY_COMPARE_WITH_TIMEOUT(clock.sim.count("POST /setConfig"), 2, 20000);
    const QJsonObject second = json(clock.sim.requests("POST /setConfig").last().body);
    QCOMPARE(second.value("brightness").toInt(), 7);
    QCOMPARE(second.value("volume").toInt(), 2);

    // Each pair breaks one limit and keeps the other: 0 is below the lowest busy time of 1, and 31
    // is above the highest reset time of 30. The errors are read right after the call, so they
    // must be emitted before it returns.
    for (const auto &[busy, reset, message] : QList<std::tuple<int, int, QString>>{
             {0, 5, "Busy time must be between 1-120 minutes"}, {5, 31, "Reset time must be between 1-30 minutes"}}) {
        api.setBusyTimer(busy, reset);
        QCOMPARE(errors.last().first().toString(), message);
    }
    // Seconds run up to 59, so 60 is rejected even with valid minutes.
    api.setTomatoTimer(5, 60);
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Invalid tomato timer value"));
    // Zero minutes are allowed as long as there are seconds. Both values are sent as strings, "0"
    // and "45".
    api.setTomatoTimer(0, 45);
    // Three saves are awaited: brightness, volume and the tomato timer. The clock refuses the last
    // with code 500, and the save still has to be signalled before its error text is checked.
    QTRY_VERIFY_WITH_TIMEOUT(saved.size() >= 3, 20000);
    const QJsonObject tools = json(clock.sim.requests("POST /setToolsConfig").last().body);
    QCOMPARE(tools.value("tomato").toObject(), QJsonObject({{"minutes", "0"}, {"seconds", "45"}}));
    QCOMPARE(errors.last().first().toString(), QStringLiteral("Failed to save tools config: 时钟拒绝了请求(代码 500):full"));

    // The order has to be loaded before anything is moved, since the moves work on the cached
    // lists.
    api.loadAppOrder();
    QTRY_COMPARE_WITH_TIMEOUT(orderLoaded.size(), 1, 20000);
    // Takes the entry at index 3 and puts it at index 0, so [1,2,3,4] becomes [4,1,2,3]. The next
    // two calls are expected to send nothing: "Social" does not match the lower-case category
    // name, and index 4 lies past the last index of 3.
    api.moveAppInCategory(QStringLiteral("social"), 3, 0);
    api.moveAppInCategory(QStringLiteral("Social"), 0, 1);
    api.moveAppInCategory(QStringLiteral("social"), 0, 4);
    QTRY_COMPARE_WITH_TIMEOUT(clock.sim.count("POST /setAppOrder"), 1, 20000);
    QCOMPARE(json(clock.sim.requests("POST /setAppOrder").first().body).value("social").toArray(),
             QJsonArray({4, 1, 2, 3}));
}

void tst_ProtocolClientOps::diyColours()
{
    const QList<QColor> &colours = TikoraNameSpace::diyColorList();
    QCOMPARE(colours.size(), 9);
    QCOMPARE(colours.first(), QColor(Qt::white));
    QCOMPARE(colours.last(), QColor(Qt::black));
    // Comparing addresses shows that every call returns the same list, so a reference to it stays
    // valid between calls.
    QCOMPARE(&colours, &TikoraNameSpace::diyColorList());
}

void tst_ProtocolClientOps::cloudCheck_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("needUpdate");
    QTest::addColumn<QString>("mcuVersion");
    QTest::addColumn<int>("networkErrors");
    QTest::newRow("offer") << QByteArray(R"({"code":200,"succ":true,"data":{"needUpdate":true,"version":"2",
        "mcu":{"version":"m2","downloadUrl":"http://cdn.invalid/m","size":7,"md5":"aa"},"app":{}}})") << 200 << true
                           << "m2" << 0;
    // An answer that is no check's result is told as a failed check, never as "up to date".
    QTest::newRow("code 200 without succ") << QByteArray(R"({"code":200,"succ":false,"data":{"needUpdate":true}})")
                                           << 200 << false << "" << 1;
    QTest::newRow("a refusal's code") << QByteArray(R"({"code":500,"succ":false})") << 200 << false << "" << 1;
    QTest::newRow("not JSON") << QByteArray("<html>") << 200 << false << "" << 1;
    QTest::newRow("rate limited") << QByteArray(R"({"code":429})") << 429 << false << "" << 1;
    // Under the answer's bound, far over what a log line takes of it.
    QTest::newRow("long offer") << QByteArray(R"({"code":200,"succ":true,"data":{"needUpdate":true,"version":"3",
        "versionInfo":")" + QByteArray(200000, 'v') + R"(","mcu":{"version":"m3","downloadUrl":"http://cdn.invalid/m",
        "size":7,"md5":"aa"},"app":{}}})") << 200 << true << "m3" << 0;
}

void tst_ProtocolClientOps::httpClientBodiesAndHeaders()
{
    // An empty map gives Qt's indented JSON with its line breaks, so the bytes on the wire are not
    // the compact form.
    QCOMPARE(HttpClient::jsonBody({}), QByteArray("{\n}\n"));
    // Names and values are percent-encoded: the space becomes %20 and not a plus sign, and the &
    // inside the value becomes %26 so that it does not separate two fields.
    QCOMPARE(HttpClient::formBody({{"a b", "c&d"}}), QByteArray("a%20b=c%26d"));
    Clock clock;
    clock.sim.setAnswer("GET /empty", 204, QByteArray(), QByteArray());
    HttpClient http;
    QSignalSpy finished(&http, &HttpClient::finished);
    // The POST goes first on purpose, as its content type has to be set before the GET is sent.
    // The same HttpClient must be used for both.
    http.postForm(QStringLiteral("http://%1:%2/form").arg(clock.sim.host()).arg(clock.sim.port()), {{"k", "v"}});
    http.get(QStringLiteral("http://%1:%2/empty").arg(clock.sim.host()).arg(clock.sim.port()));
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 20000);
    // The signal's third argument is the HTTP status and its second the body. A 204 without a body
    // counts as finished, not as an error.
    QCOMPARE(finished.first().at(2).toInt(), 204);
    QVERIFY(finished.first().at(1).toByteArray().isEmpty());
    // The content type a POST set goes with the later GET as well.
    QTRY_COMPARE_WITH_TIMEOUT(clock.sim.count("GET /empty"), 1, 20000);
    QCOMPARE(clock.sim.requests("GET /empty").first().header("content-type"),
             QByteArray("application/x-www-form-urlencoded"));
    // A blocking call that runs out of time returns nothing.
    clock.sim.setSilent("GET /slow");
    // The call has its own limit of 300 ms, and the empty result is the only sign of the time-out
    // that the caller gets.
    QVERIFY(http.getSync(QStringLiteral("http://%1:%2/slow").arg(clock.sim.host()).arg(clock.sim.port()), 300).isEmpty());
}

// Nothing from the clock for the request's time is a time-out, whichever of the request's own
// deadline and the transfer's stall rule (both that long) sees it first: started at different
// moments, the two timers fire in either order; each request here starts when the last one's
// error was seen, at another point of the timers' granularity.
void tst_ProtocolClientOps::aSilentClockIsATimeOut()
{
    Clock clock;
    clock.sim.setSilent("GET /silent");
    clock.sim.setSilent("POST /silent");
    const QString url = QStringLiteral("http://%1:%2/silent").arg(clock.sim.host()).arg(clock.sim.port());
    HttpClient http;
    http.setTimeout(150);
    // Two retries are allowed, so a GET that is not repeated after a time-out shows the rule
    // itself and not a limit of zero.
    http.setRetryLimit(2);
    QSignalSpy errors(&http, &HttpClient::error);
    QStringList codes;
    // Even rounds send a GET and odd ones a POST, eight of each. One request at a time keeps the
    // error for round i at position i in the spy.
    for (int i = 0; i < 16; ++i) {
        if (i % 2)
            http.postJson(url, {{"k", i}});
        else
            http.get(url);
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), i + 1, 20000);
        codes << QStringLiteral("%1 %2").arg(errors.last().at(1).toInt()).arg(errors.last().at(0).toString());
    }
    // Collecting all codes before comparing shows every round in one check. A single round that
    // reported an aborted request instead of the time-out would make the lists differ.
    QCOMPARE(codes, QStringList(16, QStringLiteral("%1 Request timeout").arg(HttpClient::kTimeoutCode)));
    // A timed-out GET is not tried again: the clock saw each request at most once.
    QVERIFY(clock.sim.count("GET /silent") <= 8);
    // Eight POSTs were sent, so a ninth at the clock could only come from a repeated request.
    QVERIFY(clock.sim.count("POST /silent") <= 8);
}

// QTEST_MAIN supplies the application object and event loop that the sockets and timers need. The
// moc file has to be included after the class, because a Q_OBJECT class declared in a .cpp has its
// generated code compiled in there.
QTEST_MAIN(tst_ProtocolClientOps)
#include "tst_protocolclientops.moc"
