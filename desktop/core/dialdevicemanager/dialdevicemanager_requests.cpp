// Requests to one accessory, named by its flash id: each finds the accessory's current connection
// and hands the request to the library, which only queues it; answers come back as messages.
#include "dialdevicemanager.h"

#include "dialdevicelog.h"

#include <hotkeyparser.h>
#include <keycodeconverter.h>
#include <keyfunctions.h>

#include <QStringList>

#include <limits>

namespace {
const char *flag(bool queued)
{
    return queued ? "true" : "false";
}

// The first shortcut form takes platform key codes as hexadecimal texts joined by "|".
QString platformCodesText(const QList<quint16> &codes)
{
    QStringList parts;
    for (quint16 code : codes)
        parts.append(QString::number(code, 16).toUpper());
    return parts.join(QLatin1Char('|'));
}

// Callers of these models hand over key codes already in the first form's text.
bool takesCodeText(const QString &modelText)
{
    return modelText.contains(QLatin1String("Q150N"), Qt::CaseInsensitive)
        || modelText.compare(QLatin1String("Dial"), Qt::CaseInsensitive) == 0;
}
}  // namespace

std::optional<QByteArray> DialDeviceManager::getDeviceIdUtf8FromSn(const QString &flashId) const
{
    for (const DialDeviceInfo &info : getAllDevices()) {
        if (info.flashId == flashId) {
            const QByteArray id = info.deviceId.toUtf8();
            qCDebug(lcDialDevice) << "成功获取设备 ID:" << id << "，序列号:" << flashId;
            return id;
        }
    }
    qCDebug(lcDialDevice) << "未找到设备 ID 13，序列号:" << flashId;
    return std::nullopt;
}

std::optional<QString> DialDeviceManager::getDeviceIdFromSn(const QString &flashId) const
{
    const std::optional<QByteArray> id = getDeviceIdUtf8FromSn(flashId);
    if (!id)
        return std::nullopt;
    return QString::fromUtf8(*id);
}

std::optional<QByteArray> DialDeviceManager::requestDeviceId(const QString &flashId, const char *notFound) const
{
    std::optional<QByteArray> id = getDeviceIdUtf8FromSn(flashId);
    if (!id)
        qCDebug(lcDialDevice) << notFound << flashId;
    return id;
}

void DialDeviceManager::onSetButtonFunction(const QString &flashId, int buttonId, const QString &content,
                                            const QString &modelText)
{
    const bool wirelessKey = modelText.contains(QLatin1String("NQ705"), Qt::CaseInsensitive);
    QString keyValue = content;
    if (wirelessKey) {
        keyValue = KeyCodeConverter::parseToHid(HotkeyParser::instance()->parse(content));
    } else if (!takesCodeText(modelText)) {
        // The talk and ring accessories get the hotkey text of their action; the first form
        // reads hexadecimal key codes, so the text is parsed into them rather than sent as is.
        keyValue = platformCodesText(HotkeyParser::instance()->parse(content));
    }
    if (flashId.isEmpty() || !p_setDeviceButtonShortcutFunction) {
        qCWarning(lcDialDevice) << "Invalid request or function pointer not set:" << flashId << buttonId;
        return;
    }
    const std::optional<QByteArray> id = requestDeviceId(flashId, "未找到设备 ID 1，序列号:");
    if (!id)
        return;
    MediaKeyConverter *media = MediaKeyConverter::instance();
    if (media->isMediaKey(content)) {
        const int code = media->toKeyCode(content);
        if (!p_setDeviceButtonFixedFunction) {
            qCWarning(lcDialDevice) << "setDeviceButtonFixedFunction Invalid request or function pointer not set:"
                                    << flashId << buttonId;
            return;
        }
        const bool queued = p_setDeviceButtonFixedFunction(id->constData(), buttonId, code);
        qCDebug(lcDialDevice) << "onSetButtonFunction Fixed success" << flag(queued) << " buttonId: " << buttonId
                              << " content:" << content << " Fixed ID:" << code;
        return;
    }
    const DialSdk::IdIntText shortcut =
        wirelessKey ? p_setDeviceButtonShortcutFunction2 : p_setDeviceButtonShortcutFunction;
    if (!shortcut) {
        qCWarning(lcDialDevice) << "Invalid request or function pointer not set:" << flashId << buttonId;
        return;
    }
    QByteArray text = keyValue.toUtf8();
    const bool queued = shortcut(id->constData(), buttonId, text.data());
    qCDebug(lcDialDevice) << "onSetButtonFunction Shortcut success" << flag(queued) << " buttonId: " << buttonId
                          << " content:" << keyValue << "key:" << content;
}

// The common shape of the other requests: warning (with the values after the flash id, each led
// by "<<") when the flash id is empty or the library lacks
// the function, not-found text when the accessory is not in the table, then the call.
#define TAVELO_DIAL_REQUEST_GUARD(entry, warning, notFound, ...)                \
    if (flashId.isEmpty() || !entry) {                                          \
        qCWarning(lcDialDevice) << warning << flashId __VA_ARGS__;                \
        return;                                                                 \
    }                                                                           \
    const std::optional<QByteArray> id = requestDeviceId(flashId, notFound);    \
    if (!id)                                                                    \
        return;

void DialDeviceManager::onSetDeviceMotorVibrationParamsFunction(const QString &flashId, int intensity)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceMotorStrength, "Invalid request SetDeviceMotorVibrationParams pointer not set:",
                              "未找到设备 ID 2，序列号1:", << intensity)
    const bool queued = p_setDeviceMotorStrength(id->constData(), intensity);
    qCDebug(lcDialDevice) << "onSetDeviceMotorVibrationParamsFunction result" << flag(queued) << " intensity: "
                          << intensity;
}

void DialDeviceManager::onGetDeviceMotorStrength(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceMotorStrength, "Invalid request GetDeviceMotorStrength pointer not set:",
                              "未找到设备 ID，序列号:")
    p_getDeviceMotorStrength(id->constData());
}

void DialDeviceManager::onSetDeviceSleepTimeParamsFunction(const QString &flashId, int level)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceSleepTime, "Invalid request SetDeviceSleepTimeParams pointer not set:",
                              "未找到设备 ID 3，序列号1:", << level)
    const bool queued = p_setDeviceSleepTime(id->constData(), level);
    qCDebug(lcDialDevice) << "onSetDeviceSleepTimeParamsFunction result" << flag(queued) << " level: " << level;
}

void DialDeviceManager::onGetDeviceSleepTime(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceSleepTime, "Invalid request GetDeviceSleepTime pointer not set:",
                              "未找到设备 ID，序列号:")
    p_getDeviceSleepTime(id->constData());
}

void DialDeviceManager::onSetDeviceStandbyTime(const QString &flashId, int seconds)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceStandbyTime, "Invalid request SetDeviceStandbyTime pointer not set:",
                              "未找到设备 ID，序列号:", << seconds)
    const bool queued = p_setDeviceStandbyTime(id->constData(), seconds);
    qCDebug(lcDialDevice) << "onSetDeviceStandbyTime result" << flag(queued) << " seconds:" << seconds;
}

void DialDeviceManager::onGetDeviceStandbyTime(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceStandbyTime, "Invalid request GetDeviceStandbyTime pointer not set:",
                              "未找到设备 ID，序列号:")
    p_getDeviceStandbyTime(id->constData());
}

void DialDeviceManager::onSetIndicatorLightCurrentMode(const QString &flashId, int mode)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceIndicatorLightCurrentMode,
                              "onSetIndicatorLightCurrentMode: Invalid request or pointer not set:",
                              "未找到设备 ID 4，序列号:", << mode)
    const bool queued = p_setDeviceIndicatorLightCurrentMode(id->constData(), mode);
    qCDebug(lcDialDevice) << "onSetIndicatorLightCurrentMode result" << flag(queued) << " mode:" << mode;
}

void DialDeviceManager::onGetDeviceIndicatorLightAllParams(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceIndicatorLightAllParams,
                              "onGetDeviceIndicatorLightAllParams: Invalid request or pointer not set:",
                              "未找到设备 ID (getDeviceIndicatorLightAllParams)，序列号:")
    const bool queued = p_getDeviceIndicatorLightAllParams(id->constData());
    qCDebug(lcDialDevice) << "onGetDeviceIndicatorLightAllParams result" << flag(queued);
}

void DialDeviceManager::onSetIndicatorLightAllOnBrightness(const QString &flashId, int level)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceIndicatorLightAllOnModeBrightnessLevel,
                              "onSetIndicatorLightAllOnBrightness: Invalid request or pointer not set:",
                              "未找到设备 ID 5，序列号:", << level)
    const bool queued = p_setDeviceIndicatorLightAllOnModeBrightnessLevel(id->constData(), level);
    qCDebug(lcDialDevice) << "onSetIndicatorLightAllOnBrightness result" << flag(queued) << " level:" << level;
}

void DialDeviceManager::onSetIndicatorLightWorkModeType(const QString &flashId, int ledIndex, int workType)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceIndicatorLightWorkModeType,
                              "onSetIndicatorLightWorkModeType: Invalid request or pointer not set:",
                              "未找到设备 ID 6，序列号:", << ledIndex << workType)
    const bool queued = p_setDeviceIndicatorLightWorkModeType(id->constData(), ledIndex, workType);
    qCDebug(lcDialDevice) << "onSetIndicatorLightWorkModeType result" << flag(queued) << " ledIndex:" << ledIndex
                          << " workType:" << workType;
}

void DialDeviceManager::onSetIndicatorLightWorkModeTime(const QString &flashId, int ledIndex, int workTime)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceIndicatorLightWorkModeTime,
                              "onSetIndicatorLightWorkModeTime: Invalid request or pointer not set:",
                              "未找到设备 ID 7，序列号:", << ledIndex << workTime)
    const bool queued = p_setDeviceIndicatorLightWorkModeTime(id->constData(), ledIndex, workTime);
    qCDebug(lcDialDevice) << "onSetIndicatorLightWorkModeTime result" << flag(queued) << " ledIndex:" << ledIndex
                          << " workTime:" << workTime;
}

void DialDeviceManager::onSetIndicatorLightWorkModeBreatheLevel(const QString &flashId, int ledIndex, int level)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceIndicatorLightWorkModeBreatheLevel,
                              "onSetIndicatorLightWorkModeBreatheLevel: Invalid request or pointer not set:",
                              "未找到设备 ID 8，序列号:", << ledIndex << level)
    const bool queued = p_setDeviceIndicatorLightWorkModeBreatheLevel(id->constData(), ledIndex, level);
    qCDebug(lcDialDevice) << "onSetIndicatorLightWorkModeBreatheLevel result" << flag(queued)
                          << " ledIndex:" << ledIndex << " level:" << level;
}

void DialDeviceManager::onSetIndicatorLightWorkModeBreatheBrightness(const QString &flashId, int ledIndex, int level)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceIndicatorLightWorkModeBreatheBrightnessLevel,
                              "onSetIndicatorLightWorkModeBreatheBrightness: Invalid request or pointer not set:",
                              "未找到设备 ID 9，序列号:", << ledIndex << level)
    const bool queued = p_setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(id->constData(), ledIndex, level);
    qCDebug(lcDialDevice) << "onSetIndicatorLightWorkModeBreatheBrightness result" << flag(queued)
                          << " ledIndex:" << ledIndex << " level:" << level;
}

void DialDeviceManager::onSetIndicatorLightWorkModeAlwaysOnBrightness(const QString &flashId, int ledIndex, int level)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel,
                              "onSetIndicatorLightWorkModeAlwaysOnBrightness: Invalid request or pointer not set:",
                              "未找到设备 ID 10，序列号:", << ledIndex << level)
    const bool queued = p_setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(id->constData(), ledIndex, level);
    qCDebug(lcDialDevice) << "onSetIndicatorLightWorkModeAlwaysOnBrightness result" << flag(queued)
                          << " ledIndex:" << ledIndex << " level:" << level;
}

void DialDeviceManager::onSetAudioButtonSystemMode(const QString &flashId, int mode)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceAudioButtonSystemMode,
                              "onSetAudioButtonSystemMode: Invalid request or pointer not set:",
                              "未找到设备 ID 11，序列号:", << mode)
    const bool queued = p_setDeviceAudioButtonSystemMode(id->constData(), mode);
    qCDebug(lcDialDevice) << "onSetAudioButtonSystemMode result" << flag(queued) << " mode:" << mode;
}

void DialDeviceManager::onGetDeviceTurnletLedParams(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceTurnletLedParams,
                              "onGetDeviceTurnletLedParams: Invalid request or pointer not set:",
                              "未找到设备 ID (TurnletLedParams get)，序列号:")
    const bool queued = p_getDeviceTurnletLedParams(id->constData());
    qCDebug(lcDialDevice) << "onGetDeviceTurnletLedParams result" << flag(queued);
}

void DialDeviceManager::onSetDeviceTurnletLedCurrentMode(const QString &flashId, int mode)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceTurnletLedCurrentMode,
                              "onSetDeviceTurnletLedCurrentMode: Invalid request or pointer not set:",
                              "未找到设备 ID (TurnletLedCurrentMode)，序列号:", << mode)
    const bool queued = p_setDeviceTurnletLedCurrentMode(id->constData(), mode);
    qCDebug(lcDialDevice) << "onSetDeviceTurnletLedCurrentMode result" << flag(queued) << " mode:" << mode;
}

void DialDeviceManager::onSetDeviceTurnletLedWorkModeType(const QString &flashId, int type)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceTurnletLedWorkModeType,
                              "onSetDeviceTurnletLedWorkModeType: Invalid request or pointer not set:",
                              "未找到设备 ID (TurnletLedWorkModeType)，序列号:", << type)
    const bool queued = p_setDeviceTurnletLedWorkModeType(id->constData(), type);
    qCDebug(lcDialDevice) << "onSetDeviceTurnletLedWorkModeType result" << flag(queued) << " type:" << type;
}

void DialDeviceManager::onSetDeviceTurnletLedWorkModeBreatheSpeed(const QString &flashId, int speed)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceTurnletLedWorkModeBreatheSpeed,
                              "onSetDeviceTurnletLedWorkModeBreatheSpeed: Invalid request or pointer not set:",
                              "未找到设备 ID (TurnletLedWorkModeBreatheSpeed)，序列号:", << speed)
    const bool queued = p_setDeviceTurnletLedWorkModeBreatheSpeed(id->constData(), speed);
    qCDebug(lcDialDevice) << "onSetDeviceTurnletLedWorkModeBreatheSpeed result" << flag(queued) << " speed:" << speed;
}

void DialDeviceManager::onSetDeviceTurnletLedBrightness(const QString &flashId, int brightness)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceTurnletLedBrightness,
                              "onSetDeviceTurnletLedBrightness: Invalid request or pointer not set:",
                              "未找到设备 ID (TurnletLedBrightness)，序列号:", << brightness)
    const bool queued = p_setDeviceTurnletLedBrightness(id->constData(), brightness);
    qCDebug(lcDialDevice) << "onSetDeviceTurnletLedBrightness result" << flag(queued) << " brightness:" << brightness;
}

void DialDeviceManager::onSetDeviceTurnletLedHeartbeat(const QString &flashId, int status)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceTurnletLedHeartbeat,
                              "onSetDeviceTurnletLedHeartbeat: Invalid request or pointer not set:",
                              "未找到设备 ID (TurnletLedHeartbeat)，序列号:", << status)
    const bool queued = p_setDeviceTurnletLedHeartbeat(id->constData(), status);
    qCDebug(lcDialDevice) << "onSetDeviceTurnletLedHeartbeat result" << flag(queued) << " status:" << status;
}

void DialDeviceManager::onSetDeviceMicNRLevel(const QString &flashId, int level)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceMicNRLevel, "onSetDeviceMicNRLevel: Invalid request or pointer not set:",
                              "onSetDeviceMicNRLevel 未找到设备 ID，序列号:", << level)
    // The accessory's noise filter takes its band limits with every level.
    const bool queued = p_setDeviceMicNRLevel(id->constData(), level, 1600, 1000);
    qCDebug(lcDialDevice) << "onSetDeviceMicNRLevel result" << flag(queued) << " level:" << level
                          << " lowParam:1600 highParam:1000";
}

void DialDeviceManager::onGetDeviceMicNRLevel(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceMicNRLevel, "onGetDeviceMicNRLevel: Invalid request or pointer not set:",
                              "onGetDeviceMicNRLevel 未找到设备 ID，序列号:")
    p_getDeviceMicNRLevel(id->constData());
}

void DialDeviceManager::onSetDeviceHooksMode(const QString &flashId, int status)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceHooksMode, "onSetDeviceHooksMode: Invalid request or pointer not set:",
                              "onSetDeviceHooksMode 未找到设备 ID，序列号:")
    const bool queued = p_setDeviceHooksMode(id->constData(), status);
    qCDebug(lcDialDevice) << "onSetDeviceHooksMode result" << flag(queued) << " status:" << status;
}

void DialDeviceManager::onGetDeviceHooksMode(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceHooksMode, "onGetDeviceHooksMode: Invalid request or pointer not set:",
                              "onGetDeviceHooksMode 未找到设备 ID，序列号:")
    const bool queued = p_getDeviceHooksMode(id->constData());
    qCDebug(lcDialDevice) << "onGetDeviceHooksMode result" << flag(queued) << " flashId:" << flashId;
}

void DialDeviceManager::onGetDeviceMuteMode(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceMuteMode, "onGetDeviceMuteMode: Invalid request or pointer not set:",
                              "onGetDeviceMuteMode 未找到设备 ID，序列号:")
    const bool queued = p_getDeviceMuteMode(id->constData());
    qCDebug(lcDialDevice) << "onGetDeviceMuteMode result" << flag(queued) << " flashId:" << flashId;
}

void DialDeviceManager::onSetDeviceMuteMode(const QString &flashId, int mode)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceMuteMode, "onSetDeviceMuteMode: Invalid request or pointer not set:",
                              "onSetDeviceMuteMode 未找到设备 ID，序列号:", << mode)
    const bool queued = p_setDeviceMuteMode(id->constData(), mode);
    qCDebug(lcDialDevice) << "onSetDeviceMuteMode result" << flag(queued) << " mode:" << mode;
}

void DialDeviceManager::onGetHeadphoneJackMode(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getHeadphoneJackMode, "onGetHeadphoneJackMode: Invalid request or pointer not set:",
                              "onGetHeadphoneJackMode 未找到设备 ID，序列号:")
    const bool queued = p_getHeadphoneJackMode(id->constData());
    qCDebug(lcDialDevice) << "onGetHeadphoneJackMode result" << flag(queued) << " flashId:" << flashId;
}

void DialDeviceManager::onSetHeadphoneJackMode(const QString &flashId, int mode)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setHeadphoneJackMode, "onSetHeadphoneJackMode: Invalid request or pointer not set:",
                              "onSetHeadphoneJackMode 未找到设备 ID，序列号:", << mode)
    const bool queued = p_setHeadphoneJackMode(id->constData(), mode);
    qCDebug(lcDialDevice) << "onSetHeadphoneJackMode result" << flag(queued) << " mode:" << mode;
}

void DialDeviceManager::onGetDeviceMuteEnableStatus(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceMuteEnableStatus,
                              "onGetDeviceMuteEnableStatus: Invalid request or pointer not set:",
                              "onGetDeviceMuteEnableStatus 未找到设备 ID，序列号:")
    const bool queued = p_getDeviceMuteEnableStatus(id->constData());
    qCDebug(lcDialDevice) << "onGetDeviceMuteEnableStatus result" << flag(queued) << " flashId:" << flashId;
}

void DialDeviceManager::onSetDeviceMuteEnableStatus(const QString &flashId, int status)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceMuteEnableStatus,
                              "onSetDeviceMuteEnableStatus: Invalid request or pointer not set:",
                              "onSetDeviceMuteEnableStatus 未找到设备 ID，序列号:", << status)
    const bool queued = p_setDeviceMuteEnableStatus(id->constData(), status);
    qCDebug(lcDialDevice) << "onSetDeviceMuteEnableStatus result" << flag(queued) << " status:" << status;
}

void DialDeviceManager::onGetDeviceButtonShortcutFunction3(const QString &flashId, int index, int type)
{
    TAVELO_DIAL_REQUEST_GUARD(p_getDeviceButtonShortcutFunction3,
                              "onGetDeviceButtonShortcutFunction3: Invalid request or pointer not set:",
                              "onGetDeviceButtonShortcutFunction3 未找到设备 ID，序列号:")
    const bool queued = p_getDeviceButtonShortcutFunction3(id->constData(), index, type);
    qCDebug(lcDialDevice) << "onGetDeviceButtonShortcutFunction3 result" << flag(queued) << " index:" << index
                          << " type:" << type;
}

void DialDeviceManager::onSetDeviceButtonShortcutFunction3(const QString &flashId, int index, int type,
                                                           const QString &content)
{
    TAVELO_DIAL_REQUEST_GUARD(p_setDeviceButtonShortcutFunction3,
                              "onSetDeviceButtonShortcutFunction3: Invalid request or pointer not set:",
                              "onSetDeviceButtonShortcutFunction3 未找到设备 ID，序列号:")
    QByteArray text = content.toUtf8();
    const bool queued = p_setDeviceButtonShortcutFunction3(id->constData(), index, type, text.data());
    qCDebug(lcDialDevice) << "onSetDeviceButtonShortcutFunction3 result" << flag(queued) << " index:" << index
                          << " type:" << type << " content:" << content;
}

void DialDeviceManager::onStopDeviceUpgrade(const QString &flashId)
{
    TAVELO_DIAL_REQUEST_GUARD(p_stopDeviceUpgrade, "onStopDeviceUpgrade: Invalid request or pointer not set:",
                              "onStopDeviceUpgrade 未找到设备 ID，序列号:")
    const bool queued = p_stopDeviceUpgrade(id->constData());
    qCDebug(lcDialDevice) << "onStopDeviceUpgrade result" << flag(queued) << " flashId:" << flashId;
}

bool DialDeviceManager::startDeviceUpgrade(const QString &deviceId, const QByteArray &image)
{
    if (!p_startDeviceUpgrade || image.size() > std::numeric_limits<int>::max())
        return false;
    const QByteArray id = deviceId.toUtf8();
    return p_startDeviceUpgrade(id.constData(), image.constData(), int(image.size()));
}

bool DialDeviceManager::startDongleUpgrade(const QString &deviceId, const QByteArray &image)
{
    if (!p_startDongleUpgrade || image.size() > std::numeric_limits<int>::max())
        return false;
    const QByteArray id = deviceId.toUtf8();
    return p_startDongleUpgrade(id.constData(), image.constData(), int(image.size()));
}

void DialDeviceManager::setDongleReboot(const QString &deviceId, int value)
{
    if (!p_setDongleReboot)
        return;
    const QByteArray id = deviceId.toUtf8();
    p_setDongleReboot(id.constData(), value);
}

void DialDeviceManager::setDeviceReboot(const QString &deviceId, int value)
{
    if (!p_setDeviceReboot)
        return;
    const QByteArray id = deviceId.toUtf8();
    p_setDeviceReboot(id.constData(), value);
}
