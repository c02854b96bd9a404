#include "ScreenLockObserver.h"

#include "platformlog.h"

void ScreenLockObserver::screenLockStateChanged(const QString &notificationName)
{
    if (notificationName == QLatin1String("com.apple.screenIsLocked"))
        qCDebug(lcPlatform) << "Screen locked.";
    else if (notificationName == QLatin1String("com.apple.screenIsUnlocked"))
        qCDebug(lcPlatform) << "Screen unlocked.";
}

void ScreenLockObserver::handleNotification(const QString &notificationName)
{
    if (notificationName == QLatin1String("SessionWillSuspendNotification"))
        qCDebug(lcPlatform) << "Screen will lock.";
    else if (notificationName == QLatin1String("SessionDidBecomeActiveNotification"))
        qCDebug(lcPlatform) << "Screen did unlock.";
}
