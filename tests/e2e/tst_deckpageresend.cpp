#include "deckappfixture.h"
#include "keypicture.h"
#include "logindstandin.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>

#include <algorithm>

#include "x11deckwindow.h"

using namespace decktap;
using e2e::DeckAppFixture;
using e2e::kDeckSerial;

namespace {
// The picture of the user's page's first key.
const QColor kKeyColour(220, 40, 40);

// How the session is locked over a sleep: not at all, by logind's Lock signal, or by a desktop's
// own locker that sets the session's LockedHint.
enum SessionLock { Unlocked, LockSignal, LockedHint };
const QRect kKeyTile(52, 38, 136, 136);

// The lines of the application's log about the deck and its pages.
QString deckLines(const QString& log)
{
    QStringList lines;
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.contains(kDeckSerial) || line.contains(QLatin1String("package")) || line.contains(QLatin1String("Screen")))
            lines << line.left(200);
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

// The deck's screen shows the user's page again whenever it may have lost it while the
// application runs: after the machine slept (the deck shows its own pages once told the machine
// goes), and after its link went and came back with the deck program running throughout, which
// gets the page once. The application hears of sleep and lock from the session manager on the
// system bus, as on a Linux desktop; here a stand-in of it on a bus of the test's own.
class tst_DeckPageResend : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void userPageAfterSleep_data();
    void userPageAfterSleep();
    void pageOnceAfterRelayReplug_data();
    void pageOnceAfterRelayReplug();
    void userPageAfterDeckProgramRestart();
    void lockedSessionAtStart();

private:
    // Starts the application and waits until it has given the deck its page and hears the
    // session manager; the frames of the start end at the index returned, -1 when it failed.
    qsizetype startApp(const QString& log);
    bool keyShown();
    QString saveScreen(const QString& name);
    // The page packages from `from` on up to the APP_EXIT that quitting sends last; -1 when none
    // comes.
    int pagesUntilQuit(qsizetype from, const QString& log);

    DeckAppFixture m_fixture;
    e2e::LogindStandIn m_logind;
    e2e::DeckOptions m_deck;
    Display* m_display = nullptr;
    int m_deckX = 0;
    int m_deckY = 0;
    int m_starts = 0;
    bool m_passed = true;
};

void tst_DeckPageResend::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    QVERIFY2(m_logind.start(m_fixture.path(QStringLiteral("systembus"))), qPrintable(m_logind.errorString()));
    m_display = XOpenDisplay(nullptr);
    QVERIFY2(m_display, "this test runs on an X server (xvfb-run)");
    m_deck.platform = QStringLiteral("xcb");
    m_deck.quiet = true;
    QVERIFY2(m_fixture.startDeck(m_deck), qPrintable(m_fixture.errorString()));
    QVERIFY2(DeckAppFixture::waitFor([&] { return x11deck::findDeckWindow(m_display, &m_deckX, &m_deckY); }, 30000),
             "the deck program's window is not on the screen");

    const QString profile = m_fixture.newProfileFolder();
    QStringList pageIds{QStringLiteral("5e1d0c4b-0001-4000-8000-000000000001")};
    const QString red = DeckAppFixture::pageFolder(profile, pageIds.first()) + QStringLiteral("/Images/red.png");
    QVERIFY(DeckAppFixture::writeFile(red, e2e::solidPng(kKeyColour)));
    const QString open = QStringLiteral("com.tavelo.tavelodeck.system.open");
    const QJsonObject run{{QStringLiteral("Path"), QStringLiteral("/bin/true")}};
    m_fixture.writeProfile({DeckAppFixture::keypadPage(
                               {{QStringLiteral("0_0"), DeckAppFixture::keyAction(open, QStringLiteral("UserKey"), run, red)}})},
                           QStringLiteral("Default Profile"), kDeckSerial, &pageIds, profile);
    QVERIFY(m_fixture.markInstalled());
}

void tst_DeckPageResend::cleanupTestCase()
{
    m_fixture.stopAll(!m_passed);
    m_logind.stop();
    if (m_display)
        XCloseDisplay(m_display);
}

void tst_DeckPageResend::cleanup()
{
    if (QTest::currentTestFailed())
        m_passed = false;
    if (m_fixture.app().state() != QProcess::NotRunning)
        QVERIFY(m_fixture.stopApp());
    m_fixture.tap().setKeepsHostWhenDeckGoes(false);
    m_fixture.tap().setKeepsDeckLink(false);
    QVERIFY(m_logind.setLockedHint(false));
    m_fixture.tap().holdHostFramesUntil(0);
    m_fixture.tap().setPlugged(true);
    QVERIFY(DeckAppFixture::waitFor([&] { return m_fixture.tap().isListening(); }, 10000));
}

qsizetype tst_DeckPageResend::startApp(const QString& log)
{
    e2e::AppOptions app;
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.deviceio.debug=true;tavelo.dispatch.debug=true");
    app.outputFile = log;
    app.environment = m_logind.environment();
    const QStringList before = m_logind.calls();
    const int locksBefore = m_logind.delayLocksTaken();
    const qsizetype from = m_fixture.tap().frames().size();
    if (!m_fixture.startApp(app)) {
        qWarning().noquote() << m_fixture.errorString();
        return -1;
    }
    // Registered for the session's lock and the machine's sleep: the delay lock is taken last.
    const auto listening = [&] {
        return m_logind.calls().size() > before.size() && m_logind.delayLocksTaken() > locksBefore
            && m_logind.calls().mid(before.size()).contains(QStringLiteral("Manager.GetSessionByPID"));
    };
    if (!DeckAppFixture::waitFor(listening, 60000)) {
        qWarning() << "the application did not ask the session manager:" << m_logind.calls().mid(before.size());
        return -1;
    }
    // The start's page is on the deck and both its device-information replies are in.
    const auto started = [&] {
        const QList<LinkFrame> frames = m_fixture.tap().frames().mid(from);
        return deviceInfoReplies(frames) >= 2 && pagePackages(frames) >= 1 && keyShown();
    };
    if (!DeckAppFixture::waitFor(started, 60000)) {
        qWarning().noquote() << "the start did not give the deck its page; the application's log:\n"
                             << deckLines(readText(log));
        return -1;
    }
    return m_fixture.tap().frames().size();
}

bool tst_DeckPageResend::keyShown()
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QImage shot = screen->grabWindow(0, m_deckX, m_deckY, 1280, 720).toImage();
    for (int y = kKeyTile.top(); y < kKeyTile.bottom(); y += 4) {
        for (int x = kKeyTile.left(); x < kKeyTile.right(); x += 4) {
            const QColor c = shot.pixelColor(x, y);
            if (qAbs(c.red() - kKeyColour.red()) < 12 && qAbs(c.green() - kKeyColour.green()) < 12
                && qAbs(c.blue() - kKeyColour.blue()) < 12)
                return true;
        }
    }
    return false;
}

QString tst_DeckPageResend::saveScreen(const QString& name)
{
    const QString path = QStringLiteral(TAVELO_BUILD_DIR "/") + name;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0, m_deckX, m_deckY, 1280, 720).save(path);
    return path;
}

int tst_DeckPageResend::pagesUntilQuit(qsizetype from, const QString& log)
{
    if (!m_fixture.stopApp())
        return -1;
    const auto isAppExit = [](const LinkFrame& frame) { return frame.toDeck && frame.protocol == 14; };
    const auto exitSent = [&] {
        const QList<LinkFrame> frames = m_fixture.tap().frames().mid(from);
        return std::any_of(frames.cbegin(), frames.cend(), isAppExit);
    };
    if (!DeckAppFixture::waitFor(exitSent, 20000))
        return -1;
    QList<LinkFrame> frames = m_fixture.tap().frames().mid(from);
    frames = frames.mid(0, std::find_if(frames.cbegin(), frames.cend(), isAppExit) - frames.cbegin());
    const int pages = pagePackages(frames);
    if (pages != 1)
        qInfo().noquote() << "the application's log:\n" << deckLines(readText(log));
    return pages;
}

void tst_DeckPageResend::userPageAfterSleep_data()
{
    QTest::addColumn<int>("lock");
    // A Linux desktop: logind tells of the sleep and of the wake, the session stays unlocked.
    QTest::newRow("sleep and wake") << int(Unlocked);
    // The screen locked before the sleep and unlocked after the wake: the unlock sends the page.
    QTest::newRow("lock, sleep, wake and unlock") << int(LockSignal);
    // The desktop's own locker locks without logind's signal and sets the session's LockedHint:
    // the wake sends no page while it is set, its clearing sends it.
    QTest::newRow("locked hint, sleep, wake and hint cleared") << int(LockedHint);
}

// The machine sleeps and wakes while the application runs: told the machine goes, the deck shows
// its own pages; after the wake (and the unlock, when the session was locked) its screen shows the
// user's page again, sent once.
void tst_DeckPageResend::userPageAfterSleep()
{
    QFETCH(int, lock);
    const bool locked = lock != Unlocked;
    LinkTap& tap = m_fixture.tap();
    const QString log = m_fixture.path(QStringLiteral("app-sleep-%1.log").arg(++m_starts));
    const qsizetype from = startApp(log);
    QVERIFY(from >= 0);

    if (locked) {
        QVERIFY(lock == LockSignal ? m_logind.lockSession() : m_logind.setLockedHint(true));
        QVERIFY2(DeckAppFixture::waitFor([&] { return framesToDeck(tap.frames().mid(from), 4) > 0; }, 30000),
                 "the deck heard nothing of the lock");
    }
    // logind holds the sleep back until the application lets go of its delay lock.
    QVERIFY(m_logind.prepareForSleep(true));
    QVERIFY2(DeckAppFixture::waitFor([&] { return m_logind.delayLocksHeld() == 0; }, 30000),
             "the application did not let the sleep go");
    QVERIFY2(DeckAppFixture::waitFor([&] { return framesToDeck(tap.frames().mid(from), 15) > 0; }, 30000),
             "the deck was not told the machine goes");
    QVERIFY2(DeckAppFixture::waitFor([&] { return !keyShown(); }, 30000),
             qPrintable(QStringLiteral("the deck still shows the user's page while the machine sleeps: ")
                        + saveScreen(QStringLiteral("deck_asleep.png"))));

    // Woken, the application takes its delay lock for the next sleep.
    const int locks = m_logind.delayLocksTaken();
    const qsizetype beforeWake = tap.frames().size();
    QVERIFY(m_logind.prepareForSleep(false));
    QVERIFY2(DeckAppFixture::waitFor([&] { return m_logind.delayLocksTaken() > locks; }, 30000),
             "the application did not see the wake");
    if (lock == LockedHint) {
        // Nothing but the hint says the session is locked: the wake, once the window has heard
        // it, brings no page, however long the hint stays.
        QVERIFY2(DeckAppFixture::waitFor([&] { return readText(log).contains(QLatin1String("Screen unlocked detected in Qt 2")); },
                                         30000),
                 "the window did not hear the wake");
        const bool paged = DeckAppFixture::waitFor([&] { return pagePackages(tap.frames().mid(beforeWake)) > 0; }, 8000);
        QVERIFY2(!paged, "the deck was sent its page at the wake while the session's locked hint was set");
    }
    if (locked)
        QVERIFY(lock == LockSignal ? m_logind.unlockSession() : m_logind.setLockedHint(false));

    const bool shown = DeckAppFixture::waitFor([&] { return keyShown(); }, 30000);
    const QString shot = saveScreen(QStringLiteral("deck_afterwake.png"));
    qInfo().noquote() << "deck screen saved to" << shot;
    if (!shown)
        qInfo().noquote() << "the application's log:\n" << deckLines(readText(log));
    QVERIFY2(shown, "the deck's screen does not show the user's page after the wake");
    QCOMPARE(pagesUntilQuit(from, log), 1);
}

void tst_DeckPageResend::pageOnceAfterRelayReplug_data()
{
    QTest::addColumn<bool>("keepsDeckLink");
    // The relay's link to the deck program goes and comes with the application's.
    QTest::newRow("deck link per host") << false;
    // The relay keeps its link to the deck program, which hears no host meanwhile: a deck that
    // hears nothing for ten seconds asks for its page, and this ask is raised while the link is
    // gone and comes after the page the link's return brought. The relay passes the
    // application's frames on again when such an ask is due, as a replug by hand often lands.
    QTest::newRow("deck link kept, its ask due") << true;
}

// The link between the application and the deck program goes (the relay between them closed
// towards the application, its socket removed) and comes back some seconds later, again and again
// while the application runs, the deck program running throughout: each time the deck is sent its
// page once, also when the deck asks for it after the link is back. What a round sent is counted
// up to the next round's unplugging, the last round's up to the application's quit.
void tst_DeckPageResend::pageOnceAfterRelayReplug()
{
    QFETCH(bool, keepsDeckLink);
    LinkTap& tap = m_fixture.tap();
    tap.setKeepsDeckLink(keepsDeckLink);
    const QString disconnected = QStringLiteral("Device disconnected: \"%1\"").arg(kDeckSerial);
    const QString log = m_fixture.path(QStringLiteral("app-relay-%1.log").arg(++m_starts));
    QVERIFY(startApp(log) >= 0);
    const auto deckAsks = [&](qsizetype from) {
        const QList<LinkFrame> frames = tap.frames().mid(from);
        const auto ask = std::find_if(frames.cbegin(), frames.cend(), [](const LinkFrame& frame) {
            return !frame.toDeck && frame.command == 1 && frame.protocol == 3;
        });
        return ask == frames.cend() ? -1 : from + (ask - frames.cbegin());
    };
    const int rounds = keepsDeckLink ? 3 : 5;
    QList<int> pages;
    qsizetype from = -1;
    for (int round = 1; round <= rounds; ++round) {
        const QString which = QStringLiteral("round %1: ").arg(round);
        const int gone = int(readText(log).count(disconnected));
        const qsizetype unplugged = tap.frames().size();
        tap.setPlugged(false);
        if (from >= 0)
            pages << pagePackages(tap.frames().mid(from));
        QVERIFY2(DeckAppFixture::waitFor([&] { return readText(log).count(disconnected) > gone; }, 30000),
                 qPrintable(which + QStringLiteral("the window did not see the deck go")));
        // The relay is made again some seconds later, as a person does it.
        QTest::qWait(5000);
        if (keepsDeckLink) {
            // The deck asks for its page twelve seconds after it last heard its host (into the
            // relay), and raises its next ask eight seconds after that one.
            qsizetype ask = -1;
            QVERIFY2(DeckAppFixture::waitFor([&] { return (ask = deckAsks(unplugged)) >= 0; }, 30000),
                     qPrintable(which + QStringLiteral("the deck did not ask for its page while it heard no host")));
            tap.holdHostFramesUntil(tap.frames().at(ask).atNs + qint64(9000) * 1000000);
        }
        from = tap.frames().size();
        tap.setPlugged(true);
        QVERIFY2(DeckAppFixture::waitFor([&] { return deviceInfoReplies(tap.frames().mid(from)) >= 2; }, 30000),
                 qPrintable(which + QStringLiteral("the deck did not answer twice after the link came back")));
        QVERIFY2(DeckAppFixture::waitFor([&] { return pagePackages(tap.frames().mid(from)) > 0 && keyShown(); }, 30000),
                 qPrintable(which + QStringLiteral("the deck's screen does not show its page after the link came back")));
        if (keepsDeckLink) {
            // The deck's ask comes, and the window has answered it (with the page, or by asking
            // for the deck's report) before the round ends.
            qsizetype ask = -1;
            QVERIFY2(DeckAppFixture::waitFor([&] { return (ask = deckAsks(from)) >= 0; }, 30000),
                     qPrintable(which + QStringLiteral("the deck did not ask for its page after the link came back")));
            QVERIFY2(DeckAppFixture::waitFor([&] {
                         const QList<LinkFrame> since = tap.frames().mid(ask);
                         return pagePackages(since) > 0 || deviceInfoReplies(since) > 0;
                     }, 30000),
                     qPrintable(which + QStringLiteral("the window did not answer the deck's ask for its page")));
            // What the deck shows after the answer is still its page: an ask of a deck that kept
            // it needs no page again.
            QVERIFY2(DeckAppFixture::waitFor([&] { return keyShown(); }, 10000),
                     qPrintable(which + QStringLiteral("the deck's screen does not show its page after its ask")));
        }
    }
    pages << pagesUntilQuit(from, log);
    QCOMPARE(pages, QList<int>(rounds, 1));
}

// The deck program ends and starts again while its link stays (as on the deck's own USB gadget):
// started afresh it shows its own pages, and greets the window as at its start; the window sends
// it the user's page again, once, without having seen the link close.
void tst_DeckPageResend::userPageAfterDeckProgramRestart()
{
    LinkTap& tap = m_fixture.tap();
    tap.setKeepsHostWhenDeckGoes(true);
    const QString log = m_fixture.path(QStringLiteral("app-restart-%1.log").arg(++m_starts));
    QVERIFY(startApp(log) >= 0);

    const qsizetype from = tap.frames().size();
    QProcess& deck = m_fixture.deck();
    deck.terminate();
    QVERIFY(deck.waitForFinished(10000) || (deck.kill(), deck.waitForFinished(5000)));
    QVERIFY2(m_fixture.startDeck(m_deck), qPrintable(m_fixture.errorString()));
    QVERIFY2(DeckAppFixture::waitFor([&] { return x11deck::findDeckWindow(m_display, &m_deckX, &m_deckY); }, 30000),
             "the restarted deck program's window is not on the screen");
    const bool shown = DeckAppFixture::waitFor([&] { return pagePackages(tap.frames().mid(from)) > 0 && keyShown(); }, 30000);
    const QString shot = saveScreen(QStringLiteral("deck_afterrestart.png"));
    qInfo().noquote() << "deck screen saved to" << shot;
    if (!shown)
        qInfo().noquote() << "the application's log:\n" << deckLines(readText(log));
    QVERIFY2(shown, "the restarted deck program's screen does not show the user's page");
    QVERIFY2(!readText(log).contains(QStringLiteral("Device disconnected")), "the window saw the link close");
    QCOMPARE(pagesUntilQuit(from, log), 1);
}

// The session was locked by the desktop's own locker before the application started: the window
// reads the session's LockedHint as it starts and holds the user's page back until the hint is
// cleared, which sends it once.
void tst_DeckPageResend::lockedSessionAtStart()
{
    LinkTap& tap = m_fixture.tap();
    QVERIFY(m_logind.setLockedHint(true));
    const QString log = m_fixture.path(QStringLiteral("app-lockedstart-%1.log").arg(++m_starts));
    e2e::AppOptions app;
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.deviceio.debug=true;tavelo.dispatch.debug=true");
    app.outputFile = log;
    app.environment = m_logind.environment();
    const qsizetype from = tap.frames().size();
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
    QVERIFY2(DeckAppFixture::waitFor([&] { return readText(log).contains(QLatin1String("Screen locked detected in Qt 4")); }, 60000),
             "the window did not take the session for locked");
    const bool paged = DeckAppFixture::waitFor([&] { return pagePackages(tap.frames().mid(from)) > 0; }, 8000);
    QVERIFY2(!paged, "the deck was sent the user's page while the session's locked hint was set");
    QVERIFY(m_logind.setLockedHint(false));
    const bool shown = DeckAppFixture::waitFor([&] { return keyShown(); }, 30000);
    if (!shown)
        qInfo().noquote() << "the application's log:\n" << deckLines(readText(log));
    QVERIFY2(shown, "the deck's screen does not show the user's page after the hint was cleared");
    QCOMPARE(pagesUntilQuit(from, log), 1);
}

QTEST_MAIN(tst_DeckPageResend)
#include "tst_deckpageresend.moc"
