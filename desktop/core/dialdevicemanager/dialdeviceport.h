#pragma once

#include "dialdeviceinfo.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// What a bridge without a request function does with the request.
inline void dialPortNotOffered(const char *function, const QString &flashId)
{
    qWarning() << "The accessory bridge offers no" << function << "; nothing sent for" << flashId;
}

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

    // ---- Requests to one accessory, named by its flash id ----
    // Each goes to the library only when it offers the function and the accessory is in the
    // table; the answer comes back as a message. The defaults stand for a bridge without them.
    virtual void onSetButtonFunction(const QString &flashId, int buttonId, const QString &content,
                                     const QString &modelText)
    {
        dialPortNotOffered("setButtonFunction", flashId);
        Q_UNUSED(buttonId) Q_UNUSED(content) Q_UNUSED(modelText)
    }
    virtual void onSetDeviceMotorVibrationParamsFunction(const QString &flashId, int intensity)
    {
        dialPortNotOffered("setDeviceMotorStrength", flashId);
        Q_UNUSED(intensity)
    }
    virtual void onSetDeviceSleepTimeParamsFunction(const QString &flashId, int level)
    {
        dialPortNotOffered("setDeviceSleepTime", flashId);
        Q_UNUSED(level)
    }
    virtual void onSetDeviceStandbyTime(const QString &flashId, int seconds)
    {
        dialPortNotOffered("setDeviceStandbyTime", flashId);
        Q_UNUSED(seconds)
    }
    virtual void onGetDeviceStandbyTime(const QString &flashId) { dialPortNotOffered("getDeviceStandbyTime", flashId); }
    virtual void onSetDeviceMicNRLevel(const QString &flashId, int level)
    {
        dialPortNotOffered("setDeviceMicNRLevel", flashId);
        Q_UNUSED(level)
    }
    virtual void onGetDeviceMicNRLevel(const QString &flashId) { dialPortNotOffered("getDeviceMicNRLevel", flashId); }
    virtual void onSetIndicatorLightCurrentMode(const QString &flashId, int mode)
    {
        dialPortNotOffered("setDeviceIndicatorLightCurrentMode", flashId);
        Q_UNUSED(mode)
    }
    virtual void onGetDeviceIndicatorLightAllParams(const QString &flashId)
    {
        dialPortNotOffered("getDeviceIndicatorLightAllParams", flashId);
    }
    virtual void onSetIndicatorLightAllOnBrightness(const QString &flashId, int level)
    {
        dialPortNotOffered("setDeviceIndicatorLightAllOnModeBrightnessLevel", flashId);
        Q_UNUSED(level)
    }
    virtual void onSetIndicatorLightWorkModeAlwaysOnBrightness(const QString &flashId, int ledIndex, int level)
    {
        dialPortNotOffered("setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel", flashId);
        Q_UNUSED(ledIndex) Q_UNUSED(level)
    }
    virtual void onSetIndicatorLightWorkModeBreatheBrightness(const QString &flashId, int ledIndex, int level)
    {
        dialPortNotOffered("setDeviceIndicatorLightWorkModeBreatheBrightnessLevel", flashId);
        Q_UNUSED(ledIndex) Q_UNUSED(level)
    }
    virtual void onGetDeviceTurnletLedParams(const QString &flashId) { dialPortNotOffered("getDeviceTurnletLedParams", flashId); }
    virtual void onSetDeviceTurnletLedCurrentMode(const QString &flashId, int mode)
    {
        dialPortNotOffered("setDeviceTurnletLedCurrentMode", flashId);
        Q_UNUSED(mode)
    }
    virtual void onSetDeviceTurnletLedWorkModeType(const QString &flashId, int type)
    {
        dialPortNotOffered("setDeviceTurnletLedWorkModeType", flashId);
        Q_UNUSED(type)
    }
    virtual void onSetDeviceTurnletLedWorkModeBreatheSpeed(const QString &flashId, int speed)
    {
        dialPortNotOffered("setDeviceTurnletLedWorkModeBreatheSpeed", flashId);
        Q_UNUSED(speed)
    }
    virtual void onSetDeviceTurnletLedBrightness(const QString &flashId, int brightness)
    {
        dialPortNotOffered("setDeviceTurnletLedBrightness", flashId);
        Q_UNUSED(brightness)
    }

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
    // A copy of the accessory's record; nothing when the bridge does not list that flash id.
    virtual std::optional<DialDeviceInfo> getDeviceInfoByFlashId(const QString &flashId) const
    {
        for (const DialDeviceInfo &info : getAllDevices()) {
            if (info.flashId == flashId)
                return info;
        }
        return std::nullopt;
    }
    // The same for the USB receiver of a wireless accessory.
    virtual bool hasStartDongleUpgrade() const { return false; }
    virtual bool startDongleUpgrade(const QString &deviceId, const QByteArray &image)
    {
        Q_UNUSED(deviceId) Q_UNUSED(image)
        return false;
    }
    virtual bool hasSetDongleReboot() const { return false; }
    virtual void setDongleReboot(const QString &deviceId, int value) { Q_UNUSED(deviceId) Q_UNUSED(value) }
    // The OTA manager's generic upgrade of another Bluetooth accessory, offering that version.
    virtual void performOtherDeviceFirmwareUpdate(const QString &deviceName, const QString &offeredVersion)
    {
        Q_UNUSED(deviceName) Q_UNUSED(offeredVersion)
    }

    // ---- Agent-state lights and hooks mode ----
    // Work mode of indicator LED 1 to 3 and the hooks mode (1 while an agent's hooks are installed
    // and current) of the accessory with that serial; the small dial's LED work mode is among the
    // requests above. A bridge without the SDK functions sends nothing.
    virtual void onSetIndicatorLightWorkModeType(const QString &sn, int ledIndex, int workType)
    {
        Q_UNUSED(sn) Q_UNUSED(ledIndex) Q_UNUSED(workType)
    }
    virtual void onSetDeviceHooksMode(const QString &sn, int mode) { Q_UNUSED(sn) Q_UNUSED(mode) }

signals:
    // Every message the SDK reports, on the GUI thread, with the flash id of its accessory and the
    // unchanged JSON text; the message handler turns it into the typed reports below.
    void signalRawDeviceMessage(QString flashId, QString json);
    // An accessory's firmware version was stored in its record.
    void signalFirmwareVersionArrived(QString flashId);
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
