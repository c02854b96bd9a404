#pragma once

#include <QString>

#include <optional>

// An accessory as the dial SDK bridge lists it, with the fields the settings read.
struct SettingsAccessoryInfo
{
    QString serialNumber;
    QString receiverSerial;
    QString firmwareVersion;
    QString receiverFirmwareVersion;
    int connectionMode = 0;
    bool online = false;
};

// What the settings need of the dial SDK bridge: requests to a wireless accessory by its serial,
// answered later as reports that the main window forwards to the controller. The application
// installs the bridge over the SDK; tests install a recording one.
class SettingsAccessoryBridge
{
public:
    virtual ~SettingsAccessoryBridge() = default;

    // The installed bridge; null before the accessories are available.
    static SettingsAccessoryBridge *instance();
    static void setInstance(SettingsAccessoryBridge *bridge);

    virtual std::optional<SettingsAccessoryInfo> getDeviceInfoByFlashId(const QString &serial) const = 0;

    virtual void onSetDeviceMotorVibrationParamsFunction(QString serial, int strength) = 0;
    virtual void onGetDeviceMotorStrength(QString serial) = 0;
    virtual void onSetDeviceSleepTimeParamsFunction(QString serial, int seconds) = 0;
    virtual void onGetDeviceSleepTime(QString serial) = 0;
    virtual void onSetDeviceStandbyTime(QString serial, int seconds) = 0;
    virtual void onGetDeviceStandbyTime(QString serial) = 0;
    virtual void onSetDeviceMicNRLevel(QString serial, int level) = 0;
    virtual void onGetDeviceMicNRLevel(QString serial) = 0;
    virtual void onSetIndicatorLightCurrentMode(QString serial, int mode) = 0;
    virtual void onGetDeviceIndicatorLightAllParams(QString serial) = 0;
    virtual void onSetIndicatorLightAllOnBrightness(QString serial, int level) = 0;
    virtual void onSetIndicatorLightWorkModeAlwaysOnBrightness(QString serial, int led, int level) = 0;
    virtual void onSetIndicatorLightWorkModeBreatheBrightness(QString serial, int led, int level) = 0;
    virtual void onGetDeviceTurnletLedParams(QString serial) = 0;
    virtual void onSetDeviceTurnletLedCurrentMode(QString serial, int mode) = 0;
    virtual void onSetDeviceTurnletLedWorkModeType(QString serial, int type) = 0;
    virtual void onSetDeviceTurnletLedWorkModeBreatheSpeed(QString serial, int speed) = 0;
    virtual void onSetDeviceTurnletLedBrightness(QString serial, int level) = 0;
};
