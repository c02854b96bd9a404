#include "taveloble.h"

#include "blemanager.h"

#include <QDebug>
#include <QMetaEnum>

TaveloZQBleDLL::TaveloZQBleDLL()
    : TaveloZQBleInterface(nullptr)
    , m_bleMgr(new BLEManager)
    , m_thread(new QThread)
{
    m_bleMgr->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_bleMgr, &QObject::deleteLater);
    connect(m_bleMgr, &BLEManager::sigDeviceDiscovered, this, &TaveloZQBleDLL::slotDeviceDiscovered);
    connect(m_bleMgr, &BLEManager::sigDeviceDiscoveredErrorOccurred, this,
            &TaveloZQBleDLL::slotDeviceDiscoveredErrorOccurred);
    connect(m_bleMgr, &BLEManager::sigDeviceDiscoveredFinished, this, &TaveloZQBleDLL::slotDeviceDiscvoeredFinished);
    connect(m_bleMgr, &BLEManager::sigDeviceConnected, this, &TaveloZQBleDLL::slotDeviceConnected);
    connect(m_bleMgr, &BLEManager::sigDeviceDisconnected, this, &TaveloZQBleDLL::slotDeviceDisconnected);
    connect(m_bleMgr, &BLEManager::sigMessageReceived, this, &TaveloZQBleDLL::slotMessageReceived);
    qCDebug(lcBle) << "TaveloZQBleDLL::TaveloZQBleDLL(), Plugin thread ID:" << QThread::currentThreadId();
    m_thread->start(QThread::InheritPriority);
    bleInit();
}

TaveloZQBleDLL::~TaveloZQBleDLL()
{
    if (!m_thread)
        return;
    m_thread->quit();
    if (m_thread->wait(1000)) {
        delete m_thread;
        return;
    }
    // The worker is still inside a Bluetooth call: destroying a running QThread would abort the
    // host, so the thread object is left to delete itself once the worker returns.
    qCWarning(lcBle) << "[TaveloZQBleDLL] worker thread did not finish within 1000 ms";
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
}

void TaveloZQBleDLL::bleInit()
{
    if (!m_bleMgr) {
        qCCritical(lcBle) << "[TaveloZQBleDLL::bleInit] m_bleMgr is nullptr";
        return;
    }
    QMetaObject::invokeMethod(m_bleMgr, "init", Qt::QueuedConnection);
}

void TaveloZQBleDLL::start()
{
    if (!m_bleMgr) {
        qCCritical(lcBle) << "[TaveloZQBleDLL::Start] m_bleMgr is nullptr";
        return;
    }
    QMetaObject::invokeMethod(m_bleMgr, "start", Qt::QueuedConnection);
}

void TaveloZQBleDLL::stop()
{
    if (m_bleMgr)
        QMetaObject::invokeMethod(m_bleMgr, "stop", Qt::QueuedConnection);
}

void TaveloZQBleDLL::sendMessage(const QString &devAddr, const QByteArray &data)
{
    if (m_bleMgr)
        QMetaObject::invokeMethod(m_bleMgr, "sendMessage", Qt::QueuedConnection, Q_ARG(QString, devAddr),
                                  Q_ARG(QByteArray, data));
}

void TaveloZQBleDLL::connectToDevice(const QString &devAddr)
{
    if (!m_bleMgr)
        return;
    qCDebug(lcBle) << "[TaveloZQBleDLL::connectToDevice] devAddr: " << devAddr;
    QMetaObject::invokeMethod(m_bleMgr, "connectToDevice", Qt::QueuedConnection, Q_ARG(QString, devAddr));
}

bool TaveloZQBleDLL::reconnectDevice(const QString &devAddr)
{
    if (!m_bleMgr)
        return false;
    qCDebug(lcBle) << "[TaveloZQBleDLL::reconnectDevice] devAddr: " << devAddr;
    QMetaObject::invokeMethod(m_bleMgr, "reconnectDevice", Qt::QueuedConnection, Q_ARG(QString, devAddr));
    return true;
}

void TaveloZQBleDLL::removeDevice(const QString &devAddr)
{
    if (!m_bleMgr)
        return;
    qCDebug(lcBle) << "[TaveloZQBleDLL::removeDevice] devAddr: " << devAddr;
    QMetaObject::invokeMethod(m_bleMgr, "removeDevice", Qt::QueuedConnection, Q_ARG(QString, devAddr));
}

void TaveloZQBleDLL::slotDeviceDiscovered(int protocolType, const QString &devAddr, const QString &devName)
{
    qCDebug(lcBle) << "[TaveloZQBleDLL::slotDeviceDiscovered] devAddr: " << devAddr << " device Name: " << devName;
    emit sigDeviceDiscovered(protocolType, devAddr, devName);
}

void TaveloZQBleDLL::slotDeviceDiscoveredErrorOccurred(QBluetoothDeviceDiscoveryAgent::Error error)
{
    qCDebug(lcBle) << "[TaveloZQBleDLL::slotDeviceDiscoveredErrorOccurred] error: "
             << QMetaEnum::fromType<QBluetoothDeviceDiscoveryAgent::Error>().valueToKey(error);
    emit sigDeviceDiscoveredErrorOccurred(error);
}

void TaveloZQBleDLL::slotDeviceDiscvoeredFinished()
{
    qCDebug(lcBle) << "[TaveloZQBleDLL::slotDeviceDiscvoeredFinished]";
    emit sigDeviceDiscoveredFinished();
}

void TaveloZQBleDLL::slotDeviceConnected(const QString &devAddr)
{
    qCDebug(lcBle) << "[TaveloZQBleDLL::slotDeviceConnected] devAddr: " << devAddr;
    emit sigDeviceConnected(devAddr);
}

void TaveloZQBleDLL::slotDeviceDisconnected(const QString &devAddr)
{
    qCDebug(lcBle) << "[TaveloZQBleDLL::slotDeviceDisconnected] devAddr: " << devAddr;
    emit sigDeviceDisconnected(devAddr);
}

void TaveloZQBleDLL::slotMessageReceived(const QString &devAddr, const QByteArray &data)
{
    emit sigMessageReceived(devAddr, data);
}
