/*
 * Loads profile folders into memory, answers lookups on them, and keeps each device's profile
 * order and its stack of open folder pages. A loaded profile is held in three maps keyed by device
 * serial: m_profileNames gives the order, m_units holds the manifests and folder path, and
 * m_configs holds the parsed record with its action items. loadProfile fills all three from the
 * folder's manifest once keepLoadablePages has cut the page list; after a full load,
 * updateProfileSort lays the stored order over the names and saves the result. Methods copy what
 * they need under m_mutex and emit signals, run callbacks or call other locking methods only after
 * releasing it. Getters hand out copies, and an unknown device or profile yields an empty value.
 */
#include "profilemanager.h"

#include "datapaths.h"
#include "devicemanager.h"
#include "filefunc.h"
#include "itembeanprofile.h"
#include "profilemanagerlog.h"
#include "profilereferencedfiles.h"
#include "profilestorepaths.h"
#include "profilecontenttranslation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMovie>
#include <QSettings>
#include <QUuid>

#include <algorithm>
#include <string>
#include <vector>

using namespace ProfileStorePaths;

namespace {

// The one layout version this store writes; the upgrade and the main window set it again.
std::string& layoutVersion()
{
    static std::string version = "2.0.1";
    return version;
}

// Splits at the dots: "2.0.1" gives {2, 0, 1}. A part that is not a number counts as 0, and empty
// text gives {0}, so the result has at least one element.
std::vector<int> splitVersion(const std::string& text)
{
    std::vector<int> out;
    size_t start = 0;
    // With <= the text after a trailing dot is still read as a part: "2." gives {2, 0}.
    while (start <= text.size()) {
        const size_t dot = text.find('.', start);
        const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        out.push_back(QString::fromStdString(part).toInt());
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return out;
}

// Leaves in the manifest's page list only the ids that name a page: a valid id, listed once,
// whose folder exists; and of those the first kMaxPages, as a profile holds no more. Counting,
// addressing and loading then see only these pages, however many ids a damaged or long manifest
// lists. The file itself is not rewritten here: the ids left out go into held, in the order they
// were listed. Returns how many loadable pages the manifest listed.
int keepLoadablePages(QJsonObject& profileJson, const QString& folder, QJsonArray& held)
{
    QJsonObject pagesObject = profileJson.value(QStringLiteral("Pages")).toObject();
    const QJsonArray listed = pagesObject.value(QStringLiteral("Pages")).toArray();
    // One listing of the page folders instead of a file-system query per listed id, its names
    // compared as their disk compares them.
    const PageFolders folders(folder + QStringLiteral("Profiles"));
    QJsonArray kept;
    QSet<QString> seen;
    held = QJsonArray();
    int loadable = 0;
    for (const QJsonValue& value : listed) {
        const QString pageId = value.toString();
        const QString key = folders.key(pageId);
        // Each listed entry ends up in exactly one of kept and held, so nothing the manifest names
        // is lost. The repeat test uses the disk's form of the id, so two spellings of one folder
        // count once.
        if (folders.folderOf(pageId).isEmpty() || seen.contains(key) || !ProfileManager::isSafePageId(pageId)) {
            held.append(value);
            continue;
        }
        seen.insert(key);
        // Counts on past the limit. With 12 ids listed, one of them a repeat, kept gets 10, held
        // gets 2 (the repeat and the eleventh page) and the result is 11, which tells callers that
        // pages were cut.
        ++loadable;
        if (kept.size() < ProfileManager::kMaxPages)
            kept.append(pageId);
        else
            held.append(value);
    }
    if (loadable != listed.size())
        qCWarning(lcProfileManager).noquote() << "manifest lists" << listed.size() << "page ids,"
                                              << listed.size() - loadable
                                              << "without a page folder or repeated are left out:" << folder + kManifest;
    if (loadable > ProfileManager::kMaxPages) {
        qCWarning(lcProfileManager).noquote() << "profile of" << loadable << "pages, only the first"
                                              << ProfileManager::kMaxPages << "are taken:" << folder + kManifest;
        // The current page may be among those cut, and it must name a page that is kept. kept
        // cannot be empty here, since more than kMaxPages pages were loadable.
        if (!kept.contains(pagesObject.value(QStringLiteral("Current"))))
            pagesObject.insert(QStringLiteral("Current"), kept.first());
    }
    // Equal sizes mean that held is empty, so the object can stay exactly as it was read.
    if (kept.size() == listed.size())
        return loadable;
    pagesObject.insert(QStringLiteral("Pages"), kept);
    profileJson.insert(QStringLiteral("Pages"), pagesObject);
    return loadable;
}
}

int ProfileManager::keepOnlyTakenPages(const QString& profileFolder, bool& written)
{
    const QString folder = withSlash(profileFolder);
    // Having nothing to write counts as success: an unreadable manifest returns 0 with written
    // still true, so the caller has to look at both results.
    written = true;
    QJsonObject manifest;
    if (!readManifestObject(folder + kManifest, manifest))
        return 0;
    QJsonArray left;
    const int found = keepLoadablePages(manifest, folder, left);
    if (left.isEmpty())
        return found;
    // Writes the cut object itself, without merging the left-out ids back in as manifestOnDisk
    // does elsewhere; the page list on disk is shortened for good.
    written = FileFunc::writeFile(folder + kManifest, manifest);
    if (!written) {
        qCWarning(lcProfileManager) << "imported profile's manifest not cut to its pages:" << folder;
        return found;
    }
    // Runs only after the shorter manifest is on disk. Removing files first and then failing to
    // write would leave a manifest that lists pages whose files are gone.
    ProfileReferencedFiles::removeUnreferenced(folder);
    return found;
}

ProfileManager* ProfileManager::instance()
{
    static ProfileManager store;
    return &store;
}

ProfileManager::ProfileManager()
{
    init(DataPaths::dataRoot());
}

ProfileManager::ProfileManager(const QString& dataRoot, QObject* parent)
    : QObject(parent)
{
    // init appends plain names to the root, so it needs the closing slash: "/data" would otherwise
    // give "/datav2" instead of "/data/v2".
    init(withSlash(dataRoot));
}

ProfileManager::~ProfileManager()
{
    // Items with a debounced write still pending save it through this store: they write now,
    // while the store is whole, and are destroyed only after, outside the lock.
    QList<QSharedPointer<ItemBeanProfile>> items;
    QMap<QString, QMap<QString, ProfileConfig>> configs;
    {
        // The items are only collected under the lock. Flushing one writes through this store,
        // which takes m_mutex again and would deadlock if it were still held.
        QMutexLocker lock(&m_mutex);
        for (const auto& profiles : std::as_const(m_configs))
            for (const ProfileConfig& profile : profiles)
                for (const PageConfig& page : profile.pageConfigs)
                    for (const Controller& controller : page.Controllers)
                        for (const QSharedPointer<ItemBeanProfile>& item : controller.Actions)
                            if (item)
                                items.append(item);
    }
    for (const QSharedPointer<ItemBeanProfile>& item : std::as_const(items))
        item->flushPendingSave();
    items.clear();
    {
        QMutexLocker lock(&m_mutex);
        // Empties m_configs under the lock while the records move to the local map, which is
        // destroyed at the end of the function. An item's destructor that calls back into the
        // store then finds the mutex free and the map empty.
        configs.swap(m_configs);
    }
}

void ProfileManager::init(const QString& dataRoot)
{
    m_profilesV1Path = getProfileLocation(dataRoot, QStringLiteral("V1"));
    m_profilesV2Path = getProfileLocation(dataRoot, QStringLiteral("V2"));
    m_markerPath = dataRoot + QStringLiteral("v2");
    m_bakPath = dataRoot + QStringLiteral("bak/");
    // Parented to the store, so QObject ownership deletes it.
    m_translator = new ProfileContentTranslation(this);
    creatPath(m_profilesV1Path);
    QDir().mkpath(m_profilesV2Path);
    // Registered by name so that signals carrying a ProfileInfo can be delivered through queued
    // connections, as between threads.
    qRegisterMetaType<ProfileInfo>("ProfileInfo");
}

QString ProfileManager::createUuid()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool ProfileManager::isSafePageId(const QString& pageUuid)
{
    // The length check shuts out the braced form, which QUuid also parses but which has 38
    // characters; isNull rejects both unparsable text and the all-zero UUID. Upper-case digits
    // pass.
    return pageUuid.size() == 36 && !QUuid::fromString(pageUuid).isNull();
}

bool ProfileManager::isVersionLessThan2_0_1() const
{
    const std::vector<int> parts = splitVersion(layoutVersion());
    const int wanted[] = {2, 0, 1};
    for (size_t i = 0; i < 3; ++i) {
        // A version that ends early while equal so far counts as less: "2.0" is below 2.0.1.
        if (i >= parts.size())
            return true;
        if (parts[i] != wanted[i])
            return parts[i] < wanted[i];
    }
    return false;
}

void ProfileManager::setCallBackForActionName(const std::function<const QString(const QString&)>& callback)
{
    QMutexLocker lock(&m_mutex);
    m_actionNameCallback = callback;
}

QString ProfileManager::actionName(const QString& actionId) const
{
    std::function<const QString(const QString&)> callback;
    {
        QMutexLocker lock(&m_mutex);
        // The function is copied under the lock and called outside it, so the callback may itself
        // use the store. Without a callback the name is empty.
        callback = m_actionNameCallback;
    }
    return callback ? callback(actionId) : QString();
}

// Only the existence of the marker counts, not its content. With create false this just asks; with
// create true a missing marker is made as an empty file, and false then means that it could not be
// created.
bool ProfileManager::isV2ProfileFileExists(bool create)
{
    if (QFileInfo::exists(m_markerPath))
        return true;
    if (!create)
        return false;
    QFile marker(m_markerPath);
    if (!marker.open(QIODevice::WriteOnly)) {
        qCWarning(lcProfileManager).noquote() << "无法创建文件:" << m_markerPath;
        return false;
    }
    return true;
}

// ---- loading ----

void ProfileManager::loadProfiles()
{
    const QString sn = DeviceManager::instance().currentDevice();
    const QString model = DeviceManager::instance().deviceInfo(sn).model;
    // Loading appends names in folder order; the stored order is applied only by updateProfileSort
    // below, which must therefore come after it.
    loadProfiles(m_profilesV2Path, model, sn, false);
    {
        QMutexLocker lock(&m_mutex);
        qCDebug(lcProfileManager) << "ProfileManager::loadProfiles" << m_profileNames;
    }
    updateProfileSort();
    QMutexLocker lock(&m_mutex);
    qCDebug(lcProfileManager) << "ProfileManager::loadProfiles" << m_profileNames;
}

// Without upgrade, model and sn are not used: each profile goes to the device named in its own
// manifest. With upgrade they are passed to the conversion, which gets a target folder with a new
// id for each source.
void ProfileManager::loadProfiles(const QString& root, const QString& model, const QString& sn, bool upgrade)
{
    if (root.isEmpty())
        return;
    QDir dir(root);
    QFileInfoList entries = dir.entryInfoList({QStringLiteral("*") + QLatin1String(kFolderSuffix)},
                                              QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable | QDir::Writable,
                                              QDir::NoSort);
    // Oldest folder first, and for equal times the higher file name first, so that the order does
    // not depend on the directory listing. It matters when two folders claim one profile name: the
    // one loaded first keeps it and the later one is renamed.
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime ta = a.lastModified();
        const QDateTime tb = b.lastModified();
        if (ta != tb)
            return ta < tb;
        return a.fileName() > b.fileName();
    });
    for (const QFileInfo& entry : entries) {
        if (!entry.fileName().endsWith(QLatin1String(kFolderSuffix), Qt::CaseInsensitive))
            continue;
        const QString folder = withSlash(root) + entry.fileName() + QLatin1Char('/');
        if (upgrade) {
            upgradeProfileFromV1(folder, m_profilesV2Path + createUuid() + QLatin1String(kFolderSuffix) + QLatin1Char('/'),
                                 model, sn, false);
            continue;
        }
        loadProfile(folder, false);
    }
}

// With notify the new profile is announced and the order saved at once. The bulk load passes false
// and saves the order a single time at its end. The inner call has released the mutex by the time
// the signal is emitted.
bool ProfileManager::loadProfile(const QString& folder, bool notify)
{
    ProfileInfo info;
    const bool ok = loadProfile(folder, info);
    if (notify && ok) {
        qCDebug(lcProfileManager) << "ProfileManager::loadProfile" << info.device << info.name;
        emit newAddProfile(info);
        saveProfileSort();
    }
    // A folder that could not be read is reported to the caller instead of being announced
    // as loaded.
    return ok;
}

bool ProfileManager::loadProfile(const QString& folderIn, ProfileInfo& info, bool)
{
    const QString folder = withSlash(folderIn);
    QMutexLocker lock(&m_mutex);
    QJsonObject object;
    // A manifest that is not a whole JSON object is left alone: loading it would give a profile
    // without a name, and writing it back would destroy what is left of it.
    if (!QFileInfo(folder + kManifest).isFile() || !readManifestObject(folder + kManifest, object))
        return false;
    UnitData unit;
    const int pagesFound = keepLoadablePages(object, folder, unit.heldPages);
    // A profile of more pages than the store takes keeps its manifest: the pages left out stay
    // listed there (an older build took them all). That only its first ones are shown is told
    // once a profile; the telling is remembered in its manifest by whoever shows it
    // (markPagesHeldTold), so that a start ending before the user saw it tells again.
    const bool tell = pagesFound > kMaxPages && !object.contains(QLatin1String(kHeldPagesTold));
    bool rewrite = false;
    // The device serial comes from the manifest, so the profile may be filed under another device
    // than the one the caller has in mind.
    const QString sn = object.value(QStringLiteral("Device")).toObject().value(QStringLiteral("UUID")).toString();
    QString name = object.value(QStringLiteral("Name")).toString();
    const auto loaded = m_units.value(sn).constFind(name);
    // Loading the same folder again is a refresh and not a name clash: the profile keeps its name
    // and its unit and record are replaced below.
    const bool sameFolder = loaded != m_units.value(sn).cend() && loaded->path == folder;
    if (loaded != m_units.value(sn).cend() && !sameFolder) {
        // A second folder under a name the device already has would hide the first one: it
        // gets a free name, written back so that it keeps it, with its pages as listed.
        name = uniqueNameLocked(sn, name);
        object.insert(QStringLiteral("Name"), name);
        rewrite = true;
        qCWarning(lcProfileManager) << "ProfileManager::loadProfile: name in use, loaded as" << name << folder;
    }
    // Reached only after a renaming; an ordinary load writes nothing to disk.
    if (rewrite)
        FileFunc::writeFile(folder + kManifest, manifestOnDisk(object, unit.heldPages));
    // A refreshed profile keeps its place in the order. It is appended only when it is new or its
    // name is missing from the list.
    if (!sameFolder || !m_profileNames.value(sn).contains(name))
        m_profileNames[sn].append(name);
    unit.profileJson = object;
    unit.path = folder;
    ProfileConfig config = ProfileConfig::fromJson(object, folder, sn, true);
    const QJsonArray pages = object.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Pages")).toArray();
    for (const QJsonValue& value : pages) {
        const QString pageId = value.toString();
        const QString pageFolder = folder + QStringLiteral("Profiles/") + pageId + QLatin1Char('/');
        QJsonObject pageObject;
        // A page whose manifest cannot be read gets no entry in pageJsons or pageConfigs, but its
        // id stays in the profile's page list. Code that takes an id from that list must expect
        // the lookup to miss.
        if (!readJsonObject(pageFolder + kManifest, pageObject))
            continue;
        unit.pageJsons.insert(pageId, pageObject);
        config.pageConfigs.insert(pageId, PageConfig::fromJson(pageObject, pageFolder, sn, config.extra));
    }
    m_units[sn].insert(name, unit);
    m_configs[sn].insert(name, config);
    info.appPath = object.contains(QStringLiteral("App")) ? object.value(QStringLiteral("App")).toString() : QString();
    const QString icon = object.value(QStringLiteral("Icon")).toString();
    const QString iconFile = folder + icon;
    // An empty or missing "Icon" leaves iconFile naming the folder itself, which isFile rejects,
    // so the default image is used.
    info.iconPath = isPlainIconName(icon) && QFileInfo(iconFile).isFile() ? iconFile
                                                                          : QString::fromLatin1(kDefaultProfileIcon);
    info.device = sn;
    info.name = name;
    // Released before the signal: a directly connected slot runs inside this call and may go back
    // to the store, for instance to markPagesHeldTold.
    lock.unlock();
    if (tell)
        emit sigProfilePagesHeld(sn, name, pagesFound);
    return true;
}

// Forgets the device in memory only. Its folders on disk, the saved order and its stack of open
// pages are left alone.
void ProfileManager::clearLocalData(const QString& sn)
{
    QMutexLocker lock(&m_mutex);
    m_profileNames.remove(sn);
    m_units.remove(sn);
    m_configs.remove(sn);
}

// Deletes the .gif files lying directly in the folder, hidden ones included. Subfolders are not
// entered, and a file that cannot be removed is only logged.
void ProfileManager::stopAndDeleteGifFiles(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists()) {
        qCDebug(lcProfileManager) << "Directory does not exist:" << folder;
        return;
    }
    dir.setNameFilters({QStringLiteral("*.gif")});
    dir.setFilter(QDir::Files | QDir::Hidden);
    const QFileInfoList files = dir.entryInfoList();
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) != 0)
            continue;
        const QString path = file.absoluteFilePath();
        if (QFile::remove(path))
            qCDebug(lcProfileManager) << "Deleted:" << path;
        else
            qCDebug(lcProfileManager) << "Failed to delete:" << path;
    }
}

QString ProfileManager::profileDir(const QString& sn, const QString& profileName) const
{
    QMutexLocker lock(&m_mutex);
    // value() is used instead of operator[], as a lookup must not add an entry: an unknown profile
    // gives an empty path and the maps stay as they were.
    return m_units.value(sn).value(profileName).path;
}

QString ProfileManager::profileFolder(const QString& deviceSn, const QString& profileName) const
{
    return profileDir(deviceSn, profileName);
}

void ProfileManager::setProfileFolder(const QString& deviceSn, const QString& profileName, const QString& folder)
{
    QMutexLocker lock(&m_mutex);
    // operator[] creates the entry when there is none; an existing one keeps its manifests and
    // pages and only changes its path. The name is not added to m_profileNames, so a profile known
    // only through this call does not show up in the profile lists.
    UnitData& unit = m_units[deviceSn][profileName];
    unit.path = withSlash(folder);
    ProfileConfig& config = m_configs[deviceSn][profileName];
    config.folder = unit.path;
    config.deviceKey = deviceSn;
}

ProfileConfig ProfileManager::profileConfig(const QString& sn, const QString& profileName) const
{
    QMutexLocker lock(&m_mutex);
    // The record is a copy, but the action items in it are shared pointers: they are the same
    // objects the store holds.
    return m_configs.value(sn).value(profileName);
}

ProfileManager::UnitData ProfileManager::unit(const QString& sn, const QString& profileName) const
{
    QMutexLocker lock(&m_mutex);
    return m_units.value(sn).value(profileName);
}

bool ProfileManager::markPagesHeldTold(const QString& sn, const QString& profileName, int pagesFound)
{
    QMutexLocker lock(&m_mutex);
    // Checked before operator[] is used below, which would otherwise create an empty unit for a
    // name that is gone.
    if (!m_units.contains(sn) || !m_units[sn].contains(profileName)) {
        // Renamed or removed since it was told of: it is told again at the next start.
        qCWarning(lcProfileManager) << "ProfileManager::markPagesHeldTold: no such profile" << sn << profileName;
        return false;
    }
    UnitData& unit = m_units[sn][profileName];
    if (unit.profileJson.contains(QLatin1String(kHeldPagesTold)))
        return true;
    unit.profileJson.insert(QLatin1String(kHeldPagesTold), pagesFound);
    // profileJson lists only the pages taken. For a profile of 12 pages it names 10, and writing
    // it without heldPages would drop the other two from the manifest on disk.
    if (!FileFunc::writeFile(unit.path + kManifest, manifestOnDisk(unit.profileJson, unit.heldPages))) {
        qCWarning(lcProfileManager) << "ProfileManager::markPagesHeldTold: manifest not written" << unit.path;
        return false;
    }
    return true;
}

// ---- profile order ----

void ProfileManager::saveProfileSort()
{
    QJsonObject object;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_profileNames.cbegin(); it != m_profileNames.cend(); ++it)
            object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    }
    qCDebug(lcProfileManager) << "ProfileManager::saveProfileSort" << object;
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    // Replaces the whole stored value, so afterwards it covers just the devices that
    // m_profileNames held at that moment.
    settings.setValue(QStringLiteral("ProfileSort"), object);
}

QJsonObject ProfileManager::readProfileSort() const
{
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    QJsonObject object;
    if (settings.contains(QStringLiteral("ProfileSort")))
        object = settings.value(QStringLiteral("ProfileSort")).toJsonValue().toObject();
    qCDebug(lcProfileManager) << "ProfileManager::readProfileSort" << object;
    return object;
}

// Lays the stored order over the loaded names. With B, X, A stored and A, B, C loaded the result
// is B, A, C: X is no longer loaded and drops out, and C is unknown to the stored order and goes
// to the end.
void ProfileManager::updateProfileSort()
{
    const QJsonObject stored = readProfileSort();
    {
        QMutexLocker lock(&m_mutex);
        if (!stored.isEmpty()) {
            for (auto it = m_profileNames.begin(); it != m_profileNames.end(); ++it) {
                if (!stored.contains(it.key()))
                    continue;
                QStringList working = it.value();
                QStringList result;
                for (const QJsonValue& value : stored.value(it.key()).toArray()) {
                    const QString name = value.toString();
                    const int at = working.indexOf(name);
                    if (at < 0)
                        continue;
                    result.append(name);
                    // Each loaded name is used up once placed, so a name stored twice is not
                    // listed twice.
                    working.removeAt(at);
                }
                result.append(working);
                it.value() = result;
            }
        }
    }
    // Called after the block above has released the mutex, because saveProfileSort takes it
    // itself. It runs even when no order was stored, which records the load order as the first
    // one.
    saveProfileSort();
}

void ProfileManager::updateSort(const QString& sn, const QStringList& names)
{
    {
        QMutexLocker lock(&m_mutex);
        // The list is taken as given, without a check against the loaded profiles. A profile left
        // out of names disappears from the lists although its unit stays loaded, so callers should
        // pass the complete set.
        m_profileNames[sn] = names;
    }
    saveProfileSort();
    emit sigUpdateSort(sn);
}

// ---- profile lists ----

QStringList ProfileManager::profileNamesList(const QString& sn) const
{
    QMutexLocker lock(&m_mutex);
    return m_profileNames.value(sn);
}

QList<ProfileInfo> ProfileManager::profileInfoList(const QString& sn) const
{
    const QStringList names = profileNamesList(sn);
    QMap<QString, UnitData> units;
    {
        QMutexLocker lock(&m_mutex);
        // Names and units are fetched under two separate locks, so a profile may be removed in
        // between; the loop skips names without a unit. The icon checks then touch the disk with
        // the mutex free.
        units = m_units.value(sn);
    }
    QList<ProfileInfo> out;
    for (const QString& name : names) {
        auto it = units.constFind(name);
        // An empty manifest object marks a unit that was only registered by setProfileFolder and
        // never read.
        if (it == units.cend() || it->profileJson.isEmpty())
            continue;
        ProfileInfo info;
        info.device = sn;
        info.name = name;
        info.appPath = it->profileJson.contains(QStringLiteral("App"))
                           ? it->profileJson.value(QStringLiteral("App")).toString()
                           : QString();
        const QString icon = it->profileJson.value(QStringLiteral("Icon")).toString();
        const QString iconFile = it->path + icon;
        info.iconPath = isPlainIconName(icon) && QFileInfo(iconFile).isFile() ? iconFile
                                                                         : QString::fromLatin1(kDefaultProfileIcon);
        out.append(info);
    }
    return out;
}

QList<std::pair<QString, QString>> ProfileManager::profileList(const QString& sn) const
{
    QStringList names;
    QMap<QString, UnitData> units;
    {
        QMutexLocker lock(&m_mutex);
        names = m_profileNames.value(sn);
        units = m_units.value(sn);
    }
    QList<std::pair<QString, QString>> out;
    for (const QString& name : names) {
        auto it = units.constFind(name);
        if (it == units.cend())
            continue;
        QString path = it->path;
        // Without this the split would end in an empty part, and the id would be lost.
        if (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        const QStringList parts = path.split(QLatin1Char('/'));
        if (parts.isEmpty())
            continue;
        QString id = parts.last();
        // The id is the folder name without its suffix: a path ending in "ab" + kFolderSuffix +
        // "/" gives "ab". A unit without a path gives an empty id and is left out.
        id.remove(QLatin1String(kFolderSuffix));
        if (!id.isEmpty())
            out.append({name, id});
    }
    return out;
}

// ---- open folder pages ----

void ProfileManager::addSubKey(const QString& sn, const QString& profile, const QString& pageId)
{
    QMutexLocker lock(&m_mutex);
    // The stack belongs to the device and not to the profile, innermost page last. Opening A and
    // then B gives [A, B] with B as the open page; removeSubKey then returns to A, and after that
    // to an empty id, the top level.
    m_subKeys[sn].append(pageId);
    m_configs[sn][profile].openPage = pageId;
}

void ProfileManager::removeSubKey(const QString& sn, const QString& profile)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_subKeys.find(sn);
    // Closing with nothing open changes nothing, so the profile's openPage keeps its value too.
    if (it == m_subKeys.end() || it->isEmpty())
        return;
    it->removeLast();
    // The folder that stays open (if any) is what the device shows now: keep the record's open
    // page on it instead of falling back to the top-level page while a folder is still open.
    m_configs[sn][profile].openPage = it->isEmpty() ? QString() : it->last();
}

void ProfileManager::clearSubKey(const QString& sn)
{
    QMutexLocker lock(&m_mutex);
    // Drops only the stack; unlike removeSubKey it does not touch openPage in the profile records.
    m_subKeys.remove(sn);
}

bool ProfileManager::subKeyEmpty(const QString& sn) const
{
    QMutexLocker lock(&m_mutex);
    return m_subKeys.value(sn).isEmpty();
}

// The profile argument is ignored because the stack is kept per device. An empty result means that
// no folder page is open.
QString ProfileManager::currentPageUuidForChild(const QString& sn, const QString&) const
{
    QMutexLocker lock(&m_mutex);
    const QStringList stack = m_subKeys.value(sn);
    return stack.isEmpty() ? QString() : stack.last();
}

QStringList ProfileManager::subKeys(const QString& sn) const
{
    QMutexLocker lock(&m_mutex);
    return m_subKeys.value(sn);
}
