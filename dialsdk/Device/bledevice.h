#pragma once

#include "halvexdevice.h"
#include "Manager/blebackend.h"

#include <mutex>

namespace halvex {

// The transport of one connected Bluetooth LE peripheral.
class BleDevice : public HalvexDevice, public BlePeripheralObserver
{
public:
    explicit BleDevice(BlePeripheralPtr peripheral);
    ~BleDevice() override;

    int getConnectionMode() const override { return 1; }
    QString getDeviceName() const override;
    int getDeviceVendorId() const override { return m_vendorId; }
    int getDeviceProductId() const override { return m_productId; }
    bool isConnected() const override;
    bool sendData(int64_t tag, const QByteArray& data) override;
    void close() override;

    void didDiscoverServices(const QStringList& services, const QString& error) override;
    void didDiscoverCharacteristics(const QString& service, const QList<QPair<QString, int>>& characteristics,
                                    const QString& error) override;
    void didUpdateValue(const QString& characteristic, const QByteArray& value, const QString& error) override;
    void didWriteValue(const QString& characteristic, const QString& error) override;

private:
    mutable std::mutex m_mutex;
    BlePeripheralPtr m_peripheral;
    QString m_characteristic;
    std::atomic<int> m_vendorId { 0 };
    std::atomic<int> m_productId { 0 };
};

} // namespace halvex
