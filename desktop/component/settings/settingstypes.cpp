/*
 * Registers the settings enums with Qt's meta-type system and converts light modes to and from
 * device numbers. The two conversions must stay inverse: AllOff is 1 here but 0 on the device,
 * AllOn the other way round.
 */
#include "settingstypes.h"

void registerSettingsMetaTypes()
{
    qRegisterMetaType<FirmwareTarget>("FirmwareTarget");
    qRegisterMetaType<AgentSyncError>("AgentSyncError");
    qRegisterMetaType<LightMode>("LightMode");
    qRegisterMetaType<DeviceVariant>("DeviceVariant");
}

int lightModeToDevice(LightMode mode)
{
    switch (mode) {
    case LightMode::AllOn:
        return 1;
    case LightMode::AllOff:
        return 0;
    case LightMode::WorkMode:
        return 2;
    }
    return 1;
}

bool lightModeFromDevice(int deviceMode, LightMode *mode)
{
    static const LightMode byDeviceMode[] = {LightMode::AllOff, LightMode::AllOn, LightMode::WorkMode};
    if (deviceMode < 0 || deviceMode > 2 || !mode)
        return false;
    *mode = byDeviceMode[deviceMode];
    return true;
}

