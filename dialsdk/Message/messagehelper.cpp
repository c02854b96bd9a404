#include "messagehelper.h"

#include "Utils/cipher.h"

#include <algorithm>
#include <cstring>

namespace halvex {

namespace {

// A 64-byte request under construction.
struct Record
{
    uint8_t b[64] = {};
    Record(uint8_t cls, uint8_t group, uint8_t command, uint8_t op)
    {
        b[0] = cls;
        b[1] = group;
        b[2] = command;
        b[3] = op;
    }
    Record() = default;
    Record& u8(int at, uint8_t v)
    {
        b[at] = v;
        return *this;
    }
    Record& u16(int at, uint16_t v)
    {
        b[at] = uint8_t(v);
        b[at + 1] = uint8_t(v >> 8);
        return *this;
    }
    Record& u32(int at, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            b[at + i] = uint8_t(v >> (8 * i));
        return *this;
    }
    // Copies at most the room left in the message.
    Record& bytes(int at, const uint8_t* data, int length)
    {
        const int n = std::clamp(length, 0, 64 - at);
        if (data && n > 0)
            std::memcpy(b + at, data, size_t(n));
        return *this;
    }
    QByteArray done() const { return MessageHelper::toMessage(b, 64); }
};

QByteArray get(uint8_t cls, uint8_t group, uint8_t command)
{
    return Record(cls, group, command, 0x01).done();
}

QByteArray set8(uint8_t cls, uint8_t group, uint8_t command, uint8_t op, uint8_t value)
{
    return Record(cls, group, command, op).u8(4, value).done();
}

QByteArray set32(uint8_t cls, uint8_t group, uint8_t command, uint8_t op, uint32_t value)
{
    return Record(cls, group, command, op).u32(4, value).done();
}

QByteArray cipher(const QByteArray& data, bool encipher)
{
    if (data.isEmpty())
        return {};
    QByteArray copy = data;
    auto* buffer = reinterpret_cast<uint8_t*>(copy.data());
    auto* key = const_cast<uint8_t*>(cipherKey());
    const auto length = uint8_t(copy.size());
    if (encipher)
        encrypt_data(buffer, key, length);
    else
        decrypt_data(buffer, key, length);
    return copy;
}

// Indicator-light write: one field of the parameters layout, chosen by its mask bit.
QByteArray indicatorLight(uint8_t mask, uint8_t ledIndex, int field, uint8_t value)
{
    Record r(ClassDevice, 11, 0x88, 0x04);
    r.u8(4, mask).u8(5, ledIndex);
    if (ledIndex <= 3)
        r.u8(8 + 5 * ledIndex + field, value);
    return r.done();
}

} // namespace

QByteArray MessageHelper::toMessage(const uint8_t* record, int length)
{
    return QByteArray(reinterpret_cast<const char*>(record), length);
}

QByteArray MessageHelper::encodeMessage(const QByteArray& data) { return cipher(data, true); }
QByteArray MessageHelper::decodeMessage(const QByteArray& data) { return cipher(data, false); }

using namespace MessageHelper;

QByteArray MessageHelper::getDongleVersionMessage() { return get(ClassUsb, 2, 0x03); }
QByteArray MessageHelper::getDongleFlashIdMessage() { return get(ClassUsb, 2, 0x0B); }
QByteArray MessageHelper::getDongleSNMessage() { return get(ClassUsb, 2, 0x81); }

QByteArray MessageHelper::setDongleSNMessage(const QString& serial)
{
    const QByteArray utf8 = serial.toUtf8();
    const int n = std::min<int>(int(utf8.size()), 30);
    const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.constData());
    return Record(ClassUsb, 2, 0x81, 0x00).u8(4, uint8_t(n)).u16(6, calc_crc16(bytes, uint16_t(n))).bytes(8, bytes, n).done();
}

QByteArray MessageHelper::dongleAuthMessage(uint32_t nonce)
{
    return Record(ClassUsb, 2, 0x05, 0x01).u8(4, uint8_t(nonce & 0x0F)).u32(5, nonce).done();
}

QByteArray MessageHelper::setDongleRebootMessage(uint32_t value) { return set32(ClassUsb, 1, 0x26, 0x00, value); }
QByteArray MessageHelper::deviceHeartbeatMessage() { return set8(ClassUsb, 1, 0x23, 0x00, 0x01); }
QByteArray MessageHelper::getDeviceActiveMessage() { return get(ClassUsb, 3, 0x0A); }
QByteArray MessageHelper::getDeviceChargingStatusMessage() { return get(ClassUsb, 8, 0x02); }

QByteArray MessageHelper::getDeviceVersionMessage() { return get(ClassDevice, 4, 0x04); }
QByteArray MessageHelper::getDeviceFlashIdMessage() { return get(ClassDevice, 4, 0x0B); }
QByteArray MessageHelper::getDeviceHardwareVersionMessage() { return get(ClassDevice, 1, 0x41); }
QByteArray MessageHelper::getDeviceMacAddressMessage() { return get(ClassDevice, 1, 0xFA); }
QByteArray MessageHelper::getDeviceSNMessage() { return get(ClassDevice, 1, 0x0B); }

QByteArray MessageHelper::setDeviceSNMessage(uint8_t chunk, const uint8_t* code, int length)
{
    const int n = std::clamp(length, 0, 58);
    return Record(ClassDevice, 1, 0x0B, 0x04).u8(4, uint8_t(n)).u8(5, chunk).bytes(6, code, n).done();
}

QByteArray MessageHelper::getDeviceUUIDMessage() { return get(ClassDevice, 1, 0x0A); }

QByteArray MessageHelper::setDeviceUUIDMessage(uint8_t chunk, const uint8_t* uuid, int length)
{
    const int n = std::clamp(length, 0, 58);
    return Record(ClassDevice, 1, 0x0A, 0x04).u8(4, uint8_t(n)).u8(5, chunk).bytes(6, uuid, n).done();
}

QByteArray MessageHelper::getDeviceBatteryMessage() { return get(ClassDevice, 1, 0x02); }
QByteArray MessageHelper::getDeviceStandbyStatusMessage() { return get(ClassDevice, 1, 0x0D); }
QByteArray MessageHelper::setDeviceStandbyStatusMessage(uint8_t status) { return set8(ClassDevice, 1, 0x0D, 0x00, status); }
QByteArray MessageHelper::getDeviceStandbyTimeMessage() { return get(ClassDevice, 1, 0x2C); }
QByteArray MessageHelper::setDeviceStandbyTimeMessage(uint32_t time) { return set32(ClassDevice, 1, 0x2C, 0x02, time); }
QByteArray MessageHelper::getDeviceSleepTimeMessage() { return get(ClassDevice, 1, 0x42); }
QByteArray MessageHelper::setDeviceSleepTimeMessage(uint32_t time) { return set32(ClassDevice, 1, 0x42, 0x02, time); }
QByteArray MessageHelper::setDeviceRebootMessage(uint32_t value) { return set32(ClassDevice, 1, 0x0C, 0x00, value); }
QByteArray MessageHelper::quitMacHostClrSuspendedMessage() { return Record(ClassDevice, 1, 0x40, 0x00).done(); }

QByteArray MessageHelper::getDeviceSupportMicrophoneMessage() { return get(ClassDevice, 6, 0x37); }
QByteArray MessageHelper::getDeviceMicrophoneEnableMessage() { return get(ClassDevice, 1, 0x2A); }
QByteArray MessageHelper::setDeviceMicrophoneEnableMessage(uint8_t enable) { return set8(ClassDevice, 1, 0x2A, 0x00, enable); }
QByteArray MessageHelper::getDeviceMicrophoneUIFlickModeMessage() { return get(ClassDevice, 6, 0x24); }
QByteArray MessageHelper::setDeviceMicrophoneUIFlickModeMessage(uint8_t mode) { return set8(ClassDevice, 6, 0x24, 0x02, mode); }
QByteArray MessageHelper::getDeviceMicNRLevel() { return get(ClassDevice, 1, 0x90); }

QByteArray MessageHelper::setDeviceMicNRLevel(uint8_t level, int16_t lowParam, int16_t highParam)
{
    return Record(ClassDevice, 1, 0x90, 0x04).u8(4, level).u16(5, uint16_t(lowParam)).u16(7, uint16_t(highParam)).done();
}

QByteArray MessageHelper::getDeviceMuteModeMessage() { return get(ClassDevice, 1, 0x0E); }
QByteArray MessageHelper::setDeviceMuteModeMessage(uint8_t status) { return set8(ClassDevice, 1, 0x0E, 0x04, status); }
QByteArray MessageHelper::getDeviceMuteEnableStatusMessage() { return get(ClassDevice, 1, 0x91); }
QByteArray MessageHelper::setDeviceMuteEnableStatusMessage(uint8_t status) { return set8(ClassDevice, 1, 0x91, 0x04, status); }
QByteArray MessageHelper::getHeadphoneJackModeMessage() { return get(ClassDevice, 1, 0x0F); }
QByteArray MessageHelper::setHeadphoneJackModeMessage(uint8_t mode) { return set8(ClassDevice, 1, 0x0F, 0x04, mode); }
QByteArray MessageHelper::getDeviceAudioButtonSystemMode() { return get(ClassDevice, 6, 0x51); }
QByteArray MessageHelper::setDeviceAudioButtonSystemMode(uint8_t mode) { return set8(ClassDevice, 6, 0x51, 0x04, mode); }
QByteArray MessageHelper::getDeviceHooksMode() { return get(ClassDevice, 11, 0x89); }
QByteArray MessageHelper::setDeviceHooksMode(uint8_t status) { return set8(ClassDevice, 11, 0x89, 0x04, status); }

QByteArray MessageHelper::getDeviceBrightnessMessage() { return get(ClassDevice, 6, 0x20); }
QByteArray MessageHelper::setDeviceBrightnessMessage(uint8_t value) { return set8(ClassDevice, 6, 0x20, 0x04, value); }
QByteArray MessageHelper::getDeviceAllDpiMessage() { return get(ClassDevice, 6, 0x13); }

QByteArray MessageHelper::setDeviceDpiMessage(uint8_t level, uint8_t currentLevel, uint16_t currentValue)
{
    return Record(ClassDevice, 6, 0x12, 0x04).u8(4, level).u8(5, currentLevel).u16(6, currentValue).done();
}

QByteArray MessageHelper::getDeviceReportRateMessage() { return get(ClassDevice, 6, 0x0D); }
QByteArray MessageHelper::setDeviceReportRateMessage(uint8_t level) { return set8(ClassDevice, 6, 0x0D, 0x04, level); }
QByteArray MessageHelper::getDeviceAIButtonFuncMessage() { return get(ClassDevice, 6, 0x21); }
QByteArray MessageHelper::setDeviceAIButtonFuncMessage(uint8_t index) { return set8(ClassDevice, 6, 0x21, 0x04, index); }
QByteArray MessageHelper::getDeviceSupportButtonFuncMessage() { return get(ClassDevice, 6, 0x38); }
QByteArray MessageHelper::getDeviceAllButtonFuncMessage() { return get(ClassDevice, 6, 0x31); }

QByteArray MessageHelper::getDeviceButtonFuncMessage(uint8_t keyIndex)
{
    return Record(ClassDevice, 6, 0x10, 0x01).u8(4, 0).u8(5, keyIndex).done();
}

QByteArray MessageHelper::setDeviceButtonFuncMessage(uint8_t keyIndex, uint32_t funcIndex)
{
    return Record(ClassDevice, 6, 0x10, 0x04).u8(4, 0).u8(5, keyIndex).u32(6, funcIndex).done();
}

QByteArray MessageHelper::getDeviceButtonShortcutFunctionMessage(uint8_t keyIndex, uint8_t type)
{
    return Record(ClassDevice, 6, 0x50, 0x01).u8(4, keyIndex).u8(15, type).done();
}

QByteArray MessageHelper::setDeviceButtonShortcutFunctionMessage(uint8_t keyIndex, uint8_t type, uint8_t num,
                                                                 const uint8_t* pages, const uint8_t* values,
                                                                 const uint8_t* signs)
{
    Record r(ClassDevice, 6, 0x50, 0x04);
    r.u8(4, keyIndex).u8(5, 0x01).u8(6, num).u8(15, type);
    const int items = std::min<int>(num, 4); // bytes 7-14 hold four items
    for (int i = 0; i < items; ++i) {
        r.u8(7 + 2 * i, uint8_t((signs[i] & 1) * 0x80 + (pages[i] & 0x7F)));
        r.u8(8 + 2 * i, values[i]);
    }
    return r.done();
}

QByteArray MessageHelper::getDeviceMotorStrengthMessage() { return get(ClassDevice, 6, 0x40); }
QByteArray MessageHelper::setDeviceMotorStrengthMessage(uint16_t value) { return Record(ClassDevice, 6, 0x40, 0x04).u16(4, value).done(); }
QByteArray MessageHelper::getDeviceWheelEnableStatus() { return get(ClassDevice, 1, 0x34); }
QByteArray MessageHelper::getDeviceWheelLevel() { return get(ClassDevice, 6, 0x42); }
QByteArray MessageHelper::setDeviceWheelLevel(uint8_t level) { return set8(ClassDevice, 6, 0x42, 0x00, level); }
QByteArray MessageHelper::getExpertMouseSWStatus() { return get(ClassDevice, 1, 0x10); }
QByteArray MessageHelper::setExpertMouseSWStatus(bool on) { return set8(ClassDevice, 1, 0x10, 0x00, on ? 3 : 0); }
QByteArray MessageHelper::getDeviceScreenShutdownTimeMessage() { return get(ClassDevice, 6, 0x22); }
QByteArray MessageHelper::setDeviceScreenShutdownTimeMessage(uint32_t second) { return set32(ClassDevice, 6, 0x22, 0x04, second); }
QByteArray MessageHelper::getDeviceLcdGifParamMessage() { return get(ClassDevice, 6, 0x65); }

QByteArray MessageHelper::setDeviceLcdGifParamMessage(uint8_t enable, uint8_t imageCount, uint32_t interval)
{
    return Record(ClassDevice, 6, 0x65, 0x00).u8(4, enable).u8(5, imageCount).u32(6, interval).done();
}

QByteArray MessageHelper::getDeviceLedEffectMessage() { return get(ClassDevice, 6, 0x11); }
QByteArray MessageHelper::getDeviceSupportLedEffectMessage() { return get(ClassDevice, 6, 0x39); }

QByteArray MessageHelper::setDeviceLedEffectMessage(uint8_t mode, uint8_t speed, uint8_t bright, uint8_t red,
                                                    uint8_t green, uint8_t blue)
{
    return Record(ClassDevice, 6, 0x11, 0x04).u8(5, mode).u8(6, speed).u8(7, bright).u8(9, red).u8(10, green).u8(11, blue).done();
}

QByteArray MessageHelper::getDeviceIndicatorLightAllParams() { return get(ClassDevice, 11, 0x88); }
QByteArray MessageHelper::setDeviceIndicatorLightCurrentMode(uint8_t mode)
{
    return Record(ClassDevice, 11, 0x88, 0x04).u8(4, 0x01).u8(6, mode).done();
}
QByteArray MessageHelper::setDeviceIndicatorLightAllOnModeBrightnessLevel(uint8_t level)
{
    return Record(ClassDevice, 11, 0x88, 0x04).u8(4, 0x02).u8(7, level).done();
}
QByteArray MessageHelper::setDeviceIndicatorLightWorkModeType(uint8_t ledIndex, uint8_t type) { return indicatorLight(0x04, ledIndex, 0, type); }
QByteArray MessageHelper::setDeviceIndicatorLightWorkModeTime(uint8_t ledIndex, uint8_t workTime) { return indicatorLight(0x08, ledIndex, 1, workTime); }
QByteArray MessageHelper::setDeviceIndicatorLightWorkModeBreatheLevel(uint8_t ledIndex, uint8_t level) { return indicatorLight(0x10, ledIndex, 2, level); }
QByteArray MessageHelper::setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(uint8_t ledIndex, uint8_t level) { return indicatorLight(0x20, ledIndex, 3, level); }
QByteArray MessageHelper::setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(uint8_t ledIndex, uint8_t level) { return indicatorLight(0x40, ledIndex, 4, level); }

QByteArray MessageHelper::getDeviceTurnletLedParamsMessage() { return get(ClassDevice, 1, 0x43); }
QByteArray MessageHelper::setDeviceTurnletLedParamsMessage(uint8_t currentMode, uint8_t workModeType,
                                                           uint8_t breatheSpeed, uint8_t brightness)
{
    return Record(ClassDevice, 1, 0x43, 0x04).u8(4, 0).u8(5, currentMode).u8(6, workModeType).u8(7, breatheSpeed).u8(8, brightness).done();
}
QByteArray MessageHelper::setDeviceTurnletLedCurrentModeMessage(uint8_t mode) { return Record(ClassDevice, 1, 0x43, 0x04).u8(4, 0).u8(5, mode).done(); }
QByteArray MessageHelper::setDeviceTurnletLedWorkModeTypeMessage(uint8_t type) { return Record(ClassDevice, 1, 0x43, 0x04).u8(4, 1).u8(6, type).done(); }
QByteArray MessageHelper::setDeviceTurnletLedWorkModeBreatheSpeedMessage(uint8_t speed) { return Record(ClassDevice, 1, 0x43, 0x04).u8(4, 2).u8(7, speed).done(); }
QByteArray MessageHelper::setDeviceTurnletLedBrightnessMessage(uint8_t brightness) { return Record(ClassDevice, 1, 0x43, 0x04).u8(4, 3).u8(8, brightness).done(); }
QByteArray MessageHelper::setDeviceTurnletLedHeartbeatMessage(uint8_t status) { return set8(ClassDevice, 1, 0x44, 0x00, status == 1 ? 1 : 0); }
QByteArray MessageHelper::setDeviceTorvelIndicatorLightBreatheEnable(uint8_t) { return Record().done(); }
QByteArray MessageHelper::getDeviceTorvelIndicatorLightBreatheEnable() { return Record().done(); }

QByteArray MessageHelper::getDeviceCursorFunctionDpiMessage() { return get(ClassDevice, 7, 0x09); }
QByteArray MessageHelper::setDeviceCursorFunctionDpiMessage(uint8_t dpi)
{
    return Record(ClassDevice, 7, 0x09, 0x04).u8(4, dpi).u8(5, dpi).u8(6, dpi).u8(7, dpi).done();
}
QByteArray MessageHelper::getDeviceCountdownTimeMessage() { return get(ClassDevice, 7, 0x32); }
QByteArray MessageHelper::setDeviceCountdownTimeMessage(uint32_t time) { return set32(ClassDevice, 7, 0x32, 0x04, time); }
QByteArray MessageHelper::getDeviceSupportCursorFunctionMessage() { return get(ClassDevice, 7, 0x30); }
QByteArray MessageHelper::getDeviceCursorFunctionStatusMessage() { return get(ClassDevice, 7, 0x31); }
QByteArray MessageHelper::getDeviceCurrentCursorFunctionMessage() { return Record(0x81, 7, 0x1A, 0x01).done(); }

namespace {
QByteArray cursorStatusGet(uint8_t selector) { return Record(ClassDevice, 7, 0x1B, 0x01).u8(4, selector).done(); }
QByteArray cursorStatusSet(uint8_t selector, uint8_t status) { return Record(ClassDevice, 7, 0x1B, 0x00).u8(4, selector).u8(5, status).done(); }
} // namespace

QByteArray MessageHelper::getDeviceSpotlightStatusMessage() { return cursorStatusGet(0); }
QByteArray MessageHelper::setDeviceSpotlightStatusMessage(uint8_t status) { return cursorStatusSet(0, status); }
QByteArray MessageHelper::getDeviceMagnifierGlassStatusMessage() { return cursorStatusGet(1); }
QByteArray MessageHelper::setDeviceMagnifierGlassStatusMessage(uint8_t status) { return cursorStatusSet(1, status); }
QByteArray MessageHelper::getDeviceDigitalLaserStatusMessage() { return cursorStatusGet(2); }
QByteArray MessageHelper::setDeviceDigitalLaserStatusMessage(uint8_t status) { return cursorStatusSet(2, status); }
QByteArray MessageHelper::getDevicePhysicalLaserStatusMessage() { return cursorStatusGet(4); }
QByteArray MessageHelper::setDevicePhysicalLaserStatusMessage(uint8_t status) { return cursorStatusSet(4, status); }
QByteArray MessageHelper::getDeviceAnnotationStatusMessage() { return cursorStatusGet(8); }
QByteArray MessageHelper::setDeviceAnnotationStatusMessage(uint8_t status) { return cursorStatusSet(8, status); }
QByteArray MessageHelper::getDeviceAirMouseStatusMessage() { return cursorStatusGet(9); }
QByteArray MessageHelper::setDeviceAirMouseStatusMessage(uint8_t status) { return cursorStatusSet(9, status); }

QByteArray MessageHelper::getDeviceKeyPageUpLongPressFunctionMessage() { return Record(ClassDevice, 7, 0x33, 0x01).u8(4, 1).done(); }
QByteArray MessageHelper::setDeviceKeyPageUpLongPressFunctionMessage(uint8_t status, uint16_t index)
{
    return Record(ClassDevice, 7, 0x33, 0x04).u8(4, 1).u8(5, status).u8(6, uint8_t(index)).done();
}
QByteArray MessageHelper::getDeviceKeyPageDownLongPressFunctionMessage() { return Record(ClassDevice, 7, 0x33, 0x01).u8(4, 0).done(); }
QByteArray MessageHelper::setDeviceKeyPageDownLongPressFunctionMessage(uint8_t status, uint16_t index)
{
    return Record(ClassDevice, 7, 0x33, 0x04).u8(4, 0).u8(5, status).u8(6, uint8_t(index)).done();
}
QByteArray MessageHelper::getDeviceMotorVibrationParamsMessage() { return get(ClassDevice, 7, 0x35); }
QByteArray MessageHelper::setDeviceMotorVibrationParamsMessage(uint32_t time, uint8_t intensity)
{
    return Record(ClassDevice, 7, 0x35, 0x02).u32(4, time).u8(8, intensity).done();
}

QByteArray MessageHelper::transferConnectMessage(uint8_t cls, uint32_t fileLength, const uint8_t* customCode, int customCodeLength)
{
    Record r;
    r.u8(0, cls).u8(1, 1).u32(8, fileLength).bytes(12, customCode, std::min(customCodeLength, 52));
    return r.done();
}

QByteArray MessageHelper::deviceUploadImageConnectMessage(uint32_t fileLength, uint8_t imageIndex, uint8_t imageCount)
{
    Record r;
    r.u8(0, ClassUploadImage).u8(1, 1).u32(8, fileLength).u8(17, 0x01).u8(18, imageIndex).u8(19, imageCount);
    return r.done();
}

QByteArray MessageHelper::dongleUpgradeConnectMessage(uint32_t fileLength, const uint8_t* customCode, int customCodeLength)
{
    return transferConnectMessage(ClassDongleUpgrade, fileLength, customCode, customCodeLength);
}

QByteArray MessageHelper::deviceUpgradeConnectMessage(uint32_t fileLength, const uint8_t* customCode, int customCodeLength)
{
    return transferConnectMessage(ClassDeviceUpgrade, fileLength, customCode, customCodeLength);
}

QByteArray MessageHelper::transferDataMessage(uint8_t cls, uint16_t packageNumber, uint8_t packageLength, const uint8_t* data)
{
    const uint8_t n = std::min<uint8_t>(packageLength, 59);
    Record r;
    r.u8(0, cls).u8(1, 2).u16(2, packageNumber).u8(4, n).bytes(5, data, n);
    return r.done();
}

QByteArray MessageHelper::transferReceivePackageNumMessage(uint8_t cls, uint32_t checkSum)
{
    Record r;
    r.u8(0, cls).u8(1, 3).u32(6, checkSum);
    return r.done();
}

QByteArray MessageHelper::transferEnableProgramMessage(uint8_t cls, uint16_t frameIndex, uint8_t packageSize, uint8_t enable)
{
    Record r;
    r.u8(0, cls).u8(1, 4).u16(2, frameIndex).u8(4, packageSize).u8(5, enable);
    return r.done();
}

QByteArray MessageHelper::transferCheckAllSumMessage(uint8_t cls)
{
    Record r;
    r.u8(0, cls).u8(1, 6);
    return r.done();
}

QByteArray MessageHelper::transferAllPageCompleteResultMessage(uint8_t cls, uint8_t result)
{
    Record r;
    r.u8(0, cls).u8(1, 7).u8(2, result);
    return r.done();
}

namespace {

struct KeyDetails
{
    uint8_t macCode, deviceCode, isSysCtrl, isSign;
};

// macOS virtual key code, HID usage (or modifier bit), modifier flag, left-hand modifier flag.
constexpr KeyDetails kMacKeyDetails[] = {
    // A to Z
    { 0x00, 0x04, 0, 0 }, { 0x0B, 0x05, 0, 0 }, { 0x08, 0x06, 0, 0 }, { 0x02, 0x07, 0, 0 },
    { 0x0E, 0x08, 0, 0 }, { 0x03, 0x09, 0, 0 }, { 0x05, 0x0A, 0, 0 }, { 0x04, 0x0B, 0, 0 },
    { 0x22, 0x0C, 0, 0 }, { 0x26, 0x0D, 0, 0 }, { 0x28, 0x0E, 0, 0 }, { 0x25, 0x0F, 0, 0 },
    { 0x2E, 0x10, 0, 0 }, { 0x2D, 0x11, 0, 0 }, { 0x1F, 0x12, 0, 0 }, { 0x23, 0x13, 0, 0 },
    { 0x0C, 0x14, 0, 0 }, { 0x0F, 0x15, 0, 0 }, { 0x01, 0x16, 0, 0 }, { 0x11, 0x17, 0, 0 },
    { 0x20, 0x18, 0, 0 }, { 0x09, 0x19, 0, 0 }, { 0x0D, 0x1A, 0, 0 }, { 0x07, 0x1B, 0, 0 },
    { 0x10, 0x1C, 0, 0 }, { 0x06, 0x1D, 0, 0 },
    // 0, then 1 to 9
    { 0x1D, 0x27, 0, 0 }, { 0x12, 0x1E, 0, 0 }, { 0x13, 0x1F, 0, 0 }, { 0x14, 0x20, 0, 0 },
    { 0x15, 0x21, 0, 0 }, { 0x17, 0x22, 0, 0 }, { 0x16, 0x23, 0, 0 }, { 0x1A, 0x24, 0, 0 },
    { 0x1C, 0x25, 0, 0 }, { 0x19, 0x26, 0, 0 },
    // Equal, Minus, RightBracket, LeftBracket, Quote, Semicolon, Backslash, Comma, Slash, Period, Grave
    { 0x18, 0x2E, 0, 0 }, { 0x1B, 0x2D, 0, 0 }, { 0x1E, 0x30, 0, 0 }, { 0x21, 0x2F, 0, 0 },
    { 0x27, 0x34, 0, 0 }, { 0x29, 0x33, 0, 0 }, { 0x2A, 0x31, 0, 0 }, { 0x2B, 0x36, 0, 0 },
    { 0x2C, 0x38, 0, 0 }, { 0x2F, 0x37, 0, 0 }, { 0x32, 0x35, 0, 0 },
    // Return, Tab, Space, Delete, Escape, CapsLock
    { 0x24, 0x28, 0, 0 }, { 0x30, 0x2B, 0, 0 }, { 0x31, 0x2C, 0, 0 }, { 0x33, 0x2A, 0, 0 },
    { 0x35, 0x29, 0, 0 }, { 0x39, 0x39, 0, 0 },
    // F1 to F20
    { 0x7A, 0x3A, 0, 0 }, { 0x78, 0x3B, 0, 0 }, { 0x63, 0x3C, 0, 0 }, { 0x76, 0x3D, 0, 0 },
    { 0x60, 0x3E, 0, 0 }, { 0x61, 0x3F, 0, 0 }, { 0x62, 0x40, 0, 0 }, { 0x64, 0x41, 0, 0 },
    { 0x65, 0x42, 0, 0 }, { 0x6D, 0x43, 0, 0 }, { 0x67, 0x44, 0, 0 }, { 0x6F, 0x45, 0, 0 },
    { 0x69, 0x68, 0, 0 }, { 0x6B, 0x69, 0, 0 }, { 0x71, 0x6A, 0, 0 }, { 0x6A, 0x6B, 0, 0 },
    { 0x40, 0x6C, 0, 0 }, { 0x4F, 0x6D, 0, 0 }, { 0x50, 0x6E, 0, 0 }, { 0x5A, 0x6F, 0, 0 },
    // UpArrow, DownArrow, LeftArrow, RightArrow, PageUp, PageDown, Home, End, Help, ForwardDelete
    { 0x7E, 0x52, 0, 0 }, { 0x7D, 0x51, 0, 0 }, { 0x7B, 0x50, 0, 0 }, { 0x7C, 0x4F, 0, 0 },
    { 0x74, 0x4B, 0, 0 }, { 0x79, 0x4E, 0, 0 }, { 0x73, 0x4A, 0, 0 }, { 0x77, 0x4D, 0, 0 },
    { 0x72, 0x75, 0, 0 }, { 0x75, 0x4C, 0, 0 },
    // Keypad0 to Keypad9
    { 0x52, 0x62, 0, 0 }, { 0x53, 0x59, 0, 0 }, { 0x54, 0x5A, 0, 0 }, { 0x55, 0x5B, 0, 0 },
    { 0x56, 0x5C, 0, 0 }, { 0x57, 0x5D, 0, 0 }, { 0x58, 0x5E, 0, 0 }, { 0x59, 0x5F, 0, 0 },
    { 0x5B, 0x60, 0, 0 }, { 0x5C, 0x61, 0, 0 },
    // KeypadDecimal, Multiply, Plus, Clear, Divide, Enter, Minus, Equals
    { 0x41, 0x63, 0, 0 }, { 0x43, 0x55, 0, 0 }, { 0x45, 0x57, 0, 0 }, { 0x47, 0x9C, 0, 0 },
    { 0x4B, 0x54, 0, 0 }, { 0x4C, 0x58, 0, 0 }, { 0x4E, 0x56, 0, 0 }, { 0x51, 0x67, 0, 0 },
    // Command, RightCommand, Shift, RightShift, Option, RightOption, Control, RightControl
    { 0x37, 0x08, 1, 1 }, { 0x36, 0x80, 1, 0 }, { 0x38, 0x02, 1, 1 }, { 0x3C, 0x20, 1, 0 },
    { 0x3A, 0x04, 1, 1 }, { 0x3D, 0x40, 1, 0 }, { 0x3B, 0x01, 1, 1 }, { 0x3E, 0x10, 1, 0 },
    // Function, VolumeUp, VolumeDown, Mute, ISO_Section
    { 0x3F, 0x00, 0, 0 }, { 0x48, 0x80, 0, 0 }, { 0x49, 0x81, 0, 0 }, { 0x4A, 0x7F, 0, 0 },
    { 0x0A, 0x87, 0, 0 },
};
static_assert(sizeof(kMacKeyDetails) / sizeof(kMacKeyDetails[0]) == 114);

uint32_t pack(const KeyDetails& d)
{
    return uint32_t(d.macCode) | uint32_t(d.deviceCode) << 8 | uint32_t(d.isSysCtrl) << 16 | uint32_t(d.isSign) << 24;
}

} // namespace

uint32_t VKeyCodeHelper::getDetails(uint8_t keyCode)
{
    for (const auto& d : kMacKeyDetails)
        if (d.macCode == keyCode)
            return pack(d);
    return 0;
}

uint32_t VKeyCodeHelper::getDetails(uint8_t deviceKeyCode, uint8_t isSysCtrl, uint8_t isSign)
{
    for (const auto& d : kMacKeyDetails)
        if (d.deviceCode == deviceKeyCode && d.isSysCtrl == isSysCtrl && d.isSign == isSign)
            return pack(d);
    return 0;
}

} // namespace halvex
