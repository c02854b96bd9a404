#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Bounds the wait on a write that may block for long (hid_write waits for the deck to take the
// report, up to the kernel's own time-out of seconds). The write runs on a thread of its own and
// the caller waits for it at most a given time. A write that outlasts its caller still finishes
// in the background; the next write waits for it within its own bound, so writes keep their
// order and never overlap.
class BoundedWriter
{
public:
    using WriteFunction = std::function<int(const uint8_t* data, size_t length)>;

    explicit BoundedWriter(WriteFunction write);
    // Waits for a write in progress; one that has not started is dropped.
    ~BoundedWriter();
    BoundedWriter(const BoundedWriter&) = delete;
    BoundedWriter& operator=(const BoundedWriter&) = delete;

    // The write function's result, or nothing when it did not return within `milliseconds`,
    // counted from the call (waiting for an earlier write included). The bytes are copied.
    std::optional<int> write(const uint8_t* data, size_t length, int milliseconds);

private:
    void run();

    WriteFunction m_write;
    std::timed_mutex m_callerMutex; // one caller at a time, within its own bound
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<uint8_t> m_report;
    bool m_pending = false; // m_report waits for the thread
    bool m_busy = false;    // a write is pending or in progress
    bool m_stopping = false;
    uint64_t m_started = 0;
    uint64_t m_finished = 0;
    int m_result = 0;
    std::thread m_thread; // last: starts once everything above is ready
};
