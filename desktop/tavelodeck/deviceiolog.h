#pragma once

#include <QLoggingCategory>

// The main window's device connection and I/O: deck link, send-data queue, status screen.
Q_DECLARE_LOGGING_CATEGORY(lcDeviceIo)
