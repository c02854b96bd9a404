#pragma once

#include <QBluetoothLocalDevice>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;
class WifiChecker;

// The computer's Bluetooth host for the windows that add a Bluetooth device: its state, the
// system's Bluetooth settings, and the notice that Bluetooth is off.
class DeviceController : public QObject
{
    Q_OBJECT
public:
    // The host mode of the default adapter; nothing when there is no usable adapter.
    using HostProbe = std::function<std::optional<QBluetoothLocalDevice::HostMode>()>;
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments)>;
    // Shows the notice that Bluetooth is off over the widget: modal (returns once it is closed,
    // with null) or modeless (returns the open notice). The notices are dialogs of the widget
    // kit, so the window that creates the controller hands this over.
    using NoticeShower = std::function<QWidget *(QWidget *parentWidget, bool modal)>;

    explicit DeviceController(QWidget *parentWidget = nullptr, QObject *parent = nullptr);
    ~DeviceController() override;

    void setHostProbe(HostProbe probe) { m_probe = std::move(probe); }
    void setLauncher(Launcher launcher) { m_launch = std::move(launcher); }
    void setNoticeShower(NoticeShower shower) { m_showNotice = std::move(shower); }

    // 1: no usable Bluetooth host, 2: Bluetooth is off, 3: Bluetooth is on.
    int checkBluetoothStatus();
    // Opens the desktop's Bluetooth manager (blueman-manager) detached; false, with a log line,
    // when it is not installed or does not start.
    bool openBluetoothSettingWindow();
    // Whether openBluetoothSettingWindow has a program to open: without one the user is told to
    // use the system's settings instead of being given a button that does nothing.
    static bool hasBluetoothSettingsProgram();
    // The plain words for Bluetooth that is off where no settings program can turn it on.
    static QString turnOnInSystemSettingsText();
    // The notice that Bluetooth is off; a notice still open is closed first. Without a notice
    // shower nothing is shown (logged).
    void showMessageDlg(bool modal);
    // The modeless notice that is open, if any.
    QWidget *notice() const;

    // Forward to the controller's Wi-Fi checker (its last check).
    bool hasWifi() const;
    bool isWifiEnabled() const;
    QString getWifiStatus() const;

    // Made with the controller, which it outlives never; its first check has run.
    WifiChecker *m_wifiChecker = nullptr;

private:
    QWidget *m_parentWidget = nullptr;
    QPointer<QWidget> m_notice;
    HostProbe m_probe;
    Launcher m_launch;
    NoticeShower m_showNotice;
};
