// Parameter reports of the accessories: what concerns the accessory the window shows goes on to
// the settings views; battery reports also update the window's accessory table.
#include "accessoryparams.h"

#include "tavelodeck.h"

#include "deviceiolog.h"

#include <icondrawer.h>

#include <QLabel>

AccessoryParams::AccessoryParams(TaveloDeck *window) : m_window(window) {}

QLabel *AccessoryParams::batteryLabel() const
{
    return m_window->findChild<QLabel *>(QStringLiteral("label_battery"));
}

void AccessoryParams::connectAccessoryParams()
{
    // The main form normally holds the label; a window without one gets its own.
    if (!batteryLabel()) {
        auto *label = new QLabel(m_window);
        label->setObjectName(QStringLiteral("label_battery"));
        label->hide();
    }
    DialDevicePort *port = m_window->accessoryLink().port();
    connect(port, &DialDevicePort::deviceBatteryUpdated, this, &AccessoryParams::onDeviceBatteryUpdated);
    connect(port, &DialDevicePort::deviceFirmwareVersionReceived, this,
            &AccessoryParams::onDeviceFirmwareVersionReceived);
    connect(port, &DialDevicePort::deviceMacAddressReceived, this, &AccessoryParams::onDeviceMacAddressReceived);
    connect(port, &DialDevicePort::deviceFlashIDReceived, this, &AccessoryParams::onDeviceFlashIDReceived);
    connect(port, &DialDevicePort::deviceMotorVibrationParams, this, &AccessoryParams::onDeviceMotorVibrationParams);
    connect(port, &DialDevicePort::deviceSleepTimeParams, this, &AccessoryParams::onDeviceSleepTimeParams);
    connect(port, &DialDevicePort::deviceStandbyTimeParams, this, &AccessoryParams::onDeviceStandbyTimeParams);
    connect(port, &DialDevicePort::deviceIndicatorLightAllParams, this,
            &AccessoryParams::onDeviceIndicatorLightAllParams);
    connect(port, &DialDevicePort::deviceTurnletLedParams, this, &AccessoryParams::onDeviceTurnletLedParams);
    connect(port, &DialDevicePort::deviceMicNRLevelReceived, this, &AccessoryParams::onDeviceMicNRLevelReceived);
    connect(port, &DialDevicePort::deviceDongleSNReceived, this, &AccessoryParams::onDeviceDongleSNReceived);
}

void AccessoryParams::onDeviceBatteryUpdated(QString flashId, int batteryLevel, bool isAccessible, bool isCharging)
{
    Q_UNUSED(isAccessible)
    auto it = std::find_if(m_window->accessoryLink().devices().begin(), m_window->accessoryLink().devices().end(),
                           [&flashId](const DialDeviceInfo &info) { return info.flashId == flashId; });
    if (it == m_window->accessoryLink().devices().end())
        return;
    it->battery = batteryLevel;
    it->charging = isCharging;
    if (flashId != m_window->currentDeviceSerial() || batteryLevel < 0)
        return;
    qCInfo(lcDeviceIo) << "onDeviceBatteryUpdated flashId:" << flashId << "batteryLevel:" << batteryLevel;
    IconDrawer::setIconForLabel(batteryLabel(), batteryLevel, isCharging);
}

void AccessoryParams::onDeviceFirmwareVersionReceived(QString flashId, QString version, int deviceType)
{
    // Only the dial's version is shown here; the wireless accessories have their own OTA manager.
    if (deviceType != 2)
        return;
    if (flashId == m_window->currentDeviceSerial() && m_deviceSettingsDialog)
        m_deviceSettingsDialog->setFirmware(version, false);
    m_window->localDialFirmware().tryLocalDialFirmwareUpdate(flashId, version);
}

void AccessoryParams::onDeviceMacAddressReceived(QString flashId, QString macAddress)
{
    qCInfo(lcDeviceIo) << "[onDeviceMacAddressReceived][Info] flashId:" << flashId << "| deviceMac:" << macAddress;
}

void AccessoryParams::onDeviceFlashIDReceived(QString flashId, QString deviceSn)
{
    qCDebug(lcDeviceIo) << "onDeviceFlashIDReceived flashId:" << flashId << "deviceSn:" << deviceSn;
}

void AccessoryParams::onDeviceMotorVibrationParams(QString flashId, int iLevel)
{
    qCDebug(lcDeviceIo) << "onDeviceMotorVibrationParams flashId:" << flashId << "level:" << iLevel;
    if (flashId != m_window->currentDeviceSerial())
        return;
    emit sigSetDeviceMotorLevel(iLevel);
    if (m_accessorySettingsController)
        m_accessorySettingsController->onMotorFeedbackReported(flashId, iLevel);
}

void AccessoryParams::onDeviceSleepTimeParams(QString flashId, int iLevel)
{
    qCDebug(lcDeviceIo) << "onDeviceSleepTimeParams flashId:" << flashId << "level:" << iLevel;
    if (flashId != m_window->currentDeviceSerial())
        return;
    emit sigSetDeviceSleepTime(iLevel);
    if (m_accessorySettingsController)
        m_accessorySettingsController->onSleepTimeReported(flashId, iLevel);
}

void AccessoryParams::onDeviceStandbyTimeParams(QString flashId, int seconds)
{
    // The controller checks the device itself.
    if (m_accessorySettingsController)
        m_accessorySettingsController->onStandbyTimeReported(flashId, seconds);
}

void AccessoryParams::onDeviceMicNRLevelReceived(QString flashId, int level)
{
    qCDebug(lcDeviceIo) << "onDeviceMicNRLevelReceived flashId:" << flashId << "level:" << level;
    if (flashId != m_window->currentDeviceSerial())
        return;
    emit sigSetDeviceDenoiseLevel(level);
    if (m_accessorySettingsController)
        m_accessorySettingsController->onDenoiseReported(flashId, level);
}

void AccessoryParams::onDeviceIndicatorLightAllParams(QString flashId, int iCurrentMode, int iAllOnModeBrightnessLevel,
                                                 int iWorkModeAlwaysOnBrightnessLevel)
{
    qCDebug(lcDeviceIo) << "onDeviceIndicatorLightAllParams flashId:" << flashId << "mode:" << iCurrentMode
                        << "allOn:" << iAllOnModeBrightnessLevel << "workMode:" << iWorkModeAlwaysOnBrightnessLevel;
    if (flashId != m_window->currentDeviceSerial())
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

void AccessoryParams::onDeviceTurnletLedParams(QString flashId, int currentMode, int workModeType, int breatheSpeed,
                                          int brightness)
{
    qCDebug(lcDeviceIo) << "onDeviceTurnletLedParams flashId:" << flashId << "mode:" << currentMode
                        << "workModeType:" << workModeType << "breatheSpeed:" << breatheSpeed
                        << "brightness:" << brightness;
    if (flashId != m_window->currentDeviceSerial() || !TaveloDeck::isTurnlet(m_window->currentDeviceType()))
        return;
    if (m_accessorySettingsController)
        m_accessorySettingsController->onTurnletLightParams(flashId, currentMode, brightness);
    emit sigSetDeviceLightMode(currentMode);
    if (brightness >= 0)
        emit sigSetDeviceLightBrightness(brightness);
}

void AccessoryParams::onDeviceDongleSNReceived(QString flashId, QString dongleSn)
{
    qCDebug(lcDeviceIo) << "onDeviceDongleSNReceived flashId:" << flashId << "dongleSn:" << dongleSn;
    if (flashId == m_window->currentDeviceSerial() && m_deviceSettingsDialog)
        m_deviceSettingsDialog->setDongleSerialNum(dongleSn);
}

void AccessoryParams::updateSettingDialogUI(const std::optional<DialDeviceInfo> &info, const QString &deviceType)
{
    if (!m_deviceSettingsDialog)
        return;
    const bool accessory = TaveloDeck::isDial(deviceType) || TaveloDeck::isTurnlet(deviceType)
                           || TaveloDeck::isKevraKey(deviceType) || TaveloDeck::isKevraTalk(deviceType)
                           || TaveloDeck::isKevraRing(deviceType);
    if (!accessory || !info || !info->isActive) {
        setSettingDialogToUnknown();
        return;
    }
    if (info->flashId != m_window->currentDeviceSerial())
        return;
    // Until the first battery report the dialog keeps what it showed.
    if (info->battery < 0)
        return;
    IconDrawer::setIconForLabel(batteryLabel(), info->battery, info->charging);
    DialDevicePort *port = m_window->accessoryLink().port();
    if (port && !port->isOtaBusy() && !m_window->localDialFirmware().isLocalDialUpgradeRunning()) {
        port->getDeviceMotorStrengthState(info->deviceId);
        port->getDeviceSleepTimeState(info->deviceId);
    }
    m_deviceSettingsDialog->setSerialNum(info->sn);
    m_deviceSettingsDialog->setFirmware(info->deviceVersion, false);
    m_deviceSettingsDialog->setDongleSerialNum(info->dongleSn);
    m_deviceSettingsDialog->setDongleFirmwareVersion(info->dongleVersion);
    m_deviceSettingsDialog->setDeviceType(deviceType);
    m_deviceSettingsDialog->setHardwareVersion(QString(), false);
}

void AccessoryParams::setSettingDialogToUnknown()
{
    if (!m_deviceSettingsDialog)
        return;
    const QString unknown = TaveloDeck::tr("未检测到设备");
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

void AccessoryParams::refreshAccessoryOnSwitch(const QString &serial, const QString &model)
{
    // Desk clocks fill the settings dialog themselves when they announce themselves.
    if (TaveloDeck::isTikora(model))
        return;
    const bool accessory = TaveloDeck::isDial(model) || TaveloDeck::isTurnlet(model) || TaveloDeck::isKevraKey(model)
                           || TaveloDeck::isKevraTalk(model) || TaveloDeck::isKevraRing(model);
    std::optional<DialDeviceInfo> record;
    if (accessory && m_window->accessoryLink().isReady()) {
        for (const DialDeviceInfo &info : m_window->accessoryLink().port()->getAllDevices()) {
            if (info.flashId == serial) {
                record = info;
                break;
            }
        }
    }
    if (serial != m_window->currentDeviceSerial())
        return;
    updateSettingDialogUI(record, m_window->currentDeviceType());
    if (m_window->accessoryLink().isReady())
        m_window->accessoryOta().checkFirmware(serial, model);
    if (record && record->deviceType == 2 && !record->deviceVersion.isEmpty() && !model.contains(QLatin1String("NQ70"))
        && !TaveloDeck::isTurnlet(model))
        m_window->localDialFirmware().tryLocalDialFirmwareUpdate(serial, record->deviceVersion);
}
