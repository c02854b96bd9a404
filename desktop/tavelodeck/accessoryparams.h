#pragma once

#include <dialdeviceinfo.h>

#include <QObject>
#include <QString>

#include <optional>

class AccessorySettingsController;
class DeviceSettingsDialogView;
class QLabel;
class TaveloDeck;

// Parameter reports of the accessories: what concerns the accessory the window shows goes on to
// the settings views; battery reports also update the window's accessory table. A switch to an
// accessory fills the settings views and checks its firmware.
class AccessoryParams : public QObject
{
    Q_OBJECT
public:
    explicit AccessoryParams(TaveloDeck *window);

    // The settings views that show the current accessory's values; not owned, may be absent.
    void setDeviceSettingsDialog(DeviceSettingsDialogView *view) { m_deviceSettingsDialog = view; }
    DeviceSettingsDialogView *deviceSettingsDialog() const { return m_deviceSettingsDialog; }
    void setAccessorySettingsController(AccessorySettingsController *controller)
    {
        m_accessorySettingsController = controller;
    }
    // The battery icon beside the device view ("label_battery").
    QLabel *batteryLabel() const;
    void updateSettingDialogUI(const std::optional<DialDeviceInfo> &info, const QString &deviceType);
    void setSettingDialogToUnknown();

    // The bridge's parameter reports reach this object; a window without a battery label gets one.
    void connectAccessoryParams();
    // Settings and local firmware of the accessory the window switched to.
    void refreshAccessoryOnSwitch(const QString &serial, const QString &model);

public slots:
    void onDeviceBatteryUpdated(QString flashId, int batteryLevel, bool isAccessible, bool isCharging);
    void onDeviceFirmwareVersionReceived(QString flashId, QString version, int deviceType);
    void onDeviceMacAddressReceived(QString flashId, QString macAddress);
    void onDeviceFlashIDReceived(QString flashId, QString deviceSn);
    void onDeviceMotorVibrationParams(QString flashId, int iLevel);
    void onDeviceSleepTimeParams(QString flashId, int iLevel);
    void onDeviceStandbyTimeParams(QString flashId, int seconds);
    void onDeviceIndicatorLightAllParams(QString flashId, int iCurrentMode, int iAllOnModeBrightnessLevel,
                                         int iWorkModeAlwaysOnBrightnessLevel);
    void onDeviceTurnletLedParams(QString flashId, int currentMode, int workModeType, int breatheSpeed,
                                  int brightness);
    void onDeviceMicNRLevelReceived(QString flashId, int level);
    void onDeviceDongleSNReceived(QString flashId, QString dongleSn);

signals:
    void sigSetDeviceMotorLevel(int iLevel);
    void sigSetDeviceSleepTime(int iLevel);
    void sigSetDeviceLightMode(int mode);
    void sigSetDeviceLightBrightness(int iLevel);
    void sigSetDeviceDenoiseLevel(int level);

private:
    TaveloDeck *m_window = nullptr;
    DeviceSettingsDialogView *m_deviceSettingsDialog = nullptr;
    AccessorySettingsController *m_accessorySettingsController = nullptr;
};
