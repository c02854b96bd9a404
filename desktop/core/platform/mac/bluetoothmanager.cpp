/*
 * Collects the computer's known Bluetooth devices and compares hardware addresses.
 * GetDevices_macOS asks BlueZ over the system bus and turns to a preferences file when that yields
 * nothing. Each source is split into a function that fetches the data and a converter
 * (registryRecords, plistRecords) that works on plain Qt values and does no input or output.
 * Failures on the way give an empty list, so a caller can't tell them from a computer without
 * devices.
 */
#include "bluetoothmanager.h"

#include "platformlog.h"
#include "plistreader.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

BluetoothManager &BluetoothManager::instance()
{
    static BluetoothManager manager;
    return manager;
}

std::vector<BluetoothDeviceInfo> BluetoothManager::GetDevices()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return {};
}

bool BluetoothManager::IsMacAddressNotInUse(const std::string &mac)
{
    const std::string normalised = NormalizeMac(mac);
    std::lock_guard<std::mutex> lock(m_mutex);
    (void)normalised;
    return true;
}

// Compares with the list the caller passes, so it needs neither the instance nor its mutex.
bool BluetoothManager::IsMacAddressNotInUse(const std::string &mac,
                                            const std::vector<BluetoothDeviceInfo> &devices)
{
    // An empty address counts as free. Without this check it would normalise to "" and match a
    // device whose stored address is empty too.
    if (mac.empty())
        return true;
    const std::string normalised = NormalizeMac(mac);
    for (const BluetoothDeviceInfo &device : devices) {
        // "N/A" stands for an address that registryRecords could not accept, so it is no address
        // to compare with. Both sides are normalised: "AA-BB-CC-DD-EE-FF" and "aa:bb:cc:dd:ee:ff"
        // both become "aabbccddeeff".
        if (device.address != "N/A" && NormalizeMac(device.address) == normalised)
            return false;
    }
    return true;
}

// Neither length nor hex digits are checked; other characters pass through, so "N/A" comes out as
// "n/a".
std::string BluetoothManager::NormalizeMac(const std::string &mac)
{
    std::string result;
    result.reserve(mac.size());
    for (char c : mac) {
        if (c == ':' || c == '-' || c == '.' || c == ' ')
            continue;
        // Plain ASCII arithmetic keeps the result independent of the locale: 'B' - 'A' + 'a' is
        // 'b'.
        result += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return result;
}

std::vector<BluetoothDeviceInfo> BluetoothManager::GetDevices_macOS()
{
    // The list is also empty when the bus is down, the call fails or no device is paired or
    // connected; the preferences file is read in those cases too.
    std::vector<BluetoothDeviceInfo> devices = BluetoothDevicesDetail::GetDevicesFromIOKit();
    if (devices.empty())
        return BluetoothDevicesDetail::GetPairedDevicesFromPlist();
    return devices;
}

namespace BluetoothDevicesDetail {

namespace {
// The fallback replaces missing values and values of another type; an empty string is kept as it
// is.
std::string textOr(const QVariant &value, const char *fallback)
{
    if (value.typeId() != QMetaType::QString)
        return fallback;
    return value.toString().toStdString();
}

// A bool is not among the accepted types, so a stored true counts as false here.
bool isNonZeroNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        // Only the low 32 bits count: 4294967296 (2^32) becomes 0 and gives false.
        return qint32(value.toLongLong()) != 0;
    default:
        return false;
    }
}
} // namespace

std::vector<BluetoothDeviceInfo> registryRecords(const QList<QVariantMap> &devices)
{
    // Six pairs of hex digits with colons, compiled once for all calls.
    static const QRegularExpression address(
        QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    std::vector<BluetoothDeviceInfo> records;
    for (const QVariantMap &device : devices) {
        BluetoothDeviceInfo info;
        // The same text for each record of this source, so it can't tell two devices apart.
        info.identifier = "IOBluetoothDevice";
        info.name = textOr(device.value(QStringLiteral("Name")), "Unknown");
        const QString text = device.value(QStringLiteral("Address")).toString();
        // "AA:BB:CC:DD:EE:FF" is stored in lower case; the same address with "-" doesn't match and
        // becomes "N/A".
        info.address = address.match(text).hasMatch() ? text.toLower().toStdString() : "N/A";
        // A missing property converts to false and gives "Paired".
        info.state = device.value(QStringLiteral("Connected")).toBool() ? "Connected" : "Paired";
        records.push_back(info);
    }
    return records;
}

std::vector<BluetoothDeviceInfo> GetDevicesFromIOKit()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.bluez"), QStringLiteral("/"),
        QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
    // Blocks the calling thread for up to 3000 ms; a timeout arrives as an error message and ends
    // in the empty list below.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 3000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    QList<QVariantMap> devices;
    // The reply is a nested map: object path, then interface name, then property name and value.
    // Each begin call needs its matching end call at the same depth, or the reads after it go
    // wrong.
    const QDBusArgument objects = reply.arguments().constFirst().value<QDBusArgument>();
    objects.beginMap();
    while (!objects.atEnd()) {
        QDBusObjectPath path;
        objects.beginMapEntry();
        objects >> path;
        objects.beginMap();
        while (!objects.atEnd()) {
            QString interfaceName;
            QVariantMap properties;
            objects.beginMapEntry();
            // The properties are read for each interface, wanted or not, because the stream only
            // moves on to the next entry by reading.
            objects >> interfaceName >> properties;
            objects.endMapEntry();
            // Known devices only: paired or connected ones, not every device seen nearby.
            if (interfaceName == QLatin1String("org.bluez.Device1")
                && (properties.value(QStringLiteral("Paired")).toBool()
                    || properties.value(QStringLiteral("Connected")).toBool()))
                devices.append(properties);
        }
        objects.endMap();
        objects.endMapEntry();
    }
    objects.endMap();
    return registryRecords(devices);
}

// Takes the parsed file. A root or "DeviceCache" that is no dictionary gives no records, and an
// entry that is none is skipped while the others are kept.
std::vector<BluetoothDeviceInfo> plistRecords(const QVariant &root)
{
    std::vector<BluetoothDeviceInfo> records;
    if (root.typeId() != QMetaType::QVariantMap)
        return records;
    const QVariant cache = root.toMap().value(QStringLiteral("DeviceCache"));
    if (cache.typeId() != QMetaType::QVariantMap)
        return records;
    const QVariantMap entries = cache.toMap();
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (it.value().typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap entry = it.value().toMap();
        BluetoothDeviceInfo info;
        // The key is taken over as stored, without the format check and lower case of
        // registryRecords; comparisons have to go through NormalizeMac.
        info.address = it.key().toStdString();
        info.identifier = "BT:" + info.address;
        info.name = textOr(entry.value(QStringLiteral("Name")), "Unknown");
        // Unlike the bus property, this value has to be a number to count as connected.
        info.state = isNonZeroNumber(entry.value(QStringLiteral("Connected"))) ? "Connected"
                                                                              : "Paired";
        records.push_back(info);
    }
    return records;
}

std::string GetHomePath()
{
    // A HOME that is set but empty is returned as "" without asking the user database;
    // FindBluetoothPlist then finds nothing.
    if (const char *home = std::getenv("HOME"))
        return home;
    if (const passwd *entry = getpwuid(getuid())) {
        if (entry->pw_dir)
            return entry->pw_dir;
    }
    return std::string();
}

std::string FindBluetoothPlist()
{
    const std::string home = GetHomePath();
    if (home.empty())
        return std::string();
    const QString base = QString::fromStdString(home);
    QDir byHost(base + QStringLiteral("/Library/Preferences/ByHost"));
    // QDir::Time puts the most recently changed file first, which is why first() below is the
    // newest.
    const QFileInfoList candidates = byHost.entryInfoList(
        {QStringLiteral("com.apple.bluetooth.*.plist")}, QDir::Files, QDir::Time);
    if (!candidates.isEmpty())
        return candidates.first().absoluteFilePath().toStdString();
    const std::string fallback = home + "/Library/Preferences/com.apple.Bluetooth.plist";
    struct stat info;
    if (::stat(fallback.c_str(), &info) == 0)
        return fallback;
    return std::string();
}

std::vector<BluetoothDeviceInfo> GetPairedDevicesFromPlist()
{
    const std::string path = FindBluetoothPlist();
    if (path.empty())
        return {};
    QString error;
    const QVariant root = readPropertyList(QString::fromStdString(path), &error);
    // An unreadable file is logged for debugging only, and the caller sees the same empty list as
    // for a missing one.
    if (!root.isValid()) {
        qCDebug(lcPlatform) << "Cannot read the Bluetooth preferences" << path.c_str() << error;
        return {};
    }
    return plistRecords(root);
}

} // namespace BluetoothDevicesDetail
