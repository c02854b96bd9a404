#pragma once

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

// Leases on resource files: a file that a device package is being built from is deleted only
// when its last lease ends.
class ProfileResourceLeaseRegistry
{
public:
    static ProfileResourceLeaseRegistry* instance();

    void acquire(const QString& path);
    void release(const QString& path);
    bool removeOrDefer(const QString& path);

private:
    ProfileResourceLeaseRegistry() = default;
    static QString normalise(const QString& path);

    QMutex m_mutex;
    QHash<QString, int> m_leases;
    QSet<QString> m_pendingRemoval;
};
