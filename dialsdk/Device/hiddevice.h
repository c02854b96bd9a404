#pragma once

#include "halvexdevice.h"
#include "Manager/hidbackend.h"

#include <mutex>

namespace halvex {

// The transport of one attached HID interface.
class HidDevice : public HalvexDevice
{
public:
    HidDevice(HidHandle* handle, HidBackend& backend);
    ~HidDevice() override;

    int getConnectionMode() const override { return m_connectionMode; }
    QString getDeviceName() const override;
    int getDeviceVendorId() const override;
    int getDeviceProductId() const override;
    bool isConnected() const override;
    bool sendData(int64_t tag, const QByteArray& data) override;
    void close() override;

    int usagePage() const { return m_usagePage; }
    uint8_t reportId() const { return m_reportId; }

private:
    void inputReport(uint8_t reportId, const QByteArray& report);
    bool enciphered() const { return m_usagePage == 0xFFFC || m_usagePage == 0xFFFE; }

    mutable std::mutex m_handleMutex;
    HidHandle* m_handle;
    HidBackend& m_backend;
    int m_connectionMode = 0;
    int m_inputLength = 0;
    int m_outputLength = 0;
    uint8_t m_reportId = 0;
    int m_vid = 0;
    int m_pid = 0;
    QString m_product;
    bool m_isSendFailedSign = true;
    int m_usagePage = 0;
};

} // namespace halvex
