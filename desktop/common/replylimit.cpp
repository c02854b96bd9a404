#include "replylimit.h"

#include "replyheaders.h"

#include <QLoggingCategory>
#include <QNetworkReply>

Q_LOGGING_CATEGORY(lcReplyLimit, "tavelo.common.replylimit")

namespace {
const char kOverLimit[] = "tavelo_overLimit";
} // namespace

void ReplyLimit::limit(QNetworkReply *reply, qint64 maxBytes)
{
    limit(reply, maxBytes, [maxBytes](QNetworkReply *ended, qint64 bytes, bool announced) {
        qCWarning(lcReplyLimit) << "Answer of" << ended->url().toDisplayString(QUrl::RemoveQuery)
                                << (announced ? "announces" : "delivered") << bytes << "bytes, at most" << maxBytes
                                << "accepted; ended";
    });
}

void ReplyLimit::limit(QNetworkReply *reply, qint64 maxBytes, const OverLimitNote &note)
{
    reply->setReadBufferSize(readBufferBytes(maxBytes));
    const auto overLimit = [reply, maxBytes, note](qint64 bytes, bool announced) {
        // A reply that has ended is not ended again.
        if (bytes <= maxBytes || !reply->isRunning() || isOverLimit(reply))
            return;
        reply->setProperty(kOverLimit, true);
        if (note)
            note(reply, bytes, announced);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, overLimit] {
        if (const std::optional<qint64> length = ReplyHeaders::contentLength(reply))
            overLimit(*length, true);
    });
    // The answer is read at its end, so what waits unread is all that arrived; every byte of it
    // passes a readyRead before the reply finishes. (Progress signals stop while the read buffer
    // is full, so they cannot count it.)
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, overLimit] { overLimit(reply->bytesAvailable(), false); });
}

bool ReplyLimit::isOverLimit(const QNetworkReply *reply)
{
    return reply && reply->property(kOverLimit).toBool();
}
