#pragma once

#include "devicetikorainfo.h"

#include <QList>
#include <QMutex>
#include <QObject>

class DeviceWatcherWorker;
class QThread;

// The face of desk clock discovery for the rest of the application: runs the discovery worker
// in a thread of its own, mirrors its table for queries from any thread and re-emits its events
// in the GUI thread.
class DeviceWatcherManager : public QObject
{
    Q_OBJECT
public:
    explicit DeviceWatcherManager(QObject *parent = nullptr);
    ~DeviceWatcherManager() override;

    // Port 0 means 55555; an offline time-out below 1 s counts as 1 s.
    void startWatching(quint16 port, int timeoutSeconds);
    void stopWatching();
    bool isWatching() const { return watching; }

    QList<DeviceTikoraInfo> getAllDevices() const;
    QList<DeviceTikoraInfo> getOnlineDevices() const;
    QList<DeviceTikoraInfo> getOfflineDevices() const;
    // MACs match with ":" and "-" removed and lower-cased; serials match exactly.
    DeviceTikoraInfo getDeviceByMac(const QString &mac) const;
    bool isDeviceOnlineByMac(const QString &mac) const;
    DeviceTikoraInfo getDeviceBySn(const QString &sn) const;
    bool isDeviceOnlineBySn(const QString &sn) const;
    QString nameDeviceTikoraBySn(const QString &sn) const;

signals:
    void deviceFound(const DeviceTikoraInfo &device);
    void deviceOnline(const DeviceTikoraInfo &device);
    void deviceOffline(const DeviceTikoraInfo &device);
    void deviceUpdated(const DeviceTikoraInfo &device);
    void deviceListChanged();
    void errorOccurred(QString errorString);
    void watchingStatusChanged(bool isWatching);
    void startWatchingSignal(quint16 port, int timeoutSeconds);
    void stopWatchingSignal();
    void bluetoothStillOn(const DeviceTikoraInfo &device);

public slots:
    void onDeviceListUpdated(QList<DeviceTikoraInfo> devices);
    void onDeviceUpdated(const DeviceTikoraInfo &device);
    void onDeviceOffline(const DeviceTikoraInfo &device);
    void onDeviceOnline(const DeviceTikoraInfo &device);
    void onWatchingStarted(bool success);
    void onWatchingStopped();

private:
    int indexOfMacLocked(const QString &mac) const;
    int indexOfSnLocked(const QString &sn) const;

    DeviceWatcherWorker *worker = nullptr;
    QThread *thread = nullptr;
    mutable QMutex mutex;
    QList<DeviceTikoraInfo> devices;
    bool watching = false;
};
