#pragma once

#include "inputbackend.h"

#include <QHash>
#include <QList>
#include <QMutex>

// Synthetic input on an X server through the XTEST extension.
//
// macOS virtual key codes name key positions (kVK_ANSI_Z is the key right of the left Shift,
// whatever it is engraved), so each code is mapped to the XKB name of the same position ("AB01")
// and from there to the server's key code: the layout of the server decides the character, as
// the input source does on macOS, and the German one-key table lands on the right keys. The X
// server derives modifier state from the keys held, so event flags have no effect here; callers
// press modifier keys themselves. The layout id is the XKB layout of the active group ("us",
// "de").
//
// One display connection, opened on first use and kept; every call takes the backend's lock.
class X11InputBackend : public InputBackend
{
public:
    X11InputBackend();
    ~X11InputBackend() override;

    bool postKeyboardEvent(quint16 code, bool keyDown, quint64 flags) override;
    bool postMouseButton(MouseButton button, bool down, const QPoint &position) override;
    bool postScrollWheel(int lines) override;
    QPoint cursorPosition() override;
    QString currentKeyboardLayout() override;
    bool postMediaKey(MediaKey key, bool down) override;
    // A character without a key in the current layout is typed through a spare key code that
    // lends its symbol for as long as the backend lives.
    bool postCharacter(char32_t codePoint) override;
    quint64 focusWindow() override;

    // The XKB name of the key at the position of a macOS key code; null for codes without one.
    static const char *xkbKeyName(quint16 code);

private:
    // Opens the display when needed; null, with a log line, when it cannot be opened.
    struct _XDisplay *displayLocked();
    void loadKeyNamesLocked();
    QPoint cursorPositionLocked();
    // Presses and releases the key that gives a key symbol, borrowing a spare key code when no
    // key has it.
    bool tapKeySymLocked(unsigned long keySym, bool down, bool up);
    unsigned char spareKeyCodeLocked(unsigned long keySym);

    QMutex m_mutex;
    struct _XDisplay *m_display = nullptr;
    QHash<QByteArray, unsigned char> m_keyCodes; // XKB key name -> X key code
    QList<unsigned char> m_spareCodes;                // key codes without symbols, found on first need
    QHash<unsigned long, unsigned char> m_spareSymbols; // key symbol -> the spare key lent to it
};
