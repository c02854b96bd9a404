#pragma once

// Finding the deck program's window on the test X server and typing into it through XTest.

#include <QTest>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace x11deck {

// No window manager runs on the test server: the deck's screen is the mapped top-level window of
// the screen's size (1280 x 720). Returns it, 0 when none is mapped; sets x and y to its corner
// when given. A test that shows other windows beside it raises it with XRaiseWindow to grab it.
inline Window deckWindow(Display *display, int *x = nullptr, int *y = nullptr)
{
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && attributes.width == 1280 && attributes.height == 720) {
            if (x)
                *x = attributes.x;
            if (y)
                *y = attributes.y;
            found = children[i];
        }
    }
    if (children)
        XFree(children);
    return found;
}

inline bool findDeckWindow(Display *display, int *x, int *y)
{
    return deckWindow(display, x, y) != 0;
}

// Presses and releases a key once with the pointer at (x, y): without a window manager the
// keyboard follows the pointer. False when the key has no code or the pointer could not be moved.
inline bool pressKey(Display *display, int x, int y, KeySym symbol)
{
    const KeyCode code = XKeysymToKeycode(display, symbol);
    if (!code || !XTestFakeMotionEvent(display, -1, x, y, CurrentTime))
        return false;
    // The server is this test's own. On a busy machine the test can be held up between the press
    // and the release for longer than the repeat delay, and Qt takes some of the server's repeats
    // for new keystrokes: one press must stay one press.
    XAutoRepeatOff(display);
    XFlush(display);
    QTest::qWait(100);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XFlush(display);
    QTest::qWait(150);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    return true;
}

} // namespace x11deck
