/*
 * Gives the view interfaces their destructor bodies, which the destructor of an implementing class
 * calls in turn.
 */
#include "deviceviewports.h"

DeviceViewBoard::~DeviceViewBoard() = default;
DeviceViewAccessoryPanels::~DeviceViewAccessoryPanels() = default;
CatalogueTypeTabs::~CatalogueTypeTabs() = default;
PlaySettingsMenus::~PlaySettingsMenus() = default;
SettingsPort::~SettingsPort() = default;
AccessoryFirmwareChecks::~AccessoryFirmwareChecks() = default;
