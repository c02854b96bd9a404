#include "trustedstore.h"

#include <QLoggingCategory>
#include <QSslConfiguration>
#include <QThreadPool>

#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <condition_variable>
#include <mutex>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcHttpDoor)

namespace {

struct Shared
{
    std::mutex mutex;
    std::condition_variable ready;
    bool started = false;
    bool systemRead = false;
    QList<QSslCertificate> system;
    QList<QSslCertificate> configured;
    X509_STORE *store = nullptr;
};

Shared &shared()
{
    // Never destroyed: a connection on some thread may hold the store up to the process's end.
    static Shared *instance = new Shared;
    return *instance;
}

X509_STORE *buildStore(const QList<QSslCertificate> &system, const QList<QSslCertificate> &configured)
{
    X509_STORE *store = X509_STORE_new();
    if (!store)
        return nullptr;
    // The same choices curl makes for a store of its own: an authority of the store ends a chain
    // first, and an intermediate one in it is trusted as an anchor.
    X509_STORE_set_flags(store, X509_V_FLAG_TRUSTED_FIRST | X509_V_FLAG_PARTIAL_CHAIN);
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

// With the mutex held: a store for the configured list now, once the system's are read.
X509_STORE *currentStore(Shared &s, std::unique_lock<std::mutex> &lock)
{
    const QList<QSslCertificate> now = QSslConfiguration::defaultConfiguration().caCertificates();
    s.ready.wait(lock, [&s] { return s.systemRead; });
    if (!s.store || now != s.configured) {
        X509_STORE *built = buildStore(s.system, now);
        if (!built)
            return nullptr;
        if (s.store)
            X509_STORE_free(s.store);  // connections that hold it keep their reference
        s.store = built;
        s.configured = now;
    }
    return s.store;
}

void readSystem()
{
    // Qt reads the system's folder of authorities: tens of ms, on no caller's thread.
    const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    Shared &s = shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.system = system;
    s.systemRead = true;
    lock.unlock();
    s.ready.notify_all();
    lock.lock();
    currentStore(s, lock);
}

} // namespace

void TrustedStore::prepare()
{
    Shared &s = shared();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.started)
            return;
        s.started = true;
    }
    // The global pool is waited for at the process's end: no read runs on into Qt's teardown.
    QThreadPool::globalInstance()->start(readSystem);
}

bool TrustedStore::applyTo(void *sslContext)
{
    prepare();
    Shared &s = shared();
    std::unique_lock<std::mutex> lock(s.mutex);
    X509_STORE *store = currentStore(s, lock);
    if (!store) {
        qCWarning(lcHttpDoor) << "No store of trusted authorities could be made; the connection is refused";
        return false;
    }
    // set1 takes a reference of its own: the store lives as long as the last context holding it.
    return SSL_CTX_set1_verify_cert_store(static_cast<SSL_CTX *>(sslContext), store) == 1;
}

QList<QSslCertificate> TrustedStore::authorities()
{
    Shared &s = shared();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.system + s.configured;
}
