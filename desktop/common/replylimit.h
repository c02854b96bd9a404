#pragma once

#include <QtGlobal>

#include <functional>

class QNetworkReply;

// The bound of an answer that is read whole at its end (a JSON document, a small file): past it
// the reply is ended, so an endless or oversized answer cannot fill the memory. Every client sets
// its own bound and may say in its own words that an answer was ended; the rule of reading and
// ending is this one.
namespace ReplyLimit {

// The most bytes of one answer of the web services: the marketplace's whole catalogue is some
// hundred KiB, a firmware check's answer far less.
constexpr qint64 kMaxAnswerBytes = qint64(8) << 20;

// How far past its bound Qt may read an answer before the reply is ended. The body stays in the
// reply's buffer until it finishes, and the network thread reads no further than the buffer's size
// (it may stop up to one socket read short of it): this room lets a longer answer show itself,
// however busy the reply's thread is.
constexpr qint64 kReadRoomBytes = qint64(1) << 20;

// The read buffer of a reply bounded to maxBytes.
constexpr qint64 readBufferBytes(qint64 maxBytes)
{
    return maxBytes + kReadRoomBytes;
}

// Told once, just before reply is ended, that it announced (or else delivered) bytes, more than
// its bound.
using OverLimitNote = std::function<void(QNetworkReply *reply, qint64 bytes, bool announced)>;

// Ends reply as soon as it announces or delivers more than maxBytes, and keeps Qt from buffering
// more than readBufferBytes(maxBytes) meanwhile. Afterwards isOverLimit(reply) tells such an end
// from another failure. The first form logs the end itself; the second leaves that to note.
void limit(QNetworkReply *reply, qint64 maxBytes = kMaxAnswerBytes);
void limit(QNetworkReply *reply, qint64 maxBytes, const OverLimitNote &note);
bool isOverLimit(const QNetworkReply *reply);

} // namespace ReplyLimit
