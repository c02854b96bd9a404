#pragma once

// A small writer of stored (uncompressed) zip archives, so tests can build exactly the archives
// they need, hostile ones included, without the zip tool's own clean-ups.

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

namespace testzip {

struct Entry
{
    QByteArray name;
    QByteArray data;
    uint32_t mode = 0100644; // unix mode; 0120777 makes a symbolic link whose data is the target
    uint32_t claimedSize = 0; // when set, both headers claim this unpacked size
    bool deflate = false; // stored unless set
    bool wrongCrc = false; // both headers record a checksum the data does not have
};

inline uint32_t crc32(const QByteArray &data)
{
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t crc = i;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
            t[i] = crc;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : data)
        crc = table[(crc ^ uint8_t(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Raw deflate data: qCompress's zlib stream without its size prefix, header and checksum.
inline QByteArray deflated(const QByteArray &data)
{
    const QByteArray zlib = qCompress(data, 9);
    return zlib.mid(6, zlib.size() - 10);
}

inline void put16(QByteArray &out, uint32_t value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline void put32(QByteArray &out, uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline QByteArray build(const QList<Entry> &entries)
{
    QByteArray out;
    QByteArray central;
    for (const Entry &entry : entries) {
        const uint32_t offset = uint32_t(out.size());
        const uint32_t crc = entry.wrongCrc ? ~crc32(entry.data) : crc32(entry.data);
        const QByteArray stored = entry.deflate ? deflated(entry.data) : entry.data;
        const uint32_t method = entry.deflate ? 8 : 0;
        const uint32_t size = entry.claimedSize ? entry.claimedSize : uint32_t(entry.data.size());
        put32(out, 0x04034b50);
        put16(out, 20);
        put16(out, 0);
        put16(out, method);
        put16(out, 0);
        put16(out, 0x21);
        put32(out, crc);
        put32(out, uint32_t(stored.size()));
        put32(out, size);
        put16(out, uint32_t(entry.name.size()));
        put16(out, 0);
        out.append(entry.name);
        out.append(stored);

        put32(central, 0x02014b50);
        put16(central, 0x0314);
        put16(central, 20);
        put16(central, 0);
        put16(central, method);
        put16(central, 0);
        put16(central, 0x21);
        put32(central, crc);
        put32(central, uint32_t(stored.size()));
        put32(central, size);
        put16(central, uint32_t(entry.name.size()));
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put16(central, 0);
        put32(central, entry.mode << 16);
        put32(central, offset);
        central.append(entry.name);
    }
    const uint32_t centralOffset = uint32_t(out.size());
    out.append(central);
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, uint32_t(entries.size()));
    put16(out, uint32_t(entries.size()));
    put32(out, uint32_t(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

// Size of an archive with one entry of this name holding n bytes: the fixed part plus n.
inline int overhead(const QByteArray &name)
{
    return build({Entry{name, QByteArray()}}).size();
}

} // namespace testzip
