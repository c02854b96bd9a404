#pragma once

// One lock for every hidapi call in the process. hidapi keeps process-wide state (its global
// error text, freed and replaced by hid_init, which hid_enumerate and hid_open_path call
// themselves), so two threads inside hidapi at once can free the same text twice. The deck link
// and the dial SDK (a shared library of its own) both call hidapi, so the lock lives in this small
// shared library that both link: one definition, one mutex, whichever object calls it.
//
// Plain C so that the dial SDK, built with hidden visibility, can import it unchanged.

#if defined(TAVELO_HIDAPIGUARD_BUILD)
#define TAVELO_HIDAPIGUARD_API __attribute__((visibility("default")))
#else
#define TAVELO_HIDAPIGUARD_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Takes and gives back the process-wide lock (recursive: a holder may call again).
TAVELO_HIDAPIGUARD_API void tavelo_hidapi_lock(void);
TAVELO_HIDAPIGUARD_API void tavelo_hidapi_unlock(void);

// A user of hidapi announces itself before its first call and leaves after its last one:
// hid_init runs once for the first user and hid_exit after the last, both under the lock.
// Returns 0 when hidapi is ready, as hid_init does.
TAVELO_HIDAPIGUARD_API int tavelo_hidapi_acquire(void);
TAVELO_HIDAPIGUARD_API void tavelo_hidapi_release(void);

#ifdef __cplusplus
}

// Holds the lock for one scope.
class HidapiLock
{
public:
    HidapiLock() { tavelo_hidapi_lock(); }
    ~HidapiLock() { tavelo_hidapi_unlock(); }
    HidapiLock(const HidapiLock &) = delete;
    HidapiLock &operator=(const HidapiLock &) = delete;
};
#endif
