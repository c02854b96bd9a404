#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

// The one result of a download: image bytes in memory, or a complete temporary file that then
// belongs to the receiver, or a failure with its message.
struct DownloaderData
{
    DownloaderData() = default;
    DownloaderData(const QUrl& url, const QString& filePath, const QByteArray& data, bool isImageData, bool success,
                   const QString& errorString)
        : url(url), filePath(filePath), data(data), errorString(errorString), success(success),
          isImageData(isImageData)
    {
    }

    QUrl url;
    QString filePath;
    QByteArray data;
    QString errorString;
    bool success = false;
    bool isImageData = false;
};
Q_DECLARE_METATYPE(DownloaderData)

// Downloads one URL at a time: a direct link into a temporary file or, for an image, into
// memory; a content-view link of the content service is first resolved to its file, and a zip
// resource is unpacked into the image it carries. A download is whole or nothing: a body short of
// its announced length, a body above kMaxMemoryBytes, or any other failure leaves no file behind.
class FileDownloader : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxMemoryBytes = qint64(20) << 20;
    // However slowly its bytes come, a file ends by the time its bound takes on a slow link (some
    // three minutes at 1 Mbit/s, with ten more, as for a checked download), and the resource
    // description the user is waiting on by a minute.
    static constexpr int kFileDeadlineMs = 13 * 60 * 1000;
    static constexpr int kResourceInfoDeadlineMs = 60000;
    struct Deadlines
    {
        int fileMs = kFileDeadlineMs;
        int resourceInfoMs = kResourceInfoDeadlineMs;
    };

    explicit FileDownloader(QObject* parent = nullptr, const QString& downloadDir = QString(),
                            const QString& apiBaseUrl = QString(), int timeoutMs = 30000);
    ~FileDownloader() override;

    QString downloadDir() const { return m_downloadDir; }
    // For a link of other pace than the clock's content (the constants unless set); applies to
    // requests sent afterwards.
    void setDeadlines(const Deadlines& deadlines) { m_deadlines = deadlines; }
    Deadlines deadlines() const { return m_deadlines; }
    int stallMs() const { return m_stallMs; }
    // The module's download folder, where a downloader made without one writes.
    static QString defaultDownloadDir();

public slots:
    void startDownload(const QUrl& url);
    void stop();

signals:
    void downloadFinished(const DownloaderData& data);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    // The same result with the tag of the start it answers (for the controller).
    void taggedFinished(const DownloaderData& data, quint64 tag);

private slots:
    void onReplyReadyRead();
    void onReplyFinished();
    void onReplyProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    friend class FileDownloadController;

    void onResourceApiFinished();
    void fetchResourceInfo(const QString& id);
    void sendFileRequest();
    bool isTaveloContentViewUrl(const QUrl& url, QString& id) const;
    bool isImageType(const QString& contentType) const;
    static bool shouldExtractZipResource(const QUrl& url);
    static bool shouldReturnImageDataResource(const QUrl& url);
    QString generateTempFilePath(const QString& suffix) const;
    QString resolveResourcePath(const QString& path) const;
    void finishWithError(const QString& message);
    void finishWithResult(const DownloaderData& data, bool removeFile);
    void cancelAndCleanup(bool removeFile);
    void cleanup(bool removeFile);
    void resetState();
    void extractAndParseZip(const QString& zipPath, const QUrl& sourceUrl);
    void emitFinished(const DownloaderData& data);

    QNetworkAccessManager* m_manager = nullptr;
    QNetworkReply* m_reply = nullptr;
    QFile m_file;
    QUrl m_url;
    bool m_isImage = false;
    qint64 m_written = 0;
    QElapsedTimer m_progressTimer;
    QString m_downloadDir;
    QString m_apiBaseUrl;
    // How long a transfer may pause before it is ended.
    int m_stallMs = 30000;
    Deadlines m_deadlines;
    QNetworkReply* m_apiReply = nullptr;
    QUrl m_contentUrl;
    bool m_extractZip = false;
    quint64 m_tag = 0;
};

// Owns a FileDownloader on a worker thread of its own; start, stop and results cross to it.
// After stop() returns, nothing of the stopped download arrives any more: a result already on its
// way is dropped and its temporary file deleted.
class FileDownloadController : public QObject
{
    Q_OBJECT
public:
    explicit FileDownloadController(QObject* parent = nullptr);
    ~FileDownloadController() override;

    // For a downloader set up otherwise (folder, base, time-out); before the first start.
    FileDownloadController(FileDownloader* downloader, QObject* parent);

public slots:
    void start(const QUrl& url);
    void stop();

signals:
    void downloadFinished(const DownloaderData& data);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void requestStart(const QUrl& url);

private:
    void onDownloaderFinished(const DownloaderData& data, quint64 generation);

    FileDownloader* m_downloader = nullptr;
    QThread* m_thread = nullptr;
    quint64 m_generation = 0; // GUI side: the download whose result is wanted
};
