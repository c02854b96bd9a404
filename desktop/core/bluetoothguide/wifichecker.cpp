/*
 * Finds out whether the computer has Wi-Fi hardware and whether Wi-Fi is on, and opens the
 * system's network settings. A probe chosen for the platform does the check through a command
 * runner, and updateWifiStatus() stores its result in two flags. The getters only read those
 * flags, so their answers are as old as the last check. Checks and commands run synchronously on
 * the calling thread.
 */
#include "wifichecker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

namespace {

// The platform is chosen at compile time; both checks get the real shell runner here, while a
// caller of the static checks can pass another one.
WifiChecker::Probe platformProbe()
{
#if defined(Q_OS_MACOS)
    return [] { return WifiChecker::checkMacOs(&WifiChecker::executeCommand); };
#else
    return [] { return WifiChecker::checkLinux(&WifiChecker::executeCommand); };
#endif
}

}  // namespace

WifiChecker::WifiChecker(QObject *parent) : WifiChecker(platformProbe(), parent)
{
}

WifiChecker::WifiChecker(Probe probe, QObject *parent)
    : QObject(parent), m_probe(std::move(probe)), m_system([](const QByteArray &command) {
          return std::system(command.constData());
      })
{
    // The first check runs during construction, so the flags are valid at once. The signal it
    // emits reaches nobody, because nothing can be connected yet.
    updateWifiStatus();
}

QString WifiChecker::getWifiStatusString() const
{
    // Hardware is asked first, since a disabled state would be misleading where there is no Wi-Fi
    // at all.
    if (!m_hasWifi)
        return QCoreApplication::translate("TikoraStrTranslations", "无 Wi-Fi 硬件");
    return m_isWifiEnabled ? QCoreApplication::translate("TikoraStrTranslations", "Wi-Fi 已启用") : QCoreApplication::translate("TikoraStrTranslations", "Wi-Fi 已禁用");
}

void WifiChecker::refreshStatus()
{
    updateWifiStatus();
}

void WifiChecker::updateWifiStatus()
{
    // Both flags are reset first, so an empty probe leaves "no hardware, off" and not the previous
    // result.
    m_hasWifi = false;
    m_isWifiEnabled = false;
    if (m_probe) {
        const Status status = m_probe();
        m_hasWifi = status.hasWifi;
        // Enabled without hardware is stored as off: a status of {false, true} ends as false and
        // false.
        m_isWifiEnabled = status.hasWifi && status.enabled;
    }
    // Emitted after each check, even when neither flag changed.
    emit wifiStatusChanged();
}

QByteArray WifiChecker::executeCommand(const QByteArray &command)
{
    QByteArray result;
    FILE *pipe = popen(command.constData(), "r");
    if (!pipe)
        return result;
    char buffer[128];
    // fgets delivers at most 127 characters at a time; appending the pieces joins longer lines
    // again.
    while (fgets(buffer, sizeof buffer, pipe))
        result.append(buffer);
    // Only one line feed is cut: "a\n\n" becomes "a\n".
    if (result.endsWith('\n'))
        result.chop(1);
    pclose(pipe);
    return result;
}

WifiChecker::Status WifiChecker::checkMacOs(const CommandRunner &run)
{
    Status status;
    const QByteArray report = run("/usr/sbin/system_profiler SPAirPortDataType 2>/dev/null | head -20");
    if (report.contains("Wi-Fi") || report.contains("AirPort")) {
        status.hasWifi = true;
        qDebug() << "macOS: Wi-Fi hardware detected";
    } else if (run("/sbin/ifconfig -l 2>/dev/null").contains("en")) {
        // Reached when the interface list contains "en", as in "lo0 en0". The hardware is inferred
        // from the name here, not reported by the system.
        status.hasWifi = true;
        qDebug() << "macOS: Network interfaces found, assuming Wi-Fi capability";
    } else {
        qDebug() << "macOS: No Wi-Fi hardware detected";
        return status;
    }
    // The power tests run in order and the first one that applies decides, so later commands are
    // started only when the earlier ones gave no answer. Any output from the airport power query
    // settles the matter, even if it means off.
    if (run("/usr/sbin/networksetup -getinfo Wi-Fi 2>/dev/null").contains("DHCP Configuration")) {
        status.enabled = true;
    } else if (const QByteArray power = run("/usr/sbin/networksetup -getairportpower en0 2>/dev/null");
               !power.isEmpty()) {
        status.enabled = power.toLower().contains("on");
    } else if (run("/sbin/ifconfig en0 2>/dev/null").contains("status: active")) {
        status.enabled = true;
    } else {
        status.enabled = !run("/sbin/ifconfig -u 2>/dev/null | grep 'status: active'").isEmpty();
    }
    qDebug().noquote() << "macOS: Wi-Fi status - hasWifi:" << (status.hasWifi ? "true" : "false")
                       << "isEnabled:" << (status.enabled ? "true" : "false");
    return status;
}

WifiChecker::Status WifiChecker::checkLinux(const CommandRunner &run, const QString &sysClassNet)
{
    Status status;
    const QDir net(sysClassNet);
    for (const QString &name : net.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System)) {
        // One interface with the folder is enough, because the power question below is about the
        // radio switch and not about a single interface.
        if (QDir(net.filePath(name) + QStringLiteral("/wireless")).exists()) {
            status.hasWifi = true;
            break;
        }
    }
    if (!status.hasWifi) {
        qDebug() << "Linux: No Wi-Fi hardware detected";
        return status;
    }
    // The output must equal "enabled" exactly after trimming. If nmcli is missing, its output is
    // empty and Wi-Fi counts as off.
    status.enabled = run("nmcli radio wifi 2>/dev/null").trimmed() == "enabled";
    qDebug().noquote() << "Linux: Wi-Fi status - hasWifi: true isEnabled:" << (status.enabled ? "true" : "false");
    return status;
}

void WifiChecker::openWifiSettings()
{
#if defined(Q_OS_MACOS)
    const QString script = QStringLiteral("tell application \"System Preferences\"\nactivate\n"
                                          "set current pane to pane \"com.apple.preference.network\"\nend tell");
    // The script is wrapped in single quotes for the shell, so it must not contain a single quote
    // itself.
    const QByteArray command = QStringLiteral("osascript -e '%1'").arg(script).toUtf8();
#else
    // Checked beforehand because the command below ends in "&": the shell then returns 0 even if
    // the program does not exist.
    if (QStandardPaths::findExecutable(QStringLiteral("nm-connection-editor")).isEmpty()) {
        qDebug() << "Linux: no network settings program (nm-connection-editor) on PATH";
        return;
    }
    const QByteArray command = "nm-connection-editor >/dev/null 2>&1 &";
#endif
    // Without a system runner the status is -1, which takes the warning branch.
    const int status = m_system ? m_system(command) : -1;
    if (status != 0)
        qWarning() << "Failed to open Wi-Fi settings, error:" << status;
    else
        qDebug() << "Opening Wi-Fi settings";
}
