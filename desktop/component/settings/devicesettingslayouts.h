#pragma once

#include "settingsmodel.h"

// What the settings window shows for a device type: tabs, general cards, the device page's layout
// and parameters. Deck types ("Q310", "Q310H", "Q310X") match ignoring case, the accessory and
// desk-clock types exactly; anything else gets the default layout.
DeviceSettingsSpec settingsSpecForDevice(const QString &deviceType, DeviceVariant variant);
