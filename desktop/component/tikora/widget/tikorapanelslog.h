#pragma once

#include <QLoggingCategory>

// The desk clock module's panels: side bar, content pages, app list and settings pages.
Q_DECLARE_LOGGING_CATEGORY(lcTikoraPanels)

// Registers the panels' compiled-in pictures once per process; the library is static, so the
// panels call it before they load a picture.
void ensureTikoraPanelResources();
