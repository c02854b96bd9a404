#pragma once

// Makes the factory of native plug-ins (TaveloDeckPlugin) know the built-in plug-in classes
// under their plug-in ids. The plug-in libraries sit above the plug-in host, so the program
// calls this once before it loads the built-in plug-in folders; further calls change nothing.
void registerBuiltInNativePlugins();
