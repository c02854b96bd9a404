// The desk clock store's notices in the running application: started with a damaged clock data
// file in the store's place, the program tells the user over its main window once that window is
// up (also when it starts in the background and a second launch shows the window): the notice is
// stacked above it on the X server, centred on it, drawn on the screen where it stands (the grab
// kept as a PNG), and reads in the interface language.
#include "accessibilitybus.h"
#include "deckappfixture.h"
#include "registeredclock.h"
#include "windowrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// After the other headers: X11 macros clash with Qt headers read after them.
#include "x11input.h"

#include <cstdio>
#include <memory>

using e2e::AccessibilityBus;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;

namespace {

// A serial of 17 characters whose product code (index 5..8) is the desk clock's.
const QString kClock = QStringLiteral("01AAAQZ35000000D8");

// A viewable top-level window: its place in the stacking order (bottom first) and its rectangle.
struct Stacked
{
    int order = -1;
    QRect rect;
};

Stacked stackedWindow(Display* display, Window wanted)
{
    Stacked found;
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (children[i] == wanted && XGetWindowAttributes(display, children[i], &attributes)
            && attributes.map_state == IsViewable) {
            found.order = int(i);
            found.rect = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// The viewable top-level utility windows (how Qt marks the application's timed notices, tool
// windows that take no focus).
QList<Window> noticeWindows(Display* display)
{
    QList<Window> found;
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom utility = XInternAtom(display, "_NET_WM_WINDOW_TYPE_UTILITY", False);
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], type, 0, 16, False, XA_ATOM, &actual, &format, &items, &after,
                               &data)
                == Success
            && data) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long a = 0; a < items; ++a) {
                if (atoms[a] == utility)
                    found << children[i];
            }
            XFree(data);
        }
    }
    if (children)
        XFree(children);
    return found;
}

}  // namespace

class tst_DeskClockNotice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void damagedStoreIsToldOverTheMainWindow_data();
    void damagedStoreIsToldOverTheMainWindow();

private:
    Window mainWindow() const { return e2e::largestWindowTitled(m_display, QStringLiteral("Tavelo Studio")); }
    QString outputFolder() const { return QStringLiteral(TAVELO_TEST_OUTPUT_DIR); }
    // The program launched once more as the user would, while it runs: it hands the running one
    // its message (show the window) and ends with code 0. Empty when it did; else how it ended,
    // with what it wrote.
    QString launchAgain()
    {
        QProcess second;
        second.setProcessEnvironment(m_fixture->app().processEnvironment());
        second.setProcessChannelMode(QProcess::MergedChannels);
        e2e::endWithTest(second);
        QElapsedTimer clock;
        clock.start();
        second.start(m_fixture->app().program(), {QStringLiteral("--NOCOUNT")});
        const bool finished = second.waitForFinished(60000);
        QString ended;
        if (!finished) {
            ended = second.state() == QProcess::NotRunning
                        ? QStringLiteral("did not start: %1").arg(second.errorString())
                        : QStringLiteral("still running after %1 ms").arg(clock.elapsed());
            second.kill();
            second.waitForFinished(5000);
        } else if (second.exitStatus() != QProcess::NormalExit) {
            ended = QStringLiteral("crashed after %1 ms (%2)").arg(clock.elapsed()).arg(second.errorString());
        } else if (second.exitCode() != 0) {
            ended = QStringLiteral("ended with code %1 after %2 ms").arg(second.exitCode()).arg(clock.elapsed());
        }
        const QByteArray output = second.readAll();
        if (ended.isEmpty()) {
            // Its lines stay in the test's output as they were with the channels forwarded.
            std::fwrite(output.constData(), 1, size_t(output.size()), stderr);
            return ended;
        }
        return QStringLiteral("the second launch %1; it wrote:\n%2").arg(ended, QString::fromLocal8Bit(output));
    }

    Display* m_display = nullptr;
    std::unique_ptr<DeckAppFixture> m_fixture;
    std::unique_ptr<AccessibilityBus> m_bus;
};

void tst_DeskClockNotice::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
}

void tst_DeskClockNotice::cleanup()
{
    if (m_fixture)
        m_fixture->stopAll(false);
    m_fixture.reset();
    if (m_bus)
        m_bus->stop();
    m_bus.reset();
}

void tst_DeskClockNotice::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_DeskClockNotice::damagedStoreIsToldOverTheMainWindow_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("told");       // the notice's opening words in that language
    QTest::addColumn<bool>("inBackground");  // started at log-in, its window shown by a second launch
    QTest::newRow("en") << "en_US.UTF-8" << "The clock data file was damaged" << false;
    QTest::newRow("de") << "de_DE.UTF-8" << "Die Uhrdatendatei war beschädigt" << false;
    QTest::newRow("en, window shown later") << "en_US.UTF-8" << "The clock data file was damaged" << true;
}

void tst_DeskClockNotice::damagedStoreIsToldOverTheMainWindow()
{
    QFETCH(QString, locale);
    QFETCH(QString, told);
    QFETCH(bool, inBackground);
    m_fixture = std::make_unique<DeckAppFixture>();
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    QVERIFY(m_fixture->markInstalled());
    QVERIFY(e2e::markTourSeen(*m_fixture));
    // The clock store of an earlier run (beside the application's data folder: the module keeps a
    // folder of its own), cut short in the middle of its first clock.
    const QString store = m_fixture->dataHome() + QStringLiteral("/Tavelo/Tikora/config");
    QVERIFY(QDir().mkpath(store));
    QVERIFY(DeckAppFixture::writeFile(store + QStringLiteral("/data.json"),
                                      R"({"devices":[{"appData":{"diyApps":[],"scheduleApps":[)"));

    // A desk clock added in an earlier run is the current device: the window shows the clock's
    // module, the one the notice is about.
    QVERIFY(e2e::registerCurrentClock(*m_fixture, kClock, QStringLiteral("AA:BB:CC:00:00:72")));

    m_bus = std::make_unique<AccessibilityBus>();
    QVERIFY2(m_bus->start(m_fixture->path(QStringLiteral("dbus"))), qPrintable(m_bus->errorString()));
    e2e::AppOptions app = e2e::windowAppOptions();
    app.environment = m_bus->environment();
    e2e::setLocale(app, locale);
    if (inBackground)
        app.arguments << QStringLiteral("--autorun");
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    if (inBackground) {
        // The store has read its file and kept the damaged copy while no window is up; a second
        // launch then asks the running program to show its window.
        const auto copied = [&store] {
            return !QDir(store).entryList({QStringLiteral("data.json.damaged-*")}, QDir::Files).isEmpty();
        };
        QTRY_VERIFY_WITH_TIMEOUT(copied(), 60000);
        QCOMPARE(mainWindow(), Window(0));
        // One launch, also while the program is still starting: it finds it running, and the
        // running one shows its window once it can.
        const QString launched = launchAgain();
        QVERIFY2(launched.isEmpty(), qPrintable(launched));
    }

    Window window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = mainWindow()) != 0, 60000);
    // The notice: a window of the program's own above the main window, centred on it. Both are
    // looked at together, so the order is the one a grab shows.
    Window notice = 0;
    Stacked main;
    Stacked over;
    const auto noticeOnTop = [&] {
        main = stackedWindow(m_display, window);
        for (Window candidate : noticeWindows(m_display)) {
            const Stacked stacked = stackedWindow(m_display, candidate);
            if (stacked.order > main.order && main.order >= 0) {
                notice = candidate;
                over = stacked;
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(noticeOnTop(), 60000);
    QVERIFY2((over.rect.center() - main.rect.center()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("notice at %1,%2 %3x%4 over the window at %5,%6 %7x%8")
                            .arg(over.rect.x())
                            .arg(over.rect.y())
                            .arg(over.rect.width())
                            .arg(over.rect.height())
                            .arg(main.rect.x())
                            .arg(main.rect.y())
                            .arg(main.rect.width())
                            .arg(main.rect.height())));
    QVERIFY(main.rect.contains(over.rect));
    // It belongs to the main window, so a window manager keeps it above that window when the
    // user clicks there, and it goes with it.
    Window owner = 0;
    QVERIFY2(XGetTransientForHint(m_display, notice, &owner), "the notice names no window it belongs to");
    QCOMPARE(owner, window);

    // Its text, read as a screen reader does, names the copy the store kept and is in the
    // interface language; the grab shows the notice drawn where it stands: its black ground.
    const auto text = [&] {
        for (const AccessibleNode& node : m_bus->tree(m_bus->serviceOf(m_fixture->app().processId()))) {
            if (node.showing && node.name.contains(told))
                return node;
        }
        return AccessibleNode();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!text().name.isEmpty(), 30000);
    const AccessibleNode label = text();
    QVERIFY2(label.name.contains(QStringLiteral("data.json.damaged-")), qPrintable(label.name));
    QVERIFY2(over.rect.adjusted(-1, -1, 1, 1).contains(label.rect), qPrintable(label.name));
    const QImage shot = e2e::grabScreen(outputFolder(), QStringLiteral("deskclocknotice-") + locale.left(2)
                                                            + (inBackground ? QStringLiteral("-later") : QString()));
    QVERIFY(!shot.isNull());
    const QRect inside = over.rect.adjusted(6, 6, -6, -6);
    const e2e::ColourSpot ground = e2e::findColour(shot, inside, QColor(0, 0, 0), 6);
    const int area = inside.width() * inside.height();
    QVERIFY2(ground.count * 2 > area, qPrintable(QStringLiteral("%1 of %2").arg(ground.count).arg(area)));
    // Around it, the main window is drawn in its own colours, not the notice's.
    const QRect beside(over.rect.right() + 20, over.rect.top(), 40, over.rect.height());
    const e2e::ColourSpot outside = e2e::findColour(shot, beside.intersected(main.rect), QColor(0, 0, 0), 6);
    QVERIFY2(outside.count * 2 < beside.width() * beside.height(), qPrintable(QString::number(outside.count)));

    if (inBackground)
        return;
    // A second launch brings the running program's window to the front while the notice is up:
    // the notice stays over it. The X server tells each restacking of a top-level window; once the
    // main window has been restacked (to the top of all windows, the second launch's own
    // included), the notice comes over it again.
    const Window root = DefaultRootWindow(m_display);
    XSelectInput(m_display, root, SubstructureNotifyMask);
    XSync(m_display, False);
    bool raised = false;
    const auto restacked = [&] {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            raised = raised || (event.type == ConfigureNotify && event.xconfigure.window == window);
        }
        return raised;
    };
    const QString launched = launchAgain();
    QVERIFY2(launched.isEmpty(), qPrintable(launched));
    QTRY_VERIFY_WITH_TIMEOUT(restacked(), 30000);
    XSelectInput(m_display, root, NoEventMask);
    QTRY_VERIFY_WITH_TIMEOUT(stackedWindow(m_display, notice).order > stackedWindow(m_display, window).order, 5000);
}

QTEST_MAIN(tst_DeskClockNotice)
#include "tst_deskclocknotice.moc"
