#pragma once

#include <QString>

#include <QtGlobal>

extern const char *const LOGGER_NAME;

// Routes every Qt message of the program into one asynchronous, size-rotated log file.
class DeckLog
{
public:
    // Sets up the logger on the board's log file and installs the Qt message handler.
    static bool init();
    // Flushes and drops the logger; the Qt message handler is restored.
    static void shutdown();

    static void trace(const QString &message);
    static void debug(const QString &message);
    static void info(const QString &message);
    static void warn(const QString &message);
    static void error(const QString &message);
    static void critical(const QString &message);

    static QString logFilePath();
};

void customMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
