// The main window at the sizes a user gives it, and a folder opened in it, in English and in
// German: the real application on the test X server with the real deck program and the default
// profile a first connection brings. Read over AT-SPI and from screen grabs, worked by XTest; the
// grabs are kept as PNG files in the build folder's "windowsizes" folder for a person to look at.

#include "accessibilitybus.h"
#include "deckappfixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// After the other headers: X11 macros clash with Qt headers read after them.
#include "x11input.h"

#include <memory>

using e2e::AccessibleNode;
using e2e::DeckAppFixture;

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

// Rows of the area that are black from one side to the other: a divider drawn across it.
QList<int> blackRows(const QImage& image, const QRect& area)
{
    QList<int> rows;
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        int black = 0;
        for (int x = bounded.left(); x <= bounded.right(); ++x)
            black += qGray(image.pixel(x, y)) < 8 ? 1 : 0;
        if (black * 10 >= bounded.width() * 9)
            rows << y;
    }
    return rows;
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

private:
    QList<AccessibleNode> nodes() const { return m_bus ? m_bus->tree(m_service) : QList<AccessibleNode>(); }
    AccessibleNode mainWindow(const QList<AccessibleNode>& all) const;
    Window topLevel() const { return e2e::largestWindowTitled(m_display, QStringLiteral("Tavelo Studio")); }
    QImage grab(const QString& name) const;
    void doubleClick(const QPoint& at);

    Display* m_display = nullptr;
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

QTEST_MAIN(tst_WindowSizes)
#include "tst_windowsizes.moc"
