#include "deckkeypad.h"

#include "decksdklog.h"

#include <QFile>

#include <cstring>
#include <limits>

namespace {
void putU32(uint8_t* out, uint32_t value)
{
    out[0] = static_cast<uint8_t>(value);
    out[1] = static_cast<uint8_t>(value >> 8);
    out[2] = static_cast<uint8_t>(value >> 16);
    out[3] = static_cast<uint8_t>(value >> 24);
}
}

DeckKeypad::~DeckKeypad()
{
    qCDebug(lcDeckSdk) << "~DeckKeyPadHandler";
}

bool DeckKeypad::addKey(const DeckKey& key, const QString& path)
{
    if (m_keyCount >= MaxKeys) {
        qCWarning(lcDeckSdk) << "Key bundle full at" << m_keyCount << "keys; not added:" << path;
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcDeckSdk) << "Cannot read key image" << path << file.errorString();
        return false;
    }
    const QByteArray image = file.readAll();
    if (static_cast<quint64>(image.size()) + 4 > std::numeric_limits<uint32_t>::max() - m_total) {
        qCWarning(lcDeckSdk) << "Key bundle would pass 4 GiB; not added:" << path << image.size() << "bytes";
        return false;
    }
    m_entries.append({key, image});
    m_lengths.append(static_cast<uint32_t>(image.size()));
    m_total += static_cast<uint32_t>(image.size()) + 4;
    ++m_keyCount;
    m_headerSize = static_cast<uint16_t>(8 + 4 * m_keyCount);
    return true;
}

QByteArray DeckKeypad::generateBuffer() const
{
    QByteArray buffer(static_cast<qsizetype>(m_headerSize) + m_total, static_cast<char>(0xFF));
    auto* out = reinterpret_cast<uint8_t*>(buffer.data());
    out[0] = static_cast<uint8_t>(m_headerSize);
    out[1] = static_cast<uint8_t>(m_headerSize >> 8);
    out[2] = 0;
    out[3] = 0;
    putU32(out + 4, m_total);
    size_t offset = 8;
    for (uint32_t length : m_lengths) {
        putU32(out + offset, length);
        offset += 4;
    }
    offset = m_headerSize;
    for (const Entry& entry : m_entries) {
        const QByteArray keyBytes = entry.key.toBytes();
        std::memcpy(out + offset, keyBytes.constData(), 4);
        offset += 4;
        if (!entry.image.isEmpty())
            std::memcpy(out + offset, entry.image.constData(), static_cast<size_t>(entry.image.size()));
        offset += static_cast<size_t>(entry.image.size());
    }
    return buffer;
}
