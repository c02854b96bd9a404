#include "logstreammask.h"

#include "logredaction.h"

#include <algorithm>

namespace {

// What is kept of a line that ends in a secret's name, to be read before the next one.
constexpr qsizetype kContextBytes = 4096;

// What is kept of a word that alone passes the bound, to be read again before what follows: one
// more than the longest name, so that it is read as a long word again (no name, nor an address's
// scheme), and a percent-encoded text it ends in is read as such.
constexpr qsizetype kWordContextBytes = 65;

bool isNameByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.'
        || c == '-' || c == '%' || uchar(c) >= 0x80;
}

bool isSpaceByte(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Whether the text's last kWordContextBytes from emitFrom on are of one word.
bool endsInLongWord(const QByteArray& text, qsizetype emitFrom)
{
    return text.size() - emitFrom > kWordContextBytes
        && std::all_of(text.cend() - kWordContextBytes, text.cend(), isNameByte);
}

// The first byte of the UTF-8 character that holds the byte at, or at itself.
qsizetype characterStart(const QByteArray& text, qsizetype at)
{
    for (qsizetype back = 0; back < 3 && at - back > 0; ++back) {
        if ((uchar(text.at(at - back)) & 0xC0) != 0x80)
            return at - back;
    }
    return at;
}

// The beginning of the percent-escape that holds the byte at, or at itself: a word read again
// from inside an escape ("1%41%26password") would begin with no letter nor "%", and so be read as
// no word, its escapes as nothing they spell.
qsizetype escapeStart(const QByteArray& text, qsizetype at)
{
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    if (at >= 1 && text.at(at - 1) == '%' && isHex(text.at(at)))
        return at - 1;
    if (at >= 2 && text.at(at - 2) == '%' && isHex(text.at(at - 1)) && isHex(text.at(at)))
        return at - 2;
    return at;
}

// Where the text's last whole character ends: a read may end inside a character, whose bytes then
// wait for the rest of it.
qsizetype wholeCharactersEnd(const QByteArray& text)
{
    if (text.isEmpty())
        return 0;
    const qsizetype start = characterStart(text, text.size() - 1);
    const uchar lead = uchar(text.at(start));
    const qsizetype length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return start + length > text.size() ? start : text.size();
}

} // namespace

namespace LogRedaction {

QByteArray StreamMask::take(bool ended, qsizetype enough)
{
    if (m_inValue) {
        const qsizetype lineEnd = m_pending.indexOf('\n');
        if (lineEnd < 0) {
            m_pending.clear();
            m_inValue = !ended;
            return {};
        }
        m_pending.remove(0, lineEnd);
        m_inValue = false;
        m_context.clear();
        m_scanFrom = 0;
    }
    if (m_pending.isEmpty())
        return {};
    qsizetype end = ended ? m_pending.size() : m_pending.lastIndexOf('\n') + 1;
    if (enough < end) {
        const qsizetype feed = m_pending.indexOf('\n', std::max<qsizetype>(enough - 1, 0));
        if (feed >= 0)
            end = std::min(end, feed + 1);
    }
    if (end > 0)
        return maskPart(end);
    // A read without a line feed may hold several times the bound.
    QByteArray out;
    while (m_pending.size() > m_maxLine && cutLongLine(&out)) {
    }
    return out;
}

void StreamMask::clear()
{
    m_pending.clear();
    m_context.clear();
    m_scanFrom = 0;
    m_inValue = false;
}

void StreamMask::keepCharBefore(const QByteArray& text, qsizetype at)
{
    m_context = at > 0 ? text.mid(characterStart(text, at - 1), at - characterStart(text, at - 1)) : QByteArray();
    m_scanFrom = m_context.size();
}

QByteArray StreamMask::maskPart(qsizetype end)
{
    const QByteArray text = m_context + m_pending.left(end);
    const qsizetype emitFrom = m_context.size();
    m_pending.remove(0, end);
    const qsizetype scanFrom = m_scanFrom;
    m_context.clear();
    m_scanFrom = 0;
    if (!mayHoldSecret(QByteArrayView(text).sliced(scanFrom)))
        return text.mid(emitFrom);
    MaskedPart part = redactPart(text, scanFrom, emitFrom);
    if (part.endsInName) {
        // The line that ends in the name (and the blank lines after it) is read again before the
        // next, up to a bound.
        qsizetype last = text.size() - 1;
        while (last >= 0 && isSpaceByte(text.at(last)))
            --last;
        qsizetype start = last >= 0 ? text.lastIndexOf('\n', last) + 1 : 0;
        if (text.size() - start > kContextBytes)
            start = characterStart(text, text.size() - kContextBytes);
        m_context = text.mid(start);
    } else if (part.maskReachesEnd && !text.endsWith('\n')) {
        m_inValue = true;
    }
    return part.bytes;
}

bool StreamMask::cutLongLine(QByteArray* out)
{
    // A character the read cut short is read with the rest of it, so that a name's letter outside
    // ASCII is never taken apart from the name ("contraseña" is no "contrase" and an "ña").
    const qsizetype whole = wholeCharactersEnd(m_pending);
    const QByteArray tail = m_pending.mid(whole);
    QByteArray text = m_context + m_pending.left(whole);
    const qsizetype emitFrom = m_context.size();
    const qsizetype scanFrom = m_scanFrom;
    const qsizetype half = emitFrom + m_maxLine / 2;
    const MaskedPart part = redactPart(text, scanFrom, emitFrom);
    if (part.lastStop >= half && part.headBytes >= 0) {
        // The cut goes where the scanner last began to read something that is known whatever comes
        // next: what follows is read afresh there.
        m_pending = text.mid(part.lastStop) + tail;
        keepCharBefore(text, part.lastStop);
        *out += part.bytes.left(part.headBytes);
        return true;
    }
    if (part.inString >= half && part.inStringHeadBytes >= 0) {
        // A string alone passes the bound: the cut goes inside it, after a character where its
        // text may be read afresh, and what follows is read as the string's text from that
        // character on.
        m_pending = text.mid(part.inString) + tail;
        m_context = part.lead + text.mid(part.charBefore, part.inString - part.charBefore);
        m_scanFrom = 0;
        *out += part.bytes.left(part.inStringHeadBytes);
        return true;
    }
    // A mask that runs to the end of one long thing (a query's value in a long address, a field in
    // a long run of percent-encoded text) may end in the next read, and what follows it is the
    // line's: up to twice the bound the line is held, to be read whole with what comes.
    if (part.maskReachesEnd && m_pending.size() - m_maxLine <= m_maxLine)
        return false;
    m_pending = tail;
    *out += part.bytes;
    // One thing alone passes the bound (a long value, a string without such a place): all of it
    // goes on, masked, and what comes next is read as its continuation.
    if (part.maskReachesEnd) {
        m_inValue = true;
        m_context.clear();
        m_scanFrom = 0;
    } else if (endsInLongWord(text, emitFrom)) {
        // A long word, in a string or not: its end is read again as a word's beginning.
        m_context = (part.lastStopIsQuote ? QByteArray("\"") : QByteArray())
            + text.mid(escapeStart(text, characterStart(text, text.size() - kWordContextBytes)));
        m_scanFrom = 0;
    } else if (part.lastStopIsQuote) {
        m_context = "\"";
        m_scanFrom = 0;
    } else {
        keepCharBefore(text, text.size());
    }
    return true;
}

} // namespace LogRedaction
