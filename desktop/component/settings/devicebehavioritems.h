#pragma once

#include "settingslayout.h"

// Items of the device page's second card: the adjustable behaviour of accessories and decks.
SettingsItemFactory standbyItem();
SettingsItemFactory autoPowerOffItem();
SettingsItemFactory denoiseItem();
SettingsItemFactory denoiseModeItem();
SettingsItemFactory motorFeedbackItem();
SettingsItemFactory lightModeItem();
SettingsItemFactory lightBrightnessItem();
SettingsItemFactory screenBrightnessItem();
SettingsItemFactory autoStandbyScreensaverRow();
SettingsItemFactory visionPopItem();
SettingsItemFactory knobPreviewItem();
