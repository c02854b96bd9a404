#pragma once

// A D-Bus daemon of a test's own, in a folder of its own: nothing but the test and the programs
// it starts is on it, and no service is activated on demand. It stands in for the session bus
// (the accessibility bridge) or the system bus (the Bluetooth daemon, the session manager);
// dbusstandin.h serves a stand-in on it.

#include "deckappfixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

namespace e2e {

// Starts the daemon in the folder with the bus type's name ("session" or "system") and returns
// its address; empty with the reason in error when it does not come up.
inline QString startPrivateBus(QProcess& daemon, const QString& folder, const QByteArray& type, QString* error)
{
    QDir().mkpath(folder);
    const QString socket = folder + QStringLiteral("/bus");
    const QString config = folder + QStringLiteral("/bus.conf");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot write ") + config;
        return {};
    }
    file.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n  <type>" + type + "</type>\n  <listen>unix:path="
               + QFile::encodeName(socket)
               + "</listen>\n  <auth>EXTERNAL</auth>\n"
                 "  <policy context=\"default\">\n    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                 "    <allow eavesdrop=\"true\"/>\n    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n");
    file.close();

    daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTest(daemon);
    daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                                                 QStringLiteral("--print-address=1")});
    if (!daemon.waitForStarted(10000)) {
        *error = QStringLiteral("dbus-daemon did not start: ") + daemon.errorString();
        return {};
    }
    QElapsedTimer timer;
    timer.start();
    while (!daemon.canReadLine() && timer.elapsed() < 20000)
        daemon.waitForReadyRead(200);
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    if (address.isEmpty())
        *error = QStringLiteral("dbus-daemon gave no address");
    return address;
}

inline void stopPrivateBus(QProcess& daemon)
{
    if (daemon.state() == QProcess::NotRunning)
        return;
    daemon.terminate();
    if (!daemon.waitForFinished(5000))
        daemon.kill();
    daemon.waitForFinished(2000);
}

}  // namespace e2e
