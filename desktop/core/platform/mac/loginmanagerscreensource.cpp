/*
 * Turns logind's D-Bus signals about session locks and system sleep into calls on a
 * TaveloScreenMonitor. The lock state arrives on two ways, the Lock and Unlock signals and the
 * session's LockedHint property, and m_locked keeps the hint from repeating what a signal has
 * already reported. For sleep, the source holds a delay lock as an open file descriptor, gives it
 * up when the monitor calls allowPowerChange and takes a new one after waking. Screen and power
 * notices are set up separately but share one monitor pointer.
 */
#include "ScreenMonitor.h"

#include "platformlog.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QVariantMap>

#include <unistd.h>

namespace {
const char kService[] = "org.freedesktop.login1";
const char kManagerPath[] = "/org/freedesktop/login1";
const char kManagerInterface[] = "org.freedesktop.login1.Manager";
const char kSessionInterface[] = "org.freedesktop.login1.Session";
const char kPropertiesInterface[] = "org.freedesktop.DBus.Properties";
const char kLockedHint[] = "LockedHint";
} // namespace

// Relays the session manager's signals to the monitor on the main thread.
class LoginManagerScreenSource : public QObject, public ScreenEventSource
{
    Q_OBJECT

public:
    LoginManagerScreenSource() : m_bus(QDBusConnection::systemBus()) {}
    // Ends the subscriptions and closes the delay lock, so that a destroyed source doesn't hold
    // back sleep.
    ~LoginManagerScreenSource() override
    {
        removeScreenObservers();
        unregisterForSystemPower();
    }

    bool installScreenObservers(TaveloScreenMonitor *monitor) override
    {
        if (!m_bus.isConnected()) {
            qCWarning(lcPlatform) << "Screen lock notices unavailable: no system bus";
            return false;
        }
        QDBusInterface manager(kService, kManagerPath, kManagerInterface, m_bus);
        // Asks for the session this process belongs to. The call fails for a process outside any
        // session, and no lock notices are then set up.
        const QDBusReply<QDBusObjectPath> session =
            manager.call(QStringLiteral("GetSessionByPID"), quint32(::getpid()));
        if (!session.isValid()) {
            qCWarning(lcPlatform) << "Screen lock notices unavailable:" << session.error().message();
            return false;
        }
        // The path and the monitor have to be set before the steps below: the subscriptions and
        // readLockedHint use the path, and readLockedHint may report to the monitor at once.
        m_sessionPath = session.value().path();
        m_monitor = monitor;
        const bool locked = m_bus.connect(kService, m_sessionPath, kSessionInterface,
                                          QStringLiteral("Lock"), this, SLOT(onLock()));
        const bool unlocked = m_bus.connect(kService, m_sessionPath, kSessionInterface,
                                            QStringLiteral("Unlock"), this, SLOT(onUnlock()));
        // A desktop's own locker locks without logind's Lock signal and tells logind through the
        // session's LockedHint, which also says whether the session was locked before this start.
        m_bus.connect(kService, m_sessionPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                      SLOT(onPropertiesChanged(QString,QVariantMap,QStringList)));
        // Read after subscribing, so that a change in between is not lost. If the session is
        // already locked, the monitor gets screenDidLock before this function returns.
        readLockedHint();
        // The result covers the Lock and Unlock signals only; a failed subscription to the
        // property changes is not reported.
        return locked && unlocked;
    }

    void removeScreenObservers() override
    {
        // An empty path means that nothing is installed, so a second call does nothing.
        if (m_sessionPath.isEmpty())
            return;
        m_bus.disconnect(kService, m_sessionPath, kSessionInterface, QStringLiteral("Lock"), this,
                         SLOT(onLock()));
        m_bus.disconnect(kService, m_sessionPath, kSessionInterface, QStringLiteral("Unlock"),
                         this, SLOT(onUnlock()));
        m_bus.disconnect(kService, m_sessionPath, kPropertiesInterface, QStringLiteral("PropertiesChanged"), this,
                         SLOT(onPropertiesChanged(QString,QVariantMap,QStringList)));
        // m_locked goes back to false so that a later installation reports a locked session again.
        // m_monitor stays, because the power notices use it too.
        m_sessionPath.clear();
        m_locked = false;
    }

    bool registerForSystemPower(TaveloScreenMonitor *monitor) override
    {
        if (!m_bus.isConnected())
            return false;
        m_monitor = monitor;
        m_powerConnected = m_bus.connect(kService, kManagerPath, kManagerInterface,
                                         QStringLiteral("PrepareForSleep"), this,
                                         SLOT(onPrepareForSleep(bool)));
        // The delay lock is taken only with the signal in place: without PrepareForSleep nothing
        // would prompt its release, and each sleep would be held up until logind's time limit.
        if (m_powerConnected)
            takeSleepDelay();
        return m_powerConnected;
    }

    void unregisterForSystemPower() override
    {
        if (m_powerConnected)
            m_bus.disconnect(kService, kManagerPath, kManagerInterface,
                             QStringLiteral("PrepareForSleep"), this,
                             SLOT(onPrepareForSleep(bool)));
        m_powerConnected = false;
        releaseSleepDelay();
    }

    // Closing the descriptor is the whole answer to logind, so the argument is not needed.
    void allowPowerChange(quintptr) override { releaseSleepDelay(); }

private slots:
    // logind's own signals are passed on each time, as they come.
    void onLock()
    {
        // Set before the monitor is told, so that the LockedHint change that follows the signal is
        // seen as known and dropped in setLocked.
        m_locked = true;
        if (m_monitor)
            m_monitor->screenDidLock();
    }
    void onUnlock()
    {
        m_locked = false;
        if (m_monitor)
            m_monitor->screenDidUnlock();
    }
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &invalidated)
    {
        // This signal is shared by all interfaces of the session object; changes of the others are
        // ignored.
        if (interface != QLatin1String(kSessionInterface))
            return;
        // A change arrives either with its new value or just as a name in the invalidated list; in
        // the second case the value has to be fetched.
        const auto hint = changed.constFind(QLatin1String(kLockedHint));
        if (hint != changed.cend())
            setLocked(hint->toBool());
        else if (invalidated.contains(QLatin1String(kLockedHint)))
            readLockedHint();
    }
    void onPrepareForSleep(bool sleeping)
    {
        if (!m_monitor)
            return;
        // logind waits while the delay lock is open, which gives the monitor time to act before it
        // calls allowPowerChange.
        if (sleeping) {
            m_monitor->handlePowerMessage(TaveloScreenMonitor::kMessageSystemWillSleep, 0);
        } else {
            // The lock given up before the sleep is spent, so a new one is needed for the next
            // sleep. If the old one is still held, this does nothing.
            takeSleepDelay();
            m_monitor->handlePowerMessage(TaveloScreenMonitor::kMessageSystemHasPoweredOn, 0);
        }
    }

private:
    void readLockedHint()
    {
        QDBusInterface properties(kService, m_sessionPath, kPropertiesInterface, m_bus);
        // Get wraps the value in a D-Bus variant, which is why it is unpacked with value() and
        // then variant(). If the call fails, m_locked keeps its last state.
        const QDBusReply<QDBusVariant> hint =
            properties.call(QStringLiteral("Get"), QString::fromLatin1(kSessionInterface), QString::fromLatin1(kLockedHint));
        if (!hint.isValid()) {
            qCWarning(lcPlatform) << "The session's lock hint is unknown:" << hint.error().message();
            return;
        }
        setLocked(hint.value().variant().toBool());
    }

    // A locker that was asked by the Lock signal sets the hint after it: the hint is passed on
    // only where it changes what the monitor was told.
    void setLocked(bool locked)
    {
        // After onLock has set m_locked to true, a hint of true ends here. As m_locked starts as
        // false, an unlocked session at the start is not reported either.
        if (locked == m_locked)
            return;
        m_locked = locked;
        if (!m_monitor)
            return;
        if (locked)
            m_monitor->screenDidLock();
        else
            m_monitor->screenDidUnlock();
    }

    // A delay lock holds the sleep back until the decks were told; closing it lets it go on.
    void takeSleepDelay()
    {
        // At most one lock is held. Overwriting an open descriptor would leave it open with no way
        // to close it, and it would go on delaying sleep.
        if (m_sleepDelay >= 0)
            return;
        QDBusInterface manager(kService, kManagerPath, kManagerInterface, m_bus);
        const QDBusReply<QDBusUnixFileDescriptor> reply = manager.call(
            QStringLiteral("Inhibit"), QStringLiteral("sleep"), QStringLiteral("TaveloDeck"),
            QStringLiteral("Turning the decks off"), QStringLiteral("delay"));
        // The reply closes its own descriptor when it is destroyed; the duplicate keeps the lock
        // open beyond this function.
        if (reply.isValid() && reply.value().isValid())
            m_sleepDelay = ::dup(reply.value().fileDescriptor());
        else
            qCWarning(lcPlatform) << "Failed to get the sleep delay lock:" << reply.error().message();
    }

    void releaseSleepDelay()
    {
        if (m_sleepDelay >= 0)
            ::close(m_sleepDelay);
        // -1 means that no lock is held, so a repeated release closes nothing and takeSleepDelay
        // may ask again.
        m_sleepDelay = -1;
    }

    QDBusConnection m_bus;
    // Becomes null when the monitor is destroyed, which is why the slots test it before each use.
    QPointer<TaveloScreenMonitor> m_monitor;
    QString m_sessionPath;
    bool m_locked = false;
    bool m_powerConnected = false;
    int m_sleepDelay = -1;
};

std::unique_ptr<ScreenEventSource> createLoginManagerScreenSource()
{
    return std::make_unique<LoginManagerScreenSource>();
}

#include "loginmanagerscreensource.moc"
