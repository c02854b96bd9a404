#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <memory>

namespace halvex {

// What the parser calls for each message; every operation is optional (a no-op here).
// access: 0 answer to a write, 1 answer to a read, 2 notice.
class MessageHandlerDelegate
{
public:
    virtual ~MessageHandlerDelegate() = default;

    // Identity
    virtual void onMessageDongleVersion(int64_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDeviceVersion(int64_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDongleFlashId(int64_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDeviceFlashId(int64_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDeviceHardwareVersion(int64_t, uint8_t) {}
    virtual void onMessageDeviceMacAddress(int64_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDongleSN(int64_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDeviceSN(int64_t, uint8_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDeviceUUID(int64_t, uint8_t, const QByteArray&, uint8_t) {}
    virtual void onMessageDongleAuth(int64_t, uint32_t) {}
    virtual void onMessageDongleReboot(int64_t) {}
    virtual void onMessageDeviceReboot(int64_t) {}

    // State and input
    virtual void onMessageDeviceActive(int64_t, uint8_t) {}
    virtual void onMessageDeviceStandbyStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceBattery(int64_t, uint16_t, uint16_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceCharging(int64_t, uint8_t) {}
    virtual void onMessageDeviceWheelEnableStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceKeyEvent(int64_t, uint8_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceMouseEvent(int64_t, uint8_t, int16_t, int16_t) {}
    virtual void onMessageDeviceMouseEvent(int64_t, uint16_t, uint8_t, uint16_t, uint16_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceWheelEvent(int64_t, const QList<int>&) {}
    virtual void onMessageDeviceAudio(int64_t, const QByteArray&) {}
    virtual void onMessageDevicePowerOn(int64_t) {}
    virtual void onMessageDeviceOpenCursorFunction(int64_t, uint8_t) {}
    virtual void onMessageDeviceCloseCursorFunction(int64_t) {}
    virtual void onMessageDeviceAnnotationLineationActive(int64_t, uint8_t) {}
    virtual void onMessageDeviceAnnotationLineationClear(int64_t, uint8_t) {}
    virtual void onMessageDeviceCursorFunctionParamsChanged(int64_t, uint8_t, uint8_t, uint8_t) {}

    // Settings
    virtual void onMessageDeviceMuteMode(int64_t, uint8_t) {}
    virtual void onMessageHeadphoneJackMode(int64_t, uint8_t) {}
    virtual void onMessageExpertMouseSWStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceMicrophoneEnable(int64_t, uint8_t) {}
    virtual void onMessageDeviceStandbyTime(int64_t, uint32_t) {}
    virtual void onMessageDeviceSleepTime(int64_t, uint32_t) {}
    virtual void onMessageDeviceMicNRLevel(int64_t, uint8_t, int16_t, int16_t) {}
    virtual void onMessageDeviceMuteEnableStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceReportRate(int64_t, uint8_t) {}
    virtual void onMessageDeviceButtonFunc(int64_t, uint8_t, uint8_t, uint32_t) {}
    virtual void onMessageDeviceLedEffect(int64_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceDpi(int64_t, uint8_t, uint8_t, uint16_t) {}
    virtual void onMessageDeviceAllDpi(int64_t, uint8_t, uint8_t, const QList<int>&) {}
    virtual void onMessageDeviceBrightness(int64_t, uint8_t) {}
    virtual void onMessageDeviceAIButtonFunc(int64_t, uint8_t) {}
    virtual void onMessageDeviceScreenShutdownTime(int64_t, uint32_t) {}
    virtual void onMessageDeviceMicrophoneUIFlickMode(int64_t, uint8_t) {}
    virtual void onMessageDeviceSupportMicrophone(int64_t, uint8_t) {}
    virtual void onMessageDeviceSupportButtonFunc(int64_t, uint8_t) {}
    virtual void onMessageDeviceSupportLedEffect(int64_t, uint8_t) {}
    virtual void onMessageDeviceMotorStrength(int64_t, uint16_t) {}
    virtual void onMessageDeviceWheelLevel(int64_t, uint8_t) {}
    virtual void onMessageDeviceShortcutFunction(int64_t, uint8_t, uint8_t, uint8_t, const QList<int>&,
                                                 const QList<int>&, const QList<int>&) {}
    virtual void onMessageDeviceLcdGifParam(int64_t, uint8_t, uint8_t, uint32_t) {}
    virtual void onMessageDeviceCursorFunctionDpi(int64_t, uint16_t) {}
    virtual void onMessageDeviceCurrentCursorFunction(int64_t, uint8_t) {}
    virtual void onMessageDeviceSpotlightStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceMagnifierGlassStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceDigitalLaserStatus(int64_t, uint8_t) {}
    virtual void onMessageDevicePhysicalLaserStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceAnnotationStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceAirMouseStatus(int64_t, uint8_t) {}
    virtual void onMessageDeviceSupportCursorFunction(int64_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t,
                                                      uint8_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceCursorFunctionStatus(int64_t, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t,
                                                     uint8_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceCountdownTime(int64_t, uint16_t) {}
    virtual void onMessageDeviceKeyPageUpFunction(int64_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceKeyPageDownFunction(int64_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceMotorVibrationParams(int64_t, uint32_t, uint8_t) {}
    virtual void onMessageDeviceHooksMode(int64_t, uint8_t) {}
    virtual void onMessageDeviceIndicatorLightAllParams(int64_t, uint8_t, uint8_t, const QList<int>&,
                                                        const QList<int>&, const QList<int>&,
                                                        const QList<int>&, const QList<int>&) {}
    virtual void onMessageDeviceIndicatorLightCurrentMode(int64_t, uint8_t) {}
    virtual void onMessageDeviceIndicatorLightAllOnModeBrightnessLevel(int64_t, uint8_t) {}
    virtual void onMessageDeviceIndicatorLightWorkModeType(int64_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceIndicatorLightWorkModeTime(int64_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceIndicatorLIghtWorkModeBreatheLevel(int64_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceIndicatorLIghtWorkModeBreatheBrightnessLevel(int64_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceIndicatorLIghtWorkModeAlwaysOnBrightnessLevel(int64_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceTurnletLedParams(int64_t, uint8_t, uint8_t, uint8_t, uint8_t) {}
    virtual void onMessageDeviceTurnletLedCurrentMode(int64_t, uint8_t) {}
    virtual void onMessageDeviceTurnletLedWorkModeType(int64_t, uint8_t) {}
    virtual void onMessageDeviceTurnletLedWorkModeBreatheSpeed(int64_t, uint8_t) {}
    virtual void onMessageDeviceTurnletLedBrightness(int64_t, uint8_t) {}

    // Transfers
    virtual void onMessageDeviceUploadImageConnected(uint8_t) {}
    virtual void onMessageDeviceUploadImageReceivePackageNum(const QByteArray&, uint32_t) {}
    virtual void onMessageDeviceUploadImageProgramComplete(uint8_t, uint8_t, uint16_t) {}
    virtual void onMessageDeviceUploadImageCheckAllSum(uint32_t) {}
    virtual void onMessageDeviceUploadImageResult(uint8_t) {}
    virtual void onMessageDongleUpgradeConnected() {}
    virtual void onMessageDongleUpgradeReceivePackageNum(const QByteArray&, uint32_t) {}
    virtual void onMessageDongleUpgradeProgramComplete(uint8_t, uint8_t, uint16_t) {}
    virtual void onMessageDongleUpgradeCheckAllSum(uint32_t) {}
    virtual void onMessageDongleUpgradeResult(uint8_t) {}
    virtual void onMessageDeviceUpgradeConnected() {}
    virtual void onMessageDeviceUpgradeReceivePackageNum(const QByteArray&, uint32_t) {}
    virtual void onMessageDeviceUpgradeProgramComplete(uint8_t, uint8_t, uint16_t) {}
    virtual void onMessageDeviceUpgradeCheckAllSum(uint32_t) {}
    virtual void onMessageDeviceUpgradeResult(uint8_t) {}
};

// Reads every message an accessory or its receiver sends and calls one delegate operation for it.
class MessageHandler
{
public:
    explicit MessageHandler(MessageHandlerDelegate* delegate);
    ~MessageHandler();

    void parseMessage(const QByteArray& data, uint16_t length);

private:
    void handleDeviceMessage(uint16_t length, const uint8_t* m);
    void handleUsbMessage(uint16_t length, const uint8_t* m);
    void handleNoticeMessage(uint16_t length, const uint8_t* m);
    void handleAudioMessage(uint8_t cls, const uint8_t* m);
    void handleTransferMessage(uint8_t cls, uint16_t length, const uint8_t* m);

    MessageHandlerDelegate* m_delegate;
    uint8_t m_maxLevel = 0;
    uint8_t m_audioFrame = 0;
    uint8_t m_audioClass = 0;
    QByteArray m_audioBuffer;
};

} // namespace halvex
