#include "devicemanager.h"

#include "Device/bledevice.h"
#include "Device/hiddevice.h"
#include "Manager/bledevicemanager.h"
#include "Utils/hlog.h"

namespace halvex {

DeviceManager& DeviceManager::instance()
{
    static DeviceManager* manager = new DeviceManager;
    return *manager;
}

DeviceManager::DeviceManager()
{
    HIDDeviceManager::instance().setDelegate(this);
    BLEDeviceManager::instance().setDelegate(this);
}

namespace {
QString handleText(const void* handle)
{
    return QStringLiteral("0x%1").arg(quintptr(handle), 0, 16);
}
} // namespace

void DeviceManager::onHidDeviceLinked(HidHandle* handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    HLOGI(QStringLiteral("hidDeviceLinked:%1").arg(handleText(handle)));
    if (m_hidDevices.count(handle))
        return;
    auto device = std::make_shared<HidDevice>(handle, HIDDeviceManager::instance().backend());
    m_hidDevices[handle] = device;
    if (m_delegate)
        m_delegate->onDeviceConnected(device);
}

void DeviceManager::onHidDeviceUnlinked(HidHandle* handle)
{
    std::lock_guard<std::mutex> lock(m_lock);
    HLOGI(QStringLiteral("hidDeviceUnlinked:%1").arg(handleText(handle)));
    auto it = m_hidDevices.find(handle);
    if (it == m_hidDevices.end())
        return;
    auto device = it->second;
    if (m_delegate)
        m_delegate->onDeviceDisconnected(device);
    m_hidDevices.erase(it);
    device->close();
}

void DeviceManager::onBleSystemStatus(int state)
{
    if (m_delegate)
        m_delegate->onSystemBluetoothStatus(state);
}

void DeviceManager::onBleDeviceLinked(const BlePeripheralPtr& peripheral)
{
    std::lock_guard<std::mutex> lock(m_lock);
    HLOGI(QStringLiteral("onBleDeviceLinked:%1").arg(peripheral->identifier()));
    if (m_bleDevices.count(peripheral->identifier()))
        return;
    auto device = std::make_shared<BleDevice>(peripheral);
    m_bleDevices[peripheral->identifier()] = device;
    if (m_delegate)
        m_delegate->onDeviceConnected(device);
}

void DeviceManager::onBleDeviceUnlinked(const BlePeripheralPtr& peripheral)
{
    std::lock_guard<std::mutex> lock(m_lock);
    HLOGI(QStringLiteral("onBleDeviceUnlinked:%1").arg(peripheral->identifier()));
    auto it = m_bleDevices.find(peripheral->identifier());
    if (it == m_bleDevices.end())
        return;
    auto device = it->second;
    if (m_delegate)
        m_delegate->onDeviceDisconnected(device);
    m_bleDevices.erase(it);
    device->close();
}

} // namespace halvex
