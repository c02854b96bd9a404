#pragma once

#include <QJsonObject>
#include <QNetworkReply>
#include <QObject>

class QNetworkAccessManager;

// Posts one file and a JSON request object as a multipart form.
class LogUploader : public QObject
{
    Q_OBJECT

public:
    explicit LogUploader(QObject *parent = nullptr);
    ~LogUploader() override;

    // An upload that moves no byte either way for this long fails: a service that takes the
    // connection and never answers would otherwise hold the one upload of the run for good.
    static constexpr int kStallTimeoutMs = 30000;
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }
    // However slowly it moves, the upload (a day's log, some MiB) and its answer end by then.
    static constexpr int kDeadlineMs = 5 * 60 * 1000;
    // Applies to uploads started afterwards.
    void setDeadline(int ms) { m_deadlineMs = ms; }

    // Starts one upload; the result comes as uploadFinished.
    void uploadLogFile(const QString &filePath, const QJsonObject &req, const QString &url);

signals:
    void uploadFinished(bool success);

private slots:
    void handleUploadFinished();
    void handleError(QNetworkReply::NetworkError code);

private:
    void release();

    QNetworkAccessManager *m_networkManager = nullptr;
    QNetworkReply *m_reply = nullptr;
    int m_stallTimeoutMs = kStallTimeoutMs;
    int m_deadlineMs = kDeadlineMs;
};
