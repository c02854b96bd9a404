// The pop key's run-time records and rules, its slot icons and icon players.

#include "popkeyicon.h"
#include "popkeyruntime.h"
#include "popkeyruntimeiconplayer.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Builds an event from plain numbers so that the data tables can hold ints. The rows below use
// type 0 for a key, 1 for a knob press or release, 2 and 3 for turns left and right, and 4 and 5
// for held turns; status 1 is down, 0 is up.
DeckKeyEvent ev(int type, int status)
{
    DeckKeyEvent e;
    e.type = DeckKeyType(type);
    e.status = DeckKeyStatus(status);
    return e;
}

// A two-frame animated GIF from the test data (red, then blue, 50 ms each, looping).
QByteArray twoFrameGif()
{
    QFile file(QStringLiteral(TAVELO_TEST_DATA_DIR "/twoframes.gif"));
    // A file that cannot be opened gives an empty array, which gifIconFromBuffer checks for before
    // it uses the bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
}

// Each test builds its own records, so no state passes between them and they can run alone or in
// any order. The functions ending in _data fill the table for the test of the same name, which
// then runs once per row.
class tst_PopKeyRuntime : public QObject
{
    Q_OBJECT

private slots:
    void emptyRingHasEightSlots();
    void physicalEventRule_data();
    void physicalEventRule();
    void knobForwardRule_data();
    void knobForwardRule();
    void consumedPresses();
    void rotationSteps();
    void slotMatching_data();
    void slotMatching();
    void sourceAndSession();
    void iconData();
    void gifIconFromBuffer();
    void playerKeepsSameGif();
};

void tst_PopKeyRuntime::emptyRingHasEightSlots()
{
    const PopKeyRuntimeData data = makeEmptyPopKeyRuntimeData(PopKeyRuntimeSource());
    // The size is compared first because a failed QCOMPARE returns at once, so at(i) below is not
    // reached with a short list.
    QCOMPARE(data.slotList.size(), 8);
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(data.slotList.at(i).position, i);
        QVERIFY(data.slotList.at(i).actionId.isEmpty());
        QCOMPARE(data.slotList.at(i).icon.type, PopKeyRuntimeIconType::None);
        QVERIFY(data.slotList.at(i).icon.image.isNull());
    }
    QVERIFY(data.popActionId.isEmpty());
    QVERIFY(!data.showWakeHint);
}

// The first row is the one case that is taken. Each later row changes a single input of it, so a
// failing row names the condition that the rule got wrong.
void tst_PopKeyRuntime::physicalEventRule_data()
{
    QTest::addColumn<bool>("popKey");
    QTest::addColumn<bool>("flow");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("taken");
    QTest::newRow("press of a pop key") << true << false << 0 << 1 << true;
    QTest::newRow("release") << true << false << 0 << 0 << false;
    QTest::newRow("knob press on a pop key") << true << false << 1 << 1 << false;
    QTest::newRow("child of a container") << true << true << 0 << 1 << false;
    QTest::newRow("not a pop key") << false << false << 0 << 1 << false;
}

void tst_PopKeyRuntime::physicalEventRule()
{
    QFETCH(bool, popKey);
    QFETCH(bool, flow);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, taken);
    QCOMPARE(shouldHandlePopKeyPhysicalEvent(popKey, flow, ev(type, status)), taken);
}

// The first four rows are forwarded: press, release and both plain turns. The next three keep
// every condition but use event types 0, 4 and 5, which stay with the knob. The last four are the
// knob press again with one condition flipped.
void tst_PopKeyRuntime::knobForwardRule_data()
{
    QTest::addColumn<bool>("knob");
    QTest::addColumn<bool>("flow");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("samePage");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("forwarded");
    QTest::newRow("knob press") << true << false << true << true << 1 << 1 << true;
    QTest::newRow("knob release") << true << false << true << true << 1 << 0 << true;
    QTest::newRow("rotate left") << true << false << true << true << 2 << 1 << true;
    QTest::newRow("rotate right") << true << false << true << true << 3 << 1 << true;
    QTest::newRow("key event") << true << false << true << true << 0 << 1 << false;
    QTest::newRow("held rotation left") << true << false << true << true << 4 << 1 << false;
    QTest::newRow("held rotation right") << true << false << true << true << 5 << 1 << false;
    QTest::newRow("flow item") << true << true << true << true << 1 << 1 << false;
    QTest::newRow("no ring") << true << false << false << true << 1 << 1 << false;
    QTest::newRow("other page") << true << false << true << false << 1 << 1 << false;
    QTest::newRow("not a knob") << false << false << true << true << 1 << 1 << false;
}

void tst_PopKeyRuntime::knobForwardRule()
{
    QFETCH(bool, knob);
    QFETCH(bool, flow);
    QFETCH(bool, shown);
    QFETCH(bool, samePage);
    QFETCH(int, type);
    QFETCH(int, status);
    QFETCH(bool, forwarded);
    QCOMPARE(shouldForwardTurnletKnobEvent(true, knob, flow, shown, samePage, ev(type, status)), forwarded);
    // With the first argument false nothing is forwarded, so each row is tried again that way, the
    // forwarded ones included.
    QVERIFY(!shouldForwardTurnletKnobEvent(false, knob, flow, shown, samePage, ev(type, status)));
}

// The set remembers the knobs whose press was taken, so that the matching release can be taken
// too. Recording adds the id on a press; taking removes it on the release and returns true only if
// it was there.
void tst_PopKeyRuntime::consumedPresses()
{
    QSet<QString> consumed;
    QVERIFY(!takeConsumedTurnletRelease(consumed, "A", ev(1, 0)));
    // A knob without an id leaves no entry, as an empty id could later match the release of
    // another knob without one.
    recordConsumedTurnletPress(consumed, "", ev(1, 1));
    QVERIFY(consumed.isEmpty());
    recordConsumedTurnletPress(consumed, "A", ev(2, 1));  // a rotation is no press
    QVERIFY(consumed.isEmpty());
    recordConsumedTurnletPress(consumed, "A", ev(1, 1));
    QVERIFY(!takeConsumedTurnletRelease(consumed, "A", ev(1, 1)));  // a press is no release
    // A release of B must not use up the entry of A, which the next line still finds.
    QVERIFY(!takeConsumedTurnletRelease(consumed, "B", ev(1, 0)));
    QVERIFY(takeConsumedTurnletRelease(consumed, "A", ev(1, 0)));
    // The entry went with the first release, so a second one is no longer taken.
    QVERIFY(!takeConsumedTurnletRelease(consumed, "A", ev(1, 0)));
}

void tst_PopKeyRuntime::rotationSteps()
{
    // Indexed by event type: 2 turns left and gives -1, 3 turns right and gives 1. Keys, knob
    // presses and held turns give no step.
    const int expected[] = {0, 0, -1, 1, 0, 0};
    for (int type = 0; type <= 5; ++type)
        QCOMPARE(turnletKnobRotationStep(ev(type, 1)), expected[type]);
}

// The rows are read against the ring built in slotMatching: pop id pop-1 with child-3 in slot 3
// and the other slots empty. Only the first row names all three correctly.
void tst_PopKeyRuntime::slotMatching_data()
{
    QTest::addColumn<QString>("pop");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("matches");
    QTest::newRow("the slot") << "pop-1" << 3 << "child-3" << true;
    // -1 and 8 lie just outside the valid range 0 to 7; they must give false instead of indexing
    // the list.
    QTest::newRow("position -1") << "pop-1" << -1 << "child-3" << false;
    QTest::newRow("position 8") << "pop-1" << 8 << "child-3" << false;
    QTest::newRow("other slot's action") << "pop-1" << 2 << "child-3" << false;
    // Slot 0 is empty, so its stored id equals the one given here. Plain equality would match; an
    // empty slot must still not count as a choice.
    QTest::newRow("empty action id") << "pop-1" << 0 << "" << false;
    QTest::newRow("pop id differs in case") << "POP-1" << 3 << "child-3" << false;
    QTest::newRow("empty pop id") << "" << 3 << "child-3" << false;
}

void tst_PopKeyRuntime::slotMatching()
{
    QFETCH(QString, pop);
    QFETCH(int, position);
    QFETCH(QString, action);
    QFETCH(bool, matches);
    PopKeyRuntimeData data = makeEmptyPopKeyRuntimeData({"SN", "P", "page", "0_0"});
    data.popActionId = "pop-1";
    // Indexing slot 3 relies on the empty ring already having its eight entries.
    data.slotList[3].actionId = "child-3";
    QCOMPARE(matchesPopKeyRuntimeSlot(data, pop, position, action), matches);
}

void tst_PopKeyRuntime::sourceAndSession()
{
    const PopKeyRuntimeSource source{"SN", "P", "page", "1_0"};
    QVERIFY(source.matchesDevicePage("SN", "P", "page"));
    QVERIFY(!source.matchesDevicePage("SN", "P", "other"));
    // The three compared parts agree, yet a source without a key matches no page: an incomplete
    // source does not count.
    QVERIFY(!PopKeyRuntimeSource({"SN", "P", "page", ""}).matchesDevicePage("SN", "P", "page"));
    QVERIFY(source == PopKeyRuntimeSource({"SN", "P", "page", "1_0"}));
    // The serial is compared with case, so SN and sn are two decks.
    QVERIFY(source != PopKeyRuntimeSource({"sn", "P", "page", "1_0"}));

    PopKeyRuntimeSession session;
    session.setDisplayVisible(true);  // never activated
    QVERIFY(!session.visible);
    QVERIFY(session.source.deviceSn.isEmpty());
    // The page is missing, so activating with this source leaves the session hidden.
    session.activate({"SN", "P", "", "1_0"});
    QVERIFY(!session.visible);
    session.activate(source);
    QVERIFY(session.visible);
    session.setDisplayVisible(true);
    QVERIFY(session.visible);
    QCOMPARE(session.source, source);
    // Hiding also drops the source, which returns the session to its state before any activation.
    session.setDisplayVisible(false);
    QVERIFY(!session.visible);
    QCOMPARE(session.source, PopKeyRuntimeSource());
}

void tst_PopKeyRuntime::iconData()
{
    // Nothing to show.
    QCOMPARE(makePopKeyRuntimeIconData(PopKeyResolvedIcon(), QByteArray()).type, PopKeyRuntimeIconType::None);
    // A still picture; GIF bytes without a movie change nothing.
    PopKeyResolvedIcon still;
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::green);
    still.pixmap = pixmap;
    const PopKeyRuntimeIconData data = makePopKeyRuntimeIconData(still, QByteArray("GIF89a"));
    QCOMPARE(data.type, PopKeyRuntimeIconType::Image);
    QCOMPARE(data.image.pixelColor(4, 4), QColor(Qt::green));
    QVERIFY(data.gifBytes.isEmpty());
    QVERIFY(data.gifHash.isEmpty());
}

void tst_PopKeyRuntime::gifIconFromBuffer()
{
    const QByteArray gif = twoFrameGif();
    QVERIFY(!gif.isEmpty());
    // A GIF kept in memory gives its buffer's bytes without any path; a movie that has not made a
    // frame yet is rewound, so the still image is never null.
    PopKeyResolvedIcon icon;
    icon.movie.reset(new QMovie);
    // The movie is the buffer's parent because QMovie does not take ownership of its device; this
    // way the buffer lives until the movie is deleted.
    auto* buffer = new QBuffer(icon.movie.data());
    buffer->setData(gif);
    buffer->open(QIODevice::ReadOnly);
    icon.movie->setDevice(buffer);
    const PopKeyRuntimeIconData data = makePopKeyRuntimeIconData(icon, QByteArray());
    QCOMPARE(data.type, PopKeyRuntimeIconType::Gif);
    QCOMPARE(data.gifBytes, gif);
    QCOMPARE(data.gifHash, QCryptographicHash::hash(gif, QCryptographicHash::Sha256));
    // The digest is kept as the 32 raw bytes of SHA-256, not as 64 hex characters.
    QCOMPARE(data.gifHash.size(), 32);
    QVERIFY(!data.image.isNull());

    // The same file read from a path gives the same digest.
    QTemporaryDir dir;
    const QString path = dir.filePath("a.gif");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gif);
    // Closing flushes the written bytes, so the movie and the reader below see the whole file.
    file.close();
    PopKeyResolvedIcon fromFile;
    fromFile.movie.reset(new QMovie(path));
    fromFile.sourcePath = path;
    QCOMPARE(makePopKeyRuntimeIconData(fromFile, QByteArray()).gifHash, data.gifHash);
    // No path is given here, so the bytes have to be found through the movie, which was opened on
    // the file.
    QCOMPARE(readPopKeyGifBytes(fromFile.movie, QString()), gif);
    // With neither a movie nor a readable file the result is empty.
    QVERIFY(readPopKeyGifBytes(QSharedPointer<QMovie>(), dir.filePath("missing.gif")).isEmpty());
}

void tst_PopKeyRuntime::playerKeepsSameGif()
{
    const QByteArray gif = twoFrameGif();
    PopKeyRuntimeIconData animated;
    animated.type = PopKeyRuntimeIconType::Gif;
    animated.gifBytes = gif;
    animated.gifHash = QCryptographicHash::hash(gif, QCryptographicHash::Sha256);
    // White occurs in neither GIF frame (red and blue), so a white pixel later proves that this
    // still image is shown and not a movie frame.
    animated.image = QImage(8, 8, QImage::Format_ARGB32);
    animated.image.fill(Qt::white);

    PopKeyRuntimeIconPlayer player;
    QVERIFY(player.currentImage().isNull());
    QVERIFY(!player.isAnimated());
    // The spy is connected before the first apply so that no early frame is missed.
    QSignalSpy frames(&player, &PopKeyRuntimeIconPlayer::sigFrameChanged);
    player.apply(animated);
    QVERIFY(player.isAnimated());
    QTRY_VERIFY_WITH_TIMEOUT(frames.size() >= 2, 10000);
    // The same GIF again keeps playing: frames keep coming without a restart.
    player.apply(animated);
    QVERIFY(player.isAnimated());
    // Counted after the second apply, so only frames that arrive later satisfy the wait.
    const int before = int(frames.size());
    QTRY_VERIFY_WITH_TIMEOUT(frames.size() > before, 10000);

    // A GIF without its digest plays nothing; a still icon stops the movie.
    PopKeyRuntimeIconData noHash = animated;
    noHash.gifHash.clear();
    player.apply(noHash);
    QVERIFY(!player.isAnimated());
    QCOMPARE(player.currentImage().pixelColor(1, 1), QColor(Qt::white));
    PopKeyRuntimeIconData still;
    still.type = PopKeyRuntimeIconType::Image;
    still.image = QImage(4, 4, QImage::Format_ARGB32);
    still.image.fill(Qt::blue);
    // Starts the movie again, as the icon without a digest had stopped it; otherwise the still
    // icon would have nothing to stop.
    player.apply(animated);
    player.apply(still);
    QVERIFY(!player.isAnimated());
    QCOMPARE(player.currentImage().pixelColor(1, 1), QColor(Qt::blue));
    player.clear();
    QVERIFY(player.currentImage().isNull());
}

// Creates the application object before the tests run; the QPixmap in iconData needs a GUI
// application.
QTEST_MAIN(tst_PopKeyRuntime)
#include "tst_popkeyruntime.moc"
