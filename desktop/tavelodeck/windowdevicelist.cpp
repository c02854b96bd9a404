// Device list of the main window: the device menu's rows, switching the shown device, and
// removing a device with the switch to another one (or to the stand-in deck) first.
#include "windowdevicelist.h"

#include "tavelodeck.h"

#include <QElapsedTimer>

#include <algorithm>

#include "deviceiolog.h"

#include <busevents.h>
#include <customwidgetaction.h>
#include <deckframecodec.h>
#include <decktypes.h>
#include <devicemanager.h>
#include <eventbus.h>
#include <itembeanprofilemanager.h>
#include <profilemanager.h>
#include <settingdialog.h>

#include <QActionGroup>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QMenu>
#include <QTimer>

const QString &WindowDeviceList::virtualDeviceSerial()
{
    static const QString serial = QStringLiteral("20GBQ310");
    return serial;
}

DeviceInfo WindowDeviceList::virtualDeviceInfo()
{
    return DeviceInfo{QStringLiteral("Tavelo Studio"), QStringLiteral("Q310"), virtualDeviceSerial(),
                      QStringLiteral("Q310"), QString()};
}

WindowDeviceList::WindowDeviceList(TaveloDeck *window) : m_window(window) {}

WindowDeviceList::~WindowDeviceList() = default;

void WindowDeviceList::init()
{
    m_deviceRows =
        std::make_unique<DeviceMenu>(m_window, TaveloDeck::tr("在线设备"), TaveloDeck::tr("离线设备"));
    connect(m_deviceRows->menu(), &QMenu::aboutToShow, this, &WindowDeviceList::sortDeviceMenu);
}

void WindowDeviceList::sortDeviceMenu()
{
    QElapsedTimer timer;
    timer.start();
    m_deviceRows->sort([this](const QString &serial) { return isDeviceOnline(serial); });
    qCDebug(lcDeviceIo) << "Device To Show time 1: " << timer.elapsed();
    m_deviceRows->checkRowOf(m_window->currentDeviceSerial());
    qCDebug(lcDeviceIo) << "Device To Show time 2: " << timer.elapsed();
}

CustomWidgetAction *WindowDeviceList::deviceAction(const QString &serial) const
{
    return m_deviceRows->row(serial);
}

bool WindowDeviceList::isDeviceOnline(const QString &serial) const
{
    const QString type = DeviceManager::instance().deviceType(serial);
    // Every accessory of the dial SDK bridge, the talk and ring devices included, is online when
    // its record says so; none of them has a HID device of the window's own.
    if (TaveloDeck::isDial(type) || TaveloDeck::isTurnlet(type) || TaveloDeck::isKevraKey(type)
        || TaveloDeck::isKevraTalk(type) || TaveloDeck::isKevraRing(type)) {
        if (!m_window->accessoryLink().port())
            return false;
        for (const DialDeviceInfo &info : m_window->accessoryLink().devices()) {
            if (info.flashId == serial)
                return info.isActive;
        }
        return false;
    }
    if (TaveloDeck::isTikora(type))
        return m_window->deskClockLink().checkTikoraDeviceOnlineStatus(serial);
    return m_window->isRunning(serial);
}

bool WindowDeviceList::isDeviceConnected(const QString &serial) const
{
    if (m_window->isRunning(serial))
        return true;
    if (!m_window->accessoryLink().port())
        return false;
    const QList<DialDeviceInfo> &accessories = m_window->accessoryLink().devices();
    return std::any_of(accessories.cbegin(), accessories.cend(), [&serial](const DialDeviceInfo &info) {
        return info.flashId == serial && info.isActive;
    });
}

void WindowDeviceList::updateDeleteDeviceButtonVisibility()
{
    SettingDialog *preferences = m_window->preferences().existingDialog();
    if (!preferences)
        return;
    const QString serial = m_window->currentDeviceSerial();
    const bool visible = !serial.isEmpty() && serial != virtualDeviceSerial()
        && !DeviceManager::instance().deviceInfo(serial).uuid.isEmpty();
    const bool enabled = serial.isEmpty() || !isDeviceConnected(serial);
    preferences->setDeleteDeviceButtonVisible(visible, enabled);
}

QString WindowDeviceList::deviceName(const QString &serial) const
{
    if (serial == virtualDeviceSerial())
        return virtualDeviceInfo().name;
    const DeviceInfo info = DeviceManager::instance().deviceInfo(serial);
    return info.name.isEmpty() ? serial : info.name;
}

void WindowDeviceList::applyDeviceNameToMainUi(const QString &name, const QString &serial)
{
    const QString owner = serial.isEmpty() ? m_window->currentDeviceSerial() : serial;
    const MainWindowForm &form = m_window->form();
    if (form.lb_deviceName)
        form.lb_deviceName->setText(name);
    if (form.device_tool)
        form.device_tool->setToolTip(name);
    m_deviceRows->renameRow(owner, name);
}

void WindowDeviceList::installDeviceToList(const QString &model, const QString &serial)
{
    if (serial.isEmpty())
        return;
    const DeviceInfo info{DeviceName_FORMAT_MAP.value(model, QStringLiteral("Deck")), model, serial, model, QString()};
    AddDevice(info);
    CustomWidgetAction *row = deviceAction(serial);
    if (!row)
        return;
    const QString current = m_window->currentDeviceSerial();
    if (current == virtualDeviceSerial()) {
        // The stand-in deck makes way once the new device is shown in its place.
        emit requestDeleteDeviceDefault(model, serial);
    } else if (current.isEmpty() || !m_window->isExistsCheckDeviceList(current)) {
        qCInfo(lcDeviceIo) << "First device becomes the shown one:" << serial << model;
        activateDeviceAction(row);
    }
    if (!m_window->openDecks().contains(serial))
        return;
    // The deck has its own settings entry now: its title font, brightness and page apply to it.
    DeviceManager &devices = DeviceManager::instance();
    m_window->OnDefaultFontChangedEx(m_window->deckTitleFont(serial), serial, true);
    const int brightness = devices.storedBrightness(serial);
    if (brightness >= 0)
        m_window->SendSmallWinInfoToDeck(0, DeckProtocol::Brightness, QString::number(brightness), serial);
    m_window->SendCurrentPageZip(serial);
}

void WindowDeviceList::load()
{
    DeviceManager &devices = DeviceManager::instance();
    const QString serial = m_window->currentDeviceSerial();
    const QString name = deviceName(serial);
    const QList<DeviceInfo> list = devices.deviceInfosList();
    for (const DeviceInfo &info : list)
        AddDevice(info);
    OnDeviceChanged(name, serial);
}

void WindowDeviceList::AddDevice(const DeviceInfo &info)
{
    if (!DeviceName_FORMAT_MAP.contains(info.type)) {
        qCWarning(lcDeviceIo) << "Unknown device type:" << info.type << ", uuid:" << info.uuid;
        return;
    }
    ::ConnectionType link = ::ConnectionUsb;
    if (info.type == QLatin1String("Dial")) {
        link = ::ConnectionBluetooth;
    } else if (info.type.startsWith(QLatin1String("WM"))) {
        // A desk clock joins over the LAN; the stand-in deck makes way for it. The clock's side
        // bar sits in the catalogue's column, which the stand-in's no-device view had hidden.
        emit requestDeleteDeviceDefault(info.type, info.uuid);
        const MainWindowForm &form = m_window->form();
        if (form.itemPanel && form.itemPanel->isHidden())
            form.itemPanel->show();
        link = ::ConnectionWifi;
    } else if (!info.type.contains(QLatin1String("NQ705"))) {
        m_window->statusScreen().setSmallWindowPage(info.uuid, 1);
    }

    const bool online = isDeviceOnline(info.uuid);
    auto *row = new CustomWidgetAction(info.name, online ? TaveloDeck::tr("已连接") : TaveloDeck::tr("未连接"),
                                       info.uuid, m_window);
    row->setData(QVariant::fromValue(info));
    row->setConnectionType(online ? link : ::ConnectionNone);

    // A device already listed keeps its one row: the row is brought up to date in place, so the
    // menu never shows the same device twice.
    if (CustomWidgetAction *existing = deviceAction(info.uuid)) {
        row->deleteLater();
        existing->setData(QVariant::fromValue(info));
        existing->setTextEx(info.name);
        existing->setShortcut(online ? TaveloDeck::tr("已连接") : TaveloDeck::tr("未连接"));
        existing->setConnectionType(online ? link : ::ConnectionNone);
        reorderDeviceInMenu(info.uuid);
        return;
    }

    m_deviceRows->addRow(info.uuid, row, online);
    connect(row, &CustomWidgetAction::singleSelected, this, [this, row] { activateDeviceAction(row); });
    if (info.uuid != virtualDeviceSerial())
        emit defaultProfileImportRequested(info);
}

void WindowDeviceList::reorderDeviceInMenu(const QString &serial)
{
    if (deviceAction(serial))
        m_deviceRows->place(serial, isDeviceOnline(serial));
}

void WindowDeviceList::activateDeviceAction(CustomWidgetAction *row)
{
    if (!row)
        return;
    const DeviceInfo info = DeviceMenu::rowInfo(row);
    if (info.uuid.isEmpty() || info.uuid == virtualDeviceSerial())
        return;
    m_deviceRows->setCheckedRow(row);
    // The device being shown is not the current one yet: its name goes to its own row, not to
    // the row of the device shown before it.
    applyDeviceNameToMainUi(row->text(), info.uuid);
    setCurrentProfileForCurrentDevice(info);
    emit OnSetDeviceName(row->text(), info.uuid);
    EventBus::instance()->publish(SwitchDeviceEvent{info.name, info.type});
}

void WindowDeviceList::setCurrentProfileForCurrentDevice(const DeviceInfo &info)
{
    // Each device's page starts with an empty search: the one search field filters the deck's
    // catalogue and the desk clock's side bar alike, and one device's text would hide the
    // other's entries.
    if (info.uuid != m_window->currentDeviceSerial() && m_window->form().lineEdit)
        m_window->form().lineEdit->clear();
    m_window->setCurrentDevice(info.uuid, info.type);
    DeviceManager::instance().setCurrentDevice(info.uuid);
    OnDeviceChanged(info.name, info.uuid);
}

void WindowDeviceList::OnDeviceChanged(QString name, QString serial)
{
    const bool current = serial == m_window->currentDeviceSerial();
    const QString model = DeviceManager::instance().deviceType(serial);
    m_window->deskClockLink().updateTikoraForDevice(serial, model);
    if (model.isEmpty())
        return;
    qCDebug(lcDeviceIo) << "OnDeviceChanged deviceName:" << name << " deviceSN:" << m_window->currentDeviceSerial()
                        << serial << m_window->currentDeviceType() << model;
    const bool deskClock = model.contains(QLatin1String("WM415"), Qt::CaseInsensitive);
    if (!deskClock && current)
        updateDeleteDeviceButtonVisibility();
    if (!deskClock && current && m_window->applyDeviceManagementForCurrent(model))
        return;
    if (m_window->currentDeviceSerial() == virtualDeviceSerial())
        return;
    if (m_window->openDecks().contains(serial))
        m_window->SendDataToDeck(0, 3, QString(), QString(), serial);  // base information, answered by the frame intake
    else
        m_window->accessoryParams().refreshAccessoryOnSwitch(serial, model);
    if (current && serial != m_lastShownSerial)
        m_window->guides().onDeviceSwitch(serial, model);
    if (deskClock) {
        // No device view follows for a clock: the title bar names it here, also at start-up.
        // The name is the device list's, as its menu row shows it and a rename stores it.
        // Every announcement of the clock comes here; the settings hear of a name that changed.
        const MainWindowForm &form = m_window->form();
        if (current && form.lb_deviceName && form.lb_deviceName->text() != deviceName(serial)) {
            const QString shown = deviceName(serial);
            form.lb_deviceName->setText(shown);
            if (form.device_tool)
                form.device_tool->setToolTip(shown);
            emit OnSetDeviceName(shown, serial);
        }
        return;
    }
    if (!current) {
        // A device that is not shown only gets its current page.
        m_window->LoadCurrentPage(serial);
        return;
    }
    m_window->showDeviceView(name, serial, model);
}

void WindowDeviceList::OnDeviceNameChanged(QString name)
{
    if (m_window->currentDeviceSerial().isEmpty() || name.isEmpty())
        return;
    DeviceManager::instance().setCurrentDeviceName(m_window->currentDeviceSerial(), name);
    applyDeviceNameToMainUi(name);
}

QAction *WindowDeviceList::firstRemainingRealDeviceAction(const QString &excluded) const
{
    return m_deviceRows->firstRealRow(excluded, virtualDeviceSerial());
}

bool WindowDeviceList::switchToVirtualFallbackDevice()
{
    DeviceManager &devices = DeviceManager::instance();
    const DeviceInfo info = virtualDeviceInfo();
    devices.addDeviceIfNotExists(info.model, info.name, info.type, info.uuid, QString());
    if (!devices.AddDeviceToProfile(info.uuid, info.type)) {
        qCWarning(lcDeviceIo) << "Failed to create virtual fallback device settings";
        return false;
    }
    if (!m_deviceRows->contains(info.uuid))
        AddDevice(info);
    m_deviceRows->setCheckedRow(deviceAction(info.uuid));
    applyDeviceNameToMainUi(info.name, info.uuid);
    setCurrentProfileForCurrentDevice(info);
    emit OnSetDeviceName(info.name, info.uuid);
    return m_window->currentDeviceSerial() == info.uuid;
}

void WindowDeviceList::removeDeviceAction(const QString &serial)
{
    m_deviceRows->removeRow(serial);
    m_window->dropOpenDeck(serial);
}

void WindowDeviceList::onDeleteDeviceRequested(QString serial, bool deleteProfiles)
{
    if (serial.isEmpty() || serial == virtualDeviceSerial() || serial != m_window->currentDeviceSerial()) {
        qCWarning(lcDeviceIo) << "Rejected invalid device deletion request:" << serial << "current device:"
                              << m_window->currentDeviceSerial();
        updateDeleteDeviceButtonVisibility();
        return;
    }
    DeviceManager &devices = DeviceManager::instance();
    if (devices.deviceInfo(serial).uuid.isEmpty()) {
        qCWarning(lcDeviceIo) << "Device deletion target no longer exists:" << serial;
        updateDeleteDeviceButtonVisibility();
        return;
    }
    // The window never shows a deleted device: switch away before anything is removed.
    if (QAction *next = firstRemainingRealDeviceAction(serial)) {
        activateDeviceAction(DeviceMenu::asRow(next));
        if (m_window->currentDeviceSerial() != DeviceMenu::rowInfo(next).uuid) {
            qCWarning(lcDeviceIo) << "Failed to switch to fallback device:" << DeviceMenu::rowInfo(next).uuid;
            return;
        }
    } else if (!switchToVirtualFallbackDevice()) {
        qCWarning(lcDeviceIo) << "Failed to switch to virtual fallback device";
        return;
    }

    ProfileManager *profiles = ProfileManager::instance();
    const QStringList names = profiles ? profiles->profileNamesList(serial) : QStringList();
    if (profiles && m_window->dispatchPorts().plugins)
        m_window->dispatchPorts().plugins->clearActions(profiles->actions(serial, names));
    if (ItemBeanProfileManager *registry = ItemBeanProfileManager::instance())
        registry->removeProfiles(serial, names);
    if (profiles && deleteProfiles && !names.isEmpty() && !profiles->removeProfilesAsync(serial))
        qCWarning(lcDeviceIo) << "Failed to start asynchronous profile removal for device:" << serial;
    if (!devices.removeDeviceByUUID(serial))
        qCWarning(lcDeviceIo) << "Device data was already absent while deleting:" << serial;
    removeDeviceAction(serial);
    updateDeleteDeviceButtonVisibility();
}

void WindowDeviceList::deleteDeviceDefault(const QString &type, const QString &serial)
{
    Q_UNUSED(type)
    if (!m_window->isExistsCheckDeviceList(virtualDeviceSerial()) || m_deviceRows->group()->actions().size() < 2)
        return;
    CustomWidgetAction *row = deviceAction(serial);
    if (!row)
        return;
    // The stand-in deck goes only once the new device is really shown in its place.
    activateDeviceAction(row);
    if (m_window->currentDeviceSerial() != serial)
        return;
    DeviceManager::instance().removeDeviceByUUID(virtualDeviceSerial());
    removeDeviceAction(virtualDeviceSerial());
}
