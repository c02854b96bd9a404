// Bluetooth LE peripherals as local sockets, in the folder TAVELO_STUDIO_SIMULATED_BLE names:
// NAME.json describes a peripheral connected to the system ({"identifier", "name", "services":
// {"2013": ["FD00", "FD01"]}, "values": {"2A50": "hex"}}), NAME.sock (SOCK_SEQPACKET) carries
// its traffic as "UUID text, a zero byte, the value" datagrams both ways: notifications from
// the peripheral, writes from the library. The optional file "adapter" holds the adapter state.
#include "blebackend.h"
#include "maincontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace halvex {

namespace {

class SimulatedPeripheral : public BlePeripheral, public std::enable_shared_from_this<SimulatedPeripheral>
{
public:
    SimulatedPeripheral(QString socketPath, QJsonObject description)
        : m_socketPath(std::move(socketPath))
        , m_description(std::move(description))
    {
    }
    ~SimulatedPeripheral() override { disconnect(); }

    QString identifier() const override { return m_description.value(QStringLiteral("identifier")).toString().toUpper(); }
    QString name() const override { return m_description.value(QStringLiteral("name")).toString(); }
    int state() const override { return m_fd >= 0 ? 2 : 0; }
    void setObserver(BlePeripheralObserver* observer) override { m_observer = observer; }

    void discoverServices() override
    {
        const QStringList services = m_description.value(QStringLiteral("services")).toObject().keys();
        post([services](BlePeripheralObserver* o) { o->didDiscoverServices(services, {}); });
    }

    void discoverCharacteristics(const QString& service) override
    {
        QList<QPair<QString, int>> list;
        for (const QJsonValue& c : m_description.value(QStringLiteral("services")).toObject().value(service).toArray())
            list.append({ c.toString().toUpper(), 0 });
        post([service, list](BlePeripheralObserver* o) { o->didDiscoverCharacteristics(service, list, {}); });
    }

    void setNotifyValue(const QString& characteristic) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notifying << characteristic;
    }

    void readValue(const QString& characteristic) override
    {
        const QJsonValue value = m_description.value(QStringLiteral("values")).toObject().value(characteristic);
        if (value.isUndefined())
            return;
        const QByteArray bytes = QByteArray::fromHex(value.toString().toLatin1());
        post([characteristic, bytes](BlePeripheralObserver* o) { o->didUpdateValue(characteristic, bytes, {}); });
    }

    void writeValue(const QByteArray& value, const QString& characteristic) override
    {
        const QByteArray datagram = characteristic.toLatin1() + '\0' + value;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fd >= 0)
            ::send(m_fd, datagram.constData(), size_t(datagram.size()), MSG_NOSIGNAL);
    }

    bool connectLink(std::function<void()> onClosed)
    {
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        const QByteArray encoded = QFile::encodeName(m_socketPath);
        if (fd < 0 || size_t(encoded.size()) >= sizeof(address.sun_path)) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        m_running = true;
        std::weak_ptr<SimulatedPeripheral> weak = shared_from_this();
        m_reader = std::thread([this, weak, onClosed] {
            char buffer[1024];
            while (m_running) {
                pollfd p { m_fd, POLLIN, 0 };
                if (::poll(&p, 1, 100) <= 0)
                    continue;
                const ssize_t n = ::recv(m_fd, buffer, sizeof(buffer), 0);
                if (n <= 0) {
                    postToMain(onClosed);
                    return;
                }
                const QByteArray datagram(buffer, int(n));
                const int zero = int(datagram.indexOf('\0'));
                if (zero < 0)
                    continue;
                const QString uuid = QString::fromLatin1(datagram.left(zero)).toUpper();
                const QByteArray value = datagram.mid(zero + 1);
                postToMain([weak, uuid, value] {
                    auto self = weak.lock();
                    if (!self)
                        return;
                    {
                        std::lock_guard<std::mutex> lock(self->m_mutex);
                        if (!self->m_notifying.contains(uuid))
                            return;
                    }
                    if (auto* o = self->m_observer.load())
                        o->didUpdateValue(uuid, value, {});
                });
            }
        });
        return true;
    }

    void disconnect()
    {
        m_running = false;
        if (m_reader.joinable() && m_reader.get_id() != std::this_thread::get_id())
            m_reader.join();
        else if (m_reader.joinable())
            m_reader.detach();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

private:
    void post(std::function<void(BlePeripheralObserver*)> event)
    {
        std::weak_ptr<SimulatedPeripheral> weak = shared_from_this();
        postToMain([weak, event] {
            if (auto self = weak.lock())
                if (auto* o = self->m_observer.load())
                    event(o);
        });
    }

    QString m_socketPath;
    QJsonObject m_description;
    std::atomic<BlePeripheralObserver*> m_observer { nullptr };
    std::mutex m_mutex;
    QStringList m_notifying;
    int m_fd = -1;
    std::atomic<bool> m_running { false };
    std::thread m_reader;
};

class SimulatedBleBackend : public BleBackend
{
public:
    explicit SimulatedBleBackend(QString folder)
        : m_folder(std::move(folder))
    {
    }

    void start(Events events) override
    {
        m_events = std::move(events);
        m_state = readState();
        postToMain([this] {
            if (m_events.stateChanged)
                m_events.stateChanged(m_state);
            auto* timer = new QTimer(mainContext());
            QObject::connect(timer, &QTimer::timeout, timer, [this] {
                const int state = readState();
                if (state != m_state.exchange(state) && m_events.stateChanged)
                    m_events.stateChanged(state);
            });
            timer->start(500);
        });
    }

    int state() const override { return m_state; }

    QList<BlePeripheralPtr> retrieveConnectedPeripherals(const QStringList& services) override
    {
        QList<BlePeripheralPtr> list;
        const QDir dir(m_folder);
        for (const QString& json : dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
            const QString base = dir.filePath(QFileInfo(json).completeBaseName());
            if (!QFileInfo::exists(base + QStringLiteral(".sock")))
                continue;
            QFile file(dir.filePath(json));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QJsonObject description = QJsonDocument::fromJson(file.readAll()).object();
            const QStringList offered = description.value(QStringLiteral("services")).toObject().keys();
            bool match = false;
            for (const QString& s : offered)
                match = match || services.contains(s.toUpper());
            if (match)
                list.append(std::make_shared<SimulatedPeripheral>(base + QStringLiteral(".sock"), description));
        }
        return list;
    }

    void connectPeripheral(const BlePeripheralPtr& peripheral) override
    {
        auto simulated = std::static_pointer_cast<SimulatedPeripheral>(peripheral);
        postToMain([this, simulated] {
            std::weak_ptr<SimulatedPeripheral> weak = simulated;
            const bool ok = simulated->connectLink([this, weak] {
                if (auto p = weak.lock()) {
                    p->disconnect();
                    if (m_events.disconnected)
                        m_events.disconnected(p, {});
                }
            });
            if (ok && m_events.connected)
                m_events.connected(simulated);
        });
    }

private:
    int readState() const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("adapter")));
        if (!file.open(QIODevice::ReadOnly))
            return 5;
        bool ok = false;
        const int state = QString::fromLatin1(file.readAll()).trimmed().toInt(&ok);
        return ok ? state : 5;
    }

    QString m_folder;
    Events m_events;
    std::atomic<int> m_state { 0 };
};

} // namespace

std::unique_ptr<BleBackend> createSimulatedBleBackend(const QString& folder)
{
    return std::make_unique<SimulatedBleBackend>(folder);
}

} // namespace halvex
