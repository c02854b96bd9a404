#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>

// How many times longer than its processor time a fixed piece of work takes the calling thread now
// (1 on a core of its own): wall time over thread time, of some 20 ms of work. A test whose bounds
// are for a thread with a core reads them against it, or judges them only where it is near 1.
inline double cpuSlowdown()
{
    const auto threadNs = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    };
    QElapsedTimer wall;
    wall.start();
    const qint64 started = threadNs();
    volatile quint64 sink = 0;
    while (threadNs() - started < 20000000)
        for (int i = 0; i < 1000; ++i)
            sink = sink * 6364136223846793005ull + 1442695040888963407ull;
    const double cpu = double(threadNs() - started);
    return std::max(1.0, double(wall.nsecsElapsed()) / cpu);
}
