#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

// Whether the computer has Wi-Fi hardware and whether Wi-Fi is on, for the windows that add a
// Wi-Fi device. A check runs fixed shell commands synchronously and searches their output; it runs
// when the object is built and on every refreshStatus(), never by itself.
class WifiChecker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasWifi READ hasWifi NOTIFY wifiStatusChanged)
    Q_PROPERTY(bool isWifiEnabled READ isWifiEnabled NOTIFY wifiStatusChanged)
public:
    // Runs one shell command line and returns its output, with one trailing line feed removed;
    // empty when the command cannot be started.
    using CommandRunner = std::function<QByteArray(const QByteArray &command)>;
    struct Status
    {
        bool hasWifi = false;
        bool enabled = false;
    };
    // One full check.
    using Probe = std::function<Status()>;

    explicit WifiChecker(QObject *parent = nullptr);
    WifiChecker(Probe probe, QObject *parent);

    bool hasWifi() const { return m_hasWifi; }
    bool isWifiEnabled() const { return m_isWifiEnabled; }
    QString getWifiStatusString() const;

    Q_INVOKABLE void openWifiSettings();
    Q_INVOKABLE void refreshStatus();

    // The platform's check and settings opener, built on a command runner.
    static Status checkMacOs(const CommandRunner &run);
    // Hardware: an interface under sysClassNet with a "wireless" folder; power: "nmcli radio wifi".
    static Status checkLinux(const CommandRunner &run, const QString &sysClassNet = QStringLiteral("/sys/class/net"));
    static QByteArray executeCommand(const QByteArray &command);
    // Runs a command with system(); its exit status.
    using SystemRunner = std::function<int(const QByteArray &command)>;
    void setSystemRunner(SystemRunner runner) { m_system = std::move(runner); }

signals:
    void wifiStatusChanged();

private:
    void updateWifiStatus();

    Probe m_probe;
    SystemRunner m_system;
    bool m_hasWifi = false;
    bool m_isWifiEnabled = false;
};
