#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

class ProfileResourceLeaseRegistry;

// Keeps one file from being deleted through the registry while it is held. Created only by
// ProfileResourceLeaseRegistry::acquire and owned by shared pointers: the last copy to go, on
// whatever thread, ends the lease and carries out a deletion that waited for it.
class ProfileResourceLease
{
public:
    ~ProfileResourceLease();
    Q_DISABLE_COPY_MOVE(ProfileResourceLease)

private:
    friend class ProfileResourceLeaseRegistry;
    ProfileResourceLease(ProfileResourceLeaseRegistry* registry, QString path);

    ProfileResourceLeaseRegistry* m_registry;
    QString m_path;  // already normalised
};

// Leases on files that a reader (a page package being built) still needs. A deletion asked for
// while a file is leased is remembered and done when its last lease ends. Any thread.
class ProfileResourceLeaseRegistry
{
public:
    struct PathState
    {
        int leaseCount = 0;
        bool removePending = false;
    };

    static ProfileResourceLeaseRegistry* instance();

    // The key a path is counted under: the cleaned absolute path, links not resolved, case kept.
    static QString normalizedPath(const QString& path);

    // A new lease on the path; empty for an empty path.
    std::shared_ptr<ProfileResourceLease> acquire(const QString& path);
    // Deletes the file now, or when its last lease ends. True only when the file is gone now.
    bool removeOrDefer(const QString& path);

private:
    friend class ProfileResourceLease;
    ProfileResourceLeaseRegistry() = default;
    ~ProfileResourceLeaseRegistry() = default;
    Q_DISABLE_COPY_MOVE(ProfileResourceLeaseRegistry)

    void release(const QString& normalizedPath);

    QMutex m_mutex;
    QHash<QString, PathState> m_paths;  // only paths with live leases
};
