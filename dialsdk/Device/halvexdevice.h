#pragma once

#include "DeviceHelper/framehelper.h"
#include "Message/messagehandler.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace halvex {

// One queued request.
struct Message
{
    bool isRepeat = true;
    int64_t type = 0;
    QByteArray data;
    double startTime = 0;
    double lastTime = 0;
    double delayTime = 0;
    double timeout = 3000;
    QVariant params;
};

class HalvexDeviceDelegate
{
public:
    virtual ~HalvexDeviceDelegate() = default;
    virtual void onError(const QString&, int) {}
    virtual void onDeviceMessage(const QString&, const QVariantMap&) {}
    virtual void onDeviceAudio(const QString&, int64_t, const QByteArray&) {}
};

// The library's object per connection: its request queue, its worker thread that sends the
// queue paced and repeated, the receiver handshake, and the answers and events it turns into
// message records. The transports supply the transport operations.
class HalvexDevice : public MessageHandlerDelegate
{
public:
    using Clock = std::function<double()>;

    HalvexDevice();
    ~HalvexDevice() override;

    // The transports call start() once their own fields are set: the connection mode decides
    // whether the receiver handshake is needed. prepare() is start() without the worker thread.
    void start();
    void prepare();
    void startWorker();
    virtual void close();

    // Transport operations.
    virtual int getConnectionMode() const { return 0; }
    virtual QString getDeviceName() const { return {}; }
    virtual int getDeviceVendorId() const { return 0; }
    virtual int getDeviceProductId() const { return 0; }
    virtual bool isConnected() const { return false; }
    virtual bool sendData(int64_t tag, const QByteArray& data);

    void receiveData(const QByteArray& data, uint16_t length);
    bool isDeviceActive() const { return m_deviceActive != 0; }
    bool isAuthenticated() const { return m_deviceAuth; }
    uint32_t randomCode() const { return m_randomCode; }

    // One pass of the worker loop; returns the pause in milliseconds before the next one.
    int workerPass();
    void setClock(Clock clock) { m_clock = std::move(clock); }
    int queuedCount() const;

    void setDelegate(HalvexDeviceDelegate* delegate) { m_delegate = delegate; }
    HalvexDeviceDelegate* delegate() const { return m_delegate; }
    QString deviceId() const { return m_deviceId; }

    // Properties set by the transports.
    QString m_deviceId;
    int dongleUpgradeTime = 2;
    int deviceUpgradeTime = 5;
    int upgradeDataPkgLength = 32;
    int dataPkgLength = 64;
    bool isUploadPhysicalIndex = true;
    bool isSwitchKeyIndex = false;

    // Setting requests.
    void getDongleVersion();
    void getDongleFlashId();
    void getDongleSN();
    void setDongleSN(const QString& serial);
    void getDeviceActive();
    void getDeviceStandbyStatus();
    void setDeviceStandbyStatus(uint8_t status);
    void getDeviceVersion();
    void getDeviceHardwareVersion();
    void getDeviceFlashId();
    void getDeviceSN();
    void setDeviceSN(const QString& serial);
    void getDeviceUUID();
    void setDeviceUUID(const QString& uuid);
    void getDeviceMacAddress();
    void getDeviceBattery();
    void getDeviceChargingStatus();
    void getDeviceBrightness();
    void setDeviceBrightness(int value);
    void getDeviceAllDpi();
    void setDeviceDpi(int level, int currentLevel, int currentValue);
    void getDeviceAIButtonFunc();
    void setDeviceAIButtonFunc(int index);
    void getDeviceSupportButtonFunc();
    void getDeviceButtonFunc(int keyIndex);
    void setDeviceButtonFunc(int keyIndex, int funcIndex);
    void getDeviceButtonParam(int keyIndex);
    void setDeviceButtonFixedFunction(int keyIndex, int funcIndex);
    void getDeviceScreenShutdownTime();
    void setDeviceScreenShutdownTime(int seconds);
    void getDeviceReportRate();
    void setDeviceReportRate(int level);
    void quitMacHostClrSuspended();
    void getDeviceSupportLedEffect();
    void getDeviceLedEffect();
    void setDeviceLedEffect(int mode, int speed, int bright, int red, int green, int blue);
    void getDeviceCursorFunctionDpi();
    void setDeviceCursorFunctionDpi(int dpi);
    void getDeviceCountdownTime();
    void setDeviceCountdownTime(int time);
    void getDeviceSupportCursorFunction();
    void getDeviceCursorFunctionStatus();
    void getDeviceCurrentCursorFunction();
    void getDeviceSpotlightStatus();
    void setDeviceSpotlightStatus(int status);
    void getDeviceMagnifierGlassStatus();
    void setDeviceMagnifierGlassStatus(int status);
    void getDeviceDigitalLaserStatus();
    void setDeviceDigitalLaserStatus(int status);
    void getDevicePhysicalLaserStatus();
    void setDevicePhysicalLaserStatus(uint8_t status);
    void getDeviceAnnotationStatus();
    void setDeviceAnnotationStatus(int status);
    void getDeviceAirMouseStatus();
    void setDeviceAirMouseStatus(int status);
    void getDeviceKeyPageUpLongPressFunction();
    void setDeviceKeyPageUpLongPressFunction(int status, int index);
    void getDeviceKeyPageDownLongPressFunction();
    void setDeviceKeyPageDownLongPressFunction(int status, int index);
    void getDeviceMotorVibrationParams();
    void setDeviceMotorVibrationParams(int time, int intensity);
    void getExpertMouseSWStatus();
    void setExpertMouseSWStatus(uint8_t status);
    void getDeviceWheelEnableStatus();
    void getDeviceWheelLevel();
    void setDeviceWheelLevel(uint8_t level);
    void getDeviceButtonShortcutFunction(int keyIndex);
    void setDeviceButtonShortcutFunction(int keyIndex, uint8_t num, const uint8_t* pages, const uint8_t* values, const uint8_t* signs);
    void getDeviceButtonShortcutFunction2(int keyIndex);
    void setDeviceButtonShortcutFunction2(int keyIndex, uint8_t num, const uint8_t* pages, const uint8_t* values, const uint8_t* signs);
    void getDeviceButtonShortcutFunction3(int keyIndex, int type);
    void setDeviceButtonShortcutFunction3(int keyIndex, int type, uint8_t num, const uint8_t* pages, const uint8_t* values, const uint8_t* signs);
    void getDeviceMotorStrength();
    void setDeviceMotorStrength(int strength);
    void getDeviceLcdGifParam();
    void setDeviceLcdGifParam(uint8_t enable, uint8_t imageCount, uint32_t interval);
    void getDeviceSupportMicrophone();
    void getDeviceMicrophoneEnable();
    void setDeviceMicrophoneEnable(int enable);
    void getDeviceMicrophoneUIFlickMode();
    void setDeviceMicrophoneUIFlickMode(int mode);
    void getDeviceStandbyTime();
    void setDeviceStandbyTime(int time);
    void getDeviceSleepTime();
    void setDeviceSleepTime(int time);
    void getDeviceAudioButtonSystemMode();
    void setDeviceAudioButtonSystemMode(uint8_t mode);
    void getDeviceMicNRLevel();
    void setDeviceMicNRLevel(int level, int lowParam, int highParam);
    void getDeviceHooksMode();
    void setDeviceHooksMode(int mode);
    void getDeviceMuteMode();
    void setDeviceMuteMode(int mode);
    void getDeviceMuteEnableStatus();
    void setDeviceMuteEnableStatus(int status);
    void getHeadphoneJackMode();
    void setHeadphoneJackMode(int mode);
    void getDeviceIndicatorLightAllParams();
    void setDeviceIndicatorLightCurrentMode(uint8_t mode);
    void setDeviceIndicatorLightAllOnModeBrightnessLevel(uint8_t level);
    void setDeviceIndicatorLightWorkModeType(uint8_t ledIndex, uint8_t type);
    void setDeviceIndicatorLightWorkModeTime(uint8_t ledIndex, uint8_t workTime);
    void setDeviceIndicatorLightWorkModeBreatheLevel(uint8_t ledIndex, uint8_t level);
    void setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(uint8_t ledIndex, uint8_t level);
    void setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(uint8_t ledIndex, uint8_t level);
    void getDeviceTorvelIndicatorLightBreatheEnable();
    void setDeviceTorvelIndicatorLightBreatheEnable(uint8_t enable);
    void getDeviceTurnletLedParams();
    void setDeviceTurnletLedParams(uint8_t currentMode, uint8_t workModeType, uint8_t breatheSpeed, uint8_t brightness);
    void setDeviceTurnletLedCurrentMode(uint8_t mode);
    void setDeviceTurnletLedWorkModeType(uint8_t type);
    void setDeviceTurnletLedWorkModeBreatheSpeed(uint8_t speed);
    void setDeviceTurnletLedBrightness(uint8_t brightness);
    void setDeviceTurnletLedHeartbeat(uint8_t heartbeat);

    // Transfers.
    void startDongleUpgrade(const QByteArray& file);
    void stopDongleUpgrade();
    void startDeviceUpgrade(const QByteArray& file);
    void stopDeviceUpgrade();
    void setDongleReboot(int value);
    void setDeviceReboot(int value);
    void startDeviceUploadImage(const QByteArray& bmp, uint8_t imageIndex, uint8_t imageCount);
    void stopDeviceUploadImage();

    // Answers (MessageHandlerDelegate).
    void onMessageDongleVersion(int64_t access, const QByteArray& data, uint8_t length) override;
    void onMessageDeviceVersion(int64_t access, const QByteArray& data, uint8_t length) override;
    void onMessageDongleFlashId(int64_t access, const QByteArray& data, uint8_t length) override;
    void onMessageDeviceFlashId(int64_t access, const QByteArray& data, uint8_t length) override;
    void onMessageDeviceHardwareVersion(int64_t access, uint8_t version) override;
    void onMessageDeviceMacAddress(int64_t access, const QByteArray& data, uint8_t length) override;
    void onMessageDongleSN(int64_t access, const QByteArray& data, uint8_t length) override;
    void onMessageDeviceSN(int64_t access, uint8_t offset, const QByteArray& data, uint8_t length) override;
    void onMessageDeviceUUID(int64_t access, uint8_t offset, const QByteArray& data, uint8_t length) override;
    void onMessageDongleAuth(int64_t access, uint32_t code) override;
    void onMessageDongleReboot(int64_t access) override;
    void onMessageDeviceReboot(int64_t access) override;
    void onMessageDeviceActive(int64_t access, uint8_t active) override;
    void onMessageDeviceStandbyStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceBattery(int64_t access, uint16_t battery, uint16_t voltage, uint8_t charging,
                                uint8_t chargeFull, uint8_t lowbat, uint8_t powerOff) override;
    void onMessageDeviceCharging(int64_t access, uint8_t status) override;
    void onMessageDeviceWheelEnableStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceKeyEvent(int64_t access, uint8_t index, uint8_t status, uint8_t physicalIndex) override;
    void onMessageDeviceMouseEvent(int64_t access, uint8_t mode, int16_t x, int16_t y) override;
    void onMessageDeviceMouseEvent(int64_t access, uint16_t button, uint8_t buttonStatus, uint16_t deltaX,
                                   uint16_t deltaY, uint8_t verticalScroll, uint8_t horizontalScroll) override;
    void onMessageDeviceWheelEvent(int64_t access, const QList<int>& events) override;
    void onMessageDeviceAudio(int64_t access, const QByteArray& data) override;
    void onMessageDevicePowerOn(int64_t access) override;
    void onMessageDeviceOpenCursorFunction(int64_t access, uint8_t mode) override;
    void onMessageDeviceCloseCursorFunction(int64_t access) override;
    void onMessageDeviceAnnotationLineationActive(int64_t access, uint8_t status) override;
    void onMessageDeviceAnnotationLineationClear(int64_t access, uint8_t active) override;
    void onMessageDeviceCursorFunctionParamsChanged(int64_t access, uint8_t cursorMode, uint8_t apertureAlpha, uint8_t incDec) override;
    void onMessageDeviceMuteMode(int64_t access, uint8_t mode) override;
    void onMessageHeadphoneJackMode(int64_t access, uint8_t mode) override;
    void onMessageExpertMouseSWStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceMicrophoneEnable(int64_t access, uint8_t enable) override;
    void onMessageDeviceStandbyTime(int64_t access, uint32_t time) override;
    void onMessageDeviceSleepTime(int64_t access, uint32_t time) override;
    void onMessageDeviceMicNRLevel(int64_t access, uint8_t level, int16_t lowParam, int16_t highParam) override;
    void onMessageDeviceMuteEnableStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceReportRate(int64_t access, uint8_t level) override;
    void onMessageDeviceButtonFunc(int64_t access, uint8_t macroCfg, uint8_t keyIndex, uint32_t value) override;
    void onMessageDeviceLedEffect(int64_t access, uint8_t mode, uint8_t speed, uint8_t bright, uint8_t red, uint8_t green, uint8_t blue) override;
    void onMessageDeviceDpi(int64_t access, uint8_t maxLevel, uint8_t currentLevel, uint16_t currentValue) override;
    void onMessageDeviceAllDpi(int64_t access, uint8_t maxLevel, uint8_t currentLevel, const QList<int>& values) override;
    void onMessageDeviceBrightness(int64_t access, uint8_t value) override;
    void onMessageDeviceAIButtonFunc(int64_t access, uint8_t index) override;
    void onMessageDeviceScreenShutdownTime(int64_t access, uint32_t second) override;
    void onMessageDeviceMicrophoneUIFlickMode(int64_t access, uint8_t mode) override;
    void onMessageDeviceSupportMicrophone(int64_t access, uint8_t status) override;
    void onMessageDeviceSupportButtonFunc(int64_t access, uint8_t status) override;
    void onMessageDeviceSupportLedEffect(int64_t access, uint8_t status) override;
    void onMessageDeviceMotorStrength(int64_t access, uint16_t value) override;
    void onMessageDeviceWheelLevel(int64_t access, uint8_t level) override;
    void onMessageDeviceShortcutFunction(int64_t access, uint8_t index, uint8_t type, uint8_t num, const QList<int>& values,
                                         const QList<int>& pages, const QList<int>& signs) override;
    void onMessageDeviceLcdGifParam(int64_t access, uint8_t enable, uint8_t imageCount, uint32_t interval) override;
    void onMessageDeviceCursorFunctionDpi(int64_t access, uint16_t dpi) override;
    void onMessageDeviceCurrentCursorFunction(int64_t access, uint8_t mode) override;
    void onMessageDeviceSpotlightStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceMagnifierGlassStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceDigitalLaserStatus(int64_t access, uint8_t status) override;
    void onMessageDevicePhysicalLaserStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceAnnotationStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceAirMouseStatus(int64_t access, uint8_t status) override;
    void onMessageDeviceSupportCursorFunction(int64_t access, uint8_t magnifyingGlass, uint8_t spotlight, uint8_t digitalLaser,
                                              uint8_t physicaLaser, uint8_t airMouse, uint8_t alarmClockMotor, uint8_t keyCfg,
                                              uint8_t annotation) override;
    void onMessageDeviceCursorFunctionStatus(int64_t access, uint8_t magnifyingGlass, uint8_t spotlight, uint8_t digitalLaser,
                                             uint8_t physicaLaser, uint8_t airMouse, uint8_t alarmClockMotor, uint8_t keyCfg,
                                             uint8_t annotation) override;
    void onMessageDeviceCountdownTime(int64_t access, uint16_t time) override;
    void onMessageDeviceKeyPageUpFunction(int64_t access, uint8_t status, uint8_t index) override;
    void onMessageDeviceKeyPageDownFunction(int64_t access, uint8_t status, uint8_t index) override;
    void onMessageDeviceMotorVibrationParams(int64_t access, uint32_t time, uint8_t intensity) override;
    void onMessageDeviceHooksMode(int64_t access, uint8_t status) override;
    void onMessageDeviceIndicatorLightAllParams(int64_t access, uint8_t currentMode, uint8_t allOnModeBrightnessLevel,
                                                const QList<int>& workModeTypes, const QList<int>& workModeTimes,
                                                const QList<int>& workModeBreatheLevels, const QList<int>& workModeBrightnessLevels,
                                                const QList<int>& alwaysOnBrightnessLevels) override;
    void onMessageDeviceIndicatorLightCurrentMode(int64_t access, uint8_t mode) override;
    void onMessageDeviceIndicatorLightAllOnModeBrightnessLevel(int64_t access, uint8_t level) override;
    void onMessageDeviceIndicatorLightWorkModeType(int64_t access, uint8_t ledIndex, uint8_t value) override;
    void onMessageDeviceIndicatorLightWorkModeTime(int64_t access, uint8_t ledIndex, uint8_t value) override;
    void onMessageDeviceIndicatorLIghtWorkModeBreatheLevel(int64_t access, uint8_t ledIndex, uint8_t value) override;
    void onMessageDeviceIndicatorLIghtWorkModeBreatheBrightnessLevel(int64_t access, uint8_t ledIndex, uint8_t value) override;
    void onMessageDeviceIndicatorLIghtWorkModeAlwaysOnBrightnessLevel(int64_t access, uint8_t ledIndex, uint8_t value) override;
    void onMessageDeviceTurnletLedParams(int64_t access, uint8_t currentMode, uint8_t workModeType, uint8_t breatheSpeed, uint8_t brightness) override;
    void onMessageDeviceTurnletLedCurrentMode(int64_t access, uint8_t mode) override;
    void onMessageDeviceTurnletLedWorkModeType(int64_t access, uint8_t type) override;
    void onMessageDeviceTurnletLedWorkModeBreatheSpeed(int64_t access, uint8_t speed) override;
    void onMessageDeviceTurnletLedBrightness(int64_t access, uint8_t brightness) override;
    void onMessageDeviceUploadImageConnected(uint8_t value) override;
    void onMessageDeviceUploadImageReceivePackageNum(const QByteArray& received, uint32_t checkSum) override;
    void onMessageDeviceUploadImageProgramComplete(uint8_t result, uint8_t mask, uint16_t index) override;
    void onMessageDeviceUploadImageCheckAllSum(uint32_t sum) override;
    void onMessageDeviceUploadImageResult(uint8_t result) override;
    void onMessageDongleUpgradeConnected() override;
    void onMessageDongleUpgradeReceivePackageNum(const QByteArray& received, uint32_t checkSum) override;
    void onMessageDongleUpgradeProgramComplete(uint8_t result, uint8_t mask, uint16_t index) override;
    void onMessageDongleUpgradeCheckAllSum(uint32_t sum) override;
    void onMessageDongleUpgradeResult(uint8_t result) override;
    void onMessageDeviceUpgradeConnected() override;
    void onMessageDeviceUpgradeReceivePackageNum(const QByteArray& received, uint32_t checkSum) override;
    void onMessageDeviceUpgradeProgramComplete(uint8_t result, uint8_t mask, uint16_t index) override;
    void onMessageDeviceUpgradeCheckAllSum(uint32_t sum) override;
    void onMessageDeviceUpgradeResult(uint8_t result) override;

    void callDeviceMessage(const QVariantMap& record);

protected:
    // One of the three transfer families and the state its step machine works on.
    struct Family;
    Family dongleFamily();
    Family deviceFamily();
    Family imageFamily();

private:
    void enqueue(int64_t type, const QByteArray& data, double timeout = 3000, double delay = 0, bool repeat = true,
                 const QVariant& params = {});
    int writeWorker(std::vector<QVariantMap>* timeoutRecords);
    void removeCurrentMessageLocked();
    void purgeSteps(int64_t first, int64_t last);
    bool acknowledge(int64_t access, int readType, int writeType);
    void standardGate(int64_t access, int readType, int writeType, QVariantMap record);
    void answerOnlyGate(int64_t access, int readType, int writeType, QVariantMap record);
    void passThroughGate(std::initializer_list<int> types, const char* logText, QVariantMap record);
    int64_t currentType() const; // -1 without a current request; caller holds the lock
    void twoHalfWrite(int64_t type, const QString& text, bool uuid);
    void joinSerial(int64_t access);
    void joinUuid(int64_t access);
    void queueFrame(const Family& f);
    void transferConnected(const Family& f);
    void transferPackageStatus(const Family& f, const QByteArray& received, uint32_t checkSum);
    void transferProgramComplete(const Family& f, uint8_t result, uint16_t index);
    void transferCheckAllSum(const Family& f, uint32_t sum);
    void transferResult(const Family& f, uint8_t result);
    void endTransfer(const Family& f);
    double now() const { return m_clock(); }

    mutable std::mutex m_lock;
    std::list<std::shared_ptr<Message>> m_msgs;
    std::shared_ptr<Message> m_currentMessage;
    std::unique_ptr<MessageHandler> m_messageHandler;
    std::atomic<bool> m_isRunning { false };
    std::atomic<uint8_t> m_deviceActive { 0 };
    uint8_t m_deviceStandbyStatus = 0;
    std::atomic<bool> m_deviceAuth { false };
    uint32_t m_randomCode = 0;
    std::atomic<bool> m_isDongleUpgrade { false };
    std::atomic<bool> m_isDeviceUpgrade { false };
    std::atomic<bool> m_isUploadImage { false };
    std::unique_ptr<FirmwareHelper> m_dongleFirmwareHelper;
    std::unique_ptr<FirmwareHelper> m_deviceFirmwareHelper;
    std::unique_ptr<UploadImageHelper> m_uploadImageHelper;
    std::optional<QByteArray> m_uuidData1, m_uuidData2, m_serialNumberData1, m_serialNumberData2;
    int m_serialNumberData1Length = 0, m_serialNumberData2Length = 0;
    uint8_t m_isWheelEnableStatus = 0;
    std::atomic<bool> m_isSwStatusChanged { false };
    std::atomic<uint8_t> m_isSwStatus { 0 };
    std::atomic<bool> m_isTurnletLedHeartbeat { false };
    std::atomic<bool> m_isTurnletLedHeartbeatChanged { false };
    bool m_isQuitMacHostClrSuspended = false;
    std::atomic<HalvexDeviceDelegate*> m_delegate { nullptr };
    Clock m_clock;

    // Worker.
    std::thread m_worker;
    std::mutex m_sleepMutex;
    std::condition_variable m_sleep;
    double m_tLast = 0;
    QByteArray m_heartbeatMsg, m_authMsg, m_expertOnMsg, m_ledOnMsg, m_ledOffMsg;
};

} // namespace halvex
