#include "globalmousemonitor.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>

#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

Q_LOGGING_CATEGORY(lcGlobalMouse, "tavelo.globalmouse")

GlobalMouseMonitor::GlobalMouseMonitor(QObject* parent)
    : QObject(parent)
{
}

GlobalMouseMonitor::~GlobalMouseMonitor()
{
    stop();
}

bool GlobalMouseMonitor::isRunning() const
{
    return m_display != nullptr;
}

void GlobalMouseMonitor::start()
{
    if (m_display)
        return;
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        static bool told = false;
        if (!told)
            qCInfo(lcGlobalMouse) << "No global mouse presses on the" << QGuiApplication::platformName() << "platform";
        told = true;
        return;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        qCWarning(lcGlobalMouse) << "Cannot open the X display for global mouse presses";
        return;
    }
    int event = 0;
    int error = 0;
    int major = 2;
    int minor = 0;
    if (!XQueryExtension(display, "XInputExtension", &m_xiOpcode, &event, &error)
        || XIQueryVersion(display, &major, &minor) != Success) {
        qCWarning(lcGlobalMouse) << "The X server has no XInput 2; outside clicks are not seen";
        XCloseDisplay(display);
        return;
    }
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(bits, XI_RawButtonPress);
    XIEventMask mask;
    mask.deviceid = XIAllMasterDevices;
    mask.mask_len = sizeof(bits);
    mask.mask = bits;
    XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
    XFlush(display);
    m_display = display;
    m_notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &GlobalMouseMonitor::readEvents);
}

void GlobalMouseMonitor::stop()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_display)
        XCloseDisplay(static_cast<Display*>(m_display));
    m_display = nullptr;
}

void GlobalMouseMonitor::readEvents()
{
    auto* display = static_cast<Display*>(m_display);
    if (!display)
        return;
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        XGenericEventCookie* cookie = &event.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_xiOpcode || !XGetEventData(display, cookie))
            continue;
        Qt::MouseButton button = Qt::NoButton;
        if (cookie->evtype == XI_RawButtonPress) {
            const int detail = static_cast<XIRawEvent*>(cookie->data)->detail;
            // 4 to 7 are wheel steps, not presses.
            button = detail == 1 ? Qt::LeftButton : detail == 3 ? Qt::RightButton : detail == 2 ? Qt::MiddleButton
                                                                                              : Qt::NoButton;
        }
        XFreeEventData(display, cookie);
        if (button == Qt::NoButton)
            continue;
        Window root = 0;
        Window child = 0;
        int rootX = 0;
        int rootY = 0;
        int winX = 0;
        int winY = 0;
        unsigned int state = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY, &state);
        QPointer<GlobalMouseMonitor> alive(this);
        emit mousePressed(button, QPoint(rootX, rootY));
        if (!alive || !m_display)
            return;
    }
}
