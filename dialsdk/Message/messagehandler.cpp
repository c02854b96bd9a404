#include "messagehandler.h"

#include "Audio/sbcdecoder.h"
#include "Utils/hlog.h"
#include "accessorysettings.h"

#include <algorithm>
#include <cstring>

namespace halvex {

namespace {

uint16_t u16(const uint8_t* m, int at) { return uint16_t(m[at] | m[at + 1] << 8); }
uint32_t u32(const uint8_t* m, int at)
{
    return uint32_t(m[at]) | uint32_t(m[at + 1]) << 8 | uint32_t(m[at + 2]) << 16 | uint32_t(m[at + 3]) << 24;
}
QByteArray bytes(const uint8_t* m, int at, int count)
{
    return QByteArray(reinterpret_cast<const char*>(m + at), std::clamp(count, 0, 64 - at));
}
QList<int> fiveLeds(const uint8_t* m, int field)
{
    QList<int> list;
    for (int led = 0; led < 4; ++led)
        list.append(m[8 + 5 * led + field]);
    return list;
}

} // namespace

MessageHandler::MessageHandler(MessageHandlerDelegate* delegate)
    : m_delegate(delegate)
{
    SBC_Init_Decoder();
}

MessageHandler::~MessageHandler() = default;

void MessageHandler::parseMessage(const QByteArray& data, uint16_t length)
{
    uint8_t m[64] = {};
    std::memcpy(m, data.constData(), size_t(std::min<int>({ int(length), 64, int(data.size()) })));
    if (!m_delegate)
        return;
    const uint8_t cls = m[0] & 0x1F;
    switch (cls) {
    case 1: handleDeviceMessage(length, m); break;
    case 6: handleUsbMessage(length, m); break;
    case 11: handleNoticeMessage(length, m); break;
    case 12:
    case 13:
    case 14: handleAudioMessage(cls, m); break;
    case 21:
    case 30:
    case 31: handleTransferMessage(cls, length, m); break;
    default: break;
    }
}

void MessageHandler::handleDeviceMessage(uint16_t, const uint8_t* m)
{
    if (!(m[3] & 0x10))
        return;
    const int64_t access = m[3] & 0x01;
    const uint8_t group = m[1] & 0x0F;
    const uint8_t command = m[2];
    auto* d = m_delegate;
    if (group == 1) {
        switch (command) {
        case 0x02:
            if (u16(m, 4) == 0xFFFF)
                return;
            d->onMessageDeviceBattery(access, u16(m, 6), u16(m, 4), m[10], (m[11] >> 3) & 1, m[11] & 3, (m[11] >> 2) & 1);
            return;
        case 0x0A:
        case 0x0B: {
            // A half carries at most 10 bytes (6-15), whatever its length byte says.
            const uint8_t length = m[4] == 0xFF ? 0 : std::min<uint8_t>(m[4], 10);
            if (command == 0x0A)
                d->onMessageDeviceUUID(access, m[5], bytes(m, 6, length), length);
            else
                d->onMessageDeviceSN(access, m[5], bytes(m, 6, length), length);
            return;
        }
        case 0x0C: d->onMessageDeviceReboot(access); return;
        case 0x0D: d->onMessageDeviceStandbyStatus(access, m[4]); return;
        case 0x0E: d->onMessageDeviceMuteMode(access, m[4]); return;
        case 0x0F: d->onMessageHeadphoneJackMode(access, m[4]); return;
        case 0x10: d->onMessageExpertMouseSWStatus(access, m[4] ? 1 : 0); return;
        case 0x2A: d->onMessageDeviceMicrophoneEnable(access, m[4]); return;
        case 0x2C: d->onMessageDeviceStandbyTime(access, u32(m, 4)); return;
        case 0x34: d->onMessageDeviceWheelEnableStatus(access, m[15] & 0x0F); return;
        case 0x41: d->onMessageDeviceHardwareVersion(access, m[4]); return;
        case 0x42: d->onMessageDeviceSleepTime(access, u32(m, 4)); return;
        case 0x43:
            if (access == 1) {
                d->onMessageDeviceTurnletLedParams(1, m[5], m[6], m[7], m[8]);
            } else {
                switch (m[4]) {
                case 0: d->onMessageDeviceTurnletLedCurrentMode(0, m[5]); break;
                case 1: d->onMessageDeviceTurnletLedWorkModeType(0, m[6]); break;
                case 2: d->onMessageDeviceTurnletLedWorkModeBreatheSpeed(0, m[7]); break;
                case 3: d->onMessageDeviceTurnletLedBrightness(0, m[8]); break;
                default: break;
                }
            }
            return;
        case 0x90: d->onMessageDeviceMicNRLevel(access, m[4], int16_t(u16(m, 5)), int16_t(u16(m, 7))); return;
        case 0x91: d->onMessageDeviceMuteEnableStatus(access, m[4]); return;
        case 0xFA: d->onMessageDeviceMacAddress(access, bytes(m, 4, 6), 6); return;
        default: return;
        }
    }
    if (group == 4) {
        if (command == 0x04)
            d->onMessageDeviceVersion(access, bytes(m, 4, 15), 15);
        else if (command == 0x0B)
            d->onMessageDeviceFlashId(access, bytes(m, 4, 16), 16);
        return;
    }
    if (group == 6) {
        switch (command) {
        case 0x0D: d->onMessageDeviceReportRate(access, m[4]); return;
        case 0x10: {
            uint32_t value = u32(m, 6);
            if (m[4])
                value &= 0x1FFFFFFF;
            d->onMessageDeviceButtonFunc(access, m[4], m[5], value);
            return;
        }
        case 0x11: d->onMessageDeviceLedEffect(access, m[5], m[6], m[7], m[9], m[10], m[11]); return;
        case 0x12: d->onMessageDeviceDpi(access, m[4], m[5], u16(m, 6)); return;
        case 0x13: {
            m_maxLevel = m[4];
            QList<int> values;
            for (int i = 0; i < std::min<int>(m[4], 5); ++i)
                values.append(u16(m, 6 + 2 * i));
            d->onMessageDeviceAllDpi(access, m[4], m[5], values);
            return;
        }
        case 0x14: {
            const int count = std::min(m[5] >> 4, 4);
            for (int k = 0; k < count; ++k) {
                const uint8_t* e = m + 6 + 6 * k;
                uint32_t value = u32(e, 2);
                if (e[0])
                    value &= 0x1FFFFFFF;
                if (e[1] == 3 || e[1] == 5)
                    d->onMessageDeviceButtonFunc(access, e[0], e[1], value);
            }
            return;
        }
        case 0x20: d->onMessageDeviceBrightness(access, m[4]); return;
        case 0x21: d->onMessageDeviceAIButtonFunc(access, m[4]); return;
        case 0x22: d->onMessageDeviceScreenShutdownTime(access, u32(m, 4)); return;
        case 0x24: d->onMessageDeviceMicrophoneUIFlickMode(access, m[4]); return;
        case 0x37: d->onMessageDeviceSupportMicrophone(access, m[4]); return;
        case 0x38: d->onMessageDeviceSupportButtonFunc(access, m[4]); return;
        case 0x39: d->onMessageDeviceSupportLedEffect(access, m[4]); return;
        case 0x40: d->onMessageDeviceMotorStrength(access, m[4]); return;
        case 0x42: d->onMessageDeviceWheelLevel(access, m[4]); return;
        case 0x50: {
            const uint8_t num = std::min<uint8_t>(m[6], 4);
            QList<int> values, pages, signs;
            for (int i = 0; i < num; ++i) {
                values.append(m[8 + 2 * i]);
                pages.append(m[7 + 2 * i] & 0x7F);
                signs.append(m[7 + 2 * i] >> 7);
            }
            d->onMessageDeviceShortcutFunction(access, m[4], m[15], num, values, pages, signs);
            return;
        }
        case 0x65: d->onMessageDeviceLcdGifParam(access, m[4], m[5], u32(m, 6)); return;
        default: return;
        }
    }
    if (group == 7) {
        switch (command) {
        case 0x09: d->onMessageDeviceCursorFunctionDpi(access, m[4]); return;
        case 0x1A: d->onMessageDeviceCurrentCursorFunction(access, m[4]); return;
        case 0x1B:
            switch (m[4]) {
            case 0: d->onMessageDeviceSpotlightStatus(access, m[5]); break;
            case 1: d->onMessageDeviceMagnifierGlassStatus(access, m[5]); break;
            case 2: d->onMessageDeviceDigitalLaserStatus(access, m[5]); break;
            case 4: d->onMessageDevicePhysicalLaserStatus(access, m[5]); break;
            case 8: d->onMessageDeviceAnnotationStatus(access, m[5]); break;
            case 9: d->onMessageDeviceAirMouseStatus(access, m[5]); break;
            default: break;
            }
            return;
        case 0x30:
        case 0x31: {
            const uint8_t b = m[4];
            auto bit = [b](int i) { return uint8_t((b >> i) & 1); };
            if (command == 0x30)
                d->onMessageDeviceSupportCursorFunction(access, bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), bit(7));
            else
                d->onMessageDeviceCursorFunctionStatus(access, bit(0), bit(1), bit(2), bit(3), bit(4), bit(5), bit(6), bit(7));
            return;
        }
        case 0x32: d->onMessageDeviceCountdownTime(access, u16(m, 4)); return;
        case 0x33:
            if (m[4] == 1)
                d->onMessageDeviceKeyPageUpFunction(access, m[5], m[6]);
            else if (m[4] == 0)
                d->onMessageDeviceKeyPageDownFunction(access, m[5], m[6]);
            return;
        case 0x35: d->onMessageDeviceMotorVibrationParams(access, u32(m, 4), m[8]); return;
        default: return;
        }
    }
    if (group == 11) {
        if (command == 0x89) {
            d->onMessageDeviceHooksMode(access, m[4]);
            return;
        }
        if (command != 0x88)
            return;
        if (access == 1) {
            d->onMessageDeviceIndicatorLightAllParams(1, m[6], m[7], fiveLeds(m, 0), fiveLeds(m, 1), fiveLeds(m, 2),
                                                      fiveLeds(m, 3), fiveLeds(m, 4));
            return;
        }
        const uint8_t mask = m[4];
        if (mask & 0x01)
            d->onMessageDeviceIndicatorLightCurrentMode(0, m[6]);
        if (mask & 0x02)
            d->onMessageDeviceIndicatorLightAllOnModeBrightnessLevel(0, m[7]);
        const uint8_t led = m[5];
        if (led > 3)
            return;
        const uint8_t* f = m + 8 + 5 * led;
        if (mask & 0x04)
            d->onMessageDeviceIndicatorLightWorkModeType(0, led, f[0]);
        if (mask & 0x08)
            d->onMessageDeviceIndicatorLightWorkModeTime(0, led, f[1]);
        if (mask & 0x10)
            d->onMessageDeviceIndicatorLIghtWorkModeBreatheLevel(0, led, f[2]);
        if (mask & 0x20)
            d->onMessageDeviceIndicatorLIghtWorkModeBreatheBrightnessLevel(0, led, f[3]);
        if (mask & 0x40)
            d->onMessageDeviceIndicatorLIghtWorkModeAlwaysOnBrightnessLevel(0, led, f[4]);
    }
}

void MessageHandler::handleUsbMessage(uint16_t, const uint8_t* m)
{
    if (!(m[3] & 0x10))
        return;
    const int64_t access = m[3] & 0x01;
    const uint8_t group = m[1] & 0x0F;
    const uint8_t command = m[2];
    auto* d = m_delegate;
    if (group == 1 && command == 0x26) {
        d->onMessageDongleReboot(access);
    } else if (group == 2 && command == 0x03) {
        d->onMessageDongleVersion(access, bytes(m, 4, 15), 15);
    } else if (group == 2 && command == 0x05) {
        if (m[4] >= 16) {
            HLOGI(QStringLiteral("Device Auth invalid index:%1").arg(m[4]));
            return;
        }
        d->onMessageDongleAuth(access, u32(m, 5) ^ AccessorySettings::kAuthTable[m[4]]);
    } else if (group == 2 && command == 0x0B) {
        d->onMessageDongleFlashId(access, bytes(m, 4, 16), 16);
    } else if (group == 2 && command == 0x81) {
        const uint8_t length = std::min<uint8_t>(m[4], 54); // bytes 8-61
        d->onMessageDongleSN(access, bytes(m, 8, length), length);
    } else if (group == 3 && command == 0x0A) {
        d->onMessageDeviceActive(access, m[4]);
    } else if (group == 8 && command == 0x02) {
        d->onMessageDeviceCharging(access, m[4]);
    }
}

void MessageHandler::handleNoticeMessage(uint16_t, const uint8_t* m)
{
    auto* d = m_delegate;
    switch (m[1]) {
    case 0x0B: d->onMessageDeviceActive(2, m[2] & 1); break;
    case 0x0D: d->onMessageDeviceStandbyStatus(2, m[2]); break;
    case 0x0E: d->onMessageDeviceWheelEnableStatus(2, m[13] & 0x0F); break;
    case 0x10: d->onMessageDeviceKeyEvent(2, m[2], m[3], m[4]); break;
    case 0x12: d->onMessageDeviceMouseEvent(2, uint8_t(m[2] & 0x0F), int16_t(u16(m, 3)), int16_t(u16(m, 5))); break;
    case 0x13:
        if (m[3])
            d->onMessageDeviceOpenCursorFunction(2, m[2]);
        else
            d->onMessageDeviceCloseCursorFunction(2);
        break;
    case 0x14: d->onMessageDeviceCurrentCursorFunction(2, m[2]); break;
    case 0x16: d->onMessageDeviceAnnotationLineationActive(2, m[2]); break;
    case 0x17: d->onMessageDeviceAnnotationLineationClear(2, m[2]); break;
    case 0x18: d->onMessageDeviceReportRate(2, m[2]); break;
    case 0x1B: d->onMessageDeviceCursorFunctionParamsChanged(2, m[4], m[2], m[3]); break;
    case 0x1E: {
        QList<int> events;
        for (int i = 2; i <= 9; ++i)
            if (m[i])
                events.append(int8_t(m[i]));
        d->onMessageDeviceWheelEvent(2, events);
        break;
    }
    case 0x3C: {
        const uint16_t button = u16(m, 2);
        d->onMessageDeviceMouseEvent(2, button, uint8_t(button ? 1 : 0), u16(m, 4), u16(m, 6), m[8], m[9]);
        break;
    }
    case 0x6F: d->onMessageDeviceCharging(2, (m[4] >> 3) & 1); break;
    case 0x78:
        if (m[2] == 1)
            d->onMessageDeviceDpi(2, m_maxLevel, m[3], u16(m, 4));
        break;
    case 0x7B:
        d->onMessageDeviceBattery(2, m[5], u16(m, 2), (m[4] >> 3) & 1, (m[4] >> 4) & 1, m[4] & 3, (m[4] >> 2) & 1);
        break;
    case 0x83: d->onMessageDeviceMicNRLevel(2, m[2], int16_t(u16(m, 3)), int16_t(u16(m, 5))); break;
    case 0xF0: d->onMessageDevicePowerOn(2); break;
    default: break;
    }
}

void MessageHandler::handleAudioMessage(uint8_t cls, const uint8_t* m)
{
    const uint8_t frame = m[1] & 0x3F;
    const uint8_t packet = m[1] >> 6;
    const char* name = cls == 14 ? "handleUsbAudioMessage" : cls == 12 ? "handleBleShortAudioMessage" : "handleBleLongAudioMessage";
    HLOGI(QStringLiteral("%1 frame:%2 packet:%3").arg(QLatin1String(name)).arg(frame).arg(packet));
    if (cls == 13) {
        m_audioBuffer = QByteArray(reinterpret_cast<const char*>(m + 2), 30);
        m_audioClass = cls;
    } else {
        if (m[1] & 0x80)
            return;
        const int packetSize = cls == 14 ? 32 : 18;
        const int frameSize = 2 * packetSize;
        // A buffer of another class (another size) is never written into: it starts its own frame.
        if (frame != m_audioFrame || m_audioClass != cls || m_audioBuffer.size() != frameSize) {
            m_audioFrame = frame;
            m_audioClass = cls;
            m_audioBuffer = QByteArray(frameSize, '\0');
        }
        std::memcpy(m_audioBuffer.data() + packet * packetSize, m + 2, size_t(packetSize));
        if (packet == 0)
            return;
    }
    uint8_t out[256] = {};
    int outSize = sizeof(out);
    const int result = SBC_Decode(reinterpret_cast<const uint8_t*>(m_audioBuffer.constData()),
                                  int(m_audioBuffer.size()), out, &outSize);
    HLOGI(QStringLiteral("decode:%1 size:%2").arg(result).arg(outSize));
    if (result > 0)
        m_delegate->onMessageDeviceAudio(2, QByteArray(reinterpret_cast<const char*>(out), outSize));
}

void MessageHandler::handleTransferMessage(uint8_t cls, uint16_t length, const uint8_t* m)
{
    auto* d = m_delegate;
    const uint8_t step = m[1];
    switch (step) {
    case 1:
        if (cls == 21) {
            HLOGI(QStringLiteral("connect result:%1").arg(m[16]));
            d->onMessageDeviceUploadImageConnected(m[18]);
        } else if (cls == 30) {
            d->onMessageDongleUpgradeConnected();
        } else {
            HLOGI(QStringLiteral("connect result:%1").arg(m[16]));
            d->onMessageDeviceUpgradeConnected();
        }
        return;
    case 3: {
        const QByteArray received = bytes(m, 2, 62);
        const uint32_t checkSum = length > 20 ? u32(m, 6) : u32(m, 12);
        if (cls == 21)
            d->onMessageDeviceUploadImageReceivePackageNum(received, checkSum);
        else if (cls == 30)
            d->onMessageDongleUpgradeReceivePackageNum(received, checkSum);
        else
            d->onMessageDeviceUpgradeReceivePackageNum(received, checkSum);
        return;
    }
    case 5:
        if (cls == 21)
            d->onMessageDeviceUploadImageProgramComplete(m[2], m[3], u16(m, 4));
        else if (cls == 30)
            d->onMessageDongleUpgradeProgramComplete(m[2], m[3], u16(m, 4));
        else
            d->onMessageDeviceUpgradeProgramComplete(m[2], m[3], u16(m, 4));
        return;
    case 6:
        if (cls == 21)
            d->onMessageDeviceUploadImageCheckAllSum(u32(m, 2));
        else if (cls == 30)
            d->onMessageDongleUpgradeCheckAllSum(u32(m, 2));
        else
            d->onMessageDeviceUpgradeCheckAllSum(u32(m, 2));
        return;
    case 8:
        if (cls == 21)
            d->onMessageDeviceUploadImageResult(m[2]);
        else if (cls == 30)
            d->onMessageDongleUpgradeResult(m[2]);
        else
            d->onMessageDeviceUpgradeResult(m[2]);
        return;
    default: return;
    }
}

} // namespace halvex
