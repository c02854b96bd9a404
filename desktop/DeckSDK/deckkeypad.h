#pragma once

#include "deckstructs.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// Builds a bundle of key images, each tagged with its DeckKey:
// header size (u16), two zero bytes, total (u32), the image lengths (u32 each), then for every
// key its four DeckKey bytes followed by its image. Multi-byte values are little-endian.
class DeckKeypad
{
public:
    // The header (8 bytes and one length per key) must fit its 16-bit size field.
    static constexpr int MaxKeys = (0xFFFF - 8) / 4;

    DeckKeypad() = default;
    ~DeckKeypad();
    DeckKeypad(const DeckKeypad&) = delete;
    DeckKeypad& operator=(const DeckKeypad&) = delete;

    // Appends the whole file at `path`; false and nothing changed when it cannot be read or
    // the bundle cannot take it (MaxKeys reached, or the total would pass its 32-bit field).
    bool addKey(const DeckKey& key, const QString& path);
    // The bundle; unwritten bytes are 0xFF.
    QByteArray generateBuffer() const;

    uint16_t headerSize() const { return m_headerSize; }
    uint32_t total() const { return m_total; }
    uint16_t keyCount() const { return m_keyCount; }

private:
    struct Entry
    {
        DeckKey key;
        QByteArray image;
    };

    uint16_t m_headerSize = 32;
    uint32_t m_total = 0;
    uint16_t m_keyCount = 0;
    QList<uint32_t> m_lengths;
    QList<Entry> m_entries;
};
