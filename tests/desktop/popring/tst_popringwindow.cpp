// The pop ring window, offscreen: its shape, opening and closing, choosing with the mouse and
// the knob, and its labels.

#include "popringwindow.h"

#include <QSignalSpy>
#include <QTest>

namespace {
using Choice = QList<QVariant>;

// Builds the content for one ring: the slots listed in filled get an action, a title and a red
// icon, and the others stay as makeEmptyPopKeyRuntimeData made them. Slot 3 becomes "child-3" and
// "Title 3", so a test can tell from a signal which slot it came from. The indices go into
// slotList unchecked, so they must lie within it.
PopKeyRuntimeData ringWith(const QList<int>& filled, bool hint = false)
{
    PopKeyRuntimeData data = makeEmptyPopKeyRuntimeData({"SN", "P", "page", "0_0"});
    data.popActionId = "pop-1";
    data.showWakeHint = hint;
    for (int i : filled) {
        data.slotList[i].actionId = QStringLiteral("child-%1").arg(i);
        data.slotList[i].title = QStringLiteral("Title %1").arg(i);
        data.slotList[i].icon.type = PopKeyRuntimeIconType::Image;
        data.slotList[i].icon.image = QImage(32, 32, QImage::Format_ARGB32);
        data.slotList[i].icon.image.fill(Qt::red);
    }
    return data;
}

// Turns plain numbers into a knob event by casting them to the enums. As the tests use it, type 1
// is the push, 2 a turn to the left and 3 a turn to the right; status 1 is pressed and 0 released.
DeckKeyEvent knob(int type, int status)
{
    DeckKeyEvent e;
    e.type = DeckKeyType(type);
    e.status = DeckKeyStatus(status);
    return e;
}

// Gives a point that surely lies inside a sector, taken from the ring's own geometry. For sector 0
// the icon rectangle (114, 23, 36, 36) has its centre at (131, 40), about 92 pixels above the
// middle of the window.
QPoint sectorPoint(const PopRingWindow& ring, int index)
{
    return ring.iconRectForSector(index).center();
}

// Waits for both conditions, because the window is already visible while its sectors still fade
// in. Events are processed during the wait, which is what lets the animation advance.
void waitOpen(PopRingWindow& ring)
{
    QTRY_VERIFY_WITH_TIMEOUT(ring.isVisible() && !ring.isAnimating(), 10000);
}
}

class tst_PopRingWindow : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy stores signal arguments as QVariant, so the event type has to be known to the
    // meta-type system before a test reads it back with value<DeckKeyEvent>().
    void initTestCase() { qRegisterMetaType<DeckKeyEvent>("DeckKeyEvent"); }
    void shape();
    void openingAndSecondPressCloses();
    void mouseChoiceIsPressThenRelease();
    void knobSteersTheRing();
    void emptySlotClosesWithoutChoice();
    void labels();
};

void tst_PopRingWindow::shape()
{
    PopRingWindow ring(8);
    QCOMPARE(ring.size(), QSize(264, 264));  // ceil(2.2 x 120)
    QCOMPARE(PopRingWindow(0).sectorCount(), 1);
    // Sector 0 straight up, sector 2 to the right, numbers clockwise.
    const QPoint c(132, 132);
    // Eight sectors span 45 degrees each, so steps of two sectors are quarter turns. The offset of
    // 91 is the radius on which the icons are centred.
    QCOMPARE(ring.sectorAtPoint(c + QPoint(0, -91)), 0);
    QCOMPARE(ring.sectorAtPoint(c + QPoint(91, 0)), 2);
    QCOMPARE(ring.sectorAtPoint(c + QPoint(0, 91)), 4);
    QCOMPARE(ring.sectorAtPoint(c + QPoint(-91, 0)), 6);
    // The centre, outside the ring and the gap on a boundary ray catch nothing.
    QCOMPARE(ring.sectorAtPoint(c), -1);
    // A radius of 125 is still inside the window, which reaches 132 from its centre, but already
    // beyond the ring.
    QCOMPARE(ring.sectorAtPoint(c + QPoint(0, -125)), -1);
    // Sector 0 is centred on -90 degrees and reaches 22.5 to either side, so its border with
    // sector 1 is the ray at -67.5 degrees. At radius 91 this rounds to the offset (35, -84).
    const double boundary = qDegreesToRadians(-90 + 22.5);
    QCOMPARE(ring.sectorAtPoint(c + QPoint(qRound(91 * std::cos(boundary)), qRound(91 * std::sin(boundary)))), -1);
    QCOMPARE(ring.iconRectForSector(0), QRect(114, 23, 36, 36));
    QVERIFY(ring.iconRectForSector(8).isNull());
    // Opening: sector i fades in over 120 ms from 30 i ms.
    QCOMPARE(ring.sectorShowAlpha(0), 0.0);
    // Half of 255 is 127.5, which rounds up to 128; alpha is blended like the colour channels.
    QCOMPARE(PopRingWindow::lerpColor(QColor(0, 0, 0, 0), QColor(255, 255, 255, 255), 0.5), QColor(128, 128, 128, 128));
}

void tst_PopRingWindow::openingAndSecondPressCloses()
{
    PopRingWindow ring(8);
    QSignalSpy dismissed(&ring, &PopRingWindow::dismissed);
    ring.recvShowRequested(ringWith({0, 3}));
    QVERIFY(ring.isVisible());
    QVERIFY(ring.isAnimating());
    // While the ring opens, the mouse passes through it, so a click cannot choose a half-shown
    // sector.
    QVERIFY(ring.testAttribute(Qt::WA_TransparentForMouseEvents));
    // A request during the opening is ignored.
    ring.recvShowRequested(ringWith({1}));
    // Had the second request been taken, slot 0 would now be empty, since that request fills only
    // slot 1.
    QCOMPARE(ring.data().slotList.at(0).actionId, QStringLiteral("child-0"));
    waitOpen(ring);
    // Sector 7 is the last to appear: it starts at 210 ms and is complete at 330 ms.
    QCOMPARE(ring.sectorShowAlpha(7), 1.0);
    QCOMPARE(ring.hoveredSector(), 0);  // the first ring highlights sector 0
    // A second press of the pop key closes the ring.
    ring.recvShowRequested(ringWith({0, 3}));
    QTRY_VERIFY_WITH_TIMEOUT(!ring.isVisible(), 10000);
    QCOMPARE(dismissed.size(), 1);
}

void tst_PopRingWindow::mouseChoiceIsPressThenRelease()
{
    PopRingWindow ring(8);
    QSignalSpy chosen(&ring, &PopRingWindow::sectorActionTriggered);
    QSignalSpy dismissed(&ring, &PopRingWindow::dismissed);
    ring.recvShowRequested(ringWith({0, 3}));
    waitOpen(ring);
    // The press alone reports the choice, with the pop action's id, the sector, the child's action
    // id and the key event as arguments, in that order.
    QTest::mousePress(&ring, Qt::LeftButton, {}, sectorPoint(ring, 3));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), QStringLiteral("pop-1"));
    QCOMPARE(chosen.at(0).at(1).toInt(), 3);
    QCOMPARE(chosen.at(0).at(2).toString(), QStringLiteral("child-3"));
    QCOMPARE(chosen.at(0).at(3).value<DeckKeyEvent>().status, KEY_STATUS_PRESSED);
    QTest::mouseRelease(&ring, Qt::LeftButton, {}, sectorPoint(ring, 3));
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.at(1).at(3).value<DeckKeyEvent>().status, KEY_STATUS_RELEASED);
    QTRY_COMPARE_WITH_TIMEOUT(dismissed.size(), 1, 10000);

    // Held: the release comes by itself after 300 ms and the ring closes.
    chosen.clear();
    // The same window is used again. Only chosen was cleared, so dismissed goes on counting and
    // reaches 2 at the end.
    ring.recvShowRequested(ringWith({0, 3}));
    waitOpen(ring);
    // No mouse release is sent here, so the second signal can only come from the ring itself.
    QTest::mousePress(&ring, Qt::LeftButton, {}, sectorPoint(ring, 0));
    QCOMPARE(chosen.size(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(chosen.size(), 2, 10000);
    QCOMPARE(chosen.at(1).at(3).value<DeckKeyEvent>().status, KEY_STATUS_RELEASED);
    QTRY_COMPARE_WITH_TIMEOUT(dismissed.size(), 2, 10000);
}

void tst_PopRingWindow::knobSteersTheRing()
{
    PopRingWindow ring(8);
    QSignalSpy chosen(&ring, &PopRingWindow::sectorActionTriggered);
    ring.recvShowRequested(ringWith({0, 7}));
    waitOpen(ring);
    ring.onTurnletKnobEvent(knob(2, 1));  // left from 0 wraps to 7
    QCOMPARE(ring.hoveredSector(), 7);
    // Two steps to the right lead from 7 over 0 to 1, which shows the wrap in the other direction.
    // Sector 1 has no action, yet the highlight stops there: turning does not skip empty slots.
    ring.onTurnletKnobEvent(knob(3, 1));
    ring.onTurnletKnobEvent(knob(3, 1));
    QCOMPARE(ring.hoveredSector(), 1);
    ring.onTurnletKnobEvent(knob(2, 1));
    ring.onTurnletKnobEvent(knob(2, 1));
    QCOMPARE(ring.hoveredSector(), 7);
    // The push acts on the highlighted sector, here 7, and its release is reported as a second
    // signal, just as with the mouse.
    ring.onTurnletKnobEvent(knob(1, 1));
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(1).toInt(), 7);
    ring.onTurnletKnobEvent(knob(1, 0));
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.at(1).at(3).value<DeckKeyEvent>().status, KEY_STATUS_RELEASED);
    QTRY_VERIFY_WITH_TIMEOUT(!ring.isVisible(), 10000);
    // The next ring starts where this one was left.
    ring.recvShowRequested(ringWith({0, 7}));
    // The highlight is checked right after the request, without waiting for the opening to end.
    QCOMPARE(ring.hoveredSector(), 7);
}

void tst_PopRingWindow::emptySlotClosesWithoutChoice()
{
    PopRingWindow ring(8);
    QSignalSpy chosen(&ring, &PopRingWindow::sectorActionTriggered);
    QSignalSpy dismissed(&ring, &PopRingWindow::dismissed);
    ring.recvShowRequested(ringWith({3}));
    waitOpen(ring);
    ring.onTurnletKnobEvent(knob(1, 1));  // sector 0 is empty
    QTRY_COMPARE_WITH_TIMEOUT(dismissed.size(), 1, 10000);
    ring.recvShowRequested(ringWith({3}));
    waitOpen(ring);
    QTest::mousePress(&ring, Qt::LeftButton, {}, QPoint(132, 132));  // the hole in the middle
    QTRY_COMPARE_WITH_TIMEOUT(dismissed.size(), 2, 10000);
    // Checked last, so that it covers both ways of closing: the knob on an empty slot and the
    // click into the hole.
    QCOMPARE(chosen.size(), 0);
}

void tst_PopRingWindow::labels()
{
    PopRingWindow ring(8);
    PopKeyRuntimeData data = ringWith({0, 2, 6}, true);
    // Sixty wide letters exceed the width a label may take, which forces the text to be cut.
    data.slotList[2].title = QString(60, QChar('W'));
    data.slotList[6].title.clear();
    ring.recvShowRequested(data);
    QVERIFY(ring.labelsVisible());
    QVERIFY(ring.shouldDrawLabel(0));
    QVERIFY(!ring.shouldDrawLabel(1));  // no action
    QVERIFY(!ring.shouldDrawLabel(6));  // no title
    // The top label sits wholly above its anchor at radius 132; a cut label is 10.5 wider.
    const QRectF top = ring.labelRectFromCenter(0);
    // Label rectangles are relative to the ring's centre with y growing downwards, so a bottom
    // edge of -132 touches the top of the 264 pixel ring.
    QCOMPARE(top.bottom(), -132.0);
    QCOMPARE(top.height(), 24.0);
    QVERIFY(ring.labelIsCut(2));
    const QRectF cut = ring.labelRectFromCenter(2);
    QCOMPARE(cut.left(), 132.0);
    // The cut label has to be wider than 192 and at most 203.5.
    QVERIFY(cut.width() > 176 + 16 && cut.width() <= 176 + 16 + 10.5 + 1);
    QVERIFY(ring.width() > 264);  // the labels widen the window
    waitOpen(ring);
    // Grabbing renders the widget, so the painting code runs with a normal, a cut and a missing
    // label.
    const QImage shot = ring.grab().toImage();
    QVERIFY(!shot.isNull());
}

QTEST_MAIN(tst_PopRingWindow)
#include "tst_popringwindow.moc"
