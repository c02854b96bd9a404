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
#include <QSslSocket>
#include <QRegularExpression>
#include <QThread>

#include "joinedthread.h"

#include <pendingwrites.h>

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <set>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

namespace {

// How long the application's end waits for the store's thread, whatever it does: the door's bound
// for its end. A build stops between two steps at once; a read the system does not return from (a
// stalled mount) holds it where it cannot stop, and so does Qt's own first read of the system's
// authorities, one call that nothing stops (a bundle of 511 MB takes it past a minute, a folder of
// 18,000 files without hashed names seconds). Past the bound the thread is left behind.
constexpr int kEndWaitMs = 2000;
// Of the bound, the last part: how long the end waits for OpenSSL to be free of the build, which
// then never takes it again. A build held in one of its own reads is between two steps; one that
// does not give OpenSSL up within it is in Qt's read.
constexpr int kEndWaitForOpenSslMs = 200;

struct Waiter
{
    QObject *context;
    std::function<void()> then;
};

struct Shared
{
    std::mutex mutex;
    bool building = false;
    // The build asked for the default configuration, which has Qt read the system's authorities
    // into it when it reads them whole: no caller asks for it before (it would read them on its own
    // thread, or wait for the build's read of them).
    bool defaultRead = false;
    QList<QSslCertificate> wanted;      // what the last ask found in the default configuration
    QList<QSslCertificate> configured;  // what the store was built from
    X509_STORE *store = nullptr;
    std::vector<Waiter> waiters;
    // The build's own thread, running or done; waited for when the application ends.
    HttpDoor::JoinedThread builder;
    bool waitedForAtEnd = false;
    // Set as the application ends: a build stops at its next step.
    std::atomic<bool> ending{false};
    // Set when the end left the build in Qt's read: the process is then ended at its exit, before
    // the handlers of the exit free what that read uses.
    std::atomic<bool> leftInQt{false};
    // While the build is in Qt's read.
    std::atomic<bool> inQt{false};
    // Held by the build while it uses OpenSSL (or Qt's TLS, which uses it), never across a read of
    // a file; once the application ends, the end takes it as soon as the build is between two
    // steps, and keeps it while the build's thread runs on: a read that returns after OpenSSL's
    // exit handlers freed its tables goes no further.
    std::timed_mutex openSsl;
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

// One step of the build that uses OpenSSL: not held once the application ends, and the step is
// then not taken. Never taken with the shared lock held.
class OpenSslUse
{
public:
    OpenSslUse() : m_lock(shared().openSsl, std::defer_lock)
    {
        if (ending())
            return;
        m_lock.lock();
        if (ending())
            m_lock.unlock();
    }
    bool held() const { return m_lock.owns_lock(); }

private:
    std::unique_lock<std::timed_mutex> m_lock;
};

// A store being built: its authorities go onto its stack of objects as they come, each once, and
// the stack is sorted once at the end. X509_STORE_add_cert looks each one up in the stack first,
// and a stack pushed onto since its last lookup is sorted again for it: thousands of authorities
// took it a time of the square of their number (12,000 some 30 s), every https request waiting.
class Building
{
public:
    Building()
    {
        const OpenSslUse use;
        if (use.held())
            m_store = X509_STORE_new();
    }
    ~Building()
    {
        const OpenSslUse use;
        if (m_store && use.held())
            X509_STORE_free(m_store);
    }
    bool isValid() const { return m_store != nullptr; }
    // A second copy of one authority (its DER's digest) is passed over. With OpenSslUse held.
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
        const OpenSslUse use;
        if (!use.held())
            return nullptr;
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
    // Whether the file of that device and node is read for the first time: Qt's folders and
    // OpenSSL's hold links to the same files.
    bool firstRead(dev_t device, ino_t node) { return m_files.emplace(device, node).second; }

private:
    X509_STORE *m_store = nullptr;
    std::set<std::pair<dev_t, ino_t>> m_files;
    std::unordered_set<std::string> m_seen;
    qint64 m_readBytes = 0;
    QStringList m_passedOver;
};

// Adds the certificates of a PEM file (its CRLs are of no use: no chain is checked against
// one). The file is opened without waiting, and read only when it is a regular file of a
// sound size: opening a FIFO waits for a writer, a device may never end, and a file that never
// reads would hold the build for good; a file far larger than any bundle of authorities would
// hold the build for long and take its size in memory. Between two certificates the build may stop.
void addFile(Building &building, const QByteArray &path, bool missingIsNews, bool counted = true)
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
    if (!building.firstRead(status.st_dev, status.st_ino)
        || (counted && !building.mayRead(name, qint64(status.st_size)))) {
        ::close(fd);
        return;
    }
    // Read whole by the system first, OpenSSL left out: a read that returns only after the
    // application's end began goes no further than its own bytes.
    QByteArray bytes(qsizetype(status.st_size), Qt::Uninitialized);
    qsizetype have = 0;
    while (have < bytes.size() && !ending()) {
        const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        have += qsizetype(got);
    }
    bytes.truncate(have);
    // A block of another kind is passed over; the first one that is no certificate ends the file.
    // Between two certificates the build may stop.
    BIO *memory = nullptr;
    for (bool more = true; more;) {
        const OpenSslUse use;
        if (!use.held())
            break;
        if (!memory)
            memory = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
        X509 *certificate = memory ? PEM_read_bio_X509_AUX(memory, nullptr, nullptr, nullptr) : nullptr;
        more = certificate != nullptr;
        if (certificate) {
            building.add(certificate);
            X509_free(certificate);
            continue;
        }
        if (memory)
            BIO_free(memory);
        memory = nullptr;
        // The end of the file leaves its error behind on this thread.
        ERR_clear_error();
    }
    // Left by a build stopped: freed unless the end holds OpenSSL, when it is the process's end's.
    if (memory) {
        const OpenSslUse use;
        if (use.held())
            BIO_free(memory);
    }
    // Open until its authorities are in: the file's time in the build shows as its own.
    ::close(fd);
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

// The folders Qt reads the system's authorities from (its files named *.pem and *.crt), read
// here as OpenSSL's are, first, and outside the bound for all files together (Qt reads them all):
// a file at a time, the build stopping between two certificates. Qt's own read of them is one
// call that nothing stops.
void addQtSystemFolders(Building &building)
{
    static const char *const kFolders[] = {"/etc/ssl/certs/",     "/usr/lib/ssl/certs/",   "/usr/share/ssl/",
                                           "/usr/local/ssl/",     "/var/ssl/certs/",       "/usr/local/ssl/certs/",
                                           "/etc/openssl/certs/", "/opt/openssl/certs/", "/etc/ssl/"};
    for (const char *folder : kFolders) {
        DIR *dir = ::opendir(folder);
        if (!dir)
            continue;
        QStringList names;
        while (const dirent *entry = ::readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name.endsWith(QLatin1String(".pem")) || name.endsWith(QLatin1String(".crt")))
                names << name;
        }
        ::closedir(dir);
        names.sort();
        const QDir at(QString::fromLatin1(folder));
        for (const QString &name : std::as_const(names)) {
            if (ending())
                return;
            addFile(building, QFile::encodeName(at.filePath(name)), false, false);
        }
    }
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

X509_STORE *buildStore(const QList<QSslCertificate> &configured)
{
    QElapsedTimer clock;
    clock.start();
    Building building;
    if (!building.isValid())
        return nullptr;
    // The same choices curl makes for a store of its own: an authority of the store ends a chain
    // first, and an intermediate one in it is trusted as an anchor.
    {
        const OpenSslUse use;
        if (!use.held())
            return nullptr;
        X509_STORE_set_flags(building.store(), X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    }
    addQtSystemFolders(building);
    addOpensslDefaults(building);
    for (const QSslCertificate &certificate : configured) {
        const OpenSslUse use;
        if (!use.held())
            return nullptr;
        const QByteArray der = certificate.toDer();
        const unsigned char *at = reinterpret_cast<const unsigned char *>(der.constData());
        X509 *x509 = d2i_X509(nullptr, &at, long(der.size()));
        if (!x509)
            continue;
        building.add(x509);
        X509_free(x509);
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
    if (!s.defaultRead) {
        lock.unlock();
        QList<QSslCertificate> wanted;
        {
            const OpenSslUse use;
            if (use.held()) {
                s.inQt = true;
                wanted = QSslConfiguration::defaultConfiguration().caCertificates();
                std::unique_lock<std::mutex> after(s.mutex);
                // The end gave up waiting for this read and goes on without the thread: freeing
                // what the read returned, or the thread's own end, would run beside Qt's teardown
                // and the exit's handlers. The thread stays here until the process ends.
                if (s.leftInQt) {
                    after.unlock();
                    for (;;)
                        std::this_thread::sleep_for(std::chrono::hours(24));
                }
                s.inQt = false;
            }
        }
        lock.lock();
        if (!ending()) {
            s.wanted = std::move(wanted);
            s.defaultRead = true;
        }
    }
    for (;;) {
        const QList<QSslCertificate> wanted = s.wanted;
        lock.unlock();
        X509_STORE *built = ending() ? nullptr : buildStore(wanted);
        if (built && ending()) {
            // The application ends: no one is to be told, and a store read in part is no store.
            const OpenSslUse use;
            if (use.held())
                X509_STORE_free(built);
            built = nullptr;
        }
        lock.lock();
        if (ending()) {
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

// Ends the process with the status its exit was given, at once: its exit handlers (OpenSSL's, Qt's
// and the program's statics) would free what Qt's read on the store's thread still uses. What the
// program keeps to write later for its destructors and exit handlers is written first, the log last.
[[noreturn]] void endAtOnce(int status)
{
    qCWarning(lcHttpDoor) << "The process ends at once, without its exit handlers, which would free what Qt's read"
                             " of the system's authorities uses";
    PendingWrites::flushAll();
    std::fflush(nullptr);
    std::_Exit(status);
}

enum class Left { Nothing, InARead, InQt };

// Whether the build is left in Qt's read, which it then never comes out of: decided under the lock
// the build takes as the read returns, so that a read returning meanwhile is not left.
bool leaveInQt()
{
    Shared &s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.inQt)
        s.leftInQt = true;
    return s.leftInQt;
}

// Stops a build and waits for it within the bound; what it leaves behind when the thread runs on.
// A thread left in a read of its own never uses OpenSSL again, the end holding it for good.
Left stopBuilder()
{
    Shared &s = shared();
    s.ending = true;
    HttpDoor::JoinedThread builder;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        builder = std::move(s.builder);
        s.waitedForAtEnd = false;
    }
    if (!builder.started() || builder.end(kEndWaitMs - kEndWaitForOpenSslMs)) {
        s.ending = false;
        return Left::Nothing;
    }
    if (!s.openSsl.try_lock_for(std::chrono::milliseconds(kEndWaitForOpenSslMs))) {
        if (leaveInQt()) {
            qCWarning(lcHttpDoor) << "Qt still reads the system's authorities for the store after" << kEndWaitMs
                                  << "ms; the application ends without waiting for it";
            return Left::InQt;
        }
        // Qt's read ended just now: the build ends at its next step.
        if (builder.end(kEndWaitForOpenSslMs)) {
            s.ending = false;
            return Left::Nothing;
        }
        qCWarning(lcHttpDoor) << "The store of trusted authorities is still being read after" << kEndWaitMs
                              << "ms; the application ends without waiting for it";
        return Left::InARead;
    }
    if (builder.end(0)) {
        s.openSsl.unlock();
        s.ending = false;
        return Left::Nothing;
    }
    // Let go as it is destroyed: the process ends without it.
    qCWarning(lcHttpDoor) << "The store of trusted authorities is still being read after" << kEndWaitMs
                          << "ms; the application ends without waiting for it";
    return Left::InARead;
}

void endAtExit(int status, void *)
{
    endAtOnce(status);
}

// A handler of the process's exit that is told the status exit() was given (glibc's on_exit); where
// there is none, the exit's status is taken for success.
template <void (*handler)(int, void *)>
void onExit()
{
#if defined(__GLIBC__)
    ::on_exit(handler, nullptr);
#else
    std::atexit([] { handler(EXIT_SUCCESS, nullptr); });
#endif
}

// Runs as the application ends (as QCoreApplication is destroyed): a build stops, and runs on into
// neither Qt's teardown nor OpenSSL's, which free what it uses. One left in Qt's read has the
// process end at once as it exits, the handler for it registered now, last, to run first.
void stopAtApplicationEnd()
{
    if (stopBuilder() == Left::InQt)
        onExit<endAtExit>();
}

// Runs as the process exits with the application still up (exit() called by a library that gives
// up, as the web engine does when it may not start): the same, the process ending at once with the
// status of its exit when Qt's read holds the build.
// Qt's own handlers of the exit that its read registered as it began run before this one: while
// that read goes on, the process ends at once rather than waiting for it beside them.
void stopAtExit(int status, void *)
{
    if (leaveInQt() || stopBuilder() == Left::InQt)
        endAtOnce(status);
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
    if (s.builder.started()) {
        // Done already: it let go of the lock for the last time as it ended.
        s.builder.end(-1);
    }
    s.builder = HttpDoor::JoinedThread::start("door store", build);
    if (!s.waitedForAtEnd) {
        s.waitedForAtEnd = true;
        qAddPostRoutine(stopAtApplicationEnd);
    }
    // A process may also end by exit() with the application still up: the build is stopped
    // before the handlers of OpenSSL and Qt, registered before this one, free what it uses.
    // The door's log category and Qt's TLS backend (its statics, not the system's authorities) are
    // made first, the handler registered after them: it runs before their teardown, which would
    // otherwise free what the build's read of them uses while it goes on.
    static std::once_flag atExit;
    std::call_once(atExit, [] {
        lcHttpDoor();
        QSslSocket::supportsSsl();
        onExit<stopAtExit>();
    });
}

} // namespace

bool TrustedStore::whenReady(QObject *context, std::function<void()> then)
{
    Shared &s = shared();
    {
        // Until the build has asked for the default configuration, it is not asked for here.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.defaultRead) {
            s.waiters.push_back({context, std::move(then)});
            if (!s.building)
                startBuild(s, s.wanted);
            return false;
        }
    }
    const QList<QSslCertificate> now = QSslConfiguration::defaultConfiguration().caCertificates();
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
