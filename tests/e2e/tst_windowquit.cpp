// Ending the program on a desktop that shows no tray icon (the test X server has none): closing
// the main window, as a window manager asks, and Ctrl+Q both end the real application through
// its teardown, with a clean exit.

#include "deckappfixture.h"

#include <QDir>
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

using e2e::DeckAppFixture;

class tst_WindowQuit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void quitWithoutTray_data();
    void quitWithoutTray();

private:
    Window mainWindow() const { return e2e::largestWindowTitled(m_display, QStringLiteral("Tavelo Studio")); }

    Display* m_display = nullptr;
    std::unique_ptr<DeckAppFixture> m_fixture;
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
}

void tst_WindowQuit::cleanupTestCase()
{
    if (m_display)
        XCloseDisplay(m_display);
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
    // The first-start tour would cover the window; its record says it was seen.
    QVERIFY(DeckAppFixture::writeFile(m_fixture->dataRoot() + QStringLiteral("ui.txt"), QByteArray()));
    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        app.environment.insert(QString::fromLatin1(name), locale);
    app.environment.insert(QStringLiteral("LANGUAGE"), locale.left(2));
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    Window window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = mainWindow()) != 0, 60000);
    // The window settles before it is closed: a close during the start-up proves nothing. It is
    // settled once it is shown and drawn (Xvfb's screen is black where nothing is drawn).
    const auto drawn = [&] {
        XWindowAttributes shown{};
        if (!XGetWindowAttributes(m_display, window, &shown) || shown.map_state != IsViewable)
            return false;
        Window child = 0;
        int left = 0, top = 0;
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &left, &top, &child);
        const QImage shot = e2e::grabScreen(m_grabs, QString());
        int lit = 0, all = 0;
        for (int y = top + 10; y < top + shown.height - 10; y += 20) {
            for (int x = left + 10; x < left + shown.width - 10; x += 20) {
                ++all;
                lit += shot.valid(x, y) && QColor(shot.pixel(x, y)).lightness() > 5;
            }
        }
        return all > 0 && lit * 2 > all;
    };
    QTRY_VERIFY_WITH_TIMEOUT(drawn(), 60000);
    e2e::grabScreen(m_grabs, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))
                                 + QLatin1Char('-') + locale.left(2));
    QProcess& process = m_fixture->app();
    QCOMPARE(process.state(), QProcess::Running);

    if (byShortcut) {
        // A click makes the window the active one, as a user's would; the keys go where the
        // focus is.
        QVERIFY(e2e::clickToFocus(m_display, window));
        QTRY_VERIFY_WITH_TIMEOUT(e2e::hasFocus(m_display, window), 20000);
        e2e::pressCtrlQ(m_display);
    } else {
        // What a window manager sends for the title bar's close button.
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XFlush(m_display);
    }
    QVERIFY2(process.waitForFinished(60000), "the application kept running after it was asked to end");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

QTEST_MAIN(tst_WindowQuit)
#include "tst_windowquit.moc"
