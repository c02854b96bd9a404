#pragma once

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <mutex>
#include <string>
#include <vector>

struct BluetoothDeviceInfo
{
    std::string name;
    std::string identifier;
    std::string state;   // "Connected" or "Paired"
    std::string address; // "aa:bb:cc:dd:ee:ff", "N/A", or as stored in the preferences file
};

// The computer's known Bluetooth devices and address comparison for the wireless accessories.
class BluetoothManager
{
public:
    static BluetoothManager &instance();

    // The accessories do not consult the system's device list: always empty.
    std::vector<BluetoothDeviceInfo> GetDevices();
    bool IsMacAddressNotInUse(const std::string &mac);
    static bool IsMacAddressNotInUse(const std::string &mac,
                                     const std::vector<BluetoothDeviceInfo> &devices);

    // The address without ":", "-", "." and blanks, in lower case.
    static std::string NormalizeMac(const std::string &mac);
    // The devices of the Bluetooth service, or, when it lists none, those of the user's
    // Bluetooth preferences file. The two are never merged.
    static std::vector<BluetoothDeviceInfo> GetDevices_macOS();

private:
    BluetoothManager() = default;
    std::mutex m_mutex;
};

namespace BluetoothDevicesDetail {
// One record per device object of the Bluetooth service (BlueZ over the system bus).
std::vector<BluetoothDeviceInfo> GetDevicesFromIOKit();
// The records of the service's device properties (Name, Address, Connected).
std::vector<BluetoothDeviceInfo> registryRecords(const QList<QVariantMap> &devices);
// One record per entry of the preferences file's "DeviceCache".
std::vector<BluetoothDeviceInfo> GetPairedDevicesFromPlist();
std::vector<BluetoothDeviceInfo> plistRecords(const QVariant &root);
// The newest "com.apple.bluetooth.*.plist" of ~/Library/Preferences/ByHost, else
// ~/Library/Preferences/com.apple.Bluetooth.plist when it exists; empty otherwise.
std::string FindBluetoothPlist();
std::string GetHomePath();
} // namespace BluetoothDevicesDetail
