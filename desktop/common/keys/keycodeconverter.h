#pragma once

#include <QList>
#include <QString>

// Turns macOS virtual key codes into the USB HID usage texts that accessories store hotkeys as:
// usages of the Keyboard/Keypad page in upper-case hexadecimal, two digits each, and the
// accessory's own mouse event ids, four digits. The tables are built once, on first use from any
// thread.
class KeyCodeConverter
{
public:
    // Keyboard usage of an ordinary key; 0 when the key has none (keypad, Help, Fn, modifiers).
    static quint8 toHidUsageId(quint32 code);
    // Modifier usage 0xE0..0xE7 (left Control .. right Command); 0 for other codes.
    static quint8 toHidModifiers(quint32 code);
    // Modifier bit of the boot-keyboard report (0x01 left Control .. 0x80 right Command).
    static quint8 toHidModifiers_Ex(quint32 code);
    // Accessory mouse event id of a button or wheel pseudo key code; 0 for other codes.
    static quint16 toMouseEventId(quint32 code);

    // One usage per key, in list order, joined by "|" ("E3|E1|04" for Command, Shift, A). A list
    // holding a mouse code gives only the id of the first one ("0100"). Codes without a usage
    // are left out.
    static QString parseToHid(const QList<quint16> &codes);
    // A boot-keyboard pair: the modifier byte and the usage of the last ordinary key ("0A|04"),
    // the modifier byte alone, or the key alone ("00" when nothing converts). Mouse codes as in
    // parseToHid.
    static QString parseToHid_Ex(const QList<quint16> &codes);

    // The platform the key codes come from.
    static QString platformName();
};
