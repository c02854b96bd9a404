// Accessories in the main window: the dial and the wireless accessories reach it through the dial
// SDK bridge; their table is mirrored here, their first serial-number report lists them, and their
// key reports go to the dial-event pipeline unless a firmware upgrade holds them back.
#include "accessorylink.h"

#include "tavelodeck.h"

#include "deviceiolog.h"

#include <customwidgetaction.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <kevraotamanager.h>
#include <settingscontroller.h>

#include <QActionGroup>
#include <QDateTime>
#include <QHash>

namespace {
// Key functions of accessory controls go to the accessory through the bridge the window uses.
class DialButtonFunctions : public DispatchDialDevices
{
public:
    explicit DialButtonFunctions(const AccessoryLink *link) : m_link(link) {}
    void setButtonFunction(const QString &sn, int position, const QString &function,
                           const QString &deviceType) override
    {
        if (DialDevicePort *port = m_link->port())
            port->onSetButtonFunction(sn, position, function, deviceType);
    }

private:
    const AccessoryLink *m_link;
};
}  // namespace

AccessoryLink::AccessoryLink(TaveloDeck *window) : m_window(window) {}

AccessoryLink::~AccessoryLink() = default;

::ConnectionType AccessoryLink::connectionTypeOfMode(int mode)
{
    switch (mode) {
    case 0:
    case 2:
        return ::ConnectionUsb;
    case 1:
    case 3:
        return ::ConnectionBluetooth;
    default:
        return ::ConnectionNone;
    }
}

QString AccessoryLink::accessoryModelOfSerial(const QString &serialNumber)
{
    if (serialNumber.size() < 17) {
        qCDebug(lcDeviceIo) << "onDeviceSnReceived SN does not follow the serial number format:" << serialNumber;
        return QStringLiteral("Dial");
    }
    return DeviceType_FORMAT_MAP.value(serialNumber.mid(5, 4), QStringLiteral("Dial"));
}

void AccessoryLink::synchronizeDeviceListsWithDialDeviceInfo(QList<DialDeviceInfo> &local,
                                                             const QList<DialDeviceInfo> &actual)
{
    QHash<QString, DialDeviceInfo> present;
    for (const DialDeviceInfo &info : actual) {
        if (!info.deviceId.isEmpty() && !info.flashId.isEmpty())
            present.insert(info.flashId, info);
    }
    local.erase(std::remove_if(local.begin(), local.end(),
                               [&present](const DialDeviceInfo &info) { return !present.contains(info.flashId); }),
                local.end());
    for (const DialDeviceInfo &info : actual) {
        auto it = std::find_if(local.begin(), local.end(),
                               [&info](const DialDeviceInfo &own) { return own.flashId == info.flashId; });
        if (it != local.end())
            *it = info;
        else
            local.append(info);
    }
}

bool AccessoryLink::init()
{
    if (!m_port || m_ready)
        return m_ready;
    if (!m_port->init()) {
        qCDebug(lcDeviceIo) << "蓝牙SDK初始化错误_initDialInfo";
        return false;
    }
    m_ready = true;
    connect(m_port, &DialDevicePort::signalDeviceConnected, this, &AccessoryLink::onDeviceStateChanged);
    connect(m_port, &DialDevicePort::signalDeviceDisconnected, this, &AccessoryLink::onDeviceDisconnectedForDial);
    connect(m_port, &DialDevicePort::signalDeviceUpdated, this, &AccessoryLink::onDeviceStateChanged);
    connect(m_port, &DialDevicePort::dialKeyPressed, this, &AccessoryLink::onDialKeyPressed);
    connect(m_port, &DialDevicePort::deviceSnReceived, this, &AccessoryLink::onDeviceSnReceived);
    m_window->accessoryParams().connectAccessoryParams();
    m_window->accessoryOta().initMessages(m_port);
    if (!m_window->dispatchPorts().dialDevices) {
        m_buttonFunctions = std::make_unique<DialButtonFunctions>(this);
        TaveloDeckPorts ports = m_window->dispatchPorts();
        ports.dialDevices = m_buttonFunctions.get();
        m_window->setDispatchPorts(ports);
    }
    return true;
}

void AccessoryLink::onDeviceStateChanged(QString flashId, DialDeviceInfo info)
{
    if (!m_ready)
        return;
    if (SettingsController *controller = m_window->settingsHost().existingController())
        controller->onDeviceEvent(flashId);
    // Agent events reach these accessories: the bridge's server is up as soon as one is in use.
    if ((info.deviceType == 1 || info.deviceType == 3) && info.isActive)
        m_window->agentSync().startCliManager();
    const QList<DialDeviceInfo> actual = m_port->getAllDevices();
    qCDebug(lcDeviceIo) << "Accessory report" << flashId << "bridge" << actual.size() << "own" << m_devices.size();
    synchronizeDeviceListsWithDialDeviceInfo(m_devices, actual);
    // The menu row and, for the shown accessory, the title bar with its battery follow the report.
    m_window->updateDeviceStatus(flashId, info.isActive,
                                 TaveloDeck::ConnectionType(connectionTypeOfMode(info.connectionMode)), true);
    m_window->deviceList().reorderDeviceInMenu(flashId);
    onDialDeviceOnline(flashId);
}

void AccessoryLink::onDeviceDisconnectedForDial(QString flashId, DialDeviceInfo info)
{
    onDeviceStateChanged(flashId, info);
    emit m_window->deviceDisconnected(flashId);
    LocalDialFirmware &localFirmware = m_window->localDialFirmware();
    if (localFirmware.isLocalDialUpgradeRunning() && localFirmware.localDialUpgradeFlashId() == flashId)
        emit m_window->deviceDisconnected_close_window();
    if (KevraOtaManager *ota = m_window->accessoryOta().manager(); ota && ota->isDialogAlive())
        ota->onDeviceDisconnectedFrom(flashId);
    if (ProfilePresenter *presenter = m_window->profilePresenter())
        presenter->onDialDeviceDisconnected(flashId);
}

void AccessoryLink::onDialKeyPressed(QString flashId, int position, int status)
{
    if (m_window->accessoryOta().isBusy()) {
        qCInfo(lcDeviceIo) << "[OTA] Ignoring key press during firmware upgrade:" << flashId << position << status;
        return;
    }
    qCDebug(lcDeviceIo) << "onDialKeyPressed flashId:" << flashId << " position" << position << " status" << status
                        << QDateTime::currentDateTime();
    emit sigDialKeyEvent(flashId, position, status);
    if (ProfilePresenter *presenter = m_window->profilePresenter())
        presenter->triggerDialAction(flashId, position, status);
}

void AccessoryLink::onDeviceSnReceived(QString flashId, QString deviceSn)
{
    qCInfo(lcDeviceIo) << "[onDeviceSnReceived][Info] flashId:" << flashId << "| deviceSn:" << deviceSn;
    if (!m_ready || flashId.isEmpty())
        return;
    const QString model = accessoryModelOfSerial(deviceSn);
    QString mac;
    bool macKnown = false;
    for (const DialDeviceInfo &info : m_port->getAllDevices()) {
        if (info.flashId == flashId) {
            mac = info.macAddress;
            macKnown = true;
            break;
        }
    }
    DeviceManager &devices = DeviceManager::instance();
    if (m_window->isExistsCheckDeviceList(flashId)) {
        if (macKnown)
            devices.setCurrentDeviceMacAddress(flashId, mac);
        else
            qCDebug(lcDeviceIo) << "未找到设备 macAddress，序列号:" << deviceSn;
    } else {
        const QString name = DeviceName_FORMAT_MAP.value(model, QStringLiteral("Dial"));
        devices.addDeviceIfNotExists(model, name, model, flashId, mac);
        if (!devices.AddDeviceToProfile(flashId, model))
            qCWarning(lcDeviceIo) << "Cannot add the settings entry of accessory" << flashId;
        onDialDeviceOnline(flashId);
        emit m_window->SignInstallDeviceToList(model, flashId);
    }
    const QString shown = m_window->currentDeviceSerial();
    if (flashId == shown)
        m_window->setCurrentDeviceType(model);
    // The wireless key gets the hooks mode the last status result set.
    if (TaveloDeck::isKevraKey(model) && flashId == shown) {
        const bool hooksMode = m_window->agentSync().agentHooksModeForDevice();
        qCDebug(lcDeviceIo) << "onDeviceSnReceived → onSetDeviceHooksMode | enabled:" << hooksMode;
        m_port->onSetDeviceHooksMode(shown, hooksMode ? 1 : 0);
    }
}

void AccessoryLink::onDialDeviceOnline(QString flashId)
{
    if (m_window->isExistsCheckDeviceList(flashId))
        m_window->deviceList().OnDeviceChanged(m_window->deviceList().deviceName(flashId), flashId);
}

bool AccessoryLink::updateDeviceActionStatus(QString deviceSn, ::ConnectionType type)
{
    for (QAction *action : m_window->deviceList().deviceRows()->group()->actions()) {
        if (action->data().value<DeviceInfo>().uuid != deviceSn)
            continue;
        auto *row = qobject_cast<CustomWidgetAction *>(action);
        if (!row)
            return false;
        row->setConnectionType(type);
        return true;
    }
    return false;
}
