#include "trustedstore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QSslConfiguration>
#include <QRegularExpression>
#include <QThread>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

namespace {

// How long the application's end waits for a build to stop. A read the system does not return
// from (a stalled mount) holds the build where it cannot stop: it is left to the process's end.
constexpr int kEndWaitMs = 2000;

struct Waiter
{
    QObject *context;
    std::function<void()> then;
};

struct Shared
{
    std::mutex mutex;
    bool building = false;
    bool systemRead = false;
    QList<QSslCertificate> system;
    QList<QSslCertificate> wanted;      // what the last ask found in the default configuration
    QList<QSslCertificate> configured;  // what the store was built from
    X509_STORE *store = nullptr;
    std::vector<Waiter> waiters;
    // The build's own thread, running or done; waited for when the application ends.
    QThread *builder = nullptr;
    bool waitedForAtEnd = false;
    // Set as the application ends: a build stops at its next step.
    std::atomic<bool> ending{false};
};

Shared &shared()
{
    // Never destroyed: a connection on some thread may hold the store up to the process's end.
    static Shared *instance = new Shared;
    return *instance;
}

bool ending()
{
    return shared().ending.load(std::memory_order_relaxed);
}

// A store being built: its authorities go onto its stack of objects as they come, each once, and
// the stack is sorted once at the end. X509_STORE_add_cert looks each one up in the stack first,
// and a stack pushed onto since its last lookup is sorted again for it: thousands of authorities
// took it a time of the square of their number (12,000 some 30 s), every https request waiting.
class Building
{
public:
    Building() : m_store(X509_STORE_new()) {}
    ~Building()
    {
        if (m_store)
            X509_STORE_free(m_store);
    }
    bool isValid() const { return m_store != nullptr; }
    // A second copy of one authority (its DER's digest) is passed over.
    void add(X509 *certificate)
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        if (!X509_digest(certificate, EVP_sha256(), digest, &length))
            return;
        if (!m_seen.emplace(reinterpret_cast<const char *>(digest), length).second)
            return;
        X509_OBJECT *object = X509_OBJECT_new();
        if (!object)
            return;
        if (!X509_OBJECT_set1_X509(object, certificate)
            || !sk_X509_OBJECT_push(X509_STORE_get0_objects(m_store), object))
            X509_OBJECT_free(object);
    }
    // The store, its stack sorted by subject as its lookups want it: once, here, before any
    // connection holds it; no lookup then sorts it again, as nothing is added after.
    X509_STORE *take()
    {
        sk_X509_OBJECT_sort(X509_STORE_get0_objects(m_store));
        return std::exchange(m_store, nullptr);
    }
    X509_STORE *store() const { return m_store; }
    // Whether a file of so many bytes may be read, within what all files read may take together;
    // else it is noted as passed over.
    bool mayRead(const QString &name, qint64 bytes)
    {
        if (m_readBytes + bytes > TrustedStore::kMostTotalBytes) {
            m_passedOver << name;
            return false;
        }
        m_readBytes += bytes;
        return true;
    }
    const QStringList &passedOver() const { return m_passedOver; }

private:
    X509_STORE *m_store;
    std::unordered_set<std::string> m_seen;
    qint64 m_readBytes = 0;
    QStringList m_passedOver;
};

// Adds the certificates of a PEM file (its CRLs are of no use: no chain is checked against
// one). The file is opened without waiting, and read only when it is a regular file of a
// sound size: opening a FIFO waits for a writer, a device may never end, and a file that never
// reads would hold the build for good; a file far larger than any bundle of authorities would
// hold the build for long and take its size in memory. Between two certificates the build may stop.
void addFile(Building &building, const QByteArray &path, bool missingIsNews)
{
    const QString name = QString::fromLocal8Bit(path);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error != ENOENT || missingIsNews)
            qCDebug(lcHttpDoor).noquote()
                << QStringLiteral("No authorities read from %1: %2").arg(name, qt_error_string(error));
        return;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        qCWarning(lcHttpDoor).noquote() << "The authorities of" << name << "are not read: it is no regular file";
        ::close(fd);
        return;
    }
    if (status.st_size > TrustedStore::kMostFileBytes) {
        qCWarning(lcHttpDoor).noquote()
            << QStringLiteral("The authorities of %1 are not read: its %2 bytes are past the bound of %3")
                   .arg(name)
                   .arg(qint64(status.st_size))
                   .arg(TrustedStore::kMostFileBytes);
        ::close(fd);
        return;
    }
    if (!building.mayRead(name, qint64(status.st_size))) {
        ::close(fd);
        return;
    }
    BIO *file = BIO_new_fd(fd, BIO_CLOSE);
    BIO *buffered = file ? BIO_push(BIO_new(BIO_f_buffer()), file) : nullptr;
    if (!buffered) {
        if (file)
            BIO_free(file);
        else
            ::close(fd);
        return;
    }
    // A block of another kind is passed over; the first one that is no certificate ends the file.
    while (!ending()) {
        X509 *certificate = PEM_read_bio_X509_AUX(buffered, nullptr, nullptr, nullptr);
        if (!certificate)
            break;
        building.add(certificate);
        X509_free(certificate);
    }
    BIO_free_all(buffered);
    // The end of the file leaves its error behind on this thread.
    ERR_clear_error();
}

// The names OpenSSL looks an authority up by in its folder: the hash of its subject, and a number.
bool isHashName(const QString &name)
{
    static const QRegularExpression hashed(QStringLiteral("^[0-9a-f]{8}\\.[0-9]+$"));
    return hashed.match(name).hasMatch();
}

// The names of a folder that OpenSSL looks authorities up by, in their order. Read off the folder
// alone, nothing of each entry is looked up: on a slow mount a name's lookup takes as long as its
// open, and each is opened once as it is read (which tells of one that is no regular file).
QStringList hashNamesIn(const QByteArray &folder)
{
    QStringList names;
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (isHashName(name))
            names << name;
    }
    ::closedir(dir);
    names.sort();
    return names;
}

// Where OpenSSL finds the system's authorities: the variable when it is set (as OpenSSL reads
// it), else the place it was built with.
QByteArray opensslDefault(const char *variable, const char *builtIn)
{
    return qEnvironmentVariableIsSet(variable) ? qgetenv(variable) : QByteArray(builtIn);
}

// What OpenSSL's own tools trust: its bundle, and its folders' files named by hash, where a
// chain's check would look an authority up. They are read here, whole, on the store's thread:
// a lookup as a chain is checked would read them in the handshake on the caller's thread, where
// a file that never reads holds it for good and thousands of one hash still it for a second.
// A file added to the folder later is trusted once the store is built again.
void addOpensslDefaults(Building &building)
{
    const QByteArray bundle = opensslDefault(X509_get_default_cert_file_env(), X509_get_default_cert_file());
    if (!bundle.isEmpty())
        addFile(building, bundle, true);
    // A list of folders, as OpenSSL's variable may name.
    const QByteArray folders = opensslDefault(X509_get_default_cert_dir_env(), X509_get_default_cert_dir());
    for (const QByteArray &folder : folders.split(':')) {
        if (folder.isEmpty())
            continue;
        const QDir dir(QFile::decodeName(folder));
        const QStringList names = hashNamesIn(folder);
        for (const QString &name : names) {
            if (ending())
                return;
            addFile(building, QFile::encodeName(dir.filePath(name)), false);
        }
    }
    const QStringList &passedOver = building.passedOver();
    if (passedOver.isEmpty())
        return;
    // Named in one line, however many: the first few, and how many more.
    constexpr qsizetype kNamed = 5;
    QString names = passedOver.mid(0, kNamed).join(QStringLiteral(", "));
    if (passedOver.size() > kNamed)
        names += QStringLiteral(" and %1 more").arg(passedOver.size() - kNamed);
    qCWarning(lcHttpDoor).noquote()
        << QStringLiteral("The authorities of %1 files are not read: with them the files read would be past the bound "
                          "of %2 bytes for all together: %3")
               .arg(passedOver.size())
               .arg(TrustedStore::kMostTotalBytes)
               .arg(names);
}

X509_STORE *buildStore(const QList<QSslCertificate> &system, const QList<QSslCertificate> &configured)
{
    QElapsedTimer clock;
    clock.start();
    Building building;
    if (!building.isValid())
        return nullptr;
    // The same choices curl makes for a store of its own: an authority of the store ends a chain
    // first, and an intermediate one in it is trusted as an anchor.
    X509_STORE_set_flags(building.store(), X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    addOpensslDefaults(building);
    for (const QList<QSslCertificate> *list : {&system, &configured}) {
        for (const QSslCertificate &certificate : *list) {
            const QByteArray der = certificate.toDer();
            const unsigned char *at = reinterpret_cast<const unsigned char *>(der.constData());
            X509 *x509 = d2i_X509(nullptr, &at, long(der.size()));
            if (!x509)
                continue;
            building.add(x509);
            X509_free(x509);
        }
    }
    X509_STORE *store = building.take();
    // A build stopped as the application ends is no store to tell of.
    if (store && !ending())
        qCInfo(lcHttpDoor).noquote()
            << QStringLiteral("The store of trusted authorities holds %1 authorities, built in %2 ms")
                   .arg(sk_X509_OBJECT_num(X509_STORE_get0_objects(store)))
                   .arg(clock.elapsed());
    return store;
}

// On the builder's thread: builds until the store holds what was last asked for.
void build()
{
    Shared &s = shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        if (!s.systemRead) {
            lock.unlock();
            QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
            lock.lock();
            s.system = std::move(system);
            s.systemRead = true;
        }
        const QList<QSslCertificate> wanted = s.wanted;
        lock.unlock();
        X509_STORE *built = ending() ? nullptr : buildStore(s.system, wanted);
        lock.lock();
        if (ending()) {
            // The application ends: no one is to be told, and a store read in part is no store.
            if (built)
                X509_STORE_free(built);
            s.building = false;
            return;
        }
        if (!built) {
            qCWarning(lcHttpDoor) << "No store of trusted authorities could be made";
        } else {
            if (s.store)
                X509_STORE_free(s.store);  // connections that hold it keep their reference
            s.store = built;
            s.configured = wanted;
        }
        if (!built || s.wanted == s.configured)
            break;
    }
    s.building = false;
    for (Waiter &waiter : s.waiters) {
        // Under the lock: forget() cannot run between this look and the call being queued.
        if (waiter.context)
            QMetaObject::invokeMethod(waiter.context, std::move(waiter.then), Qt::QueuedConnection);
    }
    s.waiters.clear();
}

// Runs as the application ends: a build stops, and runs on into neither Qt's teardown nor
// OpenSSL's, which free what it uses. One held in a read the system does not return from
// (where it touches neither) is left to the process's end after a short wait.
void waitForBuilder()
{
    Shared &s = shared();
    s.ending = true;
    QThread *builder = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        builder = std::exchange(s.builder, nullptr);
        s.waitedForAtEnd = false;
    }
    if (builder && !builder->wait(QDeadlineTimer(kEndWaitMs))) {
        // Never deleted: the QThread of a thread that still runs may not be.
        qCWarning(lcHttpDoor) << "The store of trusted authorities is still being read after" << kEndWaitMs
                              << "ms; the application ends without waiting for it";
        return;
    }
    delete builder;
    s.ending = false;
}

// With the lock held.
void startBuild(Shared &s, const QList<QSslCertificate> &wanted)
{
    s.wanted = wanted;
    if (s.building)
        return;
    s.building = true;
    // A thread of its own, not a pool's: every https hop waits for the build, and a pool's threads
    // may all be taken by others' long work (pictures, imports) for seconds.
    if (s.builder) {
        // Done already: it let go of the lock for the last time as it ended.
        s.builder->wait();
        delete s.builder;
    }
    s.builder = QThread::create(build);
    s.builder->setObjectName(QStringLiteral("door store"));
    s.builder->start();
    if (!s.waitedForAtEnd) {
        s.waitedForAtEnd = true;
        qAddPostRoutine(waitForBuilder);
    }
    // A process may also end by exit() with the application still up (a library that gives up,
    // as the web engine does when it may not start): the build is stopped before the handlers of
    // OpenSSL and Qt, registered before this one, free what it uses.
    static std::once_flag atExit;
    std::call_once(atExit, [] { std::atexit(waitForBuilder); });
}

} // namespace

void TrustedStore::prepare()
{
    const QList<QSslCertificate> now = QSslConfiguration::defaultConfiguration().caCertificates();
    Shared &s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.store && !s.building)
        startBuild(s, now);
}

bool TrustedStore::whenReady(QObject *context, std::function<void()> then)
{
    const QList<QSslCertificate> now = QSslConfiguration::defaultConfiguration().caCertificates();
    Shared &s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.store && now == s.configured)
        return true;
    s.waiters.push_back({context, std::move(then)});
    if (!s.building || now != s.wanted)
        startBuild(s, now);
    return false;
}

void TrustedStore::forget(QObject *context)
{
    Shared &s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (Waiter &waiter : s.waiters) {
        if (waiter.context == context)
            waiter.context = nullptr;
    }
}

bool TrustedStore::applyTo(void *sslContext)
{
    Shared &s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.store) {
        qCWarning(lcHttpDoor) << "No store of trusted authorities; the connection is refused";
        return false;
    }
    // set1 takes a reference of its own: the store lives as long as the last context holding it.
    return SSL_CTX_set1_verify_cert_store(static_cast<SSL_CTX *>(sslContext), s.store) == 1;
}
