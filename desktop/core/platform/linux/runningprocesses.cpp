#include "runningprocesses.h"

#include "platformlog.h"
#include "x11session.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <optional>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A command line longer than this is nobody's entry's.
constexpr qint64 kMaxCommandLine = 256 * 1024;
// How long a shell's process may take to stop before its tree is read anyway.
constexpr int kStopWaitMs = 500;

struct ProcessView
{
    qint64 pid = 0;
    qint64 parent = 0;
    QStringList argv;
    QString exe; // canonical; empty when it cannot be read or the file is gone
    QString cwd;
};

// One way the entry's command runs: this executable, these words of its own before the script
// (an interpreter's), the script as its program (a binary has none), then the entry's arguments.
struct RunForm
{
    QString exe;
    QStringList lead;
    QString script;
    QStringList arguments;
    int filesAt = -1;
    bool manyFiles = false;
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

QString programOnPath(const QString &word)
{
    if (word.contains(QLatin1Char('/')))
        return QDir::isAbsolutePath(word) ? canonicalPath(word) : QString();
    return canonicalPath(QStandardPaths::findExecutable(word));
}

bool isShell(const QString &exe)
{
    static const QSet<QString> shells{QStringLiteral("sh"),  QStringLiteral("dash"), QStringLiteral("bash"),
                                      QStringLiteral("zsh"), QStringLiteral("ksh"),  QStringLiteral("ksh93"),
                                      QStringLiteral("mksh"), QStringLiteral("ash"), QStringLiteral("posh"),
                                      QStringLiteral("yash")};
    return shells.contains(QFileInfo(exe).fileName());
}

// The "#!" line of a script: the interpreter and the one argument the system passes with it; as
// the system does, "#!/usr/bin/env NAME" runs NAME found on the search path.
std::optional<RunForm> scriptForm(const QString &program)
{
    if (!QFileInfo(program).isFile())
        return std::nullopt;
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(256);
    if (!head.startsWith("#!"))
        return std::nullopt;
    const QString line = QString::fromLocal8Bit(head.mid(2, head.indexOf('\n') < 0 ? -1 : head.indexOf('\n') - 2)).trimmed();
    const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("[ \\t]")));
    const QString interpreter = blank < 0 ? line : line.left(blank);
    const QString argument = blank < 0 ? QString() : line.mid(blank).trimmed();
    RunForm form;
    form.script = program;
    if (QFileInfo(interpreter).fileName() == QLatin1String("env") && !argument.isEmpty()) {
        QStringList words = argument.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
        if (words.value(0) == QLatin1String("-S"))
            words.removeFirst();
        else if (words.size() > 1)
            return std::nullopt; // env takes the whole rest as one program name
        while (!words.isEmpty() && words.first().contains(QLatin1Char('=')))
            words.removeFirst();
        if (words.isEmpty())
            return std::nullopt;
        form.exe = programOnPath(words.first());
        form.lead = words.mid(1);
    } else {
        form.exe = canonicalPath(interpreter);
        if (!argument.isEmpty())
            form.lead << argument;
    }
    if (form.exe.isEmpty())
        return std::nullopt;
    return form;
}

// A program with these arguments, as it runs: a binary itself, a script as its interpreter.
std::optional<RunForm> programForm(const QString &program, const QStringList &arguments, int filesAt, bool manyFiles)
{
    std::optional<RunForm> form = scriptForm(program);
    if (!form) {
        form.emplace();
        form->exe = program;
    }
    form->arguments = arguments;
    form->filesAt = filesAt;
    form->manyFiles = manyFiles;
    return form;
}

// "-c COMMAND" where COMMAND is one simple command (words without quoting, expansion or
// operators): a shell may run it in its own process (bash does), as that command's program.
std::optional<RunForm> shellCommandForm(const QString &shell, const QStringList &arguments)
{
    if (!isShell(shell) || arguments.size() != 2 || arguments.first() != QLatin1String("-c"))
        return std::nullopt;
    static const QRegularExpression special(QStringLiteral("[^A-Za-z0-9_./,:@+-]"));
    QStringList words = arguments.at(1).split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
    if (!words.isEmpty() && words.first() == QLatin1String("exec"))
        words.removeFirst();
    if (words.isEmpty())
        return std::nullopt;
    for (const QString &word : std::as_const(words)) {
        if (word.contains(special))
            return std::nullopt;
    }
    const QString program = programOnPath(words.first());
    if (program.isEmpty())
        return std::nullopt;
    return programForm(program, words.mid(1), -1, false);
}

QList<RunForm> formsOf(const DesktopEntry &entry)
{
    QList<RunForm> forms;
    const QString program = canonicalPath(entry.program);
    if (program.isEmpty())
        return forms;
    if (std::optional<RunForm> form = programForm(program, entry.arguments, entry.filesAt, entry.manyFiles))
        forms << *form;
    if (entry.filesAt < 0) {
        if (std::optional<RunForm> form = shellCommandForm(program, entry.arguments))
            forms << *form;
    }
    return forms;
}

bool argumentsMatch(const RunForm &form, const QStringList &given)
{
    const QStringList &fixed = form.arguments;
    if (form.filesAt < 0)
        return given == fixed;
    const qsizetype before = std::min<qsizetype>(form.filesAt, fixed.size());
    const qsizetype after = fixed.size() - before;
    const qsizetype files = given.size() - fixed.size();
    if (files < 0 || (!form.manyFiles && files > 1))
        return false;
    return std::equal(fixed.cbegin(), fixed.cbegin() + before, given.cbegin())
           && std::equal(fixed.cbegin() + before, fixed.cend(), given.cend() - after);
}

bool runs(const RunForm &form, const ProcessView &process)
{
    const QStringList &argv = process.argv;
    if (process.exe.isEmpty() || process.exe != form.exe || argv.isEmpty())
        return false;
    if (form.script.isEmpty())
        return argumentsMatch(form, argv.mid(1));
    const qsizetype at = 1 + form.lead.size();
    if (argv.size() <= at || argv.mid(1, form.lead.size()) != form.lead)
        return false;
    return resolvedPath(argv.at(at), process.cwd) == form.script && argumentsMatch(form, argv.mid(at + 1));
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

// The state letter and the parent of a process ("PID (NAME) STATE PPID ..."); the name may hold
// anything, so the fields are read after its last parenthesis.
std::optional<std::pair<char, qint64>> stateAndParent(qint64 pid)
{
    const QByteArray stat = readProcFile(pid, "stat", 4096);
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields.at(0).isEmpty())
        return std::nullopt;
    return std::make_pair(fields.at(0).at(0), fields.at(1).toLongLong());
}

std::optional<ProcessView> lookAt(qint64 pid)
{
    if (!ownedByThisUser(pid))
        return std::nullopt;
    const auto stat = stateAndParent(pid);
    if (!stat || stat->first == 'Z')
        return std::nullopt;
    QByteArray line = readProcFile(pid, "cmdline", kMaxCommandLine + 1);
    if (line.size() > kMaxCommandLine)
        return std::nullopt;
    if (line.endsWith('\0'))
        line.chop(1);
    ProcessView view;
    view.pid = pid;
    view.parent = stat->second;
    if (!line.isEmpty()) {
        for (const QByteArray &word : line.split('\0'))
            view.argv << QString::fromLocal8Bit(word);
    }
    // The link names what the process runs; a file replaced or removed since reads "(deleted)".
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    if (!exe.isEmpty() && !exe.endsWith(QLatin1String(" (deleted)")))
        view.exe = canonicalPath(exe);
    view.cwd = QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid));
    return view;
}

QList<qint64> processIds()
{
    QList<qint64> pids;
    const qint64 self = ::getpid();
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        if (ok && pid != self)
            pids << pid;
    }
    return pids;
}

bool runsAny(const QList<RunForm> &forms, const ProcessView &view)
{
    return std::any_of(forms.cbegin(), forms.cend(), [&view](const RunForm &form) { return runs(form, view); });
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

bool hasEnded(int handle, qint64 pid)
{
    if (handle >= 0) {
        pollfd event{handle, POLLIN, 0};
        return ::poll(&event, 1, 0) > 0;
    }
    const auto stat = stateAndParent(pid);
    return !stat || stat->first == 'Z';
}

// A process of the application, held while it is signalled.
struct Held
{
    qint64 pid = 0;
    int handle = -1;
    bool walk = false; // a shell: what it started is walked
    bool stopped = false;
};

// Holds a process and looks at it after: the id cannot go to another process while it is held.
std::optional<std::pair<Held, ProcessView>> hold(qint64 pid)
{
    Held held;
    held.pid = pid;
    held.handle = openProcess(pid);
    if (held.handle < 0 && errno != ENOSYS)
        return std::nullopt;
    std::optional<ProcessView> view = lookAt(pid);
    if (!view) {
        if (held.handle >= 0)
            ::close(held.handle);
        return std::nullopt;
    }
    held.walk = isShell(view->exe);
    return std::make_pair(held, *view);
}

void waitUntilStopped(qint64 pid)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < kStopWaitMs) {
        const auto stat = stateAndParent(pid);
        if (!stat || stat->first == 'T' || stat->first == 't' || stat->first == 'Z')
            return;
        QThread::msleep(2);
    }
}

QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    for (qint64 pid : processIds()) {
        const auto stat = stateAndParent(pid);
        if (stat && stat->second == parent)
            children << pid;
    }
    return children;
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
    const QList<RunForm> forms = formsOf(entry);
    if (forms.isEmpty())
        return {};
    QHash<qint64, ProcessView> views;
    for (qint64 pid : processIds()) {
        if (std::optional<ProcessView> view = lookAt(pid))
            views.insert(pid, *view);
    }
    QList<qint64> found;
    QList<qint64> shells;
    for (const ProcessView &view : std::as_const(views)) {
        if (runsAny(forms, view)) {
            found << view.pid;
            if (isShell(view.exe))
                shells << view.pid;
        }
    }
    std::sort(found.begin(), found.end());
    // What the shells started, and what that started in turn.
    while (!shells.isEmpty()) {
        const qint64 parent = shells.takeFirst();
        for (const ProcessView &view : std::as_const(views)) {
            if (view.parent == parent && !found.contains(view.pid)) {
                found << view.pid;
                shells << view.pid;
            }
        }
    }
    return found;
}

QuitResult quit(const DesktopEntry &entry, int waitMs)
{
    QuitResult result;
    const QList<RunForm> forms = formsOf(entry);
    if (forms.isEmpty())
        return result;
    QHash<qint64, QList<unsigned long>> windowsOf;
    for (const X11Session::TopLevelWindow &window : X11Session::topLevelWindows()) {
        if (window.pid > 0)
            windowsOf[window.pid] << window.window;
    }

    QList<Held> held;
    const auto take = [&](const Held &process) {
        held << process;
        result.found << process.pid;
    };
    for (qint64 pid : processIds()) {
        std::optional<std::pair<Held, ProcessView>> process = hold(pid);
        if (!process)
            continue;
        if (runsAny(forms, process->second))
            take(process->first);
        else if (process->first.handle >= 0)
            ::close(process->first.handle);
    }
    // A shell's tree, held still from its top down: a stopped process starts nothing, so the
    // children read after it stopped are all it has. A process with windows is left running to
    // answer their close.
    for (qsizetype i = 0; i < held.size(); ++i) {
        if (!held.at(i).walk)
            continue;
        const qint64 pid = held.at(i).pid;
        if (windowsOf.contains(pid))
            continue;
        if (signalProcess(held.at(i).handle, pid, SIGSTOP)) {
            held[i].stopped = true;
            waitUntilStopped(pid);
        }
        for (qint64 child : childrenOf(pid)) {
            if (result.found.contains(child))
                continue;
            std::optional<std::pair<Held, ProcessView>> taken = hold(child);
            if (!taken)
                continue;
            if (taken->second.parent != pid) {
                if (taken->first.handle >= 0)
                    ::close(taken->first.handle);
                continue;
            }
            taken->first.walk = true; // what a shell started belongs to it, down its tree
            take(taken->first);
        }
    }

    QList<unsigned long> windows;
    for (const Held &process : std::as_const(held))
        windows += windowsOf.value(process.pid);
    const QList<unsigned long> asked = X11Session::askWindowsToClose(windows);
    for (const Held &process : std::as_const(held)) {
        const QList<unsigned long> own = windowsOf.value(process.pid);
        if (std::any_of(own.cbegin(), own.cend(), [&asked](unsigned long window) { return asked.contains(window); })) {
            result.windowsAsked << process.pid;
        } else if (signalProcess(process.handle, process.pid, SIGTERM)) {
            result.signalled << process.pid;
        } else {
            qCWarning(lcPlatform) << "Could not ask process" << process.pid << "to end:" << qt_error_string(errno);
        }
    }
    for (const Held &process : std::as_const(held)) {
        if (process.stopped)
            signalProcess(process.handle, process.pid, SIGCONT);
    }

    QElapsedTimer timer;
    timer.start();
    QList<Held> waiting = held;
    while (!waiting.isEmpty()) {
        for (qsizetype i = waiting.size() - 1; i >= 0; --i) {
            if (hasEnded(waiting.at(i).handle, waiting.at(i).pid))
                result.ended << waiting.takeAt(i).pid;
        }
        if (waiting.isEmpty() || timer.elapsed() >= waitMs)
            break;
        QThread::msleep(10);
    }
    for (const Held &process : std::as_const(held)) {
        if (process.handle >= 0)
            ::close(process.handle);
    }
    std::sort(result.found.begin(), result.found.end());
    std::sort(result.ended.begin(), result.ended.end());
    return result;
}

} // namespace RunningProcesses
