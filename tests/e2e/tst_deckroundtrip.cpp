#include "deckappfixture.h"
#include "keypicture.h"
#include "deckframecodec.h"
#include "deckstructs.h"
#include "hiddevicemanager.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <quazip.h>
#include <quazipfile.h>

#include "x11deckwindow.h"

#include <X11/keysym.h>

// The two real sides of the deck link: the desktop's HIDDeviceManager finds the running deck
// program through TAVELODECK_SIMULATED_DECKS, asks for its device information, and a press on
// the deck (its keypad's key, typed into its X11 window) comes back as a key-event frame.
class tst_DeckRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void getBaseAndKeyPress();
    void pageFromHostOnScreen();

private:
    bool connectDeck(HIDDeviceManager &manager);
    // Whether the deck's key tiles last took this host state (the deck's log says so).
    bool deckScreenFollows(int hostState) const;

    e2e::DeckAppFixture m_fixture;
    Display *m_display = nullptr;
};

void tst_DeckRoundTrip::initTestCase()
{
    registerDeckFrameMetaType();
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");

    // The deck program on the X server, its link straight where this test's host looks for
    // simulated decks; the test follows the deck's log.
    e2e::DeckOptions deck;
    deck.serial = QStringLiteral("ABC123");
    deck.platform = QStringLiteral("xcb");
    deck.ownLogRules = true;
    deck.tapped = false;
    QVERIFY2(m_fixture.startDeck(deck), qPrintable(m_fixture.errorString()));
    qputenv("TAVELODECK_SIMULATED_DECKS", m_fixture.decksFolder().toLocal8Bit());
}

void tst_DeckRoundTrip::cleanupTestCase()
{
    m_fixture.stopAll(false);
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_DeckRoundTrip::getBaseAndKeyPress()
{
    HIDDeviceManager manager(DeckTransport::createDefault());
    QList<DeckFrame> frames;
    // Frames arrive on the device's reader thread; collect them on this one.
    connect(&manager, &HIDDeviceManager::frameReceived, this,
            [&frames](DeckFrame frame, QString) { frames.append(frame); }, Qt::QueuedConnection);

    QVERIFY(connectDeck(manager));
    QSharedPointer<HIDDevice> deck = manager.connectedDevices_info().value(QStringLiteral("abc123"));
    QVERIFY(deck);

    QCOMPARE(deck->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), 0);
    auto infoFrame = [&frames]() {
        for (const DeckFrame &frame : frames)
            if (frame.protocolId == DeckProtocol::GETBASE)
                return frame;
        return DeckFrame();
    };
    QTRY_VERIFY_WITH_TIMEOUT(infoFrame().protocolId == DeckProtocol::GETBASE, 30000);
    const QJsonObject info = QJsonDocument::fromJson(DeckFrameCodec::payloadText(infoFrame()).toUtf8()).object();
    QCOMPARE(info.value(QStringLiteral("SerialNumber")).toString(), QStringLiteral("ABC123"));

    // The deck's keypad reports its keys as key codes; "0" is the key of the first tile of the
    // second row (tile 5).
    int x = 0;
    int y = 0;
    QTRY_VERIFY2_WITH_TIMEOUT(x11deck::findDeckWindow(m_display, &x, &y), "the deck program's window did not appear", 60000);
    // The deck's keys send key events once its screen has taken the host over from its own pages.
    QTRY_VERIFY_WITH_TIMEOUT(deckScreenFollows(1), 30000);
    frames.clear();
    QVERIFY(x11deck::pressKey(m_display, x + 640, y + 360, XK_0));

    auto keyFrames = [&frames]() {
        QList<DeckFrame> keys;
        for (const DeckFrame &frame : frames)
            if (frame.commandCode == 1 && frame.protocolId == 1)
                keys.append(frame);
        return keys;
    };
    QTRY_COMPARE_WITH_TIMEOUT(keyFrames().size(), 2, 20000);
    const std::optional<DeckKey> down = DeckKey::fromPayload(keyFrames().at(0).data);
    const std::optional<DeckKey> up = DeckKey::fromPayload(keyFrames().at(1).data);
    QVERIFY(down && up);
    QCOMPARE(int(down->position), 5);
    QCOMPARE(int(down->status), 1);
    QCOMPARE(int(up->position), 5);
    QCOMPARE(int(up->status), 0);
}

namespace {
using e2e::solidPng;

QByteArray zip(const QList<QPair<QString, QByteArray>> &entries)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip archive(&buffer);
    if (!archive.open(QuaZip::mdCreate))
        return {};
    for (const auto &entry : entries) {
        QuaZipFile file(&archive);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return {};
        file.write(entry.second);
        file.close();
    }
    archive.close();
    return bytes;
}
} // namespace

// A page package sent by the host lands on the deck's screen. The screen is saved as
// deck_screen.png in the build folder (or where DECK_SCREENSHOT names) for a person to look at.
void tst_DeckRoundTrip::pageFromHostOnScreen()
{
    HIDDeviceManager manager(DeckTransport::createDefault());
    QVERIFY(connectDeck(manager));
    QSharedPointer<HIDDevice> deck = manager.connectedDevices_info().value(QStringLiteral("abc123"));
    QVERIFY(deck);

    const QByteArray manifest = R"({
        "0_0": {"State": 0, "ViewParam": [{"Icon": "Images/red.png", "Text": "Record"}]},
        "1_0": {"State": 0, "ViewParam": [{"Icon": "Images/green.png", "Text": "Scene"}]},
        "2_1": {"State": 0, "ViewParam": [{"Icon": "Images/blue.png", "Text": "Mute"}]}
    })";
    const QByteArray package = zip({{QStringLiteral("manifest.json"), manifest},
                                    {QStringLiteral("Images/red.png"), solidPng(QColor(220, 40, 40))},
                                    {QStringLiteral("Images/green.png"), solidPng(QColor(40, 180, 60))},
                                    {QStringLiteral("Images/blue.png"), solidPng(QColor(40, 80, 220))}});
    QVERIFY(!package.isEmpty());
    QCOMPARE(deck->sendDataToDeck(0, DeckProtocol::PagePackage,
                                  reinterpret_cast<const uint8_t *>(package.constData()), size_t(package.size())),
             0);

    int x = 0;
    int y = 0;
    QTRY_VERIFY2_WITH_TIMEOUT(x11deck::findDeckWindow(m_display, &x, &y), "the deck program's window did not appear", 60000);
    QScreen *screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // Tiles 0 (column 0, row 0), 1 (column 1, row 0) and 7 (column 2, row 1) show the icons.
    const QList<QPair<QPoint, QColor>> expected = {{QPoint(60, 60), QColor(220, 40, 40)},
                                                   {QPoint(317, 60), QColor(40, 180, 60)},
                                                   {QPoint(576, 316), QColor(40, 80, 220)}};
    auto shows = [&]() {
        const QImage shot = screen->grabWindow(0, x, y, 1280, 720).toImage();
        for (const auto &tile : expected)
            if (shot.pixelColor(tile.first) != tile.second)
                return false;
        return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shows(), 30000);

    const QString path = qEnvironmentVariableIsSet("DECK_SCREENSHOT")
                             ? qEnvironmentVariable("DECK_SCREENSHOT")
                             : QStringLiteral(TAVELO_BUILD_DIR "/deck_screen.png");
    QTest::qWait(300);
    QVERIFY(screen->grabWindow(0, x, y, 1280, 720).save(path));
    qInfo().noquote() << "deck screen saved to" << path;
}

bool tst_DeckRoundTrip::deckScreenFollows(int hostState) const
{
    const QByteArray text = m_fixture.deckLog().toUtf8();
    const QByteArray mark("setDeviceType ");
    const int last = text.lastIndexOf(mark);
    return last >= 0 && text.mid(last + mark.size()).startsWith(QByteArray::number(hostState));
}

bool tst_DeckRoundTrip::connectDeck(HIDDeviceManager &manager)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        manager.scanDevices();
        if (manager.connectedDevices().contains(QStringLiteral("abc123")))
            return true;
        QTest::qWait(100);
    }
    return false;
}

QTEST_MAIN(tst_DeckRoundTrip)
#include "tst_deckroundtrip.moc"
