#pragma once

#include <QByteArray>
#include <QFile>
#include <QTimer>
#include <QtGlobal>

// The highest resident memory of this process while it lives, above what it was when it was
// made: sampled every 2 ms from the event loop of the thread that made it, so a test that waits
// with QTRY_* or a signal spy keeps it sampling.
class PeakMemory
{
public:
    PeakMemory() : m_base(residentBytes())
    {
        m_timer.setInterval(2);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_peak = qMax(m_peak, residentBytes()); });
        m_timer.start();
    }
    qint64 growth() const { return qMax<qint64>(0, qMax(m_peak, residentBytes()) - m_base); }

    static qint64 residentBytes()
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

private:
    qint64 m_base;
    qint64 m_peak = 0;
    QTimer m_timer;
};
