#include "halvexdevicemanager.h"

#include "Manager/devicemanagerpolicy.h"
#include "Message/messagehelper.h"
#include "Service/halvexservice.h"
#include "Utils/hlog.h"

#include <QByteArray>

#include <atomic>
#include <cerrno>
#include <cstdlib>

using namespace halvex;

namespace {

std::atomic<bool> g_started { false };

std::shared_ptr<HalvexDevice> find(const char* id)
{
    if (!g_started)
        return nullptr;
    return DeviceManagerPolicy::instance().findDevice(id);
}

// Texts handed back to the host stay valid until its next call.
const char* keep(const QByteArray& text)
{
    static thread_local QByteArray kept;
    kept = text;
    return kept.constData();
}

void logName(const char* name, const char* prototype)
{
    HLogManager::logWithLevel(HLogInfo, __FILE__, prototype, __LINE__, QString::fromLatin1(name));
}

struct KeyItems
{
    uint8_t num = 0;
    uint8_t pages[4] = {};
    uint8_t values[4] = {};
    uint8_t signs[4] = {};
};

QList<QByteArray> keyParts(const char* keys)
{
    QList<QByteArray> parts = QByteArray(keys).split('|');
    if (parts.size() > 4)
        parts = parts.mid(0, 4);
    return parts;
}

uint32_t readHex(const QByteArray& part)
{
    const QByteArray text = part.trimmed();
    errno = 0;
    const unsigned long long value = std::strtoull(text.constData(), nullptr, 16);
    if (errno == ERANGE || value > 0xFFFFFFFFull)
        return 0xFFFFFFFFu;
    return uint32_t(value);
}

// Virtual key codes, looked up in the key table.
KeyItems keyItemsFromVirtualKeys(const char* keys)
{
    KeyItems items;
    const QList<QByteArray> parts = keyParts(keys);
    items.num = uint8_t(parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        const uint32_t details = VKeyCodeHelper::getDetails(uint8_t(readHex(parts[i])));
        items.pages[i] = ((details >> 16) & 0xFF) ? 3 : 2;
        items.values[i] = uint8_t(details >> 8);
        items.signs[i] = uint8_t(details >> 24);
    }
    return items;
}

// HID keyboard usages: modifiers to their bit, 0x100-0x106 to the consumer page, 2 to its own page.
KeyItems keyItemsFromUsages(const char* keys)
{
    KeyItems items;
    const QList<QByteArray> parts = keyParts(keys);
    items.num = uint8_t(parts.size());
    for (int i = 0; i < parts.size(); ++i) {
        const uint32_t c = readHex(parts[i]);
        if (c >= 0xE0 && c <= 0xE7) {
            items.pages[i] = 3;
            items.values[i] = uint8_t(1u << (c - 0xE0));
        } else if (c >= 0x100 && c <= 0x106) {
            items.pages[i] = 7;
            items.values[i] = uint8_t(c - 0x100);
        } else if (c == 2) {
            items.pages[i] = 0x13;
            items.values[i] = 2;
        } else {
            items.pages[i] = 2;
            items.values[i] = uint8_t(c);
        }
    }
    return items;
}

} // namespace

// Set-up and version

void sdkInit(const char* code, bool debug)
{
    if (!code) {
        HLOGI(QStringLiteral("sdkInit: code parameter is NULL"));
        return;
    }
    systemLog(QStringLiteral("SDK INIT  version(%1)  build(%2)").arg(HalvexService::version(), HalvexService::bulidTime()));
    const QString customCode = QString::fromUtf8(code);
    HalvexService::instance().setCustomCode(customCode);
    HalvexService::instance().setDebug(debug, customCode);
    DeviceManagerPolicy::instance();
    g_started = true;
}

void sdkQuit(void)
{
    if (g_started)
        DeviceManagerPolicy::instance().clearDevices();
    hostCallbacks().clear();
    HLOGI(QStringLiteral("SDK quit successfully"));
}

const char* sdkVersion(void)
{
    logName("sdkVersion", "const char *sdkVersion(void)");
    return "2.0.55";
}

const char* getSdkVersion(void)
{
    logName("getSdkVersion", "const char *getSdkVersion(void)");
    return "2.0.55";
}

#define REGISTER(name, slot, Type)                                                           \
    void name(Type callback)                                                                 \
    {                                                                                        \
        logName(#name, "void " #name "(" #Type ")");                                         \
        if (callback)                                                                        \
            hostCallbacks().slot = callback;                                                 \
    }
REGISTER(registerSystemBluetoothStatusCallbackListener, bluetoothStatus, OnSystemBluetoothStatusCallback)
REGISTER(registerDeviceConnectedCallbackListener, connected, OnDeviceConnectedCallback)
REGISTER(registerDeviceDisconnectedCallbackListener, disconnected, OnDeviceDisconnectedCallback)
REGISTER(registerDeviceErrorCallbackListener, error, OnDeviceErrorCallback)
REGISTER(registerDeviceMessageCallbackListener, message, OnDeviceMessageCallback)
REGISTER(registerDeviceAudioDataCallbackListener, audio, OnDeviceAudioDataCallback)
#undef REGISTER

// Queries

int getConnectedDeviceCount(void)
{
    return g_started ? DeviceManagerPolicy::instance().getDeviceCount() : 0;
}

const char* getDeviceId(int position)
{
    if (!g_started)
        return nullptr;
    const std::optional<QString> id = DeviceManagerPolicy::instance().getDeviceId(position);
    return id ? keep(id->toUtf8()) : nullptr;
}

bool isDeviceExists(const char* deviceId) { return find(deviceId) != nullptr; }

const char* getDeviceName(const char* deviceId)
{
    auto device = find(deviceId);
    if (!device)
        return nullptr;
    const QString name = device->getDeviceName();
    return name.isEmpty() ? nullptr : keep(name.toUtf8());
}

int getDeviceVendorId(const char* deviceId)
{
    auto device = find(deviceId);
    return device ? device->getDeviceVendorId() : 0;
}

int getDeviceProductId(const char* deviceId)
{
    auto device = find(deviceId);
    return device ? device->getDeviceProductId() : 0;
}

bool isDeviceActive(const char* deviceId)
{
    auto device = find(deviceId);
    return device && device->isDeviceActive();
}

int getConnectionMode(const char* deviceId)
{
    auto device = find(deviceId);
    return device ? device->getConnectionMode() : -1;
}

int getAudioSampleRate(void) { return 16000; }
int getAudioSampleSize(void) { return 16; }
int getAudioChannelSize(void) { return 1; }

// Requests

#define REQUEST(name, prototype, call)                                                       \
    {                                                                                        \
        auto device = find(deviceId);                                                        \
        if (!device)                                                                         \
            return false;                                                                    \
        logName(#name, prototype);                                                           \
        device->call;                                                                        \
        return true;                                                                         \
    }

#define DEFINE_ID_ONLY(name) \
    bool name(const char* deviceId) REQUEST(name, "_Bool " #name "(const char *)", name())
TAVELO_STUDIO_ID_ONLY_REQUESTS(DEFINE_ID_ONLY)
#undef DEFINE_ID_ONLY

bool setDeviceStandbyStatus(const char* deviceId, bool status)
    REQUEST(setDeviceStandbyStatus, "_Bool setDeviceStandbyStatus(const char *, _Bool)", setDeviceStandbyStatus(uint8_t(status)))

// A null text is refused: nothing is queued.
#define TEXT_REQUEST(name)                                                                    \
    bool name(const char* deviceId, const char* text)                                        \
    {                                                                                        \
        if (!text)                                                                           \
            return false;                                                                    \
        REQUEST(name, "_Bool " #name "(const char *, const char *)", name(QString::fromUtf8(text))) \
    }
TEXT_REQUEST(setDongleSN)
TEXT_REQUEST(setDeviceSN)
TEXT_REQUEST(setDeviceUUID)
#undef TEXT_REQUEST

#define INT1(name, T) \
    bool name(const char* deviceId, int a) REQUEST(name, "_Bool " #name "(const char *, int)", name(T(a)))
#define INT2(name) \
    bool name(const char* deviceId, int a, int b) REQUEST(name, "_Bool " #name "(const char *, int, int)", name(a, b))
INT1(setDeviceBrightness, int)
INT1(setDeviceAIButtonFunc, int)
INT1(getDeviceButtonFunc, int)
INT2(setDeviceButtonFunc)
INT1(getDeviceButtonParam, int)
INT2(setDeviceButtonFixedFunction)
INT1(setDeviceScreenShutdownTime, int)
INT1(setDeviceReportRate, int)
INT1(setDeviceMicrophoneEnable, int)
INT1(setDeviceMicrophoneUIFlickMode, int)
INT1(setDeviceStandbyTime, int)
INT1(setDeviceSleepTime, int)
INT1(setDeviceCursorFunctionDpi, int)
INT1(setDeviceCountdownTime, int)
INT1(setDeviceSpotlightStatus, int)
INT1(setDeviceMagnifierGlassStatus, int)
INT1(setDeviceDigitalLaserStatus, int)
INT1(setDevicePhysicalLaserStatus, uint8_t)
INT1(setDeviceAnnotationStatus, int)
INT1(setDeviceAirMouseStatus, int)
INT2(setDeviceKeyPageUpLongPressFunction)
INT2(setDeviceKeyPageDownLongPressFunction)
INT2(setDeviceMotorVibrationParams)
INT1(setDeviceWheelLevel, uint8_t)
INT1(getDeviceButtonShortcutFunction, int)
INT1(getDeviceButtonShortcutFunction2, int)
INT2(getDeviceButtonShortcutFunction3)
INT1(setDeviceAudioButtonSystemMode, uint8_t)
INT1(setDeviceMotorStrength, int)
INT1(setDeviceHooksMode, int)
INT1(setDeviceMuteMode, int)
INT1(setDeviceMuteEnableStatus, int)
INT1(setHeadphoneJackMode, int)
INT1(setDeviceIndicatorLightCurrentMode, uint8_t)
INT1(setDeviceIndicatorLightAllOnModeBrightnessLevel, uint8_t)
INT1(setDeviceTurnletLedCurrentMode, uint8_t)
INT1(setDeviceTurnletLedWorkModeType, uint8_t)
INT1(setDeviceTurnletLedWorkModeBreatheSpeed, uint8_t)
INT1(setDeviceTurnletLedBrightness, uint8_t)
INT1(setDeviceTurnletLedHeartbeat, uint8_t)
INT1(setDongleReboot, int)
INT1(setDeviceReboot, int)
#undef INT1
#undef INT2

// The four LED records have room for indices 0 to 3 only.
#define LED(name)                                                                             \
    bool name(const char* deviceId, int ledIndex, int value)                                 \
    {                                                                                        \
        if (ledIndex < 0 || ledIndex > 3)                                                    \
            return false;                                                                    \
        REQUEST(name, "_Bool " #name "(const char *, int, int)", name(uint8_t(ledIndex), uint8_t(value))) \
    }
LED(setDeviceIndicatorLightWorkModeType)
LED(setDeviceIndicatorLightWorkModeTime)
LED(setDeviceIndicatorLightWorkModeBreatheLevel)
LED(setDeviceIndicatorLightWorkModeBreatheBrightnessLevel)
LED(setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel)
#undef LED

bool setDeviceDpi(const char* deviceId, int level, int currentLevel, int currentValue)
    REQUEST(setDeviceDpi, "_Bool setDeviceDpi(const char *, int, int, int)", setDeviceDpi(level, currentLevel, currentValue))

bool setDeviceLedEffect(const char* deviceId, int mode, int speed, int bright, int red, int green, int blue)
    REQUEST(setDeviceLedEffect, "_Bool setDeviceLedEffect(const char *, int, int, int, int, int, int)",
            setDeviceLedEffect(mode, speed, bright, red, green, blue))

bool setExpertMouseSWStatus(const char* deviceId, bool status)
    REQUEST(setExpertMouseSWStatus, "_Bool setExpertMouseSWStatus(const char *, _Bool)", setExpertMouseSWStatus(uint8_t(status)))

bool setDeviceMicNRLevel(const char* deviceId, int level, int lowParam, int highParam)
    REQUEST(setDeviceMicNRLevel, "_Bool setDeviceMicNRLevel(const char *, int, int, int)", setDeviceMicNRLevel(level, lowParam, highParam))

bool setDeviceLcdGifParam(const char* deviceId, bool enable, int imageCount, int interval)
    REQUEST(setDeviceLcdGifParam, "_Bool setDeviceLcdGifParam(const char *, _Bool, int, int)",
            setDeviceLcdGifParam(uint8_t(enable), uint8_t(imageCount), uint32_t(interval)))

bool setDeviceButtonShortcutFunction(const char* deviceId, int keyIndex, char* keys)
{
    if (!keys)
        return false;
    const KeyItems k = keyItemsFromVirtualKeys(keys);
    REQUEST(setDeviceButtonShortcutFunction, "_Bool setDeviceButtonShortcutFunction(const char *, int, char *)",
            setDeviceButtonShortcutFunction(keyIndex, k.num, k.pages, k.values, k.signs))
}

bool setDeviceButtonShortcutFunction2(const char* deviceId, int keyIndex, char* keys)
{
    if (!keys)
        return false;
    const KeyItems k = keyItemsFromUsages(keys);
    REQUEST(setDeviceButtonShortcutFunction2, "_Bool setDeviceButtonShortcutFunction2(const char *, int, char *)",
            setDeviceButtonShortcutFunction2(keyIndex, k.num, k.pages, k.values, k.signs))
}

bool setDeviceButtonShortcutFunction3(const char* deviceId, int keyIndex, int type, char* keys)
{
    if (!keys)
        return false;
    const KeyItems k = keyItemsFromUsages(keys);
    REQUEST(setDeviceButtonShortcutFunction3, "_Bool setDeviceButtonShortcutFunction3(const char *, int, int, char *)",
            setDeviceButtonShortcutFunction3(keyIndex, type, k.num, k.pages, k.values, k.signs))
}

bool startDeviceUploadImage(const char* deviceId, const char* data, int length, int imageIndex, int imageCount)
{
    if (!data || length <= 0)
        return false;
    REQUEST(startDeviceUploadImage, "_Bool startDeviceUploadImage(const char *, const char *, int, int, int)",
            startDeviceUploadImage(QByteArray(data, length), uint8_t(imageIndex), uint8_t(imageCount)))
}

bool startDongleUpgrade(const char* deviceId, const char* data, int length)
{
    if (!data || length <= 0)
        return false;
    REQUEST(startDongleUpgrade, "_Bool startDongleUpgrade(const char *, const char *, int)", startDongleUpgrade(QByteArray(data, length)))
}

bool startDeviceUpgrade(const char* deviceId, const char* data, int length)
{
    if (!data || length <= 0)
        return false;
    REQUEST(startDeviceUpgrade, "_Bool startDeviceUpgrade(const char *, const char *, int)", startDeviceUpgrade(QByteArray(data, length)))
}

bool setDeviceTorvelIndicatorLightBreatheEnable(const char*, int) { return false; }
bool getDeviceTorvelIndicatorLightBreatheEnable(const char*) { return false; }
bool setDeviceTurnletLedParams(const char*, int, int, int, int) { return false; }
