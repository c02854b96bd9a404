// The setting requests: each builds its request and queues it with its request type.
#include "halvexdevice.h"

#include "Message/messagehelper.h"

namespace halvex {

using namespace MessageHelper;

#define QUEUE(type, data) enqueue((type), (data))

void HalvexDevice::getDongleVersion() { QUEUE(2, getDongleVersionMessage()); }
void HalvexDevice::getDongleFlashId() { QUEUE(3, getDongleFlashIdMessage()); }
void HalvexDevice::getDongleSN() { QUEUE(10, getDongleSNMessage()); }
void HalvexDevice::setDongleSN(const QString& serial) { QUEUE(11, setDongleSNMessage(serial)); }
void HalvexDevice::getDeviceActive() { QUEUE(4, getDeviceActiveMessage()); }
void HalvexDevice::getDeviceStandbyStatus() { QUEUE(5, getDeviceStandbyStatusMessage()); }
void HalvexDevice::setDeviceStandbyStatus(uint8_t status) { QUEUE(6, setDeviceStandbyStatusMessage(status)); }
void HalvexDevice::getDeviceVersion() { QUEUE(7, getDeviceVersionMessage()); }
void HalvexDevice::getDeviceHardwareVersion() { QUEUE(8, getDeviceHardwareVersionMessage()); }
void HalvexDevice::getDeviceFlashId() { QUEUE(9, getDeviceFlashIdMessage()); }
void HalvexDevice::getDeviceSN() { QUEUE(12, getDeviceSNMessage()); }
void HalvexDevice::setDeviceSN(const QString& serial) { twoHalfWrite(13, serial, false); }
void HalvexDevice::getDeviceUUID() { QUEUE(14, getDeviceUUIDMessage()); }
void HalvexDevice::setDeviceUUID(const QString& uuid) { twoHalfWrite(15, uuid, true); }
void HalvexDevice::getDeviceMacAddress() { QUEUE(16, getDeviceMacAddressMessage()); }
void HalvexDevice::getDeviceBattery() { QUEUE(17, getDeviceBatteryMessage()); }
void HalvexDevice::getDeviceChargingStatus() { QUEUE(18, getDeviceChargingStatusMessage()); }
void HalvexDevice::getDeviceBrightness() { QUEUE(19, getDeviceBrightnessMessage()); }
void HalvexDevice::setDeviceBrightness(int value) { QUEUE(20, setDeviceBrightnessMessage(uint8_t(value))); }
void HalvexDevice::getDeviceAllDpi() { QUEUE(21, getDeviceAllDpiMessage()); }
void HalvexDevice::setDeviceDpi(int level, int currentLevel, int currentValue)
{
    QUEUE(22, setDeviceDpiMessage(uint8_t(level), uint8_t(currentLevel), uint16_t(currentValue)));
}
void HalvexDevice::getDeviceAIButtonFunc() { QUEUE(23, getDeviceAIButtonFuncMessage()); }
void HalvexDevice::setDeviceAIButtonFunc(int index) { QUEUE(24, setDeviceAIButtonFuncMessage(uint8_t(index))); }
void HalvexDevice::getDeviceSupportButtonFunc() { QUEUE(25, getDeviceSupportButtonFuncMessage()); }
void HalvexDevice::getDeviceButtonFunc(int keyIndex) { QUEUE(26, getDeviceButtonFuncMessage(uint8_t(keyIndex))); }
void HalvexDevice::setDeviceButtonFunc(int keyIndex, int funcIndex) { QUEUE(27, setDeviceButtonFuncMessage(uint8_t(keyIndex), uint32_t(funcIndex))); }
void HalvexDevice::getDeviceButtonParam(int keyIndex) { QUEUE(28, getDeviceButtonFuncMessage(uint8_t(keyIndex))); }
void HalvexDevice::setDeviceButtonFixedFunction(int keyIndex, int funcIndex) { QUEUE(29, setDeviceButtonFuncMessage(uint8_t(keyIndex), uint32_t(funcIndex))); }
void HalvexDevice::getDeviceScreenShutdownTime() { QUEUE(30, getDeviceScreenShutdownTimeMessage()); }
void HalvexDevice::setDeviceScreenShutdownTime(int seconds) { QUEUE(31, setDeviceScreenShutdownTimeMessage(uint32_t(seconds))); }
void HalvexDevice::getDeviceReportRate() { QUEUE(32, getDeviceReportRateMessage()); }
void HalvexDevice::setDeviceReportRate(int level) { QUEUE(33, setDeviceReportRateMessage(uint8_t(level))); }

void HalvexDevice::quitMacHostClrSuspended()
{
    auto message = std::make_shared<Message>();
    message->type = 34;
    message->data = quitMacHostClrSuspendedMessage();
    message->isRepeat = false;
    std::lock_guard<std::mutex> lock(m_lock);
    m_msgs.push_front(std::move(message));
}

void HalvexDevice::getDeviceSupportLedEffect() { QUEUE(35, getDeviceSupportLedEffectMessage()); }
void HalvexDevice::getDeviceLedEffect() { QUEUE(36, getDeviceLedEffectMessage()); }
void HalvexDevice::setDeviceLedEffect(int mode, int speed, int bright, int red, int green, int blue)
{
    QUEUE(37, setDeviceLedEffectMessage(uint8_t(mode), uint8_t(speed), uint8_t(bright), uint8_t(red), uint8_t(green), uint8_t(blue)));
}
void HalvexDevice::getDeviceSupportMicrophone() { QUEUE(38, getDeviceSupportMicrophoneMessage()); }
void HalvexDevice::getDeviceMicrophoneEnable() { QUEUE(39, getDeviceMicrophoneEnableMessage()); }
void HalvexDevice::setDeviceMicrophoneEnable(int enable) { QUEUE(40, setDeviceMicrophoneEnableMessage(uint8_t(enable))); }
void HalvexDevice::getDeviceMicrophoneUIFlickMode() { QUEUE(41, getDeviceMicrophoneUIFlickModeMessage()); }
void HalvexDevice::setDeviceMicrophoneUIFlickMode(int mode) { QUEUE(42, setDeviceMicrophoneUIFlickModeMessage(uint8_t(mode))); }
void HalvexDevice::getDeviceStandbyTime() { QUEUE(43, getDeviceStandbyTimeMessage()); }
void HalvexDevice::setDeviceStandbyTime(int time) { QUEUE(44, setDeviceStandbyTimeMessage(uint32_t(time))); }
void HalvexDevice::getDeviceSleepTime() { QUEUE(45, getDeviceSleepTimeMessage()); }
void HalvexDevice::setDeviceSleepTime(int time) { QUEUE(46, setDeviceSleepTimeMessage(uint32_t(time))); }
void HalvexDevice::getDeviceCursorFunctionDpi() { QUEUE(47, getDeviceCursorFunctionDpiMessage()); }
void HalvexDevice::setDeviceCursorFunctionDpi(int dpi) { QUEUE(48, setDeviceCursorFunctionDpiMessage(uint8_t(dpi))); }
void HalvexDevice::getDeviceCountdownTime() { QUEUE(49, getDeviceCountdownTimeMessage()); }
void HalvexDevice::setDeviceCountdownTime(int time) { QUEUE(50, setDeviceCountdownTimeMessage(uint32_t(time))); }
void HalvexDevice::getDeviceSupportCursorFunction() { QUEUE(51, getDeviceSupportCursorFunctionMessage()); }
void HalvexDevice::getDeviceCursorFunctionStatus() { QUEUE(52, getDeviceCursorFunctionStatusMessage()); }
void HalvexDevice::getDeviceCurrentCursorFunction() { QUEUE(53, getDeviceCurrentCursorFunctionMessage()); }
void HalvexDevice::getDeviceSpotlightStatus() { QUEUE(54, getDeviceSpotlightStatusMessage()); }
void HalvexDevice::setDeviceSpotlightStatus(int status) { QUEUE(55, setDeviceSpotlightStatusMessage(uint8_t(status))); }
void HalvexDevice::getDeviceMagnifierGlassStatus() { QUEUE(56, getDeviceMagnifierGlassStatusMessage()); }
void HalvexDevice::setDeviceMagnifierGlassStatus(int status) { QUEUE(57, setDeviceMagnifierGlassStatusMessage(uint8_t(status))); }
void HalvexDevice::getDeviceDigitalLaserStatus() { QUEUE(58, getDeviceDigitalLaserStatusMessage()); }
void HalvexDevice::setDeviceDigitalLaserStatus(int status) { QUEUE(59, setDeviceDigitalLaserStatusMessage(uint8_t(status))); }
void HalvexDevice::getDevicePhysicalLaserStatus() { QUEUE(60, getDevicePhysicalLaserStatusMessage()); }
void HalvexDevice::setDevicePhysicalLaserStatus(uint8_t status) { QUEUE(61, setDevicePhysicalLaserStatusMessage(status)); }
void HalvexDevice::getDeviceAnnotationStatus() { QUEUE(62, getDeviceAnnotationStatusMessage()); }
void HalvexDevice::setDeviceAnnotationStatus(int status) { QUEUE(63, setDeviceAnnotationStatusMessage(uint8_t(status))); }
void HalvexDevice::getDeviceAirMouseStatus() { QUEUE(64, getDeviceAirMouseStatusMessage()); }
void HalvexDevice::setDeviceAirMouseStatus(int status) { QUEUE(65, setDeviceAirMouseStatusMessage(uint8_t(status))); }
void HalvexDevice::getDeviceKeyPageUpLongPressFunction() { QUEUE(66, getDeviceKeyPageUpLongPressFunctionMessage()); }
void HalvexDevice::setDeviceKeyPageUpLongPressFunction(int status, int index)
{
    QUEUE(67, setDeviceKeyPageUpLongPressFunctionMessage(uint8_t(status), uint16_t(index)));
}
void HalvexDevice::getDeviceKeyPageDownLongPressFunction() { QUEUE(68, getDeviceKeyPageDownLongPressFunctionMessage()); }
void HalvexDevice::setDeviceKeyPageDownLongPressFunction(int status, int index)
{
    QUEUE(69, setDeviceKeyPageDownLongPressFunctionMessage(uint8_t(status), uint16_t(index)));
}
void HalvexDevice::getDeviceMotorVibrationParams() { QUEUE(70, getDeviceMotorVibrationParamsMessage()); }
void HalvexDevice::setDeviceMotorVibrationParams(int time, int intensity)
{
    QUEUE(71, setDeviceMotorVibrationParamsMessage(uint32_t(time), uint8_t(intensity)));
}
void HalvexDevice::getExpertMouseSWStatus() { QUEUE(72, MessageHelper::getExpertMouseSWStatus()); }

void HalvexDevice::setExpertMouseSWStatus(uint8_t status)
{
    m_isSwStatus = status;
    m_isSwStatusChanged = true;
    // Switching on needs no queued request: the worker repeats it until the status answer comes.
    if (status == 0)
        enqueue(73, MessageHelper::setExpertMouseSWStatus(false), 0);
}

void HalvexDevice::getDeviceWheelEnableStatus() { QUEUE(74, MessageHelper::getDeviceWheelEnableStatus()); }
void HalvexDevice::getDeviceWheelLevel() { QUEUE(75, MessageHelper::getDeviceWheelLevel()); }
void HalvexDevice::setDeviceWheelLevel(uint8_t level) { QUEUE(76, MessageHelper::setDeviceWheelLevel(level)); }
void HalvexDevice::getDeviceButtonShortcutFunction(int keyIndex) { QUEUE(77, getDeviceButtonShortcutFunctionMessage(uint8_t(keyIndex), 0)); }
void HalvexDevice::setDeviceButtonShortcutFunction(int keyIndex, uint8_t num, const uint8_t* pages, const uint8_t* values, const uint8_t* signs)
{
    QUEUE(78, setDeviceButtonShortcutFunctionMessage(uint8_t(keyIndex), 0, num, pages, values, signs));
}
void HalvexDevice::getDeviceButtonShortcutFunction2(int keyIndex) { QUEUE(79, getDeviceButtonShortcutFunctionMessage(uint8_t(keyIndex), 0)); }
void HalvexDevice::setDeviceButtonShortcutFunction2(int keyIndex, uint8_t num, const uint8_t* pages, const uint8_t* values, const uint8_t* signs)
{
    QUEUE(80, setDeviceButtonShortcutFunctionMessage(uint8_t(keyIndex), 0, num, pages, values, signs));
}
void HalvexDevice::getDeviceButtonShortcutFunction3(int keyIndex, int type)
{
    QUEUE(81, getDeviceButtonShortcutFunctionMessage(uint8_t(keyIndex), uint8_t(type)));
}
void HalvexDevice::setDeviceButtonShortcutFunction3(int keyIndex, int type, uint8_t num, const uint8_t* pages, const uint8_t* values, const uint8_t* signs)
{
    QUEUE(82, setDeviceButtonShortcutFunctionMessage(uint8_t(keyIndex), uint8_t(type), num, pages, values, signs));
}
void HalvexDevice::getDeviceMotorStrength() { QUEUE(83, getDeviceMotorStrengthMessage()); }
void HalvexDevice::setDeviceMotorStrength(int strength) { QUEUE(84, setDeviceMotorStrengthMessage(uint8_t(strength))); }
void HalvexDevice::getDeviceLcdGifParam() { QUEUE(85, getDeviceLcdGifParamMessage()); }
void HalvexDevice::setDeviceLcdGifParam(uint8_t enable, uint8_t imageCount, uint32_t interval)
{
    QUEUE(86, setDeviceLcdGifParamMessage(enable, imageCount, interval));
}
void HalvexDevice::getDeviceIndicatorLightAllParams() { QUEUE(87, MessageHelper::getDeviceIndicatorLightAllParams()); }
void HalvexDevice::setDeviceIndicatorLightCurrentMode(uint8_t mode) { QUEUE(88, MessageHelper::setDeviceIndicatorLightCurrentMode(mode)); }
void HalvexDevice::setDeviceIndicatorLightAllOnModeBrightnessLevel(uint8_t level) { QUEUE(89, MessageHelper::setDeviceIndicatorLightAllOnModeBrightnessLevel(level)); }
void HalvexDevice::setDeviceIndicatorLightWorkModeType(uint8_t ledIndex, uint8_t type) { QUEUE(90, MessageHelper::setDeviceIndicatorLightWorkModeType(ledIndex, type)); }
void HalvexDevice::setDeviceIndicatorLightWorkModeTime(uint8_t ledIndex, uint8_t workTime) { QUEUE(91, MessageHelper::setDeviceIndicatorLightWorkModeTime(ledIndex, workTime)); }
void HalvexDevice::setDeviceIndicatorLightWorkModeBreatheLevel(uint8_t ledIndex, uint8_t level) { QUEUE(92, MessageHelper::setDeviceIndicatorLightWorkModeBreatheLevel(ledIndex, level)); }
void HalvexDevice::setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(uint8_t ledIndex, uint8_t level)
{
    QUEUE(93, MessageHelper::setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(ledIndex, level));
}
void HalvexDevice::setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(uint8_t ledIndex, uint8_t level)
{
    QUEUE(94, MessageHelper::setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(ledIndex, level));
}
void HalvexDevice::getDeviceTorvelIndicatorLightBreatheEnable() { QUEUE(95, MessageHelper::getDeviceTorvelIndicatorLightBreatheEnable()); }
void HalvexDevice::setDeviceTorvelIndicatorLightBreatheEnable(uint8_t enable) { QUEUE(96, MessageHelper::setDeviceTorvelIndicatorLightBreatheEnable(enable)); }
void HalvexDevice::getDeviceTurnletLedParams() { QUEUE(97, getDeviceTurnletLedParamsMessage()); }
void HalvexDevice::setDeviceTurnletLedParams(uint8_t currentMode, uint8_t workModeType, uint8_t breatheSpeed, uint8_t brightness)
{
    QUEUE(98, setDeviceTurnletLedParamsMessage(currentMode, workModeType, breatheSpeed, brightness));
}
void HalvexDevice::setDeviceTurnletLedCurrentMode(uint8_t mode) { QUEUE(99, setDeviceTurnletLedCurrentModeMessage(mode)); }
void HalvexDevice::setDeviceTurnletLedWorkModeType(uint8_t type) { QUEUE(100, setDeviceTurnletLedWorkModeTypeMessage(type)); }
void HalvexDevice::setDeviceTurnletLedWorkModeBreatheSpeed(uint8_t speed) { QUEUE(101, setDeviceTurnletLedWorkModeBreatheSpeedMessage(speed)); }
void HalvexDevice::setDeviceTurnletLedBrightness(uint8_t brightness) { QUEUE(102, setDeviceTurnletLedBrightnessMessage(brightness)); }

void HalvexDevice::setDeviceTurnletLedHeartbeat(uint8_t heartbeat)
{
    m_isTurnletLedHeartbeat = heartbeat != 0;
    m_isTurnletLedHeartbeatChanged = true;
}

void HalvexDevice::getDeviceAudioButtonSystemMode() { QUEUE(104, MessageHelper::getDeviceAudioButtonSystemMode()); }
void HalvexDevice::setDeviceAudioButtonSystemMode(uint8_t mode) { QUEUE(105, MessageHelper::setDeviceAudioButtonSystemMode(mode)); }
void HalvexDevice::getDeviceMicNRLevel() { QUEUE(106, MessageHelper::getDeviceMicNRLevel()); }
void HalvexDevice::setDeviceMicNRLevel(int level, int lowParam, int highParam)
{
    QUEUE(107, MessageHelper::setDeviceMicNRLevel(uint8_t(level), int16_t(lowParam), int16_t(highParam)));
}
void HalvexDevice::getDeviceHooksMode() { QUEUE(108, MessageHelper::getDeviceHooksMode()); }
void HalvexDevice::setDeviceHooksMode(int mode) { QUEUE(109, MessageHelper::setDeviceHooksMode(uint8_t(mode))); }
void HalvexDevice::getDeviceMuteMode() { QUEUE(110, getDeviceMuteModeMessage()); }
void HalvexDevice::setDeviceMuteMode(int mode) { QUEUE(111, setDeviceMuteModeMessage(uint8_t(mode))); }
void HalvexDevice::getDeviceMuteEnableStatus() { QUEUE(112, getDeviceMuteEnableStatusMessage()); }
void HalvexDevice::setDeviceMuteEnableStatus(int status) { QUEUE(113, setDeviceMuteEnableStatusMessage(uint8_t(status))); }
void HalvexDevice::getHeadphoneJackMode() { QUEUE(114, getHeadphoneJackModeMessage()); }
void HalvexDevice::setHeadphoneJackMode(int mode) { QUEUE(115, setHeadphoneJackModeMessage(uint8_t(mode))); }

void HalvexDevice::twoHalfWrite(int64_t type, const QString& text, bool uuid)
{
    const int n = int(text.size());
    if (n > 20)
        return;
    uint8_t buffer[20] = {};
    const QByteArray utf8 = text.toUtf8();
    std::memcpy(buffer, utf8.constData(), size_t(std::min<int>(int(utf8.size()), 20)));
    const int first = std::min(n, 10);
    const int second = n >= 10 ? n - 10 : 10;
    auto build = [uuid](uint8_t half, const uint8_t* bytes, int length) {
        return uuid ? setDeviceUUIDMessage(half, bytes, length) : setDeviceSNMessage(half, bytes, length);
    };
    enqueue(type, build(0, buffer, first), 3000, 0, true, 0);
    enqueue(type, build(1, buffer + 10, second), 3000, 0, true, 1);
}

} // namespace halvex
