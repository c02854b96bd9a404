#pragma once

#include <QHostAddress>
#include <QList>
#include <QMetaType>
#include <QString>

#include <utility>

// One desk clock as the local network shows it: built by the LAN watcher from broadcasts and
// mDNS answers, handed by value to the device management and the main window.
struct DeviceTikoraInfo
{
    QString name;
    QString mac;          // normalised: twelve lower-case hex digits, no ":" or "-"; the clock's identity
    QString reportedMac;  // the MAC (or mDNS instance) as the clock announced itself
    QString sn;
    QHostAddress ip;      // where the clock answers HTTP
    quint16 port = 80;
    bool online = false;
    qint64 lastSeen = 0;  // ms since the Unix epoch (UTC); 0 = never
    bool bluetoothEnabled = false;  // the last broadcast said Bluetooth is still on

    DeviceTikoraInfo() = default;
    DeviceTikoraInfo(const DeviceTikoraInfo &) = default;
    DeviceTikoraInfo &operator=(const DeviceTikoraInfo &) = default;
    // Moving takes the texts; the address is copied, so a moved-from record still holds a
    // usable (if stale) address rather than one that cannot be read.
    DeviceTikoraInfo(DeviceTikoraInfo &&other) noexcept
        : name(std::move(other.name)), mac(std::move(other.mac)), reportedMac(std::move(other.reportedMac)),
          sn(std::move(other.sn)), ip(other.ip), port(other.port), online(other.online), lastSeen(other.lastSeen),
          bluetoothEnabled(other.bluetoothEnabled)
    {
    }
    DeviceTikoraInfo &operator=(DeviceTikoraInfo &&other) noexcept
    {
        name = std::move(other.name);
        mac = std::move(other.mac);
        reportedMac = std::move(other.reportedMac);
        sn = std::move(other.sn);
        ip = other.ip;
        port = other.port;
        online = other.online;
        lastSeen = other.lastSeen;
        bluetoothEnabled = other.bluetoothEnabled;
        return *this;
    }

    // Named, identified, with a serial, and reachable now; blanks do not count.
    bool isValid() const
    {
        return !mac.trimmed().isEmpty() && !sn.trimmed().isEmpty() && !name.trimmed().isEmpty() && online;
    }
};

Q_DECLARE_METATYPE(DeviceTikoraInfo)
