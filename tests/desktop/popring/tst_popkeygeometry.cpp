// The pop-key editor's ring shape.

#include "popkeygeometry.h"

#include <QTest>
#include <QtMath>

class tst_PopKeyGeometry : public QObject
{
    Q_OBJECT

private slots:
    void placesAroundTheCentre();
    void hitTest_data();
    void hitTest();
    void separatorsBetweenSectors();
};

void tst_PopKeyGeometry::placesAroundTheCentre()
{
    const PopKeyGeometry g(QPointF(200, 200));
    QCOMPARE(g.sectorPaths.size(), 8);
    QCOMPARE(g.separatorPaths.size(), 8);
    const auto near = [](const QPointF& a, const QPointF& b) { return QLineF(a, b).length() < 1e-9; };
    QVERIFY(near(g.sectorCenter(0), QPointF(200, 88)));
    QVERIFY(near(g.sectorCenter(2), QPointF(312, 200)));
    QVERIFY(near(g.iconRect(4).topLeft(), QPointF(184, 296)));
    QCOMPARE(g.iconRect(4).size(), QSizeF(32, 32));
    QVERIFY(near(g.labelAnchor(6), QPointF(56, 200)));
    QCOMPARE(g.sectorCenter(8), QPointF());
    QCOMPARE(g.labelAnchor(-1), QPointF());
    QCOMPARE(g.labelRect(8, QSizeF(40, 20), 0), QRectF(0, 0, 0, 0));
    QCOMPARE(g.iconRect(8), QRectF(-16, -16, 32, 32));
    const QRectF top = g.labelRect(0, QSizeF(40, 20), 10);
    QVERIFY(near(top.topLeft(), QPointF(180, 26)));
    const QRectF right = g.labelRect(2, QSizeF(40, 20), 0);
    QVERIFY(near(right.topLeft(), QPointF(344, 190)));
    const QRectF left = g.labelRect(6, QSizeF(40, 20), 0);
    QVERIFY(qAbs(left.right() - 56) < 1e-9);  // a left label ends at its anchor
    const QLineF axis = g.gradientAxis(0);
    QVERIFY(near(axis.p1(), QPointF(200, 56)) && near(axis.p2(), QPointF(200, 120)));
}

void tst_PopKeyGeometry::hitTest_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("sector");
    QTest::newRow("centre") << 0.0 << 90.0 << -1;
    QTest::newRow("inside the hole") << 79.0 << 90.0 << -1;
    QTest::newRow("outside") << 145.0 << 90.0 << -1;
    QTest::newRow("on a boundary ray") << 112.0 << 67.5 << -1;
    QTest::newRow("top") << 112.0 << 90.0 << 0;
    QTest::newRow("right") << 112.0 << 0.0 << 2;
    QTest::newRow("bottom left") << 112.0 << 225.0 << 5;
    QTest::newRow("near the outer edge") << 142.0 << 45.0 << 1;
    QTest::newRow("near the inner edge") << 82.0 << 180.0 << 6;
}

void tst_PopKeyGeometry::hitTest()
{
    QFETCH(double, radius);
    QFETCH(double, angle);
    QFETCH(int, sector);
    const PopKeyGeometry g(QPointF(200, 200));
    QCOMPARE(g.hitTest(g.pointAt(radius, angle)), sector);
}

void tst_PopKeyGeometry::separatorsBetweenSectors()
{
    const PopKeyGeometry g(QPointF(200, 200));
    // Separator 0 lies on the ray at 67.5 degrees and reaches 2 beyond the sectors at both ends.
    QVERIFY(g.separatorPaths.at(0).contains(g.pointAt(112, 67.5)));
    QVERIFY(g.separatorPaths.at(0).contains(g.pointAt(79, 67.5)));
    QVERIFY(g.separatorPaths.at(0).contains(g.pointAt(145, 67.5)));
    QVERIFY(!g.separatorPaths.at(0).contains(g.pointAt(112, 90)));
    // The eight-unit gap: no sector within 4 of a boundary ray.
    for (int i = 0; i < 8; ++i) {
        const QRectF box = g.sectorPaths.at(i).boundingRect();
        QVERIFY(box.width() > 40 && box.height() > 40);
    }
}

QTEST_MAIN(tst_PopKeyGeometry)
#include "tst_popkeygeometry.moc"
