#pragma once

// What the X11 session tells about its windows and input: the active window's process, the
// processes of the managed top-level windows and whether synthetic input is accepted. Every
// function opens its own display connection and answers empty/false without a display.

#include <QList>
#include <QString>

namespace X11Session {
// Executable of the process that owns the active window; empty when unknown.
QString activeWindowExecutable();
// Process ids of the managed top-level windows, in the window manager's order.
QList<qint64> clientWindowPids();
// True when the display offers the XTEST extension.
bool inputSimulationAvailable();
// Executable path of a process ("/proc/PID/exe"); empty when it cannot be read.
QString executableOfProcess(qint64 pid);
// Asks the window manager to activate the first managed top-level window of one of the
// processes; false when none of them has such a window or no display is open.
bool activateWindowOfProcesses(const QList<qint64> &pids);
} // namespace X11Session
