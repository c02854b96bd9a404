#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace halvex {

enum MessageClass : uint8_t {
    ClassDevice = 1,
    ClassUsb = 6,
    ClassNotice = 11,
    ClassBleShortAudio = 12,
    ClassBleLongAudio = 13,
    ClassUsbAudio = 14,
    ClassUploadImage = 21,
    ClassDongleUpgrade = 30,
    ClassDeviceUpgrade = 31,
};

// Builds every 64-byte request the library sends. Each builder starts from 64 zero bytes; a field
// that would not fit its layout is cut to the room there is, never written past byte 63.
namespace MessageHelper {

QByteArray toMessage(const uint8_t* record, int length);
QByteArray encodeMessage(const QByteArray& data);
QByteArray decodeMessage(const QByteArray& data);

// Receiver (class 6)
QByteArray getDongleVersionMessage();
QByteArray getDongleFlashIdMessage();
QByteArray getDongleSNMessage();
QByteArray setDongleSNMessage(const QString& serial);
QByteArray dongleAuthMessage(uint32_t nonce);
QByteArray setDongleRebootMessage(uint32_t value);
QByteArray deviceHeartbeatMessage();
QByteArray getDeviceActiveMessage();
QByteArray getDeviceChargingStatusMessage();

// Identity, power, standby (class 1)
QByteArray getDeviceVersionMessage();
QByteArray getDeviceFlashIdMessage();
QByteArray getDeviceHardwareVersionMessage();
QByteArray getDeviceMacAddressMessage();
QByteArray getDeviceSNMessage();
QByteArray setDeviceSNMessage(uint8_t chunk, const uint8_t* code, int length);
QByteArray getDeviceUUIDMessage();
QByteArray setDeviceUUIDMessage(uint8_t chunk, const uint8_t* uuid, int length);
QByteArray getDeviceBatteryMessage();
QByteArray getDeviceStandbyStatusMessage();
QByteArray setDeviceStandbyStatusMessage(uint8_t status);
QByteArray getDeviceStandbyTimeMessage();
QByteArray setDeviceStandbyTimeMessage(uint32_t time);
QByteArray getDeviceSleepTimeMessage();
QByteArray setDeviceSleepTimeMessage(uint32_t time);
QByteArray setDeviceRebootMessage(uint32_t value);
QByteArray quitMacHostClrSuspendedMessage();

// Microphone and audio
QByteArray getDeviceSupportMicrophoneMessage();
QByteArray getDeviceMicrophoneEnableMessage();
QByteArray setDeviceMicrophoneEnableMessage(uint8_t enable);
QByteArray getDeviceMicrophoneUIFlickModeMessage();
QByteArray setDeviceMicrophoneUIFlickModeMessage(uint8_t mode);
QByteArray getDeviceMicNRLevel();
QByteArray setDeviceMicNRLevel(uint8_t level, int16_t lowParam, int16_t highParam);
QByteArray getDeviceMuteModeMessage();
QByteArray setDeviceMuteModeMessage(uint8_t status);
QByteArray getDeviceMuteEnableStatusMessage();
QByteArray setDeviceMuteEnableStatusMessage(uint8_t status);
QByteArray getHeadphoneJackModeMessage();
QByteArray setHeadphoneJackModeMessage(uint8_t mode);
QByteArray getDeviceAudioButtonSystemMode();
QByteArray setDeviceAudioButtonSystemMode(uint8_t mode);
QByteArray getDeviceHooksMode();
QByteArray setDeviceHooksMode(uint8_t status);

// Pointer, wheel, keys, screen
QByteArray getDeviceBrightnessMessage();
QByteArray setDeviceBrightnessMessage(uint8_t value);
QByteArray getDeviceAllDpiMessage();
QByteArray setDeviceDpiMessage(uint8_t level, uint8_t currentLevel, uint16_t currentValue);
QByteArray getDeviceReportRateMessage();
QByteArray setDeviceReportRateMessage(uint8_t level);
QByteArray getDeviceAIButtonFuncMessage();
QByteArray setDeviceAIButtonFuncMessage(uint8_t index);
QByteArray getDeviceSupportButtonFuncMessage();
QByteArray getDeviceAllButtonFuncMessage();
QByteArray getDeviceButtonFuncMessage(uint8_t keyIndex);
QByteArray setDeviceButtonFuncMessage(uint8_t keyIndex, uint32_t funcIndex);
QByteArray getDeviceButtonShortcutFunctionMessage(uint8_t keyIndex, uint8_t type);
QByteArray setDeviceButtonShortcutFunctionMessage(uint8_t keyIndex, uint8_t type, uint8_t num,
                                                  const uint8_t* pages, const uint8_t* values,
                                                  const uint8_t* signs);
QByteArray getDeviceMotorStrengthMessage();
QByteArray setDeviceMotorStrengthMessage(uint16_t value);
QByteArray getDeviceWheelEnableStatus();
QByteArray getDeviceWheelLevel();
QByteArray setDeviceWheelLevel(uint8_t level);
QByteArray getExpertMouseSWStatus();
QByteArray setExpertMouseSWStatus(bool on);
QByteArray getDeviceScreenShutdownTimeMessage();
QByteArray setDeviceScreenShutdownTimeMessage(uint32_t second);
QByteArray getDeviceLcdGifParamMessage();
QByteArray setDeviceLcdGifParamMessage(uint8_t enable, uint8_t imageCount, uint32_t interval);

// Lights
QByteArray getDeviceLedEffectMessage();
QByteArray getDeviceSupportLedEffectMessage();
QByteArray setDeviceLedEffectMessage(uint8_t mode, uint8_t speed, uint8_t bright, uint8_t red,
                                     uint8_t green, uint8_t blue);
QByteArray getDeviceIndicatorLightAllParams();
QByteArray setDeviceIndicatorLightCurrentMode(uint8_t mode);
QByteArray setDeviceIndicatorLightAllOnModeBrightnessLevel(uint8_t level);
// The per-LED writes take LED indices 0 to 3; another index leaves the LED records untouched.
QByteArray setDeviceIndicatorLightWorkModeType(uint8_t ledIndex, uint8_t type);
QByteArray setDeviceIndicatorLightWorkModeTime(uint8_t ledIndex, uint8_t workTime);
QByteArray setDeviceIndicatorLightWorkModeBreatheLevel(uint8_t ledIndex, uint8_t level);
QByteArray setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(uint8_t ledIndex, uint8_t level);
QByteArray setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(uint8_t ledIndex, uint8_t level);
QByteArray getDeviceTurnletLedParamsMessage();
QByteArray setDeviceTurnletLedParamsMessage(uint8_t currentMode, uint8_t workModeType,
                                            uint8_t breatheSpeed, uint8_t brightness);
QByteArray setDeviceTurnletLedCurrentModeMessage(uint8_t mode);
QByteArray setDeviceTurnletLedWorkModeTypeMessage(uint8_t type);
QByteArray setDeviceTurnletLedWorkModeBreatheSpeedMessage(uint8_t speed);
QByteArray setDeviceTurnletLedBrightnessMessage(uint8_t brightness);
QByteArray setDeviceTurnletLedHeartbeatMessage(uint8_t status);
QByteArray setDeviceTorvelIndicatorLightBreatheEnable(uint8_t enable);
QByteArray getDeviceTorvelIndicatorLightBreatheEnable();

// Cursor functions (group 7)
QByteArray getDeviceCursorFunctionDpiMessage();
QByteArray setDeviceCursorFunctionDpiMessage(uint8_t dpi);
QByteArray getDeviceCountdownTimeMessage();
QByteArray setDeviceCountdownTimeMessage(uint32_t time);
QByteArray getDeviceSupportCursorFunctionMessage();
QByteArray getDeviceCursorFunctionStatusMessage();
QByteArray getDeviceCurrentCursorFunctionMessage();
QByteArray getDeviceSpotlightStatusMessage();
QByteArray setDeviceSpotlightStatusMessage(uint8_t status);
QByteArray getDeviceMagnifierGlassStatusMessage();
QByteArray setDeviceMagnifierGlassStatusMessage(uint8_t status);
QByteArray getDeviceDigitalLaserStatusMessage();
QByteArray setDeviceDigitalLaserStatusMessage(uint8_t status);
QByteArray getDevicePhysicalLaserStatusMessage();
QByteArray setDevicePhysicalLaserStatusMessage(uint8_t status);
QByteArray getDeviceAnnotationStatusMessage();
QByteArray setDeviceAnnotationStatusMessage(uint8_t status);
QByteArray getDeviceAirMouseStatusMessage();
QByteArray setDeviceAirMouseStatusMessage(uint8_t status);
QByteArray getDeviceKeyPageUpLongPressFunctionMessage();
QByteArray setDeviceKeyPageUpLongPressFunctionMessage(uint8_t status, uint16_t index);
QByteArray getDeviceKeyPageDownLongPressFunctionMessage();
QByteArray setDeviceKeyPageDownLongPressFunctionMessage(uint8_t status, uint16_t index);
QByteArray getDeviceMotorVibrationParamsMessage();
QByteArray setDeviceMotorVibrationParamsMessage(uint32_t time, uint8_t intensity);

// Transfers: class 21 image upload, 30 receiver upgrade, 31 accessory upgrade.
QByteArray transferConnectMessage(uint8_t cls, uint32_t fileLength, const uint8_t* customCode, int customCodeLength);
QByteArray deviceUploadImageConnectMessage(uint32_t fileLength, uint8_t imageIndex, uint8_t imageCount);
QByteArray dongleUpgradeConnectMessage(uint32_t fileLength, const uint8_t* customCode, int customCodeLength);
QByteArray deviceUpgradeConnectMessage(uint32_t fileLength, const uint8_t* customCode, int customCodeLength);
QByteArray transferDataMessage(uint8_t cls, uint16_t packageNumber, uint8_t packageLength, const uint8_t* data);
QByteArray transferReceivePackageNumMessage(uint8_t cls, uint32_t checkSum);
QByteArray transferEnableProgramMessage(uint8_t cls, uint16_t frameIndex, uint8_t packageSize, uint8_t enable);
QByteArray transferCheckAllSumMessage(uint8_t cls);
QByteArray transferAllPageCompleteResultMessage(uint8_t cls, uint8_t result);

} // namespace MessageHelper

// Pairs macOS virtual key codes with the key codes the accessories store for shortcuts.
namespace VKeyCodeHelper {
uint32_t getDetails(uint8_t keyCode);
uint32_t getDetails(uint8_t deviceKeyCode, uint8_t isSysCtrl, uint8_t isSign);
}

} // namespace halvex
