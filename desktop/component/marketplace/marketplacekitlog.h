#pragma once

#include <QLoggingCategory>

// The marketplace's widgets: badge label, search field, image slider, progress button.
Q_DECLARE_LOGGING_CATEGORY(lcMarketKit)

// Registers the marketplace's pictures; the library is static, so its first widget does it.
void ensureMarketplaceResources();
