#pragma once

#include <QList>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;

// Operations of the action model that the window calls and that are still on their way into
// this tree: the per-device status-screen restore timers and the registry's profile edits.
namespace ActionModelBridge {
void addSmallWindowTimer(QSharedPointer<ItemBeanProfile> statusItem, int restorePage, int delayMs);
void resetSmallWindowTimer(QSharedPointer<ItemBeanProfile> statusItem, int delayMs);
void removeSmallWindowTimer(const QString& sn);
bool containSmallWindowTimer(const QString& sn);
void removeProfiles(const QString& sn, const QList<QString>& names);
void renameProfile(const QString& sn, const QString& before, const QString& after);
}  // namespace ActionModelBridge
