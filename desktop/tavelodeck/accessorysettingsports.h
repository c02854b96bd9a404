#pragma once

#include <QString>

// What the main window hands on to the two settings views about the accessory it shows. The
// views only display the values; setting them on the accessory goes from the views straight to
// the dial SDK bridge.

// The older settings dialog's device page (accessories and desk clocks).
class DeviceSettingsDialogView
{
public:
    virtual ~DeviceSettingsDialogView() = default;
    virtual void setSerialNum(const QString &serial) = 0;
    virtual void setFirmware(const QString &version, bool updateAvailable) = 0;
    virtual void setDongleSerialNum(const QString &serial) = 0;
    virtual void setDongleFirmwareVersion(const QString &version) = 0;
    virtual void setDeviceType(const QString &model) = 0;
    virtual void setHardwareVersion(const QString &version, bool visible) = 0;
    virtual void setMotorLevel(bool enabled) = 0;
    virtual void setKevraMicUpdateBtn(bool visible, const QString &version) = 0;
    virtual void setKevraDongleUpdateBtn(bool visible, const QString &version) = 0;
};

// The settings window's controller, which checks itself which device a report is for.
class AccessorySettingsController
{
public:
    virtual ~AccessorySettingsController() = default;
    virtual void onMotorFeedbackReported(const QString &flashId, int level) = 0;
    virtual void onSleepTimeReported(const QString &flashId, int level) = 0;
    virtual void onDenoiseReported(const QString &flashId, int level) = 0;
    virtual void onStandbyTimeReported(const QString &flashId, int seconds) = 0;
    virtual void onIndicatorLightParams(const QString &flashId, int currentMode, int allOnBrightness,
                                        int workModeBrightness) = 0;
    virtual void onTurnletLightParams(const QString &flashId, int currentMode, int brightness) = 0;
};
