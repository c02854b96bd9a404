#include "boundedwriter.h"

#include <algorithm>

BoundedWriter::BoundedWriter(WriteFunction write)
    : m_write(std::move(write))
    , m_thread([this] { run(); })
{
}

BoundedWriter::~BoundedWriter()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

std::optional<int> BoundedWriter::write(const uint8_t* data, size_t length, int milliseconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
    std::unique_lock<std::timed_mutex> caller(m_callerMutex, std::defer_lock);
    if (!caller.try_lock_until(deadline))
        return std::nullopt;

    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_wake.wait_until(lock, deadline, [this] { return !m_busy; }))
        return std::nullopt; // an earlier write is still in progress
    m_report.assign(data, data + length);
    m_pending = true;
    m_busy = true;
    const uint64_t ticket = ++m_started;
    m_wake.notify_all();
    if (!m_wake.wait_until(lock, deadline, [&] { return m_finished == ticket; }))
        return std::nullopt;
    return m_result;
}

void BoundedWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_pending; });
        if (m_stopping)
            return;
        const std::vector<uint8_t> report = std::move(m_report);
        m_report.clear();
        m_pending = false;
        const uint64_t ticket = m_started;
        lock.unlock();
        const int result = m_write(report.data(), report.size());
        lock.lock();
        m_result = result;
        m_finished = ticket;
        m_busy = false;
        m_wake.notify_all();
    }
}
