#pragma once

#include <functional>

// The permission to read nearby Wi-Fi network names. Callers scan when it is Authorized, ask
// with requestWhenInUse when it is NotDetermined, and otherwise point the user at the settings.
class MacLocationPermission
{
public:
    enum Status { Authorized = 0, NotDetermined = 1, Denied = 2, Restricted = 3, Unknown = 4 };

    // Raw authorization values of the location service: 0 not determined, 1 restricted,
    // 2 denied, 3 authorized always, 4 authorized when in use.
    using AuthorizationSource = std::function<int()>;
    using AuthorizationRequest = std::function<void()>;

    static Status currentStatus();
    // Calls back exactly once: at once when the state is decided, else when the answer comes.
    // A request replaced by a newer one is never called back.
    static void requestWhenInUse(std::function<void(bool)> callback);
    static void openSystemSettings();

    static Status statusFromRaw(int raw);
    // A changed authorization reported by the location service; completes a pending request.
    static void notifyAuthorization(int raw);
    // Where the authorization is read and asked for. By default network names need no
    // permission on this system, so the state is always authorized.
    static void setAuthorizationSource(AuthorizationSource source, AuthorizationRequest request);
};
