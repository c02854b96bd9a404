// The shared library as a host sees it: loaded by path, its exported names, its answers before
// start-up, and stand-in accessories on the simulated USB HID and Bluetooth LE links.
#include "simulatedaccessorypeer.h"

#include <QDate>
#include <QLibrary>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

#include <sbc/sbc.h>

#include <cstdio>
#include <mutex>

#include <unistd.h>

namespace {

struct Host
{
    std::mutex mutex;
    QStringList events;                 // "connected ID MODE", "disconnected ID MODE", "bluetooth N"
    QList<QPair<QString, QJsonObject>> messages;

    QStringList takeEvents()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(events, {});
    }
    QStringList eventsNow()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return events;
    }
    QList<QJsonObject> messagesOf(const QString& type)
    {
        std::lock_guard<std::mutex> lock(mutex);
        QList<QJsonObject> list;
        for (const auto& m : messages)
            if (m.second.value(QStringLiteral("type")).toString() == type)
                list << m.second;
        return list;
    }
    QStringList types()
    {
        std::lock_guard<std::mutex> lock(mutex);
        QStringList list;
        for (const auto& m : messages)
            list << m.second.value(QStringLiteral("type")).toString();
        return list;
    }
};

Host host;

void onConnected(const char* id, int mode)
{
    std::lock_guard<std::mutex> lock(host.mutex);
    host.events << QStringLiteral("connected %1 %2").arg(QString::fromUtf8(id)).arg(mode);
}
void onDisconnected(const char* id, int mode)
{
    std::lock_guard<std::mutex> lock(host.mutex);
    host.events << QStringLiteral("disconnected %1 %2").arg(QString::fromUtf8(id)).arg(mode);
}
void onMessage(const char* id, const char* json)
{
    std::lock_guard<std::mutex> lock(host.mutex);
    host.messages << qMakePair(QString::fromUtf8(id), QJsonDocument::fromJson(json ? json : "").object());
}
void onBluetooth(int state)
{
    std::lock_guard<std::mutex> lock(host.mutex);
    host.events << QStringLiteral("bluetooth %1").arg(state);
}
int audioBytes = 0;
void onAudio(const char*, const unsigned char*, int length)
{
    std::lock_guard<std::mutex> lock(host.mutex);
    audioBytes += length;
}

QJsonObject hidProperties(int productId, int usagePage, const char* product)
{
    return { { QStringLiteral("VendorID"), 0xFFF1 }, { QStringLiteral("ProductID"), productId },
             { QStringLiteral("PrimaryUsagePage"), usagePage }, { QStringLiteral("MaxInputReportSize"), 64 },
             { QStringLiteral("MaxOutputReportSize"), 64 }, { QStringLiteral("Product"), QString::fromLatin1(product) } };
}

const char* const kExports[] = {
    "sdkInit", "sdkQuit", "sdkVersion", "getSdkVersion",
    "registerSystemBluetoothStatusCallbackListener", "registerDeviceConnectedCallbackListener",
    "registerDeviceDisconnectedCallbackListener", "registerDeviceErrorCallbackListener",
    "registerDeviceMessageCallbackListener", "registerDeviceAudioDataCallbackListener",
    "getConnectedDeviceCount", "getDeviceId", "isDeviceExists", "getDeviceName", "getDeviceVendorId",
    "getDeviceProductId", "isDeviceActive", "getConnectionMode", "getAudioSampleRate", "getAudioSampleSize",
    "getAudioChannelSize",
    "getDongleVersion", "getDongleFlashId", "getDeviceActive", "getDeviceStandbyStatus", "getDeviceVersion",
    "getDeviceHardwareVersion", "getDeviceFlashId", "getDongleSN", "getDeviceSN", "getDeviceUUID",
    "getDeviceMacAddress", "getDeviceBattery", "getDeviceChargingStatus", "getDeviceBrightness",
    "getDeviceAllDpi", "getDeviceAIButtonFunc", "getDeviceSupportButtonFunc", "getDeviceScreenShutdownTime",
    "getDeviceReportRate", "getDeviceSupportLedEffect", "getDeviceLedEffect", "getDeviceSupportMicrophone",
    "getDeviceMicrophoneEnable", "getDeviceMicrophoneUIFlickMode", "getDeviceStandbyTime", "getDeviceSleepTime",
    "getDeviceCursorFunctionDpi", "getDeviceCountdownTime", "getDeviceSupportCursorFunction",
    "getDeviceCursorFunctionStatus", "getDeviceCurrentCursorFunction", "getDeviceSpotlightStatus",
    "getDeviceMagnifierGlassStatus", "getDeviceDigitalLaserStatus", "getDevicePhysicalLaserStatus",
    "getDeviceAnnotationStatus", "getDeviceAirMouseStatus", "getDeviceKeyPageUpLongPressFunction",
    "getDeviceKeyPageDownLongPressFunction", "getDeviceMotorVibrationParams", "getExpertMouseSWStatus",
    "getDeviceWheelEnableStatus", "getDeviceWheelLevel", "getDeviceAudioButtonSystemMode", "getDeviceMotorStrength",
    "getDeviceMicNRLevel", "getDeviceHooksMode", "getDeviceMuteMode", "getDeviceMuteEnableStatus",
    "getHeadphoneJackMode", "getDeviceIndicatorLightAllParams", "getDeviceLcdGifParam", "getDeviceTurnletLedParams",
    "stopDeviceUploadImage", "stopDongleUpgrade", "stopDeviceUpgrade",
    "setDeviceStandbyStatus", "setDongleSN", "setDeviceSN", "setDeviceUUID", "setDeviceBrightness", "setDeviceDpi",
    "setDeviceAIButtonFunc", "getDeviceButtonFunc", "setDeviceButtonFunc", "getDeviceButtonParam",
    "setDeviceButtonFixedFunction", "setDeviceScreenShutdownTime", "setDeviceReportRate", "setDeviceLedEffect",
    "setDeviceMicrophoneEnable", "setDeviceMicrophoneUIFlickMode", "setDeviceStandbyTime", "setDeviceSleepTime",
    "setDeviceCursorFunctionDpi", "setDeviceCountdownTime", "setDeviceSpotlightStatus",
    "setDeviceMagnifierGlassStatus", "setDeviceDigitalLaserStatus", "setDevicePhysicalLaserStatus",
    "setDeviceAnnotationStatus", "setDeviceAirMouseStatus", "setDeviceKeyPageUpLongPressFunction",
    "setDeviceKeyPageDownLongPressFunction", "setDeviceMotorVibrationParams", "setExpertMouseSWStatus",
    "setDeviceWheelLevel", "getDeviceButtonShortcutFunction", "setDeviceButtonShortcutFunction",
    "getDeviceButtonShortcutFunction2", "setDeviceButtonShortcutFunction2", "getDeviceButtonShortcutFunction3",
    "setDeviceButtonShortcutFunction3", "setDeviceAudioButtonSystemMode", "setDeviceMotorStrength",
    "setDeviceMicNRLevel", "setDeviceHooksMode", "setDeviceMuteMode", "setDeviceMuteEnableStatus",
    "setHeadphoneJackMode", "setDeviceIndicatorLightCurrentMode", "setDeviceIndicatorLightAllOnModeBrightnessLevel",
    "setDeviceIndicatorLightWorkModeType", "setDeviceIndicatorLightWorkModeTime",
    "setDeviceIndicatorLightWorkModeBreatheLevel", "setDeviceIndicatorLightWorkModeBreatheBrightnessLevel",
    "setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel", "setDeviceTurnletLedCurrentMode",
    "setDeviceTurnletLedWorkModeType", "setDeviceTurnletLedWorkModeBreatheSpeed", "setDeviceTurnletLedBrightness",
    "setDeviceTurnletLedHeartbeat", "setDeviceLcdGifParam", "setDongleReboot", "setDeviceReboot",
    "startDeviceUploadImage", "startDongleUpgrade", "startDeviceUpgrade",
    "setDeviceTorvelIndicatorLightBreatheEnable", "getDeviceTorvelIndicatorLightBreatheEnable",
    "setDeviceTurnletLedParams",
    "encode", "decode", "encrypt_data", "decrypt_data", "calc_crc8", "calc_crc16", "calc_sum",
};

} // namespace

class tst_DialSdkInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportsExactlyTheInterface();
    void answersBeforeStart();
    void startWritesItsLog();
    void usbAttachRemovalAndReplug();
    void inputBeforeAuthenticationIsDropped();
    void requestsThroughTheExports();
    void audioReachesItsCallback();
    void upgradeOverTheLink();
    void upgradeFaultsOverTheLink_data();
    void upgradeFaultsOverTheLink();
    void imageUploads();
    void bluetoothPeripheral();
    void quitForgetsDevices();

private:
    template <typename F>
    F fn(const char* name)
    {
        return reinterpret_cast<F>(m_library.resolve(name));
    }
    QString connectPeer(SimulatedAccessoryPeer& peer, int mode);
    void waitForAuthentication(SimulatedAccessoryPeer& peer, const QString& id);
    // Registers the host's callbacks and starts the library (again after a quit, which empties
    // them).
    void start();
    // The receiver the functions after its own share, plugged and authenticated when there is
    // none, so that each function passes alone and run again.
    bool ensureReceiver();
    // Unplugs the shared receiver and waits until the library has let it go.
    bool dropReceiver();

    QTemporaryDir m_hidFolder;
    QTemporaryDir m_bleFolder;
    QTemporaryDir m_dataHome;
    QLibrary m_library;
    std::unique_ptr<SimulatedAccessoryPeer> m_receiver;
    QString m_receiverId;
    bool m_everStarted = false;  // the library never stops once started: quit only forgets
};

void tst_DialSdkInterface::initTestCase()
{
    qputenv("TAVELO_STUDIO_SIMULATED_HID", m_hidFolder.path().toLocal8Bit());
    qputenv("TAVELO_STUDIO_SIMULATED_BLE", m_bleFolder.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", m_dataHome.path().toLocal8Bit());
    QFile adapter(QDir(m_bleFolder.path()).filePath(QStringLiteral("adapter")));
    QVERIFY(adapter.open(QIODevice::WriteOnly));
    adapter.write("5");
    adapter.close();
    m_library.setFileName(QStringLiteral(TAVELO_STUDIO_PATH));
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
}

void tst_DialSdkInterface::exportsExactlyTheInterface()
{
    QStringList expected;
    for (const char* name : kExports) {
        expected << QString::fromLatin1(name);
        QVERIFY2(m_library.resolve(name), name);
    }
    expected.sort();
    QProcess nm;
    nm.start(QStringLiteral("nm"), { QStringLiteral("-D"), QStringLiteral("--defined-only"), QStringLiteral(TAVELO_STUDIO_PATH) });
    QVERIFY(nm.waitForFinished(30000));
    QStringList exported;
    for (const QByteArray& line : nm.readAllStandardOutput().split('\n'))
        if (const QList<QByteArray> parts = line.simplified().split(' '); parts.size() == 3)
            exported << QString::fromLatin1(parts[2]);
    exported.sort();
    QCOMPARE(exported, expected);
}

void tst_DialSdkInterface::answersBeforeStart()
{
    // Only a process that has not started the library yet is before its start.
    if (!m_everStarted) {
        QCOMPARE(fn<int (*)()>("getConnectedDeviceCount")(), 0);
        QVERIFY(!fn<const char* (*)(int)>("getDeviceId")(0));
    }
    QCOMPARE(fn<int (*)(const char*)>("getConnectionMode")("X"), -1);
    QCOMPARE(fn<bool (*)(const char*)>("getDeviceBattery")("X"), false);
    QCOMPARE(QByteArray(fn<const char* (*)()>("sdkVersion")()), QByteArray("2.0.55"));
    QCOMPARE(fn<int (*)()>("getAudioSampleRate")(), 16000);
    // A null code does not start the library.
    fn<void (*)(const char*, bool)>("sdkInit")(nullptr, true);
    QCOMPARE(fn<int (*)(const char*)>("getConnectionMode")("X"), -1);
}

void tst_DialSdkInterface::start()
{
    using Register = void (*)(void*);
    fn<Register>("registerDeviceMessageCallbackListener")(reinterpret_cast<void*>(&onMessage));
    fn<Register>("registerDeviceMessageCallbackListener")(nullptr); // keeps the callback
    fn<Register>("registerDeviceConnectedCallbackListener")(reinterpret_cast<void*>(&onConnected));
    fn<Register>("registerDeviceDisconnectedCallbackListener")(reinterpret_cast<void*>(&onDisconnected));
    fn<Register>("registerSystemBluetoothStatusCallbackListener")(reinterpret_cast<void*>(&onBluetooth));
    fn<void (*)(const char*, bool)>("sdkInit")(AccessorySettings::kCustomerCode, true);
    m_everStarted = true;
}

bool tst_DialSdkInterface::ensureReceiver()
{
    start();
    if (m_receiver && m_receiver->connected()
        && fn<bool (*)(const char*)>("isDeviceExists")(m_receiverId.toUtf8().constData()))
        return true;
    if (!dropReceiver())
        return false;
    m_receiver = std::make_unique<SimulatedAccessoryPeer>(m_hidFolder.path(), QStringLiteral("kevra"),
                                                          hidProperties(0x00DE, 0xFFFE, "Kevra Key"), SimulatedAccessoryPeer::Hid);
    m_receiverId = connectPeer(*m_receiver, 2);
    if (m_receiverId.isEmpty())
        return false;
    waitForAuthentication(*m_receiver, m_receiverId);
    return !QTest::currentTestFailed();
}

bool tst_DialSdkInterface::dropReceiver()
{
    if (!m_receiver)
        return true;
    const QByteArray id = m_receiverId.toUtf8();
    const bool known = fn<bool (*)(const char*)>("isDeviceExists")(id.constData());
    m_receiver.reset();
    return !known || QTest::qWaitFor([&] {
        return host.eventsNow().contains(QStringLiteral("disconnected %1 2").arg(m_receiverId));
    }, 15000);
}

void tst_DialSdkInterface::startWritesItsLog()
{
    const QString path = QDir(m_dataHome.path()).filePath(
        QStringLiteral("TaveloStudio/logs/%1_TaveloStudio_sdk.log").arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))));
    const auto starts = [&] {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        return int(QString::fromUtf8(f.readAll())
                       .count(QRegularExpression(QStringLiteral("\\] \\[INFO\\]  SDK INIT  version\\(2\\.0\\.55\\)  build\\("))));
    };
    start();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path).size() > 0, 10000);
    // The library starts once a process: later starts write no line of their own.
    QTRY_COMPARE_WITH_TIMEOUT(starts(), 1, 10000);

    // A host that starts the library again (after a quit, say) still gets each line once.
    const auto lines = [&](const QString& text) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? int(QString::fromUtf8(f.readAll()).count(text)) : 0;
    };
    start();
    const QString quitLine = QStringLiteral("SDK quit successfully");
    const int quits = lines(quitLine);
    // Standard error, where the console logger writes, into a file for the moment of the quit.
    QTemporaryFile console;
    QVERIFY(console.open());
    std::fflush(stderr);
    const int savedError = ::dup(2);
    QVERIFY(savedError >= 0);
    ::dup2(console.handle(), 2);
    fn<void (*)()>("sdkQuit")();
    const bool logged = QTest::qWaitFor([&] { return lines(quitLine) > quits && console.size() > 0; }, 10000);
    QTest::qWait(200);  // a second copy of the line would follow the first at once
    std::fflush(stderr);
    ::dup2(savedError, 2);
    ::close(savedError);
    QVERIFY(logged);
    QCOMPARE(lines(quitLine), quits + 1);
    console.seek(0);
    QCOMPARE(int(QString::fromUtf8(console.readAll()).count(quitLine)), 1);
    start();  // the quit emptied the callbacks
}

QString tst_DialSdkInterface::connectPeer(SimulatedAccessoryPeer& peer, int mode)
{
    const int before = int(host.eventsNow().size());
    peer.plug();
    if (!QTest::qWaitFor([&] { return host.eventsNow().size() > before; }, 15000))
        return {};
    const QStringList parts = host.eventsNow().value(before).split(QLatin1Char(' '));
    if (parts.value(0) != QLatin1String("connected") || parts.value(2).toInt() != mode)
        return {};
    return parts.value(1);
}

void tst_DialSdkInterface::usbAttachRemovalAndReplug()
{
    // The counts below are of this function's own devices.
    start();
    QVERIFY(dropReceiver());
    QTRY_COMPARE_WITH_TIMEOUT(fn<int (*)()>("getConnectedDeviceCount")(), 0, 15000);
    host.takeEvents();
    SimulatedAccessoryPeer receiver(m_hidFolder.path(), QStringLiteral("receiver"), hidProperties(0x00DE, 0xFFFE, "Kevra Receiver"),
                                    SimulatedAccessoryPeer::Hid);
    const QString id = connectPeer(receiver, 2);
    QCOMPARE(id.size(), 36);
    QCOMPARE(id, id.toUpper());
    QCOMPARE(fn<int (*)()>("getConnectedDeviceCount")(), 1);
    QCOMPARE(QByteArray(fn<const char* (*)(int)>("getDeviceId")(0)), id.toUtf8());
    QVERIFY(!fn<const char* (*)(int)>("getDeviceId")(1));
    QVERIFY(!fn<const char* (*)(int)>("getDeviceId")(-1));
    QCOMPARE(QByteArray(fn<const char* (*)(const char*)>("getDeviceName")(id.toUtf8().constData())), QByteArray("Kevra Receiver"));
    QCOMPARE(fn<int (*)(const char*)>("getDeviceProductId")(id.toUtf8().constData()), 0x00DE);

    receiver.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(host.eventsNow().contains(QStringLiteral("disconnected %1 2").arg(id)), 15000);
    QCOMPARE(fn<int (*)()>("getConnectedDeviceCount")(), 0);
    host.takeEvents();
    const QString again = connectPeer(receiver, 2);
    QVERIFY(!again.isEmpty());
    QVERIFY(again != id);

    // The accessory's own interface is mode 0; an interface of another usage page is not matched.
    SimulatedAccessoryPeer cable(m_hidFolder.path(), QStringLiteral("cable"), hidProperties(0x00DD, 0xFFFC, "Turnlet"),
                                 SimulatedAccessoryPeer::Hid);
    QVERIFY(!connectPeer(cable, 0).isEmpty());
    SimulatedAccessoryPeer stranger(m_hidFolder.path(), QStringLiteral("stranger"), hidProperties(0x00DD, 0xFF00, "Other"),
                                    SimulatedAccessoryPeer::Hid);
    stranger.plug();
    cable.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(host.eventsNow().last().startsWith(QLatin1String("disconnected")), 15000);
    QCOMPARE(fn<int (*)()>("getConnectedDeviceCount")(), 1); // the receiver only
    stranger.unplug();
    receiver.unplug();
    QTRY_COMPARE_WITH_TIMEOUT(fn<int (*)()>("getConnectedDeviceCount")(), 0, 15000);
}

void tst_DialSdkInterface::waitForAuthentication(SimulatedAccessoryPeer& peer, const QString& id)
{
    // A request queued now reaches the accessory only once the receiver has authenticated.
    peer.accessory.scripted[fake::Accessory::key(1, 4, 0x04)] = QByteArray::fromHex("A1B2C3000000010203");
    const int before = int(host.messagesOf(QStringLiteral("deviceVersion")).size());
    QVERIFY(fn<bool (*)(const char*)>("getDeviceVersion")(id.toUtf8().constData()));
    QTRY_VERIFY_WITH_TIMEOUT(host.messagesOf(QStringLiteral("deviceVersion")).size() > before, 15000);
    QCOMPARE(host.messagesOf(QStringLiteral("deviceVersion")).last().value(QStringLiteral("version")).toString(), QStringLiteral("1.2.3"));
    QCOMPARE(host.messagesOf(QStringLiteral("deviceVersion")).last().value(QStringLiteral("customCode")).toString(), QStringLiteral("A1B2C3"));
}

void tst_DialSdkInterface::inputBeforeAuthenticationIsDropped()
{
    start();
    QVERIFY(dropReceiver());
    const int keys = int(host.messagesOf(QStringLiteral("deviceKeyEvent")).size());
    m_receiver = std::make_unique<SimulatedAccessoryPeer>(m_hidFolder.path(), QStringLiteral("kevra"),
                                                          hidProperties(0x00DE, 0xFFFE, "Kevra Key"), SimulatedAccessoryPeer::Hid);
    m_receiver->accessory.wrongAuthentication = true;
    m_receiverId = connectPeer(*m_receiver, 2);
    QVERIFY(!m_receiverId.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver->accessory.requests.size() >= 2, 15000); // asked twice, answered wrongly
    m_receiver->send(fake::keyNotice(1, 1, 1));
    m_receiver->accessory.wrongAuthentication = false;
    waitForAuthentication(*m_receiver, m_receiverId);
    QCOMPARE(int(host.messagesOf(QStringLiteral("deviceKeyEvent")).size()), keys);
    m_receiver->send(fake::keyNotice(2, 1, 6));
    QTRY_VERIFY_WITH_TIMEOUT(host.messagesOf(QStringLiteral("deviceKeyEvent")).size() > keys, 15000);
    const QJsonObject key = host.messagesOf(QStringLiteral("deviceKeyEvent")).at(keys);
    QCOMPARE(key.value(QStringLiteral("index")).toInt(), 2);
    QCOMPARE(key.value(QStringLiteral("status")).toInt(), 1);
    QCOMPARE(key.value(QStringLiteral("access")).toInt(), 2);
}

void tst_DialSdkInterface::requestsThroughTheExports()
{
    QVERIFY(ensureReceiver());
    const QByteArray id = m_receiverId.toUtf8();
    auto led = fn<bool (*)(const char*, int, int)>("setDeviceIndicatorLightWorkModeType");
    QVERIFY(!led(id.constData(), 4, 1));
    QVERIFY(!led(id.constData(), -1, 1));
    QVERIFY(!led("unknown", 1, 1));
    QVERIFY(!fn<bool (*)(const char*, const char*)>("setDeviceSN")(id.constData(), nullptr));
    QVERIFY(!fn<bool (*)(const char*, const char*)>("setDongleSN")(id.constData(), nullptr));
    QVERIFY(!fn<bool (*)(const char*, const char*)>("setDeviceUUID")(id.constData(), nullptr));
    QVERIFY(!fn<bool (*)(const char*, int, char*)>("setDeviceButtonShortcutFunction")(id.constData(), 1, nullptr));
    QVERIFY(!fn<bool (*)(const char*, int, char*)>("setDeviceButtonShortcutFunction2")(id.constData(), 1, nullptr));
    QVERIFY(!fn<bool (*)(const char*, int, int, char*)>("setDeviceButtonShortcutFunction3")(id.constData(), 1, 0, nullptr));
    QVERIFY(!fn<bool (*)(const char*, const char*, int)>("startDongleUpgrade")(id.constData(), "x", 0));
    QVERIFY(!fn<bool (*)(const char*, int)>("setDeviceTorvelIndicatorLightBreatheEnable")(id.constData(), 1));

    // Answered, so that nothing is left waiting in the queue for the transfers after this.
    m_receiver->accessory.scripted[fake::Accessory::key(1, 11, 0x88)] = QByteArray::fromHex("04");
    m_receiver->accessory.scripted[fake::Accessory::key(1, 6, 0x50)] = QByteArray::fromHex("01");
    const int before = int(m_receiver->accessory.requests.size());
    QVERIFY(led(id.constData(), 3, 9));
    char keys[] = "E0|04|101|E5|E6";
    QVERIFY(fn<bool (*)(const char*, int, char*)>("setDeviceButtonShortcutFunction2")(id.constData(), 1, keys));
    char macKeys[] = "0x37|0";
    QVERIFY(fn<bool (*)(const char*, int, char*)>("setDeviceButtonShortcutFunction")(id.constData(), 2, macKeys));
    // A request is known by its command and, for a key's shortcut, the key it is for: an earlier
    // run's request for another key may still be asked again after this run's calls.
    auto sent = [&](int cls, int group, int command, int key = -1) {
        for (const QByteArray& r : m_receiver->accessory.requests.mid(before))
            if ((uint8_t(r[0]) & 0x1F) == cls && uint8_t(r[1]) == group && uint8_t(r[2]) == command
                && (key < 0 || (r.size() > 4 && uint8_t(r[4]) == key)))
                return r;
        return QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(!sent(1, 11, 0x88).isEmpty(), 20000);
    QCOMPARE(sent(1, 11, 0x88).mid(4, 25).toHex(' '), QByteArray("04 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 09 00 00 00 00 00"));
    QTRY_VERIFY_WITH_TIMEOUT(!sent(1, 6, 0x50, 1).isEmpty(), 20000);
    QCOMPARE(sent(1, 6, 0x50, 1).mid(4, 12).toHex(' '), QByteArray("01 01 04 03 01 02 04 07 01 03 20 00"));
}

void tst_DialSdkInterface::audioReachesItsCallback()
{
    QVERIFY(ensureReceiver());
    fn<void (*)(void*)>("registerDeviceAudioDataCallbackListener")(reinterpret_cast<void*>(&onAudio));
    {
        std::lock_guard<std::mutex> lock(host.mutex);
        audioBytes = 0;
    }
    sbc_t sbc;
    sbc_init(&sbc, 0);
    sbc.frequency = SBC_FREQ_16000;
    sbc.blocks = SBC_BLK_16;
    sbc.subbands = SBC_SB_8;
    sbc.mode = SBC_MODE_MONO;
    sbc.bitpool = 26;
    int16_t pcm[128] = {};
    uint8_t frame[64] = {};
    ssize_t written = 0;
    sbc_encode(&sbc, pcm, sizeof(pcm), frame, sizeof(frame), &written);
    sbc_finish(&sbc);
    QCOMPARE(int(written), 60);
    // Two USB packets of frame 3 make one SBC frame: 128 samples of 16 bits reach the host.
    QByteArray first = fake::message({ 14, 3 });
    first.replace(2, 32, reinterpret_cast<const char*>(frame), 32);
    QByteArray second = fake::message({ 14, 3 | 0x40 });
    second.replace(2, 32, reinterpret_cast<const char*>(frame) + 32, 32);
    m_receiver->send(first);
    m_receiver->send(second);
    QTRY_VERIFY_WITH_TIMEOUT([] { std::lock_guard<std::mutex> lock(host.mutex); return audioBytes == 256; }(), 10000);
}

void tst_DialSdkInterface::upgradeOverTheLink()
{
    QVERIFY(ensureReceiver());
    const QByteArray id = m_receiverId.toUtf8();
    auto start = fn<bool (*)(const char*, const char*, int)>("startDeviceUpgrade");
    const QByteArray file = fake::firmware(2, 10500);
    m_receiver->accessory.received.clear();
    const int successes = int(host.messagesOf(QStringLiteral("deviceUpgradeSuccess")).size());
    const int errors = int(host.messagesOf(QStringLiteral("deviceUpgradeError")).size());
    QVERIFY(start(id.constData(), file.constData(), int(file.size())));
    QTRY_VERIFY_WITH_TIMEOUT(host.messagesOf(QStringLiteral("deviceUpgradeSuccess")).size() > successes, 120000);
    QCOMPARE(m_receiver->accessory.received, file.mid(32));
    QCOMPARE(host.messagesOf(QStringLiteral("deviceUpgradeProgress")).last().value(QStringLiteral("progress")).toInt(), 100);

    // A failing frame ends the next run with its record; a start after it is accepted.
    m_receiver->accessory.failProgram = true;
    QVERIFY(start(id.constData(), file.constData(), int(file.size())));
    QTRY_VERIFY_WITH_TIMEOUT(host.messagesOf(QStringLiteral("deviceUpgradeError")).size() > errors, 60000);
    QCOMPARE(host.messagesOf(QStringLiteral("deviceUpgradeError")).last().value(QStringLiteral("errorCode")).toInt(), 3);
    m_receiver->accessory.failProgram = false;
}

void tst_DialSdkInterface::upgradeFaultsOverTheLink_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("errorCode");
    QTest::newRow("lost package") << "lost" << "deviceUpgradeSuccess" << 0;
    QTest::newRow("wrong checksum") << "checksum" << "deviceUpgradeSuccess" << 0;
    QTest::newRow("result 0") << "result" << "deviceUpgradeError" << 100;
    QTest::newRow("silence") << "silent" << "deviceUpgradeError" << 6;
    QTest::newRow("stop then start") << "restart" << "deviceUpgradeSuccess" << 0;
}

void tst_DialSdkInterface::upgradeFaultsOverTheLink()
{
    QFETCH(QString, fault);
    QFETCH(QString, record);
    QFETCH(int, errorCode);
    QVERIFY(ensureReceiver());
    const QByteArray id = m_receiverId.toUtf8();
    auto& a = m_receiver->accessory;
    a.received.clear();
    a.dropOnePackage = fault == QLatin1String("lost");
    a.wrongChecksumOnce = fault == QLatin1String("checksum");
    a.failResult = fault == QLatin1String("result");
    a.silent = fault == QLatin1String("silent");
    auto start = fn<bool (*)(const char*, const char*, int)>("startDeviceUpgrade");
    const QByteArray file = fake::firmware(2, 10240);
    const int successes = int(host.messagesOf(QStringLiteral("deviceUpgradeSuccess")).size());
    const int errors = int(host.messagesOf(QStringLiteral("deviceUpgradeError")).size());
    QVERIFY(start(id.constData(), file.constData(), int(file.size())));
    if (fault == QLatin1String("restart")) {
        // Stopped once the first packages are out; the new run starts clean and completes.
        QTRY_VERIFY_WITH_TIMEOUT(a.requests.last().startsWith(QByteArray::fromHex("1F02")), 15000);
        QVERIFY(fn<bool (*)(const char*)>("stopDeviceUpgrade")(id.constData()));
        a.received.clear();
        QVERIFY(start(id.constData(), file.constData(), int(file.size())));
    }
    auto ended = [&] {
        return host.messagesOf(QStringLiteral("deviceUpgradeSuccess")).size() > successes
            || host.messagesOf(QStringLiteral("deviceUpgradeError")).size() > errors;
    };
    QTRY_VERIFY_WITH_TIMEOUT(ended(), 60000);
    QCOMPARE(host.messagesOf(record).size(), (record.endsWith(QLatin1String("Success")) ? successes : errors) + 1);
    if (errorCode)
        QCOMPARE(host.messagesOf(record).last().value(QStringLiteral("errorCode")).toInt(), errorCode);
    else
        QCOMPARE(a.received, file.mid(32));
    a.silent = false;
    a.failResult = false;
}

void tst_DialSdkInterface::imageUploads()
{
    QVERIFY(ensureReceiver());
    const QByteArray id = m_receiverId.toUtf8();
    auto upload = fn<bool (*)(const char*, const char*, int, int, int)>("startDeviceUploadImage");
    const QByteArray picture = fake::bmp(20, 20);
    const int uploads = int(host.messagesOf(QStringLiteral("deviceUploadImageSuccess")).size());
    QVERIFY(upload(id.constData(), picture.constData(), int(picture.size()), 0, 2));
    QTRY_VERIFY_WITH_TIMEOUT(host.messagesOf(QStringLiteral("deviceUploadImageSuccess")).size() > uploads, 60000);
    QCOMPARE(host.messagesOf(QStringLiteral("deviceUploadImageStart")).last().value(QStringLiteral("imageIndex")).toInt(), 0);

    // Hostile pictures and headers: an error record with code 2 and nothing sent for them.
    QByteArray overrun = fake::bmp(8, 8);
    fake::put32(overrun, 22, 4000);
    QByteArray header = fake::bmp(8, 8).left(40);
    QByteArray deep = fake::bmp(8, 8);
    deep[28] = 32;
    const int before = int(m_receiver->accessory.requests.size());
    for (const QByteArray& bad : { overrun, header, deep }) {
        const int errors = int(host.messagesOf(QStringLiteral("deviceUploadImageError")).size());
        QVERIFY(upload(id.constData(), bad.constData(), int(bad.size()), 1, 2));
        QTRY_COMPARE_WITH_TIMEOUT(int(host.messagesOf(QStringLiteral("deviceUploadImageError")).size()), errors + 1, 10000);
        QCOMPARE(host.messagesOf(QStringLiteral("deviceUploadImageError")).last().value(QStringLiteral("errorCode")).toInt(), 2);
    }
    // The heartbeat goes on; no image step left for the hostile files.
    QTRY_VERIFY_WITH_TIMEOUT(m_receiver->accessory.requests.size() > before + 1, 10000);
    for (const QByteArray& r : m_receiver->accessory.requests.mid(before))
        QVERIFY((uint8_t(r[0]) & 0x1F) != 21);
}

void tst_DialSdkInterface::bluetoothPeripheral()
{
    QVERIFY(ensureReceiver());
    const QString uuid = QStringLiteral("8A3F2C1E-55D0-4B7A-9E21-0C4D6B7F1A93");
    const QJsonObject description {
        { QStringLiteral("identifier"), uuid }, { QStringLiteral("name"), QStringLiteral("Turnlet") },
        { QStringLiteral("services"), QJsonObject { { QStringLiteral("2013"), QJsonArray { "FD00", "FD01" } },
                                                    { QStringLiteral("180A"), QJsonArray { "2A50" } } } },
        { QStringLiteral("values"), QJsonObject { { QStringLiteral("2A50"), QStringLiteral("02F1FFD3000100") } } },
    };
    SimulatedAccessoryPeer dial(m_bleFolder.path(), QStringLiteral("turnlet"), description, SimulatedAccessoryPeer::Ble);
    dial.packetLength = 40;
    dial.accessory.packetLength = 40;
    // A peripheral without the customer's services is never taken up.
    const QJsonObject otherDescription {
        { QStringLiteral("identifier"), QStringLiteral("11111111-2222-3333-4444-555555555555") },
        { QStringLiteral("name"), QStringLiteral("Tavelo Dial") },
        { QStringLiteral("services"), QJsonObject { { QStringLiteral("ABCD"), QJsonArray { "FD00", "FD01" } } } },
    };
    SimulatedAccessoryPeer other(m_bleFolder.path(), QStringLiteral("other"), otherDescription, SimulatedAccessoryPeer::Ble);
    other.plug();
    host.takeEvents();
    QCOMPARE(connectPeer(dial, 1), uuid);
    // The receiver's accessory and this one over Bluetooth LE are two devices.
    QCOMPARE(fn<int (*)()>("getConnectedDeviceCount")(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(fn<int (*)(const char*)>("getDeviceProductId")(uuid.toUtf8().constData()), 0xD3, 10000);
    // No handshake over Bluetooth LE: input counts from the first report, requests go out at once.
    QTRY_VERIFY_WITH_TIMEOUT(dial.connected(), 10000);
    const int keys = int(host.messagesOf(QStringLiteral("deviceKeyEvent")).size());
    dial.send(fake::keyNotice(5, 0, 4));
    QTRY_COMPARE_WITH_TIMEOUT(int(host.messagesOf(QStringLiteral("deviceKeyEvent")).size()), keys + 1, 10000);
    // The small dial swaps its key indices.
    QCOMPARE(host.messagesOf(QStringLiteral("deviceKeyEvent")).last().value(QStringLiteral("index")).toInt(), 4);
    dial.accessory.scripted[fake::Accessory::key(1, 4, 0x0B)] = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
    QVERIFY(fn<bool (*)(const char*)>("getDeviceFlashId")(uuid.toUtf8().constData()));
    QTRY_VERIFY_WITH_TIMEOUT(!host.messagesOf(QStringLiteral("deviceFlashId")).isEmpty(), 15000);
    QCOMPARE(host.messagesOf(QStringLiteral("deviceFlashId")).last().value(QStringLiteral("flashId")).toString(),
             QStringLiteral("00112233445566778899AABBCCDDEEFF"));

    // A full accessory upgrade over Bluetooth LE (packets of 37 bytes in 40-byte writes).
    const QByteArray file = fake::firmware(2, 10240);
    const int successes = int(host.messagesOf(QStringLiteral("deviceUpgradeSuccess")).size());
    QVERIFY(fn<bool (*)(const char*, const char*, int)>("startDeviceUpgrade")(uuid.toUtf8().constData(), file.constData(), int(file.size())));
    QTRY_COMPARE_WITH_TIMEOUT(int(host.messagesOf(QStringLiteral("deviceUpgradeSuccess")).size()), successes + 1, 120000);
    QCOMPARE(dial.accessory.received, file.mid(32));

    // Bluetooth switched off: the state first, then the peripheral's disconnection; on again:
    // the same id comes back.
    QFile adapter(QDir(m_bleFolder.path()).filePath(QStringLiteral("adapter")));
    QVERIFY(adapter.open(QIODevice::WriteOnly));
    adapter.write("4");
    adapter.close();
    QTRY_VERIFY_WITH_TIMEOUT(host.eventsNow().contains(QStringLiteral("disconnected %1 1").arg(uuid)), 15000);
    const QStringList events = host.takeEvents();
    QVERIFY(events.indexOf(QStringLiteral("bluetooth 4")) >= 0);
    QVERIFY(events.indexOf(QStringLiteral("bluetooth 4")) < events.indexOf(QStringLiteral("disconnected %1 1").arg(uuid)));
    QVERIFY(adapter.open(QIODevice::WriteOnly));
    adapter.write("5");
    adapter.close();
    QTRY_VERIFY_WITH_TIMEOUT(host.eventsNow().contains(QStringLiteral("connected %1 1").arg(uuid)), 15000);
    dial.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(host.eventsNow().contains(QStringLiteral("disconnected %1 1").arg(uuid)), 15000);
    QVERIFY(!other.connected());
    QVERIFY(host.eventsNow().filter(QStringLiteral("11111111")).isEmpty());
}

void tst_DialSdkInterface::quitForgetsDevices()
{
    QVERIFY(ensureReceiver());
    QVERIFY(fn<int (*)()>("getConnectedDeviceCount")() >= 1);
    fn<void (*)()>("sdkQuit")();
    QCOMPARE(fn<int (*)()>("getConnectedDeviceCount")(), 0);
    QVERIFY(!fn<bool (*)(const char*)>("getDeviceBattery")(m_receiverId.toUtf8().constData()));
    host.takeEvents();
    // Unplugging a device known before the quit tells nobody; callbacks are registered anew.
    fn<void (*)(void*)>("registerDeviceDisconnectedCallbackListener")(reinterpret_cast<void*>(&onDisconnected));
    m_receiver->unplug();
    SimulatedAccessoryPeer probe(m_hidFolder.path(), QStringLiteral("probe"), hidProperties(0x00E9, 0xFFFE, "Probe"),
                                 SimulatedAccessoryPeer::Hid);
    probe.plug();
    QTRY_COMPARE_WITH_TIMEOUT(fn<int (*)()>("getConnectedDeviceCount")(), 1, 15000);
    QVERIFY(host.eventsNow().isEmpty()); // the connected callback was emptied by the quit
    probe.unplug();
    QTRY_VERIFY_WITH_TIMEOUT(!host.eventsNow().isEmpty(), 15000);
    QCOMPARE(host.eventsNow().size(), 1);
    QVERIFY(host.eventsNow().first().startsWith(QLatin1String("disconnected")));
    m_receiver.reset();
}

QTEST_GUILESS_MAIN(tst_DialSdkInterface)
#include "tst_dialsdkinterface.moc"
