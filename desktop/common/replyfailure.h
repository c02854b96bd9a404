#pragma once

#include <QCoreApplication>
#include <QString>
#include <QUrl>

class QNetworkReply;

// What ended a failed HTTP reply, kept as what happened rather than as text, so that a window
// tells it in its own language when it shows it. Every caller that shows a reply's failure to the
// user goes through it: a reply's errorString() is the door's, in English, for logs.
class ReplyFailure
{
    Q_DECLARE_TR_FUNCTIONS(ReplyFailure)

public:
    enum class Kind {
        None,              // no failure
        Late,              // stalled, headers late, past the deadline, a time-out
        TooLarge,          // past the caller's bound
        AddressRefused,    // an address (or a redirect's target) the rule refused
        ServiceError,      // the server answered with an HTTP error status
        ConnectionRefused, // nothing listened at the host and port
        HostNotFound,      // the host's name did not resolve
        ConnectionClosed,  // the peer hung up before any answer
        AnswerCut,         // the peer hung up after its headers, before the whole answer
        Redirected,        // a redirect the caller does not follow, or "not modified"
        HeaderTooLong,     // a header line (or all headers) past what any answer holds
        ConnectionShut,    // the peer sent more than its answers hold: the connection was shut
        Unreadable,        // an answer that is no answer of the protocol
        TooManyRedirects,  // a redirect loop, or more hops than allowed
        Insecure,          // the TLS handshake failed
        Cancelled,         // ended by its caller
        Other,             // anything else: a network error at the host
    };

    ReplyFailure() = default;
    explicit ReplyFailure(Kind kind) : m_kind(kind) {}

    // How the reply ended; Kind::None when it has no error and no error status.
    static ReplyFailure of(const QNetworkReply *reply);

    Kind kind() const { return m_kind; }
    bool isFailure() const { return m_kind != Kind::None; }
    // The server answered, with something unusable: an error status, too much, or garbage.
    bool isAnswered() const
    {
        return m_kind == Kind::ServiceError || m_kind == Kind::TooLarge || m_kind == Kind::Unreadable
               || m_kind == Kind::Redirected;
    }
    // The answer's HTTP status, 0 without one.
    int httpStatus() const { return m_status; }

    // In words, in the language of the translators installed now; empty for Kind::None.
    QString text() const;
    // The words of an answer that came whole but cannot be used (no JSON, not the expected shape).
    static QString unreadableText();

private:
    Kind m_kind = Kind::None;
    int m_status = 0;
    // "host" or "host:port" of the request.
    QString m_where;
    QUrl m_refused;
};
