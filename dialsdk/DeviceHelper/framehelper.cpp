#include "framehelper.h"

#include "Utils/hlog.h"

#include <algorithm>
#include <cstring>

namespace halvex {

int FrameHelper::getCurrentPackageSize() const
{
    if (isEndFrame())
        return 0;
    const int length = int(m_frames[int(m_currentFrameIndex)].data.size());
    return (length + m_packageLength - 1) / m_packageLength;
}

QByteArray FrameHelper::indexOfCurrentFramePackage(int k) const
{
    if (isEndFrame() || k < 0)
        return {};
    const QByteArray& frame = m_frames[int(m_currentFrameIndex)].data;
    const qsizetype from = qsizetype(k) * m_packageLength;
    if (from >= frame.size())
        return {};
    return frame.mid(from, m_packageLength);
}

uint32_t FrameHelper::getCurrentCheckSum() const
{
    return isEndFrame() ? 0 : m_frames[int(m_currentFrameIndex)].checkSum;
}

uint32_t FrameHelper::getCrc(const uint8_t* bytes, int length)
{
    uint32_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum += bytes[i];
    return sum;
}

void FrameHelper::cutFrames(const QByteArray& body)
{
    for (qsizetype d = 0; d < body.size(); d += 1024) {
        Frame frame;
        frame.data = body.mid(d, 1024);
        frame.checkSum = getCrc(reinterpret_cast<const uint8_t*>(frame.data.constData()), int(frame.data.size()));
        m_allCheckSum += frame.checkSum;
        m_frames.append(frame);
    }
}

int64_t FirmwareHelper::bodyLength(const QByteArray& file)
{
    if (file.size() < 32)
        return -1;
    int32_t length = 0;
    std::memcpy(&length, file.constData() + 28, 4); // little-endian hosts only, as the devices
    if (length < 0 || int64_t(length) > int64_t(file.size()) - 32)
        return -1;
    return length;
}

FirmwareHelper::FirmwareHelper(const QByteArray& file, int packageLength)
    : m_file(file)
{
    const int64_t length = std::max<int64_t>(bodyLength(file), 0);
    m_fileLength = uint32_t(length);
    m_packageLength = std::max(packageLength, 1);
    HLOGI(QStringLiteral("header.length:%1, pkgLength:%2").arg(m_fileLength).arg(packageLength));
    cutFrames(file.mid(32, length));
    HLOGI(QStringLiteral("frame count:%1").arg(m_frames.size()));
}

UploadImageHelper::UploadImageHelper(const QByteArray& picture, int packageLength)
{
    m_data = picture;
    if (m_data.size() % 32)
        m_data.append(QByteArray(32 - m_data.size() % 32, '\0'));
    const uint32_t sum = getCrc(reinterpret_cast<const uint8_t*>(m_data.constData()), int(m_data.size()));
    HLOGI(QStringLiteral("checksum:0x%1").arg(QString::number(sum, 16).toUpper()));
    for (int i = 0; i < 4; ++i)
        m_data.append(char(sum >> (8 * i)));
    m_packageLength = std::max(packageLength, 1);
    m_fileLength = uint32_t(m_data.size());
    HLOGI(QStringLiteral("fileLength:%1").arg(m_fileLength));
    cutFrames(m_data);
    HLOGI(QStringLiteral("frame count:%1 checksum:%2").arg(m_frames.size()).arg(QString::number(m_allCheckSum, 16).toUpper()));
}

uint16_t BmpToRgb565Utils::bgr888ToRgb565WithB(uint8_t blue, uint8_t green, uint8_t red)
{
    const uint8_t high = uint8_t((red & 0xF8) | (green >> 5));
    const uint8_t low = uint8_t((((green >> 2) & 7) << 5) | (blue >> 3));
    return uint16_t(high | low << 8); // in memory: high byte first
}

QByteArray BmpToRgb565Utils::rgb565DataFromBmpFile(const QByteArray& bmp)
{
    const auto* p = reinterpret_cast<const uint8_t*>(bmp.constData());
    const int64_t size = bmp.size();
    auto le32 = [&](int at) -> uint32_t {
        return at + 4 <= size ? uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 | uint32_t(p[at + 2]) << 16 | uint32_t(p[at + 3]) << 24 : 0;
    };
    auto le16 = [&](int at) -> uint16_t { return at + 2 <= size ? uint16_t(p[at] | p[at + 1] << 8) : 0; };
    if (size < 2 || p[0] != 'B' || p[1] != 'M') {
        HLOGE(QStringLiteral("错误：不是标准BMP文件（标识非BM）"));
        return {};
    }
    const uint32_t offset = le32(10);
    if (size < 34 || int64_t(offset) >= size) {
        HLOGE(QStringLiteral("错误：BMP像素数据偏移量非法"));
        return {};
    }
    const uint16_t bits = le16(28);
    if (bits != 24) {
        HLOGE(QStringLiteral("错误：仅支持24位深BMP（当前位深：%1）").arg(bits));
        return {};
    }
    const uint32_t compression = le32(30);
    if (compression != 0) {
        HLOGE(QStringLiteral("错误：仅支持无压缩BMP（当前压缩方式：%1）").arg(compression));
        return {};
    }
    const int64_t width = std::abs(int64_t(int32_t(le32(18))));
    const int64_t height = std::abs(int64_t(int32_t(le32(22))));
    if (width == 0 || height == 0) {
        HLOGE(QStringLiteral("错误：BMP图片宽高为0"));
        return {};
    }
    // Computed in 64 bits and by division, so that hostile sizes cannot wrap around and pass.
    const int64_t stride = 4 * ((3 * width + 3) / 4);
    if (stride > (size - int64_t(offset)) / height) {
        HLOGE(QStringLiteral("错误：BMP像素数据超出文件（%1×%2）").arg(width).arg(height));
        return {};
    }
    QByteArray out;
    try {
        out = QByteArray(qsizetype(width * height * 2), '\0');
    } catch (...) {
        HLOGE(QStringLiteral("错误：内存分配失败"));
        return {};
    }
    auto* o = reinterpret_cast<uint8_t*>(out.data());
    for (int64_t r = 0; r < height; ++r) {
        const uint8_t* row = p + offset + (height - 1 - r) * stride;
        for (int64_t x = 0; x < width; ++x) {
            const uint16_t pixel = bgr888ToRgb565WithB(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
            o[(r * width + x) * 2] = uint8_t(pixel);
            o[(r * width + x) * 2 + 1] = uint8_t(pixel >> 8);
        }
    }
    return out;
}

} // namespace halvex
