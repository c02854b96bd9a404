#pragma once

#include "settingdialogform.h"
#include "statuscarddialog.h"

#include <QButtonGroup>
#include <QDialog>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class DownloadFileHttp;
struct DeviceInfo;

// The preferences window: general, device, profile, plug-in and style tabs. The main window makes
// one at start-up, keeps it for the whole run, and only shows and hides it.
class SettingDialog : public QDialog
{
    Q_OBJECT
public:
    SettingDialog(QString language, QWidget* parent);
    ~SettingDialog() override;

    // Makes the installed-plug-in panel of the plug-in tab. The panel sits above libraries that
    // sit above this one, so the application installs the factory; without one the tab is empty.
    using PanelFactory = std::function<QWidget*(QWidget* parent)>;
    static void setPluginPanelFactory(PanelFactory factory);
    // The panel the factory made (signals addPlugin() and removePlugin(QString)); null without one.
    QWidget* pluginPanel() const { return m_pluginPanel; }

    Ui_SettingDialogClass& form() { return ui; }

    // General tab
    void setVersion(const QString& version);
    QString getVersion() const { return m_version; }
    void setSwBtnState(bool enabled);
    void setUpLogBtnState(bool idle);
    void SetFont(QJsonObject font);
    void setDeviceList(QList<QString> devices);
    void setDeviceList(QList<DeviceInfo> devices);
    void updateProfileList(QString serial);
    void removeDevice(QString serial);
    // The web origin of the user agreement and privacy policy pages.
    void setAgreementOrigin(const QString& origin) { m_agreementOrigin = origin; }

    // Device tab
    void OnSetDeviceName(QString name, QString serial);
    void setSerialNum(const QString& serial);
    void setDeviceType(const QString& type);
    void setHardwareVersion(const QString& text, bool visible);
    void setFirmware(const QString& version, bool updatable);
    QString getVersionBin() const { return m_firmwareVersion; }
    void setDongleSerialNum(const QString& serial);
    void setDongleFirmwareVersion(const QString& version);
    void parseDeviceInfo(const QString& text);
    void setBrightness(int value);
    void setMotorLevel(bool on);
    void setActionRingOpen(bool open);
    void setDeleteDeviceButtonVisible(bool visible, bool allowed);
    void setDeleteDeviceButtonEnabled(bool allowed) { m_deleteAllowed = allowed; }
    void setHwBtnState(bool enabled);
    void setHwBtnText(const QString& text);
    // Starts the deck firmware download. The package is handed on only when it arrived whole and
    // matches the size and MD5 the update service announced, for the deck it was fetched for.
    void setDownloadPathBin(const QString& url, const QString& folder, qint64 size = -1,
                            const QString& md5 = QString(), const QString& serial = QString());
    void setKevraMicUpdateBtn(bool show, const QString& text);
    void setKevraDongleUpdateBtn(bool show, const QString& text);
    void setTurnletUpdateBtn(bool show, const QString& text);
    void setMicUpgraded(bool upgraded);
    void setDongleUpgraded(bool upgraded);
    void notifyKevraUpdateAvailability();
    QString GetScreenPath() const { return m_screenPath; }
    bool isAgentPanelVisible() const { return m_agentPanelVisible; }
    DownloadFileHttp* downloader() const { return m_downloader; }

    // Agent sync
    void setAgentSyncEnabled(bool enabled);
    void setAgentSyncUnknown();
    bool isAgentSyncBusy() const { return m_agentSyncBusy; }
    quint64 agentSyncGeneration() const { return m_agentSyncGeneration; }
    StatusCardDialog* agentSyncCard() const { return m_agentSyncCard; }

public slots:
    void show();
    void showProfileWidget();
    void SetUpdateApp();
    void SetUpdateBin();
    void OnSetDeviceMotorLevel(int level);
    void OnSetDeviceSleepTime(int seconds);
    void OnSetDeviceDeckSleepTime(int minutes);
    void OnSetDeviceDenoiseLevel(int level);
    void OnSetDeviceLightMode(int mode);
    void OnSetDeviceLightBrightness(int value);
    void onAgentSyncResult(quint64 generation, bool turningOn, bool success);

signals:
    void OnDefaultFontChanged(QJsonObject font, QString serial = QString());
    void signalsSetUpdateApp();
    void signalsSwitchLang(QString code);
    void signalsLogUploader();

    void OnDeviceNameChanged(QString name);
    void signalsSetBrightness(int value);
    void signalsSetSleepTimeDeck(int minutes);
    void signalsSetScreenPath(QString path);
    void signalsSetUpdateBin();
    void signalsSendUpdateBin(QString path, QString serial = QString());
    void sigUpdateFirmwareToast();
    void sigActionRingStatus(int status);
    void sigActionRingGuideShow();
    void sigKevraDongleUpdateClicked();
    void sigKevraMicUpdateClicked();
    void sigTurnletUpdateClicked();
    void sigKevraUpdateAvailabilityChanged();
    void requestDeleteDevice(QString serial, bool deleteProfiles);

    void sigAgentSyncEnableRequested(quint64 generation);
    void sigAgentSyncDisableRequested(quint64 generation);
    void sigAgentSyncDeclined();
    void sigAgentSyncPanelShown();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private slots:
    void on_pbt_open_log_clicked();
    void on_pbt_up_log_clicked();

private:
    QWidget* m_pluginPanel = nullptr;
    // Keeps the dialog within the screen's free area, its tabs scrolling where it is lower.
    void fitIntoTheScreen();
    // General and style tabs
    void initLanguageChoose();
    void initHideTrayMenuButton();
    void initInputAudio();
    void onRefreshDevices();
    void onSelectionChanged(int index);
    void OnFontChanged();
    void AcceptStyle();
    void OnResetFont();
    void openAgreement(const QString& path, const char* what);
    void openLocationFile(const QString& folder);

    // Device tab
    void initDeviceTab();
    void updateDevice();
    void configureTabVisibility(const QString& type);
    void configureControlsVisibility(const QString& type);
    void configureActionRingStatus();
    void showKnobTriggerSmallWindowModeUI();
    void onMotorLevelChanged(int id);
    void onSleepTimeChanged(int seconds);
    void onSleepTimeDeckChanged(int minutes);
    void onDenoiseLevelChanged(int id);
    void onLightModeChanged(int mode);
    void sendLightModeToDevice(const QString& serial, int mode);
    void onLightBrightnessChanged();
    void setLightModeRadio(int mode);
    void onDeviceNameEdited(const QString& text);
    void onDeviceNameEditFinished();
    void OnClickedScreen();
    void onDownloadFinished(const QString& path, bool ok);
    void onDeleteDevice();
    void checkReported(QButtonGroup* group, int id, const char* warning);

    // Agent sync
    void onAgentSyncToggled(bool checked);
    void startAgentSyncDisable();
    void startAgentSyncEnable(const char* logLine);
    void showAgentSyncCard(const QString& title, quint64 generation);
    void endAgentSyncCard(quint64 generation);
    void setAgentSyncBox(bool checked);

    Ui_SettingDialogClass ui;
    QString m_screenPath;
    QString m_version;
    QString m_downloadUrl;
    QString m_firmwareVersion;
    DownloadFileHttp* m_downloader = nullptr;
    QString m_language;
    QString m_serial;
    QButtonGroup* m_motorGroup = nullptr;
    QButtonGroup* m_sleepGroup = nullptr;
    QButtonGroup* m_actionRingGroup = nullptr;
    QButtonGroup* m_knobTriggerGroup = nullptr;
    QButtonGroup* m_lightModeGroup = nullptr;
    QButtonGroup* m_denoiseGroup = nullptr;
    QButtonGroup* m_deckSleepGroup = nullptr;
    QTimer* m_lightBrightnessTimer = nullptr;
    bool m_deleteAllowed = false;
    QPointer<StatusCardDialog> m_agentSyncCard;
    quint64 m_agentSyncGeneration = 0;
    bool m_agentSyncBusy = false;
    bool m_agentPanelVisible = false;
    bool m_agentSyncStateKnown = false;
    bool m_agentSyncEnabled = false;

    QString m_agreementOrigin = QStringLiteral("https://www.tavelo.com");
    // The last name shown for the bound device; a name cleared to blank is never stored.
    QString m_deviceName;
    // What the running firmware download must match, and the deck it was fetched for.
    qint64 m_expectedBinSize = -1;
    QString m_expectedBinMd5;
    QString m_downloadSerial;
    QString m_lastQueriedSn;
};
