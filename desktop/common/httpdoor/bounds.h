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
// A stream window of a few bytes has its body sent in frames of as few, each byte of which may
// have the peer open the stream and the connection again by one, each window update in a TLS
// record of its own, however the peer splits or joins them. What the peer sends for them is
// allowed: records of window updates alone, at most this many updates per byte of the body the
// door's records carried, itself no more than the body. What the door itself sends
// (acknowledgements of the peer's PINGs and SETTINGS) earns nothing, nor do records of other frames.
constexpr qint64 kWindowUpdatesPerSentByte = 2;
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
