#pragma once

#include "Device/halvexdevice.h"
#include "Manager/devicemanager.h"

#include <QMap>

#include <atomic>
#include <memory>

#include "halvexdevicemanager.h"

namespace halvex {

// The host's six callback slots.
struct HostCallbacks
{
    std::atomic<OnSystemBluetoothStatusCallback> bluetoothStatus { nullptr };
    std::atomic<OnDeviceConnectedCallback> connected { nullptr };
    std::atomic<OnDeviceDisconnectedCallback> disconnected { nullptr };
    std::atomic<OnDeviceErrorCallback> error { nullptr };
    std::atomic<OnDeviceMessageCallback> message { nullptr };
    std::atomic<OnDeviceAudioDataCallback> audio { nullptr };
    void clear();
};
HostCallbacks& hostCallbacks();

// The registry the host reaches devices through, by device id; tells the host of every device
// that comes and goes and forwards the devices' records to it.
class DeviceManagerPolicy : public DeviceManagerDelegate, public HalvexDeviceDelegate
{
public:
    static DeviceManagerPolicy& instance();

    std::shared_ptr<HalvexDevice> findDevice(const char* id) const;
    int getDeviceCount() const;
    std::optional<QString> getDeviceId(int position) const;
    void clearDevices();

    void onSystemBluetoothStatus(int state) override;
    void onDeviceConnected(const std::shared_ptr<HalvexDevice>& device) override;
    void onDeviceDisconnected(const std::shared_ptr<HalvexDevice>& device) override;
    void onError(const QString& id, int code) override;
    void onDeviceMessage(const QString& id, const QVariantMap& record) override;
    void onDeviceAudio(const QString& id, int64_t access, const QByteArray& data) override;

private:
    DeviceManagerPolicy();
    mutable std::mutex m_mapMutex; // guards the map against worker-thread deliveries only
    QMap<QString, std::shared_ptr<HalvexDevice>> m_devices;
};

} // namespace halvex
