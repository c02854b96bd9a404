#pragma once

#include "httpdoor.h"

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPair>
#include <QString>
#include <QUrl>

// What the door decides without a network library: which hops a rule lets go, what travels
// past the first origin, what makes two requests the same one, the words of a rule.
namespace DoorPolicy {

using Headers = QList<QPair<QByteArray, QByteArray>>;

bool isHttps(const QUrl &url);
bool isHttp(const QUrl &url);
// Scheme, host and port: where a credential was meant to go.
bool isSameOrigin(const QUrl &a, const QUrl &b);
// The address for a log line or an error text, without query or user.
QString shown(const QUrl &url);

QNetworkAccessManager::Operation operationOf(const QByteArray &verb);
bool isFollowedRedirect(int status);
// The error of an HTTP status, as callers of a QNetworkReply tell them apart.
QNetworkReply::NetworkError errorOfStatus(int status);
// The rule in words, for the log line of a refused address.
QString ruleText(HttpDoor::Rule rule);

// What a redirect asks next: the method, and whether the body goes again.
struct NextHop
{
    QByteArray verb;
    bool fetchesResult = false;  // 303, or 301/302 of a POST: the result is fetched with GET
};
NextHop nextHop(int status, const QByteArray &verb);

// Whether a header the caller set goes on a hop. Past the first origin only what describes the
// request does; a content type only with a body.
bool travels(const QByteArray &name, bool leftFirstOrigin, bool uploads);
// Whether the manager's cookies go with a hop: only to the first origin, and never beside a
// cookie the caller set itself.
bool sendsJarCookies(bool leftFirstOrigin, bool callerCookie, bool loadsCookies);

// The same request asked again is a loop; the same address asked another way (a POST's result
// fetched with GET, or with a cookie its chain has just set) is not. Within one chain the body
// changes only with the method, so the method stands for it.
QByteArray requestKey(const QByteArray &verb, const QUrl &target, const QByteArray &cookie);
QByteArray cookieOf(const Headers &headers);

// Header lines as they came, joined per name the way a QNetworkReply gives them: cookies a
// line each, other fields by commas, in the order the names first came.
Headers joined(const Headers &lines);

} // namespace DoorPolicy
