#pragma once

#include <QLoggingCategory>

// The plug-in host's log category: the server, the script plug-in runtime and its handlers.
Q_DECLARE_LOGGING_CATEGORY(lcPluginHost)
