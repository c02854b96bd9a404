/*
 * Counts leases per file path and holds a deletion back until the last lease ends. acquire()
 * raises the count and returns a shared lease whose destructor calls release(); removeOrDefer()
 * deletes an unleased file at once and otherwise marks the path for release() to delete. The mutex
 * covers count, mark and deletion together, so no lease can begin on a path while its file is
 * being deleted here.
 */
#include "profileresourceleaseregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ProfileResourceLease::ProfileResourceLease(ProfileResourceLeaseRegistry* registry, QString path)
    : m_registry(registry)
    , m_path(std::move(path))
{
}

ProfileResourceLease::~ProfileResourceLease()
{
    m_registry->release(m_path);
}

ProfileResourceLeaseRegistry* ProfileResourceLeaseRegistry::instance()
{
    static ProfileResourceLeaseRegistry registry;
    return &registry;
}

QString ProfileResourceLeaseRegistry::normalizedPath(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

std::shared_ptr<ProfileResourceLease> ProfileResourceLeaseRegistry::acquire(const QString& path)
{
    QString key = normalizedPath(path);
    if (key.isEmpty())
        return {};
    {
        QMutexLocker lock(&m_mutex);
        ++m_paths[key].leaseCount;
    }
    // Plain new, because std::make_shared cannot reach the private constructor.
    return std::shared_ptr<ProfileResourceLease>(new ProfileResourceLease(this, std::move(key)));
}

void ProfileResourceLeaseRegistry::release(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_paths.find(key);
    if (it == m_paths.end())
        return;
    if (--it->leaseCount != 0)
        return;
    if (it->removePending)
        QFile::remove(key);
    m_paths.erase(it);
}

bool ProfileResourceLeaseRegistry::removeOrDefer(const QString& path)
{
    const QString key = normalizedPath(path);
    if (key.isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    auto it = m_paths.find(key);
    if (it != m_paths.end() && it->leaseCount > 0) {
        // The mark stays once set: a lease acquired afterwards delays the deletion but does not
        // cancel it.
        it->removePending = true;
        return false;
    }
    // A file already absent counts as gone, so asking twice is no failure.
    if (!QFile::exists(key))
        return true;
    return QFile::remove(key);
}
