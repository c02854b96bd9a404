/*
 * Walks a file of length-prefixed zlib blocks and joins their plain text, stopping at the first
 * block that fails a check. Empty input is good and gives empty text, whereas a file that cannot
 * be opened reports false.
 */
#include "xlogreader.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

QByteArray XlogReader::decode(const QByteArray &bytes, bool *ok)
{
    QByteArray text;
    int pos = 0;
    bool good = true;
    while (pos < bytes.size()) {
        if (bytes.size() - pos < 12 || bytes.mid(pos, 4) != "TVX1") {
            good = false;
            break;
        }
        const quint32 packedSize = qFromBigEndian<quint32>(bytes.constData() + pos + 4);
        const quint32 plainSize = qFromBigEndian<quint32>(bytes.constData() + pos + 8);
        pos += 12;
        // The plain size sets the next allocation, so it is capped at 64 MiB before the data is
        // unpacked.
        if (packedSize > quint32(bytes.size() - pos) || plainSize > 64u * 1024 * 1024) {
            good = false;
            break;
        }
        QByteArray plain(int(plainSize), Qt::Uninitialized);
        uLongf outSize = plainSize;
        // outSize goes in as the capacity and comes back as the length written, so a block shorter
        // than its header says is rejected too.
        if (uncompress(reinterpret_cast<Bytef *>(plain.data()), &outSize,
                       reinterpret_cast<const Bytef *>(bytes.constData() + pos), packedSize) != Z_OK
            || outSize != plainSize) {
            good = false;
            break;
        }
        text.append(plain);
        pos += int(packedSize);
    }
    if (ok)
        *ok = good;
    return text;
}

QByteArray XlogReader::readFile(const QString &path, bool *ok)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (ok)
            *ok = false;
        return {};
    }
    return decode(file.readAll(), ok);
}
