#include "deckframecodec.h"
#include "fakedecktransport.h"
#include "hiddevicemanager.h"
#include "signalrelay.h"
#include "simulateddeckpeer.h"
#include "simulateddecktransport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <thread>

namespace {
QStringList firstArgs(const QSignalSpy& spy)
{
    QStringList values;
    for (const QList<QVariant>& call : spy)
        values << call.at(0).toString();
    return values;
}
}

class tst_HIDDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerDeckFrameMetaType(); }

    // Over the simulated link, against a stand-in deck.
    void connectFrameUnplugReconnect();
    void deckThatCannotBeOpened();
    void firstScanByTimerFindsSimulatedDeck();
    void stuckDeckHoldsNoOtherDeck();
    void deckInUseIsAskedAgainQuietly();
    void deckInUseIsAskedEveryTwoSeconds();
    void deckCheckIsAnswered();

    // Scan rules, with a fake transport.
    void scanRules_data();
    void scanRules();
    void openFailureReportedEveryScan();
    void vanishedDeckAndUnknownRemoval();
    void lateReadErrorKeepsSuccessor();
    void receiversMayCallBack();
    void broadcastReportsFailingDecks();
    void destructionClosesDevices();
    void usbAndSimulatedDecksTogether();
};

void tst_HIDDeviceManager::connectFrameUnplugReconnect()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(dir.filePath(QStringLiteral("ABC123.sock"))));

    HIDDeviceManager manager(std::make_shared<SimulatedDeckTransport>(dir.path()));
    SignalRelay relay;
    relay.relayFrames(&manager, &HIDDeviceManager::frameReceived);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    QSignalSpy connected(&manager, &HIDDeviceManager::deviceConnected);
    QSignalSpy disconnected(&manager, &HIDDeviceManager::deviceDisconnected);
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);

    manager.scanDevices();
    QCOMPARE(firstArgs(connected), QStringList{"abc123"});
    QCOMPARE(manager.connectedDevices(), QStringList{"abc123"});
    QVERIFY(peer.acceptHost());

    // GETBASE goes out as one report; the device information comes back as a frame.
    QSharedPointer<HIDDevice> device = manager.connectedDevices_info().value(QStringLiteral("abc123"));
    QVERIFY(device);
    QCOMPARE(device->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), 0);
    const QByteArray getBase = peer.readReport();
    QCOMPARE(getBase.size(), 1024);
    QCOMPARE(getBase.left(8).toHex(), QByteArray("7c7c000300000000"));
    QCOMPARE(getBase.mid(8), QByteArray(1016, '\0'));

    const QByteArray info = R"({"SerialNumber":"ABC123","Dversion":"1.2.3","error":"0"})";
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(3, 3, info)));
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(1, 1, QByteArray::fromHex("01070001"))));
    QTRY_COMPARE(frames.size(), 2);
    const DeckFrame infoFrame = frames.at(0).at(0).value<DeckFrame>();
    QCOMPARE(frames.at(0).at(1).toString(), QStringLiteral("abc123"));
    QCOMPARE(int(infoFrame.commandCode), 3);
    QCOMPARE(DeckFrameCodec::payloadText(infoFrame), QString::fromUtf8(info));
    const auto key = DeckKey::fromPayload(frames.at(1).at(0).value<DeckFrame>().data);
    QVERIFY(key);
    QCOMPARE(key->position, uint8_t(7));
    QCOMPARE(key->status, uint8_t(1));

    // A page package crosses as several reports, in order.
    QByteArray package(2500, 'k');
    QCOMPARE(device->sendDataToDeck(0, DeckProtocol::PagePackage, reinterpret_cast<const uint8_t*>(package.constData()),
                                    size_t(package.size())),
             0);
    QByteArray stream;
    for (int i = 0; i < 3; ++i)
        stream += peer.readReport();
    QCOMPARE(stream, DeckFrameCodec::encodeHostStream(DeckFrameCodec::makeFrame(0, 1, package)));

    // A rescan while connected changes nothing.
    manager.scanDevices();
    QCOMPARE(connected.size(), 1);
    QCOMPARE(disconnected.size(), 0);

    // Unplugged: the read error is reported and the deck removed.
    peer.dropHost();
    QVERIFY(disconnected.wait(2000));
    QCOMPARE(firstArgs(disconnected), QStringList{"abc123"});
    QCOMPARE(firstArgs(errors), QStringList{QStringLiteral("abc123: 设备读取错误")});
    QVERIFY(manager.connectedDevices().isEmpty());
    QVERIFY(!device->getRunningState());
    QCOMPARE(device->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), -1);

    // Still on the bus: the next scan opens it again as a new device.
    manager.scanDevices();
    QCOMPARE(connected.size(), 2);
    QVERIFY(peer.acceptHost());
    QSharedPointer<HIDDevice> again = manager.connectedDevices_info().value(QStringLiteral("abc123"));
    QVERIFY(again && again != device);
    QCOMPARE(again->sendDataToDeck(0, DeckProtocol::APP_EXIT, nullptr, 0), 0);
    QCOMPARE(peer.readReport().left(4).toHex(), QByteArray("7c7c000e"));
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(1, 11, {})));
    QTRY_COMPARE(frames.size(), 3);

    // The deck program goes away with its socket: one disconnection, however the scan and the
    // reader's own report of the lost link meet.
    peer.stop();
    manager.scanDevices();
    QCOMPARE(disconnected.size(), 2);
    QTest::qWait(300);
    QCOMPARE(disconnected.size(), 2);
    QVERIFY(manager.connectedDevices().isEmpty());
    QCOMPARE(connected.size(), 2);
}

void tst_HIDDeviceManager::deckThatCannotBeOpened()
{
    QTemporaryDir dir;
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(dir.filePath(QStringLiteral("Stale.sock"))));
    peer.stop(false); // the socket file stays, nobody listens

    HIDDeviceManager manager(std::make_shared<SimulatedDeckTransport>(dir.path()));
    QSignalSpy connected(&manager, &HIDDeviceManager::deviceConnected);
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);
    manager.scanDevices();
    manager.scanDevices();
    QCOMPARE(firstArgs(errors), (QStringList{QStringLiteral("无法打开设备: stale"), QStringLiteral("无法打开设备: stale")}));
    QCOMPARE(connected.size(), 0);
    QVERIFY(manager.connectedDevices().isEmpty());
}

void tst_HIDDeviceManager::firstScanByTimerFindsSimulatedDeck()
{
    // The default transport reads the folder from the environment, as a program started by a
    // test would.
    QTemporaryDir dir;
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(dir.filePath(QStringLiteral("T1.sock"))));
    qputenv(SimulatedDeckTransport::FolderVariable, QFile::encodeName(dir.path()));

    QElapsedTimer clock;
    clock.start();
    HIDDeviceManager manager;
    qunsetenv(SimulatedDeckTransport::FolderVariable);
    QSignalSpy connected(&manager, &HIDDeviceManager::deviceConnected);
    QVERIFY(connected.wait(HIDDeviceManager::RescanIntervalMs + 2000));
    // A coarse timer may fire up to 5% early.
    QVERIFY(clock.elapsed() >= HIDDeviceManager::RescanIntervalMs * 94 / 100);
    QCOMPARE(firstArgs(connected), QStringList{"t1"});
}

// A deck that stops reading fails its frames within the write bound, and a sender that serves
// several decks in turn reaches the next one promptly.
void tst_HIDDeviceManager::stuckDeckHoldsNoOtherDeck()
{
    QTemporaryDir dir;
    SimulatedDeckPeer stuck, live;
    QVERIFY(stuck.listen(dir.filePath(QStringLiteral("A.sock"))));
    QVERIFY(live.listen(dir.filePath(QStringLiteral("B.sock"))));
    HIDDeviceManager manager(std::make_shared<SimulatedDeckTransport>(dir.path()));
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);
    manager.scanDevices();
    QCOMPARE(manager.connectedDevices(), (QStringList{"a", "b"}));
    QVERIFY(stuck.acceptHost());
    QVERIFY(live.acceptHost());
    const QSharedPointer<HIDDevice> a = manager.connectedDevices_info().value(QStringLiteral("a"));

    // Deck a never reads: its link queues what fits, then a frame fails.
    const QByteArray package(64 * 1024, 'p');
    const auto* bytes = reinterpret_cast<const uint8_t*>(package.constData());
    int sent = 0;
    int result = 0;
    qint64 elapsed = 0;
    while (sent < 1000) {
        QElapsedTimer clock;
        clock.start();
        result = a->sendDataToDeck(0, DeckProtocol::PagePackage, bytes, size_t(package.size()));
        elapsed = clock.elapsed();
        if (result != 0)
            break;
        ++sent;
    }
    QCOMPARE(result, 1);
    // The link's own time-out is seconds per report; the margin is for busy machines.
    QVERIFY2(elapsed < HIDDevice::WriteTimeoutMs + 3000, qPrintable(QString::number(elapsed)));
    QVERIFY(a->getRunningState());

    // One sender serves both decks in map order: a fails within its bound, b gets the frame.
    const QByteArray keys(3000, 'k');
    QElapsedTimer clock;
    clock.start();
    std::thread sender([&] {
        manager.sendDataToDeck(0, DeckProtocol::KeyPackage, reinterpret_cast<const uint8_t*>(keys.constData()),
                               size_t(keys.size()));
    });
    QByteArray stream;
    for (int i = 0; i < 3; ++i)
        stream += live.readReport(30000);
    const qint64 reachedB = clock.elapsed();
    sender.join();
    QCOMPARE(stream, DeckFrameCodec::encodeHostStream(DeckFrameCodec::makeFrame(0, DeckProtocol::KeyPackage, keys)));
    QVERIFY2(reachedB < HIDDevice::WriteTimeoutMs + 3000, qPrintable(QString::number(reachedB)));
    QCOMPARE(firstArgs(errors), QStringList{QStringLiteral("发送失败到设备: a")});

    // The deck reads again: what was queued arrives, and the next frame goes out whole.
    while (!stuck.readReport(500).isEmpty()) {
    }
    QCOMPARE(a->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), 0);
    QCOMPARE(stuck.readReport().left(8).toHex(), QByteArray("7c7c000300000000"));
    QCOMPARE(manager.connectedDevices(), (QStringList{"a", "b"}));
}

// A deck that serves another application is asked again every few seconds, without a word to
// the window while it still says so, and connects as soon as it answers.
void tst_HIDDeviceManager::deckInUseIsAskedAgainQuietly()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(dir.filePath(QStringLiteral("ABC123.sock"))));
    HIDDeviceManager manager(std::make_shared<SimulatedDeckTransport>(dir.path()));
    SignalRelay relay;
    relay.relayFrames(&manager, &HIDDeviceManager::frameReceived);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    QSignalSpy connected(&manager, &HIDDeviceManager::deviceConnected);
    QSignalSpy disconnected(&manager, &HIDDeviceManager::deviceDisconnected);
    QSignalSpy inUse(&manager, &HIDDeviceManager::deckInUse);
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);
    const QByteArray notice = R"({"SerialNumber":"ABC123","InUse":"1"})";
    const auto asked = [&] {
        return QTest::qWaitFor([&] { return peer.acceptHost(0); }, HIDDeviceManager::InUseRetryMs + 5000)
            && peer.readReport(5000).left(8).toHex() == QByteArray("7c7c000300000000");
    };

    // The deck answers with its notice that it serves another application and closes the link.
    manager.scanDevices();
    QVERIFY(peer.acceptHost());
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(3, 3, notice)));
    peer.dropHost();
    QVERIFY(inUse.wait(5000));
    QCOMPARE(inUse.at(0).at(0).toString(), QStringLiteral("abc123"));
    QCOMPARE(inUse.at(0).at(1).toInt(), HIDDeviceManager::InUseRetryMs);
    QCOMPARE(firstArgs(disconnected), QStringList{"abc123"});
    QVERIFY2(frames.isEmpty(), "the notice was passed on as the deck's report");

    // A scan at once leaves it alone; after the wait it is asked for its device information, and
    // its notice again tells the window nothing.
    const qsizetype errorsBefore = errors.size(); // the read that found the link closed
    manager.scanDevices();
    QVERIFY2(!peer.acceptHost(300), "the deck in use was asked again at once");
    for (int round = 0; round < 2; ++round) {
        QVERIFY2(asked(), "the deck in use was not asked again");
        QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(3, 3, notice)));
        peer.dropHost();
    }
    QVERIFY(asked());
    QCOMPARE(connected.size(), 1);
    QCOMPARE(disconnected.size(), 1);
    QCOMPARE(inUse.size(), 1);
    QVERIFY2(errors.size() == errorsBefore, qPrintable(firstArgs(errors).join(QLatin1Char(','))));
    QVERIFY(manager.connectedDevices().isEmpty());

    // Free, it answers the question: it is connected, and its frames from then on are passed on.
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(3, 3, R"({"SerialNumber":"ABC123"})")));
    QTRY_COMPARE(connected.size(), 2);
    QCOMPARE(manager.connectedDevices(), QStringList{"abc123"});
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(1, 1, "keys")));
    QTRY_COMPARE(frames.size(), 1);
    QCOMPARE(disconnected.size(), 1);
}

// The window tells the user that a deck in use is asked again every 2 s, so a deck the other
// application lets go of is taken within about that: each ask comes 2 s after the last answer,
// not at the next rescan of all decks.
void tst_HIDDeviceManager::deckInUseIsAskedEveryTwoSeconds()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(dir.filePath(QStringLiteral("ABC123.sock"))));
    HIDDeviceManager manager(std::make_shared<SimulatedDeckTransport>(dir.path()));
    QSignalSpy inUse(&manager, &HIDDeviceManager::deckInUse);
    const QByteArray notice = R"({"SerialNumber":"ABC123","InUse":"1"})";

    // Opened as any deck, it says it serves another application and closes the link.
    manager.scanDevices();
    QVERIFY(peer.acceptHost());
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(3, 3, notice)));
    peer.dropHost();
    QVERIFY(inUse.wait(5000));
    QElapsedTimer clock;
    clock.start();
    QList<qint64> answered{0};
    QList<qint64> gaps;
    constexpr int asks = 6;
    for (int ask = 0; ask < asks; ++ask) {
        QVERIFY2(QTest::qWaitFor([&] { return peer.acceptHost(0); }, 10000),
                 qPrintable(QStringLiteral("ask %1 never came").arg(ask)));
        const qint64 at = clock.elapsed();
        gaps << at - answered.last();
        QCOMPARE(peer.readReport(5000).left(8).toHex(), QByteArray("7c7c000300000000"));
        QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(3, 3, notice)));
        peer.dropHost();
        answered << clock.elapsed();
    }
    QCOMPARE(inUse.size(), 1);
    QStringList said;
    for (qint64 gap : std::as_const(gaps))
        said << QString::number(gap);
    const QString message = QStringLiteral("ms from an answer to the next ask: ") + said.join(QLatin1Char(' '));
    qInfo().noquote() << message;
    std::sort(gaps.begin(), gaps.end());
    // Never before the 2 s are over; the median leaves room for a busy machine's late turn.
    QVERIFY2(gaps.first() >= 1900, qPrintable(message));
    QVERIFY2(gaps.at(gaps.size() / 2) <= 2800, qPrintable(message));
}

// While the application holds a deck, the deck program checks now and then that it still runs
// behind its link (another host that speaks takes the deck from one that does not answer): each
// check is answered at once, and none reaches the window.
void tst_HIDDeviceManager::deckCheckIsAnswered()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(dir.filePath(QStringLiteral("ABC123.sock"))));
    HIDDeviceManager manager(std::make_shared<SimulatedDeckTransport>(dir.path()));
    SignalRelay relay;
    relay.relayFrames(&manager, &HIDDeviceManager::frameReceived);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);
    manager.scanDevices();
    QVERIFY(peer.acceptHost());
    for (int check = 0; check < 3; ++check)
        QVERIFY2(peer.hostAnswersCheck(), qPrintable(QStringLiteral("check %1 was not answered").arg(check)));
    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(1, 1, "keys")));
    QTRY_COMPARE(frames.size(), 1);
    QVERIFY(errors.isEmpty());
    QCOMPARE(manager.connectedDevices(), QStringList{"abc123"});
}

void tst_HIDDeviceManager::scanRules_data()
{
    // Each entry: path|serial|interface|opens ("1" or "0").
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("connected");
    QTest::addColumn<QStringList>("errors");

    QTest::newRow("no deck") << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("two interfaces, opened once through 0")
        << QStringList{"/p/if1|ABC|1|1", "/p/if0|ABC|0|1"} << QStringList{"/p/if0"} << QStringList{"abc"}
        << QStringList{};
    QTest::newRow("same serial twice, first opens")
        << QStringList{"/p/a|X|0|1", "/p/b|X|0|1"} << QStringList{"/p/a"} << QStringList{"x"} << QStringList{};
    QTest::newRow("same serial twice, first fails")
        << QStringList{"/p/a|X|0|0", "/p/b|X|0|1"} << QStringList{"/p/a", "/p/b"} << QStringList{"x"}
        << QStringList{QStringLiteral("无法打开设备: x")};
    QTest::newRow("two decks without serial keep apart")
        << QStringList{"/dev/hidraw7||0|1", "/dev/HIDRAW8||0|1"} << QStringList{"/dev/hidraw7", "/dev/HIDRAW8"}
        << QStringList{"/dev/hidraw7", "/dev/hidraw8"} << QStringList{};
}

void tst_HIDDeviceManager::scanRules()
{
    QFETCH(QStringList, entries);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, connected);
    QFETCH(QStringList, errors);

    auto transport = std::make_shared<FakeDeckTransport>();
    for (const QString& line : entries) {
        const QStringList f = line.split(QLatin1Char('|'));
        transport->addDeck(f.at(0), f.at(1), f.at(2).toInt());
        if (f.at(3) == QLatin1String("0"))
            transport->links.remove(f.at(0));
    }
    HIDDeviceManager manager(transport);
    QSignalSpy connectedSpy(&manager, &HIDDeviceManager::deviceConnected);
    QSignalSpy errorSpy(&manager, &HIDDeviceManager::errorOccurred);
    QSignalSpy disconnectedSpy(&manager, &HIDDeviceManager::deviceDisconnected);
    manager.scanDevices();
    QCOMPARE(transport->opened, opened);
    QCOMPARE(firstArgs(connectedSpy), connected);
    QCOMPARE(firstArgs(errorSpy), errors);
    QCOMPARE(disconnectedSpy.size(), 0);
    QCOMPARE(manager.connectedDevices(), connected);
    for (const QString& id : connected)
        QCOMPARE(manager.connectedDevices_info().value(id)->deviceId(), id);
}

void tst_HIDDeviceManager::openFailureReportedEveryScan()
{
    auto transport = std::make_shared<FakeDeckTransport>();
    transport->addDeck(QStringLiteral("/p/a"), QStringLiteral("Q310"));
    transport->links.clear();
    HIDDeviceManager manager(transport);
    QSignalSpy connected(&manager, &HIDDeviceManager::deviceConnected);
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);
    for (int i = 0; i < 3; ++i)
        manager.scanDevices();
    QCOMPARE(errors.size(), 3);
    QCOMPARE(connected.size(), 0);
    QCOMPARE(transport->opened.size(), 3);
}

void tst_HIDDeviceManager::vanishedDeckAndUnknownRemoval()
{
    auto transport = std::make_shared<FakeDeckTransport>();
    auto a = transport->addDeck(QStringLiteral("/p/a"), QStringLiteral("A"));
    auto b = transport->addDeck(QStringLiteral("/p/b"), QStringLiteral("B"));
    HIDDeviceManager manager(transport);
    QSignalSpy disconnected(&manager, &HIDDeviceManager::deviceDisconnected);
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);
    manager.scanDevices();
    QCOMPARE(manager.connectedDevices(), (QStringList{"a", "b"}));

    manager.removeDevice(QStringLiteral("nope"));
    QCOMPARE(disconnected.size(), 0);

    transport->entries.removeFirst();
    manager.scanDevices();
    QCOMPARE(firstArgs(disconnected), QStringList{"a"});
    QCOMPARE(manager.connectedDevices(), QStringList{"b"});
    QVERIFY(a->closed);
    QVERIFY(!b->closed);

    // Enumeration finds nothing at all: every deck goes.
    transport->entries.clear();
    manager.scanDevices();
    QCOMPARE(firstArgs(disconnected), (QStringList{"a", "b"}));
    QVERIFY(b->closed);
    QCOMPARE(errors.size(), 0);
}

void tst_HIDDeviceManager::lateReadErrorKeepsSuccessor()
{
    auto transport = std::make_shared<FakeDeckTransport>();
    auto link = transport->addDeck(QStringLiteral("/p/a"), QStringLiteral("A"));
    const QList<DeckTransportEntry> present = transport->entries;
    HIDDeviceManager manager(transport);
    QSignalSpy connected(&manager, &HIDDeviceManager::deviceConnected);
    QSignalSpy disconnected(&manager, &HIDDeviceManager::deviceDisconnected);
    manager.scanDevices();
    QSharedPointer<HIDDevice> first = manager.connectedDevices_info().value(QStringLiteral("a"));

    // The reader fails; its report waits in the queue while two scans replace the device.
    link->pushRead(QByteArray());
    QTRY_VERIFY_WITH_TIMEOUT(([&] { QMutexLocker l(&link->mutex); return link->reads.isEmpty(); }()), 2000);
    QTest::qSleep(50);
    transport->entries.clear();
    manager.scanDevices();
    transport->entries = present;
    manager.scanDevices();
    QCOMPARE(connected.size(), 2);
    QSharedPointer<HIDDevice> second = manager.connectedDevices_info().value(QStringLiteral("a"));
    QVERIFY(second && second != first);

    QTest::qWait(200); // the stale report is delivered now
    QCOMPARE(disconnected.size(), 1);
    QCOMPARE(manager.connectedDevices_info().value(QStringLiteral("a")), second);
    QVERIFY(second->getRunningState());
}

void tst_HIDDeviceManager::receiversMayCallBack()
{
    auto transport = std::make_shared<FakeDeckTransport>();
    auto link = transport->addDeck(QStringLiteral("/p/a"), QStringLiteral("A"));
    HIDDeviceManager manager(transport);
    int sent = -2;
    QStringList remaining{"unset"};
    connect(&manager, &HIDDeviceManager::deviceConnected, this, [&](const QString& id) {
        sent = manager.connectedDevices_info().value(id)->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0);
    }, Qt::DirectConnection);
    connect(&manager, &HIDDeviceManager::deviceDisconnected, this, [&](const QString&) {
        remaining = manager.connectedDevices();
    }, Qt::DirectConnection);

    manager.scanDevices();
    QCOMPARE(sent, 0);
    QCOMPARE(link->writeCount(), 1);
    manager.removeDevice(QStringLiteral("a"));
    QCOMPARE(remaining, QStringList{});
}

void tst_HIDDeviceManager::broadcastReportsFailingDecks()
{
    auto transport = std::make_shared<FakeDeckTransport>();
    auto a = transport->addDeck(QStringLiteral("/p/a"), QStringLiteral("A"));
    auto b = transport->addDeck(QStringLiteral("/p/b"), QStringLiteral("B"));
    b->failWriteAt = 0;
    HIDDeviceManager manager(transport);
    QSignalSpy errors(&manager, &HIDDeviceManager::errorOccurred);
    manager.scanDevices();

    manager.sendDataToDeck(0, DeckProtocol::SHUTDOWN, nullptr, 0);
    QCOMPARE(a->writeCount(), 1);
    QCOMPARE(b->writeCount(), 1);
    QCOMPARE(firstArgs(errors), QStringList{QStringLiteral("发送失败到设备: b")});

    b->failWriteAt = 1;
    manager.sendCommand(QByteArray(1025, '\0'));
    QCOMPARE(a->writeCount(), 2);
    QCOMPARE(firstArgs(errors).size(), 2);
    QCOMPARE(firstArgs(errors).last(), QStringLiteral("发送失败到设备: b"));
}

void tst_HIDDeviceManager::destructionClosesDevices()
{
    auto transport = std::make_shared<FakeDeckTransport>();
    auto link = transport->addDeck(QStringLiteral("/p/a"), QStringLiteral("A"));
    QSharedPointer<HIDDevice> kept;
    {
        HIDDeviceManager manager(transport);
        QCOMPARE(transport->initCount, 1);
        manager.scanDevices();
        kept = manager.connectedDevices_info().value(QStringLiteral("a"));
        QVERIFY(kept->getRunningState());
    }
    // Closed before the transport was shut down, although someone still holds the device.
    QVERIFY(link->closed);
    QVERIFY(!kept->getRunningState());
    QCOMPARE(transport->exitCount, 1);
    QCOMPARE(kept->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), -1);
}

// Both enumerations feed one manager; each path is opened by the transport that owns it.
void tst_HIDDeviceManager::usbAndSimulatedDecksTogether()
{
    QTemporaryDir dir;
    SimulatedDeckPeer peer;
    const QString socketPath = dir.filePath(QStringLiteral("SIM.sock"));
    QVERIFY(peer.listen(socketPath));
    auto usb = std::make_shared<FakeDeckTransport>();
    auto usbLink = usb->addDeck(QStringLiteral("/dev/hidraw7"), QStringLiteral("USB1"));
    auto simulated = std::make_shared<SimulatedDeckTransport>(dir.path());
    // The simulated transport claims only its own sockets; the fake claims every path.
    HIDDeviceManager manager(std::make_shared<CompositeDeckTransport>(
        QList<std::shared_ptr<DeckTransport>>{simulated, usb}));
    SignalRelay relay;
    relay.relayFrames(&manager, &HIDDeviceManager::frameReceived);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    QSignalSpy connected(&manager, &HIDDeviceManager::deviceConnected);

    manager.scanDevices();
    QCOMPARE(firstArgs(connected), (QStringList{"sim", "usb1"}));
    QCOMPARE(usb->opened, QStringList{"/dev/hidraw7"});
    QVERIFY(peer.acceptHost());

    const auto devices = manager.connectedDevices_info();
    QCOMPARE(devices.value(QStringLiteral("sim"))->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), 0);
    QCOMPARE(peer.readReport().left(4).toHex(), QByteArray("7c7c0003"));
    QCOMPARE(usbLink->writeCount(), 0);
    QCOMPARE(devices.value(QStringLiteral("usb1"))->sendDataToDeck(0, DeckProtocol::APP_EXIT, nullptr, 0), 0);
    QCOMPARE(usbLink->writeCount(), 1);

    QVERIFY(peer.sendReport(SimulatedDeckPeer::deckReport(1, 1, QByteArray::fromHex("02030001"))));
    QTRY_COMPARE(frames.size(), 1);
    QCOMPARE(frames.at(0).at(1).toString(), QStringLiteral("sim"));
}

QTEST_GUILESS_MAIN(tst_HIDDeviceManager)
#include "tst_hiddevicemanager.moc"
