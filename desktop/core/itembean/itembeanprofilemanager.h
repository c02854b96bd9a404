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

// The status screen's page that a Q310X shows while one of its knobs is turned or edited: shown,
// never kept as the user's mode.
constexpr int kKnobSmallWindowPage = 100;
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

    // Why the store refused an edit. The window tells each reason in its own words
    // (StoreRefusal::told); none of them depends on the wording of the log's detail.
    enum class Refusal {
        None,
        FixedKey,          // a folder key or a folder's back key keeps its action
        OtherControl,      // the action is made for another kind of control
        NotInContainer,    // the action does not go into this container (multi action, key logic)
        OtherProfile,      // a swap between two profiles
        OtherContainer,    // a swap of a container's action with one outside it
        ChangedMeanwhile,  // the target moved or went while the edit was asked for: a retry may do
        NotCopied,         // a file the action needs could not be copied
        Invalid,           // nothing to edit: no target, no action or no such place
    };

    // The result of every edit: on refusal success is false, reason says why, error holds one
    // fixed English detail for the log, and nothing was changed.
    struct MutationResult
    {
        bool success = false;
        QString error;
        QString folderPageUuid;  // the child page of a folder the edit placed, else empty
        Refusal reason = Refusal::None;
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
    // Revision of what a page's package holds: every edit of the page advances it, so a package
    // built at one revision may be sent again while the revision stays. Any thread.
    quint64 pageContentRevision(const ProfilePageIdentity& identity) const { return m_pageContent.current(identity); }
    void touchPageContent(const ProfilePageIdentity& identity) { m_pageContent.touch(identity); }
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
    // The page record of a new folder page: back key, status key and, for decks with fixed
    // arrow keys, the two page arrows; each record with an instance id of its own.
    static QJsonObject createChildPageJsonObject(bool withPageArrows);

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

    // ---- Edits, removals, index checks, status-key timers and plug-in refresh ----
    // Each edit checks first and changes nothing when a check fails (MutationResult).

    // The cache of a container's children taken out of the store, its children unregistered.
    FlowCacheStore::ParentCache detachParentFlowCache(QSharedPointer<ItemBeanProfile> container);
    // Whether the item lies on the page its device shows.
    bool isCurrentPage(QSharedPointer<ItemBeanProfile> item) const;

    // Child lists of multi-actions, key-logic actions and pop keys.
    MutationResult insertFlowListAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position,
                                        const ActionTemplate& action);
    MutationResult pasteFlowListAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position,
                                       const ItemBeanProfile& source);
    MutationResult replaceFlowListAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position,
                                         const ActionTemplate& action);
    MutationResult removeFlowListAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position);
    MutationResult moveFlowListAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& from,
                                      const ItemBeanFlowPosition& to);
    MutationResult swapFlowActions(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& a,
                                   const ItemBeanFlowPosition& b);
    MutationResult setKeyLogicSlotAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position,
                                         const ActionTemplate& action);
    MutationResult pasteKeyLogicSlotAction(QSharedPointer<ItemBeanProfile> parent,
                                           const ItemBeanFlowPosition& position, const ItemBeanProfile& source);
    MutationResult clearKeyLogicSlotAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position);
    bool hasStoredFlowAction(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position) const;
    // Writes the list of one page back into the container, rebuilds, saves and announces it.
    MutationResult commitFlowActions(QSharedPointer<ItemBeanProfile> parent, int page, const QJsonArray& actions,
                                     const QSet<ItemBeanFlowPosition>& changed, bool indicesShifted);

    // Removal of actions, pages and profiles; missing parts count as already removed.
    void remove(const QString& deviceSn, const QString& profile, const QString& pageUuid, const QString& key);
    void removeAt(const QString& deviceSn, const QString& profile, const QString& pageUuid, const QString& key);
    void remove(QSharedPointer<ItemBeanProfile> item);
    void removePage(const QString& deviceSn, const QString& profile, const QString& page);
    void removeProfile(const QString& deviceSn, const QString& profile);
    void removeProfiles(const QString& deviceSn, const QList<QString>& profiles);
    void removeFolderPages(QSharedPointer<ItemBeanProfile> folder);
    QSharedPointer<ItemBeanProfile> getItemBeanProfileFromCurrentPage(const QString& actionId) const;
    QList<QSharedPointer<ItemBeanProfile>> getCurrentPageProfiles(const QString& deviceSn) const;
    QList<QSharedPointer<ItemBeanProfile>> getCurrentPageProfilesForBeanType(const QString& deviceSn) const;
    static QJsonObject toJson(const QList<QSharedPointer<ItemBeanProfile>>& items);

    // Whole-key edits.
    MutationResult clearAction(QSharedPointer<ItemBeanProfile> target);
    MutationResult pasteAction(QSharedPointer<ItemBeanProfile> target, const ItemBeanProfile& clip);
    MutationResult convertActionToMultiAction(QSharedPointer<ItemBeanProfile> target);
    MutationResult convertActionToFolder(QSharedPointer<ItemBeanProfile> target, bool withPageArrows);
    MutationResult swapActions(QSharedPointer<ItemBeanProfile> a, QSharedPointer<ItemBeanProfile> b);

    // Consistency of the page table, the instance-id registry and the flow caches; every broken
    // rule becomes one line in problems. Changes nothing.
    bool validateIndexes(QList<QString>* problems = nullptr) const;
    // Re-keys the loaded pages of a profile after the store renamed it.
    void renameProfile(const QString& deviceSn, const QString& oldName, const QString& newName);

    // Status-key restore timers, one per device.
    void addSmallWindowTimer(QSharedPointer<ItemBeanProfile> item, int restoreMode, int delayMs);
    void resetSmallWindowTimer(QSharedPointer<ItemBeanProfile> item, int delayMs);
    void removeSmallWindowTimer(const QString& deviceSn);
    bool containSmallWindowTimer(const QString& deviceSn) const;
    void restoreSmallWindow(const QString& deviceSn);
    // The knob view held with no count until restoreSmallWindow: a knob is being edited. The
    // second form holds a count that runs, with the mode it was to restore.
    void holdSmallWindow(QSharedPointer<ItemBeanProfile> item, int restoreMode);
    void holdSmallWindowTimer(const QString& deviceSn);
    QStringList heldSmallWindows() const;

    // Loaded actions brought in line with the plug-ins present.
    void setQuestionMarkIcon();
    void resetStateIcon();
    void initJsParam(const QString& pluginUuid);
    // ---- end of edits ----

signals:
    // A container's children changed.
    void sigFlowStructureChanged(ItemBeanFlowStructureChange change);
    // The item must be rebuilt into its page package and sent to its deck.
    void sigUpdateProfileToDeckRequested(QSharedPointer<ItemBeanProfile> profile);
    // The content stored for a key changed or was removed.
    void sigProfileContentChanged(const QString& deviceSn, const QString& profileName, const QString& pageUuid,
                                  const QString& key);

private:
    static ItemBeanPageAddress addressOf(const ItemBeanProfile& p);
    void releaseCache(const FlowCacheStore::ParentCache& cache);
    QList<QSharedPointer<ItemBeanProfile>> buildFlowItemBeanProfiles(QSharedPointer<ItemBeanProfile> container,
                                                                     int minCount, int flowPage, bool* changed);
    bool isFlowChildCurrent(const QSharedPointer<ItemBeanProfile>& child, int* flowPage) const;

    // Helpers of the edits block above.
    void removeOldFlowChild(QSharedPointer<ItemBeanProfile> parent, const ItemBeanFlowPosition& position, int listSize);
    MutationResult finishFlowPagesEdit(QSharedPointer<ItemBeanProfile> parent, const QJsonArray& pages,
                                       const QSet<ItemBeanFlowPosition>& changed, bool indicesShifted);
    void releaseLoadedAction(QSharedPointer<ItemBeanProfile> item, bool removeFolders, bool clearCache);
    void releaseOldActionOfTarget(QSharedPointer<ItemBeanProfile> target);
    void commitFlowChild(QSharedPointer<ItemBeanProfile> child);
    void forEachLoadedAction(const std::function<void(QSharedPointer<ItemBeanProfile>)>& visit,
                             const std::function<void()>& pageDone = {});
    friend class SmallWindowTimer;

    ItemBeanPluginHost* m_pluginHost = nullptr;

    bool m_hasClip = false;
    ItemBeanProfile m_clipProfile;
    QJsonObject m_defaultFont;
    QHash<QString, QHash<QString, QHash<QString, ItemBeanPage>>> m_pageProfiles;
    QHash<QString, std::pair<QString, QString>> m_currentPages;
    QMap<QString, int> m_smallWindowPages;
    std::shared_ptr<SmallWindowTimer> smallWindowTimerFor(QSharedPointer<ItemBeanProfile> item, int restoreMode);
    QMap<QString, std::shared_ptr<SmallWindowTimer>> m_smallWindowTimers;
    Registry m_registry;
    FlowCacheStore m_flowCacheStore;
    ProfilePageRevisionTracker m_pageRevisions;
    ProfilePageRevisionTracker m_pageContent;
};

// The child list of a container at a flow page (the page selects only in the paged multi-action).
QJsonArray flowActionsAt(const QSharedPointer<ItemBeanProfile>& parent, int page);
// Adds empty pages up to page; false, changing nothing, for a page outside 0 and 1.
bool ensureItemBeanFlowPageExists(QJsonArray& pages, int page);
// A new action record with a fresh instance id and its starting parameters (ItemBeanStartingParam).
QJsonObject actionObjectFromTemplate(const ItemBeanProfileManager::ActionTemplate& action, const QString& deviceSn);
