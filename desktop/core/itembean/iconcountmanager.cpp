#include "iconcountmanager.h"

IconCountManager* IconCountManager::instance()
{
    static IconCountManager manager;
    return &manager;
}

void IconCountManager::addOwner(const QString& path, const QString& ownerKey)
{
    m_iconOwners[path].insert(ownerKey);
}

void IconCountManager::removeOwner(const QString& path, const QString& ownerKey)
{
    auto it = m_iconOwners.find(path);
    if (it == m_iconOwners.end())
        return;
    it.value().remove(ownerKey);
    if (it.value().isEmpty())
        m_iconOwners.erase(it);
}
