#pragma once

#include <QtGlobal>

// Where a chunked body stands, read as its bytes come on the wire, so that an answer whose last
// chunk came before its upload ended can be told without waiting for the upload. It reads the
// framing as curl 7.88.1's own parser does, byte for byte: it ends where curl's parser ends the
// body, and a body curl refuses never ends here (curl's error is then the answer's). Nothing of
// the body is kept.
//   size line  1 to 16 hex digits whose value fits a signed 64-bit number, then anything (an
//              extension) up to LF
//   data       the size's bytes, then any number of CR and one LF, nothing else
//   trailers   after the last chunk (size 0), lines ended by LF or CRLF, each under 4094 bytes,
//              without NUL, holding a colon or folded (starting with a space or a tab), until an
//              empty line ends the body
class ChunkedEnd
{
public:
    void read(const char *data, qint64 size);
    bool ended() const { return m_state == State::Ended; }
    // curl refuses the framing read so far: the body never ends.
    bool broken() const { return m_state == State::Broken; }

    // The longest size curl takes (its curl_off_t in hex).
    static constexpr int kMostSizeDigits = 16;
    // The longest trailer line curl takes, without its line end (its buffer of a trailer holds
    // 4096 bytes with the CRLF it adds and a NUL).
    static constexpr qint64 kMostTrailerLineBytes = 4093;

private:
    enum class State { Size, Extension, Data, DataEnd, TrailerLineStart, TrailerLine, TrailerLineEnd, LastLineEnd,
                       Ended, Broken };
    // A trailer line, as curl's store of headers takes it, once the line ends.
    bool isTakenTrailerLine() const;

    State m_state = State::Size;
    int m_digits = 0;
    qint64 m_left = 0;  // of the chunk's bytes
    // Of the trailer line being read.
    qint64 m_lineBytes = 0;
    bool m_lineFolded = false;
    bool m_lineHasColon = false;
    bool m_lineHasNul = false;
};
