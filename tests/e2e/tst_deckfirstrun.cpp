#include "deckappfixture.h"

#include <QDirIterator>

#include <algorithm>
#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QTest>

#include <memory>
#include <utility>

#include "x11deckwindow.h"

namespace {
// A Q310 (product code QZ31) that the application has never seen.
const QString kSerial = QStringLiteral("01tavqz3100000002");
} // namespace

using namespace decktap;

// A new deck on a new installation: the application starts on an empty data root, finds the deck,
// imports the default profile set the bundle ships for its type and sends its first page, which
// the deck program unpacks and shows; that page and the next one go out once each. The deck's
// screen is saved as deck_firstrun.png in the build folder for a person to look at.
class tst_DeckFirstRun : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void defaultPageReachesNewDeck();

private:
    std::unique_ptr<e2e::DeckAppFixture> m_fixture;
    Display* m_display = nullptr;
    bool m_passed = false;
};

// Each run is a run of its own: its programs, root and peers are made afresh.
void tst_DeckFirstRun::init()
{
    m_fixture = std::make_unique<e2e::DeckAppFixture>();
    m_passed = false;
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    e2e::DeckOptions deck;
    deck.serial = kSerial;
    deck.platform = QStringLiteral("xcb");
    deck.ownLogRules = true;
    QVERIFY2(m_fixture->startDeck(deck), qPrintable(m_fixture->errorString()));
    QVERIFY(!QFileInfo::exists(m_fixture->dataRoot()));
    e2e::AppOptions app;
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.deviceio.debug=true");
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
}

void tst_DeckFirstRun::cleanup()
{
    m_fixture->stopAll(!m_passed);
    if (m_display)
        XCloseDisplay(std::exchange(m_display, nullptr));
    m_fixture.reset();
}

void tst_DeckFirstRun::defaultPageReachesNewDeck()
{
    // The start copies the bundle's sets into the new data root.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_fixture->dataRoot() + QStringLiteral("defProfile/Q310/Default_Profile/manifest.json")),
                             30000);

    // The deck is found and its set imported: one profile of the deck in the store, and the
    // deck's settings entry says so.
    const auto profileOfDeck = [this] {
        QDirIterator it(m_fixture->dataRoot() + QStringLiteral("ProfilesV2"), {QStringLiteral("manifest.json")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QJsonObject manifest = QJsonDocument::fromJson(readText(it.next()).toUtf8()).object();
            if (manifest.value(QStringLiteral("Device")).toObject().value(QStringLiteral("UUID")).toString() == kSerial)
                return manifest.value(QStringLiteral("Name")).toString();
        }
        return QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(profileOfDeck(), QStringLiteral("Default Profile"), 60000);
    const auto importMarked = [this] {
        const QJsonArray devices = QJsonDocument::fromJson(readText(m_fixture->dataRoot() + QStringLiteral("Config/setting_source.json")).toUtf8())
                                       .object()
                                       .value(QStringLiteral("Devices"))
                                       .toArray();
        for (const QJsonValue& device : devices) {
            const QJsonObject entry = device.toObject();
            if (entry.value(QStringLiteral("CurrentDevice")).toString() == kSerial)
                return entry.value(QStringLiteral("hasLoadDefProfile")).toInt() == 1
                    && entry.value(QStringLiteral("CurrentProfile")).toString() == QLatin1String("Default Profile");
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(importMarked(), 20000);

    // Its first page goes out and the deck unpacks it: the media keys, the folder and the page
    // keys, each with its picture.
    const QString deckPage = m_fixture->boardPath() + QStringLiteral("/tmp/icon/manifest.json");
    const auto firstPageOnDeck = [&] {
        const QJsonObject keys = QJsonDocument::fromJson(readDeckFile(deckPage).toUtf8()).object();
        waitOutDeckSwaps(m_fixture->boardPath() + QStringLiteral("/tmp"));
        for (const QString& key : {QStringLiteral("0_0"), QStringLiteral("3_0"), QStringLiteral("4_0"), QStringLiteral("2_2")}) {
            const QJsonObject state = keys.value(key).toObject().value(QStringLiteral("ViewParam")).toArray().at(0).toObject();
            const QString icon = state.value(QStringLiteral("Icon")).toString();
            if (icon.isEmpty() || !QFileInfo(m_fixture->boardPath() + QStringLiteral("/tmp/icon/") + icon).isFile())
                return false;
        }
        return keys.value(QStringLiteral("0_0")).toObject().value(QStringLiteral("ViewParam")).toArray().at(0).toObject()
                   .value(QStringLiteral("Text")).toString() == QLatin1String("Play");
    };
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->tap().toDeck(1).isEmpty(), 30000);
    QTRY_VERIFY2_WITH_TIMEOUT(firstPageOnDeck(), qPrintable(readDeckFile(deckPage)), 30000);

    // The deck shows it: the play/pause key's green face in the first tile.
    int x = 0;
    int y = 0;
    QTRY_VERIFY2_WITH_TIMEOUT(x11deck::findDeckWindow(m_display, &x, &y), "the deck program's window did not appear", 60000);
    QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    const auto firstTileGreen = [&] {
        const QImage shot = screen->grabWindow(0, x, y, 1280, 720).toImage();
        for (int py = 0; py < 240; py += 4) {
            for (int px = 0; px < 240; px += 4) {
                const QColor c = shot.pixelColor(px, py);
                if (qAbs(c.red() - 0x1F) < 12 && qAbs(c.green() - 0x8A) < 12 && qAbs(c.blue() - 0x5B) < 12)
                    return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(firstTileGreen(), 30000);
    QTest::qWait(300);
    const QString shotPath = QStringLiteral(TAVELO_BUILD_DIR "/deck_firstrun.png");
    QVERIFY(screen->grabWindow(0, x, y, 1280, 720).save(shotPath));
    qInfo().noquote() << "deck screen saved to" << shotPath;

    // The next-page key of the first page brings the second page.
    const int packagesBefore = m_fixture->tap().toDeck(1).size();
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(12, 1)));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(12, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->tap().toDeck(1).size() > packagesBefore, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!readDeckFile(deckPage).contains(QStringLiteral("\"Play\"")), 20000);
    QVERIFY(readDeckFile(deckPage).contains(QStringLiteral("Page -")));

    // Quitting sends APP_EXIT last: before it, the start's first page went out once and the
    // second page once.
    QVERIFY(m_fixture->stopApp());
    const auto isAppExit = [](const LinkFrame& frame) { return frame.toDeck && frame.protocol == 14; };
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(m_fixture->tap().frames().cbegin(), m_fixture->tap().frames().cend(), isAppExit),
                             20000);
    const QList<LinkFrame> frames = m_fixture->tap().frames();
    const auto exit = std::find_if(frames.cbegin(), frames.cend(), isAppExit);
    const qsizetype pages = std::count_if(frames.cbegin(), exit, [](const LinkFrame& frame) {
        return frame.toDeck && frame.protocol == 1;
    });
    QCOMPARE(packagesBefore, 1);
    QCOMPARE(pages, 2);
    m_passed = true;
}

QTEST_MAIN(tst_DeckFirstRun)
#include "tst_deckfirstrun.moc"
