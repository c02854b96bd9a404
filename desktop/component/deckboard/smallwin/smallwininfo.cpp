#include "smallwininfo.h"

#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QTime>

Q_LOGGING_CATEGORY(lcSmallWin, "tavelo.deckboard.smallwin")

namespace {
QByteArray readProcFile(const char* path)
{
    QFile file(QString::fromLatin1(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QList<quint64> cpuTimes(const QByteArray& line)
{
    QList<quint64> times;
    const QList<QByteArray> fields = line.simplified().split(' ');
    for (qsizetype i = 1; i < fields.size(); ++i)
        times << fields.at(i).toULongLong();
    return times;
}
} // namespace

SmallWinInfo* SmallWinInfo::instance()
{
    static SmallWinInfo* sampler = new SmallWinInfo();
    return sampler;
}

SmallWinInfo::SmallWinInfo(QObject* parent) : QObject(parent)
{
    sample();
    connect(&m_timer, &QTimer::timeout, this, &SmallWinInfo::tick);
    m_timer.start(IntervalMs);
}

int SmallWinInfo::cpuPercent(const QByteArray& previousLine, const QByteArray& currentLine)
{
    const QList<quint64> before = cpuTimes(previousLine);
    const QList<quint64> after = cpuTimes(currentLine);
    if (before.size() < 4 || after.size() < 4)
        return -1;
    quint64 total = 0;
    quint64 idle = 0;
    for (qsizetype i = 0; i < after.size() && i < before.size(); ++i) {
        const quint64 delta = after.at(i) >= before.at(i) ? after.at(i) - before.at(i) : 0;
        total += delta;
        if (i == 3 || i == 4) // idle and iowait
            idle += delta;
    }
    if (total == 0)
        return 0;
    return int((total - idle) * 100 / total);
}

int SmallWinInfo::memoryPercent(const QByteArray& meminfo)
{
    quint64 total = 0;
    quint64 available = 0;
    for (const QByteArray& line : meminfo.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        if (fields.at(0) == "MemTotal:")
            total = fields.at(1).toULongLong();
        else if (fields.at(0) == "MemAvailable:")
            available = fields.at(1).toULongLong();
    }
    if (total == 0 || available > total)
        return -1;
    return int((total - available) * 100 / total);
}

void SmallWinInfo::sample()
{
    const QByteArray stat = readProcFile("/proc/stat");
    const QByteArray line = stat.left(stat.indexOf('\n'));
    if (!m_previousCpuLine.isEmpty()) {
        const int cpu = cpuPercent(m_previousCpuLine, line);
        if (cpu >= 0)
            m_cpu = QString::number(cpu);
    }
    m_previousCpuLine = line;
    const int memory = memoryPercent(readProcFile("/proc/meminfo"));
    if (memory >= 0)
        m_memory = QString::number(memory);
}

void SmallWinInfo::tick()
{
    emit updateValue(m_cpu, m_memory, QTime::currentTime().toString(QStringLiteral("HH:mm:ss")), m_gpu);
    sample();
}
