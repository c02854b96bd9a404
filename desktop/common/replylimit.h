#pragma once

#include <QtGlobal>

class QNetworkReply;

// The bound of a web service's answer that is read whole at its end (a JSON document): past it the
// reply is ended, so an endless or oversized answer cannot fill the memory.
namespace ReplyLimit {

// The most bytes of one answer of the web services: the marketplace's whole catalogue is some
// hundred KiB, a firmware check's answer far less.
constexpr qint64 kMaxAnswerBytes = qint64(8) << 20;

// Ends reply as soon as it announces or delivers more than maxBytes, and keeps Qt from buffering
// more than twice that meanwhile. Afterwards isOverLimit(reply) tells such an end from another
// failure.
void limit(QNetworkReply *reply, qint64 maxBytes = kMaxAnswerBytes);
bool isOverLimit(const QNetworkReply *reply);

} // namespace ReplyLimit
