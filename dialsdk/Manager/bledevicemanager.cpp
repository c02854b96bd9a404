#include "bledevicemanager.h"

#include "Service/halvexservice.h"
#include "Utils/hlog.h"

#include <threadname.h>

namespace halvex {

BLEDeviceManager& BLEDeviceManager::instance()
{
    static BLEDeviceManager* manager = new BLEDeviceManager;
    return *manager;
}

BLEDeviceManager::BLEDeviceManager()
    : m_backend(BleBackend::create())
{
    BleBackend::Events events;
    events.stateChanged = [this](int state) {
        HLOGI(QStringLiteral("centralManagerDidUpdateState:%1").arg(state));
        if (auto* delegate = m_delegate.load())
            delegate->onBleSystemStatus(state);
        if (state == 5)
            return;
        QList<BlePeripheralPtr> copy;
        {
            std::lock_guard<std::mutex> lock(m_devicesMutex);
            copy = m_devices;
            m_devices.clear();
        }
        for (const auto& peripheral : copy)
            if (auto* delegate = m_delegate.load())
                delegate->onBleDeviceUnlinked(peripheral);
    };
    events.connected = [this](const BlePeripheralPtr& peripheral) {
        HLOGI(QStringLiteral("didConnectPeripheral:%1").arg(peripheral->identifier()));
        if (known(peripheral))
            if (auto* delegate = m_delegate.load())
                delegate->onBleDeviceLinked(peripheral);
    };
    events.disconnected = [this](const BlePeripheralPtr& peripheral, const QString& error) {
        if (!error.isEmpty())
            HLOGE(QStringLiteral("didDisconnectPeripheral error:%1").arg(error));
        else
            HLOGI(QStringLiteral("didDisconnectPeripheral:%1").arg(peripheral->identifier()));
        if (known(peripheral)) {
            if (auto* delegate = m_delegate.load())
                delegate->onBleDeviceUnlinked(peripheral);
            forget(peripheral);
        }
    };
    m_backend->start(std::move(events));
    m_scanner = std::thread([this] {
        nameCurrentThread("BleScanner");
        scan();
    });
    m_scanner.detach(); // lives as long as the library is loaded
}

bool BLEDeviceManager::known(const BlePeripheralPtr& peripheral)
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    for (const auto& p : m_devices)
        if (p->identifier() == peripheral->identifier())
            return true;
    return false;
}

void BLEDeviceManager::forget(const BlePeripheralPtr& peripheral)
{
    std::lock_guard<std::mutex> lock(m_devicesMutex);
    m_devices.removeIf([&](const BlePeripheralPtr& p) { return p->identifier() == peripheral->identifier(); });
}

void BLEDeviceManager::scan()
{
    HLOGI(QStringLiteral("Ble scanner thread start"));
    while (m_isRunning) {
        if (m_backend->state() == 5) {
            if (const auto uuids = HalvexService::instance().getServiceUuids()) {
                QStringList services;
                for (quint16 uuid : *uuids)
                    services << QStringLiteral("%1").arg(uuid, 4, 16, QLatin1Char('0')).toUpper();
                for (const BlePeripheralPtr& peripheral : m_backend->retrieveConnectedPeripherals(services)) {
                    if (known(peripheral))
                        continue;
                    HLOGI(QStringLiteral("add device:%1").arg(peripheral->identifier()));
                    {
                        std::lock_guard<std::mutex> lock(m_devicesMutex);
                        m_devices.append(peripheral);
                    }
                    m_backend->connectPeripheral(peripheral);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::seconds(2));
    }
    HLOGI(QStringLiteral("Ble scanner thread quit"));
}

} // namespace halvex
