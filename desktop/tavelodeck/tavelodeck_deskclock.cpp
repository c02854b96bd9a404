// The desk clock in the main window: the device manager's announcements make a clock a member of
// the device list (and, the first time, the current device); the clock module's panels sit in the
// window, hidden until a clock is shown.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <analytics.h>
#include <customwidgetaction.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <tikoradevicemanager.h>

#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

QString TaveloDeck::deskClockModelOfSerial(const QString &sn)
{
    if (sn.size() < 17) {
        qCDebug(lcDeviceIo) << "onDeviceTikoraConnected SN does not conform to the definition specification:" << sn;
        return QStringLiteral("WM415");
    }
    return DeviceType_FORMAT_MAP.value(sn.mid(5, 4), QStringLiteral("WM415"));
}

void TaveloDeck::setupDeviceTikoraManager(TikoraDeviceManagerPort *manager)
{
    // The LAN-only manager made with the window gives way to the onboarding manager.
    if (!manager || manager == m_deviceTikoraManager)
        return;
    if (m_deviceTikoraManager && m_deviceTikoraManager != m_deskClockWatch.lanManager())
        return;
    if (m_deviceTikoraManager)
        disconnect(m_deviceTikoraManager, nullptr, this, nullptr);
    // A manager handed in later replaces the start-up one in every role.
    if (TikoraDeviceManager *onboarding = m_deskClockWatch.onboarding(); onboarding && m_deviceTikoraManager) {
        disconnect(onboarding, nullptr, this, nullptr);
        disconnect(onboarding, nullptr, &m_addDevice, nullptr);
    }
    m_deviceTikoraManager = manager;
    connect(manager, &TikoraDeviceManagerPort::signalsShowBluetoothGuide, &m_addDevice,
            &AddDeviceEntries::showBluetoothGuide);
    connect(manager, &TikoraDeviceManagerPort::deviceTikoraConnected, this, &TaveloDeck::onDeviceTikoraConnected);
    connect(manager, &TikoraDeviceManagerPort::deviceTikoraUpdateState, this, &TaveloDeck::onDeviceTikoraUpdateState);
    connect(this, &TaveloDeck::sigGetTikoraDeviceList, this, &TaveloDeck::onWifiDeviceListRequested,
            Qt::UniqueConnection);
}

void TaveloDeck::onWifiDeviceListRequested()
{
    if (!m_deviceTikoraManager) {
        qCWarning(lcDeviceIo) << "[WiFiPermission] device manager is null";
        return;
    }
    // A Wi-Fi scan needs the location permission; the manager may be gone once it is granted.
    QPointer<TikoraDeviceManagerPort> manager = m_deviceTikoraManager;
    m_addDevice.ensureMacWifiLocationThen([manager] {
        if (manager)
            manager->checkBluetoothAndShowWifiGuide();
    });
}

void TaveloDeck::addTikoraUI(TikoraModulePort *module)
{
    if (m_tikora || !module)
        return;
    m_tikora = module;
    // The form's content and side-bar areas hold the module's panels, so they take their places
    // in the window's layouts; a window without those areas gets holders of its own.
    m_tikoraConfigPanel = m_form.tikoraConfigPanel;
    QBoxLayout *panelLayout = m_form.tikoraConfigPanelLayout;
    if (!m_tikoraConfigPanel || !panelLayout) {
        m_tikoraConfigPanel = new QWidget(this);
        m_tikoraConfigPanel->setObjectName(QStringLiteral("tikoraConfigPanel"));
        panelLayout = new QVBoxLayout(m_tikoraConfigPanel);
        panelLayout->setObjectName(QStringLiteral("tikoraConfigPanelLayout"));
        panelLayout->setContentsMargins(0, 0, 0, 0);
    }
    if (QWidget *panel = module->getConfigPanel())
        panelLayout->addWidget(panel);
    m_tikoraTree = m_form.tikoraTree;
    QBoxLayout *treeLayout = m_form.tikoraTreeLayout;
    if (!m_tikoraTree || !treeLayout) {
        m_tikoraTree = new QWidget(this);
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

void TaveloDeck::showDeskClockLayout(bool online, const QString &state)
{
    MainForm &f = m_form;
    // The module's panels in place of the deck areas; the window's own buttons stay. The side
    // bar takes the catalogue's column under the search row, which filters it: no view hides
    // that row, only the catalogue's edit buttons beside it go.
    setTikoraUIShow(true);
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
    m_deviceList.setDeviceToolConnected(online);
    if (f.device_tool) {
        f.device_tool->setText(state);
        f.device_tool->show();
    }
}

void TaveloDeck::onDeviceTikoraConnected(QString mac, QString sn)
{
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
    if (!isExistsCheckDeviceList(sn)) {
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
        m_deviceList.AddDevice(DeviceInfo{name, model, sn, model, QString()});
        switchTikoraToCurrentDevice(sn);
    }
    if (sn == mCurrentDeviceSN) {
        if (DeviceSettingsDialogView *view = m_accessoryParams.deviceSettingsDialog()) {
            view->setSerialNum(sn);
            view->setDeviceType(model);
        }
        m_currentDeviceType = model;
    }
}

void TaveloDeck::onDeviceTikoraUpdateState(QString mac, QString sn)
{
    Q_UNUSED(mac)
    if (!m_deviceTikoraManager)
        return;
    if (CustomWidgetAction *row = m_deviceList.deviceAction(sn)) {
        const bool online = checkTikoraDeviceOnlineStatus(sn);
        row->setShortcut(online ? tr("已连接") : tr("未连接"));
        row->setConnectionType(online ? ::ConnectionWifi : ::ConnectionNone);
        m_deviceList.reorderDeviceInMenu(sn);
    }
    m_deviceList.OnDeviceChanged(m_deviceTikoraManager->nameDeviceTikoraBySn(sn), sn);
}

bool TaveloDeck::checkTikoraDeviceOnlineStatus(const QString &sn) const
{
    if (!m_deviceTikoraManager) {
        qCDebug(lcDeviceIo) << "[TaveloDeck] m_deviceTikoraManager is null";
        return false;
    }
    return m_deviceTikoraManager->isDeviceOnlineBySn(sn);
}

void TaveloDeck::switchTikoraToCurrentDevice(const QString &sn)
{
    const QList<QAction *> rows = m_deviceList.deviceRows()->group()->actions();
    if (sn == mCurrentDeviceSN || rows.size() < 2)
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
