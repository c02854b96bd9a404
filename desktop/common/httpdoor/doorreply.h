#pragma once

#include "hop.h"
#include "httpdoor.h"

#include <QLoggingCategory>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

class QHttpMultiPart;
class QTimer;

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

// The reply a caller holds, a child of the manager: it stands for the hop that is asked now, and
// once the chain reaches its content, for that answer. Each hop follows nothing and decodes
// nothing the door has not counted. Its timers are its children: the reply, and the manager it
// belongs to, may move to another thread.
class DoorReply : public QNetworkReply
{
public:
    DoorReply(QNetworkAccessManager *network, const QNetworkRequest &request, const QByteArray &verb,
              const QByteArray &body, QHttpMultiPart *multiPart, const HttpDoor::Limits &limits);
    ~DoorReply() override;

    void abort() override;
    void close() override;
    qint64 bytesAvailable() const override;
    void ignoreSslErrors() override { m_ignoreSslErrors = true; }
    // HttpDoor::whenUnderway: of the hop asked now.
    void whenUnderway(QObject *context, std::function<void()> then);

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    QList<QPair<QByteArray, QByteArray>> hopHeaders(const QUrl &target) const;
    void startHop(const QUrl &target, const QList<QPair<QByteArray, QByteArray>> &headers);
    bool uploads() const;
    void startHeadersTime();
    void restartStall();
    // The hop is under way: its stall runs, and those who wait for it are told.
    void noteUnderway();
    void onHopNews();
    void tellUntold();
    void tellUntoldOnce();
    bool hasUntold() const;
    void goOnInALoop();
    void noteHopEnded();
    void onHopMetaData();
    void saveCookies();
    void tellBytes();
    bool announce();
    void tellEnd();
    void onHopFinished(QNetworkReply::NetworkError error, const QString &text);
    void tellEarlyAnswer();
    void followRedirect();
    void refuseRedirect(const QUrl &from, const QUrl &target, const QString &why);
    void overLimit(qint64 bytes, bool announced);
    void redirectBodyTooLong(qint64 bytes, bool announced);
    void endInTime(const char *property, const QUrl &address, const QString &logLine, const QString &text, int ms);
    void end(QNetworkReply::NetworkError error, const QString &text);
    void finishWith(QNetworkReply::NetworkError error, const QString &text);

    QNetworkAccessManager *m_network;
    QByteArray m_verb;
    QByteArray m_body;
    QHttpMultiPart *m_multiPart;
    HttpDoor::Limits m_limits;
    std::unique_ptr<Hop> m_hop;
    bool m_hopIsRedirect = false;
    bool m_hopHasHeaders = false;
    bool m_hopUnderway = false;
    bool m_headersTimeStarted = false;
    bool m_leftFirstOrigin = false;
    bool m_ignoreSslErrors = false;
    // What the hop noted that is not told yet (tellUntold).
    Hop::Notes m_untold;
    // Handlers of the answer's bytes (readyRead, downloadProgress) running now (tellBytes).
    int m_bytesTelling = 0;
    // Bytes of the hop's answer in the buffer, in all, and as readyRead and progress told them.
    qint64 m_told = 0;
    qint64 m_announced = 0;
    int m_hops = 0;
    QSet<QByteArray> m_asked;
    QList<QPair<QPointer<QObject>, std::function<void()>>> m_waitingForUnderway;
    BodyPieces m_buffer;
    QTimer *m_stall;
    QTimer *m_headers;
    QTimer *m_deadline;
    // Runs once the hop's answer came whole before its upload ended.
    QTimer *m_earlyAnswer;
    // Due while the reply tells its handlers: should one run a nested loop, what is still to be
    // told is told inside it (tellUntold).
    QTimer *m_goOn;
};
