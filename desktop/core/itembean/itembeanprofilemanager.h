#pragma once

#include "itembeanprofile.h"
#include "itembeanregistrytypes.h"
#include "profilepackagebuilder.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonArray>
#include <QMap>
#include <QSet>
#include <QObject>
#include <QSharedPointer>

#include <functional>
#include <memory>
#include <utility>

class SmallWindowTimer;
class ItemBeanPluginHost;

using ItemBeanPage = QHash<QString, QSharedPointer<ItemBeanProfile>>;

// Union of both key lists, each key once, sorted case-sensitively.
QList<QString> itemBeanProfileChangedKeys(const QList<QString>& oldKeys, const QList<QString>& newKeys);
// The page an item lies on; empty for null.
ItemBeanPageAddress itemBeanPageAddress(const QSharedPointer<ItemBeanProfile>& item);
// Places a child in its container and gives it the container's page and slot.
void updateFlowItemBeanProfileContext(const QSharedPointer<ItemBeanProfile>& child,
                                      const QSharedPointer<ItemBeanProfile>& parent, int index, int page);
// Whether a container of the first action may hold a child of the second.
bool isFlowChildActionSupported(const QString& containerAction, const QString& action);

// Owner of every loaded key and knob action and of the children of container actions: the
// page map, the registry by instance id, the clipboard, the default title font, and the road
// by which a changed action is saved and offered to its device. GUI thread only.
class ItemBeanProfileManager : public QObject
{
    Q_OBJECT

public:
    using Registry = BasicItemBeanProfileRegistry<ItemBeanProfile>;
    using FlowCacheStore = BasicItemBeanFlowCacheStore<ItemBeanProfile>;

    // Where the page being loaded comes from, for one kind of control.
    struct ProfileSource
    {
        QString sn;
        QString profileName;
        QString pageId;        // the open folder page, else the current page
        QString parentPageId;  // the current page while a folder page is open, else empty
        QString profileDir;
        QJsonObject actions;   // "Actions" of the page's controller of this bean type
        int pageNumber = 0;    // current page index + 1
        QString deviceType;
        QString solutionCode;
        QString beanType;      // "Keypad" or "Encoder"
    };

    // An action to place on an item.
    struct ActionTemplate
    {
        QString actionId;
        QJsonObject actionParam;
        QJsonArray viewParam;
        QString name;          // empty: the catalogue's name
        QString beanType;      // empty: fits every control
        bool linkedTitle = true;
        QJsonObject plugin;    // empty: the catalogue's plug-in information
    };

    struct MutationResult
    {
        bool ok = false;
        QString error;
        QString childPageId;
    };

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

    // Page packages. The encoder gives a key's encoder-screen layout for the deck, given the key
    // and its image's path in the archive (empty without image); an empty object for a plain key.
    using PackageEncoder = std::function<QJsonObject(QSharedPointer<ItemBeanProfile>, QString)>;
    ProfilePackageSnapshot createPackageSnapshot(const QString& deviceSn,
                                                 const QList<QSharedPointer<ItemBeanProfile>>& actions,
                                                 const PackageEncoder& encoder);
    // Page revisions; any thread.
    quint64 touchPage(const ProfilePageIdentity& identity) { return m_pageRevisions.touch(identity); }
    bool isPageRevisionCurrent(const ProfilePageIdentity& identity, quint64 revision) const
    {
        return m_pageRevisions.isCurrent(identity, revision);
    }
    quint64 pageRevision(const ProfilePageIdentity& identity) const { return m_pageRevisions.current(identity); }
    // Whether the deck still shows the page; a deck without a current page shows ("", "").
    bool isCurrentPage(const ProfilePageIdentity& identity) const;

    // Execution.
    Q_INVOKABLE QJsonObject prepareActionExecution(const QString& actionId, int& state);
    void ensureExecutableMultiFlowItemBeanProfilesRegistered(QSharedPointer<ItemBeanProfile> profile);

    // Loading the page a device shows.
    ItemBeanPage loadCurrentPage(const QString& sn, const QString& deviceType, const QString& solutionCode);
    QSharedPointer<ItemBeanProfile> loadProfile(const QString& key, DeckControl control, const ProfileSource& source);
    QSharedPointer<ItemBeanProfile> loadProfileForSmallWindow(const QString& key, DeckControl control,
                                                              const ProfileSource& source);
    ItemBeanPage getPageProfile(const QString& sn, const QString& profileName, const QString& pageId) const;
    ItemBeanPage getItemBeanProfileForBeanType(const QString& sn, const QString& profileName, const QString& pageId,
                                               const QString& beanType) const;
    QSharedPointer<ItemBeanProfile> getItemBeanProfile(const QString& sn, const QString& profileName,
                                                       const QString& pageId, const QString& key) const;

    // Pages.
    void setCurrentPage(const QString& deviceSn, const QString& profile, const QString& pageUuid);
    void setSmallWindowPage(const QString& deviceSn, int page) { m_smallWindowPages.insert(deviceSn, page); }
    int getSmallWindowPage(const QString& deviceSn) const { return m_smallWindowPages.value(deviceSn, 1); }
    bool isContainsSmallWindowPage(const QString& deviceSn) const { return m_smallWindowPages.contains(deviceSn); }
    void updateSnToPageMap(QSharedPointer<ItemBeanProfile> item);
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
    void notifyFlowStructureChanged(QSharedPointer<ItemBeanProfile> container,
                                    const QSet<ItemBeanFlowPosition>& positions, bool indicesShifted);
    bool rebuildFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> parent);
    void registerFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> parent);
    QList<QSharedPointer<ItemBeanProfile>> getFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container,
                                                                   int minCount, int flowPage = -1);
    QList<QSharedPointer<ItemBeanProfile>> getValidFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container) const;
    bool registerFlowItemBeanProfile(QSharedPointer<ItemBeanProfile> child);
    bool ensureFlowProfileCurrentForMutation(QSharedPointer<ItemBeanProfile> child);
    FlowCacheStore& flowCacheStore() { return m_flowCacheStore; }

    // Removing children and telling the plug-in side.
    void removeFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container, bool notifyPlugins);
    void removeFlowItemBeanProfile(QSharedPointer<ItemBeanProfile> child, bool notifyPlugins);
    void noticePluginManagerRemoveAction(QSharedPointer<ItemBeanProfile> item);
    void noticePluginManagerAddAction(QSharedPointer<ItemBeanProfile> item);
    // Not owned; null tells nobody.
    void setPluginHost(ItemBeanPluginHost* host) { m_pluginHost = host; }

    // Replacing the action of an item.
    MutationResult replaceAction(QSharedPointer<ItemBeanProfile> target, const ActionTemplate& action);
    void updateItemBeanProfile(const QString& actionId, QSharedPointer<ItemBeanProfile> item);

signals:
    void sigProfileContentChanged(const QString& deviceSn, const QString& profileName, const QString& pageUuid,
                                  const QString& key);
    void sigUpdateProfileToDeckRequested(QSharedPointer<ItemBeanProfile> profile);
    void sigFlowStructureChanged(ItemBeanFlowStructureChange change);

private:
    static ItemBeanPageAddress addressOf(const ItemBeanProfile& p);
    void releaseCache(const FlowCacheStore::ParentCache& cache);
    QList<QSharedPointer<ItemBeanProfile>> buildFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container,
                                                                     int minCount, int flowPage, bool* changed);
    bool isFlowChildCurrent(const QSharedPointer<ItemBeanProfile>& child, int* flowPage) const;

    ItemBeanPluginHost* m_pluginHost = nullptr;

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
