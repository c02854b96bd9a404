#include "loguploaderthread.h"

#include "datapaths.h"
#include "loguploader.h"
#include "loguploadlog.h"

#include <JlCompress.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

LogUploaderThread::LogUploaderThread(QObject *parent)
    : QThread(parent)
    , m_dataRoot(DataPaths::dataRoot())
    , m_stallTimeoutMs(LogUploader::kStallTimeoutMs)
{
    connect(this, &LogUploaderThread::uploadFinished, this, [](bool success) {
        if (!success)
            qCDebug(lcLogUpload) << "Upload failed";
    });
}

LogUploaderThread::~LogUploaderThread()
{
    quit();
    wait();
}

void LogUploaderThread::startUpload(const QJsonObject &req, const QString &url, int mode)
{
    m_req = req;
    m_url = url;
    m_mode = mode;
}

void LogUploaderThread::setDataRoot(const QString &dataRoot)
{
    m_dataRoot = dataRoot.endsWith(QLatin1Char('/')) ? dataRoot : dataRoot + QLatin1Char('/');
}

void LogUploaderThread::run()
{
    QString path;
    if (m_mode == 0)
        path = getRecentlyLogFile();
    else if (m_mode == 1)
        path = getProfile();
    if (path.isEmpty())
        return;

    // Lives in this worker thread; released when the worker's loop has ended.
    auto uploader = std::make_unique<LogUploader>();
    uploader->setStallTimeout(m_stallTimeoutMs);
    connect(uploader.get(), &LogUploader::uploadFinished, this, [this](bool success) {
        // Runs in the thread that owns this object (the GUI thread).
        emit uploadFinished(success);
        quit();
        wait();
    });
    uploader->uploadLogFile(path, m_req, m_url);
    exec();
}

QString LogUploaderThread::getRecentlyLogFile()
{
    const QString base = m_dataRoot + QStringLiteral("logs/TaveloDeck_")
        + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    const QString source = base + QStringLiteral(".xlog");
    const QString archive = base + QStringLiteral(".zip");
    DeleteFileEx(archive);
    // A missing log file leaves no archive; the upload then reports the failure.
    JlCompress::compressFile(archive, source);
    qCDebug(lcLogUpload) << "Log file name:" << archive;
    return archive;
}

QString LogUploaderThread::getProfile()
{
    const QDate today = QDate::currentDate();
    const QString folder = m_dataRoot + QStringLiteral("Version/ProfileZip/");
    const QString archive = folder
        + QStringLiteral("ProfilesV1_%1_%2_%3.zip")
              .arg(today.year(), 4, 10, QLatin1Char('0'))
              .arg(today.month(), 2, 10, QLatin1Char('0'))
              .arg(today.day(), 2, 10, QLatin1Char('0'));
    DeleteFolder(folder);
    if (!CreateFolder(folder))
        return QString();
    const QString source = m_dataRoot + QLatin1String(DataPaths::kProfilesV1Folder);
    if (QFileInfo(source).isDir())
        JlCompress::compressDir(archive, source, true);
    return archive;
}

void LogUploaderThread::DeleteFileEx(const QString &path)
{
    if (!QFile::exists(path)) {
        qCDebug(lcLogUpload) << "File does not exist:" << path;
        return;
    }
    if (QFile::remove(path))
        qCDebug(lcLogUpload) << "File deletion success:" << path;
    else
        qCDebug(lcLogUpload) << "Failed to delete the file:" << path;
}

void LogUploaderThread::DeleteFolder(const QString &path)
{
    QDir dir(path);
    if (!dir.exists()) {
        qCDebug(lcLogUpload) << "Folder does not exist";
        return;
    }
    if (!dir.removeRecursively())
        qCDebug(lcLogUpload) << "Failed to delete folder";
}

bool LogUploaderThread::CreateFolder(const QString &path)
{
    QDir dir(path);
    if (dir.exists())
        return true;
    if (dir.mkpath(QStringLiteral("."))) {
        qCDebug(lcLogUpload) << "Folder created: " << path;
        return true;
    }
    qCWarning(lcLogUpload) << "Failed to create folder: " << path;
    return false;
}
