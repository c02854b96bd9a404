#include "downloadfilehttp.h"

#include "checkeddownload.h"
#include "datapaths.h"
#include "httpdoor.h"
#include "widgetkitlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUuid>

#include <limits>

DownloadFileHttp::DownloadFileHttp(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
}

double DownloadFileHttp::progressRatio(qint64 received, qint64 total)
{
    // No total, or an empty one, gives no ratio: negative, never a division by zero.
    if (total <= 0)
        return -1.0;
    return double(received) / double(total);
}

bool DownloadFileHttp::isDownloading() const
{
    return m_reply || m_checkedDownload;
}

DownloadFileHttp::~DownloadFileHttp()
{
    stop();
    delete m_file;
}

bool DownloadFileHttp::startDownload(const QString &url, const QString &folder)
{
    const QUrl address = QUrl::fromUserInput(url);
    m_refusal = CheckedDownload::Refusal::None;
    // Only web addresses are fetched: a local path or a file: address would hand a file of the
    // machine to the caller as if it came from the service.
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCDebug(lcWidgetKit) << QStringLiteral("Download failed: %1 is invalid").arg(url);
        m_refusal = CheckedDownload::Refusal::InvalidAddress;
        return false;
    }
    QString dir = folder.isEmpty() ? DataPaths::dataRoot() + QStringLiteral("Marketplace/temp/") : folder;
    QDir().mkpath(dir);
    // The address's own file name only, so that nothing in it can reach outside the folder.
    const QString name = QUuid::createUuid().toString(QUuid::Id128) + QLatin1Char('-')
                         + QFileInfo(address.path()).fileName();
    const QString path = QDir(dir).absoluteFilePath(name);
    QFile::remove(path);
    if (m_checked)
        return startChecked(address, path);

    delete m_file;
    m_file = new QFile(path);
    if (!m_file->open(QIODevice::WriteOnly)) {
        qCDebug(lcWidgetKit) << QStringLiteral("Unable to save the file %1: %2.").arg(path, m_file->errorString());
        return false;
    }
    // The address comes from a service's answer (a banner, an icon): any web host, each redirect
    // followed into the same file, and no more than a picture's worth of bytes, whole by the time
    // that bound takes on a slow link.
    const int deadline = int(qMin<qint64>(uncheckedDeadlineMs(), std::numeric_limits<int>::max()));
    m_writeFailed = false;
    m_reply = HttpDoor::get(m_manager, QNetworkRequest(address),
                            HttpDoor::anySite(kMaxUncheckedBytes,
                                              HttpDoor::Times().withStall(m_stallTimeoutMs).withDeadline(deadline)));
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (!m_reply || !m_file)
            return;
        const QByteArray data = m_reply->readAll();
        if (!m_writeFailed && m_file->write(data) != data.size()) {
            // A file with a hole is no download: the transfer ends here as a failure.
            m_writeFailed = true;
            qCDebug(lcWidgetKit) << "Download failed: cannot write" << m_file->fileName() << m_file->errorString();
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        emit currentProgress(received, total, progressRatio(received, total));
    });
    connect(m_reply, &QNetworkReply::finished, this, &DownloadFileHttp::finish);
    return true;
}

qint64 DownloadFileHttp::uncheckedDeadlineMs() const
{
    return m_deadlineMs > 0 ? m_deadlineMs : CheckedDownload::defaultDeadlineMs(kMaxUncheckedBytes);
}

void DownloadFileHttp::setExpectedFile(qint64 size, const QString &md5)
{
    CheckedDownload::Expected expected;
    expected.size = size;
    expected.md5 = md5.trimmed();
    setExpectedFile(expected);
    m_sizeRequired = true;
}

void DownloadFileHttp::setExpectedFile(const CheckedDownload::Expected &expected)
{
    m_checked = true;
    m_sizeRequired = false;
    m_expected = expected;
}

bool DownloadFileHttp::startChecked(const QUrl &address, const QString &path)
{
    if (m_sizeRequired && (m_expected.size < 0 || m_expected.md5.isEmpty())) {
        qCWarning(lcWidgetKit) << "Download refused: no expected size and MD5 for" << address.toDisplayString();
        m_refusal = CheckedDownload::Refusal::ChecksumMissing;
        return false;
    }
    stop();
    m_checkedDownload = new CheckedDownload(m_manager, this);
    m_checkedDownload->setStallTimeout(m_stallTimeoutMs);
    m_checkedDownload->setDeadline(m_deadlineMs);
    connect(m_checkedDownload, &CheckedDownload::progress, this, [this](qint64 received, qint64 total) {
        emit currentProgress(received, total, progressRatio(received, total));
    });
    connect(m_checkedDownload, &CheckedDownload::finished, this,
            [this](bool ok, const QString &file, const QString &error) {
                if (CheckedDownload *done = m_checkedDownload) {
                    m_checkedDownload = nullptr;
                    done->deleteLater();
                }
                if (!ok) {
                    qCDebug(lcWidgetKit) << QStringLiteral("Download failed: %1.[%2]").arg(error, file);
                    emit downloadFinished(QString(), false);
                    return;
                }
                emit downloadFinished(QFileInfo(file).absoluteFilePath(), true);
            });
    if (!m_checkedDownload->start(address, path, m_expected)) {
        qCWarning(lcWidgetKit) << "Download failed:" << m_checkedDownload->errorString();
        m_refusal = m_checkedDownload->refusal();
        delete m_checkedDownload;
        m_checkedDownload = nullptr;
        return false;
    }
    return true;
}

void DownloadFileHttp::finish()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (!reply || !m_file)
        return;
    reply->deleteLater();
    const QString path = QFileInfo(m_file->fileName()).absoluteFilePath();
    const QByteArray rest = reply->isOpen() ? reply->readAll() : QByteArray();
    if (!m_writeFailed && m_file->write(rest) != rest.size())
        m_writeFailed = true;
    if (!m_file->flush())
        m_writeFailed = true;
    m_file->close();
    if (m_file->error() != QFileDevice::NoError)
        m_writeFailed = true;
    if (reply->error() != QNetworkReply::NoError || m_writeFailed) {
        m_file->remove();
        qCDebug(lcWidgetKit) << QStringLiteral("Download failed: %1.[%2]")
                                    .arg(m_writeFailed ? m_file->errorString() : reply->errorString(), path);
        emit downloadFinished(QString(), false);
        return;
    }
    emit downloadFinished(path, true);
}

void DownloadFileHttp::stop()
{
    // Destroying a running checked download discards its staging file.
    delete m_checkedDownload;
    m_checkedDownload = nullptr;
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        // A file cut off part-way is of no use to anyone.
        if (m_file)
            m_file->remove();
    }
}
