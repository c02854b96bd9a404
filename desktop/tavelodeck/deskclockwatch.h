#pragma once

#include <QObject>
#include <QString>

class DeviceWatcherManager;
class TaveloDeck;
class TikoraDeviceManager;
class TikoraDeviceManagerPort;

// LAN discovery of desk clocks, started with the window: the onboarding manager, which owns the
// LAN watcher, and until an onboarding manager is set from outside, a LAN-only manager that
// answers the window's clock queries from it. The user hears once per run when the watcher cannot
// start at all.
class DeskClockWatch : public QObject
{
public:
    explicit DeskClockWatch(TaveloDeck *window);

    // Makes the onboarding manager and wires it to the window; once.
    void init();
    // The desk-clock onboarding and device manager the window made at start-up.
    TikoraDeviceManager *onboarding() const { return m_onboarding; }
    DeviceWatcherManager *watcher() const { return m_watcher; }
    // The LAN-only manager of the start-up; null when the window had a manager already.
    TikoraDeviceManagerPort *lanManager() const { return m_lanManager; }

private:
    TaveloDeck *m_window = nullptr;
    TikoraDeviceManager *m_onboarding = nullptr;
    DeviceWatcherManager *m_watcher = nullptr;
    TikoraDeviceManagerPort *m_lanManager = nullptr;
    // The watcher's last error since it last started or stopped, and whether the user was told
    // that the clocks cannot be found on the LAN.
    QString m_error;
    bool m_failureTold = false;
};
