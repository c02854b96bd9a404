#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

// The stop token of one press of a hotkey that a pool task holds down: stopped by the release of
// the same control, by a newer press of it, or by a cleanup of its device.
class HotkeyHold
{
public:
    void stop();
    bool isStopped() const;
    // Waits until the hold is stopped or the time has passed; true when stopped.
    bool waitForStop(std::chrono::milliseconds timeout) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_stopped;
    bool m_isStopped = false;
};

// The holds of the presses that are being held, one per control (a device and an action
// instance). A release that finds no hold, as when its press has not started holding yet, is
// remembered for a short while and stops that press at once.
class HotkeyHolds
{
public:
    static HotkeyHolds &instance();

    // The hold of a new press; an older hold of the same control is stopped.
    std::shared_ptr<HotkeyHold> begin(const QString &deviceSn, const QString &control);
    // The hold is over; the control forgets it unless a newer press replaced it.
    void end(const QString &deviceSn, const QString &control, const std::shared_ptr<HotkeyHold> &hold);
    // The release of a control: stops its hold.
    void release(const QString &deviceSn, const QString &control);
    void stopDevice(const QString &deviceSn);
    void stopAll();
    int holdCount() const;

private:
    struct Entry
    {
        std::shared_ptr<HotkeyHold> hold;
        std::chrono::steady_clock::time_point releasedAt; // a release that came before its press
    };
    static QString keyOf(const QString &deviceSn, const QString &control);

    mutable QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};
