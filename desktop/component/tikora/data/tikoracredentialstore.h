#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

// Where the secrets of the clock apps live (tokens, passwords, API keys): one entry per clock
// serial, app type and field. The system backend is the platform's credential store; when none
// answers, secrets stay in this process's memory for the run (one warning), never in a file.
class TikoraCredentialBackend
{
public:
    enum class Result { Ok, NotFound, Unavailable };
    virtual ~TikoraCredentialBackend() = default;
    virtual Result read(const QString& key, QString* value) = 0;
    virtual Result write(const QString& key, const QString& value) = 0;
    virtual Result remove(const QString& key) = 0;
};

class TikoraCredentialStore
{
public:
    // Without a backend the platform's credential store (Secret Service, Keychain) is used.
    explicit TikoraCredentialStore(std::unique_ptr<TikoraCredentialBackend> backend = nullptr);
    ~TikoraCredentialStore();

    // The empty text when there is no entry.
    QString read(const QString& sn, int type, const QString& field);
    bool write(const QString& sn, int type, const QString& field, const QString& value);
    bool remove(const QString& sn, int type, const QString& field);

    // Whether the secrets went to memory because the backend did not answer.
    bool inMemoryOnly() const;

    static QString entryKey(const QString& sn, int type, const QString& field);
    static std::unique_ptr<TikoraCredentialBackend> createSystemBackend();
    static std::unique_ptr<TikoraCredentialBackend> createMemoryBackend();

private:
    void fallBackToMemory();

    mutable QMutex m_mutex;
    std::unique_ptr<TikoraCredentialBackend> m_backend;
    std::unique_ptr<TikoraCredentialBackend> m_memory;
};
