#pragma once

#include "desktopentries.h"

#include <QList>
#include <QString>
#include <QStringList>

// The processes that run an application: those of this user (by real user id), other than this
// process, whose command line is the one the application's entry starts: its program, found
// through links, then its arguments, with the files or addresses it was opened with where the
// entry's field code stands. A script is known by the command line the system gives it (its
// interpreter, the script, then the arguments). A bare program (filesAt 0, manyFiles) is run by
// every process of the user that runs it, whatever its arguments.
namespace RunningProcesses {

// The command line of a bare program, as an entry that takes any arguments.
DesktopEntry ofProgram(const QString &program);

// The processes that run the entry's command now.
QList<qint64> running(const DesktopEntry &entry);

// Asks them to end with SIGTERM, as the session asks at its end, so that they can save and clean
// up. Each is held by a descriptor of its own while it is checked again and signalled, so that a
// process that ended meanwhile and whose id went to another is never signalled. Returns the
// processes asked.
QList<qint64> terminate(const DesktopEntry &entry);

} // namespace RunningProcesses
