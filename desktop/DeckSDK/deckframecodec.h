#pragma once

#include "deckstructs.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

// Protocol ids of the deck link that this side names.
namespace DeckProtocol {
enum Id : uint8_t {
    PagePackage = 1,
    GETBASE = 3,
    StatusScreen = 6,
    ScreenImages = 9,
    Brightness = 10,
    KeyTitleFont = 11,
    UpdatePackage = 12,
    KeyPackage = 13,
    APP_EXIT = 14,
    SHUTDOWN = 15,
    KnobStatusScreenPackage = 17,
    SleepTime = 26,
    RUNRESULT = 224,
};
}

// The byte layout of deck frames: the host's report stream and the reading rules for reports
// that come from the deck. Knows nothing of transports or meanings.
class DeckFrameCodec
{
public:
    static constexpr int ReportSize = 1024;
    static constexpr int HeaderSize = 8;
    static constexpr int TrailerSize = 2;
    // Payload bytes that fit in one report next to the header and the two trailing bytes.
    static constexpr int SingleReportPayload = ReportSize - HeaderSize - TrailerSize;
    static constexpr uint32_t MaxFrameLength = 104857600;

    enum class ReadResult {
        Accepted,
        NotAFrame,        // shorter than the header, or no magic
        LengthOverCap,    // length field above MaxFrameLength
        LengthBeyondReport // length field larger than the bytes received after the header
    };

    // A frame with the magic, the two codes and a copy of the payload.
    static DeckFrame makeFrame(uint8_t commandCode, uint8_t protocolId, const QByteArray& payload);

    // Header, payload, two zero bytes and zero padding up to the next multiple of the report
    // size; a stream that would end exactly on a report boundary gets one whole report of zeros.
    static QByteArray encodeHostStream(const DeckFrame& frame);
    static int hostReportCount(uint32_t payloadLength);
    // Report `index` of that stream written into out (ReportSize bytes), so a writer can send the
    // reports straight from the payload without building the whole stream first.
    static void writeHostReport(const DeckFrame& frame, int index, uint8_t* out);

    // Applies the reading rules to one received report. `frame` is set only when Accepted.
    static ReadResult readReport(const uint8_t* report, size_t size, DeckFrame* frame);

    // The deck reads these protocol ids as text from the first report only.
    static bool isTextProtocol(uint8_t protocolId);

    // The payload as UTF-8 text, up to its first zero byte.
    static QString payloadText(const DeckFrame& frame);

    // Whether a deck's frame is its notice that it serves another host: a device-information
    // reply (command 3, protocol 3) whose JSON text holds "InUse": "1". A deck program reached
    // over a local socket sends it to a host beside the one it serves, then closes that link.
    static bool isInUseNotice(const DeckFrame& frame);
};
