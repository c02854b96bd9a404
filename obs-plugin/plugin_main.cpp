#include "pluginmanager.h"

#include <obs-module.h>

// The module exports. obs_module_ver() reports the libobs API of the headers the module was
// built against, so OBS checks the module against the version it really uses.
OBS_DECLARE_MODULE()
OBS_MODULE_USE_DEFAULT_LOCALE("tavelodeckplugin", "en-US")

bool obs_module_load(void)
{
    return PluginManager::instance().initialize();
}

void obs_module_unload(void)
{
    PluginManager::instance().shutdown();
}
