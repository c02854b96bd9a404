#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace halvex {

class BlePeripheralObserver
{
public:
    virtual ~BlePeripheralObserver() = default;
    virtual void didDiscoverServices(const QStringList& services, const QString& error) = 0;
    // Characteristics as (UUID text, property bits).
    virtual void didDiscoverCharacteristics(const QString& service, const QList<QPair<QString, int>>& characteristics,
                                            const QString& error) = 0;
    virtual void didUpdateValue(const QString& characteristic, const QByteArray& value, const QString& error) = 0;
    virtual void didWriteValue(const QString& characteristic, const QString& error) = 0;
};

// A peripheral connected to the system. Events reach the observer on the main thread.
class BlePeripheral
{
public:
    virtual ~BlePeripheral() = default;
    virtual QString identifier() const = 0; // UUID text, stable for a paired peripheral
    virtual QString name() const = 0;
    virtual int state() const = 0;          // 2 = connected
    virtual void setObserver(BlePeripheralObserver* observer) = 0;
    virtual void discoverServices() = 0;
    virtual void discoverCharacteristics(const QString& service) = 0;
    virtual void setNotifyValue(const QString& characteristic) = 0;
    virtual void readValue(const QString& characteristic) = 0;
    virtual void writeValue(const QByteArray& value, const QString& characteristic) = 0; // without response
};

using BlePeripheralPtr = std::shared_ptr<BlePeripheral>;

// The central role: the adapter state (0 unknown, 1 resetting, 2 unsupported, 3 unauthorised,
// 4 powered off, 5 powered on), the peripherals connected to the system with given services,
// and connecting to them. Central events arrive on the main thread.
class BleBackend
{
public:
    struct Events
    {
        std::function<void(int state)> stateChanged;
        std::function<void(const BlePeripheralPtr&)> connected;
        std::function<void(const BlePeripheralPtr&, const QString& error)> disconnected;
    };
    virtual ~BleBackend() = default;
    virtual void start(Events events) = 0;
    virtual int state() const = 0;
    // Called from the scanner thread.
    virtual QList<BlePeripheralPtr> retrieveConnectedPeripherals(const QStringList& services) = 0;
    virtual void connectPeripheral(const BlePeripheralPtr& peripheral) = 0;

    // Simulated peripherals in the folder TAVELO_STUDIO_SIMULATED_BLE names, else Qt Bluetooth.
    static std::unique_ptr<BleBackend> create();
};

} // namespace halvex
