#include "bledevice.h"

#include "Message/messagehelper.h"
#include "Service/devicelist.h"
#include "Service/halvexservice.h"
#include "Utils/hlog.h"

namespace halvex {

BleDevice::BleDevice(BlePeripheralPtr peripheral)
    : m_peripheral(std::move(peripheral))
{
    HLOGI(QStringLiteral("BleDevice init"));
    deviceUpgradeTime = 5;
    upgradeDataPkgLength = 15;
    dataPkgLength = 20;
    isUploadPhysicalIndex = true;
    isSwitchKeyIndex = false;
    const QString name = m_peripheral->name();
    for (const DeviceInfo& row : deviceInfoTable()) {
        if (row.linkType != 1 || name != QString::fromUtf8(row.name))
            continue;
        upgradeDataPkgLength = row.upgradeDataPkgLength;
        dataPkgLength = row.blePacketLength;
        deviceUpgradeTime = row.deviceUpgradeTime;
        isUploadPhysicalIndex = row.isUploadPhysicalIndex;
        isSwitchKeyIndex = row.isSwitchKeyIndex;
        m_vendorId = row.vendorId;
        m_productId = row.productId;
        break;
    }
    m_deviceId = m_peripheral->identifier();
    m_peripheral->setObserver(this);
    m_peripheral->discoverServices();
    start();
}

BleDevice::~BleDevice()
{
    close();
}

QString BleDevice::getDeviceName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peripheral ? m_peripheral->name() : QString();
}

bool BleDevice::isConnected() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peripheral && !m_characteristic.isEmpty();
}

void BleDevice::didDiscoverServices(const QStringList& services, const QString& error)
{
    if (!error.isEmpty()) {
        HLOGI(QStringLiteral("didDiscoverServices error:%1").arg(error));
        return;
    }
    const auto customer = HalvexService::instance().getServiceUuids();
    for (const QString& service : services) {
        HLOGI(QStringLiteral("service:%1(%1)").arg(service));
        if (service == QLatin1String("180A") || service == QLatin1String("180F")) {
            m_peripheral->discoverCharacteristics(service);
        } else if (customer && customer->contains(quint16(service.toUInt(nullptr, 16)))) {
            HLOGI(QStringLiteral("service.UUID %1").arg(service));
            m_peripheral->discoverCharacteristics(service);
        }
    }
}

void BleDevice::didDiscoverCharacteristics(const QString& service, const QList<QPair<QString, int>>& characteristics,
                                           const QString& error)
{
    if (!error.isEmpty()) {
        HLOGE(QStringLiteral("didDiscoverCharacteristicsForService error:%1").arg(error));
        return;
    }
    HLOGI(QStringLiteral("didDiscoverCharacteristicsForService:%1").arg(service));
    for (const auto& [uuid, properties] : characteristics) {
        HLOGI(QStringLiteral("characteristic:%1(%1)%2").arg(uuid).arg(properties));
        if (uuid == QLatin1String("2B00") || uuid == QLatin1String("2C00") || uuid == QLatin1String("FD00")
            || uuid == QLatin1String("2A19")) {
            m_peripheral->setNotifyValue(uuid);
        } else if (uuid == QLatin1String("2B01") || uuid == QLatin1String("2C01") || uuid == QLatin1String("FD01")) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_characteristic = uuid;
        } else {
            m_peripheral->readValue(uuid);
        }
    }
}

void BleDevice::didUpdateValue(const QString& characteristic, const QByteArray& value, const QString& error)
{
    if (!error.isEmpty()) {
        HLOGE(QStringLiteral("didUpdateValueForCharacteristic error:%1").arg(error));
        return;
    }
    if (characteristic == QLatin1String("2B00") || characteristic == QLatin1String("2C00")
        || characteristic == QLatin1String("FD00")) {
        const QByteArray data = characteristic == QLatin1String("FD00") ? MessageHelper::decodeMessage(value) : value;
        receiveData(data, uint16_t(std::min<int>(dataPkgLength, int(data.size()))));
    } else if (characteristic == QLatin1String("2A50")) {
        QByteArray pnp(7, '\0');
        std::memcpy(pnp.data(), value.constData(), size_t(std::min<int>(7, int(value.size()))));
        m_vendorId = uint8_t(pnp[1]) | uint8_t(pnp[2]) << 8;
        m_productId = uint8_t(pnp[3]) | uint8_t(pnp[4]) << 8;
        HLOGI(QStringLiteral("vendorId:%1 productId:%2").arg(QString::number(m_vendorId, 16).toUpper(),
                                                            QString::number(m_productId, 16).toUpper()));
    }
}

void BleDevice::didWriteValue(const QString&, const QString& error)
{
    if (!error.isEmpty())
        HLOGE(QStringLiteral("didWriteValueForCharacteristic error:%1").arg(error));
}

bool BleDevice::sendData(int64_t, const QByteArray& message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_peripheral || m_peripheral->state() != 2 || m_characteristic.isEmpty())
        return false;
    QByteArray packet(dataPkgLength, '\0');
    std::memcpy(packet.data(), message.constData(), size_t(std::min<int>(dataPkgLength, int(message.size()))));
    if (m_characteristic == QLatin1String("FD01") && packet.size() >= 20) {
        const QByteArray head = MessageHelper::encodeMessage(message.left(20));
        std::memcpy(packet.data(), head.constData(), 20);
    }
    m_peripheral->writeValue(packet, m_characteristic);
    return true;
}

void BleDevice::close()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_peripheral)
            m_peripheral->setObserver(nullptr);
    }
    HalvexDevice::close();
}

} // namespace halvex
