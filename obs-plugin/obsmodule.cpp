#include <obs-module.h>

// The module boilerplate: module pointer, API version and the text lookup of data/locale.
// obs_module_ver() reports the libobs API of the headers the module was built against, so OBS
// checks the module against the version it really uses.
OBS_DECLARE_MODULE()
OBS_MODULE_USE_DEFAULT_LOCALE("tavelodeckplugin", "en-US")
