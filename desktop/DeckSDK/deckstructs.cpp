#include "deckstructs.h"

#include "decksdklog.h"

#include <QStringList>

std::optional<DeckKey> DeckKey::fromPayload(const QByteArray& payload)
{
    if (payload.size() < 4)
        return std::nullopt;
    DeckKey key;
    key.key = static_cast<uint8_t>(payload.at(0));
    key.position = static_cast<uint8_t>(payload.at(1));
    key.type = static_cast<uint8_t>(payload.at(2));
    key.status = static_cast<uint8_t>(payload.at(3));
    return key;
}

QByteArray DeckKey::toBytes() const
{
    QByteArray bytes(4, '\0');
    bytes[0] = static_cast<char>(key);
    bytes[1] = static_cast<char>(position);
    bytes[2] = static_cast<char>(type);
    bytes[3] = static_cast<char>(status);
    return bytes;
}

void registerDeckFrameMetaType()
{
    qRegisterMetaType<DeckFrame>("DeckFrame");
}

QString hexArrayText(const uint8_t* data, size_t size)
{
    QStringList parts;
    for (size_t i = 0; data && i < size; ++i)
        parts << QStringLiteral("0x%1").arg(data[i], 2, 16, QLatin1Char('0'));
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void printHexArray(const uint8_t* data, size_t size)
{
    qCDebug(lcDeckSdkReports).noquote() << hexArrayText(data, size);
}
