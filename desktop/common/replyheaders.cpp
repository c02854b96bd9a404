#include "replyheaders.h"

#include <QNetworkReply>
#include <QRegularExpression>

namespace ReplyHeaders {

std::optional<qint64> contentLength(const QNetworkReply *reply)
{
    if (!reply || !reply->hasRawHeader("Content-Length"))
        return std::nullopt;
    const QByteArray value = reply->rawHeader("Content-Length");
    bool ok = false;
    const qint64 length = value.mid(value.lastIndexOf(',') + 1).trimmed().toLongLong(&ok);
    if (!ok || length < 0)
        return std::nullopt;
    return length;
}

QString contentType(const QNetworkReply *reply)
{
    if (!reply)
        return QString();
    const QString value = QString::fromLatin1(reply->rawHeader("Content-Type"));
    // A parameter may hold a comma, so a joined value is cut only where a new "type/subtype"
    // begins.
    static const QRegularExpression joint(QStringLiteral(",\\s*(?=[!#$%&'*+.^_`|~0-9A-Za-z-]+/)"));
    QRegularExpressionMatchIterator it = joint.globalMatch(value);
    qsizetype start = 0;
    while (it.hasNext())
        start = it.next().capturedEnd();
    return value.mid(start).trimmed();
}

} // namespace ReplyHeaders
