// A deck's page held for the deck's report, and the pages a deck gets as it connects: the page
// built before the deck said what it is goes out once on its report, and a newer page, the deck's
// going, or a deck plugged in again while the program runs gets it no second whole page. The page
// the deck has is sent again once the deck may not show it any more (a sleep, an exit, a package
// from a file, its program started afresh), and the wake sends it.
#include "deckiobench.h"
#include "dispatchfakes.h"

#include <commonutils.h>
#include <itembeanprofilemanager.h>
#include <modaldialogrunner.h>
#include <settingscontroller.h>
#include <settingswindow.h>
#include <shutdown_mac.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {
// Whether a whole page reaches the stand-in deck within 10 s; what comes before it is read away.
bool pageArrives(SimulatedDeckPeer& peer)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        const std::optional<ReadFrame> frame = nextFrame(peer);
        if (frame && frame->protocol == DeckProtocol::PagePackage)
            return true;
    }
    return false;
}
} // namespace

class tst_MainWindowHeldPage : public QObject, protected DeckIoBench
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpHome(); }
    void init() { freshLinks(); }
    void pageBuiltBeforeTheReportGoesOutOnReport();
    void newerPageRequestEndsTheHold();
    void reportWhileAsleepKeepsTheHold();
    void deckPluggedInAgainGetsItsPageOnce_data();
    void deckPluggedInAgainGetsItsPageOnce();
    void deckPluggedInWhileAsleepGetsItsPageOnItsReport();
    void deckThatDoesNotReportIsAskedAgainThenGetsItsPage();
    void samePageGoesOutOnceUnlessTheDeckAsks();
    void pageGoesOutAgainOnceTheDeckMayNotShowIt_data();
    void pageGoesOutAgainOnceTheDeckMayNotShowIt();
    void wakeSendsThePageUnlessTheSessionIsLocked();
    void everySenderOfThePageFollowsTheRecord_data();
    void everySenderOfThePageFollowsTheRecord();
    void noticeThatTheMachineGoesComesAfterTheQueuedPage_data();
    void noticeThatTheMachineGoesComesAfterTheQueuedPage();

private:
    // A deck with a page of one key in a profile of its own.
    void addDeckPage(const QString& profile, const QString& serial = kDeckA);
    // The build of the deck's newest page request has come back.
    bool builtNewest(TaveloDeck& window, const QString& serial = kDeckA) const;
    // The deck goes away and comes back on a fresh link.
    bool replug(TaveloDeck& window, const QString& serial = kDeckA);
    // The deck with a page of its own in a profile, both decks opened by the window and the page
    // of their connection built.
    bool openWithPage(TaveloDeck& window, const QString& profile, const QString& serial = kDeckA);

    std::unique_ptr<QSignalSpy> m_ready;
    const DeckFrame m_infoA = infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3"})");
    const DeckFrame m_infoB = infoFrame(R"({"SerialNumber":")" + kDeckB.toUtf8() + R"(","Dversion":"2.0.3"})");
};

void tst_MainWindowHeldPage::addDeckPage(const QString& profile, const QString& serial)
{
    const QStringList pages = addDeviceWithProfile(serial, QStringLiteral("Q310"), profile, 1);
    storeAction(serial, profile, pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), profile + QStringLiteral("-key")));
}

bool tst_MainWindowHeldPage::builtNewest(TaveloDeck& window, const QString& serial) const
{
    const quint64 job = window.pageLedger().latestPageJob(serial);
    return job != 0 && std::any_of(m_ready->cbegin(), m_ready->cend(), [job](const QList<QVariant>& r) {
        return r.at(0).value<ProfilePackageRequest>().requestId == job;
    });
}

bool tst_MainWindowHeldPage::replug(TaveloDeck& window, const QString& serial)
{
    SimulatedDeckPeer& peer = serial == kDeckA ? m_peerA : m_peerB;
    peer.stop();
    if (!QTest::qWaitFor([&] { return !window.openDecks().contains(serial); }, 10000) || !peer.listen(deckSocket(serial)))
        return false;
    QMetaObject::invokeMethod(window.hidDeviceManager(), &HIDDeviceManager::scanDevices, Qt::QueuedConnection);
    return QTest::qWaitFor([&] { return window.openDecks().contains(serial); }, 10000) && peer.acceptHost();
}

bool tst_MainWindowHeldPage::openWithPage(TaveloDeck& window, const QString& profile, const QString& serial)
{
    m_ready = std::make_unique<QSignalSpy>(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    addDeckPage(profile, serial);
    return openDecks(window, 2) && QTest::qWaitFor([&] { return builtNewest(window, serial); }, 5000);
}

// A deck's page whose package is built before any deck has reported itself is refused; the
// deck's report sends its page then, once: a second report sends nothing more.
void tst_MainWindowHeldPage::pageBuiltBeforeTheReportGoesOutOnReport()
{
    TaveloDeck window;
    QSignalSpy ready(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    const QStringList pages = addDeviceWithProfile(kDeckA, QStringLiteral("Q310"), QStringLiteral("Held"), 1);
    storeAction(kDeckA, QStringLiteral("Held"), pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), QStringLiteral("held-key")));
    QVERIFY(openDecks(window, 2));
    const auto built = [&] {
        const quint64 job = window.pageLedger().latestPageJob(kDeckA);
        return job != 0 && std::any_of(ready.cbegin(), ready.cend(), [job](const QList<QVariant>& r) {
            return r.at(0).value<ProfilePackageRequest>().requestId == job;
        });
    };
    // The connection's page is built and refused: nothing has reached the deck.
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "before"), QList<QByteArray>{});

    const DeckFrame info = infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3"})");
    const quint64 refused = window.pageLedger().latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QVERIFY(window.pageLedger().latestPageJob(kDeckA) != refused);
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "reported").size(), 1);

    const quint64 sent = window.pageLedger().latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QCOMPARE(window.pageLedger().latestPageJob(kDeckA), sent);
}

// A page asked for after the page was held goes out itself once a deck has reported (here the
// other deck): the deck's own report later sends no second whole page.
void tst_MainWindowHeldPage::newerPageRequestEndsTheHold()
{
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Newer")));
    window.OnDeckFrameReceived(m_infoB, kDeckB);
    window.SendCurrentPageZip(kDeckA);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "asked again").size(), 1);

    const quint64 sent = window.pageLedger().latestPageJob(kDeckA);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QCOMPARE(window.pageLedger().latestPageJob(kDeckA), sent);
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "reported"), QList<QByteArray>{});
}

// A deck that reports itself while the machine sleeps keeps its page held: nothing goes out then,
// and its report after the wake sends the page, once.
void tst_MainWindowHeldPage::reportWhileAsleepKeepsTheHold()
{
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Asleep")));
    window.handleScreenLocked(1);
    const quint64 refused = window.pageLedger().latestPageJob(kDeckA);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QCOMPARE(window.pageLedger().latestPageJob(kDeckA), refused);
    window.handleScreenUnlocked(2);
    QVERIFY(window.canProceed());

    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QVERIFY(window.pageLedger().latestPageJob(kDeckA) != refused);
    QTRY_VERIFY(builtNewest(window));
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "awake").size(), 1);
}

void tst_MainWindowHeldPage::deckPluggedInAgainGetsItsPageOnce_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<bool>("wakes");  // the deck asks for its page as it powers up
    // The shown deck is greeted; the other one is also given its page as a deck not shown.
    QTest::newRow("the shown deck, waking") << kDeckA << true;
    QTest::newRow("the shown deck") << kDeckA << false;
    QTest::newRow("a deck not shown, waking") << kDeckB << true;
    QTest::newRow("a deck not shown") << kDeckB << false;
}

// A deck unplugged and plugged in again while the program runs gets its page once, as at a start:
// what its connection, its wake and the answers to the greeting's requests ask for goes out as
// one whole page.
void tst_MainWindowHeldPage::deckPluggedInAgainGetsItsPageOnce()
{
    QFETCH(QString, serial);
    QFETCH(bool, wakes);
    SimulatedDeckPeer& peer = serial == kDeckA ? m_peerA : m_peerB;
    const DeckFrame info = serial == kDeckA ? m_infoA : m_infoB;
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Replug"), serial));
    window.OnDeckFrameReceived(info, serial);
    QTRY_VERIFY(builtNewest(window, serial));
    QCOMPARE(pagesBeforeMarker(peer, window, serial, "first connection").size(), 1);

    QVERIFY(replug(window, serial));
    QTRY_VERIFY(builtNewest(window, serial));
    if (wakes)
        window.OnDeckFrameReceived(DeckFrameCodec::makeFrame(1, DeckProtocol::GETBASE, QByteArray(1014, '\0')), serial);
    // The answers to both device-information requests of its greeting.
    window.OnDeckFrameReceived(info, serial);
    window.OnDeckFrameReceived(info, serial);
    QTRY_VERIFY(builtNewest(window, serial));
    QCOMPARE(pagesBeforeMarker(peer, window, serial, "plugged in again").size(), 1);
}

// A deck unplugged, and plugged in again while the machine sleeps, is asked for nothing and sent
// nothing then; its report after the wake sends its page.
void tst_MainWindowHeldPage::deckPluggedInWhileAsleepGetsItsPageOnItsReport()
{
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Slept")));
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "first connection").size(), 1);

    window.handleScreenLocked(1);
    const quint64 before = window.pageLedger().latestPageJob(kDeckA);
    QVERIFY(replug(window));
    QCOMPARE(window.pageLedger().latestPageJob(kDeckA), before);
    window.handleScreenUnlocked(2);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QVERIFY(window.pageLedger().latestPageJob(kDeckA) != before);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "plugged in asleep").size(), 1);
}

// A deck whose report never comes is asked for it again, twice, one wait apart; after the last
// wait its held page goes out, once, with what is known of the deck.
void tst_MainWindowHeldPage::deckThatDoesNotReportIsAskedAgainThenGetsItsPage()
{
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Silent")));
    // What the connection asked for, well inside the first wait.
    const auto requests = [](const QList<ReadFrame>& frames) { return protocolsOf(frames).count(DeckProtocol::GETBASE); };
    const int asked = requests(readFrames(m_peerA, 1000, false, true));
    QVERIFY(asked >= 1);
    int askedAgain = 0;
    QList<QByteArray> pages;
    QElapsedTimer waited;
    waited.start();
    while (pages.isEmpty() && waited.elapsed() < 15000) {
        const std::optional<ReadFrame> frame = nextFrame(m_peerA);
        if (frame && frame->protocol == DeckProtocol::GETBASE)
            ++askedAgain;
        else if (frame && frame->protocol == DeckProtocol::PagePackage)
            pages << frame->payload;
    }
    QCOMPARE(pages.size(), 1);
    QCOMPARE(askedAgain, 2);
    QVERIFY2(waited.elapsed() >= 3000, qPrintable(QString::number(waited.elapsed())));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "after the bound"), QList<QByteArray>{});
    // The report that comes late sends nothing more.
    const quint64 sent = window.pageLedger().latestPageJob(kDeckA);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QCOMPARE(window.pageLedger().latestPageJob(kDeckA), sent);
}

// The page the deck has is not sent to it again over the same link however often the window asks
// for it; the own request for its page of a deck that names no run (it may have lost it) sends it
// again.
void tst_MainWindowHeldPage::samePageGoesOutOnceUnlessTheDeckAsks()
{
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Twice")));
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QTRY_VERIFY(builtNewest(window));
    window.SendCurrentPageZip(kDeckA);
    QTRY_VERIFY(builtNewest(window));
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    window.SendCurrentPageZip(kDeckA);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "asked thrice").size(), 1);

    window.SendCurrentPageZip(kDeckA);
    QTRY_VERIFY(builtNewest(window));
    window.OnDeckFrameReceived(DeckFrameCodec::makeFrame(1, DeckProtocol::GETBASE, QByteArray(1014, '\0')), kDeckA);
    QTRY_VERIFY(builtNewest(window));
    // The key package of the marker changed the deck's screen: the page after it goes out, and
    // the deck's request sends it once more.
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "asked by the deck").size(), 2);
}

void tst_MainWindowHeldPage::pageGoesOutAgainOnceTheDeckMayNotShowIt_data()
{
    // What happens between the deck's page and the same page asked for again, and the whole
    // pages of the window's own the deck then has received (a page package from a file that still
    // waits in the queue gives way to the page after it, so it is not counted).
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("pages");
    QTest::newRow("the notice that the machine goes") << QStringLiteral("shutdown") << 2;
    QTest::newRow("the application's goodbye") << QStringLiteral("exit") << 2;
    QTest::newRow("a page package from a file") << QStringLiteral("page file") << 2;
    QTest::newRow("a key package from a file") << QStringLiteral("key file") << 2;
    QTest::newRow("a run result from a file") << QStringLiteral("run result") << 2;
    QTest::newRow("a firmware package from a file") << QStringLiteral("firmware") << 2;
    // Its program started afresh on the same link: the report itself sends the page, and the
    // request after it finds the page there.
    QTest::newRow("another run of the deck program reports") << QStringLiteral("other run") << 2;
    QTest::newRow("the same run reports again") << QStringLiteral("same run") << 1;
    // A deck that named its run asks for its page also when it only heard nothing for a while:
    // its report, which the window asks for, would tell a program started afresh.
    QTest::newRow("the deck that named its run asks for its page") << QStringLiteral("deck asks") << 1;
    // Locked, the deck keeps its page behind its screen-off view.
    QTest::newRow("the screen's lock notice") << QStringLiteral("lock notice") << 1;
    QTest::newRow("a small text") << QStringLiteral("brightness") << 1;
}

// The page the deck has is not sent again only while the deck still shows it: whatever may have
// taken it from the deck's screen has the same page sent again when it is asked for.
void tst_MainWindowHeldPage::pageGoesOutAgainOnceTheDeckMayNotShowIt()
{
    QFETCH(QString, between);
    QFETCH(int, pages);
    const auto report = [](const QByteArray& run) {
        return infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3","RunId":")" + run + R"("})");
    };
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Ends-") + QString(between).replace(QLatin1Char(' '), QLatin1Char('-'))));
    window.OnDeckFrameReceived(report("run-1"), kDeckA);
    QTRY_VERIFY(builtNewest(window));
    // The deck has the report's page before anything comes between: a page that still waits in
    // the send queue (the sender slow to run on a busy machine) gives way to the newer one.
    QVERIFY2(pageArrives(m_peerA), "the report's page did not reach the deck");

    const auto packageFile = [this](const QString& name) {
        const QString path = m_home.filePath(name + QStringLiteral(".zip"));
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArrayLiteral("package from a file")) > 0 ? path : QString();
    };
    if (between == QLatin1String("shutdown")) {
        window.onSystemShutDown(1);
    } else if (between == QLatin1String("exit")) {
        window.SendAppExitData();
    } else if (between == QLatin1String("page file")) {
        window.SendDataToDeck(0, DeckProtocol::PagePackage, packageFile(QStringLiteral("page")), QString(), kDeckA);
    } else if (between == QLatin1String("key file")) {
        window.SendDataToDeck(0, DeckProtocol::KeyPackage, packageFile(QStringLiteral("key")), QStringLiteral("0_0"), kDeckA);
    } else if (between == QLatin1String("run result")) {
        window.SendDataToDeck(0, DeckProtocol::RUNRESULT, packageFile(QStringLiteral("result")), QString(), kDeckA);
    } else if (between == QLatin1String("firmware")) {
        window.OnSendUpdateBin(packageFile(QStringLiteral("bin")), kDeckA);
    } else if (between == QLatin1String("other run")) {
        window.OnDeckFrameReceived(report("run-2"), kDeckA);
        QTRY_VERIFY(builtNewest(window));
    } else if (between == QLatin1String("same run")) {
        window.OnDeckFrameReceived(report("run-1"), kDeckA);
    } else if (between == QLatin1String("deck asks")) {
        window.OnDeckFrameReceived(DeckFrameCodec::makeFrame(1, DeckProtocol::GETBASE, QByteArray(1014, '\0')), kDeckA);
        QTRY_VERIFY(builtNewest(window));
    } else if (between == QLatin1String("lock notice")) {
        window.SendDataToDeck(0, 4, QString(), QString(), kDeckA);
    } else {
        window.SendSmallWinInfoToDeck(0, DeckProtocol::Brightness, QStringLiteral("40"), kDeckA);
    }
    window.SendCurrentPageZip(kDeckA);
    QTRY_VERIFY(builtNewest(window));
    QList<QByteArray> received = pagesBeforeMarker(m_peerA, window, kDeckA, "asked again");
    received.removeAll(QByteArrayLiteral("package from a file"));
    QCOMPARE(1 + received.size(), pages);
}

// Woken with the session not locked, the window sends the decks their pages (told the machine
// went, they show their own); with the session locked the unlock sends them, and the wake none.
void tst_MainWindowHeldPage::wakeSendsThePageUnlessTheSessionIsLocked()
{
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Wake")));
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QTRY_VERIFY(builtNewest(window));

    window.handleScreenLocked(1);
    const quint64 asleep = window.pageLedger().latestPageJob(kDeckA);
    window.handleScreenUnlocked(2);
    QVERIFY(window.pageLedger().latestPageJob(kDeckA) != asleep);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "woken").size(), 2);

    window.handleScreenLocked(4);
    window.handleScreenLocked(1);
    const quint64 locked = window.pageLedger().latestPageJob(kDeckA);
    window.handleScreenUnlocked(2);
    QCOMPARE(window.pageLedger().latestPageJob(kDeckA), locked);
    window.handleScreenUnlocked(8);
    QVERIFY(window.pageLedger().latestPageJob(kDeckA) != locked);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "unlocked").size(), 1);
}

void tst_MainWindowHeldPage::everySenderOfThePageFollowsTheRecord_data()
{
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("shutdownNotice");
    for (const QString& sender : {QStringLiteral("request"), QStringLiteral("page load"), QStringLiteral("unlock"),
                                  QStringLiteral("wake")}) {
        QTest::addRow("%s, the deck showing the page", qPrintable(sender)) << sender << false;
        QTest::addRow("%s, after the notice that the machine goes", qPrintable(sender)) << sender << true;
    }
}

// Each way the window sends a deck its current page finds the same record: the page the deck
// shows is not sent again, the page the deck lost to the notice that the machine goes is.
void tst_MainWindowHeldPage::everySenderOfThePageFollowsTheRecord()
{
    QFETCH(QString, sender);
    QFETCH(bool, shutdownNotice);
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Sender-") + QString(sender).replace(QLatin1Char(' '), QLatin1Char('-'))));
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QTRY_VERIFY(builtNewest(window));
    if (shutdownNotice)
        window.onSystemShutDown(1);
    const quint64 before = window.pageLedger().latestPageJob(kDeckA);
    if (sender == QLatin1String("request"))
        window.SendCurrentPageZip(kDeckA);
    else if (sender == QLatin1String("page load"))
        window.LoadCurrentPage(kDeckA);
    else if (sender == QLatin1String("unlock"))
        window.handleScreenUnlocked(8);
    else
        window.handleScreenUnlocked(2);
    QVERIFY(window.pageLedger().latestPageJob(kDeckA) != before);
    QTRY_VERIFY(builtNewest(window));
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "sent again").size(), shutdownNotice ? 2 : 1);
}

void tst_MainWindowHeldPage::noticeThatTheMachineGoesComesAfterTheQueuedPage_data()
{
    QTest::addColumn<QString>("notice");
    // The deck's frames that change what it shows, from the notice on.
    QTest::addColumn<QList<uint8_t>>("last");
    // The screen-lock notice follows the notice of a sleep.
    QTest::newRow("the machine sleeps") << QStringLiteral("sleep") << QList<uint8_t>{DeckProtocol::SHUTDOWN, 4};
    QTest::newRow("the screen locks") << QStringLiteral("lock") << QList<uint8_t>{4};
    QTest::newRow("the machine shuts down as the application quits")
        << QStringLiteral("shutdown") << QList<uint8_t>{DeckProtocol::SHUTDOWN, DeckProtocol::APP_EXIT};
    QTest::newRow("the application quits") << QStringLiteral("quit") << QList<uint8_t>{DeckProtocol::APP_EXIT};
}

// A page still waiting in the send queue when the machine goes, the screen locks or the
// application quits does not reach the deck after the notice: the deck ends on what the notice
// puts there. The queue is kept busy by the other deck, which has stopped reading.
void tst_MainWindowHeldPage::noticeThatTheMachineGoesComesAfterTheQueuedPage()
{
    QFETCH(QString, notice);
    QFETCH(QList<uint8_t>, last);
    auto window = std::make_unique<TaveloDeck>();
    QVERIFY(openWithPage(*window, QStringLiteral("Goes-") + notice));
    window->OnDeckFrameReceived(m_infoA, kDeckA);
    QTRY_VERIFY(builtNewest(*window));
    QVERIFY2(pageArrives(m_peerA), "the report's page did not reach the deck");

    // More reports than the unread link to deck B holds: the sender waits on it.
    QVERIFY(window->SendPackageToDeck(0, DeckProtocol::KeyPackage, QByteArray(1000 * 1014, 'b'), QStringLiteral("0_0"), kDeckB));
    QVERIFY(window->SendPackageToDeck(0, DeckProtocol::PagePackage, QByteArrayLiteral("queued page"), QString(), kDeckA));
    if (notice == QLatin1String("sleep")) {
        window->handleScreenLocked(1);
    } else if (notice == QLatin1String("lock")) {
        window->handleScreenLocked(4);
    } else {
        ShutDown::m_state = notice == QLatin1String("shutdown") ? 1 : 0;
        const auto reset = qScopeGuard([] { ShutDown::m_state = 0; });
        window.reset();
    }

    // Up to the notices, or to the link's end at a quit, when everything the window wrote waits
    // to be read.
    QList<uint8_t> shown;
    QElapsedTimer timer;
    timer.start();
    const auto told = [&] { return shown.size() >= last.size() && shown.sliced(shown.size() - last.size()) == last; };
    while (timer.elapsed() < 10000 && !(window && told())) {
        const QByteArray report = m_peerA.readReport(50);
        if (report.isEmpty() && !window)
            break;
        QCoreApplication::processEvents();
        // The reports that start a frame.
        if (report.size() < 8 || uchar(report.at(0)) != 0x7C || uchar(report.at(1)) != 0x7C)
            continue;
        const uint8_t protocol = uint8_t(report.at(3));
        if (QList<uint8_t>{DeckProtocol::PagePackage, DeckProtocol::KeyPackage, DeckProtocol::SHUTDOWN,
                           DeckProtocol::APP_EXIT, 4}
                .contains(protocol))
            shown << protocol;
    }
    const qsizetype notified = shown.indexOf(last.first());
    QVERIFY2(notified >= 0, "the deck was not told");
    QCOMPARE(shown.mid(notified), last);
}

QTEST_MAIN(tst_MainWindowHeldPage)
#include "tst_mainwindowheldpage.moc"
