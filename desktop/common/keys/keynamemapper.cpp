#include "keynamemapper.h"

#include "keystrings.h"

#include <utility>
#include <vector>

KeyNameMapper *KeyNameMapper::instance()
{
    static KeyNameMapper mapper;
    return &mapper;
}

KeyNameMapper::KeyNameMapper()
{
    // Keypad keys and Caps Lock: the special tokens of hotkey texts.
    const std::vector<std::pair<quint16, QString>> special = {
        {82, Strings::NUMPAD_0()},        {83, Strings::NUMPAD_1()},      {84, Strings::NUMPAD_2()},
        {85, Strings::NUMPAD_3()},        {86, Strings::NUMPAD_4()},      {87, Strings::NUMPAD_5()},
        {88, Strings::NUMPAD_6()},        {89, Strings::NUMPAD_7()},      {91, Strings::NUMPAD_8()},
        {92, Strings::NUMPAD_9()},        {67, Strings::NUMPAD_ASTERISK()}, {69, Strings::NUMPAD_PLUS()},
        {76, Strings::NUMPAD_ENTER_M()},  {78, Strings::NUMPAD_MINUS()},  {65, Strings::NUMPAD_PERIOD()},
        {75, Strings::NUMPAD_SLASH()},    {81, Strings::NUMPAD_EQUAL_M()}, {57, Strings::HOTKEY_CAPS_LOCK()},
    };

    // The left Command key carries its sided name, the other left modifiers their plain symbols.
    const std::vector<std::pair<quint16, QString>> names = {
        {51, Strings::SPECIAL_KEY_BACKSPACE_M()},
        {48, QStringLiteral("Tab")},
        {71, Strings::NUMPAD_CLEAR_M()},
        {36, Strings::SPECIAL_KEY_ENTER_M()},
        {56, Strings::HOTKEY_SHIFT()},
        {59, Strings::HOTKEY_CTRL()},
        {58, Strings::HOTKEY_ALT()},
        {57, Strings::HOTKEY_CAPS_LOCK()},
        {60, Strings::HOTKEY_SHIFT_R()},
        {62, Strings::HOTKEY_CTRL_R()},
        {61, Strings::HOTKEY_ALT_R()},
        {63, QStringLiteral("Fn")},
        {55, Strings::HOTKEY_WIN_L()},
        {54, Strings::HOTKEY_WIN_R()},
        {53, QStringLiteral("Esc")},
        {49, Strings::SPECIAL_KEY_SPACE_M()},
        {116, Strings::SPECIAL_KEY_PGUP()},
        {121, Strings::SPECIAL_KEY_PGDOWN()},
        {119, Strings::SPECIAL_KEY_END()},
        {115, Strings::SPECIAL_KEY_HOME()},
        {123, QStringLiteral("←")},
        {124, QStringLiteral("→")},
        {125, QStringLiteral("↓")},
        {126, QStringLiteral("↑")},
        {117, Strings::SPECIAL_KEY_DEL()},
        {114, Strings::SPECIAL_KEY_HELP_M()},
        {122, QStringLiteral("F1")},
        {120, QStringLiteral("F2")},
        {99, QStringLiteral("F3")},
        {118, QStringLiteral("F4")},
        {96, QStringLiteral("F5")},
        {97, QStringLiteral("F6")},
        {98, QStringLiteral("F7")},
        {100, QStringLiteral("F8")},
        {101, QStringLiteral("F9")},
        {109, QStringLiteral("F10")},
        {103, QStringLiteral("F11")},
        {111, QStringLiteral("F12")},
        {105, QStringLiteral("F13")},
        {107, QStringLiteral("F14")},
        {113, QStringLiteral("F15")},
        {106, QStringLiteral("F16")},
        {64, QStringLiteral("F17")},
        {79, QStringLiteral("F18")},
        {80, QStringLiteral("F19")},
        {90, QStringLiteral("F20")},
        {41, QStringLiteral(";")},
        {42, QStringLiteral("\\")},
        {43, QStringLiteral(",")},
        {44, QStringLiteral("/")},
        {24, QStringLiteral("=")},
        {27, QStringLiteral("-")},
        {47, QStringLiteral(".")},
        {50, QStringLiteral("`")},
        {33, QStringLiteral("[")},
        {30, QStringLiteral("]")},
        {39, QStringLiteral("'")},
        {93, QStringLiteral("¥")},
        {94, QStringLiteral("_")},
        {102, QStringLiteral("Eisu")},
        {104, QStringLiteral("Kana")},
    };

    for (const auto &[code, name] : names)
        m_keyNames.insert(code, name);
    for (const auto &[code, name] : special) {
        if (code != 57)
            m_keyNames.insert(code, name);
    }

    const std::vector<std::pair<QString, quint16>> modifiers = {
        {Strings::HOTKEY_SHIFT(), 56},   {Strings::HOTKEY_CTRL(), 59},   {Strings::HOTKEY_ALT(), 58},
        {Strings::HOTKEY_WIN(), 55},     {Strings::HOTKEY_SHIFT_L(), 56}, {Strings::HOTKEY_CTRL_L(), 59},
        {Strings::HOTKEY_ALT_L(), 58},   {Strings::HOTKEY_WIN_L(), 55},  {Strings::HOTKEY_SHIFT_R(), 60},
        {Strings::HOTKEY_CTRL_R(), 62},  {Strings::HOTKEY_ALT_R(), 61},  {Strings::HOTKEY_WIN_R(), 54},
    };
    for (const auto &[name, code] : modifiers)
        m_modifierKeyMap.insert(name, code);

    for (const auto &[code, name] : special)
        m_specialKeyMap.insert(name, code);

    // Ascending code order: were two codes to share a name, the higher one would win.
    for (auto it = m_keyNames.cbegin(); it != m_keyNames.cend(); ++it)
        m_originalMap.insert(it.value(), it.key());
}

namespace {

QMap<quint16, QString> usDisplayNames()
{
    QMap<quint16, QString> names = {
        {0, "A"},  {1, "S"},  {2, "D"},  {3, "F"},  {4, "H"},  {5, "G"},  {6, "Z"},  {7, "X"},
        {8, "C"},  {9, "V"},  {11, "B"}, {12, "Q"}, {13, "W"}, {14, "E"}, {15, "R"}, {16, "Y"},
        {17, "T"}, {31, "O"}, {32, "U"}, {34, "I"}, {35, "P"}, {37, "L"}, {38, "J"}, {40, "K"},
        {45, "N"}, {46, "M"},
        {18, "1"}, {19, "2"}, {20, "3"}, {21, "4"}, {23, "5"}, {22, "6"}, {26, "7"}, {28, "8"},
        {25, "9"}, {29, "0"},
        {10, "§"}, {24, "="}, {27, "-"}, {30, "]"}, {33, "["}, {39, "'"}, {41, ";"}, {42, "\\"},
        {43, ","}, {44, "/"}, {47, "."}, {50, "`"},
        {65, "NumPad ."}, {67, "NumPad *"}, {69, "NumPad +"}, {71, "NumPad Clear"},
        {75, "NumPad /"}, {76, "NumPad Enter"}, {78, "NumPad -"}, {81, "NumPad ="},
        {82, "NumPad 0"}, {83, "NumPad 1"}, {84, "NumPad 2"}, {85, "NumPad 3"}, {86, "NumPad 4"},
        {87, "NumPad 5"}, {88, "NumPad 6"}, {89, "NumPad 7"}, {91, "NumPad 8"}, {92, "NumPad 9"},
        {36, "Return"}, {48, "Tab"}, {49, "Space"}, {51, "Backspace"}, {53, "Esc"},
        {55, "Command"}, {54, "Command"}, {56, "Shift"}, {60, "Shift"}, {57, "Caps Lock"},
        {58, "Option"}, {61, "Option"}, {59, "Control"}, {62, "Control"}, {63, "Fn"},
        {72, "VolumeUp"}, {73, "VolumeDown"}, {74, "Mute"}, {114, "Insert"}, {115, "Home"},
        {116, "PgUp"}, {117, "Delete"}, {119, "End"}, {121, "PgDown"},
        {123, "←"}, {124, "→"}, {125, "↓"}, {126, "↑"},
        {122, "F1"},  {120, "F2"},  {99, "F3"},   {118, "F4"},  {96, "F5"},  {97, "F6"},  {98, "F7"},
        {100, "F8"},  {101, "F9"},  {109, "F10"}, {103, "F11"}, {111, "F12"}, {105, "F13"},
        {107, "F14"}, {113, "F15"}, {106, "F16"}, {64, "F17"},  {79, "F18"}, {80, "F19"}, {90, "F20"},
    };
    return names;
}

QMap<quint16, QString> germanDisplayNames()
{
    QMap<quint16, QString> names = usDisplayNames();
    const QMap<quint16, QString> german = {
        {6, "Y"},   {16, "Z"},  {10, "^"},  {24, "´"},  {27, "ß"},  {30, "+"},  {33, "Ü"},
        {39, "Ä"},  {41, "Ö"},  {42, "#"},  {44, "-"},  {50, "<"},  {49, "Leertaste"},
        {51, "Rücktaste"}, {71, "Ziffernblock Löschen"}, {114, "Hilfe"}, {115, "Pos1"},
        {116, "Bild aufwärts"}, {117, "Entf"}, {119, "Ende"}, {121, "Bild abwärts"},
    };
    for (auto it = names.begin(); it != names.end(); ++it) {
        if (it.value().startsWith(QLatin1String("NumPad ")))
            it.value().replace(0, 6, QStringLiteral("Ziffernblock"));
    }
    for (auto it = german.cbegin(); it != german.cend(); ++it)
        names.insert(it.key(), it.value());
    return names;
}

} // namespace

const QMap<quint16, QString> &KeyNameMapper::displayNames(bool german)
{
    static const QMap<quint16, QString> us = usDisplayNames();
    static const QMap<quint16, QString> de = germanDisplayNames();
    return german ? de : us;
}
