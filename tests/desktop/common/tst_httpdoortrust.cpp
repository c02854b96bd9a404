#include "../tavelodeck/ownrun.h"
#include "chainservice.h"
#include "loopbacktls.h"
#include "loopwatch.h"

#include <httpdoor.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <memory>

namespace {

// Copies of one authority that take OpenSSL seconds to read whole (some 0.2 ms each), so that a
// build of the store is long beside the times below.
constexpr int kLargeBundleCopies = 10000;
// Far below the build of a store from the large bundle.
constexpr int kShortStallMs = 400;

std::unique_ptr<QNetworkReply> asked(QNetworkAccessManager *network, const QUrl &url,
                                     const HttpDoor::Limits &limits = HttpDoor::Limits())
{
    return std::unique_ptr<QNetworkReply>(HttpDoor::get(network, QNetworkRequest(url), limits));
}

// Asked, and waited for until it ends.
std::unique_ptr<QNetworkReply> fetched(QNetworkAccessManager *network, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply = asked(network, url);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(30000);
    return reply;
}

QString told(const QNetworkReply *reply)
{
    return QStringLiteral("%1: %2").arg(int(reply->error())).arg(reply->errorString());
}

// The default configuration's authorities without the test's own.
void untrustTestAuthority()
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QList<QSslCertificate> test = QSslCertificate::fromPath(LoopbackTls::instance().authorityFile());
    QList<QSslCertificate> authorities = configuration.caCertificates();
    for (const QSslCertificate &certificate : test)
        authorities.removeAll(certificate);
    configuration.setCaCertificates(authorities);
    QSslConfiguration::setDefaultConfiguration(configuration);
}

// The current function in a run of its own, whose environment has variable set to value: OpenSSL's
// places are read as the process's store is built, once.
bool passesInOwnRunWith(const char *variable, const QByteArray &value)
{
    const bool wasSet = qEnvironmentVariableIsSet(variable);
    const QByteArray before = qgetenv(variable);
    qputenv(variable, value);
    const bool passed = ownrun::passesInOwnRun();
    if (wasSet)
        qputenv(variable, before);
    else
        qunsetenv(variable);
    return passed;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The current function in a run of its own, whose system bundle takes OpenSSL seconds to read.
bool passesInOwnRunWithLargeBundle()
{
    QTemporaryDir folder;
    const QString bundle = folder.filePath(QStringLiteral("large.pem"));
    QFile authority(LoopbackTls::instance().authorityFile());
    if (!folder.isValid() || !authority.open(QIODevice::ReadOnly)
        || !writeFile(bundle, authority.readAll().repeated(kLargeBundleCopies))) {
        qWarning("No large bundle of authorities could be written");
        return false;
    }
    return passesInOwnRunWith("SSL_CERT_FILE", QFile::encodeName(bundle));
}

// Jobs that hold every thread of the global pool until released (or a minute has passed).
class BusyPool
{
public:
    BusyPool()
    {
        QThreadPool *pool = QThreadPool::globalInstance();
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([this] { m_release.tryAcquire(1, 60000); });
    }
    ~BusyPool()
    {
        m_release.release(QThreadPool::globalInstance()->maxThreadCount());
        QThreadPool::globalInstance()->waitForDone();
    }

private:
    QSemaphore m_release;
};

} // namespace

// The store of authorities every https connection of the door shares: it trusts what the system
// trusts and what the default configuration adds, and its build holds no caller, waits behind no
// other work and counts against a request's deadline alone. What is read once per process is
// checked in a run of its own, which builds the store afresh.
class tst_HttpDoorTrust : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trustsTheSystemsHashedFolder();
    void trustsTheSystemsBundle();
    void rebuildsWhenTheDefaultAuthoritiesChange();
    void aBusyGlobalPoolHoldsNoRequest();
    void aLongBuildHoldsNoCaller();
    void aLongBuildCountsAgainstTheDeadlineOnly();

private:
    std::unique_ptr<ChainService> m_tls;
};

void tst_HttpDoorTrust::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    m_tls = std::make_unique<ChainService>(true);
}

// An authority added by hand, as a system often holds one: a file Qt does not read (corp.cer)
// and the link named by the hash of its subject that OpenSSL looks it up by.
void tst_HttpDoorTrust::trustsTheSystemsHashedFolder()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(), folder.filePath(QStringLiteral("corp.cer"))));
    QProcess rehash;
    rehash.setProcessChannelMode(QProcess::MergedChannels);
    rehash.start(QStringLiteral("openssl"), {QStringLiteral("rehash"), folder.path()});
    QVERIFY(rehash.waitForFinished(30000));
    QVERIFY2(rehash.exitCode() == 0, rehash.readAll().constData());
    const QStringList links = QDir(folder.path()).entryList({QStringLiteral("????????.0")}, QDir::Files);
    QCOMPARE(links.size(), 1);
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    QVERIFY(!QSslConfiguration::defaultConfiguration().caCertificates().contains(
        QSslCertificate::fromPath(LoopbackTls::instance().authorityFile()).value(0)));

    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QCOMPARE(reply->readAll().size(), 100);
}

void tst_HttpDoorTrust::trustsTheSystemsBundle()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString bundle = folder.filePath(QStringLiteral("bundle.pem"));
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(), bundle));
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));

    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QCOMPARE(reply->readAll().size(), 100);
}

// Each step asks on a manager of its own, so that none resumes a TLS session an earlier one made
// (a resumed session's chain is not checked again).
void tst_HttpDoorTrust::rebuildsWhenTheDefaultAuthoritiesChange()
{
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    const QUrl url = m_tls->url(QStringLiteral("/content/100"));
    QNetworkAccessManager untrusted;
    QNetworkAccessManager trusted;
    QNetworkAccessManager untrustedAgain;
    untrustTestAuthority();
    std::unique_ptr<QNetworkReply> reply = fetched(&untrusted, url);
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QVERIFY2(reply->errorString().contains(QLatin1String("unable to get local issuer certificate")),
             qPrintable(reply->errorString()));

    LoopbackTls::instance().trustAuthority();
    reply = fetched(&trusted, url);
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));

    untrustTestAuthority();
    reply = fetched(&untrustedAgain, url);
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QSslConfiguration::setDefaultConfiguration(before);
}

// The global pool's threads all taken by others' long work (pictures decoded, imports): the first
// https request of the process is answered meanwhile, its stall untouched.
void tst_HttpDoorTrust::aBusyGlobalPoolHoldsNoRequest()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    LoopbackTls::instance().trustAuthority();
    BusyPool busy;
    QTRY_COMPARE(QThreadPool::globalInstance()->activeThreadCount(), QThreadPool::globalInstance()->maxThreadCount());
    HttpDoor::Limits limits;
    limits.stallMs = 3000;
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, m_tls->url(QStringLiteral("/content/100")), limits);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY2(finished.wait(20000), "the request did not end while the global pool was busy");
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), QThreadPool::globalInstance()->maxThreadCount());
}

// A system bundle that takes seconds to read: the first https request's call returns at once,
// and the caller's loop goes on turning while the store is built.
void tst_HttpDoorTrust::aLongBuildHoldsNoCaller()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(passesInOwnRunWithLargeBundle());
        return;
    }
    constexpr double kMostCallMs = 50;
    constexpr double kMostHeldMs = 100;
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    LoopWatch loop;
    const double beforeCall = LoopWatch::threadCpuMs();
    const std::unique_ptr<QNetworkReply> reply = asked(&network, m_tls->url(QStringLiteral("/content/100")));
    const double callMs = LoopWatch::threadCpuMs() - beforeCall;
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    QVERIFY(finished.wait(60000));
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    qInfo("the call took %.1f ms of the caller's thread; its loop worked %.1f ms at the most without a turn",
          callMs, loop.mostBusyMs());
    QVERIFY2(callMs < kMostCallMs, qPrintable(QString::number(callMs)));
    QVERIFY2(loop.mostBusyMs() < kMostHeldMs, qPrintable(QString::number(loop.mostBusyMs())));
}

// The store's build is no service's silence: a short stall waits it out. The deadline is the
// caller's whole wait, the build's included.
void tst_HttpDoorTrust::aLongBuildCountsAgainstTheDeadlineOnly()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(passesInOwnRunWithLargeBundle());
        return;
    }
    constexpr int kShortDeadlineMs = 400;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("past its deadline")));
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const QUrl url = m_tls->url(QStringLiteral("/content/100"));
    HttpDoor::Limits stalling;
    stalling.stallMs = kShortStallMs;
    HttpDoor::Limits dueSoon;
    dueSoon.stallMs = 0;
    dueSoon.deadlineMs = kShortDeadlineMs;
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply> stalls = asked(&network, url, stalling);
    const std::unique_ptr<QNetworkReply> due = asked(&network, url, dueSoon);
    QSignalSpy stallsEnded(stalls.get(), &QNetworkReply::finished);
    QVERIFY(stallsEnded.wait(60000));
    const qint64 tookMs = clock.elapsed();
    qInfo("the first request took %lld ms, the store's build with it", tookMs);
    QVERIFY2(stalls->error() == QNetworkReply::NoError, qPrintable(told(stalls.get())));
    // Else the build was too quick to show what it counts against.
    QVERIFY2(tookMs > 2 * kShortStallMs, qPrintable(QStringLiteral("the first request took %1 ms").arg(tookMs)));
    QTRY_VERIFY(due->isFinished());
    QVERIFY2(HttpDoor::isPastDeadline(due.get()), qPrintable(told(due.get())));
    QVERIFY(!HttpDoor::isStalled(due.get()));
}

QTEST_GUILESS_MAIN(tst_HttpDoorTrust)
#include "tst_httpdoortrust.moc"
