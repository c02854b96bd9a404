#include "applog.h"

#include "applicationlog.h"
#include "logredaction.h"
#include "pendingwrites.h"
#include "taveloenv.h"

#include <x11session.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// The form of the key fixes that the files stay unencrypted: two quoted halves, not 128 digits.
const char kPublicKey[] = "b'1f3c5a7e9b2d4f6a8c0e1b3d5f7a9c2e4b6d8f0a1c3e5b7d9f2a4c6e8b0d1f3a'"
                          "b'5c7e9a1b3d5f7c9e2a4b6d8f0c1e3a5b7d9f1a3c5e7b9d0f2a4c6e8a1b3d5f7c'";

// Asked once per thread: every log line names its thread, and a system call per line adds up on
// the key and page roads.
long currentThreadId()
{
    thread_local const long id = long(syscall(SYS_gettid));
    return id;
}

// "yyyy-MM-dd HH:mm:ss.zzz" in local time. The part up to the seconds is formatted once a second
// per thread: the local-time conversion and the date formatting cost more than the rest of a line.
QByteArray timeStamp()
{
    thread_local qint64 second = -1;
    thread_local QByteArray prefix;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const qint64 thisSecond = now / 1000;
    if (thisSecond != second) {
        second = thisSecond;
        prefix = QDateTime::fromMSecsSinceEpoch(thisSecond * 1000).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.")).toLatin1();
    }
    const int millis = int(now % 1000);
    QByteArray stamp = prefix;
    stamp.append(char('0' + millis / 100)).append(char('0' + millis / 10 % 10)).append(char('0' + millis % 10));
    return stamp;
}

qint64 processId()
{
    static const qint64 id = qint64(getpid());
    return id;
}

char levelLetter(int level)
{
    switch (level) {
    case 1:
        return 'D';
    case 2:
        return 'I';
    case 3:
        return 'W';
    case 4:
        return 'E';
    case 5:
        return 'F';
    default:
        return 'V';
    }
}

long g_mainThreadId = 0;

} // namespace

AppLog &AppLog::getInstance()
{
    static AppLog log;
    return log;
}

AppLog::~AppLog()
{
    deInit();
}

QString AppLog::defaultLogDir()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    base = base.left(base.lastIndexOf(QLatin1Char('/')) + 1);
    return base + QStringLiteral("Tavelo/TaveloDeck/logs");
}

int AppLog::levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return 1;
    case QtInfoMsg:
        return 2;
    case QtWarningMsg:
        return 3;
    case QtCriticalMsg:
        return 4;
    case QtFatalMsg:
        return 5;
    }
    return 1;
}

void AppLog::init(const QString &logDir)
{
    XlogConfig config;
    config.logDir = logDir.isEmpty() ? defaultLogDir() : logDir;
    config.namePrefix = QStringLiteral("TaveloDeck");
    config.pubKey = QString::fromLatin1(kPublicKey);
    config.cacheDir = logDir;
    config.compressLevel = 6;

    auto writer = std::make_unique<XlogWriter>();
    const bool opened = writer->open(config);
    {
        std::unique_lock<std::shared_mutex> lock(m_lock);
        m_config = config;
        m_instance = opened ? std::move(writer) : nullptr;
    }
    if (!opened) {
        qCWarning(lcApp) << "mars::xlog init failed!!!";
        return;
    }
    g_mainThreadId = currentThreadId();
    qInstallMessageHandler(&AppLog::qtMessageHandler);
    if (!m_atEnd)
        m_atEnd = std::make_unique<PendingWrites::Registration>(PendingWrites::Stage::Log, [this] { sync(); });
}

bool AppLog::isOpen() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return m_instance != nullptr;
}

QString AppLog::logDir() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return m_config.logDir;
}

QString AppLog::currentLogFile() const
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    return m_instance ? m_instance->currentFilePath() : QString();
}

void AppLog::write(int level, const char *tag, const char *file, const char *function, int line,
                   const QString &message)
{
    const QByteArray stamp = timeStamp();
    QByteArray record;
    record.reserve(message.size() + 160);
    record += '[';
    record += levelLetter(level);
    const long thread = currentThreadId();
    record += "][" + stamp + "][" + QByteArray::number(processId()) + ", " + QByteArray::number(qint64(thread));
    if (thread == g_mainThreadId)
        record += '*';
    record += "][";
    record += tag ? tag : "";
    record += "][";
    record += file ? file : "";
    record += ':' + QByteArray::number(line) + ", ";
    record += function ? function : "";
    record += "][" + message.toUtf8() + '\n';

    std::shared_lock<std::shared_mutex> lock(m_lock);
    if (!m_instance)
        return;
    m_instance->append(record);
    if (level >= 5)
        m_instance->flush(true); // the process ends right after a fatal message
}

void AppLog::qtMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Every line of the application's log passes here, whichever site wrote it: the one place
    // that masks what a site forgot, once for the files and standard output alike.
    const QString line = LogRedaction::redactLine(message);
    getInstance().write(levelOf(type), context.category, context.file, context.function, context.line, line);
    if (TaveloEnv::Instance().m_log) {
        const QByteArray text = line.toUtf8();
        std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    // The toolkit is about to exit() with the program's threads running: the line is written, the
    // log flushed, and the program ends at once.
    if (X11Session::isLostServerNotice(type, message)) {
        getInstance().sync();
        X11Session::endAtOnce();
    }
}

void AppLog::sync()
{
    std::shared_lock<std::shared_mutex> lock(m_lock);
    if (!m_instance)
        return;
    lock.unlock();
    write(1, "Sync", nullptr, nullptr, 0, QStringLiteral("Start Sync Log..."));
    lock.lock();
    if (m_instance)
        m_instance->flush(true);
}

void AppLog::deInit()
{
    qInstallMessageHandler(nullptr);
    m_atEnd.reset();
    std::unique_ptr<XlogWriter> closing;
    {
        std::unique_lock<std::shared_mutex> lock(m_lock);
        closing = std::move(m_instance);
    }
    if (closing) {
        closing->flush(true);
        closing->close();
    }
}
