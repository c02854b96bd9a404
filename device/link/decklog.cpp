/*
 * Sends the program's log lines and Qt's own messages to a rotating file written by a background
 * thread. init registers a named spdlog logger and then installs customMessageHandler, which
 * passes Qt messages to the DeckLog functions; these look the logger up by name on each call.
 * Lines given to them before init or after shutdown find no logger and are dropped. The board root
 * must be set before init, which fixes the file path.
 */
#include "decklog.h"

#include "board.h"
#include "process_file.h"

#include <QFileInfo>

#include <spdlog/async.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

const char *const LOGGER_NAME = "async_logger";

namespace {
constexpr size_t kMaxFileSize = 512000;
// Two rotated files are kept beside the current one, so the log takes about 3 × 512000 = 1536000
// bytes at most.
constexpr size_t kMaxFiles = 2;
QtMessageHandler g_previousHandler = nullptr;

void write(spdlog::level::level_enum level, const QString &message)
{
    // The text is passed as an argument, not as the format, so braces in a message are printed as
    // they are.
    if (auto logger = spdlog::get(LOGGER_NAME))
        logger->log(level, "{}", message.toStdString());
}
}

QString DeckLog::logFilePath()
{
    return Board::path(QStringLiteral("/userdata/logs/log.txt"));
}

bool DeckLog::init()
{
    // A second call must not go on: it would store customMessageHandler as its own predecessor.
    if (spdlog::get(LOGGER_NAME))
        return true;
    const QString path = logFilePath();
    ProcessFile::createDirectory(QFileInfo(path).absolutePath());
    try { // spdlog reports a file it cannot open by throwing; nothing leaves this function
        // One worker thread keeps the lines in order. When its queue of 1024 is full, the block
        // policy below makes callers wait instead of losing lines.
        spdlog::init_thread_pool(1024, 1);
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path.toStdString(), kMaxFileSize, kMaxFiles,
                                                                           false);
        auto logger = std::make_shared<spdlog::async_logger>(LOGGER_NAME, sink, spdlog::thread_pool(),
                                                             spdlog::async_overflow_policy::block);
        logger->set_level(spdlog::level::trace);
        logger->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [thread %t] [%l] %v");
        // Written by the logging thread, so flushing every line costs the callers nothing and a
        // crash loses nothing.
        logger->flush_on(spdlog::level::trace);
        spdlog::register_logger(logger);
    } catch (const std::exception &e) {
        fprintf(stderr, "log init failed: %s\n", e.what());
        return false;
    }
    info(QStringLiteral("----------------------Log init success----------------------"));
    // Comes after the logger is registered, so a failed init leaves Qt's message handling as it
    // was.
    g_previousHandler = qInstallMessageHandler(customMessageHandler);
    return true;
}

void DeckLog::shutdown()
{
    // The handler goes back first, so that Qt messages during the teardown do not reach a logger
    // that is being dropped.
    qInstallMessageHandler(g_previousHandler);
    if (auto logger = spdlog::get(LOGGER_NAME))
        logger->flush();
    spdlog::shutdown();
}

void DeckLog::trace(const QString &message) { write(spdlog::level::trace, message); }
void DeckLog::debug(const QString &message) { write(spdlog::level::debug, message); }
void DeckLog::info(const QString &message) { write(spdlog::level::info, message); }
void DeckLog::warn(const QString &message) { write(spdlog::level::warn, message); }
void DeckLog::error(const QString &message) { write(spdlog::level::err, message); }
void DeckLog::critical(const QString &message) { write(spdlog::level::critical, message); }

// The context is not used, so a message's category and source position do not reach the file.
void customMessageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    switch (type) {
    case QtDebugMsg:
        DeckLog::debug(message);
        break;
    case QtInfoMsg:
        DeckLog::info(message);
        break;
    case QtWarningMsg:
        DeckLog::warn(message);
        break;
    case QtCriticalMsg:
        DeckLog::critical(message);
        break;
    case QtFatalMsg:
        DeckLog::error(message);
        // The program aborts right after: whoever started it must see why.
        fprintf(stderr, "TaveloDeckKey: %s\n", qPrintable(message));
        break;
    }
}
