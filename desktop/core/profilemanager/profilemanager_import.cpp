// Import of profile archives, one profile at a time or a whole pack. An archive is outside
// input: it is unpacked by the one archive extractor into a work folder below "bak/", checked,
// given fresh identifiers and only then moved into the store.
#include "profilemanager.h"

#include "archiveextractor.h"
#include "common.h"
#include "devicemanager.h"
#include "pathcontainment.h"
#include "profilecontenttranslation.h"
#include "profilemanagerlog.h"
#include "profilereferencedfiles.h"
#include "profilestorepaths.h"
#include "shellcontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThreadPool>

#include <atomic>

using namespace ProfileStorePaths;

namespace {

QStringList profileFoldersIn(const QString& work)
{
    QStringList folders;
    const QFileInfoList entries = QDir(work).entryInfoList({QStringLiteral("*") + QLatin1String(kFolderSuffix)},
                                                           QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        if (entry.fileName().endsWith(QLatin1String(kFolderSuffix), Qt::CaseInsensitive) && !entry.isSymLink())
            folders.append(entry.absoluteFilePath());
    }
    return folders;
}

bool unpack(const QString& archive, const QString& work)
{
    // The work folder exists and is empty; the unpacked result takes its place whole.
    const ArchiveExtractor::Result result =
        ArchiveExtractor::extract(archive, work, ArchiveExtractor::profileLimits(),
                                  ArchiveExtractor::Existing::Replace);
    if (!result.ok)
        qCWarning(lcProfileManager) << "profile archive not unpacked:" << archive << result.error;
    return result.ok && !result.files.isEmpty();
}

// The profile name in the interface language, when the profile's translation table has it.
QString translatedName(const QString& name, const QJsonObject& table)
{
    const QJsonObject entry = table.value(QStringLiteral("tr")).toObject().value(name).toObject();
    ShellContext* context = Common::getShellContext();
    if (entry.isEmpty() || !context)
        return name;
    const QJsonValue translated = entry.value(context->getLanguageCode());
    return translated.isString() ? translated.toString() : name;
}

// The translator fixes its language on its first call; imports on several pool threads must not
// race there.
QMutex& translationMutex()
{
    static QMutex mutex;
    return mutex;
}
} // namespace

QString ProfileManager::reserveProfileName(const QString& device, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    const QStringList names = m_profileNames.value(device);
    QSet<QString>& reserved = m_reservedNames[device];
    QString candidate = name;
    for (int n = 1; names.contains(candidate) || reserved.contains(candidate); ++n)
        candidate = name + tr("-副本") + QString::number(n);
    reserved.insert(candidate);
    return candidate;
}

void ProfileManager::releaseProfileName(const QString& device, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    auto it = m_reservedNames.find(device);
    if (it == m_reservedNames.end())
        return;
    it->remove(name);
    if (it->isEmpty())
        m_reservedNames.erase(it);
}

int ProfileManager::checkProfileContent(const QString& folderIn, QJsonObject& out)
{
    const QString folder = withSlash(folderIn);
    if (!QFileInfo(folder + kManifest).isFile())
        return 1;
    QFile file(folder + kManifest);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    if (!QFileInfo(folder + QStringLiteral("Profiles")).isDir() || file.size() > kMaxManifestBytes)
        return 1;
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    if (manifest.isEmpty())
        return 1;
    for (const char* member : {"Device", "Name", "Pages"}) {
        if (!manifest.contains(QLatin1String(member)))
            return 1;
    }
    if (!manifest.value(QStringLiteral("Device")).isObject() || !manifest.value(QStringLiteral("Pages")).isObject()
        || !manifest.value(QStringLiteral("Name")).isString())
        return 1;
    const QJsonObject device = manifest.value(QStringLiteral("Device")).toObject();
    if (device.isEmpty() || !device.value(QStringLiteral("Model")).isString() || !device.value(QStringLiteral("UUID")).isString())
        return 1;
    const QJsonObject pages = manifest.value(QStringLiteral("Pages")).toObject();
    if (!pages.value(QStringLiteral("Current")).isString() || !pages.value(QStringLiteral("Pages")).isArray())
        return 1;
    const QJsonArray list = pages.value(QStringLiteral("Pages")).toArray();
    if (!list.contains(pages.value(QStringLiteral("Current"))))
        return 1;
    for (const QJsonValue& value : list) {
        // A page id names a folder: only a plain page id may, anything else could lead out.
        if (!isSafePageId(value.toString())
            || !QFileInfo(folder + QStringLiteral("Profiles/") + value.toString() + QLatin1Char('/') + kManifest).isFile())
            return 1;
    }
    out = manifest;
    return 0;
}

int ProfileManager::checkTranslatorContent(const QString& folderIn, QJsonObject& table)
{
    const QString path = withSlash(folderIn) + QStringLiteral("translator.json");
    if (!QFileInfo::exists(path))
        return 1;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    table = file.size() > kMaxManifestBytes ? QJsonObject() : QJsonDocument::fromJson(file.readAll()).object();
    return 0;
}

void ProfileManager::reportImportFailure(ImportReport report, qint64 id, int code)
{
    if (report == ImportReport::Signals) {
        emit installFinished(id, false, 0);
        emit sigImportProfileErrorMsg(code);
    }
    qCDebug(lcProfileManager).noquote() << QStringLiteral("sigImportProfileErrorMsg(%1)").arg(code);
}

bool ProfileManager::prepareImport(const QString& archive, qint64 id, ImportReport report, const QString& model,
                                   const QString& device, QString& folder, QString& name)
{
    const QString work = m_bakPath + createUuid() + QLatin1Char('/');
    if (!QDir().mkpath(work)) {
        reportImportFailure(report, id, 1);
        return false;
    }
    const bool versionLineSaysV2 = isProfileV2(archive);
    if (!unpack(archive, work)) {
        reportImportFailure(report, id, 2);
        removeDir(work);
        return false;
    }
    const QStringList folders = profileFoldersIn(work);
    if (folders.size() != 1) {
        reportImportFailure(report, id, 3);
        removeDir(work);
        return false;
    }
    folder = folders.first();
    QJsonObject manifest;
    if (checkProfileContent(folder + QLatin1Char('/'), manifest) != 0) {
        reportImportFailure(report, id, 4);
        removeDir(work);
        return false;
    }
    QJsonObject table;
    checkTranslatorContent(folder + QLatin1Char('/'), table);
    // The pages say which generation the profile is; the version line alone can be missing
    // from a current archive or present on an old one.
    if (isFirstGenerationProfile(folder, versionLineSaysV2)) {
        const QString target = work + createUuid() + QLatin1String(kFolderSuffix);
        upgradeProfileFromV1(folder + QLatin1Char('/'), target + QLatin1Char('/'), model, device, true);
        folder = target;
        if (checkProfileContent(folder + QLatin1Char('/'), manifest) != 0) {
            reportImportFailure(report, id, 5);
            removeDir(work);
            return false;
        }
    }
    ProfileReferencedFiles::removeUnreferenced(folder);
    name = translatedName(manifest.value(QStringLiteral("Name")).toString(), table);
    return true;
}

bool ProfileManager::importArchive(const QString& archive, qint64 id, const QString& deviceIn)
{
    const QString device = deviceIn.isEmpty() ? DeviceManager::instance().currentDevice() : deviceIn;
    const QString model = DeviceManager::instance().deviceInfo(device).model;
    QString folder;
    QString name;
    if (!prepareImport(archive, id, ImportReport::Signals, model, device, folder, name))
        return false;
    if (id == -1) {
        // The first of two phases: the dialog confirms the name, the work folder waits for it.
        name = checkProfileName(device, name);
        emit sigSaveProfileMsg(model, device, folder, name, -1);
        return true;
    }
    return importProfileSynchronization(folder, name, id, model, device);
}

bool ProfileManager::discardStagedImport(const QString& folder)
{
    // The unpacked profile lies in (or was upgraded into) a work folder directly under "bak/";
    // that whole work folder goes, and only when the folder really is inside "bak/".
    const std::optional<QString> relative =
        folder.isEmpty() ? std::nullopt : PathContainment::relativePathInside(folder, m_bakPath);
    if (!relative || relative->isEmpty()) {
        qCWarning(lcProfileManager) << "staged import not removed, not a work folder of the store:" << folder;
        return false;
    }
    const QString work = PathContainment::resolvedPath(m_bakPath) + QLatin1Char('/')
                         + relative->section(QLatin1Char('/'), 0, 0, QString::SectionSkipEmpty);
    removeDir(work + QLatin1Char('/'));
    qCInfo(lcProfileManager) << "staged import removed:" << work;
    return true;
}

void ProfileManager::importProfile(const QString& archive, qint64 id, const QString& device)
{
    QThreadPool::globalInstance()->start([this, archive, id, device] { importArchive(archive, id, device); });
}

void ProfileManager::importProfile(const QString& folder, const QString& name, qint64 id, const QString& model,
                                   const QString& device)
{
    QThreadPool::globalInstance()->start(
        [this, folder, name, id, model, device] { importProfileSynchronization(folder, name, id, model, device); });
}

QString ProfileManager::importProfileEx(const QString& archive, const QString& model, const QString& device, bool async)
{
    if (async) {
        QThreadPool::globalInstance()->start([this, archive, model, device] { importProfileEx(archive, model, device, false); });
        return QString();
    }
    QString folder;
    QString name;
    if (!prepareImport(archive, 0, ImportReport::LogOnly, model, device, folder, name))
        return QString();
    return importFolder(folder, name, 0, model, device, ImportReport::LogOnly);
}

bool ProfileManager::importProfileSynchronization(const QString& folder, const QString& name, qint64 id,
                                                  const QString& model, const QString& device)
{
    return !importFolder(folder, name, id, model, device, ImportReport::Signals).isEmpty();
}

bool ProfileManager::importProfileSynchronizationEx(const QString& folder, const QString& name, const QString& model,
                                                    const QString& device)
{
    return !importFolder(folder, name, 0, model, device, ImportReport::LogOnly).isEmpty();
}

QString ProfileManager::importFolder(const QString& folderIn, const QString& name, qint64 id, const QString& model,
                                     const QString& device, ImportReport report)
{
    QString folder = folderIn;
    while (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString parent = QFileInfo(folder).absolutePath();
    // The folder and its work folder are removed below: only a work folder of this store's
    // "bak/" may be handed in, never a folder somewhere else on the disk.
    if (!PathContainment::isPathInside(parent, m_bakPath) || !QFileInfo(folder).isDir()) {
        qCWarning(lcProfileManager) << "import refused, not a work folder of the store:" << folder;
        reportImportFailure(report, id, 7);
        return QString();
    }
    const QString folderName = createUuid() + QLatin1String(kFolderSuffix);
    const QString renamed = parent + QLatin1Char('/') + folderName;
    if (!QDir().rename(folder, renamed)) {
        reportImportFailure(report, id, 7);
        removeDir(parent + QLatin1Char('/'));
        return QString();
    }
    {
        QMutexLocker lock(&translationMutex());
        m_translator->translate(renamed);
    }
    // The name is held from here until the profile is loaded, so that no other import running
    // at the same time can choose it too.
    const QString unique = reserveProfileName(device, name);
    modifyBak(renamed + QLatin1Char('/'), false, unique, model, device, false, UuidPairHash());
    ProfileInfo info;
    const bool loaded = moveIntoStore(renamed, folderName, info, true);
    releaseProfileName(device, unique);
    removeDir(parent + QLatin1Char('/'));
    if (!loaded) {
        reportImportFailure(report, id, 6);
        return QString();
    }
    if (report == ImportReport::Signals)
        emit installFinished(id, true, 0);
    return info.name;
}

bool ProfileManager::moveIntoStore(const QString& profileFolder, const QString& folderName, ProfileInfo& info,
                                   bool notify)
{
    const QString target = m_profilesV2Path + folderName;
    if (QFileInfo::exists(target)) {
        qCWarning(lcProfileManager) << "import target exists already:" << target;
        return false;
    }
    // Only what the profile lists enters: the pages beyond the store's bound stay out, so that
    // importing the same long profile again and again leaves no page folders behind.
    bool cut = true;
    const int pagesFound = keepOnlyTakenPages(profileFolder, cut);
    if (!cut)
        return false;
    // Only the profile folder enters the store, never what an archive held beside it.
    if (!QDir().rename(profileFolder, target) && !copyDirectory(profileFolder, target)) {
        qCWarning(lcProfileManager) << "cannot copy the imported profile into the store:" << target;
        removeDir(target + QLatin1Char('/'));
        return false;
    }
    const bool loaded = loadProfile(target + QLatin1Char('/'), info);
    if (!loaded) {
        qCWarning(lcProfileManager) << "imported profile does not load, removed:" << target;
        removeDir(target + QLatin1Char('/'));
        return false;
    }
    if (notify) {
        qCDebug(lcProfileManager) << "ProfileManager::loadProfile" << info.device << info.name;
        emit newAddProfile(info);
        saveProfileSort();
    }
    if (pagesFound > kMaxPages)
        emit sigProfilePagesLimited(info.device, info.name, pagesFound);
    return true;
}

qint64 ProfileManager::importProfilePack(const QString& archive, const QString& model, const QString& device)
{
    static std::atomic<qint64> lastRun{-1};
    const qint64 id = --lastRun;
    QThreadPool::globalInstance()->start([this, archive, model, device, id] { importProfilePackNow(archive, model, device, id); });
    return id;
}

QList<ProfileInfo> ProfileManager::importProfilePackNow(const QString& archive, const QString& model,
                                                        const QString& device)
{
    return importPack(archive, model, device, 0, ImportReport::LogOnly);
}

QList<ProfileInfo> ProfileManager::importProfilePackNow(const QString& archive, const QString& model,
                                                        const QString& device, qint64 id)
{
    return importPack(archive, model, device, id, ImportReport::Signals);
}

QList<ProfileInfo> ProfileManager::importPack(const QString& archive, const QString& model, const QString& device,
                                              qint64 id, ImportReport report)
{
    QList<ProfileInfo> added;
    if (!isProfileV2(archive)) {
        // Not a pack: the single-profile import, which reports its own failures and success.
        QString folder;
        QString name;
        if (prepareImport(archive, id, report, model, device, folder, name)) {
            ProfileInfo info;
            const QString stored = importFolder(folder, name, id, model, device, report);
            if (!stored.isEmpty()) {
                info.device = device;
                info.name = stored;
                added.append(info);
            }
        }
        return added;
    }
    const QString work = m_bakPath + createUuid() + QLatin1Char('/');
    if (!QDir().mkpath(work)) {
        reportImportFailure(report, id, 1);
        return added;
    }
    if (!unpack(archive, work)) {
        reportImportFailure(report, id, 2);
        removeDir(work);
        return added;
    }
    const QStringList folders = profileFoldersIn(work);
    if (folders.isEmpty()) {
        reportImportFailure(report, id, 3);
        removeDir(work);
        return added;
    }
    qCDebug(lcProfileManager) << "profileFoldList:" << folders;
    int lastError = 0;

    ModifyData data;
    data.model = model;
    data.device = device;
    UuidPairHash map;
    QStringList reserved;
    for (QString folder : folders) {
        const QString oldName = QFileInfo(folder).fileName();
        QJsonObject manifest;
        if (isFirstGenerationProfile(folder, true)) {
            const QString target = work + createUuid() + QLatin1String(kFolderSuffix);
            upgradeProfileFromV1(folder + QLatin1Char('/'), target + QLatin1Char('/'), model, device, true);
            folder = target;
        }
        if (checkProfileContent(folder + QLatin1Char('/'), manifest) != 0) {
            removeDir(folder + QLatin1Char('/'));
            qCDebug(lcProfileManager) << "sigImportProfileErrorMsg(4)";
            lastError = 4;
            continue;
        }
        ProfileReferencedFiles::removeUnreferenced(folder);
        QJsonObject table;
        checkTranslatorContent(folder + QLatin1Char('/'), table);
        // Held until the pack is stored: later profiles of the pack, and other imports, avoid it.
        const QString name = reserveProfileName(device, translatedName(manifest.value(QStringLiteral("Name")).toString(), table));
        reserved.append(name);
        const QString newId = createUuid();
        const QString renamed = work + newId + QLatin1String(kFolderSuffix);
        if (!QDir().rename(folder, renamed)) {
            qCDebug(lcProfileManager) << "sigImportProfileErrorMsg(7)";
            lastError = 7;
            removeDir(folder + QLatin1Char('/'));
            continue;
        }
        map.insert(QString(oldName).remove(QLatin1String(kFolderSuffix)), newId);
        data.profiles.append({renamed, name});
    }
    const QList<QString> rewritten = modifyBak(data, true, map);
    for (const QString& path : rewritten) {
        ProfileInfo info;
        if (moveIntoStore(path, QFileInfo(path).fileName(), info, false))
            added.append(info);
    }
    for (const QString& name : std::as_const(reserved))
        releaseProfileName(device, name);
    if (!added.isEmpty()) {
        emit newAddProfiles(added);
        saveProfileSort();
    }
    removeDir(work);
    // A run that added nothing is a failure of the run, whatever the single profiles said.
    if (added.isEmpty())
        reportImportFailure(report, id, lastError ? lastError : 7);
    else if (report == ImportReport::Signals)
        emit installFinished(id, true, 0);
    return added;
}
