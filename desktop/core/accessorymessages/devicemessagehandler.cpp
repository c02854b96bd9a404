#include "devicemessagehandler.h"

#include "accessorylog.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>
#include <optional>

Q_LOGGING_CATEGORY(lcAccessory, "tavelo.accessory")

namespace {
// A number the message cannot do without: present, a JSON number, whole and within int. A
// fraction is refused rather than turned into 0, which would name another key or level.
std::optional<int> strictInt(const QJsonObject &message, const char *key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number
        || number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(number);
}

std::optional<QString> strictString(const QJsonObject &message, const char *key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

int plainInt(const QJsonObject &message, const char *key, int fallback)
{
    return message.value(QLatin1String(key)).toInt(fallback);
}
}  // namespace

int customCodeToDeviceType(const QString &customCode)
{
    const QString code = customCode.trimmed();
    if (code == QLatin1String("410000"))
        return 1;
    if (code == QLatin1String("400037"))
        return 2;
    if (code == QLatin1String("400049"))
        return 3;
    return 0;
}

DeviceMessageHandler::DeviceMessageHandler(QObject *parent) : QObject(parent) {}

void DeviceMessageHandler::onRawMessageReceived(const QString &flashId, const QString &rawMsg)
{
    qCDebug(lcAccessory).noquote() << "[onRawMessageReceived][Raw]" << "flashId:" << flashId << "| JSON:" << rawMsg;
    const QJsonDocument document = QJsonDocument::fromJson(rawMsg.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject message = document.object();
    const QString type = message.value(QLatin1String("type")).toString();
    switch (parseCommand(type)) {
    case DeviceCommand::KeyEvent: handleKeyEvent(flashId, message); return;
    case DeviceCommand::BatteryNum: handleBatteryStatus(flashId, message); return;
    case DeviceCommand::DeviceSN: handleDeviceSN(flashId, message); return;
    case DeviceCommand::FirmwareVersion: handleFirmwareVersion(flashId, message); return;
    case DeviceCommand::Deviceflashid: handleDeviceflashid(flashId, message); return;
    case DeviceCommand::DeviceMacAddress: handleDeviceMacAddress(flashId, message); return;
    case DeviceCommand::BtnShortcutFunc2: return;
    case DeviceCommand::DeviceMotorStrength: handledeviceMotorStrength(flashId, message); return;
    case DeviceCommand::DeviceUpgradeProgress: handleDeviceUpgradeProgress(flashId, message); return;
    case DeviceCommand::DeviceUpgradeError: handleDeviceUpgradeError(flashId, message); return;
    case DeviceCommand::DeviceUpgradeSuccess: handleDeviceUpgradeSuccess(flashId, message); return;
    case DeviceCommand::DeviceReboot: handleDeviceReboot(flashId, message); return;
    case DeviceCommand::DeviceSleepTime: handledeviceSleepTime(flashId, message); return;
    case DeviceCommand::DeviceStandbyTime: handledeviceStandbyTime(flashId, message); return;
    case DeviceCommand::IndicatorLightAllParams: handleIndicatorLightAllParams(flashId, message); return;
    case DeviceCommand::IndicatorLightCurrentMode: handleIndicatorLightCurrentMode(flashId, message); return;
    case DeviceCommand::TurnletLedParams: handleTurnletLedParams(flashId, message); return;
    case DeviceCommand::DeviceMicNRLevel: handleDeviceMicNRLevel(flashId, message); return;
    case DeviceCommand::DongleUpgradeProgress: handleDongleUpgradeProgress(flashId, message); return;
    case DeviceCommand::DongleUpgradeSuccess: handleDongleUpgradeSuccess(flashId, message); return;
    case DeviceCommand::DongleUpgradeError: handleDongleUpgradeError(flashId, message); return;
    case DeviceCommand::DongleReboot: handleDongleReboot(flashId, message); return;
    case DeviceCommand::DeviceHooksMode: handleDeviceHooksMode(flashId, message); return;
    default:
        qCInfo(lcAccessory).noquote() << "[DeviceMsg][Info] Unsupported command ignored:" << flashId << "| Type:" << type;
        return;
    }
}

void DeviceMessageHandler::handleKeyEvent(const QString &flashId, const QJsonObject &message)
{
    const std::optional<int> index = strictInt(message, "index");
    if (!index) {
        qCWarning(lcAccessory).noquote() << "[KeyEvent][Error] Missing or invalid 'index':" << flashId;
        return;
    }
    const int status = plainInt(message, "status", 0);
    qCDebug(lcAccessory).noquote() << "[KeyEvent][Handled]" << "DeviceId:" << flashId << "| index:" << *index
                                   << "| status:" << status;
    emit dialKeyPressed(flashId, *index, status);
}

void DeviceMessageHandler::handleBatteryStatus(const QString &flashId, const QJsonObject &message)
{
    const std::optional<int> battery = strictInt(message, "battery");
    if (!battery) {
        qCWarning(lcAccessory).noquote() << "[Battery][Error] Missing or invalid 'battery':" << flashId;
        return;
    }
    const int chargingRaw = plainInt(message, "charging", 0);
    const bool charging = message.contains(QLatin1String("charging")) && chargingRaw != 0;
    const int chargeFull = plainInt(message, "chargeFull", 0);
    qCDebug(lcAccessory).noquote() << "[Battery][Updated]" << "flashId:" << flashId << "| battery:" << *battery
                                   << "| Access:" << "true" << "| charging:" << chargingRaw << "| chargeFull:" << chargeFull;
    emit deviceBatteryUpdated(flashId, *battery, true, charging);
}

void DeviceMessageHandler::handleFirmwareVersion(const QString &flashId, const QJsonObject &message)
{
    const std::optional<QString> version = strictString(message, "version");
    if (!version) {
        qCWarning(lcAccessory).noquote() << "[Firmware][Error] Missing or invalid 'version':" << flashId;
        return;
    }
    int kind = 0;
    const QJsonValue customCode = message.value(QLatin1String("customCode"));
    if (customCode.isString()) {
        kind = customCodeToDeviceType(customCode.toString());
        qCDebug(lcAccessory).noquote() << "[Firmware][Received]" << "flashId:" << flashId << "| version:" << *version
                                       << "| customCode:" << customCode.toString() << "| deviceType:" << kind;
    } else {
        qCDebug(lcAccessory).noquote() << "[Firmware][Received]" << "flashId:" << flashId << "| version:" << *version;
    }
    emit deviceFirmwareVersionReceived(flashId, *version, kind);
}

void DeviceMessageHandler::handleDeviceSN(const QString &flashId, const QJsonObject &message)
{
    const std::optional<QString> code = strictString(message, "code");
    if (!code) {
        qCWarning(lcAccessory).noquote() << "[DeviceSN][Error] Missing or invalid 'code':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[DeviceSN] flashId:" << flashId << "| sn:" << *code;
    emit deviceSnReceived(flashId, *code);
}

void DeviceMessageHandler::handleDeviceflashid(const QString &flashId, const QJsonObject &message)
{
    const std::optional<QString> reported = strictString(message, "flashId");
    if (!reported) {
        qCWarning(lcAccessory).noquote() << "[Deviceflashid][Error] Missing or invalid 'Deviceflashid':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[Deviceflashid][flashid]" << "flashId:" << flashId << "| value:" << *reported;
    emit deviceFlashIDReceived(flashId, *reported);
}

void DeviceMessageHandler::handleDeviceMacAddress(const QString &flashId, const QJsonObject &message)
{
    // The library writes the address as "macAddress"; older builds used "code".
    std::optional<QString> address = strictString(message, "macAddress");
    if (!address)
        address = strictString(message, "code");
    if (!address) {
        qCWarning(lcAccessory).noquote() << "[DeviceMacAddress][Error] Missing or invalid 'macAddress':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[DeviceMacAddress] flashId:" << flashId << "| mac:" << *address;
    emit deviceMacAddressReceived(flashId, *address);
}

void DeviceMessageHandler::handleDeviceUpgradeProgress(const QString &flashId, const QJsonObject &message)
{
    const std::optional<int> progress = strictInt(message, "progress");
    if (!progress) {
        qCWarning(lcAccessory).noquote() << "[DeviceUpgrade][Progress] Missing or invalid 'Progress':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[DeviceUpgrade][Progress]" << "flashId:" << flashId << "| progress:" << *progress;
    emit deviceUpgradeProgress(*progress);
}

void DeviceMessageHandler::handleDeviceUpgradeSuccess(const QString &flashId, const QJsonObject &)
{
    qCDebug(lcAccessory).noquote() << "[DeviceUpgrade][Success]" << "flashId:" << flashId;
    emit deviceUpgradeSuccess(flashId);
}

void DeviceMessageHandler::handleDeviceUpgradeError(const QString &flashId, const QJsonObject &message)
{
    const std::optional<int> code = strictInt(message, "errorCode");
    if (!code) {
        qCWarning(lcAccessory).noquote() << "[DeviceUpgrade][Error] Missing or invalid 'UpgradeError':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[DeviceUpgrade][Error]" << "flashId:" << flashId << "| errorCode:" << *code;
    emit deviceUpgradeError(*code);
}

void DeviceMessageHandler::handleDeviceReboot(const QString &flashId, const QJsonObject &)
{
    qCDebug(lcAccessory).noquote() << "[handleDeviceReboot][Reboot]" << "flashId:" << flashId;
    emit deviceReboot();
}

void DeviceMessageHandler::handleDongleUpgradeProgress(const QString &flashId, const QJsonObject &message)
{
    const int progress = plainInt(message, "progress", 0);
    qCDebug(lcAccessory).noquote() << "[DongleUpgrade][Progress]" << "flashId:" << flashId << "| progress:" << progress;
    emit dongleUpgradeProgress(progress);
}

void DeviceMessageHandler::handleDongleUpgradeSuccess(const QString &flashId, const QJsonObject &)
{
    qCDebug(lcAccessory).noquote() << "[DongleUpgrade][Success]" << "flashId:" << flashId;
    emit dongleUpgradeSuccess(flashId);
}

void DeviceMessageHandler::handleDongleUpgradeError(const QString &flashId, const QJsonObject &message)
{
    const int code = plainInt(message, "errorCode", 0);
    qCDebug(lcAccessory).noquote() << "[DongleUpgrade][Error]" << "flashId:" << flashId << "| errorCode:" << code;
    emit dongleUpgradeError(code);
}

void DeviceMessageHandler::handleDongleReboot(const QString &flashId, const QJsonObject &)
{
    qCDebug(lcAccessory).noquote() << "[DongleReboot]" << "flashId:" << flashId;
    emit dongleReboot();
}

void DeviceMessageHandler::handleDeviceHooksMode(const QString &flashId, const QJsonObject &message)
{
    const int status = plainInt(message, "status", 0);
    qCDebug(lcAccessory).noquote() << "[DeviceHooksMode]" << "flashId:" << flashId << "| status:" << status;
    emit deviceHooksMode(flashId, status);
}

void DeviceMessageHandler::handledeviceMotorStrength(const QString &flashId, const QJsonObject &message)
{
    const std::optional<int> value = strictInt(message, "value");
    if (!value) {
        qCWarning(lcAccessory).noquote() << "[MotorStrength][Error] Missing or invalid 'value':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[handledeviceMotorStrength]" << "flashId:" << flashId << "| value:" << *value;
    emit deviceMotorVibrationParams(flashId, *value);
}

void DeviceMessageHandler::handledeviceSleepTime(const QString &flashId, const QJsonObject &message)
{
    qCDebug(lcAccessory).noquote() << "handledeviceSleepTime:" << QJsonDocument(message).toJson(QJsonDocument::Compact);
    const std::optional<int> time = strictInt(message, "time");
    if (!time) {
        qCWarning(lcAccessory).noquote() << "[SleepTime][Error] Missing or invalid 'time':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[handledeviceSleepTime]" << "flashId:" << flashId << "| time:" << *time;
    emit deviceSleepTimeParams(flashId, *time);
}

void DeviceMessageHandler::handledeviceStandbyTime(const QString &flashId, const QJsonObject &message)
{
    qCDebug(lcAccessory).noquote() << "handledeviceStandbyTime:" << QJsonDocument(message).toJson(QJsonDocument::Compact);
    const std::optional<int> time = strictInt(message, "time");
    if (!time) {
        qCWarning(lcAccessory).noquote() << "[StandbyTime][Error] Missing or invalid 'time':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "[handledeviceStandbyTime]" << "flashId:" << flashId << "| time:" << *time;
    emit deviceStandbyTimeParams(flashId, *time);
}

void DeviceMessageHandler::handleIndicatorLightAllParams(const QString &flashId, const QJsonObject &message)
{
    qCDebug(lcAccessory).noquote() << "[IndicatorLightAllParams]" << "flashId:" << flashId;
    const std::optional<int> currentMode = strictInt(message, "currentMode");
    if (!currentMode) {
        qCWarning(lcAccessory).noquote() << "[IndicatorLightAllParams][Error] Missing or invalid 'currentMode':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "| currentMode:" << *currentMode;
    const std::optional<int> allOn = strictInt(message, "allOnModeBrightnessLevel");
    if (!allOn) {
        qCWarning(lcAccessory).noquote()
            << "[IndicatorLightAllParams][Error] Missing or invalid 'allOnModeBrightnessLevel':" << flashId;
        return;
    }
    qCDebug(lcAccessory).noquote() << "| allOnModeBrightnessLevel:" << *allOn;
    // Only the always-on level of LED 3 is passed on: the first entry for it counts.
    int alwaysOn = -1;
    const QJsonValue entries = message.value(QLatin1String("workModeDatas"));
    if (entries.isArray()) {
        for (const QJsonValue &entry : entries.toArray()) {
            if (!entry.isObject())
                continue;
            const QJsonObject data = entry.toObject();
            if (data.value(QLatin1String("index")).toInt(0) == 3) {
                alwaysOn = data.value(QLatin1String("alwaysOnBrightnessLevel")).toInt(-1);
                break;
            }
        }
    }
    qCDebug(lcAccessory).noquote() << "[handleIndicatorLightAllParams]" << "| workModeAlwaysOnBrightnessLevel:" << alwaysOn;
    emit deviceIndicatorLightAllParams(flashId, *currentMode, *allOn, alwaysOn);
}

void DeviceMessageHandler::handleIndicatorLightCurrentMode(const QString &flashId, const QJsonObject &message)
{
    const int mode = plainInt(message, "mode", 0);
    qCDebug(lcAccessory).noquote() << "[IndicatorLightCurrentMode]" << "flashId:" << flashId << "| mode:" << mode;
    emit deviceIndicatorLightCurrentMode(flashId, mode);
}

void DeviceMessageHandler::handleTurnletLedParams(const QString &flashId, const QJsonObject &message)
{
    const int currentMode = plainInt(message, "currentMode", -1);
    int workModeType = plainInt(message, "workModeType", -1);
    const int breatheSpeed = plainInt(message, "breatheSpeed", -1);
    const int brightness = plainInt(message, "brightness", -1);
    qCDebug(lcAccessory).noquote() << "[TurnletLedParams]" << flashId << "| currentMode:" << currentMode
                                   << "| workModeType:" << workModeType << "| breatheSpeed:" << breatheSpeed
                                   << "| brightness:" << brightness;
    if (currentMode < 0 || breatheSpeed < 0 || brightness < 0) {
        qCWarning(lcAccessory).noquote() << "[TurnletLedParams][Error] Missing or invalid fields:" << flashId << currentMode
                                         << workModeType << breatheSpeed << brightness;
        return;
    }
    if (workModeType < 0) {
        qCWarning(lcAccessory).noquote() << "[TurnletLedParams][Warn] missing workModeType, default Solid(1):" << flashId;
        workModeType = 1;
    }
    emit deviceTurnletLedParams(flashId, currentMode, workModeType, breatheSpeed, brightness);
}

void DeviceMessageHandler::handleDeviceMicNRLevel(const QString &flashId, const QJsonObject &message)
{
    const int level = plainInt(message, "level", 0);
    const int low = plainInt(message, "lowParam", 1600);
    const int high = plainInt(message, "highParam", 1000);
    qCDebug(lcAccessory).noquote() << "[DeviceMicNRLevel]" << "flashId:" << flashId << "| level:" << level
                                   << "| lowParam:" << low << "| highParam:" << high;
    emit deviceMicNRLevelReceived(flashId, level);
}
