// The seam on Qt Bluetooth itself.
#include "blelink.h"

namespace {

class QtAgent : public BleAgent
{
public:
    explicit QtAgent(QObject *parent)
        : BleAgent(parent)
        , m_agent(new QBluetoothDeviceDiscoveryAgent(this))
    {
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this, &BleAgent::deviceDiscovered);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this, &BleAgent::finished);
        connect(m_agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this, &BleAgent::errorOccurred);
    }
    void setLowEnergyDiscoveryTimeout(int msecs) override { m_agent->setLowEnergyDiscoveryTimeout(msecs); }
    bool isActive() const override { return m_agent->isActive(); }
    void start() override { m_agent->start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod); }
    void stop() override { m_agent->stop(); }

private:
    QBluetoothDeviceDiscoveryAgent *m_agent;
};

BleCharacteristic fromQt(const QLowEnergyCharacteristic &c)
{
    return { c.uuid(), c.properties(), c.isValid() };
}

class QtService : public BleService
{
public:
    QtService(QLowEnergyService *service, QObject *parent)
        : BleService(parent)
        , m_service(service)
    {
        m_service->setParent(this);
        connect(m_service, &QLowEnergyService::stateChanged, this, &BleService::stateChanged);
        connect(m_service, &QLowEnergyService::errorOccurred, this, &BleService::errorOccurred);
        connect(m_service, &QLowEnergyService::characteristicChanged, this,
                [this](const QLowEnergyCharacteristic &c, const QByteArray &value) {
                    emit characteristicChanged(fromQt(c), value);
                });
    }
    QBluetoothUuid serviceUuid() const override { return m_service->serviceUuid(); }
    void discoverDetails() override { m_service->discoverDetails(QLowEnergyService::FullDiscovery); }
    QList<BleCharacteristic> characteristics() const override
    {
        QList<BleCharacteristic> list;
        for (const QLowEnergyCharacteristic &c : m_service->characteristics())
            list.append(fromQt(c));
        return list;
    }
    void writeCharacteristic(const BleCharacteristic &characteristic, const QByteArray &data,
                             QLowEnergyService::WriteMode mode) override
    {
        m_service->writeCharacteristic(m_service->characteristic(characteristic.uuid), data, mode);
    }

private:
    QLowEnergyService *m_service;
};

class QtController : public BleController
{
public:
    QtController(const QBluetoothDeviceInfo &device, QObject *parent)
        : BleController(parent)
        , m_controller(QLowEnergyController::createCentral(device, this))
    {
        connect(m_controller, &QLowEnergyController::connected, this, &BleController::connected);
        connect(m_controller, &QLowEnergyController::disconnected, this, &BleController::disconnected);
        connect(m_controller, &QLowEnergyController::serviceDiscovered, this, &BleController::serviceDiscovered);
        connect(m_controller, &QLowEnergyController::discoveryFinished, this, &BleController::discoveryFinished);
        connect(m_controller, &QLowEnergyController::errorOccurred, this, &BleController::errorOccurred);
        connect(m_controller, &QLowEnergyController::stateChanged, this, &BleController::stateChanged);
    }
    QLowEnergyController::ControllerState state() const override { return m_controller->state(); }
    void connectToDevice() override { m_controller->connectToDevice(); }
    void disconnectFromDevice() override { m_controller->disconnectFromDevice(); }
    void discoverServices() override { m_controller->discoverServices(); }
    BleService *createServiceObject(const QBluetoothUuid &service, QObject *parent) override
    {
        QLowEnergyService *s = m_controller->createServiceObject(service);
        return s ? new QtService(s, parent) : nullptr;
    }

private:
    QLowEnergyController *m_controller;
};

} // namespace

BleAgent *BleLink::createQtAgent(QObject *parent)
{
    return new QtAgent(parent);
}

BleController *BleLink::createQtController(const QBluetoothDeviceInfo &device, QObject *parent)
{
    return new QtController(device, parent);
}

BleAgent *BleLink::createAgent(QObject *parent)
{
    const QString folder = qEnvironmentVariable("TAVELO_STUDIO_SIMULATED_BLE");
    return folder.isEmpty() ? createQtAgent(parent) : createSimulatedAgent(folder, parent);
}

BleController *BleLink::createController(const QBluetoothDeviceInfo &device, QObject *parent)
{
    const QString folder = qEnvironmentVariable("TAVELO_STUDIO_SIMULATED_BLE");
    return folder.isEmpty() ? createQtController(device, parent) : createSimulatedController(folder, device, parent);
}
