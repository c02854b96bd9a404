#include "trustedstore.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QSslConfiguration>
#include <QThread>

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <mutex>
#include <utility>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

namespace {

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
};

Shared &shared()
{
    // Never destroyed: a connection on some thread may hold the store up to the process's end.
    static Shared *instance = new Shared;
    return *instance;
}

// Where OpenSSL finds the system's authorities: the variable when it is set (as OpenSSL reads
// it), else the place it was built with.
QByteArray opensslDefault(const char *variable, const char *builtIn)
{
    return qEnvironmentVariableIsSet(variable) ? qgetenv(variable) : QByteArray(builtIn);
}

// What OpenSSL's own tools trust: its bundle, read whole, and its folder, where a chain's checks
// look an authority up by the hash of its name. A file of it is read then only for an authority
// the store does not hold yet, and once (OpenSSL keeps what it read in the store): a handshake on
// the caller's thread never reads the folder whole.
void addOpensslDefaults(X509_STORE *store)
{
    const QByteArray bundle = opensslDefault(X509_get_default_cert_file_env(), X509_get_default_cert_file());
    if (!bundle.isEmpty() && X509_STORE_load_file(store, bundle.constData()) != 1)
        qCDebug(lcHttpDoor).noquote() << "No authorities read from" << QString::fromLocal8Bit(bundle);
    // A list of folders, as OpenSSL's variable may name.
    const QByteArray folders = opensslDefault(X509_get_default_cert_dir_env(), X509_get_default_cert_dir());
    X509_LOOKUP *byHash = X509_STORE_add_lookup(store, X509_LOOKUP_hash_dir());
    if (!folders.isEmpty() && (!byHash || X509_LOOKUP_add_dir(byHash, folders.constData(), X509_FILETYPE_PEM) != 1))
        qCWarning(lcHttpDoor).noquote() << "The authorities of" << QString::fromLocal8Bit(folders)
                                        << "cannot be looked up";
    // A file that is not there leaves its error behind on this thread.
    ERR_clear_error();
}

X509_STORE *buildStore(const QList<QSslCertificate> &system, const QList<QSslCertificate> &configured)
{
    X509_STORE *store = X509_STORE_new();
    if (!store)
        return nullptr;
    // The same choices curl makes for a store of its own: an authority of the store ends a chain
    // first, and an intermediate one in it is trusted as an anchor.
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
    addOpensslDefaults(store);
    for (const QList<QSslCertificate> *list : {&system, &configured}) {
        for (const QSslCertificate &certificate : *list) {
            const QByteArray der = certificate.toDer();
            const unsigned char *at = reinterpret_cast<const unsigned char *>(der.constData());
            X509 *x509 = d2i_X509(nullptr, &at, long(der.size()));
            if (!x509)
                continue;
            X509_STORE_add_cert(store, x509);  // a second copy of one authority is refused, harmlessly
            X509_free(x509);
        }
    }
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
        X509_STORE *built = buildStore(s.system, wanted);
        lock.lock();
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

// Runs as the application ends: no build runs on into Qt's teardown.
void waitForBuilder()
{
    Shared &s = shared();
    QThread *builder = nullptr;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        builder = std::exchange(s.builder, nullptr);
        s.waitedForAtEnd = false;
    }
    if (builder) {
        builder->wait();
        delete builder;
    }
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
