#include "agentsessionqueue.h"

#include <cliprotocoltypes.h>

#include <QDateTime>
#include <QLoggingCategory>
#include <QMutexLocker>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcAgentSync)

using CliProtocol::HookFiredEvent;

qint64 AgentSessionQueue::now() const
{
    return m_clock ? m_clock() : QDateTime::currentMSecsSinceEpoch();
}

void AgentSessionQueue::pruneLocked(QList<SessionState> &sessions, qint64 now)
{
    sessions.erase(std::remove_if(sessions.begin(), sessions.end(),
                                  [now](const SessionState &s) {
                                      const qint64 ttl = s.state == HookFiredEvent::StateNotification
                                          ? kNotificationSessionTtlMs
                                          : kSessionTtlMs;
                                      return now - s.updatedAtMs >= ttl;
                                  }),
                   sessions.end());
}

void AgentSessionQueue::update(const QString &deviceSn, const QString &sessionId, const QString &state)
{
    QMutexLocker lock(&m_mutex);
    const qint64 now = this->now();
    if (!m_sessions.contains(deviceSn)) {
        m_sessions.insert(deviceSn, {});
        qCDebug(lcAgentSync) << "Created new device in queue:" << deviceSn;
    }
    QList<SessionState> &sessions = m_sessions[deviceSn];
    // A session that stopped reporting (a closed agent) must not hold the LEDs for ever.
    pruneLocked(sessions, now);
    for (SessionState &session : sessions) {
        if (session.sessionId == sessionId) {
            session.state = state;
            session.updatedAtMs = now;
            qCDebug(lcAgentSync) << "Updated session:" << sessionId << "state:" << state << "for device:" << deviceSn;
            return;
        }
    }
    if (sessions.size() >= kMaxSessionsPerDevice) {
        const auto oldest = std::min_element(sessions.begin(), sessions.end(),
                                             [](const SessionState &a, const SessionState &b) {
                                                 return a.updatedAtMs < b.updatedAtMs;
                                             });
        sessions.erase(oldest);
    }
    sessions.append(SessionState{sessionId, state, now});
    qCDebug(lcAgentSync) << "Added new session:" << sessionId << "state:" << state << "for device:" << deviceSn;
}

bool AgentSessionQueue::hasNotificationSession(const QString &deviceSn) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_sessions.constFind(deviceSn);
    if (it == m_sessions.constEnd())
        return false;
    QList<SessionState> live = it.value();
    pruneLocked(live, this->now());
    for (const SessionState &session : std::as_const(live)) {
        qCDebug(lcAgentSync) << "Found notification session:" << session.sessionId << "state:" << session.state
                             << "for device:" << deviceSn;
        if (session.state == HookFiredEvent::StateNotification) {
            qCDebug(lcAgentSync) << "Found notification session 1:" << session.sessionId << "for device:" << deviceSn;
            return true;
        }
    }
    return false;
}

QList<AgentSessionQueue::SessionState> AgentSessionQueue::sessionsOf(const QString &deviceSn) const
{
    QMutexLocker lock(&m_mutex);
    return m_sessions.value(deviceSn);
}
