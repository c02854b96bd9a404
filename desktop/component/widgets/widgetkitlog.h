#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcWidgetKit)

// Registers the kit's compiled-in images (icons, clock, menus) once; every kit widget that uses
// them calls it, since a static library's resources are not registered on their own.
void ensureWidgetKitResources();
