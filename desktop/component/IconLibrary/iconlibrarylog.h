#pragma once

#include <QLoggingCategory>

// The icon library window, its scanner, queues and loaders, and the recent-images panel.
Q_DECLARE_LOGGING_CATEGORY(lcIconLibrary)
