#pragma once

#include <QtGlobal>

#include <cstddef>

// What an HTTP/2 upload's body may send before its server's SETTINGS have been read: at most
// kBeforeSettingsBytes, then nothing until they are.
//
// A server's SETTINGS may give a stream a window smaller than the one HTTP/2 starts with (64 KiB).
// curl 7.88.1 sends an upload's first window in the turn its handshake ends, before it has read
// them, and an upload's fresh connection writes first (writesfirst.h), so that a small body goes
// whole before the answer of a server that answers at its headers: nghttpd with stream windows of
// 16 KiB resets the stream (FLOW_CONTROL_ERROR) when what came early is more than it has consumed
// once its SETTINGS are acknowledged. So the first turn sends at most 16 KiB less a byte (a stream
// window of 14 bits, the smallest held; a smaller one it may still overstep), the body is paused
// (its read answers CURL_READFUNC_PAUSE) past it until the peer's first application data has been
// read, which is its SETTINGS, and resumed once curl has returned from that read, never inside it.
// A body that fits goes whole in the first turn, before an early answer is read.
//
// The transfer keeps it: told of its request going (on HTTP/2 or not, over TLS 1.3 or an older
// TLS), of the bytes it hands curl, and of each piece of TLS records curl read
// (CURLINFO_SSL_DATA_IN).
class SettingsFirst
{
public:
    static constexpr qint64 kBeforeSettingsBytes = (qint64(1) << 14) - 1;

    void requestGoes(bool http2, bool tls13)
    {
        m_tls13 = tls13;
        m_holds = http2 && !m_peerSpoke;
    }
    // How many of room bytes the body may hand curl now; 0 while it waits for the SETTINGS.
    qint64 allowed(qint64 room) const
    {
        return m_holds && !m_peerSpoke ? qMin(room, kBeforeSettingsBytes - m_sent) : room;
    }
    void handed(qint64 bytes) { m_sent += bytes; }
    bool waits() const { return m_holds && !m_peerSpoke && m_sent >= kBeforeSettingsBytes; }
    // A piece curl told of a TLS record it read. Over TLS 1.3 a record's real type is a piece of one
    // byte of its own (every record's header says application data); over an older TLS the
    // record's header, five bytes, says it. True when the peer's first application data came.
    bool read(const char *data, std::size_t size)
    {
        constexpr unsigned char kApplicationData = 23;
        if (m_peerSpoke || size == 0 || static_cast<unsigned char>(data[0]) != kApplicationData)
            return false;
        if (size == 1 || (size == 5 && m_holds && !m_tls13))
            m_peerSpoke = true;
        return m_peerSpoke;
    }
    // True once, when the body waited and its peer has spoken since: the body is to be resumed.
    bool releases()
    {
        if (!m_holds || !m_peerSpoke)
            return false;
        m_holds = false;
        return m_sent >= kBeforeSettingsBytes;
    }

private:
    bool m_tls13 = true;
    bool m_holds = false;
    bool m_peerSpoke = false;
    qint64 m_sent = 0;
};
