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
