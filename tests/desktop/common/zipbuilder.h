#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>

// Writes zip archives byte by byte, apart from the library that reads them, so that a test can
// say exactly what an archive claims: names, sizes, checksums and Unix file types.
struct ZipEntry
{
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    quint32 mode = 0100644;
    qint64 claimedSize = -1; // the uncompressed size recorded; -1: the real one
    // An entry too large to hold in memory: data stays empty, and these give the raw deflate
    // stream, the CRC-32 and the size of what it unpacks to.
    QByteArray deflated = {};
    quint32 deflatedCrc = 0;
    qint64 deflatedSize = 0;
};

inline quint32 crc32Of(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void put16(QByteArray& out, quint16 v) { out.append(char(v & 0xFF)).append(char(v >> 8)); }
inline void put32(QByteArray& out, quint32 v) { put16(out, quint16(v & 0xFFFF)); put16(out, quint16(v >> 16)); }

inline QByteArray buildZip(const QList<ZipEntry>& entries)
{
    QByteArray out;
    QByteArray central;
    for (const ZipEntry& e : entries) {
        // qCompress gives a length prefix, a zlib header and an Adler-32 trailer around raw deflate.
        const bool predeflated = !e.deflated.isEmpty();
        const QByteArray stored = predeflated ? e.deflated : e.deflate ? qCompress(e.data, 9).mid(6).chopped(4) : e.data;
        const qint64 real = predeflated ? e.deflatedSize : e.data.size();
        const quint32 size = quint32(e.claimedSize < 0 ? real : e.claimedSize);
        const quint32 crc = predeflated ? e.deflatedCrc : crc32Of(e.data);
        const quint32 offset = quint32(out.size());
        auto common = [&](QByteArray& h) {
            put16(h, 20);               // version needed
            put16(h, 0x0800);           // names are UTF-8
            put16(h, e.deflate || predeflated ? 8 : 0);
            put16(h, 0);                // time
            put16(h, 0x21);             // date
            put32(h, crc);
            put32(h, quint32(stored.size()));
            put32(h, size);
            put16(h, quint16(e.name.size()));
            put16(h, 0);                // extra
        };
        put32(out, 0x04034b50);
        common(out);
        out += e.name;
        out += stored;

        put32(central, 0x02014b50);
        put16(central, (3 << 8) | 20); // made on Unix
        common(central);
        put16(central, 0);             // comment
        put16(central, 0);             // disk
        put16(central, 0);             // internal attributes
        put32(central, e.mode << 16);
        put32(central, offset);
        central += e.name;
    }
    const quint32 centralOffset = quint32(out.size());
    out += central;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, quint16(entries.size()));
    put16(out, quint16(entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

Q_DECLARE_METATYPE(ZipEntry)
