#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <optional>

// An accessory (the dial or a wireless accessory) as the dial SDK bridge reports it.
struct DialDeviceInfo
{
    QString deviceId;      // the SDK's connection id
    QString flashId;       // the serial under which the accessory is listed
    QString macAddress;
    QString serialNumber;  // printed serial number, shown only
    int kind = 0;          // 1 Kevra Key family, 2 the dial, 3 Turnlet, 0 other
    int connectionMode = 0;
    bool active = false;
    QString dongleSerial;           // serial of the USB receiver, when there is one
    QString firmwareVersion;
    QString dongleFirmwareVersion;
    int batteryLevel = -1;          // -1 until reported
    bool charging = false;
};

Q_DECLARE_METATYPE(DialDeviceInfo)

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
    // Work mode of indicator LED 1 to 3, of the small dial's LED, and the hooks mode (1 while an
    // agent's hooks are installed and current) of the accessory with that serial. A bridge
    // without the SDK functions sends nothing.
    virtual void onSetIndicatorLightWorkModeType(const QString &sn, int ledIndex, int workType)
    {
        Q_UNUSED(sn) Q_UNUSED(ledIndex) Q_UNUSED(workType)
    }
    virtual void onSetDeviceTurnletLedWorkModeType(const QString &sn, int workType) { Q_UNUSED(sn) Q_UNUSED(workType) }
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
