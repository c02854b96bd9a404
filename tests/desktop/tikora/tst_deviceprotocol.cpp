/*
 * Runs DeviceProtocolService against simulated clocks on loopback addresses and checks what it
 * puts on the wire, what it reports by callback and by signal, and when it gives a request up.
 * init() puts a new service in m_service and clears the recorded requests before each test
 * function and each data row, while the simulator m_clock is shared by the whole run. A typical
 * test sets the clock's answer, attaches its spies, starts the request and then lets the event
 * loop turn until a report arrives. Tests of log lines swap the process-wide Qt message handler
 * for a while and read what it gathered.
 */
#include "clocksimulator.h"
#include "hostileclock.h"

#include <deviceprotocolservice.h>
#include <translatorresources.h>

#include <QFutureWatcher>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMutex>
#include <QNetworkReply>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <QThreadPool>

namespace {

QStringList g_log;

void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

// QJsonObject keeps its keys sorted, so this gives one text for one set of members, whatever their
// order on the wire: {"type":"tools","index":3} comes out as {"index":3,"type":"tools"}. Expected
// bodies in the data rows have to be written in that form, without spaces between members.
QByteArray compact(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Log lines with the thread that wrote them; parses log from the thread pool.
struct LogLine
{
    QString text;
    // Kept to be compared with another thread's address, not to be called through: a pool thread
    // may have ended by the time a test looks at the line.
    QThread* thread = nullptr;
};
// Guards g_lines, which pool threads append to while the test thread clears or searches it. It is
// not recursive, so code that holds it must not log: the handler would lock it again on the same
// thread and hang.
QMutex g_linesMutex;
QList<LogLine> g_lines;

// Qt calls a message handler on the thread that logs, so the current thread here is the writer's.
// largeAnswerIsParsedOffTheGuiThread() relies on that to tell where an answer was parsed.
void captureWithThread(QtMsgType, const QMessageLogContext&, const QString& message)
{
    const QMutexLocker lock(&g_linesMutex);
    g_lines << LogLine{message, QThread::currentThread()};
}

// Returns copies made under the lock, so a test can go through them at leisure while other threads
// go on logging.
QList<LogLine> linesContaining(const QString& part)
{
    const QMutexLocker lock(&g_linesMutex);
    QList<LogLine> found;
    for (const LogLine& line : std::as_const(g_lines)) {
        if (line.text.contains(part))
            found << line;
    }
    return found;
}

// Captures every log line while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        // The list is emptied and the handler installed under one lock, so a line of the new
        // capture cannot land in the list before the old lines are gone. Tests compare exact
        // numbers of matching lines, which leftovers of an earlier row would spoil.
        const QMutexLocker lock(&g_linesMutex);
        g_lines.clear();
        m_previous = qInstallMessageHandler(captureWithThread);
    }
    // Puts back the handler found at construction, so captures must end in the reverse order of
    // their start. The lines stay in g_lines until the next capture clears them.
    ~LogCapture() { qInstallMessageHandler(m_previous); }

private:
    QtMessageHandler m_previous = nullptr;
};

// An answer of the clock's whose one text field is text.
QByteArray withText(const char* layout, const QString& text)
{
    // The text goes into the JSON as it stands, without escaping: a quote, a backslash or a
    // control character in it would break the answer. The callers pass runs of a single letter.
    // The layout needs one %1 for the text to replace.
    return QString::fromLatin1(layout).arg(text).toUtf8();
}

// The replies of the service in flight, to watch when each finishes.
QList<QNetworkReply*> repliesOf(DeviceProtocolService* service)
{
    // The requests in flight are the service's own children.
    return service->findChildren<QNetworkReply*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data is not a
// test of its own but supplies the rows for its namesake, and init() runs before each of those
// rows, so a row cannot count on service state left by the one before.
class tst_DeviceProtocol : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void withoutHost();
    void postReplyRules_data();
    void postReplyRules();
    void getAcceptsAnyCode();
    void rawGet_data();
    void rawGet();
    void probe_data();
    void probe();
    void probeOfDeadClocks();
    void requestBodies_data();
    void requestBodies();
    void guardsSendNothing();
    void recordsFromReplies();
    void cancelledRequestsStaySilent();
    void noSecretInLogs();
    void silentClockTimesOut();
    void failedSaveIsToldInTheWindowsWords_data();
    void failedSaveIsToldInTheWindowsWords();
    void endlessAnswersStopAtTheCap();
    void redirectsAreNotFollowed();
    void tricklingAnswerEndsAtTheDeadline();
    void wholePictureAboveTheBoundIsRefused_data();
    void wholePictureAboveTheBoundIsRefused();
    void longTextsAreRefused_data();
    void longTextsAreRefused();
    void largeAnswerIsParsedOffTheGuiThread();
    void answersKeepTheirOrder();
    void serviceGoneDuringParse();

private:
    ClockSimulator m_clock;
    // A child of this object, so the last service goes with the test object; the ones before it
    // are deleted in init().
    DeviceProtocolService* m_service = nullptr;
};

void tst_DeviceProtocol::initTestCase()
{
    // Port 0 lets the system choose a free port, so parallel runs don't collide. Tests ask the
    // simulator for the port instead of assuming one.
    QVERIFY(m_clock.listen(QHostAddress("127.0.0.2"), 0));
}

void tst_DeviceProtocol::init()
{
    // The old service goes first, and the replies that are its children go with it, so an answer
    // still under way from the last row cannot report into this one. On the first run the pointer
    // is null and the delete does nothing.
    delete m_service;
    m_service = new DeviceProtocolService(this);
    m_service->setDeviceHost(m_clock.host(), m_clock.port());
    m_clock.clearRequests();
    m_clock.setAllSilent(false);
}

// Without a host the request fails inside the call itself, through both the callback and
// networkError, so no event loop is needed before the checks. The built address keeps port 80
// although that is the default for http, and a service that was told nothing uses 8080.
void tst_DeviceProtocol::withoutHost()
{
    DeviceProtocolService service;
    QSignalSpy network(&service, &DeviceProtocolService::networkError);
    std::optional<DeviceProtocolError> error;
    service.getRequest("/getConfig", "getConfig", {}, [&](const DeviceProtocolError& e) { error = e; });
    QVERIFY(error.has_value()); // before the call returned
    QCOMPARE(error->toString(), QString("[0] Device host not set"));
    QCOMPARE(network.size(), 1);
    QCOMPARE(network.at(0).at(0).toString(), QString("getConfig"));
    service.setDeviceHost("192.168.1.20", 80);
    QCOMPARE(service.buildUrl("/getBase"), QString("http://192.168.1.20:80/getBase"));
    QCOMPARE(DeviceProtocolService().devicePort(), 8080);
}

// A POST counts as taken only if its code is the number 200. JSON has a single number type, so
// 200.0 passes, while the text "200" isn't converted and the error carries code 0. The code also
// picks the signal: 500 goes out as requestError, whereas an answer with code 0 or without a
// usable code goes out as networkError.
void tst_DeviceProtocol::postReplyRules_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("outcome");   // "ok" or the error text
    QTest::addColumn<QString>("transport"); // "", "requestError" or "networkError"
    QTest::newRow("200") << QByteArray(R"({"code":200})") << "ok" << "";
    QTest::newRow("200.0") << QByteArray(R"({"code":200.0})") << "ok" << "";
    QTest::newRow("code as text") << QByteArray(R"({"code":"200"})") << "[0] The clock refused without a message" << "networkError";
    QTest::newRow("refused with a code") << QByteArray(R"({"code":500,"message":"busy"})") << "[500] busy" << "requestError";
    QTest::newRow("code 0") << QByteArray(R"({"code":0,"message":"ok"})") << "[0] ok" << "networkError";
    QTest::newRow("array") << QByteArray("[1,2]") << "[0] Response is not a JSON object" << "networkError";
    // The expected text stops after the prefix because the JSON parser's own wording follows it;
    // the test compares beginnings for that reason.
    QTest::newRow("empty body") << QByteArray() << "[0] JSON parse error: " << "networkError";
}

void tst_DeviceProtocol::postReplyRules()
{
    QFETCH(QByteArray, reply);
    QFETCH(QString, outcome);
    QFETCH(QString, transport);
    m_clock.setAnswer("POST /setConfig", 200, reply);
    QSignalSpy request(m_service, &DeviceProtocolService::requestError);
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    QString result;
    m_service->postRequest("/setConfig", {}, "setConfig", "application/json",
                           [&](const QJsonObject&) { result = "ok"; },
                           [&](const DeviceProtocolError& e) { result = e.toString(); });
    QTRY_VERIFY_WITH_TIMEOUT(!result.isEmpty(), 10000);
    QVERIFY2(result.startsWith(outcome), qPrintable(result));
    // Both signals are counted in every row, so a failure has to show on exactly the one named and
    // a success on neither.
    QCOMPARE(request.size(), transport == "requestError" ? 1 : 0);
    QCOMPARE(network.size(), transport == "networkError" ? 1 : 0);
}

// The counterpart to postReplyRules(): a read doesn't look at the code, so an answer with code 500
// still reaches the success callback, complete.
void tst_DeviceProtocol::getAcceptsAnyCode()
{
    m_clock.setAnswer("GET /getConfig", 200, R"({"code":500,"message":"x"})");
    QJsonObject got;
    m_service->getRequest("/getConfig", "getConfig", [&](const QJsonObject& o) { got = o; }, {});
    QTRY_COMPARE_WITH_TIMEOUT(got.value("code").toInt(), 500, 10000);
}

void tst_DeviceProtocol::rawGet_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome");
    QTest::newRow("gif") << 200 << QByteArray("GIF89a") << "ok gif";
    QTest::newRow("404 with code") << 404 << QByteArray(R"({"code":4,"message":"no file"})") << "[4] no file";
    QTest::newRow("404 not JSON") << 404 << QByteArray("nope") << "[404] HTTP error";
    // Only the code is fixed here. The rest of the message is the transport's description of a
    // connection that closed before the announced length, and that wording isn't this client's.
    QTest::newRow("body cut short") << 200 << QByteArray(4096, 'g') << "[0] ";
    // A picture is taken up to the picture bound and no further, far below the general cap.
    QTest::newRow("picture at its bound") << 200 << QByteArray(DeviceDiyImageInfos::kMaxFileBytes, 'g') << "ok gif";
    // One byte past the bound: 51200 bytes are taken by the row before, 51201 are refused.
    QTest::newRow("picture above its bound") << 200 << QByteArray(DeviceDiyImageInfos::kMaxFileBytes + 1, 'g')
                                             << "[0] Answer larger than 51200 bytes";
    // The expected text leaves out the number, so the row holds whichever bound the refusal names.
    QTest::newRow("body above 20 MiB") << 200 << QByteArray(DeviceProtocolService::kMaxBodyBytes + 1, 'g')
                                       << "[0] Answer larger than";
}

void tst_DeviceProtocol::rawGet()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    ClockSimulator::Answer answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = "image/gif";
    // The row's name decides whether the clock cuts the body, so renaming "body cut short" in the
    // data would quietly turn it into an ordinary, complete answer.
    answer.cut = QByteArray(QTest::currentDataTag()) == "body cut short";
    m_clock.setAnswer("GET /diyFile", answer);
    QSignalSpy received(m_service, &DeviceProtocolService::diyFileReceived);
    QSignalSpy failed(m_service, &DeviceProtocolService::diyFileFailed);
    QSignalSpy request(m_service, &DeviceProtocolService::requestError);
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    m_service->getDiyFile(-3);
    QTRY_VERIFY_WITH_TIMEOUT(received.size() + failed.size() > 0, 10000);
    // A negative index is neither refused nor corrected: it goes into the query as -3 and comes
    // back as -3 in the failure signal.
    QCOMPARE(m_clock.requests("GET /diyFile").value(0).query, QString("index=-3"));
    if (outcome.startsWith("ok")) {
        QCOMPARE(received.at(0).at(1).toByteArray(), body);
        QCOMPARE(received.at(0).at(2).toString(), QString("gif"));
        QCOMPARE(request.size(), 0);
    } else {
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toInt(), -3);
        QVERIFY(failed.at(0).at(1).value<DeviceProtocolError>().toString().startsWith(outcome));
        QVERIFY(received.isEmpty());
        // The operation's own report, then the transport's: a refusal by status, or a failed transfer.
        const bool transferFailed = outcome.startsWith("[0]");
        // A failed transfer, code 0, gives one requestError and one networkError. A refusal by
        // HTTP status gives two requestErrors and no networkError: for "[404] HTTP error" the
        // counts are 2 and 0, for "[0] Answer larger than 51200 bytes" they are 1 and 1.
        QCOMPARE(request.size(), transferFailed ? 1 : 2);
        QCOMPARE(network.size(), transferFailed ? 1 : 0);
    }
}

// Base info may sit under "data", under "result" or at the top level. One known key is enough to
// recognise it, even with an empty value, and a missing devSn reads as empty.
void tst_DeviceProtocol::probe_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("outcome"); // "sn:<devSn>" or the error
    QTest::newRow("data") << 200 << QByteArray(R"({"data":{"devSn":"A1"}})") << "sn:A1";
    QTest::newRow("result") << 200 << QByteArray(R"({"result":{"mac":""}})") << "sn:";
    // "data" is a number here, not an object, so the search goes on to the top level, where mcuVer
    // marks the answer as base info.
    QTest::newRow("top level") << 200 << QByteArray(R"({"data":5,"mcuVer":"1"})") << "sn:";
    QTest::newRow("not base info") << 200 << QByteArray(R"({"name":"x"})") << "Response is not WM415 base info";
    QTest::newRow("plain text") << 200 << QByteArray("hello") << "JSON parse error: ";
    QTest::newRow("HTTP 404") << 404 << QByteArray("{}") << "";
}

// Two probes run at once and each must report, told apart by the id that comes back as the first
// argument. Probe 7 has next to no time; probe 8 has enough for the answer under test.
void tst_DeviceProtocol::probe()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, outcome);
    m_clock.setAnswer("GET /getBase", status, body);
    QSignalSpy ok(m_service, &DeviceProtocolService::serverProbeSucceeded);
    QSignalSpy failed(m_service, &DeviceProtocolService::serverProbeFailed);
    m_service->probeServerReady(7, 0); // 0 counts as 1 ms, not as no time-out
    m_service->probeServerReady(8, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(ok.size() + failed.size() == 2, 10000);
    // A success is looked at first, since probe 7 will normally have failed by its time-out even
    // when the answer is good. When both fail, the last failure is that of probe 8, which had the
    // longer limit.
    const QList<QVariant> answer = ok.isEmpty() ? failed.constLast() : ok.constLast();
    QCOMPARE(answer.at(0).toULongLong(), 8ULL);
    if (outcome.startsWith("sn:")) {
        const auto info = answer.at(1).value<DeviceBaseInfo>();
        QCOMPARE(info.devSn, outcome.mid(3));
        // None of the prepared bodies holds an address, so the one in the record must have been
        // filled in from the host the service was given.
        QCOMPARE(info.ip, m_clock.host());
    } else {
        QVERIFY2(answer.at(1).toString().startsWith(outcome), qPrintable(answer.at(1).toString()));
    }
}

// Two ways to be dead: a closed port, where the connection is refused, and a clock that takes the
// request and says nothing. Both must end in serverProbeFailed. The refused case uses a service of
// its own, so m_service keeps pointing at the simulator.
void tst_DeviceProtocol::probeOfDeadClocks()
{
    DeviceProtocolService refused;
    refused.setDeviceHost("127.0.0.1", ClockSimulator::closedPort());
    QSignalSpy refusedSpy(&refused, &DeviceProtocolService::serverProbeFailed);
    refused.probeServerReady(1, 1000);
    m_clock.setAllSilent(true);
    QSignalSpy hangingSpy(m_service, &DeviceProtocolService::serverProbeFailed);
    QElapsedTimer timer;
    timer.start();
    m_service->probeServerReady(2, 500);
    QTRY_COMPARE_WITH_TIMEOUT(refusedSpy.size(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(hangingSpy.size(), 1, 10000);
    // The limit was 500 ms, and Qt's coarse timers may fire up to 5% early, so the check leaves 50
    // ms of room. The lower limit shows that the silent probe really waited and didn't fail at
    // once for another reason.
    QVERIFY(timer.elapsed() >= 450);
}

// The path column is the simulator's key, method and path together, used both to set the answer
// and to count the requests. The body column holds what compact() yields, with sorted keys, or the
// raw bytes where the body isn't a JSON object.
void tst_DeviceProtocol::requestBodies_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("wifi keeps blanks, no empty password") << "wifi" << QByteArray("POST /setWifiConfig")
                                                          << QByteArray(R"({"ssid":" home "})");
    QTest::newRow("switch app") << "switch" << QByteArray("POST /switchApp") << QByteArray(R"({"index":3,"type":"tools"})");
    // Unlike the Wi-Fi password, which is left out when empty, empty MQTT fields are all sent. The
    // port is text, and the prefix has a default of its own.
    QTest::newRow("mqtt defaults") << "mqtt" << QByteArray("POST /setMqttConfig")
                                   << QByteArray(R"({"ip":"","isHADiscoveryEnabled":false,"isMqtt":false,"mqtt_name":"","mqtt_prefix":"tavelo","mqtt_pwd":"","port":""})");
    QTest::newRow("update") << "update" << QByteArray("POST /update")
                            << QByteArray(R"({"downloadUrl":"https://x/f.bin","md5":"0123456789abcdef0123456789abcdef","size":10})");
    QTest::newRow("order only") << "order" << QByteArray("POST /setDiyImages") << QByteArray(R"({"imageOrder":[2,0,1]})");
    // The second item has no picture: it goes out with just its index and its enable flag, and
    // false is written out instead of being dropped.
    QTest::newRow("upload with enables")
        << "upload" << QByteArray("POST /setDiyImages")
        << QByteArray(R"({"images":[{"base64":"data:image/png;base64,AA==","enable":true,"index":1},{"enable":false,"index":2}]})");
    // Deleting uses the same path as uploading: an entry with nothing but an index stands for a
    // picture to remove, and imageOrder lists those that stay.
    QTest::newRow("delete") << "delete" << QByteArray("POST /setDiyImages") << QByteArray(R"({"imageOrder":[1],"images":[{"index":2}]})");
    QTest::newRow("calendar record keys") << "calendar" << QByteArray("POST /setCalendar")
        << QByteArray(R"({"calendarInfos":{"dingding":{"enable":false,"password":"","server":"","username":""},"feishu":{"enable":false,"password":"","server":"","username":""},"google":{"enable":false,"url":""},"icloud":{"enable":false,"password":"","server":"","username":""},"outlook":{"enable":false,"url":""},"wecom":{"enable":false,"password":"","server":"","username":""}},"calendarOrder":[4]})");
    QTest::newRow("serial as text") << "sn" << QByteArray("POST /setSn") << QByteArray("ABCDEFGHIJKLMNOPQ");
    QTest::newRow("reset is empty") << "reset" << QByteArray("POST /resetConfig") << QByteArray();
}

void tst_DeviceProtocol::requestBodies()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, body);
    m_clock.setAnswer(path, 200, R"({"code":200})");
    if (operation == "wifi")
        m_service->setWifiConfig(DeviceWifiConfig{" home ", QString()});
    else if (operation == "switch")
        m_service->switchApp("tools", 3);
    else if (operation == "mqtt")
        m_service->setMqttConfig(DeviceMqttConfig());
    else if (operation == "update")
        m_service->startUpdate("https://x/f.bin", "0123456789abcdef0123456789abcdef", 10);
    else if (operation == "order")
        m_service->setDiyImages({}, {2, 0, 1});
    else if (operation == "upload")
        m_service->setDiyImages({DeviceDiyImageItem{1, "data:image/png;base64,AA==", true, true},
                                 DeviceDiyImageItem{2, QString(), false, true}});
    else if (operation == "delete")
        m_service->deleteDiyImages({2}, {1});
    else if (operation == "calendar") {
        DeviceCalendarConfig config;
        config.calendarOrder = {4};
        m_service->setCalendar(config);
    } else if (operation == "sn")
        m_service->setSn("ABCDEFGHIJKLMNOPQ");
    else if (operation == "reset")
        m_service->resetConfig();
    // Waits for the request to arrive at the clock, not for the service's result, since the
    // subject is what went over the wire. Exactly one request is expected per operation.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count(path), 1, 10000);
    const QByteArray sent = m_clock.requests(path).at(0).body;
    // Only JSON objects are brought to sorted form. The serial number travels as bare text and the
    // reset has no body, so those are compared byte for byte.
    if (sent.startsWith('{'))
        QCOMPARE(compact(QJsonDocument::fromJson(sent).object()), body); // sorted keys, same members
    else
        QCOMPARE(sent, body);
}

// Each call breaks one rule and must fail without touching the network. The texts are one
// character past their limits: 18 for a serial number of at most 17, 33 for a Wi-Fi name of at
// most 32, 65 for a password of at most 64. A name of blanks alone is refused too, although
// requestBodies() shows that blanks around a name are kept.
void tst_DeviceProtocol::guardsSendNothing()
{
    QSignalSpy sn(m_service, &DeviceProtocolService::snSetResult);
    QSignalSpy wifi(m_service, &DeviceProtocolService::wifiConfigSetResult);
    QSignalSpy diy(m_service, &DeviceProtocolService::diyImagesSetResult);
    QSignalSpy update(m_service, &DeviceProtocolService::updateStarted);
    m_service->setSn(QString());
    m_service->setSn(QString(18, 'A'));
    m_service->setWifiConfig(DeviceWifiConfig{"   ", QString()});
    m_service->setWifiConfig(DeviceWifiConfig{QString(33, 'n'), QString()});
    m_service->setWifiConfig(DeviceWifiConfig{"n", QString(65, 'p')});
    // Two items with picture data in one call are refused, whereas requestBodies() sends one with
    // data next to one without. This is the first of the five results counted in diy; the messages
    // checked below start at the second.
    m_service->setDiyImages({DeviceDiyImageItem{1, "a"}, DeviceDiyImageItem{2, "b"}});
    m_service->setDiyImages({}, {});
    m_service->deleteDiyImages({}, {});
    m_service->setDiyImageEnable(QList<std::pair<int, bool>>(), {});
    m_service->setDiyImageOrder({});
    // The clock installs what it fetches: without a digest and a size nothing is asked of it.
    m_service->startUpdate("https://x/f.bin", QString(), 10);
    m_service->startUpdate("https://x/f.bin", "0123456789abcdef0123456789abcdef", 0);
    // No event loop has run since the calls, so these counts also show that the guards report
    // before they return.
    QCOMPARE(sn.size(), 2);
    QCOMPARE(sn.at(0).at(2).toString(), QString("Invalid SN: length must be 1-17"));
    QCOMPARE(wifi.size(), 3);
    QCOMPARE(wifi.at(0).at(1).toString(), QString("Invalid WiFi config: ssid length must be 1-32, password 0-64"));
    QCOMPARE(diy.size(), 5);
    QCOMPARE(diy.at(1).at(1).toString(), QString("No images or order provided"));
    QCOMPARE(diy.at(2).at(1).toString(), QString("No indices or order provided"));
    QCOMPARE(diy.at(3).at(1).toString(), QString("No items or order provided"));
    QCOMPARE(diy.at(4).at(1).toString(), QString("No order provided"));
    QCOMPARE(update.size(), 2);
    QVERIFY(!update.at(0).at(0).toBool());
    // Lets the event loop turn, so that a request wrongly started above would have time to reach
    // the clock before the count is taken.
    QTest::qWait(100);
    QCOMPARE(m_clock.requests().size(), 0);
}

// Reading a record never fails: a member that is missing or of the wrong type falls back to its
// default, one at a time, and the rest is kept.
void tst_DeviceProtocol::recordsFromReplies()
{
    const DeviceGlobalConfig defaults = DeviceGlobalConfig::fromJson({});
    QCOMPARE(defaults.brightness.level, QString("mid"));
    QCOMPARE(defaults.volume, 3);
    QCOMPARE(defaults.toJson().size(), 11);
    // Brightness as text instead of an object gives the default levels, 5.5 is not a whole number
    // so the volume stays 3, and 0 is not a boolean so showWeek stays true. A nightMode object
    // with only "enable" still gets its default start time.
    const DeviceGlobalConfig odd = DeviceGlobalConfig::fromJson(
        QJsonDocument::fromJson(R"({"brightness":"high","volume":5.5,"showWeek":0,"nightMode":{"enable":true}})").object());
    QCOMPARE(odd.brightness.high, 100);
    QCOMPARE(odd.volume, 3);
    QVERIFY(odd.showWeek);
    QVERIFY(odd.nightMode.enable);
    QCOMPARE(odd.nightMode.startTime, QString("22:00"));
    const DeviceSocialConfig social = DeviceSocialConfig::fromJson(
        QJsonDocument::fromJson(R"({"socialInfos":[1],"xhs":{"uid":"u"},"socialOrder":[3,"x",2.5]})").object());
    QCOMPARE(social.platforms.at(0).uid, QString());
    // An entry that isn't a whole number becomes 0 and is not dropped, so the others keep their
    // positions: [3,"x",2.5] reads as 3, 0, 0.
    QCOMPARE(social.socialOrder, (QList<int>{3, 0, 0}));
    QVERIFY(!DeviceSocialConfig().toJson().contains("socialOrder"));
    const DeviceAlarmItem alarm = DeviceAlarmItem::fromJson(QJsonDocument::fromJson(R"({"repeat":"weekend"})").object());
    QCOMPARE(alarm.repeatDays, (QList<int>{6, 7}));
    const DeviceDiyImageInfos images = DeviceDiyImageInfos::fromJson(
        QJsonDocument::fromJson(R"({"images":[{"index":3},{"index":1,"enable":false}],"imageOrder":[1,"x"]})").object());
    // The answer lists index 3 before index 1, but the record is sorted by index, so the disabled
    // picture 1 comes first, with its flag.
    QCOMPARE(images.images.at(0).index, 1);
    QVERIFY(!images.images.at(0).enable);
    QCOMPARE(images.imageOrder, (QList<int>{1, 0}));
    QCOMPARE(DeviceMqttConfig::fromJson(QJsonDocument::fromJson(R"({"port":1883})").object()).port, QString());
}

void tst_DeviceProtocol::cancelledRequestsStaySilent()
{
    m_clock.setAllSilent(true);
    QSignalSpy probeOk(m_service, &DeviceProtocolService::serverProbeSucceeded);
    QSignalSpy probeFailed(m_service, &DeviceProtocolService::serverProbeFailed);
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    QSignalSpy request(m_service, &DeviceProtocolService::requestError);
    m_service->probeServerReady(1, 5000);
    m_service->getConfig();
    m_service->getSocial();
    // All three requests must have arrived before the cancel, so that it meets requests in flight
    // and not ones that were never sent.
    QTRY_VERIFY_WITH_TIMEOUT(m_clock.requests().size() == 3, 10000);
    m_service->cancelPendingRequests();
    // Far shorter than the probe's 5000 ms, so a probe report within this wait could only come
    // from the cancel itself, not from the time-out.
    QTest::qWait(300);
    QCOMPARE(probeOk.size() + probeFailed.size() + network.size() + request.size(), 0);
}

void tst_DeviceProtocol::noSecretInLogs()
{
    // Debug output is switched on for every category, because the lines that quote request bodies
    // would otherwise perhaps not be written and the search would have nothing to find.
    const auto previousFilter = QLoggingCategory::installFilter([](QLoggingCategory* category) {
        category->setEnabled(QtDebugMsg, true);
    });
    g_log.clear();
    const auto previous = qInstallMessageHandler(capture);
    m_clock.setAnswer("POST /setWifiConfig", 200, R"({"code":200})");
    m_clock.setAnswer("POST /setMqttConfig", 200, R"({"code":200})");
    m_clock.setAnswer("GET /getSocial", 200, R"({"socialInfos":{"weibo":{"uid":"u","token":"tok-secret-1"}}})");
    QSignalSpy done(m_service, &DeviceProtocolService::mqttConfigSetResult);
    QSignalSpy social(m_service, &DeviceProtocolService::socialReceived);
    m_service->setWifiConfig(DeviceWifiConfig{"home", "wifi-secret-2"});
    DeviceMqttConfig mqtt;
    mqtt.mqtt_pwd = "mqtt-secret-3";
    m_service->setMqttConfig(mqtt);
    m_service->getSocial();
    QTRY_VERIFY_WITH_TIMEOUT(done.size() == 1 && social.size() == 1, 10000);
    // Handler and filter go back before the checks: a failed check returns from the function at
    // once, and the list must no longer change while it is searched.
    qInstallMessageHandler(previous);
    QLoggingCategory::installFilter(previousFilter);
    // The clock gets them verbatim; no log line carries them.
    QVERIFY(m_clock.requests("POST /setWifiConfig").at(0).body.contains("wifi-secret-2"));
    QVERIFY(m_clock.requests("POST /setMqttConfig").at(0).body.contains("mqtt-secret-3"));
    QCOMPARE(social.at(0).at(0).value<DeviceSocialConfig>().platforms.at(3).token, QString("tok-secret-1"));
    // Proves that request bodies were logged at all; without this, the loop below would also pass
    // on an empty log. All three test values contain the word "secret", so a single search covers
    // them.
    QVERIFY(g_log.join('\n').contains("postRequest body"));
    for (const QString& line : std::as_const(g_log))
        QVERIFY2(!line.contains("secret"), qPrintable(line));
}

void tst_DeviceProtocol::silentClockTimesOut()
{
    m_clock.setAllSilent(true);
    QSignalSpy config(m_service, &DeviceProtocolService::configSetResult);
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    QElapsedTimer timer;
    timer.start();
    m_service->setConfig(DeviceGlobalConfig());
    QTRY_COMPARE_WITH_TIMEOUT(config.size(), 1, 30000);
    QVERIFY(!config.at(0).at(0).toBool());
    QCOMPARE(network.size(), 1);
    // The lower limit shows that the save failed by running out of time and not by an early error.
    // A tenth is left for timers that fire early.
    QVERIFY(timer.elapsed() >= DeviceProtocolService::kRequestTimeoutMs * 9 / 10); // a coarse timer
}

void tst_DeviceProtocol::failedSaveIsToldInTheWindowsWords_data()
{
    QTest::addColumn<QString>("clock");     // "silent", "500", "not JSON", or the JSON answer of a refusal
    QTest::addColumn<QString>("language");  // of the window
    QTest::addColumn<QString>("told");      // what a save's result gives the window to show
    QTest::newRow("silent, German") << "silent" << "de" << "Keine rechtzeitige Antwort";
    QTest::newRow("HTTP 500, English") << "500" << "en" << "The server answered with an error (HTTP 500)";
    QTest::newRow("not JSON, German") << "not JSON" << "de" << "Die Antwort ist nicht lesbar";
    // Refused with a code and nothing else: the code is what there is to tell.
    QTest::newRow("refused with a code, English") << R"({"code":4001})" << "en" << "The clock refused the request (code 4001)";
    QTest::newRow("refused with a code, German") << R"({"code":4001})" << "de" << "Die Uhr hat die Anfrage abgelehnt (Code 4001)";
    QTest::newRow("refused with a code and why, German")
        << R"({"code":4001,"message":"volume out of range"})" << "de"
        << "Die Uhr hat die Anfrage abgelehnt (Code 4001): volume out of range";
    // The code is text, so it doesn't count as one, as in postReplyRules_data(), and the sentence
    // does without the bracketed number.
    QTest::newRow("refused without a code, German") << R"({"code":"200"})" << "de" << "Die Uhr hat die Anfrage abgelehnt";
}

// A save the clock does not take reports, to the window that shows it, what failed in the
// window's language: neither the door's nor Qt's nor this client's English for the log.
void tst_DeviceProtocol::failedSaveIsToldInTheWindowsWords()
{
    QFETCH(QString, clock);
    QFETCH(QString, language);
    QFETCH(QString, told);
    QTranslator translator;
    QVERIFY(translator.load(":" + translatorResourceFolder() + "/lang_" + language + ".qm"));
    QCoreApplication::installTranslator(&translator);
    // Runs on every way out, including a failed check that returns early, so the next row starts
    // without this row's language.
    auto untranslate = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    // A simulator for this row alone: its silence and its /setConfig answer end with it, and
    // m_clock keeps its state. init() replaces the redirected service before the next row.
    ClockSimulator own;
    QVERIFY(own.listen(QHostAddress("127.0.0.2"), 0));
    m_service->setDeviceHost(own.host(), own.port());
    if (clock == QLatin1String("silent"))
        own.setAllSilent(true);
    else if (clock == QLatin1String("500"))
        own.setAnswer("POST /setConfig", 500, "down", "text/plain");
    else if (clock == QLatin1String("not JSON"))
        own.setAnswer("POST /setConfig", 200, "<html>", "text/html");
    else
        own.setAnswer("POST /setConfig", 200, clock.toUtf8());
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    QSignalSpy request(m_service, &DeviceProtocolService::requestError);
    // Empty until the callback runs, which keeps "not told yet" apart from "told that it failed".
    std::optional<std::pair<bool, QString>> result;
    m_service->setConfig(DeviceGlobalConfig(), [&result](bool ok, const QString& message) { result = {ok, message}; });
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 30000);
    QVERIFY(!result->first);
    QCOMPARE(result->second, told);
    // The log keeps the client's own words, or the clock's.
    QCOMPARE(network.size() + request.size(), 1);
    // The two signals carry their text differently: networkError as a plain string, requestError
    // inside a DeviceProtocolError. The check before this one made sure that exactly one of them
    // was sent.
    const QString logged = request.isEmpty() ? network.at(0).at(1).toString()
                                             : request.at(0).at(1).value<DeviceProtocolError>().message;
    QVERIFY(logged != told);
}

// Three endless answers at once while the GUI thread is busy for a while: the network thread
// stops reading at the cap, so the clock can push little more than the cap per answer and each
// request fails with the cap's own error.
void tst_DeviceProtocol::endlessAnswersStopAtTheCap()
{
    HostileClock clock(HostileClock::Endless);
    m_service->setDeviceHost(clock.host(), clock.port());
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    m_service->getConfig();
    m_service->getSocial();
    m_service->getDiyFile(1);
    QTRY_COMPARE_WITH_TIMEOUT(clock.requests(), 3, 10000);
    // Blocks this thread outright. QTest::qWait() would let events through, and then the GUI
    // thread would not be busy while the clock goes on sending.
    QThread::msleep(2000);
    // The picture read has a lower bound than the two other reads, so only the common beginning of
    // the messages is compared.
    QTRY_COMPARE_WITH_TIMEOUT(network.size(), 3, 60000);
    for (const QList<QVariant>& error : std::as_const(network))
        QVERIFY2(error.at(1).toString().startsWith("Answer larger than"), qPrintable(error.at(1).toString()));
    // Per answer: the cap in the reply, at most as much again inside the network layer, and
    // what the sockets of both ends hold.
    const qint64 bound = 3 * (2 * DeviceProtocolService::kMaxBodyBytes + (qint64(16) << 20));
    qInfo("the endless clock sent %lld bytes for three answers", clock.sent());
    QVERIFY2(clock.sent() < bound, qPrintable(QString::number(clock.sent())));
}

// A clock that redirects to another host: nothing of the reads, the Wi-Fi password, the tokens or
// a posted body reaches it, and every operation fails as a refused redirect.
void tst_DeviceProtocol::redirectsAreNotFollowed()
{
    ClockSimulator elsewhere;
    QVERIFY(elsewhere.listen(QHostAddress("127.0.0.60"), 0));
    // Answers every request with success, so a redirect that was followed would show twice: as a
    // request recorded here and as an operation that doesn't fail.
    elsewhere.setDefaultAnswer({200, "application/json", R"({"code":200})"});
    HostileClock clock(HostileClock::Redirect,
                       "http://127.0.0.60:" + QByteArray::number(elsewhere.port()) + "/getConfig");
    m_service->setDeviceHost(clock.host(), clock.port());
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    QSignalSpy config(m_service, &DeviceProtocolService::configReceived);
    QSignalSpy file(m_service, &DeviceProtocolService::diyFileReceived);
    m_service->getSocial();
    m_service->getConfig();
    m_service->getDiyFile(0);
    m_service->setBluetooth(true);
    DeviceWifiConfig wifi;
    wifi.ssid = "Home";
    wifi.password = "wifi-secret-1";
    m_service->setWifiConfig(wifi);
    m_service->setSocial(QJsonObject{{"token", "tok-secret-2"}});
    // Six operations were started, three reads and three writes, and each must report once. The
    // clock's own count below shows that none was sent again after the refusal.
    QVERIFY(QTest::qWaitFor([&] { return network.size() == 6; }, 20000));
    for (const QList<QVariant>& error : std::as_const(network))
        QCOMPARE(error.at(1).toString(), QString("Redirect to another host not followed"));
    QCOMPARE(clock.requests(), 6);
    QVERIFY(config.isEmpty());
    QVERIFY(file.isEmpty());
    // Gives a late connection time to arrive before the other host's record is checked for being
    // empty.
    QTest::qWait(300);
    QCOMPARE(elsewhere.requests().size(), 0);
}

// One byte every second keeps the stall rule quiet; the request's deadline ends it.
void tst_DeviceProtocol::tricklingAnswerEndsAtTheDeadline()
{
    HostileClock clock(HostileClock::Trickle, {}, 1000);
    m_service->setDeviceHost(clock.host(), clock.port());
    QSignalSpy request(m_service, &DeviceProtocolService::requestError);
    QSignalSpy network(m_service, &DeviceProtocolService::networkError);
    QElapsedTimer timer;
    timer.start();
    m_service->getConfig();
    QTRY_COMPARE_WITH_TIMEOUT(network.size(), 1, DeviceProtocolService::kRequestDeadlineMs * 3);
    QCOMPARE(network.at(0).at(1).toString(),
             QString("No whole answer within %1 ms").arg(DeviceProtocolService::kRequestDeadlineMs));
    // A read that fails in transfer reports on both signals, once each, as in rawGet().
    QCOMPARE(request.size(), 1);
    QVERIFY(timer.elapsed() >= DeviceProtocolService::kRequestDeadlineMs * 9 / 10);
    // At least ten bytes left the clock, so the answer was moving the whole time and the end came
    // from the deadline, not from silence.
    QVERIFY(clock.sent() >= 10);
}

// A picture above the bound that arrives whole, headers and all, in one write and without a length:
// no size check runs before the reply has finished, and the finished reply is still refused. The
// same picture compressed, though the answer was asked for as it is, is refused as such: its
// bytes are not the picture.
void tst_DeviceProtocol::wholePictureAboveTheBoundIsRefused_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("error");
    QTest::newRow("plain") << QByteArray() << "Answer larger than 51200 bytes";
    QTest::newRow("deflate") << QByteArray("deflate") << "Answer in an encoding not asked for (deflate)";
}

void tst_DeviceProtocol::wholePictureAboveTheBoundIsRefused()
{
    const QByteArray picture(DeviceDiyImageInfos::kMaxFileBytes + 1, 'g');
    QFETCH(QByteArray, encoding);
    // Without a Content-Length, the body ends where the connection closes, so the client cannot
    // know the size from the headers.
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: image/gif\r\nConnection: close\r\n";
    QByteArray body = picture;
    if (!encoding.isEmpty()) {
        head += "Content-Encoding: " + encoding + "\r\n";
        // qCompress() puts four bytes with the uncompressed length before the zlib stream. HTTP's
        // "deflate" is the bare zlib stream, so they are cut off. A run of one letter shrinks far
        // below the bound, so it is the encoding and not the size that gets this row refused.
        body = qCompress(picture).mid(4);
    }
    HostileClock clock(HostileClock::Whole, head + "\r\n" + body);
    m_service->setDeviceHost(clock.host(), clock.port());
    QSignalSpy received(m_service, &DeviceProtocolService::diyFileReceived);
    QSignalSpy failed(m_service, &DeviceProtocolService::diyFileFailed);
    m_service->getDiyFile(2);
    QTRY_COMPARE_WITH_TIMEOUT(received.size() + failed.size(), 1, 10000);
    QCOMPARE(received.size(), 0);
    QFETCH(QString, error);
    QCOMPARE(failed.at(0).at(1).value<DeviceProtocolError>().message, error);
}

// Most fields come in at one past their bound, and several have a second row exactly at it: 4097
// characters of time zone are refused and read as the default "UTC+8", 4096 are kept as sent. In
// the rows with bound 0 refusedAs isn't used.
void tst_DeviceProtocol::longTextsAreRefused_data()
{
    // The answer has %1 where the long text goes; "beside" is a field of the same answer. Each row
    // says whether its text is refused, and by which bound.
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("bound");         // the bound of the refusal's log line, 0 when kept
    QTest::addColumn<QString>("refusedAs"); // what the field reads as when refused
    QTest::addColumn<QString>("beside");
    QTest::newRow("time zone") << QByteArray("GET /getConfig") << R"({"timezone":"%1","volume":5})" << "timezone"
                               << 4097 << 4096 << "UTC+8" << "5";
    QTest::newRow("time zone at the bound") << QByteArray("GET /getConfig") << R"({"timezone":"%1","volume":5})"
                                            << "timezone" << 4096 << 0 << "" << "5";
    // The log line names the innermost field alone, "customPosix", not the object around it.
    QTest::newRow("time zone rule") << QByteArray("GET /getConfig")
                                    << R"({"timezoneEx":{"location":"Asia/Shanghai","customPosix":"%1"},"volume":5})"
                                    << "customPosix" << 4097 << 4096 << "" << "Asia/Shanghai";
    QTest::newRow("weather city") << QByteArray("GET /getToolsConfig")
                                  << R"({"toolsInfos":{"weather":{"city":"%1","lat":"31.2"}}})" << "city" << 4097
                                  << 4096 << "" << "31.2";
    QTest::newRow("user id") << QByteArray("GET /getSocial")
                             << R"({"socialInfos":{"weibo":{"uid":"%1","token":"t1","enable":true}}})" << "uid"
                             << 4097 << 4096 << "" << "t1";
    QTest::newRow("calendar server") << QByteArray("GET /getCalendar")
                                     << R"({"calendarInfos":{"feishu":{"server":"%1","username":"u1"}}})" << "server"
                                     << 4097 << 4096 << "" << "u1";
    QTest::newRow("MQTT user") << QByteArray("GET /getMqttConfig") << R"({"mqtt_name":"%1","ip":"broker"})"
                               << "mqtt_name" << 4097 << 4096 << "" << "broker";
    // The clock takes a serial number of at most 17 characters and a Wi-Fi name of at most 32; a
    // MAC address with its colons has 17, an MD5 digest 32 hexadecimal digits.
    QTest::newRow("serial number") << QByteArray("GET /getBase") << R"({"devSn":"%1","mac":"AA:BB"})" << "devSn"
                                   << 18 << 17 << "" << "AA:BB";
    QTest::newRow("serial number at the bound") << QByteArray("GET /getBase") << R"({"devSn":"%1","mac":"AA:BB"})"
                                                << "devSn" << 17 << 0 << "" << "AA:BB";
    QTest::newRow("Wi-Fi name") << QByteArray("GET /getBase") << R"({"ssid":"%1","mac":"AA:BB"})" << "ssid" << 33
                                << 32 << "" << "AA:BB";
    QTest::newRow("Wi-Fi name at the bound") << QByteArray("GET /getBase") << R"({"ssid":"%1","mac":"AA:BB"})"
                                             << "ssid" << 32 << 0 << "" << "AA:BB";
    QTest::newRow("MAC address") << QByteArray("GET /getBase") << R"({"mac":"%1","devSn":"S1"})" << "mac" << 18 << 17
                                 << "" << "S1";
    QTest::newRow("MAC address at the bound") << QByteArray("GET /getBase") << R"({"mac":"%1","devSn":"S1"})"
                                              << "mac" << 17 << 0 << "" << "S1";
    QTest::newRow("firmware digest") << QByteArray("GET /checkUpdate") << R"({"md5":"%1","ver":"2.0"})" << "md5" << 33
                                     << 32 << "" << "2.0";
    QTest::newRow("firmware digest at the bound") << QByteArray("GET /checkUpdate") << R"({"md5":"%1","ver":"2.0"})"
                                                  << "md5" << 32 << 0 << "" << "2.0";
    // A message is shown to the user: a longer one gives way to the operation's own.
    QTest::newRow("message of a save") << QByteArray("POST /setConfig") << R"({"code":200,"message":"%1"})"
                                       << "message" << 4097 << 4096 << "Settings saved successfully" << "true";
}

// Each text field an answer carries is held to what the clock keeps: a longer one is refused with
// a log line naming the field and its length, never the text, and reads as missing, while the rest
// of the answer is taken.
void tst_DeviceProtocol::longTextsAreRefused()
{
    QFETCH(QByteArray, path);
    QFETCH(QString, layout);
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(int, bound);
    QFETCH(QString, refusedAs);
    QFETCH(QString, beside);
    const QString text(length, QLatin1Char('z'));
    const bool refused = bound > 0;
    m_clock.setAnswer(path, 200, withText(layout.toLatin1().constData(), text));
    // Filled by the handler or callback of the row's operation; each pair is the long field first
    // and its neighbour second, which lets the checks at the end serve all the rows.
    std::optional<std::pair<QString, QString>> got; // the field, the one beside it
    LogCapture log;
    if (path == "GET /getConfig") {
        connect(m_service, &DeviceProtocolService::configReceived, this, [&](const DeviceGlobalConfig& config) {
            got = field == "timezone" ? std::pair(config.timezone, QString::number(config.volume))
                                      : std::pair(config.timezoneEx.customPosix, config.timezoneEx.location);
        });
        m_service->getConfig();
    } else if (path == "GET /getToolsConfig") {
        connect(m_service, &DeviceProtocolService::toolsConfigReceived, this,
                [&](const DeviceToolsConfig& tools) { got = std::pair(tools.weatherCity, tools.weatherLat); });
        m_service->getToolsConfig();
    } else if (path == "GET /getSocial") {
        connect(m_service, &DeviceProtocolService::socialReceived, this, [&](const DeviceSocialConfig& social) {
            // A failed check in a lambda leaves only the lambda. The row is marked as failed all
            // the same, and got stays empty, so the wait below runs out as well.
            QVERIFY(social.platforms.at(3).enable);
            got = std::pair(social.platforms.at(3).uid, social.platforms.at(3).token);
        });
        m_service->getSocial();
    } else if (path == "GET /getCalendar") {
        connect(m_service, &DeviceProtocolService::calendarReceived, this, [&](const DeviceCalendarConfig& calendar) {
            got = std::pair(calendar.calDav.at(0).server, calendar.calDav.at(0).username);
        });
        m_service->getCalendar();
    } else if (path == "GET /getMqttConfig") {
        connect(m_service, &DeviceProtocolService::mqttConfigReceived, this,
                [&](const DeviceMqttConfig& mqtt) { got = std::pair(mqtt.mqtt_name, mqtt.ip); });
        m_service->getMqttConfig();
    } else if (path == "GET /getBase") {
        connect(m_service, &DeviceProtocolService::baseInfoReceived, this, [&](const DeviceBaseInfo& info) {
            // Three fields share this path. The neighbour is the MAC address, except when the MAC
            // address is itself the long field; then it is the serial number.
            got = field == "mac" ? std::pair(info.mac, info.devSn)
                                 : std::pair(field == "ssid" ? info.ssid : info.devSn, info.mac);
        });
        m_service->getBaseInfo();
    } else if (path == "GET /checkUpdate") {
        connect(m_service, &DeviceProtocolService::firmwareUpdateInfoReceived, this,
                [&](const DeviceFirmwareInfo& info) { got = std::pair(info.md5, info.ver); });
        m_service->checkUpdate();
    } else {
        m_service->setConfig(DeviceGlobalConfig(), [&](bool ok, const QString& message) {
            got = std::pair(message, ok ? QString("true") : QString("false"));
        });
    }
    QTRY_VERIFY_WITH_TIMEOUT(got.has_value(), 10000);
    QCOMPARE(got->second, beside);
    QCOMPARE(got->first, refused ? refusedAs : text);
    const QList<LogLine> refusals = linesContaining("characters refused");
    QCOMPARE(refusals.size(), refused ? 1 : 0);
    if (refused) {
        // The whole line is compared, so the refused text cannot be hidden in it. For the MAC
        // address row it reads "field mac of 18 characters refused, at most 17".
        QCOMPARE(refusals.at(0).text, QString("DeviceProtocolService: field %1 of %2 characters refused, at most %3")
                                          .arg(field)
                                          .arg(length)
                                          .arg(bound));
    }
}

// An answer of 18 MiB, within the answer cap: its parse and its record are made on the thread
// pool, not on the GUI thread, and the record comes without the long text.
void tst_DeviceProtocol::largeAnswerIsParsedOffTheGuiThread()
{
    // 18 * 1048576 = 18874368 characters, one byte each in UTF-8. With the few bytes around them
    // the answer stays under the cap of 20971520, so it is the field that is refused and not the
    // answer.
    const QString city(18 << 20, QLatin1Char('c'));
    m_clock.setAnswer("GET /getToolsConfig", 200,
                      withText(R"({"toolsInfos":{"weather":{"city":"%1","lat":"31.2","enable":false}}})", city));
    QSignalSpy tools(m_service, &DeviceProtocolService::toolsConfigReceived);
    LogCapture log;
    m_service->getToolsConfig();
    QTRY_COMPARE_WITH_TIMEOUT(tools.size(), 1, 60000);
    const auto record = tools.at(0).at(0).value<DeviceToolsConfig>();
    QCOMPARE(record.weatherCity, QString());
    QCOMPARE(record.weatherLat, QString("31.2"));
    QVERIFY(!record.weatherEnable);
    const QList<LogLine> refusals = linesContaining("field city of 18874368 characters refused");
    QCOMPARE(refusals.size(), 1);
    // The refusal is logged while the record is made, so the thread of that line is the thread
    // that did the work.
    QVERIFY(refusals.at(0).thread != QCoreApplication::instance()->thread());
}

// A large answer that finished first is handed over first, though a small answer that finished
// while it was parsed was ready long before.
void tst_DeviceProtocol::answersKeepTheirOrder()
{
    m_clock.setAnswer("GET /getToolsConfig", 200,
                      withText(R"({"toolsInfos":{"weather":{"city":"%1"}}})", QString(18 << 20, QLatin1Char('c'))));
    m_clock.setAnswer("GET /getConfig", 200, R"({"volume":5})");
    QStringList finished;
    QStringList delivered;
    connect(m_service, &DeviceProtocolService::toolsConfigReceived, this, [&] { delivered << "tools"; });
    connect(m_service, &DeviceProtocolService::configReceived, this, [&] { delivered << "config"; });
    LogCapture log;
    m_service->getToolsConfig();
    // The reply already exists when getToolsConfig() returns, so its finished signal can be
    // connected before the event loop delivers anything.
    const QList<QNetworkReply*> large = repliesOf(m_service);
    QCOMPARE(large.size(), 1);
    // Once the large answer is whole, the small one is asked for.
    connect(large.first(), &QNetworkReply::finished, this, [&] {
        // Asking for the small answer only now makes the order certain: the large one has
        // finished, and its long parse overlaps the small request.
        finished << "tools";
        m_service->getConfig();
        for (QNetworkReply* reply : repliesOf(m_service)) {
            // The finished large reply may still be a child of the service at this point, so the
            // new one is picked by its path.
            if (reply->url().path() == "/getConfig")
                connect(reply, &QNetworkReply::finished, this, [&] { finished << "config"; });
        }
    });
    QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 2, 60000);
    // First makes sure the small answer did finish second; otherwise the comparison of the
    // deliveries would say nothing about order being kept.
    QCOMPARE(finished, (QStringList{"tools", "config"}));
    QCOMPARE(delivered, finished);
}

// The service goes while a large answer of its is parsed: the parse ends unheard, and what waits
// for it goes with the service.
void tst_DeviceProtocol::serviceGoneDuringParse()
{
    m_clock.setAnswer("GET /getToolsConfig", 200,
                      withText(R"({"toolsInfos":{"weather":{"city":"%1"}}})", QString(18 << 20, QLatin1Char('c'))));
    // Has no parent, so the test decides when it goes, and the QPointer turns null at that moment.
    QPointer<DeviceProtocolService> service = new DeviceProtocolService;
    service->setDeviceHost(m_clock.host(), m_clock.port());
    int heard = 0;
    connect(service, &DeviceProtocolService::toolsConfigReceived, this, [&] { ++heard; });
    connect(service, &DeviceProtocolService::networkError, this, [&] { ++heard; });
    LogCapture log;
    service->getToolsConfig();
    QNetworkReply* reply = repliesOf(service).value(0);
    QVERIFY(reply);
    // The service's own handler, connected first, has handed the answer to the parse: the service
    // holds what waits for it.
    QPointer<QFutureWatcherBase> parse;
    bool held = false;
    connect(reply, &QNetworkReply::finished, this, [&] {
        // Looks for the watcher of the running parse among the service's children. Finding it
        // shows that the service goes in the middle of the work and not before or after it.
        parse = service->findChild<QFutureWatcherBase*>();
        held = !parse.isNull();
        // Not a plain delete: this runs inside a signal of the reply, which is a child of the
        // service, and deleting the service here would destroy the sender during its own call.
        service->deleteLater();
    });
    QTRY_VERIFY_WITH_TIMEOUT(service.isNull(), 60000);
    QVERIFY(held);
    QVERIFY(parse.isNull());
    // The parse runs on after the service has gone. Waiting for the pool and then delivering
    // posted events gives a late result every chance to be heard before the count is checked.
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(linesContaining("field city of").size(), 1); // the parse did run
    QCOMPARE(heard, 0);
}

QTEST_MAIN(tst_DeviceProtocol)
#include "tst_deviceprotocol.moc"
