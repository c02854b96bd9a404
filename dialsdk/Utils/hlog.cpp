#include "hlog.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QStandardPaths>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <thread>
#include <atomic>

namespace halvex {

namespace {

class LogQueue
{
public:
    LogQueue()
    {
        std::thread([this] { run(); }).detach();
    }
    void post(std::function<void()> job)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
            ++m_posted;
        }
        m_wake.notify_all();
    }
    void drain()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const quint64 target = m_posted;
        m_done.wait(lock, [&] { return m_finished >= target; });
    }

private:
    void run()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_jobs.empty(); });
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++m_finished;
            }
            m_done.notify_all();
        }
    }
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<std::function<void()>> m_jobs;
    quint64 m_posted = 0;
    quint64 m_finished = 0;
};

// Lives to the end of the process: log lines may still come from threads during exit.
LogQueue& logQueue()
{
    static LogQueue* queue = new LogQueue;
    return *queue;
}

} // namespace

void postLogJob(std::function<void()> job)
{
    logQueue().post(std::move(job));
}

void drainLogQueue()
{
    logQueue().drain();
}

QString levelName(unsigned level)
{
    switch (level) {
    case HLogError: return QStringLiteral("ERROR");
    case HLogWarn: return QStringLiteral("WARN");
    case HLogInfo: return QStringLiteral("INFO");
    case HLogDebug: return QStringLiteral("DEBUG");
    default: return QStringLiteral("UNKNOW");
    }
}

QString HDefaultFormatter::formatLogMessage(const QString& message, unsigned level, const char*,
                                            const char*, int)
{
    return QStringLiteral("[%1] [%2]  %3")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
             levelName(level), message);
}

void HLogger::logWithLevel(unsigned, const QString&, const char*, const char*, int) {}

std::shared_ptr<HLogFormatter> HLogger::formatter() const
{
    std::lock_guard<std::mutex> lock(m_formatterMutex);
    return m_formatter;
}

void HLogger::setFormatter(std::shared_ptr<HLogFormatter> formatter)
{
    std::lock_guard<std::mutex> lock(m_formatterMutex);
    m_formatter = std::move(formatter);
}

void HConsoleLogger::logWithLevel(unsigned level, const QString& message, const char* file,
                                  const char* function, int line)
{
    auto format = formatter();
    postLogJob([=] {
        const QByteArray text = format->formatLogMessage(message, level, file, function, line).toUtf8();
        std::fprintf(stderr, "%s\n", text.constData());
    });
}

std::shared_ptr<HFileLogger> HFileLogger::initWithLogFilePath(const QString& path)
{
    return std::shared_ptr<HFileLogger>(new HFileLogger(path));
}

HFileLogger::HFileLogger(const QString& path)
    : m_path(path)
{
    // Appends to the day's file; a file that cannot be opened makes the logger write nothing.
    m_file = std::fopen(QFile::encodeName(path).constData(), "ab");
}

HFileLogger::~HFileLogger()
{
    FILE* file = m_file;
    if (!file)
        return;
    postLogJob([file] { std::fclose(file); });
    drainLogQueue();
}

void HFileLogger::logWithLevel(unsigned level, const QString& message, const char* file,
                               const char* function, int line)
{
    if (!m_file)
        return;
    std::weak_ptr<HFileLogger> weak = weak_from_this();
    auto format = formatter();
    postLogJob([=] {
        auto self = weak.lock();
        if (!self || !self->m_file)
            return;
        const QByteArray text = format->formatLogMessage(message, level, file, function, line).toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), self->m_file);
        std::fputc('\n', self->m_file);
        std::fflush(self->m_file);
    });
}

HLogManager& HLogManager::sharedInstance()
{
    static HLogManager* manager = new HLogManager;
    return *manager;
}

void HLogManager::logWithLevel(unsigned level, const char* file, const char* function, int line,
                               const QString& message)
{
    sharedInstance().log(level, file, function, line, message);
}

void HLogManager::log(unsigned level, const char* file, const char* function, int line,
                      const QString& message)
{
    const unsigned global = m_globalLevel;
    if (global == 0 || global < level)
        return;
    for (const auto& logger : loggers()) {
        if (logger->level() >= level)
            logger->logWithLevel(level, message, file, function, line);
    }
}

void HLogManager::addLogger(const std::shared_ptr<HLogger>& logger)
{
    if (!logger)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const auto& existing : m_loggers)
        if (existing == logger)
            return;
    m_loggers.push_back(logger);
}

void HLogManager::removeLogger(const std::shared_ptr<HLogger>& logger)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loggers.erase(std::remove(m_loggers.begin(), m_loggers.end(), logger), m_loggers.end());
}

void HLogManager::removeAllLoggers()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loggers.clear();
}

std::vector<std::shared_ptr<HLogger>> HLogManager::loggers() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_loggers;
}

void HLogManager::setLoggers(std::vector<std::shared_ptr<HLogger>> loggers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loggers = std::move(loggers);
}

void systemLog(const QString& line)
{
    const QByteArray text = line.toUtf8();
    std::fprintf(stderr, "Tavelo_Studio: %s\n", text.constData());
}

double TimeUtils::now()
{
    static QElapsedTimer* timer = [] {
        auto* t = new QElapsedTimer;
        t->start();
        return t;
    }();
    return double(timer->nsecsElapsed()) / 1e6 + 1.0; // never 0: 0 means "not yet sent"
}

QString hexString(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size() * 3);
    for (char c : bytes)
        text += QStringLiteral("%1 ").arg(uint8_t(c), 2, 16, QLatin1Char('0')).toUpper();
    return text;
}

namespace {
std::atomic<bool> g_logFile { false };
std::atomic<bool> g_logConsole { false };
} // namespace

QString Log::filePath()
{
    static const QString path = [] {
        const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                   .filePath(QStringLiteral("Halvex/logs"));
        if (!QDir().mkpath(folder))
            std::fprintf(stderr, "Create dir failed: %s\n", qPrintable(folder));
        const QString file = QDir(folder).filePath(
            QStringLiteral("%1_halvex_sdk.log").arg(QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd"))));
        systemLog(QStringLiteral("Log:%1").arg(file));
        return file;
    }();
    return path;
}

void Log::setPrintFile(bool on) { g_logFile = on; }
void Log::setPrintConsole(bool on) { g_logConsole = on; }

void Log::i(const QString& message)
{
    if (g_logConsole)
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    if (!g_logFile)
        return;
    QFile file(filePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QStringLiteral("%1: %2\n").arg(QDateTime::currentDateTime().toString(), message).toUtf8());
}

} // namespace halvex
