#pragma once

#include "httpdoor.h"

#include <functional>

class QByteArray;
class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;
class QObject;

// What the door's functions (httpdoor.cpp) know of its replies: how one is made, how one is asked
// to call back once under way, and the properties that tell how it ended. The reply's class
// (doorreply.h) is known to its own file alone.
namespace DoorReplies {

// The properties that tell how a reply of the door ended, beside its error().
namespace Property {
inline constexpr char kOverLimit[] = "tavelo_overLimit";
inline constexpr char kStalled[] = "tavelo_stalled";
inline constexpr char kPastDeadline[] = "tavelo_pastDeadline";
inline constexpr char kRefusedAddress[] = "tavelo_refusedAddress";
inline constexpr char kPastHeaderBound[] = "tavelo_pastHeaderBound";
inline constexpr char kConnectionShut[] = "tavelo_connectionShut";
} // namespace Property

// A running reply of the door, a child of network; verb in upper case.
QNetworkReply *make(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb,
                    const QByteArray &body, QHttpMultiPart *multiPart, const HttpDoor::Limits &limits);
// HttpDoor::whenUnderway.
void whenUnderway(QNetworkReply *reply, QObject *context, std::function<void()> then);

} // namespace DoorReplies
