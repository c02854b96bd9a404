#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QNetworkReply;
class QNetworkRequest;

// The one rule for the address of a web service read from the settings (a local stand-in of the
// service may take the production one's place): https with the platform's certificate checks,
// plain http only to a loopback host, where nothing travels over a network. A request to such an
// address follows a redirect only where the same rule allows (send).
namespace ServiceOrigin {

// True for an https address with a host, and for an http address whose host is "localhost" or a
// loopback address.
bool isAcceptable(const QUrl &url);

// The address the setting `key` holds (its text `value`) when isAcceptable allows it, else
// builtIn. A value that is refused is logged with its key; an empty one gives builtIn silently.
QUrl fromSetting(const QString &key, const QString &value, const QUrl &builtIn);

// Sends request through start (the manager's get or post) so that the reply follows a redirect
// only where the service itself could be: each hop's target must be acceptable by the rule
// above, and a hop never leaves https for plain http. A refused hop is never asked: the reply
// ends at once (OperationCanceledError) with a log line. Every request to a service address
// goes this way.
QNetworkReply *send(QNetworkRequest request, const std::function<QNetworkReply *(const QNetworkRequest &)> &start);

// The target of the redirect that ended reply, empty when none was refused.
QUrl refusedRedirect(const QNetworkReply *reply);

} // namespace ServiceOrigin
