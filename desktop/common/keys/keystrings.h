#pragma once

#include <QString>
#include <QStringList>

// The translatable names of keys, key groups and capture hints. Every function translates its
// source text (context "QObject") at the moment of the call, so a language switch shows at the
// next call. Several source texts ("Home1", "空格", the mouse texts) are key names in hotkey texts
// as well, so they are fixed to the character.
class Strings
{
public:
    // Group titles and hints.
    static QString LEFT_RIGHT_MARK();
    static QString MODIFIER_ONLY_HOTKEY();
    static QString ALPHANUMERIC();
    static QString NUMPAD();
    static QString FUNCTION_KEYS();
    static QString OTHER();
    static QString WATCH_KEY_ING();
    static QString INPUT_KEY();
    static QString BRIGHTNESS_UP();
    static QString BRIGHTNESS_DOWN();

    // "-", ".", "/", ";", "=", "[", "\", "]", "`", each translated.
    static QStringList BASIC_KEYS();

    // Keys. An _M function is the short form that the key menus and the key-name tables use; its
    // sibling without _M is a longer form.
    static QString DIRECTION_LEFT();
    static QString DIRECTION_RIGHT();
    static QString DIRECTION_UP();
    static QString DIRECTION_DOWN();
    static QString DIRECTION_LEFT_M();
    static QString DIRECTION_RIGHT_M();
    static QString DIRECTION_UP_M();
    static QString DIRECTION_DOWN_M();
    static QString SPECIAL_KEY_TAB();
    static QString SPECIAL_KEY_SPACE();
    static QString SPECIAL_KEY_SPACE_M();
    static QString SPECIAL_KEY_ESC();
    static QString SPECIAL_KEY_ENTER();
    static QString SPECIAL_KEY_ENTER_M();
    static QString SPECIAL_KEY_BACKSPACE();
    static QString SPECIAL_KEY_BACKSPACE_M();
    static QString SPECIAL_KEY_HOME();
    static QString SPECIAL_KEY_END();
    static QString SPECIAL_KEY_PGUP();
    static QString SPECIAL_KEY_PGDOWN();
    static QString SPECIAL_KEY_HELP();
    static QString SPECIAL_KEY_HELP_M();
    static QString SPECIAL_KEY_DEL();
    static QString SPECIAL_KEY_INS();
    static QString SPECIAL_KEY_PRINT();
    static QString SPECIAL_KEY_PRINTER();
    static QString SPECIAL_KEY_EXECUTE();
    static QString SPECIAL_KEY_SELECT();

    // Modifier symbols; the sided forms join the translated "L-" or "R-" and the translated
    // symbol, so one translation of the prefix serves all four keys of a side.
    static QString HOTKEY_SHIFT();
    static QString HOTKEY_CTRL();
    static QString HOTKEY_ALT();
    static QString HOTKEY_WIN();
    static QString HOTKEY_SHIFT_L();
    static QString HOTKEY_CTRL_L();
    static QString HOTKEY_ALT_L();
    static QString HOTKEY_WIN_L();
    static QString HOTKEY_SHIFT_R();
    static QString HOTKEY_CTRL_R();
    static QString HOTKEY_ALT_R();
    static QString HOTKEY_WIN_R();
    static QString HOTKEY_MENU();
    static QString HOTKEY_NUM_LOCK();
    static QString HOTKEY_SCROLL_LOCK();
    static QString HOTKEY_CAPS_LOCK();
    static QString HOTKEY_PAUSE();

    static QString NUMPAD_0();
    static QString NUMPAD_1();
    static QString NUMPAD_2();
    static QString NUMPAD_3();
    static QString NUMPAD_4();
    static QString NUMPAD_5();
    static QString NUMPAD_6();
    static QString NUMPAD_7();
    static QString NUMPAD_8();
    static QString NUMPAD_9();
    static QString NUMPAD_ASTERISK();
    static QString NUMPAD_PLUS();
    static QString NUMPAD_MINUS();
    static QString NUMPAD_PERIOD();
    static QString NUMPAD_SLASH();
    static QString NUMPAD_EQUAL_M();
    static QString NUMPAD_ENTER();
    static QString NUMPAD_ENTER_M();
    static QString NUMPAD_CLEAR();
    static QString NUMPAD_CLEAR_M();

    static QString MOUSE_LEFT();
    static QString MOUSE_MIDDLE();
    static QString MOUSE_RIGHT();
    static QString MOUSE_WHEEL_UP();
    static QString MOUSE_WHEEL_DOWN();
};
