#include "hiddevice.h"

#include "Message/messagehelper.h"
#include "Service/devicelist.h"
#include "Utils/hlog.h"

#include <QUuid>

namespace halvex {

HidDevice::HidDevice(HidHandle* handle, HidBackend& backend)
    : m_handle(handle)
    , m_backend(backend)
{
    HLOGI(QStringLiteral("HidDevice init"));
    m_usagePage = backend.property(handle, QStringLiteral("PrimaryUsagePage")).toInt();
    m_outputLength = backend.property(handle, QStringLiteral("MaxOutputReportSize")).toInt();
    m_inputLength = backend.property(handle, QStringLiteral("MaxInputReportSize")).toInt();
    dongleUpgradeTime = 2;
    deviceUpgradeTime = 5;
    upgradeDataPkgLength = 32;
    dataPkgLength = m_outputLength;
    isUploadPhysicalIndex = true;
    isSwitchKeyIndex = false;
    m_vid = backend.property(handle, QStringLiteral("VendorID")).toInt();
    m_pid = backend.property(handle, QStringLiteral("ProductID")).toInt();
    m_product = backend.property(handle, QStringLiteral("Product")).toString();
    for (const DeviceInfo& row : deviceInfoTable()) {
        if (row.linkType != 0 || row.vendorId != m_vid || row.productId != m_pid)
            continue;
        upgradeDataPkgLength = row.upgradeDataPkgLength;
        dongleUpgradeTime = row.dongleUpgradeTime;
        deviceUpgradeTime = row.deviceUpgradeTime;
        isUploadPhysicalIndex = row.isUploadPhysicalIndex;
        isSwitchKeyIndex = row.isSwitchKeyIndex;
    }
    const QByteArray descriptor = backend.property(handle, QStringLiteral("ReportDescriptor")).toByteArray();
    for (int i = 1; i < descriptor.size(); ++i) {
        if (uint8_t(descriptor[i - 1]) == 0x85) {
            m_reportId = uint8_t(descriptor[i]);
            break;
        }
    }
    m_connectionMode = m_usagePage == 0xFFFE ? 2 : 0;
    m_deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    if (m_inputLength > 0)
        backend.registerInputReportCallback(handle, [this](uint8_t id, const QByteArray& report) { inputReport(id, report); });
    start();
}

HidDevice::~HidDevice()
{
    HLOGI(QStringLiteral("HidDevice dealloc"));
    close();
}

QString HidDevice::getDeviceName() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_handle ? m_product : QString();
}

int HidDevice::getDeviceVendorId() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_handle ? m_vid : 0;
}

int HidDevice::getDeviceProductId() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_handle ? m_pid : 0;
}

bool HidDevice::isConnected() const
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    return m_handle != nullptr;
}

void HidDevice::inputReport(uint8_t reportId, const QByteArray& report)
{
    if (report.isEmpty())
        return;
    QByteArray data = report;
    if (reportId != 0 && uint8_t(data[0]) == reportId)
        data.remove(0, 1);
    else if (reportId == 0 && m_reportId != 0 && uint8_t(data[0]) == m_reportId)
        data.remove(0, 1); // links that hand the numbered report whole, id byte first
    if (data.isEmpty())
        return;
    if (enciphered())
        data = MessageHelper::decodeMessage(data);
    receiveData(data, uint16_t(data.size()));
}

bool HidDevice::sendData(int64_t, const QByteArray& message)
{
    std::lock_guard<std::mutex> lock(m_handleMutex);
    if (!m_handle)
        return false;
    const QByteArray data = enciphered() ? MessageHelper::encodeMessage(message) : message;
    const int length = m_outputLength > 0 ? m_outputLength : int(data.size()) + (m_reportId ? 1 : 0);
    if (length <= 0)
        return false;
    QByteArray report(length, '\0');
    const int at = m_reportId ? 1 : 0;
    if (m_reportId)
        report[0] = char(m_reportId);
    std::memcpy(report.data() + at, data.constData(), size_t(std::min<int>(int(data.size()), length - at)));
    const int status = m_backend.setReport(m_handle, m_reportId, report);
    if (status == 0) {
        m_isSendFailedSign = true;
        return true;
    }
    if (m_isSendFailedSign) {
        m_isSendFailedSign = false;
        HLOGI(QStringLiteral("Send failed, ret:%1").arg(QString::number(uint32_t(status), 16).toUpper()));
    }
    return false;
}

void HidDevice::close()
{
    if (isConnected())
        HLOGI(QStringLiteral("HidDevice close"));
    HalvexDevice::close();
    std::lock_guard<std::mutex> lock(m_handleMutex);
    if (m_handle)
        m_backend.registerInputReportCallback(m_handle, {});
    m_handle = nullptr;
}

} // namespace halvex
