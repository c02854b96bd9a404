#pragma once

#include "hostevent.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// CRC-16/CCITT-FALSE: polynomial 0x1021, most significant bit first, no reflection, no final xor.
class Crc
{
public:
    static unsigned short calculate(const char *data, unsigned int length, unsigned short initial = 0xFFFF);
};

// Byte layout of the host link: building the frames the deck sends and parsing host payloads.
class Protocol
{
public:
    static constexpr int kReportSize = 1024;
    static constexpr int kHeaderSize = 8;
    static constexpr int kPayloadSize = 1014;

    // Host state of the worker; command bytes of host frames select 0..2, ids 14 and 15 select 3 and 4.
    enum DeviceType : int {
        UNKNOWN = 0,
        TAVELO_DECK = 1,
        SECOND_HOST = 2,
        STANDALONE = 3,
        HOST_SHUTDOWN = 4,
    };

    enum class ID : uint8_t {
        PAGE_PACKAGE = 1,
        GETBASE = 3,
        SCREEN_OFF = 4,
        SMALL_WINDOW = 6,
        WALLPAPER = 9,
        BRIGHTNESS = 10,
        FONT = 11,
        UPDATE_PACKAGE = 12,
        ICON_PACKAGE = 13,
        APP_EXIT = 14,
        SHUTDOWN = 15,
        RUNRESULT = 224,
    };

    // Payload of a key event: key, position (tile id), type, status (1 pressed, 0 released).
    struct DeckKey
    {
        uint8_t key = 1;
        uint8_t position = 0;
        uint8_t type = 1;
        uint8_t status = 0;
    };

    // Host kind selected by the command byte of an incoming frame.
    static DeviceType hostKindOfCommand(uint8_t command);
    // True for the ids whose payload is a text; every other id is a file transfer.
    static bool isTextId(uint8_t id);

    // Frames of exactly one report. The payload is the message text decoded as hexadecimal pairs;
    // an undecodable text gives an empty array (and a log line) so nothing is sent.
    static QByteArray package(unsigned char command, unsigned char id, const QString &text);
    static QByteArray package(unsigned char id, const QString &text);
    // As above with the UTF-8 of the text as payload.
    static QByteArray packageString(unsigned char command, unsigned char id, const QString &text);
    // The key-event text: "%1 %2 %3 %4" in lower-case hexadecimal.
    static QString package(DeckKey key);
    // The device information JSON of the GETBASE reply.
    static QString packageDeviceInfo();
    // The deck's answer to a host it does not serve because it serves another one: a device
    // information reply (command 3, id 3, one report) whose compact JSON holds "SerialNumber"
    // and "InUse": "1". A host reads it as the other reply and knows by "InUse" not to ask again
    // at once.
    static QByteArray inUseNotice();

    // Decodes a message text two characters at a time as strtol(base 16) would.
    static std::optional<QByteArray> decodeHex(const QString &text);
    static QByteArray frame(unsigned char command, unsigned char id, const QByteArray &payload);

    static std::optional<QList<KeyAction>> parseManifest(const QString &manifestPath, const QString &baseFolder);
    static std::optional<KeyAction::ViewParam::FontInfo> parseFontInfo(const QString &text);
    static std::optional<SmallWindowMessage> parse(const QString &text);
    static std::optional<QList<RunResultMessage>> parseRunResultData(const QString &manifestPath);
};
