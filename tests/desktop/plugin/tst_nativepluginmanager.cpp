#include "declareinterface.h"
#include "itembeanprofile.h"
#include "nativepluginmanager.h"
#include "tavelodeckplugin.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {

// Every call any test plug-in object receives, "<plug-in id> <operation> <details>".
QStringList g_calls;

QString refText(const PluginActionRef& ref)
{
    return QStringLiteral("%1|%2|%3").arg(ref.uuid, ref.actionid, ref.key);
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// A native plug-in made by the real factory: it records what the host asks of it.
class RecordingPlugin : public DeclareInterface
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit RecordingPlugin(QObject* parent = nullptr) : DeclareInterface(parent) {}

    QWidget* actionWidget(const PluginWidgetRequest& request) override
    {
        record("widget", refText(request.ref));
        return nullptr;
    }
    void removeWidget(const PluginActionRef& ref) override { record("removeWidget", refText(ref)); }
    void actionRun(const PluginActionPayload& payload) override
    {
        record("run", refText(payload.ref) + " " + payload.state + " " + compact(payload.param));
    }
    void updateParam(const PluginActionPayload& payload) override
    {
        record("updateParam", refText(payload.ref) + " " + compact(payload.param));
    }
    void addAction(const PluginActionPayload& payload) override
    {
        record("add", refText(payload.ref) + " " + compact(payload.param));
    }
    void clear(const PluginClearRequest& request) override
    {
        QStringList refs;
        for (const PluginActionRef& ref : request.refs)
            refs << refText(ref);
        record("clear", refs.join(','));
    }
    void setActive(const PluginActiveRequest& request) override
    {
        record("active", refText(request.ref) + (request.active ? " on " : " off ") + compact(request.param));
    }
    void keyEvent(const PluginKeyEventRequest& request) override
    {
        record("key", refText(request.ref) + QStringLiteral(" %1 %2 %3 %4")
                          .arg(request.state).arg(request.overrideState).arg(int(request.event.status))
                          .arg(compact(request.param)));
    }

    QString id;  // which folder loaded it, set by the test

private:
    void record(const char* what, const QString& details) { g_calls << QStringLiteral("%1 %2 %3").arg(id, what, details); }
};

// Another plug-in class that overrides nothing optional: key events fall to the base.
class QuietPlugin : public DeclareInterface
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit QuietPlugin(QObject* parent = nullptr) : DeclareInterface(parent) {}
    QWidget* actionWidget(const PluginWidgetRequest&) override { return nullptr; }
    void removeWidget(const PluginActionRef&) override {}
    void actionRun(const PluginActionPayload&) override {}
    void updateParam(const PluginActionPayload&) override {}
    void addAction(const PluginActionPayload&) override { g_calls << "quiet add"; }
    void clear(const PluginClearRequest&) override {}
    void setActive(const PluginActiveRequest&) override {}
};

// The native plug-in manager, its factory and the plug-in base, with plug-ins made by the factory
// from manifest folders.
class tst_NativePluginManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void factory_data();
    void factory();
    void updateValidity_data();
    void updateValidity();
    void loadFailures();
    void loadStoresRecordAndReplaces();
    void unloadOne();
    void unloadAll();
    void routing();
    void announceOnceThenActivate();
    void clearGroupsByPlugin();
    void updatesNameTheirSender();
    void sysParamChange();

private:
    // A plug-in folder with a manifest naming the uuid; returns the folder with its trailing "/".
    QString pluginFolder(const QString& name, const QJsonObject& manifest);
    RecordingPlugin* load(PluginManager& manager, const QString& uuid);

    QTemporaryDir m_root;
};

void tst_NativePluginManager::initTestCase()
{
    QVERIFY(m_root.isValid());
    TaveloDeckPlugin::registerPluginClass<RecordingPlugin>("com.example.alpha");
    TaveloDeckPlugin::registerPluginClass<RecordingPlugin>("com.example.beta");
    TaveloDeckPlugin::registerPluginClass<RecordingPlugin>("solo");
    TaveloDeckPlugin::registerPluginClass<QuietPlugin>("com.example.quiet");
    // A registered QObject class that is no plug-in.
    qRegisterMetaType<QTimer*>("com.example.timer");
}

void tst_NativePluginManager::init()
{
    g_calls.clear();
}

QString tst_NativePluginManager::pluginFolder(const QString& name, const QJsonObject& manifest)
{
    const QString folder = m_root.filePath(name);
    QDir().mkpath(folder);
    QFile file(folder + "/manifest.json");
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QJsonDocument(manifest).toJson());
    return folder + "/";
}

RecordingPlugin* tst_NativePluginManager::load(PluginManager& manager, const QString& uuid)
{
    const QString folder = pluginFolder(uuid + ".taveloPlugin", {{"UUID", uuid}, {"Name", uuid + " name"}});
    auto* plugin = qobject_cast<RecordingPlugin*>(const_cast<DeclareInterface*>(manager.loadPluginEx(folder)));
    if (plugin)
        plugin->id = uuid;
    return plugin;
}

void tst_NativePluginManager::factory_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("made");

    QTest::newRow("registered") << "com.example.alpha" << true;
    QTest::newRow("other case") << "com.example.ALPHA" << false;
    QTest::newRow("trailing blank") << "com.example.alpha " << false;
    QTest::newRow("leading blank") << " com.example.alpha" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("action id of a plug-in") << "com.example.alpha.brightness" << false;
    QTest::newRow("unknown") << "com.example.unknown" << false;
    QTest::newRow("audio companion input") << "com.tavelo.tavelodeck.sonira.input" << false;
    QTest::newRow("audio companion output") << "com.tavelo.tavelodeck.sonira.output" << false;
    QTest::newRow("a class that is no plug-in") << "com.example.timer" << false;
    QTest::newRow("a plain type name") << "int" << false;
}

void tst_NativePluginManager::factory()
{
    QFETCH(QString, id);
    QFETCH(bool, made);
    const TaveloDeckPlugin factory;
    std::unique_ptr<DeclareInterface> first(factory.getDeclareInterface(id));
    QCOMPARE(first != nullptr, made);
    if (!made)
        return;
    // Every call makes a new object without parent, owned by the caller.
    std::unique_ptr<DeclareInterface> second(factory.getDeclareInterface(id));
    QVERIFY(second);
    QVERIFY(first.get() != second.get());
    QCOMPARE(first->parent(), nullptr);
    QVERIFY(qobject_cast<RecordingPlugin*>(first.get()));
}

void tst_NativePluginManager::updateValidity_data()
{
    QTest::addColumn<int>("kind");  // 0 param, 1 state, 2 title, 3 view param, 4 runtime icon, 5 unavailable
    QTest::addColumn<QString>("actionid");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("isDefault");
    QTest::addColumn<QJsonValue>("icons");
    QTest::addColumn<QString>("warning");  // empty when valid

    const QJsonValue array = QJsonArray{"a.png"};
    const QJsonValue object = QJsonObject{{"0", "a.png"}};
    QTest::newRow("param") << 0 << "i1" << 0 << false << QJsonValue() << "";
    QTest::newRow("param without instance") << 0 << "" << 0 << false << QJsonValue()
                                            << "Invalid native plugin param update:";
    QTest::newRow("state 0") << 1 << "i1" << 0 << false << QJsonValue() << "";
    QTest::newRow("state 1") << 1 << "i1" << 1 << false << QJsonValue() << "";
    QTest::newRow("state 2") << 1 << "i1" << 2 << false << QJsonValue() << "Invalid native plugin state update:";
    QTest::newRow("state -1") << 1 << "i1" << -1 << false << QJsonValue() << "Invalid native plugin state update:";
    QTest::newRow("state without instance") << 1 << "" << 0 << false << QJsonValue()
                                            << "Invalid native plugin state update:";
    QTest::newRow("title") << 2 << "i1" << 0 << false << QJsonValue() << "";
    QTest::newRow("title without instance") << 2 << "" << 0 << false << QJsonValue()
                                            << "Invalid native plugin title update:";
    QTest::newRow("view param") << 3 << "i1" << 0 << false << QJsonValue() << "";
    QTest::newRow("view param without instance") << 3 << "" << 0 << false << QJsonValue()
                                                 << "Invalid native plugin view param update:";
    QTest::newRow("default icons as array") << 4 << "i1" << 0 << true << array << "";
    QTest::newRow("icons as object") << 4 << "i1" << 0 << false << object << "";
    QTest::newRow("default icons as object") << 4 << "i1" << 0 << true << object
                                             << "Invalid native plugin runtime icon update:";
    QTest::newRow("icons as array") << 4 << "i1" << 0 << false << array << "Invalid native plugin runtime icon update:";
    QTest::newRow("icons null") << 4 << "i1" << 0 << false << QJsonValue() << "Invalid native plugin runtime icon update:";
    QTest::newRow("icons a string") << 4 << "i1" << 0 << true << QJsonValue("a.png")
                                    << "Invalid native plugin runtime icon update:";
    QTest::newRow("unavailable") << 5 << "i1" << 0 << false << QJsonValue() << "";
    QTest::newRow("unavailable without instance") << 5 << "" << 0 << false << QJsonValue()
                                                  << "Invalid native plugin unavailable update:";
}

// The plug-in's emit helpers and the host's re-check apply one rule: an invalid update leaves the
// plug-in with a warning (helper) and, emitted raw, stops at the host with the same warning.
void tst_NativePluginManager::updateValidity()
{
    QFETCH(int, kind);
    QFETCH(QString, actionid);
    QFETCH(int, state);
    QFETCH(bool, isDefault);
    QFETCH(QJsonValue, icons);
    QFETCH(QString, warning);

    PluginManager manager;
    RecordingPlugin* plugin = load(manager, "com.example.alpha");
    QVERIFY(plugin);
    // An empty uuid or key alone does not make an update invalid.
    const PluginActionRef ref{QString(), actionid, QString(), QString()};
    const QList<QSignalSpy*> spies{new QSignalSpy(&manager, &PluginManager::paramUpdated),
                                   new QSignalSpy(&manager, &PluginManager::stateUpdated),
                                   new QSignalSpy(&manager, &PluginManager::titleUpdated),
                                   new QSignalSpy(&manager, &PluginManager::viewParamUpdated),
                                   new QSignalSpy(&manager, &PluginManager::runtimeIconUpdated),
                                   new QSignalSpy(&manager, &PluginManager::unavailableUpdated)};
    const auto raise = [&](bool raw) {
        switch (kind) {
        case 0: {
            const PluginParamUpdate u{ref, {}, 0};
            raw ? emit plugin->paramUpdated(u) : plugin->emitParamUpdate(u);
            break;
        }
        case 1: {
            const PluginStateUpdate u{ref, state};
            raw ? emit plugin->stateUpdated(u) : plugin->emitStateUpdate(u);
            break;
        }
        case 2: {
            const PluginTitleUpdate u{ref, "t"};
            raw ? emit plugin->titleUpdated(u) : plugin->emitTitleUpdate(u);
            break;
        }
        case 3: {
            const PluginViewParamUpdate u{ref, {}};
            raw ? emit plugin->viewParamUpdated(u) : plugin->emitViewParamUpdate(u);
            break;
        }
        case 4: {
            const PluginRuntimeIconUpdate u{ref, isDefault, icons};
            raw ? emit plugin->runtimeIconUpdated(u) : plugin->emitRuntimeIconUpdate(u);
            break;
        }
        case 5: {
            const PluginUnavailableUpdate u{ref, 40};
            raw ? emit plugin->unavailableUpdated(u) : plugin->emitUnavailableUpdate(u);
            break;
        }
        }
    };

    for (bool raw : {false, true}) {
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(warning) + " \\{"));
        raise(raw);
        for (int i = 0; i < spies.size(); ++i)
            QCOMPARE(spies.at(i)->size(), i == kind && warning.isEmpty() ? (raw ? 2 : 1) : 0);
    }
    qDeleteAll(spies);
}

void tst_NativePluginManager::loadFailures()
{
    PluginManager manager;
    const QString folder = pluginFolder("alpha.taveloPlugin", {{"UUID", "com.example.alpha"}});
    // Without the trailing "/" the file looked for is "alpha.taveloPluginmanifest.json".
    QVERIFY(!manager.loadPluginEx(folder.chopped(1)));
    QVERIFY(!manager.loadPluginEx(m_root.filePath("absent.taveloPlugin/")));
    QVERIFY(!manager.loadPluginEx(pluginFolder("nouuid.taveloPlugin", {{"Name", "x"}})));
    QVERIFY(!manager.loadPluginEx(pluginFolder("numeric.taveloPlugin", {{"UUID", 5}})));
    QFile broken(m_root.filePath("broken.taveloPlugin/manifest.json"));
    QDir().mkpath(m_root.filePath("broken.taveloPlugin"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"UUID\": \"com.example.alpha\"");
    broken.close();
    QVERIFY(!manager.loadPluginEx(m_root.filePath("broken.taveloPlugin/")));

    const QString unknown = pluginFolder("unknown.taveloPlugin", {{"UUID", "com.example.unknown"}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Failed to create native plugin interface: "
                                                          "\"com.example.unknown\" .*unknown.taveloPlugin/"));
    QVERIFY(!manager.loadPluginEx(unknown));
    QVERIFY(!manager.contain("com.example.unknown"));
    QVERIFY(manager.pluginPath("com.example.unknown").isEmpty());
    QVERIFY(manager.pluginData().isEmpty());
}

void tst_NativePluginManager::loadStoresRecordAndReplaces()
{
    PluginManager manager;
    const QString folder = pluginFolder("alpha.taveloPlugin", {{"UUID", "com.example.alpha"}, {"Name", "Alpha"},
                                                                {"Version", "1.2.0"}, {"Author", "Tavelo"}});
    QPointer<DeclareInterface> first = const_cast<DeclareInterface*>(manager.loadPluginEx(folder));
    QVERIFY(first);
    QVERIFY(manager.contain("com.example.alpha"));
    // The record carries the folder, so the plug-in can be found on disk to be removed.
    QCOMPARE(manager.pluginPath("com.example.alpha"), folder);
    const PluginData record = manager.pluginData().value("com.example.alpha");
    QCOMPARE(record.uuid, QStringLiteral("com.example.alpha"));
    QCOMPARE(record.name, QStringLiteral("Alpha"));
    QCOMPARE(record.version, QStringLiteral("1.2.0"));
    QCOMPARE(record.path, folder);

    // A second load replaces the object; the old one is disconnected and deleted, not left live.
    QSignalSpy titles(&manager, &PluginManager::titleUpdated);
    QPointer<DeclareInterface> second = const_cast<DeclareInterface*>(manager.loadPluginEx(folder));
    QVERIFY(second);
    QVERIFY(second != first);
    QVERIFY(first.isNull());
    QCOMPARE(manager.plugin("com.example.alpha.x"), second.data());
    emit second->titleUpdated(PluginTitleUpdate{{"com.example.alpha.x", "i1", "0_0", {}}, "t"});
    QCOMPARE(titles.size(), 1);
}

void tst_NativePluginManager::unloadOne()
{
    PluginManager manager;
    QPointer<RecordingPlugin> alpha = load(manager, "com.example.alpha");
    QPointer<RecordingPlugin> beta = load(manager, "com.example.beta");
    QVERIFY(alpha && beta);

    manager.unloadPlugin("com.example.alpha");
    QVERIFY(alpha.isNull());
    QVERIFY(!manager.contain("com.example.alpha"));
    QVERIFY(manager.pluginPath("com.example.alpha").isEmpty());
    QVERIFY(manager.contain("com.example.beta"));
    QVERIFY(beta);

    // Unknown or empty uuids drop nothing.
    manager.unloadPlugin(QString());
    manager.unloadPlugin("com.example.none");
    QVERIFY(beta);
    QCOMPARE(manager.pluginData().keys(), QStringList{"com.example.beta"});
}

void tst_NativePluginManager::unloadAll()
{
    PluginManager manager;
    QPointer<RecordingPlugin> alpha = load(manager, "com.example.alpha");
    QPointer<RecordingPlugin> beta = load(manager, "com.example.beta");
    manager.addAction("com.example.alpha.a", "i1", "0_0", {});
    g_calls.clear();

    manager.unloadPlugin();
    QVERIFY(alpha.isNull() && beta.isNull());
    QVERIFY(!manager.contain("com.example.alpha") && !manager.contain("com.example.beta"));
    manager.addAction("com.example.alpha.a", "i2", "0_1", {});
    manager.keyEvent("com.example.alpha.a", "i1", "0_0", QString(), {}, DeckKeyEvent{});
    QVERIFY(!manager.widget("com.example.alpha.a", "i1", "0_0"));
    QVERIFY(g_calls.isEmpty());

    // Announcements outlive the unload: a reloaded plug-in is asked to re-activate the instance.
    QVERIFY(load(manager, "com.example.alpha"));
    manager.addAction("com.example.alpha.a", "i1", "0_0", {{"p", 1}});
    QCOMPARE(g_calls, QStringList{"com.example.alpha active com.example.alpha.a|i1|0_0 on {\"p\":1}"});
}

void tst_NativePluginManager::routing()
{
    PluginManager manager;
    QVERIFY(load(manager, "com.example.alpha"));
    QVERIFY(load(manager, "solo"));
    QVERIFY(manager.loadPluginEx(pluginFolder("quiet.taveloPlugin", {{"UUID", "com.example.quiet"}})));

    const QJsonObject param{{"p", 1}};
    DeckKeyEvent press;
    press.status = KEY_STATUS_PRESSED;
    manager.actionRun("com.example.alpha.a", "i1", "0_0", "s", param);
    manager.keyEvent("com.example.alpha.a", "i1", "0_0", "s", param, press);
    manager.keyEvent("com.example.alpha.a", "i1", "0_0", param, press, 1);
    manager.updateParam("com.example.alpha.a", "i1", "0_0", param);
    manager.setActive("com.example.alpha.a", "i1", "0_0", false);
    manager.removeWidget("com.example.alpha.a", "i1", "0_0");
    QVERIFY(!manager.widget("com.example.alpha.a", "i1", "0_0"));
    // An action uuid without "." belongs to the plug-in with that whole uuid.
    manager.updateParam("solo", "i2", "1_0", {});
    // Requests for plug-ins that are not held go nowhere.
    manager.actionRun("com.example.gamma.a", "i3", "0_0", "", {});
    manager.updateParam("com.example.alp.a", "i3", "0_0", {});
    // The base ignores key events for a plug-in that does not take them.
    manager.keyEvent("com.example.quiet.a", "i4", "0_0", "", {}, press);

    const QString p = compact(param);
    QCOMPARE(g_calls, (QStringList{"com.example.alpha run com.example.alpha.a|i1|0_0 s " + p,
                                   "com.example.alpha key com.example.alpha.a|i1|0_0 s -1 1 " + p,
                                   "com.example.alpha key com.example.alpha.a|i1|0_0  1 1 " + p,
                                   "com.example.alpha updateParam com.example.alpha.a|i1|0_0 " + p,
                                   "com.example.alpha active com.example.alpha.a|i1|0_0 off {}",
                                   "com.example.alpha removeWidget com.example.alpha.a|i1|0_0",
                                   "com.example.alpha widget com.example.alpha.a|i1|0_0",
                                   "solo updateParam solo|i2|1_0 {}"}));

    // The item forms take uuid, instance id, position key and parameters from the action record.
    g_calls.clear();
    QSharedPointer<ItemBeanProfile> item(new ItemBeanProfile());
    item->m_actionUuid = "com.example.alpha.a";
    item->m_actionId = "i9";
    item->m_column = 2;
    item->m_row = 1;
    item->m_actionParam = param;
    const QString ref = "com.example.alpha.a|i9|" + item->getKey();
    manager.actionRun(item, "s");
    manager.keyEvent(item, press, 0);
    manager.updateParam(item);
    manager.setActive(item, true);
    manager.clear(item);
    QCOMPARE(g_calls, (QStringList{"com.example.alpha run " + ref + " s " + p,
                                   "com.example.alpha key " + ref + "  0 1 " + p,
                                   "com.example.alpha updateParam " + ref + " " + p,
                                   "com.example.alpha active " + ref + " on " + p, "com.example.alpha clear " + ref}));
    g_calls.clear();
    const QSharedPointer<ItemBeanProfile> none;
    manager.actionRun(none, "s");
    manager.keyEvent(none, press, 0);
    manager.updateParam(none);
    manager.addAction(none);
    manager.setActive(none, true);
    manager.clear(none);
    QVERIFY(g_calls.isEmpty());
}

void tst_NativePluginManager::announceOnceThenActivate()
{
    PluginManager manager;
    QVERIFY(load(manager, "com.example.alpha"));
    manager.addAction("com.example.alpha.a", "i1", "0_0", {{"v", 1}});
    manager.addAction("com.example.alpha.a", "i1", "0_0", {{"v", 2}});
    // The same instance id with another action is a new announcement.
    manager.addAction("com.example.alpha.b", "i1", "0_0", {});
    manager.clear("com.example.alpha.b", "i1", "0_0", {});
    manager.addAction("com.example.alpha.b", "i1", "0_0", {});
    // An action of a plug-in not held is not recorded as announced.
    manager.addAction("com.example.beta.a", "i5", "0_0", {});
    QVERIFY(load(manager, "com.example.beta"));
    manager.addAction("com.example.beta.a", "i5", "0_0", {});

    QCOMPARE(g_calls, (QStringList{"com.example.alpha add com.example.alpha.a|i1|0_0 {\"v\":1}",
                                   "com.example.alpha active com.example.alpha.a|i1|0_0 on {\"v\":2}",
                                   "com.example.alpha add com.example.alpha.b|i1|0_0 {}",
                                   "com.example.alpha clear com.example.alpha.b|i1|0_0",
                                   "com.example.alpha add com.example.alpha.b|i1|0_0 {}",
                                   "com.example.beta add com.example.beta.a|i5|0_0 {}"}));
}

void tst_NativePluginManager::clearGroupsByPlugin()
{
    PluginManager manager;
    QVERIFY(load(manager, "com.example.alpha"));
    QVERIFY(load(manager, "com.example.beta"));
    manager.addAction("com.example.alpha.a", "a1", "0_0", {});
    manager.addAction("com.example.beta.b", "b1", "0_1", {});
    g_calls.clear();

    PluginClearRequest request;
    request.refs = {{"com.example.beta.b", "b1", "0_1", {}}, {"", "x", "0_2", {}},
                    {"com.example.alpha.a", "a1", "0_0", {}}, {"com.example.gamma.c", "c1", "0_3", {}},
                    {"com.example.beta.b", "b2", "0_4", {}}};
    manager.clear(request);
    QCOMPARE(g_calls, (QStringList{"com.example.alpha clear com.example.alpha.a|a1|0_0",
                                   "com.example.beta clear com.example.beta.b|b1|0_1,com.example.beta.b|b2|0_4"}));

    // Both cleared instances are announced afresh.
    g_calls.clear();
    manager.addAction("com.example.alpha.a", "a1", "0_0", {});
    manager.addAction("com.example.beta.b", "b1", "0_1", {});
    QCOMPARE(g_calls, (QStringList{"com.example.alpha add com.example.alpha.a|a1|0_0 {}",
                                   "com.example.beta add com.example.beta.b|b1|0_1 {}"}));

    // From objects: "action" first, then "uuid", then the fallback.
    g_calls.clear();
    manager.clear("com.example.alpha.fallback",
                  {QJsonObject{{"action", "com.example.beta.b"}, {"uuid", "com.example.alpha.z"}, {"actionid", "b1"},
                               {"key", "0_1"}},
                   QJsonObject{{"uuid", "com.example.alpha.u"}, {"actionid", "u1"}, {"key", "1_1"}},
                   QJsonObject{{"actionid", "f1"}, {"key", "2_1"}}});
    QCOMPARE(g_calls, (QStringList{"com.example.alpha clear com.example.alpha.u|u1|1_1,com.example.alpha.fallback|f1|2_1",
                                   "com.example.beta clear com.example.beta.b|b1|0_1"}));
}

void tst_NativePluginManager::updatesNameTheirSender()
{
    PluginManager manager;
    RecordingPlugin* alpha = load(manager, "com.example.alpha");
    QVERIFY(alpha);
    QSignalSpy titles(&manager, &PluginManager::titleUpdated);
    // A plug-in cannot pass itself off as another: the host names the sender it knows.
    alpha->emitTitleUpdate(PluginTitleUpdate{{"com.example.beta.b", "b1", "0_1", "com.example.beta"}, "hi"});
    QCOMPARE(titles.size(), 1);
    const auto title = titles.at(0).at(0).value<PluginTitleUpdate>();
    QCOMPARE(title.ref.pluginId, QStringLiteral("com.example.alpha"));
    QCOMPARE(title.ref.uuid, QStringLiteral("com.example.beta.b"));
    QCOMPARE(title.text, QStringLiteral("hi"));

    // The refusal of an unavailable update shows its type code.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Invalid native plugin unavailable update: \\{.*\"type\":1000"));
    emit alpha->unavailableUpdated(PluginUnavailableUpdate{{"com.example.alpha.a", "", "0_0", {}}, 5});
}

void tst_NativePluginManager::sysParamChange()
{
    PluginManager manager;
    QSignalSpy params(&manager, &PluginManager::paramUpdated);
    manager.onSysParamChanged({{"uuid", "com.example.alpha.a"}, {"actionid", "i1"}, {"key", "0_0"},
                               {"param", QJsonObject{{"v", 3}}}, {"source", 1}});
    manager.onSysParamChanged({{"uuid", "com.example.alpha.a"}, {"actionid", "i2"}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Invalid native plugin param update:"));
    manager.onSysParamChanged({{"uuid", "com.example.alpha.a"}});
    QCOMPARE(params.size(), 2);
    const auto first = params.at(0).at(0).value<PluginParamUpdate>();
    QCOMPARE(first.ref.uuid, QStringLiteral("com.example.alpha.a"));
    QCOMPARE(first.ref.key, QStringLiteral("0_0"));
    QCOMPARE(first.ref.pluginId, QStringLiteral("com.example.alpha"));
    QCOMPARE(first.param, (QJsonObject{{"v", 3}}));
    QCOMPARE(first.source, 1);
    QCOMPARE(params.at(1).at(0).value<PluginParamUpdate>().source, 0);
}

QTEST_MAIN(tst_NativePluginManager)
#include "tst_nativepluginmanager.moc"
