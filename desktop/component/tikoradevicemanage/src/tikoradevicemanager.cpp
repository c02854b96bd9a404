#include "tikoradevicemanager.h"

#include "bledevicemanager.h"
#include "devicewatchermanager.h"
#include "protocolclient.h"

#include <devicecontroller.h>
#include <devicemanager.h>
#include <wifichecker.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QHash>
#include <QVariantMap>
#include <QWidget>

namespace {

QString tikoraTr(const char *text)
{
    return QCoreApplication::translate("TikoraStrTranslations", text);
}

}  // namespace

TikoraDeviceManager::TikoraDeviceManager(QWidget *parentWidget, QObject *parent)
    : QObject(parent), m_parentWidget(parentWidget)
{
    qRegisterMetaType<DeviceTikoraInfo>("DeviceTikoraInfo");
    qRegisterMetaType<QList<DeviceTikoraInfo>>("QList<DeviceTikoraInfo>");
    m_bleDeviceManager = new BleDeviceManager(this);
    qDebug() << "TikoraDeviceManager created with parent widget:" << parentWidget;
    setBleDeviceManager();
    initDeviceWatcher();
}

TikoraDeviceManager::~TikoraDeviceManager()
{
    if (m_deviceWatcher)
        m_deviceWatcher->stopWatching();
}

QString TikoraDeviceManager::normalizedMac(const QString &mac)
{
    QString out = mac;
    out.remove(QLatin1Char(':')).remove(QLatin1Char('-'));
    return out.toLower();
}

void TikoraDeviceManager::setBleDeviceManager()
{
    if (!m_bleDeviceManager->initialize()) {
        qDebug() << "BLE 管理器初始化失败！";
        return;
    }
    connect(m_bleDeviceManager, &BleDeviceManager::deviceDiscovered, this, &TikoraDeviceManager::onBleDeviceDiscovered);
    connect(m_bleDeviceManager, &BleDeviceManager::deviceScanFinished, this,
            &TikoraDeviceManager::onBleDeviceScanFinished);
    connect(m_bleDeviceManager, &BleDeviceManager::deviceConnected, this, &TikoraDeviceManager::onBleDeviceConnected);
    connect(m_bleDeviceManager, &BleDeviceManager::deviceDisconnected, this,
            &TikoraDeviceManager::onBleDeviceDisconnected);
    connect(m_bleDeviceManager, &BleDeviceManager::messageReceived, this,
            &TikoraDeviceManager::onBleDeviceMessageReceived);
}

void TikoraDeviceManager::initDeviceWatcher()
{
    qDebug() << "[WM415/mDNS] initDeviceWatcher";
    m_deviceWatcher = new DeviceWatcherManager(this);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceFound, this, &TikoraDeviceManager::onDeviceFound);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceOnline, this, &TikoraDeviceManager::onDeviceOnline);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceOffline, this, &TikoraDeviceManager::onDeviceOffline);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceUpdated, this, &TikoraDeviceManager::onDeviceUpdated);
    connect(m_deviceWatcher, &DeviceWatcherManager::deviceListChanged, this, &TikoraDeviceManager::updateDeviceListUI);
    connect(m_deviceWatcher, &DeviceWatcherManager::errorOccurred, this, &TikoraDeviceManager::onDeviceWatcherError);
    connect(m_deviceWatcher, &DeviceWatcherManager::watchingStatusChanged, this,
            &TikoraDeviceManager::onWatchingStatusChanged);
    connect(m_deviceWatcher, &DeviceWatcherManager::bluetoothStillOn, this, &TikoraDeviceManager::onBluetoothStillOn);
    qDebug() << "[WM415/mDNS] start watcher request";
    m_deviceWatcher->startWatching(0, 5);
}

// ---- Bluetooth LE search

void TikoraDeviceManager::checkBluetoothAndShowWifiGuide()
{
    if (!m_deviceController) {
        qDebug() << "DeviceController not set, cannot check bluetooth status";
        return;
    }
    const int status = m_deviceController->checkBluetoothStatus();
    qDebug() << "Bluetooth status check result:" << status;
    if (status == 1 || status == 2)
        return;
    WifiChecker *wifi = m_deviceController->m_wifiChecker;
    if (wifi) {
        wifi->refreshStatus();
        if (!wifi->hasWifi() || !wifi->isWifiEnabled())
            return;
    } else {
        qDebug() << "DeviceController or WifiChecker not initialized";
    }
    m_deviceList.clear();
    m_bleDeviceManager->startScan();
    qDebug() << "开始扫描蓝牙设备...";
}

void TikoraDeviceManager::onBleDeviceDiscovered(int protocolType, const QString &addr, const QString &name)
{
    Q_UNUSED(protocolType)
    if (m_isReconfigMode && !m_reconfigTargetMac.isEmpty()) {
        // The re-configuration search acts on its one clock and ignores every other.
        if (normalizedMac(addr) != normalizedMac(m_reconfigTargetMac))
            return;
        qDebug() << "发现目标设备，停止扫描并开始连接";
        m_bleDeviceManager->stopScan();
        m_bleDeviceManager->connectToDevice(addr);
        m_isReconfigMode = false;
        m_reconfigTargetMac.clear();
        return;
    }
    const QString shown = name.isEmpty() ? tikoraTr("未知设备") : name;
    qDebug() << "发现设备 2 - SN:" << addr << "名称:" << shown;
    addDeviceToList(addr, shown);
}

void TikoraDeviceManager::addDeviceToList(const QString &addr, const QString &name)
{
    for (const QVariant &entry : std::as_const(m_deviceList)) {
        if (entry.toMap().value(QStringLiteral("sn")).toString() == addr)
            return;
    }
    m_deviceList.append(QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("sn"), addr}});
    qDebug() << "添加设备 1 - SN:" << addr << "名称:" << name;
}

void TikoraDeviceManager::onBleDeviceScanFinished(int count)
{
    qDebug() << "蓝牙扫描完成，共发现" << count << "个设备";
    if (m_isReconfigMode)
        qDebug() << "重新配网模式，扫描完成但自动连接流程中，不显示设备列表";
}

void TikoraDeviceManager::onBleDeviceConnected(const QString &addr)
{
    qDebug() << "设备已连接:" << addr;
    m_connectedDeviceMac = addr;
    const auto devices = m_bleDeviceManager->getDevices();
    const auto it = devices.constFind(addr);
    m_connectedDeviceName = it != devices.cend() ? it->name : tikoraTr("未知设备");
    m_bleDeviceManager->stopScan();
    qDebug() << "设备已连接，停止蓝牙扫描";
    m_isConnecting = false;
}

void TikoraDeviceManager::onBleDeviceDisconnected(const QString &addr)
{
    qDebug() << "设备已断开:" << addr << " mac:" << m_connectedDeviceMac;
}

void TikoraDeviceManager::onBleDeviceMessageReceived(const QString &addr, const QByteArray &data)
{
    Q_UNUSED(data)
    qDebug() << "设备 onBleDeviceMessageReceived:" << addr;
}

// ---- The clocks on the LAN

bool TikoraDeviceManager::matchesPendingClock(const DeviceTikoraInfo &device) const
{
    return !m_connectedDeviceMac.isEmpty() && normalizedMac(m_connectedDeviceMac) == device.mac;
}

void TikoraDeviceManager::onDeviceFound(const DeviceTikoraInfo &device)
{
    qDebug() << "发现新设备:" << device.mac;
}

void TikoraDeviceManager::onDeviceOnline(const DeviceTikoraInfo &device)
{
    qDebug() << "设备在线:" << device.mac << " mac:" << m_connectedDeviceMac;
    if (matchesPendingClock(device)) {
        qDebug() << "目标设备已上线，关闭连接提示框";
        const QString connected = m_connectedDeviceMac;
        qDebug() << "设备已上线，断开蓝牙连接:" << connected;
        m_bleDeviceManager->disconnectDevice(connected);
        emit deviceTikoraConnected(device.mac, device.sn);
        qDebug() << "m_connectedDeviceMac 1115:" << device.mac << " mac:" << m_connectedDeviceMac;
        m_connectedDeviceMac.clear();
    }
    emit deviceTikoraUpdateState(device.mac, device.sn);
}

void TikoraDeviceManager::onDeviceOffline(const DeviceTikoraInfo &device)
{
    qDebug() << "设备离线:" << device.mac << " mac:" << m_connectedDeviceMac;
    // A clock being handed the Wi-Fi drops off the LAN while it joins the new network: the
    // hand-off stays pending until it comes back or the user leaves.
    if (matchesPendingClock(device))
        qDebug() << "当前连接的设备离线，等待其重新上线";
    emit deviceTikoraUpdateState(device.mac, device.sn);
}

void TikoraDeviceManager::onDeviceUpdated(const DeviceTikoraInfo &device)
{
    qDebug() << "设备更新:" << device.mac;
    emit deviceTikoraUpdateState(device.mac, device.sn);
}

void TikoraDeviceManager::updateDeviceListUI()
{
    qDebug() << "updateDeviceListUI mac:" << m_connectedDeviceMac;
}

void TikoraDeviceManager::onDeviceWatcherError(QString errorString)
{
    qDebug() << "设备监听错误:" << errorString;
}

void TikoraDeviceManager::onWatchingStatusChanged(bool isWatching)
{
    qDebug() << "监听状态:" << (isWatching ? "启动" : "停止");
}

void TikoraDeviceManager::onBluetoothStillOn(const DeviceTikoraInfo &announced)
{
    // The broadcast's record says nothing of the clock's reachability: read the merged one.
    const DeviceTikoraInfo device = getDeviceInfoByMac(announced.mac);
    if (device.mac.isEmpty() || !isDevicePaired(device))
        return;
    static QHash<QString, qint64> lastSendTime;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto it = lastSendTime.constFind(device.mac);
    if (it != lastSendTime.cend() && now - it.value() < 5000)
        return;
    lastSendTime.insert(device.mac, now);
    qDebug() << "onBluetoothStillOn mac:" << device.mac << " name:" << device.name
             << " bluetoothEnabled:" << (device.bluetoothEnabled ? "true" : "false");
    sendDisableBluetoothToDevice(device);
}

bool TikoraDeviceManager::isDevicePaired(const DeviceTikoraInfo &device)
{
    const QString mac = normalizedMac(device.mac);
    const QList<DeviceInfo> entries = DeviceManager::instance().deviceInfosList();
    for (const DeviceInfo &entry : entries) {
        if (entry.uuid == device.sn) {
            if (entry.macAddress.isEmpty() && !device.mac.isEmpty())
                DeviceManager::instance().setCurrentDeviceMacAddress(device.sn, device.mac);
            return true;
        }
        if (!entry.macAddress.isEmpty() && normalizedMac(entry.macAddress) == mac)
            return true;
    }
    return false;
}

void TikoraDeviceManager::sendDisableBluetoothToDevice(const DeviceTikoraInfo &device)
{
    if (!device.isValid()) {
        qDebug() << "设备信息无效，无法发送关闭蓝牙请求";
        return;
    }
    auto *client = new ProtocolClient(this);
    client->setDeviceIp(device.ip.toString(), device.port);
    connect(client, &ProtocolClient::requestFinished, this, [client](const QByteArray &data, int statusCode) {
        qDebug() << "关闭蓝牙请求完成，状态码:" << statusCode << "响应:" << data;
        client->deleteLater();
    });
    connect(client, &ProtocolClient::networkError, this, [client](const QString &errorMsg) {
        qDebug() << "关闭蓝牙请求失败:" << errorMsg;
        client->deleteLater();
    });
    client->setBluetooth(false);
}

// ---- Lookups

bool TikoraDeviceManager::isDeviceOnlineBySn(const QString &sn) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return false;
    }
    return m_deviceWatcher->isDeviceOnlineBySn(sn);
}

QString TikoraDeviceManager::nameDeviceTikoraBySn(const QString &sn) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return QString();
    }
    return m_deviceWatcher->nameDeviceTikoraBySn(sn);
}

DeviceTikoraInfo TikoraDeviceManager::getDeviceInfoBySn(const QString &sn) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return DeviceTikoraInfo();
    }
    return m_deviceWatcher->getDeviceBySn(sn);
}

DeviceTikoraInfo TikoraDeviceManager::getDeviceInfoByMac(const QString &mac) const
{
    if (!m_deviceWatcher) {
        qDebug() << "[TikoraDeviceManager] DeviceWatcher not initialized";
        return DeviceTikoraInfo();
    }
    return m_deviceWatcher->getDeviceByMac(mac);
}
