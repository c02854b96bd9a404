#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace halvex {

// One USB HID interface to match: the platform's matching keys "VendorID", "ProductID" and
// "PrimaryUsagePage".
struct HidMatch
{
    int vendorId = 0;
    int productId = 0;
    int primaryUsagePage = 0;
    bool operator==(const HidMatch& o) const
    {
        return vendorId == o.vendorId && productId == o.productId && primaryUsagePage == o.primaryUsagePage;
    }
};

// Which devices each customer code reaches.
class DeviceList
{
public:
    static void initialize();
    static const QMap<QString, QList<HidMatch>>& hidDevices();
    static const QMap<QString, QList<quint16>>& bleDevices();

    static QString taveloId();
    static QList<HidMatch> taveloHidDevices();
    static QList<quint16> taveloBleDevices();
    static QString allDevicesId();
    static QList<HidMatch> allDevicesHidDevices();
    static QString lumenId();
    static QList<HidMatch> lumenHidDevices();
    static QList<quint16> lumenBleDevices();
};

// Transport parameters of one accessory model.
struct DeviceInfo
{
    int linkType; // 0 USB HID, 1 Bluetooth LE
    int vendorId;
    int productId;
    const char* serviceUuid;
    const char* name;
    int dongleUpgradeTime;
    int deviceUpgradeTime;
    int upgradeDataPkgLength;
    int blePacketLength;
    bool isUploadPhysicalIndex;
    bool isSwitchKeyIndex;
};

const QList<DeviceInfo>& deviceInfoTable();

} // namespace halvex
