/*
 * Is active while at least one holder object or integer token is registered, and emits
 * activeChanged only when that answer flips. Each change notes the old state, edits its set and
 * then calls update, so a second holder causes no signal.
 */
#include "otaactivitygate.h"

OtaActivityGate *OtaActivityGate::instance()
{
    static OtaActivityGate gate;
    return &gate;
}

void OtaActivityGate::acquire(QObject *holder)
{
    if (!holder || m_holders.contains(holder))
        return;
    const bool was = isActive();
    // The holder is already being destroyed when this runs, so its pointer serves only as a key.
    m_holders.insert(holder, connect(holder, &QObject::destroyed, this, [this, holder] {
        const bool wasActive = isActive();
        m_holders.remove(holder);
        update(wasActive);
    }));
    update(was);
}

int OtaActivityGate::acquire()
{
    const bool was = isActive();
    const int token = m_nextToken++;
    m_tokens.insert(token);
    update(was);
    return token;
}

void OtaActivityGate::release(int token)
{
    const bool was = isActive();
    m_tokens.remove(token);
    update(was);
}

bool OtaActivityGate::isActive() const
{
    return !m_holders.isEmpty() || !m_tokens.isEmpty();
}

void OtaActivityGate::update(bool wasActive)
{
    if (wasActive != isActive())
        emit activeChanged(isActive());
}
