/*
 * Splits the byte stream of an HTTP/2 peer into frames and adds up those that the sent body
 * accounts for. bodySent() raises the allowance, received() follows header and payload across
 * pieces of any size, and frameEnded() sets each finished frame against that allowance. The DATA
 * frame must therefore be reported before the peer's answers to it arrive, or they are not counted
 * as owed.
 */
#include "peerframes.h"

#include "bounds.h"

#include <cstring>

namespace {

enum FrameType : unsigned char { kPriority = 2, kSettings = 4, kPing = 6, kWindowUpdate = 8 };
constexpr unsigned char kAck = 1;

} // namespace

void PeerFrames::countRecordsBy(std::shared_ptr<const EngineSockets::Counts> counts)
{
    m_counts = std::move(counts);
    // What the session read before stands for nothing owed.
    m_recordBytesTold = m_counts ? m_counts->read : 0;
}

void PeerFrames::bodySent(qint64 bytes)
{
    if (bytes <= 0)
        return;
    m_bodyBytes += bytes;
    ++m_dataFrames;
}

void PeerFrames::received(const unsigned char *bytes, qint64 taken, qint64 offered)
{
    // This also keeps offered above zero for the division below.
    if (taken <= 0 || offered < taken)
        return;
    m_peerBytes += taken;
    // The records read since the last piece, spread over the bytes offered: a byte's share is the
    // difference of the shares up to its two ends, so that the shares add up to the records.
    const qint64 records = m_counts ? qMax<qint64>(0, m_counts->read - m_recordBytesTold) : 0;
    // With 30 record bytes over 100 offered, a 13-byte frame at the start gets 2 for its header
    // (30*9/100) and 1 for its payload (3 - 2). Taking differences loses nothing to rounding.
    const auto shareUpTo = [&](qint64 at) { return records * at / offered; };
    qint64 at = 0;
    while (at < taken) {
        const qint64 from = at;
        if (m_headerRead < kHeaderBytes) {
            const int part = int(qMin<qint64>(kHeaderBytes - m_headerRead, taken - at));
            std::memcpy(m_header + m_headerRead, bytes + at, size_t(part));
            m_headerRead += part;
            at += part;
            if (m_headerRead == kHeaderBytes)
                m_payloadLeft = (qint64(m_header[0]) << 16) | (qint64(m_header[1]) << 8) | m_header[2];
        } else {
            const qint64 part = qMin(m_payloadLeft, taken - at);
            m_payloadLeft -= part;
            at += part;
        }
        m_recordShare += shareUpTo(at) - shareUpTo(from);
        // Checked right after the header too, so a frame without payload, such as a SETTINGS
        // acknowledgement, ends at once.
        if (m_headerRead == kHeaderBytes && m_payloadLeft == 0) {
            frameEnded();
            m_headerRead = 0;
            m_recordShare = 0;
        }
    }
    // Only the share of the taken bytes is settled; the rest is spread again when those bytes are
    // offered anew.
    m_recordBytesTold += shareUpTo(taken);
}

void PeerFrames::frameEnded()
{
    const qint64 length = (qint64(m_header[0]) << 16) | (qint64(m_header[1]) << 8) | m_header[2];
    const unsigned char type = m_header[3];
    const unsigned char flags = m_header[4];
    bool owed = false;
    if (type == kWindowUpdate && length == 4) {
        // Before any body byte is sent the allowance is zero and nothing is owed. An update beyond
        // it leaves the counter alone, so later body bytes can make room again.
        owed = m_windowUpdates < kWindowUpdatesPerSentByte * m_bodyBytes;
        m_windowUpdates += owed ? 1 : 0;
    } else if ((type == kPing && length == 8 && !(flags & kAck)) || (type == kPriority && length == 5)
               || (type == kSettings && length % 6 == 0)) {
        owed = m_otherFrames < kOtherFramesPerDataFrame * m_dataFrames;
        m_otherFrames += owed ? 1 : 0;
    }
    if (!owed)
        return;
    // The cap holds a frame to its own size plus the overhead of one record, however large its
    // measured share is.
    const qint64 most = kHeaderBytes + length + kMostRecordOverheadBytes;
    m_owedBytes += m_counts ? qMin(m_recordShare, most) : most;
}
