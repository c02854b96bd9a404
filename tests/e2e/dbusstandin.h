#pragma once

// A service that the programs a test starts find on a bus of the test's own: a private D-Bus
// daemon in a folder (privatebus.h), a connection of this process that owns the service's name,
// and the object that answers for it. The object answers from a thread of its own, so a program
// never waits on a test that is busy with something else.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QThread>

#include <memory>

class QDBusMessage;

namespace e2e {

class DBusStandIn
{
public:
    DBusStandIn() = default;
    ~DBusStandIn();
    DBusStandIn(const DBusStandIn&) = delete;
    DBusStandIn& operator=(const DBusStandIn&) = delete;

    // Starts the bus of the type ("session" or "system") in the folder and serves the object at
    // the path under the service's name: a QDBusVirtualObject for the path and everything under
    // it, another object by its slots. The stand-in takes the object over and deletes it when it
    // stops. False, with the reason in errorString(), when any of it fails.
    bool start(const QString& folder, const QByteArray& busType, const QString& service, const QString& path,
               QObject* object);
    // Leaves the bus before the object goes: left registered, the connection's own thread could
    // still reach for it after its deletion while the process exits.
    void stop();
    QString errorString() const { return m_error; }

    // The bus's address, for the programs' environment; this process's connection to it.
    QString address() const { return m_address; }
    QDBusConnection connection() const;
    bool send(const QDBusMessage& message) const;

private:
    QString m_error;
    QString m_address;
    QString m_service;
    QString m_path;
    QProcess m_daemon;
    std::unique_ptr<QThread> m_thread;
    QString m_connectionName;
};

}  // namespace e2e
