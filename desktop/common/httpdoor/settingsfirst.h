#pragma once

#include <QtGlobal>

#include <cstddef>

// What an HTTP/2 upload's body may send before its server's SETTINGS have been read: at most what
// its request was told as it went, then nothing until they are.
//
// A server's SETTINGS may give a stream a window smaller than the one HTTP/2 starts with (64 KiB).
// curl 7.88.1 sends an upload's first window in the turn its handshake ends, before it has read
// them, and an upload's fresh connection writes first (writesfirst.h), so that a small body goes
// whole before the answer of a server that answers at its headers. Across a network, what goes
// before the SETTINGS come is what the upload has under way for its first round trip: into a
// window of a few bytes the rest goes a few bytes a round trip. So the first turn sends the
// whole starting window, as curl's own client does (kWholeWindowBytes), unless told less.
//
// nghttp2's servers give a window back once half of it has come, by one update for what came in
// one read: where their SETTINGS' acknowledgement comes in the read that brought more than half a
// window of early bytes (a peer on this host), what was not given back is past a small window,
// and they reset the stream (FLOW_CONTROL_ERROR). Such an upload, its body in memory, is asked
// again on a fresh connection (Transfer::asksAgainAfter()), and its host's uploads from then on
// send half the starting window at most (kHalfWindowBytes), which such a server gives back whole
// with its first update, whatever the window its SETTINGS give; so does a body read in chunks,
// which cannot be sent again. Past the first turn the body is paused (its read answers
// CURL_READFUNC_PAUSE) until the peer's first application data has been read, which is its
// SETTINGS, and resumed once curl has returned from that read, never inside it. A body that fits
// goes whole in the first turn, before an early answer is read.
//
// The transfer keeps it: told of its request going (on HTTP/2 or not, over TLS 1.3 or an older
// TLS), of the bytes it hands curl, and of each piece of TLS records curl read
// (CURLINFO_SSL_DATA_IN).
class SettingsFirst
{
public:
    static constexpr qint64 kWholeWindowBytes = (qint64(1) << 16) - 1;
    static constexpr qint64 kHalfWindowBytes = kWholeWindowBytes / 2;

    // Its request goes, over HTTP/2 or not, over TLS 1.3 or an older TLS, with at most so many
    // bytes of the body before the SETTINGS.
    void requestGoes(bool http2, bool tls13, qint64 mostBefore)
    {
        m_tls13 = tls13;
        m_holds = http2 && !m_peerSpoke;
        m_mostBefore = mostBefore;
    }
    // More went before the SETTINGS than a server that gives back half a window at a time takes
    // whatever its window.
    bool sentPastHalf() const { return m_sentBefore > kHalfWindowBytes; }
    // How many of room bytes the body may hand curl now; 0 while it waits for the SETTINGS.
    qint64 allowed(qint64 room) const
    {
        return m_holds && !m_peerSpoke ? qMin(room, m_mostBefore - m_sent) : room;
    }
    void handed(qint64 bytes)
    {
        m_sent += bytes;
        if (m_holds && !m_peerSpoke)
            m_sentBefore += bytes;
    }
    bool waits() const { return m_holds && !m_peerSpoke && m_sent >= m_mostBefore; }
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
        return m_sent >= m_mostBefore;
    }

private:
    bool m_tls13 = true;
    bool m_holds = false;
    bool m_peerSpoke = false;
    qint64 m_mostBefore = kHalfWindowBytes;
    qint64 m_sent = 0;
    qint64 m_sentBefore = 0;
};
