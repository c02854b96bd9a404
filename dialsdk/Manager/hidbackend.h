#pragma once

#include "Service/devicelist.h"

#include <QByteArray>
#include <QVariant>

#include <functional>
#include <memory>

namespace halvex {

// One attached HID interface, owned by the backend; valid from its attach event until the
// removal callback has returned.
struct HidHandle
{
    virtual ~HidHandle() = default;
};

// The platform HID service the transport needs: open a manager, set the matching list, hear of
// attached and removed devices, read device properties, receive input reports, send output
// reports, close. Every callback runs on the host's main thread.
class HidBackend
{
public:
    using DeviceCallback = std::function<void(HidHandle*)>;
    using ReportCallback = std::function<void(uint8_t reportId, const QByteArray& report)>;

    virtual ~HidBackend() = default;
    virtual int open() = 0; // 0 on success
    virtual void setDeviceMatching(const QList<HidMatch>& matching) = 0;
    virtual void registerDeviceCallbacks(DeviceCallback matched, DeviceCallback removed) = 0;
    // "PrimaryUsagePage", "MaxInputReportSize", "MaxOutputReportSize", "VendorID", "ProductID",
    // "ReportDescriptor" (bytes), "Product" (text); invalid when the device has none.
    virtual QVariant property(HidHandle* handle, const QString& key) = 0;
    // An empty callback stops the delivery.
    virtual void registerInputReportCallback(HidHandle* handle, ReportCallback callback) = 0;
    virtual int setReport(HidHandle* handle, uint8_t reportId, const QByteArray& report) = 0; // 0 on success
    virtual void close() = 0;

    // The simulated links in the folder TAVELO_STUDIO_SIMULATED_HID names, else hidraw.
    static std::unique_ptr<HidBackend> create();
};

// Input and output report sizes of a report descriptor, the report id byte included.
struct ReportSizes
{
    int input = 0;
    int output = 0;
};
ReportSizes reportSizesFromDescriptor(const QByteArray& descriptor);

// One hidraw interface that matched the list, copied out of hidapi's enumeration.
struct HidrawEntry
{
    QByteArray path;
    int vendorId = 0;
    int productId = 0;
    int usagePage = 0;
    QString product;
};
// The hidraw backend's enumeration: one hid_enumerate under the process-wide hidapi lock, which
// the host's deck link takes too.
QList<HidrawEntry> enumerateHidraw(const QList<HidMatch>& matching);

} // namespace halvex
