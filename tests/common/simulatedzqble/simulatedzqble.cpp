#include "simulatedzqble.h"

#include <QDebug>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>

SimulatedZQBle::SimulatedZQBle() : m_folder(qEnvironmentVariable("TAVELO_SIMULATED_ZQBLE_SCRIPT"))
{
    qRegisterMetaType<QBluetoothDeviceDiscoveryAgent::Error>();
    // The real plug-in initialises itself on creation.
    bleInit();
}

void SimulatedZQBle::record(const QByteArray &line)
{
    if (m_folder.isEmpty())
        return;
    QFile file(m_folder + QStringLiteral("/record.log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        qWarning() << "[SimulatedZQBle] cannot write" << file.fileName();
    else
        file.write(line + '\n');
}

void SimulatedZQBle::readScanFile()
{
    if (m_folder.isEmpty())
        return;
    QFile file(m_folder + QStringLiteral("/scan.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument script = QJsonDocument::fromJson(file.readAll(), &error);
    if (!script.isArray())
        qWarning() << "[SimulatedZQBle] scan.json is no list:" << error.errorString();
    else
        m_scanScript = script.array().toVariantList();
}

void SimulatedZQBle::bleInit()
{
    m_calls << QStringLiteral("bleInit");
    record("bleInit");
}

void SimulatedZQBle::start()
{
    m_calls << QStringLiteral("start");
    record("start");
    readScanFile();
    const QVariantList script = m_scanScript;
    const bool finishes = m_scanFinishes;
    // Each clock is reported after its delay, in order; the scan ends after the last one.
    int at = 0;
    for (const QVariant &entry : script) {
        const QVariantMap device = entry.toMap();
        at = qMax(at, device.value(QStringLiteral("delayMs"), 0).toInt());
        QTimer::singleShot(at, this, [this, device] {
            discover(device.value(QStringLiteral("addr")).toString(), device.value(QStringLiteral("name")).toString(),
                     device.value(QStringLiteral("protocolType"), -1).toInt());
        });
    }
    if (finishes)
        QTimer::singleShot(at, this, [this] { finishScan(); });
}

void SimulatedZQBle::stop()
{
    m_calls << QStringLiteral("stop");
    record("stop");
}

void SimulatedZQBle::sendMessage(const QString &devAddr, const QByteArray &data)
{
    m_calls << QStringLiteral("sendMessage:") + devAddr;
    m_written << data;
    record("sendMessage " + devAddr.toUtf8() + ' ' + data.toHex());
    if (!m_connected.contains(devAddr)) {
        qDebug() << "[SimulatedZQBle] no connection for" << devAddr;
        return;
    }
    // The clock takes "wifi=" then the network name up to the first ":" and the rest as password.
    const QString text = QString::fromUtf8(data);
    if (!text.startsWith(QLatin1String("wifi=")))
        return;
    const int colon = text.indexOf(QLatin1Char(':'), 5);
    if (colon <= 5)
        return;
    const QString addr = devAddr;
    const QString ssid = text.mid(5, colon - 5);
    const QString password = text.mid(colon + 1);
    QTimer::singleShot(0, this, [this, addr, ssid, password] {
        record("wifiProvisioned " + addr.toUtf8());
        emit wifiProvisioned(addr, ssid, password);
    });
}

void SimulatedZQBle::connectToDevice(const QString &devAddr)
{
    m_calls << QStringLiteral("connectToDevice:") + devAddr;
    record("connectToDevice " + devAddr.toUtf8());
    if (!m_recorded.contains(devAddr)) {
        qDebug() << "[SimulatedZQBle] refused: no scan recorded" << devAddr;
        return;
    }
    if (!m_connectAnswers)
        return;
    QTimer::singleShot(0, this, [this, devAddr] {
        if (!m_recorded.contains(devAddr))
            return;
        m_connected.insert(devAddr);
        emit sigDeviceConnected(devAddr);
    });
}

bool SimulatedZQBle::reconnectDevice(const QString &devAddr)
{
    m_calls << QStringLiteral("reconnectDevice:") + devAddr;
    record("reconnectDevice " + devAddr.toUtf8());
    return false;
}

void SimulatedZQBle::removeDevice(const QString &devAddr)
{
    m_calls << QStringLiteral("removeDevice:") + devAddr;
    record("removeDevice " + devAddr.toUtf8());
    m_recorded.remove(devAddr);
    if (m_connected.remove(devAddr))
        QTimer::singleShot(0, this, [this, devAddr] { emit sigDeviceDisconnected(devAddr); });
}

void SimulatedZQBle::discover(const QString &addr, const QString &name, int protocolType)
{
    m_recorded.insert(addr);
    emit sigDeviceDiscovered(protocolType, addr, name);
}

void SimulatedZQBle::finishScan()
{
    emit sigDeviceDiscoveredFinished();
}

void SimulatedZQBle::failScan(int error)
{
    emit sigDeviceDiscoveredErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error(error));
    emit sigDeviceDiscoveredFinished();
}

void SimulatedZQBle::drop(const QString &addr)
{
    m_connected.remove(addr);
    emit sigDeviceDisconnected(addr);
}

void SimulatedZQBle::receive(const QString &addr, const QByteArray &data)
{
    emit sigMessageReceived(addr, data);
}

void SimulatedZQBle::clearRecord()
{
    m_calls.clear();
    m_written.clear();
}
