#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTest>

#include <cerrno>

#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>

// One thread of a child process held where a read of one file begins, as a stalled mount holds
// it: nothing the thread checks of its own can see it, and it holds no lock of its program's.
// The rest of the process runs on. The thread is held (traced by this thread, at the entry of
// the read) until its process ends; that end is taken in by reaped().
class HeldRead
{
public:
    HeldRead(qint64 pid, QString threadName, const QString &file)
        : m_pid(pid), m_threadName(std::move(threadName)), m_file(QFileInfo(file).canonicalFilePath())
    {
    }
    ~HeldRead()
    {
        if (m_tid > 0 && !m_reaped)
            ::ptrace(PTRACE_DETACH, m_tid, nullptr, nullptr);
    }

    // Waits for the thread to start, traces it and lets it run to a read of the file. False, with
    // the reason in errorString(), when it could not be held there.
    bool hold(int timeoutMs)
    {
        if (!QTest::qWaitFor([this] { return (m_tid = threadOf()) > 0; }, timeoutMs))
            return fail(QStringLiteral("no thread %1 started").arg(m_threadName));
        if (::ptrace(PTRACE_SEIZE, m_tid, nullptr, reinterpret_cast<void *>(PTRACE_O_TRACESYSGOOD)) != 0) {
            m_permitted = errno != EPERM;
            const QString reason = QString::fromLocal8Bit(strerror(errno));
            m_tid = -1;
            return fail(QStringLiteral("the thread cannot be traced: %1").arg(reason));
        }
        int status = 0;
        if (::ptrace(PTRACE_INTERRUPT, m_tid, nullptr, nullptr) != 0 || !waitForStop(&status))
            return fail(QStringLiteral("the thread did not stop"));
        // Syscall by syscall to the read.
        int deliver = 0;
        for (;;) {
            if (::ptrace(PTRACE_SYSCALL, m_tid, nullptr, reinterpret_cast<void *>(qintptr(deliver))) != 0
                || !waitForStop(&status))
                return fail(QStringLiteral("the thread ended before it read %1").arg(m_file));
            deliver = 0;
            const int signal = WSTOPSIG(status);
            if (signal == (SIGTRAP | 0x80)) {
                __ptrace_syscall_info info{};
                if (::ptrace(PTRACE_GET_SYSCALL_INFO, m_tid, reinterpret_cast<void *>(sizeof info), &info) > 0
                    && info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_read
                    && isFile(int(info.entry.args[0])))
                    return true;
            } else if (signal != SIGTRAP && (status >> 16) == 0) {
                deliver = signal;  // a signal the thread was sent: it gets it as it would untraced
            }
        }
    }
    // Takes in the held thread's end, once its process has ended.
    bool reaped()
    {
        if (m_tid <= 0 || m_reaped)
            return true;
        int status = 0;
        const pid_t got = ::waitpid(m_tid, &status, WNOHANG | __WALL);
        m_reaped = got == m_tid || (got < 0 && errno == ECHILD);
        return m_reaped;
    }
    // False when the system refuses tracing here at all.
    bool permitted() const { return m_permitted; }
    QString errorString() const { return m_error; }

private:
    qint64 threadOf() const
    {
        const QString tasks = QStringLiteral("/proc/%1/task").arg(m_pid);
        for (const QString &tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(tasks + QLatin1Char('/') + tid + QStringLiteral("/comm"));
            if (comm.open(QIODevice::ReadOnly) && QString::fromUtf8(comm.readAll()).trimmed() == m_threadName)
                return tid.toLongLong();
        }
        return -1;
    }
    bool isFile(int fd) const
    {
        return QFileInfo(QStringLiteral("/proc/%1/fd/%2").arg(m_pid).arg(fd)).canonicalFilePath() == m_file;
    }
    bool waitForStop(int *status)
    {
        pid_t got = -1;
        do {
            got = ::waitpid(m_tid, status, __WALL);
        } while (got < 0 && errno == EINTR);
        m_reaped = got != m_tid || !WIFSTOPPED(*status);
        return !m_reaped;
    }
    bool fail(const QString &reason)
    {
        m_error = reason;
        return false;
    }

    const qint64 m_pid;
    const QString m_threadName;
    const QString m_file;
    qint64 m_tid = -1;
    bool m_reaped = false;
    bool m_permitted = true;
    QString m_error;
};
