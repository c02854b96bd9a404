// HID devices as local sockets: NAME.sock (SOCK_SEQPACKET, one datagram per report) with its
// properties in NAME.json, in the folder TAVELO_STUDIO_SIMULATED_HID names. A device is attached
// while both files exist and its socket accepts the connection; it is removed when the peer
// closes the connection or the files go away.
#include "hidbackend.h"
#include "maincontext.h"
#include "simulatedhidbackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace halvex {

struct SimHidHandle : HidHandle
{
    QString name;
    QJsonObject properties;
    int fd = -1;
    std::thread reader;
    std::atomic<bool> running { true };
    std::atomic<bool> removed { false };
    std::mutex callbackMutex;
    HidBackend::ReportCallback callback;
};

namespace {

class SimulatedHidBackend : public HidBackend
{
public:
    explicit SimulatedHidBackend(QString folder)
        : m_folder(std::move(folder))
    {
    }
    ~SimulatedHidBackend() override { close(); }

    int open() override { return 0; }

    void setDeviceMatching(const QList<HidMatch>& matching) override
    {
        m_matching = matching;
        postToMain([this] {
            m_timer = new QTimer(mainContext());
            QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { enumerate(); });
            m_timer->start(1000);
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
        auto* handle = static_cast<SimHidHandle*>(base);
        const QJsonValue value = handle->properties.value(key);
        if (value.isUndefined())
            return {};
        if (key == QLatin1String("ReportDescriptor"))
            return QByteArray::fromHex(value.toString().toLatin1());
        if (value.isString())
            return value.toString();
        return value.toInt();
    }

    void registerInputReportCallback(HidHandle* base, ReportCallback callback) override
    {
        auto* handle = static_cast<SimHidHandle*>(base);
        std::lock_guard<std::mutex> lock(handle->callbackMutex);
        handle->callback = std::move(callback);
    }

    int setReport(HidHandle* base, uint8_t, const QByteArray& report) override
    {
        auto* handle = static_cast<SimHidHandle*>(base);
        const ssize_t sent = ::send(handle->fd, report.constData(), size_t(report.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        return sent == report.size() ? 0 : (errno ? errno : -1);
    }

    void close() override
    {
        for (auto& [name, handle] : m_handles)
            stopReader(handle.get());
        m_handles.clear();
    }

private:
    bool matches(const QJsonObject& p) const
    {
        for (const HidMatch& m : m_matching)
            if (p.value(QStringLiteral("VendorID")).toInt() == m.vendorId
                && p.value(QStringLiteral("ProductID")).toInt() == m.productId
                && p.value(QStringLiteral("PrimaryUsagePage")).toInt() == m.primaryUsagePage)
                return true;
        return false;
    }

    void enumerate()
    {
        const QDir dir(m_folder);
        // Removals first: a device whose files went away.
        for (auto it = m_handles.begin(); it != m_handles.end();) {
            const QString base = dir.filePath(it->first);
            if (!QFileInfo::exists(base + QStringLiteral(".sock")) || !QFileInfo::exists(base + QStringLiteral(".json"))) {
                auto handle = it->second;
                it = m_handles.erase(it);
                remove(handle);
            } else {
                ++it;
            }
        }
        for (const QString& json : dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
            const QString name = QFileInfo(json).completeBaseName();
            if (m_handles.count(name) || m_refused.contains(name))
                continue;
            const QString sockPath = dir.filePath(name + QStringLiteral(".sock"));
            if (!QFileInfo::exists(sockPath))
                continue;
            QFile file(dir.filePath(json));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject properties = QJsonDocument::fromJson(file.readAll()).object();
            if (!matches(properties))
                continue;
            const int fd = connectTo(sockPath);
            if (fd < 0)
                continue;
            auto handle = std::make_shared<SimHidHandle>();
            handle->name = name;
            handle->properties = properties;
            handle->fd = fd;
            m_handles[name] = handle;
            startReader(handle);
            if (m_matched)
                m_matched(handle.get());
        }
    }

    static int connectTo(const QString& path)
    {
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -1;
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(path);
        if (size_t(encoded.size()) >= sizeof(address.sun_path)) {
            ::close(fd);
            return -1;
        }
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    void startReader(const std::shared_ptr<SimHidHandle>& handle)
    {
        SimHidHandle* h = handle.get();
        std::weak_ptr<SimHidHandle> weak = handle;
        h->reader = std::thread([this, h, weak] {
            char buffer[4096];
            while (h->running) {
                pollfd p { h->fd, POLLIN, 0 };
                if (::poll(&p, 1, 100) <= 0)
                    continue;
                const ssize_t n = ::recv(h->fd, buffer, sizeof(buffer), 0);
                if (n <= 0) {
                    // The peer went away: the device is unplugged.
                    postToMain([this, weak] {
                        if (auto handle = weak.lock()) {
                            auto it = m_handles.find(handle->name);
                            if (it != m_handles.end() && it->second == handle) {
                                m_handles.erase(it);
                                remove(handle);
                            }
                        }
                    });
                    return;
                }
                const QByteArray report(buffer, int(n));
                postToMain([weak, report] {
                    auto handle = weak.lock();
                    if (!handle || handle->removed)
                        return;
                    HidBackend::ReportCallback callback;
                    {
                        std::lock_guard<std::mutex> lock(handle->callbackMutex);
                        callback = handle->callback;
                    }
                    if (callback)
                        callback(0, report);
                });
            }
        });
    }

    void stopReader(SimHidHandle* handle)
    {
        handle->running = false;
        if (handle->reader.joinable())
            handle->reader.join();
        if (handle->fd >= 0)
            ::close(handle->fd);
        handle->fd = -1;
    }

    void remove(const std::shared_ptr<SimHidHandle>& handle)
    {
        if (handle->removed.exchange(true))
            return;
        if (m_removed)
            m_removed(handle.get());
        stopReader(handle.get());
    }

    QString m_folder;
    QList<HidMatch> m_matching;
    DeviceCallback m_matched;
    DeviceCallback m_removed;
    std::map<QString, std::shared_ptr<SimHidHandle>> m_handles;
    QStringList m_refused;
    QTimer* m_timer = nullptr;
};

} // namespace

std::unique_ptr<HidBackend> createSimulatedHidBackend(const QString& folder)
{
    return std::make_unique<SimulatedHidBackend>(folder);
}

} // namespace halvex
