#include "checkeddownload.h"

#include "httpdoor.h"
#include "logredaction.h"
#include "replyheaders.h"
#include "serviceorigin.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimer>
#include <QVariant>

#include <limits>

Q_LOGGING_CATEGORY(lcCheckedDownload, "tavelo.common.download")

namespace {

// An address as a log line or a failure text shows it: a token in its query is masked.
QString shownAddress(const QUrl &url)
{
    return LogRedaction::redact(url.toDisplayString());
}

// A redirect's target refused, with why: the reason of the rule of service addresses, or, where
// the caller checks the content and any site will do, the step from https to plain http that no
// rule takes (or the reason the target is no web address at all).
QString redirectRefusal(const QUrl &target, bool anySite)
{
    QString why = ServiceOrigin::refusal(target);
    if (why.isEmpty() || (anySite && target.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
                          && !target.host().isEmpty()))
        why = QStringLiteral("from https to plain http");
    return QStringLiteral("redirect refused, %1: %2").arg(why, shownAddress(target));
}

} // namespace

class CheckedDownload::Hasher : public QCryptographicHash
{
public:
    Hasher() : QCryptographicHash(QCryptographicHash::Md5) {}
};

CheckedDownload::CheckedDownload(QNetworkAccessManager *network, QObject *parent)
    : QObject(parent), m_network(network), m_stallTimer(new QTimer(this)), m_deadlineTimer(new QTimer(this))
{
    m_stallTimer->setObjectName(QStringLiteral("stallTimer"));
    m_stallTimer->setSingleShot(true);
    connect(m_stallTimer, &QTimer::timeout, this, &CheckedDownload::onStalled);
    m_deadlineTimer->setObjectName(QStringLiteral("deadlineTimer"));
    m_deadlineTimer->setSingleShot(true);
    m_deadlineTimer->setTimerType(Qt::CoarseTimer);
    connect(m_deadlineTimer, &QTimer::timeout, this, &CheckedDownload::onDeadline);
}

qint64 CheckedDownload::defaultDeadlineMs(qint64 bytes)
{
    return kDeadlineBaseMs + qMax<qint64>(bytes, 0) / kSlowLinkBytesPerSecond * 1000;
}

CheckedDownload::~CheckedDownload()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    delete m_file;  // uncommitted: the staging file is discarded
    delete m_hasher;
}

qint64 CheckedDownload::sizeFromJson(const QVariant &value)
{
    bool ok = false;
    const qint64 size = value.toString().trimmed().toLongLong(&ok);
    return ok && size >= 0 ? size : -1;
}

bool CheckedDownload::start(const QUrl &url, const QString &targetPath, const Expected &expected)
{
    if (m_reply) {
        qCWarning(lcCheckedDownload) << "Download already running; refused" << shownAddress(url);
        m_refusal = Refusal::Busy;
        return false;
    }
    m_refusal = Refusal::None;
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCWarning(lcCheckedDownload) << "Download refused, invalid address" << shownAddress(url);
        return refuse(Refusal::InvalidAddress, QStringLiteral("invalid download address"));
    }
    if (!expected.checkedByCaller && !ServiceOrigin::isAcceptable(url)) {
        refuse(Refusal::AddressRefused, ServiceOrigin::refusal(url));
        qCWarning(lcCheckedDownload).noquote() << "Download refused," << m_error + QLatin1Char(':') << shownAddress(url);
        return false;
    }
    static const QRegularExpression md5Form(QStringLiteral("^[0-9a-fA-F]{32}$"));
    const QString md5 = expected.md5.trimmed();
    if (md5.isEmpty() && expected.checkedByCaller) {
        qCInfo(lcCheckedDownload) << "No MD5 for" << shownAddress(url) << "; the caller checks the content, at most"
                                  << expected.maxSize << "bytes";
    } else if (md5.isEmpty() && expected.httpsWithoutMd5) {
        if (scheme != QLatin1String("https")) {
            qCWarning(lcCheckedDownload) << "Download refused, no MD5 and no TLS for" << shownAddress(url);
            return refuse(Refusal::NoChecksumOverPlainHttp, QStringLiteral("no checksum for a plain http address"));
        }
        qCInfo(lcCheckedDownload) << "No MD5 announced for" << shownAddress(url)
                                  << "; fetched over verified TLS, at most" << expected.maxSize << "bytes";
    } else if (!md5Form.match(md5).hasMatch()) {
        qCWarning(lcCheckedDownload) << "Download refused, no valid MD5 for" << shownAddress(url);
        return refuse(Refusal::ChecksumMissing, QStringLiteral("missing or malformed checksum"));
    }
    if (expected.maxSize < 0 || expected.size > expected.maxSize) {
        qCWarning(lcCheckedDownload) << "Download refused," << expected.size << "bytes exceed the cap for"
                                     << shownAddress(url);
        return refuse(Refusal::TooLarge, QStringLiteral("file larger than %1 bytes").arg(expected.maxSize));
    }
    if (!QDir().mkpath(QFileInfo(targetPath).absolutePath())) {
        qCWarning(lcCheckedDownload) << "Cannot create the folder of" << targetPath;
        return refuse(Refusal::NotWritable, QStringLiteral("cannot create the download folder"));
    }
    delete m_file;
    m_file = new QSaveFile(targetPath);
    if (!m_file->open(QIODevice::WriteOnly)) {
        refuse(Refusal::NotWritable, m_file->errorString());
        qCWarning(lcCheckedDownload) << "Cannot write" << targetPath << m_error;
        delete m_file;
        m_file = nullptr;
        return false;
    }
    delete m_hasher;
    m_hasher = new Hasher;
    m_targetPath = targetPath;
    m_expected = expected;
    m_expectedMd5 = md5.toLower().toLatin1();
    m_received = 0;
    m_receivedAtWindow = 0;
    m_error.clear();
    HttpDoor::Limits limits;
    // Without the caller's own check every hop is held to the rule of service addresses, since
    // without an MD5 nothing but TLS vouches for the body. With it, the content's digest decides,
    // and a redirect may lead anywhere but from https to plain http.
    limits.rule = expected.checkedByCaller ? HttpDoor::Rule::AnySite : HttpDoor::Rule::ServiceOrigin;
    limits.maxBytes = sizeLimit();
    // The stall and deadline rules are this class's own: a trickle of a few bytes is no progress,
    // and the deadline follows the body's bound.
    limits.stallMs = 0;
    limits.deadlineMs = 0;
    limits.overLimit = [this](QNetworkReply *, qint64 bytes, bool announced) {
        // More than announced or accepted is already a wrong file: it ends before the disk fills.
        if (announced)
            fail(QStringLiteral("size mismatch: %1 bytes announced, at most %2 accepted").arg(bytes).arg(sizeLimit()));
        else
            fail(QStringLiteral("size mismatch: more than %1 bytes").arg(sizeLimit()));
    };
    m_reply = HttpDoor::get(m_network, QNetworkRequest(url), limits);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &CheckedDownload::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &CheckedDownload::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &CheckedDownload::onFinished);
    // A redirect starts the next transfer's window, once that transfer is under way too.
    connect(m_reply, &QNetworkReply::redirected, this, [this] {
        m_stallTimer->stop();
        watchOnceUnderway();
    });
    watchOnceUnderway();
    m_runningDeadlineMs = m_deadlineMs > 0 ? m_deadlineMs : defaultDeadlineMs(sizeLimit());
    m_deadlineTimer->start(int(qMin<qint64>(m_runningDeadlineMs, std::numeric_limits<int>::max())));
    return true;
}

// A request may wait for a connection of its host while others hold them: that is no stall of
// this transfer, which is watched from when the door has it under way. The deadline, the caller's
// whole wait, runs from the start.
void CheckedDownload::watchOnceUnderway()
{
    QNetworkReply *reply = m_reply;
    HttpDoor::whenUnderway(reply, this, [this, reply] {
        if (m_reply != reply)
            return;
        m_receivedAtWindow = m_received;
        m_stallTimer->start(m_stallTimeoutMs);
    });
}

qint64 CheckedDownload::sizeLimit() const
{
    return m_expected.size >= 0 ? qMin(m_expected.size, m_expected.maxSize) : m_expected.maxSize;
}

void CheckedDownload::onMetaData()
{
    if (!m_reply)
        return;
    // Complete headers are progress. (An announced length past the bound has ended the reply.)
    m_receivedAtWindow = m_received;
    m_stallTimer->start(m_stallTimeoutMs);
}

void CheckedDownload::onStalled()
{
    if (!m_reply)
        return;
    if (m_received - m_receivedAtWindow >= kStallMinBytes) {
        m_receivedAtWindow = m_received;
        m_stallTimer->start(m_stallTimeoutMs);
        return;
    }
    fail(QStringLiteral("transfer stalled: under %1 bytes in %2 ms").arg(kStallMinBytes).arg(m_stallTimeoutMs));
}

void CheckedDownload::onDeadline()
{
    if (!m_reply)
        return;
    fail(QStringLiteral("transfer deadline passed: %1 bytes received in %2 ms").arg(m_received).arg(m_runningDeadlineMs));
}

void CheckedDownload::onReadyRead()
{
    if (!m_reply || !m_file)
        return;
    // The door has ended the reply before it delivers a byte past the bound.
    const QByteArray chunk = m_reply->readAll();
    m_received += chunk.size();
    m_hasher->addData(chunk);
    if (m_file->write(chunk) != chunk.size()) {
        fail(QStringLiteral("write failed: %1").arg(m_file->errorString()));
        return;
    }
    if (!chunk.isEmpty()) {
        qint64 total = m_expected.size;
        if (total < 0)
            total = ReplyHeaders::contentLength(m_reply).value_or(-1);
        emit progress(m_received, total);
    }
}

bool CheckedDownload::refuse(Refusal refusal, const QString &error)
{
    m_refusal = refusal;
    m_error = error;
    return false;
}

void CheckedDownload::fail(const QString &error)
{
    m_error = error;
    m_stallTimer->stop();
    m_deadlineTimer->stop();
    qCWarning(lcCheckedDownload) << "Download of" << m_targetPath << "failed:" << error;
    if (m_file) {
        m_file->cancelWriting();
        delete m_file;
        m_file = nullptr;
    }
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    emit finished(false, QString(), error);
}

void CheckedDownload::onFinished()
{
    if (!m_reply)
        return;
    if (const QUrl refused = HttpDoor::refusedAddress(m_reply); !refused.isEmpty()) {
        fail(redirectRefusal(refused, m_expected.checkedByCaller));
        return;
    }
    if (m_reply->error() != QNetworkReply::NoError) {
        fail(m_reply->errorString());
        return;
    }
    onReadyRead();
    if (!m_reply)
        return;
    if (m_expected.size >= 0 && m_received != m_expected.size) {
        fail(QStringLiteral("size mismatch: %1 bytes instead of %2").arg(m_received).arg(m_expected.size));
        return;
    }
    // The door held every hop to the rule of service addresses already, so no test can reach this
    // with a refused address; it stays as the last look before a package is handed on, so that a
    // fault in the door's hop check alone cannot pass a package from an address the rule refuses.
    if (!m_expected.checkedByCaller && !ServiceOrigin::isAcceptable(m_reply->url())) {
        fail(redirectRefusal(m_reply->url(), false));
        return;
    }
    if (m_expectedMd5.isEmpty() && !m_expected.checkedByCaller
        && m_reply->url().scheme().toLower() != QLatin1String("https")) {
        fail(QStringLiteral("no checksum and the transfer left TLS: %1").arg(shownAddress(m_reply->url())));
        return;
    }
    const QByteArray md5 = m_hasher->result().toHex();
    if (!m_expectedMd5.isEmpty() && md5 != m_expectedMd5) {
        fail(QStringLiteral("MD5 mismatch: %1 instead of %2").arg(QString::fromLatin1(md5), QString::fromLatin1(m_expectedMd5)));
        return;
    }
    m_stallTimer->stop();
    m_deadlineTimer->stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    if (!m_file->commit()) {
        m_error = m_file->errorString();
        delete m_file;
        m_file = nullptr;
        qCWarning(lcCheckedDownload) << "Cannot store" << m_targetPath << m_error;
        emit finished(false, QString(), m_error);
        return;
    }
    delete m_file;
    m_file = nullptr;
    qCInfo(lcCheckedDownload) << (m_expectedMd5.isEmpty() ? "Downloaded over TLS" : "Downloaded and verified")
                              << m_targetPath << m_received << "bytes";
    emit finished(true, m_targetPath, QString());
}
