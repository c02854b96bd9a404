// Answers to requests: the gates that acknowledge the waiting request, and the records.
#include "halvexdevice.h"

#include "Message/messagehelper.h"
#include "Utils/hlog.h"

#include <QStringDecoder>

namespace halvex {

namespace {

QVariantMap rec(const char* type, int64_t access)
{
    return { { QStringLiteral("type"), QString::fromLatin1(type) }, { QStringLiteral("access"), qlonglong(access) } };
}

QString hex(const QByteArray& bytes, const char* separator)
{
    QStringList parts;
    for (char c : bytes)
        parts << QStringLiteral("%1").arg(uint8_t(c), 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1String(separator));
}

QVariantMap versionRecord(const char* type, int64_t access, const QByteArray& v)
{
    const auto b = [&](int i) { return i < v.size() ? uint8_t(v[i]) : 0; };
    QVariantMap r = rec(type, access);
    QString version = QStringLiteral("%1.%2.%3").arg(b(6)).arg(b(7)).arg(b(8));
    if (b(14))
        version += QStringLiteral(".%1").arg(b(14));
    r[QStringLiteral("version")] = version;
    r[QStringLiteral("customCode")] = hex(v.left(3), "");
    return r;
}

// UTF-8 first, then ASCII (bytes below 0x80); none when neither reads the bytes.
std::optional<QString> decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    for (char c : bytes)
        if (uint8_t(c) >= 0x80)
            return std::nullopt;
    return QString::fromLatin1(bytes);
}

} // namespace

bool HalvexDevice::acknowledge(int64_t access, int readType, int writeType)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int64_t t = currentType();
    if (t < 0 || !((access == 1 && t == readType) || (access == 0 && t == writeType)))
        return false;
    removeCurrentMessageLocked();
    return true;
}

void HalvexDevice::standardGate(int64_t access, int readType, int writeType, QVariantMap record)
{
    if (acknowledge(access, readType, writeType) || access == 2)
        callDeviceMessage(record);
}

void HalvexDevice::answerOnlyGate(int64_t access, int readType, int writeType, QVariantMap record)
{
    if (acknowledge(access, readType, writeType))
        callDeviceMessage(record);
}

void HalvexDevice::passThroughGate(std::initializer_list<int> types, const char* logText, QVariantMap record)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const int64_t t = currentType();
        for (int type : types)
            if (t == type) {
                removeCurrentMessageLocked();
                break;
            }
    }
    HLOGI(QString::fromLatin1(logText));
    callDeviceMessage(record);
}

void HalvexDevice::onMessageDongleVersion(int64_t access, const QByteArray& data, uint8_t)
{
    standardGate(access, 2, -1, versionRecord("dongleVersion", access, data));
}

void HalvexDevice::onMessageDeviceVersion(int64_t access, const QByteArray& data, uint8_t)
{
    standardGate(access, 7, -1, versionRecord("deviceVersion", access, data));
}

void HalvexDevice::onMessageDongleFlashId(int64_t access, const QByteArray& data, uint8_t length)
{
    QVariantMap r = rec("dongleFlashId", access);
    r[QStringLiteral("flashId")] = hex(data.left(length), "");
    standardGate(access, 3, -1, r);
}

void HalvexDevice::onMessageDeviceFlashId(int64_t access, const QByteArray& data, uint8_t length)
{
    QVariantMap r = rec("deviceFlashId", access);
    r[QStringLiteral("flashId")] = hex(data.left(length), "");
    standardGate(access, 9, -1, r);
}

void HalvexDevice::onMessageDeviceHardwareVersion(int64_t access, uint8_t version)
{
    QVariantMap r = rec("deviceHardwareVersion", access);
    r[QStringLiteral("version")] = version;
    standardGate(access, 8, -1, r);
}

void HalvexDevice::onMessageDeviceMacAddress(int64_t access, const QByteArray& data, uint8_t length)
{
    QVariantMap r = rec("deviceMacAddress", access);
    r[QStringLiteral("macAddress")] = hex(data.left(length), ":");
    standardGate(access, 16, -1, r);
}

void HalvexDevice::onMessageDongleSN(int64_t access, const QByteArray& data, uint8_t length)
{
    QByteArray copy;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const int64_t expected = access == 0 ? 11 : access == 1 ? 10 : -2;
        if (currentType() < 0 || currentType() != expected)
            return;
        removeCurrentMessageLocked();
        copy = data.left(length);
    }
    const std::optional<QString> text = copy.isEmpty() ? std::nullopt : decodeText(copy);
    if (!text) {
        HLOGE(QStringLiteral("Failed to convert dongle serial number to string"));
        return;
    }
    QVariantMap r = rec("dongleSN", access);
    r[QStringLiteral("code")] = text->left(length);
    r[QStringLiteral("length")] = length;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceSN(int64_t access, uint8_t offset, const QByteArray& data, uint8_t length)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_currentMessage)
            return;
        if (access == 1) {
            if (currentType() != 12)
                return;
            if (offset == 0) {
                m_serialNumberData1 = data;
                m_serialNumberData1Length = length;
                HLOGI(QStringLiteral("onMessageDeviceSN read - offset %1, length %2, sn1:%3").arg(0).arg(length).arg(hexString(data)));
                return;
            }
            if (offset != 1)
                return;
            removeCurrentMessageLocked();
            m_serialNumberData2 = data;
            m_serialNumberData2Length = length;
            HLOGI(QStringLiteral("onMessageDeviceSN read - offset %1, length %2, sn2:%3").arg(1).arg(length).arg(hexString(data)));
        } else if (access == 0) {
            if (currentType() != 13 || m_currentMessage->params.toInt() != offset || offset > 1)
                return;
            removeCurrentMessageLocked();
            if (offset == 0) {
                m_serialNumberData1 = data;
                m_serialNumberData1Length = length;
                return;
            }
            m_serialNumberData2 = data;
            m_serialNumberData2Length = length;
        } else {
            return;
        }
    }
    joinSerial(access);
}

void HalvexDevice::joinSerial(int64_t access)
{
    if (!m_serialNumberData1 || !m_serialNumberData2)
        return;
    const QByteArray joined = *m_serialNumberData1 + *m_serialNumberData2;
    const int length = m_serialNumberData1Length + m_serialNumberData2Length;
    m_serialNumberData1.reset();
    m_serialNumberData2.reset();
    m_serialNumberData1Length = m_serialNumberData2Length = 0;
    const std::optional<QString> text = joined.isEmpty() ? std::nullopt : decodeText(joined);
    if (!text) {
        HLOGE(QStringLiteral("Failed to convert serial number to string"));
        return;
    }
    QVariantMap r = rec("deviceSN", access);
    r[QStringLiteral("code")] = text->left(length);
    r[QStringLiteral("length")] = length;
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceUUID(int64_t access, uint8_t offset, const QByteArray& data, uint8_t)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_currentMessage || offset > 1)
            return;
        if (access == 1) {
            if (currentType() != 14)
                return;
        } else if (access == 0) {
            if (currentType() != 15 || m_currentMessage->params.toInt() != offset)
                return;
        } else {
            return;
        }
        if (offset == 0) {
            if (access == 0)
                removeCurrentMessageLocked();
            m_uuidData1 = data;
            return;
        }
        removeCurrentMessageLocked();
        m_uuidData2 = data;
    }
    joinUuid(access);
}

void HalvexDevice::joinUuid(int64_t access)
{
    if (!m_uuidData1 || !m_uuidData2)
        return;
    QByteArray joined = *m_uuidData1 + *m_uuidData2;
    m_uuidData1.reset();
    m_uuidData2.reset();
    const int zero = int(joined.indexOf('\0'));
    if (zero >= 0)
        joined.truncate(zero);
    QVariantMap r = rec("deviceUUID", access);
    r[QStringLiteral("code")] = QString::fromUtf8(joined);
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDongleReboot(int64_t access)
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (currentType() == 416)
            removeCurrentMessageLocked();
    }
    callDeviceMessage(rec("dongleReboot", access));
}

void HalvexDevice::onMessageDeviceReboot(int64_t access)
{
    HLOGI(QStringLiteral("onMessageDeviceReboot"));
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (currentType() == 426)
            removeCurrentMessageLocked();
    }
    callDeviceMessage(rec("deviceReboot", access));
}

void HalvexDevice::onMessageDeviceButtonFunc(int64_t access, uint8_t macroCfg, uint8_t keyIndex, uint32_t value)
{
    int64_t acknowledged = -1;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const int64_t t = currentType();
        if ((access == 1 && (t == 26 || t == 28)) || (access == 0 && (t == 27 || t == 29))) {
            removeCurrentMessageLocked();
            acknowledged = t;
        }
    }
    if (acknowledged == 28 || acknowledged == 29) {
        QVariantMap r = access == 1 ? rec("deviceButtonParam", 1) : rec("deviceButtonFixedFunction", 0);
        if (access == 1)
            r[QStringLiteral("paramType")] = macroCfg;
        r[QStringLiteral("index")] = keyIndex;
        r[QStringLiteral("value")] = int32_t(value);
        callDeviceMessage(r);
        return;
    }
    if (acknowledged >= 0 || access == 2) {
        QVariantMap r = rec("deviceButtonFunction", access);
        r[QStringLiteral("index")] = keyIndex;
        r[QStringLiteral("function")] = int32_t(value);
        callDeviceMessage(r);
    }
}

void HalvexDevice::onMessageDeviceShortcutFunction(int64_t access, uint8_t index, uint8_t type, uint8_t num,
                                                   const QList<int>& values, const QList<int>& pages, const QList<int>& signs)
{
    int form = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        const int64_t t = currentType();
        if (access == 1 && (t == 77 || t == 79 || t == 81))
            form = int(t - 77) / 2 + 1;
        else if (access == 0 && (t == 78 || t == 80 || t == 82))
            form = int(t - 78) / 2 + 1;
        if (!form)
            return;
        removeCurrentMessageLocked();
    }
    if (!m_delegate)
        return;
    QStringList items;
    for (int i = 0; i < num && i < values.size(); ++i) {
        const int value = values[i], page = pages[i], sign = signs[i];
        if (form == 1) {
            const uint32_t entry = VKeyCodeHelper::getDetails(uint8_t(value), page == 3 ? 1 : 0, uint8_t(sign));
            items << (entry ? QStringLiteral("%1").arg(entry & 0xFF, 2, 16, QLatin1Char('0')).toUpper() : QStringLiteral("FFFFFF"));
        } else if (page == 7) {
            items << QStringLiteral("%1").arg(value + 256, 3, 16, QLatin1Char('0')).toUpper();
        } else if (page == 3) {
            QString text;
            for (int bit = 0; bit < 8; ++bit)
                if (value == (1 << bit))
                    text = QStringLiteral("E%1").arg(bit);
            items << text;
        } else {
            items << QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
        }
    }
    const char* names[] = { "deviceButtonShortcutFunction", "deviceButtonShortcutFunction2", "deviceButtonShortcutFunction3" };
    QVariantMap r = rec(names[form - 1], access);
    r[QStringLiteral("index")] = index;
    if (form == 3)
        r[QStringLiteral("eventType")] = type;
    r[QStringLiteral("content")] = items.join(QLatin1Char('|'));
    callDeviceMessage(r);
}

void HalvexDevice::onMessageDeviceIndicatorLightAllParams(int64_t access, uint8_t currentMode, uint8_t allOn,
                                                          const QList<int>& types, const QList<int>& times,
                                                          const QList<int>& breatheLevels, const QList<int>& breatheBrightness,
                                                          const QList<int>& alwaysOn)
{
    QVariantMap r = rec("deviceIndicatorLightAllParams", access);
    r[QStringLiteral("currentMode")] = currentMode;
    r[QStringLiteral("allOnModeBrightnessLevel")] = allOn;
    QVariantList datas;
    for (int i = 0; i < 4; ++i) {
        datas << QVariantMap { { QStringLiteral("index"), i },
                               { QStringLiteral("workType"), types.value(i) },
                               { QStringLiteral("workTime"), times.value(i) },
                               { QStringLiteral("breatheLevel"), breatheLevels.value(i) },
                               { QStringLiteral("breatheBrightnessLevel"), breatheBrightness.value(i) },
                               { QStringLiteral("alwaysOnBrightnessLevel"), alwaysOn.value(i) } };
    }
    r[QStringLiteral("workModeDatas")] = datas;
    passThroughGate({ 87 }, "onMessageDeviceIndicatorLightAllParams", r);
}

void HalvexDevice::onMessageExpertMouseSWStatus(int64_t access, uint8_t status)
{
    const bool ack = acknowledge(access, 72, 73);
    if (ack || m_isSwStatusChanged) {
        QVariantMap r = rec("deviceExpertMouseSWStatus", access);
        r[QStringLiteral("status")] = status;
        callDeviceMessage(r);
        m_isSwStatusChanged = false;
    }
}

#define STANDARD1(handler, T, name, readType, writeType, key)                  \
    void HalvexDevice::handler(int64_t access, T value)                          \
    {                                                                            \
        QVariantMap r = rec(name, access);                                       \
        r[QStringLiteral(key)] = value;                                          \
        standardGate(access, readType, writeType, r);                            \
    }
#define ANSWERONLY1(handler, T, name, readType, writeType, key)                \
    void HalvexDevice::handler(int64_t access, T value)                          \
    {                                                                            \
        QVariantMap r = rec(name, access);                                       \
        r[QStringLiteral(key)] = value;                                          \
        answerOnlyGate(access, readType, writeType, r);                          \
    }
#define PASS1(handler, name, type, key)                                        \
    void HalvexDevice::handler(int64_t access, uint8_t value)                    \
    {                                                                            \
        QVariantMap r = rec(name, access);                                       \
        r[QStringLiteral(key)] = value;                                          \
        passThroughGate({ type }, #handler, r);                                  \
    }
#define PASSLED(handler, logText, name, type, key)                             \
    void HalvexDevice::handler(int64_t access, uint8_t ledIndex, uint8_t value)  \
    {                                                                            \
        QVariantMap r = rec(name, access);                                       \
        r[QStringLiteral("ledIndex")] = ledIndex;                                \
        r[QStringLiteral(key)] = value;                                          \
        passThroughGate({ type }, logText, r);                                   \
    }

STANDARD1(onMessageDeviceBrightness, uint8_t, "deviceBrightness", 19, 20, "value")
STANDARD1(onMessageDeviceAIButtonFunc, uint8_t, "deviceAIButtonFunc", 23, 24, "index")
STANDARD1(onMessageDeviceSupportButtonFunc, uint8_t, "deviceSupportButtonFunc", 25, -1, "status")
STANDARD1(onMessageDeviceScreenShutdownTime, uint32_t, "deviceScreenShutdownTime", 30, 31, "second")
STANDARD1(onMessageDeviceReportRate, uint8_t, "deviceReportRate", 32, 33, "level")
STANDARD1(onMessageDeviceSupportLedEffect, uint8_t, "deviceSupportLedEffect", 35, -1, "status")
STANDARD1(onMessageDeviceSupportMicrophone, uint8_t, "deviceSupportMicrophone", 38, -1, "status")
STANDARD1(onMessageDeviceMicrophoneEnable, uint8_t, "deviceMicrophoneEnable", 39, 40, "enable")
STANDARD1(onMessageDeviceMicrophoneUIFlickMode, uint8_t, "deviceMicrophoneUIFlickMode", 41, 42, "mode")
STANDARD1(onMessageDeviceStandbyTime, uint32_t, "deviceStandbyTime", 43, 44, "time")
STANDARD1(onMessageDeviceSleepTime, uint32_t, "deviceSleepTime", 45, 46, "time")
STANDARD1(onMessageDeviceCursorFunctionDpi, uint16_t, "deviceCursorFunctionDpi", 47, 48, "dpi")
STANDARD1(onMessageDeviceCountdownTime, uint16_t, "deviceCountdownTime", 49, 50, "time")
STANDARD1(onMessageDeviceCurrentCursorFunction, uint8_t, "deviceCurrentCursorFunction", 53, -1, "mode")
STANDARD1(onMessageDeviceSpotlightStatus, uint8_t, "deviceSpotlightStatus", 54, 55, "status")
STANDARD1(onMessageDeviceMagnifierGlassStatus, uint8_t, "deviceMagnifierGlassStatus", 56, 57, "status")
STANDARD1(onMessageDeviceDigitalLaserStatus, uint8_t, "deviceDigitalLaserStatus", 58, 59, "status")
STANDARD1(onMessageDevicePhysicalLaserStatus, uint8_t, "devicePhysicalLaserStatus", 60, 61, "status")
STANDARD1(onMessageDeviceAnnotationStatus, uint8_t, "deviceAnnotationStatus", 62, 63, "status")
STANDARD1(onMessageDeviceAirMouseStatus, uint8_t, "deviceAirMouseStatus", 64, 65, "status")
ANSWERONLY1(onMessageDeviceWheelLevel, uint8_t, "deviceWheelLevel", 75, 76, "level")
ANSWERONLY1(onMessageDeviceMotorStrength, uint16_t, "deviceMotorStrength", 83, 84, "value")
ANSWERONLY1(onMessageDeviceHooksMode, uint8_t, "deviceHooksMode", 108, 109, "status")
ANSWERONLY1(onMessageDeviceMuteMode, uint8_t, "deviceMuteMode", 110, 111, "mode")
ANSWERONLY1(onMessageDeviceMuteEnableStatus, uint8_t, "deviceMuteEnableStatus", 112, 113, "status")
ANSWERONLY1(onMessageHeadphoneJackMode, uint8_t, "headphoneJackMode", 114, 115, "mode")
PASS1(onMessageDeviceIndicatorLightCurrentMode, "deviceIndicatorLightCurrentMode", 88, "mode")
PASS1(onMessageDeviceIndicatorLightAllOnModeBrightnessLevel, "deviceIndicatorLightAllOnModeBrightnessLevel", 89, "level")
PASS1(onMessageDeviceTurnletLedCurrentMode, "deviceTurnletLedCurrentMode", 99, "mode")
PASS1(onMessageDeviceTurnletLedWorkModeType, "deviceTurnletLedWorkModeType", 100, "modeType")
PASS1(onMessageDeviceTurnletLedWorkModeBreatheSpeed, "deviceTurnletLedWorkModeBreatheSpeed", 101, "speed")
PASS1(onMessageDeviceTurnletLedBrightness, "deviceTurnletLedBrightness", 102, "brightness")
PASSLED(onMessageDeviceIndicatorLightWorkModeType, "onMessageDeviceIndicatorLightWorkModeType", "deviceIndicatorLightWorkModeType", 90, "workType")
PASSLED(onMessageDeviceIndicatorLightWorkModeTime, "onMessageDeviceIndicatorLightWorkModeTime", "deviceIndicatorLightWorkModeTime", 91, "workTime")
PASSLED(onMessageDeviceIndicatorLIghtWorkModeBreatheLevel, "onMessageDeviceIndicatorLightWorkModeBreatheLevel", "deviceIndicatorLightWorkModeBreatheLevel", 92, "level")
PASSLED(onMessageDeviceIndicatorLIghtWorkModeBreatheBrightnessLevel, "onMessageDeviceIndicatorLightWorkModeBreatheBrightnessLevel", "deviceIndicatorLightWorkModeBreatheBrightnessLevel", 93, "level")
PASSLED(onMessageDeviceIndicatorLIghtWorkModeAlwaysOnBrightnessLevel, "onMessageDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel", "deviceIndicatorLightWorkModeAlwaysOnBrightnessLevel", 94, "level")

void HalvexDevice::onMessageDeviceAllDpi(int64_t access, uint8_t maxLevel, uint8_t currentLevel, const QList<int>& values)
{
    QVariantMap r = rec("deviceAllDpi", access);
    r[QStringLiteral("maxLevel")] = maxLevel;
    r[QStringLiteral("currentLevel")] = currentLevel;
    QVariantList list;
    for (int v : values)
        list << v;
    r[QStringLiteral("values")] = list;
    standardGate(access, 21, -1, r);
}

void HalvexDevice::onMessageDeviceDpi(int64_t access, uint8_t maxLevel, uint8_t currentLevel, uint16_t currentValue)
{
    QVariantMap r = rec("deviceDpi", access);
    r[QStringLiteral("maxLevel")] = maxLevel;
    r[QStringLiteral("currentLevel")] = currentLevel;
    r[QStringLiteral("currentValue")] = currentValue;
    standardGate(access, -1, 22, r);
}

void HalvexDevice::onMessageDeviceLedEffect(int64_t access, uint8_t mode, uint8_t speed, uint8_t bright, uint8_t red,
                                            uint8_t green, uint8_t blue)
{
    QVariantMap r = rec("deviceLedEffect", access);
    r[QStringLiteral("mode")] = mode;
    r[QStringLiteral("speed")] = speed;
    r[QStringLiteral("bright")] = bright;
    r[QStringLiteral("red")] = red;
    r[QStringLiteral("green")] = green;
    r[QStringLiteral("blue")] = blue;
    standardGate(access, 36, 37, r);
}

namespace {
QVariantMap cursorFlags(const char* name, int64_t access, uint8_t magnifyingGlass, uint8_t spotlight, uint8_t digitalLaser,
                        uint8_t physicaLaser, uint8_t airMouse, uint8_t annotation)
{
    QVariantMap r = rec(name, access);
    r[QStringLiteral("magnifyingGlass")] = magnifyingGlass;
    r[QStringLiteral("spotlight")] = spotlight;
    r[QStringLiteral("digitalLaser")] = digitalLaser;
    r[QStringLiteral("physicaLaser")] = physicaLaser;
    r[QStringLiteral("airMouse")] = airMouse;
    r[QStringLiteral("annotation")] = annotation;
    return r;
}
} // namespace

void HalvexDevice::onMessageDeviceSupportCursorFunction(int64_t access, uint8_t a, uint8_t b, uint8_t c, uint8_t d,
                                                        uint8_t e, uint8_t, uint8_t, uint8_t h)
{
    standardGate(access, 51, -1, cursorFlags("deviceSupportCursorFunction", access, a, b, c, d, e, h));
}

void HalvexDevice::onMessageDeviceCursorFunctionStatus(int64_t access, uint8_t a, uint8_t b, uint8_t c, uint8_t d,
                                                       uint8_t e, uint8_t, uint8_t, uint8_t h)
{
    standardGate(access, 52, -1, cursorFlags("deviceCursorFunctionStatus", access, a, b, c, d, e, h));
}

void HalvexDevice::onMessageDeviceKeyPageUpFunction(int64_t access, uint8_t status, uint8_t index)
{
    QVariantMap r = rec("deviceKeyPageUpFunction", access);
    r[QStringLiteral("status")] = status;
    r[QStringLiteral("index")] = index;
    standardGate(access, 66, 67, r);
}

void HalvexDevice::onMessageDeviceKeyPageDownFunction(int64_t access, uint8_t status, uint8_t index)
{
    QVariantMap r = rec("deviceKeyPageDownFunction", access);
    r[QStringLiteral("status")] = status;
    r[QStringLiteral("index")] = index;
    standardGate(access, 68, 69, r);
}

void HalvexDevice::onMessageDeviceMotorVibrationParams(int64_t access, uint32_t time, uint8_t intensity)
{
    QVariantMap r = rec("deviceMotorVibrationParams", access);
    r[QStringLiteral("time")] = int32_t(time);
    r[QStringLiteral("intensity")] = intensity;
    standardGate(access, 70, 71, r);
}

void HalvexDevice::onMessageDeviceLcdGifParam(int64_t access, uint8_t enable, uint8_t imageCount, uint32_t interval)
{
    QVariantMap r = rec("deviceLcdGifParam", access);
    r[QStringLiteral("enable")] = enable;
    r[QStringLiteral("imageCount")] = imageCount;
    r[QStringLiteral("interval")] = int32_t(interval);
    answerOnlyGate(access, 85, 86, r);
}

void HalvexDevice::onMessageDeviceMicNRLevel(int64_t access, uint8_t level, int16_t lowParam, int16_t highParam)
{
    QVariantMap r = rec("deviceMicNRLevel", access);
    r[QStringLiteral("level")] = level;
    r[QStringLiteral("lowParam")] = lowParam;
    r[QStringLiteral("highParam")] = highParam;
    answerOnlyGate(access, 106, 107, r);
}

void HalvexDevice::onMessageDeviceTurnletLedParams(int64_t access, uint8_t currentMode, uint8_t workModeType,
                                                   uint8_t breatheSpeed, uint8_t brightness)
{
    QVariantMap r = rec("deviceTurnletLedParams", access);
    r[QStringLiteral("currentMode")] = currentMode;
    r[QStringLiteral("workModeType")] = workModeType;
    r[QStringLiteral("breatheSpeed")] = breatheSpeed;
    r[QStringLiteral("brightness")] = brightness;
    passThroughGate({ 97, 98 }, "onMessageDeviceTurnletLedParams", r);
}

} // namespace halvex
