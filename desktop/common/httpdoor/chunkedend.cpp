#include "chunkedend.h"

#include <limits>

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
    qint64 at = 0;
    while (at < size && m_state != State::Ended && m_state != State::Broken) {
        const char c = data[at];
        switch (m_state) {
        case State::Size:
            if (const int digit = hexDigit(c); digit >= 0) {
                // Past 16 digits, or past what curl_off_t holds, curl refuses the size.
                if (m_digits == kMostSizeDigits || m_left > (std::numeric_limits<qint64>::max() - digit) / 16) {
                    m_state = State::Broken;
                    break;
                }
                ++m_digits;
                m_left = m_left * 16 + digit;
                ++at;
            } else {
                // The byte after the digits is the extension's, read there.
                m_state = m_digits == 0 ? State::Broken : State::Extension;
            }
            break;
        case State::Extension:  // whatever follows the size, up to the line's LF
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
        case State::DataEnd:  // CRs, then the LF that ends the chunk
            ++at;
            if (c == '\n')
                m_state = State::Size;
            else if (c != '\r')
                m_state = State::Broken;
            break;
        case State::TrailerLineStart:  // after the last chunk or a trailer: the next trailer, or the empty line
            if (c == '\n') {
                ++at;
                m_state = State::Ended;
            } else if (c == '\r') {
                ++at;
                m_state = State::LastLineEnd;
            } else {
                m_lineBytes = 0;
                m_lineFolded = c == ' ' || c == '\t';
                m_lineHasColon = false;
                m_lineHasNul = false;
                m_state = State::TrailerLine;
            }
            break;
        case State::TrailerLine:
            ++at;
            if (c == '\r' || c == '\n') {
                const State next = c == '\r' ? State::TrailerLineEnd : State::TrailerLineStart;
                m_state = isTakenTrailerLine() ? next : State::Broken;
            } else if (++m_lineBytes > kMostTrailerLineBytes) {
                m_state = State::Broken;
            } else {
                m_lineHasColon = m_lineHasColon || c == ':';
                m_lineHasNul = m_lineHasNul || c == '\0';
            }
            break;
        case State::TrailerLineEnd:  // the LF after a trailer's CR, nothing else
            ++at;
            m_state = c == '\n' ? State::TrailerLineStart : State::Broken;
            break;
        case State::LastLineEnd:  // the LF after the empty line's CR, nothing else
            ++at;
            m_state = c == '\n' ? State::Ended : State::Broken;
            break;
        case State::Ended:
        case State::Broken:
            break;
        }
    }
}

bool ChunkedEnd::isTakenTrailerLine() const
{
    // curl's store reads a line up to a NUL, and takes a line with a name, or one that goes on the
    // header before it (a chunked answer always has one: its Transfer-Encoding).
    return !m_lineHasNul && (m_lineFolded || m_lineHasColon);
}
