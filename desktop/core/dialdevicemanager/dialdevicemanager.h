#pragma once

#include "dialdeviceinfo.h"

#include "dialdeviceport.h"
#include "dialsdkfunctions.h"

#include <QByteArray>
#include <QLibrary>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>


// The accessory table: one record per accessory seen during the run, keyed by flash id (a
// connection whose flash id has not arrived yet is kept under its connection id), and the flash
// id of every live connection. One mutex guards both; it is never held while a signal goes out.
struct DeviceStorage
{
    QMap<QString, DialDeviceInfo> devices;
    QMap<QString, QString> flashIdByConnectionId;
    QMutex mutex;
};

// The application's bridge to the accessory library: loads it by file name, starts it, keeps the
// accessory table from its connection callbacks and messages, and sends every accessory request.
// The library's callbacks may come on any of its threads; each is copied and re-posted to the
// manager's thread (the GUI thread) before anything else happens.
class DialDeviceManager : public DialDevicePort
{
    Q_OBJECT

public:
    // The process-wide manager, created (and its library loaded) on first use.
    static DialDeviceManager *getInstance();

    // Loads the library; libraryName is a bare name the platform loader resolves, or a path.
    explicit DialDeviceManager(const QString &libraryName = QStringLiteral("Tavelo_Studio"));
    ~DialDeviceManager() override;

    bool status() const { return loaded; }
    // Starts the library and registers the callbacks; false when the library did not load.
    bool init() override;
    // Whether the library was started; a started library is never unloaded.
    bool isStarted() const { return m_started; }

    // ---- the accessory table ----
    QList<DialDeviceInfo> getAllDevices() const override;
    bool hasActiveNq705FamilyDevice() const;
    std::optional<DialDeviceInfo> getDeviceInfoByFlashId(const QString &flashId) const override;
    std::optional<QString> getFlashIdByConnectionId(const QString &deviceId) const;
    void clearDeviceVersion(const QString &flashId) override;
    void getDeviceMotorStrengthState(const QString &deviceId) override;
    void getDeviceSleepTimeState(const QString &deviceId) override;
    // Applies update to the record of that connection under the table's mutex (update must not
    // call back into the table), files the record under a flash id that arrived, and announces
    // a new or changed accessory.
    void updateOrAddDevice(const QString &deviceId, const std::function<void(DialDeviceInfo &)> &update);

    bool isOtaBusy() const override;

    // ---- requests (accessory named by flash id) ----
    std::optional<QByteArray> getDeviceIdUtf8FromSn(const QString &flashId) const;
    // An offline accessory counts as found, with an empty id the library refuses.
    std::optional<QString> getDeviceIdFromSn(const QString &flashId) const override;

    void onSetButtonFunction(const QString &flashId, int buttonId, const QString &content,
                             const QString &modelText) override;
    void onSetDeviceMotorVibrationParamsFunction(const QString &flashId, int intensity) override;
    void onGetDeviceMotorStrength(const QString &flashId);
    void onSetDeviceSleepTimeParamsFunction(const QString &flashId, int level) override;
    void onGetDeviceSleepTime(const QString &flashId);
    void onSetDeviceStandbyTime(const QString &flashId, int seconds) override;
    void onGetDeviceStandbyTime(const QString &flashId) override;
    void onSetIndicatorLightCurrentMode(const QString &flashId, int mode) override;
    void onGetDeviceIndicatorLightAllParams(const QString &flashId) override;
    void onSetIndicatorLightAllOnBrightness(const QString &flashId, int level) override;
    void onSetIndicatorLightWorkModeType(const QString &flashId, int ledIndex, int workType) override;
    void onSetIndicatorLightWorkModeTime(const QString &flashId, int ledIndex, int workTime);
    void onSetIndicatorLightWorkModeBreatheLevel(const QString &flashId, int ledIndex, int level);
    void onSetIndicatorLightWorkModeBreatheBrightness(const QString &flashId, int ledIndex, int level) override;
    void onSetIndicatorLightWorkModeAlwaysOnBrightness(const QString &flashId, int ledIndex, int level) override;
    void onSetAudioButtonSystemMode(const QString &flashId, int mode);
    void onGetDeviceTurnletLedParams(const QString &flashId) override;
    void onSetDeviceTurnletLedCurrentMode(const QString &flashId, int mode) override;
    void onSetDeviceTurnletLedWorkModeType(const QString &flashId, int type) override;
    void onSetDeviceTurnletLedWorkModeBreatheSpeed(const QString &flashId, int speed) override;
    void onSetDeviceTurnletLedBrightness(const QString &flashId, int brightness) override;
    void onSetDeviceTurnletLedHeartbeat(const QString &flashId, int status);
    void onSetDeviceMicNRLevel(const QString &flashId, int level) override;
    void onGetDeviceMicNRLevel(const QString &flashId) override;
    void onSetDeviceHooksMode(const QString &flashId, int status) override;
    void onGetDeviceHooksMode(const QString &flashId);
    void onGetDeviceMuteMode(const QString &flashId);
    void onSetDeviceMuteMode(const QString &flashId, int mode);
    void onGetHeadphoneJackMode(const QString &flashId);
    void onSetHeadphoneJackMode(const QString &flashId, int mode);
    void onGetDeviceMuteEnableStatus(const QString &flashId);
    void onSetDeviceMuteEnableStatus(const QString &flashId, int status);
    void onGetDeviceButtonShortcutFunction3(const QString &flashId, int index, int type);
    void onSetDeviceButtonShortcutFunction3(const QString &flashId, int index, int type, const QString &content);
    void onStopDeviceUpgrade(const QString &flashId);

    // Firmware transfers and reboots of the OTA managers, through the entries below.
    bool hasStartDeviceUpgrade() const override { return p_startDeviceUpgrade != nullptr; }
    bool startDeviceUpgrade(const QString &deviceId, const QByteArray &image) override;
    bool hasSetDeviceReboot() const override { return p_setDeviceReboot != nullptr; }
    void setDeviceReboot(const QString &deviceId, int value) override;
    bool hasStartDongleUpgrade() const override { return p_startDongleUpgrade != nullptr; }
    bool startDongleUpgrade(const QString &deviceId, const QByteArray &image) override;
    bool hasSetDongleReboot() const override { return p_setDongleReboot != nullptr; }
    void setDongleReboot(const QString &deviceId, int value) override;

    // One entry per library function, null when the library did not load or lacks the name.
    // Callers test an entry before every call.
#define TAVELO_DIAL_SDK_ENTRY(type, name) DialSdk::type p_##name = nullptr;
    TAVELO_DIAL_SDK_FUNCTIONS(TAVELO_DIAL_SDK_ENTRY)
#undef TAVELO_DIAL_SDK_ENTRY

private slots:
    void handleDeviceConnected(const QString &deviceId, int connectionMode);
    void handleDeviceDisconnected(const QString &deviceId, int connectionMode);
    void parseAndDispatchMessage(const QString &deviceId, const QString &data);

private:
    // The library's callbacks: they copy their texts and post the work to the manager's thread.
    static void onDeviceConnected(const char *deviceId, int connectionMode);
    static void onDeviceDisconnected(const char *deviceId, int connectionMode);
    static void onDeviceMessage(const char *deviceId, const char *data);

    void resolveFunctions();
    // The device id for a request: nothing when the accessory is not in the table (logged).
    std::optional<QByteArray> requestDeviceId(const QString &flashId, const char *notFound) const;
    void emitQueued(std::function<void()> emission);

    static DialDeviceManager *instance;

    QLibrary m_library;
    bool loaded = false;
    bool m_started = false;
    mutable DeviceStorage mStorage;
};
