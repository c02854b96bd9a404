#pragma once

#include <QObject>
#include <QPointer>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// Downloads one address into one file; emits downloadFinished once per started download.
class DownloadFileHttp : public QObject
{
    Q_OBJECT

public:
    explicit DownloadFileHttp(QObject *parent = nullptr);
    ~DownloadFileHttp() override;

    // An empty folder means the data root's "Marketplace/temp/". Returns false, without a
    // signal, when the address is invalid or the file cannot be opened.
    bool startDownload(const QString &url, const QString &folder);
    // Aborts without a signal; the partial file stays on disk.
    void stop();

signals:
    void downloadFinished(const QString &path, bool ok);

private:
    void finish();

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QFile *m_file = nullptr;
};
