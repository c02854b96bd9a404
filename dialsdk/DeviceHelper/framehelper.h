#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>

namespace halvex {

// Data of one transfer cut into frames of 1024 bytes, each with its byte sum.
class FrameHelper
{
public:
    virtual ~FrameHelper() = default;

    uint32_t getFileLength() const { return m_fileLength; }
    int getFrameSize() const { return int(m_frames.size()); }
    uint64_t getCurrentFrameIndex() const { return m_currentFrameIndex; }
    void setCurrentFrameIndex(uint64_t index) { m_currentFrameIndex = index; }
    int getCurrentPackageSize() const;
    QByteArray indexOfCurrentFramePackage(int k) const;
    uint32_t getCurrentCheckSum() const;
    uint32_t getAllCheckSum() const { return m_allCheckSum; }
    bool isEndFrame() const { return m_currentFrameIndex >= uint64_t(m_frames.size()); }
    int packageLength() const { return m_packageLength; }
    static uint32_t getCrc(const uint8_t* bytes, int length);

protected:
    struct Frame
    {
        uint32_t checkSum = 0;
        QByteArray data;
    };
    void cutFrames(const QByteArray& body);

    uint32_t m_fileLength = 0;
    int m_packageLength = 1;
    QList<Frame> m_frames;
    uint64_t m_currentFrameIndex = 0;
    uint32_t m_allCheckSum = 0;
};

// A firmware file: a 32-byte header, then `length` bytes that are transferred.
class FirmwareHelper : public FrameHelper
{
public:
    // The caller has checked that the header's length fits the file.
    FirmwareHelper(const QByteArray& file, int packageLength);
    QByteArray getCustomCode() const { return m_file.mid(5, 3); }
    // The header's body length, or -1 when it is negative or reaches past the file.
    static int64_t bodyLength(const QByteArray& file);

private:
    QByteArray m_file;
};

// A converted key-screen picture, padded to 32 bytes and followed by its byte sum.
class UploadImageHelper : public FrameHelper
{
public:
    UploadImageHelper(const QByteArray& picture, int packageLength);
    QByteArray data() const { return m_data; }

private:
    QByteArray m_data;
};

namespace BmpToRgb565Utils {
// The 24-bit BMP as RGB565 pixels (high byte first), top row first; empty with an error line
// when the file is not a picture this converts or its rows reach past the file.
QByteArray rgb565DataFromBmpFile(const QByteArray& bmp);
uint16_t bgr888ToRgb565WithB(uint8_t blue, uint8_t green, uint8_t red);
} // namespace BmpToRgb565Utils

} // namespace halvex
