// Asking an application to quit signals the processes it found, and only those: a process that
// ends after it was found, and whose id another process takes before the signal goes, is the one
// process that must not be hit. The moment between the check and the signal is made exact by
// tracing the process that asks: it is held at the system call that sends SIGTERM while the found
// process ends and a new one is given its id (the namespace's last id is set for that).
#include "runningprocesses.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <utility>
#include <csignal>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

pid_t startProgram(const QByteArray &program, const QByteArray &argument)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(program.constData(), program.constData(), argument.constData(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// A process that only waits to be ended; what ends it is read from its exit status. It is
// returned once it takes signals as a program started afresh would (the test's own handler of
// SIGTERM is not its own).
pid_t startWaiter()
{
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGTERM, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        ::close(ready[0]);
        ::close(ready[1]);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char end;
    while (pid > 0 && ::read(ready[0], &end, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    return pid;
}

bool setLastPid(pid_t pid)
{
    QFile file(QStringLiteral("/proc/sys/kernel/ns_last_pid"));
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray::number(pid)) > 0 && file.flush();
}

// The signal a system call entry sends, or 0 when it sends none (kill and pidfd_send_signal both
// take the signal as their second argument).
int signalSent(const __ptrace_syscall_info &info)
{
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY)
        return 0;
#ifdef SYS_pidfd_send_signal
    if (info.entry.nr == SYS_pidfd_send_signal)
        return int(info.entry.args[1]);
#endif
    if (info.entry.nr == SYS_kill || info.entry.nr == SYS_tgkill)
        return int(info.entry.nr == SYS_tgkill ? info.entry.args[2] : info.entry.args[1]);
    return 0;
}

} // namespace

class tst_RunningProcesses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void aProcessGivenAnEndedOnesIdIsNotSignalled();
};

void tst_RunningProcesses::initTestCase()
{
    // The test ends processes and sets which id comes next: only in a namespace of its own.
    char ns[128] = {};
    const ssize_t length = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
    QVERIFY2(length > 0 && qEnvironmentVariable("TAVELO_OWN_PID_NAMESPACE") == QString::fromLatin1(ns, length),
             "run it in a process id namespace of its own (tests/run-own-pids): it ends processes");
}

void tst_RunningProcesses::aProcessGivenAnEndedOnesIdIsNotSignalled()
{
    if (!QFile(QStringLiteral("/proc/sys/kernel/ns_last_pid")).open(QIODevice::WriteOnly))
        QSKIP("the namespace's next process id cannot be set here (it takes root in the namespace)");
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QVERIFY(!sleep.isEmpty());

    pid_t found = startProgram(QFile::encodeName(sleep), "1000");
    QVERIFY(found > 0);
    auto endFound = qScopeGuard([&found] {
        if (found > 0) {
            ::kill(found, SIGKILL);
            ::waitpid(found, nullptr, 0);
        }
    });
    QTRY_COMPARE(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(found)),
                 QFileInfo(sleep).canonicalFilePath());

    const pid_t asker = ::fork();
    if (asker == 0) {
        ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        ::raise(SIGSTOP);
        ::unsetenv("DISPLAY"); // only processes: no window of the session's is asked
        const RunningProcesses::QuitResult result = RunningProcesses::quit(RunningProcesses::ofProgram(sleep), 2000);
        ::_exit(result.found.size() == 1 ? 0 : 3);
    }
    QVERIFY(asker > 0);
    auto endAsker = qScopeGuard([asker] {
        ::kill(asker, SIGKILL);
        ::waitpid(asker, nullptr, 0);
    });
    int status = 0;
    QCOMPARE(::waitpid(asker, &status, 0), asker);
    QVERIFY(WIFSTOPPED(status));
    QCOMPARE(::ptrace(PTRACE_SETOPTIONS, asker, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL), 0L);

    // Up to the SIGTERM: what the asker does first (SIGSTOP to a shell, none here) goes on.
    pid_t successor = 0;
    for (;;) {
        QCOMPARE(::ptrace(PTRACE_SYSCALL, asker, nullptr, nullptr), 0L);
        QCOMPARE(::waitpid(asker, &status, 0), asker);
        QVERIFY2(!WIFEXITED(status) && !WIFSIGNALED(status), "the asker ended without sending SIGTERM");
        if (!WIFSTOPPED(status) || WSTOPSIG(status) != (SIGTRAP | 0x80))
            continue;
        __ptrace_syscall_info info{};
        QVERIFY(::ptrace(PTRACE_GET_SYSCALL_INFO, asker, reinterpret_cast<void *>(sizeof info), &info) > 0);
        if (signalSent(info) != SIGTERM)
            continue;
        // The found process is gone and another one has its id before the signal leaves.
        QCOMPARE(::kill(found, SIGKILL), 0);
        QCOMPARE(::waitpid(found, nullptr, 0), found);
        QVERIFY(setLastPid(found - 1));
        successor = startWaiter();
        break;
    }
    auto endSuccessor = qScopeGuard([successor] {
        ::kill(successor, SIGKILL);
        ::waitpid(successor, nullptr, 0);
    });
    QCOMPARE(successor, std::exchange(found, 0));
    QCOMPARE(::ptrace(PTRACE_DETACH, asker, nullptr, nullptr), 0L);
    QCOMPARE(::waitpid(asker, &status, 0), asker);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    endAsker.dismiss();

    // The asker has ended, so whatever it sent has arrived: SIGTERM only if it hit the successor.
    QCOMPARE(::kill(successor, SIGKILL), 0);
    QCOMPARE(::waitpid(successor, &status, 0), successor);
    endSuccessor.dismiss();
    QVERIFY(WIFSIGNALED(status));
    QVERIFY2(WTERMSIG(status) == SIGKILL,
             qPrintable(QStringLiteral("the process given the ended one's id was sent signal %1").arg(WTERMSIG(status))));
}

QTEST_GUILESS_MAIN(tst_RunningProcesses)
#include "tst_runningprocesses.moc"
