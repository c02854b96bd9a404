#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QSaveFile;
class QTimer;

// The one way a file fetched from the network reaches disk before it is used: the body is
// written to a staging file and kept under its final name only when its size and MD5 match what
// the server announced. Without an announced MD5 nothing is downloaded, unless the caller allows
// an https offer without one (see Expected). The address, and each redirect's target before it
// is asked, is https or plain http to a loopback host (ServiceOrigin), whatever MD5 comes with
// it: the MD5 and the address come in one answer, and an MD5 is too weak a digest to rest a plain
// transfer on. Only a caller that checks the content itself may take a plain http address
// elsewhere. A mismatch leaves no file behind and an earlier file of that name untouched. A body
// larger than the caller's cap, a transfer that stalls, or one that outlasts its deadline fails
// as well.
class CheckedDownload : public QObject
{
    Q_OBJECT
public:
    struct Expected
    {
        qint64 size = -1;   // bytes; -1 when the server gave no size (the MD5 still decides)
        QString md5;        // hexadecimal, any case; required unless httpsWithoutMd5 allows none
        // The most bytes the caller accepts, whatever the server announces or sends.
        qint64 maxSize = kDefaultMaxSize;
        // The update services of the accessories and of the application announce no MD5. With
        // this set, such an offer is still fetched when its address (and every redirect) is
        // https: the transfer then rests on the platform's certificate checks and on maxSize,
        // and the caller keeps its own check of the content (an accessory verifies its image).
        // A plain http address without an MD5 is always refused.
        bool httpsWithoutMd5 = false;
        // The caller checks the content itself before it is used (the city package carries a
        // SHA-256): neither an MD5 nor TLS is then required, nor a loopback host for plain http;
        // maxSize still bounds the body.
        bool checkedByCaller = false;
    };

    // Installer packages and firmware images are far smaller.
    static constexpr qint64 kDefaultMaxSize = qint64(512) << 20;
    // Bounds of what the update services offer: an accessory's firmware image is a few hundred
    // KiB, the application's installer some hundred MiB.
    static constexpr qint64 kFirmwareMaxSize = qint64(64) << 20;
    static constexpr qint64 kInstallerMaxSize = qint64(1) << 30;
    // A transfer that does not complete its headers, or receives fewer than kStallMinBytes, within
    // the stall time has stalled: a trickle of a few bytes a second is no progress. The stall time
    // runs once the request is under way (HttpDoor::whenUnderway), not while it waits for a
    // connection of its host; the deadline runs from the start.
    static constexpr int kDefaultStallTimeoutMs = 30000;
    static constexpr qint64 kStallMinBytes = 1024;
    // Whatever its pace, a transfer ends by its deadline: a trickle just above the stall rule
    // would otherwise hold a request for days. The default gives the largest body accepted
    // (the expected size, else the cap) the time it takes on a slow link of 1 Mbit/s, plus ten
    // minutes: a 20 MiB package 12.5 min, the 512 MiB cap 78 min, a 1 GiB installer 2.4 h.
    static constexpr qint64 kDeadlineBaseMs = 10 * 60 * 1000;
    static constexpr qint64 kSlowLinkBytesPerSecond = 128 * 1024;
    static qint64 defaultDeadlineMs(qint64 bytes);

    // Why start() refused, kept as what happened so that a window tells it in its own words;
    // errorString() is the text for the log.
    enum class Refusal {
        None,
        Busy,                    // another download of this object runs
        InvalidAddress,          // not an http(s) address
        AddressRefused,          // the rule of service addresses refused it (errorString says why)
        NoChecksumOverPlainHttp, // no MD5 and a plain http address: nothing would vouch for the body
        ChecksumMissing,         // no MD5, or a malformed one, where one is required
        TooLarge,                // announced larger than the caller accepts
        NotWritable,             // the target's folder or staging file cannot be made
    };

    CheckedDownload(QNetworkAccessManager *network, QObject *parent = nullptr);
    ~CheckedDownload() override;

    // Starts fetching url into targetPath. False (with a log line and no request) when another
    // download runs, the URL is not http(s) or is plain http to a host that is not loopback, or
    // the MD5 is malformed or missing where it is required.
    bool start(const QUrl &url, const QString &targetPath, const Expected &expected);
    bool isRunning() const { return m_reply != nullptr; }
    // Applies to downloads started afterwards.
    void setStallTimeout(int ms) { m_stallTimeoutMs = ms; }
    // The total time a transfer may take; 0 gives defaultDeadlineMs of the body's bound. Applies
    // to downloads started afterwards.
    void setDeadline(qint64 ms) { m_deadlineMs = ms; }
    QString errorString() const { return m_error; }
    // Why the last start() refused; Refusal::None after one that started.
    Refusal refusal() const { return m_refusal; }

    // Parses a "size" value of a JSON reply (number or decimal text); -1 when it is neither.
    static qint64 sizeFromJson(const QVariant &value);

signals:
    // ok: the file is at path, complete and verified; otherwise error tells why.
    void finished(bool ok, const QString &path, const QString &error);
    // Bytes received so far; total is the expected size, else the announced length, else -1.
    void progress(qint64 received, qint64 total);

private:
    void onMetaData();
    void onReadyRead();
    void onFinished();
    void onStalled();
    void onDeadline();
    void watchOnceUnderway();
    // The bound of the body: the caller's cap, lowered by the expected size.
    qint64 sizeLimit() const;
    void fail(const QString &error);
    bool refuse(Refusal refusal, const QString &error);

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QSaveFile *m_file = nullptr;
    QString m_targetPath;
    Expected m_expected;
    QByteArray m_expectedMd5;
    qint64 m_received = 0;
    qint64 m_receivedAtWindow = 0;  // m_received when the current stall window began
    int m_stallTimeoutMs = kDefaultStallTimeoutMs;
    QTimer *m_stallTimer = nullptr;
    qint64 m_deadlineMs = 0;
    qint64 m_runningDeadlineMs = 0;
    QTimer *m_deadlineTimer = nullptr;
    QString m_error;
    Refusal m_refusal = Refusal::None;
    class Hasher;
    Hasher *m_hasher = nullptr;
};
