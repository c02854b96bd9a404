#pragma once

#include "desktopentries.h"

#include <QList>
#include <QString>
#include <QStringList>

// The processes that run an application, known by what they run rather than by what their
// command lines say (any process may write its own): this user's processes (by real user id),
// other than this one, whose executable (/proc/PID/exe) is the entry's program and whose
// arguments are the entry's, with the files or addresses it was opened with where its field code
// stands. A script runs as the interpreter its "#!" line names, with the script as that
// interpreter's program. A shell command the shell starts as one simple command ("sh -c 'prog
// arg'") is also known as that command. What a shell runs (a shell script, "sh -c") belongs to
// it: the processes it started are the application's too. A bare program (filesAt 0, manyFiles)
// is run by every process of the user that runs it, whatever its arguments.
namespace RunningProcesses {

// The command line of a bare program, as an entry that takes any arguments.
DesktopEntry ofProgram(const QString &program);

// The processes that run the entry's command now, and those its shells started.
QList<qint64> running(const DesktopEntry &entry);

struct QuitResult
{
    QList<qint64> found;        // every process of the application
    QList<qint64> windowsAsked; // the processes whose top-level windows were asked to close
    QList<qint64> signalled;    // the processes without a window of their own, sent SIGTERM
    QList<qint64> ended;        // the processes found that ended within the wait
};

// Asks the application to quit as the desktop asks it: each top-level window of its processes is
// asked to close through the window manager (so that the program may ask to save, or refuse);
// a process without a window of its own gets SIGTERM. A shell's tree is held still (SIGSTOP)
// while it is gathered and signalled, so that no command it starts meanwhile is left behind.
// Each process is held by a descriptor of its own while it is checked again and signalled, so
// that one whose id went to another process meanwhile is never signalled. Then waits up to
// waitMs for the processes found to end.
QuitResult quit(const DesktopEntry &entry, int waitMs);

} // namespace RunningProcesses
