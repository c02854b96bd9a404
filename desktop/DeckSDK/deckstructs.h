#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

// One framed message of the deck link. The payload is a QByteArray, so copies share the bytes
// and the last copy releases them; `length` always equals `data.size()` for frames we build or
// read.
struct DeckFrame
{
    uint8_t magic[2] = {0x7C, 0x7C};
    uint8_t commandCode = 0;
    uint8_t protocolId = 0;
    uint32_t length = 0;
    QByteArray data;
    uint16_t checksum = 0;
};
Q_DECLARE_METATYPE(DeckFrame)

// The four payload bytes of a key event sent by the deck.
struct DeckKey
{
    uint8_t key = 0;
    uint8_t position = 0;
    uint8_t type = 0;
    uint8_t status = 0;

    // Nothing when the payload is shorter than four bytes.
    static std::optional<DeckKey> fromPayload(const QByteArray& payload);
    QByteArray toBytes() const;
};

// Registers DeckFrame for queued connections; safe to call more than once.
void registerDeckFrameMetaType();

// "[0x7c, 0x7c, ...]": each byte as two hexadecimal digits.
QString hexArrayText(const uint8_t* data, size_t size);
// Logs hexArrayText at debug level of the per-report category (off by default).
void printHexArray(const uint8_t* data, size_t size);
