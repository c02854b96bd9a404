#include "cloudserver.h"
#include "redirectingservice.h"

#include <aesgcm.h>
#include <apiservice.h>
#include <error.h>
#include <settingsstore.h>
#include <tikoracloudsettings.h>
#include <tikorarequestprotocol.h>
#include <tokenmanager.h>

#include <logcapture.h>

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrlQuery>

namespace {

QStringList g_log;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

const QString kSn = QStringLiteral("WM415A1B2C3");
const QString kVersion = QStringLiteral("3.4.16");

QByteArray unb64(const QString& text)
{
    return QByteArray::fromBase64(text.toLatin1(), QByteArray::Base64UrlEncoding);
}

// Opens an envelope as the service does, apart from the code under test.
QByteArray open(const QByteArray& envelope, const QString& token, const QByteArray& label)
{
    const QJsonObject e = QJsonDocument::fromJson(envelope).object();
    AesGcm::Sealed sealed{unb64(e.value("iv").toString()), unb64(e.value("ciphertext").toString()),
                          unb64(e.value("tag").toString())};
    return AesGcm::decrypt(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256), sealed, label)
        .value_or(QByteArray("<closed>"));
}

} // namespace

class tst_TikoraCloud : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tokenVectors();
    void sealing();
    void sealingLimits();
    void eachOperationOpenedByTheService();
    void serviceRefusesWrongSeals_data();
    void serviceRefusesWrongSeals();
    void replyRules_data();
    void replyRules();
    void checksFailBeforeSending();
    void replyReaders();
    void updateResultLineMasksSecrets();
    void firmwareCheck();
    void cityPackage();
    void onlyHttpsOrLoopback_data();
    void onlyHttpsOrLoopback();
    void noSecretInLogs();
    void errorTexts();
    void tokenLifetimes();
    void thirtyDayToken();
    void transferTimeout();
    void redirectsFollowTheAddressRule_data();
    void redirectsFollowTheAddressRule();

private:
    CloudServer m_server;
    ApiService* m_api = nullptr;
};

void tst_TikoraCloud::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_server.start());
    m_api = new ApiService(this);
    QVERIFY(m_api->setBaseUrl(m_server.apiBase()));
}

void tst_TikoraCloud::tokenVectors()
{
    // md5(md5("3.4.16" "1700000000") "WM415A1B2C3"), computed apart from this code.
    QCOMPARE(ApiService::generateSignToken(kVersion, "1700000000", kSn), QString("a57f1b24509ebcd900b2b240cb0fed33"));
    const auto headers = ApiService::buildSignHeaders(kVersion, kSn);
    QCOMPARE(headers.keys(), (QStringList{"DeviceSN", "Timestamp", "Token", "Version"}));
    QVERIFY(qAbs(headers.value("Timestamp").toLongLong() - QDateTime::currentSecsSinceEpoch()) <= 2);
    QCOMPARE(headers.value("Token"), ApiService::generateSignToken(kVersion, headers.value("Timestamp"), kSn));
}

void tst_TikoraCloud::sealing()
{
    const QString token = ApiService::generateSignToken(kVersion, "1700000000", kSn);
    FollowerRequest follower;
    follower.uid = "42";
    const auto a = TikoraRequestProtocol::encrypt(follower, token, "https://cloud.example/api");
    const auto b = TikoraRequestProtocol::encrypt(follower, token, "https://cloud.example/api");
    QVERIFY(a && b);
    QCOMPARE(a->url.toString(), QString("https://cloud.example/api/tikora/follower/weibo?source=app&enc=1&lang=en-US"));
    QVERIFY(a->body != b->body); // a fresh nonce each time
    QVERIFY(!a->body.contains(' '));
    QCOMPARE(open(a->body, token, QByteArray(TikoraRequestProtocol::kFollowerLabel) + "\nweibo"), QByteArray(R"({"uid":"42"})"));

    WeatherRequest weather;
    weather.city = "Oslo";
    weather.lang.clear();
    const auto w = TikoraRequestProtocol::encrypt(weather, token, "https://cloud.example/api");
    QCOMPARE(w->url.query(), QString("source=app&enc=1"));
    QCOMPARE(open(w->body, token, TikoraRequestProtocol::kWeatherLabel), QByteArray(R"({"city":"Oslo"})"));

    const auto t = TikoraRequestProtocol::encrypt(TikoraRequestProtocol::WeiboTokenRequest{"abc"}, token, "https://c/api");
    QVERIFY(!QUrlQuery(t->url).hasQueryItem("lang"));
}

void tst_TikoraCloud::sealingLimits()
{
    const QString token = ApiService::generateSignToken(kVersion, "1", kSn);
    const QString base = "https://c/api";
    QVERIFY(TikoraRequestProtocol::prepare(base, "/p", "", QByteArray(32768, 'x'), "l", token));
    QVERIFY(!TikoraRequestProtocol::prepare(base, "/p", "", QByteArray(32769, 'x'), "l", token));
    QString upper = token;
    upper[0] = 'A';
    QVERIFY(!TikoraRequestProtocol::prepare(base, "/p", "", "{}", "l", upper));
    QVERIFY(!TikoraRequestProtocol::prepare(base, "/p", "", "{}", "l", token.left(31)));
    FollowerRequest noPlatform;
    noPlatform.uid = "1";
    noPlatform.platform = SocialPlatform(9);
    QVERIFY(!TikoraRequestProtocol::encrypt(noPlatform, token, base));
}

void tst_TikoraCloud::eachOperationOpenedByTheService()
{
    m_server.script("POST", "/api/tikora/follower/youtube",
                    R"({"code":200,"data":{"platform":"youtube","uid":"u1","followerCount":5000000000,"lastUpdated":"t"}})");
    FollowerRequest follower;
    follower.platform = SocialPlatform::Youtube;
    follower.uid = "u1";
    follower.appType = 4;
    QSignalSpy followerSpy(m_api, &ApiService::followerInfoReceived);
    m_api->fetchFollowerInfo(follower, kVersion, kSn);
    QTRY_COMPARE_WITH_TIMEOUT(followerSpy.size(), 1, 10000);
    QCOMPARE(followerSpy.at(0).at(0).value<FollowerRequest>().appType, 4);
    QCOMPARE(followerSpy.at(0).at(1).value<FollowerInfo>().followerCount, 5000000000LL);
    QJsonObject entry = m_server.lastEntry("/api/tikora/follower/youtube");
    QCOMPARE(entry.value("verdict").toString(), QString("ok"));
    QCOMPARE(entry.value("plain").toObject(), QJsonObject({{"uid", "u1"}})); // no empty token

    m_server.script("POST", "/api/tikora/weather/weatherInfo",
                    R"({"code":200,"data":{"weatherCode":3,"tempreture":23.5,"temperature":20,"humidity":40}})");
    QSignalSpy weatherSpy(m_api, &ApiService::weatherInfoReceived);
    m_api->fetchWeatherInfo(WeatherRequest(), kVersion, kSn);
    QTRY_COMPARE_WITH_TIMEOUT(weatherSpy.size(), 1, 10000);
    const auto weather = weatherSpy.at(0).at(1).value<WeatherInfo>();
    QCOMPARE(weather.weatherCode, 3);
    QCOMPARE(weather.temperature, 0);
    QCOMPARE(weather.humidity, 40);
    QCOMPARE(m_server.lastEntry("/api/tikora/weather/weatherInfo").value("plain").toObject(), QJsonObject());

    m_server.script("POST", "/api/tikora/caldav/fetchServerEvents",
                    R"({"code":200,"data":[{"id":"a","attendees":["x",1,"y"]},5,{"title":"b","allDay":true}]})");
    CalDavRequest calDav;
    calDav.username = "me";
    calDav.password = "hunter2";
    calDav.serverUrl = "https://dav.example";
    QSignalSpy calDavSpy(m_api, &ApiService::calDavEventsReceived);
    m_api->fetchCalDavEvents(calDav, kVersion, kSn);
    QTRY_COMPARE_WITH_TIMEOUT(calDavSpy.size(), 1, 10000);
    const auto events = calDavSpy.at(0).at(1).value<QList<CalendarEvent>>();
    QCOMPARE(events.size(), 3);
    QCOMPARE(events.at(0).attendees, (QList<QString>{"x", "", "y"}));
    QCOMPARE(events.at(1).id, QString());
    QVERIFY(events.at(2).allDay);
    QCOMPARE(m_server.lastEntry("/api/tikora/caldav/fetchServerEvents").value("plain").toObject(),
             QJsonObject({{"username", "me"}, {"password", "hunter2"}, {"serverUrl", "https://dav.example"}, {"period", "1"}}));

    m_server.script("POST", "/api/tikora/caldav/fetchWebCalEvents", R"({"code":200,"data":[]})");
    WebCalRequest webCal;
    webCal.url = "https://cal.example/x.ics";
    QSignalSpy webCalSpy(m_api, &ApiService::webCalEventsReceived);
    m_api->fetchWebCalEvents(webCal, kVersion, kSn);
    QTRY_COMPARE_WITH_TIMEOUT(webCalSpy.size(), 1, 10000);
    QVERIFY(webCalSpy.at(0).at(1).value<QList<CalendarEvent>>().isEmpty());

    m_server.script("POST", "/api/tikora/weibo/tokenInfo",
                    R"({"code":200,"data":{"isValid":false,"errorCode":21327,"error":"expired","expireIn":"99","uid":"u"}})");
    QSignalSpy tokenSpy(m_api, &ApiService::weiboTokenInfoReceived);
    m_api->fetchWeiboTokenInfo("weibo-token", kVersion, kSn);
    QTRY_COMPARE_WITH_TIMEOUT(tokenSpy.size(), 1, 10000);
    const auto info = tokenSpy.at(0).at(1).value<TokenRemoteInfo>();
    QVERIFY(!info.isValid);
    QCOMPARE(info.errorCode, 21327);
    QCOMPARE(info.expireIn, 0);
    QCOMPARE(info.uid, QString());
    QCOMPARE(m_server.lastEntry("/api/tikora/weibo/tokenInfo").value("verdict").toString(), QString("ok"));

    m_server.script("GET", "/api/tikora/weibo/authorizeUrl", R"({"code":200,"data":"https://weibo.example/auth"})");
    QSignalSpy urlSpy(m_api, &ApiService::weiboAuthorizeUrlReceived);
    m_api->fetchWeiboAuthorizeUrl();
    QTRY_COMPARE_WITH_TIMEOUT(urlSpy.size(), 1, 10000);
    QCOMPARE(urlSpy.at(0).at(0).toString(), QString("https://weibo.example/auth"));
}

void tst_TikoraCloud::serviceRefusesWrongSeals_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    QTest::newRow("label of another kind") << "label" << "envelope does not open";
    QTest::newRow("key of another token") << "key" << "envelope does not open";
    QTest::newRow("timestamp an hour old") << "timestamp" << "stale timestamp";
    QTest::newRow("token not matching the headers") << "token" << "bad token";
    QTest::newRow("query without enc") << "query" << "bad query";
}

void tst_TikoraCloud::serviceRefusesWrongSeals()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QString timestamp = QString::number(QDateTime::currentSecsSinceEpoch() - (fault == "timestamp" ? 3600 : 0));
    ApiService::Headers headers{{"Version", kVersion}, {"Timestamp", timestamp}, {"DeviceSN", kSn},
                                {"Token", ApiService::generateSignToken(kVersion, timestamp, kSn)}};
    if (fault == "token")
        headers["Token"] = ApiService::generateSignToken(kVersion, "1", kSn);
    const QString sealingToken = fault == "key" ? ApiService::generateSignToken("9", "9", "9") : headers["Token"];
    const QByteArray label = fault == "label" ? QByteArray(TikoraRequestProtocol::kWebCalLabel)
                                              : QByteArray(TikoraRequestProtocol::kWeatherLabel);
    auto sealed = TikoraRequestProtocol::prepare(m_server.apiBase(), "/tikora/weather/weatherInfo", "en-US",
                                                 R"({"city":"x"})", label, sealingToken);
    QVERIFY(sealed);
    QString url = sealed->url.toString();
    if (fault == "query")
        url.replace("&enc=1", "");
    std::optional<ApiError> error;
    m_api->post(url, headers, sealed->body, [](const QJsonObject&) {}, [&](const ApiError& e) { error = e; });
    QTRY_VERIFY_WITH_TIMEOUT(error.has_value(), 10000);
    QCOMPARE(error->type, ApiErrorType::Server);
    QCOMPARE(error->code, 403);
    QCOMPARE(error->message, reason);
}

void tst_TikoraCloud::replyRules_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("array");
    QTest::addColumn<QString>("expected"); // "ok:<data>" or the error text
    QTest::newRow("object") << 200 << QByteArray(R"({"code":200,"data":{"a":1}})") << false << R"(ok:{"a":1})";
    QTest::newRow("object where an array is read") << 200 << QByteArray(R"({"code":200,"data":{"a":1}})") << true << "ok:[]";
    QTest::newRow("code as text") << 200 << QByteArray(R"({"code":"200"})") << false << "[Server|0] ";
    QTest::newRow("msg behind empty message") << 200 << QByteArray(R"({"code":500,"message":"","msg":"busy"})") << false
                                              << "[Server|500] busy";
    // A code without a message for people: the status tells it, the document is not the message.
    QTest::newRow("HTTP 401 with a code") << 401 << QByteArray(R"({"code":401})") << false << "[Server|401] ";
    QTest::newRow("HTTP 401 with HTML") << 401 << QByteArray("<html>no</html>") << false
                                        << "[Network|204] ";
    QTest::newRow("not JSON") << 200 << QByteArray("nope") << false << "[Parse|";
}

void tst_TikoraCloud::replyRules()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, array);
    QFETCH(QString, expected);
    m_server.script("POST", "/rules", body, status);
    QString outcome;
    const QString url = m_server.base() + "/rules";
    if (array) {
        m_api->postArray(url, {}, "{}", [&](const QJsonArray& a) { outcome = "ok:" + QJsonDocument(a).toJson(QJsonDocument::Compact); },
                         [&](const ApiError& e) { outcome = e.toString(); });
    } else {
        m_api->post(url, {}, "{}", [&](const QJsonObject& o) { outcome = "ok:" + QJsonDocument(o).toJson(QJsonDocument::Compact); },
                    [&](const ApiError& e) { outcome = e.toString(); });
    }
    QTRY_VERIFY_WITH_TIMEOUT(!outcome.isEmpty(), 10000);
    QVERIFY2(outcome.startsWith(expected), qPrintable(outcome));
    // An error never carries the answer itself.
    if (!outcome.startsWith(QLatin1String("ok:")))
        QVERIFY2(!outcome.contains(QString::fromUtf8(body)), qPrintable(outcome));
}

void tst_TikoraCloud::checksFailBeforeSending()
{
    const int before = m_server.log().size();
    QSignalSpy follower(m_api, &ApiService::followerInfoFetchFailed);
    QSignalSpy calDav(m_api, &ApiService::calDavEventsFetchFailed);
    QSignalSpy webCal(m_api, &ApiService::webCalEventsFetchFailed);
    QSignalSpy weibo(m_api, &ApiService::weiboTokenInfoFetchFailed);
    m_api->fetchFollowerInfo(FollowerRequest(), kVersion, kSn);
    FollowerRequest noPlatform;
    noPlatform.uid = "1";
    noPlatform.platform = SocialPlatform(9);
    QTest::ignoreMessage(QtWarningMsg, "[ApiService] Tikora request encryption failed");
    m_api->fetchFollowerInfo(noPlatform, kVersion, kSn);
    CalDavRequest calDavRequest;
    calDavRequest.username = "u";
    calDavRequest.serverUrl = "s";
    calDavRequest.period.clear();
    m_api->fetchCalDavEvents(calDavRequest, kVersion, kSn);
    calDavRequest.password = "p";
    m_api->fetchCalDavEvents(calDavRequest, kVersion, kSn);
    WebCalRequest webCalRequest;
    m_api->fetchWebCalEvents(webCalRequest, kVersion, kSn);
    webCalRequest.url = "u";
    webCalRequest.period.clear();
    m_api->fetchWebCalEvents(webCalRequest, kVersion, kSn);
    m_api->fetchWeiboTokenInfo(QString(), kVersion, kSn);

    QCOMPARE(follower.size(), 2);
    QCOMPARE(follower.at(0).at(1).value<ApiError>().toString(), QString("[Server|0] UID is empty"));
    QVERIFY(follower.at(1).at(1).value<ApiError>().toString().startsWith("[Parse|-1] "));
    QCOMPARE(calDav.at(0).at(1).value<ApiError>().message, QString("Username, password or serverUrl is empty"));
    QCOMPARE(calDav.at(1).at(1).value<ApiError>().message, QString("Period is empty"));
    QCOMPARE(webCal.at(0).at(1).value<ApiError>().message, QString("URL is empty"));
    QCOMPARE(webCal.at(1).at(1).value<ApiError>().message, QString("Period is empty"));
    QCOMPARE(weibo.at(0).at(1).toString(), QString("Token is empty"));
    QCOMPARE(m_server.log().size(), before);
}

void tst_TikoraCloud::replyReaders()
{
    UpdateResult result;
    result.fromJson(QJsonObject{{"needUpdate", "true"}, {"app", QJsonObject{{"size", 3000000000.0}, {"md5", "m"}}}});
    QVERIFY(!result.needUpdate);
    QCOMPARE(result.app.size, 0);
    QCOMPARE(result.app.md5, QString("m"));
    QCOMPARE(result.mcu.version, QString());
    QCOMPARE(CloudJson::int64(QJsonObject{{"n", "123"}}, "n"), 123);
    QCOMPARE(CloudJson::int64(QJsonObject{{"n", "abc"}}, "n"), 0);
}

// The clock's firmware answer as it is logged: a download address may carry its token.
void tst_TikoraCloud::updateResultLineMasksSecrets()
{
    UpdateResult result;
    result.fromJson(QJsonObject{{"needUpdate", true},
                                {"version", "1.1"},
                                {"app", QJsonObject{{"version", "1.1"}, {"downloadUrl", "https://cdn.example/a.bin?token=s3cr3t-66"}}},
                                {"mcu", QJsonObject{{"downloadUrl", "https://cdn.example/m.bin?sig=1&access_token=s3cr3t-67"}}}});
    QCOMPARE(result.app.downloadUrl, QString("https://cdn.example/a.bin?token=s3cr3t-66"));
    const LogCapture log("tavelo.tikora");
    result.print();
    const QStringList lines = log.lines();
    // The address's signature is a secret of its own.
    QVERIFY2(!lines.filter(QRegularExpression("^UpdateResult: \\[ .*cdn\\.example/m\\.bin\\?sig=\\*\\*\\*&access_token=\\*\\*\\*")).isEmpty(),
             qPrintable(lines.join('\n')));
    for (const QString& line : lines)
        QVERIFY2(!line.contains("s3cr3t"), qPrintable(line));
}

void tst_TikoraCloud::firmwareCheck()
{
    auto request = std::make_shared<FirmwareCheckRequest>();
    request->deviceSn = kSn;
    request->pid = "WM415";
    request->firmwareVer = "1.0.0";
    request->deckAppVer = kVersion;
    request->lang.clear();
    m_server.script("GET", "/api/tikora/firmware/checkUpdate",
                    R"({"code":200,"data":{"needUpdate":true,"app":{"version":"1.1","md5":"abc","size":10}}})");
    QSignalSpy spy(m_api, &ApiService::updateEventsReceived);
    m_api->fetchFirmwareUpdateEvents(request);
    QTRY_COMPARE_WITH_TIMEOUT(spy.size(), 1, 10000);
    QCOMPARE(spy.at(0).at(0).value<std::shared_ptr<FirmwareCheckRequest>>(), request);
    QVERIFY(spy.at(0).at(1).value<UpdateResult>().needUpdate);
    const QJsonObject entry = m_server.lastEntry("/api/tikora/firmware/checkUpdate");
    QCOMPARE(entry.value("verdict").toString(), QString("ok"));
    QCOMPARE(entry.value("query").toString(), QString("lang&deviceSn=WM415A1B2C3&pid=WM415&ver=1.0.0&software=3.4.16&source=app"));

    QSignalSpy failed(m_api, &ApiService::updateEventsFetchFailed);
    request->pid.clear();
    const int before = m_server.log().size();
    m_api->fetchFirmwareUpdateEvents(request);
    QCOMPARE(failed.size(), 0);
    QCOMPARE(m_server.log().size(), before);
}

void tst_TikoraCloud::cityPackage()
{
    QSignalSpy received(m_api, &ApiService::cityDatabasePackageReceived);
    QSignalSpy finished(m_api, &ApiService::cityDatabaseUpdateFinished);
    m_server.script("GET", "/api/tikora/cities",
                    R"({"code":200,"data":{"version":"1.2.3","fileUrl":"https://cdn.example/c.zip","sha256":")"
                        + QByteArray(64, 'a') + R"("}})");
    m_api->checkCityDatabaseUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 10000);
    QCOMPARE(received.at(0).at(0).value<CityDatabasePackageInfo>().version, QString("1.2.3"));
    QVERIFY(m_server.lastEntry("/api/tikora/cities").value("headers").toObject().value("Token").isUndefined());
    QCOMPARE(m_server.lastEntry("/api/tikora/cities").value("query").toString(), QString("source=app"));

    m_server.script("GET", "/api/tikora/cities", R"({"code":200,"data":{"version":1,"fileUrl":"https://x/c.zip"}})");
    QTest::ignoreMessage(QtWarningMsg, "[ApiService::checkCityDatabaseUpdate] invalid response: Package version must be a string");
    m_api->checkCityDatabaseUpdate();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10000);
    QCOMPARE(finished.at(0).at(0).toBool(), false);
    QCOMPARE(received.size(), 1);

    CityDatabasePackageInfo info;
    QString message;
    QVERIFY(CityDatabasePackageInfo::fromJson(QJsonObject{{"version", "1.2.3"}, {"fileUrl", "https://x/y"}}, &info, &message));
    QVERIFY(!CityDatabasePackageInfo::fromJson(QJsonObject{{"version", "1.2"}}, &info, &message));
    QCOMPARE(message, QString("Invalid city data version: 1.2"));
    QVERIFY(!CityDatabasePackageInfo::fromJson(QJsonObject{{"version", "1.2.3"}, {"fileUrl", "ftp://x/y"}}, &info, &message));
    QCOMPARE(message, QString("Package fileUrl must be an absolute HTTP(S) URL"));
    QVERIFY(!CityDatabasePackageInfo::fromJson(
        QJsonObject{{"version", "1.2.3"}, {"fileUrl", "https://x/y"}, {"sha256", QString(64, 'A')}}, &info, &message));
    QCOMPARE(message, QString("Package sha256 must be 64 lowercase hex characters"));
    QCOMPARE(info.version, QString("1.2.3")); // untouched by the failures: still the earlier value
}

void tst_TikoraCloud::onlyHttpsOrLoopback_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("reason");  // empty: the base is taken
    QTest::newRow("https") << "https://cloud.example/api" << QString();
    QTest::newRow("http, loopback") << "http://127.0.0.1:8/api" << QString();
    QTest::newRow("http, another host") << "http://cloud.example/api" << "plain http to a host that is not loopback";
    QTest::newRow("http, loopback, a user and password")
        << "http://bob:hunter2@127.0.0.1:8/api" << "the address carries a user name or password";
    QTest::newRow("https, a user") << "https://bob@cloud.example/api" << "the address carries a user name or password";
    QTest::newRow("ftp") << "ftp://127.0.0.1/api" << R"(scheme "ftp": https only, or plain http to a loopback host)";
}

// A cloud base from the settings, or set, is https or plain http to a loopback host with no user
// part; one refused is logged with the reason that applies, and without its user part.
void tst_TikoraCloud::onlyHttpsOrLoopback()
{
    QFETCH(QString, base);
    QFETCH(QString, reason);
    const QString shown = QUrl(base).toDisplayString(QUrl::RemoveUserInfo);
    const LogCapture log;
    ApiService api;
    QCOMPARE(api.setBaseUrl(base), reason.isEmpty());
    QCOMPARE(api.baseUrl(), reason.isEmpty() ? base : QString("https://cloud.tavelo.com/api"));
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    store->setValue("Tikora/cdnBaseUrl", base);
    const auto unset = qScopeGuard([&store] { store->remove("Tikora/cdnBaseUrl"); });
    QCOMPARE(TikoraCloud::cdnBaseUrl(), reason.isEmpty() ? base : QString("https://cdn.tavelo.com"));
    const QStringList lines = log.lines();
    const QStringList expected = reason.isEmpty() ? QStringList()
        : QStringList{"[ApiService] refused a cloud base, " + reason + ": " + shown,
                      "[ApiService] ignoring cloud base cdnBaseUrl, " + reason + ": " + shown};
    QCOMPARE(lines.filter("cloud base"), expected);
    for (const QString& line : lines)
        QVERIFY2(!line.contains("hunter2") && !line.contains("bob"), qPrintable(line));
}

void tst_TikoraCloud::noSecretInLogs()
{
    const auto previousFilter = QLoggingCategory::installFilter([](QLoggingCategory* category) {
        category->setEnabled(QtDebugMsg, true);
        category->setEnabled(QtInfoMsg, true);
    });
    g_log.clear();
    const auto previous = qInstallMessageHandler(capture);
    m_server.script("POST", "/api/tikora/caldav/fetchServerEvents", R"({"code":500,"msg":"nope"})", 500);
    CalDavRequest calDav;
    calDav.username = "me";
    calDav.password = "hunter2-secret";
    calDav.serverUrl = "https://dav.example";
    QSignalSpy failed(m_api, &ApiService::calDavEventsFetchFailed);
    m_api->fetchCalDavEvents(calDav, kVersion, kSn);
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
    failed.at(0).at(1).value<ApiError>().print();
    qInstallMessageHandler(previous);
    QLoggingCategory::installFilter(previousFilter);
    // The service got the secret; no log line carries it, nor the signing token.
    QCOMPARE(m_server.lastEntry("/api/tikora/caldav/fetchServerEvents").value("plain").toObject().value("password").toString(),
             QString("hunter2-secret"));
    const QString token = m_server.lastEntry("/api/tikora/caldav/fetchServerEvents").value("headers").toObject().value("Token").toString();
    QVERIFY(!g_log.isEmpty());
    for (const QString& line : std::as_const(g_log)) {
        QVERIFY2(!line.contains("hunter2") && !line.contains(token), qPrintable(line));
    }
}

void tst_TikoraCloud::errorTexts()
{
    Error error;
    QCOMPARE(error.toString(-1), QString::fromUtf8("未知错误码: -1"));
    QVERIFY(!error.toString(500).contains("-1"));
    QCOMPARE(ApiService::buildEncryptionError().toString(), QString::fromUtf8("[Parse|-1] 未知错误码: -1"));
    // What the window shows beside Save: what failed in plain words, never the type, code or
    // the network's own text; a message the service wrote for people is kept.
    const ApiError offline{3, "Host cloud.tavelo.com not found", ApiErrorType::Network};
    QCOMPARE(offline.userText(), QCoreApplication::translate("ApiError", "无法连接 Tavelo 云服务。请检查网络连接后重试。"));
    QVERIFY(!ApiError({5, "garbage at 3", ApiErrorType::Parse}).userText().contains("garbage"));
    QVERIFY(!ApiError({-1, "garbage at 3", ApiErrorType::Parse}).userText().contains("garbage"));
    QCOMPARE(ApiError({40001, "bad key", ApiErrorType::Server}).userText(),
             QCoreApplication::translate("ApiError", "Tavelo 云服务拒绝了请求：%1").arg("bad key"));
    QVERIFY(!ApiError({0, QString(), ApiErrorType::Server}).userText().contains("[Server"));
}

void tst_TikoraCloud::tokenLifetimes()
{
    TokenManager manager;
    QSignalSpy expired(&manager, &TokenManager::tokenExpired);
    QSignalSpy received(&manager, &TokenManager::tokenInfoReceived);
    QVERIFY(!manager.checkToken(QString(), 3600));
    QVERIFY(!manager.contains(QString()));
    QVERIFY(manager.checkToken("a", 3600));
    QVERIFY(manager.isTokenValid("a"));
    QVERIFY(qAbs(manager.remainingSeconds("a") - 3600) <= 1);
    QVERIFY(manager.checkToken("a", 1)); // replaces entry and timer
    QVERIFY(!manager.checkToken("zero", 0));
    QCOMPARE(expired.size(), 1);
    QVERIFY(manager.contains("zero") && !manager.isTokenValid("zero"));
    QCOMPARE(manager.remainingSeconds("zero"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(expired.size(), 2, 10000);
    QCOMPARE(expired.at(1).at(0).toString(), QString("a"));
    QVERIFY(!manager.contains("a"));
    QCOMPARE(manager.remainingSeconds("a"), -1);

    TokenRemoteInfo invalid;
    manager.onWeiboTokenInfoReceived("b", invalid);
    QVERIFY(!manager.contains("b"));
    QCOMPARE(received.size(), 1);

    manager.checkToken("c", 1);
    manager.clear();
    QTest::qWait(1500); // nothing may fire after clear()
    QCOMPARE(expired.size(), 2);
}

void tst_TikoraCloud::thirtyDayToken()
{
    QDateTime now = QDateTime::currentDateTime();
    TokenManager::Clock clock;
    clock.now = [&now] { return now; };
    clock.maxWaitMs = 20; // ask the injected clock often
    TokenManager manager(clock);
    QSignalSpy expired(&manager, &TokenManager::tokenExpired);
    const qint64 thirtyDays = 2592000;
    QVERIFY(manager.checkToken("t", thirtyDays));
    now = now.addSecs(thirtyDays - 1);
    QTest::qWait(200);
    QCOMPARE(expired.size(), 0);
    QCOMPARE(manager.remainingSeconds("t"), 1);
    now = now.addSecs(1);
    QTRY_COMPARE_WITH_TIMEOUT(expired.size(), 1, 10000);
    QTest::qWait(100);
    QCOMPARE(expired.size(), 1);
    QVERIFY(!manager.contains("t"));
}

void tst_TikoraCloud::transferTimeout()
{
    QJsonObject hang{{"hang", 30}};
    m_server.script("POST", "/hang", QByteArray(), 200, "application/json", hang);
    std::optional<ApiError> error;
    QElapsedTimer timer;
    timer.start();
    m_api->post(m_server.base() + "/hang", {}, "{}", [](const QJsonObject&) {}, [&](const ApiError& e) { error = e; });
    QTRY_VERIFY_WITH_TIMEOUT(error.has_value(), 30000);
    // The network layer's timer is coarse: it may fire up to 5 % early.
    QVERIFY2(timer.elapsed() >= ApiService::kTransferTimeoutMs * 9 / 10, qPrintable(error->toString()));
    QCOMPARE(error->type, ApiErrorType::Network);
    QCOMPARE(error->code, int(QNetworkReply::OperationCanceledError));
}

void tst_TikoraCloud::redirectsFollowTheAddressRule_data()
{
    RedirectingService::addRows();
}

// The cloud's address passes the address rule, yet answers with a redirect: a request follows it
// only where the rule allows, and a refused hop is never asked.
void tst_TikoraCloud::redirectsFollowTheAddressRule()
{
    QFETCH(bool, allowed);
    RedirectingService service(allowed, R"({"code":200,"data":{"answered":true}})");
    std::optional<QJsonObject> answer;
    std::optional<ApiError> error;
    m_api->get(service.origin().toString() + "/api/x", [&](const QJsonObject& data) { answer = data; },
               [&](const ApiError& e) { error = e; });
    QTRY_VERIFY_WITH_TIMEOUT(answer || error, 20000);
    QCOMPARE(answer.has_value(), allowed);
    QCOMPARE(service.redirects(), 1);
    QCOMPARE(service.targetConnections(), allowed ? 1 : 0);
}

QTEST_MAIN(tst_TikoraCloud)
#include "tst_tikoracloud.moc"
