#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Usage sampler of the status screen: every 2000 ms it reports the CPU and memory usage of the
// previous sample (whole percentages as text), the time ("HH:MM:SS") and the GPU usage, then
// samples again. Read from /proc; the GPU value stays as it was when it cannot be read.
class SmallWinInfo : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 2000;

    static SmallWinInfo* instance();

    // Whole percentage of busy CPU time between two /proc/stat "cpu" lines; -1 when unreadable.
    static int cpuPercent(const QByteArray& previousLine, const QByteArray& currentLine);
    // Whole percentage of used memory from the text of /proc/meminfo; -1 when unreadable.
    static int memoryPercent(const QByteArray& meminfo);

signals:
    void updateValue(QString cpu, QString memory, QString time, QString gpu);

private:
    explicit SmallWinInfo(QObject* parent = nullptr);
    void tick();
    void sample();

    QTimer m_timer;
    QByteArray m_previousCpuLine;
    QString m_cpu;
    QString m_memory;
    QString m_gpu = QStringLiteral("0");
};
