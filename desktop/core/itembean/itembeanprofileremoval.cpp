// Removal of loaded actions, pages and profiles, and the queries on a device's current page.
#include "itembeanprofilemanager.h"

#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"
#include "itembeanlog.h"
#include "neighbours/profilemanager.h"
#include "pathcontainment.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The page id of a value that is an id already or the path of a page folder.
QString pageUuidFromValue(const QString& value)
{
    if (value.isEmpty())
        return value;
    if (!value.contains(QLatin1Char('/')) && !value.contains(QLatin1Char('\\')))
        return value;
    QString path = value;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(QDir::cleanPath(path)).fileName();
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && name != QLatin1String(".") && name != QLatin1String("..");
}

QList<QString> uniqueNonEmpty(const QList<QString>& values)
{
    QList<QString> out;
    for (const QString& v : values)
        if (!v.isEmpty() && !out.contains(v))
            out.append(v);
    return out;
}

// Deletes the child page folders of a folder action and returns their page ids. The child page
// id comes from profile data: only a plain name whose folder really lies inside the profile's
// own pages folder is deleted.
QList<QString> removeFolderPageFiles(const QSharedPointer<ItemBeanProfile>& folder)
{
    if (!folder || folder->m_actionUuid != ItemBeanActionIds::Folder)
        return {};
    const QString child = folder->m_actionParam.value(QStringLiteral("ProfileUUID")).toString();
    if (!isPlainName(child))
        return {};
    QList<QString> ids{child};
    if (folder->m_profileDir.isEmpty())
        return ids;
    const QString pages = folder->m_profileDir + QStringLiteral("Profiles/");
    const QString pageFolder = pages + child + QLatin1Char('/');
    if (!QFileInfo::exists(pageFolder))
        return ids;
    if (!PathContainment::isPathInside(pageFolder, pages)) {
        qCWarning(lcItemBean) << "child page outside the profile not removed path=" << pageFolder;
        return ids;
    }
    for (const QString& removed : ProfileManager::instance()->removeChildPage(pageFolder))
        ids.append(pageUuidFromValue(removed));
    return uniqueNonEmpty(ids);
}

}  // namespace

// The common release of one action that left the page tables: (a) the content notice, (b) the
// child pages of a folder, (c) the children of a container, (d) the registry, (e) the plug-in,
// (f) the action's own files.
void ItemBeanProfileManager::releaseLoadedAction(QSharedPointer<ItemBeanProfile> item, bool removeFolders,
                                                 bool clearCache)
{
    if (!item)
        return;
    emit sigProfileContentChanged(item->m_deviceSn, item->m_profile, item->m_pageUuid, item->getKey());
    if (removeFolders && item->m_actionUuid == ItemBeanActionIds::Folder)
        removeFolderPages(item);
    if (item->isContainFlowItem())
        removeFlowItemBeanProfiles(item, true);
    else if (clearCache)
        clearFlowRuntimeCache(item);
    m_registry.unregisterProfile(item.data());
    noticePluginManagerRemoveAction(item);
    item->clearOwnedResources();
}

void ItemBeanProfileManager::remove(const QString& deviceSn, const QString& profile, const QString& pageUuid,
                                    const QString& key)
{
    auto deviceIt = m_pageProfiles.find(deviceSn);
    if (deviceIt == m_pageProfiles.end())
        return;
    auto profileIt = deviceIt->find(profile);
    if (profileIt == deviceIt->end())
        return;
    auto pageIt = profileIt->find(pageUuid);
    if (pageIt == profileIt->end() || !pageIt->contains(key))
        return;
    const QSharedPointer<ItemBeanProfile> item = pageIt->take(key);
    if (!item)
        return;
    emit sigProfileContentChanged(deviceSn, profile, pageUuid, key);
    if (item->m_actionUuid == ItemBeanActionIds::Folder)
        removeFolderPages(item);
    if (item->isContainFlowItem())
        removeFlowItemBeanProfiles(item, true);
    else
        clearFlowRuntimeCache(deviceSn, profile, pageUuid, key);
    m_registry.unregisterProfile(item.data());
    noticePluginManagerRemoveAction(item);
    item->clearOwnedResources();
}

void ItemBeanProfileManager::removeAt(const QString& deviceSn, const QString& profile, const QString& pageUuid,
                                      const QString& key)
{
    remove(deviceSn, profile, pageUuid, key);
}

void ItemBeanProfileManager::remove(QSharedPointer<ItemBeanProfile> item)
{
    if (!item)
        return;
    if (auto* child = qobject_cast<FlowItemBeanProfile*>(item.data())) {
        const QSharedPointer<ItemBeanProfile> container = child->m_parentProfile;
        if (!container || child->m_flowIndex < 0) {
            removeFlowItemBeanProfile(item, true);
            return;
        }
        const ItemBeanFlowPosition position{child->m_flowPage, child->m_flowIndex};
        if (container->isKeyLogicAction() || container->isPopKeyAction())
            clearKeyLogicSlotAction(container, position);
        else
            removeFlowListAction(container, position);
        return;
    }
    remove(item->m_deviceSn, item->m_profile, item->m_pageUuid, item->getKey());
}

void ItemBeanProfileManager::removePage(const QString& deviceSn, const QString& profile, const QList<QString>& pages)
{
    auto deviceIt = m_pageProfiles.find(deviceSn);
    if (deviceIt == m_pageProfiles.end())
        return;
    auto profileIt = deviceIt->find(profile);
    if (profileIt == deviceIt->end())
        return;
    QList<QString> ids;
    for (const QString& value : pages)
        ids.append(pageUuidFromValue(value));
    ids = uniqueNonEmpty(ids);
    // Every listed page leaves the table first: a folder's child page that is listed as well is
    // released once, below, and not again through the folder.
    QList<ItemBeanPage> taken;
    for (const QString& id : ids)
        taken.append(profileIt->take(id));
    for (int i = 0; i < ids.size(); ++i) {
        for (const QSharedPointer<ItemBeanProfile>& item : std::as_const(taken[i]))
            releaseLoadedAction(item, true, false);
        clearFlowRuntimeCache(deviceSn, profile, ids.at(i), QString());
    }
}

void ItemBeanProfileManager::removePage(const QString& deviceSn, const QString& profile, const QString& page)
{
    removePage(deviceSn, profile, QList<QString>{page});
}

void ItemBeanProfileManager::removeProfile(const QString& deviceSn, const QString& profile)
{
    auto deviceIt = m_pageProfiles.find(deviceSn);
    if (deviceIt == m_pageProfiles.end())
        return;
    const QHash<QString, ItemBeanPage> pages = deviceIt->take(profile);
    // The child page folders go first; their loaded pages belong to this profile and are
    // released with the rest below.
    for (const ItemBeanPage& page : pages)
        for (const QSharedPointer<ItemBeanProfile>& item : page)
            removeFolderPageFiles(item);
    for (auto pageIt = pages.cbegin(); pageIt != pages.cend(); ++pageIt) {
        for (const QSharedPointer<ItemBeanProfile>& item : pageIt.value())
            releaseLoadedAction(item, false, false);
        clearFlowRuntimeCache(deviceSn, profile, pageIt.key(), QString());
    }
    deviceIt = m_pageProfiles.find(deviceSn);
    if (deviceIt != m_pageProfiles.end() && deviceIt->isEmpty())
        m_pageProfiles.erase(deviceIt);
}

void ItemBeanProfileManager::removeProfiles(const QString& deviceSn, const QList<QString>& profiles)
{
    for (const QString& profile : profiles)
        removeProfile(deviceSn, profile);
}

void ItemBeanProfileManager::removeFolderPages(QSharedPointer<ItemBeanProfile> folder)
{
    if (!folder || folder->m_actionUuid != ItemBeanActionIds::Folder)
        return;
    auto deviceIt = m_pageProfiles.find(folder->m_deviceSn);
    if (deviceIt == m_pageProfiles.end() || !deviceIt->contains(folder->m_profile))
        return;
    const QString deviceSn = folder->m_deviceSn;
    const QString profile = folder->m_profile;
    for (const QString& id : removeFolderPageFiles(folder)) {
        auto profileIt = m_pageProfiles[deviceSn].find(profile);
        const ItemBeanPage page =
            profileIt == m_pageProfiles[deviceSn].end() ? ItemBeanPage() : profileIt->take(id);
        for (const QSharedPointer<ItemBeanProfile>& item : page) {
            if (!item)
                continue;
            if (item->isContainFlowItem())
                removeFlowItemBeanProfiles(item, true);
            m_registry.unregisterProfile(item.data());
            noticePluginManagerRemoveAction(item);
            // The files went with the folder.
            item->discardRuntimeDefaultIcons();
        }
        clearFlowRuntimeCache(deviceSn, profile, id, QString());
    }
}

QSharedPointer<ItemBeanProfile> ItemBeanProfileManager::getItemBeanProfileFromCurrentPage(const QString& actionId) const
{
    if (actionId.isEmpty())
        return {};
    const QSharedPointer<ItemBeanProfile> item = m_registry.find(actionId);
    return isCurrentPage(item) ? item : QSharedPointer<ItemBeanProfile>();
}

QList<QSharedPointer<ItemBeanProfile>> ItemBeanProfileManager::getCurrentPageProfiles(const QString& deviceSn) const
{
    const std::pair<QString, QString> current = m_currentPages.value(deviceSn);
    return getPageProfile(deviceSn, current.first, current.second).values();
}

QList<QSharedPointer<ItemBeanProfile>> ItemBeanProfileManager::getCurrentPageProfilesForBeanType(
    const QString& deviceSn) const
{
    const std::pair<QString, QString> current = m_currentPages.value(deviceSn);
    return getItemBeanProfileForBeanType(deviceSn, current.first, current.second, QStringLiteral("Encoder")).values();
}

QJsonObject ItemBeanProfileManager::toJson(const QList<QSharedPointer<ItemBeanProfile>>& items)
{
    QJsonObject out;
    for (const QSharedPointer<ItemBeanProfile>& item : items)
        if (item)
            out.insert(item->getKey(), item->toActionJson());
    return out;
}
