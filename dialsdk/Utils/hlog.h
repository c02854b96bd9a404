#pragma once

#include <QByteArray>

#include <functional>
#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace halvex {

enum HLogLevel : unsigned { HLogError = 1, HLogWarn = 2, HLogInfo = 3, HLogDebug = 4 };

QString levelName(unsigned level);

class HLogFormatter
{
public:
    virtual ~HLogFormatter() = default;
    virtual QString formatLogMessage(const QString& message, unsigned level, const char* file,
                                     const char* function, int line) = 0;
};

// "[local time] [LEVEL]  message"
class HDefaultFormatter : public HLogFormatter
{
public:
    QString formatLogMessage(const QString& message, unsigned level, const char* file,
                             const char* function, int line) override;
};

class HLogger
{
public:
    virtual ~HLogger() = default;
    virtual void logWithLevel(unsigned level, const QString& message, const char* file,
                              const char* function, int line);
    unsigned level() const { return m_level; }
    void setLevel(unsigned level) { m_level = level; }
    std::shared_ptr<HLogFormatter> formatter() const;
    void setFormatter(std::shared_ptr<HLogFormatter> formatter);

private:
    unsigned m_level = HLogDebug;
    mutable std::mutex m_formatterMutex;
    std::shared_ptr<HLogFormatter> m_formatter = std::make_shared<HDefaultFormatter>();
};

// Writes to standard error, the system log of the hosts this library runs under.
class HConsoleLogger : public HLogger
{
public:
    void logWithLevel(unsigned level, const QString& message, const char* file,
                      const char* function, int line) override;
};

class HFileLogger : public HLogger, public std::enable_shared_from_this<HFileLogger>
{
public:
    static std::shared_ptr<HFileLogger> initWithLogFilePath(const QString& path);
    ~HFileLogger() override;
    QString logFilePath() const { return m_path; }
    void logWithLevel(unsigned level, const QString& message, const char* file,
                      const char* function, int line) override;

private:
    explicit HFileLogger(const QString& path);
    QString m_path;
    FILE* m_file = nullptr;
};

class HLogManager
{
public:
    static HLogManager& sharedInstance();
    static void logWithLevel(unsigned level, const char* file, const char* function, int line,
                             const QString& message);

    void addLogger(const std::shared_ptr<HLogger>& logger);
    void removeLogger(const std::shared_ptr<HLogger>& logger);
    void removeAllLoggers();
    std::vector<std::shared_ptr<HLogger>> loggers() const;
    void setLoggers(std::vector<std::shared_ptr<HLogger>> loggers);
    void setGlobalLevel(unsigned level) { m_globalLevel = level; }

private:
    void log(unsigned level, const char* file, const char* function, int line, const QString& message);
    unsigned m_globalLevel = HLogDebug;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<HLogger>> m_loggers;
};

// Runs jobs one after another on the one log thread, so callers never wait for output.
void postLogJob(std::function<void()> job);
// Waits until every job queued so far has run.
void drainLogQueue();

// A line on standard error whatever the loggers are (the library's start-up lines).
void systemLog(const QString& line);

namespace TimeUtils {
double now(); // milliseconds of a monotonic clock
}

QString hexString(const QByteArray& bytes);

// A plain logger for callers outside the log hub: to standard error and, when switched on, to
// the dated file under "Halvex/logs" of the data folder. Off by default.
namespace Log {
void setPrintFile(bool on);
void setPrintConsole(bool on);
void i(const QString& message);
QString filePath();
} // namespace Log

} // namespace halvex

#define HLOG(level, message) \
    ::halvex::HLogManager::logWithLevel((level), __FILE__, Q_FUNC_INFO, __LINE__, (message))
#define HLOGE(message) HLOG(::halvex::HLogError, message)
#define HLOGI(message) HLOG(::halvex::HLogInfo, message)
