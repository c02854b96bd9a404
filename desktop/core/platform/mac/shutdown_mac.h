#pragma once

// Whether the system is shutting down. ShutDown keeps one process-wide flag up to date from the
// session manager's notices (shutdown, restart, logout, logout cancelled); the main window's
// destructor reads it to decide whether the decks get the SHUTDOWN command.

#include <QReadWriteLock>

#include <atomic>
#include <string>
#include <vector>

using NotifCallback = void (*)(void *message, const char *name, const void *user1,
                               const void *user2);

// One registration for one notice name.
class Notif_RebootShutdown
{
public:
    Notif_RebootShutdown() = default;
    ~Notif_RebootShutdown();
    Notif_RebootShutdown(const Notif_RebootShutdown &) = delete;
    Notif_RebootShutdown &operator=(const Notif_RebootShutdown &) = delete;

    bool init_Notifications(const char *name, NotifCallback callback, const void *user1,
                            const void *user2);
    // The flag lets a missing session manager count as a successful cancel.
    bool remove_Notifications(bool tolerateMissingServer);
    // Hands one received notice to the registration's callback.
    static void _onCallback(void *message, Notif_RebootShutdown *info);

    bool isRegistered() const;
    std::string name() const;

private:
    mutable QReadWriteLock m_lock;
    bool m_registered = false;
    std::string m_name;
    int m_token = 0;
    NotifCallback m_callback = nullptr;
    const void *m_user1 = nullptr;
    const void *m_user2 = nullptr;
};

class ShutDown
{
public:
    // 1 when the last notice received was the shutdown notice, else 0.
    static std::atomic<int> m_state;
    static std::vector<Notif_RebootShutdown> m_notif_shutDowns;

    static void init();
    // Unregisters every notice; m_state keeps its value.
    static void uninit();

    // Delivers a notice by name as the session manager does; a name without a current
    // registration is dropped. True when a registration took it.
    static bool deliverNotice(const std::string &name);
};
