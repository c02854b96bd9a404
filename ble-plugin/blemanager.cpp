#include "blemanager.h"

#include <QDebug>
#include <QMetaEnum>
#include <QThread>

namespace {

template<typename E>
const char *enumName(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(int(value));
    return key ? key : "?";
}

template<typename Map, typename Ptr>
QString keyOf(const Map &map, Ptr value)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it.value() == value)
            return it.key();
    }
    return {};
}

QString uuidNoBraces(const QBluetoothUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces);
}

const char *const Separator = "========================================";

} // namespace

QString normalizeMac(const QString &macAddr)
{
    QString key = macAddr;
    key.remove(QLatin1Char(':'));
    return key.toLower();
}

BLEManager::BLEManager(QObject *parent)
    : QObject(parent)
{
    qDebug() << "[BLEManager] Constructor called, thread:" << QThread::currentThread();
}

BLEManager::~BLEManager()
{
    qDebug() << "[BLEManager] Destructor called";
    // Disconnect first: what these objects report while they go must not reach a half-destroyed manager.
    for (BleController *controller : std::as_const(m_controllerMap)) {
        if (controller) {
            controller->disconnect(this);
            delete controller;
        }
    }
    for (BleService *service : std::as_const(m_servicesMap)) {
        if (service) {
            service->disconnect(this);
            delete service;
        }
    }
    m_controllerMap.clear();
    m_servicesMap.clear();
}

void BLEManager::init()
{
    qDebug() << "[BLEManager::init] called, thread:" << QThread::currentThread();
    m_serviceUuidMap.insert(QStringLiteral("0000fff0"), { QStringLiteral("0000fff2"), QStringLiteral("0000fff1") });
    m_serviceUuidMap.insert(QStringLiteral("0000a002"), { QStringLiteral("0000c304"), QStringLiteral("0000c305") });
    m_authServiceUuidMap.insert(QStringLiteral("f000ffc0"), { QStringLiteral("f000ffc1"), QStringLiteral("f000ffc1") });

    m_discoveryAgent = BleLink::createAgent(this);
    m_discoveryAgent->setLowEnergyDiscoveryTimeout(20000);
    connect(m_discoveryAgent, &BleAgent::deviceDiscovered, this, &BLEManager::slotDeviceDiscovered);
    connect(m_discoveryAgent, &BleAgent::finished, this, &BLEManager::slotDevDiscoveryFinished);
    connect(m_discoveryAgent, &BleAgent::errorOccurred, this, &BLEManager::slotDevDiscoveryErrOccurred);
    qDebug() << "[BLEManager::init] completed";
}

void BLEManager::start()
{
    qDebug() << "[BLEManager::start] enter, thread:" << QThread::currentThread();
    if (!m_discoveryAgent)
        return;
    if (m_discoveryAgent->isActive()) {
        qDebug() << "[BLEManager::start] stop current, restart";
        m_discoveryAgent->stop();
    }
    m_discoveryAgent->start();
}

void BLEManager::stop()
{
    qDebug() << "[BLEManager::stop] enter, thread:" << QThread::currentThread();
    if (m_discoveryAgent && m_discoveryAgent->isActive()) {
        qDebug() << "[BLEManager::stop] m_discoveryAgent->stop()";
        m_discoveryAgent->stop();
    }
}

int BLEManager::supportedBleDevice(const QBluetoothDeviceInfo &info)
{
    int type = ProtocolUnknown;
    const QMultiHash<quint16, QByteArray> data = info.manufacturerData();
    for (const QByteArray &value : data) {
        if (value.size() < 7 || quint8(value[0]) != 0x3C)
            continue;
        const quint8 kind = quint8(value[1]);
        const quint8 code = quint8(value[4]);
        if (kind == 0x01) {
            if (code == 1 || code == 2 || code == 3 || code == 5 || code == 6 || code == 7)
                type = code;
        } else if (kind == 0x05) {
            if (code == 0xA7)
                type = Protocol1001;
        } else if (kind == 0x03) {
            if (code == 0xA3)
                type = Protocol163;
            else if (code == 0xA2)
                type = Protocol162;
        }
    }
    return type;
}

void BLEManager::slotDeviceDiscovered(const QBluetoothDeviceInfo &devInfo)
{
    qDebug() << "[BLEManager::slotDeviceDiscovered] device name:" << devInfo.name()
             << "mac addr:" << devInfo.address().toString();
    const int protocolType = supportedBleDevice(devInfo);
    const QString name = devInfo.name();
    QString address = devInfo.address().toString();
    if (address == QLatin1String("00:00:00:00:00:00")) {
        // Platforms that hide the address: the clock advertises it at the end of its data.
        const QMultiHash<quint16, QByteArray> data = devInfo.manufacturerData();
        for (const QByteArray &value : data) {
            if (value.size() >= 6) {
                address = QString::fromLatin1(value.right(6).toHex(':').toUpper());
                break;
            }
        }
    }
    const QString key = normalizeMac(address);
    qDebug() << "[DEBUG] Final macAddr:" << address;
    if (key == QLatin1String("000000000000"))
        return;
    if (!m_deviceInfoMap.contains(key))
        m_deviceInfoMap.insert(key, devInfo);
    if (!m_protocolTypeMap.contains(key))
        m_protocolTypeMap.insert(key, protocolType);
    if (name.startsWith(QLatin1String(ClockNamePrefix)))
        emit sigDeviceDiscovered(protocolType, key, name);
}

void BLEManager::slotDevDiscoveryFinished()
{
    qDebug() << "[BLEManager::slotDevDiscoveryFinished]";
    stop();
    emit sigDeviceDiscoveredFinished();
}

void BLEManager::slotDevDiscoveryErrOccurred(QBluetoothDeviceDiscoveryAgent::Error error)
{
    qDebug() << "[BLEManager::slotDevDiscoveryErrOccurred], error:" << int(error);
    stop();
    emit sigDeviceDiscoveredErrorOccurred(error);
    emit sigDeviceDiscoveredFinished();
}

void BLEManager::connectToDevice(const QString &macAddr)
{
    const QString key = normalizeMac(macAddr);
    qDebug() << Separator;
    qDebug() << "[DEBUG] connectToDevice called for:" << macAddr;
    qDebug() << "[DEBUG] Current thread:" << QThread::currentThread();
    if (!m_deviceInfoMap.contains(key)) {
        qDebug() << QStringLiteral("connectToDevice() error, device unsupported, mac address: %1").arg(key);
        return;
    }
    const QBluetoothDeviceInfo info = m_deviceInfoMap.value(key);
    if (BleController *old = m_controllerMap.value(key)) {
        qDebug() << "[DEBUG] Controller already exists for:" << macAddr << ", cleaning up first";
        old->deleteLater();
        m_controllerMap.remove(key);
    }
    BleController *controller = BleLink::createController(info, this);
    m_controllerMap.insert(key, controller);
    connect(controller, &BleController::connected, this, &BLEManager::slotDeviceConnected);
    connect(controller, &BleController::disconnected, this, &BLEManager::slotDeviceDisconnected);
    connect(controller, &BleController::serviceDiscovered, this, &BLEManager::slotServiceDiscovered);
    connect(controller, &BleController::errorOccurred, this, &BLEManager::slotControllerErrOccurred);
    connect(controller, &QObject::destroyed, this, [this, controller, macAddr] {
        qDebug() << "[DEBUG] Controller destroyed:" << static_cast<void *>(controller) << "for device:" << macAddr;
        QObject::disconnect(controller, nullptr, this, nullptr);
    });
    connect(controller, &BleController::stateChanged, this, [macAddr](QLowEnergyController::ControllerState state) {
        qDebug() << "[DEBUG] Controller state changed for:" << macAddr << "state:" << enumName(state);
    });
    connect(controller, &BleController::discoveryFinished, this,
            [macAddr] { qDebug() << "[DEBUG] Service discovery finished for:" << macAddr; });
    controller->connectToDevice();
    qDebug() << Separator;
}

void BLEManager::slotDeviceConnected()
{
    qDebug() << "[DEBUG] slotDeviceConnected called, thread:" << QThread::currentThread();
    if (auto *controller = qobject_cast<BleController *>(sender())) {
        controller->discoverServices();
        qDebug() << "[DEBUG] discoverServices called";
    } else {
        qDebug() << "[DEBUG] slotDeviceConnected: controller is null";
    }
}

void BLEManager::slotServiceDiscovered(const QBluetoothUuid &gatt)
{
    const QString text = uuidNoBraces(gatt);
    qDebug() << "[DEBUG] slotServiceDiscovered called, UUID:" << text;
    auto *controller = qobject_cast<BleController *>(sender());
    if (!controller) {
        qDebug() << "[DEBUG] slotServiceDiscovered: controller is null";
        return;
    }
    for (auto it = m_serviceUuidMap.cbegin(); it != m_serviceUuidMap.cend(); ++it) {
        if (!text.startsWith(it.key(), Qt::CaseInsensitive))
            continue;
        const QString address = keyOf(m_controllerMap, controller);
        qDebug() << "[DEBUG] Found matching service UUID:" << it.key() << "for device:" << address;
        BleService *service = controller->createServiceObject(gatt, this);
        if (!service)
            return;
        m_servicesMap.insert(address, service);
        connect(service, &BleService::stateChanged, this, &BLEManager::slotServiceStateChanged);
        connect(service, &BleService::characteristicChanged, this, &BLEManager::slotCharacteristicChanged);
        connect(service, &BleService::errorOccurred, this, &BLEManager::slotServiceErrorOccurred);
        service->discoverDetails();
        qDebug() << "[DEBUG] discoverDetails called for service:" << it.key();
        return;
    }
    for (auto it = m_authServiceUuidMap.cbegin(); it != m_authServiceUuidMap.cend(); ++it) {
        if (!text.startsWith(it.key(), Qt::CaseInsensitive))
            continue;
        const QString address = keyOf(m_controllerMap, controller);
        qDebug() << "[DEBUG] Found matching AUTH service UUID:" << it.key() << "for device:" << address;
        BleService *service = controller->createServiceObject(gatt, this);
        if (!service)
            return;
        m_authServicesMap.insert(address, service);
        connect(service, &BleService::stateChanged, this, &BLEManager::slotServiceStateChanged);
        connect(service, &BleService::characteristicChanged, this, &BLEManager::slotCharacteristicChanged);
        connect(service, &BleService::errorOccurred, this, [](QLowEnergyService::ServiceError error) {
            qDebug() << "[DEBUG] AUTH service errorOccurred:" << enumName(error);
        });
        service->discoverDetails();
        qDebug() << "[DEBUG] discoverDetails called for AUTH service:" << it.key();
        return;
    }
}

void BLEManager::slotServiceStateChanged(QLowEnergyService::ServiceState state)
{
    auto *service = qobject_cast<BleService *>(sender());
    if (!service) {
        qDebug() << "[BLEManager::serviceStateChanged] qobject_cast fail.";
        return;
    }
    const QString uuidText = service->serviceUuid().toString();
    qDebug() << Separator;
    qDebug() << "[DEBUG] slotServiceStateChanged called";
    qDebug() << "  - Service UUID:" << uuidText;
    qDebug() << "  - Service state:" << enumName(state);
    qDebug() << "  - Service pointer:" << static_cast<void *>(service);
    qDebug() << "  - Thread:" << QThread::currentThread();
    qDebug() << Separator;

    QString address;
    bool isAuth = false;
    if (m_authServicesMap.values().contains(service)) {
        isAuth = true;
        address = keyOf(m_authServicesMap, service);
        qDebug() << "[DEBUG] This is AUTH service for device:" << address;
    } else if (m_servicesMap.values().contains(service)) {
        address = keyOf(m_servicesMap, service);
        qDebug() << "[DEBUG] This is NORMAL service for device:" << address;
    } else {
        qDebug() << "[DEBUG] Unknown service, not in any map";
        return;
    }

    const int count = m_serviceDiscoveryCount.value(address) + 1;
    m_serviceDiscoveryCount.insert(address, count);
    m_serviceUuidHistory[address].append(uuidText);
    qDebug() << "[DEBUG] Device" << address << "service discovery count:" << count;
    qDebug() << "[DEBUG] Device" << address << "service UUID history:" << m_serviceUuidHistory.value(address);
    qDebug() << "[DEBUG] m_processedServices size:" << m_processedServices.size();
    qDebug() << "[DEBUG] Current service pointer in processedServices:" << m_processedServices.contains(service);

    if (m_processedServices.contains(service)) {
        qDebug() << "[WARNING] Service already processed, skip! UUID:" << uuidText;
    } else if (state != QLowEnergyService::RemoteServiceDiscovered) {
        qDebug() << "[DEBUG] Other state:" << enumName(state);
    } else {
        qDebug() << "[DEBUG] Entering RemoteServiceDiscovered state";
        const QList<BleCharacteristic> characteristics = service->characteristics();
        qDebug() << "[DEBUG] Service has" << characteristics.size() << "characteristics:";
        for (const BleCharacteristic &c : characteristics)
            qDebug() << "    - Characteristic UUID:" << c.uuid.toString() << ", valid:" << c.valid
                     << ", properties:" << c.properties;

        if (isAuth) {
            qDebug() << "[DEBUG] Processing AUTH service for device:" << address;
            if (!m_authCharacteristicsMap.contains(address)) {
                for (const BleCharacteristic &c : characteristics) {
                    if (!c.isValid())
                        continue;
                    const QString text = uuidNoBraces(c.uuid);
                    for (const QStringList &prefixes : std::as_const(m_authServiceUuidMap)) {
                        if (prefixes.isEmpty() || !text.startsWith(prefixes.first(), Qt::CaseInsensitive))
                            continue;
                        qDebug() << "[DEBUG] Found AUTH write characteristic:" << text;
                        m_authCharacteristicsMap.insert(address, c);
                        checkAndSendAuthMsg(address);
                        break;
                    }
                }
            }
        } else {
            qDebug() << "[DEBUG] Processing NORMAL service for device:" << address;
            m_characteristicsMap.remove(address);
            bool found = false;
            for (const BleCharacteristic &c : characteristics) {
                if (!c.isValid())
                    continue;
                const QString text = uuidNoBraces(c.uuid);
                for (const QStringList &prefixes : std::as_const(m_serviceUuidMap)) {
                    if (!prefixes.isEmpty() && text.startsWith(prefixes.first(), Qt::CaseInsensitive)) {
                        qDebug() << "[DEBUG] Found write characteristic:" << text;
                        m_characteristicsMap.insert(address, c);
                        found = true;
                        break;
                    }
                }
                if (found)
                    break;
            }
            if (m_characteristicsMap.contains(address)) {
                qDebug() << "[DEBUG] Characteristics found, emitting sigDeviceConnected for:" << address;
                emit sigDeviceConnected(address);
            } else {
                qDebug() << "[DEBUG] Characteristics NOT found for:" << address;
            }
        }
        m_processedServices.insert(service);
        qDebug() << "[DEBUG] Service marked as processed. Total processed:" << m_processedServices.size();
    }
    qDebug() << "[DEBUG] slotServiceStateChanged finished";
    qDebug().noquote() << Separator << "\n";
}

void BLEManager::checkAndSendAuthMsg(const QString &macAddr)
{
    qDebug() << "[BLEManager::checkAndSendAuthMsg] send auth msg for:" << macAddr;
    sendAuthMessage(macAddr, QByteArray(1, AuthValue));
}

void BLEManager::write(BleService *service, const BleCharacteristic &characteristic, const QByteArray &data,
                       bool *written)
{
    *written = true;
    if (characteristic.properties.testFlag(QLowEnergyCharacteristic::WriteNoResponse))
        service->writeCharacteristic(characteristic, data, QLowEnergyService::WriteWithoutResponse);
    else if (characteristic.properties.testFlag(QLowEnergyCharacteristic::Write))
        service->writeCharacteristic(characteristic, data, QLowEnergyService::WriteWithResponse);
    else
        *written = false;
}

void BLEManager::sendAuthMessage(const QString &macAddr, const QByteArray &data)
{
    if (!m_authServicesMap.contains(macAddr)) {
        qDebug() << "[BLEManager::sendAuthMessage] not found address:" << macAddr;
        return;
    }
    BleService *service = m_authServicesMap.value(macAddr);
    if (!service) {
        qDebug() << "[BLEManager::sendAuthMessage] not found authService. address:" << macAddr;
        return;
    }
    if (!m_authCharacteristicsMap.contains(macAddr)) {
        qDebug() << "[BLEManager::sendAuthMessage] not contains characteristics. address:" << macAddr;
        return;
    }
    const BleCharacteristic characteristic = m_authCharacteristicsMap.value(macAddr);
    if (!characteristic.isValid()) {
        qDebug() << "[BLEManager::sendAuthMessage] authCharacteristic not valid. address:" << macAddr;
        return;
    }
    bool written = false;
    write(service, characteristic, data, &written);
    if (written)
        qDebug() << "[BLEManager::sendAuthMessage] macAddr:" << macAddr << ", data:" << data.toHex();
}

void BLEManager::sendMessage(const QString &macAddr, const QByteArray &data)
{
    qDebug() << "[DEBUG] sendMessage - looking for normMac:" << macAddr;
    qDebug() << "[DEBUG] m_servicesMap keys:" << m_servicesMap.keys();
    qDebug() << "[DEBUG] m_characteristicsMap keys:" << m_characteristicsMap.keys();
    if (!m_servicesMap.contains(macAddr) || !m_characteristicsMap.contains(macAddr)) {
        qDebug() << "[BLEManager::sendMessage] service or characteristic not found for:" << macAddr;
        return;
    }
    BleService *service = m_servicesMap.value(macAddr);
    if (!service) {
        qDebug() << "[BLEManager::sendMessage] service empty. mac address:" << macAddr;
        return;
    }
    const BleCharacteristic characteristic = m_characteristicsMap.value(macAddr);
    if (!characteristic.isValid()) {
        qDebug() << "[BLEManager::sendMessage] characteristic faild. mac address:" << macAddr;
        return;
    }
    bool written = false;
    write(service, characteristic, data, &written);
    if (written)
        qDebug() << "[BLEManager::sendMessage] macAddr:" << macAddr;
}

void BLEManager::slotCharacteristicChanged(const BleCharacteristic &characteristic, const QByteArray &value)
{
    if (value.isEmpty())
        return;
    auto *service = qobject_cast<BleService *>(sender());
    if (!service || !m_servicesMap.values().contains(service))
        return;
    const QString address = keyOf(m_servicesMap, service);
    qDebug() << "[DEBUG] Received data:" << value.toHex() << ", macAddr:" << address
             << ", Characteristic.uuid:" << characteristic.uuid.toString();
    emit sigMessageReceived(address, value);
}

void BLEManager::slotServiceErrorOccurred(QLowEnergyService::ServiceError error)
{
    qDebug() << "[BLEManager::slotServiceErrorOccurred] error:" << enumName(error);
    auto *service = qobject_cast<BleService *>(sender());
    if (!service || !m_servicesMap.values().contains(service))
        return;
    const QString address = keyOf(m_servicesMap, service);
    // The link is dropped with the service, so the host must hear of it, or it would keep writing
    // to a clock it still believes connected.
    if (!address.isEmpty())
        doDeviceDisconnected(address, true);
}

void BLEManager::slotControllerErrOccurred(QLowEnergyController::Error error)
{
    auto *controller = qobject_cast<BleController *>(sender());
    const QString address = keyOf(m_controllerMap, controller);
    qDebug() << "[DEBUG] controller error with device:" << address << ", error:" << enumName(error);
    switch (error) {
    case QLowEnergyController::InvalidBluetoothAdapterError:
        if (!m_connectErrorMap.contains(address))
            m_connectErrorMap.insert(address, 0);
        // Dropped before asking the controller to disconnect: a controller that reports its
        // disconnection at once then finds no address, and the host hears of the loss once.
        doDeviceDisconnected(address, true);
        if (controller)
            controller->disconnectFromDevice();
        break;
    case QLowEnergyController::ConnectionError:
    case QLowEnergyController::RemoteHostClosedError:
        if (!m_connectErrorMap.contains(address))
            m_connectErrorMap.insert(address, 0);
        if (controller && controller->state() == QLowEnergyController::UnconnectedState) {
            // A connection that failed before it came up reports no disconnection afterwards:
            // clean up now, or the host would wait for the clock forever.
            doDeviceDisconnected(address, true);
        } else if (controller) {
            controller->disconnectFromDevice();
        }
        break;
    default:
        m_connectErrorMap.remove(address);
        break;
    }
}

void BLEManager::slotDeviceDisconnected()
{
    const QString address = keyOf(m_controllerMap, qobject_cast<BleController *>(sender()));
    qDebug() << "[DEBUG] slotDeviceDisconnected, macAddr:" << address;
    doDeviceDisconnected(address, true);
}

void BLEManager::doDeviceDisconnected(const QString &macAddr, bool isSendSig)
{
    qDebug() << Separator;
    qDebug() << "[DEBUG] doDeviceDisconnected called for:" << macAddr;
    qDebug() << "[DEBUG] isSendSig:" << isSendSig;
    qDebug() << "[DEBUG] Current thread:" << QThread::currentThread();
    qDebug() << "[DEBUG] Before cleanup:";
    qDebug() << "  - m_controllerMap contains:" << m_controllerMap.contains(macAddr);
    qDebug() << "  - m_servicesMap contains:" << m_servicesMap.contains(macAddr);
    qDebug() << "  - m_authServicesMap contains:" << m_authServicesMap.contains(macAddr);
    qDebug() << "  - m_characteristicsMap contains:" << m_characteristicsMap.contains(macAddr);
    qDebug() << "  - m_authCharacteristicsMap contains:" << m_authCharacteristicsMap.contains(macAddr);
    qDebug() << "  - m_processedServices size:" << m_processedServices.size();
    qDebug() << "  - m_serviceDiscoveryCount:" << m_serviceDiscoveryCount.value(macAddr);
    if (macAddr.isEmpty()) {
        qDebug() << "[DEBUG] macAddr is empty, return";
        return;
    }
    for (auto it = m_processedServices.begin(); it != m_processedServices.end();) {
        if (keyOf(m_servicesMap, *it) == macAddr || keyOf(m_authServicesMap, *it) == macAddr) {
            it = m_processedServices.erase(it);
            qDebug() << "[DEBUG] removed processed service for:" << macAddr;
        } else {
            ++it;
        }
    }
    if (BleController *controller = m_controllerMap.take(macAddr))
        controller->deleteLater();
    m_servicesMap.remove(macAddr);
    m_authServicesMap.remove(macAddr);
    m_characteristicsMap.remove(macAddr);
    m_authCharacteristicsMap.remove(macAddr);
    if (isSendSig)
        emit sigDeviceDisconnected(macAddr);
    qDebug() << "[DEBUG] After cleanup, m_processedServices size:" << m_processedServices.size();
    qDebug() << Separator;
}

void BLEManager::disconnectFromDevice(const QString &macAddr)
{
    qDebug() << "[DEBUG] disconnectFromDevice called for:" << macAddr;
    if (BleController *controller = m_controllerMap.value(macAddr))
        controller->disconnectFromDevice();
}

bool BLEManager::reconnectDevice(const QString &macAddr)
{
    qDebug() << "[DEBUG] reconnectDevice called for:" << macAddr;
    if (m_connectErrorMap.contains(macAddr))
        return true;
    if (m_deviceInfoMap.contains(macAddr)) {
        connectToDevice(macAddr);
        return true;
    }
    start();
    return false;
}

void BLEManager::removeDevice(const QString &macAddr)
{
    qDebug() << "[DEBUG] removeDevice called for:" << macAddr;
    m_connectErrorMap.remove(macAddr);
    disconnectFromDevice(macAddr);
    m_deviceInfoMap.remove(macAddr);
    m_protocolTypeMap.remove(macAddr);
}
