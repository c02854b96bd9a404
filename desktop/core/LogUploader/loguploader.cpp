#include "loguploader.h"

#include "loguploadlog.h"

#include <httpdoor.h>

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

Q_LOGGING_CATEGORY(lcLogUpload, "tavelo.logupload")

LogUploader::LogUploader(QObject *parent)
    : QObject(parent)
{
}

LogUploader::~LogUploader()
{
    if (m_reply)
        m_reply->deleteLater();
    if (m_networkManager)
        m_networkManager->deleteLater();
}

void LogUploader::uploadLogFile(const QString &filePath, const QJsonObject &req, const QString &url)
{
    const QByteArray reqJson = QJsonDocument(req).toJson(QJsonDocument::Compact);
    qCDebug(lcLogUpload) << "uploadLogFile jsonStr:" << req;
    qCDebug(lcLogUpload) << "uploadLogFile filePath:" << filePath;

    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(this);

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto *file = new QFile(filePath, multiPart);
    if (!file->open(QIODevice::ReadOnly)) {
        delete multiPart;
        emit uploadFinished(false);
        return;
    }

    QHttpPart filePart;
    // Quotes in the name would end the header value early.
    QString fileName = QFileInfo(filePath).fileName();
    fileName.remove(QLatin1Char('"'));
    filePart.setHeader(QNetworkRequest::ContentDispositionHeader,
                       QStringLiteral("form-data; name=\"file\"; filename=\"%1\"").arg(fileName));
    filePart.setBodyDevice(file);
    multiPart->append(filePart);

    QHttpPart reqPart;
    reqPart.setHeader(QNetworkRequest::ContentDispositionHeader, QStringLiteral("form-data; name=\"req\""));
    reqPart.setBody(reqJson);
    multiPart->append(reqPart);

    QNetworkRequest request(QUrl(url, QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArray("multipart/form-data; boundary=") + multiPart->boundary());
    // The answer is never read, yet it is held until the upload ends: an endless one ends the
    // upload at the bound of every web service answer. A redirect that would send the form again
    // (307, 308) is refused; one to a result (301, 302, 303) is fetched with GET.
    const HttpDoor::Times times = HttpDoor::Times().withStall(m_stallTimeoutMs).withDeadline(m_deadlineMs);
    m_reply = HttpDoor::post(m_networkManager, request, multiPart, HttpDoor::serviceAnswer(times));
    connect(m_reply, &QNetworkReply::finished, this, &LogUploader::handleUploadFinished);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &LogUploader::handleError);
}

void LogUploader::handleError(QNetworkReply::NetworkError code)
{
    if (!m_reply)
        return;
    qCDebug(lcLogUpload) << "Upload error:" << code << m_reply->errorString();
    emit uploadFinished(false);
    release();
}

void LogUploader::handleUploadFinished()
{
    if (!m_reply)
        return;
    const bool ok = m_reply->error() == QNetworkReply::NoError;
    emit uploadFinished(ok);
    release();
}

void LogUploader::release()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    if (m_networkManager) {
        m_networkManager->deleteLater();
        m_networkManager = nullptr;
    }
}
