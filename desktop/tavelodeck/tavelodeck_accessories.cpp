// Accessories in the main window: the dial and the wireless accessories reach it through the dial
// SDK bridge; their table is mirrored here, their first serial-number report lists them, and their
// key reports go to the dial-event pipeline unless a firmware upgrade holds them back.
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
    explicit DialButtonFunctions(const TaveloDeck *window) : m_window(window) {}
    void setButtonFunction(const QString &sn, int position, const QString &function,
                           const QString &deviceType) override
    {
        if (DialDevicePort *port = m_window->dialDevicePort())
            port->onSetButtonFunction(sn, position, function, deviceType);
    }

private:
    const TaveloDeck *m_window;
};
}  // namespace

::ConnectionType TaveloDeck::connectionTypeOfMode(int mode)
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

QString TaveloDeck::accessoryModelOfSerial(const QString &serialNumber)
{
    if (serialNumber.size() < 17) {
        qCDebug(lcDeviceIo) << "onDeviceSnReceived SN does not conform to the definition specification:" << serialNumber;
        return QStringLiteral("Dial");
    }
    return DeviceType_FORMAT_MAP.value(serialNumber.mid(5, 4), QStringLiteral("Dial"));
}

void TaveloDeck::synchronizeDeviceListsWithDialDeviceInfo(QList<DialDeviceInfo> &local,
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

bool TaveloDeck::initDialInfo()
{
    if (!m_dialPort || m_dialReady)
        return m_dialReady;
    if (!m_dialPort->init()) {
        qCDebug(lcDeviceIo) << "蓝牙SDK初始化错误_initDialInfo";
        return false;
    }
    m_dialReady = true;
    connect(m_dialPort, &DialDevicePort::signalDeviceConnected, this, &TaveloDeck::onDeviceStateChanged);
    connect(m_dialPort, &DialDevicePort::signalDeviceDisconnected, this, &TaveloDeck::onDeviceDisconnectedForDial);
    connect(m_dialPort, &DialDevicePort::signalDeviceUpdated, this, &TaveloDeck::onDeviceStateChanged);
    connect(m_dialPort, &DialDevicePort::dialKeyPressed, this, &TaveloDeck::onDialKeyPressed);
    connect(m_dialPort, &DialDevicePort::deviceSnReceived, this, &TaveloDeck::onDeviceSnReceived);
    m_accessoryParams.connectAccessoryParams();
    m_accessoryOta.initMessages(m_dialPort);
    if (!dispatchPorts().dialDevices) {
        m_dialButtonFunctions = std::make_unique<DialButtonFunctions>(this);
        TaveloDeckPorts ports = dispatchPorts();
        ports.dialDevices = m_dialButtonFunctions.get();
        setDispatchPorts(ports);
    }
    return true;
}

void TaveloDeck::onDeviceStateChanged(QString flashId, DialDeviceInfo info)
{
    if (!m_dialReady)
        return;
    if (SettingsController *controller = existingSettingsController())
        controller->onDeviceEvent(flashId);
    // Agent events reach these accessories: the bridge's server is up as soon as one is in use.
    if ((info.deviceType == 1 || info.deviceType == 3) && info.isActive)
        m_agentSync.startCliManager();
    const QList<DialDeviceInfo> actual = m_dialPort->getAllDevices();
    qCDebug(lcDeviceIo) << "Accessory report" << flashId << "bridge" << actual.size() << "own" << m_dialDevices.size();
    synchronizeDeviceListsWithDialDeviceInfo(m_dialDevices, actual);
    // The menu row and, for the shown accessory, the title bar with its battery follow the report.
    updateDeviceStatus(flashId, info.isActive, ConnectionType(connectionTypeOfMode(info.connectionMode)), true);
    m_deviceList.reorderDeviceInMenu(flashId);
    onDialDeviceOnline(flashId);
}

void TaveloDeck::onDeviceDisconnectedForDial(QString flashId, DialDeviceInfo info)
{
    onDeviceStateChanged(flashId, info);
    emit deviceDisconnected(flashId);
    if (m_localDialFirmware.isLocalDialUpgradeRunning() && m_localDialFirmware.localDialUpgradeFlashId() == flashId)
        emit deviceDisconnected_close_window();
    if (KevraOtaManager *ota = m_accessoryOta.manager(); ota && ota->isDialogAlive())
        ota->onDeviceDisconnectedFrom(flashId);
    if (m_presenter)
        m_presenter->onDialDeviceDisconnected(flashId);
}

void TaveloDeck::onDialKeyPressed(QString flashId, int position, int status)
{
    if (m_accessoryOta.isBusy()) {
        qCInfo(lcDeviceIo) << "[OTA] Ignoring key press during firmware upgrade:" << flashId << position << status;
        return;
    }
    qCDebug(lcDeviceIo) << "onDialKeyPressed flashId:" << flashId << " position" << position << " status" << status
                        << QDateTime::currentDateTime();
    emit sigDialKeyEvent(flashId, position, status);
    if (m_presenter)
        m_presenter->triggerDialAction(flashId, position, status);
}

void TaveloDeck::onDeviceSnReceived(QString flashId, QString deviceSn)
{
    qCInfo(lcDeviceIo) << "[onDeviceSnReceived][Info] flashId:" << flashId << "| deviceSn:" << deviceSn;
    if (!m_dialReady || flashId.isEmpty())
        return;
    const QString model = accessoryModelOfSerial(deviceSn);
    QString mac;
    bool macKnown = false;
    for (const DialDeviceInfo &info : m_dialPort->getAllDevices()) {
        if (info.flashId == flashId) {
            mac = info.macAddress;
            macKnown = true;
            break;
        }
    }
    DeviceManager &devices = DeviceManager::instance();
    if (isExistsCheckDeviceList(flashId)) {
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
        emit SignInstallDeviceToList(model, flashId);
    }
    if (flashId == mCurrentDeviceSN)
        m_currentDeviceType = model;
    // The wireless key gets the hooks mode the last status result set.
    if (isKevraKey(model) && flashId == mCurrentDeviceSN) {
        const bool hooksMode = m_agentSync.agentHooksModeForDevice();
        qCDebug(lcDeviceIo) << "onDeviceSnReceived → onSetDeviceHooksMode | enabled:" << hooksMode;
        m_dialPort->onSetDeviceHooksMode(mCurrentDeviceSN, hooksMode ? 1 : 0);
    }
}

void TaveloDeck::onDialDeviceOnline(QString flashId)
{
    if (isExistsCheckDeviceList(flashId))
        m_deviceList.OnDeviceChanged(m_deviceList.deviceName(flashId), flashId);
}

bool TaveloDeck::updateDeviceActionStatus(QString deviceSn, ::ConnectionType type)
{
    for (QAction *action : m_deviceList.deviceRows()->group()->actions()) {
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
