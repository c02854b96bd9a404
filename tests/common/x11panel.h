#pragma once

// A desktop panel for tests on an X server with a window manager: a dock window along the
// bottom edge whose struts keep its height for itself, and the free area the window manager
// gives the desktop. Xlib's headers come last: their macros clash with Qt headers read after them.

#include <QElapsedTimer>
#include <QList>
#include <QRect>
#include <QSize>
#include <QTest>

#include <functional>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11panel {

// A property of CARDINAL or WINDOW items on a window, as longs; empty when it is not set.
inline QList<long> longsOf(Display* display, Window window, const char* name, Atom type)
{
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    QList<long> out;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1024, False, type, &actual, &format,
                           &count, &after, &data)
            == Success
        && data && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            out << items[i];
    }
    if (data)
        XFree(data);
    return out;
}

// The free area the window manager gives the desktop (its _NET_WORKAREA), null without one.
inline QRect workArea(Display* display)
{
    const QList<long> area = longsOf(display, DefaultRootWindow(display), "_NET_WORKAREA", XA_CARDINAL);
    return area.size() >= 4 ? QRect(int(area[0]), int(area[1]), int(area[2]), int(area[3])) : QRect();
}

// A panel along the bottom edge of a screen of the size, `height` high, mapped.
inline Window showBottomPanel(Display* display, const QSize& screen, int height)
{
    const Window root = DefaultRootWindow(display);
    const Window panel = XCreateSimpleWindow(display, root, 0, screen.height() - height, unsigned(screen.width()),
                                             unsigned(height), 0, 0, 0x303030);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screen.width() - 1};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // Where it asks to be: a window manager places a window without a position by its own rules.
    XSizeHints place{};
    place.flags = USPosition | PPosition | PSize | PMinSize | PMaxSize;
    place.x = 0;
    place.y = screen.height() - height;
    place.width = place.min_width = place.max_width = screen.width();
    place.height = place.min_height = place.max_height = height;
    XSetWMNormalHints(display, panel, &place);
    XMapWindow(display, panel);
    XFlush(display);
    return panel;
}

// A panel as showBottomPanel() maps it, mapped again until `counted` holds (the window manager
// has counted its strut): one still starting on a busy machine may pass over a dock mapped
// meanwhile and never count it. Whether it did within a minute.
inline bool showCountedBottomPanel(Display* display, const QSize& screen, int height, const std::function<bool()>& counted)
{
    const Window panel = showBottomPanel(display, screen, height);
    QElapsedTimer waited;
    waited.start();
    while (!QTest::qWaitFor(counted, 5000)) {
        if (waited.elapsed() >= 60000)
            return false;
        XUnmapWindow(display, panel);
        XSync(display, False);
        XMapWindow(display, panel);
        XFlush(display);
    }
    return true;
}

}  // namespace x11panel
