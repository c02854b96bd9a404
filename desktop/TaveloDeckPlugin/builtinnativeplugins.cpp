#include "builtinnativeplugins.h"

#include "wm415/wm415plugin.h"

#include <tavelodeckplugin.h>

void registerBuiltInNativePlugins()
{
    // The audio companion plug-in is complete but has no plug-in id: it is never created.
    TaveloDeckPlugin::registerPluginClass<Wm415Plugin>("com.tavelo.tavelodeck.wm415");
}
