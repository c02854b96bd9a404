// The main window at the sizes a user gives it, and a folder opened in it, in English and in
// German: the real application on the test X server with the real deck program and the default
// profile a first connection brings. Read over AT-SPI and from screen grabs, worked by XTest; the
// grabs are kept as PNG files in the build folder's "windowsizes" folder for a person to look at.

#include "accessibilitybus.h"
#include "deckappfixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// After the other headers: X11 macros clash with Qt headers read after them.
#include "x11input.h"
#include "../common/x11panel.h"
#include "../common/drawnlines.h"

#include <QScopeGuard>

#include <algorithm>
#include <memory>

using e2e::AccessibleNode;
using e2e::DeckAppFixture;
using x11panel::longsOf;
using x11panel::workArea;

namespace {

// The face of the default profile's "Media" folder key.
const QColor kFolderFace(0xC2, 0x8A, 0x1E);

bool sameText(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// How many pixels of the area are close to the colour, and their centre.
int colourCount(const QImage& image, const QRect& area, const QColor& colour, QPoint* centre = nullptr)
{
    int count = 0;
    qint64 sx = 0, sy = 0;
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (qAbs(p.red() - colour.red()) <= 14 && qAbs(p.green() - colour.green()) <= 14
                && qAbs(p.blue() - colour.blue()) <= 14) {
                ++count;
                sx += x;
                sy += y;
            }
        }
    }
    if (centre && count)
        *centre = QPoint(int(sx / count), int(sy / count));
    return count;
}

// The columns of the area where something stands out from the dark board: the keys' extent.
QPair<int, int> drawnColumns(const QImage& image, const QRect& area)
{
    int left = -1, right = -1;
    const QRect bounded = area.intersected(image.rect());
    for (int x = bounded.left(); x <= bounded.right(); ++x) {
        int lit = 0;
        for (int y = bounded.top(); y <= bounded.bottom(); y += 2)
            lit += qGray(image.pixel(x, y)) > 70 ? 1 : 0;
        if (lit >= 4) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    return {left, right};
}

// A client window of the window manager whose title holds the text: the largest when several.
Window clientTitled(Display* display, const QString& title)
{
    Window best = 0;
    int bestArea = 0;
    for (long client : longsOf(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW)) {
        char* name = nullptr;
        XWindowAttributes attributes{};
        if (!XFetchName(display, Window(client), &name) || !name)
            continue;
        const bool titled = QString::fromUtf8(name).contains(title);
        XFree(name);
        if (titled && XGetWindowAttributes(display, Window(client), &attributes) && attributes.map_state == IsViewable
            && attributes.width * attributes.height > bestArea) {
            best = Window(client);
            bestArea = attributes.width * attributes.height;
        }
    }
    return best;
}

// A client window's rectangle on the screen, and with the frame its window manager drew round it.
QRect clientRect(Display* display, Window window)
{
    XWindowAttributes attributes{};
    int x = 0, y = 0;
    Window child = 0;
    if (!XGetWindowAttributes(display, window, &attributes)
        || !XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return {};
    return QRect(x, y, attributes.width, attributes.height);
}

QRect frameRect(Display* display, Window window)
{
    const QList<long> extents = longsOf(display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    const QRect client = clientRect(display, window);
    if (extents.size() < 4)
        return client;
    return client.adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]), int(extents[3]));
}

QString text(const QRect& rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// The controls of a key's settings a user works: what takes a click or typing.
bool isControl(const AccessibleNode& node)
{
    static const QStringList roles{QStringLiteral("push button"), QStringLiteral("toggle button"),
                                   QStringLiteral("check box"),   QStringLiteral("radio button"),
                                   QStringLiteral("combo box"),   QStringLiteral("text"),
                                   QStringLiteral("entry"),       QStringLiteral("spin button"),
                                   QStringLiteral("slider")};
    return roles.contains(node.role) && !node.rect.isEmpty();
}

}  // namespace

class tst_WindowSizes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void sizesAndFolder_data();
    void sizesAndFolder();
    void smallScreens_data();
    void smallScreens();

private:
    QList<AccessibleNode> nodes() const { return m_bus ? m_bus->tree(m_service) : QList<AccessibleNode>(); }
    AccessibleNode mainWindow(const QList<AccessibleNode>& all) const;
    Window topLevel() const { return e2e::largestWindowTitled(m_display, QStringLiteral("Tavelo Studio")); }
    QImage grab(const QString& name) const;
    void doubleClick(const QPoint& at);

    Display* m_display = nullptr;
    std::unique_ptr<e2e::X11Input> m_input;
    std::unique_ptr<DeckAppFixture> m_fixture;
    std::unique_ptr<e2e::AccessibilityBus> m_bus;
    QString m_service;
    QString m_grabs;
};

void tst_WindowSizes::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    int event = 0, error = 0, major = 0, minor = 0;
    QVERIFY2(XTestQueryExtension(m_display, &event, &error, &major, &minor), "the X server has no XTest");
    m_input = std::make_unique<e2e::X11Input>(m_display);
    m_grabs = QStringLiteral(TAVELO_BUILD_DIR "/windowsizes");
    QVERIFY(QDir().mkpath(m_grabs));
}

void tst_WindowSizes::cleanup()
{
    if (m_fixture) {
        const bool failed = QTest::currentTestFailed();
        if (failed)
            grab(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral("-failed"));
        m_fixture->stopAll(failed);
    }
    if (m_bus)
        m_bus->stop();
    m_fixture.reset();
    m_bus.reset();
}

void tst_WindowSizes::cleanupTestCase()
{
    m_input.reset();
    if (m_display)
        XCloseDisplay(m_display);
}

AccessibleNode tst_WindowSizes::mainWindow(const QList<AccessibleNode>& all) const
{
    AccessibleNode best;
    for (const AccessibleNode& node : all)
        if (node.depth == 0 && node.name.contains(QLatin1String("Tavelo Studio"))
            && node.rect.width() * node.rect.height() > best.rect.width() * best.rect.height())
            best = node;
    return best;
}


QImage tst_WindowSizes::grab(const QString& name) const
{
    return e2e::grabScreen(m_grabs, name);
}

void tst_WindowSizes::doubleClick(const QPoint& at)
{
    XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
    XFlush(m_display);
    QTest::qWait(200);
    for (int i = 0; i < 2; ++i) {
        XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
        XFlush(m_display);
        QTest::qWait(30);
        XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
        XFlush(m_display);
        QTest::qWait(60);
    }
}

void tst_WindowSizes::sizesAndFolder_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("folderPrefix");
    QTest::addColumn<QString>("skip");                 // the tour's skip button
    QTest::addColumn<QStringList>("catalogueTexts");    // shown in this language
    QTest::addColumn<QStringList>("foreignTexts");      // the English ones a translated catalogue must not show
    QTest::newRow("en") << "en_US.UTF-8" << "Folder:" << "Skip" << QStringList{"Multi Action", "Navigation", "Key Logic"}
                        << QStringList{};
    QTest::newRow("de") << "de_DE.UTF-8" << "Ordner:" << "Überspringen" << QStringList{"Mehrfachaktion", "Tastenlogik", "Nächste Seite"}
                        << QStringList{"Multi Action", "Key Logic", "Next Page"};
}

// The window refuses a size under its minimum (its hints say it, and it takes such a size back),
// holds its layout there and at 1700 x 1000 (keys, page row and catalogue whole, no divider
// through the keys, the board centred), shows the catalogue in the interface language, and names
// an opened folder over the board.
void tst_WindowSizes::sizesAndFolder()
{
    QFETCH(QString, locale);
    QFETCH(QString, folderPrefix);
    QFETCH(QString, skip);
    QFETCH(QStringList, catalogueTexts);
    QFETCH(QStringList, foreignTexts);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());

    m_fixture = std::make_unique<DeckAppFixture>();
    m_bus = std::make_unique<e2e::AccessibilityBus>();
    QVERIFY2(m_fixture->init() && m_fixture->startDeck(), qPrintable(m_fixture->errorString()));
    QVERIFY2(m_bus->start(m_fixture->path(QStringLiteral("dbus"))), qPrintable(m_bus->errorString()));
    // The first-start tour would cover the window; its record says it was seen.
    QVERIFY(DeckAppFixture::writeFile(m_fixture->dataRoot() + QStringLiteral("ui.txt"), QByteArray()));
    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    app.environment = m_bus->environment();
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        app.environment.insert(QString::fromLatin1(name), locale);
    app.environment.insert(QStringLiteral("LANGUAGE"), locale.left(2));
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(!(m_service = m_bus->serviceOf(m_fixture->app().processId())).isEmpty(), 60000);

    // The deck's default profile arrives; its first page is shown with its tabs.
    const auto tabOne = [this] {
        const QList<AccessibleNode> found = e2e::findNodes(nodes(), [](const AccessibleNode& n) {
            return n.role == QLatin1String("page tab") && sameText(n.name, QStringLiteral("1"));
        });
        return found.isEmpty() ? QRect() : found.first().rect;
    };
    QTRY_VERIFY_WITH_TIMEOUT(mainWindow(nodes()).rect.width() >= 1280, 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!tabOne().isEmpty(), 60000);
    // The first start's tour, when it comes, is skipped as a user would.
    const auto skipButton = [&] {
        const QList<AccessibleNode> found = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
            return n.role == QLatin1String("push button") && sameText(n.name, skip) && n.showing && !n.rect.isEmpty();
        });
        return found.isEmpty() ? QRect() : found.first().rect;
    };
    if (DeckAppFixture::waitFor([&] { return !skipButton().isEmpty(); }, 8000)) {
        const QPoint at = skipButton().center();
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
        XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
        XFlush(m_display);
        QTRY_VERIFY_WITH_TIMEOUT(skipButton().isEmpty(), 10000);
    }
    const Window window = topLevel();
    QVERIFY(window);

    // The minimum the window gives its window manager, and that size asked for 900 x 600.
    XSizeHints hints{};
    long supplied = 0;
    QVERIFY(XGetWMNormalHints(m_display, window, &hints, &supplied));
    QVERIFY(hints.flags & PMinSize);
    QVERIFY2(hints.min_width >= 1280 && hints.min_height >= 768,
             qPrintable(QStringLiteral("minimum %1 x %2").arg(hints.min_width).arg(hints.min_height)));

    struct Size
    {
        QSize asked;
        QString name;
    };
    for (const Size& size : {Size{QSize(900, 600), QStringLiteral("minimum")}, Size{QSize(1700, 1000), QStringLiteral("1700x1000")}}) {
        // Asked straight of the X server, with no window manager to read the hints: the window
        // itself takes a size under its minimum back.
        const QSize given(std::max(size.asked.width(), hints.min_width), std::max(size.asked.height(), hints.min_height));
        XMoveResizeWindow(m_display, window, 0, 0, unsigned(size.asked.width()), unsigned(size.asked.height()));
        XFlush(m_display);
        QTRY_COMPARE_WITH_TIMEOUT(mainWindow(nodes()).rect.size(), given, 15000);
        QTRY_VERIFY_WITH_TIMEOUT(!tabOne().isEmpty(), 15000);
        QTest::qWait(500);  // the last repaint after the resize
        const QList<AccessibleNode> all = nodes();
        const QRect frame = mainWindow(all).rect;
        const QRect tab = tabOne();
        const QList<AccessibleNode> search = e2e::findNodes(all, [](const AccessibleNode& n) {
            return n.role == QLatin1String("text") || n.role == QLatin1String("entry");
        });
        QVERIFY(!search.isEmpty());
        const int catalogueLeft = search.first().rect.left() - 30;
        const QImage shot = grab(tag + QLatin1Char('-') + size.name);

        // Page row and catalogue whole inside the window, the catalogue right of the device area.
        QVERIFY2(frame.contains(tab), qPrintable(size.name));
        QVERIFY(frame.contains(search.first().rect));
        for (const QString& text : catalogueTexts) {
            const QList<AccessibleNode> rows = e2e::findNodes(all, [&](const AccessibleNode& n) { return sameText(n.name, text); });
            QVERIFY2(!rows.isEmpty() && frame.contains(rows.first().rect) && rows.first().rect.left() >= catalogueLeft,
                     qPrintable(QStringLiteral("catalogue row \"%1\" at %2").arg(text, size.name)));
        }
        for (const QString& text : foreignTexts)
            QVERIFY2(e2e::findNodes(all, [&](const AccessibleNode& n) { return sameText(n.name, text); }).isEmpty(),
                     qPrintable(QStringLiteral("English catalogue row \"%1\"").arg(text)));
        // The keys between the profile row and the page row: drawn, no divider through them, and
        // centred in the device area.
        const QRect deviceArea(QPoint(frame.left() + 20, frame.top() + 120), QPoint(catalogueLeft - 20, tab.bottom()));
        QVERIFY2(blackRows(shot, deviceArea).isEmpty(), qPrintable(QStringLiteral("a divider runs through the keys at %1").arg(size.name)));
        const QRect keys(QPoint(deviceArea.left(), deviceArea.top()), QPoint(deviceArea.right(), tab.top() - 8));
        const auto [left, right] = drawnColumns(shot, keys);
        QVERIFY2(left >= 0, "no keys drawn");
        const int areaCentre = (frame.left() + catalogueLeft) / 2;
        QVERIFY2(qAbs((left + right) / 2 - areaCentre) <= 40,
                 qPrintable(QStringLiteral("keys %1..%2, device area centre %3").arg(left).arg(right).arg(areaCentre)));
        QVERIFY2(colourCount(shot, keys, kFolderFace) > 200, "the \"Media\" folder key is drawn");
    }

    // The folder key opened: its name over the board, its own keys shown.
    const QList<AccessibleNode> before = nodes();
    const QRect tab = tabOne();
    const QRect frame = mainWindow(before).rect;
    const QRect keys(QPoint(frame.left() + 20, frame.top() + 120), QPoint(frame.right() - 400, tab.top() - 8));
    QPoint folder;
    QVERIFY(colourCount(grab({}), keys, kFolderFace, &folder) > 200);
    doubleClick(folder);
    const auto named = [&] {
        const QList<AccessibleNode> found = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
            return n.name.startsWith(folderPrefix) && n.name.contains(QLatin1String("Media"));
        });
        return found.isEmpty() ? AccessibleNode() : found.first();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!named().rect.isEmpty(), 15000);
    QTest::qWait(500);
    const QImage shot = grab(tag + QStringLiteral("-folder"));
    const AccessibleNode label = named();
    QVERIFY(frame.contains(label.rect));
    QVERIFY(label.rect.height() >= 12);
    // The folder page is shown: the folder key is gone from the board, its back key is there.
    QVERIFY2(colourCount(shot, keys, kFolderFace) < 50, "the board still shows the folder key");
    // Named over the board: above the folder's own back key (the grey face of the default
    // profile's "Back").
    const QColor backFace(0x3A, 0x3D, 0x44);
    int backTop = -1;
    for (int y = keys.top(); y <= keys.bottom() && backTop < 0; ++y)
        if (colourCount(shot, QRect(QPoint(keys.left(), y), QPoint(label.rect.left() - 3, y)), backFace)
                + colourCount(shot, QRect(QPoint(label.rect.right() + 3, y), QPoint(keys.right(), y)), backFace)
            >= 10)
            backTop = y;
    QVERIFY2(backTop > 0, "the folder's back key is shown");
    QVERIFY2(label.rect.bottom() < backTop,
             qPrintable(QStringLiteral("name ends at %1, the back key begins at %2").arg(label.rect.bottom()).arg(backTop)));
}

void tst_WindowSizes::smallScreens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<int>("panel");  // a panel along the bottom edge, its height; 0 for none
    // A 2560 x 1440 laptop at 200 %.
    QTest::newRow("1280x720") << QSize(1280, 720) << 0;
    QTest::newRow("1366x768, a 32 px panel") << QSize(1366, 768) << 32;
    // Netbooks and small tablets, and a wide screen of few lines.
    QTest::newRow("1024x768") << QSize(1024, 768) << 0;
    QTest::newRow("1024x600") << QSize(1024, 600) << 0;
    QTest::newRow("1280x600") << QSize(1280, 600) << 0;
    // Room for the window's own minimum: it is kept.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 0;
}

// The main window under a window manager (openbox), on a screen of the row's size with its panel:
// all of its frame within the screen's free area, its minimum the free area where that is smaller
// than 1280 x 768 and 1280 x 768 where it holds it; a selected key's settings scroll, so that the
// last of their controls comes into view and takes a click. Each row runs on an X server of its
// own, this program started again on it.
void tst_WindowSizes::smallScreens()
{
    QFETCH(QSize, screen);
    QFETCH(int, panel);
    const QString tag = QString::fromLatin1(QTest::currentDataTag());
    if (qEnvironmentVariable("TAVELO_WINDOWSIZES_ROW") != tag) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVELO_WINDOWSIZES_ROW"), tag);
        environment.insert(QStringLiteral("TAVELO_XVFB_SCREEN"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QTEST_FUNCTION_TIMEOUT"), QStringLiteral("270000"));
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        run.start(QStringLiteral(TAVELO_RUN_ON_XVFB),
                  {QCoreApplication::applicationFilePath(), QStringLiteral("smallScreens:") + tag});
        QVERIFY(run.waitForStarted());
        const bool finished = run.waitForFinished(290000);
        if (!finished)
            run.kill();
        const QByteArray output = run.readAll();
        qInfo().noquote() << output;
        QVERIFY2(finished, "the row did not end within its time");
        QVERIFY2(run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0, qPrintable(tag));
        return;
    }
    const QString name = QStringLiteral("screen-%1x%2%3").arg(screen.width()).arg(screen.height()).arg(panel ? QStringLiteral("-panel") : QString());

    QProcess manager;
    e2e::endWithTest(manager);
    manager.setProcessChannelMode(QProcess::ForwardedChannels);
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    QVERIFY2(manager.waitForStarted(), "openbox does not start (scripts/install-deps installs it)");
    const auto stopManager = qScopeGuard([&] {
        manager.terminate();
        if (!manager.waitForFinished(5000))
            manager.kill();
    });
    QTRY_VERIFY_WITH_TIMEOUT(workArea(m_display).isValid(), 20000);
    if (panel) {
        const QRect wanted(0, 0, screen.width(), screen.height() - panel);
        x11panel::showCountedBottomPanel(m_display, screen, panel, [&] { return workArea(m_display) == wanted; });
        QCOMPARE(workArea(m_display), wanted);
    }
    const QRect free = workArea(m_display);

    // A page whose first key types a hotkey.
    m_fixture = std::make_unique<DeckAppFixture>();
    m_bus = std::make_unique<e2e::AccessibilityBus>();
    QVERIFY2(m_fixture->init() && m_fixture->startDeck(), qPrintable(m_fixture->errorString()));
    QVERIFY2(m_bus->start(m_fixture->path(QStringLiteral("dbus"))), qPrintable(m_bus->errorString()));
    QVERIFY(DeckAppFixture::writeFile(m_fixture->dataRoot() + QStringLiteral("ui.txt"), QByteArray()));
    QVERIFY(DeckAppFixture::writeFile(m_fixture->configHome() + QStringLiteral("/TaveloWorks/TaveloDeck.conf"),
                                      "[General]\nLanguage=en_US\n"));
    const QColor keyColour(40, 80, 220);
    QStringList ids{QStringLiteral("5e1d0c4b-0002-4000-8000-000000000001")};
    const QString profile = m_fixture->newProfileFolder();
    const QString icon = DeckAppFixture::pageFolder(profile, ids.first()) + QStringLiteral("/Images/keys.png");
    QVERIFY(DeckAppFixture::writeFile(icon, e2e::solidPng(keyColour)));
    m_fixture->writeProfile({DeckAppFixture::keypadPage({{QStringLiteral("0_0"),
                                                          DeckAppFixture::keyAction(QStringLiteral("com.tavelo.tavelodeck.system.hotkey"),
                                                                                    QStringLiteral("Keys1"), {}, icon)}})},
                            QStringLiteral("Default Profile"), e2e::kDeckSerial, &ids, profile);
    QVERIFY(m_fixture->markInstalled());
    e2e::AppOptions app;
    app.platform = QStringLiteral("xcb");
    app.arguments = QStringList{QStringLiteral("--NOCOUNT")};
    app.environment = m_bus->environment();
    for (const char* variable : {"LANG", "LC_ALL", "LC_MESSAGES"})
        app.environment.insert(QString::fromLatin1(variable), QStringLiteral("en_US.UTF-8"));
    app.environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(!(m_service = m_bus->serviceOf(m_fixture->app().processId())).isEmpty(), 60000);
    Window window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = clientTitled(m_display, QStringLiteral("Tavelo Studio"))) != 0, 60000);

    // Framed and placed: all of the frame in the free area, the minimum what the area holds.
    QTRY_VERIFY_WITH_TIMEOUT(longsOf(m_display, window, "_NET_FRAME_EXTENTS", XA_CARDINAL).size() == 4, 20000);
    const auto placed = [&] { return free.contains(frameRect(m_display, window)); };
    const bool fits = DeckAppFixture::waitFor(placed, 20000);
    grab(name + QStringLiteral("-window"));
    const QRect frame = frameRect(m_display, window);
    const QRect client = clientRect(m_display, window);
    qInfo().noquote() << "free area" << text(free) << "frame" << text(frame) << "window" << text(client);
    QVERIFY2(fits, qPrintable(QStringLiteral("the frame %1 runs out of the free area %2").arg(text(frame), text(free))));
    XSizeHints hints{};
    long supplied = 0;
    QVERIFY(XGetWMNormalHints(m_display, window, &hints, &supplied));
    QVERIFY(hints.flags & PMinSize);
    const QSize room = free.size() - (frame.size() - client.size());
    const QSize least(hints.min_width, hints.min_height);
    qInfo().noquote() << "minimum" << least.width() << "x" << least.height() << "room" << room.width() << "x" << room.height();
    QCOMPARE(least, QSize(1280, 768).boundedTo(room));
    if (room.width() >= 1280 && room.height() >= 768)
        QCOMPARE(client.size(), QSize(1280, 768));
    else
        QVERIFY2(client.height() >= least.height() && client.width() >= least.width(), qPrintable(text(client)));

    // The key selected: its settings open below the board's page row.
    QPoint key;
    QTRY_VERIFY_WITH_TIMEOUT(colourCount(grab({}), client, keyColour, &key) > 200, 60000);
    m_input->click(key);
    const auto tab = [this] {
        const QList<AccessibleNode> found = e2e::findNodes(nodes(), [](const AccessibleNode& n) {
            return n.role == QLatin1String("page tab") && sameText(n.name, QStringLiteral("1"));
        });
        return found.isEmpty() ? QRect() : found.first().rect;
    };
    QRect pageRow;
    QTRY_VERIFY_WITH_TIMEOUT(!(pageRow = tab()).isEmpty(), 20000);
    // The catalogue's search field, in the window's top row.
    const QRect search = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
                             return n.role == QLatin1String("text") && n.rect.bottom() < pageRow.top() && n.rect.left() > key.x();
                         }).value(0).rect;
    QVERIFY(!search.isEmpty());
    // The catalogue beside the search field, its groups and their rows whole across the window.
    const QList<AccessibleNode> catalogue = e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
        return n.showing && n.role == QLatin1String("tree item") && n.rect.left() >= search.left() - 40;
    });
    QVERIFY(!catalogue.isEmpty());
    for (const AccessibleNode& node : catalogue)
        QVERIFY2(node.rect.left() >= client.left() && node.rect.right() <= client.right(),
                 qPrintable(QStringLiteral("the catalogue's \"%1\" at %2 runs out of the window %3")
                                .arg(node.name, text(node.rect), text(client))));
    // What of the window is on the screen, below the page row and left of the catalogue.
    const QRect settingsArea = QRect(QPoint(client.left(), pageRow.bottom() + 1), QPoint(search.left() - 20, client.bottom()))
                                   .intersected(free);
    const auto settings = [&] {
        QList<AccessibleNode> out;
        for (const AccessibleNode& node : nodes())
            if (isControl(node) && node.rect.top() > pageRow.bottom() && node.rect.right() < search.left() - 20)
                out << node;
        std::sort(out.begin(), out.end(), [](const AccessibleNode& a, const AccessibleNode& b) {
            return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
        });
        return out;
    };
    const auto hotkeyLabel = [&] {
        return e2e::findNodes(nodes(), [](const AccessibleNode& n) {
                   return n.role == QLatin1String("label") && sameText(n.name, QStringLiteral("Hotkey:"));
               })
            .value(0)
            .rect;
    };
    QTRY_VERIFY_WITH_TIMEOUT(!hotkeyLabel().isEmpty(), 20000);
    // The settings below the board and its page row, none of them drawn over it: their heading
    // (the action's name) under the page row, the divider between them not through the row. The
    // editor lays the settings out in passes after their fields show, so the heading is waited for.
    const auto heading = [&] {
        return e2e::findNodes(nodes(), [](const AccessibleNode& n) {
                   return n.role == QLatin1String("label") && n.name == QLatin1String("Hotkey");
               })
            .value(0)
            .rect;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(!heading().isEmpty() && heading().top() > pageRow.bottom(),
                              qPrintable(QStringLiteral("the settings' heading at %1, the page row at %2")
                                             .arg(text(heading()), text(pageRow))),
                              10000);
    const QImage shot = grab(name + QStringLiteral("-settings"));
    const QRect board(QPoint(client.left() + 20, client.top() + 120), QPoint(search.left() - 40, pageRow.bottom()));
    QVERIFY2(blackRows(shot, board).isEmpty(), "a divider runs through the board or its page row");
    const QList<AccessibleNode> controls = settings();
    // The preview, the title and its font button, and the hotkey's field last.
    QVERIFY2(controls.size() >= 4, qPrintable(QString::number(controls.size())));
    qInfo().noquote() << "settings area" << text(settingsArea) << "last control" << controls.last().role << text(controls.last().rect);

    // Each control is brought into view by the wheel over the settings where it is not in view,
    // and is then whole on the screen. A control is followed by its own object as the settings
    // scroll: those scrolled up past the page row leave the list above.
    const auto now = [&](const AccessibleNode& was) {
        for (const AccessibleNode& node : nodes())
            if (node.service == was.service && node.path == was.path)
                return node;
        return AccessibleNode();
    };
    for (int index = 0; index < controls.size(); ++index) {
        AccessibleNode control = now(controls.at(index));
        for (int turn = 0; turn < 40 && !settingsArea.contains(control.rect); ++turn) {
            m_input->click(QPoint(settingsArea.center().x(), settingsArea.center().y()),
                           control.rect.top() > settingsArea.top() ? Button5 : Button4);
            control = now(controls.at(index));
        }
        QVERIFY2(settingsArea.contains(control.rect),
                 qPrintable(QStringLiteral("control %1 (%2) at %3, the settings' area on the screen %4")
                                .arg(index)
                                .arg(control.role, text(control.rect), text(settingsArea))));
    }
    // The last one, the hotkey's field, takes a click: its recorder opens.
    const AccessibleNode field = settings().constLast();
    QVERIFY(free.contains(field.rect));
    const QRect mainRect = mainWindow(nodes()).rect;
    const auto recorder = [&] {
        for (const AccessibleNode& node : nodes())
            if (node.depth == 0 && node.showing && node.rect != mainRect && node.rect.width() > 200 && node.rect.height() > 150)
                return node.rect;
        return QRect();
    };
    m_input->click(field.rect.center());
    // The recorder is shown, then placed inside the free area: on a busy machine the first place
    // it reports may not be its last. Its Close button is read once it stands still.
    QRect shown;
    QTRY_VERIFY_WITH_TIMEOUT(!(shown = recorder()).isEmpty(), 20000);
    const auto closeButton = [&] {
        return e2e::findNodes(nodes(), [&](const AccessibleNode& n) {
                   return n.role == QLatin1String("push button") && sameText(n.name, QStringLiteral("Close"))
                       && shown.contains(n.rect);
               })
            .value(0)
            .rect;
    };
    QRect close;
    int still = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QRect now = recorder();
            const QRect button = now == shown ? closeButton() : QRect();
            still = !button.isEmpty() && button == close ? still + 1 : 0;
            shown = now;
            close = button;
            return still >= 3;
        }(),
        20000);
    grab(name + QStringLiteral("-recorder"));
    m_input->click(close.center());
    QTRY_VERIFY_WITH_TIMEOUT(recorder().isEmpty(), 10000);
}

QTEST_MAIN(tst_WindowSizes)
#include "tst_windowsizes.moc"
