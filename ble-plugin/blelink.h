#pragma once

// The few Qt Bluetooth objects the manager drives (discovery agent, LE controller, GATT service),
// behind a seam: Qt Bluetooth itself, or simulated peripherals in the folder that
// TAVELO_STUDIO_SIMULATED_BLE names (see simulatedblelink.cpp).

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothUuid>
#include <QByteArray>
#include <QList>
#include <QLowEnergyCharacteristic>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QObject>

// A characteristic as the manager sees it: the service reports it, and takes it back to write.
struct BleCharacteristic
{
    QBluetoothUuid uuid;
    QLowEnergyCharacteristic::PropertyTypes properties;
    bool valid = false;
    bool isValid() const { return valid; }
};

class BleAgent : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void setLowEnergyDiscoveryTimeout(int msecs) = 0;
    virtual bool isActive() const = 0;
    // Bluetooth LE discovery only.
    virtual void start() = 0;
    virtual void stop() = 0;

signals:
    void deviceDiscovered(const QBluetoothDeviceInfo &info);
    void finished();
    void errorOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
};

class BleService : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QBluetoothUuid serviceUuid() const = 0;
    virtual void discoverDetails() = 0; // full mode: characteristics, descriptors and values
    virtual QList<BleCharacteristic> characteristics() const = 0;
    virtual void writeCharacteristic(const BleCharacteristic &characteristic, const QByteArray &data,
                                     QLowEnergyService::WriteMode mode) = 0;

signals:
    void stateChanged(QLowEnergyService::ServiceState state);
    void characteristicChanged(const BleCharacteristic &characteristic, const QByteArray &value);
    void errorOccurred(QLowEnergyService::ServiceError error);
};

class BleController : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QLowEnergyController::ControllerState state() const = 0;
    virtual void connectToDevice() = 0;
    virtual void disconnectFromDevice() = 0;
    virtual void discoverServices() = 0;
    // Null when the peripheral offers no such service.
    virtual BleService *createServiceObject(const QBluetoothUuid &service, QObject *parent) = 0;

signals:
    void connected();
    void disconnected();
    void serviceDiscovered(const QBluetoothUuid &service);
    void discoveryFinished();
    void errorOccurred(QLowEnergyController::Error error);
    void stateChanged(QLowEnergyController::ControllerState state);
};

namespace BleLink {
// The agent for the default adapter and a central-role controller, from the simulated folder when
// TAVELO_STUDIO_SIMULATED_BLE is set, else from Qt Bluetooth.
BleAgent *createAgent(QObject *parent);
BleController *createController(const QBluetoothDeviceInfo &device, QObject *parent);

BleAgent *createQtAgent(QObject *parent);
BleController *createQtController(const QBluetoothDeviceInfo &device, QObject *parent);
BleAgent *createSimulatedAgent(const QString &folder, QObject *parent);
BleController *createSimulatedController(const QString &folder, const QBluetoothDeviceInfo &device, QObject *parent);
} // namespace BleLink
