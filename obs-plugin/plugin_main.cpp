/*
 * Passes OBS's load and unload calls to the PluginManager singleton.
 */
#include "pluginmanager.h"

#include <obs-module.h>

bool obs_module_load(void)
{
    return PluginManager::instance().initialize();
}

void obs_module_unload(void)
{
    PluginManager::instance().shutdown();
}
