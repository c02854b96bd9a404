#include "devicemanagerpolicy.h"

#include "Service/halvexservice.h"
#include "Utils/hlog.h"

namespace halvex {

void HostCallbacks::clear()
{
    bluetoothStatus = nullptr;
    connected = nullptr;
    disconnected = nullptr;
    error = nullptr;
    message = nullptr;
    audio = nullptr;
}

HostCallbacks& hostCallbacks()
{
    static HostCallbacks* callbacks = new HostCallbacks;
    return *callbacks;
}

DeviceManagerPolicy& DeviceManagerPolicy::instance()
{
    static DeviceManagerPolicy* policy = new DeviceManagerPolicy;
    return *policy;
}

DeviceManagerPolicy::DeviceManagerPolicy()
{
    HLOGI(QStringLiteral("SDK INIT  version(%1)  build(%2)").arg(HalvexService::version(), HalvexService::bulidTime()));
    DeviceManager::instance().setDelegate(this);
}

std::shared_ptr<HalvexDevice> DeviceManagerPolicy::findDevice(const char* id) const
{
    if (!id)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_mapMutex);
    return m_devices.value(QString::fromUtf8(id));
}

int DeviceManagerPolicy::getDeviceCount() const
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    return int(m_devices.size());
}

std::optional<QString> DeviceManagerPolicy::getDeviceId(int position) const
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    const QStringList keys = m_devices.keys();
    if (position < 0 || position >= keys.size())
        return std::nullopt;
    return keys[position];
}

void DeviceManagerPolicy::clearDevices()
{
    std::lock_guard<std::mutex> lock(m_mapMutex);
    m_devices.clear();
}

void DeviceManagerPolicy::onSystemBluetoothStatus(int state)
{
    if (auto callback = hostCallbacks().bluetoothStatus.load())
        callback(state);
}

void DeviceManagerPolicy::onDeviceConnected(const std::shared_ptr<HalvexDevice>& device)
{
    const QString id = device->deviceId();
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        if (m_devices.contains(id))
            return;
        device->setDelegate(this);
        m_devices.insert(id, device);
    }
    if (auto callback = hostCallbacks().connected.load())
        callback(id.toUtf8().constData(), device->getConnectionMode());
}

void DeviceManagerPolicy::onDeviceDisconnected(const std::shared_ptr<HalvexDevice>& device)
{
    const QString id = device->deviceId();
    {
        std::lock_guard<std::mutex> lock(m_mapMutex);
        if (!m_devices.contains(id))
            return;
        m_devices.remove(id);
    }
    if (auto callback = hostCallbacks().disconnected.load())
        callback(id.toUtf8().constData(), device->getConnectionMode());
}

void DeviceManagerPolicy::onError(const QString& id, int code)
{
    HLOGI(QStringLiteral("Device(%1) onError:%2").arg(id).arg(code));
    if (auto callback = hostCallbacks().error.load())
        callback(id.toUtf8().constData(), code);
}

void DeviceManagerPolicy::onDeviceMessage(const QString& id, const QVariantMap& record)
{
    auto callback = hostCallbacks().message.load();
    if (!callback)
        return;
    const std::optional<QByteArray> json = JsonUtils::toJson(record);
    callback(id.toUtf8().constData(), json ? json->constData() : nullptr);
}

void DeviceManagerPolicy::onDeviceAudio(const QString& id, int64_t, const QByteArray& data)
{
    HLOGI(QStringLiteral("Device(%1) onDeviceAudio length:%2").arg(id).arg(data.size()));
    if (auto callback = hostCallbacks().audio.load())
        callback(id.toUtf8().constData(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()));
}

} // namespace halvex
