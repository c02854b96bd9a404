#pragma once

#include <QLoggingCategory>

// Icon lookup, conversion, caches and icon-pack installation.
Q_DECLARE_LOGGING_CATEGORY(lcIcons)
