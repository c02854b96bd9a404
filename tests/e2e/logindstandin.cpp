/*
 * Answers the few session manager calls a tested program makes, hands out delay locks as pipes and
 * broadcasts sleep and lock signals. A call reaches LoginTree::handleMessage, which records it and
 * gets its answer through callbacks into LogindStandIn, so the tree holds no state of its own. The
 * calls, the pipes' write ends and the LockedHint value sit behind one mutex, shared by those
 * callbacks and the test's own queries. Signals go the other way, through emitSignal to the bus
 * that start() brought up.
 */
#include "logindstandin.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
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
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kLockedHint = QStringLiteral("LockedHint");

class LoginTree : public QDBusVirtualObject
{
public:
    // record(call) for each call; delayLock() the read end of a new delay lock's pipe, -1 when
    // none can be made; lockedHint() the session's LockedHint.
    LoginTree(std::function<void(const QString&)> record, std::function<int()> delayLock, std::function<bool()> lockedHint)
        : m_record(std::move(record)), m_delayLock(std::move(delayLock)), m_lockedHint(std::move(lockedHint))
    {
    }

    // Returning true tells Qt the call is dealt with, so each path that does so must send exactly
    // one reply, errors included; otherwise the caller waits until its time-out.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString member = message.member();
        if (message.interface().startsWith(QLatin1String("org.freedesktop.DBus.Introspectable")))
            return false;  // answered from introspect()
        // Only the interface's last part is kept: Inhibit on org.freedesktop.login1.Manager
        // becomes "Manager.Inhibit", a property read "Properties.Get". Recording comes before the
        // matching, so refused calls are listed too.
        m_record(message.interface().section(QLatin1Char('.'), -1) + QLatin1Char('.') + member);
        QDBusMessage reply;
        if (message.path() == kManagerPath && message.interface() == kManager && member == QLatin1String("GetSessionByPID")) {
            reply = message.createReply(QVariant::fromValue(QDBusObjectPath(kSessionPath)));
        } else if (message.path() == kManagerPath && message.interface() == kManager && member == QLatin1String("Inhibit")
                   && message.arguments().value(3).toString() == QLatin1String("delay")) {
            // Argument 3 is Inhibit's mode. Any other mode, or a call with too few arguments
            // (value() then gives an empty variant), falls through to the error reply and makes no
            // pipe.
            const int readEnd = m_delayLock();
            if (readEnd < 0) {
                reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                                 QStringLiteral("no pipe for the delay lock"));
            } else {
                // The descriptor is copied into the reply; only the program keeps the lock's end.
                reply = message.createReply(QVariant::fromValue(QDBusUnixFileDescriptor(readEnd)));
                ::close(readEnd);
            }
        } else if (message.path() == kSessionPath && message.interface() == kProperties && member == QLatin1String("Get")
                   && message.arguments().value(0).toString() == kSession
                   && message.arguments().value(1).toString() == kLockedHint) {
            // Get must return a D-Bus variant, hence the QDBusVariant wrapper; a bare bool would
            // have the wrong signature. GetAll needs none, as a QVariantMap is already sent as
            // a{sv}.
            reply = message.createReply(QVariant::fromValue(QDBusVariant(m_lockedHint())));
        } else if (message.path() == kSessionPath && message.interface() == kProperties && member == QLatin1String("GetAll")
                   && message.arguments().value(0).toString() == kSession) {
            reply = message.createReply(QVariant::fromValue(QVariantMap{{kLockedHint, m_lockedHint()}}));
        } else {
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                             QStringLiteral("not served by the test's stand-in: ") + member);
        }
        connection.send(reply);
        return true;
    }

    // This only describes the objects; handleMessage does its own matching. A method served there
    // has to be added here as well to show up in introspection.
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
                                  "<signal name=\"Lock\"/><signal name=\"Unlock\"/>"
                                  "<property name=\"LockedHint\" type=\"b\" access=\"read\"/></interface>");
        return {};
    }

private:
    std::function<void(const QString&)> m_record;
    std::function<int()> m_delayLock;
    std::function<bool()> m_lockedHint;
};

}  // namespace

LogindStandIn::LogindStandIn() = default;

LogindStandIn::~LogindStandIn()
{
    // The callbacks use the mutex and lists, which are destroyed before m_standIn because they are
    // declared after it; the bus therefore has to be stopped first.
    stop();
}

bool LogindStandIn::start(const QString& folder)
{
    // The callbacks capture this, so the object must stay in place while the bus runs.
    auto* tree = new LoginTree(
        [this](const QString& call) {
            QMutexLocker lock(&m_mutex);
            m_calls.append(call);
        },
        [this]() {
            int ends[2] = {-1, -1};
            // Close-on-exec keeps both ends out of programs this process starts. An inherited read
            // end would make a lock look held after its holder had closed it.
            if (::pipe2(ends, O_CLOEXEC) != 0)
                return -1;
            QMutexLocker lock(&m_mutex);
            m_delayLocks.append(ends[1]);
            return ends[0];
        },
        [this]() {
            QMutexLocker lock(&m_mutex);
            return m_lockedHint;
        });
    if (m_standIn.start(folder, "system", kService, kManagerPath, tree))
        return true;
    m_error = m_standIn.errorString();
    return false;
}

void LogindStandIn::stop()
{
    m_standIn.stop();
    // Locked only after the bus has stopped, so a call still being answered can take the mutex.
    // The recorded calls stay readable afterwards, but the lock counts return to zero and the hint
    // to false: a hint meant for the next start() must be set after this.
    QMutexLocker lock(&m_mutex);
    for (int fd : std::as_const(m_delayLocks))
        ::close(fd);
    m_delayLocks.clear();
    m_lockedHint = false;
}

QMap<QString, QString> LogindStandIn::environment() const
{
    return {{QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_standIn.address()}};
}

QStringList LogindStandIn::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

int LogindStandIn::delayLocksTaken() const
{
    QMutexLocker lock(&m_mutex);
    // Released locks still count, since their write ends stay in the list until stop().
    return int(m_delayLocks.size());
}

int LogindStandIn::delayLocksHeld() const
{
    QMutexLocker lock(&m_mutex);
    int held = 0;
    for (int fd : m_delayLocks) {
        // The write end of a pipe whose every read end is closed polls as an error.
        pollfd waiter{fd, POLLOUT, 0};
        // POLLERR is reported without being asked for, and the zero time-out makes this a
        // snapshot. With two locks handed out and one closed by the program, taken is 2 and held
        // is 1.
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
    return m_standIn.send(signal);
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

bool LogindStandIn::setLockedHint(bool locked)
{
    {
        // The value is stored before the signal goes out, so a program that reads LockedHint on
        // hearing it gets the new one. The inner block frees the mutex before sending.
        QMutexLocker lock(&m_mutex);
        m_lockedHint = locked;
    }
    // With no bus there is nobody to notify; the stored value is what later reads return.
    if (m_standIn.address().isEmpty())
        return true;
    // PropertiesChanged carries the interface, the changed values and the names of invalidated
    // properties; the last list is empty because the new value is sent along.
    return emitSignal(kSessionPath, kProperties, QStringLiteral("PropertiesChanged"),
                      {kSession, QVariantMap{{kLockedHint, locked}}, QStringList()});
}

}  // namespace e2e
