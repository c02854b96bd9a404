#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <limits>

namespace LogRedaction {

// A text that comes in parts, a process's output read by read, masked as if it had come whole: a
// secret that two reads part, or a JSON value on the line after its key, is masked as in one line.
// Lines go on whole, up to the last line feed held. An unfinished line that alone passes
// maxLineBytes is written in parts, whole: it is cut where the scanner began to read something
// that nothing before it depends on, nor anything that comes after the text (never after the
// beginning of an address whose "@" may come next, or of a name whose separator may), and what
// follows the cut is read afresh with the character before it. A string alone past the bound is
// cut inside it after a character read as nothing of its own (a space, a comma) and read on as the
// string's text from that character; a word alone past it is read again from its last bytes. A
// line whose last thing is a masked value that no such place parts (a query's value in a long
// address, a field in a long run of percent-encoded text) is held up to twice the bound, so that
// the value's end and what follows it are read with it; a masked value alone past that is masked
// to its line's end.
class StreamMask
{
public:
    static constexpr qsizetype kMaxLineBytes = 256 * 1024;
    explicit StreamMask(qsizetype maxLineBytes = kMaxLineBytes) : m_maxLine(maxLineBytes) {}

    void add(QByteArrayView more) { m_pending.append(more); }
    // The complete lines held, masked: up to the last line feed; with enough, only up to the first
    // line feed at or after enough bytes. With ended, whatever is held goes too. Empty while only
    // an unfinished line within the bound is held.
    QByteArray take(bool ended = false, qsizetype enough = std::numeric_limits<qsizetype>::max());
    // Drops what is held, unmasked: none of it is written.
    void clear();
    qsizetype held() const { return m_pending.size(); }

private:
    QByteArray maskPart(qsizetype end);
    // Hands on a part of the long line held, or holds it all (false) while its masked end may end
    // in what comes next.
    bool cutLongLine(QByteArray* out);
    void keepCharBefore(const QByteArray& text, qsizetype at);

    QByteArray m_pending;
    // Bytes handed on already that the scan reads again before m_pending: from m_scanFrom on as
    // text, before it only as the character before a word.
    QByteArray m_context;
    qsizetype m_scanFrom = 0;
    // A masked value runs on into what comes next: up to the next line's end, it is dropped.
    bool m_inValue = false;
    qsizetype m_maxLine;
};

} // namespace LogRedaction
