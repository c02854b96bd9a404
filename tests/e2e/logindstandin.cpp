#include "logindstandin.h"

#include "privatebus.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QMutexLocker>

#include <functional>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace e2e {

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");

class LoginTree : public QDBusVirtualObject
{
public:
    // record(call) for each call; delayLock() the read end of a new delay lock's pipe, -1 when
    // none can be made.
    LoginTree(std::function<void(const QString&)> record, std::function<int()> delayLock)
        : m_record(std::move(record)), m_delayLock(std::move(delayLock))
    {
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (message.interface().startsWith(QLatin1String("org.freedesktop.DBus.Introspectable")))
            return false;  // answered from introspect()
        m_record(message.interface().section(QLatin1Char('.'), -1) + QLatin1Char('.') + member);
        QDBusMessage reply;
        if (message.path() == kManagerPath && message.interface() == kManager && member == QLatin1String("GetSessionByPID")) {
            reply = message.createReply(QVariant::fromValue(QDBusObjectPath(kSessionPath)));
        } else if (message.path() == kManagerPath && message.interface() == kManager && member == QLatin1String("Inhibit")
                   && message.arguments().value(3).toString() == QLatin1String("delay")) {
            const int readEnd = m_delayLock();
            if (readEnd < 0) {
                reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                 QStringLiteral("no pipe for the delay lock"));
            } else {
                // The descriptor is copied into the reply; only the program keeps the lock's end.
                reply = message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(readEnd)));
                ::close(readEnd);
            }
        } else {
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                             QStringLiteral("not served by the test's stand-in: ") + member);
        }
        connection.send(reply);
        return true;
    }

    QString introspect(const QString& path) const override
    {
        if (path == kManagerPath)
            return QStringLiteral("<interface name=\"org.freedesktop.login1.Manager\">"
                                  "<method name=\"GetSessionByPID\"><arg type=\"u\" direction=\"in\"/>"
                                  "<arg type=\"o\" direction=\"out\"/></method>"
                                  "<method name=\"Inhibit\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                                  "<arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/>"
                                  "<arg type=\"h\" direction=\"out\"/></method>"
                                  "<signal name=\"PrepareForSleep\"><arg type=\"b\"/></signal></interface>");
        if (path == kSessionPath)
            return QStringLiteral("<interface name=\"org.freedesktop.login1.Session\">"
                                  "<signal name=\"Lock\"/><signal name=\"Unlock\"/></interface>");
        return {};
    }

private:
    std::function<void(const QString&)> m_record;
    std::function<int()> m_delayLock;
};

}  // namespace

LogindStandIn::LogindStandIn() = default;

LogindStandIn::~LogindStandIn()
{
    stop();
}

bool LogindStandIn::start(const QString& folder)
{
    m_address = startPrivateBus(m_daemon, folder, "system", &m_error);
    if (m_address.isEmpty())
        return false;
    m_connectionName = QStringLiteral("e2e-logind-") + QString::number(quintptr(this));
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_connectionName);
    if (!bus.isConnected()) {
        m_error = QStringLiteral("cannot connect to the private system bus: ") + bus.lastError().message();
        return false;
    }
    // The tree answers from a thread of its own, so a program never waits on a busy test.
    m_thread = std::make_unique<QThread>();
    m_thread->start();
    auto* tree = new LoginTree(
        [this](const QString& call) {
            QMutexLocker lock(&m_mutex);
            m_calls.append(call);
        },
        [this]() {
            int ends[2] = {-1, -1};
            if (::pipe2(ends, O_CLOEXEC) != 0)
                return -1;
            QMutexLocker lock(&m_mutex);
            m_delayLocks.append(ends[1]);
            return ends[0];
        });
    tree->moveToThread(m_thread.get());
    QObject::connect(m_thread.get(), &QThread::finished, tree, &QObject::deleteLater);
    bool registered = false;
    QMetaObject::invokeMethod(
        tree,
        [&] {
            registered = bus.registerVirtualObject(kManagerPath, tree, QDBusConnection::SubPath);
        },
        Qt::BlockingQueuedConnection);
    if (!registered || !bus.registerService(kService)) {
        m_error = QStringLiteral("cannot serve org.freedesktop.login1: ") + bus.lastError().message();
        return false;
    }
    return true;
}

void LogindStandIn::stop()
{
    if (!m_connectionName.isEmpty()) {
        QDBusConnection bus(m_connectionName);
        bus.unregisterService(kService);
        bus.unregisterObject(kManagerPath, QDBusConnection::UnregisterTree);
        QDBusConnection::disconnectFromBus(m_connectionName);
        m_connectionName.clear();
    }
    if (m_thread) {
        m_thread->quit();
        m_thread->wait(5000);
        m_thread.reset();
    }
    stopPrivateBus(m_daemon);
    QMutexLocker lock(&m_mutex);
    for (int fd : std::as_const(m_delayLocks))
        ::close(fd);
    m_delayLocks.clear();
}

QMap<QString, QString> LogindStandIn::environment() const
{
    return {{QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address}};
}

QStringList LogindStandIn::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

int LogindStandIn::delayLocksTaken() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_delayLocks.size());
}

int LogindStandIn::delayLocksHeld() const
{
    QMutexLocker lock(&m_mutex);
    int held = 0;
    for (int fd : m_delayLocks) {
        // The write end of a pipe whose every read end is closed polls as an error.
        pollfd waiter{fd, POLLOUT, 0};
        if (::poll(&waiter, 1, 0) >= 0 && !(waiter.revents & POLLERR))
            ++held;
    }
    return held;
}

bool LogindStandIn::emitSignal(const QString& path, const QString& interface, const QString& name,
                               const QVariantList& arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    return QDBusConnection(m_connectionName).send(signal);
}

bool LogindStandIn::prepareForSleep(bool sleeping)
{
    return emitSignal(kManagerPath, kManager, QStringLiteral("PrepareForSleep"), {sleeping});
}

bool LogindStandIn::lockSession()
{
    return emitSignal(kSessionPath, kSession, QStringLiteral("Lock"), {});
}

bool LogindStandIn::unlockSession()
{
    return emitSignal(kSessionPath, kSession, QStringLiteral("Unlock"), {});
}

}  // namespace e2e
