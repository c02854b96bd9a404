// The central over Qt Bluetooth (BlueZ). The adapter's state: 2 (unsupported) without an
// adapter, 4 while it is powered off, 5 while it is on. BlueZ lists the devices the system holds
// connected but not their services, so each new one is probed once on the main thread (connect,
// discover its services); the scanner then takes up those that offer one of the customer's.
#include "blebackend.h"
#include "maincontext.h"

#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QPointer>
#include <QTimer>
#include <QUuid>

#include <atomic>
#include <map>
#include <mutex>

namespace halvex {

std::unique_ptr<BleBackend> createSimulatedBleBackend(const QString& folder);

namespace {

QString shortUuid(const QBluetoothUuid& uuid)
{
    bool ok = false;
    const quint16 value = uuid.toUInt16(&ok);
    return ok ? QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper()
              : uuid.toString(QUuid::WithoutBraces).toUpper();
}

// One system-connected device, driven on the main thread.
class QtPeripheral : public BlePeripheral
{
public:
    QtPeripheral(const QBluetoothAddress& address, QObject* owner)
        : m_address(address)
    {
        // BlueZ names peripherals by address; the id is a UUID made from it, stable across
        // reconnections as the host expects.
        static const QUuid space(QStringLiteral("{6f1c2a4e-3b7d-4e58-9a0c-2d5e7f813b96}"));
        m_id = QUuid::createUuidV5(space, address.toString()).toString(QUuid::WithoutBraces).toUpper();
        QBluetoothDeviceInfo info(address, QString(), 0);
        info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
        m_controller = QLowEnergyController::createCentral(info, owner);
    }
    ~QtPeripheral() override
    {
        // Nothing of Qt's may call into this object once it is gone.
        for (auto& [name, service] : m_services)
            if (service)
                service->disconnect();
        if (m_controller) {
            m_controller->disconnect();
            m_controller->deleteLater();
        }
    }

    QLowEnergyController* controller() const { return m_controller; }
    QString identifier() const override { return m_id; }
    QString name() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_name;
    }
    void setName(const QString& name)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_name = name;
    }
    int state() const override { return m_state; }
    void setState(int state) { m_state = state; }
    QStringList serviceTexts() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_serviceTexts;
    }
    void setServices(const QStringList& services)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_serviceTexts = services;
    }
    void setObserver(BlePeripheralObserver* observer) override { m_observer = observer; }

    void discoverServices() override
    {
        postToMain([this, self = guard()] {
            if (auto* o = m_observer.load())
                o->didDiscoverServices(serviceTexts(), {});
        });
    }

    void discoverCharacteristics(const QString& service) override
    {
        postToMain([this, service, self = guard()] {
            if (!m_controller)
                return;
            for (const QBluetoothUuid& uuid : m_controller->services()) {
                if (shortUuid(uuid) != service || m_services.count(service))
                    continue;
                QLowEnergyService* s = m_controller->createServiceObject(uuid, m_controller);
                if (!s)
                    return;
                m_services[service] = s;
                QObject::connect(s, &QLowEnergyService::stateChanged, s, [this, s, service](QLowEnergyService::ServiceState state) {
                    if (state != QLowEnergyService::RemoteServiceDiscovered)
                        return;
                    QList<QPair<QString, int>> list;
                    for (const QLowEnergyCharacteristic& c : s->characteristics())
                        list.append({ shortUuid(c.uuid()), int(c.properties()) });
                    if (auto* o = m_observer.load())
                        o->didDiscoverCharacteristics(service, list, {});
                });
                auto changed = [this](const QLowEnergyCharacteristic& c, const QByteArray& value) {
                    if (auto* o = m_observer.load())
                        o->didUpdateValue(shortUuid(c.uuid()), value, {});
                };
                QObject::connect(s, &QLowEnergyService::characteristicChanged, s, changed);
                QObject::connect(s, &QLowEnergyService::characteristicRead, s, changed);
                QObject::connect(s, &QLowEnergyService::errorOccurred, s, [this, s](QLowEnergyService::ServiceError error) {
                    if (auto* o = m_observer.load())
                        o->didWriteValue(shortUuid(s->serviceUuid()), QString::number(int(error)));
                });
                s->discoverDetails();
            }
        });
    }

    void setNotifyValue(const QString& characteristic) override
    {
        withCharacteristic(characteristic, [](QLowEnergyService* s, const QLowEnergyCharacteristic& c) {
            const QLowEnergyDescriptor config = c.clientCharacteristicConfiguration();
            if (config.isValid())
                s->writeDescriptor(config, QLowEnergyCharacteristic::CCCDEnableNotification);
        });
    }

    void readValue(const QString& characteristic) override
    {
        withCharacteristic(characteristic, [](QLowEnergyService* s, const QLowEnergyCharacteristic& c) { s->readCharacteristic(c); });
    }

    void writeValue(const QByteArray& value, const QString& characteristic) override
    {
        withCharacteristic(characteristic, [value](QLowEnergyService* s, const QLowEnergyCharacteristic& c) {
            s->writeCharacteristic(c, value, QLowEnergyService::WriteWithoutResponse);
        });
    }

    std::weak_ptr<QtPeripheral> weakSelf;

private:
    std::shared_ptr<QtPeripheral> guard() const { return weakSelf.lock(); }

    // Qt's objects live on the main thread; writes come from the device worker.
    void withCharacteristic(const QString& uuid, std::function<void(QLowEnergyService*, const QLowEnergyCharacteristic&)> call)
    {
        postToMain([this, uuid, call, self = guard()] {
            for (auto& [name, s] : m_services) {
                if (!s)
                    continue;
                for (const QLowEnergyCharacteristic& c : s->characteristics())
                    if (shortUuid(c.uuid()) == uuid)
                        return call(s, c);
            }
        });
    }

    QBluetoothAddress m_address;
    QString m_id;
    QPointer<QLowEnergyController> m_controller;
    std::map<QString, QPointer<QLowEnergyService>> m_services;
    mutable std::mutex m_mutex;
    QString m_name;
    QStringList m_serviceTexts;
    std::atomic<int> m_state { 0 };
    std::atomic<BlePeripheralObserver*> m_observer { nullptr };
};

class QtBleBackend : public BleBackend
{
public:
    void start(Events events) override
    {
        m_events = std::move(events);
        postToMain([this] {
            poll();
            auto* timer = new QTimer(mainContext());
            QObject::connect(timer, &QTimer::timeout, timer, [this] { poll(); });
            timer->start(2000);
        });
    }

    int state() const override { return m_state; }

    QList<BlePeripheralPtr> retrieveConnectedPeripherals(const QStringList& services) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        QList<BlePeripheralPtr> list;
        for (const auto& [address, peripheral] : m_probed) {
            if (peripheral->state() != 2)
                continue;
            for (const QString& s : peripheral->serviceTexts())
                if (services.contains(s)) {
                    list.append(peripheral);
                    break;
                }
        }
        return list;
    }

    void connectPeripheral(const BlePeripheralPtr& peripheral) override
    {
        postToMain([this, peripheral] {
            if (peripheral->state() == 2 && m_events.connected)
                m_events.connected(peripheral);
        });
    }

private:
    void poll()
    {
        int state = 2;
        QList<QBluetoothAddress> connected;
        if (!QBluetoothLocalDevice::allDevices().isEmpty()) {
            QBluetoothLocalDevice local;
            state = local.hostMode() == QBluetoothLocalDevice::HostPoweredOff ? 4 : 5;
            connected = local.connectedDevices();
        }
        if (state != m_state.exchange(state) && m_events.stateChanged)
            m_events.stateChanged(state);
        if (state != 5)
            return;
        QStringList present;
        for (const QBluetoothAddress& address : connected) {
            const QString key = address.toString();
            present << key;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_probed.count(key) || m_refused.contains(key))
                    continue;
            }
            probe(address);
        }
        // A device that left the system may be another one when it comes back.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_refused.removeIf([&](const QString& key) { return !present.contains(key); });
    }

    void probe(const QBluetoothAddress& address)
    {
        auto peripheral = std::make_shared<QtPeripheral>(address, mainContext());
        peripheral->weakSelf = peripheral;
        QLowEnergyController* controller = peripheral->controller();
        const QString key = address.toString();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_probed[key] = peripheral;
        }
        std::weak_ptr<QtPeripheral> weak = peripheral;
        QObject::connect(controller, &QLowEnergyController::connected, controller, [controller, weak] {
            if (auto p = weak.lock())
                p->setName(controller->remoteName());
            controller->discoverServices();
        });
        QObject::connect(controller, &QLowEnergyController::discoveryFinished, controller, [controller, weak] {
            auto p = weak.lock();
            if (!p)
                return;
            QStringList services;
            for (const QBluetoothUuid& uuid : controller->services())
                services << shortUuid(uuid);
            p->setServices(services);
            p->setState(2);
        });
        QObject::connect(controller, &QLowEnergyController::disconnected, controller, [this, key, weak] {
            auto p = weak.lock();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_probed.erase(key);
            }
            if (p && p->state() == 2) {
                p->setState(0);
                if (m_events.disconnected)
                    m_events.disconnected(p, {});
            }
        });
        QObject::connect(controller, &QLowEnergyController::errorOccurred, controller, [this, key](QLowEnergyController::Error) {
            // Not a peripheral this central can take up; probed again once it reconnects.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_probed.erase(key);
            m_refused << key;
        });
        controller->connectToDevice();
    }

    Events m_events;
    std::atomic<int> m_state { -1 };
    std::mutex m_mutex;
    std::map<QString, std::shared_ptr<QtPeripheral>> m_probed;
    QStringList m_refused;
};

} // namespace

std::unique_ptr<BleBackend> BleBackend::create()
{
    const QString folder = qEnvironmentVariable("TAVELO_STUDIO_SIMULATED_BLE");
    if (!folder.isEmpty())
        return createSimulatedBleBackend(folder);
    return std::make_unique<QtBleBackend>();
}

} // namespace halvex
