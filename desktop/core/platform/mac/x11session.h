#pragma once

// What the X11 session tells about its windows and input: the active window's process, the
// processes of the managed top-level windows and whether synthetic input is accepted. Every
// function opens its own display connection and answers empty/false without a display.

#include <QList>
#include <QtGlobal>
#include <QString>

struct _XDisplay;

namespace X11Session {
// Sets the process-wide handling of a lost X server connection: a watch's own connection
// (ActiveWindowWatch) only reports closed; a connection of the program's windows ends the
// program at once, with a log line, instead of running exit() inside the failed request.
void guardLostConnections();
// Whether a log message is the toolkit's notice that its X connection broke, after which it
// would call exit() from its event loop with the program's threads running; the log that sees it
// ends the program at once instead (endAtOnce()), the line written.
bool isLostServerNotice(QtMsgType type, const QString &message);
// Ends the process with status 1 without running exit handlers, what is registered with
// PendingWrites written and standard output flushed.
[[noreturn]] void endAtOnce();
// Executable of the process that owns the active window; empty when unknown.
QString activeWindowExecutable();
// Process ids of the managed top-level windows, in the window manager's order.
QList<qint64> clientWindowPids();
// The WM_CLASS names (instance, then class) of the managed top-level windows that do not say
// their process (_NET_WM_PID), in the window manager's order: their application is known by
// them alone.
QList<QStringList> clientWindowClassesWithoutPid();
// True when the display offers the XTEST extension.
bool inputSimulationAvailable();
// Executable path of a process ("/proc/PID/exe"); empty when it cannot be read.
QString executableOfProcess(qint64 pid);
// Asks the window manager to activate the first managed top-level window of one of the
// processes (known as topLevelWindows() knows them); false when none of them has such a window
// or no display is open.
bool activateWindowOfProcesses(const QList<qint64> &pids);

// A top-level window of a client and its process: the one the X server knows made it where the
// server runs among this program's process ids (XRes), else the one it names (_NET_WM_PID).
struct TopLevelWindow
{
    unsigned long window = 0;
    qint64 pid = 0;
};
// The top-level windows of the session's clients that stand on their own (dialogs, which are
// transient for another window, left out): the window manager's client list where an EWMH
// manager runs, else the clients the root window holds (framed or not). Empty without a display.
QList<TopLevelWindow> topLevelWindows();
// Asks each window to close as its close button does, so that its program may ask to save or
// refuse: through the window manager (_NET_CLOSE_WINDOW) where an EWMH manager offers it, else
// with the window's own WM_DELETE_WINDOW. Returns the windows asked; a window that takes neither
// is left out.
QList<unsigned long> askWindowsToClose(const QList<unsigned long> &windows);

// A display connection of its own that is told whenever the root window's active-window
// property changes, so that the front application is read only when it may have changed.
// Without a display it stays closed.
class ActiveWindowWatch
{
public:
    ActiveWindowWatch();
    ~ActiveWindowWatch();
    ActiveWindowWatch(const ActiveWindowWatch &) = delete;
    ActiveWindowWatch &operator=(const ActiveWindowWatch &) = delete;

    bool isOpen() const { return m_display != nullptr && !m_broken; }
    // The connection's socket, readable when events arrive; -1 when closed.
    int fileDescriptor() const;
    // Reads every queued event; true when one of them changed the active window. Once the
    // connection is lost the watch reports closed.
    bool takeChange();

private:
    static void connectionLost(_XDisplay *, void *watch);

    _XDisplay *m_display = nullptr;
    unsigned long m_activeWindowAtom = 0;
    bool m_broken = false;
};
} // namespace X11Session
