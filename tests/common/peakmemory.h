#pragma once

#include <QByteArray>
#include <QFile>
#include <QObject>
#include <QTimer>

// The highest resident memory of this process while it lives, above what it was at its start,
// sampled every few milliseconds on the thread that made it (whatever other threads do).
class PeakMemory
{
public:
    // The resident memory of this process, in bytes.
    static qint64 resident()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return 0;
    }

    PeakMemory() : m_base(resident())
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_peak = qMax(m_peak, resident()); });
        m_timer.start();
    }
    qint64 growth() const { return qMax<qint64>(0, qMax(m_peak, resident()) - m_base); }
    static QString mib(qint64 bytes) { return QString::number(double(bytes) / (1 << 20), 'f', 1) + QStringLiteral(" MiB"); }

private:
    qint64 m_base;
    qint64 m_peak = 0;
    QTimer m_timer;
};
