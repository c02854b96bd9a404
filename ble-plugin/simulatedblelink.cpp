// Simulated Bluetooth LE peripherals in the folder TAVELO_STUDIO_SIMULATED_BLE names.
//
// NAME.json advertises one peripheral while a scan runs:
//   {"name": "...", "address": "AA:BB:CC:DD:EE:FF",
//    "manufacturer": {"1": "hex", ...},
//    "services": {"SERVICE-UUID": [{"uuid": "CHAR-UUID", "properties": bits}, ...], ...}}
// NAME.sock is a local socket the peripheral listens on; connecting the controller connects to
// it, and closing it from the peripheral's side is a lost link. Its traffic is text lines:
//   from the central:    "write SERVICE CHAR response|noresponse HEX"
//   from the peripheral: "notify SERVICE CHAR HEX", "service-error SERVICE N" (a
//                        QLowEnergyService::ServiceError), "controller-error N" (a
//                        QLowEnergyController::Error)
// The optional file "adapter" holding "off" makes every scan fail with PoweredOffError; the
// optional file "scan-ms" holds how long a scan runs (else the agent's LE time-out).
#include "blelink.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

namespace {

QJsonObject readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

QString uuidText(const QBluetoothUuid &uuid)
{
    return uuid.toString(QUuid::WithoutBraces).toLower();
}

class SimulatedAgent : public BleAgent
{
public:
    SimulatedAgent(QString folder, QObject *parent)
        : BleAgent(parent)
        , m_folder(std::move(folder))
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_active = false;
            emit finished();
        });
    }

    void setLowEnergyDiscoveryTimeout(int msecs) override { m_timeout = msecs; }
    bool isActive() const override { return m_active; }

    void start() override
    {
        m_active = true;
        ++m_scan;
        const int scan = m_scan;
        // Reports come from the event loop, as from a real adapter.
        QTimer::singleShot(0, this, [this, scan] {
            if (scan != m_scan || !m_active)
                return;
            const QDir dir(m_folder);
            if (readText(dir.filePath(QStringLiteral("adapter"))) == QLatin1String("off")) {
                m_active = false;
                emit errorOccurred(QBluetoothDeviceDiscoveryAgent::PoweredOffError);
                return;
            }
            for (const QString &entry : dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
                const QJsonObject json = readJson(dir.filePath(entry));
                QBluetoothDeviceInfo info(QBluetoothAddress(json.value(QStringLiteral("address")).toString()),
                                          json.value(QStringLiteral("name")).toString(), 0);
                info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
                const QJsonObject manufacturer = json.value(QStringLiteral("manufacturer")).toObject();
                for (auto it = manufacturer.begin(); it != manufacturer.end(); ++it)
                    info.setManufacturerData(quint16(it.key().toUInt()),
                                             QByteArray::fromHex(it.value().toString().toLatin1()));
                emit deviceDiscovered(info);
                if (scan != m_scan || !m_active)
                    return; // stopped or restarted from a slot
            }
            bool ok = false;
            const int ms = readText(dir.filePath(QStringLiteral("scan-ms"))).toInt(&ok);
            m_timer.start(ok ? ms : m_timeout);
        });
    }

    void stop() override
    {
        m_active = false;
        ++m_scan;
        m_timer.stop();
    }

private:
    QString m_folder;
    QTimer m_timer;
    int m_timeout = 40000;
    int m_scan = 0;
    bool m_active = false;
};

class SimulatedController;

class SimulatedService : public BleService
{
public:
    SimulatedService(SimulatedController *controller, const QBluetoothUuid &uuid, const QJsonArray &characteristics,
                     QObject *parent);
    QBluetoothUuid serviceUuid() const override { return m_uuid; }
    void discoverDetails() override
    {
        emit stateChanged(QLowEnergyService::RemoteServiceDiscovering);
        QTimer::singleShot(0, this, [this] {
            m_discovered = true;
            emit stateChanged(QLowEnergyService::RemoteServiceDiscovered);
        });
    }
    QList<BleCharacteristic> characteristics() const override
    {
        if (!m_discovered)
            return {};
        QList<BleCharacteristic> list;
        for (const QJsonValue &c : m_characteristics) {
            const QJsonObject o = c.toObject();
            list.append({ QBluetoothUuid(o.value(QStringLiteral("uuid")).toString()),
                          QLowEnergyCharacteristic::PropertyTypes(o.value(QStringLiteral("properties")).toInt()),
                          true });
        }
        return list;
    }
    void writeCharacteristic(const BleCharacteristic &characteristic, const QByteArray &data,
                             QLowEnergyService::WriteMode mode) override;

    void receive(const QBluetoothUuid &characteristic, const QByteArray &value)
    {
        for (const BleCharacteristic &c : characteristics()) {
            if (c.uuid == characteristic)
                emit characteristicChanged(c, value);
        }
    }
    void fail(QLowEnergyService::ServiceError error) { emit errorOccurred(error); }

private:
    QPointer<SimulatedController> m_controller;
    QBluetoothUuid m_uuid;
    QJsonArray m_characteristics;
    bool m_discovered = false;
};

class SimulatedController : public BleController
{
public:
    SimulatedController(QString folder, const QBluetoothDeviceInfo &device, QObject *parent)
        : BleController(parent)
        , m_folder(std::move(folder))
    {
        // The peripheral whose advertisement carries the device's address.
        const QDir dir(m_folder);
        for (const QString &entry : dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name)) {
            const QJsonObject json = readJson(dir.filePath(entry));
            if (QBluetoothAddress(json.value(QStringLiteral("address")).toString()) == device.address()
                && json.value(QStringLiteral("name")).toString() == device.name()) {
                m_json = json;
                m_socketPath = dir.filePath(entry.chopped(5) + QStringLiteral(".sock"));
                break;
            }
        }
        connect(&m_socket, &QLocalSocket::connected, this, [this] {
            setState(QLowEnergyController::ConnectedState);
            emit connected();
        });
        connect(&m_socket, &QLocalSocket::disconnected, this, [this] { linkDown(); });
        connect(&m_socket, &QLocalSocket::errorOccurred, this, [this] {
            if (m_state == QLowEnergyController::ConnectingState) {
                // A connection that never came up ends with the error alone, as on a real adapter.
                m_socket.abort();
                setState(QLowEnergyController::UnconnectedState);
                emit errorOccurred(QLowEnergyController::ConnectionError);
            }
        });
        connect(&m_socket, &QLocalSocket::readyRead, this, [this] {
            while (m_socket.canReadLine())
                handleLine(QString::fromLatin1(m_socket.readLine()).trimmed());
        });
    }

    ~SimulatedController() override
    {
        // The socket goes before the QObject base: nothing it reports on its way may reach us.
        m_socket.disconnect();
        m_socket.abort();
    }

    QLowEnergyController::ControllerState state() const override { return m_state; }

    void connectToDevice() override
    {
        if (m_state != QLowEnergyController::UnconnectedState)
            return;
        setState(QLowEnergyController::ConnectingState);
        if (m_socketPath.isEmpty()) {
            QTimer::singleShot(0, this, [this] {
                setState(QLowEnergyController::UnconnectedState);
                emit errorOccurred(QLowEnergyController::UnknownRemoteDeviceError);
            });
            return;
        }
        m_socket.connectToServer(m_socketPath);
    }

    void disconnectFromDevice() override
    {
        if (m_state == QLowEnergyController::UnconnectedState)
            return;
        setState(QLowEnergyController::ClosingState);
        if (m_socket.state() == QLocalSocket::UnconnectedState)
            QTimer::singleShot(0, this, [this] { linkDown(); });
        else
            m_socket.disconnectFromServer();
    }

    void discoverServices() override
    {
        setState(QLowEnergyController::DiscoveringState);
        const QJsonObject services = m_json.value(QStringLiteral("services")).toObject();
        QTimer::singleShot(0, this, [this, services] {
            for (auto it = services.begin(); it != services.end(); ++it) {
                emit serviceDiscovered(QBluetoothUuid(it.key()));
                if (m_state != QLowEnergyController::DiscoveringState)
                    return;
            }
            setState(QLowEnergyController::DiscoveredState);
            emit discoveryFinished();
        });
    }

    BleService *createServiceObject(const QBluetoothUuid &service, QObject *parent) override
    {
        const QJsonObject services = m_json.value(QStringLiteral("services")).toObject();
        for (auto it = services.begin(); it != services.end(); ++it) {
            if (QBluetoothUuid(it.key()) == service) {
                auto *s = new SimulatedService(this, service, it.value().toArray(), parent);
                m_services.append(s);
                return s;
            }
        }
        return nullptr;
    }

    void write(const QBluetoothUuid &service, const QBluetoothUuid &characteristic, const QByteArray &data,
               QLowEnergyService::WriteMode mode)
    {
        if (m_socket.state() != QLocalSocket::ConnectedState)
            return;
        const QString line = QStringLiteral("write %1 %2 %3 %4\n")
                                 .arg(uuidText(service), uuidText(characteristic),
                                      mode == QLowEnergyService::WriteWithoutResponse ? QStringLiteral("noresponse")
                                                                                       : QStringLiteral("response"),
                                      QString::fromLatin1(data.toHex()));
        m_socket.write(line.toLatin1());
        m_socket.flush();
    }

private:
    void setState(QLowEnergyController::ControllerState state)
    {
        if (m_state == state)
            return;
        m_state = state;
        emit stateChanged(state);
    }

    void linkDown()
    {
        if (m_state == QLowEnergyController::UnconnectedState)
            return;
        setState(QLowEnergyController::UnconnectedState);
        emit disconnected();
    }

    void handleLine(const QString &line)
    {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 4 && parts[0] == QLatin1String("notify")) {
            for (const QPointer<SimulatedService> &s : std::as_const(m_services)) {
                if (s && s->serviceUuid() == QBluetoothUuid(parts[1]))
                    s->receive(QBluetoothUuid(parts[2]), QByteArray::fromHex(parts[3].toLatin1()));
            }
        } else if (parts.size() == 3 && parts[0] == QLatin1String("service-error")) {
            for (const QPointer<SimulatedService> &s : std::as_const(m_services)) {
                if (s && s->serviceUuid() == QBluetoothUuid(parts[1]))
                    s->fail(QLowEnergyService::ServiceError(parts[2].toInt()));
            }
        } else if (parts.size() == 2 && parts[0] == QLatin1String("controller-error")) {
            emit errorOccurred(QLowEnergyController::Error(parts[1].toInt()));
        }
    }

    QString m_folder;
    QString m_socketPath;
    QJsonObject m_json;
    QLocalSocket m_socket;
    QLowEnergyController::ControllerState m_state = QLowEnergyController::UnconnectedState;
    QList<QPointer<SimulatedService>> m_services;
};

SimulatedService::SimulatedService(SimulatedController *controller, const QBluetoothUuid &uuid,
                                   const QJsonArray &characteristics, QObject *parent)
    : BleService(parent)
    , m_controller(controller)
    , m_uuid(uuid)
    , m_characteristics(characteristics)
{
}

void SimulatedService::writeCharacteristic(const BleCharacteristic &characteristic, const QByteArray &data,
                                           QLowEnergyService::WriteMode mode)
{
    if (m_controller)
        m_controller->write(m_uuid, characteristic.uuid, data, mode);
}

} // namespace

BleAgent *BleLink::createSimulatedAgent(const QString &folder, QObject *parent)
{
    return new SimulatedAgent(folder, parent);
}

BleController *BleLink::createSimulatedController(const QString &folder, const QBluetoothDeviceInfo &device,
                                                  QObject *parent)
{
    return new SimulatedController(folder, device, parent);
}
