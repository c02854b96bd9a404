#include "../tavelodeck/ownrun.h"
#include "chainservice.h"
#include "heldread.h"
#include "loopbacktls.h"
#include "loopwatch.h"

#include <httpdoor.h>
#include <httpdoor/trustedstore.h>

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

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <functional>
#include <memory>
#include <mutex>

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies of one authority that take OpenSSL seconds to read whole (some 0.2 ms each), so that a
// build of the store is long beside the times below.
constexpr int kLargeBundleCopies = 10000;
// Far below the build of a store from the large bundle.
constexpr int kShortStallMs = 400;
// Authorities made for a large store, and the most its build may take: far more than its
// reading (some 5 s, a file each), and far less than a build of the square of their number
// (12,000 took 31 s; these would take some 90 s).
constexpr int kManyAuthorities = 20000;
constexpr qint64 kMostManyBuildMs = 30000;
// The longest quit of a run, from the end of its function to the end of its process: the
// application waits a short while for the store's thread, then ends without it.
constexpr qint64 kMostQuitMs = 8000;
// What the application logs as it ends without the store's thread.
const QRegularExpression kLeftBehind(QStringLiteral("ends without waiting"));
// What is logged of a file that is no place for authorities.
const QRegularExpression kNoRegularFile(QStringLiteral("is no regular file"));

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

// A bundle of copies of the test authority in folder; empty when it could not be written.
QString writtenBundle(const QTemporaryDir &folder, int copies)
{
    const QString bundle = folder.filePath(QStringLiteral("large.pem"));
    QFile authority(LoopbackTls::instance().authorityFile());
    if (!folder.isValid() || !authority.open(QIODevice::ReadOnly)
        || !writeFile(bundle, authority.readAll().repeated(copies))) {
        qWarning("No large bundle of authorities could be written");
        return QString();
    }
    return bundle;
}

// The current function in a run of its own, whose system bundle takes OpenSSL seconds to read.
bool passesInOwnRunWithLargeBundle()
{
    QTemporaryDir folder;
    const QString bundle = writtenBundle(folder, kLargeBundleCopies);
    return !bundle.isEmpty() && passesInOwnRunWith("SSL_CERT_FILE", QFile::encodeName(bundle));
}

// A bundle of as many copies of the test authority as a file of authorities may hold: longer to
// read than a quit may wait.
QString writtenLargestBundle(const QTemporaryDir &folder)
{
    const qint64 authority = QFileInfo(LoopbackTls::instance().authorityFile()).size();
    return authority > 0 ? writtenBundle(folder, int((TrustedStore::kMostFileBytes - 4096) / authority)) : QString();
}

// The name OpenSSL looks the test authority up by in a hashed folder: the hash of its subject.
QString authorityHash()
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-hash"),
                                              QStringLiteral("-in"), LoopbackTls::instance().authorityFile()});
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return QString();
    return QString::fromLatin1(openssl.readAllStandardOutput().trimmed());
}

// What the names of a hashed folder ahead of the test authority's are.
enum class Ahead {
    Links,       // links to the authority
    Fifos,       // FIFOs that no one writes: a file that never reads, as on a stalled mount
    EndlessDevice,  // links to a device that never ends
};

// A system folder in folder, made the current one, that holds the test authority under its
// hash after `before` other names of that hash, of the kind ahead.
bool useHashedFolder(const QTemporaryDir &folder, int before, Ahead ahead)
{
    const QString hash = authorityHash();
    const QString authority = folder.filePath(QStringLiteral("corp.cer"));
    if (!folder.isValid() || hash.isEmpty() || !QFile::copy(LoopbackTls::instance().authorityFile(), authority))
        return false;
    for (int i = 0; i <= before; ++i) {
        const QString name = folder.filePath(QStringLiteral("%1.%2").arg(hash).arg(i));
        const Ahead kind = i < before ? ahead : Ahead::Links;
        const bool made = kind == Ahead::Fifos ? ::mkfifo(QFile::encodeName(name).constData(), 0600) == 0
                          : kind == Ahead::EndlessDevice ? QFile::link(QStringLiteral("/dev/zero"), name)
                                                         : QFile::link(QStringLiteral("corp.cer"), name);
        if (!made)
            return false;
    }
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    return true;
}

// count authorities, each of a subject of its own, signed by one key (made quickly), each in a
// file of folder named by its hash as a hashed folder holds them; false when they could not be
// made or written.
bool writtenAuthorities(const QTemporaryDir &folder, int count)
{
    EVP_PKEY *key = EVP_EC_gen("P-256");
    if (!key)
        return false;
    bool written = true;
    QHash<QString, int> names;
    for (int i = 0; i < count && written; ++i) {
        X509 *certificate = X509_new();
        X509_NAME *subject = X509_NAME_new();
        const QByteArray common = "Generated Authority " + QByteArray::number(i);
        written = certificate && subject && X509_set_version(certificate, X509_VERSION_3)
                  && ASN1_INTEGER_set(X509_get_serialNumber(certificate), i + 1)
                  && X509_gmtime_adj(X509_getm_notBefore(certificate), -3600)
                  && X509_gmtime_adj(X509_getm_notAfter(certificate), 2 * 86400)
                  && X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_UTF8,
                                                reinterpret_cast<const unsigned char *>(common.constData()),
                                                int(common.size()), -1, 0)
                  && X509_set_subject_name(certificate, subject) && X509_set_issuer_name(certificate, subject)
                  && X509_set_pubkey(certificate, key) && X509_sign(certificate, key, EVP_sha256()) > 0;
        if (written) {
            const QString hash = QStringLiteral("%1").arg(X509_NAME_hash_ex(subject, nullptr, nullptr, nullptr), 8, 16,
                                                          QLatin1Char('0'));
            const QString name = folder.filePath(QStringLiteral("%1.%2").arg(hash).arg(names[hash]++));
            BIO *file = BIO_new_file(QFile::encodeName(name).constData(), "w");
            written = file && PEM_write_bio_X509(file, certificate) == 1;
            BIO_free(file);
        }
        X509_NAME_free(subject);
        X509_free(certificate);
    }
    EVP_PKEY_free(key);
    return written;
}

// Hash names in folder after 00000000.0, count of them, whose every open walks a long chain of links (some
// 1 ms each): a folder on a slow mount.
bool writtenSlowNames(const QTemporaryDir &folder, int count)
{
    if (!QFile::copy(LoopbackTls::instance().authorityFile(), folder.filePath(QStringLiteral("corp.cer"))))
        return false;
    // As many steps as the system follows with the name's own link (40 in one path), each through
    // as long a target as it takes.
    constexpr int kSteps = 38;
    const QString dots = QStringLiteral("./").repeated(1900);
    QString next = QStringLiteral("corp.cer");
    for (int step = kSteps; step >= 0; --step) {
        const QString link = QStringLiteral("step%1").arg(step);
        // Not QFile::link: it would take the target's "./" out.
        if (::symlink(QFile::encodeName(dots + next).constData(), QFile::encodeName(folder.filePath(link)).constData())
            != 0)
            return false;
        next = link;
    }
    for (int i = 0; i < count; ++i) {
        if (!QFile::link(next, folder.filePath(QStringLiteral("%1.0").arg(i + 1, 8, 16, QLatin1Char('0')))))
            return false;
    }
    return true;
}

// The current function in a run of its own (as ownrun's), its environment's variable set to
// value if one is given, watched as it runs: its output, and how long it took to end from the
// time its function told it quits ("quits at", on the clock of ChainService::nowMs).
class WatchedRun
{
public:
    explicit WatchedRun(const char *variable = nullptr, const QString &value = QString())
    {
        const QString function = QString::fromLatin1(QTest::currentTestFunction());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(ownrun::kFunctionVariable), function);
        if (variable)
            environment.insert(QString::fromLatin1(variable), value);
        m_run.setProcessEnvironment(environment);
        m_run.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_run, &QProcess::readyRead, [this] { m_output += QString::fromLocal8Bit(m_run.readAll()); });
        QObject::connect(&m_run, &QProcess::finished, [this] { m_endedMs = ChainService::nowMs(); });
        // A crash as the run ends is the run's own, not a report of Qt Test's.
        m_run.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("-nocrashhandler")} + ownrun::argumentsFor(function));
        m_run.waitForStarted();
    }
    ~WatchedRun()
    {
        if (m_run.state() != QProcess::NotRunning) {
            m_run.kill();
            m_run.waitForFinished();
        }
    }
    qint64 pid() const { return m_run.processId(); }
    // A line to the run's input (see toldOnInput).
    void tell() { m_run.write("\n"); }
    // Waits for the run's end (while meanwhile() is called as the loop turns); false when it did
    // not end within timeoutMs.
    bool ends(int timeoutMs, const std::function<void()> &meanwhile = {})
    {
        const bool ended = QTest::qWaitFor(
            [&] {
                if (meanwhile)
                    meanwhile();
                return m_run.state() == QProcess::NotRunning;
            },
            timeoutMs);
        m_output += QString::fromLocal8Bit(m_run.readAll());
        qInfo().noquote() << "The run of its own:\n   "
                          << m_output.trimmed().replace(QLatin1Char('\n'), QStringLiteral("\n    "));
        return ended;
    }
    bool passed() const { return m_run.exitStatus() == QProcess::NormalExit && m_run.exitCode() == 0; }
    QString output() const { return m_output; }
    // From the end of the run's function to the end of its process; -1 when it did not tell.
    qint64 quitMs() const
    {
        static const QRegularExpression quits(QStringLiteral("quits at (\\d+)"));
        const QRegularExpressionMatch told = quits.match(m_output);
        return told.hasMatch() && m_endedMs >= 0 ? m_endedMs - told.captured(1).toLongLong() : -1;
    }

private:
    QProcess m_run;
    QString m_output;
    qint64 m_endedMs = -1;
};

// In a watched run: tells the watcher that the function is done and the run quits now.
void tellQuits()
{
    qInfo("the run quits at %lld", ChainService::nowMs());
}

// Checks that a watched run passed, and quit within the bound: leaving the store's thread behind
// only when it was held.
void checkQuit(WatchedRun &run, bool held, const std::function<void()> &meanwhile = {})
{
    QVERIFY2(run.ends(90000, meanwhile), "the run did not end");
    QVERIFY(run.passed());
    const qint64 quitMs = run.quitMs();
    qInfo("the run quit in %lld ms", quitMs);
    QVERIFY2(quitMs >= 0 && quitMs < kMostQuitMs, qPrintable(QString::number(quitMs)));
    QCOMPARE(run.output().contains(kLeftBehind), held);
}

// Whether the watcher wrote a line to this run's input.
bool toldOnInput()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) == 1;
}

// Whether this process has path open.
bool isOpenHere(const QString &path)
{
    const QString wanted = QFileInfo(path).canonicalFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        if (QFileInfo(fds.filePath(fd)).canonicalFilePath() == wanted)
            return true;
    }
    return false;
}

// The state of this process's thread of that name, as the system tells it ('t' when traced and
// stopped); 0 when there is none.
char threadState(const QString &name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
        const bool named = open >= 0 && close > open && line.mid(open + 1, close - open - 1) == name.toUtf8();
        if (named && close + 2 < line.size())
            return line.at(close + 2);
    }
    return 0;
}

// How many authorities the store said it holds as it was last built, on whichever thread; -1
// before it said so.
class HeldAuthorities
{
public:
    HeldAuthorities()
    {
        s_held = -1;
        s_previous = qInstallMessageHandler(&HeldAuthorities::take);
    }
    ~HeldAuthorities() { qInstallMessageHandler(s_previous); }
    qint64 count() const { return s_held; }

private:
    static void take(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        static const QRegularExpression held(QStringLiteral("^The store of trusted authorities holds (\\d+) authorities"));
        const QRegularExpressionMatch match = held.match(text);
        if (match.hasMatch())
            s_held = match.captured(1).toLongLong();
        s_previous(type, context, text);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::atomic<qint64> s_held{-1};
};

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
    void aBundleThatNeverReadsHoldsNoQuit();
    void aHashLinkThatNeverReadsHoldsNoCaller();
    void aHashLinkToADeviceWithoutEndIsPassedOver();
    void manyAuthoritiesUnderOneHashHoldNoCaller();
    void manyAuthoritiesBuildSoon();
    void aFilePastTheBoundIsPassedOver();
    void filesPastTheBoundForAllArePassedOver();
    void anAuthorityListedOftenIsHeldOnce();
    void aQuitStopsALongBuild();
    void aQuitStopsAHashedFolder();
    void aReadThatNeverEndsHoldsNoQuit();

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

// A bundle that never reads (a FIFO no one writes, as a stalled mount would be) is left out with
// a line in the log: the store is built of the rest, and the application quits at once.
void tst_HttpDoorTrust::aBundleThatNeverReadsHoldsNoQuit()
{
    if (!ownrun::isOwnRun()) {
        WatchedRun run;
        checkQuit(run, false);
        return;
    }
    QTemporaryDir folder;
    const QString bundle = folder.filePath(QStringLiteral("stalled.pem"));
    QVERIFY(folder.isValid() && ::mkfifo(QFile::encodeName(bundle).constData(), 0600) == 0);
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));
    QTest::ignoreMessage(QtWarningMsg, kNoRegularFile);
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    tellQuits();
}

// A link of the hashed folder that never reads holds no handshake on the caller's thread: it is
// left out, and the authority is trusted by its next link.
void tst_HttpDoorTrust::aHashLinkThatNeverReadsHoldsNoCaller()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY2(useHashedFolder(folder, 1, Ahead::Fifos), "no hashed folder could be made");
    QTest::ignoreMessage(QtWarningMsg, kNoRegularFile);
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
}

// A link of the hashed folder to a device that never ends (nothing in it is a certificate, and
// no read of it ends the file) is passed over with a line in the log: the store is built, and the
// authority trusted by its next link.
void tst_HttpDoorTrust::aHashLinkToADeviceWithoutEndIsPassedOver()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY2(useHashedFolder(folder, 1, Ahead::EndlessDevice), "no hashed folder could be made");
    QTest::ignoreMessage(QtWarningMsg, kNoRegularFile);
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished(), "the store was never built");
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
}

// Thousands of names under the hash of the authority a chain is checked against: the first
// handshake reads none of them on the caller's thread.
void tst_HttpDoorTrust::manyAuthoritiesUnderOneHashHoldNoCaller()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY2(useHashedFolder(folder, 1999, Ahead::Links), "no hashed folder could be made");
    constexpr double kMostHeldMs = 100;
    QNetworkAccessManager network;
    LoopWatch loop;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    qInfo("the caller's loop worked %.1f ms at the most without a turn", loop.mostBusyMs());
    QVERIFY2(loop.mostBusyMs() < kMostHeldMs, qPrintable(QString::number(loop.mostBusyMs())));
}

// A hashed folder of many authorities, as a large organisation's may hold: the store is built
// soon, and a chain is checked against the one of them that issued it.
void tst_HttpDoorTrust::manyAuthoritiesBuildSoon()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(240000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QElapsedTimer making;
    making.start();
    QVERIFY2(writtenAuthorities(folder, kManyAuthorities), "the authorities could not be made");
    // Among them, under its own hash, the test authority.
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(),
                        folder.filePath(authorityHash() + QStringLiteral(".9"))));
    qInfo("%d authorities made in %lld ms", kManyAuthorities, making.elapsed());
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));

    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply> reply = asked(&network, m_tls->url(QStringLiteral("/content/100")));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    const bool ended = reply->isFinished() || finished.wait(int(kMostManyBuildMs + kMostManyBuildMs / 2));
    const qint64 tookMs = clock.elapsed();
    qInfo("the first request, the store's build with it, took %lld ms", tookMs);
    QVERIFY2(ended, qPrintable(QStringLiteral("the first request did not end in %1 ms").arg(tookMs)));
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QVERIFY2(tookMs < kMostManyBuildMs, qPrintable(QStringLiteral("the first request took %1 ms").arg(tookMs)));
}

// A hash-named file far past the size of any bundle (sparse: nothing of it is on disk) is passed
// over with a line that names it and its size, and the store is built of the rest: the authority
// at its start is not trusted.
void tst_HttpDoorTrust::aFilePastTheBoundIsPassedOver()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    constexpr qint64 kHugeBytes = qint64(512) << 20;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString hash = authorityHash();
    QVERIFY(!hash.isEmpty());
    const QString huge = folder.filePath(hash + QStringLiteral(".0"));
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(), huge));
    QVERIFY(QFile::resize(huge, kHugeBytes));
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("The authorities of .*%1 are not read: its %2 bytes are past")
                                                .arg(QRegularExpression::escape(hash + QStringLiteral(".0")))
                                                .arg(kHugeBytes)));
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished(), "the store was never built");
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QVERIFY2(reply->errorString().contains(QLatin1String("unable to get local issuer certificate")),
             qPrintable(reply->errorString()));
}

// Hash-named files each nearly as large as one may be, more of them than all files together may
// be: those that would take what is read past the bound are passed over, named in one line, and
// the authority at the start of the last is not trusted.
void tst_HttpDoorTrust::filesPastTheBoundForAllArePassedOver()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(120000));
        return;
    }
    // Two of them fit; sparse, they take nothing on disk.
    constexpr int kLargeFiles = 10;
    constexpr qint64 kLargeBytes = TrustedStore::kMostFileBytes - (qint64(64) << 10);
    static_assert(2 * kLargeBytes < TrustedStore::kMostTotalBytes && 3 * kLargeBytes > TrustedStore::kMostTotalBytes);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile authority(LoopbackTls::instance().authorityFile());
    QVERIFY(authority.open(QIODevice::ReadOnly));
    const QByteArray pem = authority.readAll();
    for (int i = 0; i < kLargeFiles; ++i) {
        QFile large(folder.filePath(QStringLiteral("%1.0").arg(i, 8, 10, QLatin1Char('0'))));
        QVERIFY(large.open(QIODevice::WriteOnly) && (i < kLargeFiles - 1 || large.write(pem) == pem.size())
                && large.resize(kLargeBytes));
    }
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    qputenv("SSL_CERT_FILE", QFile::encodeName(folder.filePath(QStringLiteral("no-bundle.pem"))));
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^The authorities of 8 files are not read: with them the files read would be "
                                          "past the bound of %1 bytes for all together: .*00000002\\.0, .*00000006\\.0 "
                                          "and 3 more$")
                               .arg(TrustedStore::kMostTotalBytes)));
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished(), "the store was never built");
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QVERIFY2(reply->errorString().contains(QLatin1String("unable to get local issuer certificate")),
             qPrintable(reply->errorString()));
}

// A bundle that lists one authority many times (bundles joined by hand do) adds it to the store
// once: the store holds no more than the distinct authorities it was given.
void tst_HttpDoorTrust::anAuthorityListedOftenIsHeldOnce()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    constexpr int kCopies = 2000;
    QTemporaryDir folder;
    const QString bundle = writtenBundle(folder, kCopies);
    QVERIFY(!bundle.isEmpty());
    QTemporaryDir noFolder;
    QVERIFY(noFolder.isValid());
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));
    qputenv("SSL_CERT_DIR", QFile::encodeName(noFolder.path()));
    const HeldAuthorities held;
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    // What Qt reads of the system, the default configuration and the bundle's one, each at most once.
    const qint64 most = QSslConfiguration::systemCaCertificates().size()
                        + QSslConfiguration::defaultConfiguration().caCertificates().size() + 1;
    qInfo("the store holds %lld authorities, of at most %lld distinct ones", held.count(), most);
    QVERIFY2(held.count() > 0 && held.count() <= most, qPrintable(QString::number(held.count())));
}

// The application quits in the middle of a build that would take long yet: the build stops, and
// the quit waits for its end, not for the whole bundle. A build left to run on into the process's
// end would use what Qt and OpenSSL free there, and crash it.
void tst_HttpDoorTrust::aQuitStopsALongBuild()
{
    if (!ownrun::isOwnRun()) {
        WatchedRun run;
        checkQuit(run, false);
        return;
    }
    // Written here: the openssl tool that made the test's certificates would have read it too.
    QTemporaryDir folder;
    const QString bundle = writtenLargestBundle(folder);
    QVERIFY(!bundle.isEmpty());
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, m_tls->url(QStringLiteral("/content/100")));
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(bundle), 30000);
    QVERIFY(!reply->isFinished());
    tellQuits();
}

// The application quits as the store's build reads the first name of a hashed folder: the build
// goes through none of the names after it, however slow each one is to open (the folder's files on
// a slow mount).
void tst_HttpDoorTrust::aQuitStopsAHashedFolder()
{
    // Made here: it outlives the run's function, and the build may still go through it as the run
    // ends.
    if (!ownrun::isOwnRun()) {
        // Some 3 s of opening, far past what the quit waits.
        constexpr int kSlowNames = 3000;
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString bundle = writtenBundle(folder, kLargeBundleCopies);
        QVERIFY(!bundle.isEmpty());
        QVERIFY(QFile::rename(bundle, folder.filePath(QStringLiteral("00000000.0"))));
        QVERIFY2(writtenSlowNames(folder, kSlowNames), "the slow names could not be made");
        WatchedRun run("SSL_CERT_DIR", folder.path());
        checkQuit(run, false);
        return;
    }
    const QString first = QDir(QFile::decodeName(qgetenv("SSL_CERT_DIR"))).filePath(QStringLiteral("00000000.0"));
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, m_tls->url(QStringLiteral("/content/100")));
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(first), 30000);
    QVERIFY(!reply->isFinished());
    tellQuits();
}

// The store's thread held in a read of the bundle that never returns: the application waits for
// it a short while, says so, and ends without it.
void tst_HttpDoorTrust::aReadThatNeverEndsHoldsNoQuit()
{
    if (!ownrun::isOwnRun()) {
        QTemporaryDir folder;
        const QString bundle = writtenBundle(folder, kLargeBundleCopies);
        QVERIFY(!bundle.isEmpty());
        WatchedRun run("SSL_CERT_FILE", bundle);
        HeldRead read(run.pid(), QStringLiteral("door store"), bundle);
        if (!read.hold(30000)) {
            if (!read.permitted())
                QSKIP(qPrintable(read.errorString()));
            QFAIL(qPrintable(read.errorString()));
        }
        run.tell();
        checkQuit(run, true, [&] { read.reaped(); });
        return;
    }
    LoopbackTls::instance().trustAuthority();
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, m_tls->url(QStringLiteral("/content/100")));
    // Told once the watcher holds the store's thread.
    QTRY_VERIFY_WITH_TIMEOUT(toldOnInput(), 60000);
    QCOMPARE(threadState(QStringLiteral("door store")), 't');
    QVERIFY(!reply->isFinished());
    tellQuits();
}

QTEST_GUILESS_MAIN(tst_HttpDoorTrust)
#include "tst_httpdoortrust.moc"
