/*
 * Translates raw authorization numbers into a Status and answers permission requests, at once or
 * later. The calls share one static state: the installed source and request functions and a single
 * waiting callback. requestWhenInUse parks its callback there while the source reads 0, and
 * notifyAuthorization takes it out and runs it. Until another source is installed the raw value is
 * 3, so requests are answered immediately.
 */
#include "maclocationpermission.h"

#include "platformlog.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
constexpr int kRawAuthorizedAlways = 3;

struct LocationState
{
    MacLocationPermission::AuthorizationSource source = []() { return kRawAuthorizedAlways; };
    MacLocationPermission::AuthorizationRequest request;
    std::function<void(bool)> pending;
};

LocationState &state()
{
    static LocationState instance;
    return instance;
}
} // namespace

MacLocationPermission::Status MacLocationPermission::statusFromRaw(int raw)
{
    switch (raw) {
    case 0: return NotDetermined;
    case 1: return Restricted;
    case 2: return Denied;
    case 3: return Authorized;
    default: return Unknown;
    }
}

void MacLocationPermission::setAuthorizationSource(AuthorizationSource source,
                                                   AuthorizationRequest request)
{
    // An empty source restores the default, so currentStatus can call it unchecked; the request
    // may stay empty and is tested before use.
    state().source = source ? std::move(source) : []() { return kRawAuthorizedAlways; };
    state().request = std::move(request);
}

MacLocationPermission::Status MacLocationPermission::currentStatus()
{
    const int raw = state().source();
    const Status status = statusFromRaw(raw);
    qCDebug(lcPlatform) << "[WiFiPermission][macOS] current status:" << int(status) << "raw=" << raw;
    return status;
}

void MacLocationPermission::requestWhenInUse(std::function<void(bool)> callback)
{
    const Status status = currentStatus();
    if (status == NotDetermined) {
        LocationState &location = state();
        if (location.pending)
            qCWarning(lcPlatform) << "[WiFiPermission][macOS] replacing pending location callback";
        // Stored before the request runs, so that an answer reported from inside the request
        // already finds its callback.
        location.pending = std::move(callback);
        qCDebug(lcPlatform) << "[WiFiPermission][macOS] requestWhenInUseAuthorization";
        if (location.request)
            location.request();
        return;
    }
    if (callback)
        callback(status == Authorized);
}

void MacLocationPermission::notifyAuthorization(int raw)
{
    LocationState &location = state();
    // Raw 0 means there is no decision yet, so the callback keeps waiting.
    if (raw == 0 || !location.pending)
        return;
    const bool granted = raw == kRawAuthorizedAlways;
    qCDebug(lcPlatform) << "[WiFiPermission][macOS] authorization changed:"
                        << (granted ? "granted" : "denied") << "raw=" << raw;
    // The slot is emptied before the call, so the callback can start a new request without losing
    // it afterwards.
    std::function<void(bool)> callback = std::move(location.pending);
    location.pending = nullptr;
    callback(granted);
}

void MacLocationPermission::openSystemSettings()
{
    const QUrl url(QStringLiteral(
        "x-apple.systempreferences:com.apple.preference.security?Privacy_LocationServices"));
    if (url.isValid()) {
        QDesktopServices::openUrl(url);
        qCDebug(lcPlatform) << "[WiFiPermission][macOS] opened location settings";
    } else {
        qCWarning(lcPlatform) << "[WiFiPermission][macOS] invalid location settings URL";
    }
}
