/*
 * Declares static text functions that share no state and need no object. A returned QString is a
 * finished value and doesn't follow a later language switch. Most functions are plain lookups
 * without arguments; the two standby options instead turn a number into a worded choice, one
 * counting in seconds and the other in minutes.
 */
#pragma once

#include <QCoreApplication>
#include <QString>

// The texts of the settings window. Every function translates anew in the context "SettingsUI",
// so a page re-translated after a language switch calls the same functions again.
class SettingsStrings
{
    // Gives the class static tr functions bound to the context named here, not to the class name.
    // Translation files group their entries by context, so changing this word makes the lookups
    // miss their existing entries and fall back to the source texts.
    Q_DECLARE_TR_FUNCTIONS(SettingsUI)

public:
    static QString generalTabTitle();
    static QString deviceTabTitle();
    static QString presetTabTitle();
    static QString pluginTabTitle();
    static QString styleTabTitle();
    static QString softwareVersionTitle();
    static QString checkForUpdatesButton();
    static QString checkingForUpdatesButton();
    static QString languageTitle();
    static QString languageSimplifiedChinese();
    static QString languageTraditionalChinese();
    static QString languageEnglish();
    static QString languageGerman();
    static QString languageJapanese();
    static QString languagePortuguese();
    static QString languageSpanish();
    static QString languageKorean();
    static QString launchAtStartupTitle();
    static QString logFilesTitle();
    static QString viewLogsButton();
    static QString uploadLogsButton();
    static QString uploadingLogsButton();
    static QString presetSwitchHintTitle();
    // The wording speaks of the menu bar icon, not of a tray menu.
    static QString hideTrayMenuTitle();
    static QString agentStatusSyncTitle();
    static QString agentStatusSyncSubtitle();
    static QString microphoneInputTitle();
    static QString clickToSelectButton();
    static QString stylePreviewTitle();
    static QString styleResetButton();
    static QString styleKeyTitle();
    static QString styleFontSizeTitle();
    static QString styleFontColorTitle();
    static QString styleTitlePositionTitle();
    static QString userAgreementTitle();
    static QString privacyPolicyTitle();
    static QString viewButton();
    static QString deviceNameTitle();
    static QString deviceModelTitle();
    static QString serialNumberTitle();
    static QString txSerialNumberTitle();
    static QString tx1SerialNumberTitle();
    static QString tx2SerialNumberTitle();
    static QString rxSerialNumberTitle();
    static QString copyButtonTooltip();
    static QString txFirmwareTitle();
    static QString rxFirmwareTitle();
    static QString firmwareUpgradeButton();
    static QString firmwareVersionTitle();
    static QString hardwareVersionTitle();
    static QString updateAvailableButton();
    static QString deviceManagementTitle();
    static QString deleteDeviceButton();
    static QString notDetected();
    // "--", never translated.
    static QString unknownValue();
    static QString brightnessTitle();
    static QString screensaverTitle();
    static QString screenSaverDialogTitle();
    static QString screenSaverToggleKeysTooltip();
    static QString screenSaverAlignHeightTooltip();
    static QString screenSaverAlignWidthTooltip();
    static QString screenSaverResetImageTooltip();
    static QString screenSaverBackButton();
    static QString screenSaverChooseImageButton();
    static QString screenSaverSaveButton();
    static QString screenSaverOpenImageTitle();
    static QString screenSaverImageFilter();
    static QString screenSaverSavedToast();
    static QString screenResolutionSubtitle();
    static QString settingsButton();
    static QString visionPopTitle();
    static QString visionPopSubtitle();
    static QString knobPreviewTitle();
    // The text states a fixed three seconds and takes no argument, so a change of the real
    // duration has to be carried over here by hand.
    static QString knobPreviewSubtitle();
    static QString autoStandbyTitle();
    // One auto-standby choice given in seconds: off, whole hours, whole minutes or seconds.
    static QString standbyOption(int seconds);
    // One auto-standby choice of the Q310 deck family given in minutes: never, minutes or hours.
    static QString q310StandbyOption(int minutes);
    static QString autoPowerOffTitle();
    // Names one idle hour as fixed wording, with no argument for another time, unlike the standby
    // options above.
    static QString autoPowerOffSubtitle();
    static QString denoiseModeTitle();
    static QString denoiseOptionRaw();
    static QString denoiseOptionNormal();
    static QString denoiseOptionAi();
    static QString touchFeedbackTitle();
    static QString lightModeTitle();
    static QString lightModeSubtitle();
    static QString lightModeAlwaysOn();
    // The wording is "all off", so search a translation file for that text and not for power
    // saving.
    static QString lightModePowerSaving();
    static QString lightModeWork();
    static QString lightBrightnessTitle();
    static QString agentSyncNotInstalledTitle();
    static QString agentSyncNotInstalledBody();
    // The timeout and the two failures below have a title only; the "not installed" case is the
    // one that also has a body text.
    static QString agentSyncTimeoutTitle();
    static QString agentSyncEnableFailedTitle();
    static QString agentSyncDisableFailedTitle();
};
