// The application's OBS bridge against a stand-in for the OBS module: a plain QLocalServer on the
// module's socket name, with the test's own framing. The plug-in is made by the native plug-in
// factory, as the host makes it.
#include "actionbase.h"
#include "customqss.h"
#include "declareinterface.h"
#include "ipcclientwrapper.h"
#include "localsocketname.h"
#include "builtinnativeplugins.h"
#include "tavelodeckplugin.h"
#include "taveloobsmanager.h"
#include "taveloobsplugin.h"

#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

const QString SocketName = QStringLiteral("OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}");
const QString Prefix = QStringLiteral("com.tavelo.tavelodeck.obsstudio.");

QByteArray frame(const QByteArray &body)
{
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(body.size()), bytes.data());
    return bytes + body;
}

// The module's stand-in: accepts one client and collects its messages.
class FakeModule : public QObject
{
public:
    bool listen()
    {
        QLocalServer::removeServer(LocalSocketName::path(SocketName));
        server = std::make_unique<QLocalServer>();
        QObject::connect(server.get(), &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket *socket = server->nextPendingConnection()) {
                client = socket;
                buffer.clear();
                QObject::connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                    buffer += socket->readAll();
                    while (buffer.size() >= 4) {
                        const quint32 n = qFromBigEndian<quint32>(buffer.constData());
                        if (quint32(buffer.size()) < 4 + n)
                            break;
                        messages << QJsonDocument::fromJson(buffer.mid(4, n)).object();
                        buffer.remove(0, 4 + n);
                    }
                });
            }
        });
        return server->listen(LocalSocketName::path(SocketName));
    }
    void close()
    {
        if (client)
            client->abort();
        server.reset();
    }
    void send(const QJsonObject &object)
    {
        client->write(frame(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        client->flush();
    }
    // Waits for the next message; an empty object when none came.
    QJsonObject next(int ms = 10000)
    {
        if (!QTest::qWaitFor([this] { return !messages.isEmpty(); }, ms))
            return QJsonObject();
        return messages.takeFirst();
    }
    bool connected() const { return client && client->state() == QLocalSocket::ConnectedState; }

    std::unique_ptr<QLocalServer> server;
    QPointer<QLocalSocket> client;
    QByteArray buffer;
    QList<QJsonObject> messages;
};

PluginActionPayload payload(const QString &name, const QString &actionid, const QString &key,
                            const QJsonObject &param = {})
{
    PluginActionPayload payload;
    payload.ref.uuid = Prefix + name;
    payload.ref.actionid = actionid;
    payload.ref.key = key;
    payload.param = param;
    return payload;
}

} // namespace

class tst_TaveloObsManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void handshakeAndStates();
    void keyEventRules_data();
    void keyEventRules();
    void lostLinkResetsKeysAndRunsAreUnavailable();
    void oversizeFrameDropsTheLink();
    void settingsWidgetFollowsTheLink();
    void teardownClosesTheLink();
    void retriesReportErrorsToListeners();

private:
    QJsonObject connectPlugin();

    QTemporaryDir m_runtime;
    TaveloDeckPlugin m_factory;
    FakeModule *m_module = nullptr;
    DeclareInterface *m_plugin = nullptr;
};

void tst_TaveloObsManager::initTestCase()
{
    QVERIFY(m_runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toUtf8());
    registerBuiltInNativePlugins();
}

void tst_TaveloObsManager::init()
{
    m_module = new FakeModule;
    m_plugin = m_factory.getDeclareInterface(QStringLiteral("com.tavelo.tavelodeck.obsstudio"));
    QVERIFY(m_plugin);
    QVERIFY(qobject_cast<TaveloOBSPlugin *>(m_plugin));
}

void tst_TaveloObsManager::cleanup()
{
    delete m_plugin;
    m_plugin = nullptr;
    delete m_module;
    m_module = nullptr;
}

// Starts the module and returns the first message the plug-in sends.
QJsonObject tst_TaveloObsManager::connectPlugin()
{
    if (!m_module->listen())
        return {};
    return m_module->next(15000);
}

void tst_TaveloObsManager::handshakeAndStates()
{
    QSignalSpy states(m_plugin, &DeclareInterface::stateUpdated);
    // Placed while OBS is away: each key shows off at once.
    m_plugin->addAction(payload("scene", "s1", "0_1"));
    m_plugin->addAction(payload("record", "r3", "0_3"));
    m_plugin->addAction(payload("record", "r1", "0_0"));
    m_plugin->addAction(payload("record", "r2", "0_2"));
    m_plugin->addAction(payload("record", "", "0_4"));  // no instance id: ignored
    QCOMPARE(states.size(), 4);
    PluginActiveRequest hidden;
    hidden.ref = payload("stream", "x", "1_1").ref;
    m_plugin->addAction(payload("stream", "x", "1_1"));
    hidden.active = false;
    m_plugin->setActive(hidden);
    states.clear();

    QCOMPARE(connectPlugin(), (QJsonObject{{"version", "1.2.1"}}));
    QCOMPARE(m_module->next(), (QJsonObject{{"msgtype", 2}, {"uuid", Prefix + "record"}}));
    QCOMPARE(m_module->next(), (QJsonObject{{"msgtype", 2}, {"uuid", Prefix + "scene"}}));

    // A state reaches every active record key once; a repeat changes nothing.
    m_module->send({{"msgtype", 12}, {"uuid", Prefix + "record"}, {"param", QJsonObject{{"state", "start"}}}});
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 3, 10000);
    QStringList ids;
    for (const QList<QVariant> &args : states) {
        const auto update = args.at(0).value<PluginStateUpdate>();
        QCOMPARE(update.state, 1);
        ids << update.ref.actionid;
    }
    QCOMPARE(ids, (QStringList{"r1", "r2", "r3"}));
    // A repeat, a wrongly written state and a reply to a run change no key; the next real change does.
    m_module->send({{"msgtype", 12}, {"uuid", Prefix + "record"}, {"param", QJsonObject{{"state", "start"}}}});
    m_module->send({{"msgtype", 12}, {"uuid", Prefix + "record"}, {"param", QJsonObject{{"state", "Stop"}}}});
    m_module->send({{"msgtype", 11}, {"uuid", Prefix + "record"}, {"param", QJsonObject{{"result", 1}}}});
    m_module->send({{"msgtype", 12}, {"uuid", Prefix + "record"}, {"param", QJsonObject{{"state", "stop"}}}});
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 6, 10000);
    QCOMPARE(states.at(3).at(0).value<PluginStateUpdate>().state, 0);

    // Activation while connected asks OBS again.
    PluginActiveRequest shown = hidden;
    shown.active = true;
    m_plugin->setActive(shown);
    QCOMPARE(m_module->next(), (QJsonObject{{"msgtype", 2}, {"uuid", Prefix + "stream"}}));
}

void tst_TaveloObsManager::keyEventRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("overrideState");
    QTest::addColumn<bool>("sent");

    QTest::newRow("key press") << "record" << 0 << 1 << -1 << true;
    QTest::newRow("key release") << "record" << 0 << 0 << -1 << false;
    QTest::newRow("knob press") << "stream" << 1 << 1 << -1 << true;
    QTest::newRow("mute key release") << "audiomixer" << 0 << 0 << -1 << true;
    QTest::newRow("mute knob release") << "audiomixer" << 1 << 0 << -1 << true;
    QTest::newRow("volume rotate right") << "audiomixervolume" << 3 << 1 << -1 << true;
    QTest::newRow("volume rotate left") << "audiomixervolume" << 2 << 0 << -1 << true;
    QTest::newRow("record rotate") << "record" << 3 << 1 << -1 << false;
    QTest::newRow("volume rotate while held") << "audiomixervolume" << 4 << 1 << -1 << false;
    QTest::newRow("mute rotate while held") << "audiomixer" << 5 << 1 << -1 << false;
    QTest::newRow("override 1") << "record" << 0 << 1 << 1 << true;
    QTest::newRow("override 0") << "record" << 0 << 1 << 0 << true;
}

void tst_TaveloObsManager::keyEventRules()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(int, overrideState);
    QFETCH(bool, sent);
    QVERIFY(connectPlugin().contains("version"));
    auto *plugin = qobject_cast<TaveloOBSPlugin *>(m_plugin);
    QTRY_VERIFY_WITH_TIMEOUT(plugin->manager()->isConnected(), 10000);

    PluginKeyEventRequest request;
    request.ref = payload(name, "a1", "0_0").ref;
    // A stray override inside the settings never travels.
    request.param = QJsonObject{{"sourcename", "Mic"}, {"OverrideState", 3}};
    request.event = DeckKeyEvent{DeckKeyType(type), DeckKeyStatus(status), false};
    request.overrideState = overrideState;
    m_plugin->keyEvent(request);
    // A run after it shows where the key event's message would have been.
    m_plugin->actionRun(payload("screenshot", "marker", "9_9"));

    QJsonObject first = m_module->next();
    if (sent) {
        QJsonObject expected{{"uuid", Prefix + name},
                             {"msgtype", 1},
                             {"param", QJsonObject{{"sourcename", "Mic"}}},
                             {"keystate", status},
                             {"keytype", type}};
        if (overrideState >= 0)
            expected.insert("OverrideState", overrideState);
        QCOMPARE(first, expected);
        first = m_module->next();
    }
    QCOMPARE(first, (QJsonObject{{"uuid", Prefix + "screenshot"},
                                 {"msgtype", 1},
                                 {"param", QJsonObject()},
                                 {"keystate", 1},
                                 {"keytype", 0}}));
}

void tst_TaveloObsManager::lostLinkResetsKeysAndRunsAreUnavailable()
{
    m_plugin->addAction(payload("record", "r1", "0_0"));
    m_plugin->addAction(payload("audiomixer", "m1", "0_1", {{"sourcename", "Mic"}}));
    QVERIFY(connectPlugin().contains("version"));
    QSignalSpy states(m_plugin, &DeclareInterface::stateUpdated);
    QSignalSpy icons(m_plugin, &DeclareInterface::runtimeIconUpdated);
    QSignalSpy unavailable(m_plugin, &DeclareInterface::unavailableUpdated);
    m_module->send({{"msgtype", 12}, {"uuid", Prefix + "record"}, {"param", QJsonObject{{"state", "start"}}}});
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 1, 10000);

    m_module->close();
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 2, 10000);
    QCOMPARE(states.at(1).at(0).value<PluginStateUpdate>().state, 0);
    QCOMPARE(icons.size(), 1);
    const auto icon = icons.at(0).at(0).value<PluginRuntimeIconUpdate>();
    QCOMPARE(icon.ref.actionid, QStringLiteral("m1"));
    QCOMPARE(icon.icons.toObject().value("path").toString(), QStringLiteral("images/audiomixer/off.png"));

    m_plugin->actionRun(payload("record", "r1", "0_0"));
    PluginKeyEventRequest release;
    release.ref = payload("record", "r1", "0_0").ref;
    release.event = DeckKeyEvent{KEY_TYPE_KEY, KEY_STATUS_RELEASED, false};
    m_plugin->keyEvent(release);
    QCOMPARE(unavailable.size(), 1);
    QCOMPARE(unavailable.at(0).at(0).value<PluginUnavailableUpdate>().progress, 100);

    // OBS back: the link comes again by itself and asks again for every key in use.
    m_module->messages.clear();
    QCOMPARE(connectPlugin(), (QJsonObject{{"version", "1.2.1"}}));
    QCOMPARE(m_module->next(), (QJsonObject{{"msgtype", 2}, {"uuid", Prefix + "audiomixer"}}));
    QCOMPARE(m_module->next(), (QJsonObject{{"msgtype", 2}, {"uuid", Prefix + "record"}}));
    // The unavailable mark dropped the cached state: the same state is shown again.
    m_module->send({{"msgtype", 12}, {"uuid", Prefix + "record"}, {"param", QJsonObject{{"state", "stop"}}}});
    QTRY_COMPARE_WITH_TIMEOUT(states.size(), 3, 10000);
}

void tst_TaveloObsManager::oversizeFrameDropsTheLink()
{
    QVERIFY(connectPlugin().contains("version"));
    auto *plugin = qobject_cast<TaveloOBSPlugin *>(m_plugin);
    QTRY_VERIFY_WITH_TIMEOUT(plugin->manager()->isConnected(), 10000);
    QPointer<QLocalSocket> first = m_module->client;
    first->write(QByteArray::fromHex("01000001") + QByteArray(32, 'x'));
    first->flush();
    QTRY_VERIFY_WITH_TIMEOUT(!first || first->state() != QLocalSocket::ConnectedState, 10000);
    // It comes back on a frame boundary.
    m_module->messages.clear();
    QTRY_VERIFY_WITH_TIMEOUT(m_module->client != first && m_module->connected(), 15000);
    QCOMPARE(m_module->next(), (QJsonObject{{"version", "1.2.1"}}));
}

void tst_TaveloObsManager::settingsWidgetFollowsTheLink()
{
    PluginWidgetRequest request;
    request.ref = payload("record", "r1", "0_0").ref;
    std::unique_ptr<QWidget> tip(m_plugin->actionWidget(request));
    QVERIFY(tip);
    auto *record = tip->findChild<ActionBase *>();
    QVERIFY(record);
    QCOMPARE(record->actionRef.actionid, QStringLiteral("r1"));
    QCOMPARE(tip->objectName(), QStringLiteral("TipWidget"));
    m_plugin->addAction(payload("record", "r1", "0_0"));
    m_plugin->updateParam(payload("record", "r1", "0_0", {{"longpress", 2}}));
    auto *box = record->findChild<QCheckBox *>("checkBox");
    QVERIFY(box->isChecked());

    QVERIFY(connectPlugin().contains("version"));
    QTRY_COMPARE_WITH_TIMEOUT(tip->objectName(), QStringLiteral("ParamWidget"), 10000);
    QCOMPARE(m_module->next(), (QJsonObject{{"msgtype", 2}, {"uuid", Prefix + "record"}}));

    // The user's change reaches the host without a state query.
    QSignalSpy params(m_plugin, &DeclareInterface::paramUpdated);
    box->click();
    QCOMPARE(params.size(), 1);
    QCOMPARE(params.at(0).at(0).value<PluginParamUpdate>().param, (QJsonObject{{"longpress", 0}}));
    m_plugin->actionRun(payload("screenshot", "marker", "9_9"));
    QCOMPARE(m_module->next().value("uuid").toString(), Prefix + "screenshot");

    // Record pause shows why a run could not act.
    request.ref = payload("recordpause", "p1", "0_1").ref;
    std::unique_ptr<QWidget> pauseTip(m_plugin->actionWidget(request));
    auto *notice = pauseTip->findChild<QLabel *>("label");
    m_module->send({{"msgtype", 11}, {"uuid", Prefix + "recordpause"}, {"param", QJsonObject{{"result", 0}}}});
    QTRY_VERIFY_WITH_TIMEOUT(!notice->text().isEmpty(), 10000);
    m_module->send({{"msgtype", 11}, {"uuid", Prefix + "recordpause"}, {"param", QJsonObject{{"result", 1}}}});
    QTRY_VERIFY_WITH_TIMEOUT(notice->text().isEmpty(), 10000);

    m_module->close();
    QTRY_COMPARE_WITH_TIMEOUT(pauseTip->objectName(), QStringLiteral("TipWidget"), 10000);
}

void tst_TaveloObsManager::teardownClosesTheLink()
{
    QVERIFY(connectPlugin().contains("version"));
    QPointer<QLocalSocket> client = m_module->client;
    QSignalSpy gone(client.data(), &QLocalSocket::disconnected);
    delete m_plugin;
    m_plugin = nullptr;
    QTRY_COMPARE_WITH_TIMEOUT(gone.size(), 1, 10000);
}

// While the module is away the retries fail; a listener of the client's errors hears of them,
// and the link comes up once the module listens.
void tst_TaveloObsManager::retriesReportErrorsToListeners()
{
    IpcClientWrapper client;
    QSignalSpy errors(&client, &IpcClientWrapper::errorOccurred);
    QSignalSpy connected(&client, &IpcClientWrapper::connected);
    client.connectToServer(SocketName);
    QTRY_VERIFY_WITH_TIMEOUT(errors.size() >= 2, 15000);
    QVERIFY(!errors.first().first().toString().isEmpty());
    QVERIFY(m_module->listen());
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 15000);
}

QTEST_MAIN(tst_TaveloObsManager)
#include "tst_taveloobsmanager.moc"
