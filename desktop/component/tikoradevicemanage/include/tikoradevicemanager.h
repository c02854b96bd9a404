#pragma once

#include "devicetikorainfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class BleDeviceManager;
class DeviceController;
class DeviceWatcherManager;
class QWidget;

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
    // The clock being connected or handed the Wi-Fi; empty when none.
    QString connectedDeviceMac() const { return m_connectedDeviceMac; }
    QList<QVariant> foundDevices() const { return m_deviceList; }

    // Twelve lower-case hex digits: ":" and "-" removed.
    static QString normalizedMac(const QString &mac);

signals:
    void deviceConnected(int deviceId, const QString &deviceName);
    void deviceTikoraConnected(const QString &mac, const QString &sn);
    void deviceTikoraUpdateState(const QString &mac, const QString &sn);
    void signalsShowBluetoothGuide();

public slots:
    void checkBluetoothAndShowWifiGuide();

private slots:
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

private:
    void setBleDeviceManager();
    void initDeviceWatcher();
    void addDeviceToList(const QString &addr, const QString &name);
    bool matchesPendingClock(const DeviceTikoraInfo &device) const;

    QWidget *m_parentWidget = nullptr;
    DeviceController *m_deviceController = nullptr;
    BleDeviceManager *m_bleDeviceManager = nullptr;
    QList<QVariant> m_deviceList;
    QString m_connectedDeviceMac;
    QString m_connectedDeviceName;
    DeviceWatcherManager *m_deviceWatcher = nullptr;
    bool m_isConnecting = false;
    QString m_reconfigTargetMac;
    bool m_isReconfigMode = false;
    bool m_isResetPending = false;
    QString m_pendingDeviceSn;
};
