#include "pluginlisttab.h"
#include "windowlanguage.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// The Keypad/Encoder tab bar above the catalogue.
class tst_PluginListTab : public QObject
{
    Q_OBJECT

private slots:
    void startsOnKeypadSilently();
    void selectTypeAndClicks();
    void textsWholeInEveryLanguage_data();
    void textsWholeInEveryLanguage();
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

void tst_PluginListTab::textsWholeInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"", "zh_HK", "en", "de", "ja", "pt", "es", "ko"})
        QTest::newRow(*language ? language : "zh") << QString::fromLatin1(language);
}

// At the least width the bar asks for (the catalogue's column gives it about that much on every
// screen), each tab holds its name whole: a longer name takes room from the shorter one.
void tst_PluginListTab::textsWholeInEveryLanguage()
{
    QFETCH(QString, language);
    const WindowLanguage shown(language);
    QVERIFY(shown.isLoaded());
    PluginListTab bar;
    bar.resize(bar.minimumSize());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QStringList cut;
    for (const QString& type : {QStringLiteral("Keypad"), QStringLiteral("Encoder")}) {
        PluginListTabButton* tab = bar.tab(type);
        for (QLabel* label : tab->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            const int needs = label->fontMetrics().horizontalAdvance(label->text());
            const QRect at(label->mapTo(tab, QPoint(0, 0)), label->size());
            if (label->width() < needs || !tab->rect().contains(at) || !bar.rect().contains(QRect(tab->pos(), tab->size())))
                cut << QStringLiteral("\"%1\" has %2 px of %3 at %4,%5 in its tab of %6 px")
                           .arg(label->text()).arg(label->width()).arg(needs).arg(at.x()).arg(at.y()).arg(tab->width());
        }
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

QTEST_MAIN(tst_PluginListTab)
#include "tst_pluginlisttab.moc"
