#include "keycodeconverter.h"

#include <QHash>
#include <QStringList>

namespace {

struct ConverterTables
{
    QHash<quint32, quint8> nativeToHid;
    QHash<quint32, quint8> nativeModToHid;
    QHash<quint32, quint8> nativeModToHidEx;
    QHash<quint32, quint16> nativeMouseToHid;

    ConverterTables()
    {
        // Letters A to Z: usages 0x04 to 0x1D in letter order.
        const quint32 letters[26] = {0x00, 0x0B, 0x08, 0x02, 0x0E, 0x03, 0x05, 0x04, 0x22,
                                     0x26, 0x28, 0x25, 0x2E, 0x2D, 0x1F, 0x23, 0x0C, 0x0F,
                                     0x01, 0x11, 0x20, 0x09, 0x0D, 0x07, 0x10, 0x06};
        for (int i = 0; i < 26; ++i)
            nativeToHid.insert(letters[i], quint8(0x04 + i));
        // Digits 1 to 9, then 0: usages 0x1E to 0x27.
        const quint32 digits[10] = {0x12, 0x13, 0x14, 0x15, 0x17, 0x16, 0x1A, 0x1C, 0x19, 0x1D};
        for (int i = 0; i < 10; ++i)
            nativeToHid.insert(digits[i], quint8(0x1E + i));
        // F1 to F12: 0x3A to 0x45; F13 to F20: 0x68 to 0x6F.
        const quint32 functionKeys[20] = {0x7A, 0x78, 0x63, 0x76, 0x60, 0x61, 0x62, 0x64, 0x65, 0x6D,
                                          0x67, 0x6F, 0x69, 0x6B, 0x71, 0x6A, 0x40, 0x4F, 0x50, 0x5A};
        for (int i = 0; i < 20; ++i)
            nativeToHid.insert(functionKeys[i], quint8(i < 12 ? 0x3A + i : 0x68 + (i - 12)));

        const std::initializer_list<std::pair<quint32, quint8>> others = {
            {0x24, 0x28}, {0x35, 0x29}, {0x33, 0x2A}, {0x30, 0x2B}, {0x31, 0x2C}, // Return .. Space
            {0x1B, 0x2D}, {0x18, 0x2E}, {0x21, 0x2F}, {0x1E, 0x30}, {0x2A, 0x31}, // - = [ ] backslash
            {0x29, 0x33}, {0x27, 0x34}, {0x32, 0x35}, {0x2B, 0x36}, {0x2F, 0x37}, // ; ' ` , .
            {0x2C, 0x38}, {0x39, 0x39},                                           // / Caps Lock
            {0x73, 0x4A}, {0x74, 0x4B}, {0x75, 0x4C}, {0x77, 0x4D}, {0x79, 0x4E}, // Home .. Page Down
            {0x7C, 0x4F}, {0x7B, 0x50}, {0x7D, 0x51}, {0x7E, 0x52},               // arrows
        };
        for (const auto &[code, usage] : others)
            nativeToHid.insert(code, usage);

        // Left Control, Shift, Option, Command, then the right-hand ones.
        const quint32 modifiers[8] = {0x3B, 0x38, 0x3A, 0x37, 0x3E, 0x3C, 0x3D, 0x36};
        for (int i = 0; i < 8; ++i) {
            nativeModToHid.insert(modifiers[i], quint8(0xE0 + i));
            nativeModToHidEx.insert(modifiers[i], quint8(1u << i));
        }

        nativeMouseToHid = {{0x1001, 0x0100}, {0x1002, 0x0101}, {0x1003, 0x0102},
                            {0x1004, 0x0105}, {0x1005, 0x0106}};
    }
};

const ConverterTables &converterTables()
{
    static const ConverterTables instance;
    return instance;
}

QString hex2(quint32 value)
{
    return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
}

// The id of the first mouse code of the list, as four hex digits; empty when there is none.
QString mouseText(const QList<quint16> &codes)
{
    for (quint16 code : codes) {
        const quint16 id = KeyCodeConverter::toMouseEventId(code);
        if (id)
            return QStringLiteral("%1").arg(id, 4, 16, QLatin1Char('0')).toUpper();
    }
    return QString();
}

} // namespace

quint8 KeyCodeConverter::toHidUsageId(quint32 code)
{
    return converterTables().nativeToHid.value(code, 0);
}

quint8 KeyCodeConverter::toHidModifiers(quint32 code)
{
    return converterTables().nativeModToHid.value(code, 0);
}

quint8 KeyCodeConverter::toHidModifiers_Ex(quint32 code)
{
    return converterTables().nativeModToHidEx.value(code, 0);
}

quint16 KeyCodeConverter::toMouseEventId(quint32 code)
{
    return converterTables().nativeMouseToHid.value(code, 0);
}

QString KeyCodeConverter::parseToHid(const QList<quint16> &codes)
{
    if (codes.isEmpty())
        return QString();
    const QString mouse = mouseText(codes);
    if (!mouse.isEmpty())
        return mouse;

    QStringList usages;
    for (quint16 code : codes) {
        if (const quint8 modifier = toHidModifiers(code))
            usages.append(hex2(modifier));
        else if (const quint8 usage = toHidUsageId(code))
            usages.append(hex2(usage));
    }
    return usages.join(QLatin1Char('|'));
}

QString KeyCodeConverter::parseToHid_Ex(const QList<quint16> &codes)
{
    if (codes.isEmpty())
        return QString();
    const QString mouse = mouseText(codes);
    if (!mouse.isEmpty())
        return mouse;

    quint8 modifiers = 0;
    quint8 key = 0;
    for (quint16 code : codes) {
        if (const quint8 bit = toHidModifiers_Ex(code))
            modifiers |= bit;
        else
            key = toHidUsageId(code);
    }
    if (modifiers && key)
        return hex2(modifiers) + QLatin1Char('|') + hex2(key);
    if (modifiers)
        return hex2(modifiers);
    return hex2(key);
}

QString KeyCodeConverter::platformName()
{
    return QStringLiteral("macOS");
}
