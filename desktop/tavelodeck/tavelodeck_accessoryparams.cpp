// Parameter reports of the accessories: what concerns the accessory the window shows goes on to
// the settings views; battery reports also update the window's accessory table.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <icondrawer.h>

#include <QLabel>

QLabel *TaveloDeck::batteryLabel() const
{
    return findChild<QLabel *>(QStringLiteral("label_battery"));
}

void TaveloDeck::connectAccessoryParams()
{
    // The main form normally holds the label; a window without one gets its own.
    if (!batteryLabel()) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("label_battery"));
        label->hide();
    }
    DialDevicePort *port = m_accessoryLink.port();
    connect(port, &DialDevicePort::deviceBatteryUpdated, this, &TaveloDeck::onDeviceBatteryUpdated);
    connect(port, &DialDevicePort::deviceFirmwareVersionReceived, this, &TaveloDeck::onDeviceFirmwareVersionReceived);
    connect(port, &DialDevicePort::deviceMacAddressReceived, this, &TaveloDeck::onDeviceMacAddressReceived);
    connect(port, &DialDevicePort::deviceFlashIDReceived, this, &TaveloDeck::onDeviceFlashIDReceived);
    connect(port, &DialDevicePort::deviceMotorVibrationParams, this, &TaveloDeck::onDeviceMotorVibrationParams);
    connect(port, &DialDevicePort::deviceSleepTimeParams, this, &TaveloDeck::onDeviceSleepTimeParams);
    connect(port, &DialDevicePort::deviceStandbyTimeParams, this, &TaveloDeck::onDeviceStandbyTimeParams);
    connect(port, &DialDevicePort::deviceIndicatorLightAllParams, this,
            &TaveloDeck::onDeviceIndicatorLightAllParams);
    connect(port, &DialDevicePort::deviceTurnletLedParams, this, &TaveloDeck::onDeviceTurnletLedParams);
    connect(port, &DialDevicePort::deviceMicNRLevelReceived, this, &TaveloDeck::onDeviceMicNRLevelReceived);
    connect(port, &DialDevicePort::deviceDongleSNReceived, this, &TaveloDeck::onDeviceDongleSNReceived);
}

void TaveloDeck::onDeviceBatteryUpdated(QString flashId, int batteryLevel, bool isAccessible, bool isCharging)
{
    Q_UNUSED(isAccessible)
    auto it = std::find_if(m_accessoryLink.devices().begin(), m_accessoryLink.devices().end(),
                           [&flashId](const DialDeviceInfo &info) { return info.flashId == flashId; });
    if (it == m_accessoryLink.devices().end())
        return;
    it->battery = batteryLevel;
    it->charging = isCharging;
    if (flashId != mCurrentDeviceSN || batteryLevel < 0)
        return;
    qCInfo(lcDeviceIo) << "onDeviceBatteryUpdated flashId:" << flashId << "batteryLevel:" << batteryLevel;
    IconDrawer::setIconForLabel(batteryLabel(), batteryLevel, isCharging);
}

void TaveloDeck::onDeviceFirmwareVersionReceived(QString flashId, QString version, int deviceType)
{
    // Only the dial's version is shown here; the wireless accessories have their own OTA manager.
    if (deviceType != 2)
        return;
    if (flashId == mCurrentDeviceSN && m_deviceSettingsDialog)
        m_deviceSettingsDialog->setFirmware(version, false);
    m_localDialFirmware.tryLocalDialFirmwareUpdate(flashId, version);
}

void TaveloDeck::onDeviceMacAddressReceived(QString flashId, QString macAddress)
{
    qCInfo(lcDeviceIo) << "[onDeviceMacAddressReceived][Info] flashId:" << flashId << "| deviceMac:" << macAddress;
}

void TaveloDeck::onDeviceFlashIDReceived(QString flashId, QString deviceSn)
{
    qCDebug(lcDeviceIo) << "onDeviceFlashIDReceived flashId:" << flashId << "deviceSn:" << deviceSn;
}

void TaveloDeck::onDeviceMotorVibrationParams(QString flashId, int iLevel)
{
    qCDebug(lcDeviceIo) << "onDeviceMotorVibrationParams flashId:" << flashId << "level:" << iLevel;
    if (flashId != mCurrentDeviceSN)
        return;
    emit sigSetDeviceMotorLevel(iLevel);
    if (m_accessorySettingsController)
        m_accessorySettingsController->onMotorFeedbackReported(flashId, iLevel);
}

void TaveloDeck::onDeviceSleepTimeParams(QString flashId, int iLevel)
{
    qCDebug(lcDeviceIo) << "onDeviceSleepTimeParams flashId:" << flashId << "level:" << iLevel;
    if (flashId != mCurrentDeviceSN)
        return;
    emit sigSetDeviceSleepTime(iLevel);
    if (m_accessorySettingsController)
        m_accessorySettingsController->onSleepTimeReported(flashId, iLevel);
}

void TaveloDeck::onDeviceStandbyTimeParams(QString flashId, int seconds)
{
    // The controller checks the device itself.
    if (m_accessorySettingsController)
        m_accessorySettingsController->onStandbyTimeReported(flashId, seconds);
}

void TaveloDeck::onDeviceMicNRLevelReceived(QString flashId, int level)
{
    qCDebug(lcDeviceIo) << "onDeviceMicNRLevelReceived flashId:" << flashId << "level:" << level;
    if (flashId != mCurrentDeviceSN)
        return;
    emit sigSetDeviceDenoiseLevel(level);
    if (m_accessorySettingsController)
        m_accessorySettingsController->onDenoiseReported(flashId, level);
}

void TaveloDeck::onDeviceIndicatorLightAllParams(QString flashId, int iCurrentMode, int iAllOnModeBrightnessLevel,
                                                 int iWorkModeAlwaysOnBrightnessLevel)
{
    qCDebug(lcDeviceIo) << "onDeviceIndicatorLightAllParams flashId:" << flashId << "mode:" << iCurrentMode
                        << "allOn:" << iAllOnModeBrightnessLevel << "workMode:" << iWorkModeAlwaysOnBrightnessLevel;
    if (flashId != mCurrentDeviceSN)
        return;
    if (m_accessorySettingsController)
        m_accessorySettingsController->onIndicatorLightParams(flashId, iCurrentMode, iAllOnModeBrightnessLevel,
                                                              iWorkModeAlwaysOnBrightnessLevel);
    emit sigSetDeviceLightMode(iCurrentMode);
    // The brightness shown is the one of the mode the light is in; other modes have none.
    int brightness = -1;
    if (iCurrentMode == 1)
        brightness = iAllOnModeBrightnessLevel;
    else if (iCurrentMode == 2)
        brightness = iWorkModeAlwaysOnBrightnessLevel;
    if (brightness >= 0)
        emit sigSetDeviceLightBrightness(brightness);
}

void TaveloDeck::onDeviceTurnletLedParams(QString flashId, int currentMode, int workModeType, int breatheSpeed,
                                          int brightness)
{
    qCDebug(lcDeviceIo) << "onDeviceTurnletLedParams flashId:" << flashId << "mode:" << currentMode
                        << "workModeType:" << workModeType << "breatheSpeed:" << breatheSpeed
                        << "brightness:" << brightness;
    if (flashId != mCurrentDeviceSN || !isTurnlet(m_currentDeviceType))
        return;
    if (m_accessorySettingsController)
        m_accessorySettingsController->onTurnletLightParams(flashId, currentMode, brightness);
    emit sigSetDeviceLightMode(currentMode);
    if (brightness >= 0)
        emit sigSetDeviceLightBrightness(brightness);
}

void TaveloDeck::onDeviceDongleSNReceived(QString flashId, QString dongleSn)
{
    qCDebug(lcDeviceIo) << "onDeviceDongleSNReceived flashId:" << flashId << "dongleSn:" << dongleSn;
    if (flashId == mCurrentDeviceSN && m_deviceSettingsDialog)
        m_deviceSettingsDialog->setDongleSerialNum(dongleSn);
}

void TaveloDeck::updateSettingDialogUI(const std::optional<DialDeviceInfo> &info, const QString &deviceType)
{
    if (!m_deviceSettingsDialog)
        return;
    const bool accessory = isDial(deviceType) || isTurnlet(deviceType) || isKevraKey(deviceType)
                           || isKevraTalk(deviceType) || isKevraRing(deviceType);
    if (!accessory || !info || !info->isActive) {
        setSettingDialogToUnknown();
        return;
    }
    if (info->flashId != mCurrentDeviceSN)
        return;
    // Until the first battery report the dialog keeps what it showed.
    if (info->battery < 0)
        return;
    IconDrawer::setIconForLabel(batteryLabel(), info->battery, info->charging);
    if (m_accessoryLink.port() && !m_accessoryLink.port()->isOtaBusy()
        && !m_localDialFirmware.isLocalDialUpgradeRunning()) {
        m_accessoryLink.port()->getDeviceMotorStrengthState(info->deviceId);
        m_accessoryLink.port()->getDeviceSleepTimeState(info->deviceId);
    }
    m_deviceSettingsDialog->setSerialNum(info->sn);
    m_deviceSettingsDialog->setFirmware(info->deviceVersion, false);
    m_deviceSettingsDialog->setDongleSerialNum(info->dongleSn);
    m_deviceSettingsDialog->setDongleFirmwareVersion(info->dongleVersion);
    m_deviceSettingsDialog->setDeviceType(deviceType);
    m_deviceSettingsDialog->setHardwareVersion(QString(), false);
}

void TaveloDeck::setSettingDialogToUnknown()
{
    if (!m_deviceSettingsDialog)
        return;
    const QString unknown = tr("未检测到设备");
    m_deviceSettingsDialog->setSerialNum(unknown);
    m_deviceSettingsDialog->setFirmware(unknown, false);
    m_deviceSettingsDialog->setDongleSerialNum(unknown);
    m_deviceSettingsDialog->setDongleFirmwareVersion(unknown);
    m_deviceSettingsDialog->setDeviceType(unknown);
    m_deviceSettingsDialog->setHardwareVersion(QString(), false);
    m_deviceSettingsDialog->setMotorLevel(true);
    m_deviceSettingsDialog->setKevraMicUpdateBtn(false, QString());
    m_deviceSettingsDialog->setKevraDongleUpdateBtn(false, QString());
}

void TaveloDeck::refreshAccessoryOnSwitch(const QString &serial, const QString &model)
{
    // Desk clocks fill the settings dialog themselves when they announce themselves.
    if (isTikora(model))
        return;
    const bool accessory = isDial(model) || isTurnlet(model) || isKevraKey(model) || isKevraTalk(model)
                           || isKevraRing(model);
    std::optional<DialDeviceInfo> record;
    if (accessory && m_accessoryLink.isReady()) {
        for (const DialDeviceInfo &info : m_accessoryLink.port()->getAllDevices()) {
            if (info.flashId == serial) {
                record = info;
                break;
            }
        }
    }
    if (serial != mCurrentDeviceSN)
        return;
    updateSettingDialogUI(record, m_currentDeviceType);
    if (m_accessoryLink.isReady())
        m_accessoryOta.checkFirmware(serial, model);
    if (record && record->deviceType == 2 && !record->deviceVersion.isEmpty() && !model.contains(QLatin1String("NQ70"))
        && !isTurnlet(model))
        m_localDialFirmware.tryLocalDialFirmwareUpdate(serial, record->deviceVersion);
}
