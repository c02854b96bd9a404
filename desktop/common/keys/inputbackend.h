#pragma once

#include <QPoint>
#include <QString>

// Where synthetic keyboard and mouse input goes: the platform's input service, or a recorder in
// tests. InputSimulator decides what to post; a backend posts exactly that. Implementations are
// called from worker threads and guard their own state.
class InputBackend
{
public:
    // The buttons that mouse pseudo key codes press.
    enum class MouseButton { Left, Right, Middle, SideForward, SideBack };
    // The media keys of a keyboard.
    enum class MediaKey { VolumeUp, VolumeDown, Mute, PlayPause, Next, Previous, FastForward, Rewind };

    virtual ~InputBackend() = default;

    // One key going down or up. The code is a macOS virtual key code, the flags a Quartz event
    // flag mask (0x20000 Shift, 0x40000 Control, 0x80000 Option, 0x100000 Command, 0x800000
    // secondary Fn). False, with a log line, when the event could not be posted.
    virtual bool postKeyboardEvent(quint16 code, bool keyDown, quint64 flags) = 0;
    // One button going down or up at the given screen position.
    virtual bool postMouseButton(MouseButton button, bool down, const QPoint &position) = 0;
    // One line-based wheel event; positive lines scroll up.
    virtual bool postScrollWheel(int lines) = 0;
    // The pointer's screen position; (0, 0) when unknown.
    virtual QPoint cursorPosition() = 0;
    // The identifier of the current keyboard layout; empty when unknown.
    virtual QString currentKeyboardLayout() = 0;
    // One media key going down or up. False, with a log line, when it could not be posted.
    virtual bool postMediaKey(MediaKey key, bool down) = 0;
    // Types one character (a Unicode code point) whatever the keyboard layout: a press and a
    // release. False, with a log line, when it could not be typed.
    virtual bool postCharacter(char32_t codePoint) = 0;
    // An identifier of the window that has the keyboard focus; 0 when no window has it, so that
    // keys posted now would land nowhere.
    virtual quint64 focusWindow() = 0;
};
