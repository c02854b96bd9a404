/*
 * Holds the decisions about requests and redirects as functions without state, so each answer
 * depends on the arguments alone. HttpDoor::allows() judges whether an address may be asked under
 * a rule. For a redirect, nextHop() picks the method, travels() and sendsJarCookies() pick what
 * goes along, and requestKey() gives the text by which a repeated request can be recognised. The
 * others translate verbs, statuses and header lines into the forms a QNetworkReply uses.
 */
#include "policy.h"

#include "serviceorigin.h"

#include <QCryptographicHash>
#include <QHash>
#include <QSet>

namespace DoorPolicy {

bool isHttps(const QUrl &url)
{
    return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

bool isHttp(const QUrl &url)
{
    return isHttps(url) || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
}

bool isSameOrigin(const QUrl &a, const QUrl &b)
{
    const auto port = [](const QUrl &url) { return url.port(isHttps(url) ? 443 : 80); };
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && port(a) == port(b);
}

QString shown(const QUrl &url)
{
    // A query may carry a token or a serial; the address alone tells where a request went.
    return url.toDisplayString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
}

QNetworkAccessManager::Operation operationOf(const QByteArray &verb)
{
    if (verb == "GET")
        return QNetworkAccessManager::GetOperation;
    if (verb == "HEAD")
        return QNetworkAccessManager::HeadOperation;
    if (verb == "POST")
        return QNetworkAccessManager::PostOperation;
    if (verb == "PUT")
        return QNetworkAccessManager::PutOperation;
    if (verb == "DELETE")
        return QNetworkAccessManager::DeleteOperation;
    // PATCH ends here, and so does a lower-case "get", since the comparisons are exact.
    return QNetworkAccessManager::CustomOperation;
}

bool isFollowedRedirect(int status)
{
    // Other 3xx statuses, such as 300 and 304, are not followed.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

QNetworkReply::NetworkError errorOfStatus(int status)
{
    switch (status) {
    case 400:
    case 418:
        return QNetworkReply::ProtocolInvalidOperationError;
    case 401:
        return QNetworkReply::AuthenticationRequiredError;
    case 403:
        return QNetworkReply::ContentAccessDenied;
    case 404:
        return QNetworkReply::ContentNotFoundError;
    case 405:
        return QNetworkReply::ContentOperationNotPermittedError;
    case 407:
        return QNetworkReply::ProxyAuthenticationRequiredError;
    case 409:
        return QNetworkReply::ContentConflictError;
    case 410:
        return QNetworkReply::ContentGoneError;
    case 500:
        return QNetworkReply::InternalServerError;
    case 501:
        return QNetworkReply::OperationNotImplementedError;
    case 503:
        return QNetworkReply::ServiceUnavailableError;
    default:
        break;
    }
    // Statuses without an error of their own fall into a class: 502 becomes UnknownServerError,
    // 422 UnknownContentError, and 302 no error. The server check has to come first, because the
    // next one would match 502 as well.
    if (status > 500)
        return QNetworkReply::UnknownServerError;
    if (status >= 400)
        return QNetworkReply::UnknownContentError;
    return QNetworkReply::NoError;
}

QString ruleText(HttpDoor::Rule rule)
{
    switch (rule) {
    case HttpDoor::Rule::ServiceOrigin:
        return QStringLiteral("https only, plain http only to a loopback host, no user name or password, never from "
                              "https to http");
    case HttpDoor::Rule::LoopbackOnly:
        return QStringLiteral("loopback hosts only");
    case HttpDoor::Rule::LanDevice:
        return QStringLiteral("the device's own host only, never from https to http");
    case HttpDoor::Rule::AnySite:
        return QStringLiteral("http(s) only, never from https to http");
    }
    return QString();
}

NextHop nextHop(int status, const QByteArray &verb)
{
    NextHop next;
    // A 302 turns a POST into a GET but leaves a PUT as it is; 307 and 308 keep every method. HEAD
    // stays HEAD even on 303, so that no body is fetched where none was asked for.
    next.fetchesResult = (status == 303 && verb != "HEAD") || ((status == 301 || status == 302) && verb == "POST");
    next.verb = next.fetchesResult ? QByteArray("GET") : verb;
    return next;
}

bool travels(const QByteArray &name, bool leftFirstOrigin, bool uploads)
{
    const QByteArray lower = name.toLower();
    // The door sets these itself: the encoding it counts, the length of what it sends, the host
    // of each hop.
    if (lower == "accept-encoding" || lower == "content-length" || lower == "host")
        return false;
    // On the first origin all other headers go along, an Authorization header included.
    if (!leftFirstOrigin)
        return true;
    // Nothing the caller set for the service it meant (a token, a serial, a credential) goes
    // further.
    static const QSet<QByteArray> describesTheRequest{"accept", "accept-language", "user-agent", "content-type"};
    // Names are compared in lower case, so the set must hold lower-case entries only. Content-Type
    // is dropped once a redirect has turned an upload into a GET.
    return describesTheRequest.contains(lower) && (lower != "content-type" || uploads);
}

bool sendsJarCookies(bool leftFirstOrigin, bool callerCookie, bool loadsCookies)
{
    return !leftFirstOrigin && !callerCookie && loadsCookies;
}

QByteArray requestKey(const QByteArray &verb, const QUrl &target, const QByteArray &cookie)
{
    // The hash keeps the cookie's value out of the key while a changed cookie still changes it.
    // The fragment is never sent to a server, so /a#x and /a#y count as the same request.
    return verb + ' ' + QCryptographicHash::hash(cookie, QCryptographicHash::Sha256).toHex() + ' '
           + target.adjusted(QUrl::RemoveFragment).toEncoded();
}

QByteArray cookieOf(const Headers &headers)
{
    // The first Cookie line wins. Without one the result is empty, which requestKey() cannot tell
    // from an empty cookie.
    for (const auto &pair : headers) {
        if (pair.first.compare("Cookie", Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

Headers joined(const Headers &lines)
{
    QList<QByteArray> names;
    QHash<QByteArray, QByteArray> values;
    for (const auto &pair : lines) {
        const QByteArray key = pair.first.toLower();
        // Values are collected under the lower-case name, while the list keeps the first spelling
        // and the order: "Vary: A" followed by "vary: B" comes out as "Vary" with "A, B".
        if (!values.contains(key)) {
            names.append(pair.first);
            values.insert(key, pair.second);
        } else {
            // A cookie's value may hold a comma: cookies are kept a line each.
            values[key] += (key == "set-cookie" ? QByteArray("\n") : QByteArray(", ")) + pair.second;
        }
    }
    Headers result;
    for (const QByteArray &name : names)
        result.append({name, values.value(name.toLower())});
    return result;
}

} // namespace DoorPolicy

bool HttpDoor::allows(Rule rule, const QUrl &target, const QUrl &from)
{
    using namespace DoorPolicy;
    // These checks come before the rules and so bind all of them, AnySite included: a host is
    // required, and only http and https pass.
    if (!target.isValid() || target.host().isEmpty() || !isHttp(target))
        return false;
    // An empty from stands for a request that no redirect led to, so there is no https to fall
    // back from.
    if (!from.isEmpty() && isHttps(from) && !isHttps(target))
        return false;
    switch (rule) {
    case Rule::ServiceOrigin:
        return ServiceOrigin::isAcceptable(target);
    case Rule::LoopbackOnly:
        return ServiceOrigin::isLoopbackHost(target);
    case Rule::LanDevice:
        // The first request may name any host; later hops must keep the host of from. The port is
        // not compared, so a device may redirect to another of its ports.
        return from.isEmpty() || target.host().compare(from.host(), Qt::CaseInsensitive) == 0;
    case Rule::AnySite:
        return true;
    }
    // A value outside the enumeration is refused.
    return false;
}
