#pragma once

#include <QtGlobal>

// What the peer may send beside the bytes the door hands on, in one place: past an answer's own
// bounds the door ends that hop (transfer.cpp); past its connection's it shuts the connection for
// reading, ending every answer on it (connections.cpp).

// Per answer, as curl hands it on after TLS.
// The most bytes of one answer's status line and headers together.
constexpr qint64 kMaxHeaderBytes = qint64(256) << 10;
// What an answer may carry beside its headers and body (chunk lines, trailers): a fixed part, and
// a part per byte of the answer.
constexpr qint64 kMaxFramingBytes = qint64(64) << 10;
constexpr qint64 kFramingPerByte = 8;

// Per connection, as the system read it off the wire, against the answers it carried: the TLS
// handshake and the peer's settings; per answer on it what curl has read but not handed on yet
// (its read buffer, a stream's buffer and a frame held back: some 80 KiB), and headers on their
// way while an answer has none yet; per byte carried a frame and a TLS record around it (an answer
// sent a byte a frame, a frame a record, is about 32 bytes a byte); per byte sent the window
// updates it earns.
constexpr qint64 kConnectionFramingBytes = qint64(16) << 10;
constexpr qint64 kUnhandedBytesPerAnswer = qint64(96) << 10;
constexpr qint64 kConnectionFramingPerByte = 48;
constexpr qint64 kSentBytesPerFramingByte = 64;
// An upload's HTTP/2 peer answers the body's frames with frames of its own, which carry nothing of
// any answer. What the body owed the peer is no flood of it, read frame by frame (peerframes.h):
// per byte of the body's DATA frames two WINDOW_UPDATEs (a window given back a byte at a time, to
// the stream and to the connection), and per DATA frame two frames that ask nothing of a stream
// (PING, PRIORITY, SETTINGS), however the peer joins them in records or splits them across; each
// with its share of the records it came in, at most a record's overhead of its own (TLS 1.2's CBC
// with SHA-384 and a block of padding takes 85 bytes, the most of OpenSSL's suites; TLS 1.3 22).
// Past that, and whatever else it sends, the peer's frames weigh as any connection's do, so a flood
// during an upload is shut as soon as one during a GET, give or take what its body owed.
constexpr qint64 kWindowUpdatesPerSentByte = 2;
constexpr qint64 kOtherFramesPerDataFrame = 2;
constexpr qint64 kMostRecordOverheadBytes = 96;
// Where the door cannot see the peer's frames (framewatch.h: a system whose programs do not take
// the place of nghttp2's functions in curl), it cannot tell those frames from any others: an
// upload allows beside its answers a few bytes a byte of its body, what a peer owes that gives its
// windows back for every 16 bytes or more, both updates in a record of their own (2 x 13 bytes and
// a record's 22 of TLS 1.3, some 3 bytes a byte). A peer that gives back smaller windows, or sends
// a record a frame, may be shut so; a flood is held to a few times the body's size.
constexpr qint64 kUnseenOwedBytesPerSentByte = 4;
// curl 7.88.1's window of an HTTP/2 stream, and of its connection (its HTTP2_HUGE_WINDOW_SIZE; later
// curl gives less). What the peer of a stream ended here may still send of it: what it had not
// sent of its announced length, at most this window, with its frames and records (a frame of
// 16 KiB in two records takes some 60 bytes; one in 64 leaves room for frames of 1 KiB); of all
// streams ended before the peer read of their end, at most the connection's window. The credit
// ends once the answer to a request sent after them has its first bytes; a stream the peer reset
// or closed has none.
constexpr qint64 kCurl7881StreamWindowBytes = qint64(32) << 20;
constexpr qint64 kLetGoBytesPerFramingByte = 64;
constexpr qint64 kLetGoMostBytes = kCurl7881StreamWindowBytes + kCurl7881StreamWindowBytes / kLetGoBytesPerFramingByte;
