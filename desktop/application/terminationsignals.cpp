#include "terminationsignals.h"

#include "applicationlog.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Made once and kept open for the life of the process: a handler still running on another
// thread must never write into a descriptor that was closed and handed out again.
int g_readEnd = -1;
volatile sig_atomic_t g_writeEnd = -1;
std::atomic<bool> g_taken{false};

void onTerminationSignal(int number)
{
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    // Non-blocking: with the buffer full, a request is already waiting to be read.
    const ssize_t written = ::write(g_writeEnd, &byte, 1);
    (void)written;
    errno = savedErrno;
}

bool makeSocketPair()
{
    if (g_readEnd >= 0)
        return true;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return false;
    g_writeEnd = ends[0];
    g_readEnd = ends[1];
    return true;
}

} // namespace

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    std::memset(m_previous, 0, sizeof m_previous);
}

TerminationSignals::~TerminationSignals()
{
    restore();
}

bool TerminationSignals::install()
{
    if (m_installed)
        return true;
    bool expected = false;
    if (!g_taken.compare_exchange_strong(expected, true)) {
        qCWarning(lcApp) << "Termination signals are already watched by another object";
        return false;
    }
    if (!makeSocketPair()) {
        qCWarning(lcApp) << "Cannot watch termination signals:" << std::strerror(errno);
        g_taken = false;
        return false;
    }
    // Requests left over from an earlier watcher are not this one's.
    unsigned char stale[64];
    while (::read(g_readEnd, stale, sizeof stale) > 0) {
    }

    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int i = 0; i < 3; ++i) {
        if (::sigaction(kSignals[i], &action, &m_previous[i]) != 0) {
            qCWarning(lcApp) << "Cannot handle" << name(kSignals[i]) << std::strerror(errno);
            for (int j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &m_previous[j], nullptr);
            g_taken = false;
            return false;
        }
    }
    m_notifier = new QSocketNotifier(g_readEnd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPending);
    m_installed = true;
    qCDebug(lcApp) << "SIGTERM, SIGINT and SIGHUP end the event loop in order";
    return true;
}

void TerminationSignals::restore()
{
    if (!m_installed)
        return;
    for (int i = 0; i < 3; ++i)
        ::sigaction(kSignals[i], &m_previous[i], nullptr);
    delete m_notifier;
    m_notifier = nullptr;
    m_installed = false;
    g_taken = false;
}

void TerminationSignals::readPending()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(g_readEnd, numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            emit terminationRequested(numbers[i]);
    }
}

QString TerminationSignals::name(int signalNumber)
{
    switch (signalNumber) {
    case SIGTERM:
        return QStringLiteral("SIGTERM");
    case SIGINT:
        return QStringLiteral("SIGINT");
    case SIGHUP:
        return QStringLiteral("SIGHUP");
    default:
        return QString::number(signalNumber);
    }
}
