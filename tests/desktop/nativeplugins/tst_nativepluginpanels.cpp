#include "../editor/editortestfixture.h"
#include "companionserver.h"

#include <builtinnativeplugins.h>
#include <customqss.h>
#include <lumoraplugin.h>
#include <nativepluginmanager.h>
#include <obsstudioeditor.h>

#include <QComboBox>
#include <QLabel>
#include <QTest>

namespace {
const QString kBundlePlugins =
    QStringLiteral(TAVELO_SOURCE_DIR "/desktop/application/bundle/Tavelo/TaveloDeck/System/Plugins/");
const QString kLumoraServer = QStringLiteral("com.tavelo.lumora.pluginserver");
}  // namespace

// The real action editor showing the built-in plug-ins' panels: the companion hint and the
// panel's titles line up with the editor's title column, and they switch as the companion
// comes and goes.
class tst_NativePluginPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void hintAndPanelAlignInTheEditor();
    void deskClockPanelInTheEditor();

private:
    EditorFixture m_fixture;
    PluginManager m_plugins;
};

void tst_NativePluginPanels::initTestCase()
{
    m_fixture.setUp();
    registerBuiltInNativePlugins();
    QVERIFY(m_plugins.loadPluginEx(kBundlePlugins + QStringLiteral("com.tavelo.lumora.taveloPlugin/")));
    QVERIFY(m_plugins.loadPluginEx(kBundlePlugins + QStringLiteral("com.tavelo.wm415.taveloPlugin/")));
}

void tst_NativePluginPanels::hintAndPanelAlignInTheEditor()
{
    CompanionServer::unpublish(kLumoraServer);
    ObsStudioEditor editor(&m_plugins, nullptr);
    editor.setProfile(m_fixture.place(LumoraBrightness, QJsonObject{{"id", "L1"}, {"name", "Desk"}, {"value", 30}}));
    QWidget* tip = editor.childWidget();
    QVERIFY(qobject_cast<PluginWidgetTip*>(tip));
    // The companion is not running: the hint, whose leading label takes the title width.
    QCOMPARE(tip->objectName(), QStringLiteral("TipWidget"));
    const QList<QWidget*> hintList = PluginWidgetQss::widgetList(tip);
    QCOMPARE(hintList.size(), 1);
    QCOMPARE(editor.AlignTitleWidth(editor.width() - 1), -1);
    QCOMPARE(hintList.first()->minimumWidth(), editor.width() - 1);

    // The companion starts: the panel with its two title labels, aligned again on the rename.
    CompanionServer companion(kLumoraServer);
    QVERIFY(companion.start());
    QTRY_COMPARE_WITH_TIMEOUT(tip->objectName(), QStringLiteral("ParamWidget"), 15000);
    const QList<QWidget*> panelList = PluginWidgetQss::widgetList(tip);
    QCOMPARE(panelList.size(), 2);
    QCOMPARE(qobject_cast<QLabel*>(panelList.at(1))->text(), QStringLiteral("亮度："));
    QCOMPARE(editor.AlignTitleWidth(editor.width() - 1), -1);
    for (QWidget* label : panelList)
        QCOMPARE(label->minimumWidth(), editor.width() - 1);
    companion.stop();
    QTRY_COMPARE_WITH_TIMEOUT(tip->objectName(), QStringLiteral("TipWidget"), 15000);
}

void tst_NativePluginPanels::deskClockPanelInTheEditor()
{
    ObsStudioEditor editor(&m_plugins, nullptr);
    editor.setProfile(m_fixture.place(QStringLiteral("com.tavelo.tavelodeck.wm415.appcontrol"),
                                      QJsonObject{{"ip", "10.0.0.5"}, {"name", "Desk"}, {"value", 4}}));
    QWidget* panel = editor.childWidget();
    QVERIFY(panel);
    QCOMPARE(panel->metaObject()->className(), "Wm415Widget");
    // The editor's updateParam after opening shows the stored clock on the connected page.
    QCOMPARE(panel->property("windowTitle").toString(), QStringLiteral("WM415 Device"));
    auto* combo = panel->findChild<QComboBox*>(QStringLiteral("actionCombo"));
    QVERIFY(combo);
    QCOMPARE(combo->currentIndex(), 4);
}

QTEST_MAIN(tst_NativePluginPanels)
#include "tst_nativepluginpanels.moc"
