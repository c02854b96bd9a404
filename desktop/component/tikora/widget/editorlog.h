#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcTikoraEditors)

// Registers the icons of the tool editors and of the module's search field once; a static
// library's resources are not registered by themselves.
void ensureToolEditorResources();
