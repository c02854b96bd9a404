#pragma once

#include <QString>

// The five tabs of the settings window, in the order of the tab bar. A device's layout lists the
// tabs it shows; values outside 0..4 name no page.
enum class SettingsTab : int {
    General = 0,
    Device = 1,
    Preset = 2,
    Plugin = 3,
    Style = 4,
};

namespace SettingsTabs {

// True for the five known tabs.
bool isValid(int value);
// The translated title of the tab; empty for a value that names no tab.
QString title(SettingsTab tab);

} // namespace SettingsTabs
