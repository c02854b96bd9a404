#include "actionmodelbridge.h"

#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

namespace ActionModelBridge {

void addSmallWindowTimer(QSharedPointer<ItemBeanProfile> statusItem, int restorePage, int delayMs)
{
    ItemBeanProfileManager::instance()->addSmallWindowTimer(statusItem, restorePage, delayMs);
}

void resetSmallWindowTimer(QSharedPointer<ItemBeanProfile> statusItem, int delayMs)
{
    ItemBeanProfileManager::instance()->resetSmallWindowTimer(statusItem, delayMs);
}

void removeSmallWindowTimer(const QString& sn)
{
    ItemBeanProfileManager::instance()->removeSmallWindowTimer(sn);
}

bool containSmallWindowTimer(const QString& sn)
{
    return ItemBeanProfileManager::instance()->containSmallWindowTimer(sn);
}

void removeProfiles(const QString& sn, const QList<QString>& names)
{
    ItemBeanProfileManager::instance()->removeProfiles(sn, names);
}

void renameProfile(const QString& sn, const QString& before, const QString& after)
{
    ItemBeanProfileManager::instance()->renameProfile(sn, before, after);
}

}  // namespace ActionModelBridge
