#include "pluginlisttab.h"

#include <QSignalSpy>
#include <QTest>

// The Keypad/Encoder tab bar above the catalogue.
class tst_PluginListTab : public QObject
{
    Q_OBJECT

private slots:
    void startsOnKeypadSilently();
    void selectTypeAndClicks();
};

void tst_PluginListTab::startsOnKeypadSilently()
{
    PluginListTab bar;
    QSignalSpy spy(&bar, &PluginListTab::sigTabType);
    QVERIFY(bar.tab(QStringLiteral("Keypad"))->isTabChecked());
    QVERIFY(!bar.tab(QStringLiteral("Encoder"))->isTabChecked());
    QVERIFY(!bar.tab(QStringLiteral("Keypad"))->isCheckable());
    QCOMPARE(spy.size(), 0);
}

void tst_PluginListTab::selectTypeAndClicks()
{
    PluginListTab bar;
    bar.resize(bar.minimumSize());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy spy(&bar, &PluginListTab::sigTabType);
    PluginListTabButton* keys = bar.tab(QStringLiteral("Keypad"));
    PluginListTabButton* knobs = bar.tab(QStringLiteral("Encoder"));

    bar.selectType(QStringLiteral("Encoder"));
    bar.selectType(QStringLiteral("Encoder"));
    bar.selectType(QStringLiteral("Knob"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Encoder"));
    QVERIFY(knobs->isTabChecked() && !keys->isTabChecked());

    // A user's click on the chosen tab announces it again.
    QTest::mouseClick(knobs, Qt::LeftButton);
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("Encoder"));
    QTest::mouseClick(keys, Qt::LeftButton);
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("Keypad"));
    QVERIFY(keys->isTabChecked() && !knobs->isTabChecked());
    QVERIFY(keys->styleSheet().contains(QStringLiteral("#404249")));
    QVERIFY(knobs->styleSheet().contains(QStringLiteral("#1E1F22")));
}

QTEST_MAIN(tst_PluginListTab)
#include "tst_pluginlisttab.moc"
