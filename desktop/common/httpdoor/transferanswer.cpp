// The answer as it comes, and the upload's body as curl reads it: the final answer's headers and
// the length they announce, its body handed on within the read-ahead, and whether it is whole.
#include "transfer.h"

#include "bounds.h"
#include "doorcounts.h"
#include "policy.h"

#include <cstring>
#include <limits>

namespace {

// The body's length after one more header line of an answer, as curl 7.88.1 reads it (each form
// below was read by curl itself): a line that begins "Content-Length:", in any case, with no blank
// before its colon and not folded; after the colon spaces and tabs, an optional '+', and the longest
// run of decimal digits, whatever follows them ("10, 10", "10abc" and "10.5" are 10, "0x10" is 0).
// A later line replaces an earlier one. A value past 63 bits is no length, and leaves the one
// before (curl then reads to the connection's end); a line without digits, with a '-' or other
// white space before them, ends the transfer in curl ("Invalid Content-Length"): -1.
qint64 lengthAfter(qint64 before, QByteArrayView line)
{
    constexpr QByteArrayView kName("Content-Length:");
    if (line.size() < kName.size() || line.first(kName.size()).compare(kName, Qt::CaseInsensitive) != 0)
        return before;
    qsizetype at = kName.size();
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    if (at < line.size() && line[at] == '+')
        ++at;
    qint64 length = 0;
    const qsizetype digitsAt = at;
    for (; at < line.size() && line[at] >= '0' && line[at] <= '9'; ++at) {
        const int digit = line[at] - '0';
        if (length > (std::numeric_limits<qint64>::max() - digit) / 10)
            return before;
        length = length * 10 + digit;
    }
    return at > digitsAt ? length : -1;
}

} // namespace

bool Transfer::answerBegun() const
{
    // curl keeps an HTTP/2 answer's status as its frame is read, whichever stream reads it, and
    // hands its headers on only once this transfer runs.
    return m_headerBytes > 0 || curl_easy_nextheader(m_easy, CURLH_PSEUDO, -1, nullptr) != nullptr;
}

bool Transfer::isAnswerWhole() const
{
    // What curl holds for the transfer's next turn is not handed on yet, whatever its chunks said.
    if (!m_answerDone || m_heldForTurn)
        return false;
    // A HEAD's answer, and these statuses, have no body.
    if (m_answerBound < 0 || m_status == 204 || m_status == 304)
        return true;
    // A coded body ends by its coding, its last chunk; its length, if any, does not count.
    if (!header("Transfer-Encoding").isEmpty())
        return m_chunked && m_chunks.ended();
    if (const qint64 announced = announcedLength(); announced >= 0)
        return m_bodyBytes >= announced;
    // Without a length an answer ends with its stream or its connection, which curl alone tells
    // (its own end of the transfer): a stream its peer closed under the upload may have been
    // reset before its end (isStreamClosedLine()).
    return false;
}

bool Transfer::isAnsweredBeforeUploadEnded() const
{
    return m_bodySize > 0 && m_uploaded < m_bodySize && isAnswerWhole();
}

size_t Transfer::onHeader(char *data, size_t size, size_t count, void *self)
{
    return static_cast<Transfer *>(self)->header(data, size * count);
}

size_t Transfer::header(const char *data, size_t length)
{
    m_notes.activity = true;
    m_headerBytes += qint64(length);
    if (m_headerBytes > kMaxHeaderBytes) {
        m_pastHeaderBound = true;
        return 0;
    }
    if (m_answerDone)
        return length;  // a chunked answer's trailers
    const QByteArray line = QByteArray(data, qsizetype(length)).trimmed();
    if (line.startsWith("HTTP/")) {
        // A new answer: the one before was an interim one (100 Continue).
        m_answerHeaders.clear();
        m_announcedLength = -1;
        m_http1 = line.startsWith("HTTP/1.");
        const QList<QByteArray> parts = line.split(' ');
        m_status = parts.size() > 1 ? parts[1].toInt() : 0;
        const qsizetype reasonAt = line.indexOf(' ', line.indexOf(' ') + 1);
        m_reason = reasonAt > 0 ? line.mid(reasonAt + 1) : QByteArray();
        return length;
    }
    if (line.isEmpty()) {
        if (m_status < 200)
            return length;  // the end of an interim answer
        m_answerDone = true;
        m_notes.headersDone = true;
        // An HTTP/1.x body in chunks (its last coding); HTTP/2 has no transfer coding.
        m_chunked = m_http1 && header("Transfer-Encoding").trimmed().toLower().endsWith("chunked");
        // A redirect the door follows has a bound of its own for its body.
        const bool redirect = m_followsRedirects && DoorPolicy::isFollowedRedirect(m_status);
        m_bodyBound = m_answerBound < 0 ? -1 : redirect ? HttpDoor::kMaxRedirectBodyBytes : m_answerBound;
        // An answer announced past its bound is not read.
        if (const qint64 announced = announcedLength(); announced >= 0 && m_bodyBound >= 0 && announced > m_bodyBound) {
            m_pastBodyBound = true;
            return 0;
        }
        return length;
    }
    m_announcedLength = lengthAfter(m_announcedLength, QByteArrayView(data, qsizetype(length)));
    if ((line.front() == ' ' || line.front() == '\t') && !m_answerHeaders.isEmpty()) {
        m_answerHeaders.last().second += ' ' + line;
        return length;
    }
    const qsizetype colon = line.indexOf(':');
    if (colon > 0)
        m_answerHeaders.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return length;
}

size_t Transfer::onBody(char *data, size_t size, size_t count, void *self)
{
    return static_cast<Transfer *>(self)->body(data, size * count);
}

size_t Transfer::body(const char *data, size_t length)
{
    // The caller's thread is far behind: curl keeps these bytes for later, and reads on for this
    // answer only once they are asked for again.
    if (m_untaken >= m_readAhead) {
        DoorCounts::add(DoorCounts::waitsForCaller, 1);
        m_filledInNs = m_paceClock.nsecsElapsed() - m_fillingSinceNs;
        m_receivePaused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    // Its turn has passed (onWire()): curl keeps these bytes, and what else it read, for the next.
    if (m_heldForTurn)
        return CURL_WRITEFUNC_PAUSE;
    m_notes.activity = true;
    m_bodyBytes += qint64(length);
    if (m_bodyBound >= 0 && m_bodyBytes > m_bodyBound) {
        m_pastBodyBound = true;
        return 0;  // curl ends the transfer here: nothing past the bound is read on
    }
    if (m_fillingSinceNs < 0) {
        m_paceClock.start();
        m_fillingSinceNs = 0;
    }
    m_notes.body.append(data, qsizetype(length));
    m_untaken += qint64(length);
    DoorCounts::add(DoorCounts::handedOnBytes, qint64(length));
    DoorCounts::noteUntaken(m_untaken);
    // Handed on as it grows, not only once curl returns: the caller's thread takes it while curl
    // reads on, and the read-ahead seldom fills. (The hop only queues it for its thread.)
    if (m_notes.body.size() >= kHandOnBytes)
        tell();
    return length;
}

size_t Transfer::onUploadRead(char *buffer, size_t size, size_t count, void *self)
{
    auto *transfer = static_cast<Transfer *>(self);
    // Over HTTP/2, past a small first window, nothing before the server's SETTINGS (settingsfirst.h).
    const qint64 room = transfer->m_settingsFirst.allowed(qint64(size * count));
    if (transfer->m_settingsFirst.waits())
        return CURL_READFUNC_PAUSE;
    const qint64 n = qMin(room, qint64(transfer->m_body.size()) - transfer->m_readAt);
    if (n > 0) {
        std::memcpy(buffer, transfer->m_body.constData() + transfer->m_readAt, size_t(n));
        transfer->m_readAt += n;
        transfer->m_settingsFirst.handed(n);
    }
    if (!transfer->m_bodyInChunks)
        return size_t(qMax<qint64>(n, 0));
    if (transfer->m_bodyFailed)
        return CURL_READFUNC_ABORT;
    const qint64 held = qint64(transfer->m_body.size()) - transfer->m_readAt;
    if (held == 0 && transfer->m_readAt > 0) {
        transfer->m_body.clear();
        transfer->m_readAt = 0;
    }
    if (!transfer->m_bodyAllFed && held < kBodyChunkBytes && !transfer->m_bodyAsked && transfer->m_bodyWanted) {
        // Asked of the caller's thread, which reads the device there: nothing is called back from
        // here.
        transfer->m_bodyAsked = true;
        transfer->m_bodyWanted();
    }
    if (n > 0)
        return size_t(n);
    if (transfer->m_bodyAllFed)
        return 0;
    // Nothing held: curl waits, its socket unwatched for sending, until the next chunk.
    transfer->m_readPaused = true;
    return CURL_READFUNC_PAUSE;
}

void Transfer::feed(const QByteArray &chunk, bool last, bool failed)
{
    m_bodyAsked = false;
    // What curl has read is dropped: the transfer holds no more than what it was fed of late.
    m_body.remove(0, m_readAt);
    m_readAt = 0;
    m_body.append(chunk);
    m_bodyAllFed = m_bodyAllFed || last || failed;
    m_bodyFailed = m_bodyFailed || failed;
    if (m_readPaused) {
        m_readPaused = false;
        applyPause();
    }
}

void Transfer::taken(qint64 bytes)
{
    m_untaken = qMax<qint64>(0, m_untaken - bytes);
    // curl stood still for the caller's thread, which took what it was handed at a turn: its
    // turns come further apart than the read-ahead fills, and as much more is read ahead as the
    // turn was longer than the filling. A thread that takes little at a turn keeps up with less.
    if (m_receivePaused) {
        const qint64 turnNs = m_paceClock.nsecsElapsed() - m_fillingSinceNs;
        const qint64 times = qMax<qint64>(2, turnNs / qMax<qint64>(m_filledInNs, 1));
        m_readAhead = times >= kMostUntakenBytes / m_readAhead ? kMostUntakenBytes : m_readAhead * times;
    } else if (bytes < m_readAhead / 8) {
        m_readAhead = qMax(kLeastUntakenBytes, m_readAhead / 2);
    }
    if (m_receivePaused && m_untaken <= m_readAhead / 2) {
        m_receivePaused = false;
        // It fills anew from here.
        m_fillingSinceNs = m_paceClock.nsecsElapsed();
        applyPause();
    }
}

void Transfer::readOn()
{
    if (!m_heldForTurn)
        return;
    m_heldForTurn = false;
    applyPause();
    // What curl held is handed on: its bytes are counted as they came.
    m_heldWireBytes = 0;
}

void Transfer::applyPause()
{
    const bool sendPaused = m_readPaused || m_settingsFirst.waits();
    const bool receivePaused = m_receivePaused || m_heldForTurn;
    curl_easy_pause(m_easy, (sendPaused ? CURLPAUSE_SEND : 0) | (receivePaused ? CURLPAUSE_RECV : 0));
    // Bytes curl held for a paused answer may have been handed on from inside.
    if (hasNews())
        tell();
}
