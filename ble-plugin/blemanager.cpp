#include "blemanager.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QThread>

Q_LOGGING_CATEGORY(lcBle, "tavelo.ble")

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
    qCDebug(lcBle) << "[BLEManager] Constructor called, thread:" << QThread::currentThread();
}

BLEManager::~BLEManager()
{
    qCDebug(lcBle) << "[BLEManager] Destructor called";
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
    qCDebug(lcBle) << "[BLEManager::init] called, thread:" << QThread::currentThread();
    m_serviceUuidMap.insert(QStringLiteral("0000fff0"), { QStringLiteral("0000fff2"), QStringLiteral("0000fff1") });
    m_serviceUuidMap.insert(QStringLiteral("0000a002"), { QStringLiteral("0000c304"), QStringLiteral("0000c305") });
    m_authServiceUuidMap.insert(QStringLiteral("f000ffc0"), { QStringLiteral("f000ffc1"), QStringLiteral("f000ffc1") });

    m_discoveryAgent = BleLink::createAgent(this);
    m_discoveryAgent->setLowEnergyDiscoveryTimeout(20000);
    connect(m_discoveryAgent, &BleAgent::deviceDiscovered, this, &BLEManager::slotDeviceDiscovered);
    connect(m_discoveryAgent, &BleAgent::finished, this, &BLEManager::slotDevDiscoveryFinished);
    connect(m_discoveryAgent, &BleAgent::errorOccurred, this, &BLEManager::slotDevDiscoveryErrOccurred);
    qCDebug(lcBle) << "[BLEManager::init] completed";
}

void BLEManager::start()
{
    qCDebug(lcBle) << "[BLEManager::start] enter, thread:" << QThread::currentThread();
    if (!m_discoveryAgent)
        return;
    if (m_discoveryAgent->isActive()) {
        qCDebug(lcBle) << "[BLEManager::start] stop current, restart";
        m_discoveryAgent->stop();
    }
    m_discoveryAgent->start();
}

void BLEManager::stop()
{
    qCDebug(lcBle) << "[BLEManager::stop] enter, thread:" << QThread::currentThread();
    if (m_discoveryAgent && m_discoveryAgent->isActive()) {
        qCDebug(lcBle) << "[BLEManager::stop] m_discoveryAgent->stop()";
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
    qCDebug(lcBle) << "[BLEManager::slotDeviceDiscovered] device name:" << devInfo.name()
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
    qCDebug(lcBle) << "[DEBUG] Final macAddr:" << address;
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
    qCDebug(lcBle) << "[BLEManager::slotDevDiscoveryFinished]";
    stop();
    emit sigDeviceDiscoveredFinished();
}

void BLEManager::slotDevDiscoveryErrOccurred(QBluetoothDeviceDiscoveryAgent::Error error)
{
    qCDebug(lcBle) << "[BLEManager::slotDevDiscoveryErrOccurred], error:" << int(error);
    stop();
    emit sigDeviceDiscoveredErrorOccurred(error);
    emit sigDeviceDiscoveredFinished();
}

void BLEManager::connectToDevice(const QString &macAddr)
{
    const QString key = normalizeMac(macAddr);
    qCDebug(lcBle) << Separator;
    qCDebug(lcBle) << "[DEBUG] connectToDevice called for:" << macAddr;
    qCDebug(lcBle) << "[DEBUG] Current thread:" << QThread::currentThread();
    if (!m_deviceInfoMap.contains(key)) {
        qCDebug(lcBle) << QStringLiteral("connectToDevice() error, device unsupported, mac address: %1").arg(key);
        return;
    }
    const QBluetoothDeviceInfo info = m_deviceInfoMap.value(key);
    if (BleController *old = m_controllerMap.value(key)) {
        qCDebug(lcBle) << "[DEBUG] Controller already exists for:" << macAddr << ", cleaning up first";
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
        qCDebug(lcBle) << "[DEBUG] Controller destroyed:" << static_cast<void *>(controller) << "for device:" << macAddr;
        QObject::disconnect(controller, nullptr, this, nullptr);
    });
    connect(controller, &BleController::stateChanged, this, [macAddr](QLowEnergyController::ControllerState state) {
        qCDebug(lcBle) << "[DEBUG] Controller state changed for:" << macAddr << "state:" << enumName(state);
    });
    connect(controller, &BleController::discoveryFinished, this,
            [macAddr] { qCDebug(lcBle) << "[DEBUG] Service discovery finished for:" << macAddr; });
    controller->connectToDevice();
    qCDebug(lcBle) << Separator;
}

void BLEManager::slotDeviceConnected()
{
    qCDebug(lcBle) << "[DEBUG] slotDeviceConnected called, thread:" << QThread::currentThread();
    if (auto *controller = qobject_cast<BleController *>(sender())) {
        controller->discoverServices();
        qCDebug(lcBle) << "[DEBUG] discoverServices called";
    } else {
        qCDebug(lcBle) << "[DEBUG] slotDeviceConnected: controller is null";
    }
}

void BLEManager::slotServiceDiscovered(const QBluetoothUuid &gatt)
{
    const QString text = uuidNoBraces(gatt);
    qCDebug(lcBle) << "[DEBUG] slotServiceDiscovered called, UUID:" << text;
    auto *controller = qobject_cast<BleController *>(sender());
    if (!controller) {
        qCDebug(lcBle) << "[DEBUG] slotServiceDiscovered: controller is null";
        return;
    }
    for (auto it = m_serviceUuidMap.cbegin(); it != m_serviceUuidMap.cend(); ++it) {
        if (!text.startsWith(it.key(), Qt::CaseInsensitive))
            continue;
        const QString address = keyOf(m_controllerMap, controller);
        qCDebug(lcBle) << "[DEBUG] Found matching service UUID:" << it.key() << "for device:" << address;
        BleService *service = controller->createServiceObject(gatt, this);
        if (!service)
            return;
        m_servicesMap.insert(address, service);
        connect(service, &BleService::stateChanged, this, &BLEManager::slotServiceStateChanged);
        connect(service, &BleService::characteristicChanged, this, &BLEManager::slotCharacteristicChanged);
        connect(service, &BleService::errorOccurred, this, &BLEManager::slotServiceErrorOccurred);
        service->discoverDetails();
        qCDebug(lcBle) << "[DEBUG] discoverDetails called for service:" << it.key();
        return;
    }
    for (auto it = m_authServiceUuidMap.cbegin(); it != m_authServiceUuidMap.cend(); ++it) {
        if (!text.startsWith(it.key(), Qt::CaseInsensitive))
            continue;
        const QString address = keyOf(m_controllerMap, controller);
        qCDebug(lcBle) << "[DEBUG] Found matching AUTH service UUID:" << it.key() << "for device:" << address;
        BleService *service = controller->createServiceObject(gatt, this);
        if (!service)
            return;
        m_authServicesMap.insert(address, service);
        connect(service, &BleService::stateChanged, this, &BLEManager::slotServiceStateChanged);
        connect(service, &BleService::characteristicChanged, this, &BLEManager::slotCharacteristicChanged);
        connect(service, &BleService::errorOccurred, this, [](QLowEnergyService::ServiceError error) {
            qCDebug(lcBle) << "[DEBUG] AUTH service errorOccurred:" << enumName(error);
        });
        service->discoverDetails();
        qCDebug(lcBle) << "[DEBUG] discoverDetails called for AUTH service:" << it.key();
        return;
    }
}

void BLEManager::slotServiceStateChanged(QLowEnergyService::ServiceState state)
{
    auto *service = qobject_cast<BleService *>(sender());
    if (!service) {
        qCDebug(lcBle) << "[BLEManager::serviceStateChanged] qobject_cast fail.";
        return;
    }
    const QString uuidText = service->serviceUuid().toString();
    qCDebug(lcBle) << Separator;
    qCDebug(lcBle) << "[DEBUG] slotServiceStateChanged called";
    qCDebug(lcBle) << "  - Service UUID:" << uuidText;
    qCDebug(lcBle) << "  - Service state:" << enumName(state);
    qCDebug(lcBle) << "  - Service pointer:" << static_cast<void *>(service);
    qCDebug(lcBle) << "  - Thread:" << QThread::currentThread();
    qCDebug(lcBle) << Separator;

    QString address;
    bool isAuth = false;
    if (m_authServicesMap.values().contains(service)) {
        isAuth = true;
        address = keyOf(m_authServicesMap, service);
        qCDebug(lcBle) << "[DEBUG] This is AUTH service for device:" << address;
    } else if (m_servicesMap.values().contains(service)) {
        address = keyOf(m_servicesMap, service);
        qCDebug(lcBle) << "[DEBUG] This is NORMAL service for device:" << address;
    } else {
        qCDebug(lcBle) << "[DEBUG] Unknown service, not in any map";
        return;
    }

    const int count = m_serviceDiscoveryCount.value(address) + 1;
    m_serviceDiscoveryCount.insert(address, count);
    m_serviceUuidHistory[address].append(uuidText);
    qCDebug(lcBle) << "[DEBUG] Device" << address << "service discovery count:" << count;
    qCDebug(lcBle) << "[DEBUG] Device" << address << "service UUID history:" << m_serviceUuidHistory.value(address);
    qCDebug(lcBle) << "[DEBUG] m_processedServices size:" << m_processedServices.size();
    qCDebug(lcBle) << "[DEBUG] Current service pointer in processedServices:" << m_processedServices.contains(service);

    if (m_processedServices.contains(service)) {
        qCDebug(lcBle) << "[WARNING] Service already processed, skip! UUID:" << uuidText;
    } else if (state != QLowEnergyService::RemoteServiceDiscovered) {
        qCDebug(lcBle) << "[DEBUG] Other state:" << enumName(state);
    } else {
        qCDebug(lcBle) << "[DEBUG] Entering RemoteServiceDiscovered state";
        const QList<BleCharacteristic> characteristics = service->characteristics();
        qCDebug(lcBle) << "[DEBUG] Service has" << characteristics.size() << "characteristics:";
        for (const BleCharacteristic &c : characteristics)
            qCDebug(lcBle) << "    - Characteristic UUID:" << c.uuid.toString() << ", valid:" << c.valid
                     << ", properties:" << c.properties;

        if (isAuth) {
            qCDebug(lcBle) << "[DEBUG] Processing AUTH service for device:" << address;
            if (!m_authCharacteristicsMap.contains(address)) {
                for (const BleCharacteristic &c : characteristics) {
                    if (!c.isValid())
                        continue;
                    const QString text = uuidNoBraces(c.uuid);
                    for (const QStringList &prefixes : std::as_const(m_authServiceUuidMap)) {
                        if (prefixes.isEmpty() || !text.startsWith(prefixes.first(), Qt::CaseInsensitive))
                            continue;
                        qCDebug(lcBle) << "[DEBUG] Found AUTH write characteristic:" << text;
                        m_authCharacteristicsMap.insert(address, c);
                        checkAndSendAuthMsg(address);
                        break;
                    }
                }
            }
        } else {
            qCDebug(lcBle) << "[DEBUG] Processing NORMAL service for device:" << address;
            m_characteristicsMap.remove(address);
            bool found = false;
            for (const BleCharacteristic &c : characteristics) {
                if (!c.isValid())
                    continue;
                const QString text = uuidNoBraces(c.uuid);
                for (const QStringList &prefixes : std::as_const(m_serviceUuidMap)) {
                    if (!prefixes.isEmpty() && text.startsWith(prefixes.first(), Qt::CaseInsensitive)) {
                        qCDebug(lcBle) << "[DEBUG] Found write characteristic:" << text;
                        m_characteristicsMap.insert(address, c);
                        found = true;
                        break;
                    }
                }
                if (found)
                    break;
            }
            if (m_characteristicsMap.contains(address)) {
                qCDebug(lcBle) << "[DEBUG] Characteristics found, emitting sigDeviceConnected for:" << address;
                emit sigDeviceConnected(address);
            } else {
                qCDebug(lcBle) << "[DEBUG] Characteristics NOT found for:" << address;
            }
        }
        m_processedServices.insert(service);
        qCDebug(lcBle) << "[DEBUG] Service marked as processed. Total processed:" << m_processedServices.size();
    }
    qCDebug(lcBle) << "[DEBUG] slotServiceStateChanged finished";
    qCDebug(lcBle).noquote() << Separator << "\n";
}

void BLEManager::checkAndSendAuthMsg(const QString &macAddr)
{
    qCDebug(lcBle) << "[BLEManager::checkAndSendAuthMsg] send auth msg for:" << macAddr;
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
        qCDebug(lcBle) << "[BLEManager::sendAuthMessage] not found address:" << macAddr;
        return;
    }
    BleService *service = m_authServicesMap.value(macAddr);
    if (!service) {
        qCDebug(lcBle) << "[BLEManager::sendAuthMessage] not found authService. address:" << macAddr;
        return;
    }
    if (!m_authCharacteristicsMap.contains(macAddr)) {
        qCDebug(lcBle) << "[BLEManager::sendAuthMessage] not contains characteristics. address:" << macAddr;
        return;
    }
    const BleCharacteristic characteristic = m_authCharacteristicsMap.value(macAddr);
    if (!characteristic.isValid()) {
        qCDebug(lcBle) << "[BLEManager::sendAuthMessage] authCharacteristic not valid. address:" << macAddr;
        return;
    }
    bool written = false;
    write(service, characteristic, data, &written);
    if (written)
        qCDebug(lcBle) << "[BLEManager::sendAuthMessage] macAddr:" << macAddr << ", data:" << data.toHex();
}

void BLEManager::sendMessage(const QString &macAddr, const QByteArray &data)
{
    qCDebug(lcBle) << "[DEBUG] sendMessage - looking for normMac:" << macAddr;
    qCDebug(lcBle) << "[DEBUG] m_servicesMap keys:" << m_servicesMap.keys();
    qCDebug(lcBle) << "[DEBUG] m_characteristicsMap keys:" << m_characteristicsMap.keys();
    if (!m_servicesMap.contains(macAddr) || !m_characteristicsMap.contains(macAddr)) {
        qCDebug(lcBle) << "[BLEManager::sendMessage] service or characteristic not found for:" << macAddr;
        return;
    }
    BleService *service = m_servicesMap.value(macAddr);
    if (!service) {
        qCDebug(lcBle) << "[BLEManager::sendMessage] service empty. mac address:" << macAddr;
        return;
    }
    const BleCharacteristic characteristic = m_characteristicsMap.value(macAddr);
    if (!characteristic.isValid()) {
        qCDebug(lcBle) << "[BLEManager::sendMessage] characteristic faild. mac address:" << macAddr;
        return;
    }
    bool written = false;
    write(service, characteristic, data, &written);
    if (written)
        qCDebug(lcBle) << "[BLEManager::sendMessage] macAddr:" << macAddr;
}

void BLEManager::slotCharacteristicChanged(const BleCharacteristic &characteristic, const QByteArray &value)
{
    if (value.isEmpty())
        return;
    auto *service = qobject_cast<BleService *>(sender());
    if (!service || !m_servicesMap.values().contains(service))
        return;
    const QString address = keyOf(m_servicesMap, service);
    qCDebug(lcBle) << "[DEBUG] Received data:" << value.toHex() << ", macAddr:" << address
             << ", Characteristic.uuid:" << characteristic.uuid.toString();
    emit sigMessageReceived(address, value);
}

void BLEManager::slotServiceErrorOccurred(QLowEnergyService::ServiceError error)
{
    qCDebug(lcBle) << "[BLEManager::slotServiceErrorOccurred] error:" << enumName(error);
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
    qCDebug(lcBle) << "[DEBUG] controller error with device:" << address << ", error:" << enumName(error);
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
        // Any error before the link came up (the clock gone since the scan, an unknown device,
        // no permission) ends the connect: the host hears of it, or its connect wait never ends.
        // A connected link keeps running through errors that do not end it (a failed RSSI read).
        if (controller && (controller->state() == QLowEnergyController::UnconnectedState
                           || controller->state() == QLowEnergyController::ConnectingState)) {
            controller->disconnectFromDevice();
            doDeviceDisconnected(address, true);
        }
        break;
    }
}

void BLEManager::slotDeviceDisconnected()
{
    const QString address = keyOf(m_controllerMap, qobject_cast<BleController *>(sender()));
    qCDebug(lcBle) << "[DEBUG] slotDeviceDisconnected, macAddr:" << address;
    doDeviceDisconnected(address, true);
}

void BLEManager::doDeviceDisconnected(const QString &macAddr, bool isSendSig)
{
    qCDebug(lcBle) << Separator;
    qCDebug(lcBle) << "[DEBUG] doDeviceDisconnected called for:" << macAddr;
    qCDebug(lcBle) << "[DEBUG] isSendSig:" << isSendSig;
    qCDebug(lcBle) << "[DEBUG] Current thread:" << QThread::currentThread();
    qCDebug(lcBle) << "[DEBUG] Before cleanup:";
    qCDebug(lcBle) << "  - m_controllerMap contains:" << m_controllerMap.contains(macAddr);
    qCDebug(lcBle) << "  - m_servicesMap contains:" << m_servicesMap.contains(macAddr);
    qCDebug(lcBle) << "  - m_authServicesMap contains:" << m_authServicesMap.contains(macAddr);
    qCDebug(lcBle) << "  - m_characteristicsMap contains:" << m_characteristicsMap.contains(macAddr);
    qCDebug(lcBle) << "  - m_authCharacteristicsMap contains:" << m_authCharacteristicsMap.contains(macAddr);
    qCDebug(lcBle) << "  - m_processedServices size:" << m_processedServices.size();
    qCDebug(lcBle) << "  - m_serviceDiscoveryCount:" << m_serviceDiscoveryCount.value(macAddr);
    if (macAddr.isEmpty()) {
        qCDebug(lcBle) << "[DEBUG] macAddr is empty, return";
        return;
    }
    for (auto it = m_processedServices.begin(); it != m_processedServices.end();) {
        if (keyOf(m_servicesMap, *it) == macAddr || keyOf(m_authServicesMap, *it) == macAddr) {
            it = m_processedServices.erase(it);
            qCDebug(lcBle) << "[DEBUG] removed processed service for:" << macAddr;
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
    qCDebug(lcBle) << "[DEBUG] After cleanup, m_processedServices size:" << m_processedServices.size();
    qCDebug(lcBle) << Separator;
}

void BLEManager::disconnectFromDevice(const QString &macAddr)
{
    qCDebug(lcBle) << "[DEBUG] disconnectFromDevice called for:" << macAddr;
    if (BleController *controller = m_controllerMap.value(macAddr))
        controller->disconnectFromDevice();
}

bool BLEManager::reconnectDevice(const QString &macAddr)
{
    qCDebug(lcBle) << "[DEBUG] reconnectDevice called for:" << macAddr;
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
    qCDebug(lcBle) << "[DEBUG] removeDevice called for:" << macAddr;
    m_connectErrorMap.remove(macAddr);
    disconnectFromDevice(macAddr);
    m_deviceInfoMap.remove(macAddr);
    m_protocolTypeMap.remove(macAddr);
}
