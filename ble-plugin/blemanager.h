#pragma once

#include "blelink.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QByteArray>
#include <QHash>
#include <QLoggingCategory>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcBle)

// Protocol types read from a clock's advertised manufacturer data; the manager only passes the
// numbers on.
enum eDevProtocolType {
    ProtocolUnknown = -1,
    Protocol1 = 1,
    Protocol2 = 2,
    Protocol3 = 3,
    Protocol5 = 5,
    Protocol6 = 6,
    Protocol7 = 7,
    Protocol162 = 162,
    Protocol163 = 163,
    Protocol1001 = 1001,
};

// The key of a device: the address text without colons, in lower case.
QString normalizeMac(const QString &macAddr);

// The plug-in's Bluetooth LE central. It lives on the plug-in's worker thread; the plug-in object
// reaches it only by queued calls of its invokable methods and through its signals.
class BLEManager : public QObject
{
    Q_OBJECT
public:
    explicit BLEManager(QObject *parent = nullptr);
    ~BLEManager() override;

    Q_INVOKABLE void init();
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void connectToDevice(const QString &macAddr);
    Q_INVOKABLE void disconnectFromDevice(const QString &macAddr);
    Q_INVOKABLE void sendMessage(const QString &macAddr, const QByteArray &data);
    Q_INVOKABLE void sendAuthMessage(const QString &macAddr, const QByteArray &data);
    Q_INVOKABLE bool reconnectDevice(const QString &macAddr);
    Q_INVOKABLE void removeDevice(const QString &macAddr);

    static int supportedBleDevice(const QBluetoothDeviceInfo &info);

    // The one byte the clock's firmware takes as authentication, the desktop's own auth command.
    static constexpr char AuthValue = 0x09;
    // The advertised name every desk clock starts with.
    static constexpr const char *ClockNamePrefix = "Tavelo WM415";

signals:
    void sigDeviceDiscovered(int protocolType, const QString &macAddr, const QString &devName);
    void sigDeviceDiscoveredErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
    void sigDeviceDiscoveredFinished();
    void sigDeviceConnected(const QString &macAddr);
    void sigDeviceDisconnected(const QString &macAddr);
    void sigMessageReceived(const QString &macAddr, const QByteArray &data);

private slots:
    void slotDeviceDiscovered(const QBluetoothDeviceInfo &devInfo);
    void slotDeviceConnected();
    void slotDeviceDisconnected();
    void slotControllerErrOccurred(QLowEnergyController::Error error);
    void slotServiceDiscovered(const QBluetoothUuid &gatt);
    void slotDevDiscoveryFinished();
    void slotDevDiscoveryErrOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
    void slotCharacteristicChanged(const BleCharacteristic &characteristic, const QByteArray &value);
    void slotServiceStateChanged(QLowEnergyService::ServiceState state);
    void slotServiceErrorOccurred(QLowEnergyService::ServiceError error);

private:
    void checkAndSendAuthMsg(const QString &macAddr);
    void doDeviceDisconnected(const QString &macAddr, bool isSendSig);
    void write(BleService *service, const BleCharacteristic &characteristic, const QByteArray &data, bool *written);

    BleAgent *m_discoveryAgent = nullptr;
    QMap<QString, QBluetoothDeviceInfo> m_deviceInfoMap;
    QHash<QString, int> m_protocolTypeMap;
    QMap<QString, BleController *> m_controllerMap;
    QMap<QString, BleService *> m_servicesMap;
    QMap<QString, BleService *> m_authServicesMap;
    QMap<QString, BleCharacteristic> m_characteristicsMap;
    QMap<QString, BleCharacteristic> m_authCharacteristicsMap;
    QMap<QString, QStringList> m_serviceUuidMap;
    QMap<QString, QStringList> m_authServiceUuidMap;
    QMap<QString, int> m_connectErrorMap;
    QMap<QString, int> m_serviceDiscoveryCount;
    QMap<QString, QStringList> m_serviceUuidHistory;
    QSet<BleService *> m_processedServices;
};
