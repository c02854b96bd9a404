#include "x11session.h"

#include <QDebug>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <pendingwrites.h>

#include <cstdio>
#include <mutex>

#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XRes.h>
#include <X11/extensions/XTest.h>

namespace {

class Display_
{
public:
    Display_() : m_display(XOpenDisplay(nullptr)) {}
    ~Display_()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    Display *get() const { return m_display; }

private:
    Display *m_display;
};

// Reads a CARDINAL/WINDOW list property; empty when absent.
QList<unsigned long> longProperty(Display *display, Window window, const char *name, Atom type)
{
    QList<unsigned long> values;
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return values;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType,
                           &actualFormat, &count, &remaining, &data)
            == Success
        && data && actualFormat == 32) {
        const auto *items = reinterpret_cast<const unsigned long *>(data);
        for (unsigned long i = 0; i < count; ++i)
            values.append(items[i]);
    }
    if (data)
        XFree(data);
    return values;
}

int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// The watches' own connections; a lost one of them must not end the program.
QMutex watchedMutex;
QSet<Display *> watchedDisplays;

int onLostConnection(Display *display)
{
    {
        QMutexLocker lock(&watchedMutex);
        if (watchedDisplays.contains(display)) {
            qWarning() << "Lost the connection to the X server" << DisplayString(display);
            return 0; // the display's own exit handler closes the watch
        }
    }
    // Any other connection is one of the program's windows (the toolkit's, its GL drawing, the
    // input backend's): the server is gone, as at the end of a desktop session. The handler there
    // before would call exit() from inside the request that failed, in the middle of a frame,
    // with the program's other threads running, and the exit handlers then free what those still
    // use. The program ends at once instead; nothing it could still do would reach the screen.
    qWarning() << "Lost the connection to the X server" << DisplayString(display)
               << "of the program's windows; the session has ended, and so does the program";
    X11Session::endAtOnce();
}

void wrapLostConnectionHandler()
{
    // The process-wide handler of lost connections is asked before a display's own exit handler,
    // so it is wrapped once: the watches' connections only log.
    static std::once_flag wrapHandler;
    std::call_once(wrapHandler, [] { XSetIOErrorHandler(onLostConnection); });
}

qint64 windowPid(Display *display, Window window)
{
    const QList<unsigned long> pid = longProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
    return pid.isEmpty() ? 0 : qint64(pid.first());
}

// The process of the client that made a resource, as the server knows it from the client's
// socket; 0 when it does not know (a client over TCP).
qint64 serverPid(Display *display, XID resource)
{
    XResClientIdSpec spec{resource, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue *values = nullptr;
    if (XResQueryClientIds(display, 1, &spec, &count, &values) != Success)
        return 0;
    qint64 pid = 0;
    for (long i = 0; i < count; ++i) {
        if (const pid_t value = XResGetClientPid(&values[i]); value > 0)
            pid = value;
    }
    XResClientIdsDestroy(count, values);
    return pid;
}

// Whether the server's process ids are this process's own (it has XRes 1.2 and runs in the same
// process id namespace), so that what it knows of a window's client names a process here. A
// window of this connection's own is asked about.
bool serverKnowsOurProcesses(Display *display)
{
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XResQueryExtension(display, &event, &error) || !XResQueryVersion(display, &major, &minor)
        || major < 1 || (major == 1 && minor < 2))
        return false;
    const Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const bool same = serverPid(display, probe) == qint64(::getpid());
    XDestroyWindow(display, probe);
    return same;
}

bool hasProperty(Display *display, Window window, const char *name)
{
    const Atom property = XInternAtom(display, name, True);
    if (property == None)
        return false;
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &actualType,
                                          &actualFormat, &count, &remaining, &data)
                           == Success
                       && actualType != None;
    if (data)
        XFree(data);
    return found;
}

// An EWMH window manager runs: the root names its check window, and that window names itself.
bool ewmhManagerRuns(Display *display)
{
    const QList<unsigned long> check =
        longProperty(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    if (check.isEmpty() || check.first() == 0)
        return false;
    const QList<unsigned long> self = longProperty(display, Window(check.first()), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !self.isEmpty() && self.first() == check.first();
}

bool managerSupports(Display *display, const char *name)
{
    const Atom atom = XInternAtom(display, name, True);
    return atom != None
           && longProperty(display, DefaultRootWindow(display), "_NET_SUPPORTED", XA_ATOM).contains(atom);
}

bool isViewable(Display *display, Window window, bool *overrideRedirect = nullptr)
{
    XWindowAttributes attributes = {};
    if (!XGetWindowAttributes(display, window, &attributes))
        return false;
    if (overrideRedirect)
        *overrideRedirect = attributes.override_redirect;
    return attributes.map_state == IsViewable;
}

QList<Window> childrenOf(Display *display, Window window)
{
    QList<Window> children;
    Window root = 0, parent = 0;
    Window *list = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &list, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            children.append(list[i]);
    }
    if (list)
        XFree(list);
    return children;
}

// The clients the root holds without an EWMH manager: windows with WM_STATE (a manager's own
// clients, also inside its frames), else, with no manager at all, mapped windows of their own.
QList<Window> clientsOfRoot(Display *display)
{
    QList<Window> clients;
    for (Window child : childrenOf(display, DefaultRootWindow(display))) {
        if (hasProperty(display, child, "WM_STATE")) {
            clients.append(child);
            continue;
        }
        bool framed = false;
        for (Window inner : childrenOf(display, child)) {
            if (hasProperty(display, inner, "WM_STATE")) {
                clients.append(inner);
                framed = true;
            }
        }
        bool overrideRedirect = false;
        if (!framed && isViewable(display, child, &overrideRedirect) && !overrideRedirect)
            clients.append(child);
    }
    return clients;
}

bool takesDeleteWindow(Display *display, Window window, Atom deleteWindow)
{
    Atom *protocols = nullptr;
    int count = 0;
    bool takes = false;
    if (XGetWMProtocols(display, window, &protocols, &count)) {
        for (int i = 0; i < count; ++i)
            takes = takes || protocols[i] == deleteWindow;
    }
    if (protocols)
        XFree(protocols);
    return takes;
}

} // namespace

namespace X11Session {

void guardLostConnections()
{
    wrapLostConnectionHandler();
}

bool isLostServerNotice(QtMsgType type, const QString &message)
{
    // The toolkit's own words as it finds its connection broken, just before it calls exit(1).
    return type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke"));
}

void endAtOnce()
{
    // What the program keeps to write later is written first: the user's last edits outlive the
    // session that ends.
    PendingWrites::flushAll();
    std::fflush(stdout);
    std::fflush(stderr);
    ::_exit(1);
}

QString executableOfProcess(qint64 pid)
{
    if (pid <= 0)
        return QString();
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

QString activeWindowExecutable()
{
    Display_ display;
    if (!display.get())
        return QString();
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display.get());
    const QList<unsigned long> active =
        longProperty(display.get(), root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
    qint64 pid = 0;
    if (!active.isEmpty() && active.first() != 0)
        pid = windowPid(display.get(), Window(active.first()));
    XSetErrorHandler(previous);
    return executableOfProcess(pid);
}

QList<qint64> clientWindowPids()
{
    QList<qint64> pids;
    Display_ display;
    if (!display.get())
        return pids;
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display.get());
    for (unsigned long window : longProperty(display.get(), root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        const qint64 pid = windowPid(display.get(), Window(window));
        if (pid > 0 && !pids.contains(pid))
            pids.append(pid);
    }
    XSetErrorHandler(previous);
    return pids;
}

QList<QStringList> clientWindowClassesWithoutPid()
{
    QList<QStringList> classes;
    Display_ display;
    if (!display.get())
        return classes;
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display.get());
    for (unsigned long window : longProperty(display.get(), root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        if (windowPid(display.get(), Window(window)) > 0)
            continue;
        XClassHint hint = {};
        if (!XGetClassHint(display.get(), Window(window), &hint))
            continue;
        QStringList names;
        for (char *name : {hint.res_name, hint.res_class}) {
            if (name && *name)
                names << QString::fromLocal8Bit(name);
            if (name)
                XFree(name);
        }
        if (!names.isEmpty() && !classes.contains(names))
            classes.append(names);
    }
    XSetErrorHandler(previous);
    return classes;
}

bool inputSimulationAvailable()
{
    Display_ display;
    if (!display.get())
        return false;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    return XTestQueryExtension(display.get(), &eventBase, &errorBase, &major, &minor);
}

bool activateWindowOfProcesses(const QList<qint64> &pids)
{
    Display_ display;
    if (!display.get() || pids.isEmpty())
        return false;
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display.get());
    Window target = 0;
    const bool askServer = serverKnowsOurProcesses(display.get());
    for (unsigned long window : longProperty(display.get(), root, "_NET_CLIENT_LIST", XA_WINDOW)) {
        const qint64 pid = askServer ? serverPid(display.get(), Window(window)) : windowPid(display.get(), Window(window));
        if (pids.contains(pid)) {
            target = Window(window);
            break;
        }
    }
    const Atom activate = XInternAtom(display.get(), "_NET_ACTIVE_WINDOW", False);
    if (target) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = target;
        event.xclient.message_type = activate;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2; // source: a pager or other tool acting for the user
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display.get(), root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        XSync(display.get(), False);
    }
    XSetErrorHandler(previous);
    return target != 0;
}

QList<TopLevelWindow> topLevelWindows()
{
    QList<TopLevelWindow> windows;
    Display_ display;
    if (!display.get())
        return windows;
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    QList<Window> clients;
    if (ewmhManagerRuns(display.get())) {
        for (unsigned long window :
             longProperty(display.get(), DefaultRootWindow(display.get()), "_NET_CLIENT_LIST", XA_WINDOW))
            clients.append(Window(window));
    } else {
        clients = clientsOfRoot(display.get());
    }
    // A window's _NET_WM_PID is only what its client says; where the server can say which
    // process made the window, its word holds.
    const bool askServer = serverKnowsOurProcesses(display.get());
    for (Window window : std::as_const(clients)) {
        Window owner = 0;
        if (XGetTransientForHint(display.get(), window, &owner) && owner != 0)
            continue;
        windows.append({window, askServer ? serverPid(display.get(), window) : windowPid(display.get(), window)});
    }
    XSetErrorHandler(previous);
    return windows;
}

QList<unsigned long> askWindowsToClose(const QList<unsigned long> &windows)
{
    QList<unsigned long> asked;
    Display_ display;
    if (!display.get() || windows.isEmpty())
        return asked;
    XErrorHandler previous = XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(display.get());
    const bool throughManager = ewmhManagerRuns(display.get()) && managerSupports(display.get(), "_NET_CLOSE_WINDOW");
    const Atom closeWindow = XInternAtom(display.get(), "_NET_CLOSE_WINDOW", False);
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    for (unsigned long window : windows) {
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = Window(window);
        event.xclient.format = 32;
        if (throughManager) {
            event.xclient.message_type = closeWindow;
            event.xclient.data.l[0] = CurrentTime;
            event.xclient.data.l[1] = 2; // source: a pager or other tool acting for the user
            XSendEvent(display.get(), root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
        } else if (takesDeleteWindow(display.get(), Window(window), deleteWindow)) {
            event.xclient.message_type = protocols;
            event.xclient.data.l[0] = long(deleteWindow);
            event.xclient.data.l[1] = CurrentTime;
            XSendEvent(display.get(), Window(window), False, NoEventMask, &event);
        } else {
            continue;
        }
        asked.append(window);
    }
    XSync(display.get(), False);
    XSetErrorHandler(previous);
    return asked;
}

ActiveWindowWatch::ActiveWindowWatch() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        return;
    // A lost server must not end the program through this connection: the watch then only
    // reports closed.
    wrapLostConnectionHandler();
    {
        QMutexLocker lock(&watchedMutex);
        watchedDisplays.insert(m_display);
    }
    XSetIOErrorExitHandler(m_display, &ActiveWindowWatch::connectionLost, this);
    m_activeWindowAtom = XInternAtom(m_display, "_NET_ACTIVE_WINDOW", False);
    XSelectInput(m_display, DefaultRootWindow(m_display), PropertyChangeMask);
    XSync(m_display, False);
}

ActiveWindowWatch::~ActiveWindowWatch()
{
    if (!m_display)
        return;
    if (!m_broken)
        XCloseDisplay(m_display);
    QMutexLocker lock(&watchedMutex);
    watchedDisplays.remove(m_display);
}

int ActiveWindowWatch::fileDescriptor() const
{
    return isOpen() ? ConnectionNumber(m_display) : -1;
}

bool ActiveWindowWatch::takeChange()
{
    bool changed = false;
    while (isOpen() && XPending(m_display) > 0) {
        XEvent event;
        XNextEvent(m_display, &event);
        if (event.type == PropertyNotify && event.xproperty.atom == m_activeWindowAtom)
            changed = true;
    }
    return changed;
}

void ActiveWindowWatch::connectionLost(Display *, void *watch)
{
    static_cast<ActiveWindowWatch *>(watch)->m_broken = true;
}

} // namespace X11Session
