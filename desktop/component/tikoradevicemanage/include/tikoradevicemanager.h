#pragma once

#include "devicetikorainfo.h"

#include <macwifiscanner.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class BleDeviceManager;
class DeviceConnectingDlg;
class DeviceController;
class DeviceListDialog;
class DeviceOfflineDlg;
class DeviceWatcherManager;
class Device_ConnectingGuidDlg;
class QWidget;
class TikoraLoadingDialog;
class WifiConfigDlg;


// The controller of desk-clock onboarding: owns the Bluetooth LE manager and the LAN watcher,
// reports the watched clocks' state changes to the main window, answers its lookups by serial and
// asks registered clocks that still announce Bluetooth on to switch it off. Everything runs on the
// GUI thread.
class TikoraDeviceManager : public QObject
{
    Q_OBJECT
public:
    TikoraDeviceManager(QWidget *parentWidget, QObject *parent);
    ~TikoraDeviceManager() override;

    void setDeviceController(DeviceController *controller) { m_deviceController = controller; }
    DeviceController *deviceController() const { return m_deviceController; }

    bool isDeviceOnlineBySn(const QString &sn) const;
    QString nameDeviceTikoraBySn(const QString &sn) const;
    DeviceTikoraInfo getDeviceInfoBySn(const QString &sn) const;
    DeviceTikoraInfo getDeviceInfoByMac(const QString &mac) const;
    // In the device registry by serial or by MAC; stores the clock's MAC in an entry that has none.
    bool isDevicePaired(const DeviceTikoraInfo &device);
    void sendDisableBluetoothToDevice(const DeviceTikoraInfo &device);

    BleDeviceManager *bleDeviceManager() const { return m_bleDeviceManager; }
    DeviceWatcherManager *deviceWatcher() const { return m_deviceWatcher; }
    // Enters re-configuration mode: a Bluetooth search for that one clock, 35 s at most.
    void startReconfigWifi(const QString &mac);
    void onReconfigFailed();

    // The clock being connected or handed the Wi-Fi; empty when none.
    QString connectedDeviceMac() const { return m_connectedDeviceMac; }
    QList<QVariant> foundDevices() const { return m_deviceList; }
    bool isResetPending() const { return m_isResetPending; }
    QString pendingDeviceSn() const { return m_pendingDeviceSn; }
    // The dialogs open now (null when none).
    DeviceListDialog *deviceListDialog() const;
    DeviceConnectingDlg *connectingDialog() const;
    WifiConfigDlg *wifiConfigDialog() const;
    TikoraLoadingDialog *loadingDialog() const;
    DeviceOfflineDlg *offlineDialog() const;
    Device_ConnectingGuidDlg *scanGuideDialog() const;
    // Re-configuration gives up after this long without its clock (35 s).
    void setReconfigTimeout(int ms) { m_reconfigTimeoutMs = ms; }
    // A Bluetooth connect that neither connects nor fails within this long is given up (30 s).
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }

    // Milliseconds since the epoch, for the Bluetooth-off rate limit.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // Twelve lower-case hex digits: ":" and "-" removed.
    static QString normalizedMac(const QString &mac);

signals:
    void deviceConnected(int deviceId, const QString &deviceName);
    void deviceTikoraConnected(const QString &mac, const QString &sn);
    void deviceTikoraUpdateState(const QString &mac, const QString &sn);
    void signalsShowBluetoothGuide();
    // A failure the user must hear of, in the words to show (a connect that never ended, a
    // re-configuration that found no clock).
    void sigFailureNotice(const QString &text);

public slots:
    void showDeviceOfflineDlg(const QString &mac);
    void showDeviceOfflineDetail(const QString &mac);
    void openFaqLink();
    void handleWifiConfigRequest(const WifiScanResult &result);
    void showDeviceNetworkGuideDlg();
    void showDeviceNetworkGuideDlgForReset(const QString &deviceSn);
    void checkBluetoothAndShowWifiGuide();

private slots:
    void onWifiGuideConfirmed();
    void onBleDeviceDiscovered(int protocolType, const QString &addr, const QString &name);
    void onBleDeviceScanFinished(int count);
    void onBleDeviceConnected(const QString &addr);
    void onBleDeviceDisconnected(const QString &addr);
    void onBleDeviceMessageReceived(const QString &addr, const QByteArray &data);
    void onDeviceFound(const DeviceTikoraInfo &device);
    void onDeviceOnline(const DeviceTikoraInfo &device);
    void onDeviceOffline(const DeviceTikoraInfo &device);
    void onDeviceUpdated(const DeviceTikoraInfo &device);
    void updateDeviceListUI();
    void onDeviceWatcherError(QString errorString);
    void onWatchingStatusChanged(bool isWatching);
    void onBluetoothStillOn(const DeviceTikoraInfo &device);
    void onScanGuideCancelled();

private:
    void setBleDeviceManager();
    void initDeviceWatcher();
    void showWifiGuide();
    void showWifiEnabledGuide();
    void showDeviceFindUI();
    void showDeviceListAfterScan();
    void setupDeviceListDialogConnections();
    void addDeviceToList(const QString &addr, const QString &name);
    void cleanupDeviceListDialog();
    void onDeviceConnectRequested(const QString &sn, const QString &name);
    void onConnectTimedOut(int attempt);
    void disconnectConnectedBleDevices();
    // Closes and deletes a loading dialog still held, then shows a new one.
    void showLoadingDialog(const QString &text, int delayMs);
    void runNetworkGuide();
    void onWifiFormFinished();
    void onSendWifiPwd(const QString &ssid, const QString &password);
    // Shows the form again with the reason the send failed; the password box is marked only
    // when the entries are what is wrong.
    enum class Blame { Entries, NotEntries };
    void showSendFailure(const QString &reason, Blame blame);
    // The clock did not take what the LAN reset sent it.
    void failLanSend(const QString &reason);
    void onConnectingFinished(int result);
    void clearResetPending();
    bool matchesPendingClock(const DeviceTikoraInfo &device) const;
    // The hand-off succeeded: progress accepted, Bluetooth dropped, the clock announced.
    void completeHandOff(const QString &mac, const QString &sn);

    QWidget *m_parentWidget = nullptr;
    DeviceController *m_deviceController = nullptr;
    BleDeviceManager *m_bleDeviceManager = nullptr;
    QPointer<DeviceListDialog> m_deviceListDialog;
    QList<QVariant> m_deviceList;
    bool m_deviceListVisible = false;
    QString m_connectedDeviceMac;
    QString m_connectedDeviceName;
    QPointer<DeviceConnectingDlg> m_connectingDialog;
    DeviceWatcherManager *m_deviceWatcher = nullptr;
    QPointer<Device_ConnectingGuidDlg> m_scanGuideDialog;
    QPointer<DeviceOfflineDlg> m_offlineDialog;
    QPointer<TikoraLoadingDialog> m_loadingDialog;
    QPointer<WifiConfigDlg> m_wifiConfigDialog;
    bool m_isConnecting = false;
    QString m_reconfigTargetMac;
    bool m_isReconfigMode = false;
    bool m_isResetPending = false;
    QString m_pendingDeviceSn;
    bool m_wifiBackClicked = false;
    // The hand-off in flight: the record of its clock when the credentials went out, and
    // whether a LAN reset still waits for the clock's answer.
    DeviceTikoraInfo m_handOffRecord;
    bool m_awaitingLanAnswer = false;
    // How the last send went out, the try it was, and why it failed (empty while nothing failed).
    bool m_sentOverLan = false;
    int m_sendAttempt = 0;
    QString m_sendFailure;
    int m_reconfigTimeoutMs = 35000;
    int m_connectTimeoutMs = 30000;
    // Bumped at each connect request and when a connect ends: a time-out of an earlier one is void.
    int m_connectAttempt = 0;
    bool m_connectPending = false;  // a connect asked of the plug-in has not ended yet
    Clock m_clock;
};
