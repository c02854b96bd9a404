/*
 * Reports whether the computer's Bluetooth is usable and on, starts the desktop's Bluetooth
 * manager and shows the notice that Bluetooth is off. The adapter query, the program start and the
 * notice are held as function objects, so each can be replaced through its setter without touching
 * the logic here. Wi-Fi questions are passed on to a checker that the controller owns as its
 * QObject child.
 */
#include "devicecontroller.h"

#include "wifichecker.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QCoreApplication>
#include <QStandardPaths>
#include <QWidget>

Q_LOGGING_CATEGORY(lcBluetoothGuide, "tavelo.bluetoothguide")

DeviceController::DeviceController(QWidget *parentWidget, QObject *parent)
    : QObject(parent), m_parentWidget(parentWidget)
{
    // Builds a new device object on each call, so no adapter handle is kept between two checks.
    m_probe = []() -> std::optional<QBluetoothLocalDevice::HostMode> {
        QBluetoothLocalDevice device;
        if (!device.isValid())
            return std::nullopt;
        return device.hostMode();
    };
    m_launch = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    qCInfo(lcBluetoothGuide) << "DeviceController created.";
    // The checker runs its first check inside its constructor, so creating a controller blocks
    // until that check is done.
    m_wifiChecker = new WifiChecker(this);
}

DeviceController::~DeviceController()
{
    qCInfo(lcBluetoothGuide) << "DeviceController destroyed.";
}

int DeviceController::checkBluetoothStatus()
{
    // An empty probe is treated like a missing adapter and ends in 1.
    const std::optional<QBluetoothLocalDevice::HostMode> mode = m_probe ? m_probe() : std::nullopt;
    if (!mode) {
        qCInfo(lcBluetoothGuide) << "本系统不支持蓝牙";
        return 1;
    }
    switch (*mode) {
    case QBluetoothLocalDevice::HostPoweredOff: qCInfo(lcBluetoothGuide) << "蓝牙已关闭"; break;
    case QBluetoothLocalDevice::HostConnectable: qCInfo(lcBluetoothGuide) << "蓝牙已开启，可连接（可见）"; break;
    case QBluetoothLocalDevice::HostDiscoverable: qCInfo(lcBluetoothGuide) << "蓝牙已开启，可被发现"; break;
    case QBluetoothLocalDevice::HostDiscoverableLimitedInquiry:
        qCInfo(lcBluetoothGuide) << "蓝牙已开启，仅限有限查询";
        break;
    default: qCInfo(lcBluetoothGuide) << "未知蓝牙状态"; break;
    }
    // Every mode except powered off counts as on, even one the switch logs as unknown:
    // HostConnectable gives 3, HostPoweredOff gives 2.
    const bool on = *mode != QBluetoothLocalDevice::HostPoweredOff;
    qCInfo(lcBluetoothGuide).noquote() << "蓝牙是否开启:" << (on ? "是" : "否");
    return on ? 3 : 2;
}

QWidget *DeviceController::notice() const
{
    return m_notice.data();
}

bool DeviceController::hasBluetoothSettingsProgram()
{
    return !QStandardPaths::findExecutable(QStringLiteral("blueman-manager")).isEmpty();
}

QString DeviceController::turnOnInSystemSettingsText()
{
    return QCoreApplication::translate("DeviceController",
                                       "此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。");
}

bool DeviceController::openBluetoothSettingWindow()
{
    // Looked up again on each call, so a program installed while the application runs is found.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("blueman-manager"));
    if (program.isEmpty()) {
        qCInfo(lcBluetoothGuide) << "No Bluetooth settings program (blueman-manager) on PATH";
        return false;
    }
    if (!m_launch || !m_launch(program, {})) {
        qCWarning(lcBluetoothGuide) << "The Bluetooth settings program did not start:" << program;
        return false;
    }
    return true;
}

void DeviceController::showMessageDlg(bool modal)
{
    // m_notice is a QPointer and turns null when the notice is destroyed elsewhere, so close() is
    // called only on a live widget. This happens before the shower is checked, so an old notice
    // goes away even if no new one can be shown.
    if (m_notice) {
        m_notice->close();
        m_notice = nullptr;
    }
    if (!m_showNotice) {
        qCWarning(lcBluetoothGuide) << "No Bluetooth-off notice shown: no notice has been handed to the controller";
        return;
    }
    QWidget *notice = m_showNotice(m_parentWidget, modal);
    // A modal notice is already closed when the call returns, which leaves nothing to track.
    if (!modal)
        m_notice = notice;
}

bool DeviceController::hasWifi() const
{
    return m_wifiChecker && m_wifiChecker->hasWifi();
}

bool DeviceController::isWifiEnabled() const
{
    return m_wifiChecker && m_wifiChecker->isWifiEnabled();
}

QString DeviceController::getWifiStatus() const
{
    return m_wifiChecker ? m_wifiChecker->getWifiStatusString() : QString();
}
