#pragma once

#include <QString>
#include <QUrl>

// The one rule for the address of a web service read from the settings (a local stand-in of the
// service may take the production one's place): https with the platform's certificate checks,
// plain http only to a loopback host, where nothing travels over a network, and never a user name
// or password, which the HTTP client would send to the service as well. A request to such an
// address, and each of its redirects, is held to the same rule by the HTTP door (httpdoor.h).
namespace ServiceOrigin {

// True for an https address with a host, and for an http address whose host is "localhost" or a
// loopback address; false for any address with a user part.
bool isAcceptable(const QUrl &url);

// Why isAcceptable refuses the address, for a log line: the first reason that applies of not an
// address, a user name or password, no scheme or one other than https and http, no host, plain
// http to a host that is not loopback; empty when it is accepted. It names no part of the address
// but its scheme.
QString refusal(const QUrl &url);

// True when the address has a user part, also an empty one ("http://@host", "http://:@host"): the
// HTTP client turns even that into an Authorization header.
bool hasUserInfo(const QUrl &url);

// True when the address's host is "localhost" or a loopback address: nothing sent there leaves
// this machine.
bool isLoopbackHost(const QUrl &url);

// The address as a log line may show it: without its user part, query and fragment, which may
// carry a password or a token; "(not an address)" for an invalid one.
QString shown(const QUrl &url);

// The address the setting `key` holds (its text `value`) when isAcceptable allows it, else
// builtIn. A value that is refused is logged with its key, without its user part, query and
// fragment, and with the reason it is refused; an empty one gives builtIn silently.
QUrl fromSetting(const QString &key, const QString &value, const QUrl &builtIn);

} // namespace ServiceOrigin
