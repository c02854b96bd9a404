#pragma once

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>

// The agent sessions last seen on each device, by which the agent-state lights decide whose state
// they show: a pending notification holds them, and sessions nobody has heard from for a while
// stop counting. Reached from the window's thread and the command-line bridge's, so it is locked.
class AgentSessionQueue
{
public:
    // One agent session as last seen on a device.
    struct SessionState
    {
        QString sessionId;
        QString state;
        qint64 updatedAtMs = 0;
    };
    // Sessions nobody has heard from for this long stop counting: a notification after 10
    // minutes, any other state after 30. At most this many sessions are kept per device.
    static constexpr qint64 kNotificationSessionTtlMs = 10 * 60 * 1000;
    static constexpr qint64 kSessionTtlMs = 30 * 60 * 1000;
    static constexpr int kMaxSessionsPerDevice = 32;

    // The clock of the queue, in ms since the epoch; the system clock by default.
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // The session's new state; expired sessions of the device go, and a full device drops its
    // oldest session for a new one.
    void update(const QString &deviceSn, const QString &sessionId, const QString &state);
    // Whether a live session of the device waits with a notification.
    bool hasNotificationSession(const QString &deviceSn) const;
    QList<SessionState> sessionsOf(const QString &deviceSn) const;

private:
    qint64 now() const;
    // Drops the sessions that expired; the mutex is held by the caller.
    static void pruneLocked(QList<SessionState> &sessions, qint64 now);

    std::function<qint64()> m_clock;
    QMap<QString, QList<SessionState>> m_sessions;
    mutable QMutex m_mutex;
};
