#include "pluginmanager.h"

// Commands from plug-ins (hd15): register every command name with addHandler(), in the order of
// the command table; "setState", "setTitle" and "setImage" share one handler.
void PluginJsManager::initHandlers()
{
}
