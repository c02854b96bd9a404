#include "chunkedend.h"

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

void ChunkedEnd::read(const char *data, qint64 size)
{
    // A size past 15 hex digits, or a line without one, is curl's to refuse: such a body never
    // ends here.
    qint64 at = 0;
    while (at < size && m_state != State::Ended && m_state != State::Broken) {
        const char c = data[at];
        switch (m_state) {
        case State::SizeLine:
            if (const int digit = hexDigit(c); digit >= 0) {
                m_state = ++m_digits > 15 ? State::Broken : State::SizeLine;
                m_left = m_left * 16 + digit;
                ++at;
            } else {
                m_state = m_digits == 0 ? State::Broken : State::Extension;
            }
            break;
        case State::Extension:  // an extension, up to the line's end
            ++at;
            if (c == '\n') {
                m_digits = 0;
                m_state = m_left > 0 ? State::Data : State::TrailerLineStart;
            }
            break;
        case State::Data: {
            const qint64 n = qMin(m_left, size - at);
            at += n;
            m_left -= n;
            if (m_left == 0)
                m_state = State::DataEnd;
            break;
        }
        case State::DataEnd:  // the chunk's CRLF
            ++at;
            if (c == '\n')
                m_state = State::SizeLine;
            break;
        case State::TrailerLineStart:  // after the last chunk: a trailer, or the empty line that ends the body
            ++at;
            if (c == '\n')
                m_state = State::Ended;
            else if (c != '\r')
                m_state = State::TrailerLine;
            break;
        case State::TrailerLine:
            ++at;
            if (c == '\n')
                m_state = State::TrailerLineStart;
            break;
        case State::Ended:
        case State::Broken:
            break;
        }
    }
}
