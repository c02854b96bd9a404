#pragma once

#include "Manager/blebackend.h"
#include "Manager/devicemanager.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace halvex {

// The one Bluetooth LE central of the library: every 2 seconds it takes up the peripherals
// already connected to the system that offer one of the customer's services.
class BLEDeviceManager
{
public:
    static BLEDeviceManager& instance();
    BLEManagerDelegate* delegate() const { return m_delegate; }
    void setDelegate(BLEManagerDelegate* delegate) { m_delegate = delegate; }

private:
    BLEDeviceManager();
    void scan();
    bool known(const BlePeripheralPtr& peripheral);
    void forget(const BlePeripheralPtr& peripheral);

    std::unique_ptr<BleBackend> m_backend;
    std::mutex m_devicesMutex;
    QList<BlePeripheralPtr> m_devices;
    std::atomic<bool> m_isRunning { true };
    std::atomic<BLEManagerDelegate*> m_delegate { nullptr };
    std::thread m_scanner;
};

} // namespace halvex
