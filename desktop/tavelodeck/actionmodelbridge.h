#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// The action model's per-device status-screen restore timers and its profile edits, as the
// window calls them; each call goes to the item-bean registry.
namespace ActionModelBridge {
void addSmallWindowTimer(QSharedPointer<ItemBeanProfile> statusItem, int restorePage, int delayMs);
void resetSmallWindowTimer(QSharedPointer<ItemBeanProfile> statusItem, int delayMs);
void removeSmallWindowTimer(const QString& sn);
bool containSmallWindowTimer(const QString& sn);
void removeProfiles(const QString& sn, const QList<QString>& names);
void renameProfile(const QString& sn, const QString& before, const QString& after);
}  // namespace ActionModelBridge
