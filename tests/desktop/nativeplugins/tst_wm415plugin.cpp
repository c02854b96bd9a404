#include <clocksimulator.h>
#include <tavelodeckplugin.h>
#include <wm415actionparam.h>
#include <wm415client.h>
#include <wm415plugin.h>

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace Wm415_Space;

namespace {

const QString kClockIp = QStringLiteral("127.0.0.21");

QJsonObject json(const QByteArray& text)
{
    return QJsonDocument::fromJson(text).object();
}

PluginKeyEventRequest press(const QString& uuid, const QString& actionid, const QJsonObject& param,
                            DeckKeyType type = KEY_TYPE_KEY, DeckKeyStatus status = KEY_STATUS_PRESSED)
{
    PluginKeyEventRequest request;
    request.ref = PluginActionRef{uuid, actionid, QStringLiteral("0_1"), QString()};
    request.param = param;
    request.event = DeckKeyEvent{type, status, false};
    return request;
}

QJsonObject clockParam(int value, quint16 port = 80)
{
    QJsonObject param{{"ip", kClockIp}, {"value", value}, {"devSn", "SN1"}};
    if (port != 80)
        param.insert(QStringLiteral("port"), port);
    return param;
}

// A peer that is not a well-behaved clock: once a request has arrived it answers without end, a
// byte at a time, or with a redirect, and counts the connections it was given.
class HostilePeer : public QObject
{
public:
    enum Mode { Endless, Trickle, Redirect, Count };
    HostilePeer(Mode mode, const QByteArray& location = {}, const QHostAddress& address = QHostAddress::LocalHost)
        : m_mode(mode)
        , m_location(location)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                ++m_connections;
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    if (!socket->property("answered").toBool()) {
                        socket->setProperty("answered", true);
                        answer(socket);
                    }
                });
            }
        });
        m_server.listen(address);
    }
    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }
    qint64 sent() const { return m_sent; }
    // Far more than the client's deadline lets through without the cap.
    static constexpr qint64 kEndlessLimit = qint64(4) << 30;

private:
    void answer(QTcpSocket* socket)
    {
        switch (m_mode) {
        case Endless:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"code\":200,\"pad\":\"");
            connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 written) {
                m_sent += written;
                if (socket->bytesToWrite() < (1 << 16) && m_sent < kEndlessLimit)
                    socket->write(QByteArray(1 << 16, 'x'));
            });
            break;
        case Trickle: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 1000\r\n\r\n{");
            auto* timer = new QTimer(socket);
            connect(timer, &QTimer::timeout, socket, [socket] { socket->write(" "); });
            timer->start(200);
            break;
        }
        case Redirect:
            socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + m_location
                          + "\r\nContent-Length: 0\r\n\r\n");
            break;
        case Count:
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 12\r\n\r\n{\"code\":200}");
            break;
        }
    }

    QTcpServer m_server;
    Mode m_mode;
    QByteArray m_location;
    int m_connections = 0;
    qint64 m_sent = 0;
};

}  // namespace

// The desk-clock key actions: parameters, the HTTP commands a clock receives, and what the key
// shows afterwards; the clock is a loopback simulator on port 80.
class tst_Wm415Plugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void parameters_data();
    void parameters();
    void commandsOnTheWire_data();
    void commandsOnTheWire();
    void clockReplies_data();
    void clockReplies();
    void rejectedArgumentsSendNothing();
    void silentAndRefusedClocks();
    void hostileAnswersEndInTime();
    void pressShowsImageOrFailure();
    void eventsThatSendNothing();
    void trackingRules();
    void panelEditsAreNormalised();
    void factoryMakesThePlugin();

private:
    ClockSimulator m_clock;
};

void tst_Wm415Plugin::initTestCase()
{
    QVERIFY(m_clock.listen(QHostAddress(kClockIp), 80));
    m_clock.setAnswer("POST /keyEvent", 200, R"({"code":200,"message":"ok"})");
    m_clock.setAnswer("POST /setConfig", 200, R"({"code":200})");
}

void tst_Wm415Plugin::parameters_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("actionId");
    QTest::addColumn<QByteArray>("normalised");
    QTest::addColumn<int>("type");
    QTest::newRow("brightness clamped") << QByteArray(R"({"value":7})") << WM415_BRIGHTNESS
                                        << QByteArray(R"({"port":80,"value":2})") << int(Brightness);
    QTest::newRow("app control negative") << QByteArray(R"({"value":-3})") << WM415_APPCONTROL
                                          << QByteArray(R"({"port":80,"value":0})") << int(AppControl);
    QTest::newRow("port 0") << QByteArray(R"({"port":0})") << WM415_APPCONTROL << QByteArray(R"({"port":80,"value":0})")
                            << int(AppControl);
    QTest::newRow("port 70000") << QByteArray(R"({"port":70000})") << WM415_APPCONTROL
                                << QByteArray(R"({"port":80,"value":0})") << int(AppControl);
    QTest::newRow("port as text") << QByteArray(R"({"port":"8080"})") << WM415_APPCONTROL
                                  << QByteArray(R"({"port":80,"value":0})") << int(AppControl);
    QTest::newRow("port 8080") << QByteArray(R"({"port":8080,"value":5})") << WM415_APPCONTROL
                               << QByteArray(R"({"port":8080,"value":5})") << int(AppControl);
    QTest::newRow("unknown id reads as app control")
        << QByteArray(R"({"value":9,"ip":"10.0.0.5","name":"","mac":7})") << QStringLiteral("com.tavelo.tavelodeck.wm415.x")
        << QByteArray(R"({"ip":"10.0.0.5","port":80,"value":5})") << int(AppControl);
}

void tst_Wm415Plugin::parameters()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, actionId);
    QFETCH(QByteArray, normalised);
    const Wm415ActionParam param = Wm415ActionParam::fromJson(json(input), actionId);
    QCOMPARE(QJsonDocument(param.toJson()).toJson(QJsonDocument::Compact), normalised);
    QTEST(int(param.pluginType), "type");
    QVERIFY(!uuidTypeMap().contains(QStringLiteral("com.tavelo.tavelodeck.wm415.x")));
}

void tst_Wm415Plugin::commandsOnTheWire_data()
{
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("image");
    const QString b = WM415_BRIGHTNESS;
    const QString a = WM415_APPCONTROL;
    QTest::newRow("high") << b << 0 << "/setConfig" << QByteArray(R"({"brightness":{"level":"high"}})")
                          << "images/key/brightness-high.png";
    QTest::newRow("mid") << b << 1 << "/setConfig" << QByteArray(R"({"brightness":{"level":"mid"}})")
                         << "images/key/brightness-medium.png";
    QTest::newRow("low") << b << 2 << "/setConfig" << QByteArray(R"({"brightness":{"level":"low"}})")
                         << "images/key/brightness-low.png";
    QTest::newRow("7 is low") << b << 7 << "/setConfig" << QByteArray(R"({"brightness":{"level":"low"}})")
                              << "images/key/brightness-low.png";
    QTest::newRow("ccw") << a << 0 << "/keyEvent" << QByteArray(R"({"event":"ccw","key":"knob","source":"pc"})")
                         << "images/key/appcontrol-prev.png";
    QTest::newRow("-3 is ccw") << a << -3 << "/keyEvent" << QByteArray(R"({"event":"ccw","key":"knob","source":"pc"})")
                               << "images/key/appcontrol-prev.png";
    QTest::newRow("cw") << a << 1 << "/keyEvent" << QByteArray(R"({"event":"cw","key":"knob","source":"pc"})")
                        << "images/key/appcontrol-next.png";
    QTest::newRow("left") << a << 2 << "/keyEvent"
                          << QByteArray(R"({"event":"shortPress","key":"left","source":"pc"})")
                          << "images/key/appcontrol-voldown.png";
    QTest::newRow("right") << a << 3 << "/keyEvent"
                           << QByteArray(R"({"event":"shortPress","key":"right","source":"pc"})")
                           << "images/key/appcontrol-volup.png";
    QTest::newRow("middle") << a << 4 << "/keyEvent"
                            << QByteArray(R"({"event":"shortPress","key":"middle","source":"pc"})")
                            << "images/key/appcontrol-busy.png";
    QTest::newRow("knob") << a << 5 << "/keyEvent"
                          << QByteArray(R"({"event":"shortPress","key":"knob","source":"pc"})")
                          << "images/key/appcontrol-enter.png";
}

void tst_Wm415Plugin::commandsOnTheWire()
{
    QFETCH(QString, uuid);
    QFETCH(int, value);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QString, image);
    m_clock.clearRequests();
    Wm415Plugin plugin;
    QSignalSpy icons(&plugin, &DeclareInterface::runtimeIconUpdated);
    QSignalSpy unavailable(&plugin, &DeclareInterface::unavailableUpdated);
    const QJsonObject param = clockParam(value);
    // Placed with another value first, so the image after the press is the press's doing.
    const int other = Wm415ActionParam::fromJson(param, uuid).value == 0 ? 1 : 0;
    plugin.addAction(PluginActionPayload{PluginActionRef{uuid, "a1", "0_1", QString()}, QJsonObject{{"value", other}}, {}});
    plugin.updateParam(PluginActionPayload{PluginActionRef{uuid, "a1", "0_1", QString()}, param, {}});
    QCOMPARE(icons.size(), 2);
    QCOMPARE(icons.last().first().value<PluginRuntimeIconUpdate>().icons.toObject().value("path").toString(), image);
    icons.clear();
    plugin.keyEvent(press(uuid, QStringLiteral("a1"), param));
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.requests().size(), 1, 10000);
    const ClockSimulator::Request request = m_clock.requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.path, path);
    QCOMPARE(request.body, body);
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));
    // The key shows the value's image from the new parameters on; the success keeps it.
    QCOMPARE(icons.size(), 0);
    QVERIFY(unavailable.isEmpty());
    plugin.setActive(PluginActiveRequest{PluginActionRef{uuid, "a1", "0_1", QString()}, param, true});
    QCOMPARE(m_clock.requests().size(), 1);
}

void tst_Wm415Plugin::clockReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");
    QTest::newRow("array") << QByteArray("[]") << -1 << "Response is not a JSON object";
    QTest::newRow("code 200") << QByteArray(R"({"code":200})") << 200 << "successed";
    // A refusal is worded as the module words one (no translator: the source words), with the
    // clock's code.
    QTest::newRow("code 500") << QByteArray(R"({"code":500,"message":"busy"})") << 500 << "时钟拒绝了请求(代码 500):busy";
    QTest::newRow("code 4001 alone") << QByteArray(R"({"code":4001})") << 4001 << "时钟拒绝了请求(代码 4001)";
    // Not a clock's answer: neither success nor the clock's own code.
    QTest::newRow("code as text") << QByteArray(R"({"code":"200"})") << -1 << "时钟拒绝了请求";
    QTest::newRow("no code") << QByteArray("{}") << -1 << "时钟拒绝了请求";
    QTest::newRow("no code, a message") << QByteArray(R"({"message":"busy"})") << -1 << "时钟拒绝了请求:busy";
}

void tst_Wm415Plugin::clockReplies()
{
    QFETCH(QByteArray, reply);
    ClientProtocolResult result;
    QJsonObject object;
    const bool ok = Wm415Client::parseResponse(reply, result, object, true);
    QTEST(result.code, "code");
    QTEST(result.message, "message");
    QCOMPARE(ok, result.code == 200);

    QVERIFY(!Wm415Client::parseResponse(QByteArray(), result, object, true));
    QCOMPARE(result.code, -1);
    QVERIFY(result.message.startsWith(QStringLiteral("JSON parse error: ")));
}

void tst_Wm415Plugin::rejectedArgumentsSendNothing()
{
    m_clock.clearRequests();
    Wm415Client client;
    QSignalSpy finished(&client, &Wm415Client::finished);
    const ActionBinding binding{WM415_APPCONTROL, QStringLiteral("x"), QStringLiteral("0_2")};
    client.sendAction(binding, kClockIp, 80, 6);
    client.sendAction(binding, kClockIp, 80, -1);
    client.setBrightness(binding, kClockIp, 80, 3);
    QCOMPARE(finished.size(), 3);  // before the calls returned
    for (const QList<QVariant>& call : std::as_const(finished)) {
        QCOMPARE(call.at(0).value<ActionBinding>().actionid, QStringLiteral("x"));
        QCOMPARE(call.at(1).value<ClientProtocolResult>().code, 1000);
        QCOMPARE(call.at(1).value<ClientProtocolResult>().message, QStringLiteral("parameters error."));
    }
    QTest::qWait(100);
    QVERIFY(m_clock.requests().isEmpty());
}

void tst_Wm415Plugin::silentAndRefusedClocks()
{
    ClockSimulator silent;
    QVERIFY(silent.listen(QHostAddress(QStringLiteral("127.0.0.22")), 80));
    silent.setSilent("POST /keyEvent");
    Wm415Client client;
    QSignalSpy finished(&client, &Wm415Client::finished);
    const ActionBinding hung{WM415_APPCONTROL, QStringLiteral("hung"), QStringLiteral("0_3")};
    const ActionBinding refused{WM415_APPCONTROL, QStringLiteral("refused"), QStringLiteral("0_4")};
    client.sendAction(hung, silent.host(), 80, 1);
    client.sendAction(refused, QStringLiteral("127.0.0.23"), 80, 1);  // nobody listens there
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 2, 15000);
    QHash<QString, ClientProtocolResult> byAction;
    for (const QList<QVariant>& call : std::as_const(finished))
        byAction.insert(call.at(0).value<ActionBinding>().actionid, call.at(1).value<ClientProtocolResult>());
    QCOMPARE(byAction.value("refused").code, int(QNetworkReply::ConnectionRefusedError));
    QVERIFY(byAction.value("hung").code != 200 && byAction.value("hung").code != 0);
    QCOMPARE(silent.count("POST /keyEvent"), 1);
}

// An endless answer is cut at the cap, a trickle at the deadline, and a redirect to another host
// is not followed: the third host never sees the command.
void tst_Wm415Plugin::hostileAnswersEndInTime()
{
    HostilePeer endless(HostilePeer::Endless);
    HostilePeer trickle(HostilePeer::Trickle);
    HostilePeer third(HostilePeer::Count, {}, QHostAddress(QStringLiteral("127.0.0.2")));
    HostilePeer redirect(HostilePeer::Redirect,
                         QByteArrayLiteral("http://127.0.0.2:") + QByteArray::number(third.port()) + "/keyEvent");
    Wm415Client client;
    QSignalSpy finished(&client, &Wm415Client::finished);
    QElapsedTimer clock;
    clock.start();
    client.sendAction({WM415_APPCONTROL, QStringLiteral("endless"), QStringLiteral("0_1")}, QStringLiteral("127.0.0.1"),
                      endless.port(), 1);
    client.sendAction({WM415_APPCONTROL, QStringLiteral("trickle"), QStringLiteral("0_2")}, QStringLiteral("127.0.0.1"),
                      trickle.port(), 1);
    client.setBrightness({WM415_APPCONTROL, QStringLiteral("redirect"), QStringLiteral("0_3")},
                         QStringLiteral("127.0.0.1"), redirect.port(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 3, 20000);
    QHash<QString, ClientProtocolResult> byAction;
    for (const QList<QVariant>& call : std::as_const(finished))
        byAction.insert(call.at(0).value<ActionBinding>().actionid, call.at(1).value<ClientProtocolResult>());

    // The cap ends the endless answer, not the deadline: its own message, and the peer got to
    // send little more than the cap and what the sockets hold.
    QCOMPARE(byAction.value("endless").code, int(QNetworkReply::OperationCanceledError));
    QCOMPARE(byAction.value("endless").message,
             QStringLiteral("The answer exceeds %1 bytes").arg(Wm415Client::kMaxAnswerBytes));
    QVERIFY2(endless.sent() < Wm415Client::kMaxAnswerBytes + (qint64(24) << 20), qPrintable(QString::number(endless.sent())));
    QCOMPARE(byAction.value("trickle").code, int(QNetworkReply::TimeoutError));
    QVERIFY2(clock.elapsed() < 15000, "the trickle was not cut at the deadline");
    QCOMPARE(byAction.value("redirect").code, int(QNetworkReply::OperationCanceledError));
    QCOMPARE(byAction.value("redirect").message,
             QStringLiteral("Redirect to http://127.0.0.2:%1/keyEvent not followed").arg(third.port()));
    QCOMPARE(redirect.connections(), 1);
    QTest::qWait(200);
    QCOMPARE(third.connections(), 0);
}

void tst_Wm415Plugin::pressShowsImageOrFailure()
{
    ClockSimulator busy;
    QVERIFY(busy.listen(QHostAddress(QStringLiteral("127.0.0.24")), 80));
    busy.setAnswer("POST /setConfig", 200, R"({"code":500,"message":"busy"})");
    Wm415Plugin plugin;
    QSignalSpy icons(&plugin, &DeclareInterface::runtimeIconUpdated);
    QSignalSpy unavailable(&plugin, &DeclareInterface::unavailableUpdated);
    const PluginActionRef ref{WM415_BRIGHTNESS, "b1", "1_1", QString()};
    QJsonObject param{{"ip", busy.host()}, {"value", 2}};
    plugin.addAction(PluginActionPayload{ref, param, {}});
    plugin.addAction(PluginActionPayload{ref, param, {}});
    QCOMPARE(icons.size(), 1);  // the same image once
    const auto icon = icons.first().first().value<PluginRuntimeIconUpdate>();
    QCOMPARE(icon.icons.toObject().value("path").toString(), QStringLiteral("images/key/brightness-low.png"));
    QCOMPARE(icon.isDefault, false);

    // The clock says no: unavailable, and the image is forgotten.
    plugin.keyEvent(press(ref.uuid, ref.actionid, param));
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.size(), 1, 10000);
    QCOMPARE(unavailable.first().first().value<PluginUnavailableUpdate>().progress, 100);

    // It says yes (or answers without a code: that is a failure too).
    busy.setAnswer("POST /setConfig", 200, R"({"code":200})");
    plugin.keyEvent(press(ref.uuid, ref.actionid, param));
    QTRY_COMPARE_WITH_TIMEOUT(icons.size(), 2, 10000);
    busy.setAnswer("POST /setConfig", 200, R"({"message":"ok"})");
    plugin.keyEvent(press(ref.uuid, ref.actionid, param));
    QTRY_COMPARE_WITH_TIMEOUT(unavailable.size(), 2, 10000);

    // No address: nothing is sent, the key is unavailable at once.
    const int sent = busy.requests().size();
    plugin.keyEvent(press(ref.uuid, ref.actionid, QJsonObject{{"value", 1}}));
    QCOMPARE(unavailable.size(), 3);
    QTest::qWait(100);
    QCOMPARE(busy.requests().size(), sent);
}

void tst_Wm415Plugin::eventsThatSendNothing()
{
    m_clock.clearRequests();
    Wm415Plugin plugin;
    const QJsonObject param = clockParam(1);
    plugin.keyEvent(press(WM415_APPCONTROL, "e1", param, KEY_TYPE_KEY, KEY_STATUS_RELEASED));
    for (DeckKeyType type : {KEY_TYPE_KNOB_LEFT, KEY_TYPE_KNOB_RIGHT, KEY_TYPE_KNOB_HOLD_LEFT, KEY_TYPE_KNOB_HOLD_RIGHT})
        plugin.keyEvent(press(WM415_APPCONTROL, "e1", param, type));
    plugin.keyEvent(press(WM415_APPCONTROL, "e1", param, KEY_TYPE_KNOB_PRESS));  // this one counts
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.requests().size(), 1, 10000);
    QTest::qWait(200);
    QCOMPARE(m_clock.requests().size(), 1);
}

void tst_Wm415Plugin::trackingRules()
{
    Wm415Plugin plugin;
    QSignalSpy icons(&plugin, &DeclareInterface::runtimeIconUpdated);
    const PluginActionRef ref{WM415_APPCONTROL, "t1", "2_1", QString()};
    const QJsonObject param = clockParam(3);

    plugin.addAction(PluginActionPayload{ref, param, {}});
    QCOMPARE(icons.size(), 1);
    // Inactive: presses still go out, but the key is not refreshed.
    plugin.setActive(PluginActiveRequest{ref, param, false});
    plugin.clear(PluginClearRequest{{ref}});
    m_clock.clearRequests();
    plugin.keyEvent(press(ref.uuid, ref.actionid, param));
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.requests().size(), 1, 10000);
    QTest::qWait(100);
    QCOMPARE(icons.size(), 1);  // untracked: no image after the success
    plugin.addAction(PluginActionPayload{ref, param, {}});
    QCOMPARE(icons.size(), 2);  // clear forgot the image, so it is sent again

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("WM415 setActive ignored for unknown action.*nobody"));
    plugin.setActive(PluginActiveRequest{PluginActionRef{WM415_APPCONTROL, "nobody", "k", {}}, {}, true});
    QVERIFY(!plugin.actionWidget(PluginWidgetRequest{PluginActionRef{"com.tavelo.tavelodeck.wm415.other", "w", "k", {}}, {}}));
}

void tst_Wm415Plugin::panelEditsAreNormalised()
{
    Wm415Plugin plugin;
    QSignalSpy params(&plugin, &DeclareInterface::paramUpdated);
    QSignalSpy icons(&plugin, &DeclareInterface::runtimeIconUpdated);
    const PluginActionRef ref{WM415_BRIGHTNESS, "p1", "3_1", QString()};
    plugin.addAction(PluginActionPayload{ref, QJsonObject{}, {}});
    QPointer<QWidget> panel = plugin.actionWidget(PluginWidgetRequest{ref, {}});
    QVERIFY(panel);
    QMetaObject::invokeMethod(panel, "paramChanged", Q_ARG(QJsonObject, json(R"({"ip":"","value":1,"name":""})")));
    QCOMPARE(params.size(), 1);
    const auto update = params.first().first().value<PluginParamUpdate>();
    QCOMPARE(QJsonDocument(update.param).toJson(QJsonDocument::Compact), QByteArray(R"({"port":80,"value":1})"));
    QCOMPARE(update.source, 0);

    // A panel deleted without removeWidget is never called again.
    delete panel;
    plugin.updateParam(PluginActionPayload{ref, clockParam(2), {}});
    QCOMPARE(icons.last().first().value<PluginRuntimeIconUpdate>().icons.toObject().value("path").toString(),
             QStringLiteral("images/key/brightness-low.png"));
}

void tst_Wm415Plugin::factoryMakesThePlugin()
{
    TaveloDeckPlugin::registerPluginClass<Wm415Plugin>("com.tavelo.tavelodeck.wm415");
    TaveloDeckPlugin factory;
    std::unique_ptr<DeclareInterface> first(factory.getDeclareInterface(QStringLiteral("com.tavelo.tavelodeck.wm415")));
    std::unique_ptr<DeclareInterface> second(factory.getDeclareInterface(QStringLiteral("com.tavelo.tavelodeck.wm415")));
    QVERIFY(qobject_cast<Wm415Plugin*>(first.get()));
    QVERIFY(qobject_cast<Wm415Plugin*>(second.get()));
    QVERIFY(first != second);
    QVERIFY(!first->parent());
}

QTEST_MAIN(tst_Wm415Plugin)
#include "tst_wm415plugin.moc"
