// A pop key pressed on the real deck program opens the real application's ring at the mouse
// cursor on the X server; a click elsewhere on the screen closes it. The screen with the ring is
// saved as popring.png in the build folder for a person to look at.

#include "deckappfixture.h"

#include <QImage>
#include <QJsonArray>
#include <QTest>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

using namespace decktap;

namespace {
const QString kPopKey = QStringLiteral("com.tavelo.deck.popkey.pop");
const QString kMedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
const QPoint kCursor(700, 500);

QImage grabRoot(Display* display, const QRect& area)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(), unsigned(area.width()),
                              unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage out(area.size(), QImage::Format_RGB32);
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            out.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xFF000000u);
    XDestroyImage(image);
    return out;
}

// Share of sampled pixels that differ from the same place in the reference.
double changedShare(const QImage& now, const QImage& reference)
{
    int changed = 0;
    int all = 0;
    for (int y = 0; y < now.height(); y += 4)
        for (int x = 0; x < now.width(); x += 4, ++all)
            if (now.pixel(x, y) != reference.pixel(x, y))
                ++changed;
    return all ? double(changed) / all : 0;
}
}

class tst_PopRing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void popKeyOpensRingAtTheCursor();

private:
    e2e::DeckAppFixture m_fixture;
    Display* m_display = nullptr;
    bool m_passed = false;
};

void tst_PopRing::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    QVERIFY(m_fixture.markInstalled());
    QJsonArray children;
    children.append(e2e::DeckAppFixture::keyAction(kMedia, "Play", QJsonObject{{"Hotkey", "Play_Pause"}}));
    children.append(QJsonObject());
    children.append(e2e::DeckAppFixture::keyAction(kMedia, "Mute", QJsonObject{{"Hotkey", "Volumn_Mute"}}));
    const QJsonObject pop = e2e::DeckAppFixture::keyAction(kPopKey, "Ring", QJsonObject{{"Actions", children}});
    m_fixture.writeProfile({e2e::DeckAppFixture::keypadPage(QJsonObject{{"0_0", pop}})});
    QVERIFY2(m_fixture.startDeck(), qPrintable(m_fixture.errorString()));
    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
}

void tst_PopRing::cleanupTestCase()
{
    m_fixture.stopAll(!m_passed);
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_PopRing::popKeyOpensRingAtTheCursor()
{
    // The application has set the deck up once its page went out.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.tap().toDeck(1).isEmpty(), 60000);
    XWarpPointer(m_display, None, DefaultRootWindow(m_display), 0, 0, 0, 0, kCursor.x(), kCursor.y());
    XSync(m_display, False);
    const QRect area(kCursor - QPoint(130, 130), QSize(260, 260));
    // Nothing but the window may change there: wait for a quiet screen first.
    QImage before;
    QVERIFY(e2e::DeckAppFixture::waitFor([&] {
        const QImage a = grabRoot(m_display, area);
        QTest::qWait(500);
        before = grabRoot(m_display, area);
        return !before.isNull() && changedShare(a, before) == 0;
    }, 30000));

    QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture.tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY2_WITH_TIMEOUT(changedShare(grabRoot(m_display, area), before) > 0.2,
                              "no ring appeared round the cursor", 30000);
    QTest::qWait(600);  // the opening fades in for a third of a second
    const QImage ring = grabRoot(m_display, area);
    QVERIFY(ring.save(QStringLiteral(TAVELO_BUILD_DIR "/popring.png")));
    // The first ring highlights its top sector in teal; the others are grey.
    const QColor top = ring.pixelColor(130, 130 - 113);
    QVERIFY2(top.green() > top.red() + 40, qPrintable(top.name()));
    const QColor right = ring.pixelColor(130 + 113, 130);
    QVERIFY2(qAbs(right.red() - right.green()) < 12 && right.red() > 60, qPrintable(right.name()));
    QVERIFY(ring.pixel(130 + 113, 130) != before.pixel(130 + 113, 130));

    // A click elsewhere on the screen closes the ring.
    XTestFakeMotionEvent(m_display, -1, 60, 60, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    XSync(m_display, False);
    QTRY_VERIFY2_WITH_TIMEOUT(changedShare(grabRoot(m_display, area), before) < 0.02, "the ring stayed open", 30000);
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_PopRing)
#include "tst_popring.moc"
