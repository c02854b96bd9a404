#pragma once

#include <QtGlobal>

// The rule by which a socket that curl asks to watch for writing, and that stays writable while
// curl writes nothing on it, is taken off writing for a while: curl 7.88.1 asks to write an HTTP/2
// connection while one of its streams has body to send, whether or not the peer's window lets it,
// and a socket that can take bytes would wake it again at once, without end. The engine keeps one
// a socket; times are in milliseconds of its clock.
class WriteBackoff
{
public:
    // Turns of writing in a row without a byte written before the socket is held (one: the turns
    // of reading hand curl the socket for writing too, so a window the peer opens is not missed),
    // and how long it is held at most.
    static constexpr int kIdleTurns = 1;
    static constexpr qint64 kHoldMs = 100;

    // A turn in which curl was told the socket could take bytes, and whether a byte went. True
    // where the socket is held from now on.
    bool noteTurn(bool wrote, qint64 nowMs)
    {
        if (wrote) {
            m_idleTurns = 0;
            return false;
        }
        if (m_held || ++m_idleTurns < kIdleTurns)
            return false;
        m_held = true;
        m_wakeAtMs = nowMs + kHoldMs;
        return true;
    }
    // The peer sent (its window may have opened), or curl asks anew: watched for writing again,
    // and the count starts over.
    void reset()
    {
        m_idleTurns = 0;
        m_held = false;
    }
    // Ends a hold whose time has come; true where it did.
    bool wake(qint64 nowMs)
    {
        if (!m_held || nowMs < m_wakeAtMs)
            return false;
        reset();
        return true;
    }
    bool held() const { return m_held; }
    qint64 wakeAtMs() const { return m_wakeAtMs; }

private:
    int m_idleTurns = 0;
    bool m_held = false;
    qint64 m_wakeAtMs = 0;
};
