#pragma once

// Two threads of a test on one processor, one of them in the idle scheduling class: a thread the
// idle one wakes takes the processor at once and runs until it waits again, before the idle one
// takes its next step. What the idle thread does right after it hands something on then comes
// after all the other thread does with it, on every run, however busy the machine.

#include <pthread.h>
#include <sched.h>

class OneProcessor
{
public:
    // Keeps the calling thread, and the threads it starts from now on, on the processor it runs on.
    OneProcessor()
    {
        if (::sched_getaffinity(0, sizeof m_before, &m_before) != 0)
            return;
        const int cpu = ::sched_getcpu();
        if (cpu < 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        m_ok = ::sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneProcessor()
    {
        if (m_ok)
            ::sched_setaffinity(0, sizeof m_before, &m_before);
    }
    OneProcessor(const OneProcessor&) = delete;
    OneProcessor& operator=(const OneProcessor&) = delete;

    bool ok() const { return m_ok; }

    // Puts the calling thread in the idle class: any other thread that can run goes first.
    static bool runAtIdle()
    {
        sched_param param{};
        param.sched_priority = 0;
        return ::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &param) == 0;
    }

private:
    cpu_set_t m_before{};
    bool m_ok = false;
};
