#include "deckpageledger.h"

#include <deckframecodec.h>
#include <hiddevice.h>

#include <QTest>

#include <functional>

namespace {
const QString kDeck = QStringLiteral("deck-1");
const QByteArray kPage("page package");
}

// What ends the window's record of the page a deck shows, and what leaves it: the record keeps a
// page from going out twice, and one that outlives what the deck shows keeps a deck without it.
class tst_DeckPageLedger : public QObject
{
    Q_OBJECT

private slots:
    void pageRecord_data();
    void pageRecord();
    void askForThePageAfterTheLinkCame_data();
    void askForThePageAfterTheLinkCame();
};

using LedgerStep = std::function<void(DeckPageLedger &, const QSharedPointer<HIDDevice> &link)>;
Q_DECLARE_METATYPE(LedgerStep)

void tst_DeckPageLedger::pageRecord_data()
{
    QTest::addColumn<LedgerStep>("after");
    QTest::addColumn<bool>("otherLink");
    QTest::addColumn<bool>("kept");
    const auto nothing = [](DeckPageLedger &, const QSharedPointer<HIDDevice> &) {};
    const auto sent = [](quint8 protocol, const QString &key, bool fromFile) {
        return LedgerStep([=](DeckPageLedger &ledger, const QSharedPointer<HIDDevice> &) {
            ledger.noteSentToDeck(kDeck, protocol, key, fromFile);
        });
    };
    QTest::newRow("asked again on its link") << LedgerStep(nothing) << false << true;
    QTest::newRow("brightness sent") << sent(DeckProtocol::Brightness, {}, false) << false << true;
    // The link a page went over is named with it: another link has not shown it.
    QTest::newRow("asked on another link") << LedgerStep(nothing) << true << false;
    // A closed link ends it, also were its device object to come back.
    QTest::newRow("link closed")
        << LedgerStep([](DeckPageLedger &ledger, const QSharedPointer<HIDDevice> &) { ledger.noteLinkClosed(kDeck); })
        << false << false;
    QTest::newRow("goodbye sent") << sent(DeckProtocol::APP_EXIT, {}, false) << false << false;
    QTest::newRow("shutdown sent") << sent(DeckProtocol::SHUTDOWN, {}, false) << false << false;
    QTest::newRow("key package sent") << sent(DeckProtocol::KeyPackage, {}, false) << false << false;
    QTest::newRow("page from a file sent") << sent(DeckProtocol::PagePackage, {}, true) << false << false;
    QTest::newRow("screen images from a file sent") << sent(DeckProtocol::ScreenImages, {}, true) << false << false;
    QTest::newRow("another run reported")
        << LedgerStep([](DeckPageLedger &ledger, const QSharedPointer<HIDDevice> &) {
               ledger.noteDeckReport(kDeck, QStringLiteral("run-1"));
               ledger.noteDeckReport(kDeck, QStringLiteral("run-2"));
           })
        << false << false;
    QTest::newRow("the same run reported again")
        << LedgerStep([](DeckPageLedger &ledger, const QSharedPointer<HIDDevice> &) {
               ledger.noteDeckReport(kDeck, QStringLiteral("run-1"));
               ledger.noteDeckReport(kDeck, QStringLiteral("run-1"));
           })
        << false << true;
}

void tst_DeckPageLedger::pageRecord()
{
    QFETCH(LedgerStep, after);
    QFETCH(bool, otherLink);
    QFETCH(bool, kept);
    const QSharedPointer<HIDDevice> link(new HIDDevice(std::shared_ptr<DeckTransport>(), QStringLiteral("a")));
    const QSharedPointer<HIDDevice> other(new HIDDevice(std::shared_ptr<DeckTransport>(), QStringLiteral("b")));
    DeckPageLedger ledger;
    ledger.notePageSent(kDeck, link, kPage);
    QVERIFY(ledger.wasPageSent(kDeck, link, kPage));
    QVERIFY(!ledger.wasPageSent(kDeck, link, "another page"));
    after(ledger, link);
    QCOMPARE(ledger.wasPageSent(kDeck, otherLink ? other : link, kPage), kept);
}

void tst_DeckPageLedger::askForThePageAfterTheLinkCame_data()
{
    QTest::addColumn<bool>("linkClosed");
    QTest::addColumn<bool>("recordHolds");
    // The deck named its run on this link: its ask comes of the link's return, and its report
    // will tell whether its program started afresh.
    QTest::newRow("run named on this link") << false << true;
    // The run was named on a link that closed: on the new one the deck named none, and may have
    // lost its page.
    QTest::newRow("run named on the link before") << true << false;
}

void tst_DeckPageLedger::askForThePageAfterTheLinkCame()
{
    QFETCH(bool, linkClosed);
    QFETCH(bool, recordHolds);
    const QSharedPointer<HIDDevice> link(new HIDDevice(std::shared_ptr<DeckTransport>(), QStringLiteral("a")));
    DeckPageLedger ledger;
    QVERIFY(!ledger.noteDeckReport(kDeck, QStringLiteral("run-1")));
    if (linkClosed)
        ledger.noteLinkClosed(kDeck);
    ledger.notePageSent(kDeck, link, kPage);
    QCOMPARE(ledger.noteDeckAskedForPage(kDeck), recordHolds);
    QCOMPARE(ledger.wasPageSent(kDeck, link, kPage), recordHolds);
}

QTEST_GUILESS_MAIN(tst_DeckPageLedger)
#include "tst_deckpageledger.moc"
