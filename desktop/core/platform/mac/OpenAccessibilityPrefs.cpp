#include "OpenAccessibilityPrefs.h"

#include "platformlog.h"
#include "x11session.h"

#include <QDesktopServices>
#include <QUrl>

#include <atomic>

namespace {
std::atomic<bool> g_isRequestingAccessibility{false};

const char kAccessibilityPage[] =
    "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";

bool trusted()
{
    return X11Session::inputSimulationAvailable();
}

// Asking is the same check here: the session has no prompt of its own to show.
bool askTrusted()
{
    return trusted();
}
} // namespace

OpenAccessibilityPrefs::OpenAccessibilityPrefs(QObject *parent) : QObject(parent) {}

bool OpenAccessibilityPrefs::checkAccessibilityEnable()
{
    const bool result = trusted();
    qCDebug(lcPlatform) << (result ? "Accessibility is enable" : "Accessibility is disabled");
    return result;
}

bool OpenAccessibilityPrefs::isAccessibilityTrusted()
{
    return trusted();
}

bool OpenAccessibilityPrefs::requestAccessibilityPermissionStatic()
{
    const bool result = askTrusted();
    qCDebug(lcPlatform) << (result ? "User granted Accessibility permission."
                                   : "User denied or ignored Accessibility permission request.");
    return result;
}

bool OpenAccessibilityPrefs::requestAccessibilityPermissionOnce()
{
    if (trusted())
        return true;
    if (g_isRequestingAccessibility.exchange(true)) {
        qCDebug(lcPlatform) << "Accessibility permission already being requested, skip.";
        return false;
    }
    const bool result = askTrusted();
    g_isRequestingAccessibility = false;
    qCDebug(lcPlatform) << (result ? "User granted Accessibility permission."
                                   : "User denied or ignored Accessibility permission request.");
    return result;
}

void OpenAccessibilityPrefs::slotOpenAccessibilityPrefs()
{
    const QUrl url(QString::fromLatin1(kAccessibilityPage));
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
        qCDebug(lcPlatform) << "Opened Accessibility Preferences success";
    } else {
        qCDebug(lcPlatform) << "Failed to open Accessibility Preferences";
    }
}

void OpenAccessibilityPrefs::openSystemPreferences()
{
    const QUrl url(QString::fromLatin1(kAccessibilityPage));
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
        qCDebug(lcPlatform) << "Opened Accessibility Preferences successfully";
    } else {
        qCDebug(lcPlatform) << "Failed to create URL for Accessibility Preferences";
    }
}
