// Files of an action in its page folder (the FileManager component of ItemBeanProfile).
#include "itembeanprofile.h"
#include "itembeankeys.h"

#include "iconcountmanager.h"
#include "itembeancommonutils.h"
#include "itembeanlog.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"
#include "neighbours/profilemanager.h"
#include "pathcontainment.h"
#include "profileresourceleaseregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kAction = QStringLiteral("Action");
const QString kActionId = QStringLiteral("ActionID");
const QString kHotkey = QStringLiteral("Hotkey");
// Both folder names end in a slash because they are glued straight onto a page folder, which ends
// in one too, and straight in front of a file name.
const QString kImagesFolder = QStringLiteral("Images/");
const QString kFilesFolder = QStringLiteral("Files/");

// The walk of a record: every child record below the given "Actions" list, at any depth.
void walkRecords(const QJsonArray& list, const std::function<void(const QJsonObject&)>& visit)
{
    // A record is visited before the records below it, and an inner array counts as a page whose
    // entries are walked without a visit of its own. For [A, [B, C]] where A holds D, the order is
    // A, D, B, C. Missing keys read as empty objects and arrays, which ends the recursion.
    for (const QJsonValue& value : list) {
        if (value.isObject()) {
            const QJsonObject child = value.toObject();
            visit(child);
            walkRecords(child.value(kActionParam).toObject().value(kActions).toArray(), visit);
        } else if (value.isArray()) {
            walkRecords(value.toArray(), visit);
        }
    }
}

bool sameContent(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    // Differing sizes settle the answer without reading. A file that cannot be opened counts as
    // different, so callers go on to a fresh name instead of dropping a source they could not
    // compare. Otherwise both files are read whole into memory.
    if (fa.size() != fb.size() || !fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly))
        return false;
    return fa.readAll() == fb.readAll();
}

bool isPlainParamFile(const QString& value)
{
    // Parameter values are arbitrary strings, so this has to tell paths from text. Qt resource
    // paths are refused here, and a plain word such as "hello" is refused below because it is a
    // relative path. Existence is not tested; callers deal with a missing file.
    if (value.isEmpty() || value.startsWith(QStringLiteral(":/")))
        return false;
    const QFileInfo info(value);
    return !info.isExecutable() && !info.isSymLink() && !info.isRelative();
}

// The absolute path of the file a parameter value names, when the value is a plain local file
// path; empty otherwise.
QString paramFilePath(const QJsonValue& value)
{
    if (!value.isString() || !isPlainParamFile(value.toString()))
        return {};
    return QFileInfo(value.toString()).absoluteFilePath();
}

// The absolute path of the icon file state i names, when that file exists and is the action's own
// rather than the catalogue's default for the state; empty otherwise.
QString ownIconFile(const QString& named, const std::function<QString(QString)>& toAbsolute, int i,
                    const QString& action, const QString& hotkey)
{
    if (named.isEmpty())
        return {};
    // The index i must be the state's position in its ViewParam array, since the catalogue's
    // default icon is looked up per state. A name that resolves to a folder or to nothing gives an
    // empty result as well.
    const QString abs = toAbsolute(named);
    if (ItemBeanProfile::StateManager::isDefaultIconPath(abs, i, action, hotkey) || !QFileInfo(abs).isFile())
        return {};
    return abs;
}

// Whether path lies in the Files/ folder of some page of the profile store below root
// ("<name>.taveloProfile/Profiles/<page>/Files/..."): the only parameter files that may move.
bool isInPageFilesFolder(const QString& path, const QString& root)
{
    const std::optional<QString> inside = PathContainment::relativePathInside(path, root);
    if (!inside)
        return false;
    // "A.taveloProfile/Profiles/P/Files/x.txt" splits into five parts and passes. The bare folder
    // "A.taveloProfile/Profiles/P/Files" has four and fails, so at least one name below Files/ is
    // required.
    const QStringList parts = inside->split(QLatin1Char('/'));
    return parts.size() > 4 && parts.at(0).endsWith(QStringLiteral(".taveloProfile"))
        && parts.at(1) == QLatin1String("Profiles") && parts.at(3) == QLatin1String("Files");
}

// Copies or moves source to target. An existing target is reused only when it holds the same
// bytes; a different file of that name makes the copy go to a fresh name beside it, which is
// returned. Empty on failure.
QString placeFile(const QString& source, const QString& target, bool move)
{
    // Source and target must be two different files: with move set, the source is deleted as soon
    // as the target is found to hold the same bytes.
    QString dest = target;
    if (QFileInfo::exists(dest)) {
        if (sameContent(source, dest)) {
            if (move)
                QFile::remove(source);
            return dest;
        }
        // The fresh name keeps the folder and the last suffix of the target: ".../Images/a.png"
        // becomes ".../Images/<uuid>.png", and a name without a suffix becomes the bare uuid.
        const QFileInfo info(target);
        const QString suffix = info.suffix();
        dest = info.path() + QLatin1Char('/') + ItemBeanCommonUtils::createUuidWithoutBraces()
            + (suffix.isEmpty() ? QString() : QStringLiteral(".") + suffix);
    }
    // QFile::rename and QFile::copy refuse to overwrite an existing file and do not create a
    // missing folder. Both cases come back as an empty string, which callers must test before they
    // record the new path.
    const bool ok = move ? QFile::rename(source, dest) : QFile::copy(source, dest);
    return ok ? dest : QString();
}
}

QString ItemBeanProfile::FileManager::getPageFolder() const
{
    return getPageFolder(m_owner->m_pageUuid);
}

QString ItemBeanProfile::FileManager::getPageFolder(const QString& pageUuid) const
{
    // The profile directory is used as it is, so it must end in a separator: "/p/A.taveloProfile/"
    // with page "P" gives "/p/A.taveloProfile/Profiles/P/". The page id is not checked here.
    // Passing both values in one arg() call keeps a "%2" inside the directory name from being
    // replaced.
    return QStringLiteral("%1Profiles/%2/").arg(m_owner->m_profileDir, pageUuid);
}

QString ItemBeanProfile::FileManager::getPageParentFolder() const
{
    return QStringLiteral("%1Profiles/").arg(m_owner->m_profileDir);
}

QString ItemBeanProfile::FileManager::getIconOriginalPath(const QJsonObject& state)
{
    // The presence of the relative key decides, not its content. A state with an empty kIconRel
    // therefore yields an empty path even if kIcon is filled, and getIconPath then turns to the
    // catalogue.
    if (state.contains(kIconRel))
        return state.value(kIconRel).toString();
    if (state.contains(kIcon))
        return state.value(kIcon).toString();
    return {};
}

QString ItemBeanProfile::FileManager::getIconAbsolutePath(const QString& path) const
{
    // A relative path is appended without being normalised, so ".." parts survive in the result.
    // Code that deletes or moves the file has to test the location with PathContainment first.
    if (QFileInfo(path).isAbsolute())
        return path;
    return getPageFolder() + path;
}

QString ItemBeanProfile::FileManager::getIconPath(int state) const
{
    // An index outside the array reads as undefined and so as an empty object. Such a state ends
    // up with the catalogue's icon, just like one that names no icon.
    const QString orig = getIconOriginalPath(m_owner->m_viewParam.at(state).toObject());
    if (!orig.isEmpty())
        return getIconAbsolutePath(orig);
    return PluginActionParameter::instance()->getIconPath(m_owner->m_actionUuid, state,
                                                          m_owner->m_actionParam.value(kHotkey).toString());
}

QString ItemBeanProfile::FileManager::createRelativePath(const QString& suffix, const QString& prefix)
{
    // The suffix may come with or without its dot: "png" and ".png" both end in "<uuid>.png". The
    // result is relative to the page folder and nothing is created on disk.
    const QString dot = suffix.startsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    return QStringLiteral("Images/") + prefix + ItemBeanCommonUtils::createUuidWithoutBraces() + dot + suffix;
}

void ItemBeanProfile::FileManager::setIconOriginalPath(const QString& rel, QJsonObject& state) const
{
    // Both keys are written together because updateIconPath skips a state that lacks either of
    // them. The absolute path is worked out against the owner's current page, so it goes stale
    // when the action changes page, until updateIconPath refreshes it.
    state.insert(kIconRel, rel);
    state.insert(kIcon, getIconAbsolutePath(rel));
}

void ItemBeanProfile::FileManager::setIconOriginalPath(const QString& rel, const QString& absolute, QJsonObject& state)
{
    // This variant takes the absolute path from the caller, for a file whose place is not derived
    // from an owner's page folder.
    state.insert(kIconRel, rel);
    state.insert(kIcon, absolute);
}

bool ItemBeanProfile::FileManager::copyFileToLocal(const QString& source, const QString& rel) const
{
    // The copy fails when the destination already exists or its Images/ folder is missing, so rel
    // should be a fresh name such as createRelativePath returns.
    if (!QFile::copy(source, getIconAbsolutePath(rel))) {
        qCDebug(lcItemBean) << "Failed to copy For icon file:" << source;
        return false;
    }
    return true;
}

bool ItemBeanProfile::FileManager::isInsidePageFolder(const QString& absolutePath, const QString& subFolder) const
{
    // With an empty page id the folder would be "<profile>Profiles//", which takes in the whole
    // pages folder, and an empty profile directory would make it relative. Either way the answer
    // must be no, because callers delete or move files on a yes.
    if (m_owner->m_pageUuid.isEmpty() || m_owner->m_profileDir.isEmpty())
        return false;
    return PathContainment::isPathInside(absolutePath, getPageFolder() + subFolder);
}

void ItemBeanProfile::FileManager::removeIconFile(const QString& iconPath, int state, const QString& ownerId,
                                                  bool removeFile)
{
    const QString abs = getIconAbsolutePath(iconPath);
    // Default icons belong to the catalogue and are left before any owner is touched or file
    // removed.
    if (StateManager::isDefaultIconPath(abs, state, m_owner->m_actionUuid,
                                        m_owner->m_actionParam.value(kHotkey).toString()))
        return;
    // Ownership is counted per action and state, so state 0 of action "A1" has the key "A1:0". Two
    // states or two actions can thus hold one image independently. An empty ownerId falls back to
    // the id of the action this manager belongs to.
    const QString key = QStringLiteral("%1:%2").arg(ownerId.isEmpty() ? m_owner->m_actionId : ownerId).arg(state);
    IconCountManager* owners = IconCountManager::instance();
    // The caller's own claim has to go before hasOwners is asked, otherwise that claim would
    // itself keep the file in place. The file is considered for removal when no other state or
    // action still claims it.
    owners->removeOwner(abs, key);
    if (!removeFile || owners->hasOwners(abs))
        return;
    // Only the page's own images are ours to delete; a path elsewhere (absolute, climbing out
    // with "..", or a link leading out) is merely released.
    if (!isInsidePageFolder(abs, kImagesFolder))
        return;
    ProfileResourceLeaseRegistry::instance()->removeOrDefer(abs);
}

void ItemBeanProfile::FileManager::clearIconOwners()
{
    // The final false passed below means that the claims are dropped while the image files stay on
    // disk, for use when the action goes away in memory but its record remains valid.
    const QJsonArray& states = m_owner->m_viewParam;
    for (int i = 0; i < states.size(); ++i) {
        const QString rel = states.at(i).toObject().value(kIconRel).toString();
        if (!rel.isEmpty())
            removeIconFile(rel, i, m_owner->m_actionId, false);
    }
}

QList<QJsonObject> ItemBeanProfile::FileManager::childrenByKind() const
{
    // Direct children only, in stored order; deeper levels are left to walkRecords. An action of a
    // kind not tested here gives an empty list, even if its parameters hold an "Actions" entry.
    QList<QJsonObject> children;
    const QJsonArray list = m_owner->m_actionParam.value(kActions).toArray();
    if (m_owner->isMultiActionForSingle() || m_owner->isKeyLogicAction() || m_owner->isPopKeyAction()) {
        for (const QJsonValue& v : list)
            if (v.isObject())
                children.append(v.toObject());
    } else if (m_owner->isMultiActionForROUTIN2()) {
        // This kind stores a list of pages, each an array of records, so [[a, b], [c]] is
        // flattened to a, b, c. The page numbers are lost, which is fine for callers that just
        // need the records.
        for (const QJsonValue& page : list)
            if (page.isArray())
                for (const QJsonValue& v : page.toArray())
                    if (v.isObject())
                        children.append(v.toObject());
    }
    return children;
}

void ItemBeanProfile::FileManager::clearIconOwnersRecursive()
{
    clearIconOwners();
    // Each record's claims are released under its own ActionID, not the container's, because that
    // id is part of the owner key.
    auto release = [this](const QJsonObject& record) {
        const QJsonArray states = record.value(kViewParam).toArray();
        const QString id = record.value(kActionId).toString();
        for (int i = 0; i < states.size(); ++i) {
            const QString rel = states.at(i).toObject().value(kIconRel).toString();
            if (!rel.isEmpty())
                removeIconFile(rel, i, id, false);
        }
    };
    for (const QJsonObject& child : childrenByKind()) {
        release(child);
        // childrenByKind stops after one level, so the walk starts at the child's own list and not
        // at the child. That way no record is released twice.
        walkRecords(child.value(kActionParam).toObject().value(kActions).toArray(), release);
    }
}

void ItemBeanProfile::FileManager::removeParamFiles(const QJsonObject& param) const
{
    // Only string values directly in this object count. The "Actions" entry is an array and gives
    // no path, so callers walk the child records themselves and call this again for each one.
    for (auto it = param.begin(); it != param.end(); ++it) {
        const QString abs = paramFilePath(it.value());
        // Parameter files of the action live in the page's Files/ folder; nothing else of the
        // page (its manifest, its images) and nothing outside it is deleted for a value.
        if (!abs.isEmpty() && QFileInfo::exists(abs) && isInsidePageFolder(abs, kFilesFolder))
            QFile::remove(abs);
    }
}

void ItemBeanProfile::FileManager::clearChildRecord(const QJsonObject& child)
{
    // Does for one child and everything below it what clearIconOwnersRecursive does, but with
    // removal of the files: icons go through the owner count, parameter files are deleted directly
    // as they have no such count.
    const QJsonArray states = child.value(kViewParam).toArray();
    const QString id = child.value(kActionId).toString();
    for (int i = 0; i < states.size(); ++i) {
        const QString rel = states.at(i).toObject().value(kIconRel).toString();
        if (!rel.isEmpty())
            removeIconFile(rel, i, id, true);
    }
    const QJsonObject param = child.value(kActionParam).toObject();
    removeParamFiles(param);
    // The walk covers the records below the child. The child's own icons and parameter files were
    // handled above, and walkRecords does not visit its starting point.
    walkRecords(param.value(kActions).toArray(), [this](const QJsonObject& record) {
        const QJsonArray st = record.value(kViewParam).toArray();
        const QString rid = record.value(kActionId).toString();
        for (int i = 0; i < st.size(); ++i) {
            const QString rel = st.at(i).toObject().value(kIconRel).toString();
            if (!rel.isEmpty())
                removeIconFile(rel, i, rid, true);
        }
        removeParamFiles(record.value(kActionParam).toObject());
    });
}

void ItemBeanProfile::FileManager::clearProfile()
{
    // The action's own icons and parameter files come first for every kind of action. After that a
    // container clears its children, a folder action removes the page it opens, and other kinds
    // are done.
    ItemBeanProfile& o = *m_owner;
    const QJsonArray& states = o.m_viewParam;
    for (int i = 0; i < states.size(); ++i) {
        const QString rel = states.at(i).toObject().value(kIconRel).toString();
        if (!rel.isEmpty())
            removeIconFile(rel, i, o.m_actionId, true);
    }
    removeParamFiles(o.m_actionParam);

    if (o.isMultiActionForSingle() || o.isMultiActionForROUTIN2() || o.isKeyLogicAction() || o.isPopKeyAction()) {
        for (const QJsonObject& child : childrenByKind())
            clearChildRecord(child);
        return;
    }
    if (o.isFolderAction()) {
        const QString uuid = o.m_actionParam.value(QStringLiteral("ProfileUUID")).toString();
        // A page id from a manifest names a folder only when it is a UUID: anything else
        // could lead the removal out of the pages folder.
        if (!ProfileManager::isSafePageId(uuid) || o.m_profileDir.isEmpty())
            return;
        // The id test above looks at the text of the id; the containment test below looks at where
        // the resulting folder lies. Both must pass, since removeChildPage is about to delete from
        // disk.
        const QString folder = getPageFolder(uuid);
        if (!QFileInfo::exists(folder))
            return;
        if (!PathContainment::isPathInside(folder, getPageParentFolder())) {
            qCWarning(lcItemBean) << "child page outside the profile not removed path=" << folder;
            return;
        }
        // The disk is cleared first, and the list that removeChildPage returns is then handed to
        // the profile manager, so that it drops the pages that were removed and not just the one
        // named here.
        const QList<QString> removed = ProfileManager::instance()->removeChildPage(folder);
        ItemBeanProfileManager::instance()->removePage(o.m_deviceSn, o.m_profile, removed);
    }
}

void ItemBeanProfile::FileManager::copyFile(const QString& action, const QJsonArray& viewParam,
                                            std::function<QString(QString)> toAbsolute, const QString& hotkey,
                                            const QString& folder, bool move, QHash<QString, QString>* renamed,
                                            const QString& sourcePage)
{
    for (int i = 0; i < viewParam.size(); ++i) {
        const QString rel = viewParam.at(i).toObject().value(kIconRel).toString();
        // When two states name one image and it is moved, the first state moves it and the second
        // finds no file and is skipped. The entry in renamed still serves both, because it is
        // keyed by the recorded name and not by the state.
        const QString abs = ownIconFile(rel, toAbsolute, i, action, hotkey);
        if (abs.isEmpty())
            continue;
        // A file outside the source page's Images/ folder is not the action's to move: it is
        // copied, and the record names the copy in its new page.
        const bool own = !sourcePage.isEmpty() && PathContainment::isPathInside(abs, sourcePage + kImagesFolder);
        // With an empty sourcePage nothing counts as the action's own, so a requested move turns
        // into a copy for every icon.
        const bool mayMove = move && own;
        // Just the file name is kept, and folder must end in a slash. "Images/a.png" from one page
        // is aimed at "<folder>Images/a.png".
        const QString target = QStringLiteral("%1Images/%2").arg(folder, QFileInfo(abs).fileName());
        if (QFileInfo::exists(target) && sameContent(abs, target)) {
            // The same image pasted before: both actions name the one file.
            if (mayMove && PathContainment::resolvedPath(abs) != PathContainment::resolvedPath(target))
                QFile::remove(abs);
            // A file from elsewhere is recorded under its old path, for example "/pics/x.png", so
            // the record has to learn the page's name for it, "Images/x.png".
            if (!own && renamed)
                renamed->insert(rel, kImagesFolder + QFileInfo(target).fileName());
            continue;
        }
        // Reached with a taken name or a foreign file. If "Images/a.png" exists with other bytes,
        // the icon lands in "Images/<uuid>.png" and renamed maps the old name to the new one. The
        // caller must then run applyRenamedIcons on the pasted action, or its record would show
        // the other image.
        if (renamed && (QFileInfo::exists(target) || !own)) {
            // A different image may already have this name there: never let the action name it.
            const QString placed = placeFile(abs, target, mayMove);
            if (placed.isEmpty())
                qCDebug(lcItemBean) << "Failed to copy For icon file:" << abs << target;
            else
                renamed->insert(rel, kImagesFolder + QFileInfo(placed).fileName());
            continue;
        }
        // Left over are the action's own image with a free name, and calls without a rename table.
        // In the second case a taken name makes the operation fail, which is logged, and the loop
        // goes on to the next state.
        const bool ok = mayMove ? QFile::rename(abs, target) : QFile::copy(abs, target);
        if (!ok)
            qCDebug(lcItemBean) << "Failed to copy For icon file:" << abs << target;
    }
}

void ItemBeanProfile::FileManager::applyRenamedIcons(const QHash<QString, QString>& renamed)
{
    if (renamed.isEmpty())
        return;
    // Only kIconRel is rewritten. The absolute path in kIcon still shows the old file until
    // updateIconPath runs with refreshOnly.
    auto fix = [&renamed](QJsonArray states) {
        for (int i = 0; i < states.size(); ++i) {
            QJsonObject state = states.at(i).toObject();
            const QString rel = state.value(kIconRel).toString();
            if (!renamed.contains(rel))
                continue;
            state.insert(kIconRel, renamed.value(rel));
            states.replace(i, state);
        }
        return states;
    };
    // JSON arrays and objects are values here, so a change deep in the tree is made on copies.
    // Each level has to put its changed copy back into the one above, or the new name would be
    // lost.
    std::function<QJsonArray(QJsonArray)> fixList = [&](QJsonArray list) {
        for (int i = 0; i < list.size(); ++i) {
            if (list.at(i).isArray()) {
                list.replace(i, fixList(list.at(i).toArray()));
            } else if (list.at(i).isObject()) {
                QJsonObject record = list.at(i).toObject();
                record.insert(kViewParam, fix(record.value(kViewParam).toArray()));
                QJsonObject param = record.value(kActionParam).toObject();
                // The test keeps an action without children from gaining an empty "Actions" list.
                if (param.contains(kActions)) {
                    param.insert(kActions, fixList(param.value(kActions).toArray()));
                    record.insert(kActionParam, param);
                }
                list.replace(i, record);
            }
        }
        return list;
    };
    m_owner->m_viewParam = fix(m_owner->m_viewParam);
    if (m_owner->m_actionParam.contains(kActions))
        m_owner->m_actionParam.insert(kActions, fixList(m_owner->m_actionParam.value(kActions).toArray()));
}

void ItemBeanProfile::FileManager::copyFile(const ItemBeanProfile& source, const QString& folder, bool move,
                                            QHash<QString, QString>* renamed)
{
    const FileManager& fm = source.m_fileManager;
    auto toAbsolute = [&fm](const QString& p) { return fm.getIconAbsolutePath(p); };
    // An empty page id or profile directory would still yield a path-like string. Passing an empty
    // string instead makes the per-state copy treat all icons as foreign and move none of them.
    const QString sourcePage =
        source.m_pageUuid.isEmpty() || source.m_profileDir.isEmpty() ? QString() : fm.getPageFolder();
    copyFile(source.m_actionUuid, source.m_viewParam, toAbsolute, source.m_actionParam.value(kHotkey).toString(),
             folder, move, renamed, sourcePage);
    // Unlike walkRecords, this walk drops a record without an action together with everything
    // below it. Child icons are resolved against the source container's page, because children
    // share its page folder.
    std::function<void(const QJsonArray&)> walk = [&](const QJsonArray& list) {
        for (const QJsonValue& value : list) {
            if (value.isArray()) {
                walk(value.toArray());
                continue;
            }
            if (!value.isObject())
                continue;
            const QJsonObject record = value.toObject();
            const QString action = record.value(kAction).toString();
            if (action.isEmpty())
                continue;
            const QJsonObject param = record.value(kActionParam).toObject();
            copyFile(action, record.value(kViewParam).toArray(), toAbsolute, param.value(kHotkey).toString(), folder,
                     move, renamed, sourcePage);
            walk(param.value(kActions).toArray());
        }
    };
    walk(source.m_actionParam.value(kActions).toArray());
}

void ItemBeanProfile::FileManager::copyFile(const ItemBeanProfile& source, const ItemBeanProfile& target, bool move)
{
    // The rename table is not available to callers of this form. Code that must follow renamed
    // icons uses the overload that takes a folder and a table.
    copyFile(source, target.m_fileManager.getPageFolder(), move);
}

bool ItemBeanProfile::FileManager::updateIconPath(QJsonArray& viewParam, bool refreshOnly) const
{
    bool changed = false;
    const int count = viewParam.size();
    for (int i = 0; i < count; ++i) {
        QJsonObject state = viewParam.at(i).toObject();
        // States are edited only when both keys exist and the relative one is filled; others keep
        // showing whatever they showed before.
        if (!state.contains(kIconRel) || !state.contains(kIcon))
            continue;
        const QString rel = state.value(kIconRel).toString();
        if (rel.isEmpty())
            continue;
        const QString abs = getIconAbsolutePath(rel);
        // With refreshOnly the files stay as they are and just the absolute path is recomputed for
        // the current page. Otherwise the image is duplicated under a new name, so that the copied
        // action has a file of its own.
        if (refreshOnly) {
            state.insert(kIcon, abs);
        } else {
            if (!QFileInfo::exists(abs))
                continue;
            // The "user_" mark in front of a file name is carried over: "Images/user_7.png"
            // becomes "Images/user_<uuid>.png".
            const QString prefix = QFileInfo(abs).fileName().startsWith(QStringLiteral("user_"))
                ? QStringLiteral("user_") : QString();
            const QString newRel = createRelativePath(QFileInfo(abs).suffix(), prefix);
            // The record moves to the copy only when the copy is really there.
            if (!QFile::copy(abs, getIconAbsolutePath(newRel))) {
                qCDebug(lcItemBean) << "Failed to copy For icon file:" << abs << getIconAbsolutePath(newRel);
                continue;
            }
            state.insert(kIconRel, newRel);
            state.insert(kIcon, getIconAbsolutePath(newRel));
        }
        // The state was a copy, so it has to be put back into the array. States left by one of the
        // continue lines above do not count as a change.
        viewParam.replace(i, state);
        changed = true;
    }
    return changed;
}

QJsonObject ItemBeanProfile::FileManager::updatedChildRecord(QJsonObject child, bool refreshOnly, bool renewIds) const
{
    // A record without an action turns into an empty object and not into a missing entry, so its
    // slot stays in the list.
    if (child.value(kAction).toString().isEmpty())
        return {};
    if (renewIds)
        child.insert(kActionId, ItemBeanCommonUtils::createUuidWithoutBraces());
    QJsonArray states = child.value(kViewParam).toArray();
    updateIconPath(states, refreshOnly);
    child.insert(kViewParam, states);
    QJsonObject param = child.value(kActionParam).toObject();
    const QJsonArray list = param.value(kActions).toArray();
    // This call and updatedActionsList recurse into each other, which takes ids and icons through
    // all nested levels. An empty or missing list is left alone.
    if (!list.isEmpty())
        param.insert(kActions, updatedActionsList(list, refreshOnly, renewIds));
    child.insert(kActionParam, param);
    return child;
}

QJsonArray ItemBeanProfile::FileManager::updatedActionsList(const QJsonArray& list, bool refreshOnly,
                                                            bool renewIds) const
{
    // The result has as many entries as the input, because an entry's position is its slot. [A,
    // {}, B] keeps B in slot 2. Inner arrays are pages and are treated the same way, entry by
    // entry.
    QJsonArray out = list;
    for (int i = 0; i < out.size(); ++i) {
        const QJsonValue value = out.at(i);
        if (value.isObject()) {
            out.replace(i, updatedChildRecord(value.toObject(), refreshOnly, renewIds));
        } else if (value.isArray()) {
            QJsonArray inner = value.toArray();
            for (int j = 0; j < inner.size(); ++j)
                if (inner.at(j).isObject())
                    inner.replace(j, updatedChildRecord(inner.at(j).toObject(), refreshOnly, renewIds));
            out.replace(i, inner);
        }
    }
    return out;
}

void ItemBeanProfile::FileManager::updateActionIDAndIconName(bool refreshOnly, bool renewIds)
{
    ItemBeanProfile& o = *m_owner;
    // The two flags are independent: ids can be renewed while icon files are merely refreshed, and
    // the other way round. The children below receive the same pair.
    if (renewIds)
        o.m_actionId = ItemBeanCommonUtils::createUuidWithoutBraces();
    updateIconPath(o.m_viewParam, refreshOnly);
    if (!o.isContainFlowItem())
        return;
    o.m_actionParam.insert(kActions, updatedActionsList(o.m_actionParam.value(kActions).toArray(), refreshOnly, renewIds));
}

void ItemBeanProfile::FileManager::copyFileFromActionParam(QJsonObject& param, bool move) const
{
    const QString page = getPageFolder();
    const QString root = ItemBeanCommonUtils::profileFolderPath();
    for (auto it = param.begin(); it != param.end(); ++it) {
        const QString abs = paramFilePath(it.value());
        // Just files inside the profile store are brought along. A document elsewhere on the
        // user's disk stays where it is, and the parameter goes on naming it.
        if (abs.isEmpty() || !PathContainment::isPathInside(abs, root) || !abs.contains(QStringLiteral(".taveloProfile")))
            continue;
        // Only a page's Files/ folder holds parameter files that may move; anything else a value
        // names (a manifest, an image, a file reached through a link) is copied.
        const bool mayMove = move && isInPageFilesFolder(abs, root);
        QString target;
        // A file already in this page gets a copy under a new name. removeParamFiles deletes
        // without counting users, so two actions sharing one file would lose it when the first of
        // them is cleared.
        if (isInsidePageFolder(abs)) {
            if (!QFileInfo::exists(abs))
                continue;
            target = QStringLiteral("%1Files/%2.%3").arg(page, ItemBeanCommonUtils::createUuidWithoutBraces(),
                                                         QFileInfo(abs).suffix());
        } else {
            // A file from another page keeps its name if it can: ".../Files/notes.txt" goes to
            // "<page>Files/notes.txt". If other content has that name already, placeFile picks a
            // new one, so the value must be taken from its result.
            target = QStringLiteral("%1Files/%2").arg(page, QFileInfo(abs).fileName());
        }
        const QString placed = placeFile(abs, target, mayMove);
        // A failed copy keeps the old value: never point the action at a file that is not there.
        if (placed.isEmpty()) {
            qCDebug(lcItemBean) << "Failed to copy For icon file:" << abs << target;
            continue;
        }
        // Assigning through the iterator replaces the value of an existing key, so the object does
        // not grow and the loop stays valid.
        it.value() = placed;
    }
}

void ItemBeanProfile::FileManager::walkParamFiles(QJsonObject& param, bool move) const
{
    // The parameters of this level are handled first. The "Actions" array is not a string and
    // passes through unchanged, to be handled record by record below.
    copyFileFromActionParam(param, move);
    QJsonArray list = param.value(kActions).toArray();
    auto handle = [&](QJsonObject record) -> QJsonObject {
        // As in updatedChildRecord, a record without an action becomes an empty object, which
        // holds its slot open.
        if (record.value(kAction).toString().isEmpty())
            return {};
        QJsonObject childParam = record.value(kActionParam).toObject();
        walkParamFiles(childParam, move);
        record.insert(kActionParam, childParam);
        return record;
    };
    for (int i = 0; i < list.size(); ++i) {
        const QJsonValue value = list.at(i);
        if (value.isObject()) {
            list.replace(i, handle(value.toObject()));
        } else if (value.isArray()) {
            QJsonArray inner = value.toArray();
            for (int j = 0; j < inner.size(); ++j)
                if (inner.at(j).isObject())
                    inner.replace(j, handle(inner.at(j).toObject()));
            list.replace(i, inner);
        }
    }
    if (!list.isEmpty())
        param.insert(kActions, list);
}

void ItemBeanProfile::FileManager::copyFileFromActionParam(bool move)
{
    walkParamFiles(m_owner->m_actionParam, move);
}

void ItemBeanProfile::FileManager::copyFileToChildPage(int unused, const QString& rel, const QString& childPageUuid) const
{
    Q_UNUSED(unused);
    const QString source = getPageFolder() + rel;
    // A missing source is no error here: the call simply does nothing. An image that already
    // exists in the child page is kept, since QFile::copy does not overwrite.
    if (!QFileInfo::exists(source))
        return;
    const QString childPage = getPageFolder(childPageUuid);
    const QString target = childPage + rel;
    // The copy is written only inside the child page: a path that climbs out would write anywhere.
    if (!ProfileManager::isSafePageId(childPageUuid) || !PathContainment::isPathInside(target, childPage)) {
        qCWarning(lcItemBean) << "icon path outside the child page refused:" << rel;
        return;
    }
    if (!QFile::copy(source, target))
        qCDebug(lcItemBean) << "Failed to copy For icon file:" << source;
}

void ItemBeanProfile::FileManager::copyFileToChildPage(const QString& folder) const
{
    const QString hotkey = m_owner->m_actionParam.value(kHotkey).toString();
    auto moveStates = [&](const QString& action, const QJsonArray& states) {
        for (int i = 0; i < states.size(); ++i) {
            // The icon is looked up through kIcon, not kIconRel, so the recorded absolute path
            // decides which file is taken. The record itself is not changed, and a name already
            // taken in the folder leaves the source in place with a log line.
            const QString icon = states.at(i).toObject().value(kIcon).toString();
            const QString abs = ownIconFile(
                icon, [this](const QString& named) { return getIconAbsolutePath(named); }, i, action, hotkey);
            if (abs.isEmpty())
                continue;
            const QString target = QStringLiteral("%1Images/%2").arg(folder, QFileInfo(abs).fileName());
            // Only the page's own images move; a file the record names elsewhere is copied.
            const bool ok = isInsidePageFolder(abs, kImagesFolder) ? QFile::rename(abs, target)
                                                                  : QFile::copy(abs, target);
            if (!ok)
                qCDebug(lcItemBean) << "Failed to copy For icon file:" << abs << target;
        }
    };
    moveStates(m_owner->m_actionUuid, m_owner->m_viewParam);
    // Direct children are covered as well, because their images lie in the same page folder as
    // those of the container.
    for (const QJsonObject& child : childrenByKind())
        moveStates(child.value(kAction).toString(), child.value(kViewParam).toArray());
}
