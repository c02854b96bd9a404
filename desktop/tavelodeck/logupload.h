#pragma once

#include <QDate>
#include <QJsonObject>
#include <QObject>
#include <QString>

class LogUploaderThread;
class QNetworkRequest;
class TaveloDeck;

// The log upload of the window: the user's logs and the software, deck and system record go to
// the update service, one upload at a time, on a thread of the uploader's own; its outcome is
// shown by the settings views.
class LogUpload : public QObject
{
public:
    explicit LogUpload(TaveloDeck *window);

    // Makes the uploader; the destructor's shutdown ends it.
    void init();
    void shutdown();
    LogUploaderThread *logUploaderThread() const { return m_logUploader; }
    // The record that goes with a log upload: software, deck and system.
    QJsonObject getSwInfo() const;
    static bool IsSaturday();
    QDate readFlagDate() const;
    void writeFlagDate(const QDate &date);
    void setSslCertificate(QNetworkRequest &request);

    void onLogUploader();
    void onUploadFinished(bool success);

private:
    TaveloDeck *m_window = nullptr;
    LogUploaderThread *m_logUploader = nullptr;
    QString m_flagDateFile;
};
