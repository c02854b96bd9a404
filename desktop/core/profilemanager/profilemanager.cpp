#include "profilemanager.h"

#include "itembeancommonutils.h"
#include "profilemanagerlog.h"
#include "filefunc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUuid>

namespace {
const QString kManifest = QStringLiteral("manifest.json");
const QString kControllers = QStringLiteral("Controllers");
const QString kActions = QStringLiteral("Actions");

bool readManifest(const QString& path, QJsonObject& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcProfileManager) << "Failed to open file:" << path;
        return false;
    }
    const QByteArray content = file.readAll();
    if (content.isEmpty()) {
        qCDebug(lcProfileManager) << "Content of page is empty:" << path;
        return false;
    }
    out = QJsonDocument::fromJson(content).object();
    return true;
}

QString withSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}
}

ProfileManager* ProfileManager::instance()
{
    static ProfileManager store;
    return &store;
}

bool ProfileManager::isSafePageId(const QString& pageUuid)
{
    return pageUuid.size() == 36 && !QUuid::fromString(pageUuid).isNull();
}

void ProfileManager::setProfileFolder(const QString& deviceSn, const QString& profileName, const QString& profileDir)
{
    QMutexLocker lock(&m_mutex);
    m_profileFolders.insert(deviceSn + QChar(0x1f) + profileName, withSlash(profileDir));
}

QString ProfileManager::profileFolder(const QString& deviceSn, const QString& profileName) const
{
    QMutexLocker lock(&m_mutex);
    return m_profileFolders.value(deviceSn + QChar(0x1f) + profileName);
}

void ProfileManager::updateAction(const QString& device, const QString& profile, const QString& page,
                                  const QString& key, const QString& beanType, const QJsonObject& record)
{
    updateActions(device, profile, page, {ProfileActionUpdate{key, beanType, record}});
}

void ProfileManager::updateActions(const QString& deviceSn, const QString& profileName, const QString& pageUuid,
                                   const QList<ProfileActionUpdate>& updates)
{
    const QString profileDir = profileFolder(deviceSn, profileName);
    if (profileDir.isEmpty() || !isSafePageId(pageUuid)) {
        qCDebug(lcProfileManager) << "Failed to open file:" << profileDir << pageUuid;
        return;
    }
    QMutexLocker lock(&m_mutex);
    const QString path = profileDir + QStringLiteral("Profiles/") + pageUuid + QLatin1Char('/') + kManifest;
    QJsonObject manifest;
    if (!readManifest(path, manifest))
        return;
    QJsonArray controllers = manifest.value(kControllers).toArray();
    for (const ProfileActionUpdate& update : updates) {
        int index = -1;
        for (int i = 0; i < controllers.size(); ++i) {
            if (controllers.at(i).toObject().value(QStringLiteral("Type")).toString() == update.controllerType) {
                index = i;
                break;
            }
        }
        if (index < 0) {
            if (update.record.isEmpty())
                continue;
            controllers.append(QJsonObject{{kActions, QJsonObject()}, {QStringLiteral("Type"), update.controllerType}});
            index = controllers.size() - 1;
        }
        QJsonObject controller = controllers.at(index).toObject();
        QJsonObject actions = controller.value(kActions).toObject();
        if (update.record.isEmpty())
            actions.remove(update.key);
        else
            actions.insert(update.key, update.record);
        controller.insert(kActions, actions);
        controllers.replace(index, controller);
    }
    manifest.insert(kControllers, controllers);
    FileFunc::writeFile(path, manifest);
}

void ProfileManager::createChildPageEx(const QString& folder, const QJsonObject& actions)
{
    if (!QDir().mkpath(folder)) {
        qCDebug(lcProfileManager) << folder << "dir failed to create";
        return;
    }
    for (const QString& sub : {QStringLiteral("Images/"), QStringLiteral("Files/")}) {
        if (!QDir().mkpath(folder + sub))
            qCDebug(lcProfileManager) << folder + sub << "dir failed to create";
    }
    const QJsonObject manifest{
        {kControllers, QJsonArray{QJsonObject{{kActions, actions}, {QStringLiteral("Type"), QStringLiteral("Keypad")}},
                                  QJsonObject{{kActions, QJsonObject()}, {QStringLiteral("Type"), QStringLiteral("Encoder")}}}},
        {QStringLiteral("Icon"), QString()},
        {QStringLiteral("Name"), QString()}};
    FileFunc::writeFile(folder + kManifest, manifest);
}

void ProfileManager::copyFolderPageBetweenProfiles(const QString& sourcePagesFolder, const QString& sourcePageUuid,
                                                   const QString& targetPagesFolder, const QString& targetPageUuid)
{
    QList<QString> visited{sourcePageUuid};
    copyPage(sourcePagesFolder, sourcePageUuid, targetPagesFolder, targetPageUuid, visited);
}

void ProfileManager::copyPage(const QString& sourcePagesFolder, const QString& sourcePageUuid,
                              const QString& targetPagesFolder, const QString& targetPageUuid, QList<QString>& visited)
{
    if (!isSafePageId(sourcePageUuid) || !isSafePageId(targetPageUuid))
        return;
    QJsonObject manifest;
    if (!readManifest(QStringLiteral("%1%2/%3").arg(sourcePagesFolder, sourcePageUuid, kManifest), manifest))
        return;
    const QString targetFolder = targetPagesFolder + targetPageUuid + QLatin1Char('/');
    if (!ItemBeanCommonUtils::copyDirectory(sourcePagesFolder + sourcePageUuid + QLatin1Char('/'), targetFolder))
        qCDebug(lcProfileManager) << "failed to copy page" << sourcePageUuid << "to" << targetFolder;

    // Folder keys on the copied page get pages of their own, copied the same way; a page
    // seen before is not copied again, so a loop of folder pages ends.
    QJsonArray controllers = manifest.value(kControllers).toArray();
    for (int c = 0; c < controllers.size(); ++c) {
        QJsonObject controller = controllers.at(c).toObject();
        QJsonObject actions = controller.value(kActions).toObject();
        for (auto it = actions.begin(); it != actions.end(); ++it) {
            QJsonObject record = it.value().toObject();
            const QString actionUuid = record.value(QStringLiteral("Action")).toString();
            QJsonObject param = record.value(QStringLiteral("ActionParam")).toObject();
            // Images keep their names in the copied folder; only the absolute paths move.
            QJsonArray states = record.value(QStringLiteral("ViewParam")).toArray();
            for (int i = 0; i < states.size(); ++i) {
                QJsonObject state = states.at(i).toObject();
                const QString rel = state.value(QStringLiteral("IconRel")).toString();
                if (!rel.isEmpty() && QFileInfo(rel).isRelative()) {
                    state.insert(QStringLiteral("Icon"), targetFolder + rel);
                    states.replace(i, state);
                }
            }
            record.insert(QStringLiteral("ViewParam"), states);
            if (ItemBeanCommonUtils::isFolderAction(actionUuid)) {
                const QString child = param.value(QStringLiteral("ProfileUUID")).toString();
                if (isSafePageId(child) && !visited.contains(child)) {
                    visited.append(child);
                    const QString newChild = ItemBeanCommonUtils::createUuidWithoutBraces();
                    copyPage(sourcePagesFolder, child, targetPagesFolder, newChild, visited);
                    param.insert(QStringLiteral("ProfileUUID"), newChild);
                    record.insert(QStringLiteral("ActionParam"), param);
                }
            }
            it.value() = record;
        }
        controller.insert(kActions, actions);
        controllers.replace(c, controller);
    }
    manifest.insert(kControllers, controllers);
    FileFunc::writeFile(targetFolder + kManifest, manifest);
}

void ProfileManager::collectChildPages(const QString& folder, QList<QString>& out) const
{
    QJsonObject manifest;
    {
        QFile file(folder + kManifest);
        if (!file.open(QIODevice::ReadOnly))
            return;
        manifest = QJsonDocument::fromJson(file.readAll()).object();
    }
    const QString pagesFolder = QFileInfo(QDir::cleanPath(folder)).path() + QLatin1Char('/');
    const QJsonArray controllers = manifest.value(kControllers).toArray();
    for (const QJsonValue& controllerValue : controllers) {
        const QJsonObject actions = controllerValue.toObject().value(kActions).toObject();
        for (const QJsonValue& value : actions) {
            const QJsonObject record = value.toObject();
            if (!ItemBeanCommonUtils::isFolderAction(record.value(QStringLiteral("Action")).toString()))
                continue;
            const QString child = record.value(QStringLiteral("ActionParam")).toObject()
                                      .value(QStringLiteral("ProfileUUID")).toString();
            if (!isSafePageId(child))
                continue;
            const QString childFolder = pagesFolder + child + QLatin1Char('/');
            if (out.contains(childFolder))
                continue;
            out.append(childFolder);
            collectChildPages(childFolder, out);
        }
    }
}

QList<QString> ProfileManager::removeChildPage(const QString& folder)
{
    QList<QString> collected{withSlash(folder)};
    collectChildPages(collected.first(), collected);
    for (const QString& page : collected)
        QDir(page).removeRecursively();
    return collected;
}

int ProfileManager::getChildPageActionCount(const QString& folder)
{
    QFile file(folder + kManifest);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QJsonObject manifest = QJsonDocument::fromJson(file.readAll()).object();
    if (!manifest.value(kControllers).isArray())
        return 0;
    int count = 0;
    for (const QJsonValue& value : manifest.value(kControllers).toArray()) {
        const QJsonObject controller = value.toObject();
        if (controller.contains(QStringLiteral("Type")) && controller.value(kActions).isObject())
            count += controller.value(kActions).toObject().size();
    }
    return count;
}
