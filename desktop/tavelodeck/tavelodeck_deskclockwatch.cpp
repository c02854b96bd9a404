// Desk clock onboarding in the running program: the window makes the Bluetooth controller and
// then the onboarding manager, which owns the LAN watcher (clocks' broadcast port, 5 s offline
// time-out) and the Bluetooth LE plug-in. The manager's announcements go straight to the window;
// the window's queries by serial reach it through the port.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <devicecontroller.h>
#include <devicewatchermanager.h>
#include <tikoradevicemanager.h>

#include <utility>

namespace {

class OnboardingClockManager : public TikoraDeviceManagerPort
{
public:
    OnboardingClockManager(TikoraDeviceManager *manager, QObject *parent)
        : TikoraDeviceManagerPort(parent), m_manager(manager)
    {
    }

    DeviceTikoraInfo getDeviceInfoBySn(const QString &sn) const override { return m_manager->getDeviceInfoBySn(sn); }
    QString nameDeviceTikoraBySn(const QString &sn) const override { return m_manager->nameDeviceTikoraBySn(sn); }
    bool isDeviceOnlineBySn(const QString &sn) const override { return m_manager->isDeviceOnlineBySn(sn); }
    void checkBluetoothAndShowWifiGuide() override { m_manager->checkBluetoothAndShowWifiGuide(); }
    // A clock on the LAN gets its new Wi-Fi over HTTP at its LAN address, not by a Bluetooth search.
    void showDeviceNetworkGuideDlgForReset(const QString &sn) override { m_manager->showDeviceNetworkGuideDlgForReset(sn); }

private:
    TikoraDeviceManager *m_manager;
};

}  // namespace

void TaveloDeck::initDeskClockDiscovery()
{
    if (m_tikoraDeviceManager)
        return;
    // The controller comes first: the manager reads its Bluetooth and Wi-Fi state at every search.
    DeviceController *controller = m_addDevice.deviceController();
    m_tikoraDeviceManager = new TikoraDeviceManager(this, this);
    m_tikoraDeviceManager->setDeviceController(controller);
    m_deskClockWatcher = m_tikoraDeviceManager->deviceWatcher();
    connect(m_deskClockWatcher, &DeviceWatcherManager::errorOccurred, this, [this](const QString &error) {
        qCWarning(lcDeviceIo) << "[Tikora] discovery:" << error;
        // The first error of a start is the cause; what fails after it follows from it.
        if (m_deskClockWatchError.isEmpty())
            m_deskClockWatchError = error;
    });
    // One way of listening failing is no failure while another works; the user hears of it when
    // the watcher could not start at all, since no clock can then be found on the LAN.
    connect(m_deskClockWatcher, &DeviceWatcherManager::watchingStatusChanged, this, [this](bool watching) {
        const QString error = std::exchange(m_deskClockWatchError, QString());
        if (watching || error.isEmpty() || m_deskClockWatchFailureTold)
            return;
        m_deskClockWatchFailureTold = true;
        onPopToast(tr("无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。").arg(error), 5000);
    });
    connect(m_tikoraDeviceManager, &TikoraDeviceManager::sigFailureNotice, this,
            [this](const QString &text) { onPopToast(text, 5000); });
    // The offline notice's "more suggestions" opens the manager's offline help for the clock's MAC.
    if (!m_deskClockOfflineHelp) {
        QPointer<TikoraDeviceManager> manager = m_tikoraDeviceManager;
        m_deskClockOfflineHelp = [manager](const QString &mac) {
            if (manager)
                manager->showDeviceOfflineDlg(mac);
        };
    }
    if (m_deviceTikoraManager)
        return;
    m_lanClockManager = new OnboardingClockManager(m_tikoraDeviceManager, this);
    setupDeviceTikoraManager(m_lanClockManager);
    connect(m_tikoraDeviceManager, &TikoraDeviceManager::signalsShowBluetoothGuide, &m_addDevice,
            &AddDeviceEntries::showBluetoothGuide);
    connect(m_tikoraDeviceManager, &TikoraDeviceManager::deviceTikoraConnected, this,
            &TaveloDeck::onDeviceTikoraConnected);
    connect(m_tikoraDeviceManager, &TikoraDeviceManager::deviceTikoraUpdateState, this,
            &TaveloDeck::onDeviceTikoraUpdateState);
}
