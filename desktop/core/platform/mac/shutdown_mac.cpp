/*
 * Turns logind's shutdown signals on the system bus into named notices and keeps ShutDown::m_state
 * up to date from them. ShutDown::init clears the flag and registers the table's names, and the
 * first registration made while an application object exists also connects the listener. A signal
 * then goes through deliverNotice, which finds the registration by name, and _onCallback to
 * callback_RebootShutdownLogout, which sets the flag. Each registration guards its fields with its
 * own read-write lock, while the flag is atomic. A second init needs an uninit before it, because
 * a registration still in place refuses a new one.
 */
#include "shutdown_mac.h"

#include "platformlog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>

namespace {

struct NoticeName
{
    const char *name;
    int number;
};

const NoticeName gkNotifNames[] = {
    {"com.apple.system.loginwindow.shutdownInitiated", 1},
    {"com.apple.system.loginwindow.restartinitiated", 2},
    {"com.apple.system.loginwindow.logoutInitiated", 3},
    {"com.apple.system.loginwindow.logoutcancelled", 4},
    {"com.apple.system.loginwindow.logoutNoReturn", 5},
};
// Has to equal the length of gkNotifNames: init uses one index for both the table and
// m_notif_shutDowns, which is created with this size.
constexpr int kNoticeCount = 5;

// deliverNotice compares names exactly, letter case included, so these three have to be spelled as
// in gkNotifNames or the notice finds no registration.
const char kShutdownNotice[] = "com.apple.system.loginwindow.shutdownInitiated";
const char kRestartNotice[] = "com.apple.system.loginwindow.restartinitiated";
const char kCancelNotice[] = "com.apple.system.loginwindow.logoutcancelled";

std::atomic<int> g_nextToken{1};

void callback_RebootShutdownLogout(void *, const char *name, const void *, const void *)
{
    qCDebug(lcPlatform).noquote() << "================callback_RebootShutdownLogout" << name;
    // A restart or cancel notice after a shutdown notice takes the flag from 1 back to 0.
    ShutDown::m_state.exchange(qstrcmp(name, kShutdownNotice) == 0 ? 1 : 0);
}

} // namespace

// The session manager (systemd-logind) announces a shutdown or reboot with PrepareForShutdown
// and, on newer systems, with the kind of shutdown in PrepareForShutdownWithMetadata. Both are
// turned into the notices above.
class LoginNoticeListener : public QObject
{
    Q_OBJECT

public:
    static void ensureConnected()
    {
        static bool attempted = false;
        // Without an application object the attempt stays open, so a later registration can still
        // connect.
        if (attempted || !QCoreApplication::instance())
            return;
        // Set before the bus is tried, so a failure is logged once and not again for each further
        // registration in init's loop.
        attempted = true;
        QDBusConnection bus = QDBusConnection::systemBus();
        if (!bus.isConnected()) {
            qCWarning(lcPlatform) << "Shutdown notices unavailable: no system bus";
            return;
        }
        auto *listener = new LoginNoticeListener(QCoreApplication::instance());
        const QString service = QStringLiteral("org.freedesktop.login1");
        const QString path = QStringLiteral("/org/freedesktop/login1");
        const QString iface = QStringLiteral("org.freedesktop.login1.Manager");
        const bool plain = bus.connect(service, path, iface, QStringLiteral("PrepareForShutdown"),
                                       listener, SLOT(onPrepareForShutdown(bool)));
        bus.connect(service, path, iface, QStringLiteral("PrepareForShutdownWithMetadata"),
                    listener, SLOT(onPrepareForShutdownWithMetadata(bool, QVariantMap)));
        if (!plain)
            qCWarning(lcPlatform) << "Shutdown notices unavailable: cannot watch the login manager";
    }

private slots:
    void onPrepareForShutdown(bool starting)
    {
        // Where the session manager also sends the kind of shutdown, that signal decides:
        // a plain notice arriving after it must not turn a reboot into a shutdown.
        if (m_metadataSeen)
            return;
        ShutDown::deliverNotice(starting ? kShutdownNotice : kCancelNotice);
    }
    void onPrepareForShutdownWithMetadata(bool starting, const QVariantMap &metadata)
    {
        // Stays set from the first such signal on. If the plain signal came first, it has already
        // set the flag to 1; a "reboot" here then delivers the restart notice and brings it back
        // to 0.
        m_metadataSeen = true;
        if (!starting) {
            ShutDown::deliverNotice(kCancelNotice);
            return;
        }
        const QString type = metadata.value(QStringLiteral("type")).toString();
        // Any other type, such as "poweroff", and metadata without a type count as a shutdown.
        const bool restart = type == QLatin1String("reboot") || type == QLatin1String("kexec")
                             || type == QLatin1String("soft-reboot");
        ShutDown::deliverNotice(restart ? kRestartNotice : kShutdownNotice);
    }

private:
    using QObject::QObject;
    bool m_metadataSeen = false;
};

std::atomic<int> ShutDown::m_state{0};
// The entries can be neither copied nor moved, so the vector gets its full size here and cannot
// grow later.
std::vector<Notif_RebootShutdown> ShutDown::m_notif_shutDowns(kNoticeCount);

Notif_RebootShutdown::~Notif_RebootShutdown()
{
    remove_Notifications(false);
}

bool Notif_RebootShutdown::init_Notifications(const char *name, NotifCallback callback,
                                              const void *user1, const void *user2)
{
    Q_ASSERT(name && *name);
    if (!name || !*name)
        return false;
    QWriteLocker lock(&m_lock);
    Q_ASSERT(!m_registered);
    if (m_registered)
        return false;
    m_callback = callback;
    m_user1 = user1;
    m_user2 = user2;
    m_token = g_nextToken++;
    m_name = name;
    m_registered = true;
    lock.unlock();
    // Called after the unlock, so that the bus calls do not run under this registration's lock.
    LoginNoticeListener::ensureConnected();
    return true;
}

// Removing twice does no harm, which the destructor relies on after uninit; the result is true
// either way.
bool Notif_RebootShutdown::remove_Notifications(bool)
{
    QWriteLocker lock(&m_lock);
    if (m_registered) {
        m_token = 0;
        m_registered = false;
        m_name.clear();
        m_callback = nullptr;
        m_user1 = nullptr;
        m_user2 = nullptr;
    }
    return true;
}

void Notif_RebootShutdown::_onCallback(void *message, Notif_RebootShutdown *info)
{
    qCDebug(lcPlatform) << "================ _onCallback 1";
    if (!info)
        return;
    // Held during the callback, so remove_Notifications waits for a running callback to return.
    // The callback itself must not register or remove the same entry, since the write lock would
    // wait for this read lock.
    QReadLocker lock(&info->m_lock);
    if (info->m_callback) {
        qCDebug(lcPlatform) << "================ _pfnCallback 1";
        info->m_callback(message, info->m_name.c_str(), info->m_user1, info->m_user2);
    }
}

bool Notif_RebootShutdown::isRegistered() const
{
    QReadLocker lock(&m_lock);
    return m_registered;
}

std::string Notif_RebootShutdown::name() const
{
    QReadLocker lock(&m_lock);
    return m_name;
}

void ShutDown::init()
{
    // Cleared before registering, so that a notice arriving during the loop is not overwritten.
    m_state.exchange(0);
    for (int i = 0; i < kNoticeCount; ++i) {
        if (!m_notif_shutDowns[i].init_Notifications(gkNotifNames[i].name,
                                                     callback_RebootShutdownLogout, nullptr,
                                                     nullptr))
            qCWarning(lcPlatform) << "Cannot register the notice" << gkNotifNames[i].name;
    }
}

void ShutDown::uninit()
{
    for (Notif_RebootShutdown &notice : m_notif_shutDowns)
        notice.remove_Notifications(false);
}

bool ShutDown::deliverNotice(const std::string &name)
{
    for (Notif_RebootShutdown &notice : m_notif_shutDowns) {
        // Both getters release the lock before _onCallback takes it again; a registration removed
        // in between has no callback left, and nothing is called.
        if (notice.isRegistered() && notice.name() == name) {
            Notif_RebootShutdown::_onCallback(nullptr, &notice);
            return true;
        }
    }
    return false;
}

#include "shutdown_mac.moc"
