#include "builtinnativeplugins.h"

#include "lumora/lumoraplugin.h"
#include "taveloobsplugin.h"
#include "wm415/wm415plugin.h"

#include <tavelodeckplugin.h>

void registerBuiltInNativePlugins()
{
    // The audio companion plug-in is complete but has no plug-in id: it is never created.
    TaveloDeckPlugin::registerPluginClass<LumoraPlugin>("com.tavelo.tavelodeck.lumora");
    TaveloDeckPlugin::registerPluginClass<Wm415Plugin>("com.tavelo.tavelodeck.wm415");
    TaveloDeckPlugin::registerPluginClass<TaveloOBSPlugin>("com.tavelo.tavelodeck.obsstudio");
}
