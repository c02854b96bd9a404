#pragma once

#include <QString>

// What a desk clock can be given as its home network: a name (SSID) of 1 to 32 bytes in UTF-8
// without control characters, and a WPA password: a passphrase of 8 to 63 printable ASCII
// characters, or the raw key as exactly 64 hexadecimal digits. The clock reads both as they stand
// ("wifi=name:password" over Bluetooth LE, a JSON object over the LAN), so anything else would be
// cut, misread or refused by it.
namespace WifiCredentials {

constexpr int kMaxSsidBytes = 32;
constexpr int kMinPasswordLength = 8;
constexpr int kMaxPasswordLength = 63;
constexpr int kRawKeyHexDigits = 64;

// The translated reason why the clock cannot take these, or an empty text when it can.
QString problem(const QString &ssid, const QString &password);

// The translated rule a password keeps to, the reason problem() gives for any other.
QString passwordRule();

}  // namespace WifiCredentials
