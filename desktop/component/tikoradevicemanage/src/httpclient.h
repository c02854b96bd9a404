#pragma once

#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QSslError>
#include <replyfailure.h>
#include <QString>
#include <QVariantMap>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// Asynchronous HTTP under the desk clock's API client: a header map sent with every request, a
// time-out per request, retries of failed GETs with exponential back-off, JSON and form bodies,
// and blocking variants. Every request ends with exactly one finished or one error.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    // The clock answers with small JSON objects; a longer body is not an answer of the clock and
    // is aborted before it fills memory.
    static constexpr qint64 kMaxAnswerBytes = qint64(1) << 20;
    // Error code of the client's own time-out.
    static constexpr int kTimeoutCode = 4;

    explicit HttpClient(QObject *parent = nullptr);
    ~HttpClient() override;

    void setHeader(const QString &name, const QString &value) { m_headers.insert(name, value); }
    QMap<QString, QString> headers() const { return m_headers; }

    // The request's time: a transfer that moves nothing for this long, or is not whole by then,
    // ends with the error "Request timeout"; applies to requests sent afterwards.
    void setTimeout(int ms) { m_timeoutMs = ms; }
    int timeout() const { return m_timeoutMs; }
    // Further attempts of a GET whose connection failed; other methods are never re-sent, since
    // the clock may have acted on the first one.
    void setRetryLimit(int limit) { m_retryLimit = limit; }

    void applyHeaders(QNetworkRequest &request) const;
    QNetworkReply *createRequest(const QString &method, const QString &url, const QByteArray &body);

    void get(const QString &url);
    void postJson(const QString &url, const QVariantMap &data);
    void postForm(const QString &url, const QVariantMap &data);

    QByteArray getSync(const QString &url, int timeoutMs);
    QByteArray postJsonSync(const QString &url, const QVariantMap &data, int timeoutMs);
    QByteArray postFormSync(const QString &url, const QVariantMap &data, int timeoutMs);

    // What ended the last request that ended with error, for a window to tell in its language;
    // error's message stays the client's own text for logs.
    ReplyFailure lastFailure() const { return m_lastFailure; }

    static QByteArray jsonBody(const QVariantMap &data);
    static QByteArray formBody(const QVariantMap &data);

signals:
    void finished(QNetworkReply *reply, QByteArray data, int statusCode);
    void error(QString message, int code);
    void uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void sslErrors(QString errors);

public slots:
    void onReplyFinished(QNetworkReply *reply);

private:
    void setupReply(QNetworkReply *reply);
    void retryRequest(QNetworkReply *reply);
    void handleSslErrors(QNetworkReply *reply, const QList<QSslError> &errors);
    QByteArray sendSync(const QByteArray &method, const QString &url, const QByteArray &body, int timeoutMs);

    QNetworkAccessManager *m_network = nullptr;
    QMap<QString, QString> m_headers;
    int m_timeoutMs = 30000;
    int m_retryLimit = 0;
    QHash<QNetworkReply *, int> m_retryCounts;
    ReplyFailure m_lastFailure;
};
