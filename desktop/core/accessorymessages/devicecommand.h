#pragma once

#include <QString>

// The message types the dial SDK library reports about an accessory, by the "type" text of each
// message. The numbering is fixed; Unknown stands for every other text.
enum class DeviceCommand : int {
    KeyEvent = 0,
    BatteryNum = 1,
    DeviceSN = 2,
    FirmwareVersion = 3,
    Deviceflashid = 4,
    DeviceMacAddress = 5,
    BtnShortcutFunc = 6,
    BtnShortcutFunc2 = 7,
    DeviceMotorStrength = 8,
    DeviceUpgradeProgress = 9,
    DeviceUpgradeError = 10,
    DeviceUpgradeSuccess = 11,
    DeviceReboot = 12,
    DeviceActive = 13,
    DeviceSleepTime = 14,
    DeviceStandbyTime = 15,
    IndicatorLightAllParams = 16,
    IndicatorLightCurrentMode = 17,
    IndicatorLightAllOnBrightnessLevel = 18,
    IndicatorLightWorkModeType = 19,
    IndicatorLightWorkModeTime = 20,
    IndicatorLightWorkModeBreatheLevel = 21,
    IndicatorLightWorkModeBreatheBrightness = 22,
    IndicatorLightWorkModeAlwaysOnBrightness = 23,
    AudioButtonSystemMode = 24,
    TurnletLedParams = 25,
    DeviceMicNRLevel = 26,
    DongleVersion = 27,
    DongleSN = 28,
    DongleUpgradeProgress = 29,
    DongleUpgradeSuccess = 30,
    DongleUpgradeError = 31,
    DongleReboot = 32,
    DeviceHooksMode = 33,
    Unknown = 34,
};

// The command of a message's "type" text, compared without regard to letter case; no other
// normalisation, so blanks around the text make it Unknown.
DeviceCommand parseCommand(const QString &type);
// The enumerator's name, for log lines; "Unknown" for anything outside 0..33.
QString commandToString(DeviceCommand command);
