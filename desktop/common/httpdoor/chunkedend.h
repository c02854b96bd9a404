#pragma once

#include <QtGlobal>

// Where a chunked body stands, read as its bytes come on the wire: its last chunk and the
// trailers after it end it. Nothing else of it is kept.
class ChunkedEnd
{
public:
    void read(const char *data, qint64 size);
    bool ended() const { return m_state == State::Ended; }

private:
    enum class State { SizeLine, Extension, Data, DataEnd, TrailerLineStart, TrailerLine, Ended, Broken };
    State m_state = State::SizeLine;
    int m_digits = 0;
    qint64 m_left = 0;  // of the chunk's bytes
};
