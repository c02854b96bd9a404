#pragma once

#include <QLoggingCategory>

// The one logging category of the button and action model.
Q_DECLARE_LOGGING_CATEGORY(lcItemBean)
