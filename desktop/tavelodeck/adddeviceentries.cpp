// The device menu's entries that add a device (Bluetooth guide, Wi-Fi desk-clock search), the
// menu's look and pop-up place, and the location-permission gate that every Wi-Fi search passes.
#include "adddeviceentries.h"
#include "tavelodeck.h"

#include <bluetoothguidedlg.h>
#include <bluetoothoffnotice.h>
#include <devicecontroller.h>
#include <guidedialogs.h>

#include "deviceiolog.h"

#include <confirmdialogimpl.h>
#include <maclocationpermission.h>

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

AddDeviceEntries::AddDeviceEntries(TaveloDeck *window) : m_window(window) {}

QWidgetAction *AddDeviceEntries::createAddDeviceButton(QMenu *menu, const QString &text, std::function<void()> onClick)
{
    auto *container = new QWidget(menu);
    auto *layout = new QHBoxLayout(container);
    layout->setContentsMargins(12, 4, 12, 4);
    auto *button = new QPushButton(text, container);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { background-color: #FFFFFF; color: #18191B; text-align: center; font-size: 12px; "
        "font-weight: 400; border: none; border-radius: 6px; padding: 6px 12px; } "
        "QPushButton:hover { background-color: #E8E8E8; } QPushButton:pressed { background-color: #D0D0D0; }"));
    button->setMinimumSize(164, 28);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    container->setStyleSheet(QStringLiteral("QWidget { background-color: transparent; }"));

    auto *entry = new QWidgetAction(menu);
    entry->setDefaultWidget(container);
    connect(button, &QPushButton::clicked, menu, [menu, onClick = std::move(onClick)] {
        // The menu goes first, so the guide or search does not open under it.
        menu->hide();
        if (onClick)
            onClick();
    });
    return entry;
}

void AddDeviceEntries::addBluetoothButtonToMenu()
{
    QMenu *devices = m_window->deviceList().deviceRows()->menu();
    m_bluetoothEntry = createAddDeviceButton(devices, TaveloDeck::tr("添加蓝牙设备"), [this] { showBluetoothGuide(); });
    devices->addAction(m_bluetoothEntry);
}

void AddDeviceEntries::addWifiButtonToMenu()
{
    QMenu *devices = m_window->deviceList().deviceRows()->menu();
    m_wifiEntry = createAddDeviceButton(devices, QCoreApplication::translate("TikoraStrTranslations", "添加WiFi设备"),
                                        [this] {
                                            emit m_window->sigGetTikoraDeviceList();
                                            qCDebug(lcDeviceIo) << "添加WiFi设备";
                                        });
    devices->addAction(m_wifiEntry);
}

void AddDeviceEntries::showBluetoothGuide()
{
    auto *guide = new BluetoothGuideDlg(m_window);
    connect(guide, &BluetoothGuideDlg::signalBlueToothClicked, this, &AddDeviceEntries::onBlueToothClicked);
    guide->exec();
    delete guide;
}

void AddDeviceEntries::onBlueToothClicked()
{
    qCDebug(lcDeviceIo) << "用户点击了【添加蓝牙设备】";
    DeviceController *controller = deviceController();
    const int status = m_bluetoothStatus ? m_bluetoothStatus() : controller->checkBluetoothStatus();
    qCDebug(lcDeviceIo) << "Bluetooth status:" << status;
    // The same words for the same state as the desk clock's search: no adapter, Bluetooth off,
    // and nothing offered that cannot happen here.
    if (status == 1) {
        Bluetooth_Scan_FailedDlg guide(m_window);
        guide.exec();
        return;
    }
    if (!DeviceController::hasBluetoothSettingsProgram()) {
        qCInfo(lcDeviceIo) << "No Bluetooth settings program; the user pairs in the system settings";
        m_window->showMessageBox(status == 2 ? DeviceController::turnOnInSystemSettingsText()
                                   : TaveloDeck::tr("请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。"),
                       false);
        return;
    }
    if (status != 3)
        controller->showMessageDlg(true);
    controller->openBluetoothSettingWindow();
}

DeviceController *AddDeviceEntries::deviceController()
{
    if (!m_deviceController) {
        m_deviceController = new DeviceController(m_window, m_window);
        m_deviceController->setNoticeShower(&showBluetoothOffNotice);
    }
    return m_deviceController;
}

void AddDeviceEntries::ensureMacWifiLocationThen(std::function<void()> action)
{
    const MacLocationPermission::Status status = MacLocationPermission::currentStatus();
    qCDebug(lcDeviceIo) << "[WiFiPermission][macOS] gate status:" << int(status);
    if (status == MacLocationPermission::Authorized) {
        if (action)
            action();
        return;
    }
    if (status == MacLocationPermission::NotDetermined) {
        QPointer<TaveloDeck> self(m_window);
        MacLocationPermission::requestWhenInUse([this, self, action = std::move(action)](bool granted) {
            if (!self)
                return;
            if (!granted)
                showLocationPermissionGuide();
            else if (action)
                action();
        });
        return;
    }
    showLocationPermissionGuide();
}

void AddDeviceEntries::showLocationPermissionGuide()
{
    LocationPermissionDlg guide(m_window);
    connect(&guide, &BaseGuideDialog::guideButtonClicked, &guide, [&guide] {
        MacLocationPermission::openSystemSettings();
        guide.accept();
    });
    guide.exec();
}

void AddDeviceEntries::setupMenuStyle()
{
    QMenu *devices = m_window->deviceList().deviceRows()->menu();
    devices->setStyleSheet(QStringLiteral(
        "QMenu { background-color: #18191B; border: 1px solid #545454; border-radius: 8px; padding-left: 0px; "
        "padding-top: 12px; min-width: 188px; margin: 6px; border-image: none; background-clip: border; } "
        "QMenu::item:disabled { background-color: transparent; }"));
    devices->setWindowFlags(devices->windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    devices->setAttribute(Qt::WA_TranslucentBackground);

    QToolButton *button = m_window->form().device_tool;
    button->setMenu(devices);
    connect(button, &QToolButton::clicked, this, [devices, button] {
        if (!button->isEnabled() || devices->isVisible())
            return;
        devices->setNoReplayFor(button);
        devices->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}
