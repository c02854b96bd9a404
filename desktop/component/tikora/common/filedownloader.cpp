/*
 * Fetches one link at a time and reports the outcome as a DownloaderData: image bytes in memory,
 * or the path of a temporary file. A content view link takes a detour: the resource service is
 * asked for the file's address first, and a zip found there is unpacked for the image inside its
 * JSON. Endings that are reported first release the replies and reset the state, then emit.
 * FileDownloadController runs the downloader on a worker thread and numbers the starts, so that
 * results of replaced or stopped downloads are dropped.
 */
#include "filedownloader.h"

#include <archiveextractor.h>
#include <httpdoor.h>
#include <replyheaders.h>
#include <tikoracloudsettings.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace {

const QStringList kImageSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                                 QStringLiteral("gif")};

// Only the path counts, and only its last suffix: "/a/photo.PNG?x=1" gives "PNG" and "/b.tar.gz"
// gives "gz". Callers compare without regard to case.
QString pathSuffix(const QUrl& url)
{
    return QFileInfo(url.path(QUrl::FullyDecoded)).suffix();
}

bool isHttp(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A zip resource holds one JSON document and the image inside it as Base64: a few MiB at most.
ArchiveExtractor::Limits zipResourceLimits()
{
    ArchiveExtractor::Limits limits;
    limits.maxEntries = 64;
    limits.maxFileBytes = FileDownloader::kMaxMemoryBytes;
    limits.maxTotalBytes = 2 * FileDownloader::kMaxMemoryBytes;
    return limits;
}

} // namespace

// An empty directory or API address selects the default. The network manager is a child of the
// downloader, so it moves along when the controller moves the downloader to its thread.
FileDownloader::FileDownloader(QObject* parent, const QString& downloadDir, const QString& apiBaseUrl, int timeoutMs)
    : QObject(parent)
    , m_manager(new QNetworkAccessManager(this))
    , m_downloadDir(downloadDir)
    , m_apiBaseUrl(apiBaseUrl.isEmpty() ? TikoraCloud::apiBaseUrl() : apiBaseUrl)
    , m_stallMs(timeoutMs)
{
    // Registered so that the result can travel through queued signals between threads.
    qRegisterMetaType<DownloaderData>("DownloaderData");
    if (m_downloadDir.isEmpty())
        m_downloadDir = defaultDownloadDir();
    QDir().mkpath(m_downloadDir);
}

QString FileDownloader::defaultDownloadDir()
{
    // cleanPath resolves the "..", so the folder lies beside the application's own data folder,
    // not in it.
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                           + QStringLiteral("/../Tavelo/Tikora/download"));
}

FileDownloader::~FileDownloader()
{
    cancelAndCleanup(true);
}

// Callers clean up and reset before this, so a slot that starts the next download right away does
// not have its new state wiped afterwards.
void FileDownloader::emitFinished(const DownloaderData& data)
{
    emit downloadFinished(data);
    emit taggedFinished(data, m_tag);
}

// A download still under way is dropped without a finished signal, and its partial file is
// removed. For a content view link m_url is set only once the resource service has answered; until
// then m_contentUrl is the address that errors report.
void FileDownloader::startDownload(const QUrl& url)
{
    cancelAndCleanup(true);
    resetState();
    QString id;
    if (isTaveloContentViewUrl(url, id)) {
        m_contentUrl = url;
        fetchResourceInfo(id);
        return;
    }
    m_url = url;
    if (!isHttp(url)) {
        finishWithError(QStringLiteral("Unsupported URL: only http and https links are downloaded"));
        return;
    }
    m_progressTimer.start();
    sendFileRequest();
}

void FileDownloader::stop()
{
    cancelAndCleanup(true);
    resetState();
}

void FileDownloader::sendFileRequest()
{
    QNetworkRequest request(m_url);
    m_written = 0;
    // A link the user pasted, or a CDN file whose content is checked here: any http(s) address,
    // never from https to http. An image waits in the reply until the end, and whatever the
    // peer sends, the reply never holds more than the bound.
    HttpDoor::Limits limits = HttpDoor::anySite(
        kMaxMemoryBytes, HttpDoor::Times().withStall(m_stallMs).withDeadline(m_deadlines.fileMs));
    limits.overLimit = [](QNetworkReply*, qint64, bool) {};  // told as this download's own error
    m_reply = HttpDoor::get(m_manager, request, limits);
    connect(m_reply, &QNetworkReply::readyRead, this, &FileDownloader::onReplyReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &FileDownloader::onReplyFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &FileDownloader::onReplyProgress);
}

bool FileDownloader::isTaveloContentViewUrl(const QUrl& url, QString& id) const
{
    const QString domain = TikoraCloud::contentDomain();
    if (domain.isEmpty())
        return false;
    const QRegularExpression pattern(QStringLiteral("https?://[^/]*\\.") + QRegularExpression::escape(domain)
                                     + QStringLiteral("/contentView/([^?#/]+)"));
    const QRegularExpressionMatch match = pattern.match(url.toString());
    if (!match.hasMatch())
        return false;
    id = match.captured(1);
    return true;
}

void FileDownloader::fetchResourceInfo(const QString& id)
{
    // The resource service sits beside the API, not under it.
    QString base = m_apiBaseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    if (base.endsWith(QLatin1String("/api")))
        base.chop(4);
    QNetworkRequest request(QUrl(QStringLiteral("%1/api/resources?id=%2")
                                     .arg(base, QString::fromLatin1(QUrl::toPercentEncoding(id))),
                                 QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The resource service is a service address: a redirect goes only where the address rule
    // allows. The resource description is a small JSON object.
    const HttpDoor::Times times = HttpDoor::Times().withStall(m_stallMs).withDeadline(m_deadlines.resourceInfoMs);
    m_apiReply = HttpDoor::get(m_manager, request, HttpDoor::serviceAnswer(kMaxMemoryBytes, times));
    connect(m_apiReply, &QNetworkReply::finished, this, &FileDownloader::onResourceApiFinished);
}

QString FileDownloader::resolveResourcePath(const QString& path) const
{
    if (path == QLatin1String("/cdn") || path.startsWith(QLatin1String("/cdn/"))) {
        // Only whole "cdn" segments name the CDN; "cdnx" is an ordinary folder.
        QStringList segments = path.split(QLatin1Char('/'));
        // Each "cdn" segment goes, not just the first. "/cdn/img/a.png" splits into "", "cdn",
        // "img", "a.png" and joins to "/img/a.png"; the empty first segment supplies the leading
        // slash.
        segments.removeAll(QStringLiteral("cdn"));
        return TikoraCloud::cdnBaseUrl() + segments.join(QLatin1Char('/'));
    }
    if (path.startsWith(QLatin1Char('/')))
        return TikoraCloud::apiBaseUrl() + path;
    if (path.startsWith(QLatin1String("http")))
        return path;
    return TikoraCloud::apiBaseUrl() + QLatin1Char('/') + path;
}

void FileDownloader::onResourceApiFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // An answer that is no longer the awaited one is only released; it must not change the current
    // download.
    if (reply != m_apiReply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
        return;
    }
    m_apiReply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    // Deletion waits until control is back in the event loop, so the reply can still be read
    // below.
    reply->deleteLater();

    QString reason;
    QString fileUrl;
    if (reply->error() != QNetworkReply::NoError) {
        reason = reply->errorString();
    } else {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
        const QJsonObject root = document.object();
        // This is the service's own code inside the JSON, separate from the HTTP status. A missing
        // code counts as 0 and so as a failure.
        const int code = root.value(QStringLiteral("code")).toInt(0);
        const QJsonObject resources = root.value(QStringLiteral("tResources")).toObject();
        if (parseError.error != QJsonParseError::NoError) {
            reason = parseError.errorString();
        } else if (code != 200) {
            reason = root.value(QStringLiteral("msg")).toString();
            if (reason.isEmpty())
                reason = QStringLiteral("API error code: %1").arg(code);
        } else if (!resources.contains(QStringLiteral("files"))) {
            reason = QStringLiteral("Files field not found in response");
        } else if (resources.value(QStringLiteral("files")).toString().isEmpty()) {
            reason = QStringLiteral("File path is empty");
        } else {
            fileUrl = resolveResourcePath(resources.value(QStringLiteral("files")).toString());
        }
    }
    // Collects all failures: those with a reason from above, and a resolved address that is not
    // http(s), which gets its reason here.
    if (fileUrl.isEmpty() || !isHttp(QUrl(fileUrl, QUrl::TolerantMode))) {
        if (reason.isEmpty())
            reason = QStringLiteral("File URL is not http(s)");
        // Built before resetState, which clears m_contentUrl. The user's link is reported, since
        // there is no usable file address.
        const DownloaderData data(m_contentUrl, QString(), QByteArray(), false, false,
                                  QStringLiteral("Failed to fetch resource info: ") + reason);
        cleanup(true);
        resetState();
        emitFinished(data);
        return;
    }
    m_url = QUrl(fileUrl, QUrl::TolerantMode);
    m_progressTimer.start();
    sendFileRequest();
    // Set only on this route, so a zip linked to directly is delivered as a plain file and not
    // unpacked.
    m_extractZip = shouldExtractZipResource(m_url);
    m_isImage = shouldReturnImageDataResource(m_url);
}

// Either sign is enough: a ".png" address served with a generic content type counts as an image,
// and so does an "image/webp" answer although that suffix is not listed.
bool FileDownloader::isImageType(const QString& contentType) const
{
    return contentType.startsWith(QLatin1String("image/"), Qt::CaseInsensitive)
        || kImageSuffixes.contains(pathSuffix(m_url), Qt::CaseInsensitive);
}

bool FileDownloader::shouldExtractZipResource(const QUrl& url)
{
    return pathSuffix(url).compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0;
}

bool FileDownloader::shouldReturnImageDataResource(const QUrl& url)
{
    return kImageSuffixes.contains(pathSuffix(url), Qt::CaseInsensitive);
}

// The time to the millisecond plus a random number padded to six digits, such as 4217 written as
// "004217", keeps names apart.
QString FileDownloader::generateTempFilePath(const QString& suffix) const
{
    const QString name = QStringLiteral("qt_dl_%1_%2.%3")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss_zzz")))
                             .arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QLatin1Char('0'))
                             .arg(suffix);
    return QDir(m_downloadDir).filePath(name);
}

void FileDownloader::onReplyReadyRead()
{
    // The direct call from onReplyFinished passes this test too, because sender() is still that
    // reply there.
    if (sender() != m_reply || !m_reply)
        return;
    // An empty file name means nothing has been written yet. The choice between memory and file is
    // made before the first byte is stored and does not change once a file exists.
    if (m_file.fileName().isEmpty() && !m_isImage)
        m_isImage = isImageType(ReplyHeaders::contentType(m_reply));
    if (m_isImage)
        return;  // the image stays in the reply until the end, within the bound

    if (!m_file.isOpen()) {
        QString suffix = pathSuffix(m_url);
        if (suffix.isEmpty())
            suffix = QStringLiteral("dat");
        m_file.setFileName(generateTempFilePath(suffix));
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            finishWithError(QStringLiteral("Failed to create temporary file: %1").arg(m_file.fileName()));
            return;
        }
    }
    const QByteArray chunk = m_reply->readAll();
    // A short write, for instance on a full disk, ends the download; finishWithError also removes
    // the partial file.
    if (m_file.write(chunk) != chunk.size()) {
        finishWithError(QStringLiteral("Failed to write temporary file: %1").arg(m_file.fileName()));
        return;
    }
    m_written += chunk.size();
}

void FileDownloader::onReplyFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    if (reply != m_reply) {
        disconnect(reply, nullptr, this, nullptr);
        reply->deleteLater();
        return;
    }
    // Every body here is a picture or a work that carries one, read whole into memory later:
    // the door ends it at the bound.
    const QString error = HttpDoor::isOverLimit(reply)
        ? QStringLiteral("Download exceeds %1 bytes").arg(kMaxMemoryBytes)
        : reply->error() != QNetworkReply::NoError ? reply->errorString() : QString();
    // Bytes may remain that no readyRead has delivered; they must reach the file before its size
    // is checked.
    if (error.isEmpty() && !m_isImage && reply->bytesAvailable() > 0) {
        onReplyReadyRead();
        // The call above may have ended the download with an error, and cleanup then cleared
        // m_reply.
        if (!m_reply)
            return;
    }
    disconnect(reply, nullptr, this, nullptr);
    if (!error.isEmpty()) {
        finishWithError(error);
        return;
    }
    // With an empty body no chunk ever settled the type. Settling it now gives an empty image its
    // own error message.
    if (m_file.fileName().isEmpty() && !m_isImage)
        m_isImage = isImageType(ReplyHeaders::contentType(reply));
    const std::optional<qint64> announced = ReplyHeaders::contentLength(reply);

    if (m_isImage) {
        const QByteArray bytes = reply->readAll();
        if (bytes.isEmpty()) {
            finishWithError(QStringLiteral("Downloaded image is empty"));
            return;
        }
        // The size is checked only if the server announced one; a connection cut short would
        // otherwise pass as a complete image.
        if (announced && *announced != bytes.size()) {
            finishWithError(QStringLiteral("Download incomplete: %1 of %2 bytes").arg(bytes.size()).arg(*announced));
            return;
        }
        const DownloaderData data(m_url, QString(), bytes, true, true, QString());
        cleanup(false);
        resetState();
        emitFinished(data);
        return;
    }

    const QString path = m_file.fileName();
    // A file that was never opened, because the body was empty, also ends here as an error.
    if (!m_file.isOpen() || !m_file.flush()) {
        finishWithError(QStringLiteral("Failed to flush temporary file: %1").arg(path));
        return;
    }
    // Buffered data may fail to reach the disk as late as the close, so the error is checked once
    // more after it.
    m_file.close();
    if (m_file.error() != QFileDevice::NoError) {
        finishWithError(QStringLiteral("Failed to close temporary file: %1").arg(path));
        return;
    }
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.isSymLink() || info.size() <= 0) {
        finishWithError(QStringLiteral("Downloaded file is empty or unavailable: %1").arg(path));
        return;
    }
    if (announced && *announced != info.size()) {
        finishWithError(QStringLiteral("Download incomplete: %1 of %2 bytes").arg(info.size()).arg(*announced));
        return;
    }
    if (m_extractZip) {
        // The link is copied because resetState clears the member. cleanup(false) leaves the zip
        // on disk and forgets its name; from here extractAndParseZip is in charge of deleting it.
        const QUrl source = m_contentUrl;
        cleanup(false);
        extractAndParseZip(path, source);
        return;
    }
    // The file is kept and passes to whoever receives the result.
    finishWithResult(DownloaderData(m_url, path, QByteArray(), false, true, QString()), false);
}

void FileDownloader::onReplyProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (sender() != m_reply)
        return;
    // Progress is told at most once every 100 ms, so the last values before the end may go
    // unreported.
    if (m_progressTimer.isValid() && m_progressTimer.elapsed() >= 100) {
        m_progressTimer.restart();
        emit downloadProgress(bytesReceived, bytesTotal);
    }
}

// Runs to its end in one call. The result starts out as a failure and becomes a success only when
// image bytes have been decoded; it carries the content view link, not the zip's address.
void FileDownloader::extractAndParseZip(const QString& zipPath, const QUrl& sourceUrl)
{
    // A fresh folder for each zip keeps leftovers of another extraction from being taken for this
    // one's files.
    const QString folder = QDir(m_downloadDir).filePath(
        QStringLiteral("extracted_%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    DownloaderData result(sourceUrl, QString(), QByteArray(), false, false, QString());
    auto fail = [&result](const QString& message) { result.errorString = message; };

    const ArchiveExtractor::Result extracted = ArchiveExtractor::extract(zipPath, folder, zipResourceLimits());
    QString jsonPath;
    // The first JSON file in the extractor's order is used; others are ignored.
    for (const QString& file : extracted.files) {
        if (file.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
            jsonPath = QDir(folder).filePath(file);
            break;
        }
    }
    if (!extracted.ok || extracted.files.isEmpty()) {
        fail(QStringLiteral("Failed to extract zip file: ") + zipPath);
    } else if (jsonPath.isEmpty()) {
        fail(QStringLiteral("JSON file not found in zip"));
    } else {
        QFile json(jsonPath);
        if (!json.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("Failed to open JSON file: ") + jsonPath);
        } else {
            QJsonParseError parseError;
            const QJsonDocument document = QJsonDocument::fromJson(json.readAll(), &parseError);
            const QJsonObject root = document.object();
            if (parseError.error != QJsonParseError::NoError) {
                fail(QStringLiteral("Failed to parse JSON: ") + parseError.errorString());
            } else if (!root.contains(QStringLiteral("images"))) {
                fail(QStringLiteral("images field not found in JSON"));
            } else {
                const QJsonArray images = root.value(QStringLiteral("images")).toArray();
                // Only the first entry of the array is read; an empty array leads to the same
                // error as an empty text.
                QString text = images.isEmpty()
                    ? QString()
                    : images.first().toObject().value(QStringLiteral("base64")).toString();
                if (text.isEmpty()) {
                    fail(QStringLiteral("base64 data not found or empty"));
                } else {
                    // Strips a data URL prefix: "data:image/png;base64,AAAA" becomes "AAAA". Plain
                    // Base64 contains no comma and stays as it is.
                    if (text.contains(QLatin1Char(',')) && text.left(10).contains(QLatin1String("data:")))
                        text = text.mid(text.indexOf(QLatin1Char(',')) + 1);
                    // By default fromBase64 skips characters outside its alphabet, so only an
                    // empty outcome counts as a failure.
                    const QByteArray bytes = QByteArray::fromBase64(text.toUtf8());
                    if (bytes.isEmpty())
                        fail(QStringLiteral("Failed to decode base64 image data"));
                    else
                        result = DownloaderData(sourceUrl, QString(), bytes, true, true, QString());
                }
            }
        }
    }
    // The zip and the folder go on success and failure alike, since the image is already in
    // memory.
    QFile::remove(zipPath);
    QDir(folder).removeRecursively();
    cleanup(false);
    resetState();
    emitFinished(result);
}

// The partial file is deleted, so an error result carries no path.
void FileDownloader::finishWithError(const QString& message)
{
    const DownloaderData data(m_url, QString(), QByteArray(), false, false, message);
    cleanup(true);
    resetState();
    emitFinished(data);
}

void FileDownloader::finishWithResult(const DownloaderData& data, bool removeFile)
{
    cleanup(removeFile);
    resetState();
    emitFinished(data);
}

void FileDownloader::cancelAndCleanup(bool removeFile)
{
    for (QNetworkReply* reply : {m_reply, m_apiReply}) {
        if (reply) {
            // abort() emits finished at once; still connected, it would run the finished handlers
            // in the middle of the cancelling.
            disconnect(reply, nullptr, this, nullptr);
            reply->abort();
        }
    }
    cleanup(removeFile);
}

// Releases the replies without aborting them; cancelAndCleanup does that first where a transfer
// may still be running.
void FileDownloader::cleanup(bool removeFile)
{
    QNetworkReply* reply = m_reply;
    QNetworkReply* apiReply = m_apiReply;
    m_reply = nullptr;
    m_apiReply = nullptr;
    for (QNetworkReply* taken : {reply, apiReply}) {
        if (taken) {
            disconnect(taken, nullptr, this, nullptr);
            taken->deleteLater();
        }
    }
    // The file is closed before it is removed and before its name is cleared, as QFile does not
    // allow a new name while it is open. The empty name then tells onReplyReadyRead that no file
    // exists yet.
    if (m_file.isOpen())
        m_file.close();
    if (removeFile && !m_file.fileName().isEmpty())
        QFile::remove(m_file.fileName());
    m_file.setFileName(QString());
}

// Only forgets the replies, so cleanup must have released them and closed the file beforehand.
// m_url and m_tag keep their values.
void FileDownloader::resetState()
{
    m_reply = nullptr;
    m_isImage = false;
    m_file.setFileName(QString());
    m_apiReply = nullptr;
    m_contentUrl = QUrl();
    m_extractZip = false;
    m_written = 0;
    m_progressTimer.invalidate();
}

FileDownloadController::FileDownloadController(QObject* parent)
    : FileDownloadController(new FileDownloader(nullptr, QString(), QString(), 30000), parent)
{
}

// Takes over the downloader. The thread starts only with the first download.
FileDownloadController::FileDownloadController(FileDownloader* downloader, QObject* parent)
    : QObject(parent)
    , m_downloader(downloader)
    , m_thread(new QThread)
{
    // Qt refuses to move an object that has a parent to another thread.
    m_downloader->setParent(nullptr);
    m_downloader->moveToThread(m_thread);
    connect(this, &FileDownloadController::requestStart, m_downloader, &FileDownloader::startDownload);
    connect(m_downloader, &FileDownloader::taggedFinished, this, &FileDownloadController::onDownloaderFinished);
    connect(m_downloader, &FileDownloader::downloadProgress, this, &FileDownloadController::downloadProgress);
    // Deferred deletions are still carried out as the thread ends, so the downloader dies in the
    // thread where its replies live.
    connect(m_thread, &QThread::finished, m_downloader, &QObject::deleteLater);
}

FileDownloadController::~FileDownloadController()
{
    if (!m_thread)
        return;
    // A thread that never ran would never emit finished, and the downloader would not be deleted.
    // It is started just so that it can end properly.
    if (!m_thread->isRunning())
        m_thread->start();
    stop();
    m_thread->quit();
    // A QThread must not be deleted while it is running.
    m_thread->wait();
    delete m_thread;
}

void FileDownloadController::start(const QUrl& url)
{
    if (!m_thread->isRunning())
        m_thread->start();
    // The number comes back with the result. If start 1 finishes before start 2 reaches the
    // worker, its result carries 1 while m_generation is already 2, and it is dropped.
    const quint64 tag = ++m_generation;
    FileDownloader* downloader = m_downloader;
    // Queued before the start itself, so the downloader knows which start it answers.
    QMetaObject::invokeMethod(downloader, [downloader, tag] { downloader->m_tag = tag; }, Qt::QueuedConnection);
    emit requestStart(url);
}

void FileDownloadController::stop()
{
    if (!m_thread || !m_thread->isRunning())
        return;
    // Raised before the worker is told, so a result already queued for this thread is out of date
    // when it arrives.
    ++m_generation;
    // A blocking queued call to one's own thread would deadlock, so the work is done directly
    // here.
    if (QThread::currentThread() == m_downloader->thread()) {
        m_downloader->cancelAndCleanup(true);
        m_downloader->resetState();
        return;
    }
    // Waits for the worker: on return the transfer is aborted and its partial file removed.
    QMetaObject::invokeMethod(m_downloader, &FileDownloader::stop, Qt::BlockingQueuedConnection);
}

void FileDownloadController::onDownloaderFinished(const DownloaderData& data, quint64 generation)
{
    if (generation != m_generation) {
        // Finished before the stop or the next start reached the worker: nobody wants it.
        if (!data.filePath.isEmpty())
            QFile::remove(data.filePath);
        return;
    }
    // From here the receiver is in charge of a file named in the result; the controller no longer
    // deletes it.
    emit downloadFinished(data);
}
