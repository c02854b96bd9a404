/*
 * Puts an object on a private bus under a service name and lets it answer from its own thread.
 * start() brings up the daemon, the connection, the thread, the object and last the name; stop()
 * takes them down again. The members record how far start() came, so stop() can also clear up
 * after a start that failed halfway.
 */
#include "dbusstandin.h"

#include "privatebus.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>

namespace e2e {

DBusStandIn::~DBusStandIn()
{
    stop();
}

bool DBusStandIn::start(const QString& folder, const QByteArray& busType, const QString& service, const QString& path,
                        QObject* object)
{
    // Deletes the object on the early returns below, until its thread takes over.
    std::unique_ptr<QObject> served(object);
    m_address = startPrivateBus(m_daemon, folder, busType, &m_error);
    if (m_address.isEmpty())
        return false;
    m_connectionName = QStringLiteral("e2e-") + service + QLatin1Char('-') + QString::number(quintptr(this));
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_connectionName);
    if (!bus.isConnected()) {
        m_error = QStringLiteral("cannot connect to the private %1 bus: %2")
                      .arg(QString::fromLatin1(busType), bus.lastError().message());
        return false;
    }
    m_thread = std::make_unique<QThread>();
    m_thread->start();
    QObject* answering = served.release();
    answering->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, answering, &QObject::deleteLater);
    // Registered from its own thread, where the connection may give it helpers of its own.
    bool registered = false;
    QMetaObject::invokeMethod(
        answering,
        [&] {
            if (auto* tree = qobject_cast<QDBusVirtualObject*>(answering))
                registered = bus.registerVirtualObject(path, tree, QDBusConnection::SubPath);
            else
                registered = bus.registerObject(path, answering, QDBusConnection::ExportAllSlots);
        },
        Qt::BlockingQueuedConnection);
    m_path = path;
    // The name comes last: a program that sees the service on the bus finds its object already
    // registered.
    if (!registered || !bus.registerService(service)) {
        m_error = QStringLiteral("cannot serve %1: %2").arg(service, bus.lastError().message());
        return false;
    }
    m_service = service;
    return true;
}

void DBusStandIn::stop()
{
    // The name is cleared below, so a second stop(), such as the destructor's, skips this part.
    if (!m_connectionName.isEmpty()) {
        QDBusConnection bus(m_connectionName);
        if (!m_service.isEmpty())
            bus.unregisterService(m_service);
        if (!m_path.isEmpty())
            bus.unregisterObject(m_path, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_connectionName.clear();
        m_service.clear();
        m_path.clear();
    }
    if (m_thread) {
        m_thread->quit();
        m_thread->wait(5000);
        m_thread.reset();
    }
    stopPrivateBus(m_daemon);
}

QDBusConnection DBusStandIn::connection() const
{
    return QDBusConnection(m_connectionName);
}

bool DBusStandIn::send(const QDBusMessage& message) const
{
    return !m_connectionName.isEmpty() && QDBusConnection(m_connectionName).send(message);
}

}  // namespace e2e
