#pragma once

#include "Manager/blebackend.h"
#include "Manager/hidbackend.h"
#include "Manager/hiddevicemanager.h"

#include <QMap>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace halvex {

class HalvexDevice;
class BLEManagerDelegate;

class DeviceManagerDelegate
{
public:
    virtual ~DeviceManagerDelegate() = default;
    virtual void onSystemBluetoothStatus(int) {}
    virtual void onDeviceConnected(const std::shared_ptr<HalvexDevice>&) {}
    virtual void onDeviceDisconnected(const std::shared_ptr<HalvexDevice>&) {}
};

class BLEManagerDelegate
{
public:
    virtual ~BLEManagerDelegate() = default;
    virtual void onBleSystemStatus(int) {}
    virtual void onBleDeviceLinked(const BlePeripheralPtr&) {}
    virtual void onBleDeviceUnlinked(const BlePeripheralPtr&) {}
};

// The transport registry: one device object per linked HID handle or Bluetooth LE peripheral.
class DeviceManager : public HIDManagerDelegate, public BLEManagerDelegate
{
public:
    static DeviceManager& instance();
    void setDelegate(DeviceManagerDelegate* delegate) { m_delegate = delegate; }

    void onHidDeviceLinked(HidHandle* handle) override;
    void onHidDeviceUnlinked(HidHandle* handle) override;
    void onBleSystemStatus(int state) override;
    void onBleDeviceLinked(const BlePeripheralPtr& peripheral) override;
    void onBleDeviceUnlinked(const BlePeripheralPtr& peripheral) override;

private:
    DeviceManager();
    std::mutex m_lock;
    std::map<HidHandle*, std::shared_ptr<HalvexDevice>> m_hidDevices;
    std::map<QString, std::shared_ptr<HalvexDevice>> m_bleDevices;
    DeviceManagerDelegate* m_delegate = nullptr;
};

} // namespace halvex
