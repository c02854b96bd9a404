#include <actionmanifesttree.h>
#include <audiomixer.h>
#include <builtinnativeplugins.h>
#include <declareinterface.h>
#include <mediasource.h>
#include <nativepluginmanager.h>
#include <obsactionregistry.h>
#include <tavelodeckplugin.h>

#include <QDir>
#include <QTest>

#include <memory>

namespace {

const QString kBundlePlugins =
    QStringLiteral(TAVELO_SOURCE_DIR "/desktop/application/bundle/Tavelo/TaveloDeck/System/Plugins/");
const QString kObsFolder = kBundlePlugins + QStringLiteral("com.tavelo.obsstudio.taveloPlugin/");
const QString kObsPrefix = QStringLiteral("com.tavelo.tavelodeck.obsstudio.");

// Every OBS action the bridge knows, by its short name.
const QStringList kObsActions = {
    "record", "recordpause", "replaybuffer", "replaybuffersave", "stream", "studiomode", "transition",
    "virtualcam", "screenshot", "profile", "scene", "scenecollection", "sourcevisibility", "scenetransition",
    "addchapter", "filter", "mediasourcecontrol", "audiomixer", "audiomixervolume"};

}  // namespace

// The factory knows the built-in plug-ins by their exact ids, and the host turns the bundle's
// native plug-in folders into live plug-ins.
class tst_BuiltInNativePlugins : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerBuiltInNativePlugins(); }
    void factoryIds_data();
    void factoryIds();
    void bundleFoldersLoad();
    void obsCatalogue();
    void obsRunTimeImages();
};

void tst_BuiltInNativePlugins::factoryIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("className");
    QTest::newRow("desk clock") << "com.tavelo.tavelodeck.wm415" << "Wm415Plugin";
    QTest::newRow("lighting") << "com.tavelo.tavelodeck.lumora" << "LumoraPlugin";
    QTest::newRow("OBS") << "com.tavelo.tavelodeck.obsstudio" << "TaveloOBSPlugin";
    QTest::newRow("case") << "com.tavelo.tavelodeck.WM415" << QString();
    QTest::newRow("trailing blank") << "com.tavelo.tavelodeck.wm415 " << QString();
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("audio input") << "com.tavelo.tavelodeck.sonira.input" << QString();
    QTest::newRow("audio output") << "com.tavelo.tavelodeck.sonira.output" << QString();
    QTest::newRow("action id") << "com.tavelo.tavelodeck.wm415.brightness" << QString();
}

void tst_BuiltInNativePlugins::factoryIds()
{
    QFETCH(QString, id);
    QFETCH(QString, className);
    TaveloDeckPlugin factory;
    std::unique_ptr<DeclareInterface> plugin(factory.getDeclareInterface(id));
    QCOMPARE(plugin ? QString::fromLatin1(plugin->metaObject()->className()) : QString(), className);
    if (plugin)
        QVERIFY(!plugin->parent());
}

void tst_BuiltInNativePlugins::bundleFoldersLoad()
{
    PluginManager manager;
    QStringList loaded;
    const QFileInfoList folders = QDir(kBundlePlugins).entryInfoList({QStringLiteral("*.taveloPlugin")}, QDir::Dirs);
    QVERIFY(!folders.isEmpty());
    for (const QFileInfo& folder : folders) {
        const QString path = folder.absoluteFilePath() + QLatin1Char('/');
        if (folder.fileName() == QLatin1String("com.tavelo.sonira.taveloPlugin"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to create native plugin interface:"));
        if (manager.loadPluginEx(path))
            loaded << manager.pluginData().keys();
    }
    QVERIFY(manager.contain(QStringLiteral("com.tavelo.tavelodeck.wm415")));
    QVERIFY(manager.contain(QStringLiteral("com.tavelo.tavelodeck.lumora")));
    QVERIFY(!manager.contain(QStringLiteral("com.tavelo.tavelodeck.sonira")));
    QVERIFY(manager.contain(QStringLiteral("com.tavelo.tavelodeck.obsstudio")));
    QCOMPARE(manager.pluginPath(QStringLiteral("com.tavelo.tavelodeck.obsstudio")), kObsFolder);
    QCOMPARE(QString::fromLatin1(manager.plugin(kObsPrefix + QStringLiteral("record"))->metaObject()->className()),
             QStringLiteral("TaveloOBSPlugin"));
    QCOMPARE(manager.pluginPath(QStringLiteral("com.tavelo.tavelodeck.wm415")),
             kBundlePlugins + QStringLiteral("com.tavelo.wm415.taveloPlugin/"));
    // Requests reach the plug-in by the action's plug-in id.
    QVERIFY(manager.plugin(QStringLiteral("com.tavelo.tavelodeck.wm415.brightness")));
    // The key images the desk-clock actions name are in its folder.
    for (const char* image : {"brightness-high", "brightness-medium", "brightness-low", "appcontrol-prev",
                              "appcontrol-next", "appcontrol-voldown", "appcontrol-volup", "appcontrol-busy",
                              "appcontrol-enter"}) {
        QVERIFY2(QFileInfo::exists(kBundlePlugins + QStringLiteral("com.tavelo.wm415.taveloPlugin/images/key/%1.png")
                                                        .arg(QLatin1String(image))),
                 image);
    }
}

// The catalogue offers exactly the OBS actions the bridge has a settings widget for, each with the
// pictures its states name.
void tst_BuiltInNativePlugins::obsCatalogue()
{
    ActionManifestTree catalogue;
    QStringList listed = catalogue.LoadPlugin(true, kObsFolder);
    QCOMPARE(catalogue.lastLoadedPlugin()->uuid, QStringLiteral("com.tavelo.tavelodeck.obsstudio"));
    QStringList expected;
    for (const QString& name : kObsActions)
        expected << kObsPrefix + name;
    QCOMPARE(listed, expected);

    ObsActionRegistry::registerActionTypes();
    const auto evaluators = ObsActionRegistry::createStateEvaluatorMap();
    for (const ActionManifestTree::Action& action : catalogue.lastLoadedActions()) {
        std::unique_ptr<QWidget> widget(ObsActionRegistry::createActionWidget(action.uuid, nullptr));
        QVERIFY2(widget, qPrintable(action.uuid));
        QVERIFY2(QFileInfo::exists(action.iconPath), qPrintable(action.iconPath));
        // A key whose state OBS reports needs a picture for each of its two states.
        const bool toggles = evaluators.contains(action.uuid) && !action.uuid.contains(QLatin1String("audiomixer"));
        QCOMPARE(action.states.size(), toggles ? 2 : 1);
        for (const QJsonValue& state : action.states) {
            const QString image = state.toObject().value(QStringLiteral("Icon")).toString();
            QVERIFY2(QFileInfo::exists(image) && !QImage(image).isNull(), qPrintable(image));
        }
        if (toggles) {
            QVERIFY2(QImage(action.states.at(0).toObject().value(QStringLiteral("Icon")).toString())
                         != QImage(action.states.at(1).toObject().value(QStringLiteral("Icon")).toString()),
                     qPrintable(action.uuid));
        }
    }
    for (auto it = evaluators.cbegin(); it != evaluators.cend(); ++it)
        QVERIFY2(listed.contains(it.key()), qPrintable(it.key()));
}

// The pictures the bridge names at run time, relative to the plug-in's folder, are all there.
void tst_BuiltInNativePlugins::obsRunTimeImages()
{
    QStringList paths;
    for (int playMode = 0; playMode <= 4; ++playMode) {
        for (const QJsonValue& icon : MediaSource::runtimeDefaultIconPayload(playMode).value(QStringLiteral("icons")).toArray())
            paths << icon.toObject().value(QStringLiteral("path")).toString();
    }
    // Audio mixer keys of every type and mode, for a heard, a muted and a missing source.
    const QJsonArray sources{QJsonObject{{"sourceuuid", "heard"}, {"sourcename", "Mic"}, {"muted", false}, {"volume", 1.0}},
                             QJsonObject{{"sourceuuid", "muted"}, {"sourcename", "Desk"}, {"muted", true}, {"volume", 0.5}}};
    const QJsonObject message{{"audiomixers", sources}};
    for (const char* source : {"heard", "muted", "gone"}) {
        for (int type = 0; type <= 2; ++type) {
            for (int mode = 0; mode <= 3; ++mode) {
                for (int step : {-2, 2}) {
                    const QJsonObject param{{"sourceuuid", source}, {"type", type}, {"mode", mode}, {"step", step}};
                    paths << AudioMixer::evaluateUpdates(message, param, Snapshot).temporaryIcon->value("path").toString();
                }
            }
        }
        paths << AudioMixerVolume::evaluateUpdates(message, QJsonObject{{"sourceuuid", source}}, Snapshot)
                     .temporaryIcon->value("path")
                     .toString();
    }
    paths << QStringLiteral("images/audiomixer/off.png");  // every mixer key once OBS is gone
    paths.removeDuplicates();
    for (const QString& path : std::as_const(paths))
        QVERIFY2(!QImage(kObsFolder + path).isNull(), qPrintable(path));
}

QTEST_MAIN(tst_BuiltInNativePlugins)
#include "tst_builtinnativeplugins.moc"
