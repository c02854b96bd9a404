/*
 * Sends each HTTP verb of the public interface through one helper into DoorReplies::make(), which
 * takes the verb, the body or multipart and the limits and yields the reply. What became of a
 * request is read back later from properties on that QNetworkReply, so the queries keep no state
 * of their own and need only the reply pointer. The remaining functions hand a callback on to
 * DoorReplies and shorten an answer for a log line.
 */
#include "httpdoor.h"

#include "doorreplies.h"

#include <QNetworkReply>

#include <utility>

namespace {

// The callers below fill at most one of body and multiPart; the other stays an empty array or
// null.
QNetworkReply *send(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb,
                    const QByteArray &body, QHttpMultiPart *multiPart, const HttpDoor::Limits &limits)
{
    return DoorReplies::make(network, request, verb, body, multiPart, limits);
}

} // namespace

QNetworkReply *HttpDoor::get(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits)
{
    return send(network, request, "GET", QByteArray(), nullptr, limits);
}

QNetworkReply *HttpDoor::head(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits)
{
    return send(network, request, "HEAD", QByteArray(), nullptr, limits);
}

QNetworkReply *HttpDoor::post(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &body,
                              const Limits &limits)
{
    return send(network, request, "POST", body, nullptr, limits);
}

QNetworkReply *HttpDoor::post(QNetworkAccessManager *network, const QNetworkRequest &request,
                              QHttpMultiPart *multiPart, const Limits &limits)
{
    return send(network, request, "POST", QByteArray(), multiPart, limits);
}

QNetworkReply *HttpDoor::put(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &body,
                             const Limits &limits)
{
    return send(network, request, "PUT", body, nullptr, limits);
}

QNetworkReply *HttpDoor::deleteResource(QNetworkAccessManager *network, const QNetworkRequest &request,
                                        const Limits &limits)
{
    return send(network, request, "DELETE", QByteArray(), nullptr, limits);
}

QNetworkReply *HttpDoor::sendCustomRequest(QNetworkAccessManager *network, const QNetworkRequest &request,
                                           const QByteArray &verb, const QByteArray &body, const Limits &limits)
{
    // Verbs are compared case-sensitively in DoorPolicy, in operationOf() and nextHop() for
    // instance, so a caller's "delete" has to become "DELETE" here to be recognised.
    return send(network, request, verb.toUpper(), body, nullptr, limits);
}

bool HttpDoor::isOverLimit(const QNetworkReply *reply)
{
    // A property that was never set reads as an invalid QVariant, whose toBool() is false, so a
    // reply without the mark and a null reply both answer false. The four queries below work the
    // same way.
    return reply && reply->property(DoorReplies::Property::kOverLimit).toBool();
}

bool HttpDoor::isStalled(const QNetworkReply *reply)
{
    return reply && reply->property(DoorReplies::Property::kStalled).toBool();
}

bool HttpDoor::isPastDeadline(const QNetworkReply *reply)
{
    return reply && reply->property(DoorReplies::Property::kPastDeadline).toBool();
}

bool HttpDoor::isPastHeaderBound(const QNetworkReply *reply)
{
    return reply && reply->property(DoorReplies::Property::kPastHeaderBound).toBool();
}

bool HttpDoor::isConnectionShut(const QNetworkReply *reply)
{
    return reply && reply->property(DoorReplies::Property::kConnectionShut).toBool();
}

QUrl HttpDoor::refusedAddress(const QNetworkReply *reply)
{
    // An empty QUrl means that no refused address is recorded on the reply, or that the reply is
    // null.
    return reply ? reply->property(DoorReplies::Property::kRefusedAddress).toUrl() : QUrl();
}

void HttpDoor::whenUnderway(QNetworkReply *reply, QObject *context, std::function<void()> then)
{
    DoorReplies::whenUnderway(reply, context, std::move(then));
}

QByteArray HttpDoor::logPrefix(const QByteArray &answer, int maxBytes)
{
    if (answer.size() <= maxBytes)
        return answer;
    // maxBytes bounds the quoted bytes, not the whole result: "abcdefgh" with a bound of 3 becomes
    // "abc... (8 bytes)". A negative bound counts as 0 and quotes nothing.
    return answer.left(qMax(maxBytes, 0)) + "... (" + QByteArray::number(answer.size()) + " bytes)";
}
