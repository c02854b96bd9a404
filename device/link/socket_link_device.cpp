#include "socket_link_device.h"

#include "link_log.h"

#include <QDeadlineTimer>
#include <QDebug>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// A read of 0 bytes is an empty datagram or the host's close: a sequenced-packet socket reports
// both alike. Only a hang-up seen by the poll before the read means the host went away, and then
// only when no report of it is still waiting to be read.
bool hostClosed(int fd, short pollEvents)
{
    if (!(pollEvents & (POLLHUP | POLLRDHUP)))
        return false;
    char next = 0;
    return ::recv(fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
}

int remaining(const QDeadlineTimer &deadline)
{
    return int(std::max<qint64>(0, deadline.remainingTime()));
}

// Hosts that may knock while the deck is busy with a frame: each is kept waiting, not refused.
constexpr int kWaitingHosts = 16;
}

SocketLinkDevice::~SocketLinkDevice()
{
    close();
}

std::shared_ptr<SocketLinkDevice::Listener> SocketLinkDevice::listener() const
{
    QMutexLocker lock(&m_mutex);
    return m_listener;
}

std::shared_ptr<LinkFd> SocketLinkDevice::client() const
{
    QMutexLocker lock(&m_mutex);
    return m_client;
}

void SocketLinkDevice::dropClient(const std::shared_ptr<LinkFd> &host)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!host || m_client != host)
            return;
        m_client.reset();
    }
    // The host learns at once, even while a send on another thread still holds the descriptor.
    ::shutdown(host->fd(), SHUT_RDWR);
    qCDebug(lcDeckLink) << "host link: host went away";
}

void SocketLinkDevice::close()
{
    std::shared_ptr<Listener> closing;
    {
        QMutexLocker lock(&m_mutex);
        closing.swap(m_listener);
    }
    // Marked closed before the host is let go, so a wait that wakes on the host's end sees why.
    if (closing)
        closing->closed.set();
    dropClient(client());
    if (!closing)
        return;
    ::unlink(closing->path.c_str());
    qCDebug(lcDeckLink) << "close success";
}

bool SocketLinkDevice::open(const char *path)
{
    close();
    const std::string socketPath = path ? path : "";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) {
        qCDebug(lcDeckLink) << "open error:" << "socket path empty or too long";
        return false;
    }
    std::memcpy(address.sun_path, socketPath.c_str(), socketPath.size());
    // A socket left by an earlier run is replaced; any other file at the path is left alone.
    struct stat info {};
    if (::lstat(socketPath.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(socketPath.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
        return false;
    }
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, kWaitingHosts) != 0) {
        qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
        ::close(fd);
        return false;
    }
    qCDebug(lcDeckLink) << "open success";
    auto opened = std::make_shared<Listener>(fd, socketPath);
    QMutexLocker lock(&m_mutex);
    m_listener = std::move(opened);
    return true;
}

bool SocketLinkDevice::isOpen()
{
    return listener() != nullptr;
}

std::shared_ptr<LinkFd> SocketLinkDevice::acceptHost(const std::shared_ptr<Listener> &from, int timeoutMs)
{
    pollfd waiters[2] = {{from->fd.fd(), POLLIN, 0}, {from->closed.fd(), POLLIN, 0}};
    if (::poll(waiters, 2, timeoutMs) <= 0 || waiters[1].revents || !(waiters[0].revents & POLLIN))
        return {};
    const int fd = ::accept4(from->fd.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcDeckLink) << "host link: accept failed:" << std::strerror(errno);
        return {};
    }
    auto host = std::make_shared<LinkFd>(fd);
    timeval sendTimeout{1, 0}; // a host that stops reading must not hang the user interface
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
    std::shared_ptr<LinkFd> previous;
    {
        QMutexLocker lock(&m_mutex);
        if (m_listener != from)
            return {}; // closed meanwhile; the host is let go with the descriptor
        previous = std::exchange(m_client, host);
    }
    if (previous) {
        // The host learns at once that it is no longer served, even while a send holds it.
        ::shutdown(previous->fd(), SHUT_RDWR);
        qCDebug(lcDeckLink) << "host link: a new host takes over";
    }
    qCDebug(lcDeckLink) << "host link: host connected";
    return host;
}

int SocketLinkDevice::receive(void *buffer, unsigned int size)
{
    const std::shared_ptr<Listener> from = listener();
    if (!from)
        return -1;
    const QDeadlineTimer deadline(1000);
    std::shared_ptr<LinkFd> host = client();
    if (!host)
        host = acceptHost(from, remaining(deadline));
    if (!host)
        return -1;
    for (;;) {
        pollfd waiters[2] = {{host->fd(), POLLIN | POLLRDHUP, 0}, {from->closed.fd(), POLLIN, 0}};
        const int ready = ::poll(waiters, 2, remaining(deadline));
        if (ready < 0) {
            qCDebug(lcDeckLink) << std::strerror(errno);
            return -1;
        }
        if (ready == 0 || waiters[1].revents)
            return -1;
        const short events = waiters[0].revents;
        if (!(events & POLLIN) && (events & (POLLERR | POLLHUP | POLLNVAL))) {
            qCDebug(lcDeckLink) << "hid_read_timeout: unexpected poll error (device disconnected)";
            dropClient(host);
            return -1;
        }
        const ssize_t count = ::recv(host->fd(), buffer, size, 0);
        if (count > 0)
            return int(count);
        if (count < 0) {
            qCDebug(lcDeckLink) << "receive error:" << std::strerror(errno);
            dropClient(host);
            return -1;
        }
        if (hostClosed(host->fd(), events)) {
            dropClient(host); // wait for the next host
            return -1;
        }
        // An empty datagram carries no report; the host is still there.
        qCDebug(lcDeckLink) << "host link: empty report ignored";
        if (deadline.hasExpired())
            return -1;
    }
}

bool SocketLinkDevice::waitForReport(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        const std::shared_ptr<Listener> from = listener();
        if (!from)
            return false;
        const std::shared_ptr<LinkFd> host = client();
        // Between frames a host that knocks is heard also while another one is served: the one
        // served may be gone without its link showing it (a relay that outlived its host keeps
        // it open), and only one host is ever there, so the newcomer takes over.
        pollfd waiters[4] = {{host ? host->fd() : from->fd.fd(), POLLIN, 0},
                             {from->closed.fd(), POLLIN, 0},
                             {wakeFd(), POLLIN, 0},
                             {host ? from->fd.fd() : -1, POLLIN, 0}};
        const int ready = ::poll(waiters, 4, remaining(deadline));
        if (waiters[2].revents) {
            takeWake();
            return false;
        }
        if (ready <= 0 || waiters[1].revents)
            return false;
        if (!host || (waiters[3].revents & POLLIN)) {
            // A host knocked: take it and wait for its first report in the time left.
            if (!acceptHost(from, 0))
                return false;
            continue;
        }
        return client() == host; // not let go meanwhile
    }
}

bool SocketLinkDevice::send(const void *data, unsigned int length)
{
    const std::shared_ptr<LinkFd> host = client();
    if (!host)
        return false;
    if (::send(host->fd(), data, length, MSG_NOSIGNAL) == -1) {
        qCDebug(lcDeckLink) << "write error:" << std::strerror(errno);
        return false;
    }
    return true;
}
