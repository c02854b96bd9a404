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
    // Qt stops reading the socket once this much waits unread: an endless answer cannot fill the
    // memory before it is counted below. Past the cap, so that the count gets there.
    reply->setReadBufferSize(2 * maxBytes + 1);
    const auto overLimit = [reply, maxBytes](qint64 bytes, const char *what) {
        if (bytes <= maxBytes || reply->property(kOverLimit).toBool())
            return;
        qCWarning(lcReplyLimit) << "Answer of" << reply->url().toDisplayString(QUrl::RemoveQuery) << what << bytes
                                << "bytes, at most" << maxBytes << "accepted; ended";
        reply->setProperty(kOverLimit, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, overLimit] {
        if (const std::optional<qint64> length = ReplyHeaders::contentLength(reply))
            overLimit(*length, "announces");
    });
    // The answer is read at its end, so what waits unread is all that arrived. (Progress signals
    // stop while the read buffer is full, so they cannot count it.)
    QObject::connect(reply, &QNetworkReply::readyRead, reply,
                     [reply, overLimit] { overLimit(reply->bytesAvailable(), "delivered"); });
}

bool ReplyLimit::isOverLimit(const QNetworkReply *reply)
{
    return reply && reply->property(kOverLimit).toBool();
}
