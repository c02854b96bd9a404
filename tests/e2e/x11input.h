#pragma once

// Working a real window from outside on the test's X server: XTest pointer and keyboard input,
// screen grabs, and finding a solid colour (a key's icon) in a grab.

#include "keypicture.h"

#include <QByteArray>
#include <QColor>
#include <QDebug>
#include <QGuiApplication>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>

#include <functional>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace e2e {

// The whole screen; kept as NAME.png in the folder when a name is given.
inline QImage grabScreen(const QString& folder, const QString& name)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
    if (!name.isEmpty() && !shot.isNull()) {
        const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        shot.save(path);
        qInfo().noquote() << "screen grab:" << path;
    }
    return shot;
}

// Where a colour lies in an image: how many pixels are close to it and their centre.
struct ColourSpot
{
    int count = 0;
    QPoint centre;
};

inline ColourSpot findColour(const QImage& image, const QRect& area, const QColor& colour, int tolerance = 14)
{
    ColourSpot spot;
    qint64 sx = 0, sy = 0;
    const QRect bounded = area.intersected(image.rect());
    for (int y = bounded.top(); y <= bounded.bottom(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = bounded.left(); x <= bounded.right(); ++x) {
            const QRgb p = line[x];
            if (qAbs(qRed(p) - colour.red()) <= tolerance && qAbs(qGreen(p) - colour.green()) <= tolerance
                && qAbs(qBlue(p) - colour.blue()) <= tolerance) {
                ++spot.count;
                sx += x;
                sy += y;
            }
        }
    }
    if (spot.count)
        spot.centre = QPoint(int(sx / spot.count), int(sy / spot.count));
    return spot;
}

// The largest viewable top-level window that `accept` takes; 0 when there is none.
inline Window largestWindow(Display* display, const std::function<bool(Window, const XWindowAttributes&)>& accept)
{
    Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
    unsigned int count = 0;
    Window best = 0;
    int bestArea = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (attributes.width * attributes.height > bestArea && accept(children[i], attributes)) {
            best = children[i];
            bestArea = attributes.width * attributes.height;
        }
    }
    if (children)
        XFree(children);
    return best;
}

// The application's main window on the X server: its largest viewable top-level window whose
// title holds `title`; 0 when none is mapped.
inline Window largestWindowTitled(Display* display, const QString& title)
{
    return largestWindow(display, [&](Window window, const XWindowAttributes&) {
        char* name = nullptr;
        if (!XFetchName(display, window, &name) || !name)
            return false;
        const bool titled = QString::fromUtf8(name).contains(title);
        XFree(name);
        return titled;
    });
}

// A pop-up menu is a window of its own that the accessibility tree does not list among the
// application's windows: it is found on the X server as a viewable window the server places
// without a window manager that is not a tool tip. Its rectangle is set when asked for.
inline bool findPopup(Display* display, QRect* where = nullptr)
{
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom tooltip = XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    Window root = DefaultRootWindow(display);
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count))
        return false;
    bool open = false;
    for (unsigned int i = 0; i < count && !open; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable
            || !attributes.override_redirect || attributes.width < 60 || attributes.height < 40)
            continue;
        bool isTooltip = false;
        Atom actual = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display, children[i], type, 0, 16, False, XA_ATOM, &actual, &format, &items, &after, &data) == Success
            && data) {
            const Atom* atoms = reinterpret_cast<const Atom*>(data);
            for (unsigned long a = 0; a < items; ++a)
                isTooltip = isTooltip || atoms[a] == tooltip;
            XFree(data);
        }
        if (isTooltip)
            continue;
        open = true;
        if (where)
            *where = QRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    if (children)
        XFree(children);
    return open;
}

// Whether a window is shown and drawn: Xvfb's screen is black where nothing is drawn, so more than
// half of a grid of points inside it must be lit. The grab is kept as NAME.png when a name is given.
inline bool isDrawn(Display* display, Window window, const QString& folder, const QString& grabName = QString())
{
    XWindowAttributes shown{};
    if (!XGetWindowAttributes(display, window, &shown) || shown.map_state != IsViewable)
        return false;
    Window child = 0;
    int left = 0, top = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
    const QImage shot = grabScreen(folder, grabName);
    int lit = 0, all = 0;
    for (int y = top + 10; y < top + shown.height - 10; y += 20) {
        for (int x = left + 10; x < left + shown.width - 10; x += 20) {
            ++all;
            lit += shot.valid(x, y) && QColor(shot.pixel(x, y)).lightness() > 5;
        }
    }
    return all > 0 && lit * 2 > all;
}

// A click on an empty part of a window near its lower left corner, which makes it the active one
// as a user's click would (there is no window manager to give it the focus).
inline bool clickToFocus(Display* display, Window window)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    Window child = 0;
    int x = 0, y = 0;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 60, attributes.height - 60, &x, &y, &child);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(display, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display, Button1, False, CurrentTime);
    XFlush(display);
    return true;
}

// Whether the keyboard's focus is in a window or one of its children: keys go where it is.
inline bool hasFocus(Display* display, Window window)
{
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display, &focus, &revert);
    while (focus != 0 && focus != PointerRoot && focus != window) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, focus, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        focus = parent == root ? 0 : parent;
    }
    return focus == window;
}

// Ctrl+Q, as a user quits, to the window that has the focus.
inline void pressCtrlQ(Display* display)
{
    const KeyCode control = XKeysymToKeycode(display, XK_Control_L);
    const KeyCode q = XKeysymToKeycode(display, XK_q);
    XTestFakeKeyEvent(display, control, True, CurrentTime);
    XTestFakeKeyEvent(display, q, True, CurrentTime);
    XTestFakeKeyEvent(display, q, False, CurrentTime);
    XTestFakeKeyEvent(display, control, False, CurrentTime);
    XFlush(display);
}

// XTest input on the test's own X server. Without a window manager the keyboard follows the
// pointer.
class X11Input
{
public:
    explicit X11Input(Display* display) : m_display(display) {}

    void moveTo(const QPoint& at)
    {
        XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
        XFlush(m_display);
        QTest::qWait(60);
    }
    void click(const QPoint& at, unsigned int button = Button1, int times = 1)
    {
        moveTo(at);
        QTest::qWait(150);
        for (int i = 0; i < times; ++i) {
            XTestFakeButtonEvent(m_display, button, True, CurrentTime);
            XFlush(m_display);
            QTest::qWait(40);
            XTestFakeButtonEvent(m_display, button, False, CurrentTime);
            XFlush(m_display);
            QTest::qWait(60);
        }
    }
    // Presses on `from`, moves in small steps to `to` and lets go there, as a hand drags.
    void drag(const QPoint& from, const QPoint& to)
    {
        moveTo(from);
        XTestFakeButtonEvent(m_display, Button1, True, CurrentTime);
        XFlush(m_display);
        QTest::qWait(200);
        constexpr int steps = 30;
        for (int i = 1; i <= steps; ++i) {
            const QPoint at = from + (to - from) * i / steps;
            XTestFakeMotionEvent(m_display, -1, at.x(), at.y(), CurrentTime);
            XFlush(m_display);
            QTest::qWait(30);
        }
        // The drop target follows the pointer only after a few more moves over it.
        for (int wiggle : {1, -1, 1, 0}) {
            XTestFakeMotionEvent(m_display, -1, to.x() + wiggle, to.y(), CurrentTime);
            XFlush(m_display);
            QTest::qWait(80);
        }
        XTestFakeButtonEvent(m_display, Button1, False, CurrentTime);
        XFlush(m_display);
        QTest::qWait(200);
    }
    void key(KeySym symbol, KeySym modifier = NoSymbol)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        const KeyCode mod = modifier == NoSymbol ? 0 : XKeysymToKeycode(m_display, modifier);
        if (!code)
            return;
        if (mod)
            XTestFakeKeyEvent(m_display, mod, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XTestFakeKeyEvent(m_display, code, False, CurrentTime);
        if (mod)
            XTestFakeKeyEvent(m_display, mod, False, CurrentTime);
        XFlush(m_display);
        QTest::qWait(40);
    }
    // Printable ASCII: a character on its key's second level is typed with Shift held.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            const KeySym symbol = c.unicode();  // the Latin-1 keysyms are their code points
            const KeyCode code = XKeysymToKeycode(m_display, symbol);
            const bool shifted = code && XkbKeycodeToKeysym(m_display, code, 0, 0) != symbol
                && XkbKeycodeToKeysym(m_display, code, 0, 1) == symbol;
            key(symbol, shifted ? XK_Shift_L : NoSymbol);
        }
    }
    // Printable Latin-1 text, with Shift where the keyboard needs it ("ann@example.com").
    void typeText(const QString& text)
    {
        for (const QChar c : text) {
            const KeySym symbol = c.unicode() < 0x100 ? KeySym(c.unicode()) : NoSymbol;
            const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
            if (!code)
                continue;
            const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != symbol;
            key(symbol, shifted ? XK_Shift_L : NoSymbol);
        }
    }

private:
    Display* m_display;
};

}  // namespace e2e
