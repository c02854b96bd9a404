#pragma once

#include <QLoggingCategory>

// The log of the DIY picture editing (grid, image editor dialog, DIY image editor).
Q_DECLARE_LOGGING_CATEGORY(lcTikoraImages)

// Registers the icons of the picture widgets (upload, slot menu, zoom) once; a static library's
// resources are not registered by themselves.
void ensureImageEditorResources();
