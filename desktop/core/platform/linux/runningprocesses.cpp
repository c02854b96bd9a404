#include "runningprocesses.h"

#include "platformlog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A command line longer than this is nobody's entry's.
constexpr qint64 kMaxCommandLine = 256 * 1024;

struct ProcessView
{
    QStringList argv;
    QString exe;
    QString cwd;
};

QString canonicalPath(const QString &path)
{
    return path.isEmpty() ? QString() : QFileInfo(path).canonicalFilePath();
}

// A path as a process gave it to the system: relative ones start in its working folder.
QString resolvedPath(const QString &word, const QString &cwd)
{
    if (word.isEmpty())
        return QString();
    return canonicalPath(QDir::isAbsolutePath(word) || cwd.isEmpty() ? word : cwd + QLatin1Char('/') + word);
}

// The program a command's first word names: a path, or a name on the search path.
QString resolvedProgram(const QString &word, const QString &cwd)
{
    if (word.contains(QLatin1Char('/')))
        return resolvedPath(word, cwd);
    return canonicalPath(QStandardPaths::findExecutable(word));
}

bool isScript(const QString &program)
{
    if (!QFileInfo(program).isFile())
        return false;
    QFile file(program);
    return file.open(QIODevice::ReadOnly) && file.read(2) == "#!";
}

bool argumentsMatch(const DesktopEntry &entry, const QStringList &given)
{
    const QStringList &fixed = entry.arguments;
    if (entry.filesAt < 0)
        return given == fixed;
    const qsizetype before = std::min<qsizetype>(entry.filesAt, fixed.size());
    const qsizetype after = fixed.size() - before;
    const qsizetype files = given.size() - fixed.size();
    if (files < 0 || (!entry.manyFiles && files > 1))
        return false;
    return std::equal(fixed.cbegin(), fixed.cbegin() + before, given.cbegin())
           && std::equal(fixed.cbegin() + before, fixed.cend(), given.cend() - after);
}

bool runs(const DesktopEntry &entry, const QString &program, bool script, const ProcessView &process)
{
    const QStringList &argv = process.argv;
    if (argv.isEmpty() || program.isEmpty())
        return false;
    // The program itself, named by its first word or, when that was changed, by its executable.
    const bool sameProgram = resolvedProgram(argv.first(), process.cwd) == program
                             || (!script && canonicalPath(process.exe) == program);
    if (sameProgram && argumentsMatch(entry, argv.mid(1)))
        return true;
    // A script as the system starts it: "#!interpreter [argument]" before the script's path.
    if (script) {
        for (int at = 1; at <= 2 && at < argv.size(); ++at) {
            if (resolvedPath(argv.at(at), process.cwd) == program && argumentsMatch(entry, argv.mid(at + 1)))
                return true;
        }
    }
    return false;
}

QByteArray readProcFile(qint64 pid, const char *name, qint64 limit)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.read(limit);
}

bool ownedByThisUser(qint64 pid)
{
    // "Uid:" gives the real, effective, saved and file-system ids; the real one is whose it is.
    for (const QByteArray &line : readProcFile(pid, "status", 64 * 1024).split('\n')) {
        if (line.startsWith("Uid:")) {
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const uint uid = ids.value(0).toUInt(&ok);
            return ok && uid == ::getuid();
        }
    }
    return false;
}

std::optional<ProcessView> lookAt(qint64 pid)
{
    if (!ownedByThisUser(pid))
        return std::nullopt;
    QByteArray line = readProcFile(pid, "cmdline", kMaxCommandLine + 1);
    if (line.isEmpty() || line.size() > kMaxCommandLine)
        return std::nullopt;
    if (line.endsWith('\0'))
        line.chop(1);
    ProcessView view;
    for (const QByteArray &word : line.split('\0'))
        view.argv << QString::fromLocal8Bit(word);
    view.exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    view.cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid));
    return view;
}

int openProcess(qint64 pid)
{
#ifdef SYS_pidfd_open
    return int(::syscall(SYS_pidfd_open, pid_t(pid), 0));
#else
    Q_UNUSED(pid)
    errno = ENOSYS;
    return -1;
#endif
}

bool signalProcess(int handle, qint64 pid, int signal)
{
#ifdef SYS_pidfd_send_signal
    if (handle >= 0)
        return ::syscall(SYS_pidfd_send_signal, handle, signal, nullptr, 0) == 0;
#endif
    Q_UNUSED(handle)
    return ::kill(pid_t(pid), signal) == 0;
}

QList<qint64> scan(const DesktopEntry &entry, bool terminate)
{
    QList<qint64> pids;
    const QString program = canonicalPath(entry.program);
    if (program.isEmpty())
        return pids;
    const bool script = isScript(program);
    const qint64 self = ::getpid();
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (!ok || pid == self)
            continue;
        // Held before it is looked at: the id cannot go to another process while the handle is open.
        const int handle = terminate ? openProcess(pid) : -1;
        if (terminate && handle < 0 && errno != ENOSYS)
            continue;
        const std::optional<ProcessView> view = lookAt(pid);
        if (view && runs(entry, program, script, *view)) {
            if (!terminate || signalProcess(handle, pid, SIGTERM))
                pids.append(pid);
            else
                qCWarning(lcPlatform) << "Could not ask process" << pid << "to end:" << qt_error_string(errno);
        }
        if (handle >= 0)
            ::close(handle);
    }
    return pids;
}

} // namespace

namespace RunningProcesses {

DesktopEntry ofProgram(const QString &program)
{
    DesktopEntry entry;
    entry.file = program;
    entry.program = program;
    entry.filesAt = 0;
    entry.manyFiles = true;
    return entry;
}

QList<qint64> running(const DesktopEntry &entry)
{
    return scan(entry, false);
}

QList<qint64> terminate(const DesktopEntry &entry)
{
    return scan(entry, true);
}

} // namespace RunningProcesses
