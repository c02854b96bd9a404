/*
 * Asks a process's windows to close by sending them the window manager's delete message, leaving
 * the reaction to the receiving client. The direct children of the root window are filtered by
 * visibility, then owner pid, then title prefix. The result counts requests sent, not windows
 * closed, so 0 covers both no match and no display connection.
 */
#include "x11windowclose.h"

#include <cstring>

// Kept apart from Qt code: X11's macros (None, Bool, Status) clash with Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

qint64 windowPid(Display *display, Window window, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    qint64 pid = -1;
    // Xlib hands back format 32 items as an array of longs, even where long is 64 bits, hence the
    // unsigned long cast below. A missing or differently typed property leaves pid at -1.
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count == 1)
        pid = qint64(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

} // namespace

int requestWindowClose(qint64 pid, const char *titlePrefix)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    // True means look up without creating: if the atom does not exist, the result is 0 and the
    // search is skipped.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    int asked = 0;
    if (pidAtom != 0 && XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            const Window window = children[i];
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
                continue;
            if (windowPid(display, window, pidAtom) != pid)
                continue;
            char *name = nullptr;
            // Prefix match: "Preview" accepts "Preview - 1" but not "My Preview".
            const bool titled = XFetchName(display, window, &name) && name
                                && std::strncmp(name, titlePrefix, std::strlen(titlePrefix)) == 0;
            if (name)
                XFree(name);
            if (!titled)
                continue;
            XEvent event;
            std::memset(&event, 0, sizeof event);
            event.xclient.type = ClientMessage;
            event.xclient.window = window;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = long(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            // With an empty event mask, the event goes to the client that created the window.
            if (XSendEvent(display, window, False, NoEventMask, &event))
                ++asked;
        }
        if (children)
            XFree(children);
    }
    XFlush(display);
    XCloseDisplay(display);
    return asked;
}
