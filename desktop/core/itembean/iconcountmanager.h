#pragma once

#include <QHash>
#include <QSet>
#include <QString>

// Who uses each image file of a page: absolute path -> owner keys "ActionID:state". An image
// is deleted only when its last owner releases it. GUI thread only.
class IconCountManager
{
public:
    static IconCountManager* instance();

    void addOwner(const QString& path, const QString& ownerKey);
    // Removes the owner; drops the entry when no owner is left.
    void removeOwner(const QString& path, const QString& ownerKey);
    bool contains(const QString& path) const { return m_iconOwners.contains(path); }
    bool hasOwners(const QString& path) const { return !m_iconOwners.value(path).isEmpty(); }
    QSet<QString> owners(const QString& path) const { return m_iconOwners.value(path); }
    void clear() { m_iconOwners.clear(); }

private:
    IconCountManager() = default;
    QHash<QString, QSet<QString>> m_iconOwners;
};
