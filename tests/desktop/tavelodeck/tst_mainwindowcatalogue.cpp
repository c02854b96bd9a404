#include "dispatchfakes.h"

#include "actionmanifesttree.h"
#include "actiontreewidget.h"
#include "comboactionpanel.h"
#include "pluginlisttab.h"
#include "datapaths.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <QFile>
#include <QtTest>

// The window's action catalogue: the built-in plug-ins of the data root, read before the
// profiles, and forgotten when their plug-in is unloaded.
class tst_MainWindowCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void builtInPluginsResolveKeys();

private:
    QTemporaryDir m_home;
};

void tst_MainWindowCatalogue::builtInPluginsResolveKeys()
{
    useTemporaryHome(m_home);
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
    QCOMPARE(catalogue->actionTree(), window.actionCatalogue());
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
    QVERIFY(window.actionTree());
    QCOMPARE(window.actionTree()->topLevelItemCount(), 1);
    QVERIFY(window.pluginListTab());
    window.pluginListTab()->selectType(QStringLiteral("Encoder"));
    QCOMPARE(window.actionTree()->controllerType(), QStringLiteral("Encoder"));
    QVERIFY(window.editorPorts().catalogue);
    QCOMPARE(window.editorPorts().catalogue->currentType(), QStringLiteral("Encoder"));
    QCOMPARE(window.editorPorts().catalogue->actionName(QStringLiteral("com.tavelo.tavelodeck.system.open")), QStringLiteral("A"));

    // The container editors of the editor area are the real panels.
    QTRY_VERIFY(window.comboPanel());
    QVERIFY(window.comboPanel()->findChild<ComboActionPanel*>());

    // Unloading the plug-in (its folder named without the trailing "/") drops its actions.
    emit window.pluginUnloaded(plugins + QStringLiteral("com.tavelo.deck.system"));
    QVERIFY(!catalogue->contains(QStringLiteral("com.tavelo.tavelodeck.system.open")));
    QCOMPARE(window.actionTree()->topLevelItemCount(), 0);
}

QTEST_MAIN(tst_MainWindowCatalogue)
#include "tst_mainwindowcatalogue.moc"
