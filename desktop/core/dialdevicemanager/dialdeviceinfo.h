#pragma once

#include <QMetaType>
#include <QString>

// One accessory (the dial or a wireless accessory) as the accessory table keeps it. The record
// outlives its connection: offline it keeps everything but the connection id.
struct DialDeviceInfo
{
    QString deviceId;       // the library's id of the current connection; empty while offline
    QString flashId;        // the accessory's own id and the key of its record
    QString macAddress;
    QString sn;             // printed serial number
    QString dongleSn;       // serial of the USB receiver, when there is one
    QString deviceName;     // product name as the library reports it
    QString deviceVersion;  // accessory firmware
    QString dongleVersion;  // receiver firmware
    QString customCode;
    int deviceType = 0;     // 1 Kevra Key family, 2 the dial, 3 Turnlet, 0 other
    int battery = -1;       // percent; -1 until reported
    bool charging = false;
    int connectionMode = 0; // 0 accessory's own USB, 1 Bluetooth LE, 2 USB receiver
    bool isActive = false;

    // Identity and connection state; what the meta-type system compares.
    bool operator==(const DialDeviceInfo &other) const
    {
        return deviceId == other.deviceId && flashId == other.flashId && sn == other.sn
            && deviceName == other.deviceName && macAddress == other.macAddress && customCode == other.customCode
            && deviceType == other.deviceType && battery == other.battery && connectionMode == other.connectionMode
            && isActive == other.isActive;
    }
    // Whether anything the window shows changed; ids and the charging flag alone do not count,
    // so a charging notice never leads to an update signal.
    bool operator!=(const DialDeviceInfo &other) const
    {
        return battery != other.battery || deviceName != other.deviceName || sn != other.sn
            || macAddress != other.macAddress || isActive != other.isActive || deviceVersion != other.deviceVersion
            || dongleVersion != other.dongleVersion || dongleSn != other.dongleSn || customCode != other.customCode
            || deviceType != other.deviceType || connectionMode != other.connectionMode;
    }
};

Q_DECLARE_METATYPE(DialDeviceInfo)

// The accessory family a customer code names: 1 wireless key, 2 small dial, 3 ring; 0 otherwise.
inline int customCodeToDeviceType(const QString &customCode)
{
    const QString code = customCode.trimmed();
    if (code == QLatin1String("410000"))
        return 1;
    if (code == QLatin1String("400037"))
        return 2;
    if (code == QLatin1String("400049"))
        return 3;
    return 0;
}
