#include "ScreenMonitor.h"

#include "platformlog.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>

#include <unistd.h>

namespace {
const char kService[] = "org.freedesktop.login1";
const char kManagerPath[] = "/org/freedesktop/login1";
const char kManagerInterface[] = "org.freedesktop.login1.Manager";
const char kSessionInterface[] = "org.freedesktop.login1.Session";
} // namespace

// Relays the session manager's signals to the monitor on the main thread.
class LoginManagerScreenSource : public QObject, public ScreenEventSource
{
    Q_OBJECT

public:
    LoginManagerScreenSource() : m_bus(QDBusConnection::systemBus()) {}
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
        const QDBusReply<QDBusObjectPath> session =
            manager.call(QStringLiteral("GetSessionByPID"), quint32(::getpid()));
        if (!session.isValid()) {
            qCWarning(lcPlatform) << "Screen lock notices unavailable:" << session.error().message();
            return false;
        }
        m_sessionPath = session.value().path();
        m_monitor = monitor;
        const bool locked = m_bus.connect(kService, m_sessionPath, kSessionInterface,
                                          QStringLiteral("Lock"), this, SLOT(onLock()));
        const bool unlocked = m_bus.connect(kService, m_sessionPath, kSessionInterface,
                                            QStringLiteral("Unlock"), this, SLOT(onUnlock()));
        return locked && unlocked;
    }

    void removeScreenObservers() override
    {
        if (m_sessionPath.isEmpty())
            return;
        m_bus.disconnect(kService, m_sessionPath, kSessionInterface, QStringLiteral("Lock"), this,
                         SLOT(onLock()));
        m_bus.disconnect(kService, m_sessionPath, kSessionInterface, QStringLiteral("Unlock"),
                         this, SLOT(onUnlock()));
        m_sessionPath.clear();
    }

    bool registerForSystemPower(TaveloScreenMonitor *monitor) override
    {
        if (!m_bus.isConnected())
            return false;
        m_monitor = monitor;
        m_powerConnected = m_bus.connect(kService, kManagerPath, kManagerInterface,
                                         QStringLiteral("PrepareForSleep"), this,
                                         SLOT(onPrepareForSleep(bool)));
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

    void allowPowerChange(quintptr) override { releaseSleepDelay(); }

private slots:
    void onLock()
    {
        if (m_monitor)
            m_monitor->screenDidLock();
    }
    void onUnlock()
    {
        if (m_monitor)
            m_monitor->screenDidUnlock();
    }
    void onPrepareForSleep(bool sleeping)
    {
        if (!m_monitor)
            return;
        if (sleeping) {
            m_monitor->handlePowerMessage(TaveloScreenMonitor::kMessageSystemWillSleep, 0);
        } else {
            takeSleepDelay();
            m_monitor->handlePowerMessage(TaveloScreenMonitor::kMessageSystemHasPoweredOn, 0);
        }
    }

private:
    // A delay lock holds the sleep back until the decks were told; closing it lets it go on.
    void takeSleepDelay()
    {
        if (m_sleepDelay >= 0)
            return;
        QDBusInterface manager(kService, kManagerPath, kManagerInterface, m_bus);
        const QDBusReply<QDBusUnixFileDescriptor> reply = manager.call(
            QStringLiteral("Inhibit"), QStringLiteral("sleep"), QStringLiteral("TaveloDeck"),
            QStringLiteral("Turning the decks off"), QStringLiteral("delay"));
        if (reply.isValid() && reply.value().isValid())
            m_sleepDelay = ::dup(reply.value().fileDescriptor());
        else
            qCWarning(lcPlatform) << "Failed to get the sleep delay lock:" << reply.error().message();
    }

    void releaseSleepDelay()
    {
        if (m_sleepDelay >= 0)
            ::close(m_sleepDelay);
        m_sleepDelay = -1;
    }

    QDBusConnection m_bus;
    QPointer<TaveloScreenMonitor> m_monitor;
    QString m_sessionPath;
    bool m_powerConnected = false;
    int m_sleepDelay = -1;
};

std::unique_ptr<ScreenEventSource> createLoginManagerScreenSource()
{
    return std::make_unique<LoginManagerScreenSource>();
}

#include "loginmanagerscreensource.moc"
