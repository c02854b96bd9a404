// Runs one real city data operation on a folder and dies with _exit(86) at a chosen step, as a
// crash or a forced quit would: the test then lets a fresh manager find what was left.
//
//   citydatainterrupt install  <data root> <bundle folder>
//   citydatainterrupt update   <data root> <bundle folder> <archive> <version>
//   citydatainterrupt rollback <data root> <bundle folder> <archive> <version>
//
// CITYDATA_INTERRUPT="before:N" or "after:N" picks the Nth call of the run (1-based) that puts a
// folder or file in place; without it the operation runs to its end. CITYDATA_INTERRUPT_TRACE=1
// prints every such call.
//
// Every step of the manager ends in one of those calls: folders are swapped with renameat2 (Qt's
// file engine, the archive extractor), and QSaveFile puts a written file in place with linkat, or
// with linkat and rename when it replaces one. This program defines rename, renameat, renameat2
// and linkat itself: an executable's definitions come before the C library's for every caller,
// so the calls are counted here and passed on to the real ones. The product carries no switch.

#include "citydatamanager.h"
#include "citydatapackage.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace {

constexpr int kInterruptedExit = 86;

struct Point
{
    bool set = false;
    bool before = false;
    long call = 0;
};

Point interruptPoint()
{
    Point point;
    const char* text = std::getenv("CITYDATA_INTERRUPT");
    if (!text)
        return point;
    const char* number = nullptr;
    if (std::strncmp(text, "before:", 7) == 0) {
        point.before = true;
        number = text + 7;
    } else if (std::strncmp(text, "after:", 6) == 0) {
        number = text + 6;
    }
    if (number) {
        point.call = std::strtol(number, nullptr, 10);
        point.set = point.call > 0;
    }
    return point;
}

long g_calls = 0;

void report(const char* what, long call, const char* function, const char* from, const char* to)
{
    dprintf(STDERR_FILENO, "%s call %ld: %s %s -> %s\n", what, call, function, from ? from : "(null)",
            to ? to : "(null)");
}

// Counts one call; dies before it when asked. Returns its number.
long enter(const char* function, const char* from, const char* to)
{
    static const Point point = interruptPoint();
    static const bool trace = std::getenv("CITYDATA_INTERRUPT_TRACE") != nullptr;
    const long call = ++g_calls;
    if (trace)
        report("step", call, function, from, to);
    if (point.set && point.before && point.call == call) {
        report("interrupted before", call, function, from, to);
        _exit(kInterruptedExit);
    }
    return call;
}

// Dies after the call when asked, whatever its result.
void leave(long call, const char* function, const char* from, const char* to)
{
    static const Point point = interruptPoint();
    if (point.set && !point.before && point.call == call) {
        report("interrupted after", call, function, from, to);
        _exit(kInterruptedExit);
    }
}

template<typename Function>
Function real(const char* name)
{
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) {
        dprintf(STDERR_FILENO, "no %s in the C library\n", name);
        _exit(3);
    }
    return reinterpret_cast<Function>(symbol);
}

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    const long call = enter("rename", from, to);
    const int result = next(from, to);
    leave(call, "rename", from, to);
    return result;
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept
{
    static const auto next = real<int (*)(int, const char*, int, const char*)>("renameat");
    const long call = enter("renameat", from, to);
    const int result = next(fromDir, from, toDir, to);
    leave(call, "renameat", from, to);
    return result;
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags) noexcept
{
    static const auto next = real<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    const long call = enter("renameat2", from, to);
    const int result = next(fromDir, from, toDir, to, flags);
    leave(call, "renameat2", from, to);
    return result;
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept
{
    static const auto next = real<int (*)(int, const char*, int, const char*, int)>("linkat");
    const long call = enter("linkat", from, to);
    const int result = next(fromDir, from, toDir, to, flags);
    leave(call, "linkat", from, to);
    return result;
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString operation = args.value(1);
    const bool remote = operation == QLatin1String("update") || operation == QLatin1String("rollback");
    if ((operation != QLatin1String("install") && !remote) || args.size() != (remote ? 6 : 4)) {
        dprintf(STDERR_FILENO, "usage: %s install|update|rollback <data root> <bundle> [<archive> <version>]\n", argv[0]);
        return 2;
    }
    CityDataManager manager(args.at(2), args.at(3));
    QString error;
    bool ok = false;
    if (remote) {
        const QString archive = args.at(4);
        const QByteArray digest = sha256ForFile(archive, &error);
        CityDataManager::PreparedInstall prepared;
        ok = !digest.isEmpty() && manager.prepareRemotePackage(archive, args.at(5), digest, &prepared, &error)
            && manager.activatePrepared(prepared, &error)
            && (operation == QLatin1String("update") ? manager.commitActivated(prepared, &error)
                                                     : manager.rollbackActivated(prepared, &error));
    } else {
        ok = manager.ensureReady(&error);
    }
    if (!ok) {
        dprintf(STDERR_FILENO, "%s failed: %s\n", argv[1], error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
