#pragma once

#include <QLoggingCategory>

// The action editors' log category.
Q_DECLARE_LOGGING_CATEGORY(lcEditor)
