/*
 * Counts leases per normalised path and holds back the deletion of a file while its count is above
 * zero. Calls to acquire and release must pair up; removeOrDefer deletes at once or marks the
 * path, and the last release then deletes the file. One mutex covers the counts, the marks and the
 * deletions, so no lease can begin between the test and the removal.
 */
#include "profileresourceleaseregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ProfileResourceLeaseRegistry* ProfileResourceLeaseRegistry::instance()
{
    static ProfileResourceLeaseRegistry registry;
    return &registry;
}

QString ProfileResourceLeaseRegistry::normalise(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Lets different spellings of one path share a count; symbolic links are not resolved.
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void ProfileResourceLeaseRegistry::acquire(const QString& path)
{
    const QString p = normalise(path);
    if (p.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    ++m_leases[p];
}

void ProfileResourceLeaseRegistry::release(const QString& path)
{
    const QString p = normalise(path);
    QMutexLocker lock(&m_mutex);
    auto it = m_leases.find(p);
    if (it == m_leases.end())
        return;
    // With two leases the first release leaves 1 and returns; the second reaches 0 and carries out
    // a deferred removal.
    if (--it.value() > 0)
        return;
    m_leases.erase(it);
    if (m_pendingRemoval.remove(p) && QFile::exists(p))
        QFile::remove(p);
}

bool ProfileResourceLeaseRegistry::removeOrDefer(const QString& path)
{
    const QString p = normalise(path);
    if (p.isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    if (m_leases.value(p) > 0) {
        m_pendingRemoval.insert(p);
        // False covers both a deferred and a failed removal; a file already gone gives true.
        return false;
    }
    if (!QFile::exists(p))
        return true;
    return QFile::remove(p);
}
