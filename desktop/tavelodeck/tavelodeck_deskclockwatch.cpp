// Desk clock discovery in the running program: the window starts the LAN watcher on the clocks'
// broadcast port with a 5 s offline time-out. The onboarding manager, when one is set, takes the
// clocks from the watcher; until then a LAN-only manager answers the window's queries by serial
// and reports every change of a watched clock.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <devicewatchermanager.h>

namespace {

class LanClockManager : public TikoraDeviceManagerPort
{
public:
    LanClockManager(DeviceWatcherManager *watcher, QObject *parent) : TikoraDeviceManagerPort(parent), m_watcher(watcher)
    {
        const auto report = [this](const DeviceTikoraInfo &device) { emit deviceTikoraUpdateState(device.mac, device.sn); };
        connect(watcher, &DeviceWatcherManager::deviceOnline, this, report);
        connect(watcher, &DeviceWatcherManager::deviceOffline, this, report);
        connect(watcher, &DeviceWatcherManager::deviceUpdated, this, report);
    }

    DeviceTikoraInfo getDeviceInfoBySn(const QString &sn) const override { return m_watcher->getDeviceBySn(sn); }
    QString nameDeviceTikoraBySn(const QString &sn) const override { return m_watcher->nameDeviceTikoraBySn(sn); }
    bool isDeviceOnlineBySn(const QString &sn) const override { return m_watcher->isDeviceOnlineBySn(sn); }
    void checkBluetoothAndShowWifiGuide() override
    {
        // Adding a clock needs the Bluetooth onboarding, which this manager does not have.
        qCWarning(lcDeviceIo) << "[Tikora] clock onboarding is not available; found on the LAN:"
                              << m_watcher->getOnlineDevices().size() << "clock(s)";
    }

private:
    DeviceWatcherManager *m_watcher;
};

}  // namespace

void TaveloDeck::initDeskClockDiscovery()
{
    if (m_deskClockWatcher)
        return;
    m_deskClockWatcher = new DeviceWatcherManager(this);
    connect(m_deskClockWatcher, &DeviceWatcherManager::errorOccurred, this,
            [](const QString &error) { qCWarning(lcDeviceIo) << "[Tikora] discovery:" << error; });
    m_deskClockWatcher->startWatching(0, 5);
    if (!m_deviceTikoraManager) {
        m_lanClockManager = new LanClockManager(m_deskClockWatcher, this);
        setupDeviceTikoraManager(m_lanClockManager);
    }
}
