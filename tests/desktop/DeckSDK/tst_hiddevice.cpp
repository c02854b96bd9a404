#include "deckframecodec.h"
#include "fakedecktransport.h"
#include "hiddevice.h"
#include "signalrelay.h"

#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <thread>

namespace {

const QString DeckPath = QStringLiteral("/dev/fake-deck");

QByteArray deckReport(uint8_t command, uint8_t protocol, const QByteArray& payload)
{
    QByteArray report(1024, '\0');
    report.replace(0, 8, QByteArray::fromHex("7c7c") + char(command) + char(protocol) + QByteArray::fromHex("f6030000"));
    report.replace(8, payload.size(), payload);
    return report;
}

// The byte stream the reports carry, without their report ids; every report must be a whole
// 1025-byte report with id 0.
QByteArray streamOf(const QList<QByteArray>& reports)
{
    QByteArray stream;
    for (const QByteArray& report : reports) {
        if (report.size() != 1025 || report.at(0) != 0)
            return QByteArray("bad report");
        stream += report.mid(1);
    }
    return stream;
}

struct Fixture
{
    std::shared_ptr<FakeDeckTransport> transport = std::make_shared<FakeDeckTransport>();
    std::shared_ptr<FakeLinkState> link = transport->addDeck(DeckPath, QStringLiteral("ABC123"));
    HIDDevice device{transport, DeckPath};
};

}

class tst_HIDDevice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerDeckFrameMetaType(); }
    void deviceId_data();
    void deviceId();
    void notOpen();
    void framesAsReports_data();
    void framesAsReports();
    void failedWrites_data();
    void failedWrites();
    void textFramesLimitedToOneReport_data();
    void textFramesLimitedToOneReport();
    void framesNeverInterleave();
    void readsFramesUntilError();
    void closeWaitsForFrameInProgress();
    void quietLinkWaitsForReports_data();
    void quietLinkWaitsForReports();
    void releasedFromItsOwnSignal();
};

void tst_HIDDevice::deviceId_data()
{
    QTest::addColumn<bool>("hasSerial");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("id");

    QTest::newRow("serial, lower-cased") << true << "AbC123" << "/dev/hidraw3" << "abc123";
    QTest::newRow("no serial: path without the hid prefix")
        << false << "" << "\\\\?\\hid#VID_2207&PID_0019#7&ABC" << "vid_2207&pid_0019#7&abc";
    QTest::newRow("no serial: prefix matched with case") << false << "" << "\\\\?\\HID#X" << "\\\\?\\hid#x";
    QTest::newRow("empty serial counts as none") << true << "" << "/dev/HIDRAW3" << "/dev/hidraw3";
}

void tst_HIDDevice::deviceId()
{
    QFETCH(bool, hasSerial);
    QFETCH(QString, serial);
    QFETCH(QString, path);
    QFETCH(QString, id);

    auto transport = std::make_shared<FakeDeckTransport>();
    auto link = transport->addDeck(path, serial);
    link->hasSerial = hasSerial;
    HIDDevice device(transport, path);
    QVERIFY(device.deviceId().isEmpty());
    QVERIFY(device.open());
    QCOMPARE(device.deviceId(), id);
    device.close();
}

void tst_HIDDevice::notOpen()
{
    auto transport = std::make_shared<FakeDeckTransport>();
    HIDDevice device(transport, QStringLiteral("/dev/missing"));
    QVERIFY(!device.open());
    QVERIFY(!device.getRunningState());
    QCOMPARE(device.sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), -1);
    QCOMPARE(device.writeFrame(DeckFrameCodec::makeFrame(0, 3, {})), -1);
    QVERIFY(!device.write(QByteArray(1025, '\0')));
    device.close();
    device.close();

    // Closed after a successful open: the same, and the link is gone.
    Fixture f;
    QVERIFY(f.device.open());
    QVERIFY(f.device.getRunningState());
    f.device.close();
    f.device.close();
    QVERIFY(!f.device.getRunningState());
    QVERIFY(f.link->closed);
    QCOMPARE(f.device.sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0), -1);
    QCOMPARE(f.link->writeCount(), 0);
}

void tst_HIDDevice::framesAsReports_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("reports");
    QTest::newRow("GETBASE") << 0 << 1;
    QTest::newRow("1014: second report only zeros") << 1014 << 2;
    QTest::newRow("1015") << 1015 << 2;
    QTest::newRow("3000") << 3000 << 3;
}

void tst_HIDDevice::framesAsReports()
{
    QFETCH(int, length);
    QFETCH(int, reports);

    Fixture f;
    QVERIFY(f.device.open());
    QByteArray payload(length, '\0');
    for (int i = 0; i < length; ++i)
        payload[i] = char(0x20 + i % 90);
    QCOMPARE(f.device.sendDataToDeck(0, DeckProtocol::PagePackage,
                                     reinterpret_cast<const uint8_t*>(payload.constData()), size_t(length)),
             0);
    const QList<QByteArray> written = f.link->takeWrites();
    QCOMPARE(written.size(), reports);
    QCOMPARE(streamOf(written), DeckFrameCodec::encodeHostStream(DeckFrameCodec::makeFrame(0, 1, payload)));
    if (length == 1014)
        QCOMPARE(written.last(), QByteArray(1025, '\0'));
}

void tst_HIDDevice::failedWrites_data()
{
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("attempted");

    QTest::newRow("first report fails") << 0 << -1 << 1;
    QTest::newRow("middle report fails, rest not sent") << 1 << -1 << 2;
    QTest::newRow("last report fails") << 2 << -1 << 3;
    QTest::newRow("short write of the first report") << 0 << 500 << 1;
    QTest::newRow("report without its id byte") << 1 << 1024 << 2;
    QTest::newRow("zero bytes written") << 2 << 0 << 3;
}

void tst_HIDDevice::failedWrites()
{
    QFETCH(int, failAt);
    QFETCH(int, result);
    QFETCH(int, attempted);

    Fixture f;
    f.link->failWriteAt = failAt;
    f.link->failWriteResult = result;
    QVERIFY(f.device.open());
    const QByteArray payload(3000, 'p');
    QCOMPARE(f.device.sendDataToDeck(0, DeckProtocol::PagePackage,
                                     reinterpret_cast<const uint8_t*>(payload.constData()), size_t(payload.size())),
             1);
    QCOMPARE(f.link->writeCount(), attempted);

    // A frame whose length field disagrees with its payload is refused before any write.
    f.link->takeWrites();
    DeckFrame frame = DeckFrameCodec::makeFrame(0, 1, "abc");
    frame.length = 4;
    QCOMPARE(f.device.writeFrame(frame), 1);
    QCOMPARE(f.link->writeCount(), 0);
}

void tst_HIDDevice::textFramesLimitedToOneReport_data()
{
    QTest::addColumn<int>("protocol");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("reports");

    for (int id : {3, 6, 10, 11}) {
        QTest::addRow("text id %d, 1014 bytes fits", id) << id << 1014 << 0 << 2;
        QTest::addRow("text id %d, 1015 bytes refused", id) << id << 1015 << 1 << 0;
    }
    QTest::newRow("file id 1, 1015 bytes") << 1 << 1015 << 0 << 2;
    QTest::newRow("file id 13, 5000 bytes") << 13 << 5000 << 0 << 5;
}

void tst_HIDDevice::textFramesLimitedToOneReport()
{
    QFETCH(int, protocol);
    QFETCH(int, length);
    QFETCH(int, result);
    QFETCH(int, reports);

    Fixture f;
    QVERIFY(f.device.open());
    const QByteArray payload(length, '7');
    if (result != 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Text frame too long for one report, not sent"));
    QCOMPARE(f.device.sendDataToDeck(0, uint8_t(protocol), reinterpret_cast<const uint8_t*>(payload.constData()),
                                     size_t(length)),
             result);
    QCOMPARE(f.link->writeCount(), reports);
}

void tst_HIDDevice::framesNeverInterleave()
{
    Fixture f;
    f.link->writeDelayUs = 200;
    QVERIFY(f.device.open());

    const QByteArray big(3000, char(0xA5));
    const QByteArray small(10, char(0x11));
    const QByteArray raw = QByteArray(1, '\0') + QByteArray(1024, char(0x5A));
    constexpr int rounds = 15;
    std::atomic<int> failures{0};
    const auto sender = [&](const QByteArray& payload) {
        for (int i = 0; i < rounds; ++i) {
            if (f.device.sendDataToDeck(0, DeckProtocol::PagePackage,
                                        reinterpret_cast<const uint8_t*>(payload.constData()),
                                        size_t(payload.size()))
                != 0)
                ++failures;
        }
    };
    std::thread a(sender, big);
    std::thread b(sender, small);
    std::thread c([&] {
        for (int i = 0; i < rounds; ++i) {
            if (!f.device.write(raw))
                ++failures;
        }
    });
    a.join();
    b.join();
    c.join();
    QCOMPARE(failures.load(), 0);

    // Walk the reports: each frame's reports must follow one another, with nothing between.
    const QList<QByteArray> reports = f.link->takeWrites();
    const QByteArray bigStream = DeckFrameCodec::encodeHostStream(DeckFrameCodec::makeFrame(0, 1, big));
    const QByteArray smallStream = DeckFrameCodec::encodeHostStream(DeckFrameCodec::makeFrame(0, 1, small));
    int bigs = 0, smalls = 0, raws = 0;
    for (int i = 0; i < reports.size();) {
        if (reports.at(i) == raw) {
            ++raws;
            ++i;
            continue;
        }
        const QByteArray& first = reports.at(i);
        QVERIFY2(first.size() == 1025 && first.mid(1, 2) == "\x7c\x7c", qPrintable(QString("report %1 starts no frame").arg(i)));
        const QByteArray& expected = first.at(9) == char(0xA5) ? bigStream : smallStream;
        const int count = int(expected.size() / 1024);
        QVERIFY(i + count <= reports.size());
        QCOMPARE(streamOf(reports.mid(i, count)), expected);
        (count == 3 ? bigs : smalls)++;
        i += count;
    }
    QCOMPARE(bigs, rounds);
    QCOMPARE(smalls, rounds);
    QCOMPARE(raws, rounds);
}

void tst_HIDDevice::readsFramesUntilError()
{
    Fixture f;
    SignalRelay relay;
    relay.relayFrames(&f.device, &HIDDevice::frameReceived);
    relay.relayError(&f.device, &HIDDevice::errorOccurred);
    relay.relayDisconnected(&f.device, &HIDDevice::disconnected);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    QSignalSpy errors(&relay, &SignalRelay::errorOccurred);
    QSignalSpy gone(&relay, &SignalRelay::disconnected);

    QVERIFY(f.device.open());
    f.link->pushRead(QByteArray(1024, '\0'));                                   // trailing zeros: ignored
    QByteArray overCap = deckReport(1, 1, {});
    overCap.replace(4, 4, QByteArray::fromHex("ffffffff"));
    f.link->pushRead(overCap);                                                  // ignored
    f.link->pushRead(deckReport(1, 1, QByteArray::fromHex("05070001")));
    f.link->pushRead(deckReport(3, 3, "{\"SerialNumber\":\"ABC123\"}"));

    QTRY_COMPARE(frames.size(), 2);
    DeckFrame key = frames.at(0).at(0).value<DeckFrame>();
    QCOMPARE(frames.at(0).at(1).toString(), QStringLiteral("abc123"));
    QCOMPARE(int(key.protocolId), 1);
    QCOMPARE(key.length, 1014u);
    QCOMPARE(key.data.left(4), QByteArray::fromHex("05070001"));
    const DeckFrame info = frames.at(1).at(0).value<DeckFrame>();
    QCOMPARE(DeckFrameCodec::payloadText(info), QStringLiteral("{\"SerialNumber\":\"ABC123\"}"));

    f.link->pushRead(QByteArray()); // read error: the deck went away
    QVERIFY(gone.wait(2000));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("设备读取错误"));
    QCOMPARE(gone.at(0).at(0).toString(), QStringLiteral("abc123"));
    // The reader has ended: nothing more is read or reported, yet the device counts as running
    // until it is closed.
    f.link->pushRead(deckReport(1, 1, QByteArray::fromHex("05070001")));
    QTest::qWait(250);
    QCOMPARE(frames.size(), 2);
    QCOMPARE(errors.size(), 1);
    QCOMPARE(gone.size(), 1);
    QVERIFY(f.device.getRunningState());
    f.device.close();
    QVERIFY(!f.device.getRunningState());
}

void tst_HIDDevice::closeWaitsForFrameInProgress()
{
    Fixture f;
    f.link->writeDelayUs = 20000; // 20 ms per report
    QVERIFY(f.device.open());
    const QByteArray payload(5000, 'z'); // five reports
    std::atomic<int> result{42};
    std::thread writer([&] {
        result = f.device.sendDataToDeck(0, DeckProtocol::PagePackage,
                                         reinterpret_cast<const uint8_t*>(payload.constData()), size_t(payload.size()));
    });
    QTRY_VERIFY_WITH_TIMEOUT(f.link->writeCount() >= 1, 2000);
    f.device.close();
    // close() returned only after the whole frame went out.
    QCOMPARE(f.link->writeCount(), 5);
    QVERIFY(f.link->closed);
    writer.join();
    QCOMPARE(result.load(), 0);
}

void tst_HIDDevice::quietLinkWaitsForReports_data()
{
    QTest::addColumn<bool>("interruptible");
    QTest::newRow("socket link: close interrupts the read") << true;
    QTest::newRow("hidapi: close waits for the read's time-out") << false;
}

void tst_HIDDevice::quietLinkWaitsForReports()
{
    QFETCH(bool, interruptible);
    Fixture f;
    f.link->interruptible = interruptible;
    SignalRelay relay;
    relay.relayFrames(&f.device, &HIDDevice::frameReceived);
    QSignalSpy frames(&relay, &SignalRelay::frameReceived);
    QVERIFY(f.device.open());
    QTRY_VERIFY(f.link->readCalls >= 1);
    if (interruptible) {
        // One read waits until a report comes: a quiet deck does not wake the reader.
        QTest::qWait(300);
        QCOMPARE(f.link->readCalls, 1);
    }
    f.link->pushRead(deckReport(1, 1, QByteArray::fromHex("05070001")));
    QVERIFY(frames.wait(5000));
    // Returns only once the reader has ended; a read nothing interrupts would hold it for ever.
    f.device.close();
    QVERIFY(!f.device.getRunningState());
    QVERIFY(f.link->closed);
}

void tst_HIDDevice::releasedFromItsOwnSignal()
{
    // The last holder lets go inside a frame handler that runs on the reader thread.
    auto transport = std::make_shared<FakeDeckTransport>();
    auto link = transport->addDeck(DeckPath, QStringLiteral("A"));
    QSharedPointer<HIDDevice> device(new HIDDevice(transport, DeckPath));
    std::atomic<bool> released{false};
    QSharedPointer<HIDDevice>* holder = &device;
    connect(device.data(), &HIDDevice::frameReceived, device.data(), [&, holder](const DeckFrame&, const QString&) {
        holder->reset();
        released = true;
    }, Qt::DirectConnection);
    QVERIFY(device->open());
    link->pushRead(deckReport(1, 1, QByteArray::fromHex("05070001")));
    link->pushRead(deckReport(1, 1, QByteArray::fromHex("05070001")));
    QTRY_VERIFY(released.load());
    QTRY_VERIFY(link->closed);
    QTest::qWait(200); // the reader ends on its own and its thread object is cleaned up
    QCOMPARE(link->reads.size(), 1);
}

QTEST_GUILESS_MAIN(tst_HIDDevice)
#include "tst_hiddevice.moc"
