/*
 * Checks a raw number against the tab range and gives each tab its translated title; the check
 * holds only while General is the lowest value, Style the highest and no number between them is
 * unused.
 */
#include "settingstab.h"

#include "settingsstrings.h"

namespace SettingsTabs {

bool isValid(int value)
{
    return value >= int(SettingsTab::General) && value <= int(SettingsTab::Style);
}

QString title(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::General:
        return SettingsStrings::generalTabTitle();
    case SettingsTab::Device:
        return SettingsStrings::deviceTabTitle();
    case SettingsTab::Preset:
        return SettingsStrings::presetTabTitle();
    case SettingsTab::Plugin:
        return SettingsStrings::pluginTabTitle();
    case SettingsTab::Style:
        return SettingsStrings::styleTabTitle();
    }
    return QString();
}

} // namespace SettingsTabs
