#pragma once

// The test side of the preloaded resolver (slowlookup.c): puts it into the test process, states
// its names, and tells what it has been asked.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>

#include <dlfcn.h>
#include <unistd.h>

namespace slowlookup {

inline bool isLoaded()
{
    return dlsym(RTLD_DEFAULT, "tavelo_slow_lookup_loaded") != nullptr;
}

// The file the resolver notes each slow lookup in, one per test process.
inline QString logFile()
{
    return QDir::temp().filePath(QStringLiteral("slowlookup-%1.log").arg(::getpid()));
}

// Called first in main, before any thread is made: starts the program again with the resolver
// preloaded when it is not, and gives it its names. Returns only when the resolver is in place.
inline void enter(char **argv, const char *library, const char *rules)
{
    if (!isLoaded()) {
        ::setenv("LD_PRELOAD", library, 1);
        ::execv("/proc/self/exe", argv);
        std::perror("cannot start the test again with the resolver preloaded");
        std::exit(1);
    }
    ::setenv("TAVELO_SLOW_LOOKUP", rules, 1);
    ::setenv("TAVELO_SLOW_LOOKUP_LOG", logFile().toLocal8Bit().constData(), 1);
    ::unsetenv("LD_PRELOAD");  // the programs a test starts resolve as the system does
}

// Whether a slow lookup of name has begun.
inline bool hasBegun(const QString &name, const QString &log = logFile())
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.readAll().split('\n').contains(name.toUtf8());
}

} // namespace slowlookup
