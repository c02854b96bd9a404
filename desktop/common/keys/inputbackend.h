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
};
