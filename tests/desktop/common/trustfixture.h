#pragma once

// What the tests of the store of trusted authorities share: authorities and bundles made with
// OpenSSL, a run of the current function in a process of its own watched as it quits, the
// store's count as it logs it, and a global pool held busy.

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

inline std::unique_ptr<QNetworkReply> asked(QNetworkAccessManager *network, const QUrl &url,
                                     const HttpDoor::Limits &limits = HttpDoor::Limits())
{
    return std::unique_ptr<QNetworkReply>(HttpDoor::get(network, QNetworkRequest(url), limits));
}

// Asked, and waited for until it ends.
inline std::unique_ptr<QNetworkReply> fetched(QNetworkAccessManager *network, const QUrl &url)
{
    std::unique_ptr<QNetworkReply> reply = asked(network, url);
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(30000);
    return reply;
}

inline QString told(const QNetworkReply *reply)
{
    return QStringLiteral("%1: %2").arg(int(reply->error())).arg(reply->errorString());
}

// The default configuration's authorities without the test's own.
inline void untrustTestAuthority()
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
inline bool passesInOwnRunWith(const char *variable, const QByteArray &value)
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

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A bundle of copies of the test authority in folder; empty when it could not be written.
inline QString writtenBundle(const QTemporaryDir &folder, int copies)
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
inline bool passesInOwnRunWithLargeBundle()
{
    QTemporaryDir folder;
    const QString bundle = writtenBundle(folder, kLargeBundleCopies);
    return !bundle.isEmpty() && passesInOwnRunWith("SSL_CERT_FILE", QFile::encodeName(bundle));
}

// A bundle of as many copies of the test authority as a file of authorities may hold: longer to
// read than a quit may wait.
inline QString writtenLargestBundle(const QTemporaryDir &folder)
{
    const qint64 authority = QFileInfo(LoopbackTls::instance().authorityFile()).size();
    return authority > 0 ? writtenBundle(folder, int((TrustedStore::kMostFileBytes - 4096) / authority)) : QString();
}

// The name OpenSSL looks the test authority up by in a hashed folder: the hash of its subject.
inline QString authorityHash()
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
inline bool useHashedFolder(const QTemporaryDir &folder, int before, Ahead ahead)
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
inline bool writtenAuthorities(const QTemporaryDir &folder, int count)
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

// Names in folder, count of them, each a link whose every open walks a long chain of links to the
// test authority (some 1 ms each): a folder on a slow mount. A name is named(i).
inline bool writtenSlowLinks(const QTemporaryDir &folder, int count, const std::function<QString(int)> &named)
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
        if (!QFile::link(next, folder.filePath(named(i))))
            return false;
    }
    return true;
}

// Hash names in folder after 00000000.0, count of them, each slow to open (writtenSlowLinks).
inline bool writtenSlowNames(const QTemporaryDir &folder, int count)
{
    return writtenSlowLinks(folder, count, [](int i) { return QStringLiteral("%1.0").arg(i + 1, 8, 16, QLatin1Char('0')); });
}

// The current function in a run of its own (as ownrun's), its environment's variable set to
// value if one is given, watched as it runs: its output, and how long it took to end from the
// time its function told it quits ("quits at", on the clock of ChainService::nowMs).
class WatchedRun
{
public:
    explicit WatchedRun(const char *variable = nullptr, const QString &value = QString())
        : WatchedRun(QString(), variable, value)
    {
    }
    // Where Qt reads the system's authorities first (/etc/ssl/certs), the run sees systemFolder,
    // bound there in a mount namespace of its own.
    WatchedRun(const QString &systemFolder, const char *variable, const QString &value)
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
        const QStringList arguments = QStringList{QStringLiteral("-nocrashhandler")} + ownrun::argumentsFor(function);
        if (systemFolder.isEmpty()) {
            m_run.start(QCoreApplication::applicationFilePath(), arguments);
        } else {
            // Root in a user namespace of its own where the test is not root, as the mount asks.
            const QStringList user = ::getuid() == 0
                                         ? QStringList()
                                         : QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user")};
            m_run.start(QStringLiteral("unshare"),
                        user
                            + QStringList{QStringLiteral("--mount"), QStringLiteral("--propagation"),
                                          QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                                          QStringLiteral("mount --bind \"$0\" /etc/ssl/certs && exec \"$@\""),
                                          systemFolder, QCoreApplication::applicationFilePath()}
                            + arguments);
        }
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
    // How the run's process ended, for a check of passed().
    QString ending() const
    {
        return m_run.exitStatus() == QProcess::CrashExit ? QStringLiteral("killed by signal %1").arg(m_run.exitCode())
                                                         : QStringLiteral("exit status %1").arg(m_run.exitCode());
    }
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
inline void tellQuits()
{
    qInfo("the run quits at %lld", ChainService::nowMs());
}

// Checks that a watched run passed, and quit within the bound: leaving the store's thread behind
// only when it was held.
inline void checkQuit(WatchedRun &run, bool held, const std::function<void()> &meanwhile = {})
{
    QVERIFY2(run.ends(90000, meanwhile), "the run did not end");
    QVERIFY2(run.passed(), qPrintable(run.ending()));
    const qint64 quitMs = run.quitMs();
    qInfo("the run quit in %lld ms", quitMs);
    QVERIFY2(quitMs >= 0 && quitMs < kMostQuitMs, qPrintable(QString::number(quitMs)));
    QCOMPARE(run.output().contains(kLeftBehind), held);
}

// Authorities as a large organisation's system folder may hold them: many files, none named by
// hash, which has Qt read them all as its default configuration is first asked for. Copies of the
// test authority, which take as long to read as as many others.
constexpr int kUnhashedAuthorities = 18000;
inline bool writtenUnhashedFolder(const QTemporaryDir &folder)
{
    QFile authority(LoopbackTls::instance().authorityFile());
    if (!folder.isValid() || !authority.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pem = authority.readAll();
    for (int i = 0; i < kUnhashedAuthorities; ++i) {
        if (!writeFile(folder.filePath(QStringLiteral("authority-%1.pem").arg(i)), pem))
            return false;
    }
    return true;
}

// Whether Qt's first folder of the system's authorities is the one made above (the run's own mount).
inline bool seesUnhashedFolder()
{
    return QDir(QStringLiteral("/etc/ssl/certs")).entryList({QStringLiteral("authority-*.pem")}).size()
           == kUnhashedAuthorities;
}

// Whether a thread of this process has that name.
inline bool hasThreadNamed(const QString &name)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(task) + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == name)
            return true;
    }
    return false;
}

// Whether the watcher wrote a line to this run's input.
inline bool toldOnInput()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return ::poll(&input, 1, 0) == 1;
}

// Whether this process has path open.
inline bool isOpenHere(const QString &path)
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
inline char threadState(const QString &name)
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
