#pragma once

#include <checkeddownload.h>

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
    // The most bytes an unchecked download takes: its files are pictures (banners, icons).
    static constexpr qint64 kMaxUncheckedBytes = qint64(16) << 20;

    explicit DownloadFileHttp(QObject *parent = nullptr);
    ~DownloadFileHttp() override;

    // Makes the following downloads checked: the file is kept only when its size and MD5 equal
    // these, otherwise nothing is left on disk and downloadFinished reports a failure. A negative
    // size or an empty MD5 makes startDownload refuse, as a package that cannot be checked must
    // not be used.
    void setExpectedFile(qint64 size, const QString &md5);
    // The same with the checked download's own terms: the size may be unknown (-1), and an https
    // offer may come without an MD5 where expected allows it.
    void setExpectedFile(const CheckedDownload::Expected &expected);

    // Only http and https addresses are fetched. An empty folder means the data root's "Marketplace/temp/". Returns false, without a
    // signal, when the address is invalid, the file cannot be opened or a checked download lacks
    // its expected values.
    bool startDownload(const QString &url, const QString &folder);
    // Why the last startDownload returned false, for the window to tell; Refusal::None after one
    // that started, and when an unchecked download's file could not be opened.
    CheckedDownload::Refusal lastRefusal() const { return m_refusal; }
    // Aborts a running download without a signal and removes its partial file. A finished
    // download's file stays.
    void stop();
    bool isDownloading() const;
    // How long a transfer may go without progress before it fails (CheckedDownload's rule for
    // checked downloads, no data at all for the others); applies to downloads started afterwards.
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }
    // The total time a transfer may take, whatever its pace (CheckedDownload's deadline); 0 gives
    // CheckedDownload's default for the body's bound: for an unchecked download the time its own
    // bound takes on a slow link (uncheckedDeadlineMs). Applies to downloads started afterwards.
    void setDeadline(qint64 ms) { m_deadlineMs = ms; }
    // The deadline an unchecked download started now gets.
    qint64 uncheckedDeadlineMs() const;
    // received / total; -1 while the total is unknown or zero.
    static double progressRatio(qint64 received, qint64 total);

signals:
    // ratio = received / total; -1 while the total is unknown.
    void currentProgress(qint64 received, qint64 total, double ratio);
    void downloadFinished(const QString &path, bool ok);

private:
    void finish();
    bool startChecked(const QUrl &address, const QString &path);

    QNetworkAccessManager *m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QFile *m_file = nullptr;
    bool m_checked = false;
    bool m_writeFailed = false;
    bool m_sizeRequired = false;
    int m_stallTimeoutMs = CheckedDownload::kDefaultStallTimeoutMs;
    qint64 m_deadlineMs = 0;
    CheckedDownload::Expected m_expected;
    CheckedDownload *m_checkedDownload = nullptr;
    CheckedDownload::Refusal m_refusal = CheckedDownload::Refusal::None;
};
