/*
 * Keeps secrets in the platform's credential store and switches to memory once that store fails to
 * answer. TikoraCredentialStore turns serial, type and field into one key and calls a backend
 * under its mutex, so backends see one call at a time. KeychainBackend hands each call to its own
 * thread as a job and blocks the caller on a future until the job answers or time runs out. The
 * switch to memory is one way: after it the first backend is not asked again.
 */
#include "tikoracredentialstore.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QMutexLocker>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <future>

Q_LOGGING_CATEGORY(lcTikoraCredentials, "tavelo.tikora.credentials")

namespace {

const QString kService = QStringLiteral("tavelo-tikora");
// Ten seconds, spent with the store's mutex held. A timeout counts as Unavailable and moves the
// store to memory, so one store waits this long in vain at most once.
constexpr int kJobTimeoutMs = 10000;

// Has no lock and relies on the store's mutex. A read that finds nothing leaves the caller's value
// untouched.
class MemoryBackend : public TikoraCredentialBackend
{
public:
    Result read(const QString& key, QString* value) override
    {
        const auto it = m_entries.constFind(key);
        if (it == m_entries.cend())
            return Result::NotFound;
        *value = it.value();
        return Result::Ok;
    }
    Result write(const QString& key, const QString& value) override
    {
        m_entries.insert(key, value);
        return Result::Ok;
    }
    Result remove(const QString& key) override
    {
        return m_entries.remove(key) ? Result::Ok : Result::NotFound;
    }

private:
    QHash<QString, QString> m_entries;
};

// The Secret Service (or Keychain) through QtKeychain. Its jobs answer through an event loop, so
// they run on a thread of their own and the caller waits for the answer without running a nested
// event loop of its own thread (the store's thread must not run queued calls in the middle of a save).
class KeychainBackend : public TikoraCredentialBackend
{
public:
    KeychainBackend()
    {
        m_thread.setObjectName(QStringLiteral("TikoraCredentials"));
        // Functions invoked on m_context run in the thread it lives in, so this move is what
        // brings the jobs to the worker's event loop.
        m_context.moveToThread(&m_thread);
        m_thread.start();
    }
    ~KeychainBackend() override
    {
        // The thread must have ended before the members go, since destroying a running QThread is
        // fatal. quit() lets the event loop finish what it is running, and wait() blocks until it
        // has.
        m_thread.quit();
        m_thread.wait();
    }

    Result read(const QString& key, QString* value) override
    {
        // The key is captured by value because the function runs later in the worker thread,
        // possibly after the caller has timed out and its arguments are gone.
        return run([key](std::shared_ptr<std::promise<std::pair<Result, QString>>> promise) {
            auto* job = new QKeychain::ReadPasswordJob(kService);
            job->setKey(key);
            return finish(job, promise, [job] { return job->textData(); });
        }, value);
    }
    Result write(const QString& key, const QString& value) override
    {
        return run([key, value](std::shared_ptr<std::promise<std::pair<Result, QString>>> promise) {
            auto* job = new QKeychain::WritePasswordJob(kService);
            job->setKey(key);
            job->setTextData(value);
            return finish(job, promise, [] { return QString(); });
        }, nullptr);
    }
    Result remove(const QString& key) override
    {
        return run([key](std::shared_ptr<std::promise<std::pair<Result, QString>>> promise) {
            auto* job = new QKeychain::DeletePasswordJob(kService);
            job->setKey(key);
            return finish(job, promise, [] { return QString(); });
        }, nullptr);
    }

private:
    using Promise = std::promise<std::pair<Result, QString>>;

    // Prepares a job without starting it, so the handler is connected before an answer can arrive.
    // The value function is called on success alone; write and remove pass one that gives an empty
    // text.
    template<typename Value>
    static QKeychain::Job* finish(QKeychain::Job* job, std::shared_ptr<Promise> promise, Value value)
    {
        job->setAutoDelete(true);
        // Without this fallback QtKeychain reports an error instead of storing a password
        // unencrypted, and the error becomes Unavailable below.
        job->setInsecureFallback(false);
        QObject::connect(job, &QKeychain::Job::finished, job, [job, promise, value] {
            Result result = Result::Ok;
            // A missing entry is a proper answer and is kept apart from other errors, which would
            // send the store to memory.
            if (job->error() == QKeychain::EntryNotFound)
                result = Result::NotFound;
            else if (job->error() != QKeychain::NoError)
                result = Result::Unavailable;
            promise->set_value({result, result == Result::Ok ? value() : QString()});
        });
        return job;
    }

    template<typename Make>
    Result run(Make make, QString* value)
    {
        // Shared between this call and the job: after a timeout this function returns, and a late
        // job still needs a live promise to set.
        auto promise = std::make_shared<Promise>();
        std::future<std::pair<Result, QString>> answer = promise->get_future();
        // The job is both created and started inside the queued function, so it belongs to the
        // worker thread and its signals are handled there.
        QMetaObject::invokeMethod(&m_context, [make, promise] { make(promise)->start(); }, Qt::QueuedConnection);
        if (answer.wait_for(std::chrono::milliseconds(kJobTimeoutMs)) != std::future_status::ready)
            return Result::Unavailable;
        const auto [result, text] = answer.get();
        if (value && result == Result::Ok)
            *value = text;
        return result;
    }

    QThread m_thread;
    QObject m_context;
};

} // namespace

// A null backend, the default argument, selects the platform's store.
TikoraCredentialStore::TikoraCredentialStore(std::unique_ptr<TikoraCredentialBackend> backend)
    : m_backend(backend ? std::move(backend) : createSystemBackend())
{
}

TikoraCredentialStore::~TikoraCredentialStore() = default;

// Serial "A1", type 301 and field "f" give "A1/301/f". The data file code splits the key at its
// last two slashes, so a field name must not hold one.
QString TikoraCredentialStore::entryKey(const QString& sn, int type, const QString& field)
{
    return QStringLiteral("%1/%2/%3").arg(sn).arg(type).arg(field);
}

std::unique_ptr<TikoraCredentialBackend> TikoraCredentialStore::createSystemBackend()
{
    return std::make_unique<KeychainBackend>();
}

std::unique_ptr<TikoraCredentialBackend> TikoraCredentialStore::createMemoryBackend()
{
    return std::make_unique<MemoryBackend>();
}

bool TikoraCredentialStore::inMemoryOnly() const
{
    QMutexLocker locker(&m_mutex);
    return m_memory != nullptr;
}

// Call with m_mutex held; it does not lock, as QMutex is not recursive and a second lock would
// hang. The memory starts empty: entries of the first backend are not copied over.
void TikoraCredentialStore::fallBackToMemory()
{
    if (m_memory)
        return;
    qCWarning(lcTikoraCredentials) << "No credential store answers; the clock apps' secrets are kept in memory"
                                      " for this run and are not saved";
    m_memory = createMemoryBackend();
}

QString TikoraCredentialStore::read(const QString& sn, int type, const QString& field)
{
    QMutexLocker locker(&m_mutex);
    const QString key = entryKey(sn, type, field);
    QString value;
    if (!m_memory) {
        const auto result = m_backend->read(key, &value);
        // NotFound ends the read with an empty text; only Unavailable goes on to memory.
        if (result != TikoraCredentialBackend::Result::Unavailable)
            return result == TikoraCredentialBackend::Result::Ok ? value : QString();
        fallBackToMemory();
    }
    m_memory->read(key, &value);
    return value;
}

bool TikoraCredentialStore::write(const QString& sn, int type, const QString& field, const QString& value)
{
    QMutexLocker locker(&m_mutex);
    const QString key = entryKey(sn, type, field);
    if (!m_memory) {
        // Stricter than read: anything but Ok sends the value to memory. True therefore does not
        // prove that it outlives the run; inMemoryOnly tells that.
        if (m_backend->write(key, value) == TikoraCredentialBackend::Result::Ok)
            return true;
        fallBackToMemory();
    }
    return m_memory->write(key, value) == TikoraCredentialBackend::Result::Ok;
}

bool TikoraCredentialStore::remove(const QString& sn, int type, const QString& field)
{
    QMutexLocker locker(&m_mutex);
    const QString key = entryKey(sn, type, field);
    if (!m_memory) {
        const auto result = m_backend->remove(key);
        // NotFound counts as done, since the entry is absent either way.
        if (result != TikoraCredentialBackend::Result::Unavailable)
            return true;
        fallBackToMemory();
    }
    m_memory->remove(key);
    return true;
}
