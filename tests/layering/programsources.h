#pragma once

#include "codereading.h"
#include "programreach.h"

#include <QStringList>

// The sources the wiring rule reads: those the build lists for its programs, and the tests'.
namespace programsources {

using codereading::Sources;

// The sources the build lists for its programs (programsources.txt: each program with its kind, the
// libraries it links, their sources), read from the source tree: the C++ sources and headers without comments,
// the forms and the QML files of their resource files as they are. A file of the build's own (a generated resource) is not read.
struct ProgramSources {
    Sources code;
    QStringList programs;
    QList<programreach::Program> built; // each program with the sources it lists
    QStringList folders; // the top folder of each program
    QStringList unreadable;
};

ProgramSources readProgramSources();

// Project headers that a listed source includes and no program lists: the build does not name
// them, so the scan would not read them. A name is the project's when a file of the program
// folders ends with it (every library folder is an include root), quoted or in <...>; it is
// listed when one of those files is.
QStringList unlistedIncludes(const Sources &program, const QStringList &folders);

// The tests' sources (tests/).
Sources readTests();

} // namespace programsources
