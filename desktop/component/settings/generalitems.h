#pragma once

#include "settingslayout.h"

// Items of the General tab; each edit leaves through the general callbacks of the sink.
SettingsItemFactory softwareVersionItem();
SettingsItemFactory languageItem();
SettingsItemFactory launchAtStartupItem();
SettingsItemFactory logFilesItem();
SettingsItemFactory presetSwitchItem();
SettingsItemFactory hideTrayMenuSwitchItem();
SettingsItemFactory agentStatusSyncItem();
SettingsItemFactory microphoneInputItem();
SettingsItemFactory userAgreementItem();
SettingsItemFactory privacyPolicyItem();
