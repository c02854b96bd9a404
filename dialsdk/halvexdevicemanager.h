#pragma once

// The C interface of Tavelo_Studio: start-up, callbacks, device queries and requests. Texts are
// UTF-8; texts the library returns stay valid until the next call into the library.

#include "tavelo_studio_export.h"

#include <stdbool.h>

typedef void (*OnSystemBluetoothStatusCallback)(int status);
typedef void (*OnDeviceConnectedCallback)(const char* deviceId, int connectionMode);
typedef void (*OnDeviceDisconnectedCallback)(const char* deviceId, int connectionMode);
typedef void (*OnDeviceErrorCallback)(const char* deviceId, int errorCode);
typedef void (*OnDeviceMessageCallback)(const char* deviceId, const char* message);
typedef void (*OnDeviceAudioDataCallback)(const char* deviceId, const unsigned char* data, int length);

TAVELO_STUDIO_API void sdkInit(const char* code, bool debug);
TAVELO_STUDIO_API void sdkQuit(void);
TAVELO_STUDIO_API const char* sdkVersion(void);
TAVELO_STUDIO_API const char* getSdkVersion(void);

TAVELO_STUDIO_API void registerSystemBluetoothStatusCallbackListener(OnSystemBluetoothStatusCallback callback);
TAVELO_STUDIO_API void registerDeviceConnectedCallbackListener(OnDeviceConnectedCallback callback);
TAVELO_STUDIO_API void registerDeviceDisconnectedCallbackListener(OnDeviceDisconnectedCallback callback);
TAVELO_STUDIO_API void registerDeviceErrorCallbackListener(OnDeviceErrorCallback callback);
TAVELO_STUDIO_API void registerDeviceMessageCallbackListener(OnDeviceMessageCallback callback);
TAVELO_STUDIO_API void registerDeviceAudioDataCallbackListener(OnDeviceAudioDataCallback callback);

TAVELO_STUDIO_API int getConnectedDeviceCount(void);
TAVELO_STUDIO_API const char* getDeviceId(int position);
TAVELO_STUDIO_API bool isDeviceExists(const char* deviceId);
TAVELO_STUDIO_API const char* getDeviceName(const char* deviceId);
TAVELO_STUDIO_API int getDeviceVendorId(const char* deviceId);
TAVELO_STUDIO_API int getDeviceProductId(const char* deviceId);
TAVELO_STUDIO_API bool isDeviceActive(const char* deviceId);
TAVELO_STUDIO_API int getConnectionMode(const char* deviceId);
TAVELO_STUDIO_API int getAudioSampleRate(void);
TAVELO_STUDIO_API int getAudioSampleSize(void);
TAVELO_STUDIO_API int getAudioChannelSize(void);

// Requests: true when the device id is known and the request was queued; the answer comes
// later through the message callback.
#define TAVELO_STUDIO_ID_ONLY_REQUESTS(X)                                                           \
    X(getDongleVersion) X(getDongleFlashId) X(getDeviceActive) X(getDeviceStandbyStatus)            \
    X(getDeviceVersion) X(getDeviceHardwareVersion) X(getDeviceFlashId) X(getDongleSN)              \
    X(getDeviceSN) X(getDeviceUUID) X(getDeviceMacAddress) X(getDeviceBattery)                      \
    X(getDeviceChargingStatus) X(getDeviceBrightness) X(getDeviceAllDpi) X(getDeviceAIButtonFunc)   \
    X(getDeviceSupportButtonFunc) X(getDeviceScreenShutdownTime) X(getDeviceReportRate)             \
    X(getDeviceSupportLedEffect) X(getDeviceLedEffect) X(getDeviceSupportMicrophone)                \
    X(getDeviceMicrophoneEnable) X(getDeviceMicrophoneUIFlickMode) X(getDeviceStandbyTime)          \
    X(getDeviceSleepTime) X(getDeviceCursorFunctionDpi) X(getDeviceCountdownTime)                   \
    X(getDeviceSupportCursorFunction) X(getDeviceCursorFunctionStatus)                              \
    X(getDeviceCurrentCursorFunction) X(getDeviceSpotlightStatus) X(getDeviceMagnifierGlassStatus)  \
    X(getDeviceDigitalLaserStatus) X(getDevicePhysicalLaserStatus) X(getDeviceAnnotationStatus)     \
    X(getDeviceAirMouseStatus) X(getDeviceKeyPageUpLongPressFunction)                               \
    X(getDeviceKeyPageDownLongPressFunction) X(getDeviceMotorVibrationParams)                       \
    X(getExpertMouseSWStatus) X(getDeviceWheelEnableStatus) X(getDeviceWheelLevel)                  \
    X(getDeviceAudioButtonSystemMode) X(getDeviceMotorStrength) X(getDeviceMicNRLevel)              \
    X(getDeviceHooksMode) X(getDeviceMuteMode) X(getDeviceMuteEnableStatus) X(getHeadphoneJackMode) \
    X(getDeviceIndicatorLightAllParams) X(getDeviceLcdGifParam) X(getDeviceTurnletLedParams)        \
    X(stopDeviceUploadImage) X(stopDongleUpgrade) X(stopDeviceUpgrade)

#define TAVELO_STUDIO_DECLARE_ID_ONLY(name) TAVELO_STUDIO_API bool name(const char* deviceId);
TAVELO_STUDIO_ID_ONLY_REQUESTS(TAVELO_STUDIO_DECLARE_ID_ONLY)
#undef TAVELO_STUDIO_DECLARE_ID_ONLY

TAVELO_STUDIO_API bool setDeviceStandbyStatus(const char* deviceId, bool status);
TAVELO_STUDIO_API bool setDongleSN(const char* deviceId, const char* serial);
TAVELO_STUDIO_API bool setDeviceSN(const char* deviceId, const char* serial);
TAVELO_STUDIO_API bool setDeviceUUID(const char* deviceId, const char* uuid);
TAVELO_STUDIO_API bool setDeviceBrightness(const char* deviceId, int value);
TAVELO_STUDIO_API bool setDeviceDpi(const char* deviceId, int level, int currentLevel, int currentValue);
TAVELO_STUDIO_API bool setDeviceAIButtonFunc(const char* deviceId, int index);
TAVELO_STUDIO_API bool getDeviceButtonFunc(const char* deviceId, int keyIndex);
TAVELO_STUDIO_API bool setDeviceButtonFunc(const char* deviceId, int keyIndex, int funcIndex);
TAVELO_STUDIO_API bool getDeviceButtonParam(const char* deviceId, int keyIndex);
TAVELO_STUDIO_API bool setDeviceButtonFixedFunction(const char* deviceId, int keyIndex, int funcIndex);
TAVELO_STUDIO_API bool setDeviceScreenShutdownTime(const char* deviceId, int seconds);
TAVELO_STUDIO_API bool setDeviceReportRate(const char* deviceId, int level);
TAVELO_STUDIO_API bool setDeviceLedEffect(const char* deviceId, int mode, int speed, int bright, int red, int green, int blue);
TAVELO_STUDIO_API bool setDeviceMicrophoneEnable(const char* deviceId, int enable);
TAVELO_STUDIO_API bool setDeviceMicrophoneUIFlickMode(const char* deviceId, int mode);
TAVELO_STUDIO_API bool setDeviceStandbyTime(const char* deviceId, int time);
TAVELO_STUDIO_API bool setDeviceSleepTime(const char* deviceId, int time);
TAVELO_STUDIO_API bool setDeviceCursorFunctionDpi(const char* deviceId, int dpi);
TAVELO_STUDIO_API bool setDeviceCountdownTime(const char* deviceId, int time);
TAVELO_STUDIO_API bool setDeviceSpotlightStatus(const char* deviceId, int status);
TAVELO_STUDIO_API bool setDeviceMagnifierGlassStatus(const char* deviceId, int status);
TAVELO_STUDIO_API bool setDeviceDigitalLaserStatus(const char* deviceId, int status);
TAVELO_STUDIO_API bool setDevicePhysicalLaserStatus(const char* deviceId, int status);
TAVELO_STUDIO_API bool setDeviceAnnotationStatus(const char* deviceId, int status);
TAVELO_STUDIO_API bool setDeviceAirMouseStatus(const char* deviceId, int status);
TAVELO_STUDIO_API bool setDeviceKeyPageUpLongPressFunction(const char* deviceId, int status, int index);
TAVELO_STUDIO_API bool setDeviceKeyPageDownLongPressFunction(const char* deviceId, int status, int index);
TAVELO_STUDIO_API bool setDeviceMotorVibrationParams(const char* deviceId, int time, int intensity);
TAVELO_STUDIO_API bool setExpertMouseSWStatus(const char* deviceId, bool status);
TAVELO_STUDIO_API bool setDeviceWheelLevel(const char* deviceId, int level);
TAVELO_STUDIO_API bool getDeviceButtonShortcutFunction(const char* deviceId, int keyIndex);
TAVELO_STUDIO_API bool setDeviceButtonShortcutFunction(const char* deviceId, int keyIndex, char* keys);
TAVELO_STUDIO_API bool getDeviceButtonShortcutFunction2(const char* deviceId, int keyIndex);
TAVELO_STUDIO_API bool setDeviceButtonShortcutFunction2(const char* deviceId, int keyIndex, char* keys);
TAVELO_STUDIO_API bool getDeviceButtonShortcutFunction3(const char* deviceId, int keyIndex, int type);
TAVELO_STUDIO_API bool setDeviceButtonShortcutFunction3(const char* deviceId, int keyIndex, int type, char* keys);
TAVELO_STUDIO_API bool setDeviceAudioButtonSystemMode(const char* deviceId, int mode);
TAVELO_STUDIO_API bool setDeviceMotorStrength(const char* deviceId, int strength);
TAVELO_STUDIO_API bool setDeviceMicNRLevel(const char* deviceId, int level, int lowParam, int highParam);
TAVELO_STUDIO_API bool setDeviceHooksMode(const char* deviceId, int mode);
TAVELO_STUDIO_API bool setDeviceMuteMode(const char* deviceId, int mode);
TAVELO_STUDIO_API bool setDeviceMuteEnableStatus(const char* deviceId, int status);
TAVELO_STUDIO_API bool setHeadphoneJackMode(const char* deviceId, int mode);
TAVELO_STUDIO_API bool setDeviceIndicatorLightCurrentMode(const char* deviceId, int mode);
TAVELO_STUDIO_API bool setDeviceIndicatorLightAllOnModeBrightnessLevel(const char* deviceId, int level);
// LED index 0 to 3; another index is refused (false, nothing queued).
TAVELO_STUDIO_API bool setDeviceIndicatorLightWorkModeType(const char* deviceId, int ledIndex, int type);
TAVELO_STUDIO_API bool setDeviceIndicatorLightWorkModeTime(const char* deviceId, int ledIndex, int workTime);
TAVELO_STUDIO_API bool setDeviceIndicatorLightWorkModeBreatheLevel(const char* deviceId, int ledIndex, int level);
TAVELO_STUDIO_API bool setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(const char* deviceId, int ledIndex, int level);
TAVELO_STUDIO_API bool setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(const char* deviceId, int ledIndex, int level);
TAVELO_STUDIO_API bool setDeviceTurnletLedCurrentMode(const char* deviceId, int mode);
TAVELO_STUDIO_API bool setDeviceTurnletLedWorkModeType(const char* deviceId, int type);
TAVELO_STUDIO_API bool setDeviceTurnletLedWorkModeBreatheSpeed(const char* deviceId, int speed);
TAVELO_STUDIO_API bool setDeviceTurnletLedBrightness(const char* deviceId, int brightness);
TAVELO_STUDIO_API bool setDeviceTurnletLedHeartbeat(const char* deviceId, int heartbeat);
TAVELO_STUDIO_API bool setDeviceLcdGifParam(const char* deviceId, bool enable, int imageCount, int interval);
TAVELO_STUDIO_API bool setDongleReboot(const char* deviceId, int value);
TAVELO_STUDIO_API bool setDeviceReboot(const char* deviceId, int value);
TAVELO_STUDIO_API bool startDeviceUploadImage(const char* deviceId, const char* data, int length, int imageIndex, int imageCount);
TAVELO_STUDIO_API bool startDongleUpgrade(const char* deviceId, const char* data, int length);
TAVELO_STUDIO_API bool startDeviceUpgrade(const char* deviceId, const char* data, int length);

// Kept for hosts that look them up; they do nothing and return false.
TAVELO_STUDIO_API bool setDeviceTorvelIndicatorLightBreatheEnable(const char* deviceId, int enable);
TAVELO_STUDIO_API bool getDeviceTorvelIndicatorLightBreatheEnable(const char* deviceId);
TAVELO_STUDIO_API bool setDeviceTurnletLedParams(const char* deviceId, int currentMode, int workModeType, int breatheSpeed, int brightness);
