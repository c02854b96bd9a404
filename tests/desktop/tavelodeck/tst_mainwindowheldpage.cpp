// A deck's page held for the deck's report, and the pages a deck gets as it connects: the page
// built before the deck said what it is goes out once on its report, and a newer page, the deck's
// going, or a deck plugged in again while the program runs gets it no second whole page.
#include "deckiobench.h"
#include "dispatchfakes.h"

#include <commonutils.h>
#include <itembeanprofilemanager.h>
#include <modaldialogrunner.h>
#include <settingscontroller.h>
#include <settingswindow.h>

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
    const quint64 job = window.latestPageJob(serial);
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
        const quint64 job = window.latestPageJob(kDeckA);
        return job != 0 && std::any_of(ready.cbegin(), ready.cend(), [job](const QList<QVariant>& r) {
            return r.at(0).value<ProfilePackageRequest>().requestId == job;
        });
    };
    // The connection's page is built and refused: nothing has reached the deck.
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "before"), QList<QByteArray>{});

    const DeckFrame info = infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3"})");
    const quint64 refused = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QVERIFY(window.latestPageJob(kDeckA) != refused);
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "reported").size(), 1);

    const quint64 sent = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QCOMPARE(window.latestPageJob(kDeckA), sent);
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

    const quint64 sent = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QCOMPARE(window.latestPageJob(kDeckA), sent);
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "reported"), QList<QByteArray>{});
}

// A deck that reports itself while the machine sleeps keeps its page held: nothing goes out then,
// and its report after the wake sends the page, once.
void tst_MainWindowHeldPage::reportWhileAsleepKeepsTheHold()
{
    TaveloDeck window;
    QVERIFY(openWithPage(window, QStringLiteral("Asleep")));
    window.handleScreenLocked(1);
    const quint64 refused = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QCOMPARE(window.latestPageJob(kDeckA), refused);
    window.handleScreenUnlocked(2);
    QVERIFY(window.canProceed());

    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QVERIFY(window.latestPageJob(kDeckA) != refused);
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
    const quint64 before = window.latestPageJob(kDeckA);
    QVERIFY(replug(window));
    QCOMPARE(window.latestPageJob(kDeckA), before);
    window.handleScreenUnlocked(2);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QVERIFY(window.latestPageJob(kDeckA) != before);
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
    const quint64 sent = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(m_infoA, kDeckA);
    QCOMPARE(window.latestPageJob(kDeckA), sent);
}

// The page the deck has is not sent to it again over the same link however often the window asks
// for it; the deck's own request for its page (it may have lost it) sends it again.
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

QTEST_MAIN(tst_MainWindowHeldPage)
#include "tst_mainwindowheldpage.moc"
