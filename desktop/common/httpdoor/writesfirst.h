#pragma once

#include <QSet>
#include <QtGlobal>

#include <curl/curl.h>

// An upload's fresh connection writes before it reads until its request goes: curl is told of its
// readiness to read as readiness to write.
//
// curl 7.88.1 reads a connection before it writes, and sends an upload's request and then its
// first body bytes in the turn its handshake ends. Over HTTP/2, a service that answers at the
// request's headers and resets the stream (the body is not wanted) may have both on the wire by
// the time curl reads; curl then drops the answer it read together with the reset, and the upload
// fails. Told of writability alone, curl sends the body first (its handshake reads as it needs),
// and a body its first turn sends whole (over HTTP/2 at most what may go before the server's
// SETTINGS are read: settingsfirst.h) closes the stream from this side: the answer read next is
// whole. A larger body's answer is still lost so.
//
// The records of the connections (Connections) keep it, by the connection's own number: told of
// each connection curl opens, of the request that goes on it, and of its close.
class WritesFirst
{
public:
    void opened(quint64 connection, bool uploads)
    {
        if (uploads)
            m_held.insert(connection);
    }
    void requestGoes(quint64 connection) { m_held.remove(connection); }
    void closed(quint64 connection) { m_held.remove(connection); }
    // What curl is told of the connection's readiness.
    int told(quint64 connection, int events) const
    {
        if (!m_held.contains(connection) || !(events & CURL_CSELECT_IN))
            return events;
        return (events & ~CURL_CSELECT_IN) | CURL_CSELECT_OUT;
    }

private:
    QSet<quint64> m_held;
};
