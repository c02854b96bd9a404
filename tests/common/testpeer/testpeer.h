#pragma once

// A test's peers (the stand-in services, nghttpd, the programs it runs beside itself) end with the
// test however it ends: a failed check, a crash, an abort, Qt Test's watchdog. A fixture's
// destructor does not run on a crash or an abort, and a peer left behind holds its port and keeps
// CTest's output pipe open, which holds the whole run. So the system ends each peer as the test
// process ends: the peer is asked for its parent's death signal before it runs, and a peer whose
// test ended before it got that far ends at once.
//
// The signal comes when the thread that started the peer ends: start peers from the test's own
// thread (or one that lives as long as the peer).

#include <QProcess>
#include <QtGlobal>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace testpeer {

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
// Makes the program that process starts next end with this test, by `signal` (SIGKILL unless a
// peer is to be let end as it ends on a stop, e.g. SIGTERM).
inline void endWithTest(QProcess& process, int signal = SIGKILL)
{
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test, signal] {
        ::prctl(PR_SET_PDEATHSIG, signal);
        if (::getppid() != test)
            ::_exit(127);
    });
}
#endif

// A peer process that ends with the test (see above); for the deck program's Qt 5 tests, whose
// QProcess has no child process modifier.
class Process : public QProcess
{
public:
    explicit Process(QObject* parent = nullptr) : QProcess(parent)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        endWithTest(*this);
#endif
    }

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
protected:
    void setupChildProcess() override
    {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != m_test)
            ::_exit(127);
    }

private:
    const pid_t m_test = ::getpid();
#endif
};

} // namespace testpeer
