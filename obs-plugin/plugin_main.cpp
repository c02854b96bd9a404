#include <obs-module.h>

OBS_DECLARE_MODULE()
OBS_MODULE_USE_DEFAULT_LOCALE("tavelodeckplugin", "en-US")

bool obs_module_load(void)
{
    blog(LOG_INFO, "[tavelodeckplugin] loaded");
    return true;
}
