#include <builtinnativeplugins.h>
#include <declareinterface.h>
#include <nativepluginmanager.h>
#include <tavelodeckplugin.h>

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

const QString kBundlePlugins =
    QStringLiteral(TAVELO_SOURCE_DIR "/desktop/application/bundle/Tavelo/TaveloDeck/System/Plugins/");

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
};

void tst_BuiltInNativePlugins::factoryIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("className");
    QTest::newRow("desk clock") << "com.tavelo.tavelodeck.wm415" << "Wm415Plugin";
    QTest::newRow("lighting") << "com.tavelo.tavelodeck.lumora" << "LumoraPlugin";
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

QTEST_MAIN(tst_BuiltInNativePlugins)
#include "tst_builtinnativeplugins.moc"
