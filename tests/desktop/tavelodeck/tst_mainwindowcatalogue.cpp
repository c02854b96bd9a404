#include "dispatchfakes.h"

#include "actionmanifesttree.h"
#include "actiontreewidget.h"
#include "comboactionpanel.h"
#include "pluginlisttab.h"
#include "datapaths.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <settingsstore.h>

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <memory>

// The window's action catalogue: the built-in plug-ins of the data root, read before the
// profiles, and forgotten when their plug-in is unloaded.
class tst_MainWindowCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void builtInPluginsResolveKeys();
    void bundleCatalogueInGerman();

private:
    // A home of each function's own: the plug-in folders and the language setting live there.
    std::unique_ptr<QTemporaryDir> m_home;
};

void tst_MainWindowCatalogue::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    useTemporaryHome(*m_home);
}

void tst_MainWindowCatalogue::builtInPluginsResolveKeys()
{
    const QString plugins = DataPaths::dataRoot() + QStringLiteral("System/Plugins/");
    const auto manifest = [](const QString& folder, const QByteArray& action) {
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/manifest.json"));
        return file.open(QIODevice::WriteOnly)
            && file.write(R"({"Name": "P", "Actions": [{"UUID": ")" + action + R"(", "Name": "A", "States": [{}]}]})") > 0;
    };
    QVERIFY(manifest(plugins + QStringLiteral("com.tavelo.deck.system"), "com.tavelo.tavelodeck.system.open"));
    // A native plug-in folder waits for its own manager.
    QVERIFY(manifest(plugins + QStringLiteral("com.tavelo.lumora.taveloPlugin"), "com.tavelo.tavelodeck.lumora.light"));

    const QStringList pages = addDeviceWithProfile(QStringLiteral("cat-sn"), QStringLiteral("Q310"), QStringLiteral("Default"), 1);
    storeAction(QStringLiteral("cat-sn"), QStringLiteral("Default"), pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.tavelo.tavelodeck.system.open"), QStringLiteral("open-1")));

    TaveloDeck window;
    PluginActionParameter* catalogue = PluginActionParameter::instance();
    QCOMPARE(catalogue->actionTree(), window.catalogue().actionCatalogue());
    QVERIFY(catalogue->contains(QStringLiteral("com.tavelo.tavelodeck.system.open")));
    QVERIFY(catalogue->isSystemAction(QStringLiteral("com.tavelo.tavelodeck.system.open")));
    QVERIFY(!catalogue->contains(QStringLiteral("com.tavelo.tavelodeck.lumora.light")));

    // A key of the loaded page resolves: no question mark of a missing plug-in.
    DeviceManager::instance().setCurrentDevice(QStringLiteral("cat-sn"));
    window.OnProfileChanged(QStringLiteral("Default"), QStringLiteral("cat-sn"));
    const QSharedPointer<ItemBeanProfile> key =
        ItemBeanProfileManager::instance()->getItemBeanProfileFromCurrentPage(QStringLiteral("cat-sn"), QStringLiteral("0_0"));
    QVERIFY(key);
    QVERIFY(!key->isQuestionMark());

    // The catalogue widget shows the plug-in; the tab bar and the editors' port drive its filter.
    QVERIFY(window.catalogue().actionTree());
    QCOMPARE(window.catalogue().actionTree()->topLevelItemCount(), 1);
    QVERIFY(window.catalogue().pluginListTab());
    window.catalogue().pluginListTab()->selectType(QStringLiteral("Encoder"));
    QCOMPARE(window.catalogue().actionTree()->controllerType(), QStringLiteral("Encoder"));
    QVERIFY(window.editors().editorPorts().catalogue);
    QCOMPARE(window.editors().editorPorts().catalogue->currentType(), QStringLiteral("Encoder"));
    QCOMPARE(window.editors().editorPorts().catalogue->actionName(QStringLiteral("com.tavelo.tavelodeck.system.open")), QStringLiteral("A"));

    // The container editors of the editor area are the real panels.
    QTRY_VERIFY(window.editors().comboPanel());
    QVERIFY(window.editors().comboPanel()->findChild<ComboActionPanel*>());

    // Unloading the plug-in (its folder named without the trailing "/") drops its actions.
    emit window.plugins().pluginUnloaded(plugins + QStringLiteral("com.tavelo.deck.system"));
    QVERIFY(!catalogue->contains(QStringLiteral("com.tavelo.tavelodeck.system.open")));
    QCOMPARE(window.catalogue().actionTree()->topLevelItemCount(), 0);
}

// The bundle's built-in plug-ins in a window whose interface language is German: categories and
// actions carry their German names, in the tree and in the names the editors are given.
void tst_MainWindowCatalogue::bundleCatalogueInGerman()
{
    const QString plugins = DataPaths::dataRoot() + QStringLiteral("System/Plugins/");
    QVERIFY(QDir(plugins).removeRecursively());
    const QDir bundle(QStringLiteral(TAVELO_BUNDLE_PLUGINS_DIR));
    for (const QString& folder : {QStringLiteral("com.tavelo.deck.system"), QStringLiteral("com.tavelo.deck.page")}) {
        QDirIterator files(bundle.filePath(folder), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = plugins + folder + source.mid(bundle.filePath(folder).size());
            QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
            QVERIFY(QFile::copy(source, target));
        }
    }
    SettingsStore::open(AppContext::contextOrganization(), AppContext::storeApplication())
        ->setValue(QStringLiteral("Language"), QStringLiteral("de_DE"));
    AppContext context;
    qApp->setProperty("AppContext", QVariant::fromValue(&context));

    TaveloDeck window;
    QStringList categories;
    QStringList actions;
    for (int i = 0; i < window.catalogue().actionTree()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* plugin = window.catalogue().actionTree()->topLevelItem(i);
        categories << plugin->text(0);
        for (int j = 0; j < plugin->childCount(); ++j)
            actions << plugin->child(j)->text(0);
    }
    QCOMPARE(categories, (QStringList{QStringLiteral("Navigation"), QStringLiteral("System")}));
    for (const QString& name : {QStringLiteral("Nächste Seite"), QStringLiteral("Ordner"), QStringLiteral("Profil wechseln"),
                                QStringLiteral("Tastenkürzel"), QStringLiteral("Öffnen"), QStringLiteral("Schließen")})
        QVERIFY2(actions.contains(name), qPrintable(actions.join(QStringLiteral(", "))));
    for (const QString& english : {QStringLiteral("Next Page"), QStringLiteral("Folder"), QStringLiteral("Hotkey")})
        QVERIFY2(!actions.contains(english), qPrintable(english));
    QCOMPARE(window.editors().editorPorts().catalogue->actionName(QStringLiteral("com.tavelo.tavelodeck.page.next")),
             QStringLiteral("Nächste Seite"));
    qApp->setProperty("AppContext", QVariant());
}

QTEST_MAIN(tst_MainWindowCatalogue)
#include "tst_mainwindowcatalogue.moc"
