#pragma once

#include <httpdoor.h>

#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QObject;
class QUrlQuery;

// The update service as the window reaches it: its origin and the bounds of a check. The software
// and firmware checks, the log upload and the desk clock's firmware check all ask this origin.
class UpdateService
{
public:
    // The origin when the setting "UpdateServiceOrigin" is absent or refused by ServiceOrigin.
    static constexpr char kBuiltInOrigin[] = "https://update.tavelo.com";
    // A check that gets no byte for this long fails as unreachable: a service that never
    // answers, or a request Qt's connection pool leaves queued after a failed host lookup of a
    // check beside it, would otherwise leave the check open for the rest of the run.
    static constexpr int kStallMs = HttpDoor::kServiceTimes.stallMs;
    // However its bytes trickle in, a check the user may be waiting for ends by then as unreachable.
    static constexpr int kDeadlineMs = HttpDoor::kServiceTimes.deadlineMs;
    // Of an update service's answer only a prefix goes into the log, however long the answer.
    static constexpr qsizetype kLoggedAnswerBytes = 512;

    // The network of the checks is made on first use as a child of owner.
    explicit UpdateService(QObject *owner) : m_owner(owner) {}

    void setOrigin(const QUrl &origin) { m_origin = origin; }
    QUrl origin() const { return m_origin; }
    void setStallTimeout(int ms) { m_stallMs = ms; }
    void setDeadline(int ms) { m_deadlineMs = ms; }

    QNetworkAccessManager *network();
    // A GET of the path on the origin. The answer is read whole at its end: it gets the bound of
    // every web service answer. The reply belongs to the network: a check still on its way goes
    // with the owner.
    QNetworkReply *check(const QString &path, const QUrlQuery &query);
    // The answer's prefix, redacted, into the log.
    static void logAnswer(const QByteArray &body);

private:
    QObject *m_owner = nullptr;
    QNetworkAccessManager *m_network = nullptr;
    QUrl m_origin{QString::fromLatin1(kBuiltInOrigin)};
    int m_stallMs = kStallMs;
    int m_deadlineMs = kDeadlineMs;
};
