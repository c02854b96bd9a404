// Desk clock onboarding in the running program: the window makes the Bluetooth controller and
// then the onboarding manager, which owns the LAN watcher (clocks' broadcast port, 5 s offline
// time-out) and the Bluetooth LE plug-in. The manager's announcements go straight to the window;
// the window's queries by serial reach it through the port.
#include "deskclockwatch.h"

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

DeskClockWatch::DeskClockWatch(TaveloDeck *window) : m_window(window) {}

void DeskClockWatch::init()
{
    if (m_onboarding)
        return;
    TaveloDeck *window = m_window;
    // The controller comes first: the manager reads its Bluetooth and Wi-Fi state at every search.
    DeviceController *controller = window->addDevice().deviceController();
    m_onboarding = new TikoraDeviceManager(window, window);
    m_onboarding->setDeviceController(controller);
    m_watcher = m_onboarding->deviceWatcher();
    connect(m_watcher, &DeviceWatcherManager::errorOccurred, this, [this](const QString &error) {
        qCWarning(lcDeviceIo) << "[Tikora] discovery:" << error;
        // The first error of a start is the cause; what fails after it follows from it.
        if (m_error.isEmpty())
            m_error = error;
    });
    // One way of listening failing is no failure while another works; the user hears of it when
    // the watcher could not start at all, since no clock can then be found on the LAN.
    connect(m_watcher, &DeviceWatcherManager::watchingStatusChanged, this, [this](bool watching) {
        const QString error = std::exchange(m_error, QString());
        if (watching || error.isEmpty() || m_failureTold)
            return;
        m_failureTold = true;
        m_window->plugins().onPopToast(TaveloDeck::tr("无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。").arg(error), 5000);
    });
    connect(m_onboarding, &TikoraDeviceManager::sigFailureNotice, window,
            [window](const QString &text) { window->plugins().onPopToast(text, 5000); });
    // The offline notice's "more suggestions" opens the manager's offline help for the clock's MAC.
    QPointer<TikoraDeviceManager> manager = m_onboarding;
    window->setDeskClockOfflineHelp([manager](const QString &mac) {
        if (manager)
            manager->showDeviceOfflineDlg(mac);
    });
    if (window->deskClockLink().deviceTikoraManager())
        return;
    m_lanManager = new OnboardingClockManager(m_onboarding, window);
    window->deskClockLink().setupDeviceTikoraManager(m_lanManager);
    connect(m_onboarding, &TikoraDeviceManager::signalsShowBluetoothGuide, &window->addDevice(),
            &AddDeviceEntries::showBluetoothGuide);
    connect(m_onboarding, &TikoraDeviceManager::deviceTikoraConnected, &window->deskClockLink(),
            &DeskClockLink::onDeviceTikoraConnected);
    connect(m_onboarding, &TikoraDeviceManager::deviceTikoraUpdateState, &window->deskClockLink(),
            &DeskClockLink::onDeviceTikoraUpdateState);
}
