#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>
#include <ctime>

// The longest wait between two turns of the event loop of the thread it is made on, as a 10 ms
// timer sees it, and the most processor time the thread spent between two turns. The wait also
// counts the time a busy machine gives the thread no processor; the processor time is the work
// that held the loop, whatever the machine does beside it.
class LoopWatch
{
public:
    LoopWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
            const double now = threadCpuMs();
            m_mostBusy = std::max(m_mostBusy, now - m_cpuAtTurn);
            m_cpuAtTurn = now;
        });
        m_clock.start();
        m_cpuAtTurn = threadCpuMs();
        m_timer.start();
    }
    qint64 longestGapMs() const { return std::max(m_longest, m_clock.elapsed()); }
    double mostBusyMs() const { return std::max(m_mostBusy, threadCpuMs() - m_cpuAtTurn); }

    static double threadCpuMs()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
    double m_cpuAtTurn = 0;
    double m_mostBusy = 0;
};
