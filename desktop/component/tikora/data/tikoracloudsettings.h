#pragma once

#include <QString>
#include <QUrl>

// Where the desk clock module's cloud lives. Settings of the "Tikora" group of the application's
// settings store, with the production addresses as defaults. Only https:// bases are used, with
// the platform's certificate checks; http:// is accepted for a loopback host alone (a local stand-in
// of the service). A base that breaks this rule is ignored with a warning.
namespace TikoraCloud {

// The cloud API base; its path ends in "/api".
QString apiBaseUrl();
// The content delivery network, without a trailing "/".
QString cdnBaseUrl();
// The domain of the content service whose resource pages are content-view links.
QString contentDomain();

bool isAcceptableBase(const QUrl& url);

} // namespace TikoraCloud
