#pragma once

#include "itembeanprofile.h"
#include "itembeanregistrytypes.h"

#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSharedPointer>

#include <memory>
#include <utility>

class SmallWindowTimer;

using ItemBeanPage = QHash<QString, QSharedPointer<ItemBeanProfile>>;

// Union of both key lists, each key once, sorted case-sensitively.
QList<QString> itemBeanProfileChangedKeys(const QList<QString>& oldKeys, const QList<QString>& newKeys);
// Places a child in its container and gives it the container's page and slot.
void updateFlowItemBeanProfileContext(const QSharedPointer<ItemBeanProfile>& child,
                                      const QSharedPointer<ItemBeanProfile>& parent, int index, int page);

// Owner of every loaded key and knob action and of the children of container actions: the
// page map, the registry by instance id, the clipboard, the default title font, and the road
// by which a changed action is saved and offered to its device. GUI thread only.
class ItemBeanProfileManager : public QObject
{
    Q_OBJECT

public:
    using Registry = BasicItemBeanProfileRegistry<ItemBeanProfile>;
    using FlowCacheStore = BasicItemBeanFlowCacheStore<ItemBeanProfile>;

    static ItemBeanProfileManager* instance();
    explicit ItemBeanProfileManager(QObject* parent = nullptr);
    ~ItemBeanProfileManager() override;

    QSharedPointer<ItemBeanProfile> createProfile() const;
    QSharedPointer<ItemBeanProfile> createFlowItemBeanProfile() const;
    static QString createUuidWithoutBraces();

    // Clipboard.
    void setProfileClip(const ItemBeanProfile& profile);
    ItemBeanProfile& getProfileClip() { return m_clipProfile; }
    bool hasClipProfile() const { return m_hasClip; }

    // Default key-title font.
    void setDefaultFont(const QJsonObject& font, bool refresh);
    QJsonObject getDefaultFont() const { return m_defaultFont; }

    // Lookups.
    bool contains(const QString& deviceSn) const { return m_pageProfiles.contains(deviceSn); }
    QSharedPointer<ItemBeanProfile> getItemBeanProfile(const QString& actionId) const;
    QSharedPointer<ItemBeanProfile> getItemBeanProfileFromCurrentPage(const QString& deviceSn, const QString& key) const;

    // Registration.
    bool registerActionProfile(QSharedPointer<ItemBeanProfile> profile);
    void unregisterActionProfile(QSharedPointer<ItemBeanProfile> profile);

    // Deck sync and run-time updates.
    void updateProfileToDeck(QSharedPointer<ItemBeanProfile> profile, DeckSyncPolicy policy);
    bool updateRuntimeState(QSharedPointer<ItemBeanProfile> profile, int state);
    void updateRuntimeProfile(QSharedPointer<ItemBeanProfile> profile);
    void writeFlowProfileToParentActions(QSharedPointer<ItemBeanProfile> child);
    void persistActionProfiles(const QList<QSharedPointer<ItemBeanProfile>>& profiles);
    QSharedPointer<ItemBeanProfile> prepareProfileForDeckSync(QSharedPointer<ItemBeanProfile> profile);
    bool shouldProfileSyncToDeck(QSharedPointer<ItemBeanProfile> profile) const;

    // Execution.
    Q_INVOKABLE QJsonObject prepareActionExecution(const QString& actionId, int& state);
    void ensureExecutableMultiFlowItemBeanProfilesRegistered(QSharedPointer<ItemBeanProfile> profile);

    // Pages.
    void setCurrentPage(const QString& deviceSn, const QString& profile, const QString& pageUuid);
    void setSmallWindowPage(const QString& deviceSn, int page) { m_smallWindowPages.insert(deviceSn, page); }
    int getSmallWindowPage(const QString& deviceSn) const { return m_smallWindowPages.value(deviceSn, 1); }
    void addPageProfile(const QString& deviceSn, const QString& profile, const QString& pageUuid, const ItemBeanPage& page);
    void replacePage(const QString& deviceSn, const QString& profile, const QString& pageUuid, const ItemBeanPage& page);
    ItemBeanPage page(const QString& deviceSn, const QString& profile, const QString& pageUuid) const;
    void unregisterPageProfiles(const ItemBeanPage& page);
    void addProfile(QSharedPointer<ItemBeanProfile> profile);
    void removePage(const QString& deviceSn, const QString& profile, const QList<QString>& pages);
    static QJsonObject createChildPageJsonObject(bool withPageKeys);

    // Children of container actions.
    void clearFlowRuntimeCache(QSharedPointer<ItemBeanProfile> profile);
    void clearFlowRuntimeCache(const QString& deviceSn, const QString& profile, const QString& pageUuid,
                               const QString& parentKey);
    void markFlowCacheDirty(ItemBeanProfile* item);
    bool rebuildFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> parent);
    void registerFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> parent);
    bool registerFlowItemBeanProfile(QSharedPointer<ItemBeanProfile> child);
    FlowCacheStore& flowCacheStore() { return m_flowCacheStore; }

signals:
    void sigProfileContentChanged(const QString& deviceSn, const QString& profileName, const QString& pageUuid,
                                  const QString& key);
    void sigUpdateProfileToDeckRequested(QSharedPointer<ItemBeanProfile> profile);
    void sigFlowStructureChanged(ItemBeanFlowStructureChange change);

private:
    static ItemBeanPageAddress addressOf(const ItemBeanProfile& p);
    void releaseCache(const FlowCacheStore::ParentCache& cache);

    bool m_hasClip = false;
    ItemBeanProfile m_clipProfile;
    QJsonObject m_defaultFont;
    QHash<QString, QHash<QString, QHash<QString, ItemBeanPage>>> m_pageProfiles;
    QHash<QString, std::pair<QString, QString>> m_currentPages;
    QMap<QString, int> m_smallWindowPages;
    QMap<QString, std::shared_ptr<SmallWindowTimer>> m_smallWindowTimers;
    Registry m_registry;
    FlowCacheStore m_flowCacheStore;
    ProfilePageRevisionTracker m_pageRevisions;
};
