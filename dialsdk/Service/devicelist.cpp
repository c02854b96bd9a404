#include "devicelist.h"

#include "accessorysettings.h"

namespace halvex {

namespace {

struct Maps
{
    QMap<QString, QList<HidMatch>> hid;
    QMap<QString, QList<quint16>> ble;
    Maps()
    {
        hid.insert(DeviceList::taveloId(), DeviceList::taveloHidDevices());
        ble.insert(DeviceList::taveloId(), DeviceList::taveloBleDevices());
        hid.insert(DeviceList::lumenId(), DeviceList::lumenHidDevices());
        ble.insert(DeviceList::lumenId(), DeviceList::lumenBleDevices());
        hid.insert(DeviceList::allDevicesId(), DeviceList::allDevicesHidDevices());
        ble.insert(DeviceList::allDevicesId(), {});
    }
};

const Maps& maps()
{
    static const Maps m;
    return m;
}

} // namespace

void DeviceList::initialize()
{
    maps();
}

const QMap<QString, QList<HidMatch>>& DeviceList::hidDevices()
{
    return maps().hid;
}

const QMap<QString, QList<quint16>>& DeviceList::bleDevices()
{
    return maps().ble;
}

QString DeviceList::taveloId()
{
    return QString::fromLatin1(AccessorySettings::kCustomerCode);
}

QList<HidMatch> DeviceList::taveloHidDevices()
{
    return {
        { 0xFFF1, 0x0082, 0xFFFC },
        { 0xFFF1, 0x00DE, 0xFFFE },
        { 0xFFF1, 0x00DD, 0xFFFC },
        { 0x05AC, 0x0267, 0xFFFC },
        { 0xFFF1, 0x00D2, 0xFFFE },
        { 0xFFF1, 0x00E9, 0xFFFE },
    };
}

QList<quint16> DeviceList::taveloBleDevices()
{
    return { 0x1971, 0x2013 };
}

QString DeviceList::allDevicesId()
{
    return QString::fromLatin1(AccessorySettings::kAllDevicesCode);
}

// The all-devices code's own list; the union with the other customers' lists is built by
// HalvexService.
QList<HidMatch> DeviceList::allDevicesHidDevices()
{
    return {
        { 0xFFF1, 0x0082, 0xFFFC }, { 0xFFF1, 0x00DE, 0xFFFE }, { 0xFFF1, 0x00DD, 0xFFFC },
        { 0x05AC, 0x0267, 0xFFFC }, { 0xFFF1, 0x00D2, 0xFFFE }, { 0xFFF1, 0x00E9, 0xFFFE },
        { 0x2E3C, 0x5740, 0xFF00 }, { 0x2E3C, 0x5741, 0xFF00 }, { 0x2E3C, 0x5750, 0xFF00 },
    };
}

// A second customer on the plain vendor interface.
QString DeviceList::lumenId()
{
    return QStringLiteral("4C554D31");
}

QList<HidMatch> DeviceList::lumenHidDevices()
{
    return { { 0x2E3C, 0x5740, 0xFF00 }, { 0x2E3C, 0x5741, 0xFF00 }, { 0x2E3C, 0x5750, 0xFF00 } };
}

QList<quint16> DeviceList::lumenBleDevices()
{
    return { 0x1971 };
}

const QList<DeviceInfo>& deviceInfoTable()
{
    static const QList<DeviceInfo> table = {
        { 1, 0xFFF1, 0x0082, "1971", "Tavelo Dial", 10, 15, 15, 20, false, false },
        { 0, 0xFFF1, 0x00D2, "", "Turnlet", 2, 2, 32, 64, false, true },
        { 1, 0xFFF1, 0x00D3, "2013", "Turnlet", 2, 15, 32, 40, false, true },
        { 0, 0xFFF1, 0x00DD, "", "", 2, 10, 32, 63, false, true },
        { 0, 0x05AC, 0x0267, "", "", 2, 10, 32, 63, false, true },
    };
    return table;
}

} // namespace halvex
