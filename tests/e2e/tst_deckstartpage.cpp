#include "deckappfixture.h"
#include "keypicture.h"

#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTest>

#include <algorithm>

#include "x11deckwindow.h"

using namespace decktap;
using e2e::DeckAppFixture;
using e2e::kDeckSerial;

namespace {
// The pictures of the first page's first key and of the second page's key.
const QColor kFirstColour(220, 40, 40);
const QColor kSecondColour(40, 180, 60);

// Frames recorded from index `from` on.
QList<LinkFrame> framesFrom(const LinkTap& tap, qsizetype from)
{
    return tap.frames().mid(from);
}

// The lines of an application log that tell how a start met its deck.
QString deckLines(const QString& log)
{
    QStringList lines;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.contains(kDeckSerial) || line.contains(QLatin1String("Profile ZIP"))
            || line.contains(QLatin1String("package")) || line.startsWith(QLatin1String("SendDataQueue: protocolID: 1 ")))
            lines << line.left(200);
    }
    return lines.join(QLatin1Char('\n'));
}

// The page packages on the link from `from` on up to the application's APP_EXIT, which quitting
// sends last; -1 when no APP_EXIT comes. The application's log is shown when the count is not one.
int pagesBeforeAppExit(const LinkTap& tap, qsizetype from, const QString& logPath)
{
    const auto isAppExit = [](const LinkFrame& frame) { return frame.toDeck && frame.protocol == 14; };
    const auto exitSent = [&] {
        const QList<LinkFrame> frames = framesFrom(tap, from);
        return std::any_of(frames.cbegin(), frames.cend(), isAppExit);
    };
    if (!DeckAppFixture::waitFor(exitSent, 20000))
        return -1;
    QList<LinkFrame> frames = framesFrom(tap, from);
    frames = frames.mid(0, std::find_if(frames.cbegin(), frames.cend(), isAppExit) - frames.cbegin());
    const int pages = pagePackages(frames);
    if (pages != 1)
        qInfo().noquote() << "the application's log:\n" << deckLines(readText(logPath));
    return pages;
}
} // namespace

// The application started again and again beside a deck that is already registered: each start
// sends the deck the profile's current page once, whether the deck is there before the start,
// is plugged in as the application launches, or once the window has loaded the page; and so does
// each time the deck is unplugged and plugged in again while the application runs.
class tst_DeckStartPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void currentPageOncePerStart_data();
    void currentPageOncePerStart();
    void currentPageOncePerReplug();
    void currentPageOncePerReconnection_data();
    void currentPageOncePerReconnection();

private:
    bool setCurrentPage(int page);

    DeckAppFixture m_fixture;
    e2e::DeckOptions m_deck;
    Display* m_display = nullptr;
    QString m_profile;
    QStringList m_pageIds;
    const QStringList m_keyTexts{QStringLiteral("FirstKey"), QStringLiteral("SecondKey")};
    int m_starts = 0;
    bool m_passed = false;
};

bool tst_DeckStartPage::setCurrentPage(int page)
{
    return DeckAppFixture::setCurrentPage(m_profile, m_pageIds.at(page));
}

void tst_DeckStartPage::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    m_deck.platform = QStringLiteral("xcb");
    m_deck.quiet = true;
    QVERIFY2(m_fixture.startDeck(m_deck), qPrintable(m_fixture.errorString()));

    // One profile of two pages whose keys carry pictures: the first page red and blue, the
    // second green.
    m_profile = m_fixture.newProfileFolder();
    m_pageIds = QStringList{QStringLiteral("7f0c3a52-0001-4000-8000-000000000001"),
                            QStringLiteral("7f0c3a52-0002-4000-8000-000000000002")};
    const auto icon = [this](int page, const QString& name, const QColor& color) {
        const QString file = DeckAppFixture::pageFolder(m_profile, m_pageIds.at(page)) + QStringLiteral("/Images/") + name;
        return DeckAppFixture::writeFile(file, e2e::solidPng(color)) ? file : QString();
    };
    const QString open = QStringLiteral("com.tavelo.tavelodeck.system.open");
    const QJsonObject run{{QStringLiteral("Path"), QStringLiteral("/bin/true")}};
    const QString red = icon(0, QStringLiteral("red.png"), kFirstColour);
    const QString blue = icon(0, QStringLiteral("blue.png"), QColor(40, 80, 220));
    const QString green = icon(1, QStringLiteral("green.png"), kSecondColour);
    QVERIFY(!red.isEmpty() && !blue.isEmpty() && !green.isEmpty());
    m_fixture.writeProfile(
        {DeckAppFixture::keypadPage({{QStringLiteral("0_0"), DeckAppFixture::keyAction(open, m_keyTexts.at(0), run, red)},
                                     {QStringLiteral("1_0"), DeckAppFixture::keyAction(open, QStringLiteral("Other"), run, blue)}}),
         DeckAppFixture::keypadPage({{QStringLiteral("2_0"), DeckAppFixture::keyAction(open, m_keyTexts.at(1), run, green)}})},
        QStringLiteral("Default Profile"), kDeckSerial, &m_pageIds, m_profile);
    QVERIFY(m_fixture.markInstalled());

    // The first start registers the deck; the starts under test find it registered.
    const qsizetype from = m_fixture.tap().frames().size();
    QVERIFY2(m_fixture.startApp(DeckAppFixture::deckLogged(m_fixture.path(QStringLiteral("app-first.log")))),
             qPrintable(m_fixture.errorString()));
    const auto registered = [this] {
        const QString file = m_fixture.deviceFile();
        return !file.isEmpty() && readText(file).contains(kDeckSerial);
    };
    QVERIFY2(DeckAppFixture::waitFor(registered, 60000),
             "the first start did not register the deck");
    QVERIFY2(DeckAppFixture::waitFor([&] { return pagePackages(framesFrom(m_fixture.tap(), from)) > 0; }, 60000),
             "the first start sent no page");
    QVERIFY(m_fixture.stopApp());
}

void tst_DeckStartPage::cleanupTestCase()
{
    m_fixture.stopAll(!m_passed);
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_DeckStartPage::cleanup()
{
    m_fixture.tap().setAnswerDelayMs(0);
    // A start that failed leaves its application running; the next row starts its own.
    if (m_fixture.app().state() != QProcess::NotRunning)
        QVERIFY(m_fixture.stopApp());
}

void tst_DeckStartPage::currentPageOncePerStart_data()
{
    QTest::addColumn<QString>("attach");
    QTest::addColumn<int>("starts");
    QTest::addColumn<int>("answerDelayMs");
    // The deck is found by the first scan, right after the window loaded its page.
    QTest::newRow("deck attached before the start") << QStringLiteral("before") << 8 << 0;
    // The same with a deck whose answers come late, as on a loaded machine: the page's package
    // is built before the deck has said what it is.
    QTest::newRow("deck attached before the start, slow to answer") << QStringLiteral("before") << 3 << 400;
    // The deck comes while the application starts up.
    QTest::newRow("deck attached as the application launches") << QStringLiteral("launch") << 4 << 0;
    // The deck comes after the window loaded the page without it; a later scan finds it.
    QTest::newRow("deck attached after the page is loaded") << QStringLiteral("loaded") << 2 << 0;
}

void tst_DeckStartPage::currentPageOncePerStart()
{
    QFETCH(QString, attach);
    QFETCH(int, starts);
    QFETCH(int, answerDelayMs);
    LinkTap& tap = m_fixture.tap();
    tap.setAnswerDelayMs(answerDelayMs);
    for (int i = 0; i < starts; ++i) {
        // Every start has the other page current: the deck still shows the page of the last one.
        const int page = ++m_starts % 2;
        QVERIFY(setCurrentPage(page));
        tap.setPlugged(attach == QLatin1String("before"));
        QVERIFY(DeckAppFixture::waitFor([&] { return tap.isListening() == (attach == QLatin1String("before")); }, 10000));

        const qsizetype from = tap.frames().size();
        const QString logPath = m_fixture.path(QStringLiteral("app-%1.log").arg(m_starts));
        QVERIFY2(m_fixture.startApp(DeckAppFixture::deckLogged(logPath)), qPrintable(m_fixture.errorString()));
        if (attach == QLatin1String("launch")) {
            tap.setPlugged(true);
        } else if (attach == QLatin1String("loaded")) {
            // The window loads the page while the deck is not there.
            const auto loadedWithout = [&] {
                for (const QString& line : readText(logPath).split(QLatin1Char('\n')))
                    if (line.contains(kDeckSerial) && line.contains(QLatin1String("is not running")))
                        return true;
                return false;
            };
            QVERIFY2(DeckAppFixture::waitFor(loadedWithout, 60000), "the window did not load the page");
            tap.setPlugged(true);
        }
        const QString which =
            QStringLiteral("start %1 of %2 (%3): ").arg(i + 1).arg(starts).arg(QString::fromUtf8(QTest::currentDataTag()));

        // The page goes out, and the deck unpacks it once both its device-information replies
        // (to the connect notice's request and to the refresh's) are in: any package the
        // start still had for the deck was on its way by then.
        const bool sent = DeckAppFixture::waitFor([&] { return pagePackages(framesFrom(tap, from)) > 0; }, 30000);
        if (!sent)
            qInfo().noquote() << "the application's log:\n" << deckLines(readText(logPath));
        QVERIFY2(sent, qPrintable(which + QStringLiteral("no page package reached the deck")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return deviceInfoReplies(framesFrom(tap, from)) >= 2; }, 30000),
                 qPrintable(which + QStringLiteral("the deck did not answer twice")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return m_fixture.deckPage().contains(m_keyTexts.at(page)); }, 30000),
                 qPrintable(which + QStringLiteral("the deck shows another page: ") + m_fixture.deckPage()));

        if (i == starts - 1 && attach == QLatin1String("before") && answerDelayMs == 0) {
            // The deck's screen shows the page of this start (its key's picture in the key's
            // tile) and is kept for a person to look at.
            int x = 0;
            int y = 0;
            QScreen* screen = QGuiApplication::primaryScreen();
            QVERIFY(screen);
            QVERIFY2(DeckAppFixture::waitFor([&] { return x11deck::findDeckWindow(m_display, &x, &y); }, 30000),
                     "the deck program's window is not on the screen");
            const QRect tile = page == 0 ? QRect(52, 38, 136, 136) : QRect(568, 38, 136, 136);
            const QColor colour = page == 0 ? kFirstColour : kSecondColour;
            const auto shown = [&] {
                const QImage shot = screen->grabWindow(0, x, y, 1280, 720).toImage();
                for (int py = tile.top(); py < tile.bottom(); py += 4)
                    for (int px = tile.left(); px < tile.right(); px += 4) {
                        const QColor c = shot.pixelColor(px, py);
                        if (qAbs(c.red() - colour.red()) < 12 && qAbs(c.green() - colour.green()) < 12
                            && qAbs(c.blue() - colour.blue()) < 12)
                            return true;
                    }
                return false;
            };
            const bool onScreen = DeckAppFixture::waitFor(shown, 30000);
            const QString shotPath = QStringLiteral(TAVELO_BUILD_DIR "/deck_startpage.png");
            screen->grabWindow(0, x, y, 1280, 720).save(shotPath);
            qInfo().noquote() << "deck screen saved to" << shotPath;
            QVERIFY2(onScreen, qPrintable(which + QStringLiteral("the deck's screen does not show the page")));
        }

        // Quitting sends APP_EXIT last: every package of this start is on the link before it.
        QVERIFY(m_fixture.stopApp());
        const int pages = pagesBeforeAppExit(tap, from, logPath);
        QVERIFY2(pages >= 0, qPrintable(which + QStringLiteral("no APP_EXIT")));
        QVERIFY2(pages == 1, qPrintable(which + QStringLiteral("%1 page packages").arg(pages)));
    }
    m_passed = true;
}

// The deck unplugged and plugged in again while the application runs is sent its page once, the
// page the window shows. Unplugged, the deck is without power: plugged in, the deck program starts
// afresh. Each round has a start of its own, whose quit ends what is counted.
void tst_DeckStartPage::currentPageOncePerReplug()
{
    LinkTap& tap = m_fixture.tap();
    for (int round = 1; round <= 3; ++round) {
        const int page = ++m_starts % 2;
        QVERIFY(setCurrentPage(page));
        tap.setPlugged(true);
        QVERIFY(DeckAppFixture::waitFor([&] { return tap.isListening(); }, 10000));
        const qsizetype started = tap.frames().size();
        const QString logPath = m_fixture.path(QStringLiteral("app-replug-%1.log").arg(round));
        QVERIFY2(m_fixture.startApp(DeckAppFixture::deckLogged(logPath)), qPrintable(m_fixture.errorString()));
        const QString which = QStringLiteral("round %1: ").arg(round);
        QVERIFY2(DeckAppFixture::waitFor([&] { return deviceInfoReplies(framesFrom(tap, started)) >= 2; }, 30000),
                 qPrintable(which + QStringLiteral("the deck did not answer at the start")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return m_fixture.deckPage().contains(m_keyTexts.at(page)); }, 30000),
                 qPrintable(which + QStringLiteral("the deck shows another page at the start: ") + m_fixture.deckPage()));

        // Unplugged until the window has seen the deck go, then plugged in again.
        QVERIFY(m_fixture.stopDeck());
        const auto gone = [&] {
            return readText(logPath).contains(QStringLiteral("Device disconnected: \"%1\"").arg(kDeckSerial));
        };
        QVERIFY2(DeckAppFixture::waitFor(gone, 30000), qPrintable(which + QStringLiteral("the window did not see the deck go")));
        const qsizetype from = tap.frames().size();
        QVERIFY2(m_fixture.startDeck(m_deck), qPrintable(m_fixture.errorString()));
        QVERIFY2(DeckAppFixture::waitFor([&] { return pagePackages(framesFrom(tap, from)) > 0; }, 30000),
                 qPrintable(which + QStringLiteral("no page package reached the deck plugged in again")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return deviceInfoReplies(framesFrom(tap, from)) >= 2; }, 30000),
                 qPrintable(which + QStringLiteral("the deck plugged in again did not answer twice")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return m_fixture.deckPage().contains(m_keyTexts.at(page)); }, 30000),
                 qPrintable(which + QStringLiteral("the deck shows another page: ") + m_fixture.deckPage()));

        // Quitting sends APP_EXIT last: every package of the reconnection is on the link before it.
        QVERIFY(m_fixture.stopApp());
        const int pages = pagesBeforeAppExit(tap, from, logPath);
        QVERIFY2(pages >= 0, qPrintable(which + QStringLiteral("no APP_EXIT")));
        QVERIFY2(pages == 1,
                 qPrintable(which + QStringLiteral("%1 page packages after the deck was plugged in again").arg(pages)));
    }
}

void tst_DeckStartPage::currentPageOncePerReconnection_data()
{
    QTest::addColumn<bool>("deckRestarts");
    QTest::addColumn<int>("lostRequests");
    QTest::addColumn<int>("rounds");
    // The link closes and opens again while the deck program keeps running (a hub's port reset):
    // the connection and each of the deck's reports ask for its page.
    QTest::newRow("link opened again, the deck running") << false << 0 << 3;
    // Both requests for the deck's report that the connection sends are lost on the link: the
    // window asks again once its wait is over.
    QTest::newRow("link opened again, the report's request lost") << false << 2 << 1;
    QTest::newRow("deck restarted, the report's request lost") << true << 2 << 1;
}

// The deck's link goes and comes back while the application runs: the deck is sent its page once
// however many ways it is asked for (the connection, the deck's own request, its reports), and
// also when the window's first request for the deck's report never reaches it. Each round has a
// start of its own, whose quit ends what is counted.
void tst_DeckStartPage::currentPageOncePerReconnection()
{
    QFETCH(bool, deckRestarts);
    QFETCH(int, lostRequests);
    QFETCH(int, rounds);
    LinkTap& tap = m_fixture.tap();
    const QString disconnected = QStringLiteral("Device disconnected: \"%1\"").arg(kDeckSerial);
    for (int round = 1; round <= rounds; ++round) {
        const QString which = QStringLiteral("round %1: ").arg(round);
        const int page = ++m_starts % 2;
        QVERIFY(setCurrentPage(page));
        tap.setPlugged(true);
        QVERIFY(DeckAppFixture::waitFor([&] { return tap.isListening(); }, 10000));
        const qsizetype started = tap.frames().size();
        const QString logPath = m_fixture.path(QStringLiteral("app-reconnect-%1.log").arg(m_starts));
        QVERIFY2(m_fixture.startApp(DeckAppFixture::deckLogged(logPath)), qPrintable(m_fixture.errorString()));
        QVERIFY2(DeckAppFixture::waitFor([&] { return deviceInfoReplies(framesFrom(tap, started)) >= 2; }, 30000),
                 qPrintable(which + QStringLiteral("the deck did not answer at the start")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return m_fixture.deckPage().contains(m_keyTexts.at(page)); }, 30000),
                 qPrintable(which + QStringLiteral("the deck shows another page at the start: ") + m_fixture.deckPage()));

        if (deckRestarts)
            QVERIFY(m_fixture.stopDeck());
        else
            tap.setPlugged(false);
        QVERIFY2(DeckAppFixture::waitFor([&] { return readText(logPath).contains(disconnected); }, 30000),
                 qPrintable(which + QStringLiteral("the window did not see the deck go")));
        const qsizetype from = tap.frames().size();
        tap.dropToDeck(3, lostRequests);
        if (deckRestarts)
            QVERIFY2(m_fixture.startDeck(m_deck), qPrintable(m_fixture.errorString()));
        else
            tap.setPlugged(true);
        QVERIFY2(DeckAppFixture::waitFor([&] { return pagePackages(framesFrom(tap, from)) > 0; }, 30000),
                 qPrintable(which + QStringLiteral("no page package reached the deck")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return deviceInfoReplies(framesFrom(tap, from)) >= 1; }, 30000),
                 qPrintable(which + QStringLiteral("the deck did not report itself")));

        // Quitting sends APP_EXIT last: every package of the reconnection is on the link before it.
        QVERIFY(m_fixture.stopApp());
        const int pages = pagesBeforeAppExit(tap, from, logPath);
        QVERIFY2(pages >= 0, qPrintable(which + QStringLiteral("no APP_EXIT")));
        QVERIFY2(pages == 1, qPrintable(which + QStringLiteral("%1 page packages after the deck came back").arg(pages)));
    }
}

QTEST_MAIN(tst_DeckStartPage)
#include "tst_deckstartpage.moc"
