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
    DeckKeypad() = default;
    ~DeckKeypad();
    DeckKeypad(const DeckKeypad&) = delete;
    DeckKeypad& operator=(const DeckKeypad&) = delete;

    // Appends the whole file at `path`; false and nothing changed when it cannot be read.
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
