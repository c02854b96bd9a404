#include "devicecommand.h"

#include <QHash>

namespace {
struct CommandName
{
    const char *wire;
    DeviceCommand command;
};

// The wire texts as the library writes them; looked up in lower case.
constexpr CommandName kCommands[] = {
    {"deviceKeyEvent", DeviceCommand::KeyEvent},
    {"deviceBattery", DeviceCommand::BatteryNum},
    {"deviceSN", DeviceCommand::DeviceSN},
    {"deviceflashid", DeviceCommand::Deviceflashid},
    {"deviceVersion", DeviceCommand::FirmwareVersion},
    {"deviceMacAddress", DeviceCommand::DeviceMacAddress},
    {"deviceButtonShortcutFunction", DeviceCommand::BtnShortcutFunc},
    {"deviceButtonShortcutFunction2", DeviceCommand::BtnShortcutFunc2},
    {"deviceMotorStrength", DeviceCommand::DeviceMotorStrength},
    {"deviceUpgradeProgress", DeviceCommand::DeviceUpgradeProgress},
    {"deviceUpgradeError", DeviceCommand::DeviceUpgradeError},
    {"deviceUpgradeSuccess", DeviceCommand::DeviceUpgradeSuccess},
    {"deviceReboot", DeviceCommand::DeviceReboot},
    {"deviceActive", DeviceCommand::DeviceActive},
    {"deviceSleepTime", DeviceCommand::DeviceSleepTime},
    {"deviceStandbyTime", DeviceCommand::DeviceStandbyTime},
    {"deviceIndicatorLightAllParams", DeviceCommand::IndicatorLightAllParams},
    {"deviceIndicatorLightCurrentMode", DeviceCommand::IndicatorLightCurrentMode},
    {"deviceIndicatorLightAllOnModeBrightnessLevel", DeviceCommand::IndicatorLightAllOnBrightnessLevel},
    {"deviceIndicatorLightWorkModeType", DeviceCommand::IndicatorLightWorkModeType},
    {"deviceIndicatorLightWorkModeTime", DeviceCommand::IndicatorLightWorkModeTime},
    {"deviceIndicatorLightWorkModeBreatheLevel", DeviceCommand::IndicatorLightWorkModeBreatheLevel},
    {"deviceIndicatorLightWorkModeBreatheBrightnessLevel", DeviceCommand::IndicatorLightWorkModeBreatheBrightness},
    {"deviceIndicatorLightWorkModeAlwaysOnBrightnessLevel", DeviceCommand::IndicatorLightWorkModeAlwaysOnBrightness},
    {"deviceAudioButtonSystemMode", DeviceCommand::AudioButtonSystemMode},
    {"deviceTurnletLedParams", DeviceCommand::TurnletLedParams},
    {"deviceMicNRLevel", DeviceCommand::DeviceMicNRLevel},
    {"dongleVersion", DeviceCommand::DongleVersion},
    {"dongleSN", DeviceCommand::DongleSN},
    {"dongleUpgradeProgress", DeviceCommand::DongleUpgradeProgress},
    {"dongleUpgradeSuccess", DeviceCommand::DongleUpgradeSuccess},
    {"dongleUpgradeError", DeviceCommand::DongleUpgradeError},
    {"dongleReboot", DeviceCommand::DongleReboot},
    {"deviceHooksMode", DeviceCommand::DeviceHooksMode},
};
}  // namespace

DeviceCommand parseCommand(const QString &type)
{
    static const QHash<QString, DeviceCommand> table = [] {
        QHash<QString, DeviceCommand> map;
        for (const CommandName &entry : kCommands)
            map.insert(QString::fromLatin1(entry.wire).toLower(), entry.command);
        return map;
    }();
    return table.value(type.toLower(), DeviceCommand::Unknown);
}

QString commandToString(DeviceCommand command)
{
    switch (command) {
    case DeviceCommand::KeyEvent: return QStringLiteral("KeyEvent");
    case DeviceCommand::BatteryNum: return QStringLiteral("BatteryNum");
    case DeviceCommand::DeviceSN: return QStringLiteral("DeviceSN");
    case DeviceCommand::FirmwareVersion: return QStringLiteral("FirmwareVersion");
    case DeviceCommand::Deviceflashid: return QStringLiteral("Deviceflashid");
    case DeviceCommand::DeviceMacAddress: return QStringLiteral("DeviceMacAddress");
    case DeviceCommand::BtnShortcutFunc: return QStringLiteral("BtnShortcutFunc");
    case DeviceCommand::BtnShortcutFunc2: return QStringLiteral("BtnShortcutFunc2");
    case DeviceCommand::DeviceMotorStrength: return QStringLiteral("DeviceMotorStrength");
    case DeviceCommand::DeviceUpgradeProgress: return QStringLiteral("DeviceUpgradeProgress");
    case DeviceCommand::DeviceUpgradeError: return QStringLiteral("DeviceUpgradeError");
    case DeviceCommand::DeviceUpgradeSuccess: return QStringLiteral("DeviceUpgradeSuccess");
    case DeviceCommand::DeviceReboot: return QStringLiteral("DeviceReboot");
    case DeviceCommand::DeviceActive: return QStringLiteral("DeviceActive");
    case DeviceCommand::DeviceSleepTime: return QStringLiteral("DeviceSleepTime");
    case DeviceCommand::DeviceStandbyTime: return QStringLiteral("DeviceStandbyTime");
    case DeviceCommand::IndicatorLightAllParams: return QStringLiteral("IndicatorLightAllParams");
    case DeviceCommand::IndicatorLightCurrentMode: return QStringLiteral("IndicatorLightCurrentMode");
    case DeviceCommand::IndicatorLightAllOnBrightnessLevel: return QStringLiteral("IndicatorLightAllOnBrightnessLevel");
    case DeviceCommand::IndicatorLightWorkModeType: return QStringLiteral("IndicatorLightWorkModeType");
    case DeviceCommand::IndicatorLightWorkModeTime: return QStringLiteral("IndicatorLightWorkModeTime");
    case DeviceCommand::IndicatorLightWorkModeBreatheLevel: return QStringLiteral("IndicatorLightWorkModeBreatheLevel");
    case DeviceCommand::IndicatorLightWorkModeBreatheBrightness:
        return QStringLiteral("IndicatorLightWorkModeBreatheBrightness");
    case DeviceCommand::IndicatorLightWorkModeAlwaysOnBrightness:
        return QStringLiteral("IndicatorLightWorkModeAlwaysOnBrightness");
    case DeviceCommand::AudioButtonSystemMode: return QStringLiteral("AudioButtonSystemMode");
    case DeviceCommand::TurnletLedParams: return QStringLiteral("TurnletLedParams");
    case DeviceCommand::DeviceMicNRLevel: return QStringLiteral("DeviceMicNRLevel");
    case DeviceCommand::DongleVersion: return QStringLiteral("DongleVersion");
    case DeviceCommand::DongleSN: return QStringLiteral("DongleSN");
    case DeviceCommand::DongleUpgradeProgress: return QStringLiteral("DongleUpgradeProgress");
    case DeviceCommand::DongleUpgradeSuccess: return QStringLiteral("DongleUpgradeSuccess");
    case DeviceCommand::DongleUpgradeError: return QStringLiteral("DongleUpgradeError");
    case DeviceCommand::DongleReboot: return QStringLiteral("DongleReboot");
    case DeviceCommand::DeviceHooksMode: return QStringLiteral("DeviceHooksMode");
    default: return QStringLiteral("Unknown");
    }
}
