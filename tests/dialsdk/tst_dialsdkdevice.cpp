// The device object: its queue paced on a test clock, the receiver handshake, the answer gates
// and the transfers against a stand-in accessory, and one run of the real worker thread.
#include "fakeaccessory.h"

#include "Device/halvexdevice.h"
#include "Device/hiddevice.h"
#include "Manager/hidbackend.h"
#include "Message/messagehelper.h"
#include "Utils/hlog.h"

#include <QTest>

#include <mutex>

using namespace halvex;

namespace {

class RecordingHost : public HalvexDeviceDelegate
{
public:
    void onDeviceMessage(const QString&, const QVariantMap& record) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        records << record;
    }
    QList<QVariantMap> take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(records, {});
    }
    QStringList types()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList list;
        for (const auto& r : records)
            list << r.value(QStringLiteral("type")).toString();
        return list;
    }
    std::mutex mutex;
    QList<QVariantMap> records;
};

// A device whose transport hands every request to a stand-in accessory; its answers are fed
// back after the worker pass, as the report thread would.
class TestDevice : public HalvexDevice
{
public:
    explicit TestDevice(int mode)
        : m_mode(mode)
    {
        m_deviceId = QStringLiteral("TEST");
        setClock([this] { return clock; });
        setDelegate(&host);
    }
    ~TestDevice() override { close(); }
    int getConnectionMode() const override { return m_mode; }
    bool sendData(int64_t tag, const QByteArray& data) override
    {
        std::lock_guard<std::mutex> lock(m_sentMutex);
        sent << qMakePair(tag, data);
        if (!unplugged)
            pending += accessory.answer(data);
        return !unplugged;
    }
    // One pass, then the answers, then the clock moves on by the pause.
    int pass()
    {
        const int pause = workerPass();
        QList<QByteArray> answers;
        {
            std::lock_guard<std::mutex> lock(m_sentMutex);
            answers = std::exchange(pending, {});
        }
        for (const QByteArray& a : answers)
            receiveData(a, uint16_t(a.size()));
        clock += pause;
        return pause;
    }
    QList<int64_t> sentTags()
    {
        std::lock_guard<std::mutex> lock(m_sentMutex);
        QList<int64_t> tags;
        for (const auto& s : sent)
            tags << s.first;
        return tags;
    }
    int sentCount(int64_t tag) { return int(sentTags().count(tag)); }
    void authenticate()
    {
        QByteArray answer;
        {
            std::lock_guard<std::mutex> lock(m_sentMutex);
            answer = accessory.answer(MessageHelper::dongleAuthMessage(randomCode())).value(0);
        }
        receiveData(answer, 64);
    }

    double clock = 1000;
    bool unplugged = false;
    fake::Accessory accessory;
    RecordingHost host;
    std::mutex m_sentMutex;
    QList<QPair<int64_t, QByteArray>> sent;
    QList<QByteArray> pending;

private:
    int m_mode;
};

// A HID service with one device whose properties the test sets; it records the reports sent.
class FakeHidBackend : public HidBackend
{
public:
    QVariantMap properties;
    QList<QByteArray> reports;
    int status = 0;
    ReportCallback input;
    std::mutex mutex;
    int open() override { return 0; }
    void setDeviceMatching(const QList<HidMatch>&) override {}
    void registerDeviceCallbacks(DeviceCallback, DeviceCallback) override {}
    QVariant property(HidHandle*, const QString& key) override { return properties.value(key); }
    void registerInputReportCallback(HidHandle*, ReportCallback callback) override { input = std::move(callback); }
    int setReport(HidHandle*, uint8_t, const QByteArray& report) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        reports << report;
        return status;
    }
    void close() override {}
};

class CapturingLogger : public HLogger
{
public:
    std::mutex mutex;
    QStringList lines;
    void logWithLevel(unsigned, const QString& message, const char*, const char*, int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines << message;
    }
};

} // namespace

class tst_DialSdkDevice : public QObject
{
    Q_OBJECT

private slots:
    void unansweredRequestTimesOutAfter3000Ms();
    void queueIsFirstInFirstOutAndPaced();
    void receiverHandshakeGatesRequestsAndInput();
    void answerGates();
    void serialNumberInTwoHalves();
    void ledHeartbeatRecordOnce();
    void transfers_data();
    void transfers();
    void refusedStarts();
    void stopThenStartSendsTheNewConnectFirst();
    void transferEndKeepsSettingsQueuedBehind();
    void requestTimeoutDuringTransferReportsIt();
    void realWorker();
    void hidReportsAndDescriptor();
};

void tst_DialSdkDevice::unansweredRequestTimesOutAfter3000Ms()
{
    TestDevice device(1); // Bluetooth LE: no handshake
    device.prepare();
    device.getDeviceBattery();
    device.getDeviceVersion();
    int passes = 0;
    while (device.sentCount(7) == 0 && passes++ < 100)
        QCOMPARE(device.pass(), 200);
    // Sent on every pass for 3000 ms from its first send, then dropped without a record; the
    // next request goes out on the following pass.
    QCOMPARE(device.sentCount(17), 15);
    QVERIFY(device.host.types().isEmpty());
    QCOMPARE(device.sentCount(500), 3); // the heartbeat, once a second
}

void tst_DialSdkDevice::queueIsFirstInFirstOutAndPaced()
{
    TestDevice device(0);
    device.prepare();
    device.authenticate();
    QVERIFY(device.isAuthenticated());
    device.accessory.scripted[fake::Accessory::key(1, 1, 0x2C)] = QByteArray("\x10\x00\x00\x00", 4);
    device.setDeviceStandbyTime(5);
    device.setDeviceStandbyTime(6);
    QCOMPARE(device.pass(), 100);
    QCOMPARE(device.pass(), 100);
    const auto records = device.host.take();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].value(QStringLiteral("type")).toString(), QStringLiteral("deviceStandbyTime"));
    QCOMPARE(records[0].value(QStringLiteral("access")).toInt(), 0);
    // Both writes went out, in order, one per pass.
    QCOMPARE(device.sentCount(44), 2);
    QCOMPARE(uint8_t(device.sent[0].second[4]), uint8_t(5));
    QCOMPARE(uint8_t(device.sent[1].second[4]), uint8_t(6));
}

void tst_DialSdkDevice::receiverHandshakeGatesRequestsAndInput()
{
    TestDevice device(2);
    device.accessory.wrongAuthentication = true;
    device.prepare();
    device.getDeviceVersion();
    device.receiveData(fake::keyNotice(1, 1, 1), 64);
    for (int i = 0; i < 25; ++i)
        device.pass();
    // Only the authentication request, about once a second; no request, no heartbeat, no input.
    QCOMPARE(device.sentTags(), (QList<int64_t> { 1, 1 }));
    QVERIFY(!device.isAuthenticated());
    QVERIFY(device.host.types().isEmpty());

    device.accessory.wrongAuthentication = false;
    for (int i = 0; i < 12 && !device.isAuthenticated(); ++i)
        device.pass();
    QVERIFY(device.isAuthenticated());
    device.pass();
    QCOMPARE(device.sentCount(7), 1);
    device.receiveData(fake::keyNotice(3, 1, 7), 64);
    const auto records = device.host.take();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value(QStringLiteral("type")).toString(), QStringLiteral("deviceKeyEvent"));
    QCOMPARE(records[0].value(QStringLiteral("index")).toInt(), 3);
    QCOMPARE(records[0].value(QStringLiteral("physicalIndex")).toInt(), 7);
}

void tst_DialSdkDevice::answerGates()
{
    TestDevice device(1);
    device.prepare();
    device.getDeviceSleepTime();
    device.pass();
    // A brightness read answer while another request is current: nothing; as a notice: a record.
    const QByteArray brightness = fake::message({ 1, 6, 0x20, 0x11, 40 });
    device.receiveData(brightness, 64);
    QVERIFY(device.host.types().isEmpty());
    // Answer-only rows give nothing for notices; the current request is still the sleep time.
    device.receiveData(fake::message({ 1, 6, 0x40, 0x10, 3 }), 64);
    QVERIFY(device.host.types().isEmpty());
    device.receiveData(fake::message({ 1, 1, 0x42, 0x11, 0x10 }), 64);
    QCOMPARE(device.host.types(), QStringList { QStringLiteral("deviceSleepTime") });
    device.host.take();
    // A pass-through row gives its record for every call.
    device.receiveData(fake::message({ 1, 11, 0x88, 0x10, 0x01, 0, 2 }), 64);
    QCOMPARE(device.host.types(), QStringList { QStringLiteral("deviceIndicatorLightCurrentMode") });
    device.host.take();
    // A shortcut read answer, form 2: modifier, modifier, keyboard key.
    device.getDeviceButtonShortcutFunction2(1);
    device.pass();
    device.receiveData(fake::message({ 1, 6, 0x50, 0x11, 1, 0, 3, 3, 1, 3, 4, 7, 4 }), 64);
    const auto records = device.host.take();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value(QStringLiteral("type")).toString(), QStringLiteral("deviceButtonShortcutFunction2"));
    QCOMPARE(records[0].value(QStringLiteral("content")).toString(), QStringLiteral("E0|E2|104"));
}

void tst_DialSdkDevice::serialNumberInTwoHalves()
{
    TestDevice device(1);
    device.prepare();
    device.getDeviceSN();
    device.pass();
    QByteArray first = fake::message({ 1, 1, 0x0B, 0x11, 10, 0 });
    first.replace(6, 10, "SN01234567");
    QByteArray second = fake::message({ 1, 1, 0x0B, 0x11, 2, 1 });
    second.replace(6, 2, "89");
    device.receiveData(first, 64);
    QVERIFY(device.host.types().isEmpty());
    QCOMPARE(device.queuedCount(), 1); // the read waits for its second half
    device.receiveData(second, 64);
    const auto records = device.host.take();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value(QStringLiteral("code")).toString(), QStringLiteral("SN0123456789"));
    QCOMPARE(records[0].value(QStringLiteral("length")).toInt(), 12);
    QCOMPARE(device.queuedCount(), 0);

    // Writing queues two halves; 21 characters queue nothing.
    device.setDeviceSN(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
    QCOMPARE(device.queuedCount(), 0);
    device.setDeviceSN(QStringLiteral("ABC"));
    QCOMPARE(device.queuedCount(), 2);
}

void tst_DialSdkDevice::ledHeartbeatRecordOnce()
{
    TestDevice device(1);
    device.prepare();
    device.setDeviceTurnletLedHeartbeat(1);
    device.setDeviceTurnletLedHeartbeat(1);
    device.pass();
    device.pass();
    const auto records = device.host.take();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value(QStringLiteral("type")).toString(), QStringLiteral("deviceTurnletLedHeartbeat"));
    QCOMPARE(records[0].value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(device.sentCount(103), 1);
}

void tst_DialSdkDevice::transfers_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QStringList>("lastRecords");
    const QStringList success { "deviceUpgradeProgress", "deviceUpgradeSuccess" };
    QTest::newRow("accessory upgrade") << "device" << "" << success;
    QTest::newRow("lost package") << "device" << "lost" << success;
    QTest::newRow("wrong checksum") << "device" << "checksum" << success;
    QTest::newRow("failed frame") << "device" << "program" << QStringList { "deviceUpgradeError:3" };
    QTest::newRow("failed result") << "device" << "result" << QStringList { "deviceUpgradeError:100" };
    QTest::newRow("silence") << "device" << "silent" << QStringList { "deviceUpgradeError:6" };
    QTest::newRow("receiver upgrade") << "dongle" << "" << QStringList { "dongleUpgradeProgress", "dongleUpgradeSuccess" };
    QTest::newRow("receiver silence") << "dongle" << "silent" << QStringList { "dongleUpgradeError:6" };
    QTest::newRow("image upload") << "image" << "" << QStringList { "deviceUploadImageProgress", "deviceUploadImageSuccess" };
    QTest::newRow("image failed result") << "image" << "result" << QStringList { "deviceUploadImageError:4" };
    QTest::newRow("image silence") << "image" << "silent" << QStringList { "deviceUploadImageError:6" };
}

void tst_DialSdkDevice::transfers()
{
    QFETCH(QString, family);
    QFETCH(QString, fault);
    QFETCH(QStringList, lastRecords);
    TestDevice device(0);
    device.prepare();
    device.authenticate();
    auto& a = device.accessory;
    a.dropOnePackage = fault == QLatin1String("lost");
    a.wrongChecksumOnce = fault == QLatin1String("checksum");
    a.failProgram = fault == QLatin1String("program");
    a.failResult = fault == QLatin1String("result");
    a.silent = fault == QLatin1String("silent");
    const QByteArray file = fake::firmware(2, 10500);
    const QByteArray picture = fake::bmp(24, 24);
    if (family == QLatin1String("device"))
        device.startDeviceUpgrade(file);
    else if (family == QLatin1String("dongle"))
        device.startDongleUpgrade(file);
    else
        device.startDeviceUploadImage(picture, 1, 3);
    QString start = device.host.types().value(0);
    QVERIFY2(start.endsWith(QLatin1String("Start")), qPrintable(start));

    const double started = device.clock;
    for (int i = 0; i < 5000 && device.queuedCount() > 0; ++i)
        device.pass();
    QCOMPARE(device.queuedCount(), 0);
    QStringList tail;
    const auto records = device.host.take();
    for (const auto& r : records) {
        QString t = r.value(QStringLiteral("type")).toString();
        if (r.contains(QStringLiteral("errorCode")))
            t += QLatin1Char(':') + r.value(QStringLiteral("errorCode")).toString();
        tail << t;
    }
    QCOMPARE(tail.mid(tail.size() - lastRecords.size()), lastRecords);
    if (fault == QLatin1String("silent")) {
        QVERIFY(device.clock - started >= 10000);
        return;
    }
    if (fault.isEmpty() || fault == QLatin1String("lost") || fault == QLatin1String("checksum")) {
        // Progress ends at 100 twice (the last frame, then the result); the body arrived whole.
        QCOMPARE(records[records.size() - 2].value(QStringLiteral("progress")).toInt(), 100);
        QCOMPARE(records[records.size() - 3].value(QStringLiteral("progress")).toInt(), 100);
        if (family != QLatin1String("image"))
            QCOMPARE(a.received, file.mid(32));
    }
    if (fault == QLatin1String("lost"))
        QCOMPARE(a.resentPackages, 1);
}

void tst_DialSdkDevice::refusedStarts()
{
    struct Case
    {
        int mode;
        bool receiver;
        QByteArray file;
        int code;
    };
    const QList<Case> cases = {
        { 0, true, fake::firmware(1, 20000), 5 },
        { 0, true, fake::firmware(2, 10207), 2 }, // 10239 bytes
        { 1, true, fake::firmware(2, 20000), 1 },
        { 0, false, fake::firmware(0, 20000), 5 },
        { 0, false, fake::firmware(3, 20000), 5 },
        { 0, false, fake::firmwareAnnouncing(2, 20000, -1), 2 },
        { 0, true, fake::firmwareAnnouncing(2, 20000, 20001), 2 },
    };
    for (const Case& c : cases) {
        TestDevice device(c.mode);
        device.prepare();
        if (c.receiver)
            device.startDongleUpgrade(c.file);
        else
            device.startDeviceUpgrade(c.file);
        const auto records = device.host.take();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].value(QStringLiteral("errorCode")).toInt(), c.code);
        QCOMPARE(device.queuedCount(), 0);
    }
    // 10240 bytes start; an accessory upgrade over Bluetooth LE starts too.
    TestDevice usb(0);
    usb.prepare();
    usb.startDongleUpgrade(fake::firmware(2, 10208));
    QCOMPARE(usb.host.types(), QStringList { QStringLiteral("dongleUpgradeStart") });
    TestDevice ble(1);
    ble.prepare();
    ble.startDeviceUpgrade(fake::firmware(2, 10208));
    QCOMPARE(ble.host.types(), QStringList { QStringLiteral("deviceUpgradeStart") });
    // A picture that does not convert: an error record, nothing queued; imageCount 0: nothing.
    TestDevice image(0);
    image.prepare();
    image.startDeviceUploadImage(QByteArray("not a picture"), 0, 1);
    image.startDeviceUploadImage(fake::bmp(2, 2), 0, 0);
    const auto records = image.host.take();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].value(QStringLiteral("type")).toString(), QStringLiteral("deviceUploadImageError"));
    QCOMPARE(records[0].value(QStringLiteral("errorCode")).toInt(), 2);
    QCOMPARE(image.queuedCount(), 0);
}

void tst_DialSdkDevice::stopThenStartSendsTheNewConnectFirst()
{
    TestDevice device(0);
    device.prepare();
    device.authenticate();
    device.startDeviceUpgrade(fake::firmware(2, 20000));
    device.pass(); // connect, answered: the first frame is queued
    QVERIFY(device.queuedCount() > 10);
    device.stopDeviceUpgrade();
    QCOMPARE(device.queuedCount(), 0);
    device.startDeviceUpgrade(fake::firmware(2, 20000));
    device.sent.clear();
    device.pass();
    QCOMPARE(device.sentTags().value(0), 420);
}

void tst_DialSdkDevice::transferEndKeepsSettingsQueuedBehind()
{
    TestDevice device(0);
    device.prepare();
    device.authenticate();
    device.accessory.failProgram = true;
    device.startDeviceUpgrade(fake::firmware(2, 20000));
    for (int i = 0; i < 200 && device.sentCount(422) == 0; ++i)
        device.pass();
    // The package check is answered: the program step is queued, a setting behind it.
    device.getDeviceSleepTime();
    device.pass();
    QVERIFY(device.host.types().contains(QStringLiteral("deviceUpgradeError")));
    QCOMPARE(device.queuedCount(), 1);
    device.pass();
    QCOMPARE(device.sentCount(45), 1);
}

void tst_DialSdkDevice::requestTimeoutDuringTransferReportsIt()
{
    // An unanswered setting ahead of the connect step times out while the upgrade runs: the
    // upgrade ends and says so, and its connect step is never sent.
    TestDevice device(0);
    device.prepare();
    device.authenticate();
    device.getDeviceSleepTime();
    device.startDeviceUpgrade(fake::firmware(2, 20000));
    for (int i = 0; i < 2000 && device.queuedCount() > 0; ++i)
        device.pass();
    QCOMPARE(device.host.types(), (QStringList { "deviceUpgradeStart", "deviceUpgradeError" }));
    QCOMPARE(device.host.records.last().value(QStringLiteral("errorCode")).toInt(), 6);
    QCOMPARE(device.sentCount(420), 0);
}

void tst_DialSdkDevice::realWorker()
{
    TestDevice device(2);
    device.setClock(&TimeUtils::now);
    device.getDeviceVersion();
    device.start();
    // The worker asks for authentication about a second after it starts.
    QTRY_VERIFY_WITH_TIMEOUT(device.sentCount(1) >= 1, 10000);
    QCOMPARE(device.sentCount(7), 0);
    device.authenticate();
    QTRY_VERIFY_WITH_TIMEOUT(device.sentCount(7) >= 1, 10000);
    device.close();
    const int sent = int(device.sentTags().size());
    QTest::qWait(300);
    QCOMPARE(int(device.sentTags().size()), sent);
}

void tst_DialSdkDevice::hidReportsAndDescriptor()
{
    // Input 64 bytes and output 64 bytes under report id 1: 65 each with the id byte.
    QCOMPARE(reportSizesFromDescriptor(QByteArray::fromHex("85017508954081028501750895409102")).input, 65);
    QCOMPARE(reportSizesFromDescriptor(QByteArray::fromHex("750895408102750895209102")).output, 32);

    FakeHidBackend backend;
    HidHandle handle;
    RecordingHost host;
    backend.properties = { { QStringLiteral("PrimaryUsagePage"), 0xFF00 }, { QStringLiteral("MaxOutputReportSize"), 65 },
                           { QStringLiteral("MaxInputReportSize"), 64 }, { QStringLiteral("VendorID"), 0xFFF1 },
                           { QStringLiteral("ProductID"), 0x00D2 }, { QStringLiteral("Product"), QStringLiteral("Turnlet") },
                           { QStringLiteral("ReportDescriptor"), QByteArray::fromHex("06 00FF 0901 A101 8505 7508") } };
    {
        HidDevice device(&handle, backend);
        device.setDelegate(&host);
        QCOMPARE(device.getConnectionMode(), 0);
        QCOMPARE(int(device.reportId()), 5);
        QVERIFY(device.isSwitchKeyIndex); // the USB Turnlet row
        QCOMPARE(device.deviceUpgradeTime, 2);
        const QByteArray message = MessageHelper::getDeviceBatteryMessage();
        QVERIFY(device.sendData(17, message));
        // Plain (not enciphered) on this usage page, the report id first, 65 bytes.
        QVERIFY(backend.reports.contains(QByteArray(1, '\x05') + message));
        // A numbered input report reaches the parser without its id byte.
        backend.input(5, QByteArray::fromHex("050BF0"));
        QCOMPARE(host.types(), QStringList { QStringLiteral("devicePowerOn") });

        // Only the first failure after a success is logged.
        auto logger = std::make_shared<CapturingLogger>();
        HLogManager::sharedInstance().addLogger(logger);
        backend.status = 0xE00002C0;
        QVERIFY(!device.sendData(17, message));
        QVERIFY(!device.sendData(17, message));
        backend.status = 0;
        QVERIFY(device.sendData(17, message));
        backend.status = 1;
        QVERIFY(!device.sendData(17, message));
        HLogManager::sharedInstance().removeLogger(logger);
        std::lock_guard<std::mutex> lock(logger->mutex);
        QCOMPARE(logger->lines.filter(QStringLiteral("Send failed")),
                 (QStringList { QStringLiteral("Send failed, ret:E00002C0"), QStringLiteral("Send failed, ret:1") }));
    }
    // The receiver's interface: enciphered, mode 2, a 64-byte message padded to 65 when unnumbered.
    backend.reports.clear();
    backend.status = 0;
    backend.properties[QStringLiteral("PrimaryUsagePage")] = 0xFFFE;
    backend.properties.remove(QStringLiteral("ReportDescriptor"));
    HidDevice receiver(&handle, backend);
    QCOMPARE(receiver.getConnectionMode(), 2);
    const QByteArray message = MessageHelper::getDeviceVersionMessage();
    QVERIFY(receiver.sendData(7, message));
    QVERIFY(backend.reports.contains(fake::cipher(message, true) + QByteArray(1, '\0')));
}

QTEST_GUILESS_MAIN(tst_DialSdkDevice)
#include "tst_dialsdkdevice.moc"
