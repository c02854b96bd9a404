// Profile creation, names, rename, icons, removal and application bindings.
#include "profilemanager.h"

#include "devicemanager.h"
#include "filefunc.h"
#include "pathcontainment.h"
#include "profilemanagerlog.h"
#include "profilestorepaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QtConcurrent/QtConcurrentRun>

using namespace ProfileStorePaths;

namespace {
}

// ---- creating profiles and names ----

void ProfileManager::createProfile(const QString& sn, const QString& name, const QPixmap& icon, const QString& appPath)
{
    // Filled while the lock is held and used after the inner scope ends, so newAddProfile goes out
    // unlocked and a directly connected slot may call methods that take m_mutex.
    ProfileInfo info;
    {
        QMutexLocker lock(&m_mutex);
        // Both the loaded units and the name list can hold a name, and a hit in either one refuses
        // the new profile. value() yields an empty container for an unknown device and, unlike
        // operator[], adds no entry for it.
        if (m_units.value(sn).contains(name) || m_profileNames.value(sn).contains(name)) {
            qCWarning(lcProfileManager) << "ProfileManager::createProfile: name is taken" << sn << name;
            return;
        }
        // With an empty root the folder path built below would be relative and land in the working
        // directory.
        if (m_profilesV2Path.isEmpty())
            return;
        const QString folderName = createUuid() + QLatin1String(kFolderSuffix);
        if (!creatDir(m_profilesV2Path, folderName)) {
            qCWarning(lcProfileManager) << folderName << "dir failed to create";
            return;
        }
        const QString folder = m_profilesV2Path + folderName + QLatin1Char('/');
        // The manifest names the device by its configuration entry; a device without one is
        // written with an empty model and serial.
        const DeviceInfo device = DeviceManager::instance().deviceInfo(sn);
        // The icon file is named by an id: a profile name is never used as a path.
        const QString iconName = createUuid() + QStringLiteral(".png");
        QJsonObject manifest = profileTemplate();
        manifest.insert(QStringLiteral("Name"), name);
        manifest.insert(QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), device.model},
                                                              {QStringLiteral("UUID"), device.uuid}});
        manifest.insert(QStringLiteral("Icon"), iconName);
        // The binding is written only when the path exists at this moment.
        if (!appPath.isEmpty() && QFileInfo::exists(appPath))
            manifest.insert(QStringLiteral("App"), appPath);
        if (icon.isNull()) {
            qCDebug(lcProfileManager) << "ProfileManager::createProfile: pixmap is Null";
            QImage image(QString::fromLatin1(kDefaultProfileIcon));
            if (image.isNull()) {
                // Without the built-in image the profile still gets a plain icon file of its own.
                image = QImage(144, 144, QImage::Format_ARGB32);
                image.fill(QColor(0x3a, 0x3a, 0x3a));
            }
            image.save(folder + iconName);
        } else {
            qCDebug(lcProfileManager) << "ProfileManager::createProfile: pixmap is not Null";
            icon.save(folder + iconName);
        }
        // The record is stored before the first page is made, so the failure branch below has to
        // take it out again. It is built from the manifest as it stands before createPage, which
        // is why Current is copied into it afterwards.
        m_configs[sn].insert(name, ProfileConfig::fromJson(manifest, folder, sn));
        if (createPage(sn, name, manifest, folder).isEmpty()) {
            qCWarning(lcProfileManager) << "ProfileManager::createProfile: first page failed" << folder;
            m_configs[sn].remove(name);
            // The operator[] calls create a device entry on first use; dropping emptied ones
            // leaves no trace of a device whose only profile failed.
            if (m_configs[sn].isEmpty())
                m_configs.remove(sn);
            if (m_units.contains(sn) && m_units[sn].isEmpty())
                m_units.remove(sn);
            QDir(folder).removeRecursively();
            return;
        }
        // The new profile's record shows its first page, as its manifest says.
        m_configs[sn][name].Pages.Current =
            manifest.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Current")).toString();
        // The name is listed only once the first page exists, so the failure branch has nothing to
        // undo in m_profileNames.
        m_profileNames[sn].append(name);
        info = ProfileInfo{sn, name, folder + iconName, appPath};
    }
    emit newAddProfile(info);
    saveProfileSort();
}

// The caller must hold m_mutex. A free name comes back unchanged; otherwise a counter is appended
// to the full name until it is free. With the suffix untranslated and "Game" and "Game-副本1" taken,
// "Game" becomes "Game-副本2", while "Game-副本1" becomes "Game-副本1-副本1".
QString ProfileManager::uniqueNameLocked(const QString& sn, const QString& name) const
{
    const QStringList names = m_profileNames.value(sn);
    QString candidate = name;
    for (int n = 1; names.contains(candidate); ++n)
        candidate = name + tr("-副本") + QString::number(n);
    return candidate;
}

// The answer reserves nothing: the lock is released on return, so another call can take the name
// first. createProfile therefore checks again under its own lock.
QString ProfileManager::checkProfileName(const QString& sn, const QString& name) const
{
    QMutexLocker lock(&m_mutex);
    return uniqueNameLocked(sn, name);
}

QString ProfileManager::checkNonDefaultProfileName(const QString& sn, const QString& name) const
{
    return checkProfileName(sn, name);
}

// The number is appended even when the bare base is free, and the lowest gap wins: with "Profile1"
// and "Profile3" taken, "Profile" gives "Profile2". The loop ends because the name list is finite.
QString ProfileManager::checkDefaultProfileName(const QString& sn, const QString& base) const
{
    QMutexLocker lock(&m_mutex);
    const QStringList names = m_profileNames.value(sn);
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!names.contains(candidate))
            return candidate;
    }
}

bool ProfileManager::containsProfileName(const QString& sn, const QString& name) const
{
    return profileNameIsExist(sn, name);
}

// Looks at the name list alone, while createProfile and renameProfile also refuse names held in
// m_units, so false here does not promise that they accept the name.
bool ProfileManager::profileNameIsExist(const QString& sn, const QString& name) const
{
    QMutexLocker lock(&m_mutex);
    return m_profileNames.value(sn).contains(name);
}

// ---- renaming and icons ----

void ProfileManager::renameProfile(const QString& sn, const QString& before, const QString& after)
{
    // Set only when a loaded unit was renamed; a name found just in the list or the configs
    // changes there without sigRename.
    bool renamed = false;
    {
        QMutexLocker lock(&m_mutex);
        if (before == after)
            return;
        // Two profiles of one device under one name would hide one of them.
        if (m_profileNames.value(sn).contains(after) || m_units.value(sn).contains(after)) {
            qCWarning(lcProfileManager) << "ProfileManager::renameProfile: name is taken" << sn << after;
            return;
        }
        auto names = m_profileNames.find(sn);
        if (names != m_profileNames.end()) {
            // The entry is replaced in place, so the profile keeps its position in the list.
            const int at = names->indexOf(before);
            if (at >= 0)
                (*names)[at] = after;
        }
        auto units = m_units.find(sn);
        if (units != m_units.end() && units->contains(before)) {
            // The map is keyed by profile name, so the unit is taken out and inserted under the
            // new key. Its folder path is unchanged; on disk only the manifest is rewritten.
            UnitData unit = units->take(before);
            unit.profileJson.insert(QStringLiteral("Name"), after);
            units->insert(after, unit);
            FileFunc::writeFile(unit.path + kManifest, manifestOnDisk(unit.profileJson, unit.heldPages));
            renamed = true;
        }
        auto configs = m_configs.find(sn);
        if (configs != m_configs.end() && configs->contains(before)) {
            // The config record repeats the name as key and as field, and both must change
            // together.
            ProfileConfig config = configs->take(before);
            config.Name = after;
            configs->insert(after, config);
        }
    }
    saveProfileSort();
    if (renamed)
        emit sigRename(sn, before, after);
}

// Returns the name the copy really got, which can differ from copyName, or an empty string on
// failure. The unit is copied out under the lock, so the slow file work below runs without holding
// it.
QString ProfileManager::copyProfile(const QString& sn, const QString& source, const QString& copyName)
{
    UnitData unit;
    QString name;
    {
        QMutexLocker lock(&m_mutex);
        unit = m_units.value(sn).value(source);
        // A copy never takes a name that is already in use on the device.
        name = uniqueNameLocked(sn, copyName);
    }
    // An unknown device or source yields a default unit with an empty path and ends here, before
    // anything is created on disk.
    if (unit.path.isEmpty() || unit.profileJson.isEmpty() || name.isEmpty())
        return QString();
    const QString folderName = createUuid() + QLatin1String(kFolderSuffix);
    if (!creatDir(m_profilesV2Path, folderName)) {
        qCWarning(lcProfileManager) << folderName << "dir failed to create";
        return QString();
    }
    const QString target = m_profilesV2Path + folderName + QLatin1Char('/');
    QDir().mkpath(target + QStringLiteral("Profiles"));

    QJsonObject manifest = unit.profileJson;
    manifest.insert(QStringLiteral("Name"), name);
    // The copy starts unbound: getProfileApp returns the first profile with a matching App, so a
    // second one bound to the same application would not be found.
    manifest.remove(QStringLiteral("App"));
    const QString icon = manifest.value(QStringLiteral("Icon")).toString();
    // The icon can keep its file name because the copy has a folder of its own. A name that is not
    // a plain icon name is not used to build a path.
    if (isPlainIconName(icon) && QFileInfo(unit.path + icon).isFile())
        QFile::copy(unit.path + icon, target + icon);
    QJsonObject pages = manifest.value(QStringLiteral("Pages")).toObject();
    const QString current = pages.value(QStringLiteral("Current")).toString();
    QJsonArray newPages;
    QString newCurrent;
    // Each copied page gets a new id, and Current follows its page: pages A and B with Current B
    // become X and Y with Current Y.
    for (const QJsonValue& value : pages.value(QStringLiteral("Pages")).toArray()) {
        const QString oldId = value.toString();
        if (!isSafePageId(oldId))
            continue;
        const QString newId = createUuid();
        if (!copyFolderPageBetweenProfiles(unit.path + QStringLiteral("Profiles/"), oldId,
                                           target + QStringLiteral("Profiles/"), newId)) {
            // A listed id without a page is nothing to copy; a page that is there must come along.
            if (!QFileInfo::exists(unit.path + QStringLiteral("Profiles/") + oldId + QStringLiteral("/manifest.json")))
                continue;
            qCWarning(lcProfileManager) << "[ProfileManager::copyProfile]: page not copied, profile not copied" << oldId;
            QDir(target).removeRecursively();
            return QString();
        }
        newPages.append(newId);
        if (oldId == current)
            newCurrent = newId;
    }
    // Current named a page that was not copied, so the first copied page takes its place. With no
    // pages at all it stays empty.
    if (newCurrent.isEmpty() && !newPages.isEmpty())
        newCurrent = newPages.first().toString();
    pages.insert(QStringLiteral("Pages"), newPages);
    pages.insert(QStringLiteral("Current"), newCurrent);
    manifest.insert(QStringLiteral("Pages"), pages);
    // The manifest comes last: until it exists the folder is not a profile.
    if (!FileFunc::writeFile(target + kManifest, manifest) || !loadProfile(target, true)) {
        // A failed write skips loadProfile, and either failure removes the whole folder so that no
        // partial copy stays in the store.
        QDir(target).removeRecursively();
        return QString();
    }
    return name;
}

// Builds the path from the manifest without looking at the disk, so a non-empty result does not
// prove that the file exists. An unknown profile or an icon name that is not plain gives an empty
// string.
QString ProfileManager::getProfileIcon(const QString& sn, const QString& profile) const
{
    QMutexLocker lock(&m_mutex);
    const UnitData unit = m_units.value(sn).value(profile);
    const QString icon = unit.profileJson.value(QStringLiteral("Icon")).toString();
    if (unit.path.isEmpty() || !isPlainIconName(icon))
        return QString();
    return unit.path + icon;
}

void ProfileManager::setProfileIcon(const QString& sn, const QString& profile, const QString& imagePath)
{
    const QFileInfo image(imagePath);
    if (!image.isFile())
        return;
    QMutexLocker lock(&m_mutex);
    auto units = m_units.find(sn);
    if (units == m_units.end() || !units->contains(profile))
        return;
    // The contains() check above ensures that operator[] finds the existing unit instead of
    // creating an empty one. The reference lets the edits below reach the stored manifest
    // directly.
    UnitData& unit = (*units)[profile];
    if (unit.path.isEmpty()) {
        qCWarning(lcProfileManager) << "设置新的图标失败: 预设文件夹路径未保存";
        return;
    }
    const QString oldIcon = unit.profileJson.value(QStringLiteral("Icon")).toString();
    QString newName = image.fileName();
    // An image that already lies in the profile folder is only named: nothing is copied, and the
    // old icon file stays.
    const bool alreadyInside = QDir::cleanPath(image.absolutePath()) == QDir::cleanPath(unit.path)
                               && isPlainIconName(newName);
    if (!alreadyInside) {
        // A new id is used when the name is not plain, equals the current icon's or is already
        // occupied, since QFile::copy does not overwrite. With "a.png" as the current icon,
        // another "a.png" from elsewhere is stored as an id plus ".png".
        if (!isPlainIconName(newName) || newName == oldIcon || QFileInfo::exists(unit.path + newName))
            newName = createUuid() + QLatin1Char('.') + image.completeSuffix();
        if (!QFile::copy(image.absoluteFilePath(), unit.path + newName)) {
            qCWarning(lcProfileManager) << "复制新的图标失败:" << image.absoluteFilePath() << unit.path + newName;
            // Nothing has been changed yet, so a failed copy leaves the manifest, the config and
            // the old icon as they were.
            return;
        }
    }
    unit.profileJson.insert(QStringLiteral("Icon"), newName);
    FileFunc::writeFile(unit.path + kManifest, manifestOnDisk(unit.profileJson, unit.heldPages));
    auto configs = m_configs.find(sn);
    if (configs != m_configs.end() && configs->contains(profile))
        (*configs)[profile].Icon = newName;
    // The old icon goes only once the new one is stored and named by the manifest.
    if (!alreadyInside && isPlainIconName(oldIcon) && oldIcon != newName)
        QFile::remove(unit.path + oldIcon);
}

// ---- removing profiles ----

ProfileManager::ProfileRemovalBatch ProfileManager::detachProfilesForRemoval(const QString& sn, const QStringList& names)
{
    // First half of a removal: the names leave all three maps under one lock, and the folders to
    // delete are only collected. Callers delete them afterwards without the lock.
    ProfileRemovalBatch batch;
    batch.device = sn;
    QMutexLocker lock(&m_mutex);
    for (const QString& name : names) {
        // A name known to any one of the three maps counts as removed; one known to none is left
        // out of the batch and so out of sigRemove.
        bool found = false;
        auto list = m_profileNames.find(sn);
        if (list != m_profileNames.end() && list->removeOne(name))
            found = true;
        auto units = m_units.find(sn);
        if (units != m_units.end() && units->contains(name)) {
            const QString path = units->take(name).path;
            // Only folders of this store are ever deleted.
            if (!path.isEmpty() && PathContainment::isPathInside(path, m_profilesV2Path))
                batch.directories.append(path);
            else if (!path.isEmpty())
                qCWarning(lcProfileManager) << "profile folder outside the store left in place:" << path;
            found = true;
        }
        auto configs = m_configs.find(sn);
        if (configs != m_configs.end() && configs->remove(name) > 0)
            found = true;
        if (found)
            batch.profileNames.append(name);
    }
    if (m_profileNames.value(sn).isEmpty())
        m_profileNames.remove(sn);
    if (m_units.value(sn).isEmpty())
        m_units.remove(sn);
    if (m_configs.value(sn).isEmpty())
        m_configs.remove(sn);
    // Two names may point to the same folder, which needs deleting just once.
    batch.directories.removeDuplicates();
    return batch;
}

// Works on its argument alone, so removeProfilesAsync can run it on a worker thread. A folder that
// is already gone counts as success, and a failure does not stop the remaining ones.
bool ProfileManager::removeProfileDirectories(const QStringList& folders)
{
    bool ok = true;
    for (const QString& folder : folders) {
        QDir dir(folder);
        if (dir.exists() && !dir.removeRecursively()) {
            qCWarning(lcProfileManager) << "ProfileManager failed to remove profile directory:" << folder;
            ok = false;
        }
    }
    return ok;
}

void ProfileManager::removeProfiles(const QString& sn, const QStringList& names)
{
    const ProfileRemovalBatch batch = detachProfilesForRemoval(sn, names);
    if (batch.profileNames.isEmpty())
        return;
    // A folder that cannot be deleted is only logged: the profile has already left the maps, so
    // the order is saved and sigRemove is sent regardless.
    if (!removeProfileDirectories(batch.directories))
        qCWarning(lcProfileManager) << "ProfileManager::removeProfiles failed to remove one or more directories for" << sn;
    saveProfileSort();
    emit sigRemove(sn, batch.profileNames);
}

// True means that the removal has started, not finished; the outcome comes with
// sigDeviceProfilesRemovalFinished. False means an empty serial, a removal already running for
// this device or nothing to remove.
bool ProfileManager::removeProfilesAsync(const QString& sn)
{
    if (sn.isEmpty())
        return false;
    QStringList names;
    {
        QMutexLocker lock(&m_mutex);
        if (m_removingDevices.contains(sn))
            return false;
        names = m_profileNames.value(sn);
        // Loaded units missing from the name list are added behind it: a list of B, A and units A,
        // C give B, A, C.
        QStringList extra = m_units.value(sn).keys();
        extra.sort();
        for (const QString& name : extra) {
            if (!names.contains(name))
                names.append(name);
        }
        if (names.isEmpty())
            return false;
        // Set in the same locked section as the check above, so two calls for one device cannot
        // both pass. Every later way out has to clear the mark, or the device would count as being
        // removed for good.
        m_removingDevices.insert(sn);
    }
    // Runs after the lock is released because it takes m_mutex itself. Another call may remove the
    // names in between, hence the check for an empty batch.
    const ProfileRemovalBatch batch = detachProfilesForRemoval(sn, names);
    if (batch.profileNames.isEmpty()) {
        QMutexLocker lock(&m_mutex);
        m_removingDevices.remove(sn);
        return false;
    }
    saveProfileSort();
    auto* watcher = new QFutureWatcher<bool>(this);
    // Connected before setFuture so that a quick job's finish is not missed. With this as context
    // the handler runs in the manager's thread, and the batch is captured by value because the
    // function has returned by then.
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher, batch]() {
        const bool ok = watcher->result();
        {
            QMutexLocker lock(&m_mutex);
            // Cleared before the signals, so a slot that asks isRemovingProfiles gets false and
            // may start a new removal.
            m_removingDevices.remove(batch.device);
        }
        emit sigRemove(batch.device, batch.profileNames);
        emit sigDeviceProfilesRemovalFinished(batch.device, ok);
        watcher->deleteLater();
    });
    const QStringList directories = batch.directories;
    // The worker receives its own copy of the folder list and touches no member, so it needs no
    // lock.
    watcher->setFuture(QtConcurrent::run([directories]() { return removeProfileDirectories(directories); }));
    return true;
}

bool ProfileManager::isRemovingProfiles(const QString& sn) const
{
    QMutexLocker lock(&m_mutex);
    return m_removingDevices.contains(sn);
}

// ---- application bindings ----

QString ProfileManager::profileApp(const QString& sn, const QString& profile) const
{
    QMutexLocker lock(&m_mutex);
    return m_units.value(sn).value(profile).profileJson.value(QStringLiteral("App")).toString();
}

// The path is stored as given, without the existence check of createProfile. The config record is
// updated even when no unit is loaded under this name.
void ProfileManager::setProfileApp(const QString& sn, const QString& profile, const QString& app)
{
    QMutexLocker lock(&m_mutex);
    auto units = m_units.find(sn);
    if (units != m_units.end() && units->contains(profile)) {
        UnitData& unit = (*units)[profile];
        unit.profileJson.insert(QStringLiteral("App"), app);
        FileFunc::writeFile(unit.path + kManifest, manifestOnDisk(unit.profileJson, unit.heldPages));
    }
    auto configs = m_configs.find(sn);
    if (configs != m_configs.end() && configs->contains(profile))
        (*configs)[profile].App = app;
}

// Takes an application and returns the name of the profile bound to it. The comparison is exact,
// including case, and if several match, the first in key order wins.
QString ProfileManager::getProfileApp(const QString& sn, const QString& app) const
{
    QMutexLocker lock(&m_mutex);
    const QMap<QString, UnitData> units = m_units.value(sn);
    for (auto it = units.cbegin(); it != units.cend(); ++it) {
        const QJsonValue bound = it->profileJson.value(QStringLiteral("App"));
        // A profile without App yields an undefined value whose toString() is empty; without
        // isString() an empty app would match every unbound profile.
        if (bound.isString() && bound.toString() == app)
            return it.key();
    }
    return QString();
}

void ProfileManager::removeProfileApp(const QString& sn, const QString& profile)
{
    QMutexLocker lock(&m_mutex);
    auto units = m_units.find(sn);
    if (units == m_units.end() || !units->contains(profile))
        return;
    UnitData& unit = (*units)[profile];
    // An unbound profile returns here, which spares a rewrite of its manifest.
    if (!unit.profileJson.contains(QStringLiteral("App")))
        return;
    // The key is removed rather than emptied, so getProfileApp sees no string and passes over the
    // profile.
    unit.profileJson.remove(QStringLiteral("App"));
    FileFunc::writeFile(unit.path + kManifest, manifestOnDisk(unit.profileJson, unit.heldPages));
    auto configs = m_configs.find(sn);
    if (configs != m_configs.end() && configs->contains(profile))
        (*configs)[profile].App = QString();
}
