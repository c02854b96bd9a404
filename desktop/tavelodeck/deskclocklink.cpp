// The desk clock in the main window: the device manager's announcements make a clock a member of
// the device list (and, the first time, the current device); the window builds the module's root
// once at start-up, places its panels, tells it about every device change and handles its firmware
// and Wi-Fi signals.
#include "deskclocklink.h"

#include "tavelodeck.h"

#include "deviceiolog.h"

#include <analytics.h>
#include <confirmdialogimpl.h>
#include <customtreeview.h>
#include <customwidgetaction.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <tikora.h>
#include <tikoradevicemanager.h>

#include <QActionGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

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

DeskClockLink::DeskClockLink(TaveloDeck *window) : m_window(window) {}

QString DeskClockLink::deskClockModelOfSerial(const QString &sn)
{
    if (sn.size() < 17) {
        qCDebug(lcDeviceIo) << "onDeviceTikoraConnected SN does not follow the serial number format:" << sn;
        return QStringLiteral("WM415");
    }
    return DeviceType_FORMAT_MAP.value(sn.mid(5, 4), QStringLiteral("WM415"));
}

void DeskClockLink::setupDeviceTikoraManager(TikoraDeviceManagerPort *manager)
{
    TaveloDeck *window = m_window;
    // The LAN-only manager made with the window gives way to the onboarding manager.
    if (!manager || manager == m_deviceTikoraManager)
        return;
    if (m_deviceTikoraManager && m_deviceTikoraManager != window->deskClockWatch().lanManager())
        return;
    if (m_deviceTikoraManager)
        disconnect(m_deviceTikoraManager, nullptr, this, nullptr);
    // A manager handed in later replaces the start-up one in every role.
    if (TikoraDeviceManager *onboarding = window->deskClockWatch().onboarding(); onboarding && m_deviceTikoraManager) {
        disconnect(onboarding, nullptr, window, nullptr);
        disconnect(onboarding, nullptr, this, nullptr);
        disconnect(onboarding, nullptr, &window->addDevice(), nullptr);
    }
    m_deviceTikoraManager = manager;
    connect(manager, &TikoraDeviceManagerPort::signalsShowBluetoothGuide, &window->addDevice(),
            &AddDeviceEntries::showBluetoothGuide);
    connect(manager, &TikoraDeviceManagerPort::deviceTikoraConnected, this, &DeskClockLink::onDeviceTikoraConnected);
    connect(manager, &TikoraDeviceManagerPort::deviceTikoraUpdateState, this, &DeskClockLink::onDeviceTikoraUpdateState);
    connect(window, &TaveloDeck::sigGetTikoraDeviceList, this, &DeskClockLink::onWifiDeviceListRequested,
            Qt::UniqueConnection);
}

void DeskClockLink::onWifiDeviceListRequested()
{
    if (!m_deviceTikoraManager) {
        qCWarning(lcDeviceIo) << "[WiFiPermission] device manager is null";
        return;
    }
    // A Wi-Fi scan needs the location permission; the manager may be gone once it is granted.
    QPointer<TikoraDeviceManagerPort> manager = m_deviceTikoraManager;
    m_window->addDevice().ensureMacWifiLocationThen([manager] {
        if (manager)
            manager->checkBluetoothAndShowWifiGuide();
    });
}

void DeskClockLink::addTikoraUI(TikoraModulePort *module)
{
    if (m_tikora || !module)
        return;
    m_tikora = module;
    const TaveloDeck::MainForm &form = m_window->form();
    // The form's content and side-bar areas hold the module's panels, so they take their places
    // in the window's layouts; a window without those areas gets holders of its own.
    m_tikoraConfigPanel = form.tikoraConfigPanel;
    QBoxLayout *panelLayout = form.tikoraConfigPanelLayout;
    if (!m_tikoraConfigPanel || !panelLayout) {
        m_tikoraConfigPanel = new QWidget(m_window);
        m_tikoraConfigPanel->setObjectName(QStringLiteral("tikoraConfigPanel"));
        panelLayout = new QVBoxLayout(m_tikoraConfigPanel);
        panelLayout->setObjectName(QStringLiteral("tikoraConfigPanelLayout"));
        panelLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (QWidget *panel = module->getConfigPanel())
        panelLayout->addWidget(panel);
    m_tikoraTree = form.tikoraTree;
    QBoxLayout *treeLayout = form.tikoraTreeLayout;
    if (!m_tikoraTree || !treeLayout) {
        m_tikoraTree = new QWidget(m_window);
        m_tikoraTree->setObjectName(QStringLiteral("tikoraTree"));
        treeLayout = new QVBoxLayout(m_tikoraTree);
        treeLayout->setObjectName(QStringLiteral("tikoraTreeLayout"));
        treeLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (QWidget *tree = module->getCustomTreeView())
        treeLayout->addWidget(tree);
    m_tikoraConfigPanel->hide();
    m_tikoraTree->hide();
}

void DeskClockLink::showDeskClockLayout(bool online, const QString &state)
{
    const TaveloDeck::MainForm &f = m_window->form();
    // The module's panels in place of the deck areas; the window's own buttons stay. The side
    // bar takes the catalogue's column under the search row, which filters it: no view hides
    // that row, only the catalogue's edit buttons beside it go.
    m_window->setTikoraUIShow(true);
    for (QWidget *hidden : {static_cast<QWidget *>(f.label_battery), static_cast<QWidget *>(f.pushButtonBack),
                            static_cast<QWidget *>(f.labelBack)})
        if (hidden)
            hidden->hide();
    // The name sits at the left of the title bar, as for every device; the no-device view
    // before a first clock's set-up had centred it.
    if (f.spacerA)
        f.spacerA->changeSize(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
    if (f.spacerB)
        f.spacerB->changeSize(0, 0, QSizePolicy::Ignored, QSizePolicy::Minimum);
    if (f.horizontalLayout_5)
        f.horizontalLayout_5->invalidate();
    if (f.toolButton_tikora)
        f.toolButton_tikora->setVisible(!online);
    // No device view follows for a clock: the device button tells the clock's own state.
    m_window->deviceList().setDeviceToolConnected(online);
    if (f.device_tool) {
        f.device_tool->setText(state);
        f.device_tool->show();
    }
}

void DeskClockLink::onDeviceTikoraConnected(QString mac, QString sn)
{
    TaveloDeck *window = m_window;
    qCDebug(lcDeviceIo) << "设备连接成功 - MAC:" << mac << " SN:" << sn;
    qCInfo(lcDeviceIo) << "[onDeviceTikoraConnected][Info] mac:" << mac << "| deviceSn:" << sn;
    const QString model = deskClockModelOfSerial(sn);
    if (m_tikora) {
        m_tikora->setModel(sn, model);
        if (checkTikoraDeviceOnlineStatus(sn)) {
            const DeviceTikoraInfo info = m_deviceTikoraManager->getDeviceInfoBySn(sn);
            m_tikora->loadDataFromDevice(sn, info.ip.toString(), info.port);
        }
    }
    if (!window->isExistsCheckDeviceList(sn)) {
        QString name = m_deviceTikoraManager ? m_deviceTikoraManager->nameDeviceTikoraBySn(sn) : QString();
        // The device list leaves nameless records out; a clock the watcher cannot name yet is
        // listed under its model's name, or every announcement would register it again.
        if (name.trimmed().isEmpty())
            name = DeviceName_FORMAT_MAP.value(model, model);
        DeviceManager &devices = DeviceManager::instance();
        devices.addDeviceIfNotExists(model, name, model, sn, mac);
        if (!devices.AddDeviceToProfile(sn, model))
            qCWarning(lcDeviceIo) << "Cannot add the settings entry of desk clock" << sn;
        cly::Analytics::getInstance().recordDeviceBind(sn.toStdString(), model.toStdString());
        window->deviceList().AddDevice(DeviceInfo{name, model, sn, model, QString()});
        switchTikoraToCurrentDevice(sn);
    }
    if (sn == window->currentDeviceSerial()) {
        if (DeviceSettingsDialogView *view = window->accessoryParams().deviceSettingsDialog()) {
            view->setSerialNum(sn);
            view->setDeviceType(model);
        }
        window->setCurrentDeviceType(model);
    }
}

void DeskClockLink::onDeviceTikoraUpdateState(QString mac, QString sn)
{
    Q_UNUSED(mac)
    if (!m_deviceTikoraManager)
        return;
    if (CustomWidgetAction *row = m_window->deviceList().deviceAction(sn)) {
        const bool online = checkTikoraDeviceOnlineStatus(sn);
        row->setShortcut(online ? TaveloDeck::tr("已连接") : TaveloDeck::tr("未连接"));
        row->setConnectionType(online ? ::ConnectionWifi : ::ConnectionNone);
        m_window->deviceList().reorderDeviceInMenu(sn);
    }
    m_window->deviceList().OnDeviceChanged(m_deviceTikoraManager->nameDeviceTikoraBySn(sn), sn);
}

bool DeskClockLink::checkTikoraDeviceOnlineStatus(const QString &sn) const
{
    if (!m_deviceTikoraManager) {
        qCDebug(lcDeviceIo) << "[TaveloDeck] m_deviceTikoraManager is null";
        return false;
    }
    return m_deviceTikoraManager->isDeviceOnlineBySn(sn);
}

void DeskClockLink::switchTikoraToCurrentDevice(const QString &sn)
{
    const QList<QAction *> rows = m_window->deviceList().deviceRows()->group()->actions();
    if (sn == m_window->currentDeviceSerial() || rows.size() < 2)
        return;
    for (QAction *action : rows) {
        if (action->data().value<DeviceInfo>().uuid != sn)
            continue;
        if (auto *row = qobject_cast<CustomWidgetAction *>(action)) {
            emit row->singleSelected();
            return;
        }
    }
}

void DeskClockLink::initTikoraModule()
{
    if (m_tikoraModule || m_tikora)
        return;
    TaveloDeck *window = m_window;
    auto *tikora = new Tikora(window);
    tikora->setObjectName(QStringLiteral("Tikora"));
    m_tikoraModule = tikora;
    m_tikoraModulePort = std::make_unique<TikoraModuleAdapter>(tikora);
    addTikoraUI(m_tikoraModulePort.get());

    if (window->form().lineEdit)
        connect(window->form().lineEdit, &QLineEdit::textChanged, tikora, &Tikora::onSearch);
    connect(tikora, &Tikora::resetWifi, this, &DeskClockLink::onTikoraResetWifi);
    DeskClockFirmwareUpdate *firmware = &window->clockFirmware();
    connect(tikora, &Tikora::checkUpdateResult, firmware,
            [firmware](const QString &serial, const UpdateResult &result) {
                firmware->onTikoraUpdateCheckResult(serial, toUpdateCheckResult(result));
            });
    connect(tikora, &Tikora::automaticFirmwareUpdateAvailable, firmware,
            [firmware](const QString &serial, const UpdateResult &result) {
                firmware->onTikoraAutomaticFirmwareOffer(serial, toUpdateCheckResult(result),
                                                         result.versionTitle, result.versionInfo);
            });
    connect(tikora, &Tikora::checkUpdateError, window, &TaveloDeck::onTikoraCheckUpdateError);

    tikora->setLocale(window->m_language.isEmpty() ? QStringLiteral("en_US") : window->m_language);
    tikora->loadPlugin();
    tikora->loadData();
    tikora->defaultSelect();
    // A clock shown since the window was built gets the module's panels now, and the module
    // learns which clock it shows and its state, whether or not the clock is on the LAN.
    const QString current = window->currentDeviceSerial();
    if (TaveloDeck::isTikora(DeviceManager::instance().deviceType(current)))
        window->deviceList().OnDeviceChanged(window->deviceList().deviceName(current), current);
}

void DeskClockLink::updateTikoraForDevice(const QString &serial, const QString &model)
{
    TaveloDeck *window = m_window;
    const bool current = serial == window->currentDeviceSerial();
    if (!TaveloDeck::isTikora(model)) {
        if (current && m_tikora)
            m_tikora->setAutomaticFirmwareCheckDevice(QString());
        // Leaving a desk clock, or any other device shown: the deck view is the one shown.
        if (current && !model.isEmpty())
            window->setTikoraUIShow(false);
        return;
    }
    const bool online = checkTikoraDeviceOnlineStatus(serial);
    const QString state = window->setConnectStatusForTikora(online);
    window->accessoryLink().updateDeviceActionStatus(serial, online ? ::ConnectionWifi : ::ConnectionNone);
    window->deviceList().reorderDeviceInMenu(serial);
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

void DeskClockLink::onTikoraResetWifi()
{
    if (!m_deviceTikoraManager)
        return;
    const QString serial = m_window->currentDeviceSerial();
    qCInfo(lcDeviceIo) << "重置wifi SN:" << serial;
    if (serial.isEmpty()) {
        qCWarning(lcDeviceIo) << "当前设备 SN 为空，无法重置 Wi-Fi";
        return;
    }
    QPointer<TikoraDeviceManagerPort> manager = m_deviceTikoraManager;
    m_window->addDevice().ensureMacWifiLocationThen([manager, serial] {
        if (manager)
            manager->showDeviceNetworkGuideDlgForReset(serial);
    });
}
