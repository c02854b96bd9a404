#include "icondrawer.h"

#include <QLabel>
#include <QTest>

class tst_IconDrawer : public QObject
{
    Q_OBJECT

private slots:
    void iconPath_data();
    void iconPath();
    void label();
};

void tst_IconDrawer::iconPath_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("step");
    const QList<QPair<int, int>> rows = {{-5, 1}, {0, 1},  {10, 1}, {11, 2}, {25, 2},  {26, 3},
                                         {50, 3}, {51, 4}, {75, 4}, {76, 5}, {100, 5}, {150, 5}};
    for (const auto &row : rows)
        QTest::addRow("level %d", row.first) << row.first << row.second;
}

void tst_IconDrawer::iconPath()
{
    QFETCH(int, level);
    QFETCH(int, step);
    QCOMPARE(IconDrawer::batteryIconPath(level, false),
             QStringLiteral(":/images/kevraring_battery_normal_%1.svg").arg(step));
    QCOMPARE(IconDrawer::batteryIconPath(level, true),
             QStringLiteral(":/images/kevraring_battery_charging_%1.svg").arg(step));
}

void tst_IconDrawer::label()
{
    QLabel label;
    label.resize(24, 12);
    label.show();

    // Only the normal step-3 icon exists in this test's resources.
    IconDrawer::setIconForLabel(&label, 40, false);
    QVERIFY(label.isVisible());
    QVERIFY(!label.pixmap().isNull());
    QCOMPARE(label.pixmap().size(), QSize(24, 12));

    // A missing icon hides the label instead of showing an empty image.
    IconDrawer::setIconForLabel(&label, 40, true);
    QVERIFY(!label.isVisible());
    IconDrawer::setIconForLabel(nullptr, 40, true);
}

QTEST_MAIN(tst_IconDrawer)
#include "tst_icondrawer.moc"
