#pragma once

#include <QString>

// The global name of the backlight class device below "/sys/class/backlight/".
extern const char *const kDefineBrightnessDevice;

// What the board itself knows: serial number, firmware number, backlight and the stored key mode.
// Every call reads or writes the file again.
class DeviceInfo
{
public:
    static QString serialNumber();
    static QString firmwareNumber();
    static QString gitCommitMessage();
    // The backlight maximum; -1 when it cannot be read.
    static int maxBrightness();
    // Writes a backlight level clamped to 0..maximum; false when nothing was written.
    static bool setBrightness(int level);
    // "win" or "mac"; a missing file is created holding "win".
    static QString getKeyMode();
    static void setKeyMode(const QString &mode);
};
