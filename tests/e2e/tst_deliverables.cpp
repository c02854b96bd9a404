#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <dlfcn.h>

// Every deliverable is built where the others expect it: the desktop application and the
// relauncher side by side in the bundle's MacOS folder, the libraries in its Frameworks folder,
// the companion in its Resources folder, and the OBS module loadable with its entry points.
class tst_Deliverables : public QObject
{
    Q_OBJECT

private slots:
    void bundleLayout()
    {
        const QFileInfo app(QStringLiteral(TAVELO_APP_PATH));
        QVERIFY(app.isExecutable());
        QCOMPARE(app.absolutePath(), QDir::cleanPath(QStringLiteral(TAVELO_BUILD_DIR "/TaveloDeck.app/Contents/MacOS")));
        QCOMPARE(QFileInfo(QStringLiteral(TAVELO_RELAUNCHER_PATH)).absolutePath(), app.absolutePath());

        const QString frameworks = QDir::cleanPath(app.absolutePath() + QStringLiteral("/../Frameworks"));
        QCOMPARE(QFileInfo(QStringLiteral(TAVELO_STUDIO_PATH)).absolutePath(), frameworks);
        QCOMPARE(QFileInfo(QStringLiteral(TAVELO_BLE_PLUGIN_PATH)).absolutePath(), frameworks);

        const QString resources = QDir::cleanPath(app.absolutePath() + QStringLiteral("/../Resources"));
        QVERIFY(QFileInfo(QStringLiteral(TAVELO_CLI_PATH)).absolutePath().startsWith(resources));
        QVERIFY(QFileInfo(QStringLiteral(TAVELO_DECK_PROGRAM_PATH)).isExecutable());
        // The OBS module lies where the start-up installs it from, in OBS's own folder layout.
        QCOMPARE(QFileInfo(QStringLiteral(TAVELO_OBS_MODULE_PATH)).absoluteFilePath(),
                 resources + QStringLiteral("/tavelodeckplugin/tavelodeckplugin.plugin/bin/64bit/tavelodeckplugin.so"));
    }

    void obsModuleExportsEntryPoints()
    {
        void *module = dlopen(TAVELO_OBS_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(module, dlerror());
        QVERIFY(dlsym(module, "obs_module_load"));
        QVERIFY(dlsym(module, "obs_module_set_pointer"));
        QVERIFY(dlsym(module, "obs_module_ver"));
        dlclose(module);
    }
};

QTEST_GUILESS_MAIN(tst_Deliverables)
#include "tst_deliverables.moc"
