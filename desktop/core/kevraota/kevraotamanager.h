#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

#include <devicemessagehandler.h>
#include <httpdoor.h>
#include <dialdeviceport.h>
#include <firmwareupdatedialog.h>

class DownloadFileHttp;
class OtaSettingsView;
class QTimer;

// Keeps the firmware of the wireless accessories up to date: asks the update service whether the
// wireless key's transmitter and receiver, or the small dial, have newer firmware; drives the
// settings dialog's update buttons; and runs each upgrade in a firmware dialog, from the checked
// download through the transfer to the reboot, watched by a stall timer. Firmware reaches the
// accessory only when its size and MD5 match what the service announced, and the downloaded file
// is removed once read. Each run latches its failure, so a late success or reboot report never
// turns a failed run into a success, and every report is ignored once the run shows its outcome.
// A run addresses the accessory it was started for, whatever the window selects meanwhile.
class KevraOtaManager : public QObject
{
    Q_OBJECT
public:
    struct FirmwareCheckResult
    {
        bool needUpdate = false;
        QString downloadUrl;
        QString version;
        QString versionInfo;
        qint64 size = -1;  // announced size in bytes, -1 when missing
        QString md5;
    };
    enum OTATarget : int { Dongle = 0, Mic = 1 };
    using CheckCallback = std::function<void(bool needUpdate, QJsonObject data)>;

    static constexpr int kStallTimeoutMs = 20000;
    static constexpr int kCheckTimeoutMs = 10000;
    // A check's answer is whole by then, however its bytes trickle in.
    static constexpr int kCheckDeadlineMs = 20000;
    static constexpr HttpDoor::Times kCheckTimes =
        HttpDoor::Times().withStall(kCheckTimeoutMs).withDeadline(kCheckDeadlineMs);
    // How long a run waits for the reboot report after a transfer succeeded.
    static constexpr int kRebootTimeoutMs = 60000;

    explicit KevraOtaManager(QObject *parent = nullptr);
    ~KevraOtaManager() override;

    // ---- Wiring by the window ----
    void setDialPort(DialDevicePort *port) { m_port = port; }
    void setMessageHandler(DeviceMessageHandler *handler) { m_messageHandler = handler; }
    void setSettingDialog(OtaSettingsView *view) { m_settingDialog = view; }
    void setLanguage(const QString &language) { m_language = language; }
    // The update service's API base ("https://host/api").
    void setServiceBase(const QUrl &base) { m_serviceBase = base; }
    QUrl serviceBase() const { return m_serviceBase; }
    // The "Type" of a device entry of the device configuration; the device manager's by default.
    void setDeviceTypeLookup(std::function<QString(const QString &)> lookup) { m_deviceType = std::move(lookup); }
    void setDownloadFolder(const QString &folder) { m_downloadFolder = folder; }
    void setStallTimeoutMs(int ms) { m_stallTimeoutMs = ms; }
    // The firmware checks' times (kCheckTimes unless set); applies to checks sent afterwards.
    void setCheckTimes(const HttpDoor::Times &times) { m_checkTimes = times; }
    void setRebootTimeoutMs(int ms) { m_rebootTimeoutMs = ms; }
    void setCurrentFlashId(const QString &flashId) { m_currentFlashId = flashId; }
    void setOtherDeviceVersion(const QString &version) { m_otherDeviceVersion = version; }

    // ---- State the window reads ----
    FirmwareUpdateDialog *dialog() const { return m_dialog; }
    bool isDialogAlive() const { return !m_dialog.isNull(); }
    bool isWaitingReboot() const { return m_waitingReboot; }
    // Key presses and setting queries wait while a dialog is open or a reboot is awaited.
    bool isBusy() const { return isDialogAlive() || m_waitingReboot; }
    bool isTurnletCheckPending() const { return m_turnletCheckPending; }
    bool isPendingDongle() const { return m_pendingDongle; }
    bool upgradeFailed() const { return m_upgradeFailed; }
    bool upgradeSucceeded() const { return m_upgradeSucceeded; }
    OTATarget currentTarget() const { return m_currentTarget; }
    int lastProgress() const { return m_lastProgress; }
    bool isStallTimerRunning() const;
    FirmwareCheckResult micResult() const { return m_micResult; }
    FirmwareCheckResult turnletResult() const { return m_turnletResult; }
    QString turnletResultFlashId() const { return m_turnletResultFlashId; }
    bool wasPrompted(const QString &flashId) const { return m_promptedFlashIds.contains(flashId); }
    QString downloadFolder() const;

    // ---- Firmware checks ----
    void checkFirmwareAvailability();
    void checkTurnletFirmwareAvailability();
    void requestKevraKeyOtaCheck(const QString &flashId, const QString &pid, CheckCallback callback);
    void requestTurnletOtaCheck(const QString &flashId, CheckCallback callback);
    // The check address with every value percent-encoded.
    QUrl checkUrl(const QString &path, const QString &serial, const QString &pid, const QString &version) const;
    QString webLanguage() const;

    // ---- Update buttons ----
    void onMicUpdateClicked();
    void onDongleUpdateClicked();
    void onTurnletUpdateClicked();

    // ---- Upgrade runs; each returns when its dialog has closed ----
    void performTurnletOta();
    void performOtherDeviceFirmwareUpdate(const QString &deviceName);
    void performKevraKeyOta(OTATarget target);
    void performKevraKeyChainOta();

    // ---- Supervision ----
    void startUpgradeTimeout(QPointer<FirmwareUpdateDialog> dialog);
    void restartUpgradeTimeout(int progress);
    void stopUpgradeTimeout();
    void recoverDeviceAfterError();
    void onDeviceDisconnectedFrom(const QString &flashId);
    void onDeviceDisconnected();

    // The small dial's tips text, without the battery line for a wired dial and without the USB
    // line for a wireless one.
    static QString turnletTips(bool wired);

signals:
    void turnletOtaSettled();
    void turnletUpdateAvailabilityChanged(const QString &flashId, bool known, bool needUpdate);
    void kevraUpdateAvailabilityChanged(const QString &flashId, bool micKnown, bool micNeed, bool dongleKnown,
                                        bool dongleNeed);
    void turnletOtaActiveChanged(bool active);
    void otaFinished(const QString &flashId);

private:
    struct CheckState;
    struct Run;

    std::optional<DialDeviceInfo> deviceInfo(const QString &flashId) const;
    std::optional<QString> deviceIdOf(const QString &flashId) const;
    void sendCheck(const QUrl &url, const char *prefix, CheckCallback callback);
    void completeKevraCheck(const std::shared_ptr<CheckState> &state);
    static FirmwareCheckResult resultOf(bool needUpdate, const QJsonObject &data);

    // Run plumbing.
    std::shared_ptr<Run> beginRun(FirmwareUpdateDialog *dialog, const QString &flashId, bool turnlet);
    void dropUpgradeConnections();
    template <typename Signal, typename Slot>
    void connectUpgrade(Signal signal, Slot slot);
    void failRun(const std::shared_ptr<Run> &run, const QString &text);
    void succeedRun(const std::shared_ptr<Run> &run);
    bool runEnded(const std::shared_ptr<Run> &run, const char *what) const;
    void awaitReboot(const std::shared_ptr<Run> &run);
    void runLocalLoop(FirmwareUpdateDialog *dialog);
    DownloadFileHttp *startFirmwareDownload(const std::shared_ptr<Run> &run, const FirmwareCheckResult &offer,
                                            std::function<void(int)> progress,
                                            std::function<void(const QString &path)> done,
                                            const QString &failureText);
    // Reads the verified file whole and removes it; empty when it cannot be read.
    static QByteArray takeFirmware(const QString &path);
    void onStallTimeout();

    QString m_currentFlashId;
    QString m_upgradingFlashId;
    FirmwareCheckResult m_micResult;
    FirmwareCheckResult m_dongleResult;
    FirmwareCheckResult m_turnletResult;
    QString m_language;
    QPointer<DeviceMessageHandler> m_messageHandler;
    OtaSettingsView *m_settingDialog = nullptr;
    QPointer<FirmwareUpdateDialog> m_dialog;
    QPointer<DownloadFileHttp> m_download;
    bool m_pendingDongle = false;
    bool m_waitingReboot = false;
    bool m_upgradeSucceeded = false;
    bool m_turnletUpgrading = false;
    bool m_upgradeFailed = false;
    OTATarget m_currentTarget = Mic;
    QString m_otherDeviceVersion;
    int m_lastProgress = -1;
    QTimer *m_stallTimer = nullptr;
    QTimer *m_rebootTimer = nullptr;
    QSet<QString> m_promptedFlashIds;
    QString m_turnletResultFlashId;
    int m_turnletCheckSeq = 0;
    bool m_turnletCheckPending = false;

    QPointer<DialDevicePort> m_port;
    QUrl m_serviceBase;
    std::function<QString(const QString &)> m_deviceType;
    QString m_downloadFolder;
    int m_stallTimeoutMs = kStallTimeoutMs;
    HttpDoor::Times m_checkTimes = kCheckTimes;
    int m_rebootTimeoutMs = kRebootTimeoutMs;
    // The connections this manager made to the message handler; only these are ever removed.
    QList<QMetaObject::Connection> m_upgradeConnections;
    std::shared_ptr<Run> m_run;
};
