#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)

// Registers the compiled-in images of the settings window once; a static library's resources
// are not registered on their own.
void ensureSettingsResources();
