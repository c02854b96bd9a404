#include "devicewatchermanager.h"

#include "devicewatcherworker.h"

#include <QLoggingCategory>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>

Q_LOGGING_CATEGORY(lcDeskClockWatch, "tavelo.deskclock.watcher")

namespace {

QString macForMatch(QString mac)
{
    mac.remove(QLatin1Char(':'));
    mac.remove(QLatin1Char('-'));
    return mac.toLower();
}

}  // namespace

DeviceWatcherManager::DeviceWatcherManager(QObject *parent)
    : QObject(parent), worker(new DeviceWatcherWorker), thread(new QThread(this))
{
    thread->setObjectName(QStringLiteral("DeskClockDiscovery"));
    worker->moveToThread(thread);
    connect(thread, &QThread::started, worker, &DeviceWatcherWorker::initialize);
    // The worker's sockets, timers and network client go in the thread they live in, as it ends.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(this, &DeviceWatcherManager::startWatchingSignal, worker, &DeviceWatcherWorker::startWatching);
    connect(this, &DeviceWatcherManager::stopWatchingSignal, worker, &DeviceWatcherWorker::stopWatching);
    connect(worker, &DeviceWatcherWorker::deviceFound, this, &DeviceWatcherManager::deviceFound);
    connect(worker, &DeviceWatcherWorker::deviceOnline, this, &DeviceWatcherManager::onDeviceOnline);
    connect(worker, &DeviceWatcherWorker::deviceOffline, this, &DeviceWatcherManager::onDeviceOffline);
    connect(worker, &DeviceWatcherWorker::deviceUpdated, this, &DeviceWatcherManager::onDeviceUpdated);
    connect(worker, &DeviceWatcherWorker::errorOccurred, this, &DeviceWatcherManager::errorOccurred);
    connect(worker, &DeviceWatcherWorker::watchingStarted, this, &DeviceWatcherManager::onWatchingStarted);
    connect(worker, &DeviceWatcherWorker::watchingStopped, this, &DeviceWatcherManager::onWatchingStopped);
    connect(worker, &DeviceWatcherWorker::deviceListUpdated, this, &DeviceWatcherManager::onDeviceListUpdated);
    connect(worker, &DeviceWatcherWorker::bluetoothStillOn, this, &DeviceWatcherManager::bluetoothStillOn);
    thread->start(QThread::InheritPriority);
}

DeviceWatcherManager::~DeviceWatcherManager()
{
    QPointer<DeviceWatcherWorker> alive(worker);
    if (worker && thread->isRunning())
        QMetaObject::invokeMethod(worker, "stopWatching", Qt::BlockingQueuedConnection);
    thread->quit();
    if (thread->wait(3000)) {
        // A thread that never ran had no chance to delete the worker.
        delete alive.data();
    } else {
        // The worker must not be deleted while its thread may still touch it: it goes with the
        // thread's end, and the thread object is left to finish on its own.
        qCWarning(lcDeskClockWatch) << "[DeviceWatcherManager] discovery thread did not end in 3 s";
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->setParent(nullptr);
    }
    worker = nullptr;
}

void DeviceWatcherManager::startWatching(quint16 port, int timeoutSeconds)
{
    emit startWatchingSignal(port, timeoutSeconds);
}

void DeviceWatcherManager::stopWatching()
{
    emit stopWatchingSignal();
}

int DeviceWatcherManager::indexOfMacLocked(const QString &mac) const
{
    const QString wanted = macForMatch(mac);
    for (int i = 0; i < devices.size(); ++i) {
        if (macForMatch(devices.at(i).mac) == wanted)
            return i;
    }
    return -1;
}

int DeviceWatcherManager::indexOfSnLocked(const QString &sn) const
{
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i).sn == sn)
            return i;
    }
    return -1;
}

QList<DeviceTikoraInfo> DeviceWatcherManager::getAllDevices() const
{
    QMutexLocker locker(&mutex);
    return devices;
}

QList<DeviceTikoraInfo> DeviceWatcherManager::getOnlineDevices() const
{
    QMutexLocker locker(&mutex);
    QList<DeviceTikoraInfo> out;
    for (const DeviceTikoraInfo &device : devices) {
        if (device.online)
            out << device;
    }
    return out;
}

QList<DeviceTikoraInfo> DeviceWatcherManager::getOfflineDevices() const
{
    QMutexLocker locker(&mutex);
    QList<DeviceTikoraInfo> out;
    for (const DeviceTikoraInfo &device : devices) {
        if (!device.online)
            out << device;
    }
    return out;
}

DeviceTikoraInfo DeviceWatcherManager::getDeviceByMac(const QString &mac) const
{
    QMutexLocker locker(&mutex);
    const int index = indexOfMacLocked(mac);
    return index >= 0 ? devices.at(index) : DeviceTikoraInfo();
}

bool DeviceWatcherManager::isDeviceOnlineByMac(const QString &mac) const
{
    QMutexLocker locker(&mutex);
    const int index = indexOfMacLocked(mac);
    return index >= 0 && devices.at(index).online;
}

DeviceTikoraInfo DeviceWatcherManager::getDeviceBySn(const QString &sn) const
{
    QMutexLocker locker(&mutex);
    const int index = indexOfSnLocked(sn);
    return index >= 0 ? devices.at(index) : DeviceTikoraInfo();
}

bool DeviceWatcherManager::isDeviceOnlineBySn(const QString &sn) const
{
    QMutexLocker locker(&mutex);
    const int index = indexOfSnLocked(sn);
    return index >= 0 && devices.at(index).online;
}

QString DeviceWatcherManager::nameDeviceTikoraBySn(const QString &sn) const
{
    QMutexLocker locker(&mutex);
    const int index = indexOfSnLocked(sn);
    return index >= 0 ? devices.at(index).name : QString();
}

// The worker's whole list follows every report of changed clocks, so the list's change is told
// once per report, by onDeviceListUpdated, not once per clock as well.
void DeviceWatcherManager::onDeviceOnline(const DeviceTikoraInfo &device)
{
    qCDebug(lcDeskClockWatch) << "[DeviceWatcherManager] Device online:" << device.mac;
    {
        QMutexLocker locker(&mutex);
        auto it = std::find_if(devices.begin(), devices.end(), [&](const DeviceTikoraInfo &d) { return d.mac == device.mac; });
        if (it != devices.end())
            *it = device;
        else
            devices.append(device);
    }
    emit deviceOnline(device);
}

void DeviceWatcherManager::onDeviceOffline(const DeviceTikoraInfo &device)
{
    qCDebug(lcDeskClockWatch) << "[DeviceWatcherManager] Device offline:" << device.mac;
    {
        QMutexLocker locker(&mutex);
        auto it = std::find_if(devices.begin(), devices.end(), [&](const DeviceTikoraInfo &d) { return d.mac == device.mac; });
        if (it != devices.end()) {
            it->online = false;
            it->lastSeen = device.lastSeen;
        }
    }
    emit deviceOffline(device);
}

void DeviceWatcherManager::onDeviceUpdated(const DeviceTikoraInfo &device)
{
    qCDebug(lcDeskClockWatch) << "[DeviceWatcherManager] Device updated:" << device.mac;
    {
        QMutexLocker locker(&mutex);
        auto it = std::find_if(devices.begin(), devices.end(), [&](const DeviceTikoraInfo &d) { return d.mac == device.mac; });
        if (it != devices.end())
            *it = device;
    }
    emit deviceUpdated(device);
}

void DeviceWatcherManager::onDeviceListUpdated(QList<DeviceTikoraInfo> list)
{
    {
        QMutexLocker locker(&mutex);
        devices = list;
    }
    // The change itself was logged when it arrived (online, offline, updated); the list is
    // summed up in one line, not one line per clock on every change.
    qCDebug(lcDeskClockWatch) << "[设备列表更新] 共" << list.size() << "个设备";
    emit deviceListChanged();
}

void DeviceWatcherManager::onWatchingStarted(bool success)
{
    watching = success;
    qCDebug(lcDeskClockWatch) << "[WM415/mDNS] watcher started signal" << success;
    emit watchingStatusChanged(success);
    qCDebug(lcDeskClockWatch) << (success ? "设备监听已启动" : "设备监听启动失败");
}

void DeviceWatcherManager::onWatchingStopped()
{
    watching = false;
    qCDebug(lcDeskClockWatch) << "[WM415/mDNS] watcher stopped signal";
    {
        QMutexLocker locker(&mutex);
        devices.clear();
    }
    emit watchingStatusChanged(false);
    emit deviceListChanged();
    qCDebug(lcDeskClockWatch) << "设备监听已停止";
}
