// The real application whose update service's host never resolves: its window goes on answering
// the window manager's pings while the lookup hangs, past the update check's own stall time, and
// Ctrl+Q ends it within a few seconds.

#include "deckappfixture.h"
#include "slowlookup/slowlookup.h"
#include "windowrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSettings>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <poll.h>

// After the other headers: X11 macros clash with Qt headers read after them.
#include "x11input.h"

#include <memory>

using e2e::DeckAppFixture;

namespace {

// The update service's host, held by the preloaded resolver for good.
const QString kStalledHost = QStringLiteral("updates.stall.test");
// The update check asked at start-up waits this long for a byte before it gives up, which ends
// its transfer while the lookup still hangs.
constexpr int kUpdateCheckStallMs = 30000;
// The longest a window may leave a ping unanswered on a busy machine; the window manager takes a
// window that does not answer within seconds for a hung one.
constexpr int kMostPingMs = 2000;
// A quit asked for while the lookup hangs.
constexpr int kMostQuitMs = 8000;

} // namespace

class tst_WindowLookup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void aLookupThatNeverEndsHoldsNoWindow();

private:
    Window mainWindow() const { return e2e::largestWindowTitled(m_display, QStringLiteral("Tavelo Studio")); }
    // Pings the window as a window manager does; the time to its answer, -1 when none came in
    // timeoutMs.
    qint64 ping(Window window, int timeoutMs);

    Display* m_display = nullptr;
    std::unique_ptr<DeckAppFixture> m_fixture;
    QString m_grabs;
    long m_stamp = 1;
};

void tst_WindowLookup::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY2(XTestQueryExtension(m_display, &event, &error, &major, &minor), "the X server has no XTest");
    // A window answers a ping on the root window, to the clients that watch its structure.
    XSelectInput(m_display, DefaultRootWindow(m_display), StructureNotifyMask);
    m_grabs = QStringLiteral(TAVELO_BUILD_DIR "/windowlookup");
    QVERIFY(QDir().mkpath(m_grabs));
}

void tst_WindowLookup::cleanup()
{
    if (m_fixture)
        m_fixture->stopAll(false);
    m_fixture.reset();
}

void tst_WindowLookup::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
}

qint64 tst_WindowLookup::ping(Window window, int timeoutMs)
{
    const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    const Atom pingAtom = XInternAtom(m_display, "_NET_WM_PING", False);
    const long stamp = ++m_stamp;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(pingAtom);
    event.xclient.data.l[1] = stamp;
    event.xclient.data.l[2] = long(window);
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        while (XPending(m_display) > 0) {
            XEvent answer{};
            XNextEvent(m_display, &answer);
            if (answer.type == ClientMessage && answer.xclient.message_type == protocols
                && Atom(answer.xclient.data.l[0]) == pingAtom && answer.xclient.data.l[1] == stamp)
                return clock.elapsed();
        }
        pollfd display{ConnectionNumber(m_display), POLLIN, 0};
        ::poll(&display, 1, 20);
    }
    return -1;
}

void tst_WindowLookup::aLookupThatNeverEndsHoldsNoWindow()
{
    m_fixture = std::make_unique<DeckAppFixture>();
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    QVERIFY(e2e::markTourSeen(*m_fixture));
    {
        // A name, never an address off this machine: the resolver holds it.
        QSettings settings(m_fixture->configHome() + QStringLiteral("/Tavelo/TaveloDeck.conf"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("UpdateServiceOrigin"), QStringLiteral("https://") + kStalledHost);
        settings.sync();
        QCOMPARE(settings.status(), QSettings::NoError);
    }
    const QString lookups = m_fixture->path(QStringLiteral("lookups.log"));
    e2e::AppOptions app = e2e::windowAppOptions();
    app.environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TAVELO_SLOW_LOOKUP_LIBRARY));
    app.environment.insert(QStringLiteral("TAVELO_SLOW_LOOKUP"), QStringLiteral("*.stall.test=never"));
    app.environment.insert(QStringLiteral("TAVELO_SLOW_LOOKUP_LOG"), lookups);
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    Window window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = mainWindow()) != 0, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(e2e::isDrawn(m_display, window, m_grabs), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(slowlookup::hasBegun(kStalledHost, lookups), 60000);
    QElapsedTimer sinceLookup;
    sinceLookup.start();

    // Past the update check's stall time, with some to spare: its end must not wait for the lookup.
    qint64 longest = 0;
    int pings = 0;
    while (sinceLookup.elapsed() < kUpdateCheckStallMs + 3000) {
        const qint64 took = ping(window, kMostPingMs);
        QVERIFY2(took >= 0, qPrintable(QStringLiteral("no answer to a ping within %1 ms, %2 ms after the lookup began")
                                           .arg(kMostPingMs)
                                           .arg(sinceLookup.elapsed())));
        longest = std::max(longest, took);
        ++pings;
        QTest::qWait(100);
    }
    qInfo("%d pings answered, the slowest in %lld ms", pings, longest);
    QCOMPARE(m_fixture->app().state(), QProcess::Running);
    QVERIFY(e2e::isDrawn(m_display, window, m_grabs, QStringLiteral("window-while-lookup-hangs")));
    XWindowAttributes shown{};
    QVERIFY(XGetWindowAttributes(m_display, window, &shown));
    QVERIFY2(shown.width >= 640 && shown.height >= 400,
             qPrintable(QStringLiteral("a window of %1x%2").arg(shown.width).arg(shown.height)));

    // Ctrl+Q, as a user would quit, once a click has made the window the active one.
    QVERIFY(e2e::clickToFocus(m_display, window));
    QTRY_VERIFY_WITH_TIMEOUT(e2e::hasFocus(m_display, window), 20000);
    QElapsedTimer quitting;
    quitting.start();
    e2e::pressCtrlQ(m_display);
    QProcess& process = m_fixture->app();
    const bool ended = process.waitForFinished(kMostQuitMs);
    qInfo("asked to quit, %s after %lld ms", ended ? "ended" : "still running", quitting.elapsed());
    QVERIFY2(ended, "the application kept running after Ctrl+Q while a lookup hung");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(tst_WindowLookup)
#include "tst_windowlookup.moc"
