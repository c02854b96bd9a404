/*
 * Supplies the wording of the settings window through static functions that hold no state. Nearly
 * all of them pass a source text to tr, which asks the translators installed at that moment and
 * returns the source text itself when none has an entry. The source text is thus both lookup key
 * and fallback: editing one here detaches it from its existing translations. The two standby
 * functions also choose a unit and fill in a number.
 */
#include "settingsstrings.h"

#include <QCoreApplication>

QString SettingsStrings::generalTabTitle()
{
    return tr("通用");
}

QString SettingsStrings::deviceTabTitle()
{
    return tr("设备");
}

QString SettingsStrings::presetTabTitle()
{
    return tr("预设");
}

QString SettingsStrings::pluginTabTitle()
{
    return tr("插件");
}

QString SettingsStrings::styleTabTitle()
{
    return tr("样式");
}

QString SettingsStrings::softwareVersionTitle()
{
    return tr("软件版本");
}

QString SettingsStrings::checkForUpdatesButton()
{
    return tr("检测更新");
}

QString SettingsStrings::checkingForUpdatesButton()
{
    return tr("正在检测...");
}

QString SettingsStrings::languageTitle()
{
    return tr("语言设置");
}

// The names from here to languageKorean are written in the language they name, yet still go
// through tr, so a translation entry for one replaces the native spelling.
QString SettingsStrings::languageSimplifiedChinese()
{
    return tr("简体中文");
}

QString SettingsStrings::languageTraditionalChinese()
{
    return tr("繁体中文");
}

QString SettingsStrings::languageEnglish()
{
    return tr("English");
}

QString SettingsStrings::languageGerman()
{
    return tr("Deutsch");
}

QString SettingsStrings::languageJapanese()
{
    return tr("日本語");
}

QString SettingsStrings::languagePortuguese()
{
    return tr("Português");
}

QString SettingsStrings::languageSpanish()
{
    return tr("Español");
}

QString SettingsStrings::languageKorean()
{
    return tr("한국어");
}

QString SettingsStrings::launchAtStartupTitle()
{
    return tr("开机启动");
}

QString SettingsStrings::logFilesTitle()
{
    return tr("日志文件");
}

QString SettingsStrings::viewLogsButton()
{
    return tr("查看日志");
}

QString SettingsStrings::uploadLogsButton()
{
    return tr("上传日志");
}

QString SettingsStrings::uploadingLogsButton()
{
    return tr("正在上传...");
}

QString SettingsStrings::presetSwitchHintTitle()
{
    return tr("预设切换提示");
}

QString SettingsStrings::hideTrayMenuTitle()
{
    return tr("隐藏菜单栏图标");
}

QString SettingsStrings::agentStatusSyncTitle()
{
    return tr("Agent 状态同步");
}

QString SettingsStrings::agentStatusSyncSubtitle()
{
    return tr("允许 Tavelo Studio 获取您现有 Agent 工作状态");
}

QString SettingsStrings::microphoneInputTitle()
{
    return tr("麦克风输入");
}

QString SettingsStrings::clickToSelectButton()
{
    return tr("点击选择");
}

QString SettingsStrings::stylePreviewTitle()
{
    return tr("效果预览");
}

QString SettingsStrings::styleResetButton()
{
    return tr("恢复默认");
}

QString SettingsStrings::styleKeyTitle()
{
    return tr("按键标题");
}

QString SettingsStrings::styleFontSizeTitle()
{
    return tr("字号大小");
}

QString SettingsStrings::styleFontColorTitle()
{
    return tr("字体颜色");
}

QString SettingsStrings::styleTitlePositionTitle()
{
    return tr("标题位置");
}

QString SettingsStrings::userAgreementTitle()
{
    return tr("用户协议");
}

QString SettingsStrings::privacyPolicyTitle()
{
    return tr("隐私政策");
}

QString SettingsStrings::viewButton()
{
    return tr("点击查看");
}

QString SettingsStrings::deviceNameTitle()
{
    return tr("设备命名");
}

QString SettingsStrings::deviceModelTitle()
{
    return tr("设备型号");
}

QString SettingsStrings::serialNumberTitle()
{
    return tr("序列号");
}

QString SettingsStrings::txSerialNumberTitle()
{
    return tr("TX 序列号");
}

QString SettingsStrings::tx1SerialNumberTitle()
{
    return tr("TX1 序列号");
}

QString SettingsStrings::tx2SerialNumberTitle()
{
    return tr("TX2 序列号");
}

QString SettingsStrings::rxSerialNumberTitle()
{
    return tr("RX 序列号");
}

QString SettingsStrings::copyButtonTooltip()
{
    return tr("复制");
}

QString SettingsStrings::txFirmwareTitle()
{
    return tr("TX 固件版本");
}

QString SettingsStrings::rxFirmwareTitle()
{
    return tr("RX 固件版本");
}

QString SettingsStrings::firmwareUpgradeButton()
{
    return tr("固件升级");
}

QString SettingsStrings::firmwareVersionTitle()
{
    return tr("固件版本");
}

QString SettingsStrings::hardwareVersionTitle()
{
    return tr("硬件版本");
}

QString SettingsStrings::updateAvailableButton()
{
    return tr("更新可用");
}

QString SettingsStrings::deviceManagementTitle()
{
    return tr("设备管理");
}

QString SettingsStrings::deleteDeviceButton()
{
    return tr("删除设备");
}

QString SettingsStrings::notDetected()
{
    return tr("未检测到设备");
}

QString SettingsStrings::unknownValue()
{
    // Bypasses tr, so the placeholder reads the same in every language and has no translation
    // entry.
    return QStringLiteral("--");
}

QString SettingsStrings::brightnessTitle()
{
    return tr("亮度");
}

QString SettingsStrings::screensaverTitle()
{
    return tr("屏保");
}

QString SettingsStrings::screenSaverDialogTitle()
{
    return tr("设置屏保");
}

QString SettingsStrings::screenSaverToggleKeysTooltip()
{
    return tr("显示按键 / 隐藏按键");
}

QString SettingsStrings::screenSaverAlignHeightTooltip()
{
    return tr("高度对齐");
}

QString SettingsStrings::screenSaverAlignWidthTooltip()
{
    return tr("宽度对齐");
}

QString SettingsStrings::screenSaverResetImageTooltip()
{
    return tr("重置图像");
}

QString SettingsStrings::screenSaverBackButton()
{
    return tr("返回");
}

QString SettingsStrings::screenSaverChooseImageButton()
{
    return tr("选择图片");
}

QString SettingsStrings::screenSaverSaveButton()
{
    return tr("保存");
}

QString SettingsStrings::screenSaverOpenImageTitle()
{
    return tr("打开");
}

QString SettingsStrings::screenSaverImageFilter()
{
    // Follows the filter syntax of Qt file dialogs: the patterns in parentheses select the files,
    // the word before them is only a label. A translation has to keep the parentheses and patterns
    // unchanged.
    return tr("图像 (*.png *.jpg *.jpeg)");
}

QString SettingsStrings::screenSaverSavedToast()
{
    return tr("屏保已成功设置，将在电脑锁定时自动显示。");
}

QString SettingsStrings::screenResolutionSubtitle()
{
    // The resolution is part of the source text, not an argument, so another size needs a new text
    // and a new translation entry.
    return tr("分辨率：1220*708");
}

QString SettingsStrings::settingsButton()
{
    return tr("设置");
}

QString SettingsStrings::visionPopTitle()
{
    return tr("视窗 POP 功能 (Beta)");
}

QString SettingsStrings::visionPopSubtitle()
{
    // The line break belongs to the lookup key; a translation that leaves it out shows both
    // sentences on one line.
    return tr("开启：按下视窗唤醒预设弹窗。\n关闭：按下视窗切换视窗样式。");
}

QString SettingsStrings::knobPreviewTitle()
{
    return tr("旋钮操作预览");
}

QString SettingsStrings::knobPreviewSubtitle()
{
    return tr("触发旋钮时，视窗会显示旋钮功能，持续3秒。");
}

QString SettingsStrings::autoStandbyTitle()
{
    return tr("自动待机");
}

// Picks the largest unit that divides the time without a remainder, so nothing is rounded: 7200
// gives 2 hours, 5400 fails the hour test and gives 90 minutes, 90 gives 90 seconds.
QString SettingsStrings::standbyOption(int seconds)
{
    // Has to come first, because 0 % 3600 is 0 and would otherwise read as 0 hours. Negative
    // values count as off too.
    if (seconds <= 0)
        return tr("关闭");
    // The number passed to tr replaces %n and also selects the plural form in the translation;
    // nullptr means no disambiguation text.
    if (seconds % 3600 == 0)
        return tr("%n 小时", nullptr, seconds / 3600);
    // Reached only when the time isn't whole hours, so 3600 doesn't show as 60 minutes.
    if (seconds % 60 == 0)
        return tr("%n 分钟", nullptr, seconds / 60);
    return tr("%n 秒", nullptr, seconds);
}

// Takes minutes and words zero as never instead of off, so it can't be swapped with standbyOption:
// 120 is 2 hours here but 2 minutes there.
QString SettingsStrings::q310StandbyOption(int minutes)
{
    if (minutes <= 0)
        return tr("从不");
    // Tests for a broken hour first: 90 stays 90 minutes, and what reaches the last line divides
    // by 60 exactly, as 60 gives 1 hour.
    if (minutes % 60 != 0)
        return tr("%n 分钟", nullptr, minutes);
    return tr("%n 小时", nullptr, minutes / 60);
}

QString SettingsStrings::autoPowerOffTitle()
{
    return tr("自动关机");
}

QString SettingsStrings::autoPowerOffSubtitle()
{
    return tr("设备闲置 1 小时后自动关机");
}

QString SettingsStrings::denoiseModeTitle()
{
    return tr("降噪模式");
}

QString SettingsStrings::denoiseOptionRaw()
{
    return tr("原声");
}

QString SettingsStrings::denoiseOptionNormal()
{
    return tr("普通降噪");
}

QString SettingsStrings::denoiseOptionAi()
{
    return tr("AI降噪");
}

QString SettingsStrings::touchFeedbackTitle()
{
    return tr("触感反馈");
}

QString SettingsStrings::lightModeTitle()
{
    return tr("灯效模式");
}

QString SettingsStrings::lightModeSubtitle()
{
    // Quotes two other texts of this class, the mode name from lightModeWork and the tab name from
    // generalTabTitle. Renaming either, here or in a translation, calls for the same change in
    // this sentence.
    return tr("设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。");
}

QString SettingsStrings::lightModeAlwaysOn()
{
    return tr("全亮模式");
}

QString SettingsStrings::lightModePowerSaving()
{
    return tr("全灭模式");
}

QString SettingsStrings::lightModeWork()
{
    return tr("工作模式");
}

QString SettingsStrings::lightBrightnessTitle()
{
    return tr("灯效亮度");
}

QString SettingsStrings::agentSyncNotInstalledTitle()
{
    return tr("未安装 Agent");
}

QString SettingsStrings::agentSyncNotInstalledBody()
{
    return tr("未检测到 Agent，请先安装 Agent 后再开启功能。");
}

QString SettingsStrings::agentSyncTimeoutTitle()
{
    return tr("请求超时");
}

QString SettingsStrings::agentSyncEnableFailedTitle()
{
    return tr("Agent 状态同步开启失败");
}

QString SettingsStrings::agentSyncDisableFailedTitle()
{
    return tr("Agent 状态同步关闭失败");
}
