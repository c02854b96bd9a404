/*
 * Drives a SendDataQueue and its worker thread against fake decks, then checks which frames
 * reached each link and which payload files remain. Several tests hold a link's writes and queue
 * one frame first, so the worker is stuck inside that write and later tasks pile up where they can
 * be counted or replaced. Releasing the writes drains the queue, and framesOf decodes what the
 * link recorded. As the worker runs concurrently, outcomes are awaited with the QTRY macros before
 * exact comparisons are made. The tests share one temporary directory, so file names left behind
 * by one are visible to the next.
 */
#include "senddataqueue.h"

#include "fakedecktransport.h"

#include <deckframecodec.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <thread>

namespace {
struct SentFrame
{
    uint8_t command = 0;
    uint8_t protocol = 0;
    QByteArray payload;
};

// Walks the reports a fake link took (report id first) and reads the frames back out.
QList<SentFrame> framesOf(const std::shared_ptr<FakeLinkState>& link)
{
    // The worker may add writes while a test polls, so the list is copied under the link's mutex
    // and decoded after the lock is gone. That keeps the worker from being blocked by the
    // decoding.
    QList<QByteArray> writes;
    {
        QMutexLocker lock(&link->mutex);
        writes = link->writes;
    }
    // Without the id bytes, a payload that spans several reports becomes contiguous and can be cut
    // out in one piece.
    QByteArray stream;
    for (const QByteArray& report : std::as_const(writes))
        stream += report.mid(1);
    QList<SentFrame> frames;
    qsizetype at = 0;
    // The walk ends at an incomplete header or at bytes that do not carry the marker; frames read
    // up to there are still returned.
    while (at + DeckFrameCodec::HeaderSize <= stream.size()) {
        // The cast through uchar matters: a plain signed char of 0x80 or more would sign-extend
        // and spoil the length built below.
        const auto byte = [&](int i) { return quint32(uchar(stream.at(at + i))); };
        if (byte(0) != 0x7C || byte(1) != 0x7C)
            break;
        // The length is little-endian: bytes 00 04 00 00 give 4 << 8 = 1024.
        const quint32 length = byte(4) | byte(5) << 8 | byte(6) << 16 | byte(7) << 24;
        frames.append({uint8_t(byte(2)), uint8_t(byte(3)), stream.mid(at + DeckFrameCodec::HeaderSize, length)});
        // A frame begins on a report boundary, so the step is a whole number of reports, not
        // header plus length. This skips the padding that follows a payload in its last report.
        at += qsizetype(DeckFrameCodec::hostReportCount(length)) * DeckFrameCodec::ReportSize;
    }
    return frames;
}

// One open deck with a transport of its own. The link is the shared state through which a test
// holds writes and reads back what was sent, and it stays usable after the device is closed.
struct FakeDeck
{
    std::shared_ptr<FakeDeckTransport> transport = std::make_shared<FakeDeckTransport>();
    std::shared_ptr<FakeLinkState> link;
    QSharedPointer<HIDDevice> device;

    explicit FakeDeck(const QString& name)
    {
        link = transport->addDeck(QStringLiteral("fake:") + name, name);
        device.reset(new HIDDevice(transport, QStringLiteral("fake:") + name));
        device->open();
    }
};
// How often the named thread of this process has been switched out so far; -1 when there is no
// such thread.
qint64 switchesOf(const QByteArray& threadName)
{
    // Linux lists each thread of the process as a folder here, named by its thread id, with the
    // thread's name in "comm".
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        // The name ends in a newline, hence the trim. A thread that exits between the listing and
        // the open is skipped.
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != threadName)
            continue;
        QFile status(tasks.filePath(tid + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        // Both kinds of switch are added up: rows with 12 voluntary and 3 nonvoluntary switches
        // give 15. A thread that wakes and goes back to sleep raises the sum, while one that stays
        // asleep leaves it unchanged.
        qint64 switches = 0;
        for (const QByteArray& row : status.readAll().split('\n')) {
            if (row.startsWith("voluntary_ctxt_switches:") || row.startsWith("nonvoluntary_ctxt_switches:"))
                switches += row.mid(row.indexOf(':') + 1).trimmed().toLongLong();
        }
        return switches;
    }
    return -1;
}
} // namespace

// The queue's worker against fake deck links: what is written, what is replaced before it is
// written, and which payload files are left behind.
class tst_SendDataQueue : public QObject
{
    Q_OBJECT

private slots:
    void replacement_data();
    void replacement();
    void tasksOfAReconnectedDeckAreNotReplacedByTheNewOne();
    void unreadablePayloadDropsTheTask();
    void firmwareForAGoneDeckKeepsItsFile();
    void destructionDiscardsWaitingTasks();
    void idleWorkerSleeps();
    void handOverWaitsOnlyForAnIdleWorker();
    void writtenIsCalledOnceTheFrameIsOut();
    void waitUntilWrittenCoversWhatCameBefore();

private:
    // The content is the file's own name, so a payload seen on a link tells which file it came
    // from. The file is closed, and thereby flushed, on return, before a queue can read it. An
    // empty result means it could not be created.
    QString writeFile(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(name.toUtf8());
        return path;
    }

    QTemporaryDir m_dir;
};

void tst_SendDataQueue::replacement_data()
{
    // Each step: deck (A or B), protocol, key ("-" none), payload file name ("-" none; "=name":
    // the name's bytes held in memory, no file).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("written");    // payload names, or "#protocol" without payload
    QTest::addColumn<QStringList>("leftOnDisk"); // payload files still there at the end

    // p1 and p2 are replaced while they wait and their files are deleted; p3 is sent and its file
    // deleted too, so nothing is left.
    QTest::newRow("three pages for one deck: only the newest")
        << QStringList{"A 1 - p1", "A 1 - p2", "A 1 - p3"} << QStringList{"p3"} << QStringList{};
    QTest::newRow("key package after a page package: both")
        << QStringList{"A 1 - page", "A 13 0_0 key"} << QStringList{"page", "key"} << QStringList{};
    QTest::newRow("a new page replaces waiting page and key packages")
        << QStringList{"A 1 - page", "A 13 0_0 key", "A 1 - page2"} << QStringList{"page2"} << QStringList{};
    QTest::newRow("a key package replaces only the same key")
        << QStringList{"A 13 0_0 k1", "A 13 1_0 other", "A 13 0_0 k2"} << QStringList{"other", "k2"}
        << QStringList{};
    QTest::newRow("a page for deck A leaves deck B's packages")
        << QStringList{"B 1 - pb", "B 13 0_0 kb", "A 1 - pa"} << QStringList{"pb", "kb", "pa"} << QStringList{};
    QTest::newRow("a key package does not replace a page package")
        << QStringList{"A 1 - page", "A 13 - key"} << QStringList{"page", "key"} << QStringList{};
    // Both tasks name one file. Deleting it along with the replaced task would leave the new task
    // nothing to read.
    QTest::newRow("a replaced task with the new task's file keeps the file")
        << QStringList{"A 1 - same", "A 1 - same"} << QStringList{"same"} << QStringList{};
    // Four tasks give four frames, even with equal protocols and no key. The firmware files
    // outlive their sending, unlike those of pages and keys.
    QTest::newRow("lock notices and firmware are never replaced")
        << QStringList{"A 4 - -", "A 4 - -", "A 12 - fw1", "A 12 - fw2"}
        << QStringList{"#4", "#4", "fw1", "fw2"} << QStringList{"fw1", "fw2"};
    QTest::newRow("a page in memory replaces a waiting page file, which goes")
        << QStringList{"A 1 - p1", "A 13 0_0 k1", "A 1 - =p2"} << QStringList{"p2"} << QStringList{};
    QTest::newRow("a page file replaces a waiting page and key in memory")
        << QStringList{"A 1 - =p1", "A 13 0_0 =k1", "A 1 - p2"} << QStringList{"p2"} << QStringList{};
    QTest::newRow("a key in memory replaces the same key only")
        << QStringList{"A 13 0_0 k1", "A 13 1_0 =other", "A 13 0_0 =k2"} << QStringList{"other", "k2"}
        << QStringList{};
}

void tst_SendDataQueue::replacement()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, written);
    QFETCH(QStringList, leftOnDisk);
    QVERIFY(m_dir.isValid());

    FakeDeck a(QStringLiteral("a"));
    FakeDeck b(QStringLiteral("b"));
    a.link->holdAllWrites();
    b.link->holdAllWrites();
    QStringList files;
    {
        // The block destroys the queue before the files are checked. Its destructor waits for the
        // task in progress, so that task is finished with its file by then.
        SendDataQueue queue;
        // The worker is held inside writing a GETBASE, so every step below waits in the queue.
        queue.enqueue(0, DeckProtocol::GETBASE, QString(), QString(), a.device);
        QTRY_COMPARE(a.link->writersHeld(), 1);

        for (const QString& step : std::as_const(steps)) {
            const QStringList parts = step.split(QLatin1Char(' '));
            const FakeDeck& deck = parts.at(0) == QLatin1String("A") ? a : b;
            const QString key = parts.at(2) == QLatin1String("-") ? QString() : parts.at(2);
            QString path;
            if (parts.at(3).startsWith(QLatin1Char('='))) {
                queue.enqueueBytes(0, uint8_t(parts.at(1).toInt()), parts.at(3).mid(1).toUtf8(), key, deck.device);
                continue;
            }
            if (parts.at(3) != QLatin1String("-")) {
                path = m_dir.filePath(parts.at(3));
                // A name used twice in a row refers to the same file, which is written only once.
                if (!QFile::exists(path))
                    QVERIFY(!writeFile(parts.at(3)).isEmpty());
                files << parts.at(3);
            }
            queue.enqueue(0, uint8_t(parts.at(1).toInt()), path, key, deck.device);
        }
        a.link->releaseWrites();
        b.link->releaseWrites();
        // The pending count leaves out the task being written, so reaching 0 does not mean that
        // the last frame is out. The frame count covers that; the extra one is the GETBASE that
        // held the worker.
        QTRY_COMPARE(queue.pendingCount(), 0);
        QTRY_COMPARE(framesOf(a.link).size() + framesOf(b.link).size(), written.size() + 1);
    }

    QStringList seen;
    for (const auto& link : {a.link, b.link}) {
        for (const SentFrame& frame : framesOf(link)) {
            if (frame.protocol == DeckProtocol::GETBASE)
                continue;
            seen << (frame.payload.isEmpty() ? QStringLiteral("#%1").arg(frame.protocol)
                                             : QString::fromUtf8(frame.payload));
        }
    }
    // Frames are gathered deck by deck, which loses the order between decks, so both lists are
    // sorted. In the two-deck row, "pa, pb, kb" and "pb, kb, pa" both become "kb, pa, pb". The
    // order of sending is therefore not tested here.
    seen.sort();
    written.sort();
    QCOMPARE(seen, written);

    QStringList remaining;
    // A file shared by two steps is listed twice but counted once. Removing it lets the next data
    // row create the same name afresh.
    for (const QString& name : std::as_const(files)) {
        if (QFile::exists(m_dir.filePath(name)) && !remaining.contains(name))
            remaining << name;
        QFile::remove(m_dir.filePath(name));
    }
    QCOMPARE(remaining, leftOnDisk);
}

void tst_SendDataQueue::tasksOfAReconnectedDeckAreNotReplacedByTheNewOne()
{
    FakeDeck oldDeck(QStringLiteral("old"));
    FakeDeck newDeck(QStringLiteral("new"));
    // The device object still exists but is closed, so its task carries a valid pointer to a deck
    // that can no longer be written to.
    oldDeck.device->close();
    newDeck.link->holdAllWrites();
    const QString oldPage = writeFile(QStringLiteral("oldpage"));
    const QString newPage = writeFile(QStringLiteral("newpage"));

    SendDataQueue queue;
    queue.enqueue(0, DeckProtocol::GETBASE, QString(), QString(), newDeck.device);
    QTRY_COMPARE(newDeck.link->writersHeld(), 1);
    queue.enqueue(0, DeckProtocol::PagePackage, oldPage, QString(), oldDeck.device);
    queue.enqueue(0, DeckProtocol::PagePackage, newPage, QString(), newDeck.device);
    // Both pages wait, since a page replaces only tasks of the same device object. The held
    // GETBASE is not counted.
    QCOMPARE(queue.pendingCount(), 2);
    QVERIFY(QFile::exists(oldPage));
    newDeck.link->releaseWrites();

    QTRY_COMPARE(framesOf(newDeck.link).size(), 2);
    QCOMPARE(framesOf(newDeck.link).at(1).payload, QByteArray("newpage"));
    QCOMPARE(oldDeck.link->writeCount(), 0);
    // The closed deck's package was read by nobody and is deleted all the same.
    QTRY_VERIFY(!QFile::exists(oldPage));
    QVERIFY(!QFile::exists(newPage));
}

void tst_SendDataQueue::unreadablePayloadDropsTheTask()
{
    FakeDeck deck(QStringLiteral("deck"));
    SendDataQueue queue;
    // The expected warnings are registered before the enqueue, because the worker may log them at
    // once. Each registration covers one message, so the second bad task needs its own pair.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open payload file")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Task dropped: payload file unreadable")));
    queue.enqueue(0, DeckProtocol::PagePackage, m_dir.filePath(QStringLiteral("missing.zip")), QString(), deck.device);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot open payload file")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Task dropped: payload file unreadable")));
    queue.enqueue(0, DeckProtocol::ScreenImages, m_dir.path(), QString(), deck.device); // a folder
    // Tasks are taken in order, so this frame shows that the two bad ones are done with and that
    // the worker survived them.
    queue.enqueue(0, DeckProtocol::GETBASE, QString(), QString(), deck.device);

    QTRY_COMPARE(framesOf(deck.link).size(), 1);
    QCOMPARE(framesOf(deck.link).at(0).protocol, uint8_t(DeckProtocol::GETBASE));
    QVERIFY(QFileInfo(m_dir.path()).isDir());
}

void tst_SendDataQueue::firmwareForAGoneDeckKeepsItsFile()
{
    FakeDeck live(QStringLiteral("live"));
    const QString firmware = writeFile(QStringLiteral("bin.zip"));
    const QString page = writeFile(QStringLiteral("page.zip"));
    SendDataQueue queue;
    // Both tasks have a null device and cannot be sent. Only the page's file is deleted; the
    // firmware file stays, and the test removes it itself.
    queue.enqueue(0, DeckProtocol::UpdatePackage, firmware, QString(), QSharedPointer<HIDDevice>());
    queue.enqueue(0, DeckProtocol::PagePackage, page, QString(), QSharedPointer<HIDDevice>());
    queue.enqueue(0, DeckProtocol::GETBASE, QString(), QString(), live.device);
    QTRY_COMPARE(framesOf(live.link).size(), 1);
    QVERIFY(QFile::exists(firmware));
    QVERIFY(!QFile::exists(page));
    QFile::remove(firmware);
}

void tst_SendDataQueue::destructionDiscardsWaitingTasks()
{
    FakeDeck deck(QStringLiteral("deck"));
    deck.link->holdAllWrites();
    auto queue = std::make_unique<SendDataQueue>();
    queue->enqueue(0, DeckProtocol::GETBASE, QString(), QString(), deck.device);
    QTRY_COMPARE(deck.link->writersHeld(), 1);
    QStringList files;
    // Each package has its own key, 0_0 to 9_0, so none replaces another and all ten wait.
    for (int i = 0; i < 10; ++i) {
        files << writeFile(QStringLiteral("key%1").arg(i));
        queue->enqueue(0, DeckProtocol::KeyPackage, files.last(), QStringLiteral("%1_0").arg(i), deck.device);
    }
    QCOMPARE(queue->pendingCount(), 10);

    // reset() clears the unique_ptr before it deletes the object, so the queue is watched through
    // a raw pointer. That pointer stays valid while the held write keeps the destructor from
    // finishing, and must not be used after releaseWrites().
    SendDataQueue* raw = queue.get();
    std::thread destroyer([&queue] { queue.reset(); });
    // The destructor empties the queue before it waits for the task in progress.
    QTRY_COMPARE(raw->pendingCount(), 0);
    deck.link->releaseWrites();
    destroyer.join();

    QCOMPARE(framesOf(deck.link).size(), 1);
    // Discarded tasks leave their files on disk, unlike replaced ones.
    for (const QString& file : std::as_const(files)) {
        QVERIFY(QFile::exists(file));
        QFile::remove(file);
    }
}

void tst_SendDataQueue::idleWorkerSleeps()
{
    FakeDeck deck(QStringLiteral("deck"));
    SendDataQueue queue;
    queue.enqueue(0, DeckProtocol::GETBASE, QString(), QString(), deck.device);
    QTRY_COMPARE(framesOf(deck.link).size(), 1);
    // Without this check a missing thread would report -1 each time, and the comparisons below
    // would pass without measuring anything.
    QVERIFY(switchesOf("DeckSend") >= 0);
    // Once it has settled, the worker of an empty queue is not woken at all, however long.
    qint64 settled = -1;
    // Settled means a window of 300 ms without a switch; the attempt is repeated for up to 10
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 const qint64 before = switchesOf("DeckSend");
                                 QThread::msleep(300);
                                 settled = switchesOf("DeckSend");
                                 return settled == before;
                             }()),
                             10000);
    // A worker that polled every 100 ms, say, would add about 15 switches in this time.
    QThread::msleep(1500);
    QCOMPARE(switchesOf("DeckSend"), settled);
    // And it still takes the next task.
    queue.enqueue(0, DeckProtocol::GETBASE, QString(), QString(), deck.device);
    QTRY_COMPARE(framesOf(deck.link).size(), 2);
}

void tst_SendDataQueue::handOverWaitsOnlyForAnIdleWorker()
{
    using namespace std::chrono_literals;
    FakeDeck deck(QStringLiteral("deck"));
    SendDataQueue queue;
    // An idle worker: the call returns once the worker has the page, and the page is sent.
    QVERIFY(queue.enqueueBytesAndHandOver(0, DeckProtocol::PagePackage, "page one", QString(), deck.device, 30s));
    QCOMPARE(queue.pendingCount(), 0);
    QTRY_COMPARE(framesOf(deck.link).size(), 1);

    // A worker held in a write: the call neither waits for it nor loses the page, which still
    // replaces the page waiting before it.
    deck.link->holdAllWrites();
    queue.enqueue(0, DeckProtocol::GETBASE, QString(), QString(), deck.device);
    QTRY_COMPARE(deck.link->writersHeld(), 1);
    queue.enqueueBytes(0, DeckProtocol::PagePackage, "page two", QString(), deck.device);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!queue.enqueueBytesAndHandOver(0, DeckProtocol::PagePackage, "page three", QString(), deck.device, 30s));
    // The limit is half of the 30 s bound: wide enough for a slow machine, yet a call that sat out
    // its bound would exceed it.
    QVERIFY2(clock.elapsed() < 15000, "waited for a busy worker");
    // Only page three waits, as it took the place of page two.
    QCOMPARE(queue.pendingCount(), 1);
    deck.link->releaseWrites();
    QTRY_COMPARE(framesOf(deck.link).size(), 3);
    const QList<SentFrame> frames = framesOf(deck.link);
    QCOMPARE(frames.at(1).protocol, uint8_t(DeckProtocol::GETBASE));
    QCOMPARE(frames.at(2).payload, QByteArray("page three"));
}

void tst_SendDataQueue::writtenIsCalledOnceTheFrameIsOut()
{
    using namespace std::chrono_literals;
    FakeDeck deck(QStringLiteral("deck"));
    SendDataQueue queue;
    std::atomic<int> first{0};
    std::atomic<int> replaced{0};
    std::atomic<int> last{0};
    // -1 stands for "not called", which differs from any real frame count.
    std::atomic<int> framesWhenLastCalled{-1};

    // The worker is held in the write of an earlier frame: a page that waits is not yet written.
    deck.link->holdAllWrites();
    // With a bound of 0s the call does not wait for the worker, and its result does not matter
    // here.
    queue.enqueueBytesAndHandOver(0, DeckProtocol::PagePackage, "page one", QString(), deck.device, 0s,
                                  [&] { ++first; });
    QTRY_COMPARE(deck.link->writersHeld(), 1);
    QCOMPARE(first.load(), 0);
    // A page replaced before it was taken never reports; the one that replaced it does, after
    // its frame is with the deck.
    queue.enqueueBytesAndHandOver(0, DeckProtocol::PagePackage, "page two", QString(), deck.device, 0s,
                                  [&] { ++replaced; });
    queue.enqueueBytesAndHandOver(0, DeckProtocol::PagePackage, "page three", QString(), deck.device, 0s, [&] {
        // The frame count is stored before the counter goes up, so once the test sees last at 1,
        // this value is set.
        framesWhenLastCalled = int(framesOf(deck.link).size());
        ++last;
    });
    QCOMPARE(queue.pendingCount(), 1);
    deck.link->releaseWrites();
    QTRY_COMPARE(last.load(), 1);
    QCOMPARE(first.load(), 1);
    QCOMPARE(replaced.load(), 0);
    // The two frames are page one and page three. A callback made before the write would have seen
    // only one.
    QCOMPARE(framesWhenLastCalled.load(), 2);
    QCOMPARE(framesOf(deck.link).at(1).payload, QByteArray("page three"));
}

// A caller that waits for its frame waits for every frame queued before it too, and no longer
// than its bound: what it waits for stays queued then.
void tst_SendDataQueue::waitUntilWrittenCoversWhatCameBefore()
{
    using namespace std::chrono_literals;
    FakeDeck a(QStringLiteral("a"));
    FakeDeck b(QStringLiteral("b"));
    SendDataQueue queue;
    a.link->holdAllWrites();
    queue.enqueueBytes(0, DeckProtocol::PagePackage, "page", QString(), a.device);
    QTRY_COMPARE(a.link->writersHeld(), 1);
    queue.enqueueBytes(0, DeckProtocol::KeyPackage, "key", QStringLiteral("0_0"), a.device);
    // Deck b is not held, but the one worker is stuck in deck a's write, so the notice has to wait
    // behind the key. The returned number identifies it for waitUntilWritten.
    const quint64 notice = queue.enqueueBytes(0, DeckProtocol::SHUTDOWN, QByteArray(), QString(), b.device);
    QVERIFY(!queue.waitUntilWritten(notice, 100ms));
    QCOMPARE(framesOf(b.link).size(), 0);
    QCOMPARE(queue.pendingCount(), 2);

    // The release comes from another thread because this one is blocked in the wait below.
    std::thread release([&a] {
        std::this_thread::sleep_for(200ms);
        a.link->releaseWrites();
    });
    const bool written = queue.waitUntilWritten(notice, 30s);
    // The join comes before the check: a failing QVERIFY returns from the function, and destroying
    // a thread that is still joinable ends the process.
    release.join();
    QVERIFY(written);
    // No polling is needed, since the successful wait covers the page and the key as well as the
    // notice.
    QCOMPARE(framesOf(a.link).size(), 2);
    QCOMPARE(framesOf(b.link).size(), 1);
    QCOMPARE(framesOf(b.link).at(0).protocol, uint8_t(DeckProtocol::SHUTDOWN));
}

// The main function sets up an application without a GUI, so no display is needed. The moc output
// is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_SendDataQueue)
#include "tst_senddataqueue.moc"
