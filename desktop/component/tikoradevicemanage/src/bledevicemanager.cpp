#include "bledevicemanager.h"

#include <tavelozqbleinterface.h>

#include <QCoreApplication>
#include <QDebug>

BleDeviceManager::BleDeviceManager(QObject *parent) : QObject(parent), m_pluginFolders(defaultPluginFolders())
{
    m_errorMessages = {
        {QBluetoothDeviceDiscoveryAgent::NoError, QStringLiteral("无错误")},
        {QBluetoothDeviceDiscoveryAgent::InputOutputError, QStringLiteral("输入/输出错误")},
        {QBluetoothDeviceDiscoveryAgent::PoweredOffError, QStringLiteral("蓝牙已关闭")},
        {QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError, QStringLiteral("无效的蓝牙适配器")},
        {QBluetoothDeviceDiscoveryAgent::UnsupportedPlatformError, QStringLiteral("不支持的平台")},
        {QBluetoothDeviceDiscoveryAgent::UnsupportedDiscoveryMethod, QStringLiteral("不支持的发现方法")},
    };
}

BleDeviceManager::~BleDeviceManager()
{
    if (m_isScanning)
        stopScan();
    if (m_bleInterface) {
        for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
            if (it->connected)
                disconnectDevice(it.key());
        }
        disconnect(m_bleInterface, nullptr, this, nullptr);
    }
    m_devices.clear();
    // Unloading deletes the plug-in's root object, which stops the plug-in's thread.
    if (m_pluginLoader.isLoaded())
        m_pluginLoader.unload();
}

QString BleDeviceManager::pluginFileName()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("libTaveloZQBle.dylib");
#elif defined(Q_OS_WIN)
    return QStringLiteral("TaveloZQBle.dll");
#else
    return QStringLiteral("libTaveloZQBle.so");
#endif
}

QStringList BleDeviceManager::defaultPluginFolders()
{
    const QString appDir = QCoreApplication::applicationDirPath();
    return {appDir + QStringLiteral("/../Frameworks"), appDir};
}

bool BleDeviceManager::initialize()
{
    if (m_bleInterface)
        return true;
    bool loaded = false;
    for (const QString &folder : std::as_const(m_pluginFolders)) {
        const QString path = folder + QLatin1Char('/') + pluginFileName();
        m_pluginLoader.setFileName(path);
        if (m_pluginLoader.load()) {
            qDebug().noquote() << QStringLiteral("插件加载成功: %1").arg(path);
            loaded = true;
            break;
        }
    }
    if (!loaded) {
        qDebug().noquote() << QStringLiteral("加载插件失败: %1\n搜索路径: %2")
                                  .arg(m_pluginLoader.errorString(), m_pluginFolders.join(QStringLiteral(", ")));
        return false;
    }
    QObject *root = m_pluginLoader.instance();
    if (!root) {
        qDebug() << "插件实例为空！";
        return false;
    }
    m_bleInterface = qobject_cast<TaveloZQBleInterface *>(root);
    if (!m_bleInterface) {
        qDebug() << "插件接口转换失败";
        return false;
    }
    connect(m_bleInterface, &TaveloZQBleInterface::sigDeviceDiscovered, this,
            &BleDeviceManager::onPluginDeviceDiscovered);
    connect(m_bleInterface, &TaveloZQBleInterface::sigDeviceDiscoveredErrorOccurred, this,
            &BleDeviceManager::onPluginErrorOccurred);
    connect(m_bleInterface, &TaveloZQBleInterface::sigDeviceDiscoveredFinished, this,
            &BleDeviceManager::onPluginScanFinished);
    connect(m_bleInterface, &TaveloZQBleInterface::sigDeviceConnected, this,
            &BleDeviceManager::onPluginDeviceConnected);
    connect(m_bleInterface, &TaveloZQBleInterface::sigDeviceDisconnected, this,
            &BleDeviceManager::onPluginDeviceDisconnected);
    connect(m_bleInterface, &TaveloZQBleInterface::sigMessageReceived, this,
            &BleDeviceManager::onPluginMessageReceived);
    m_bleInterface->bleInit();
    qDebug() << "BLE 管理器初始化完成";
    return true;
}

void BleDeviceManager::startScan()
{
    if (!m_bleInterface) {
        qDebug() << "插件不可用，无法扫描！";
        return;
    }
    qDebug() << "开始扫描 BLE 设备...";
    m_devices.clear();
    m_isScanning = true;
    emit scanStateChanged(true);
    m_bleInterface->start();
}

void BleDeviceManager::stopScan()
{
    if (!m_bleInterface)
        return;
    const QString text = QStringLiteral("停止扫描 BLE 设备...");
    emit logMessage(text, false);
    qDebug().noquote() << text;
    m_bleInterface->stop();
}

void BleDeviceManager::connectToDevice(const QString &addr)
{
    if (addr.isEmpty() || !m_bleInterface)
        return;
    qDebug().noquote() << QStringLiteral("正在连接设备: %1").arg(addr);
    m_bleInterface->connectToDevice(addr);
}

void BleDeviceManager::disconnectDevice(const QString &addr)
{
    if (addr.isEmpty() || !m_bleInterface)
        return;
    qDebug().noquote() << QStringLiteral("断开设备连接: %1").arg(addr);
    m_bleInterface->removeDevice(addr);
}

void BleDeviceManager::sendHexData(const QString &addr, const QString &hexString)
{
    if (addr.isEmpty() || hexString.isEmpty() || !m_bleInterface)
        return;
    const QByteArray payload = hexString.toUtf8();
    // The payload may carry a Wi-Fi password: only its length is logged.
    qDebug() << "发送 HEX 数据到" << addr << " : " << payload.size();
    m_bleInterface->sendMessage(addr, payload);
}

void BleDeviceManager::onPluginDeviceDiscovered(int protocolType, const QString &devAddr, const QString &devName)
{
    qDebug().noquote() << QStringLiteral("发现设备: %1 [%2] - %3")
                              .arg(devName, protocolType == 7 ? QStringLiteral("M7300") : QStringLiteral("未知设备"),
                                   devAddr);
    if (m_devices.contains(devAddr))
        return;
    m_devices.insert(devAddr, DeviceInfo{devAddr, devName, protocolType, false});
    emit deviceDiscovered(protocolType, devAddr, devName);
}

void BleDeviceManager::onPluginErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error)
{
    const QString text = m_errorMessages.value(error, QString::number(int(error)));
    qDebug().noquote() << QStringLiteral("扫描错误: %1").arg(text);
    emit deviceScanError(error);
    m_isScanning = false;
    emit scanStateChanged(false);
}

void BleDeviceManager::onPluginScanFinished()
{
    const int count = int(m_devices.size());
    qDebug().noquote() << QStringLiteral("设备扫描完成，发现 %1 个设备。").arg(count);
    emit deviceScanFinished(count);
    m_isScanning = false;
    emit scanStateChanged(false);
}

void BleDeviceManager::onPluginDeviceConnected(const QString &devAddr)
{
    qDebug() << "设备已连接: " << devAddr;
    auto it = m_devices.find(devAddr);
    if (it == m_devices.end())
        return;
    it->connected = true;
    emit deviceConnected(devAddr);
    emit connectionStateChanged(devAddr, true);
}

void BleDeviceManager::onPluginDeviceDisconnected(const QString &devAddr)
{
    qDebug().noquote() << QStringLiteral("设备已断开: %1").arg(devAddr);
    auto it = m_devices.find(devAddr);
    if (it == m_devices.end())
        return;
    it->connected = false;
    emit deviceDisconnected(devAddr);
    emit connectionStateChanged(devAddr, false);
}

void BleDeviceManager::onPluginMessageReceived(const QString &devAddr, const QByteArray &data)
{
    emit messageReceived(devAddr, data);
}
