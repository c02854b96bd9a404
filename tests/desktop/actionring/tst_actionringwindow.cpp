// The preset ring on the X server: its presets, opening at the cursor, a click on a preset, the
// closing animation, and an outside press made with XTest.

#include "actionringwindow.h"
#include "svgimage.h"

#include <QScopeGuard>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
QList<ProfileInfo> presets(int count, const QString& icon = {})
{
    QList<ProfileInfo> list;
    for (int i = 0; i < count; ++i)
        list.append(ProfileInfo{QStringLiteral("SN"), QStringLiteral("Preset %1").arg(i), icon, QString()});
    return list;
}
}

class tst_ActionRingWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void presetsReachTheScene();
    void opensAtTheCursorAndClosesOnce();
    void clickingAPreset();
    void resourceAndOddFilePictures();
    void outsidePressCloses();
    void svgSource();

private:
    void waitClosed(ActionRingWindow& ring) { QTRY_VERIFY_WITH_TIMEOUT(!ring.isShown(), 10000); }

    QTemporaryDir m_dir;
    QString m_icon;
    Display* m_display = nullptr;
};

void tst_ActionRingWindow::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    m_icon = m_dir.filePath("red.png");
    QImage red(36, 36, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(m_icon));
}

void tst_ActionRingWindow::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_ActionRingWindow::presetsReachTheScene()
{
    ActionRingWindow ring;
    QVERIFY(ring.window());
    QVERIFY(!ring.isShown());
    ring.setItemData("SN-A", presets(10));
    QVariantList items = ring.rootObject()->property("items").toList();
    QCOMPARE(items.size(), 8);
    QCOMPARE(items.at(7).toMap().value("text").toString(), QStringLiteral("Preset 7"));
    ring.setItemData("SN-B", presets(3));
    items = ring.rootObject()->property("items").toList();
    QCOMPARE(items.at(2).toMap().value("text").toString(), QStringLiteral("Preset 2"));
    QVERIFY(items.at(3).toMap().value("text").toString().isEmpty());
    QVERIFY(items.at(7).toMap().value("label").toString().isEmpty());
    QCOMPARE(ring.deviceSN(), QStringLiteral("SN-B"));
}

void tst_ActionRingWindow::opensAtTheCursorAndClosesOnce()
{
    ActionRingWindow ring;
    ring.setItemData("SN", presets(3, m_icon));
    ring.showCursor(QSize(400, 264), QPoint(600, 400));
    QVERIFY(ring.isShown());
    QTRY_VERIFY_WITH_TIMEOUT(ring.window()->isExposed(), 10000);
    QCOMPARE(ring.window()->geometry(), QRect(400, 268, 400, 264));
    ring.showCursor(QSize(400, 264), QPoint(100, 100));  // open: nothing changes
    QCOMPARE(ring.window()->position(), QPoint(400, 268));

    // The icons fly out to radius 74: preset 0 sits above the centre, red.
    QQuickItem* ringItem = ring.window()->findChild<QQuickItem*>("actionRing");
    QVERIFY(ringItem);
    QTRY_COMPARE_WITH_TIMEOUT(ringItem->property("radius").toDouble(), 74.0, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ring.window()->grabWindow().pixelColor(200, 132 - 74) == QColor(Qt::red), 10000);
    ring.window()->grabWindow().save(QStringLiteral(TAVELO_BUILD_DIR "/actionring.png"));
    // An empty preset is a translucent circle, not red.
    QVERIFY(ring.window()->grabWindow().pixelColor(200, 132 + 74) != QColor(Qt::red));

    QSignalSpy ended(ring.rootObject(), SIGNAL(collapseEnd()));
    ring.hide();
    ring.hide();  // a second hide while closing does nothing
    QVERIFY(ring.isCollapsing());
    waitClosed(ring);
    QCOMPARE(ended.size(), 1);
    QVERIFY(!ring.window()->isVisible());
}

void tst_ActionRingWindow::clickingAPreset()
{
    ActionRingWindow ring;
    QSignalSpy clicked(&ring, &ActionRingWindow::itemClicked);
    ring.setItemData("SN-C", presets(3, m_icon));
    ring.showCursor(QSize(400, 264), QPoint(600, 400));
    QQuickItem* ringItem = ring.window()->findChild<QQuickItem*>("actionRing");
    QTRY_COMPARE_WITH_TIMEOUT(ringItem->property("radius").toDouble(), 74.0, 10000);
    QTest::mouseClick(ring.window(), Qt::LeftButton, {}, QPoint(200 + 74, 132));  // preset 2, to the right
    QTRY_COMPARE_WITH_TIMEOUT(clicked.size(), 1, 10000);
    QCOMPARE(clicked.at(0).at(0).toInt(), 2);
    QCOMPARE(clicked.at(0).at(1).toString(), QStringLiteral("Preset 2"));
    QCOMPARE(clicked.at(0).at(2).toString(), QStringLiteral("SN-C"));
    // A click on the background closes the ring.
    QTest::mouseClick(ring.window(), Qt::LeftButton, {}, QPoint(20, 20));
    waitClosed(ring);
}

void tst_ActionRingWindow::resourceAndOddFilePictures()
{
    // The default profile picture is a resource; a user's picture may have "#" in its name.
    const QString odd = m_dir.filePath("red #1?.png");
    // Left by an earlier run of this function, which a copy does not overwrite.
    QFile::remove(odd);
    QVERIFY(QFile::copy(m_icon, odd));
    const auto removeOdd = qScopeGuard([&] { QFile::remove(odd); });
    ActionRingWindow ring;
    QList<ProfileInfo> list = presets(3);
    list[0].iconPath = QStringLiteral(":/resource/close.svg");
    list[2].iconPath = odd;
    ring.setItemData("SN", list);
    QCOMPARE(ring.rootObject()->property("items").toList().at(0).toMap().value("label").toString(),
             QStringLiteral("qrc:/resource/close.svg"));
    ring.showCursor(QSize(400, 264), QPoint(600, 400));
    QQuickItem* ringItem = ring.window()->findChild<QQuickItem*>("actionRing");
    QTRY_COMPARE_WITH_TIMEOUT(ringItem->property("radius").toDouble(), 74.0, 10000);
    // Preset 2 (right) shows its red picture; preset 0 (top) the resource's dark cross.
    QTRY_VERIFY_WITH_TIMEOUT(ring.window()->grabWindow().pixelColor(200 + 74, 132) == QColor(Qt::red), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(ring.window()->grabWindow().pixelColor(200, 132 - 74).lightness() < 100, 10000);
    ring.hide();
    waitClosed(ring);
}

void tst_ActionRingWindow::outsidePressCloses()
{
    ActionRingWindow ring;
    ring.setItemData("SN", presets(2, m_icon));
    ring.showCursor(QSize(400, 264), QPoint(600, 400));
    QTRY_VERIFY_WITH_TIMEOUT(ring.window()->isExposed(), 10000);
    // A press inside the ring's window is no outside press.
    XTestFakeMotionEvent(m_display, -1, 420, 280, CurrentTime);
    XTestFakeButtonEvent(m_display, 3, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 3, False, CurrentTime);
    XSync(m_display, False);
    // The monitor reports a press within moments; one taken as outside would start the closing.
    QVERIFY(!QTest::qWaitFor([&] { return ring.isCollapsing() || !ring.isShown(); }, 1000));
    QVERIFY(ring.isShown());
    QVERIFY(!ring.isCollapsing());
    // A press of any button elsewhere on the screen closes it.
    XTestFakeMotionEvent(m_display, -1, 40, 40, CurrentTime);
    XTestFakeButtonEvent(m_display, 2, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 2, False, CurrentTime);
    XSync(m_display, False);
    waitClosed(ring);
}

void tst_ActionRingWindow::svgSource()
{
    SvgImage image;
    image.writeSource(QStringLiteral("qrc:/resource/close.svg"));
    QCOMPARE(image.source(), QStringLiteral(":/resource/close.svg"));
}

QTEST_MAIN(tst_ActionRingWindow)
#include "tst_actionringwindow.moc"
