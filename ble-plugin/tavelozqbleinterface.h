#pragma once

#include <QBluetoothDeviceDiscoveryAgent>
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtPlugin>

#define TaveloZQBleInterface_iid "org.example.TaveloZQBleInterface"

// The face of the desk clock's Bluetooth LE plug-in, compiled by the plug-in and by every host
// that loads it. Calls return at once (the plug-in works on a thread of its own); results come
// back as signals on the thread of the plug-in's root object.
class TaveloZQBleInterface : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~TaveloZQBleInterface() override = default;

    virtual void bleInit() = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    // The bytes go unchanged, in one write, to the clock's main write characteristic.
    virtual void sendMessage(const QString &devAddr, const QByteArray &data) = 0;
    virtual void connectToDevice(const QString &devAddr) = 0;
    virtual bool reconnectDevice(const QString &devAddr) = 0;
    virtual void removeDevice(const QString &devAddr) = 0;

signals:
    // devAddr: twelve lower-case hex digits without separators.
    void sigDeviceDiscovered(int protocolType, const QString &devAddr, const QString &devName);
    void sigDeviceDiscoveredErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
    void sigDeviceDiscoveredFinished();
    void sigDeviceConnected(const QString &devAddr);
    void sigDeviceDisconnected(const QString &devAddr);
    void sigMessageReceived(const QString &devAddr, const QByteArray &data);
};

Q_DECLARE_INTERFACE(TaveloZQBleInterface, TaveloZQBleInterface_iid)
