#pragma once

#include "hotkeykeytables.h"
#include "inputbackend.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

// Synthetic keyboard and mouse input, and the key tables that turn key names into the codes it
// posts. Codes are macOS virtual key codes (0 A, 49 Space, 55 Command); the mouse pseudo key
// codes 4097 to 4105 press buttons and turn the wheel. Everything is static: the tables are built
// once, on first use from any thread, and only read afterwards; events go to one process-wide
// input backend.
class InputSimulator
{
public:
    // Mouse pseudo key codes (only the low 16 bits travel in code lists; 4102 and 4103 are unused).
    enum MouseAction {
        MouseLeftButton = 0x1001,
        MouseRightButton = 0x1002,
        MouseMiddleButton = 0x1003,
        MouseWheelUp = 0x1004,
        MouseWheelDown = 0x1005,
        MouseSideForward = 0x1008,
        MouseSideBack = 0x1009,
    };

    // Quartz event flag bits.
    static constexpr quint64 kFlagShift = 0x20000;
    static constexpr quint64 kFlagControl = 0x40000;
    static constexpr quint64 kFlagOption = 0x80000;
    static constexpr quint64 kFlagCommand = 0x100000;
    static constexpr quint64 kFlagSecondaryFn = 0x800000;

    static constexpr quint16 kUnknownKey = HotkeyKeyTables::kUnknownKey;

    // Key tables.

    // Builds every table; later calls return at once. The getters call it themselves.
    static void initKeyMap();
    // The built-in key names of every interface language (131 names).
    static const QMap<QString, quint16> &getKeyMap();
    // Mouse names of every interface language (42 names).
    static const QMap<QString, MouseAction> &getActionMap();
    // Letters, digits, F keys, arrows and a few symbols, for a US and for a German layout.
    static const QMap<QString, quint16> &getOneKeyMap();
    static const QMap<QString, quint16> &getGermanOneKeyMap();
    // getKeyMap() under lower-case names (of two names with one lower-case form, the later wins).
    static const QMap<QString, quint16> &getLowerCaseKeyMap();
    // getActionMap() with every name also under its lower-case form.
    static const QMap<QString, MouseAction> &getLowerCaseActionMap();
    // The media-key action parameters "Prev_Track" ... "Volumn_Down" and the brightness ones.
    static QStringList getListMedia();
    static QStringList getListBrightness();

    // Exact lookup in getKeyMap(); kUnknownKey when absent.
    static quint16 keyNameToVK(const QString &name);
    // The code of one key name: the display names of KeyNameMapper, the one-key names, the
    // built-in names and the mouse names, then the upper-case and "F"-number forms; kUnknownKey
    // when no table knows the name.
    static quint16 getKeyCode(const QString &name);
    // The codes of one hotkey: modifiers, the main key, then the keypad and Caps Lock names.
    static QList<quint16> parseHotKeyPrivate(const QString &text);
    // The codes of hotkeys joined by ", ". A part with a bare "+" (other than "NumPad +") gives
    // nothing.
    static QList<quint16> parseHotKey(const QString &text);

    static QString Fn();
    static QString mouseSideForwardToken();
    static QString mouseSideBackToken();

    // True when a keyboard layout identifier names the German layout, compared by exact name
    // ("de", "German", "com.apple.keylayout.German"): a substring test would also take layouts
    // such as Swiss German or any identifier that happens to contain "de".
    static bool isGermanLayout(const QString &layoutId);

    // Input synthesis.

    // The backend every event goes to; an X11 backend unless one was set.
    static std::shared_ptr<InputBackend> backend();
    static void setBackend(std::shared_ptr<InputBackend> backend);
    // Lets the backend go (its display connection closed once no caller holds it); the next use
    // makes a new one. The application calls it at its end, while its display may still be there.
    static void releaseBackend();

    // F1 to F20, Help, Home and the arrows always carry the secondary-Fn flag.
    static bool isFKey(quint16 code);
    // One keyboard event with exactly the given flags (plus secondary Fn for isFKey codes).
    static void PostKeyboardEvent(quint16 code, bool keyDown, quint64 flags);
    // Presses one code: a mouse button, one wheel step (on the press only) or a key, which is
    // followed by a 10 ms pause that paces key sequences.
    static void KeyDownEx(quint16 code, quint64 flags);
    static void KeyUpEx(quint16 code, quint64 flags);
    // One button event at the cursor for a button code; other codes do nothing.
    static void sendMouseClick_Down(quint16 code);
    static void sendMouseClick_Up(quint16 code);
    static void mouseClick(quint16 code);
    // One wheel event of delta / 40 lines (truncated; 120 is three lines up).
    static void simulateMouseWheel(qint16 delta);
    // Wheel up or down one step; other actions do nothing.
    static void simulateMouseAction(MouseAction action);

    // Command, Shift, Option and Control of both hands, and Fn. Caps Lock is an ordinary key.
    static bool isModifierKey(quint16 code);
    static quint64 calculateFlags(bool command, bool shift, bool control, bool option, bool fn);
    // The flag bit a held modifier key sets: the right-hand keys set the same bit as the
    // left-hand ones; Fn and every other code set none.
    static quint64 modifierFlags(quint16 code);
    // "Ctrl" (Command), "Shift", "Alt" (Option) or "Meta" (Control), for either hand; empty for
    // other codes.
    static QString getModifierKey(quint16 code);
    // The first count codes as {modifier names joined by blanks, last other code in decimal};
    // the second text is empty when those codes are all modifiers.
    static QStringList getParamsKey(const QList<quint16> &codes, int count);
    // The identifier of the current keyboard layout, or empty text.
    static QString getCurrentKeyboardLayout();
    static const QSet<quint16> &getExtendedKeySet();
    static bool isExtendedKey(quint16 code);

private:
    // The simulator's own lookup tables (standard one-key table).
    static const HotkeyKeyTables &lookupTables();
};
