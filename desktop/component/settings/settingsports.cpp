/*
 * Holds the registered bridge and application port as plain pointers that are not owned: a setter
 * replaces without deleting, and instance() returns null until something is registered.
 */
#include "settingsaccessorybridge.h"
#include "settingsapplicationport.h"

namespace {
SettingsAccessoryBridge *g_bridge = nullptr;
SettingsApplicationPort *g_application = nullptr;
}  // namespace

SettingsAccessoryBridge *SettingsAccessoryBridge::instance()
{
    return g_bridge;
}

void SettingsAccessoryBridge::setInstance(SettingsAccessoryBridge *bridge)
{
    g_bridge = bridge;
}

SettingsApplicationPort *SettingsApplicationPort::instance()
{
    return g_application;
}

void SettingsApplicationPort::setInstance(SettingsApplicationPort *port)
{
    g_application = port;
}
