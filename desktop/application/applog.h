#pragma once

#include "xlogwriter.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <shared_mutex>

namespace PendingWrites {
class Registration;
}

// The application log: every message of Qt's message functions, from any thread, goes into the
// daily ".xlog" files of the logs folder; with --log it is echoed to standard output too. While it
// is open, however the program ends (an end at once too, which runs no destructor), its last
// lines are written after every other pending write.
class AppLog
{
public:
    static AppLog &getInstance();

    void init(const QString &logDir);
    static void qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
    void sync();
    void deInit();

    bool isOpen() const;
    QString logDir() const;
    QString currentLogFile() const;

    static QString defaultLogDir();
    static int levelOf(QtMsgType type);

private:
    AppLog() = default;
    ~AppLog();
    void write(int level, const char *tag, const char *file, const char *function, int line,
               const QString &message);

    XlogConfig m_config;
    std::unique_ptr<XlogWriter> m_instance;
    mutable std::shared_mutex m_lock; // keeps the handler away from a closing writer
    std::unique_ptr<PendingWrites::Registration> m_atEnd;
};
