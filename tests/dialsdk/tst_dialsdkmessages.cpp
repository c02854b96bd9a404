// The byte layer of the dial SDK: cipher and checksums, request builders, the key table, the
// report parser, the BMP conversion, SBC decoding and the log lines.
#include "fakeaccessory.h"
#include "recordingdelegate.h"

#include "Audio/sbcdecoder.h"
#include "DeviceHelper/framehelper.h"
#include "Message/messagehelper.h"
#include "Service/halvexservice.h"
#include "Utils/cipher.h"
#include "Utils/hlog.h"

#include <QTemporaryDir>
#include <QTest>

#include <sbc/sbc.h>

using namespace halvex;
using namespace halvex::MessageHelper;

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A valid mono SBC frame: 16 blocks, 8 subbands, loudness, bitpool 26 (60 bytes).
QByteArray sbcFrame()
{
    sbc_t sbc;
    sbc_init(&sbc, 0);
    sbc.frequency = SBC_FREQ_16000;
    sbc.blocks = SBC_BLK_16;
    sbc.subbands = SBC_SB_8;
    sbc.mode = SBC_MODE_MONO;
    sbc.allocation = SBC_AM_LOUDNESS;
    sbc.bitpool = 26;
    int16_t pcm[128];
    for (int i = 0; i < 128; ++i)
        pcm[i] = int16_t((i % 16) * 1000 - 8000);
    uint8_t out[128] = {};
    ssize_t written = 0;
    sbc_encode(&sbc, pcm, sizeof(pcm), out, sizeof(out), &written);
    sbc_finish(&sbc);
    return QByteArray(reinterpret_cast<const char*>(out), int(written));
}

} // namespace

class tst_DialSdkMessages : public QObject
{
    Q_OBJECT

private slots:
    void cipherRoundTripAndBlocks();
    void checksums_data();
    void checksums();
    void builders_data();
    void builders();
    void buildersStayInsideTheMessage();
    void keyTable();
    void parser_data();
    void parser();
    void parserClampsCounts();
    void audioOfAnotherClassStartsItsOwnBuffer();
    void bmpConversion();
    void hostileBmps_data();
    void hostileBmps();
    void uploadData();
    void firmwareFrames();
    void sbcResults();
    void logLineAndLevels();
    void customerCodes();
};

void tst_DialSdkMessages::cipherRoundTripAndBlocks()
{
    QByteArray m(64, '\0');
    for (int i = 0; i < 64; ++i)
        m[i] = char(i * 3);
    const QByteArray enciphered = encodeMessage(m);
    QCOMPARE(enciphered, fake::cipher(m, true)); // the peer's own TEA agrees
    QVERIFY(enciphered != m);
    QCOMPARE(decodeMessage(enciphered), m);

    // 20 bytes: two blocks change, the last four stay.
    QByteArray twenty = m.left(20);
    const QByteArray e20 = encodeMessage(twenty);
    QVERIFY(e20.left(16) != twenty.left(16));
    QCOMPARE(e20.mid(16), twenty.mid(16));
    // Equal blocks at different places encipher alike (no chaining); 7 bytes stay unchanged.
    QByteArray twin = QByteArray(8, 'x') + QByteArray(8, 'x');
    const QByteArray et = encodeMessage(twin);
    QCOMPARE(et.left(8), et.mid(8));
    QCOMPARE(encodeMessage(QByteArray("1234567")), QByteArray("1234567"));
    QVERIFY(encodeMessage(QByteArray()).isNull());
    // A length of 264 is taken modulo 256: only the first block changes.
    QByteArray big(264, 'a');
    QCOMPARE(encrypt_data(reinterpret_cast<uint8_t*>(big.data()), const_cast<uint8_t*>(cipherKey()), uint8_t(264)), uint8_t(1));
    QVERIFY(big.left(8) != QByteArray(8, 'a'));
    QCOMPARE(big.mid(8), QByteArray(256, 'a'));
}

void tst_DialSdkMessages::checksums_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("crc8");
    QTest::addColumn<int>("crc16");
    QTest::addColumn<int>("sum");
    QTest::newRow("check string") << QByteArray("123456789") << 0xA1 << 0x4B37 << 0xD509;
    QTest::newRow("abc") << QByteArray("abc") << 0x42 << 0x5749 << 0x62C4;
    QTest::newRow("empty") << QByteArray() << 0 << 0xFFFF << 0;
    QTest::newRow("one byte") << QByteArray("\x7f") << -1 << -1 << 0x7F;
}

void tst_DialSdkMessages::checksums()
{
    QFETCH(QByteArray, data);
    const auto* p = reinterpret_cast<const uint8_t*>(data.constData());
    QFETCH(int, crc8);
    QFETCH(int, crc16);
    QFETCH(int, sum);
    if (crc8 >= 0)
        QCOMPARE(int(calc_crc8(p, uint16_t(data.size()))), crc8);
    if (crc16 >= 0)
        QCOMPARE(int(calc_crc16(p, uint16_t(data.size()))), crc16);
    QCOMPARE(int(calc_sum(p, uint16_t(data.size()))), sum);
}

void tst_DialSdkMessages::builders_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("expectedHead");
    QTest::newRow("battery") << getDeviceBatteryMessage() << hex("01 01 02 01");
    QTest::newRow("sleep time") << setDeviceSleepTimeMessage(0x12345678) << hex("01 01 42 02 78 56 34 12");
    QTest::newRow("auth 0x1F") << dongleAuthMessage(0x1F) << hex("06 02 05 01 0F 1F 00 00 00");
    QTest::newRow("auth 0x20") << dongleAuthMessage(0x20) << hex("06 02 05 01 00 20 00 00 00");
    QTest::newRow("expert mouse on") << MessageHelper::setExpertMouseSWStatus(true) << hex("01 01 10 00 03");
    QTest::newRow("expert mouse off") << MessageHelper::setExpertMouseSWStatus(false) << hex("01 01 10 00 00");
    QTest::newRow("led heartbeat 2") << setDeviceTurnletLedHeartbeatMessage(2) << hex("01 01 44 00 00");
    QTest::newRow("led heartbeat 1") << setDeviceTurnletLedHeartbeatMessage(1) << hex("01 01 44 00 01");
    QTest::newRow("cursor dpi") << setDeviceCursorFunctionDpiMessage(0x20) << hex("01 07 09 04 20 20 20 20");
    QTest::newRow("led work time") << MessageHelper::setDeviceIndicatorLightWorkModeTime(2, 7)
                                   << hex("01 0B 88 04 08 02 00 00 00 00 00 00 00 00 00 00 00 00 00 07 00");
    QTest::newRow("page down") << getDeviceKeyPageDownLongPressFunctionMessage() << hex("01 07 33 01 00");
    QTest::newRow("motor vibration") << getDeviceMotorVibrationParamsMessage() << hex("01 07 35 01 00");
    QTest::newRow("current cursor") << getDeviceCurrentCursorFunctionMessage() << hex("81 07 1A 01");
    QTest::newRow("torvel") << MessageHelper::setDeviceTorvelIndicatorLightBreatheEnable(1) << QByteArray(64, '\0');
    QTest::newRow("heartbeat") << deviceHeartbeatMessage() << hex("06 01 23 00 01");
    QTest::newRow("reboot receiver") << setDongleRebootMessage(1) << hex("06 01 26 00 01");
    const uint8_t pages[] = { 3 }, values[] = { 0x08 }, signs[] = { 1 };
    QTest::newRow("shortcut item") << setDeviceButtonShortcutFunctionMessage(2, 0, 1, pages, values, signs)
                                   << hex("01 06 50 04 02 01 01 83 08");
    QTest::newRow("mic noise reduction") << MessageHelper::setDeviceMicNRLevel(2, -2, 300) << hex("01 01 90 04 02 FE FF 2C 01");
    QTest::newRow("data package") << transferDataMessage(31, 0x0102, 3, reinterpret_cast<const uint8_t*>("abc"))
                                  << hex("1F 02 02 01 03 61 62 63");
    QTest::newRow("image connect") << deviceUploadImageConnectMessage(36, 2, 5)
                                   << hex("15 01 00 00 00 00 00 00 24 00 00 00 00 00 00 00 00 01 02 05");
}

void tst_DialSdkMessages::builders()
{
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, expectedHead);
    QCOMPARE(message.size(), 64);
    QCOMPARE(message.left(expectedHead.size()).toHex(' '), expectedHead.toHex(' '));
    QCOMPARE(message.mid(expectedHead.size()), QByteArray(64 - expectedHead.size(), '\0'));
}

void tst_DialSdkMessages::buildersStayInsideTheMessage()
{
    // A long receiver serial is cut to 30 bytes with the CRC of those bytes.
    const QString serial = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345678");
    const QByteArray m = setDongleSNMessage(serial);
    QCOMPARE(m.size(), 64);
    QCOMPARE(uint8_t(m[4]), uint8_t(30));
    QCOMPARE(m.mid(8, 30), serial.toLatin1().left(30));
    const uint16_t crc = calc_crc16(reinterpret_cast<const uint8_t*>(serial.toLatin1().constData()), 30);
    QCOMPARE(uint8_t(m[6]), uint8_t(crc));
    QCOMPARE(uint8_t(m[7]), uint8_t(crc >> 8));
    QCOMPARE(m.mid(38), QByteArray(26, '\0'));

    // Oversized inputs are cut to the room of their layout; an LED index past 3 writes no record.
    const QByteArray payload(200, 'z');
    const auto* p = reinterpret_cast<const uint8_t*>(payload.constData());
    QCOMPARE(setDeviceSNMessage(0, p, 200).size(), 64);
    QCOMPARE(uint8_t(setDeviceSNMessage(0, p, 200)[4]), uint8_t(58));
    QCOMPARE(transferDataMessage(31, 0, 200, p).mid(5), QByteArray(59, 'z'));
    QCOMPARE(dongleUpgradeConnectMessage(1, p, 200).mid(12), QByteArray(52, 'z'));
    const QByteArray led = MessageHelper::setDeviceIndicatorLightWorkModeType(200, 9);
    QCOMPARE(led.size(), 64);
    QCOMPARE(led.mid(6), QByteArray(58, '\0'));
    uint8_t many[10] = { 2, 2, 2, 2, 2, 2, 2, 2, 2, 2 };
    const QByteArray shortcut = setDeviceButtonShortcutFunctionMessage(1, 0, 10, many, many, many);
    QCOMPARE(shortcut.size(), 64);
    QCOMPARE(shortcut.mid(16), QByteArray(48, '\0'));
}

void tst_DialSdkMessages::keyTable()
{
    QCOMPARE(VKeyCodeHelper::getDetails(0x00), 0x00000400u);      // A
    QCOMPARE(VKeyCodeHelper::getDetails(0x37), 0x01010837u);      // Command
    QCOMPARE(VKeyCodeHelper::getDetails(0x08, 0, 0), 0x0000080Eu); // E
    QCOMPARE(VKeyCodeHelper::getDetails(0x08, 1, 1), 0x01010837u); // Command
    QCOMPARE(VKeyCodeHelper::getDetails(0x34), 0u);
    QCOMPARE(VKeyCodeHelper::getDetails(0x24), 0x00002824u);      // Return
    QCOMPARE(VKeyCodeHelper::getDetails(0x69), 0x00006869u);      // F13
    QCOMPARE(VKeyCodeHelper::getDetails(0x47), 0x00009C47u);      // KeypadClear
    // Every device triple finds its own entry back.
    for (int code = 0; code < 256; ++code) {
        const uint32_t entry = VKeyCodeHelper::getDetails(uint8_t(code));
        if (!entry && code != 0)
            continue;
        QCOMPARE(VKeyCodeHelper::getDetails(uint8_t(entry >> 8), uint8_t(entry >> 16), uint8_t(entry >> 24)), entry);
    }
}

void tst_DialSdkMessages::parser_data()
{
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("class 0x20 is class 0") << hex("20 01 0D 11 05") << QStringList();
    QTest::newRow("answer mark missing") << hex("01 01 0D 01 05") << QStringList();
    QTest::newRow("read answer, group high bits ignored") << hex("81 71 0D 11 05") << QStringList { "standby(1, 5)" };
    QTest::newRow("write answer") << hex("01 01 0D 10 05") << QStringList { "standby(0, 5)" };
    QTest::newRow("sleep time only") << hex("01 01 42 11 10 00 00 00") << QStringList { "sleepTime(1, 16)" };
    QTest::newRow("cursor capability") << hex("01 07 30 11 05") << QStringList { "supportCursor(1, 1, 0, 1, 0, 0, 0, 0, 0)" };
    QTest::newRow("battery voltage FFFF") << hex("01 01 02 11 FF FF 64 00") << QStringList();
    QTest::newRow("battery") << hex("01 01 02 11 10 0E 64 00 00 00 01 0D") << QStringList { "battery(1, 100, 3600, 1, 1, 1, 1)" };
    QTest::newRow("key functions") << hex("01 06 14 11 00 20 00 03 05 00 00 00 00 04 06 00 00 00")
                                   << QStringList { "buttonFunc(1, 0, 3, 5)" };
    QTest::newRow("indicator write mask 0x0B")
        << hex("01 0B 88 10 0B 02 04 06 00 00 00 00 00 00 00 00 00 00 00 07")
        << QStringList { "ledMode(0, 4)", "ledAllOn(0, 6)", "ledTime(0, 2, 7)" };
    QTest::newRow("indicator write LED 4") << hex("01 0B 88 10 0B 04 04 06") << QStringList { "ledMode(0, 4)", "ledAllOn(0, 6)" };
    QTest::newRow("auth index 16") << hex("06 02 05 11 10 00 00 00 00") << QStringList();
    QTest::newRow("auth") << hex("06 02 05 11 00 00 00 00 00")
                          << QStringList { QStringLiteral("auth(1, %1)").arg(AccessorySettings::kAuthTable[0]) };
    QTest::newRow("wheel") << hex("0B 1E 01 00 FF 00 00 00 02 00") << QStringList { "wheel(2, [1 -1 2])" };
    QTest::newRow("mouse button 0") << hex("0B 3C 00 00 FB FF") << QStringList { "mouseButton(2, 0, 0, 65531, 0, 0, 0)" };
    QTest::newRow("mouse button 1") << hex("0B 3C 01 00") << QStringList { "mouseButton(2, 1, 1, 0, 0, 0, 0)" };
    QTest::newRow("dpi notice before list") << hex("0B 78 01 02 20 03") << QStringList { "dpi(2, 0, 2, 800)" };
    QTest::newRow("dpi notice other") << hex("0B 78 02 02") << QStringList();
    QTest::newRow("key notice") << fake::keyNotice(3, 1, 7).left(8) << QStringList { "key(2, 3, 1, 7)" };
    QTest::newRow("transfer step 2 dropped") << hex("1F 02 00 00") << QStringList();
}

void tst_DialSdkMessages::parser()
{
    QFETCH(QByteArray, message);
    QFETCH(QStringList, calls);
    RecordingDelegate delegate;
    MessageHandler handler(&delegate);
    handler.parseMessage(message, uint16_t(message.size()));
    QCOMPARE(delegate.calls, calls);
}

void tst_DialSdkMessages::parserClampsCounts()
{
    RecordingDelegate delegate;
    MessageHandler handler(&delegate);
    // A serial half that claims 40 bytes hands on the 10 its layout carries.
    handler.parseMessage(hex("01 01 0B 11 28 00 41 42 43 44 45 46 47 48 49 4A 4B 4C"), 64);
    QCOMPARE(delegate.calls.value(0), QStringLiteral("sn(1, 0, 4142434445464748494a, 10)"));
    // A DPI list of 200 levels hands on the 5 values there is room for, and the notice after it
    // carries the list's level count.
    delegate.calls.clear();
    handler.parseMessage(hex("01 06 13 11 C8 01 01 00 02 00 03 00 04 00 05 00 06 00"), 64);
    QCOMPARE(delegate.calls.value(0), QStringLiteral("allDpi(1, 200, 1, [1 2 3 4 5])"));
    handler.parseMessage(hex("0B 78 01 01 00 01"), 64);
    QCOMPARE(delegate.calls.value(1), QStringLiteral("dpi(2, 200, 1, 256)"));
    // A shortcut list of 9 items hands on 4; a receiver serial of 255 bytes hands on 54.
    delegate.calls.clear();
    handler.parseMessage(hex("01 06 50 11 01 00 09 02 04 02 05 02 06 02 07 00 02 08"), 64);
    QCOMPARE(delegate.calls.value(0), QStringLiteral("shortcut(1, 1, 0, 4, [4 5 6 7], [2 2 2 2], [0 0 0 0])"));
    delegate.calls.clear();
    QByteArray serial = hex("06 02 81 11 FF");
    serial.append(QByteArray(59, 'S'));
    handler.parseMessage(serial, 64);
    QVERIFY(delegate.calls.value(0).endsWith(QStringLiteral(", 54)")));
    // A transfer package status of 20 bytes takes its checksum from bytes 12-15.
    delegate.calls.clear();
    handler.parseMessage(hex("1F 03 FF FF FF FF 01 00 00 00 00 00 07 00 00 00 00 00 00 00"), 20);
    handler.parseMessage(hex("1F 03 FF FF FF FF 01 00 00 00 00 00 07 00 00 00 00 00 00 00"), 64);
    QCOMPARE(delegate.calls, (QStringList { "packageNum(7)", "packageNum(1)" }));
}

void tst_DialSdkMessages::audioOfAnotherClassStartsItsOwnBuffer()
{
    RecordingDelegate delegate;
    MessageHandler handler(&delegate);
    const QByteArray frame = sbcFrame();
    QCOMPARE(frame.size(), 60);
    // A one-packet Bluetooth LE frame fills a 30-byte buffer; a USB packet of frame 0 must not
    // write its 32 bytes into that buffer.
    QByteArray ble = hex("0D 00") + frame.left(30);
    handler.parseMessage(ble, 64);
    QByteArray usb0 = hex("0E 00") + frame.left(32);
    QByteArray usb1 = hex("0E 40") + frame.mid(32, 28) + QByteArray(4, '\0');
    handler.parseMessage(usb0, 64);
    handler.parseMessage(usb1, 64);
    // The USB frame decodes whole: 128 samples reach the audio handler.
    QCOMPARE(delegate.calls.filter(QStringLiteral("audio")).value(0), QStringLiteral("audio(2, 256)"));
}

void tst_DialSdkMessages::bmpConversion()
{
    // Bottom row: red, green; top row: blue, white.
    const QByteArray file = fake::bmp(2, 2, { { 0, 0, 255, 0, 255, 0 }, { 255, 0, 0, 255, 255, 255 } });
    QCOMPARE(BmpToRgb565Utils::rgb565DataFromBmpFile(file).toHex(' '), QByteArray("00 1f ff ff f8 00 07 e0"));
    QByteArray flipped = file;
    fake::put32(flipped, 22, uint32_t(-2));
    QCOMPARE(BmpToRgb565Utils::rgb565DataFromBmpFile(flipped).toHex(' '), QByteArray("00 1f ff ff f8 00 07 e0"));
}

void tst_DialSdkMessages::hostileBmps_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("message");
    const QByteArray good = fake::bmp(4, 4);
    QByteArray notBm = good;
    notBm[0] = 'P';
    QByteArray offset = good;
    fake::put32(offset, 10, uint32_t(good.size()));
    QByteArray bits32 = good;
    bits32[28] = 32;
    QByteArray compressed = good;
    fake::put32(compressed, 30, 3);
    QByteArray zeroWidth = good;
    fake::put32(zeroWidth, 18, 0);
    QByteArray overrun = good;
    fake::put32(overrun, 22, 5);
    QByteArray huge = good;
    fake::put32(huge, 18, 0x7FFFFFFF);
    fake::put32(huge, 22, 0x7FFFFFFF);
    QByteArray minWidth = good;
    fake::put32(minWidth, 18, 0x80000000u);
    QTest::newRow("not BM") << notBm << QStringLiteral("标识非BM");
    QTest::newRow("offset past file") << offset << QStringLiteral("偏移量非法");
    QTest::newRow("32 bits") << bits32 << QStringLiteral("当前位深：32");
    QTest::newRow("compression 3") << compressed << QStringLiteral("当前压缩方式：3");
    QTest::newRow("width 0") << zeroWidth << QStringLiteral("宽高为0");
    QTest::newRow("rows past the file") << overrun << QStringLiteral("超出文件");
    QTest::newRow("sizes that wrap in 32 bits") << huge << QStringLiteral("超出文件");
    QTest::newRow("most negative width") << minWidth << QStringLiteral("超出文件");
    QTest::newRow("header cut") << good.left(20) << QStringLiteral("偏移量非法");
}

class CapturingLogger : public HLogger
{
public:
    QStringList lines;
    std::mutex mutex;
    void logWithLevel(unsigned level, const QString& message, const char*, const char*, int) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines << levelName(level) + QLatin1Char(' ') + message;
    }
};

void tst_DialSdkMessages::hostileBmps()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, message);
    auto logger = std::make_shared<CapturingLogger>();
    HLogManager::sharedInstance().addLogger(logger);
    QVERIFY(BmpToRgb565Utils::rgb565DataFromBmpFile(file).isEmpty());
    HLogManager::sharedInstance().removeLogger(logger);
    QCOMPARE(logger->lines.size(), 1);
    QVERIFY2(logger->lines[0].startsWith(QStringLiteral("ERROR ")) && logger->lines[0].contains(message),
             qPrintable(logger->lines[0]));
}

void tst_DialSdkMessages::uploadData()
{
    UploadImageHelper small(QByteArray(8, '\x01'), 57);
    QCOMPARE(small.getFileLength(), 36u);
    QCOMPARE(small.getFrameSize(), 1);
    QCOMPARE(small.data().right(4).toHex(), QByteArray("08000000"));
    QCOMPARE(small.data().mid(8, 24), QByteArray(24, '\0'));
    UploadImageHelper big(QByteArray(2048, '\x02'), 57);
    QCOMPARE(big.getFileLength(), 2052u);
    QCOMPARE(big.getFrameSize(), 3);
    QCOMPARE(big.getCurrentPackageSize(), 18); // 17 of 57 bytes and one of 55
    QCOMPARE(big.indexOfCurrentFramePackage(17).size(), 55);
    UploadImageHelper ble(QByteArray(2048, '\x02'), 15);
    QCOMPARE(ble.getCurrentPackageSize(), 69);
}

void tst_DialSdkMessages::firmwareFrames()
{
    const QByteArray file = fake::firmware(2, 10500);
    FirmwareHelper helper(file, 32);
    QCOMPARE(helper.getFrameSize(), 11);
    helper.setCurrentFrameIndex(10);
    QCOMPARE(helper.getCurrentPackageSize(), 9);
    QCOMPARE(helper.indexOfCurrentFramePackage(8).size(), 4);
    QVERIFY(helper.indexOfCurrentFramePackage(9).isNull());
    QCOMPARE(helper.getCustomCode().toHex(), QByteArray("a1b2c3"));
    // Headers whose length is negative or reaches past the file are not cut into frames.
    QCOMPARE(FirmwareHelper::bodyLength(fake::firmwareAnnouncing(2, 100, 101)), -1);
    QCOMPARE(FirmwareHelper::bodyLength(fake::firmwareAnnouncing(2, 100, -5)), -1);
    QCOMPARE(FirmwareHelper::bodyLength(fake::firmwareAnnouncing(2, 100, 100)), 100);
}

void tst_DialSdkMessages::sbcResults()
{
    const QByteArray frame = sbcFrame();
    const auto* p = reinterpret_cast<const uint8_t*>(frame.constData());
    SBC_Init_Decoder();
    uint8_t out[256];
    int size = 256;
    QByteArray padded = frame + QByteArray(4, '\0');
    QCOMPARE(SBC_Decode(reinterpret_cast<const uint8_t*>(padded.constData()), 64, out, &size), 60);
    QCOMPARE(size, 256);
    size = 256;
    QCOMPARE(SBC_Decode(p, 59, out, &size), -1);
    QCOMPARE(size, 256);
    size = 200;
    QCOMPARE(SBC_Decode(p, 60, out, &size), -2);
    QCOMPARE(size, 256);
    QByteArray msbc = frame;
    msbc[0] = char(0xAD);
    size = 256;
    QCOMPARE(SBC_Decode(reinterpret_cast<const uint8_t*>(msbc.constData()), 60, out, &size), -3);
    QCOMPARE(size, 0);
    QByteArray damaged = frame;
    damaged[4] = char(uint8_t(damaged[4]) ^ 0x10); // a scale factor bit
    size = 256;
    QCOMPARE(SBC_Decode(reinterpret_cast<const uint8_t*>(damaged.constData()), 60, out, &size), -4);
    QCOMPARE(size, 0);
}

void tst_DialSdkMessages::logLineAndLevels()
{
    QCOMPARE(hexString(QByteArray("\x01\xab", 2)), QStringLiteral("01 AB "));
    HDefaultFormatter formatter;
    const QString line = formatter.formatLogMessage(QStringLiteral("HidDevice init"), 3, "f", "g", 1);
    QVERIFY2(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}\\] \\[INFO\\]  HidDevice init$"))
                 .match(line).hasMatch(), qPrintable(line));
    QCOMPARE(levelName(7), QStringLiteral("UNKNOW"));

    auto info = std::make_shared<CapturingLogger>();
    auto debug = std::make_shared<CapturingLogger>();
    info->setLevel(3);
    auto& manager = HLogManager::sharedInstance();
    manager.addLogger(info);
    manager.addLogger(debug);
    manager.setGlobalLevel(3);
    HLOG(HLogDebug, QStringLiteral("dropped"));
    manager.setGlobalLevel(4);
    HLOG(HLogDebug, QStringLiteral("debug only"));
    manager.setGlobalLevel(0);
    HLOGE(QStringLiteral("off"));
    manager.setGlobalLevel(4);
    manager.removeAllLoggers();
    QCOMPARE(info->lines, QStringList());
    QCOMPARE(debug->lines, QStringList { QStringLiteral("DEBUG debug only") });

    // The file logger appends formatted lines.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.log"));
    {
        auto file = HFileLogger::initWithLogFilePath(path);
        manager.addLogger(file);
        HLOGI(QStringLiteral("first line"));
        drainLogQueue();
        manager.removeAllLoggers();
    }
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    QVERIFY(log.readAll().trimmed().endsWith("[INFO]  first line"));
}

void tst_DialSdkMessages::customerCodes()
{
    auto& service = HalvexService::instance();
    auto logger = std::make_shared<CapturingLogger>();
    HLogManager::sharedInstance().addLogger(logger);
    service.setCustomCode(QString::fromLatin1(AccessorySettings::kCustomerCode));
    QCOMPARE(service.getHidDevices()->size(), 6);
    QCOMPARE(service.getHidDevices()->value(1).primaryUsagePage, 0xFFFE);
    QCOMPARE(*service.getServiceUuids(), (QList<quint16> { 0x1971, 0x2013 }));
    QVERIFY(logger->lines.isEmpty());
    // The all-devices code: every (vendor, product, usage page) once.
    service.setCustomCode(QString::fromLatin1(AccessorySettings::kAllDevicesCode));
    const QList<HidMatch> all = *service.getHidDevices();
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(all.count(all[i]), 1);
    for (const auto& list : DeviceList::hidDevices())
        for (const HidMatch& m : list)
            QVERIFY(all.contains(m));
    // A code without tables: logged, stored, and it reaches no device.
    service.setCustomCode(QStringLiteral("taveloid"));
    QVERIFY(!service.getHidDevices());
    QVERIFY(!service.getServiceUuids());
    HLogManager::sharedInstance().removeLogger(logger);
    QCOMPARE(logger->lines, QStringList { QStringLiteral("INFO Custom code invaild!") });
}

QTEST_GUILESS_MAIN(tst_DialSdkMessages)
#include "tst_dialsdkmessages.moc"
