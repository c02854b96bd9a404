#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include "dialdeviceinfo.h"

#include <optional>


// What the main window needs of the dial SDK bridge and its message decoder. The bridge delivers
// its signals on the GUI thread.
class DialDevicePort : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~DialDevicePort() override = default;

    // Loads and starts the SDK; false when the accessories are unavailable.
    virtual bool init() = 0;
    virtual QList<DialDeviceInfo> getAllDevices() const = 0;
    // Whether an accessory firmware upgrade holds the keys back (dialog open or awaiting reboot).
    virtual bool isOtaBusy() const = 0;

    // ---- Parameters and firmware upgrades ----
    // Each SDK function may be missing from the loaded library; the defaults stand for a bridge
    // without it.
    // Queue queries whose answers come back as deviceMotorVibrationParams/deviceSleepTimeParams.
    virtual void getDeviceMotorStrengthState(const QString &deviceId) { Q_UNUSED(deviceId) }
    virtual void getDeviceSleepTimeState(const QString &deviceId) { Q_UNUSED(deviceId) }
    // The SDK's connection id of an accessory; nothing when it is not in the bridge's table.
    virtual std::optional<QString> getDeviceIdFromSn(const QString &flashId) const
    {
        for (const DialDeviceInfo &info : getAllDevices()) {
            if (info.flashId == flashId && !info.deviceId.isEmpty())
                return info.deviceId;
        }
        return std::nullopt;
    }
    virtual bool hasStartDeviceUpgrade() const { return false; }
    // Hands the whole firmware image to the SDK; true when the request was queued.
    virtual bool startDeviceUpgrade(const QString &deviceId, const QByteArray &image)
    {
        Q_UNUSED(deviceId) Q_UNUSED(image)
        return false;
    }
    virtual bool hasSetDeviceReboot() const { return false; }
    virtual void setDeviceReboot(const QString &deviceId, int value) { Q_UNUSED(deviceId) Q_UNUSED(value) }
    // Forgets the stored firmware version so that it is read again after a reboot.
    virtual void clearDeviceVersion(const QString &flashId) { Q_UNUSED(flashId) }
    // ---- Requests to one accessory, named by its flash id ----
    // Each goes to the library only when it offers the function and the accessory is in the
    // table; the answer comes back as a message. The defaults stand for a bridge without them.
    virtual void onSetButtonFunction(const QString &flashId, int buttonId, const QString &content,
                                     const QString &modelText)
    {
        notOffered("setButtonFunction", flashId);
        Q_UNUSED(buttonId) Q_UNUSED(content) Q_UNUSED(modelText)
    }
    virtual void onSetDeviceMotorVibrationParamsFunction(const QString &flashId, int intensity)
    {
        notOffered("setDeviceMotorStrength", flashId);
        Q_UNUSED(intensity)
    }
    virtual void onSetDeviceSleepTimeParamsFunction(const QString &flashId, int level)
    {
        notOffered("setDeviceSleepTime", flashId);
        Q_UNUSED(level)
    }
    virtual void onSetDeviceStandbyTime(const QString &flashId, int seconds)
    {
        notOffered("setDeviceStandbyTime", flashId);
        Q_UNUSED(seconds)
    }
    virtual void onGetDeviceStandbyTime(const QString &flashId) { notOffered("getDeviceStandbyTime", flashId); }
    virtual void onSetDeviceMicNRLevel(const QString &flashId, int level)
    {
        notOffered("setDeviceMicNRLevel", flashId);
        Q_UNUSED(level)
    }
    virtual void onGetDeviceMicNRLevel(const QString &flashId) { notOffered("getDeviceMicNRLevel", flashId); }
    virtual void onSetIndicatorLightCurrentMode(const QString &flashId, int mode)
    {
        notOffered("setDeviceIndicatorLightCurrentMode", flashId);
        Q_UNUSED(mode)
    }
    virtual void onGetDeviceIndicatorLightAllParams(const QString &flashId)
    {
        notOffered("getDeviceIndicatorLightAllParams", flashId);
    }
    virtual void onSetIndicatorLightAllOnBrightness(const QString &flashId, int level)
    {
        notOffered("setDeviceIndicatorLightAllOnModeBrightnessLevel", flashId);
        Q_UNUSED(level)
    }
    virtual void onSetIndicatorLightWorkModeAlwaysOnBrightness(const QString &flashId, int ledIndex, int level)
    {
        notOffered("setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel", flashId);
        Q_UNUSED(ledIndex) Q_UNUSED(level)
    }
    virtual void onSetIndicatorLightWorkModeBreatheBrightness(const QString &flashId, int ledIndex, int level)
    {
        notOffered("setDeviceIndicatorLightWorkModeBreatheBrightnessLevel", flashId);
        Q_UNUSED(ledIndex) Q_UNUSED(level)
    }
    virtual void onGetDeviceTurnletLedParams(const QString &flashId) { notOffered("getDeviceTurnletLedParams", flashId); }
    virtual void onSetDeviceTurnletLedCurrentMode(const QString &flashId, int mode)
    {
        notOffered("setDeviceTurnletLedCurrentMode", flashId);
        Q_UNUSED(mode)
    }
    virtual void onSetDeviceTurnletLedWorkModeType(const QString &flashId, int type)
    {
        notOffered("setDeviceTurnletLedWorkModeType", flashId);
        Q_UNUSED(type)
    }
    virtual void onSetDeviceTurnletLedWorkModeBreatheSpeed(const QString &flashId, int speed)
    {
        notOffered("setDeviceTurnletLedWorkModeBreatheSpeed", flashId);
        Q_UNUSED(speed)
    }
    virtual void onSetDeviceTurnletLedBrightness(const QString &flashId, int brightness)
    {
        notOffered("setDeviceTurnletLedBrightness", flashId);
        Q_UNUSED(brightness)
    }

    // The OTA manager's generic upgrade of another Bluetooth accessory, offering that version.
    virtual void performOtherDeviceFirmwareUpdate(const QString &deviceName, const QString &offeredVersion)
    {
        Q_UNUSED(deviceName) Q_UNUSED(offeredVersion)
    }

protected:
    void notOffered(const char *function, const QString &flashId) const;

signals:
    // Parameter reports of the message decoder.
    void deviceBatteryUpdated(QString flashId, int batteryLevel, bool isAccessible, bool isCharging);
    void deviceFirmwareVersionReceived(QString flashId, QString version, int deviceType);
    void deviceMacAddressReceived(QString flashId, QString macAddress);
    void deviceFlashIDReceived(QString flashId, QString deviceSn);
    void deviceMotorVibrationParams(QString flashId, int iLevel);
    void deviceSleepTimeParams(QString flashId, int iLevel);
    void deviceStandbyTimeParams(QString flashId, int seconds);
    void deviceIndicatorLightAllParams(QString flashId, int iCurrentMode, int iAllOnModeBrightnessLevel,
                                       int iWorkModeAlwaysOnBrightnessLevel);
    void deviceTurnletLedParams(QString flashId, int currentMode, int workModeType, int breatheSpeed, int brightness);
    void deviceMicNRLevelReceived(QString flashId, int level);
    void deviceDongleSNReceived(QString flashId, QString dongleSn);
    // Firmware upgrade reports; only the success report names its accessory.
    void deviceUpgradeProgress(int iUpgradeProgress);
    void deviceUpgradeSuccess(QString flashId);
    void deviceUpgradeError(int iErrorCode);
    void deviceReboot();

    void signalDeviceConnected(QString flashId, DialDeviceInfo info);
    void signalDeviceDisconnected(QString flashId, DialDeviceInfo info);
    void signalDeviceUpdated(QString flashId, DialDeviceInfo info);
    void dialKeyPressed(QString flashId, int position, int status);
    void deviceSnReceived(QString flashId, QString deviceSn);
};
