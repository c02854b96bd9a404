#pragma once

#include "tavelozqbleinterface.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QThread>

class BLEManager;

// The plug-in's root object: forwards every operation to its BLEManager on a worker thread of
// its own, and the manager's signals back as the interface's signals on the host's thread.
class TaveloZQBleDLL : public TaveloZQBleInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TaveloZQBleInterface_iid)
    Q_INTERFACES(TaveloZQBleInterface)
public:
    TaveloZQBleDLL();
    ~TaveloZQBleDLL() override;

    void bleInit() override;
    void start() override;
    void stop() override;
    void sendMessage(const QString &devAddr, const QByteArray &data) override;
    void connectToDevice(const QString &devAddr) override;
    bool reconnectDevice(const QString &devAddr) override;
    void removeDevice(const QString &devAddr) override;

public slots:
    void slotDeviceDiscovered(int protocolType, const QString &devAddr, const QString &devName);
    void slotDeviceDiscoveredErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error);
    void slotDeviceDiscvoeredFinished();
    void slotDeviceConnected(const QString &devAddr);
    void slotDeviceDisconnected(const QString &devAddr);
    void slotMessageReceived(const QString &devAddr, const QByteArray &data);

private:
    BLEManager *m_bleMgr = nullptr;
    QThread *m_thread = nullptr;
};
