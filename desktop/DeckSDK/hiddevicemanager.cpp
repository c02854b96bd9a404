#include "hiddevicemanager.h"

#include "deckframecodec.h"
#include "decksdklog.h"

#include <QMutexLocker>
#include <QSet>

HIDDeviceManager::HIDDeviceManager(QObject* parent)
    : HIDDeviceManager(DeckTransport::createDefault(), parent)
{
}

HIDDeviceManager::HIDDeviceManager(std::shared_ptr<DeckTransport> transport, QObject* parent)
    : QObject(parent)
    , m_transport(std::move(transport))
{
    registerDeckFrameMetaType();
    if (m_transport)
        m_transport->init();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &HIDDeviceManager::scanDevices);
    m_timer->start(RescanIntervalMs);
}

HIDDeviceManager::~HIDDeviceManager()
{
    m_timer->stop();
    QMap<QString, QSharedPointer<HIDDevice>> devices;
    {
        QMutexLocker lock(&m_mutex);
        devices.swap(m_devices);
    }
    // No transport call may follow exit(), so every device still open is closed first.
    for (const auto& device : std::as_const(devices)) {
        disconnect(device.data(), nullptr, this, nullptr);
        device->close();
    }
    QMutexLocker lock(&m_mutex);
    if (m_transport)
        m_transport->exit();
}

HIDDeviceManager* HIDDeviceManager::instance()
{
    static QMutex mutex;
    static HIDDeviceManager* manager = nullptr;
    QMutexLocker lock(&mutex);
    if (!manager)
        manager = new HIDDeviceManager(nullptr);
    return manager;
}

QMap<QString, QSharedPointer<HIDDevice>> HIDDeviceManager::connectedDevices_info() const
{
    QMutexLocker lock(&m_mutex);
    return m_devices;
}

QStringList HIDDeviceManager::connectedDevices() const
{
    QMutexLocker lock(&m_mutex);
    return m_devices.keys();
}

QString HIDDeviceManager::createDeviceId(const DeckTransportEntry& info)
{
    return info.serialNumber;
}

QString HIDDeviceManager::mapKey(const DeckTransportEntry& entry)
{
    // A deck without a serial number gets the id its device object computes from the path,
    // so both ids agree and two such decks do not collide on an empty key.
    return HIDDevice::makeDeviceId(entry.serialNumber, entry.path);
}

void HIDDeviceManager::scanDevices()
{
    if (!m_transport)
        return;
    struct Event
    {
        bool connected;
        QString text;
    };
    QList<Event> events;
    QList<QPair<QString, QSharedPointer<HIDDevice>>> vanished;

    {
        QMutexLocker lock(&m_mutex);
        const QList<DeckTransportEntry> entries = m_transport->enumerate(m_vendorId, m_productId);
        QSet<QString> seen;
        for (const DeckTransportEntry& entry : entries) {
            if (entry.interfaceNumber != 0)
                continue;
            const QString id = mapKey(entry);
            seen.insert(id);
            if (m_devices.contains(id))
                continue;
            if (const auto held = m_inUse.constFind(id); held != m_inUse.cend() && !held->until.hasExpired())
                continue;

            QSharedPointer<HIDDevice> device(new HIDDevice(m_transport, entry.path));
            HIDDevice* raw = device.data();
            connect(raw, &HIDDevice::frameReceived, this,
                    [this, id](const DeckFrame& frame, const QString&) { emit frameReceived(frame, id); },
                    Qt::DirectConnection);
            connect(raw, &HIDDevice::errorOccurred, this, &HIDDeviceManager::handleDeviceError);
            connect(raw, &HIDDevice::disconnected, this, [this, id, raw](const QString&) { removeIfCurrent(id, raw); });

            if (device->open()) {
                qCDebug(lcDeckSdk) << "open device 111:" << id;
                m_devices.insert(id, device);
                events.append({true, id});
            } else {
                disconnect(raw, nullptr, this, nullptr);
                events.append({false, QStringLiteral("无法打开设备: ") + id});
            }
        }
        for (auto it = m_devices.begin(); it != m_devices.end();) {
            if (seen.contains(it.key())) {
                ++it;
                continue;
            }
            vanished.append({it.key(), it.value()});
            it = m_devices.erase(it);
        }
    }

    for (const Event& event : std::as_const(events)) {
        if (event.connected)
            emit deviceConnected(event.text);
        else
            emit errorOccurred(event.text);
    }
    for (const auto& [id, device] : std::as_const(vanished))
        closeAndAnnounce(id, device);
}

void HIDDeviceManager::handleDeviceError(const QString& message)
{
    auto* device = qobject_cast<HIDDevice*>(sender());
    if (!device)
        return;
    emit errorOccurred(device->deviceId() + QStringLiteral(": ") + message);
}

void HIDDeviceManager::removeDevice(const QString& deviceId)
{
    QSharedPointer<HIDDevice> device;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_devices.find(deviceId);
        if (it == m_devices.end())
            return;
        qCDebug(lcDeckSdk) << "Removing device:" << deviceId;
        device = it.value();
        m_devices.erase(it);
    }
    closeAndAnnounce(deviceId, device);
}

void HIDDeviceManager::removeIfCurrent(const QString& deviceId, const HIDDevice* device)
{
    {
        // A late report from a device that a scan already replaced must not drop its successor.
        QMutexLocker lock(&m_mutex);
        if (m_devices.value(deviceId).data() != device)
            return;
    }
    removeDevice(deviceId);
}

void HIDDeviceManager::closeAndAnnounce(const QString& deviceId, const QSharedPointer<HIDDevice>& device)
{
    disconnect(device.data(), nullptr, this, nullptr);
    device->close();
    int retryMs = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (device->servedElsewhere()) {
            InUseHold& hold = m_inUse[deviceId];
            hold.waitMs = hold.waitMs > 0 ? qMin(hold.waitMs * 2, InUseRetryMaxMs) : InUseRetryMs;
            hold.until = QDeadlineTimer(hold.waitMs);
            retryMs = hold.waitMs;
        } else {
            m_inUse.remove(deviceId);
        }
    }
    emit deviceDisconnected(deviceId);
    if (retryMs > 0) {
        qCInfo(lcDeckSdk) << "Deck" << deviceId << "is in use by another application; asked again in" << retryMs / 1000 << "s";
        emit deckInUse(deviceId, retryMs);
    }
}

void HIDDeviceManager::sendCommand(const QByteArray& bytes)
{
    const auto devices = connectedDevices_info();
    QStringList failed;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        if (!it.value()->write(bytes))
            failed << it.key();
    }
    for (const QString& id : std::as_const(failed))
        emit errorOccurred(QStringLiteral("发送失败到设备: ") + id);
}

void HIDDeviceManager::sendDataToDeck(uint8_t commandCode, uint8_t protocolId, const uint8_t* data, size_t length)
{
    const auto devices = connectedDevices_info();
    QStringList failed;
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        if (it.value()->sendDataToDeck(commandCode, protocolId, data, length) != 0)
            failed << it.key();
    }
    for (const QString& id : std::as_const(failed))
        emit errorOccurred(QStringLiteral("发送失败到设备: ") + id);
}
