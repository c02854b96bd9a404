#pragma once

#include <QString>

// Logs screen lock notices by name; kept for diagnosing the session's notices.
class ScreenLockObserver
{
public:
    static void screenLockStateChanged(const QString &notificationName);
    static void handleNotification(const QString &notificationName);
};
