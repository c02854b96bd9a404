#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>

class QHttpMultiPart;
class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The one way the application makes an HTTP request. The caller states what the answer may be:
// the most bytes it reads, where a redirect may lead, how long the transfer may stall and how long
// the whole request may take. The door then follows each redirect the rule allows, itself and
// once, through a chain to its content, and never from https to plain http; once a hop leaves the
// first request's origin it carries only what describes the request (no credential, no field the
// caller set, no body). It ends a loop (the same request asked again), a refused hop, a redirect
// that leads nowhere, an answer past its bound, headers or framing past what any answer holds, a
// stalled transfer, late headers and a request past its deadline with an error the caller can tell
// apart. The bytes counted are the bytes the caller reads: the door asks for an identity encoding,
// so nothing is decoded past the bound. What the caller gets is a QNetworkReply like any other,
// that of the final hop; the transfers run on libcurl, on one engine for the whole process (one
// pool of connections, one cache of TLS sessions, one bound a host, whatever manager asks) on a
// thread of its own, which never waits for a name lookup; the reply is told on the manager's
// thread. A reply that ends before its answer is
// whole closes its HTTP/1.x connection, or resets its own stream of an HTTP/2 one. The manager
// lends its cookie jar and its children's lifetime (it may move to another thread with them); its
// own request functions are not used. The door's parts are in httpdoor/.
namespace HttpDoor {

// Where a request, and each of its redirects, may go.
enum class Rule {
    // A web service: https, or plain http to a loopback host (ServiceOrigin::isAcceptable).
    ServiceOrigin,
    // A peer of this machine only: http or https to a loopback host.
    LoopbackOnly,
    // A device on the local network answering for itself: any http(s) host at first, and a
    // redirect only to the same host.
    LanDevice,
    // An address the user typed or a page named (a website, a picture from a catalogue): any
    // http(s) host.
    AnySite,
};

// The most bytes of one answer of the web services: the marketplace's whole catalogue is some
// hundred KiB, a firmware check's answer far less.
constexpr qint64 kMaxServiceAnswerBytes = qint64(8) << 20;
// How long a web service may keep a transfer without a byte.
constexpr int kDefaultStallMs = 30000;
// How long a whole request may take, every hop and every byte, unless its caller says otherwise.
constexpr int kDefaultDeadlineMs = 120000;
// How long one hop's headers may take to arrive whole once the hop is asked.
constexpr int kDefaultHeadersMs = 15000;
// The most bytes of a redirect's own body the door lets pass, dropped as they come and never counted
// against the caller's bound; past it the reply ends with ProtocolFailure.
constexpr qint64 kMaxRedirectBodyBytes = qint64(64) << 10;
// Redirects followed at the most before the request ends as a loop would.
constexpr int kMaxHops = 8;
// The most connections one host gets at once: enough for the requests an HTTP/1.1 host is asked
// together, each on a connection of its own; an HTTP/2 host carries many on each. Requests past
// them wait for a connection or a stream of one, their stall not running meanwhile.
constexpr int kMostConnectionsPerHost = 10;
// The longest prefix of an answer that goes into a log.
constexpr int kLogPrefixBytes = 512;

// Told once, just before the reply is ended, that it announced (or else delivered) bytes past its
// bound. Without one the door logs the end itself.
using OverLimitNote = std::function<void(QNetworkReply *reply, qint64 bytes, bool announced)>;

struct Limits
{
    Rule rule = Rule::ServiceOrigin;
    // The most bytes of the final answer the caller reads (a redirect's own body has its bound,
    // kMaxRedirectBodyBytes). Past it the reply ends with OperationCanceledError and isOverLimit.
    qint64 maxBytes = kMaxServiceAnswerBytes;
    // No header and no byte (either way) for this long ends the reply with
    // OperationCanceledError and isStalled; 0 or less waits for ever.
    int stallMs = kDefaultStallMs;
    // The whole request, from the first hop to the last byte, ends by this time with
    // OperationCanceledError and isPastDeadline; 0 or less has no deadline.
    int deadlineMs = kDefaultDeadlineMs;
    // One hop's headers that have not arrived whole this long after the request was on the wire
    // (after the service took its upload, for a request with a body) end the reply with
    // OperationCanceledError and isStalled; 0 or less waits for the stall time only.
    int headersMs = kDefaultHeadersMs;
    // A service that answers every call itself: a redirect is then the answer, never followed,
    // whatever its Location.
    bool followRedirects = true;
    OverLimitNote overLimit;
};

// The requests. Each returns a running reply (never null), a child of network that the caller
// deletes, as with QNetworkAccessManager; an address the rule refuses ends it at once, after the caller's
// connections are made, with OperationCanceledError and refusedAddress set.
QNetworkReply *get(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits);
QNetworkReply *head(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits);
QNetworkReply *post(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &body,
                    const Limits &limits);
// The reply takes multiPart over. A redirect that would send it again (307, 308) is refused.
QNetworkReply *post(QNetworkAccessManager *network, const QNetworkRequest &request, QHttpMultiPart *multiPart,
                    const Limits &limits);
QNetworkReply *put(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &body,
                   const Limits &limits);
QNetworkReply *deleteResource(QNetworkAccessManager *network, const QNetworkRequest &request, const Limits &limits);
QNetworkReply *sendCustomRequest(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb,
                                 const QByteArray &body, const Limits &limits);

// Whether the rule lets a request go to target, coming (by a redirect) from from, or as the
// first hop when from is empty.
bool allows(Rule rule, const QUrl &target, const QUrl &from = QUrl());

// How a reply of the door ended, beside its error().
bool isOverLimit(const QNetworkReply *reply);
bool isStalled(const QNetworkReply *reply);
bool isPastDeadline(const QNetworkReply *reply);
// The answer's headers, or one of their lines, were past what any answer holds (ProtocolFailure).
bool isPastHeaderBound(const QNetworkReply *reply);
// The door shut the reply's connection for what its peer sent beside the answers on it (a flood
// of empty frames, of this answer or of another sharing its connection; ProtocolFailure).
bool isConnectionShut(const QNetworkReply *reply);
// The address the rule refused (the first one, or a redirect's target), empty when none was.
QUrl refusedAddress(const QNetworkReply *reply);

// Calls then once the request is under way: the door has handed it to the network, which looks
// its host up, opens a connection for it or sends it on one. Until then it may wait for a
// connection of its host, or a stream of one (kMostConnectionsPerHost), for as long as the
// requests before it take: the door's stall does not run meanwhile, and a caller that keeps its
// own watch over a transfer's pace starts it here, not when it asked. Asked on the reply's thread,
// then runs once there: at once, inside this call, when the request is under way already; never
// when the reply ends first (an address refused, an abort, its deadline passed in the queue) or
// context is gone. A redirect's next hop may wait again: while the reply tells redirected() that
// hop is not under way yet, and a call then waits for it. A reply not of the door counts as under
// way.
void whenUnderway(QNetworkReply *reply, QObject *context, std::function<void()> then);

// At most kLogPrefixBytes of answer, with its size when it is longer, for a log line.
QByteArray logPrefix(const QByteArray &answer, int maxBytes = kLogPrefixBytes);

// How long a request may go without a byte (either way), and by when it ends whatever its pace.
// Each number is set by its name, so that no call can take one for the other, nor for a bound:
// HttpDoor::Times().withStall(5000).withDeadline(10000).
struct Times
{
    int stallMs = kDefaultStallMs;
    int deadlineMs = kDefaultDeadlineMs;

    constexpr Times withStall(int ms) const
    {
        Times times = *this;
        times.stallMs = ms;
        return times;
    }
    constexpr Times withDeadline(int ms) const
    {
        Times times = *this;
        times.deadlineMs = ms;
        return times;
    }
};

// The answer of a web service that someone waits on (a catalogue, a product page, a sign-in, a
// translation table, an update check): a pause of half a minute is a service gone, and the whole
// answer is there within three quarters of one.
inline constexpr Times kServiceTimes = Times().withStall(30000).withDeadline(45000);

// The limits most callers give, named for what they fetch: a byte bound, then the times; a caller
// sets a field more on the result where it needs one (followRedirects, overLimit).
inline Limits serviceAnswer(qint64 maxBytes, const Times &times)
{
    Limits limits;
    limits.rule = Rule::ServiceOrigin;
    limits.maxBytes = maxBytes;
    limits.stallMs = times.stallMs;
    limits.deadlineMs = times.deadlineMs;
    return limits;
}
// An answer of a web service, read whole at its end, within the bound of every service answer.
inline Limits serviceAnswer(const Times &times = kServiceTimes)
{
    return serviceAnswer(kMaxServiceAnswerBytes, times);
}
// An answer of a device on the local network, a clock or an accessory.
inline Limits lanDevice(qint64 maxBytes, const Times &times)
{
    Limits limits = serviceAnswer(maxBytes, times);
    limits.rule = Rule::LanDevice;
    return limits;
}
// A page or a file of any web host: a site the user typed, a picture a catalogue names.
inline Limits anySite(qint64 maxBytes, const Times &times)
{
    Limits limits = serviceAnswer(maxBytes, times);
    limits.rule = Rule::AnySite;
    return limits;
}

} // namespace HttpDoor
