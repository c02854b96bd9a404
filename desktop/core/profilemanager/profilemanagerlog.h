#pragma once

#include <QLoggingCategory>

// The one logging category of the profile and page store.
Q_DECLARE_LOGGING_CATEGORY(lcProfileManager)
