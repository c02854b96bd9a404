#include "keystrings.h"

#include <QCoreApplication>

namespace {

// Each source text is written out in its own translate call, where the translation tools find it.
QString leftSide(const QString &symbol)
{
    return QCoreApplication::translate("QObject", "L-") + symbol;
}

QString rightSide(const QString &symbol)
{
    return QCoreApplication::translate("QObject", "R-") + symbol;
}

} // namespace

QString Strings::LEFT_RIGHT_MARK()
{
    return QCoreApplication::translate("QObject", "区分左/右修饰键");
}

QString Strings::MODIFIER_ONLY_HOTKEY()
{
    return QCoreApplication::translate("QObject", "修饰键-仅热键");
}

QString Strings::ALPHANUMERIC()
{
    return QCoreApplication::translate("QObject", "字母数字");
}

QString Strings::NUMPAD()
{
    return QCoreApplication::translate("QObject", "数字小键盘");
}

QString Strings::FUNCTION_KEYS()
{
    return QCoreApplication::translate("QObject", "F 键");
}

QString Strings::OTHER()
{
    return QCoreApplication::translate("QObject", "其他");
}

QString Strings::WATCH_KEY_ING()
{
    return QCoreApplication::translate("QObject", "正在观察键入的按键");
}

QString Strings::INPUT_KEY()
{
    return QCoreApplication::translate("QObject", "请输入热键进行匹配");
}

QString Strings::BRIGHTNESS_UP()
{
    return QCoreApplication::translate("QObject", "屏幕亮度+");
}

QString Strings::BRIGHTNESS_DOWN()
{
    return QCoreApplication::translate("QObject", "屏幕亮度-");
}

QStringList Strings::BASIC_KEYS()
{
    return {
        QCoreApplication::translate("QObject", "-"),
        QCoreApplication::translate("QObject", "."),
        QCoreApplication::translate("QObject", "/"),
        QCoreApplication::translate("QObject", ";"),
        QCoreApplication::translate("QObject", "="),
        QCoreApplication::translate("QObject", "["),
        QCoreApplication::translate("QObject", "\\"),
        QCoreApplication::translate("QObject", "]"),
        QCoreApplication::translate("QObject", "`"),
    };
}

QString Strings::DIRECTION_LEFT()
{
    return QCoreApplication::translate("QObject", "左方向");
}

QString Strings::DIRECTION_RIGHT()
{
    return QCoreApplication::translate("QObject", "右方向");
}

QString Strings::DIRECTION_UP()
{
    return QCoreApplication::translate("QObject", "上方向");
}

QString Strings::DIRECTION_DOWN()
{
    return QCoreApplication::translate("QObject", "下方向");
}

QString Strings::DIRECTION_LEFT_M()
{
    return QCoreApplication::translate("QObject", "←");
}

QString Strings::DIRECTION_RIGHT_M()
{
    return QCoreApplication::translate("QObject", "→");
}

QString Strings::DIRECTION_UP_M()
{
    return QCoreApplication::translate("QObject", "↑");
}

QString Strings::DIRECTION_DOWN_M()
{
    return QCoreApplication::translate("QObject", "↓");
}

QString Strings::SPECIAL_KEY_TAB()
{
    return QCoreApplication::translate("QObject", "Tab");
}

QString Strings::SPECIAL_KEY_SPACE()
{
    return QCoreApplication::translate("QObject", "空格");
}

QString Strings::SPECIAL_KEY_SPACE_M()
{
    return QCoreApplication::translate("QObject", "Space");
}

QString Strings::SPECIAL_KEY_ESC()
{
    return QCoreApplication::translate("QObject", "Esc");
}

QString Strings::SPECIAL_KEY_ENTER()
{
    return QCoreApplication::translate("QObject", "回车");
}

QString Strings::SPECIAL_KEY_ENTER_M()
{
    return QCoreApplication::translate("QObject", "Return");
}

QString Strings::SPECIAL_KEY_BACKSPACE()
{
    return QCoreApplication::translate("QObject", "退格");
}

QString Strings::SPECIAL_KEY_BACKSPACE_M()
{
    return QCoreApplication::translate("QObject", "Backspace");
}

QString Strings::SPECIAL_KEY_HOME()
{
    return QCoreApplication::translate("QObject", "Home1");
}

QString Strings::SPECIAL_KEY_END()
{
    return QCoreApplication::translate("QObject", "End");
}

QString Strings::SPECIAL_KEY_PGUP()
{
    return QCoreApplication::translate("QObject", "PgUp");
}

QString Strings::SPECIAL_KEY_PGDOWN()
{
    return QCoreApplication::translate("QObject", "PgDown");
}

QString Strings::SPECIAL_KEY_HELP()
{
    return QCoreApplication::translate("QObject", "帮助");
}

QString Strings::SPECIAL_KEY_HELP_M()
{
    return QCoreApplication::translate("QObject", "Help");
}

QString Strings::SPECIAL_KEY_DEL()
{
    return QCoreApplication::translate("QObject", "Del");
}

QString Strings::SPECIAL_KEY_INS()
{
    return QCoreApplication::translate("QObject", "Ins");
}

QString Strings::SPECIAL_KEY_PRINT()
{
    return QCoreApplication::translate("QObject", "Print");
}

QString Strings::SPECIAL_KEY_PRINTER()
{
    return QCoreApplication::translate("QObject", "打印机");
}

QString Strings::SPECIAL_KEY_EXECUTE()
{
    return QCoreApplication::translate("QObject", "执行");
}

QString Strings::SPECIAL_KEY_SELECT()
{
    return QCoreApplication::translate("QObject", "选择");
}

QString Strings::HOTKEY_SHIFT()
{
    return QCoreApplication::translate("QObject", "⇧");
}

QString Strings::HOTKEY_CTRL()
{
    return QCoreApplication::translate("QObject", "⌃");
}

QString Strings::HOTKEY_ALT()
{
    return QCoreApplication::translate("QObject", "⌥");
}

QString Strings::HOTKEY_WIN()
{
    return QCoreApplication::translate("QObject", "⌘");
}

QString Strings::HOTKEY_SHIFT_L()
{
    return leftSide(HOTKEY_SHIFT());
}

QString Strings::HOTKEY_CTRL_L()
{
    return leftSide(HOTKEY_CTRL());
}

QString Strings::HOTKEY_ALT_L()
{
    return leftSide(HOTKEY_ALT());
}

QString Strings::HOTKEY_WIN_L()
{
    return leftSide(HOTKEY_WIN());
}

QString Strings::HOTKEY_SHIFT_R()
{
    return rightSide(HOTKEY_SHIFT());
}

QString Strings::HOTKEY_CTRL_R()
{
    return rightSide(HOTKEY_CTRL());
}

QString Strings::HOTKEY_ALT_R()
{
    return rightSide(HOTKEY_ALT());
}

QString Strings::HOTKEY_WIN_R()
{
    return rightSide(HOTKEY_WIN());
}

QString Strings::HOTKEY_MENU()
{
    return QCoreApplication::translate("QObject", "Menu");
}

QString Strings::HOTKEY_NUM_LOCK()
{
    return QCoreApplication::translate("QObject", "Num Lock");
}

QString Strings::HOTKEY_SCROLL_LOCK()
{
    return QCoreApplication::translate("QObject", "Scroll Lock");
}

QString Strings::HOTKEY_CAPS_LOCK()
{
    return QCoreApplication::translate("QObject", "Caps Lock");
}

QString Strings::HOTKEY_PAUSE()
{
    return QCoreApplication::translate("QObject", "Pause");
}

QString Strings::NUMPAD_0()
{
    return QCoreApplication::translate("QObject", "NumPad 0");
}

QString Strings::NUMPAD_1()
{
    return QCoreApplication::translate("QObject", "NumPad 1");
}

QString Strings::NUMPAD_2()
{
    return QCoreApplication::translate("QObject", "NumPad 2");
}

QString Strings::NUMPAD_3()
{
    return QCoreApplication::translate("QObject", "NumPad 3");
}

QString Strings::NUMPAD_4()
{
    return QCoreApplication::translate("QObject", "NumPad 4");
}

QString Strings::NUMPAD_5()
{
    return QCoreApplication::translate("QObject", "NumPad 5");
}

QString Strings::NUMPAD_6()
{
    return QCoreApplication::translate("QObject", "NumPad 6");
}

QString Strings::NUMPAD_7()
{
    return QCoreApplication::translate("QObject", "NumPad 7");
}

QString Strings::NUMPAD_8()
{
    return QCoreApplication::translate("QObject", "NumPad 8");
}

QString Strings::NUMPAD_9()
{
    return QCoreApplication::translate("QObject", "NumPad 9");
}

QString Strings::NUMPAD_ASTERISK()
{
    return QCoreApplication::translate("QObject", "NumPad *");
}

QString Strings::NUMPAD_PLUS()
{
    return QCoreApplication::translate("QObject", "NumPad +");
}

QString Strings::NUMPAD_MINUS()
{
    return QCoreApplication::translate("QObject", "NumPad -");
}

QString Strings::NUMPAD_PERIOD()
{
    return QCoreApplication::translate("QObject", "NumPad .");
}

QString Strings::NUMPAD_SLASH()
{
    return QCoreApplication::translate("QObject", "NumPad /");
}

QString Strings::NUMPAD_EQUAL_M()
{
    return QCoreApplication::translate("QObject", "NumPad =");
}

QString Strings::NUMPAD_ENTER()
{
    return QCoreApplication::translate("QObject", "NumPad 回车");
}

QString Strings::NUMPAD_ENTER_M()
{
    return QCoreApplication::translate("QObject", "NumPad Enter");
}

QString Strings::NUMPAD_CLEAR()
{
    return QCoreApplication::translate("QObject", "NumPad 清除");
}

QString Strings::NUMPAD_CLEAR_M()
{
    return QCoreApplication::translate("QObject", "NumPad Clear");
}

QString Strings::MOUSE_LEFT()
{
    return QCoreApplication::translate("QObject", "鼠标左键");
}

QString Strings::MOUSE_MIDDLE()
{
    return QCoreApplication::translate("QObject", "鼠标中键");
}

QString Strings::MOUSE_RIGHT()
{
    return QCoreApplication::translate("QObject", "鼠标右键");
}

QString Strings::MOUSE_WHEEL_UP()
{
    return QCoreApplication::translate("QObject", "鼠标滚轮上");
}

QString Strings::MOUSE_WHEEL_DOWN()
{
    return QCoreApplication::translate("QObject", "鼠标滚轮下");
}
