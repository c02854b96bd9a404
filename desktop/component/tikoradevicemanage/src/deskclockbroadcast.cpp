#include "deskclockbroadcast.h"

#include <QStringList>

namespace {

bool isHexByte(const QString& part)
{
    if (part.size() != 2)
        return false;
    bool ok = false;
    part.toUInt(&ok, 16);
    return ok;
}

std::optional<DeskClockBroadcast> reject(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

}  // namespace

QString DeskClockBroadcast::normalizeMac(const QString& mac)
{
    QString normalized = mac.trimmed().toLower();
    normalized.remove(QLatin1Char(':'));
    normalized.remove(QLatin1Char('-'));
    return normalized;
}

bool DeskClockBroadcast::isValidMac(const QString& normalizedMac)
{
    if (normalizedMac.size() != 12)
        return false;
    for (const QChar c : normalizedMac) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

std::optional<DeskClockBroadcast> DeskClockBroadcast::parse(const QByteArray& datagram, QString* error)
{
    const QStringList parts = QString::fromUtf8(datagram).trimmed().split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() < 3)
        return reject(error, QStringLiteral("fewer than three fields"));

    DeskClockBroadcast result;
    result.name = parts.at(0).trimmed();

    // The long layout writes the MAC with colons, which the split has cut into six two-digit parts.
    bool longLayout = parts.size() >= 8;
    for (int i = 1; longLayout && i <= 6; ++i)
        longLayout = isHexByte(parts.at(i));
    int bluetoothIndex = 3;
    if (longLayout) {
        result.announcedId = parts.mid(1, 6).join(QLatin1Char(':'));
        result.serialNumber = parts.at(7).trimmed();
        bluetoothIndex = 8;
    } else {
        result.announcedId = parts.at(1).trimmed();
        result.serialNumber = parts.at(2).trimmed();
    }
    if (bluetoothIndex < parts.size()) {
        result.hasBluetoothField = true;
        result.bluetoothOn = parts.at(bluetoothIndex).trimmed() == QLatin1String("true");
    }
    result.mac = normalizeMac(result.announcedId);

    if (result.name.isEmpty())
        return reject(error, QStringLiteral("empty name"));
    if (result.serialNumber.isEmpty())
        return reject(error, QStringLiteral("empty serial number"));
    if (!isValidMac(result.mac))
        return reject(error, QStringLiteral("MAC \"%1\" is not twelve hexadecimal digits").arg(result.announcedId));
    return result;
}
