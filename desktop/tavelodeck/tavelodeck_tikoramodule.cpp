// The desk clock module in the running window: the window builds the module's root once at
// start-up, places its panels, tells it about every device change and handles its firmware and
// Wi-Fi signals.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <confirmdialogimpl.h>
#include <devicemanager.h>
#include <customtreeview.h>
#include <tikora.h>

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QPointer>

namespace {

// The window's view of the module.
class TikoraModuleAdapter : public TikoraModulePort
{
public:
    explicit TikoraModuleAdapter(Tikora *tikora) : m_tikora(tikora) {}

    void setModel(const QString &sn, const QString &model) override { m_tikora->setModel(sn, model); }
    void loadDataFromDevice(const QString &sn, const QString &address, quint16 port) override
    {
        m_tikora->loadDataFromDevice(sn, address, port);
    }
    QWidget *getConfigPanel() override { return m_tikora->getConfigPanel(); }
    QWidget *getCustomTreeView() override { return m_tikora->getCustomTreeView(); }
    void setDevice(const QString &sn, bool isCurrent) override { m_tikora->setDevice(sn, isCurrent); }
    void setDeviceConnectState(const QString &sn, bool connected) override
    {
        m_tikora->setDeviceConnectState(sn, connected);
    }
    void setUpdateButtonVisible(const QString &sn, bool visible) override
    {
        m_tikora->setUpdateButtonVisible(sn, visible);
    }
    void setAutomaticFirmwareCheckDevice(const QString &sn) override { m_tikora->setAutomaticFirmwareCheckDevice(sn); }

private:
    QPointer<Tikora> m_tikora;
};

// An offered image counts only when it is whole.
FirmwareInfo toFirmwareInfo(const VersionData &data)
{
    FirmwareInfo info;
    if (data.version.isEmpty() || data.downloadUrl.isEmpty() || data.md5.isEmpty() || data.size <= 0)
        return info;
    info.version = data.version;
    info.downloadUrl = data.downloadUrl;
    info.md5 = data.md5;
    info.size = data.size;
    return info;
}

UpdateCheckResult toUpdateCheckResult(const UpdateResult &result)
{
    UpdateCheckResult converted;
    converted.needUpdate = result.needUpdate;
    converted.version = result.version;
    converted.versionInfo = result.versionInfo;
    converted.mcu = toFirmwareInfo(result.mcu);
    converted.app = toFirmwareInfo(result.app);
    return converted;
}

}  // namespace

void TaveloDeck::initTikoraModule()
{
    if (m_tikoraModule || m_tikora)
        return;
    auto *tikora = new Tikora(this);
    tikora->setObjectName(QStringLiteral("Tikora"));
    m_tikoraModule = tikora;
    m_tikoraModulePort = std::make_unique<TikoraModuleAdapter>(tikora);
    addTikoraUI(m_tikoraModulePort.get());

    if (m_form.lineEdit)
        connect(m_form.lineEdit, &QLineEdit::textChanged, tikora, &Tikora::onSearch);
    connect(tikora, &Tikora::resetWifi, this, &TaveloDeck::onTikoraResetWifi);
    connect(tikora, &Tikora::checkUpdateResult, &m_clockFirmware,
            [this](const QString &serial, const UpdateResult &result) {
                m_clockFirmware.onTikoraUpdateCheckResult(serial, toUpdateCheckResult(result));
            });
    connect(tikora, &Tikora::automaticFirmwareUpdateAvailable, &m_clockFirmware,
            [this](const QString &serial, const UpdateResult &result) {
                m_clockFirmware.onTikoraAutomaticFirmwareOffer(serial, toUpdateCheckResult(result),
                                                               result.versionTitle, result.versionInfo);
            });
    connect(tikora, &Tikora::checkUpdateError, this, &TaveloDeck::onTikoraCheckUpdateError);

    tikora->setLocale(m_language.isEmpty() ? QStringLiteral("en_US") : m_language);
    tikora->loadPlugin();
    tikora->loadData();
    tikora->defaultSelect();
    // A clock shown since the window was built gets the module's panels now, and the module
    // learns which clock it shows and its state, whether or not the clock is on the LAN.
    if (isTikora(DeviceManager::instance().deviceType(mCurrentDeviceSN)))
        m_deviceList.OnDeviceChanged(m_deviceList.deviceName(mCurrentDeviceSN), mCurrentDeviceSN);
}

void TaveloDeck::updateTikoraForDevice(const QString &serial, const QString &model)
{
    const bool current = serial == mCurrentDeviceSN;
    if (!isTikora(model)) {
        if (current && m_tikora)
            m_tikora->setAutomaticFirmwareCheckDevice(QString());
        // Leaving a desk clock, or any other device shown: the deck view is the one shown.
        if (current && !model.isEmpty())
            setTikoraUIShow(false);
        return;
    }
    const bool online = checkTikoraDeviceOnlineStatus(serial);
    const QString state = setConnectStatusForTikora(online);
    updateDeviceActionStatus(serial, online ? ::ConnectionWifi : ::ConnectionNone);
    m_deviceList.reorderDeviceInMenu(serial);
    // The layout does not wait for the module: a clock shown from the start is laid out at once,
    // online or not, and again once the module's panels are in place.
    if (current)
        showDeskClockLayout(online, state);
    if (!m_tikora)
        return;
    m_tikora->setDevice(serial, current);
    if (current)
        m_tikora->setUpdateButtonVisible(serial, false);
    m_tikora->setDeviceConnectState(serial, online);
    m_tikora->setModel(serial, model);
    if (current && online)
        m_tikora->setAutomaticFirmwareCheckDevice(serial);
    if (online && m_deviceTikoraManager) {
        const DeviceTikoraInfo info = m_deviceTikoraManager->getDeviceInfoBySn(serial);
        m_tikora->loadDataFromDevice(serial, info.ip.toString(), info.port);
    }
}

void TaveloDeck::onTikoraResetWifi()
{
    if (!m_deviceTikoraManager)
        return;
    qCInfo(lcDeviceIo) << "重置wifi SN:" << mCurrentDeviceSN;
    if (mCurrentDeviceSN.isEmpty()) {
        qCWarning(lcDeviceIo) << "当前设备 SN 为空，无法重置 Wi-Fi";
        return;
    }
    QPointer<TikoraDeviceManagerPort> manager = m_deviceTikoraManager;
    const QString serial = mCurrentDeviceSN;
    m_addDevice.ensureMacWifiLocationThen([manager, serial] {
        if (manager)
            manager->showDeviceNetworkGuideDlgForReset(serial);
    });
}
