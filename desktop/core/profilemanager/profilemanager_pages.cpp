// Page records, current page, page actions, page creation and removal, folder pages.
#include "profilemanager.h"

#include "filefunc.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "pathcontainment.h"
#include "profilemanagerlog.h"
#include "profilestorepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

using namespace ProfileStorePaths;

namespace {
const QString kControllers = QStringLiteral("Controllers");
// Names two different things: an object of actions by key in a controller, and the array of
// children in the ActionParam of a multi-action or key logic.
const QString kActions = QStringLiteral("Actions");
const QString kType = QStringLiteral("Type");
const QString kKeypad = QStringLiteral("Keypad");

// Gives an empty string when Pages or Current is missing, since missing JSON members convert to
// empty values.
QString currentId(const QJsonObject& profileJson)
{
    return profileJson.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Current")).toString();
}

// An id that is in neither list leaves Current as it was and only logs a warning, so the record
// does not come to point at a page it does not know.
void setCurrent(ProfileConfig& config, const QString& id)
{
    if (config.Pages.Pages.contains(id) || config.Pages.ChildPages.contains(id))
        config.Pages.Current = id;
    else
        qCWarning(lcProfileManager) << "ProfileConfig not find current pageUUID";
}

// Index of the first controller of that type in the array; -1 when there is none.
int controllerIndex(const QJsonArray& controllers, const QString& type)
{
    for (int i = 0; i < controllers.size(); ++i) {
        const QJsonObject c = controllers.at(i).toObject();
        // The contains() test keeps a controller without a Type from matching, even when an empty
        // type is asked for.
        if (c.contains(kType) && c.value(kType).toString() == type)
            return i;
    }
    return -1;
}

// The record's controller of exactly that type; one is added when the record has none, so a
// knob action never lands among the keys.
Controller& recordController(PageConfig& page, const QString& type)
{
    // An empty type counts as Keypad. operator[] adds the missing controller, and Type is then set
    // so that a new one carries its name.
    Controller& controller = page.Controllers[type.isEmpty() ? kKeypad : type];
    controller.Type = type.isEmpty() ? kKeypad : type;
    return controller;
}

// Changes the existing object instead of replacing it, so that others who share the pointer see
// the new values. Unlike the stored form, the live item also takes over State, as 0 when the
// record has none.
void refreshItem(ItemBeanProfile& item, const QJsonObject& record)
{
    item.m_name = record.value(QStringLiteral("Name")).toString();
    item.m_actionUuid = record.value(QStringLiteral("Action")).toString();
    item.m_actionId = record.value(QStringLiteral("ActionID")).toString();
    item.m_actionParam = record.value(QStringLiteral("ActionParam")).toObject();
    item.setViewParam(record.value(QStringLiteral("ViewParam")).toArray());
    item.m_linkedTitle = record.value(QStringLiteral("LinkedTitle")).toBool(false);
    item.m_state = item.normalizeRuntimeState(record.value(QStringLiteral("State")).toInt(0));
    item.m_plugin = record.value(QStringLiteral("Plugin")).toObject();
}

// The stored form of a refreshed action: the refreshed fields from the new record, every other
// member as the manifest held it; the run-time state is never stored, at any depth.
QJsonObject mergedRecord(QJsonObject stored, const QJsonObject& record)
{
    // A refreshed field that is missing from the record is stored with its empty value, not with
    // its old one: a record without LinkedTitle writes false. The record must therefore be
    // complete.
    stored.insert(QStringLiteral("Name"), record.value(QStringLiteral("Name")).toString());
    stored.insert(QStringLiteral("Action"), record.value(QStringLiteral("Action")).toString());
    stored.insert(QStringLiteral("ActionID"), record.value(QStringLiteral("ActionID")).toString());
    stored.insert(QStringLiteral("ActionParam"), record.value(QStringLiteral("ActionParam")).toObject());
    stored.insert(QStringLiteral("ViewParam"), record.value(QStringLiteral("ViewParam")).toArray());
    stored.insert(QStringLiteral("LinkedTitle"), record.value(QStringLiteral("LinkedTitle")).toBool(false));
    stored.insert(QStringLiteral("Plugin"), record.value(QStringLiteral("Plugin")).toObject());
    return actionConfigWithoutRuntimeState(stored);
}

// Cuts off the last part of the action id: "a.b.open" gives "a.b". An id without a dot is returned
// whole.
QString pluginIdOf(const QString& action)
{
    const int dot = action.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? action : action.left(dot);
}

void join(QHash<QString, QList<QJsonObject>>& into, const QHash<QString, QList<QJsonObject>>& from)
{
    // Lists under the same plugin id are appended to, not replaced, so the entries of several
    // pages and controllers add up.
    for (auto it = from.cbegin(); it != from.cend(); ++it)
        into[it.key()].append(it.value());
}

// Declared ahead because the two collectors call each other: a page file leads to its actions, and
// a folder action leads to the next page file. Both hand on the same visited set.
QHash<QString, QList<QJsonObject>> collectFromObject(const QJsonObject& actions, const QString& pagesFolder,
                                                     QSet<QString>& visited);

QHash<QString, QList<QJsonObject>> collectFromFile(const QString& pageId, const QString& pagesFolder,
                                                   QSet<QString>& visited)
{
    QHash<QString, QList<QJsonObject>> result;
    if (!ProfileManager::isSafePageId(pageId) || visited.contains(pageId))
        return result;
    // Marked before the page is read, so a cycle ends: if page A opens B and B opens A again, the
    // second visit to A returns nothing.
    visited.insert(pageId);
    QJsonObject manifest;
    if (!readJsonObject(pagesFolder + pageId + QLatin1Char('/') + kManifest, manifest))
        return result;
    // Only the current layout, with Controllers as an array, is searched; any other shape gives an
    // empty result.
    const QJsonValue controllers = manifest.value(kControllers);
    if (!controllers.isArray())
        return result;
    for (const QJsonValue& c : controllers.toArray()) {
        const QJsonValue actions = c.toObject().value(kActions);
        if (actions.isObject())
            join(result, collectFromObject(actions.toObject(), pagesFolder, visited));
    }
    return result;
}

QHash<QString, QList<QJsonObject>> collectFromObject(const QJsonObject& actions, const QString& pagesFolder,
                                                     QSet<QString>& visited)
{
    QHash<QString, QList<QJsonObject>> result;
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        if (it.key().isEmpty())
            continue;
        const QJsonObject record = it.value().toObject();
        const QString action = record.value(QStringLiteral("Action")).toString();
        const QString instance = record.value(QStringLiteral("ActionID")).toString();
        // An empty or incomplete key says nothing about the keys after it.
        if (action.isEmpty() || instance.isEmpty())
            continue;
        // Entries are grouped by plugin. An action "a.b.open" under key "k" with instance "i" is
        // filed under "a.b" with uuid "a.b", actionid "i" and key "k".
        result[pluginIdOf(action)].append(QJsonObject{
            {QStringLiteral("uuid"), pluginIdOf(action)}, {QStringLiteral("actionid"), instance},
            {QStringLiteral("key"), it.key()}});
        // A folder action gets an entry of its own above and is then followed into its page. The
        // entries found there carry the keys of that page, not the key of the folder.
        const QJsonObject param = record.value(QStringLiteral("ActionParam")).toObject();
        const QJsonValue child = param.value(QStringLiteral("ProfileUUID"));
        if (action == QLatin1String(kFolderAction) && child.isString())
            join(result, collectFromFile(child.toString(), pagesFolder, visited));
        // Children of multi-actions and key logic are cleared under their container's key.
        QList<QJsonObject> children;
        // Takes both shapes: arrays within the array for paged multi-actions, and plain objects
        // for the others.
        for (const QJsonValue& entry : param.value(kActions).toArray()) {
            if (entry.isArray()) {
                for (const QJsonValue& inner : entry.toArray())
                    children.append(inner.toObject());
            } else if (entry.isObject()) {
                children.append(entry.toObject());
            }
        }
        // Other actions may have a parameter that is also called Actions, so whatever was gathered
        // from it is dropped again. Children are taken one level deep; their own parameters are
        // not searched.
        if (action != QLatin1String(kPagedMultiAction) && !ItemBeanCommonUtils::isMultiActionForSingle(action)
            && !ItemBeanCommonUtils::isKeyLogicAction(action))
            children.clear();
        for (const QJsonObject& c : children) {
            const QString childAction = c.value(QStringLiteral("Action")).toString();
            const QString childInstance = c.value(QStringLiteral("ActionID")).toString();
            if (childAction.isEmpty() || childInstance.isEmpty())
                continue;
            result[pluginIdOf(childAction)].append(QJsonObject{{QStringLiteral("uuid"), pluginIdOf(childAction)},
                                                               {QStringLiteral("actionid"), childInstance},
                                                               {QStringLiteral("key"), it.key()}});
        }
    }
    return result;
}

// Appends the page first and then the folder pages below it, depth first. The page folder must end
// in a slash, because the manifest name is joined to it directly. A page whose manifest cannot be
// read is neither listed nor followed.
void walkChildPages(const QString& pageFolder, QStringList& out, QSet<QString>& visited)
{
    QJsonObject manifest;
    if (!readJsonObject(pageFolder + kManifest, manifest))
        return;
    out.append(pageFolder);
    // cleanPath removes the trailing slash, so absolutePath gives the folder that holds all pages.
    // Child pages are found there, beside their parent.
    const QString parent = QFileInfo(QDir::cleanPath(pageFolder)).absolutePath();
    for (const QJsonValue& c : manifest.value(kControllers).toArray()) {
        const QJsonObject controller = c.toObject();
        // Folder actions are followed from the keys only, not from other controllers.
        if (controller.value(kType).toString() != kKeypad)
            continue;
        const QJsonObject actions = controller.value(kActions).toObject();
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            const QJsonObject record = it.value().toObject();
            if (record.value(QStringLiteral("Action")).toString() != QLatin1String(kFolderAction))
                continue;
            const QString child = record.value(QStringLiteral("ActionParam")).toObject()
                                      .value(QStringLiteral("ProfileUUID")).toString();
            // Only real page ids name folders; a page already walked is not walked again, so a
            // folder action that leads back up ends the walk instead of recursing for ever.
            if (!ProfileManager::isSafePageId(child) || visited.contains(child))
                continue;
            visited.insert(child);
            walkChildPages(parent + QLatin1Char('/') + child + QLatin1Char('/'), out, visited);
        }
    }
}
}

// ---- page records and the controller update ----

void ProfileManager::updatePage(const QString& sn, PageConfig& page, QJsonObject& pageObject,
                                const QJsonObject& actions, const QString& type)
{
    // Changes the manifest object and the live record together, for one controller type. Other
    // controllers and other members of the page object stay as they are, and writing the file is
    // left to the caller.
    QJsonArray controllers = pageObject.value(kControllers).toArray();
    const int index = controllerIndex(controllers, type);
    QJsonObject element;
    if (index >= 0) {
        element = controllers.at(index).toObject();
        // Only Actions is replaced; any other member of an existing controller is kept.
        element.insert(kActions, actions);
        controllers.replace(index, element);
    } else {
        element = QJsonObject{{kActions, actions}, {kType, type}};
        controllers.append(element);
    }
    pageObject.insert(kControllers, controllers);

    // The record is brought equal to the new actions: positions left out are dropped, and an
    // item that still holds the same action instance keeps its identity for its other holders.
    Controller fresh = Controller::fromJson(element, sn, QJsonObject());
    Controller& target = recordController(page, type);
    for (auto it = fresh.Actions.begin(); it != fresh.Actions.end(); ++it) {
        // The old item is looked up by position, so an action that moved to another key gets a new
        // item. Both the instance id and the action id must match, or a different action on the
        // same key would keep the old object.
        const QSharedPointer<ItemBeanProfile> old = target.Actions.value(it.key());
        if (old && it.value() && old->m_actionId == it.value()->m_actionId
            && old->m_actionUuid == it.value()->m_actionUuid)
            it.value() = old;
    }
    // Assigned as a whole, which is what drops the positions missing from the new actions.
    target.Actions = fresh.Actions;
    target.StoredOnly = fresh.StoredOnly;
}

void ProfileManager::updatePage(const QString& sn, PageConfig& page, const QString& profileFolder,
                                QJsonObject& pageObject, const QJsonObject& actions, const QStringList& folders,
                                const QString& type)
{
    // With an open folder, the object passed in is replaced by the folder's manifest from disk, so
    // the new actions are put into the folder page and the rest of its manifest is kept.
    if (!folders.isEmpty() && isSafePageId(folders.last())) {
        QJsonObject folderObject;
        if (readJsonObject(profileFolder + QStringLiteral("Profiles/") + folders.last() + QLatin1Char('/') + kManifest,
                           folderObject))
            pageObject = folderObject;
    }
    updatePage(sn, page, pageObject, actions, type);
}

// Files an item by the device, profile, page, controller type and key it carries itself. Missing
// levels are created on the way, so an item without a device or profile is turned away first, and
// an item already at that key is replaced.
void ProfileManager::putLoadedProfileToProfileConfig(QSharedPointer<ItemBeanProfile> item)
{
    if (!item || item->m_deviceSn.isEmpty() || item->m_profile.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    ProfileConfig& config = m_configs[item->m_deviceSn][item->m_profile];
    PageConfig& page = config.pageConfigs[item->m_pageUuid];
    page.getController(item->m_beanType).Actions.insert(item->getKey(), item);
}

// ---- current page and page addressing ----

QString ProfileManager::currentPageUuid(const QString& sn, const QString& profile) const
{
    // value() returns defaults at each level, so an unknown device or profile gives an empty id
    // and adds no entry to m_units.
    QMutexLocker lock(&m_mutex);
    return currentId(m_units.value(sn).value(profile).profileJson);
}

int ProfileManager::currentPageIndex(const QString& sn, const QString& profile) const
{
    QMutexLocker lock(&m_mutex);
    const QJsonObject json = m_units.value(sn).value(profile).profileJson;
    // With pages A, B, C and Current C the index is 2. A Current that is not in the list gives 0,
    // and so does an unknown profile, so 0 does not prove that a page exists.
    const int at = pageIds(json).toVariantList().indexOf(currentId(json));
    return at < 0 ? 0 : at;
}

int ProfileManager::profilePageSize(const QString& sn, const QString& profile) const
{
    QMutexLocker lock(&m_mutex);
    // An unknown device or profile has an empty manifest here, whose page list is what gets
    // counted.
    return pageIds(m_units.value(sn).value(profile).profileJson).size();
}

// The last parameter is not used: the id comes from the profile's page list alone, and an index
// out of range gives an empty string.
QString ProfileManager::getPageUuid(const QString& sn, const QString& profile, int index, const QString&) const
{
    QMutexLocker lock(&m_mutex);
    const QJsonArray pages = pageIds(m_units.value(sn).value(profile).profileJson);
    if (index < 0 || index >= pages.size()) {
        qCDebug(lcProfileManager) << "[ProfileManager::page]: index is invalid";
        return QString();
    }
    return pages.at(index).toString();
}

// Reads from the manifests held in memory, not from disk. An empty object can mean a bad index, a
// page that is not held or a page without actions, so callers cannot tell these apart.
QJsonObject ProfileManager::page(const QString& sn, const QString& profile, int index, const QString& type) const
{
    QMutexLocker lock(&m_mutex);
    const UnitData unit = m_units.value(sn).value(profile);
    const QJsonArray pages = pageIds(unit.profileJson);
    if (index < 0 || index >= pages.size()) {
        qCDebug(lcProfileManager) << "[ProfileManager::page]: index is invalid";
        return QJsonObject();
    }
    return controllerActions(unit.pageJsons.value(pages.at(index).toString()), type);
}

// The last entry of folders is the page wanted; those before it are not looked at. Folder pages
// are read from disk on each call, while the current top-level page comes from memory.
QJsonObject ProfileManager::currentPage(const QString& sn, const QString& profile, const QStringList& folders,
                                        const QString& type) const
{
    QMutexLocker lock(&m_mutex);
    const UnitData unit = m_units.value(sn).value(profile);
    if (!folders.isEmpty()) {
        QJsonObject folderObject;
        // The id becomes part of a path, so it is checked before the file is touched.
        if (!isSafePageId(folders.last())
            || !readJsonObject(unit.path + QStringLiteral("Profiles/") + folders.last() + QLatin1Char('/') + kManifest,
                               folderObject))
            return QJsonObject();
        return controllerActions(folderObject, type);
    }
    return controllerActions(unit.pageJsons.value(currentId(unit.profileJson)), type);
}

// Gives the page of the folder that is open on the device, as subKeys() reports it, or the current
// top-level page when that list is empty.
QJsonObject ProfileManager::currentPage(const QString& sn, const QString& profile, const QString& type) const
{
    return currentPage(sn, profile, subKeys(sn), type);
}

// The empty folder list makes this the top-level page even while a folder is open.
QJsonObject ProfileManager::getCurrentPage(const QString& sn, const QString& profile, const QString& type) const
{
    return currentPage(sn, profile, QStringList(), type);
}

// Changes three places in turn: the manifest in memory, the file and the configuration record. The
// index is checked first, so an invalid one changes none of them.
void ProfileManager::setCurrentPage(const QString& sn, const QString& profile, int index)
{
    QMutexLocker lock(&m_mutex);
    auto units = m_units.find(sn);
    // Checked before operator[] is used below, which would otherwise add an empty unit for an
    // unknown profile.
    if (units == m_units.end() || !units->contains(profile)) {
        qCDebug(lcProfileManager) << "[ProfileManager::setCurrentPage]: index is invalid" << index;
        return;
    }
    UnitData& unit = (*units)[profile];
    const QJsonArray pages = pageIds(unit.profileJson);
    if (index < 0 || index >= pages.size()) {
        qCDebug(lcProfileManager) << "[ProfileManager::setCurrentPage]: index is invalid" << index;
        return;
    }
    const QString id = pages.at(index).toString();
    // Qt's JSON objects are values: the changed Pages object has to be inserted into profileJson
    // again or the new Current would be lost.
    QJsonObject pagesObject = unit.profileJson.value(QStringLiteral("Pages")).toObject();
    pagesObject.insert(QStringLiteral("Current"), id);
    unit.profileJson.insert(QStringLiteral("Pages"), pagesObject);
    // Saved on every page switch: the save (and its wait for the disk) must not hold the switch.
    FileFunc::writeFileLater(unit.path + kManifest, manifestOnDisk(unit.profileJson, unit.heldPages));
    setCurrent(m_configs[sn][profile], id);
}

// Replaces all actions of one controller type on the page shown: the last folder in the list, or
// the current page when the list is empty. updateActions is the one to use for single keys.
void ProfileManager::updateCurrentPage(const QString& sn, const QString& profile, const QJsonObject& actions,
                                       const QStringList& folders, const QString& type)
{
    QMutexLocker lock(&m_mutex);
    UnitData& unit = m_units[sn][profile];
    const QString id = currentId(unit.profileJson);
    if (id.isEmpty()) {
        qCDebug(lcProfileManager) << "[ProfileManager::updateCurrentPage]: pageUuid is isEmpty";
        return;
    }
    const QString target = folders.isEmpty() ? id : folders.last();
    // Both values go into the path written below. With an empty unit path the target would be a
    // relative "Profiles/..." in the working directory.
    if (!isSafePageId(target) || unit.path.isEmpty()) {
        qCWarning(lcProfileManager) << "[ProfileManager::updateCurrentPage]: page id refused" << target;
        return;
    }
    ProfileConfig& config = m_configs[sn][profile];
    PageConfig& record = config.pageConfigs[target];
    // The record needs its folder later: syncCurPageData refuses a page that has none.
    if (record.folder.isEmpty())
        record.folder = unit.path + QStringLiteral("Profiles/") + target + QLatin1Char('/');
    QJsonObject pageObject = unit.pageJsons.value(id);
    updatePage(sn, record, unit.path, pageObject, actions, folders, type);
    // Only a top-level page is put into pageJsons here. A folder page goes to its file alone,
    // which is where currentPage() reads it from.
    if (folders.isEmpty())
        unit.pageJsons.insert(id, pageObject);
    FileFunc::writeFile(unit.path + QStringLiteral("Profiles/") + target + QLatin1Char('/') + kManifest, pageObject);
}

void ProfileManager::updateCurrentPage(const QString& sn, const QString& profile, const QJsonObject& actions,
                                       const QString& type)
{
    // Uses the folders reported by subKeys(), so the write goes to the same page that
    // currentPage() shows for the same arguments.
    updateCurrentPage(sn, profile, actions, subKeys(sn), type);
}

// ---- reading and writing page actions ----

void ProfileManager::updateAction(const QString& device, const QString& profile, const QString& page,
                                  const QString& key, const QString& beanType, const QJsonObject& record)
{
    // Each call merges and writes the whole page manifest, so several keys of one page are better
    // passed to updateActions together.
    updateActions(device, profile, page, {ProfileActionUpdate{key, beanType, record}});
}

// Keeps a removed item alive until control is back in the event loop, because the code that asked
// for the removal may still be using it. The caller must hold m_mutex, which guards m_retired and
// m_releaseToken.
void ProfileManager::retireLocked(const QSharedPointer<ItemBeanProfile>& item)
{
    if (!item)
        return;
    m_retired.append(item);
    // One token serves all items retired before it is destroyed; releaseRetired() frees them
    // together.
    if (m_releaseToken)
        return;
    // A deferred deletion, not a queued call: a nested loop (a dialog the saving caller opens)
    // does not run it, only the loop the write was called from does, once the caller is done.
    auto* token = new QObject;
    // Moved before deleteLater() is called, so that the deletion is posted to the manager's thread
    // even when the write came from another one. With the direct connection, releaseRetired() then
    // runs in that thread.
    token->moveToThread(thread());
    connect(token, &QObject::destroyed, this, &ProfileManager::releaseRetired, Qt::DirectConnection);
    token->deleteLater();
    m_releaseToken = token;
}

// For a page record about to be replaced: retires the items of all its controllers. The caller
// holds m_mutex here too.
void ProfileManager::retireLocked(const PageConfig& record)
{
    for (const Controller& controller : record.Controllers)
        for (const QSharedPointer<ItemBeanProfile>& item : controller.Actions)
            retireLocked(item);
}

void ProfileManager::releaseRetired()
{
    // Declared outside the locked block so that it outlives the lock; the swapped items end only
    // when the function returns.
    QList<QSharedPointer<ItemBeanProfile>> items;
    {
        QMutexLocker lock(&m_mutex);
        items.swap(m_retired);
        // Cleared together with the list, so that the next item to be retired creates a new token.
        m_releaseToken = nullptr;
    }
    // Released here, outside the lock: an item's end may call into the store.
}

// Applies a batch of key changes to one page and writes its manifest once at the end. An empty
// record removes the key, any other adds or refreshes it. Manifest and live record are changed
// side by side, which keeps pageJsons, the items and the file in step.
void ProfileManager::updateActions(const QString& sn, const QString& profile, const QString& pageId,
                                   const QList<ProfileActionUpdate>& updates)
{
    if (updates.isEmpty())
        return;
    QMutexLocker lock(&m_mutex);
    auto units = m_units.find(sn);
    // Read with value(), so nothing is added for an unknown profile. An empty path stands for an
    // unknown device as well as an unknown profile, and both are refused below.
    const QString path = units == m_units.end() ? QString() : units->value(profile).path;
    const QString pageFolder = path + QStringLiteral("Profiles/") + pageId + QLatin1Char('/');
    const QString manifestPath = pageFolder + kManifest;
    if (path.isEmpty() || !isSafePageId(pageId)) {
        qCDebug(lcProfileManager) << "Failed to open file:" << manifestPath;
        return;
    }
    // operator[] adds nothing at this point: the path is not empty, so the unit exists.
    UnitData& unit = (*units)[profile];
    ProfileConfig& config = m_configs[sn][profile];

    // The manifest is the stored truth: the changes are merged into it, never regenerated from
    // a record that may be behind the file.
    QJsonObject pageObject;
    // A page held in memory is taken from there. Its live record is built only when missing, so
    // existing items keep their identity.
    if (unit.pageJsons.contains(pageId)) {
        pageObject = unit.pageJsons.value(pageId);
        if (!config.pageConfigs.contains(pageId))
            config.pageConfigs.insert(pageId, PageConfig::fromJson(pageObject, pageFolder, sn, config.extra));
    } else {
        // A page not held in memory, such as a folder page not yet changed through this method, is
        // read from its file. If that fails, nothing has been changed.
        if (!readJsonObject(manifestPath, pageObject)) {
            qCDebug(lcProfileManager) << "Failed to open file:" << manifestPath;
            return;
        }
        PageConfig record = PageConfig::fromJson(pageObject, pageFolder, sn, config.extra);
        // The record read from the file replaces the one the window's items were put in.
        if (const auto held = config.pageConfigs.constFind(pageId); held != config.pageConfigs.cend())
            retireLocked(*held);
        // A page the configuration does not list goes through addPage, together with whether
        // m_subKeys holds its id for this device. A listed page only has its record replaced.
        const bool listed = config.Pages.Pages.contains(pageId) || config.Pages.ChildPages.contains(pageId);
        if (!listed) {
            config.addPage(pageId, record, m_subKeys.value(sn).contains(pageId));
        } else {
            config.pageConfigs.insert(pageId, record);
        }
    }
    // Ends before the write, so an empty object is never filled with controllers and saved as a
    // page.
    if (pageObject.isEmpty()) {
        qCDebug(lcProfileManager) << "Content of page is empty:" << manifestPath;
        return;
    }
    // Taken only after the branches above have inserted or replaced the record for this page.
    PageConfig& record = config.pageConfigs[pageId];
    if (record.folder.isEmpty())
        record.folder = pageFolder;

    QJsonArray controllers = pageObject.value(kControllers).toArray();
    for (const ProfileActionUpdate& update : updates) {
        const QString type = update.controllerType.isEmpty() ? kKeypad : update.controllerType;
        int index = controllerIndex(controllers, type);
        // Removing a key from a controller that does not exist changes nothing, so no empty
        // controller is created for it. Otherwise one is appended: with one controller present,
        // the new index is 1.
        if (index < 0) {
            if (update.record.isEmpty())
                continue;
            controllers.append(QJsonObject{{kActions, QJsonObject()}, {kType, type}});
            index = controllers.size() - 1;
        }
        QJsonObject controller = controllers.at(index).toObject();
        QJsonObject stored = controller.value(kActions).toObject();
        Controller& target = recordController(record, type);
        if (update.record.isEmpty()) {
            // Retired before it is removed, as the record may hold the last reference and the item
            // would otherwise end right here, under the lock.
            retireLocked(target.Actions.value(update.key));
            target.removeAction(update.key);
            stored.remove(update.key);
        } else if (const QSharedPointer<ItemBeanProfile> item = target.Actions.value(update.key)) {
            // The item is refreshed in place so that its other holders stay connected, and the
            // stored record is merged so that members unknown to mergedRecord survive.
            refreshItem(*item, update.record);
            stored.insert(update.key, mergedRecord(stored.value(update.key).toObject(), update.record));
        } else {
            QSharedPointer<ItemBeanProfile> fresh = ItemBeanProfile::fromJson(update.record, type, update.key, sn);
            // When no item can be made from the record, the record is still stored below; the key
            // is then in the manifest without a live item.
            if (fresh) {
                // The item's address is filled in only where the record left it empty; values it
                // already has are kept.
                if (fresh->m_deviceSn.isEmpty())
                    fresh->m_deviceSn = sn;
                if (fresh->m_profile.isEmpty())
                    fresh->m_profile = profile;
                if (fresh->m_pageUuid.isEmpty())
                    fresh->m_pageUuid = pageId;
                target.Actions.insert(update.key, fresh);
            }
            stored.insert(update.key, actionConfigWithoutRuntimeState(update.record));
        }
        // Both objects are copies and go back into the array on each pass, so a later update in
        // the batch builds on the earlier ones, for example when a key is removed and then set
        // again.
        controller.insert(kActions, stored);
        controllers.replace(index, controller);
    }
    pageObject.insert(kControllers, controllers);
    // From here on the page is held in memory, folder pages included, so the next update takes the
    // first branch and does not read the file.
    unit.pageJsons.insert(pageId, pageObject);
    FileFunc::writeFile(manifestPath, pageObject);
}

// Goes the opposite way to updateActions: the live record is the source, and both the manifest in
// memory and the file are written from it.
void ProfileManager::syncCurPageData(const QString& sn, const QString& profile, const QString& pageId)
{
    QMutexLocker lock(&m_mutex);
    auto units = m_units.find(sn);
    if (units == m_units.end() || !units->contains(profile) || !isSafePageId(pageId)) {
        qCWarning(lcProfileManager) << "[ProfileManager::syncCurPageData]: no such page" << sn << profile << pageId;
        return;
    }
    ProfileConfig& config = m_configs[sn][profile];
    // The open page counts as shown only while it has a record; otherwise it is the profile's
    // current page.
    const QString shown = !config.openPage.isEmpty() && config.pageConfigs.contains(config.openPage)
                              ? config.openPage
                              : currentId((*units)[profile].profileJson);
    // The content is filed only under the id of the page it belongs to.
    if (pageId != shown && !config.pageConfigs.contains(pageId)) {
        qCWarning(lcProfileManager) << "[ProfileManager::syncCurPageData]: page is not loaded" << pageId;
        return;
    }
    // constFind adds nothing, where operator[] would create an empty record that could then be
    // written over the page.
    const auto record = config.pageConfigs.constFind(pageId);
    if (record == config.pageConfigs.cend() || record->folder.isEmpty()) {
        qCWarning(lcProfileManager) << "[ProfileManager::syncCurPageData]: page has no folder" << pageId;
        return;
    }
    (*units)[profile].pageJsons.insert(pageId, record->toJson());
    record->writeToFile(true);
}

// Starts with an empty visited set for each call, so a page is read at most once per call, however
// many folder actions lead to it.
QHash<QString, QList<QJsonObject>> ProfileManager::getActions(const QString& pageId, const QString& pagesFolder)
{
    QSet<QString> visited;
    return collectFromFile(pageId, pagesFolder, visited);
}

// Starts from actions already in memory; pagesFolder is needed only for the folder pages they lead
// to and must end in a slash.
QHash<QString, QList<QJsonObject>> ProfileManager::getActions(const QJsonObject& actions, const QString& pagesFolder)
{
    QSet<QString> visited;
    return collectFromObject(actions, pagesFolder, visited);
}

QHash<QString, QList<QJsonObject>> ProfileManager::actions(const QString& sn, const QString& profile, int index,
                                                           const QString& type) const
{
    // page() takes the lock itself. The folder path is then fetched under a second, short lock, so
    // that no lock of this method is held while getActions reads folder pages from disk.
    const QJsonObject pageActions = page(sn, profile, index, type);
    QString folder;
    {
        QMutexLocker lock(&m_mutex);
        folder = m_units.value(sn).value(profile).path + QStringLiteral("Profiles/");
    }
    return getActions(pageActions, folder);
}

QHash<QString, QList<QJsonObject>> ProfileManager::actions(const QString& sn, const QStringList& profiles) const
{
    QMap<QString, UnitData> units;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_profileNames.contains(sn))
            return {};
        // A copy taken under the lock. The loop below may read many folder pages, and it does so
        // from the copy with the lock released.
        units = m_units.value(sn);
    }
    QHash<QString, QList<QJsonObject>> result;
    for (const QString& name : profiles) {
        // Names that the device does not have are passed over, so the result covers the known ones
        // only.
        auto it = units.constFind(name);
        if (it == units.cend())
            continue;
        const QString folder = it->path + QStringLiteral("Profiles/");
        for (const QJsonObject& pageObject : it->pageJsons) {
            for (const QJsonValue& c : pageObject.value(kControllers).toArray())
                join(result, getActions(c.toObject().value(kActions).toObject(), folder));
        }
    }
    return result;
}

// ---- folder tree walk and page folder removal ----

QStringList ProfileManager::getChildPage(const QString& pageFolder)
{
    QStringList out;
    // Seeded with the id of the starting page, so a folder action that leads back to it does not
    // list it a second time.
    QSet<QString> visited{QFileInfo(QDir::cleanPath(pageFolder)).fileName()};
    // The result starts with the page itself: if A holds folder B and B holds folder C, it is A,
    // B, C, each as a path with a trailing slash.
    walkChildPages(withSlash(pageFolder), out, visited);
    return out;
}

void ProfileManager::removePage(const QString& pageFolder)
{
    // A page folder, or a folder page below it, that is really a link to somewhere else is left
    // alone: only what lies inside the profile's pages folder is deleted.
    const QString pages = QFileInfo(QDir::cleanPath(pageFolder)).absolutePath();
    // The list is complete before anything is deleted, because the walk finds child pages through
    // manifests that the deletion takes away.
    const QStringList folders = getChildPage(pageFolder);
    for (const QString& folder : folders) {
        if (!PathContainment::isPathInside(folder, pages)) {
            qCWarning(lcProfileManager) << "page folder outside its pages folder not removed path=" << folder;
            continue;
        }
        removeDir(folder);
    }
}

// A folder that does not exist is no error. When the first attempt fails, the GIF files in Images
// and Files are stopped and deleted before the second, since a file still in use can block the
// removal; a second failure is only logged.
void ProfileManager::removeDir(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return;
    if (dir.removeRecursively())
        return;
    stopAndDeleteGifFiles(withSlash(folder) + QStringLiteral("Images/"));
    stopAndDeleteGifFiles(withSlash(folder) + QStringLiteral("Files/"));
    if (!QDir(folder).removeRecursively())
        qCDebug(lcProfileManager) << "Failed to delete folderPath:" << folder;
}

// ---- child (folder) pages ----

void ProfileManager::createChildPage(const QString& folderIn, const QJsonObject& actions)
{
    // The slash is needed because subfolder and manifest names are joined directly. A manifest
    // already in the folder is replaced by one that holds only the given actions.
    const QString folder = withSlash(folderIn);
    if (!QDir().mkpath(folder))
        qCDebug(lcProfileManager) << folder << "dir failed to create";
    for (const QString& sub : {QStringLiteral("Images"), QStringLiteral("Files")}) {
        if (!creatDir(folder, sub))
            qCDebug(lcProfileManager) << folder + sub + QLatin1Char('/') << "dir failed to create";
    }
    FileFunc::writeFile(folder + kManifest, childPageManifest(actions));
}

void ProfileManager::createChildPage(const QString& sn, const QString& profile, const QString& pageId,
                                     const QJsonObject& actions)
{
    // An empty directory means that there is no place for the page, and nothing is created.
    const QString dir = profileDir(sn, profile);
    if (dir.isEmpty())
        return;
    // The id becomes a folder name, so it is checked before the path is built from it.
    if (!isSafePageId(pageId)) {
        qCWarning(lcProfileManager) << "[ProfileManager::createChildPage]: page id refused" << pageId;
        return;
    }
    createChildPage(dir + QStringLiteral("Profiles/") + pageId + QLatin1Char('/'), actions);
}

void ProfileManager::createChildPageEx(const QString& folder, const QJsonObject& actions)
{
    createChildPage(folder, actions);
}

// Deletes the given page and the folder pages below it. The returned list holds every folder the
// walk found, including those left alone because they lie elsewhere.
QList<QString> ProfileManager::removeChildPage(const QString& folder)
{
    // Page folders are deleted only where they really lie inside the pages folder they are
    // named in: a page folder that is a link to somewhere else is left alone.
    const QString pages = QFileInfo(QDir::cleanPath(folder)).absolutePath();
    // Collected in full first: after a page is deleted its manifest can no longer lead to its
    // children.
    const QStringList folders = getChildPage(folder);
    for (const QString& f : folders) {
        if (!PathContainment::isPathInside(f, pages)) {
            qCWarning(lcProfileManager) << "child page outside its pages folder not removed path=" << f;
            continue;
        }
        removeDir(f);
    }
    return folders;
}

// Adds up the keys of all controllers of one page: 5 in Keypad and 2 in Encoder give 7. A folder
// action counts as one, and the pages below it are not opened. An unreadable manifest gives 0,
// just like an empty page.
int ProfileManager::getChildPageActionCount(const QString& folder) const
{
    QJsonObject manifest;
    if (!readJsonObject(withSlash(folder) + kManifest, manifest))
        return 0;
    const QJsonValue controllers = manifest.value(kControllers);
    if (!controllers.isArray())
        return 0;
    int count = 0;
    for (const QJsonValue& value : controllers.toArray()) {
        const QJsonObject controller = value.toObject();
        // A controller without a Type is not counted, in line with controllerIndex(), which does
        // not find it either.
        if (controller.contains(kType) && controller.value(kActions).isObject())
            count += controller.value(kActions).toObject().size();
    }
    return count;
}
