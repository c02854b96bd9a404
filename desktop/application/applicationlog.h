#pragma once

#include <QLoggingCategory>

// The logging category of the application shell (start-up, context, logs, configuration files).
Q_DECLARE_LOGGING_CATEGORY(lcApp)
