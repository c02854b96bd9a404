#pragma once

#include "enginesockets.h"

#include <QtGlobal>

#include <memory>

// What an HTTP/2 connection's peer sent, frame by frame, as the connection's session took its bytes
// after TLS, and what of it the body of an upload on it owed the peer (bounds.h): window updates
// for the body's bytes and frames that ask nothing of a stream for its DATA frames, each with its
// share of the TLS records it came in. What it owed is no flood of the connection's
// (Connections::watchFrames()); all else the peer sent weighs as on any connection.
//
// The session's watch (framewatch.h) tells it each piece of the peer's bytes, in order from the
// connection's first, and each DATA frame of a body about to go. A frame's share of the records is
// what the connection's session has read of them since the last piece, spread evenly over that
// piece's bytes: a record of window updates alone is theirs whole, one that holds a PING beside
// them theirs in part, whatever the cipher and however the frames straddle records.
class PeerFrames
{
public:
    // The connection's TLS session counts what it read from its socket (EngineSockets::Counts);
    // without such a count each frame owed is taken to have come in a record of its own, its
    // overhead the most a record has.
    void countRecordsBy(std::shared_ptr<const EngineSockets::Counts> counts);
    // The peer's bytes as the session took them: the first taken of the offered ones it was handed
    // (the rest it is handed again later).
    void received(const unsigned char *bytes, qint64 taken, qint64 offered);
    // A DATA frame of a body, of so many bytes of it, goes to the peer.
    void bodySent(qint64 bytes);
    // What the peer sent that the bodies owed it, with its records.
    qint64 owedBytes() const { return m_owedBytes; }
    // The session has handed it the peer's bytes (its SETTINGS come first): the frames are seen.
    bool readsPeer() const { return m_peerBytes > 0; }

private:
    static constexpr int kHeaderBytes = 9;
    // The frame whose bytes have come, its share of the records they came in among them.
    void frameEnded();

    std::shared_ptr<const EngineSockets::Counts> m_counts;
    // Of what the session read, what the pieces so far stand for.
    qint64 m_recordBytesTold = 0;
    qint64 m_peerBytes = 0;
    qint64 m_bodyBytes = 0;
    qint64 m_dataFrames = 0;
    qint64 m_windowUpdates = 0;
    qint64 m_otherFrames = 0;
    qint64 m_owedBytes = 0;
    // The frame under way: its header as far as it came, what is still to come of its payload, and
    // its share of the records so far.
    unsigned char m_header[kHeaderBytes] = {};
    int m_headerRead = 0;
    qint64 m_payloadLeft = 0;
    qint64 m_recordShare = 0;
};
