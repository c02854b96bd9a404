// Page creation, copy and order; profile creation, names, rename, icons, removal and bindings.
#include "profilemanager.h"

#include "filefunc.h"
#include "itembeancommonutils.h"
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

void setPages(QJsonObject& profileJson, const QJsonArray& pages, const QString* current)
{
    QJsonObject pagesObject = profileJson.value(QStringLiteral("Pages")).toObject();
    pagesObject.insert(QStringLiteral("Pages"), pages);
    if (current)
        pagesObject.insert(QStringLiteral("Current"), *current);
    profileJson.insert(QStringLiteral("Pages"), pagesObject);
}

// Removes the page folders a failed copy made, so no half-copied page is left behind.
void removeCopiedFolders(const QStringList& folders)
{
    for (const QString& folder : folders)
        QDir(folder).removeRecursively();
}

// Path test of the copy: an absolute, plain, non-executable file path.
bool isMovablePath(const QString& text)
{
    if (text.isEmpty() || text.startsWith(QLatin1String(":/")))
        return false;
    const QFileInfo info(text);
    return info.isAbsolute() && !info.isSymLink() && !info.isExecutable();
}
}

// ---- creating pages ----

QJsonObject ProfileManager::createPage(const QString& sn, const QString& profile, QJsonObject& profileJson,
                                       const QString& profileFolder)
{
    if (pageIds(profileJson).size() >= kMaxPages) {
        qCWarning(lcProfileManager) << "no page added, the profile has" << kMaxPages << "pages:" << sn << profile;
        return QJsonObject();
    }
    const QString pageId = createUuid();
    if (!creatDir(profileFolder, QStringLiteral("Profiles"))) {
        qCDebug(lcProfileManager) << "Profiles" << "dir failed to create";
        return QJsonObject();
    }
    const QString parent = profileFolder + QStringLiteral("Profiles/");
    if (!creatDir(parent, pageId)) {
        qCDebug(lcProfileManager) << pageId << "dir failed to create";
        return QJsonObject();
    }
    const QString pageFolder = parent + pageId + QLatin1Char('/');
    const QJsonObject pageObject = QJsonDocument::fromJson(pageTemplate()).object();
    // The profile manifest names the page only once its folder and manifest are in place.
    if (!FileFunc::writeFile(pageFolder + kManifest, pageTemplate())) {
        QDir(pageFolder).removeRecursively();
        return QJsonObject();
    }
    for (const QString& sub : {QStringLiteral("Images"), QStringLiteral("Files")}) {
        if (!creatDir(pageFolder, sub))
            qCDebug(lcProfileManager) << pageFolder + sub + QLatin1Char('/') << "dir failed to create";
    }
    QJsonObject changed = profileJson;
    QJsonArray pages = pageIds(changed);
    pages.append(pageId);
    setPages(changed, pages, &pageId);
    if (!FileFunc::writeFile(profileFolder + kManifest, manifestOnDisk(changed, m_units[sn][profile].heldPages))) {
        QDir(pageFolder).removeRecursively();
        return QJsonObject();
    }
    profileJson = changed;

    ProfileConfig& config = m_configs[sn][profile];
    config.Pages.Pages.append(pageId);
    config.pageConfigs.insert(pageId, PageConfig::fromJson(pageObject, pageFolder, sn, config.extra));
    UnitData& unit = m_units[sn][profile];
    unit.profileJson = profileJson;
    unit.path = profileFolder;
    unit.pageJsons.insert(pageId, pageObject);
    return pageObject;
}

void ProfileManager::addNewPage(const QString& sn, const QString& profile, const QJsonObject& actions)
{
    QMutexLocker lock(&m_mutex);
    UnitData unit = m_units.value(sn).value(profile);
    if (unit.path.isEmpty()) {
        qCWarning(lcProfileManager) << "[ProfileManager::addNewPage]: profile is not loaded" << sn << profile;
        return;
    }
    QJsonObject pageObject = createPage(sn, profile, unit.profileJson, unit.path);
    const QString pageId = pageIds(unit.profileJson).last().toString();
    if (pageObject.isEmpty() || pageId.isEmpty()) {
        qCWarning(lcProfileManager) << "[ProfileManager::addNewPage]: pageUuid is isEmpty ";
        return;
    }
    writePageActionsLocked(sn, profile, pageId, actions, QStringLiteral("Keypad"));
}

void ProfileManager::writePageActionsLocked(const QString& sn, const QString& profile, const QString& pageId,
                                            const QJsonObject& actions, const QString& type)
{
    UnitData& unit = m_units[sn][profile];
    const QString pageFolder = unit.path + QStringLiteral("Profiles/") + pageId + QLatin1Char('/');
    ProfileConfig& config = m_configs[sn][profile];
    PageConfig& record = config.pageConfigs[pageId];
    if (record.folder.isEmpty())
        record.folder = pageFolder;
    QJsonObject pageObject = unit.pageJsons.value(pageId);
    updatePage(sn, record, pageObject, actions, type);
    unit.pageJsons.insert(pageId, pageObject);
    FileFunc::writeFile(pageFolder + kManifest, pageObject);
}

QJsonObject ProfileManager::lastPage(const QString& sn, const QString& profile, const QString& type) const
{
    QMutexLocker lock(&m_mutex);
    const UnitData unit = m_units.value(sn).value(profile);
    const QJsonArray pages = pageIds(unit.profileJson);
    if (pages.isEmpty())
        return QJsonObject();
    return controllerActions(unit.pageJsons.value(pages.last().toString()), type);
}

void ProfileManager::updateLastPage(const QString& sn, const QString& profile, const QJsonObject& actions,
                                    const QString& type)
{
    QMutexLocker lock(&m_mutex);
    const UnitData unit = m_units.value(sn).value(profile);
    const QJsonArray pages = pageIds(unit.profileJson);
    const QString pageId = pages.isEmpty() ? QString() : pages.last().toString();
    if (!isSafePageId(pageId) || unit.path.isEmpty()) {
        qCDebug(lcProfileManager) << "[ProfileManager::updateLastPage]: pageUuid is isEmpty ";
        return;
    }
    writePageActionsLocked(sn, profile, pageId, actions, type);
}

void ProfileManager::updatePage(const QString& sn, const QString& profile, const QJsonObject& actions, int index,
                                const QString& type)
{
    QMutexLocker lock(&m_mutex);
    const UnitData unit = m_units.value(sn).value(profile);
    const QJsonArray pages = pageIds(unit.profileJson);
    if (index < 0 || index >= pages.size()) {
        qCDebug(lcProfileManager) << "[ProfileManager::updatePage]: index is invalid " << index;
        return;
    }
    const QString pageId = pages.at(index).toString();
    if (!isSafePageId(pageId) || unit.path.isEmpty()) {
        qCDebug(lcProfileManager) << "[ProfileManager::updatePage]: pageUuid is isEmpty ";
        return;
    }
    writePageActionsLocked(sn, profile, pageId, actions, type);
}

bool ProfileManager::removaPage(const QString& sn, const QString& profile, int index)
{
    QString folder;
    {
        QMutexLocker lock(&m_mutex);
        auto units = m_units.find(sn);
        if (units == m_units.end() || !units->contains(profile)) {
            qCDebug(lcProfileManager) << "index is invalid: " << index;
            return false;
        }
        UnitData& unit = (*units)[profile];
        QJsonArray pages = pageIds(unit.profileJson);
        // One id, resolved once from the manifest and checked before anything changes, is
        // removed from every place that lists it.
        if (index < 0 || index >= pages.size()) {
            qCDebug(lcProfileManager) << "index is invalid: " << index;
            return false;
        }
        const QString pageId = pages.at(index).toString();
        if (!isSafePageId(pageId) || unit.path.isEmpty()) {
            qCDebug(lcProfileManager) << "uuid is isEmpty: " << pageId;
            return false;
        }
        pages.removeAt(index);
        QJsonObject changed = unit.profileJson;
        setPages(changed, pages, nullptr);
        if (!FileFunc::writeFile(unit.path + kManifest, manifestOnDisk(changed, unit.heldPages)))
            return false;
        unit.profileJson = changed;
        unit.pageJsons.remove(pageId);
        ProfileConfig& config = m_configs[sn][profile];
        config.Pages.Pages.removeOne(pageId);
        config.Pages.ChildPages.removeOne(pageId);
        config.pageConfigs.remove(pageId);
        folder = unit.path + QStringLiteral("Profiles/") + pageId + QLatin1Char('/');
    }
    removePage(folder);
    return true;
}

// ---- reordering pages ----

void ProfileManager::switchPage(const QString& sn, const QString& profile, int fromIndex, int toIndex)
{
    QMutexLocker lock(&m_mutex);
    ProfileConfig& config = m_configs[sn][profile];
    auto invalid = [&](int size) {
        return fromIndex < 0 || toIndex < 0 || fromIndex >= size || toIndex >= size;
    };
    auto report = [&](int size) {
        qCCritical(lcProfileManager).noquote() << "Error: Invalid indices fromIndex" << fromIndex << "or toIndex"
                                               << toIndex << "for pageArray of size" << size;
    };
    if (invalid(config.Pages.Pages.size())) {
        report(config.Pages.Pages.size());
        return;
    }
    UnitData& unit = m_units[sn][profile];
    QJsonArray pages = pageIds(unit.profileJson);
    if (invalid(pages.size())) {
        report(pages.size());
        return;
    }
    const QJsonValue moved = pages.at(fromIndex);
    pages.removeAt(fromIndex);
    pages.insert(toIndex, moved);
    config.Pages.Pages.move(fromIndex, toIndex);
    setPages(unit.profileJson, pages, nullptr);
    FileFunc::writeFile(unit.path + kManifest, manifestOnDisk(unit.profileJson, unit.heldPages));
}

// ---- copying pages ----

bool ProfileManager::copyPage(const QString& sn, const QString& profile, int index)
{
    UnitData unit;
    {
        QMutexLocker lock(&m_mutex);
        unit = m_units.value(sn).value(profile);
    }
    QJsonArray pages = pageIds(unit.profileJson);
    if (index < 0 || index >= pages.size() || unit.path.isEmpty()) {
        qCDebug(lcProfileManager) << "[ProfileManager::copyPage]: index is invalid " << index;
        return false;
    }
    if (pages.size() >= kMaxPages) {
        qCWarning(lcProfileManager) << "[ProfileManager::copyPage]: the profile has" << kMaxPages << "pages, no copy";
        return false;
    }
    const QString sourceId = pages.at(index).toString();
    if (!isSafePageId(sourceId)) {
        qCWarning(lcProfileManager) << "[ProfileManager::copyPage]: page id refused" << sourceId;
        return false;
    }
    const QString parent = unit.path + QStringLiteral("Profiles/");
    if (!QFileInfo(parent + sourceId).isDir()) {
        qCWarning(lcProfileManager) << "[ProfileManager::copyPage]: page folder is missing, nothing copied"
                                    << parent + sourceId;
        return false;
    }
    const QString newId = createUuid();
    const QString target = parent + newId + QLatin1Char('/');
    // The page is copied first; the profile manifest lists it and names it current only once its
    // folder and manifest are on disk.
    QJsonObject manifest = unit.pageJsons.value(sourceId);
    QSet<QString> visited{sourceId};
    QStringList created;
    if (!copyPageTree(manifest, parent, sourceId, parent, newId, visited, created)) {
        qCWarning(lcProfileManager) << "[ProfileManager::copyPage]: copy failed, page not added" << target;
        removeCopiedFolders(created);
        return false;
    }

    QMutexLocker lock(&m_mutex);
    UnitData& stored = m_units[sn][profile];
    QJsonObject changed = stored.profileJson;
    QJsonArray storedPages = pageIds(changed);
    if (storedPages.size() >= kMaxPages) {
        qCWarning(lcProfileManager) << "[ProfileManager::copyPage]: the profile filled up meanwhile, no copy" << target;
        removeCopiedFolders(created);
        return false;
    }
    const int at = storedPages.toVariantList().indexOf(sourceId);
    storedPages.insert(at < 0 ? storedPages.size() : at + 1, newId);
    setPages(changed, storedPages, &newId);
    if (!FileFunc::writeFile(stored.path + kManifest, manifestOnDisk(changed, stored.heldPages))) {
        qCWarning(lcProfileManager) << "[ProfileManager::copyPage]: profile manifest not written, page not added"
                                    << target;
        removeCopiedFolders(created);
        return false;
    }
    stored.profileJson = changed;
    stored.pageJsons.insert(newId, manifest);
    ProfileConfig& config = m_configs[sn][profile];
    const int recordAt = config.Pages.Pages.indexOf(sourceId);
    config.Pages.Pages.insert(recordAt < 0 ? config.Pages.Pages.size() : recordAt + 1, newId);
    config.pageConfigs.insert(newId, PageConfig::fromJson(manifest, target, sn, config.extra));
    return true;
}

bool ProfileManager::copyFolderPageBetweenProfiles(const QString& sourcePagesFolder, const QString& sourcePageUuid,
                                                   const QString& targetPagesFolder, const QString& targetPageUuid)
{
    if (!isSafePageId(sourcePageUuid) || !isSafePageId(targetPageUuid))
        return false;
    QJsonObject manifest;
    if (!readJsonObject(QStringLiteral("%1%2/%3").arg(sourcePagesFolder, sourcePageUuid, kManifest), manifest))
        return false;
    QSet<QString> visited{sourcePageUuid};
    QStringList created;
    if (copyPageTree(manifest, sourcePagesFolder, sourcePageUuid, targetPagesFolder, targetPageUuid, visited, created))
        return true;
    qCWarning(lcProfileManager) << "[ProfileManager::copyFolderPageBetweenProfiles]: copy failed, nothing kept"
                                << targetPagesFolder + targetPageUuid;
    removeCopiedFolders(created);
    return false;
}

bool ProfileManager::copyPageTree(QJsonObject& manifest, const QString& sourcePagesFolder,
                                  const QString& sourcePageUuid, const QString& targetPagesFolder,
                                  const QString& targetPageUuid, QSet<QString>& visited, QStringList& created)
{
    const QString source = QStringLiteral("%1%2/").arg(sourcePagesFolder, sourcePageUuid);
    const QString target = QStringLiteral("%1%2/").arg(targetPagesFolder, targetPageUuid);
    // Only a folder this copy made is the copy's to remove again.
    if (!QFileInfo::exists(target))
        created.append(target);
    copyDirectory(source, target);
    const QJsonValue controllersValue = manifest.value(QStringLiteral("Controllers"));
    if (!controllersValue.isArray())
        return QFileInfo(target + kManifest).isFile();
    QJsonArray controllers = controllersValue.toArray();
    for (int c = 0; c < controllers.size(); ++c) {
        QJsonObject controller = controllers.at(c).toObject();
        if (!controller.value(QStringLiteral("Actions")).isObject())
            continue;
        QJsonObject actions = controller.value(QStringLiteral("Actions")).toObject();
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            QJsonObject record = it.value().toObject();
            // A folder whose page could not be copied would name a page that is not there.
            if (!rewriteAction(record, sourcePagesFolder, sourcePageUuid, targetPagesFolder, targetPageUuid, visited,
                               created))
                return false;
            it.value() = record;
        }
        controller.insert(QStringLiteral("Actions"), actions);
        controllers.replace(c, controller);
    }
    manifest.insert(QStringLiteral("Controllers"), controllers);
    // Without the rewritten manifest the copy would keep the source's ids and child pages.
    return FileFunc::writeFile(target + kManifest, manifest);
}

void ProfileManager::updatePageActionJson(QJsonObject& record, const QString& sourcePagesFolder,
                                          const QString& sourcePageUuid, const QString& targetPagesFolder,
                                          const QString& targetPageUuid)
{
    QSet<QString> visited{sourcePageUuid};
    QStringList created;
    if (!rewriteAction(record, sourcePagesFolder, sourcePageUuid, targetPagesFolder, targetPageUuid, visited, created))
        removeCopiedFolders(created);
}

bool ProfileManager::rewriteAction(QJsonObject& record, const QString& sourcePagesFolder,
                                   const QString& sourcePageUuid, const QString& targetPagesFolder,
                                   const QString& targetPageUuid, QSet<QString>& visited, QStringList& created)
{
    const QString action = record.value(QStringLiteral("Action")).toString();
    if (action.isEmpty())
        return true;
    const QString source = QStringLiteral("%1%2/").arg(sourcePagesFolder, sourcePageUuid);
    const QString target = QStringLiteral("%1%2/").arg(targetPagesFolder, targetPageUuid);
    auto moved = [&](const QString& text, QString& out) {
        if (!isMovablePath(text))
            return false;
        const std::optional<QString> inside = PathContainment::relativePathInside(text, source);
        if (!inside || inside->isEmpty())
            return false;
        out = target + *inside;
        return true;
    };

    record.insert(QStringLiteral("ActionID"), createUuid());
    QJsonArray states = record.value(QStringLiteral("ViewParam")).toArray();
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        if (state.contains(QStringLiteral("Icon"))) {
            const QString rel = state.value(QStringLiteral("IconRel")).toString();
            if (state.contains(QStringLiteral("IconRel"))) {
                if (!rel.isEmpty())
                    state.insert(QStringLiteral("Icon"), target + rel);
            } else {
                const QString icon = state.value(QStringLiteral("Icon")).toString();
                QString to;
                if (moved(icon, to)) {
                    state.insert(QStringLiteral("Icon"), to);
                    if (QFileInfo::exists(icon) && !QFileInfo::exists(to)) {
                        QDir().mkpath(QFileInfo(to).absolutePath());
                        QFile::copy(icon, to);
                    }
                }
            }
        }
        states.replace(i, state);
    }
    record.insert(QStringLiteral("ViewParam"), states);

    QJsonObject param = record.value(QStringLiteral("ActionParam")).toObject();
    if (action == QLatin1String(kFolderAction)) {
        const QString child = param.value(QStringLiteral("ProfileUUID")).toString();
        // Only a real page id names a folder to copy, and a page already copied on this walk is
        // not copied again, so a folder action that leads back up cannot recurse for ever.
        if (isSafePageId(child) && !visited.contains(child)) {
            visited.insert(child);
            const QString newChild = createUuid();
            param.insert(QStringLiteral("ProfileUUID"), newChild);
            // A child page whose manifest cannot be read is not there to copy; one that is there
            // and fails to copy fails the whole copy.
            QJsonObject childManifest;
            if (readJsonObject(QStringLiteral("%1%2/%3").arg(sourcePagesFolder, child, kManifest), childManifest)
                && !copyPageTree(childManifest, sourcePagesFolder, child, targetPagesFolder, newChild, visited,
                                 created))
                return false;
        }
    } else if (action == QLatin1String(kPagedMultiAction)) {
        QJsonArray outer = param.value(QStringLiteral("Actions")).toArray();
        for (int p = 0; p < outer.size(); ++p) {
            QJsonArray inner = outer.at(p).toArray();
            for (int i = 0; i < inner.size(); ++i) {
                QJsonObject child = inner.at(i).toObject();
                if (!rewriteAction(child, sourcePagesFolder, sourcePageUuid, targetPagesFolder, targetPageUuid, visited,
                                   created))
                    return false;
                inner.replace(i, child);
            }
            outer.replace(p, inner);
        }
        param.insert(QStringLiteral("Actions"), outer);
    } else if (ItemBeanCommonUtils::isMultiActionForSingle(action) || ItemBeanCommonUtils::isKeyLogicAction(action)) {
        QJsonArray children = param.value(QStringLiteral("Actions")).toArray();
        for (int i = 0; i < children.size(); ++i) {
            QJsonObject child = children.at(i).toObject();
            if (!rewriteAction(child, sourcePagesFolder, sourcePageUuid, targetPagesFolder, targetPageUuid, visited,
                               created))
                return false;
            children.replace(i, child);
        }
        param.insert(QStringLiteral("Actions"), children);
    } else {
        for (auto it = param.begin(); it != param.end(); ++it) {
            QString to;
            if (it.value().isString() && moved(it.value().toString(), to))
                it.value() = to;
        }
    }
    record.insert(QStringLiteral("ActionParam"), param);
    return true;
}

bool ProfileManager::copyDirectory(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists())
        return false;
    QDir().mkpath(to);
    bool ok = true;
    const QFileInfoList entries = source.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString dest = QDir(to).filePath(entry.fileName());
        if (entry.isDir())
            ok = copyDirectory(entry.absoluteFilePath(), dest) && ok;
        else
            ok = QFile::copy(entry.absoluteFilePath(), dest) && ok;
    }
    return ok;
}
