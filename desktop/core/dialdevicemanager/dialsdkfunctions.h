#pragma once

// The C interface of the accessory library as the application calls it. Every text is UTF-8 and
// zero-terminated; texts the library hands out belong to it and are copied at once.

extern "C" {
typedef void (*OnDeviceConnectedCallback)(const char *deviceId, int connectionMode);
typedef void (*OnDeviceDisconnectedCallback)(const char *deviceId, int connectionMode);
typedef void (*OnDeviceMessageCallback)(const char *deviceId, const char *message);
typedef void (*OnDeviceAudioDataCallback)(const char *deviceId, const unsigned char *data, int length);
}

namespace DialSdk {
using SdkInit = void (*)(const char *customCode, bool debug);
using RegisterConnected = void (*)(OnDeviceConnectedCallback);
using RegisterDisconnected = void (*)(OnDeviceDisconnectedCallback);
using RegisterMessage = void (*)(OnDeviceMessageCallback);
using RegisterAudio = void (*)(OnDeviceAudioDataCallback);
using Name = const char *(*)(const char *deviceId);
using Id = bool (*)(const char *deviceId);
using IdInt = bool (*)(const char *deviceId, int);
using IdInt2 = bool (*)(const char *deviceId, int, int);
using IdInt3 = bool (*)(const char *deviceId, int, int, int);
using IdBool = bool (*)(const char *deviceId, bool);
using IdText = bool (*)(const char *deviceId, const char *);
using IdIntText = bool (*)(const char *deviceId, int, char *);
using IdInt2Text = bool (*)(const char *deviceId, int, int, char *);
using IdData = bool (*)(const char *deviceId, const char *data, int length);
}  // namespace DialSdk

// The functions the application looks up, in lookup order: entry type and exported name.
// setDongleReboot is looked up a second time after stopDongleUpgrade, into the same entry.
#define TAVELO_DIAL_SDK_FUNCTIONS(X)                                          \
    X(SdkInit, sdkInit)                                                       \
    X(RegisterConnected, registerDeviceConnectedCallbackListener)             \
    X(RegisterDisconnected, registerDeviceDisconnectedCallbackListener)       \
    X(RegisterMessage, registerDeviceMessageCallbackListener)                 \
    X(RegisterAudio, registerDeviceAudioDataCallbackListener)                 \
    X(Name, getDeviceName)                                                    \
    X(Id, getDeviceMacAddress)                                                \
    X(Id, getDongleVersion)                                                   \
    X(Id, getDeviceVersion)                                                   \
    X(Id, getDongleFlashId)                                                   \
    X(Id, getDeviceFlashId)                                                   \
    X(Id, getDeviceActive)                                                    \
    X(Id, getDeviceBattery)                                                   \
    X(Id, getDeviceChargingStatus)                                            \
    X(Id, getDeviceMotorStrength)                                             \
    X(IdInt, setDeviceMotorStrength)                                          \
    X(IdInt, getDeviceButtonParam)                                            \
    X(IdInt2, setDeviceButtonFixedFunction)                                   \
    X(IdInt, getDeviceButtonShortcutFunction)                                 \
    X(IdIntText, setDeviceButtonShortcutFunction)                             \
    X(IdInt, getDeviceButtonShortcutFunction2)                                \
    X(IdIntText, setDeviceButtonShortcutFunction2)                            \
    X(Id, getDeviceSN)                                                        \
    X(IdText, setDeviceSN)                                                    \
    X(Id, getDeviceUUID)                                                      \
    X(IdText, setDeviceUUID)                                                  \
    X(IdInt, setDongleReboot)                                                 \
    X(IdInt, setDeviceReboot)                                                 \
    X(IdData, startDongleUpgrade)                                             \
    X(Id, stopDongleUpgrade)                                                  \
    X(IdData, startDeviceUpgrade)                                             \
    X(Id, stopDeviceUpgrade)                                                  \
    X(Id, getDeviceHardwareVersion)                                           \
    X(IdBool, setDeviceStandbyStatus)                                         \
    X(Id, getDeviceStandbyTime)                                               \
    X(IdInt, setDeviceStandbyTime)                                            \
    X(Id, getDeviceSleepTime)                                                 \
    X(IdInt, setDeviceSleepTime)                                              \
    X(Id, getDeviceIndicatorLightAllParams)                                   \
    X(IdInt, setDeviceIndicatorLightCurrentMode)                              \
    X(IdInt, setDeviceIndicatorLightAllOnModeBrightnessLevel)                 \
    X(IdInt2, setDeviceIndicatorLightWorkModeType)                            \
    X(IdInt2, setDeviceIndicatorLightWorkModeTime)                            \
    X(IdInt2, setDeviceIndicatorLightWorkModeBreatheLevel)                    \
    X(IdInt2, setDeviceIndicatorLightWorkModeBreatheBrightnessLevel)          \
    X(IdInt2, setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel)         \
    X(Id, getDeviceAudioButtonSystemMode)                                     \
    X(IdInt, setDeviceAudioButtonSystemMode)                                  \
    X(Id, getDeviceTurnletLedParams)                                          \
    X(IdInt, setDeviceTurnletLedCurrentMode)                                  \
    X(IdInt, setDeviceTurnletLedWorkModeType)                                 \
    X(IdInt, setDeviceTurnletLedWorkModeBreatheSpeed)                         \
    X(IdInt, setDeviceTurnletLedBrightness)                                   \
    X(IdInt, setDeviceTurnletLedHeartbeat)                                    \
    X(Id, getDeviceMicNRLevel)                                                \
    X(IdInt3, setDeviceMicNRLevel)                                            \
    X(Id, getDongleSN)                                                        \
    X(IdText, setDongleSN)                                                    \
    X(Id, getDeviceHooksMode)                                                 \
    X(IdInt, setDeviceHooksMode)                                              \
    X(Id, getDeviceMuteMode)                                                  \
    X(IdInt, setDeviceMuteMode)                                               \
    X(Id, getHeadphoneJackMode)                                               \
    X(IdInt, setHeadphoneJackMode)                                            \
    X(Id, getDeviceMuteEnableStatus)                                          \
    X(IdInt, setDeviceMuteEnableStatus)                                       \
    X(IdInt2, getDeviceButtonShortcutFunction3)                               \
    X(IdInt2Text, setDeviceButtonShortcutFunction3)
