// The HID service over hidapi's hidraw backend: enumeration on the main thread whenever /dev
// changes (a hidraw node comes, goes or gets its permissions), report sizes from the report descriptor that the kernel publishes for each hidraw node, one
// reader thread per open device posting its reports to the main thread.
#include "hidbackend.h"
#include "maincontext.h"
#include "simulatedhidbackend.h"

#include <hidapiguard.h>

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

#include <hidapi.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace halvex {

ReportSizes reportSizesFromDescriptor(const QByteArray& descriptor)
{
    // Sums the bits of the Input and Output main items per report id (short items only).
    std::map<int, int> inputBits, outputBits;
    int reportSize = 0, reportCount = 0, reportId = 0;
    bool numbered = false;
    const auto* d = reinterpret_cast<const uint8_t*>(descriptor.constData());
    const int length = int(descriptor.size());
    for (int i = 0; i < length;) {
        const uint8_t prefix = d[i];
        if (prefix == 0xFE) { // long item
            if (i + 1 >= length)
                break;
            i += 3 + d[i + 1];
            continue;
        }
        int size = prefix & 3;
        if (size == 3)
            size = 4;
        uint32_t value = 0;
        for (int b = 0; b < size && i + 1 + b < length; ++b)
            value |= uint32_t(d[i + 1 + b]) << (8 * b);
        switch (prefix & 0xFC) {
        case 0x74: reportSize = int(value); break;
        case 0x94: reportCount = int(value); break;
        case 0x84:
            reportId = int(value);
            numbered = true;
            break;
        case 0x80: inputBits[reportId] += reportSize * reportCount; break;
        case 0x90: outputBits[reportId] += reportSize * reportCount; break;
        default: break;
        }
        i += 1 + size;
    }
    auto largest = [numbered](const std::map<int, int>& bits) {
        int bytes = 0;
        for (const auto& [id, count] : bits)
            bytes = std::max(bytes, (count + 7) / 8);
        return bytes ? bytes + (numbered ? 1 : 0) : 0;
    };
    return { largest(inputBits), largest(outputBits) };
}

QList<HidrawEntry> enumerateHidraw(const QList<HidMatch>& matching)
{
    QList<HidrawEntry> entries;
    HidapiLock lock;
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* info = list; info; info = info->next) {
        for (const HidMatch& m : matching) {
            if (info->vendor_id == m.vendorId && info->product_id == m.productId && info->usage_page == m.primaryUsagePage) {
                entries.append({ QByteArray(info->path ? info->path : ""), int(info->vendor_id), int(info->product_id),
                                 int(info->usage_page),
                                 info->product_string ? QString::fromWCharArray(info->product_string) : QString() });
                break;
            }
        }
    }
    hid_free_enumeration(list);
    return entries;
}

namespace {

struct RawHidHandle : HidHandle
{
    QByteArray path;
    hid_device* device = nullptr;
    QVariantMap properties;
    std::thread reader;
    std::atomic<bool> running { false };
    std::mutex callbackMutex;
    HidBackend::ReportCallback callback;
    uint8_t reportId = 0;
};

QByteArray descriptorOf(const QByteArray& path)
{
    // /dev/hidrawN -> /sys/class/hidraw/hidrawN/device/report_descriptor
    const QString node = QFileInfo(QString::fromLocal8Bit(path)).fileName();
    QFile file(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(node));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class HidrawBackend : public HidBackend
{
public:
    ~HidrawBackend() override
    {
        m_alive.reset();
        if (m_scan)
            m_scan->deleteLater();
        close();
        if (m_acquired)
            tavelo_hidapi_release();
    }

    int open() override
    {
        if (m_acquired)
            return 0;
        const int result = tavelo_hidapi_acquire();
        m_acquired = result == 0;
        return result;
    }

    void setDeviceMatching(const QList<HidMatch>& matching) override
    {
        m_matching = matching;
        std::weak_ptr<bool> alive = m_alive;
        postToMain([this, alive] {
            if (alive.expired())
                return;
            // Nothing polls: the node of a device that comes or goes changes /dev, and that wakes
            // the scan. The scan waits until /dev has been quiet a moment, so the device's node
            // has its permissions when it is opened.
            auto* watcher = new QFileSystemWatcher(mainContext());
            m_scan = watcher;
            auto* settle = new QTimer(watcher);
            settle->setSingleShot(true);
            settle->setInterval(kSettleMs);
            QObject::connect(settle, &QTimer::timeout, watcher, [this, alive] {
                if (!alive.expired())
                    enumerate();
            });
            QObject::connect(watcher, &QFileSystemWatcher::directoryChanged, settle, qOverload<>(&QTimer::start));
            if (!watcher->addPath(QStringLiteral("/dev"))) {
                // No change notices here: look once a second instead.
                qWarning("Tavelo Studio: /dev cannot be watched; scanning for HID devices every second");
                settle->setSingleShot(false);
                settle->setInterval(1000);
                settle->start();
            }
            enumerate();
        });
    }

    void registerDeviceCallbacks(DeviceCallback matched, DeviceCallback removed) override
    {
        m_matched = std::move(matched);
        m_removed = std::move(removed);
    }

    QVariant property(HidHandle* base, const QString& key) override
    {
        return static_cast<RawHidHandle*>(base)->properties.value(key);
    }

    void registerInputReportCallback(HidHandle* base, ReportCallback callback) override
    {
        auto* handle = static_cast<RawHidHandle*>(base);
        {
            std::lock_guard<std::mutex> lock(handle->callbackMutex);
            handle->callback = std::move(callback);
        }
        if (handle->callback && !handle->running && handle->device)
            startReader(handle);
        else if (!handle->callback)
            stopReader(handle);
    }

    int setReport(HidHandle* base, uint8_t reportId, const QByteArray& report) override
    {
        auto* handle = static_cast<RawHidHandle*>(base);
        if (!handle->device)
            return -1;
        // hidapi wants the report id first; 0 for devices without numbered reports.
        const QByteArray data = reportId ? report : QByteArray(1, '\0') + report;
        const int written = hid_write(handle->device, reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()));
        return written < 0 ? -1 : 0;
    }

    void close() override
    {
        for (auto& [path, handle] : m_handles)
            release(handle.get());
        m_handles.clear();
    }

private:
    void enumerate()
    {
        std::map<QByteArray, HidrawEntry> present;
        for (HidrawEntry& entry : enumerateHidraw(m_matching))
            present[entry.path] = std::move(entry);
        for (auto it = m_handles.begin(); it != m_handles.end();) {
            if (!present.count(it->first)) {
                auto handle = it->second;
                it = m_handles.erase(it);
                if (m_removed)
                    m_removed(handle.get());
                release(handle.get());
            } else {
                ++it;
            }
        }
        for (const auto& [path, info] : present) {
            if (m_handles.count(path))
                continue;
            auto handle = std::make_shared<RawHidHandle>();
            handle->path = path;
            {
                HidapiLock lock;
                handle->device = hid_open_path(path.constData());
            }
            const QByteArray descriptor = descriptorOf(path);
            const ReportSizes sizes = reportSizesFromDescriptor(descriptor);
            handle->properties = {
                { QStringLiteral("PrimaryUsagePage"), info.usagePage },
                { QStringLiteral("VendorID"), info.vendorId },
                { QStringLiteral("ProductID"), info.productId },
                { QStringLiteral("MaxInputReportSize"), sizes.input },
                { QStringLiteral("MaxOutputReportSize"), sizes.output },
                { QStringLiteral("Product"), info.product },
            };
            if (!descriptor.isEmpty())
                handle->properties.insert(QStringLiteral("ReportDescriptor"), descriptor);
            const int idAt = int(descriptor.indexOf(char(0x85)));
            handle->reportId = idAt >= 0 && idAt + 1 < descriptor.size() ? uint8_t(descriptor[idAt + 1]) : 0;
            m_handles[path] = handle;
            if (m_matched)
                m_matched(handle.get());
        }
    }

    void startReader(RawHidHandle* handle)
    {
        auto found = m_handles.find(handle->path);
        if (found == m_handles.end())
            return;
        std::weak_ptr<RawHidHandle> weak = found->second;
        handle->running = true;
        handle->reader = std::thread([handle, weak] {
            unsigned char buffer[1024];
            while (handle->running) {
                const int n = hid_read_timeout(handle->device, buffer, sizeof(buffer), 100);
                if (n <= 0)
                    continue;
                const QByteArray report(reinterpret_cast<const char*>(buffer), n);
                postToMain([weak, report] {
                    auto handle = weak.lock();
                    if (!handle)
                        return;
                    HidBackend::ReportCallback callback;
                    {
                        std::lock_guard<std::mutex> lock(handle->callbackMutex);
                        callback = handle->callback;
                    }
                    if (callback)
                        callback(handle->reportId, report);
                });
            }
        });
    }

    void stopReader(RawHidHandle* handle)
    {
        handle->running = false;
        if (handle->reader.joinable())
            handle->reader.join();
    }

    void release(RawHidHandle* handle)
    {
        stopReader(handle);
        {
            std::lock_guard<std::mutex> lock(handle->callbackMutex);
            handle->callback = {};
        }
        if (handle->device) {
            HidapiLock lock;
            hid_close(handle->device);
        }
        handle->device = nullptr;
    }

    static constexpr int kSettleMs = 300;

    bool m_acquired = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QPointer<QObject> m_scan;
    QList<HidMatch> m_matching;
    DeviceCallback m_matched;
    DeviceCallback m_removed;
    std::map<QByteArray, std::shared_ptr<RawHidHandle>> m_handles;
};

} // namespace

std::unique_ptr<HidBackend> createHidrawBackend()
{
    return std::make_unique<HidrawBackend>();
}

std::unique_ptr<HidBackend> HidBackend::create()
{
    const QString folder = qEnvironmentVariable("TAVELO_STUDIO_SIMULATED_HID");
    if (!folder.isEmpty())
        return createSimulatedHidBackend(folder);
    return createHidrawBackend();
}

} // namespace halvex
