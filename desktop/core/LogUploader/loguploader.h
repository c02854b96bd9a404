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
};
