#include "deckframecodec.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstring>

DeckFrame DeckFrameCodec::makeFrame(uint8_t commandCode, uint8_t protocolId, const QByteArray& payload)
{
    DeckFrame frame;
    frame.commandCode = commandCode;
    frame.protocolId = protocolId;
    frame.length = static_cast<uint32_t>(payload.size());
    frame.data = payload;
    frame.checksum = 0;
    return frame;
}

int DeckFrameCodec::hostReportCount(uint32_t payloadLength)
{
    return static_cast<int>((static_cast<uint64_t>(payloadLength) + HeaderSize + TrailerSize) / ReportSize + 1);
}

QByteArray DeckFrameCodec::encodeHostStream(const DeckFrame& frame)
{
    const int payloadSize = static_cast<int>(qMin<qsizetype>(frame.length, frame.data.size()));
    const int reports = hostReportCount(static_cast<uint32_t>(payloadSize));
    QByteArray stream(reports * ReportSize, Qt::Uninitialized);
    for (int i = 0; i < reports; ++i)
        writeHostReport(frame, i, reinterpret_cast<uint8_t*>(stream.data()) + qsizetype(i) * ReportSize);
    return stream;
}

void DeckFrameCodec::writeHostReport(const DeckFrame& frame, int index, uint8_t* out)
{
    const qsizetype payloadSize = qMin<qsizetype>(frame.length, frame.data.size());
    std::memset(out, 0, ReportSize);
    // Offsets in the stream: the header, then the payload; the rest stays zero.
    const qsizetype begin = qsizetype(index) * ReportSize;
    qsizetype payloadFrom = begin - HeaderSize;
    int at = 0;
    if (index == 0) {
        out[0] = 0x7C;
        out[1] = 0x7C;
        out[2] = frame.commandCode;
        out[3] = frame.protocolId;
        const auto length = static_cast<uint32_t>(payloadSize);
        out[4] = static_cast<uint8_t>(length);
        out[5] = static_cast<uint8_t>(length >> 8);
        out[6] = static_cast<uint8_t>(length >> 16);
        out[7] = static_cast<uint8_t>(length >> 24);
        at = HeaderSize;
        payloadFrom = 0;
    }
    if (payloadFrom < payloadSize) {
        const qsizetype count = qMin<qsizetype>(ReportSize - at, payloadSize - payloadFrom);
        std::memcpy(out + at, frame.data.constData() + payloadFrom, static_cast<size_t>(count));
    }
}

DeckFrameCodec::ReadResult DeckFrameCodec::readReport(const uint8_t* report, size_t size, DeckFrame* frame)
{
    if (!report || size < static_cast<size_t>(HeaderSize) || report[0] != 0x7C || report[1] != 0x7C)
        return ReadResult::NotAFrame;
    const uint32_t length = static_cast<uint32_t>(report[4]) | (static_cast<uint32_t>(report[5]) << 8)
        | (static_cast<uint32_t>(report[6]) << 16) | (static_cast<uint32_t>(report[7]) << 24);
    if (length > MaxFrameLength)
        return ReadResult::LengthOverCap;
    if (length > size - HeaderSize)
        return ReadResult::LengthBeyondReport;
    if (frame) {
        *frame = DeckFrame();
        frame->commandCode = report[2];
        frame->protocolId = report[3];
        frame->length = length;
        frame->data = QByteArray(reinterpret_cast<const char*>(report + HeaderSize), static_cast<qsizetype>(length));
        frame->checksum = 0;
    }
    return ReadResult::Accepted;
}

bool DeckFrameCodec::isTextProtocol(uint8_t protocolId)
{
    return protocolId == DeckProtocol::GETBASE || protocolId == DeckProtocol::StatusScreen
        || protocolId == DeckProtocol::Brightness || protocolId == DeckProtocol::KeyTitleFont;
}

QString DeckFrameCodec::payloadText(const DeckFrame& frame)
{
    const qsizetype available = qMin<qsizetype>(frame.length, frame.data.size());
    const char* bytes = frame.data.constData();
    qsizetype end = 0;
    while (end < available && bytes[end] != '\0')
        ++end;
    return QString::fromUtf8(bytes, end);
}

bool DeckFrameCodec::isInUseNotice(const DeckFrame& frame)
{
    if (frame.commandCode != 3 || frame.protocolId != DeckProtocol::GETBASE)
        return false;
    const QJsonObject info = QJsonDocument::fromJson(payloadText(frame).toUtf8()).object();
    return info.value(QStringLiteral("InUse")).toString() == QLatin1String("1");
}
