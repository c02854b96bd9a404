// Conversion of first-generation profiles (one controller object per page, folders inside
// their action) into the current layout, for the data migration and for imports.
#include "profilemanager.h"

#include "filefunc.h"
#include "itembeancommonutils.h"
#include "pathcontainment.h"
#include "profilemanagerlog.h"
#include "profilestorepaths.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>

using namespace ProfileStorePaths;

namespace {

// Path fragments that updatePageActionJsonFromV1 looks for anywhere in an icon path, ignoring
// case. The static list is built once and returned by reference; std::any_of takes cbegin() and
// cend() from two separate calls, so both have to refer to the same list.
const QStringList& builtInImageFolders()
{
    static const QStringList folders = {
        QStringLiteral("/System/Plugins/com.tavelo.deck.multiaction/Images"),
        QStringLiteral("/System/Plugins/com.tavelo.deck.page/Images"),
        QStringLiteral("/System/Plugins/com.tavelo.deck.sound/Images"),
        QStringLiteral("/System/Plugins/com.tavelo.deck.system/Images"),
        QStringLiteral("/System/Plugins/com.tavelo.lumora.taveloPlugin/Images"),
        QStringLiteral("/System/Plugins/com.tavelo.obsstudio.taveloPlugin/Images")};
    return folders;
}

// Refuses symbolic links and executable files only. A directory or a path that does not exist
// passes as well, so callers test for existence themselves before they copy.
bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && !(info.isFile() && info.isExecutable());
}

// A path relative to its page that stays inside it, as written (no "..", not absolute).
bool isInsideRelative(const QString& v, const QString& page)
{
    // An empty value would stand for the page folder itself, and ":/" marks a Qt resource, which
    // has no file in the page to copy.
    if (v.isEmpty() || v.startsWith(QLatin1String(":/")) || QDir::isAbsolutePath(v))
        return false;
    // The page path is joined to v without a separator, so it must end in a slash. With v
    // "Images/a.png" the result is a non-empty relative path and v is accepted; a v that resolves
    // to the page folder itself gives an empty one and is refused.
    const std::optional<QString> inside = PathContainment::relativePathInside(page + v, page);
    return inside && !inside->isEmpty();
}

// Import: a relative file of the source page is copied to the same place in the target page.
void copyRelative(const QString& v, const QString& sourcePage, const QString& targetPage)
{
    // The same v is appended to both pages, so it has to stay inside each of them.
    if (!isInsideRelative(v, sourcePage) || !isInsideRelative(v, targetPage) || !isPlainFile(sourcePage + v))
        return;
    // A file already present in the target is kept, so two actions that share an icon copy it
    // once. QFile::copy creates no folders, which is why the page's Images and Files folders are
    // made before any action is converted.
    if (QFileInfo::exists(sourcePage + v) && !QFileInfo::exists(targetPage + v))
        QFile::copy(sourcePage + v, targetPage + v);
}

// Data migration: an absolute path into the source page moves to the target page; the file is
// copied there. False when the path lies elsewhere.
bool relocateAbsolute(const QString& v, const QString& sourcePage, const QString& targetPage, QString& out)
{
    // Relative values, ordinary text and resource paths all end here with false, so a caller can
    // pass any string parameter and keep it unchanged when the answer is false.
    if (v.isEmpty() || v.startsWith(QLatin1String(":/")) || !QDir::isAbsolutePath(v) || !isPlainFile(v))
        return false;
    const std::optional<QString> inside = PathContainment::relativePathInside(v, sourcePage);
    if (!inside || inside->isEmpty())
        return false;
    // With the source page ".../old/" and v ".../old/Images/a.png", inside is "Images/a.png" and
    // out becomes the target page path plus "Images/a.png".
    out = targetPage + *inside;
    // True reports that the path was rewritten, not that a file was copied: nothing is copied when
    // v is no regular file or when out already exists, for example through an earlier action with
    // the same icon.
    if (QFileInfo(v).isFile() && !QFileInfo::exists(out))
        QFile::copy(v, out);
    return true;
}

// The old layout has one set of actions per page. It becomes the Keypad controller, and the
// Encoder controller starts out empty.
QJsonArray twoControllers(const QJsonObject& keypad)
{
    return QJsonArray{QJsonObject{{QStringLiteral("Actions"), keypad}, {QStringLiteral("Type"), QStringLiteral("Keypad")}},
                      QJsonObject{{QStringLiteral("Actions"), QJsonObject()}, {QStringLiteral("Type"), QStringLiteral("Encoder")}}};
}
} // namespace

// Works in two passes: each source folder is converted into a new folder, then the new folders are
// loaded. A failure in either pass clears the device's data and deletes the new folders. The
// source folders are only read, so a later run finds them as they were.
bool ProfileManager::upgradeFromV1(const QString& deviceUuid, const QString& model)
{
    QString root = m_profilesV2Path;
    if (!creatPath(root) || !QDir(root).exists())
        return false;
    qCDebug(lcProfileManager) << "upgradeFromV1 2222" << deviceUuid;
    clearLocalData(deviceUuid);

    QFileInfoList entries = QDir(m_profilesV1Path).entryInfoList(
        {QStringLiteral("*") + QLatin1String(kFolderSuffix)},
        QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable | QDir::Writable, QDir::NoSort);
    // Oldest first, with the file name as tie-breaker, because the order decides who keeps a name:
    // of two profiles with the same name from this device, the earlier one keeps it and the later
    // one gets a suffix.
    std::sort(entries.begin(), entries.end(), [](const QFileInfo& a, const QFileInfo& b) {
        if (a.lastModified() != b.lastModified())
            return a.lastModified() < b.lastModified();
        return a.fileName() < b.fileName();
    });
    // All or nothing: a profile that cannot be written makes the whole run undo itself, so that
    // the migration can run again later without doubling the profiles already converted.
    QStringList made;
    // Names given out during this run. The new profiles are loaded only at the end, so
    // m_profileNames cannot yet tell about them.
    QSet<QString> runNames;
    // Stays true when there is no folder to convert, so an empty source folder counts as a
    // completed migration.
    bool ok = true;
    for (const QFileInfo& entry : std::as_const(entries)) {
        if (!entry.fileName().endsWith(QLatin1String(kFolderSuffix), Qt::CaseInsensitive))
            continue;
        // A new id for each target folder keeps the conversion from writing into a profile that
        // already exists.
        const QString target = m_profilesV2Path + createUuid() + QLatin1String(kFolderSuffix) + QLatin1Char('/');
        // A result of 0 means that the folder has no readable manifest; it is passed over and does
        // not fail the run. Passing runNames also tells the conversion to leave loading to the
        // loop below.
        const int result = convertProfileFromV1(entry.absoluteFilePath() + QLatin1Char('/'), target, model, deviceUuid,
                                                false, &runNames);
        // Noted before the result is looked at, so that a target left behind by a failed
        // conversion is also deleted in the clean-up.
        if (QDir(target).exists())
            made.append(target);
        if (result < 0) {
            ok = false;
            break;
        }
    }
    // Loading starts only when each conversion has succeeded, and ok in the loop condition stops
    // it at the first profile that does not load.
    for (int i = 0; ok && i < made.size(); ++i) {
        ProfileInfo info;
        ok = loadProfile(made.at(i), info);
    }
    if (!ok) {
        qCWarning(lcProfileManager) << "first-generation migration failed, its profiles are removed again";
        clearLocalData(deviceUuid);
        for (const QString& target : std::as_const(made))
            removeDir(target);
    }
    return ok;
}

// Converts a single profile outside a migration run. False covers both a failed conversion and a
// source without a readable manifest. Without runNames the result is loaded at once, except for an
// import.
bool ProfileManager::upgradeProfileFromV1(const QString& source, const QString& target, const QString& model,
                                          const QString& deviceUuid, bool importFlag)
{
    return convertProfileFromV1(source, target, model, deviceUuid, importFlag, nullptr) > 0;
}

// Returns 1 when converted, 0 when the source has no readable manifest, and -1 on failure. The 0
// is decided before the target folder is created, so nothing is left on disk in that case.
int ProfileManager::convertProfileFromV1(const QString& sourceIn, const QString& targetIn, const QString& model,
                                         const QString& deviceUuid, bool importFlag, QSet<QString>* runNames)
{
    const QString source = withSlash(sourceIn);
    const QString target = withSlash(targetIn);
    QJsonObject manifest;
    if (!QFileInfo(source + kManifest).isFile() || !readJsonObject(source + kManifest, manifest))
        return 0;
    QJsonObject device = manifest.value(QStringLiteral("Device")).toObject();
    QJsonObject pages = manifest.value(QStringLiteral("Pages")).toObject();
    const QJsonArray list = pages.value(QStringLiteral("Pages")).toArray();
    QString current = pages.value(QStringLiteral("Current")).toString();
    // Taken before Device is overwritten with the target's model and UUID; the name check further
    // down needs the device the profile came from.
    const QString sourceDevice = device.value(QStringLiteral("UUID")).toString();
    QString name = manifest.value(QStringLiteral("Name")).toString();

    // mkdir creates the last level only, so the parent of the target must already exist.
    if (!QDir(target).exists() && !QDir().mkdir(target)) {
        qCDebug(lcProfileManager).noquote() << target << "dir failed to create." << source << "failed to upgrade V1 to V2.";
        return -1;
    }
    if (!creatDir(target, QStringLiteral("Profiles"))) {
        qCDebug(lcProfileManager).noquote() << target + QStringLiteral("Profiles/") << "dir failed to create.";
        QDir(target).removeRecursively();
        return -1;
    }
    QJsonArray newList;
    bool ok = true;
    for (const QJsonValue& value : list) {
        const QString oldId = value.toString();
        // A page id names a folder to read: from an archive it is outside input.
        if (!isSafePageId(oldId)) {
            qCWarning(lcProfileManager) << "first-generation profile lists an invalid page id, left out:" << oldId;
            continue;
        }
        const QString newId = createUuid();
        // Current has to follow its page to the new id: with pages A and B and Current A, it
        // becomes the new id of A. If A is listed twice, Current stays with the first copy,
        // because it no longer equals oldId afterwards.
        if (current == oldId)
            current = newId;
        newList.append(newId);
        // The call stands to the left of && so that the remaining pages are still converted after
        // one has failed, while ok keeps the failure.
        ok = upgradePageFromV1(source + QStringLiteral("Profiles/") + oldId + QLatin1Char('/'),
                               target + QStringLiteral("Profiles/") + newId + QLatin1Char('/'), importFlag)
             && ok;
    }
    device.insert(QStringLiteral("Model"), model);
    device.insert(QStringLiteral("UUID"), deviceUuid);
    manifest.insert(QStringLiteral("Device"), device);
    manifest.insert(QStringLiteral("Version"), 2);
    // An imported profile keeps its name here. Otherwise a free name is chosen under the lock,
    // which is released again before the manifest is written.
    if (!importFlag) {
        QMutexLocker lock(&m_mutex);
        const QStringList known = m_profileNames.value(sourceDevice);
        const bool sameDevice = sourceDevice == deviceUuid;
        // Names from the run count only when the profile belongs to the device being migrated, the
        // same condition under which a name is added to runNames below.
        auto taken = [&](const QString& candidate) {
            return known.contains(candidate) || (runNames && sameDevice && runNames->contains(candidate));
        };
        // The number is always appended to the original name, not to the previous candidate. If
        // "Deck" and "Deck-副本1" are taken, the result is "Deck-副本2".
        const QString base = name;
        for (int n = 1; taken(name); ++n)
            name = base + tr("-副本") + QString::number(n);
        if (runNames && sameDevice)
            runNames->insert(name);
    }
    pages.insert(QStringLiteral("Pages"), newList);
    pages.insert(QStringLiteral("Current"), current);
    manifest.insert(QStringLiteral("Pages"), pages);
    manifest.insert(QStringLiteral("Name"), name);
    // Written after the pages, when the list of new page ids is complete. A page failure kept in
    // ok still removes the whole target below.
    ok = FileFunc::writeFile(target + kManifest, manifest) && ok;
    if (!ok) {
        qCWarning(lcProfileManager) << "first-generation profile not converted:" << source;
        QDir(target).removeRecursively();
        return -1;
    }
    // The import source is deleted only once the target is fully written, and loading is then left
    // to the caller. In a migration run upgradeFromV1 does the loading, so only a single
    // conversion loads here.
    if (importFlag)
        removeDir(source);
    else if (!runNames && !loadProfile(target, false))
        return -1;
    return 1;
}

// The result is that of writing the page manifest; folders that cannot be created are only logged.
// Both page paths get a trailing slash here, because the helpers join file names to them directly.
bool ProfileManager::upgradePageFromV1(const QString& sourcePageIn, const QString& targetPageIn, bool importFlag)
{
    const QString sourcePage = withSlash(sourcePageIn);
    const QString targetPage = withSlash(targetPageIn);
    QFile file(sourcePage + kManifest);
    if (!file.open(QIODevice::ReadOnly))
        return true; // an unreadable page stays unreadable: nothing to retry
    file.close();
    QJsonObject manifest;
    readJsonObject(sourcePage + kManifest, manifest);
    if (!QDir().mkpath(targetPage))
        qCDebug(lcProfileManager).noquote() << targetPage << "dir failed to create";
    for (const QString& sub : {QStringLiteral("Images"), QStringLiteral("Files")}) {
        if (!creatDir(targetPage, sub))
            qCDebug(lcProfileManager).noquote() << targetPage + sub + QLatin1Char('/') << "dir failed to create";
    }
    QJsonObject actions;
    const QJsonValue controllers = manifest.value(QStringLiteral("Controllers"));
    // The old layout holds Controllers as an object with one Actions object. With any other shape,
    // actions stays empty and the page is written with two empty controllers.
    if (controllers.isObject() && controllers.toObject().value(QStringLiteral("Actions")).isObject()) {
        actions = controllers.toObject().value(QStringLiteral("Actions")).toObject();
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            QJsonObject record = it.value().toObject();
            updatePageActionJsonFromV1(sourcePage, targetPage, record, importFlag);
            // toObject() returned a copy, so the converted record has to be put back.
            it.value() = record;
        }
    }
    manifest.insert(QStringLiteral("Controllers"), twoControllers(actions));
    manifest.insert(QStringLiteral("Icon"), QString());
    manifest.insert(QStringLiteral("Name"), QString());
    return FileFunc::writeFile(targetPage + kManifest, manifest);
}

// Converts one action in place and calls itself for the children of multi-actions and key logic.
// An action without an id is left untouched. Each converted action gets a new ActionID, so it does
// not share its instance with the source.
void ProfileManager::updatePageActionJsonFromV1(const QString& sourcePage, const QString& targetPage,
                                                QJsonObject& action, bool importFlag)
{
    const QString actionId = action.value(QStringLiteral("Action")).toString();
    if (actionId.isEmpty())
        return;
    action.insert(QStringLiteral("LinkedTitle"), true);
    action.insert(QStringLiteral("Name"), actionName(actionId));
    action.insert(QStringLiteral("ActionID"), createUuid());

    QJsonArray states = action.value(QStringLiteral("ViewParam")).toArray();
    for (int i = 0; i < states.size(); ++i) {
        QJsonObject state = states.at(i).toObject();
        for (const QString& key : {QStringLiteral("Icon"), QStringLiteral("IconDef")}) {
            QString v = state.value(key).toString();
            if (v.isEmpty())
                continue;
            // Both conditions are needed: the extension alone would also rename a user's own .svg
            // file, which stays an .svg. In a built-in folder ".../Images/open.SVG" becomes
            // ".../Images/open.png".
            if (v.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)
                && std::any_of(builtInImageFolders().cbegin(), builtInImageFolders().cend(),
                               [&](const QString& folder) { return v.contains(folder, Qt::CaseInsensitive); })) {
                v.replace(QRegularExpression(QStringLiteral("\\.svg"), QRegularExpression::CaseInsensitiveOption),
                          QStringLiteral(".png"));
                state.insert(key, v);
            }
            // Works on v after the renaming. A path outside the source page makes relocateAbsolute
            // return false, so a .png name stored just above stays as it is.
            QString out;
            if (importFlag)
                copyRelative(v, sourcePage, targetPage);
            else if (relocateAbsolute(v, sourcePage, targetPage, out))
                state.insert(key, out);
        }
        states.replace(i, state);
    }
    action.insert(QStringLiteral("ViewParam"), states);

    QJsonObject param = action.value(QStringLiteral("ActionParam")).toObject();
    // A first-generation folder keeps its actions directly in ActionParam, under their keys. They
    // move to a page of their own, and the parameter is replaced by the id of that page alone.
    if (actionId == QLatin1String(kFolderAction)) {
        const QString pageId = createUuid();
        // The slash has to go first, or QFileInfo would take the page itself as the parent:
        // ".../Profiles/A/" becomes ".../Profiles/A" and then ".../Profiles". Folder pages
        // therefore lie beside their parent page at every depth.
        const QString pagesRoot = QFileInfo(QString(targetPage).chopped(1)).absolutePath();
        createChildPageFromV1(sourcePage, pagesRoot + QLatin1Char('/') + pageId + QLatin1Char('/'), param, importFlag);
        param = QJsonObject{{QStringLiteral("ProfileUUID"), pageId}};
    } else if (actionId == QLatin1String(kPagedMultiAction)) {
        // Actions is an array of arrays here, one inner array per page, unlike the flat array in
        // the next branch.
        QJsonArray outer = param.value(QStringLiteral("Actions")).toArray();
        for (int p = 0; p < outer.size(); ++p) {
            QJsonArray inner = outer.at(p).toArray();
            for (int i = 0; i < inner.size(); ++i) {
                QJsonObject child = inner.at(i).toObject();
                updatePageActionJsonFromV1(sourcePage, targetPage, child, importFlag);
                inner.replace(i, child);
            }
            outer.replace(p, inner);
        }
        param.insert(QStringLiteral("Actions"), outer);
    } else if (ItemBeanCommonUtils::isMultiActionForSingle(actionId) || ItemBeanCommonUtils::isKeyLogicAction(actionId)) {
        QJsonArray children = param.value(QStringLiteral("Actions")).toArray();
        for (int i = 0; i < children.size(); ++i) {
            QJsonObject child = children.at(i).toObject();
            updatePageActionJsonFromV1(sourcePage, targetPage, child, importFlag);
            children.replace(i, child);
        }
        param.insert(QStringLiteral("Actions"), children);
    } else {
        // Any string directly in the parameter may be a file path. The two helpers turn down
        // whatever is none, so other settings pass unchanged; nested objects and arrays are not
        // searched.
        for (auto it = param.begin(); it != param.end(); ++it) {
            if (!it.value().isString())
                continue;
            const QString v = it.value().toString();
            QString out;
            if (importFlag)
                copyRelative(v, sourcePage, targetPage);
            else if (relocateAbsolute(v, sourcePage, targetPage, out))
                it.value() = out;
        }
    }
    action.insert(QStringLiteral("ActionParam"), param);
}

// The files of the folder's actions are looked up in sourcePage, the page that held the folder,
// since a first-generation folder has no directory of its own. A folder within the folder comes
// back here through updatePageActionJsonFromV1, with the same sourcePage.
void ProfileManager::createChildPageFromV1(const QString& sourcePage, const QString& childPageIn,
                                           QJsonObject& folderContent, bool importFlag)
{
    const QString childPage = withSlash(childPageIn);
    if (!QDir().mkpath(childPage))
        qCDebug(lcProfileManager).noquote() << childPage << "dir failed to create";
    for (const QString& sub : {QStringLiteral("Images"), QStringLiteral("Files")}) {
        if (!creatDir(childPage, sub))
            qCDebug(lcProfileManager).noquote() << childPage + sub + QLatin1Char('/') << "dir failed to create";
    }
    // Works on a copy, so the caller's object stays unchanged while the records are replaced.
    QJsonObject content = folderContent;
    for (auto it = content.begin(); it != content.end(); ++it) {
        QJsonObject record = it.value().toObject();
        updatePageActionJsonFromV1(sourcePage, childPage, record, importFlag);
        it.value() = record;
    }
    const QJsonObject manifest{{QStringLiteral("Controllers"), twoControllers(content)},
                               {QStringLiteral("Icon"), QString()},
                               {QStringLiteral("Name"), QString()}};
    FileFunc::writeFile(childPage + kManifest, manifest);
}
