/*
 * Scans the transport on a timer and keeps three maps under m_mutex: open decks in m_devices,
 * decks that serve another application in m_inUse, and decks being asked again in m_probes. A scan
 * changes the maps while locked, then emits signals, closes what vanished and starts probes after
 * unlocking, because receivers and probe() may take the mutex again. A deck that ends with a
 * served-elsewhere notice gets a hold with a deadline; once that is over, a scan probes it, and
 * its first frame moves it into m_devices while another refusal renews the hold. Outgoing data
 * goes only to the decks in m_devices.
 */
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
    // A queued connection copies its arguments through the meta-type system, so DeckFrame is
    // registered before a device can emit one towards another thread.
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
        // The prefix keeps a probe from replacing an open device of the same id, which would then
        // go unclosed.
        for (auto it = m_probes.cbegin(); it != m_probes.cend(); ++it)
            devices.insert(QStringLiteral("probe ") + it.key(), it->device);
        m_probes.clear();
    }
    // No transport call may follow exit(), so every device still open is closed first.
    for (const auto& device : std::as_const(devices)) {
        // Cut before close(), so a closing device cannot call back into a manager that is being
        // destroyed.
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
    // Created once and not deleted here; it belongs to the first caller's thread unless moved, and
    // its scan timer goes with it.
    if (!manager)
        manager = new HIDDeviceManager(nullptr);
    return manager;
}

QMap<QString, QSharedPointer<HIDDevice>> HIDDeviceManager::connectedDevices_info() const
{
    QMutexLocker lock(&m_mutex);
    // A snapshot: its shared pointers keep a device object alive after a scan has dropped it,
    // though it may be closed by then.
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
    QList<QPair<QString, QString>> asked; // decks in use whose wait is over: id, path
    QList<QSharedPointer<HIDDevice>> probesGone;

    {
        QMutexLocker lock(&m_mutex);
        const QList<DeckTransportEntry> entries = m_transport->enumerate(m_vendorId, m_productId);
        QSet<QString> seen;
        for (const DeckTransportEntry& entry : entries) {
            // A USB device can list one entry per interface; taking only interface 0 keeps one
            // deck from being handled several times.
            if (entry.interfaceNumber != 0)
                continue;
            const QString id = mapKey(entry);
            // Marked before the checks below, so known, probed and held decks all count as
            // present; an open deck missing from this set is dropped further down.
            seen.insert(id);
            if (m_devices.contains(id) || m_probes.contains(id))
                continue;
            if (const auto held = m_inUse.constFind(id); held != m_inUse.cend()) {
                if (held->hasExpired())
                    asked.append({id, entry.path});
                // A held deck is not opened as a new one here, even after its wait: it goes
                // through probe(), which announces nothing.
                continue;
            }

            const QSharedPointer<HIDDevice> device = openDevice(id, entry.path, std::make_shared<std::atomic<bool>>(true));
            if (device) {
                qCDebug(lcDeckSdk) << "open device 111:" << id;
                m_devices.insert(id, device);
                events.append({true, id});
            } else {
                // A failed open leaves no entry in the maps, so the next scan that still lists the
                // deck tries again and reports again.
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
        for (auto it = m_probes.begin(); it != m_probes.end();) {
            if (seen.contains(it.key())) {
                ++it;
                continue;
            }
            probesGone.append(it->device);
            it = m_probes.erase(it);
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
    // These were not announced, so they end without a signal; their m_inUse entry stays, and a
    // deck that returns is probed again.
    for (const QSharedPointer<HIDDevice>& device : std::as_const(probesGone)) {
        disconnect(device.data(), nullptr, this, nullptr);
        device->close();
    }
    for (const auto& [id, path] : std::as_const(asked))
        probe(id, path);
}

QSharedPointer<HIDDevice> HIDDeviceManager::openDevice(const QString& id, const QString& path,
                                                      const std::shared_ptr<std::atomic<bool>>& announced)
{
    // The connections are made before open(), so nothing the device reports while opening is lost.
    // The lambdas hold a raw pointer, since a shared one stored in the device's own connection
    // would keep the device alive.
    QSharedPointer<HIDDevice> device(new HIDDevice(m_transport, path));
    HIDDevice* raw = device.data();
    // Runs on the emitting thread, hence the atomic flag; a probe's promotion is queued so that it
    // runs on the manager's thread.
    connect(raw, &HIDDevice::frameReceived, this,
            [this, id, raw, announced](const DeckFrame& frame, const QString&) {
                if (announced->load())
                    emit frameReceived(frame, id);
                else
                    QMetaObject::invokeMethod(this, [this, id, raw] { promoteProbe(id, raw); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    connect(raw, &HIDDevice::errorOccurred, this, [this, raw, announced](const QString& message) {
        if (announced->load())
            emit errorOccurred(raw->deviceId() + QStringLiteral(": ") + message);
    });
    connect(raw, &HIDDevice::disconnected, this, [this, id, raw](const QString&) { linkEnded(id, raw); });
    if (device->open())
        return device;
    disconnect(raw, nullptr, this, nullptr);
    return {};
}

void HIDDeviceManager::probe(const QString& id, const QString& path)
{
    Probe asking{{}, std::make_shared<std::atomic<bool>>(false)};
    asking.device = openDevice(id, path, asking.announced);
    // Registered before the request goes out: promoteProbe() and endProbe() act only on a device
    // they find in m_probes.
    if (asking.device) {
        QMutexLocker lock(&m_mutex);
        m_probes.insert(id, asking);
    }
    // The device-information request: the deck answers it if it is free, else says it is in use.
    if (!asking.device || asking.device->sendDataToDeck(0, DeckProtocol::GETBASE, nullptr, 0) != 0) {
        // After a failed send the open device must still be closed, which endProbe() does before
        // it decides on a new hold; with no device there is only the hold to renew.
        if (asking.device)
            endProbe(id, asking.device.data());
        else
            holdInUse(id);
        return;
    }
    qCDebug(lcDeckSdk) << "Deck" << id << "in use by another application asked again";
}

void HIDDeviceManager::promoteProbe(const QString& id, const HIDDevice* device)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_probes.find(id);
        // Several frames can queue several promotions before the flag is set; the first moves the
        // probe and the rest find nothing. The pointer test also turns away a late call when a
        // newer probe has the same id.
        if (it == m_probes.end() || it->device.data() != device)
            return;
        // Its answer to the question is not passed on: the window greets the deck itself.
        it->announced->store(true);
        m_devices.insert(id, it->device);
        m_probes.erase(it);
        m_inUse.remove(id);
    }
    qCInfo(lcDeckSdk) << "Deck" << id << "no longer serves another application";
    emit deviceConnected(id);
}

void HIDDeviceManager::endProbe(const QString& id, const HIDDevice* device)
{
    QSharedPointer<HIDDevice> ended;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_probes.find(id);
        if (it == m_probes.end() || it->device.data() != device)
            return;
        ended = it->device;
        m_probes.erase(it);
    }
    disconnect(ended.data(), nullptr, this, nullptr);
    ended->close();
    if (ended->servedElsewhere()) {
        holdInUse(id);
        return;
    }
    // Closed without its notice (its program ended, say): the next scan opens it as any deck.
    QMutexLocker lock(&m_mutex);
    m_inUse.remove(id);
}

// Probes and announced decks share this handler. A promoted device keeps the connection it was
// opened with, so the map is asked at the time of the end which of the two it is now.
void HIDDeviceManager::linkEnded(const QString& id, const HIDDevice* device)
{
    bool probing = false;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = m_probes.constFind(id);
        probing = it != m_probes.cend() && it->device.data() == device;
    }
    if (probing)
        endProbe(id, device);
    else
        removeIfCurrent(id, device);
}

void HIDDeviceManager::holdInUse(const QString& id)
{
    const QDeadlineTimer due(InUseRetryMs);
    {
        QMutexLocker lock(&m_mutex);
        m_inUse.insert(id, due);
    }
    // The timer, not the deadline, says when the wait is over: a timer may fire a little before
    // the deadline it was set beside, and a scan that then found the wait not yet over would
    // leave the deck to the next rescan, seconds later. A later hold has a deadline of its own.
    QTimer::singleShot(InUseRetryMs, Qt::PreciseTimer, this, [this, id, due] {
        {
            QMutexLocker lock(&m_mutex);
            const auto held = m_inUse.find(id);
            // Example: holds set at 0 ms and 1500 ms are due at 2000 and 3500. The first timer
            // finds 3500 in the map and leaves; the second matches, marks the wait as over and
            // scans.
            if (held == m_inUse.end() || *held != due)
                return;
            *held = QDeadlineTimer(0);
        }
        scanDevices();
    });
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
    const bool inUse = device->servedElsewhere();
    if (inUse) {
        // The hold is set before the signals: a receiver of deviceDisconnected that scans at once
        // then finds the deck held and does not reopen it.
        holdInUse(deviceId);
    } else {
        QMutexLocker lock(&m_mutex);
        m_inUse.remove(deviceId);
    }
    emit deviceDisconnected(deviceId);
    if (inUse) {
        qCInfo(lcDeckSdk) << "Deck" << deviceId << "is in use by another application; asked again in"
                          << InUseRetryMs / 1000 << "s";
        emit deckInUse(deviceId, InUseRetryMs);
    }
}

void HIDDeviceManager::sendCommand(const QByteArray& bytes)
{
    // Writing to a snapshot keeps the mutex free during the transfers; failures are reported after
    // the loop.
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
        // Success is 0 here, while write() above returns true.
        if (it.value()->sendDataToDeck(commandCode, protocolId, data, length) != 0)
            failed << it.key();
    }
    for (const QString& id : std::as_const(failed))
        emit errorOccurred(QStringLiteral("发送失败到设备: ") + id);
}
