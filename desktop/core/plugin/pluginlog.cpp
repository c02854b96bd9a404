#include "pluginlog.h"

Q_LOGGING_CATEGORY(lcPluginHost, "tavelo.plugin")
