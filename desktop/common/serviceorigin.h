#pragma once

#include <QUrl>

// The one rule for the address of a web service read from the settings (a local stand-in of the
// service may take the production one's place): https with the platform's certificate checks,
// plain http only to a loopback host, where nothing travels over a network.
namespace ServiceOrigin {

// True for an https address with a host, and for an http address whose host is "localhost" or a
// loopback address.
bool isAcceptable(const QUrl &url);

} // namespace ServiceOrigin
