#pragma once

#include "devicecommand.h"

#include <QJsonObject>
#include <QObject>
#include <QString>

// The product kind of the library's customer code: 1 the wireless key family, 2 the dial, 3 the
// small dial, 0 anything else. Blanks around the code are ignored, letter case is not.
int customCodeToDeviceType(const QString &customCode);

// Turns each JSON message the dial SDK bridge hands on into one typed signal. A field a message
// cannot do without is read strictly (present, of its JSON type, and for numbers whole): when it
// fails the message is dropped with a warning naming the accessory. Keeps nothing between
// messages.
class DeviceMessageHandler : public QObject
{
    Q_OBJECT
public:
    explicit DeviceMessageHandler(QObject *parent = nullptr);

public slots:
    void onRawMessageReceived(const QString &flashId, const QString &rawMsg);

signals:
    void dialKeyPressed(QString flashId, int position, int status);
    void deviceBatteryUpdated(QString flashId, int batteryLevel, bool isAccessible, bool isCharging);
    void deviceConnectionStateChanged(QString flashId, bool isConnected);
    void deviceFirmwareVersionReceived(QString flashId, QString version, int deviceType);
    void deviceNameUpdated(QString flashId, QString deviceName);
    void deviceSnReceived(QString flashId, QString strSn);
    void deviceMacAddressReceived(QString flashId, QString strMacAddress);
    void deviceFlashIDReceived(QString flashId, QString strSn);
    void deviceUpgradeProgress(int iUpgradeProgress);
    void deviceUpgradeSuccess(QString flashId);
    void deviceUpgradeError(int iErrorCode);
    void deviceReboot();
    void dongleUpgradeProgress(int iUpgradeProgress);
    void dongleUpgradeSuccess(QString flashId);
    void dongleUpgradeError(int iErrorCode);
    void dongleReboot();
    void deviceHooksMode(QString flashId, int status);
    void deviceMotorVibrationParams(QString flashId, int iLevel);
    void deviceSleepTimeParams(QString flashId, int iLevel);
    void deviceStandbyTimeParams(QString flashId, int seconds);
    void deviceButtonShortcutFunc2(QString flashId, int index, QString content);
    void deviceIndicatorLightAllParams(QString flashId, int iCurrentMode, int iAllOnModeBrightnessLevel,
                                       int iWorkModeAlwaysOnBrightnessLevel);
    void deviceIndicatorLightCurrentMode(QString flashId, int mode);
    void deviceIndicatorLightAllOnBrightness(QString flashId, int level);
    void deviceIndicatorLightWorkModeType(QString flashId, int ledIndex, int workType);
    void deviceIndicatorLightWorkModeTime(QString flashId, int ledIndex, int workTime);
    void deviceIndicatorLightWorkModeBreatheLevel(QString flashId, int ledIndex, int level);
    void deviceIndicatorLightWorkModeBreatheBrightness(QString flashId, int ledIndex, int level);
    void deviceIndicatorLightWorkModeAlwaysOnBrightness(QString flashId, int ledIndex, int level);
    void deviceAudioButtonSystemMode(QString flashId, int mode);
    void deviceTurnletLedParams(QString flashId, int currentMode, int workModeType, int breatheSpeed, int brightness);
    void deviceMicNRLevelReceived(QString flashId, int level);
    void deviceDongleSNReceived(QString flashId, QString dongleSn);

private:
    void handleKeyEvent(const QString &flashId, const QJsonObject &message);
    void handleBatteryStatus(const QString &flashId, const QJsonObject &message);
    void handleFirmwareVersion(const QString &flashId, const QJsonObject &message);
    void handleDeviceSN(const QString &flashId, const QJsonObject &message);
    void handleDeviceflashid(const QString &flashId, const QJsonObject &message);
    void handleDeviceMacAddress(const QString &flashId, const QJsonObject &message);
    void handleDeviceUpgradeProgress(const QString &flashId, const QJsonObject &message);
    void handleDeviceUpgradeSuccess(const QString &flashId, const QJsonObject &message);
    void handleDeviceUpgradeError(const QString &flashId, const QJsonObject &message);
    void handleDeviceReboot(const QString &flashId, const QJsonObject &message);
    void handleDongleUpgradeProgress(const QString &flashId, const QJsonObject &message);
    void handleDongleUpgradeSuccess(const QString &flashId, const QJsonObject &message);
    void handleDongleUpgradeError(const QString &flashId, const QJsonObject &message);
    void handleDongleReboot(const QString &flashId, const QJsonObject &message);
    void handleDeviceHooksMode(const QString &flashId, const QJsonObject &message);
    void handledeviceMotorStrength(const QString &flashId, const QJsonObject &message);
    void handledeviceSleepTime(const QString &flashId, const QJsonObject &message);
    void handledeviceStandbyTime(const QString &flashId, const QJsonObject &message);
    void handleIndicatorLightAllParams(const QString &flashId, const QJsonObject &message);
    void handleIndicatorLightCurrentMode(const QString &flashId, const QJsonObject &message);
    void handleTurnletLedParams(const QString &flashId, const QJsonObject &message);
    void handleDeviceMicNRLevel(const QString &flashId, const QJsonObject &message);
};
