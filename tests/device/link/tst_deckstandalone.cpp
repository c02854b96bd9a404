// The real deck program without a host: physical keys on its own pages become keyboard reports for
// the computer, and the layout key switches the pages. Keys are pressed through XTest on Xvfb.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "x11deckwindow.h"

#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <testpeer.h>

namespace {
QByteArray report(uint8_t modifiers, uint8_t usage)
{
    QByteArray bytes(8, '\0');
    bytes[0] = char(modifiers);
    bytes[2] = char(usage);
    return bytes;
}

QByteArray press(uint8_t modifiers, uint8_t usage)
{
    return report(modifiers, usage) + QByteArray(8, '\0');
}

// Lower-case letters and the point, as the deck types them.
QByteArray typed(const QByteArray &text)
{
    QByteArray out;
    for (const char c : text) {
        if (c >= 'a' && c <= 'z')
            out += report(0, uint8_t(c - 'a' + 0x04));
        else if (c == '.')
            out += report(0, 0x37);
        out += QByteArray(8, '\0');
    }
    return out;
}
}

class tst_DeckStandalone : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void ownPagesOnScreen();
    void tilesTypeIntoTheComputer();
    void smallWindowOpensTheWebSite();
    void layoutKeySwitchesPages();
    void onePressRightAfterStart();

private:
    void startDeck();
    void stopDeck();
    bool ownPagesShown();
    QByteArray newReports();
    QByteArray readFile(const QString &name) const;
    bool findDeckWindow();
    void pressKey(KeySym symbol);
    QImage screen();
    QImage tile0();

    std::unique_ptr<QTemporaryDir> m_root;
    testpeer::Process m_deck;
    Display *m_display = nullptr;
    int m_x = 0;
    int m_y = 0;
    int m_seen = 0;
};

QByteArray tst_DeckStandalone::readFile(const QString &name) const
{
    QFile file(m_root->filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the keyboard node received since the last call.
QByteArray tst_DeckStandalone::newReports()
{
    const QByteArray all = readFile(QStringLiteral("dev/hidg1"));
    const QByteArray fresh = all.mid(m_seen);
    m_seen = all.size();
    return fresh;
}

bool tst_DeckStandalone::findDeckWindow()
{
    return x11deck::findDeckWindow(m_display, &m_x, &m_y);
}

void tst_DeckStandalone::pressKey(KeySym symbol)
{
    // Into the middle of the deck's window.
    QVERIFY(x11deck::pressKey(m_display, m_x + 640, m_y + 360, symbol));
}

void tst_DeckStandalone::initTestCase()
{
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
}

// Each function has a deck of its own: a press or a layout switch of one leaves nothing to the next.
void tst_DeckStandalone::init()
{
    startDeck();
}

void tst_DeckStandalone::cleanup()
{
    stopDeck();
}

// A fresh board and a fresh start of the deck program, up to its own pages on the screen.
void tst_DeckStandalone::startDeck()
{
    m_root = std::make_unique<QTemporaryDir>();
    m_seen = 0;
    QVERIFY(m_root->isValid());
    for (const char *folder : {"dev", "userdata", "sys/class/backlight/backlight"})
        QVERIFY(QDir().mkpath(m_root->filePath(QLatin1String(folder))));
    const QList<QPair<QString, QByteArray>> files = {
        {QStringLiteral("dev/hidg1"), QByteArray()},
        {QStringLiteral("userdata/keyMode"), "win"},
        {QStringLiteral("sys/class/backlight/backlight/max_brightness"), "255"},
        {QStringLiteral("sys/class/backlight/backlight/brightness"), "100"},
    };
    for (const auto &file : files) {
        QFile out(m_root->filePath(file.first));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }

    // No --link and no gadget node: the deck runs on its own.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("QT_LOGGING_RULES"));
    m_deck.setProcessEnvironment(env);
    m_deck.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_deck.start(QStringLiteral(TAVELO_DECKKEY_PROGRAM),
                 {QStringLiteral("--board-root"), m_root->path(), QStringLiteral("--no-rotate")});
    QVERIFY(m_deck.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(findDeckWindow(), 10000);
    // A tile shows its picture once its key description has reached it, action included.
    QTRY_VERIFY_WITH_TIMEOUT(ownPagesShown(), 10000);
}

void tst_DeckStandalone::stopDeck()
{
    if (m_deck.state() != QProcess::NotRunning) {
        m_deck.terminate();
        if (!m_deck.waitForFinished(5000))
            m_deck.kill();
        m_deck.waitForFinished(2000);
    }
    if (m_root && QTest::currentTestFailed())
        qInfo().noquote() << readFile(QStringLiteral("userdata/logs/log.txt")).right(4000);
}

void tst_DeckStandalone::cleanupTestCase()
{
    stopDeck();
    if (m_display)
        XCloseDisplay(m_display);
}

// Key pictures on the tiles (the centre of tile 0) and the web-site picture in the small window.
bool tst_DeckStandalone::ownPagesShown()
{
    const QImage shot = screen();
    return !shot.isNull() && shot.pixelColor(112, 98) != Qt::black && shot.pixelColor(1011, 610) != Qt::black;
}

QImage tst_DeckStandalone::tile0()
{
    return screen().copy(14, 0, 196, 196);
}

QImage tst_DeckStandalone::screen()
{
    XImage *shot = XGetImage(m_display, DefaultRootWindow(m_display), m_x, m_y, 1280, 720, AllPlanes, ZPixmap);
    if (!shot)
        return {};
    QImage image(1280, 720, QImage::Format_RGB32);
    for (int y = 0; y < 720; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < 1280; ++x)
            line[x] = 0xFF000000u | QRgb(XGetPixel(shot, x, y) & 0xFFFFFF);
    }
    XDestroyImage(shot);
    return image;
}

void tst_DeckStandalone::ownPagesOnScreen()
{
    // The screen is saved beside the build for a person to look at.
    QVERIFY(ownPagesShown());
    QVERIFY(screen().save(QStringLiteral(TAVELO_BUILD_DIR "/deck_standalone_screen.png")));
}

void tst_DeckStandalone::tilesTypeIntoTheComputer()
{
    newReports();
    // Tile 0 (the Control key) of the Windows programs page: "calc" through the run dialog.
    pressKey(XK_Control_L);
    const QByteArray expected = press(0x08, 0x15) + typed("calc") + press(0, 0x28) + press(0, 0x28);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(QStringLiteral("dev/hidg1")).size(), m_seen + expected.size(), 5000);
    QCOMPARE(newReports(), expected);
    // A press in standalone use brings the backlight up to full.
    QCOMPARE(readFile(QStringLiteral("sys/class/backlight/backlight/brightness")), QByteArray("255"));
}

void tst_DeckStandalone::smallWindowOpensTheWebSite()
{
    newReports();
    pressKey(XK_a);
    const QByteArray expected =
        press(0x08, 0x15) + typed(DECKKEY_WEB_ADDRESS) + press(0, 0x28) + press(0, 0x28);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(QStringLiteral("dev/hidg1")).size(), m_seen + expected.size(), 5000);
    QCOMPARE(newReports(), expected);
}

void tst_DeckStandalone::layoutKeySwitchesPages()
{
    // Tile 11 (the F key) switches to the macOS layout on release, stored for the next start, and
    // the pages follow: tile 0 now opens an application through the search field.
    const QImage windowsTile = tile0();
    pressKey(XK_f);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(QStringLiteral("userdata/keyMode")), QByteArray("mac"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("userdata/logs/log.txt")).contains("manifest3.json"), 5000);
    // Tile 0 shows the picture of its new action once that action has reached it.
    QTRY_VERIFY_WITH_TIMEOUT(tile0() != windowsTile, 5000);
    newReports();
    pressKey(XK_Control_L);
    const QByteArray expected = press(0x08, 0x2C) + typed("app store.app") + press(0, 0x28) + press(0, 0x28);
    QTRY_COMPARE_WITH_TIMEOUT(readFile(QStringLiteral("dev/hidg1")).size(), m_seen + expected.size(), 5000);
    QCOMPARE(newReports(), expected);
}

// The first press after a start gives its sequence once. A second tile pressed behind it shows
// when everything the first press caused has been written: the deck handles keys in order.
void tst_DeckStandalone::onePressRightAfterStart()
{
    stopDeck(); // each of its starts below is its own
    const QByteArray calc = press(0x08, 0x15) + typed("calc") + press(0, 0x28) + press(0, 0x28);
    const QByteArray wordpad = press(0x08, 0x15) + typed("wordpad") + press(0, 0x28) + press(0, 0x28);
    for (int start = 1; start <= 5; ++start) {
        startDeck();
        if (QTest::currentTestFailed())
            return;
        pressKey(XK_Control_L); // tile 0
        pressKey(XK_0);         // tile 5
        QTRY_VERIFY_WITH_TIMEOUT(readFile(QStringLiteral("dev/hidg1")).size() >= calc.size() + wordpad.size(), 10000);
        const QByteArray written = readFile(QStringLiteral("dev/hidg1"));
        QVERIFY2(written == calc + wordpad, qPrintable(QStringLiteral("start %1: %2 run dialogs opened, %3 bytes")
                                                           .arg(start)
                                                           .arg(written.count(press(0x08, 0x15)))
                                                           .arg(written.size())));
        stopDeck();
    }
}

QTEST_GUILESS_MAIN(tst_DeckStandalone)
#include "tst_deckstandalone.moc"
