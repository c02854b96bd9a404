#pragma once

#include "pageconfig.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class ItemBeanProfile;

// One action write into a page: the key, the controller type ("Keypad" or "Encoder") and the
// action record; an empty record removes the key.
struct ProfileActionUpdate
{
    QString key;
    QString controllerType;
    QJsonObject record;
};

// The summary of one profile that lists and signals carry.
struct ProfileInfo
{
    QString device;
    QString name;
    QString iconPath;  // absolute icon file, or the built-in default image
    QString appPath;   // bound application, "default", or empty
};
Q_DECLARE_METATYPE(ProfileInfo)

// The profile and page store: every profile of every device, kept as one folder per profile
// under "ProfilesV2/" and in memory, keyed by (device serial, profile name). One mutex, not
// recursive, guards all maps; no operation that holds it calls another that takes it.
class ProfileManager : public QObject
{
    Q_OBJECT
public:
    struct UnitData
    {
        QJsonObject profileJson;
        QString path;  // profile folder, ending in "/"
        QMap<QString, QJsonObject> pageJsons;
        // The ids the manifest on disk lists that the store did not take (pages beyond the first
        // kMaxPages, repeated ids, ids without a folder), in the manifest's order: every write of
        // the manifest keeps them after the store's own pages (manifestOnDisk).
        QJsonArray heldPages;
    };

    struct ProfileRemovalBatch
    {
        QString device;
        QStringList profileNames;
        QStringList directories;
    };

    // A profile shows at most this many pages. Of a profile of more, the store takes its first
    // kMaxPages in its manifest's order; page creation and page copies stop there. A profile
    // folder found in the store keeps every page in its manifest (the pages the store does not take
    // stay listed there, UnitData::heldPages), and sigProfilePagesHeld tells of it once a profile.
    // An imported one enters with the pages it keeps alone, its manifest listing only them and the
    // folders of the others left out, and sigProfilePagesLimited tells of the cut.
    static constexpr int kMaxPages = 10;

    static ProfileManager* instance();
    // A store over the given data root ("<root>/ProfilesV2/", ...); the process-wide store uses
    // the application's data root.
    explicit ProfileManager(const QString& dataRoot, QObject* parent = nullptr);
    ~ProfileManager() override;

    QString profilesV1Path() const { return m_profilesV1Path; }
    QString profilesV2Path() const { return m_profilesV2Path; }
    QString markerPath() const { return m_markerPath; }

    // Ids: a random UUID as 36 lower-case characters without braces.
    static QString createUuid();
    // An id usable in a path: exactly a UUID of 36 characters. Anything else could name a
    // folder outside the profile's pages.
    static bool isSafePageId(const QString& pageUuid);

    // Loading.
    void loadProfiles();
    void loadProfiles(const QString& root, const QString& model, const QString& sn, bool upgrade);
    bool loadProfile(const QString& folder, bool notify);
    bool loadProfile(const QString& folder, ProfileInfo& info, bool unused = false);
    void clearLocalData(const QString& sn);
    static void stopAndDeleteGifFiles(const QString& folder);
    bool isVersionLessThan2_0_1() const;
    void setCallBackForActionName(const std::function<const QString(const QString&)>& callback);
    QString actionName(const QString& actionId) const;
    bool isV2ProfileFileExists(bool create);

    QString profileDir(const QString& sn, const QString& profileName) const;
    ProfileConfig profileConfig(const QString& sn, const QString& profileName) const;
    UnitData unit(const QString& sn, const QString& profileName) const;
    // Remembers in the profile's manifest that the user was told of its held pages
    // (sigProfilePagesHeld), so that later starts do not tell again. False when the profile is
    // no longer there under that name or its manifest could not be written.
    bool markPagesHeldTold(const QString& sn, const QString& profileName, int pagesFound);

    // Registers an existing profile folder for (sn, name) without reading it; the action model
    // and tools address pages through it.
    void setProfileFolder(const QString& deviceSn, const QString& profileName, const QString& profileDir);
    QString profileFolder(const QString& deviceSn, const QString& profileName) const;

    // Profile order.
    void saveProfileSort();
    QJsonObject readProfileSort() const;
    void updateProfileSort();
    void updateSort(const QString& sn, const QStringList& names);

    // Page records and the controller update.
    static void updatePage(const QString& sn, PageConfig& page, QJsonObject& pageObject, const QJsonObject& actions,
                           const QString& type);
    static void updatePage(const QString& sn, PageConfig& page, const QString& profileFolder, QJsonObject& pageObject,
                           const QJsonObject& actions, const QStringList& folders, const QString& type);
    void putLoadedProfileToProfileConfig(QSharedPointer<ItemBeanProfile> item);

    // Open folder pages, per device.
    void addSubKey(const QString& sn, const QString& profile, const QString& pageId);
    void removeSubKey(const QString& sn, const QString& profile);
    void clearSubKey(const QString& sn);
    bool subKeyEmpty(const QString& sn) const;
    QString currentPageUuidForChild(const QString& sn, const QString& profile) const;
    QStringList subKeys(const QString& sn) const;

    // Current page and page addressing.
    QString currentPageUuid(const QString& sn, const QString& profile) const;
    int currentPageIndex(const QString& sn, const QString& profile) const;
    int profilePageSize(const QString& sn, const QString& profile) const;
    QString getPageUuid(const QString& sn, const QString& profile, int index, const QString& type = QString()) const;
    QJsonObject page(const QString& sn, const QString& profile, int index, const QString& type) const;
    QJsonObject currentPage(const QString& sn, const QString& profile, const QStringList& folders,
                            const QString& type) const;
    QJsonObject currentPage(const QString& sn, const QString& profile, const QString& type) const;
    QJsonObject getCurrentPage(const QString& sn, const QString& profile, const QString& type) const;
    void setCurrentPage(const QString& sn, const QString& profile, int index);
    void updateCurrentPage(const QString& sn, const QString& profile, const QJsonObject& actions,
                           const QStringList& folders, const QString& type);
    void updateCurrentPage(const QString& sn, const QString& profile, const QJsonObject& actions, const QString& type);

    // Reading and writing page actions.
    void updateAction(const QString& device, const QString& profile, const QString& page, const QString& key,
                      const QString& beanType, const QJsonObject& record);
    void updateActions(const QString& deviceSn, const QString& profileName, const QString& pageUuid,
                       const QList<ProfileActionUpdate>& updates);
    void syncCurPageData(const QString& sn, const QString& profile, const QString& pageId);
    static QHash<QString, QList<QJsonObject>> getActions(const QString& pageId, const QString& pagesFolder);
    static QHash<QString, QList<QJsonObject>> getActions(const QJsonObject& actions, const QString& pagesFolder);
    QHash<QString, QList<QJsonObject>> actions(const QString& sn, const QString& profile, int index,
                                               const QString& type) const;
    QHash<QString, QList<QJsonObject>> actions(const QString& sn, const QStringList& profiles) const;

    // Profile lists.
    QStringList profileNamesList(const QString& sn) const;
    QList<ProfileInfo> profileInfoList(const QString& sn) const;
    QList<std::pair<QString, QString>> profileList(const QString& sn) const;

    // Creating and removing pages.
    void addNewPage(const QString& sn, const QString& profile, const QJsonObject& actions);
    QJsonObject lastPage(const QString& sn, const QString& profile, const QString& type) const;
    void updateLastPage(const QString& sn, const QString& profile, const QJsonObject& actions, const QString& type);
    void updatePage(const QString& sn, const QString& profile, const QJsonObject& actions, int index,
                    const QString& type);
    bool removaPage(const QString& sn, const QString& profile, int index);
    static QStringList getChildPage(const QString& pageFolder);
    static void removePage(const QString& pageFolder);
    static void removeDir(const QString& folder);

    // Child (folder) pages.
    void createChildPage(const QString& folder, const QJsonObject& actions);
    void createChildPage(const QString& sn, const QString& profile, const QString& pageId, const QJsonObject& actions);
    void createChildPageEx(const QString& folder, const QJsonObject& actions);
    QList<QString> removeChildPage(const QString& folder);
    int getChildPageActionCount(const QString& folder) const;

    // Profiles and names.
    void createProfile(const QString& sn, const QString& name, const QPixmap& icon, const QString& appPath);
    QString checkProfileName(const QString& sn, const QString& name) const;
    QString checkNonDefaultProfileName(const QString& sn, const QString& name) const;
    QString checkDefaultProfileName(const QString& sn, const QString& base) const;
    bool containsProfileName(const QString& sn, const QString& name) const;
    bool profileNameIsExist(const QString& sn, const QString& name) const;

    // Copying pages.
    // Inserts a copy of the page at index after it and names it the current page, once the copy
    // is on disk; false (with a log line) when nothing was copied.
    bool copyPage(const QString& sn, const QString& profile, int index);
    // Copies a child page and the pages below it under a new id; false (with nothing left of
    // the copy) when its manifest cannot be read or any page of it could not be copied.
    bool copyFolderPageBetweenProfiles(const QString& sourcePagesFolder, const QString& sourcePageUuid,
                                       const QString& targetPagesFolder, const QString& targetPageUuid);
    static bool copyDirectory(const QString& from, const QString& to);
    void updatePageActionJson(QJsonObject& record, const QString& sourcePagesFolder, const QString& sourcePageUuid,
                              const QString& targetPagesFolder, const QString& targetPageUuid);

    // Renaming, copying and icons.
    // Duplicates a profile under copyName (made unique within the device); its pages get new
    // ids and instance ids, and the copy is bound to no application. Returns the name used, or
    // an empty string when nothing was copied.
    QString copyProfile(const QString& sn, const QString& source, const QString& copyName);
    void renameProfile(const QString& sn, const QString& before, const QString& after);
    QString getProfileIcon(const QString& sn, const QString& profile) const;
    void setProfileIcon(const QString& sn, const QString& profile, const QString& imagePath);

    // Removing profiles.
    void removeProfiles(const QString& sn, const QStringList& names);
    bool removeProfilesAsync(const QString& sn);
    bool isRemovingProfiles(const QString& sn) const;
    ProfileRemovalBatch detachProfilesForRemoval(const QString& sn, const QStringList& names);
    static bool removeProfileDirectories(const QStringList& folders);

    // Reordering pages.
    void switchPage(const QString& sn, const QString& profile, int fromIndex, int toIndex);

    // Application-bound profiles: "App" of the profile manifest.
    QString profileApp(const QString& sn, const QString& profile) const;
    void setProfileApp(const QString& sn, const QString& profile, const QString& app);
    QString getProfileApp(const QString& sn, const QString& app) const;
    void removeProfileApp(const QString& sn, const QString& profile);

signals:
    void newAddProfile(const ProfileInfo& info);
    void newAddProfiles(const QList<ProfileInfo>& info);
    void installFinished(qint64 id, bool finished = true, int error = 0);
    void sigImportProfileErrorMsg(int msg);
    void sigRename(const QString& device, const QString& before, const QString& current);
    void sigRemove(const QString& device, const QStringList& profiles);
    void sigDeviceProfilesRemovalFinished(const QString& device, bool success);
    void sigUpdateSort(const QString& device);
    // An imported profile of pagesFound pages entered the store with its first kMaxPages only.
    void sigProfilePagesLimited(const QString& device, const QString& profile, int pagesFound);
    // A stored profile of pagesFound pages is shown with its first kMaxPages; the others stay
    // stored in it. Said at each load until markPagesHeldTold remembers the telling.
    void sigProfilePagesHeld(const QString& device, const QString& profile, int pagesFound);

private:
    ProfileManager();
    void init(const QString& dataRoot);

    // Callers hold m_mutex.
    // Empty result when the page could not be made; the manifest object then stays unchanged.
    QJsonObject createPage(const QString& sn, const QString& profile, QJsonObject& profileJson,
                           const QString& profileFolder);
    QString uniqueNameLocked(const QString& sn, const QString& name) const;
    void writePageActionsLocked(const QString& sn, const QString& profile, const QString& pageId,
                                const QJsonObject& actions, const QString& type);
    // Copies a page folder and writes its manifest with fresh ids; true when the target page's
    // manifest and those of its child pages are in place. Every page folder it makes is added to
    // created, for the caller to remove when the copy fails.
    bool copyPageTree(QJsonObject& manifest, const QString& sourcePagesFolder, const QString& sourcePageUuid,
                      const QString& targetPagesFolder, const QString& targetPageUuid, QSet<QString>& visited,
                      QStringList& created);
    // False when a child page the record leads to could not be copied.
    bool rewriteAction(QJsonObject& record, const QString& sourcePagesFolder, const QString& sourcePageUuid,
                       const QString& targetPagesFolder, const QString& targetPageUuid, QSet<QString>& visited,
                       QStringList& created);
    // A page's record may hold the last reference to the item whose save is running (the window
    // let go of it, or the program is ending): what a write takes out of a record is kept until
    // control is back in the event loop the write was called from, never released inside the call.
    void retireLocked(const QSharedPointer<ItemBeanProfile>& item);
    void retireLocked(const PageConfig& record);
    void releaseRetired();

    QString m_profilesV1Path;
    QString m_profilesV2Path;
    QString m_markerPath;
    QMap<QString, QStringList> m_profileNames;
    QMap<QString, QMap<QString, UnitData>> m_units;
    QMap<QString, QStringList> m_subKeys;
    mutable QMutex m_mutex;
    std::function<const QString(const QString&)> m_actionNameCallback;
    QMap<QString, QMap<QString, ProfileConfig>> m_configs;
    QSet<QString> m_removingDevices;
    QList<QSharedPointer<ItemBeanProfile>> m_retired;  // see retireLocked
    QObject* m_releaseToken = nullptr;                 // deleted later; its end releases m_retired

    // ---- Profile archives: identifier rewriting, export, import, first-generation migration ----
    // Everything here treats an unpacked archive as outside input: page ids and folder children
    // must be plain page ids, file references must stay inside their page folder.
public:
    // A profile's identifier inside an archive -> the identifier it receives on import.
    using UuidPairHash = QHash<QString, QString>;
    struct ImportProfileInfo
    {
        QString path; // unpacked folder, without a trailing "/"
        QString name;
    };
    struct ModifyData
    {
        QString model;
        QString device;
        bool exportMode = false;
        QList<ImportProfileInfo> profiles;
    };

    QString getProfilesV1Path() const { return m_profilesV1Path; }
    QString getProfilesV2Path() const { return m_profilesV2Path; }
    // The backup working folder "<data root>bak/"; every export, import and copy works in a
    // folder of its own below it.
    QString getBakDir() const { return m_bakPath; }

    // Identifier rewriting (in place, on a folder the caller owns). 1 when the profile manifest
    // cannot be read, else 0.
    int modifyBak(const QString& folder, bool exportMode, const QString& name, const QString& model,
                  const QString& device, bool crossProfileRefs, const UuidPairHash& map);
    QList<QString> modifyBak(const ModifyData& data, bool crossProfileRefs, const UuidPairHash& map);
    void modifyPageJson(const QString& pageFolder, bool exportMode, bool crossProfileRefs, const UuidPairHash& map);
    void updateActionJson(const QString& pageFolder, QJsonObject& record, bool exportMode, bool crossProfileRefs,
                          const UuidPairHash& map);
    // The version line of a profile archive names the second generation.
    bool isProfileV2(const QString& file) const;
    // Whether an unpacked profile folder holds first-generation pages: decided by the page
    // manifests' layout; only a folder whose pages say nothing falls back to the version line.
    static bool isFirstGenerationProfile(const QString& folder, bool versionLineSaysV2);

    // Export: runs on the global thread pool and reports nothing.
    void exportProfile(const QString& device, const QString& name, const QString& file);
    void exportProfile(const QString& device, const QStringList& names, const QString& file);
    // The export's work, on the calling thread: the archive (version line and zip) replaces
    // file in one step, or nothing is written. False with a log line on failure.
    bool writeProfileArchive(const QStringList& profileFolders, const QString& file);
    // Puts the version line in front of the file's content.
    static bool addVersion(const QString& file);

    // First-generation migration. True when every readable first-generation profile was
    // converted and loaded; on failure the profiles made by this run are removed again, so the
    // migration can run once more without doubling anything.
    bool upgradeFromV1(const QString& deviceUuid, const QString& model);
    bool upgradeProfileFromV1(const QString& source, const QString& target, const QString& model,
                              const QString& deviceUuid, bool importFlag);
    bool upgradePageFromV1(const QString& sourcePage, const QString& targetPage, bool importFlag);
    void updatePageActionJsonFromV1(const QString& sourcePage, const QString& targetPage, QJsonObject& action,
                                    bool importFlag);
    void createChildPageFromV1(const QString& sourcePage, const QString& childPage, QJsonObject& folderContent,
                               bool importFlag);

    // Import.
    void importProfile(const QString& archive, qint64 id, const QString& device);
    void importProfile(const QString& folder, const QString& name, qint64 id, const QString& model,
                       const QString& device);
    QString importProfileEx(const QString& archive, const QString& model, const QString& device, bool async);
    // The background import's work on the calling thread; true when a profile was added (or,
    // with id -1, proposed through sigSaveProfileMsg).
    bool importArchive(const QString& archive, qint64 id, const QString& device);
    // Drops the work folder of a first import stage whose naming was cancelled: `folder` is the
    // unpacked profile folder that sigSaveProfileMsg named. Only a folder inside this store's
    // backup folder is removed; anything else is refused with a log line.
    bool discardStagedImport(const QString& folder);
    bool importProfileSynchronization(const QString& folder, const QString& name, qint64 id, const QString& model,
                                      const QString& device);
    bool importProfileSynchronizationEx(const QString& folder, const QString& name, const QString& model,
                                        const QString& device);
    static int checkProfileContent(const QString& folder, QJsonObject& manifest);
    static int checkTranslatorContent(const QString& folder, QJsonObject& table);
    // Starts a pack import on the thread pool and returns its run id: installFinished(id, ...)
    // reports the end of that run (true when it added a profile), so whoever started it can
    // tell its own result apart. Run ids are below -1 and never meet other requests' ids.
    qint64 importProfilePack(const QString& archive, const QString& model, const QString& device);
    // The pack import's work on the calling thread; the profiles it loaded. Without an id it
    // only logs; with one it reports through the signals under that id.
    QList<ProfileInfo> importProfilePackNow(const QString& archive, const QString& model, const QString& device);
    QList<ProfileInfo> importProfilePackNow(const QString& archive, const QString& model, const QString& device,
                                            qint64 id);

signals:
    void sigSaveProfileMsg(const QString& strType, const QString& strSn, const QString& path, const QString& name,
                           qint64 id);

private:
    enum class ImportReport { Signals, LogOnly };
    struct RewriteWalk;
    void rewritePage(const QString& pageFolder, RewriteWalk& walk);
    void rewriteRecord(const QString& pageFolder, QJsonObject& record, RewriteWalk& walk);
    void reportImportFailure(ImportReport report, qint64 id, int code);
    QList<ProfileInfo> importPack(const QString& archive, const QString& model, const QString& device, qint64 id,
                                  ImportReport report);
    // Unpacks, checks and upgrades an archive holding one profile; the unpacked folder and its
    // proposed name, or false after reporting the failure.
    bool prepareImport(const QString& archive, qint64 id, ImportReport report, const QString& model,
                       const QString& device, QString& folder, QString& name);
    // Renames, translates, rewrites and stores an unpacked profile; the name it was loaded under,
    // or empty after reporting the failure. Its work folder is removed either way.
    QString importFolder(const QString& folder, const QString& name, qint64 id, const QString& model,
                         const QString& device, ImportReport report);
    // Moves a prepared profile folder into the store under folderName and loads it; on failure
    // nothing of it stays in the store. Of a profile of more than kMaxPages pages only the pages
    // taken enter (keepOnlyTakenPages), and sigProfilePagesLimited tells of the cut.
    bool moveIntoStore(const QString& profileFolder, const QString& folderName, ProfileInfo& info, bool notify);
    // Cuts a prepared profile folder's manifest to the pages the store takes (the first kMaxPages
    // loadable ones) and removes what only the pages left out used, their folders with it.
    // Returns how many loadable pages the manifest listed; false in written when the cut
    // manifest could not be written (the folder is then left as it was).
    int keepOnlyTakenPages(const QString& profileFolder, bool& written);
    // A name the device does not use and no import in progress has taken; held until released.
    QString reserveProfileName(const QString& device, const QString& name);
    void releaseProfileName(const QString& device, const QString& name);
    // 1 converted, 0 skipped for good (no readable manifest), -1 failed (nothing kept).
    // With runNames the caller loads the result and collects the names of its run there.
    int convertProfileFromV1(const QString& source, const QString& target, const QString& model,
                             const QString& deviceUuid, bool importFlag, QSet<QString>* runNames);

    QString m_bakPath;
    QMap<QString, QSet<QString>> m_reservedNames; // guarded by m_mutex
    class ProfileContentTranslation* m_translator = nullptr;
};
