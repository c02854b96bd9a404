// A stand-in accessory library for the bridge's tests: it exports the C interface the application
// looks up, records every call as "name(arguments)", answers requests for the ids it was told are
// connected, and lets the test raise the library's callbacks, also from a thread of its own.
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// C linkage keeps each name unmangled and default visibility keeps it in the dynamic symbol table,
// so a lookup by plain name finds it even when the build hides symbols by default.
#define FAKE_API extern "C" __attribute__((visibility("default")))

extern "C" {
typedef void (*ConnectedCallback)(const char *, int);
typedef void (*MessageCallback)(const char *, const char *);
typedef void (*AudioCallback)(const char *, const unsigned char *, int);
}

namespace {
// Guards the call list, the connected ids, the names and the two buffers whose pointers are handed
// out. It is not recursive: record() and known() lock it themselves, so neither may be called
// while it is held.
std::mutex g_mutex;
std::vector<std::string> g_calls;
std::set<std::string> g_connected;
std::map<std::string, std::string> g_names;
// Backs the pointer fake_takeCalls() returns, so it has to outlive that call.
std::string g_taken;
// Backs the pointer getDeviceName() returns. Being a copy, it stays readable when the id is
// renamed or loses its name, until the next successful name lookup overwrites it.
std::string g_nameReturned;
ConnectedCallback g_onConnected = nullptr;
ConnectedCallback g_onDisconnected = nullptr;
MessageCallback g_onMessage = nullptr;

// Building a std::string from a null pointer is undefined, so null gets a visible mark. It also
// keeps null apart from an empty id: f(<null>) against f().
std::string text(const char *value)
{
    return value ? std::string(value) : std::string("<null>");
}

void record(const std::string &call)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_calls.push_back(call);
}

// Decides the result of nearly every request below: true while the id is connected. The null test
// comes first because count() would build a std::string from the pointer. An id that was never
// connected, the empty one included, gives false.
bool known(const char *id)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return id && g_connected.count(id) > 0;
}
}  // namespace

// ---- the library's interface ----

FAKE_API void sdkInit(const char *code, bool debug)
{
    record("sdkInit(" + text(code) + "," + (debug ? "1" : "0") + ")");
}
FAKE_API void registerDeviceConnectedCallbackListener(ConnectedCallback callback)
{
    record("registerDeviceConnectedCallbackListener");
    // A null callback is recorded but leaves the earlier listener in place; registration cannot be
    // undone this way.
    if (callback)
        g_onConnected = callback;
}
FAKE_API void registerDeviceDisconnectedCallbackListener(ConnectedCallback callback)
{
    record("registerDeviceDisconnectedCallbackListener");
    if (callback)
        g_onDisconnected = callback;
}
FAKE_API void registerDeviceMessageCallbackListener(MessageCallback callback)
{
    record("registerDeviceMessageCallbackListener");
    if (callback)
        g_onMessage = callback;
}
FAKE_API void registerDeviceAudioDataCallbackListener(AudioCallback)
{
    // The listener is recorded and then dropped, so no audio is ever raised from here.
    record("registerDeviceAudioDataCallbackListener");
}
FAKE_API const char *getDeviceName(const char *id)
{
    // Has to come before the lock below: record() takes the same mutex, and the other order would
    // deadlock.
    record("getDeviceName(" + text(id) + ")");
    std::lock_guard<std::mutex> lock(g_mutex);
    // The lookup goes by the name table, not by the connected ids. A disconnect leaves the name in
    // the table, so an accessory that has gone can still be asked for its name.
    const auto it = id ? g_names.find(id) : g_names.end();
    if (it == g_names.end())
        return nullptr;
    g_nameReturned = it->second;
    return g_nameReturned.c_str();
}

// Defines one exported request. #name turns the function's name into text and the literal "(" is
// glued to it, so FAKE_ID(getDeviceSN) called with "dev-1" records "getDeviceSN(dev-1)". The
// result tells only whether the id is connected; no answer message follows by itself, the test
// raises it with fake_message().
#define FAKE_ID(name)                                    \
    FAKE_API bool name(const char *id)                   \
    {                                                    \
        record(#name "(" + text(id) + ")");              \
        return known(id);                                \
    }
// Numbers are recorded in decimal with no space after the comma, as in
// "setDeviceSleepTime(dev-r,4)". Expected texts in the tests have to match this exactly.
#define FAKE_ID_INT(name)                                                        \
    FAKE_API bool name(const char *id, int a)                                    \
    {                                                                            \
        record(#name "(" + text(id) + "," + std::to_string(a) + ")");            \
        return known(id);                                                        \
    }
#define FAKE_ID_INT2(name)                                                                          \
    FAKE_API bool name(const char *id, int a, int b)                                                \
    {                                                                                               \
        record(#name "(" + text(id) + "," + std::to_string(a) + "," + std::to_string(b) + ")");     \
        return known(id);                                                                           \
    }
#define FAKE_ID_INT3(name)                                                                          \
    FAKE_API bool name(const char *id, int a, int b, int c)                                         \
    {                                                                                               \
        record(#name "(" + text(id) + "," + std::to_string(a) + "," + std::to_string(b) + ","       \
               + std::to_string(c) + ")");                                                          \
        return known(id);                                                                           \
    }
#define FAKE_ID_TEXT(name)                                                   \
    FAKE_API bool name(const char *id, const char *value)                    \
    {                                                                        \
        record(#name "(" + text(id) + "," + text(value) + ")");              \
        return known(id);                                                    \
    }
// The text parameter is a writable char * but is only read here.
#define FAKE_ID_INT_TEXT(name)                                                                   \
    FAKE_API bool name(const char *id, int a, char *value)                                       \
    {                                                                                            \
        record(#name "(" + text(id) + "," + std::to_string(a) + "," + text(value) + ")");        \
        return known(id);                                                                        \
    }

// Each line expands to a complete function definition, which is why no semicolon follows. The
// names are looked up as strings at run time, so a misspelt one would still compile and only fail
// to resolve.
FAKE_ID(getDeviceMacAddress)
FAKE_ID(getDongleVersion)
FAKE_ID(getDeviceVersion)
FAKE_ID(getDongleFlashId)
FAKE_ID(getDeviceFlashId)
FAKE_ID(getDeviceActive)
FAKE_ID(getDeviceBattery)
FAKE_ID(getDeviceChargingStatus)
FAKE_ID(getDeviceMotorStrength)
FAKE_ID_INT(setDeviceMotorStrength)
FAKE_ID_INT(getDeviceButtonParam)
FAKE_ID_INT2(setDeviceButtonFixedFunction)
FAKE_ID_INT(getDeviceButtonShortcutFunction)
FAKE_ID_INT_TEXT(setDeviceButtonShortcutFunction)
FAKE_ID_INT(getDeviceButtonShortcutFunction2)
FAKE_ID_INT_TEXT(setDeviceButtonShortcutFunction2)
FAKE_ID(getDeviceSN)
FAKE_ID_TEXT(setDeviceSN)
FAKE_ID(getDeviceUUID)
FAKE_ID_TEXT(setDeviceUUID)
FAKE_ID_INT(setDongleReboot)
FAKE_ID_INT(setDeviceReboot)
FAKE_ID(stopDongleUpgrade)
FAKE_ID(stopDeviceUpgrade)
FAKE_ID(getDeviceHardwareVersion)
FAKE_ID(getDeviceStandbyTime)
FAKE_ID_INT(setDeviceStandbyTime)
FAKE_ID(getDeviceSleepTime)
FAKE_ID_INT(setDeviceSleepTime)
FAKE_ID(getDeviceIndicatorLightAllParams)
FAKE_ID_INT(setDeviceIndicatorLightCurrentMode)
FAKE_ID_INT(setDeviceIndicatorLightAllOnModeBrightnessLevel)
FAKE_ID_INT2(setDeviceIndicatorLightWorkModeType)
FAKE_ID_INT2(setDeviceIndicatorLightWorkModeTime)
FAKE_ID_INT2(setDeviceIndicatorLightWorkModeBreatheLevel)
FAKE_ID_INT2(setDeviceIndicatorLightWorkModeBreatheBrightnessLevel)
FAKE_ID_INT2(setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel)
FAKE_ID(getDeviceAudioButtonSystemMode)
FAKE_ID_INT(setDeviceAudioButtonSystemMode)
FAKE_ID(getDeviceTurnletLedParams)
FAKE_ID_INT(setDeviceTurnletLedCurrentMode)
FAKE_ID_INT(setDeviceTurnletLedWorkModeType)
FAKE_ID_INT(setDeviceTurnletLedWorkModeBreatheSpeed)
FAKE_ID_INT(setDeviceTurnletLedBrightness)
FAKE_ID_INT(setDeviceTurnletLedHeartbeat)
FAKE_ID(getDeviceMicNRLevel)
FAKE_ID_INT3(setDeviceMicNRLevel)
FAKE_ID(getDongleSN)
FAKE_ID_TEXT(setDongleSN)
FAKE_ID(getDeviceHooksMode)
FAKE_ID_INT(setDeviceHooksMode)
FAKE_ID(getDeviceMuteMode)
FAKE_ID_INT(setDeviceMuteMode)
FAKE_ID(getHeadphoneJackMode)
FAKE_ID_INT(setHeadphoneJackMode)
FAKE_ID(getDeviceMuteEnableStatus)
FAKE_ID_INT(setDeviceMuteEnableStatus)
FAKE_ID_INT2(getDeviceButtonShortcutFunction3)

FAKE_API bool setDeviceButtonShortcutFunction3(const char *id, int index, int type, char *value)
{
    // The one request that takes two numbers and a text, so it is written out instead of getting a
    // macro of its own.
    record("setDeviceButtonShortcutFunction3(" + text(id) + "," + std::to_string(index) + "," + std::to_string(type)
           + "," + text(value) + ")");
    return known(id);
}
FAKE_API bool setDeviceStandbyStatus(const char *id, bool status)
{
    record("setDeviceStandbyStatus(" + text(id) + "," + (status ? "1" : "0") + ")");
    return known(id);
}
FAKE_API bool startDongleUpgrade(const char *id, const char *data, int length)
{
    // Only the length of the image is recorded, not its bytes. The call is recorded before the
    // checks, so a refused upgrade still shows up in the list.
    record("startDongleUpgrade(" + text(id) + "," + std::to_string(length) + ")");
    return data && length > 0 && known(id);
}
FAKE_API bool startDeviceUpgrade(const char *id, const char *data, int length)
{
    record("startDeviceUpgrade(" + text(id) + "," + std::to_string(length) + ")");
    return data && length > 0 && known(id);
}

// ---- the test's controls ----

// Every call recorded since the last take, one per line; the text lives until the next take.
FAKE_API const char *fake_takeCalls()
{
    // Joining and clearing happen under one lock, so a call recorded meanwhile on another thread
    // lands either in this take or in the next, never in both or in neither.
    std::lock_guard<std::mutex> lock(g_mutex);
    g_taken.clear();
    for (const std::string &call : g_calls)
        g_taken += call + "\n";
    g_calls.clear();
    return g_taken.c_str();
}
// A connection appears: requests for the id succeed from now on, and the host hears of it.
FAKE_API void fake_connect(const char *id, int mode, const char *name)
{
    {
        // The lock ends with this block, before the callback is raised. A listener may call
        // straight back into the library, for instance getDeviceName(), and would deadlock if the
        // mutex were still held.
        std::lock_guard<std::mutex> lock(g_mutex);
        if (id) {
            g_connected.insert(id);
            // A null name removes one left from an earlier connection, so getDeviceName() answers
            // null again. An empty string is different: it is stored and returned as a name.
            if (name)
                g_names[id] = name;
            else
                g_names.erase(id);
        }
    }
    // Runs on the caller's thread, before fake_connect() returns. A null id is not stored but is
    // still passed on to the listener.
    if (g_onConnected)
        g_onConnected(id, mode);
}
FAKE_API void fake_disconnect(const char *id, int mode)
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        // Only the connection goes; the name stays until the id connects again.
        if (id)
            g_connected.erase(id);
    }
    if (g_onDisconnected)
        g_onDisconnected(id, mode);
}
FAKE_API void fake_message(const char *id, const char *json)
{
    if (g_onMessage)
        g_onMessage(id, json);
}
// The same message from a worker thread, as the library raises time-outs.
FAKE_API void fake_messageFromThread(const char *id, const char *json)
{
    const std::string idCopy = text(id);
    // Null cannot go through std::string, so null text reaches the listener as empty text here,
    // while a null id arrives as "<null>". Only fake_message() passes a real null on.
    const std::string jsonCopy = json ? json : "";
    std::thread worker([idCopy, jsonCopy] { fake_message(idCopy.c_str(), jsonCopy.c_str()); });
    // Waiting for the worker means the callback has finished when this returns, though it ran on
    // another thread. A listener that blocked until the calling thread did something would
    // therefore hang here.
    worker.join();
}
