#pragma once

#include "updatecheckresult.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// Client of one desk clock's LAN HTTP API (JSON over HTTP). Users create one per task and delete
// it when the task ends; every request ends with requestFinished or networkError.
class ProtocolClient : public QObject
{
    Q_OBJECT
public:
    explicit ProtocolClient(QObject *parent = nullptr);

    // The clock's base address, "http://<ip>:<port>".
    void setDeviceIp(const QString &ip, int port);
    QString baseUrl() const { return m_baseUrl; }
    // Milliseconds a request may take before it is aborted.
    void setRequestTimeout(int ms) { m_timeoutMs = ms; }
    // The clock answers with small JSON objects; a longer body is not an answer of the clock and
    // is aborted before it fills memory.
    static constexpr qint64 kMaxAnswerBytes = qint64(1) << 20;

    // Asks the clock to fetch and install the offered firmware; nothing is sent when the result
    // offers no complete entry.
    void startUpdate(const UpdateCheckResult &result);
    void startUpdate(const UpdateRequest &request);

    // A device answer: its status code (200 is success) and message.
    struct ApiResponse
    {
        int code = 200;
        QString message;
    };
    static ApiResponse parseResponse(const QByteArray &body);

signals:
    void updateStarted(bool success, QString message);
    void requestFinished(QByteArray body, int status);
    void networkError(QString message);

private:
    void post(const QString &path, const QVariantMap &body);
    void onFinished(QNetworkReply *reply, const QString &path);
    // Aborts the reply once its announced or received body exceeds kMaxAnswerBytes.
    static void limitAnswer(QNetworkReply *reply);

    QNetworkAccessManager *m_network = nullptr;
    QString m_baseUrl;
    int m_timeoutMs = 10000;
};
