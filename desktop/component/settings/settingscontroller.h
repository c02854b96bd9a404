#pragma once

#include "settingsmodel.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QTimer;
class QWidget;
class SettingsPresetPage;
struct ProfileInfo;
class SettingsControllerView;
class StatusCardDialog;

// The logic behind the settings window: binds it to one device, asks the device for its values,
// applies the user's edits to accessories (through the accessory bridge), to decks (through its
// request signals, carried out by the main window) and to the application's stores, and keeps the
// pages showing what the device confirmed. GUI thread only.
class SettingsController : public QObject
{
    Q_OBJECT

public:
    using SpecProvider = std::function<DeviceSettingsSpec(const QString &deviceType, DeviceVariant variant)>;
    // Runs the screen-saver image dialog; the saved image's path, empty when cancelled.
    using ScreenSaverPicker = std::function<QString(QWidget *parent)>;
    // Opens a URL with the desktop's handler.
    using UrlOpener = std::function<void(const QUrl &url)>;

    explicit SettingsController(QObject *parent = nullptr);
    ~SettingsController() override;

    void setSpecProvider(SpecProvider provider) { m_specProvider = std::move(provider); }
    void setScreenSaverPicker(ScreenSaverPicker picker) { m_screenSaverPicker = std::move(picker); }
    void setUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    // Origin of the agreement pages.
    void setAgreementOrigin(const QString &origin) { m_agreementOrigin = origin; }

    // Binding.
    void setView(SettingsControllerView *view);
    bool setCurrentDevice(const QString &deviceType, const QString &serial, DeviceVariant variant);
    void clearCurrentDevice();
    void ensurePrepared();
    void refresh();
    void applyGeneralState();
    // The states the pages are given; built afresh on every call.
    DeviceUiState deviceState() const;
    DeviceUiState generalState() const;

    void onDeckInfo(const QString &serial, const QString &firmwareVersion, const QString &hardwareVersion,
                    bool connected, bool known);
    void onDeviceEvent(const QString &serial);
    void onTurnletFirmwareAvailability(const QString &serial, bool checked, bool updateAvailable);
    void onKevraFirmwareAvailability(const QString &serial, bool txChecked, bool txUpdate, bool rxChecked,
                                     bool rxUpdate);
    void setMicrophoneInputLabel(const QString &label);

    // The profile store's changes, passed on to the preset page; nothing while the window has no
    // such page. The page itself leaves out what concerns another device.
    void addPresetProfile(const ProfileInfo &profile);
    void addPresetProfiles(const QList<ProfileInfo> &profiles);
    void renamePresetProfile(const QString &deviceId, const QString &oldName, const QString &newName);
    void removePresetProfiles(const QString &deviceId, const QList<QString> &names);
    void updatePresetProfiles(const QString &deviceId);

    // Requests for the device's current values.
    void requestLightState();
    void requestStandbyState();
    void requestAutoPowerOffState();
    void requestDenoiseState();
    void requestMotorFeedbackState();
    void requestAgentSyncState();

    // Reports of the accessories, forwarded by the main window.
    void onIndicatorLightParams(const QString &serial, int mode, int allOnBrightness, int workBrightness);
    void onTurnletLightParams(const QString &serial, int mode, int brightness);
    void onStandbyTimeReported(const QString &serial, int seconds);
    void onSleepTimeReported(const QString &serial, int sleepTime);
    void onDenoiseReported(const QString &serial, int level);
    void onMotorFeedbackReported(const QString &serial, int strength);

    // Edits of the device page.
    void onDeviceNameEdited(const QString &name);
    void onLightModeEdited(LightMode mode);
    void onLightBrightnessEdited(int value);
    void onStandbyEdited(int seconds);
    void applyStandbyTime(int seconds);
    void onAutoPowerOffEdited(bool on);
    void onDenoiseEdited(bool on);
    void onDenoiseLevelEdited(int level);
    void onMotorFeedbackEdited(bool on);
    void onScreenBrightnessEdited(int value);
    void onDeckStandbyEdited(int sleepTime);
    void onVisionPopEdited(bool on);
    void onKnobPreviewEdited(bool on);
    void onScreenSaverRequested();
    void onDeleteDeviceRequested();
    void onFontEdited(const QJsonObject &font);

    // Edits of the general page.
    void onStartupEdited(bool on);
    void onPresetSwitchEdited(bool on);
    void onHideTrayMenuEdited(bool hide);
    void onViewLogs();
    void onUploadLogs();
    void onUserAgreement();
    void onPrivacyPolicy();
    void onAgentSyncEdited(bool on);

    // Answers of the main window.
    void onLogUploadFinished();
    // The main window's application update check the user asked for runs, or has ended.
    void setUpdateCheckInProgress(bool inProgress);
    void onAgentSyncStateChanged(bool known, bool enabled);
    void onAgentSyncOperationFinished(quint64 generation, bool enable, bool succeeded, AgentSyncError error);
    void maybePromptAgentSyncForWorkMode();

    // The folder opened by "view logs": the logs folder below the application data root.
    static QString logFolder();

signals:
    void languageChangeRequested(const QString &languageCode);
    void updateCheckRequested();
    void logUploadRequested();
    void agentSyncStatusRequested();
    void agentSyncEnableRequested(quint64 generation);
    void agentSyncDisableRequested(quint64 generation);
    void agentSyncCancelRequested(quint64 generation);
    void firmwareUpdateRequested(FirmwareTarget target);
    void microphoneInputRequested();
    void deviceNameChanged(const QString &serial, const QString &name);
    void deleteDeviceRequested(const QString &serial);
    void pluginAddRequested();
    void pluginRemoveRequested(const QString &pluginFolder);
    void defaultFontChanged(const QJsonObject &font, const QString &serial);
    void screenBrightnessRequested(int brightness);
    void deckStandbyRequested(int sleepTime);
    void screenSaverPathSelected(const QString &path);

private:
    void prepare();
    void connectView();
    void resetDeviceValues();
    void clearStandbyPending();
    void clearLightPending();
    void clearLightQuery();
    void sendPendingBrightness();
    void sendStandby(int seconds);
    bool accessoryOnline() const;
    bool isWirelessKey() const;
    void beginAgentSyncOperation(bool enable);
    void onAgentSyncTimeout();
    void showAgentSyncFailure(AgentSyncError error, bool enable);
    bool askAgentSyncConsent(int trigger);
    void openAgreement(const QString &path);
    QWidget *dialogParent() const;
    SettingsPresetPage *presetPage() const;

    SettingsControllerView *m_view = nullptr;
    QString m_deviceType;
    QString m_serial;
    DeviceVariant m_variant = DeviceVariant::NotDeck;
    DeviceSettingsSpec m_spec;
    bool m_pageSignalsConnected = false;
    bool m_prepared = false;

    bool m_lightKnown = false;
    LightMode m_lightMode = LightMode::AllOn;
    int m_lightBrightness = 0;
    bool m_lightModePending = false;
    LightMode m_pendingLightMode = LightMode::AllOn;
    bool m_brightnessPending = false;
    int m_pendingBrightness = 0;
    QTimer *m_brightnessTimer = nullptr;
    QTimer *m_lightPendingTimer = nullptr;
    bool m_lightQueryPending = false;
    QTimer *m_lightQueryTimer = nullptr;

    bool m_logUploadInProgress = false;
    bool m_updateCheckInProgress = false;
    bool m_agentSyncKnown = false;
    bool m_agentSyncEnabled = false;
    bool m_agentSyncBusy = false;
    quint64 m_agentSyncSequence = 0;
    quint64 m_agentSyncGeneration = 0;
    QTimer *m_agentSyncTimer = nullptr;

    bool m_turnletFirmwareChecked = false;
    bool m_turnletFirmwareUpdate = false;
    bool m_txFirmwareChecked = false;
    bool m_txFirmwareUpdate = false;
    bool m_rxFirmwareChecked = false;
    bool m_rxFirmwareUpdate = false;
    bool m_autoPowerOffKnown = false;
    bool m_autoPowerOff = false;
    bool m_denoiseKnown = false;
    bool m_denoise = false;
    bool m_motorFeedbackKnown = false;
    bool m_motorFeedback = false;

    bool m_agentSyncSupported = false;
    bool m_lightSupported = false;
    bool m_denoiseSupported = false;
    bool m_autoPowerOffSupported = false;
    bool m_motorFeedbackSupported = false;
    bool m_microphoneInputSupported = false;
    QString m_microphoneInputLabel;

    QList<int> m_standbyOptions;
    int m_preferredStandby = 3600;
    bool m_standbyKnown = false;
    int m_standbySeconds = 0;
    bool m_standbyPending = false;
    int m_pendingStandby = 0;
    int m_lastOfferedStandby = -1;
    QTimer *m_standbyTimer = nullptr;

    QString m_deckFirmwareVersion;
    QString m_deckHardwareVersion;
    bool m_deckFirmwareKnown = false;
    bool m_deckHardwareKnown = false;
    bool m_deckConnected = false;
    bool m_deckInfoKnown = false;
    int m_screenBrightness = 0;
    bool m_screenBrightnessKnown = false;
    int m_deckSleepTime = 0;
    bool m_deckSleepTimeKnown = false;
    bool m_deckStandbySupported = false;
    bool m_visionPop = true;
    bool m_visionPopKnown = false;
    bool m_knobPreview = true;
    bool m_knobPreviewKnown = false;

    SpecProvider m_specProvider;
    ScreenSaverPicker m_screenSaverPicker;
    UrlOpener m_urlOpener;
    QPointer<StatusCardDialog> m_agentSyncCard;
    QString m_agreementOrigin = QStringLiteral("https://www.tavelo.com");
};
