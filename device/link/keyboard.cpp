#include "keyboard.h"

namespace {
QByteArray report(unsigned char modifiers, unsigned char usage)
{
    QByteArray bytes(8, '\0');
    bytes[0] = char(modifiers);
    bytes[2] = char(usage);
    return bytes;
}

QByteArray release()
{
    return QByteArray(8, '\0');
}

QList<QByteArray> press(unsigned char modifiers, unsigned char usage)
{
    return {report(modifiers, usage), release()};
}

struct Hotkey
{
    unsigned char modifiers;
    unsigned char usage;
};

// Indexed by the hotkey number that the action paths map to.
constexpr Hotkey kHotkeys[] = {
    {0x01, 0x06}, {0x00, 0x46}, {0x01, 0x19}, {0x01, 0x16}, {0x01, 0x1B}, {0x01, 0x09},
    {0x01, 0x1D}, {0x0A, 0x16}, {0x01, 0x04}, {0x01, 0x1C}, {0x04, 0x2B}, {0x08, 0x06},
    {0x08, 0x16}, {0x08, 0x19}, {0x08, 0x09}, {0x08, 0x2B}, {0x08, 0x1B}, {0x0A, 0x20},
    {0x08, 0x1D}, {0x0A, 0x21}, {0x0A, 0x1D}, {0x08, 0x04},
};
}

namespace keyboard {
QList<QByteArray> getHotkeyVal(unsigned char index)
{
    if (index >= sizeof(kHotkeys) / sizeof(kHotkeys[0]))
        return {release()};
    return press(kHotkeys[index].modifiers, kHotkeys[index].usage);
}

QList<QByteArray> getEnter() { return press(0x00, 0x28); }
QList<QByteArray> getNewTab() { return press(0x08, 0x17); }
QList<QByteArray> getSpotlight() { return press(0x08, 0x2C); }
QList<QByteArray> getRuntime() { return press(0x08, 0x15); }

QList<QByteArray> getRawData(const QString &text)
{
    QList<QByteArray> reports;
    for (const char c : text.toUtf8()) {
        if (const std::optional<unsigned char> usage = detail::shiftChar(c, 93))
            reports.append(report(0x00, *usage));
        else if (const std::optional<QByteArray> value = detail::getValue(c))
            reports.append(*value);
        reports.append(release());
    }
    return reports;
}
}

namespace detail {
std::optional<unsigned char> shiftChar(char c, int offset)
{
    const int value = int(static_cast<unsigned char>(c)) - offset;
    if (value < 0 || value > 127)
        return std::nullopt;
    return static_cast<unsigned char>(value);
}

std::optional<QByteArray> getValue(char c)
{
    switch (c) {
    case '-':
        return report(0x00, 0x2D);
    case '.':
        return report(0x00, 0x37);
    case '/':
        return report(0x00, 0x38);
    case ':':
        return report(0x02, 0x33);
    default:
        return std::nullopt;
    }
}
}
