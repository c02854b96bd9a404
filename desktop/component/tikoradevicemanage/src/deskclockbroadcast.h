#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// One desk clock's UDP announcement. Clocks broadcast a short UTF-8 text to port 55555 in one
// of two layouts, fields separated by ":":
//   short: name:MAC:serial[:bluetooth]
//   long:  name:AA:BB:CC:DD:EE:FF:serial[:bluetooth]   (the MAC's six bytes as six fields)
// Every listener of the suite reads them through parse(), so all agree on which datagrams
// count and on the key a clock is filed under.
struct DeskClockBroadcast
{
    QString name;          // trimmed, never empty
    QString mac;           // normalised (normalizeMac): twelve lower-case hex digits, the clock's key
    QString announcedId;   // the MAC text as received
    QString serialNumber;  // trimmed, never empty
    bool hasBluetoothField = false;
    bool bluetoothOn = false;  // the Bluetooth field exists and, trimmed, is exactly "true"

    // The announcement in datagram, or nothing when it is not one; error (when given) then says why.
    static std::optional<DeskClockBroadcast> parse(const QByteArray& datagram, QString* error = nullptr);
    // Trimmed, lower case, without ":" and "-": the form every table of clocks is keyed by.
    static QString normalizeMac(const QString& mac);
    // A normalised MAC of exactly twelve hexadecimal digits.
    static bool isValidMac(const QString& normalizedMac);
};
