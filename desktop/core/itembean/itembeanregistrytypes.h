#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QWeakPointer>

#include <utility>

// How an updated action may reach its device.
namespace ItemBeanSync {
Q_NAMESPACE
enum class DeckSyncPolicy { Suppress = 0, Allow = 1, RuntimeOnly = 2 };
Q_ENUM_NS(DeckSyncPolicy)
}
using DeckSyncPolicy = ItemBeanSync::DeckSyncPolicy;

// One page: (device serial, profile name, page id), compared over the three strings.
struct ItemBeanPageAddress
{
    QString deviceSn;
    QString profileName;
    QString pageUuid;

    bool operator==(const ItemBeanPageAddress& o) const
    {
        return deviceSn == o.deviceSn && profileName == o.profileName && pageUuid == o.pageUuid;
    }
    bool operator!=(const ItemBeanPageAddress& o) const { return !(*this == o); }
};

inline size_t qHash(const ItemBeanPageAddress& a, size_t seed = 0)
{
    return qHashMulti(seed, a.deviceSn, a.profileName, a.pageUuid);
}

// The place of a child inside its container: its flow page (-1 for a one-level list) and slot.
struct ItemBeanFlowPosition
{
    int page = -1;
    int index = -1;

    bool operator==(const ItemBeanFlowPosition& o) const { return page == o.page && index == o.index; }
    bool operator!=(const ItemBeanFlowPosition& o) const { return !(*this == o); }
};

inline size_t qHash(const ItemBeanFlowPosition& p, size_t seed = 0)
{
    return qHashMulti(seed, p.page, p.index);
}

// Where an item sits: its page, its key and, for a child of a container, its place there.
struct ItemBeanProfilePosition
{
    ItemBeanPageAddress address;
    QString key;
    bool isFlow = false;
    ItemBeanFlowPosition flowPosition;  // (-1, -1) when isFlow is false

    bool operator==(const ItemBeanProfilePosition& o) const
    {
        return address == o.address && key == o.key && isFlow == o.isFlow
            && (!isFlow || flowPosition == o.flowPosition);
    }
    bool operator!=(const ItemBeanProfilePosition& o) const { return !(*this == o); }
};

// A change of a container's child list.
struct ItemBeanFlowStructureChange
{
    ItemBeanPageAddress address;
    QString parentKey;
    QSet<ItemBeanFlowPosition> positions;
    bool indicesShifted = false;  // entries after the touched slots changed index
};
Q_DECLARE_METATYPE(ItemBeanFlowStructureChange)

// Actions by instance id. Holds weak references only: the registry never keeps an action alive.
template <typename T>
class BasicItemBeanProfileRegistry
{
public:
    enum RegisterResult { Rejected = 0, Added = 1, Unchanged = 2, Rekeyed = 3, Conflict = 4 };

    struct Entry
    {
        QWeakPointer<T> profile;
        const T* raw = nullptr;
    };

    RegisterResult registerProfile(const QString& id, const QSharedPointer<T>& p)
    {
        if (id.isEmpty() || !p)
            return Rejected;
        const T* raw = p.data();
        const QString oldId = m_ids.value(raw);
        auto found = m_entries.find(id);
        if (oldId == id && found != m_entries.end() && found->raw == raw) {
            const QSharedPointer<T> alive = found->profile.toStrongRef();
            if (alive && alive.data() == raw)
                return Unchanged;
        }
        found = m_entries.find(id);
        if (found != m_entries.end() && found->raw != raw) {
            const QSharedPointer<T> alive = found->profile.toStrongRef();
            if (alive)
                return Conflict;
            m_ids.remove(found->raw);
            m_entries.erase(found);
        }
        if (!oldId.isEmpty() && oldId != id) {
            auto old = m_entries.find(oldId);
            if (old != m_entries.end() && old->raw == raw)
                m_entries.erase(old);
        }
        m_entries.insert(id, Entry{p.toWeakRef(), raw});
        m_ids.insert(raw, id);
        return oldId.isEmpty() ? Added : Rekeyed;
    }

    bool unregisterProfile(const T* p)
    {
        if (!p)
            return false;
        auto it = m_ids.find(p);
        if (it == m_ids.end())
            return false;
        const QString id = it.value();
        m_ids.erase(it);
        auto entry = m_entries.find(id);
        if (entry != m_entries.end() && entry->raw == p)
            m_entries.erase(entry);
        return true;
    }

    QSharedPointer<T> find(const QString& id) const
    {
        if (id.isEmpty())
            return {};
        auto it = m_entries.constFind(id);
        if (it == m_entries.constEnd())
            return {};
        return it->profile.toStrongRef();
    }

    QString idOf(const T* p) const { return m_ids.value(p); }
    bool isRegistered(const T* p) const { return m_ids.contains(p); }
    int size() const { return int(m_entries.size()); }
    int reverseSize() const { return int(m_ids.size()); }

private:
    QHash<QString, Entry> m_entries;
    QHash<const T*, QString> m_ids;
};

// The built children of container actions, per page and parent key.
template <typename T>
class BasicItemBeanFlowCacheStore
{
public:
    struct ParentCache
    {
        QHash<int, QList<QSharedPointer<T>>> pages;
        qint64 revision = 0;
        qint64 builtRevision = 0;

        bool isCurrent() const { return builtRevision == revision; }
    };

    const ParentCache* findCache(const ItemBeanPageAddress& page, const QString& parentKey) const
    {
        auto pageIt = m_caches.constFind(page);
        if (pageIt == m_caches.constEnd())
            return nullptr;
        auto it = pageIt->constFind(parentKey);
        return it == pageIt->constEnd() ? nullptr : &it.value();
    }

    const QList<QSharedPointer<T>>* findProfiles(const ItemBeanPageAddress& page, const QString& parentKey,
                                                 int flowPage) const
    {
        const ParentCache* c = findCache(page, parentKey);
        if (!c)
            return nullptr;
        auto it = c->pages.constFind(flowPage);
        return it == c->pages.constEnd() ? nullptr : &it.value();
    }

    // Fills the slot with the profile when it is vacant or already holds that very object.
    bool adoptProfileAtIfVacant(const ItemBeanPageAddress& page, const QString& parentKey, int flowPage, int index,
                                const QSharedPointer<T>& profile)
    {
        if (index < 0 || !profile)
            return false;
        QList<QSharedPointer<T>>& list = m_caches[page][parentKey].pages[flowPage];
        while (list.size() <= index)
            list.append(QSharedPointer<T>());
        if (list.at(index) && list.at(index).data() != profile.data())
            return false;
        list[index] = profile;
        return true;
    }

    ParentCache takeParent(const ItemBeanPageAddress& page, const QString& parentKey)
    {
        ParentCache taken;
        auto pageIt = m_caches.find(page);
        if (pageIt == m_caches.end())
            return taken;
        taken = pageIt->take(parentKey);
        if (pageIt->isEmpty())
            m_caches.erase(pageIt);
        return taken;
    }

    // Stores the cache, replacing one already stored there; the argument is left empty.
    void setParent(const ItemBeanPageAddress& page, const QString& parentKey, ParentCache&& cache)
    {
        m_caches[page][parentKey] = std::move(cache);
        cache = ParentCache();
    }

    ParentCache* findCache(const ItemBeanPageAddress& page, const QString& parentKey)
    {
        auto pageIt = m_caches.find(page);
        if (pageIt == m_caches.end())
            return nullptr;
        auto it = pageIt->find(parentKey);
        return it == pageIt->end() ? nullptr : &it.value();
    }

    ParentCache& cache(const ItemBeanPageAddress& page, const QString& parentKey) { return m_caches[page][parentKey]; }

    bool removeParent(const ItemBeanPageAddress& page, const QString& parentKey)
    {
        auto pageIt = m_caches.find(page);
        if (pageIt == m_caches.end())
            return false;
        const bool erased = pageIt->remove(parentKey) > 0;
        if (pageIt->isEmpty())
            m_caches.erase(pageIt);
        return erased;
    }

    QHash<QString, ParentCache> takePage(const ItemBeanPageAddress& page) { return m_caches.take(page); }
    void setPage(const ItemBeanPageAddress& page, QHash<QString, ParentCache>&& caches)
    {
        if (!caches.isEmpty())
            m_caches.insert(page, std::move(caches));
    }
    const QHash<ItemBeanPageAddress, QHash<QString, ParentCache>>& caches() const { return m_caches; }

private:
    QHash<ItemBeanPageAddress, QHash<QString, ParentCache>> m_caches;
};
