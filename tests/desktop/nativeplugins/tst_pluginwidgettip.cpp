#include <customqss.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// The companion hint around a native panel: which row is visible, and the object name and
// "WIDGET_LIST" by which the editor re-aligns titles, written list first.
class tst_PluginWidgetTip : public QObject
{
    Q_OBJECT

private slots:
    void switchesBetweenPanelAndHint();
    void panelRenamesAreForwarded();
    void withoutPanel();
};

void tst_PluginWidgetTip::switchesBetweenPanelAndHint()
{
    PluginWidgetTip tip(QStringLiteral("Tavelo Connect"));
    auto* panel = new PluginWidgetQss;
    auto* title = new QLabel(QStringLiteral("Light"), panel);
    panel->setWidgetList(title);
    QCOMPARE(panel->titleWidth(), 0);
    tip.addParameterWidget(panel);
    tip.show();
    QVERIFY(tip.hintArea()->isHidden());
    QVERIFY(tip.objectName().isEmpty());

    // The editor reads the list when the name changes: it must already be the new one.
    QList<QList<QWidget*>> listsAtRename;
    connect(&tip, &QObject::objectNameChanged, this, [&] { listsAtRename << PluginWidgetQss::widgetList(&tip); });

    tip.onConnectedState(false);
    QVERIFY(tip.hintArea()->isVisible());
    QVERIFY(!panel->isVisible());
    QCOMPARE(tip.objectName(), QStringLiteral("TipWidget"));
    QCOMPARE(tip.hintLabel()->text(), QStringLiteral("请启动 Tavelo Connect"));
    QCOMPARE(listsAtRename.last(), QList<QWidget*>{tip.leadingLabel()});

    tip.onConnected();
    QVERIFY(!tip.hintArea()->isVisible());
    QVERIFY(panel->isVisible());
    QCOMPARE(tip.objectName(), QStringLiteral("ParamWidget"));
    QCOMPARE(listsAtRename.last(), QList<QWidget*>{title});
    QCOMPARE(listsAtRename.size(), 2);

    tip.onConnectedState(true);  // same state: no rename, so no second alignment
    QCOMPARE(listsAtRename.size(), 2);
    tip.onDisconnected();
    QCOMPARE(tip.objectName(), QStringLiteral("TipWidget"));
}

void tst_PluginWidgetTip::panelRenamesAreForwarded()
{
    PluginWidgetTip tip(QStringLiteral("Sonira"));
    auto* panel = new QWidget;
    tip.addParameterWidget(panel);
    tip.onConnectedState(true);
    QSignalSpy renamed(&tip, &QObject::objectNameChanged);
    panel->setObjectName(QStringLiteral("relayout"));
    QCOMPARE(renamed.size(), 1);
    QCOMPARE(renamed.first().first().toString(), QStringLiteral("relayout"));
    QCOMPARE(tip.objectName(), QStringLiteral("ParamWidget"));
    QVERIFY(PluginWidgetQss::widgetList(&tip).isEmpty());
}

void tst_PluginWidgetTip::withoutPanel()
{
    PluginWidgetTip tip(QStringLiteral("OBS Studio"));
    tip.addParameterWidget(nullptr);
    QVERIFY(!tip.parameterWidget());
    tip.onConnectedState(true);
    QCOMPARE(tip.objectName(), QStringLiteral("ParamWidget"));
    tip.onConnectedState(false);
    QCOMPARE(tip.objectName(), QStringLiteral("TipWidget"));
}

QTEST_MAIN(tst_PluginWidgetTip)
#include "tst_pluginwidgettip.moc"
