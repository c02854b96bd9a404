#pragma once

// The frame of the suite's local JSON channels (the OBS module and the application): a 4-byte
// big-endian body length, then the body. Both ends cap the body at MaxBodyLength: a peer that
// announces more is broken or hostile, and waiting for gigabytes would only grow the buffer.
// Header-only and Qt Core only, so the Qt 5 OBS module and the Qt 6 application share it.

#include <QByteArray>
#include <QList>
#include <QtEndian>

namespace LocalFrame {

constexpr quint64 MaxBodyLength = 16u * 1024u * 1024u;
constexpr int HeaderLength = 4;

// The header followed by the body. The caller checks the length against MaxBodyLength first.
inline QByteArray header(const QByteArray &body)
{
    QByteArray bytes(HeaderLength, Qt::Uninitialized);
    qToBigEndian<quint32>(static_cast<quint32>(body.size()), bytes.data());
    return bytes;
}

// Reassembles bodies from the bytes of one connection, in arrival order. Lengths are handled in
// 64-bit arithmetic, so no header value can wrap the size check.
class Reader
{
public:
    enum Result { Ok, Oversize };

    // Appends bytes and moves every complete body to `bodies`. Oversize: the first incomplete
    // header announces more than MaxBodyLength (see oversizeLength()); the bodies before it are
    // still delivered, and the buffer is cleared because the link cannot be resynchronised.
    Result feed(const QByteArray &bytes, QList<QByteArray> *bodies)
    {
        m_buffer.append(bytes);
        qsizetype offset = 0;
        while (quint64(m_buffer.size() - offset) >= quint64(HeaderLength)) {
            const quint64 length = qFromBigEndian<quint32>(m_buffer.constData() + offset);
            if (length > MaxBodyLength) {
                m_oversizeLength = length;
                m_buffer.clear();
                return Oversize;
            }
            if (quint64(m_buffer.size() - offset) < quint64(HeaderLength) + length)
                break;
            bodies->append(m_buffer.mid(offset + HeaderLength, qsizetype(length)));
            offset += HeaderLength + qsizetype(length);
        }
        if (offset > 0)
            m_buffer.remove(0, offset);
        return Ok;
    }

    void clear() { m_buffer.clear(); }
    qsizetype buffered() const { return m_buffer.size(); }
    quint64 oversizeLength() const { return m_oversizeLength; }

private:
    QByteArray m_buffer;
    quint64 m_oversizeLength = 0;
};

} // namespace LocalFrame
