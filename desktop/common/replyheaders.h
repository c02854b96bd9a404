#pragma once

#include <QString>

#include <optional>

class QNetworkReply;

// The headers of the response that ends a redirect chain. When a reply follows a redirect, Qt may
// join the redirect's header values to the final response's with ", " (Content-Length "0, 6",
// Content-Type "application/json, image/png"), depending on which thread's event is handled
// first. These read the final response's own value, which comes last.
namespace ReplyHeaders {

// The announced body length, or nothing when the final response announces none or no number.
std::optional<qint64> contentLength(const QNetworkReply *reply);

// The media type with its parameters ("image/png; q=1"), or an empty string.
QString contentType(const QNetworkReply *reply);

} // namespace ReplyHeaders
