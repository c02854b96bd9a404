#include "otaactivitygate.h"

OtaActivityGate *OtaActivityGate::instance()
{
    static OtaActivityGate gate;
    return &gate;
}

OtaActivityGate::OtaActivityGate(QObject *parent) : QObject(parent) {}

void OtaActivityGate::acquire(QObject *holder)
{
    if (!holder || m_holders.contains(holder))
        return;
    m_holders.insert(holder);
    // The gate is the context: a holder destroyed on another thread is removed on the gate's
    // thread, and only its identity is used.
    connect(holder, &QObject::destroyed, this, [this, holder] {
        m_holders.remove(holder);
        refresh();
    });
    refresh();
}

int OtaActivityGate::acquire()
{
    const int token = m_nextToken++;
    m_tokens.insert(token);
    refresh();
    return token;
}

void OtaActivityGate::release(int token)
{
    if (m_tokens.remove(token))
        refresh();
}

void OtaActivityGate::refresh()
{
    const bool active = isActive();
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged(active);
}

bool OtaActivityGate::isActive() const
{
    return !m_holders.isEmpty() || !m_tokens.isEmpty();
}
