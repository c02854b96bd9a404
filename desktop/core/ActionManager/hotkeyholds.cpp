#include "hotkeyholds.h"

#include <QMutexLocker>

namespace {

// How long a release that arrived before its press is remembered: long enough for the press task
// to start on a busy pool, short enough that a release whose press is long gone (cleared by a page
// change) cannot cut a later press short.
constexpr auto kEarlyReleaseWindow = std::chrono::milliseconds(300);

} // namespace

void HotkeyHold::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_isStopped = true;
    }
    m_stopped.notify_all();
}

bool HotkeyHold::isStopped() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_isStopped;
}

bool HotkeyHold::waitForStop(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_stopped.wait_for(lock, timeout, [this] { return m_isStopped; });
}

HotkeyHolds &HotkeyHolds::instance()
{
    static HotkeyHolds holds;
    return holds;
}

QString HotkeyHolds::keyOf(const QString &deviceSn, const QString &control)
{
    return deviceSn + QLatin1Char('\n') + control;
}

std::shared_ptr<HotkeyHold> HotkeyHolds::begin(const QString &deviceSn, const QString &control)
{
    auto hold = std::make_shared<HotkeyHold>();
    QMutexLocker lock(&m_mutex);
    Entry &entry = m_entries[keyOf(deviceSn, control)];
    if (entry.hold)
        entry.hold->stop();
    const bool releasedEarly = !entry.hold && entry.releasedAt != std::chrono::steady_clock::time_point()
                               && std::chrono::steady_clock::now() - entry.releasedAt < kEarlyReleaseWindow;
    entry.releasedAt = {};
    entry.hold = hold;
    if (releasedEarly)
        hold->stop();
    return hold;
}

void HotkeyHolds::end(const QString &deviceSn, const QString &control, const std::shared_ptr<HotkeyHold> &hold)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.find(keyOf(deviceSn, control));
    if (it != m_entries.end() && it->hold == hold)
        m_entries.erase(it);
}

void HotkeyHolds::release(const QString &deviceSn, const QString &control)
{
    QMutexLocker lock(&m_mutex);
    const auto now = std::chrono::steady_clock::now();
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (!it->hold && now - it->releasedAt >= kEarlyReleaseWindow)
            it = m_entries.erase(it);
        else
            ++it;
    }
    Entry &entry = m_entries[keyOf(deviceSn, control)];
    if (entry.hold) {
        entry.hold->stop();
        m_entries.remove(keyOf(deviceSn, control));
        return;
    }
    entry.releasedAt = now;
}

void HotkeyHolds::stopDevice(const QString &deviceSn)
{
    QMutexLocker lock(&m_mutex);
    const QString prefix = deviceSn + QLatin1Char('\n');
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (deviceSn.isEmpty() || it.key().startsWith(prefix)) {
            if (it->hold)
                it->hold->stop();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void HotkeyHolds::stopAll()
{
    stopDevice(QString());
}

int HotkeyHolds::holdCount() const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    for (const Entry &entry : m_entries)
        count += entry.hold ? 1 : 0;
    return count;
}
