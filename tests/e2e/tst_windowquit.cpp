// Ending the program on a desktop that shows no tray icon (the test X server has none): closing
// the main window, as a window manager asks, and Ctrl+Q both end the real application through
// its teardown, with a clean exit. Ctrl+Q ends it also with the settings window open, from the
// main window under it and from the translation language chooser the settings' profiles open.

#include "accessibilitybus.h"
#include "deckappfixture.h"
#include "windowrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// After the other headers: X11 macros clash with Qt headers read after them.
#include "x11input.h"

#include <memory>

using e2e::AccessibilityBus;
using e2e::AccessibleNode;
using e2e::DeckAppFixture;

namespace {

// A quit asked for ends the program within this, a busy machine included.
constexpr int kMostQuitMs = 8000;

} // namespace

class tst_WindowQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void quitWithoutTray_data();
    void quitWithoutTray();
    void quitWithTheSettingsOpen_data();
    void quitWithTheSettingsOpen();

private:
    Window mainWindow() const { return e2e::largestWindowTitled(m_display, QStringLiteral("Tavelo Studio")); }
    // The application's widgets that are showing and match, as a screen reader finds them.
    QList<AccessibleNode> showing(const std::function<bool(const AccessibleNode&)>& match, int maxDepth = 40) const;
    // The largest viewable top-level window that is not a pop-up nor one of `except`; 0 when there is none.
    Window otherWindow(const QList<Window>& except) const;
    // A window's rectangle on the screen.
    QRect rootRect(Window window) const;
    // Presses Ctrl+Q and waits for the program to end with a clean exit.
    void quitsOnCtrlQ();

    Display* m_display = nullptr;
    std::unique_ptr<DeckAppFixture> m_fixture;
    std::unique_ptr<AccessibilityBus> m_bus;
    QString m_service;
    QString m_grabs;
};

void tst_WindowQuit::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY2(XTestQueryExtension(m_display, &event, &error, &major, &minor), "the X server has no XTest");
    // The desktop this test stands for: nobody holds the tray's selection.
    const QByteArray tray = "_NET_SYSTEM_TRAY_S" + QByteArray::number(DefaultScreen(m_display));
    QCOMPARE(XGetSelectionOwner(m_display, XInternAtom(m_display, tray.constData(), False)), Window(None));
    m_grabs = QStringLiteral(TAVELO_BUILD_DIR "/windowquit");
    QVERIFY(QDir().mkpath(m_grabs));
}

void tst_WindowQuit::cleanup()
{
    if (m_fixture)
        m_fixture->stopAll(false);
    m_fixture.reset();
    if (m_bus)
        m_bus->stop();
    m_bus.reset();
    m_service.clear();
}

void tst_WindowQuit::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QList<AccessibleNode> tst_WindowQuit::showing(const std::function<bool(const AccessibleNode&)>& match,
                                              int maxDepth) const
{
    return e2e::findNodes(m_bus->tree(m_service, maxDepth), [&match](const AccessibleNode& n) { return n.showing && match(n); });
}

Window tst_WindowQuit::otherWindow(const QList<Window>& except) const
{
    return e2e::largestWindow(m_display, [&except](Window window, const XWindowAttributes& attributes) {
        return !except.contains(window) && !attributes.override_redirect;
    });
}

QRect tst_WindowQuit::rootRect(Window window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes))
        return QRect();
    Window child = 0;
    int left = 0, top = 0;
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &left, &top, &child);
    return QRect(left, top, attributes.width, attributes.height);
}

void tst_WindowQuit::quitsOnCtrlQ()
{
    QProcess& process = m_fixture->app();
    QCOMPARE(process.state(), QProcess::Running);
    QElapsedTimer quitting;
    quitting.start();
    e2e::pressCtrlQ(m_display);
    const bool ended = process.waitForFinished(kMostQuitMs);
    qInfo("asked to quit, %s after %lld ms", ended ? "ended" : "still running", quitting.elapsed());
    QVERIFY2(ended, "the application kept running after Ctrl+Q");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void tst_WindowQuit::quitWithoutTray_data()
{
    QTest::addColumn<bool>("byShortcut");
    QTest::addColumn<QString>("locale");  // the grab of the first-start window is kept in it
    QTest::newRow("close button") << false << "en_US.UTF-8";
    QTest::newRow("ctrl+q") << true << "de_DE.UTF-8";
}

void tst_WindowQuit::quitWithoutTray()
{
    QFETCH(bool, byShortcut);
    QFETCH(QString, locale);
    m_fixture = std::make_unique<DeckAppFixture>();
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    QVERIFY(e2e::markTourSeen(*m_fixture));
    QVERIFY2(m_fixture->startApp(e2e::windowAppOptions(locale)), qPrintable(m_fixture->errorString()));
    Window window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = mainWindow()) != 0, 60000);
    // The window settles before it is closed: a close during the start-up proves nothing. It is
    // settled once it is shown and drawn.
    QTRY_VERIFY_WITH_TIMEOUT(e2e::isDrawn(m_display, window, m_grabs), 60000);
    e2e::grabScreen(m_grabs, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                                 + QLatin1Char('-') + locale.left(2));

    if (byShortcut) {
        // A click makes the window the active one, as a user's would; the keys go where the
        // focus is.
        QVERIFY(e2e::clickToFocus(m_display, window));
        QTRY_VERIFY_WITH_TIMEOUT(e2e::hasFocus(m_display, window), 20000);
        quitsOnCtrlQ();
        return;
    }
    // What a window manager sends for the title bar's close button.
    QProcess& process = m_fixture->app();
    QCOMPARE(process.state(), QProcess::Running);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
    QVERIFY2(process.waitForFinished(60000), "the application kept running after it was asked to end");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

void tst_WindowQuit::quitWithTheSettingsOpen_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("focused");      // where the keys go: "main window" or "language chooser"
    QTest::addColumn<QString>("preferences");  // the title bar button's tool tip
    QTest::addColumn<QString>("question");     // the language chooser's question
    QTest::newRow("main window, en") << "en_US.UTF-8" << "main window" << "Preferences" << QString();
    QTest::newRow("main window, de") << "de_DE.UTF-8" << "main window" << "Einstellungen" << QString();
    QTest::newRow("language chooser, en") << "en_US.UTF-8" << "language chooser" << "Preferences"
                                          << "Language of the current profile:";
    QTest::newRow("language chooser, de") << "de_DE.UTF-8" << "language chooser" << "Einstellungen"
                                          << "Sprache des aktuellen Profils:";
}

// Opened from the title bar's button, the settings window stands over the main window, which it
// masks. A click on the main window makes it the active one; the language chooser is opened from
// a profile's menu on the settings' profiles tab and takes the focus itself.
void tst_WindowQuit::quitWithTheSettingsOpen()
{
    QFETCH(QString, locale);
    QFETCH(QString, focused);
    QFETCH(QString, preferences);
    QFETCH(QString, question);
    const QString language = locale.left(2);
    m_fixture = std::make_unique<DeckAppFixture>();
    // A deck plugged in, with a profile of its own: the settings are those of a device.
    QVERIFY2(m_fixture->init() && m_fixture->startDeck(), qPrintable(m_fixture->errorString()));
    QVERIFY(m_fixture->markInstalled());
    QVERIFY(!m_fixture->writeProfile({DeckAppFixture::keypadPage({})}).isEmpty());
    QVERIFY(e2e::markTourSeen(*m_fixture));
    m_bus = std::make_unique<AccessibilityBus>();
    QVERIFY2(m_bus->start(m_fixture->path(QStringLiteral("dbus"))), qPrintable(m_bus->errorString()));
    e2e::AppOptions app = e2e::windowAppOptions(locale);
    const QMap<QString, QString> bus = m_bus->environment();
    for (auto it = bus.cbegin(); it != bus.cend(); ++it)
        app.environment.insert(it.key(), it.value());
    // The profiles' menu offers the export for translation, which asks for the language first.
    app.arguments << QStringLiteral("--translateExport");
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(!(m_service = m_bus->serviceOf(m_fixture->app().processId())).isEmpty(), 60000);
    Window window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = mainWindow()) != 0, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(e2e::isDrawn(m_display, window, m_grabs), 60000);

    e2e::X11Input input(m_display);
    QList<AccessibleNode> found;
    const bool button = QTest::qWaitFor(
        [&] {
            found = showing([&](const AccessibleNode& n) {
                return n.role == QLatin1String("push button") && n.texts().contains(preferences);
            });
            return !found.isEmpty();
        },
        60000);
    if (!button) {
        for (const AccessibleNode& node : m_bus->tree(m_service))
            qInfo() << node.depth << node.role << node.name << node.description << node.showing << node.rect;
    }
    QVERIFY2(button, qPrintable(preferences));
    input.click(found.first().rect.center());
    // The settings window: a top-level window of its own beside the main one, drawn.
    Window settings = 0;
    QTRY_VERIFY_WITH_TIMEOUT((settings = otherWindow({window})) != 0 && e2e::isDrawn(m_display, settings, m_grabs),
                             30000);
    e2e::grabScreen(m_grabs, QStringLiteral("settings-open-") + language);

    if (focused == QLatin1String("main window")) {
        QVERIFY(e2e::clickToFocus(m_display, window));
        QTRY_VERIFY_WITH_TIMEOUT(e2e::hasFocus(m_display, window), 20000);
        e2e::grabScreen(m_grabs, QStringLiteral("settings-open-main-window-active-") + language);
        quitsOnCtrlQ();
        return;
    }

    // The profiles tab, a right click on the first profile, and the menu's last entry, the export
    // for translation, taken by the keyboard (Up from no entry is the last one). The settings
    // window has a fixed width and five tabs of equal width in a row over it (read by their
    // place: a walk of its many widgets on the accessibility bus outlasts any wait).
    const QRect at = rootRect(settings);
    QCOMPARE(at.width(), 760);
    input.click(at.topLeft() + QPoint(380, 38));
    // The list of profiles fills the tab's left half; its first row is the deck's one profile.
    // Its menu opens on a right click once the tab shows: given again until it does.
    const QPoint firstProfile = at.topLeft() + QPoint(120, 96);
    bool menu = false;
    for (int attempt = 0; attempt < 10 && !menu; ++attempt) {
        input.click(firstProfile);
        input.click(firstProfile, Button3);
        menu = QTest::qWaitFor([this] { return e2e::findPopup(m_display); }, 2000);
    }
    QVERIFY(menu);
    input.key(XK_Up);
    input.key(XK_Return);
    // The chooser: a window of its own, its question at the top, with the keyboard's focus.
    QTRY_VERIFY_WITH_TIMEOUT(!showing([&](const AccessibleNode& n) { return n.name == question; }, 1).isEmpty(),
                             30000);
    Window chooser = 0;
    QTRY_VERIFY_WITH_TIMEOUT((chooser = otherWindow({window, settings})) != 0 && e2e::hasFocus(m_display, chooser)
                                 && e2e::isDrawn(m_display, chooser, m_grabs),
                             20000);
    e2e::grabScreen(m_grabs, QStringLiteral("settings-language-chooser-") + language);
    quitsOnCtrlQ();
}

QTEST_MAIN(tst_WindowQuit)
#include "tst_windowquit.moc"
