#include "socket_link_device.h"

#include "link_log.h"
#include "protocol.h"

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

// What stands at a path, in the words of an error line.
const char *fileKind(mode_t mode)
{
    if (S_ISREG(mode))
        return "a regular file";
    if (S_ISDIR(mode))
        return "a directory";
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device node";
    return "a file";
}

int remaining(const QDeadlineTimer &deadline)
{
    return int(std::max<qint64>(0, deadline.remainingTime()));
}

// Whether the process at the other end runs as this program's user; false when the system does
// not say.
bool sameUser(int fd)
{
    ucred peer{};
    socklen_t length = sizeof(peer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
        qCDebug(lcDeckLink) << "host link: the host's user is not known:" << std::strerror(errno);
        return false;
    }
    if (peer.uid == ::geteuid())
        return true;
    qCDebug(lcDeckLink) << "host link: a host of another user is refused, uid" << peer.uid;
    return false;
}

// Lets go of a host: it learns at once, even while a send on another thread still holds the
// descriptor. What it sent is read away first, so its end reads the close after what the deck
// sent it last, not a reset that would hide that.
void shutHost(const std::shared_ptr<LinkFd> &host)
{
    ::shutdown(host->fd(), SHUT_RDWR);
    char buffer[Protocol::kReportSize];
    while (::recv(host->fd(), buffer, sizeof(buffer), MSG_DONTWAIT) > 0) {
    }
}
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
    ::shutdown(host->fd(), SHUT_RDWR);
    qCDebug(lcDeckLink) << "host link: host went away";
}

void SocketLinkDevice::dropWaiting(const std::shared_ptr<LinkFd> &host)
{
    {
        QMutexLocker lock(&m_mutex);
        const auto it = std::find(m_waiting.begin(), m_waiting.end(), host);
        if (it == m_waiting.end())
            return;
        m_waiting.erase(it);
    }
    shutHost(host);
}

void SocketLinkDevice::close()
{
    std::shared_ptr<Listener> closing;
    std::vector<std::shared_ptr<LinkFd>> waiting;
    {
        QMutexLocker lock(&m_mutex);
        closing.swap(m_listener);
        waiting.swap(m_waiting);
    }
    // Marked closed before the host is let go, so a wait that wakes on the host's end sees why.
    if (closing)
        closing->closed.set();
    dropClient(client());
    for (const std::shared_ptr<LinkFd> &host : waiting)
        ::shutdown(host->fd(), SHUT_RDWR);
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
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        // Nothing was made at the path: whatever stands there is not this program's to remove.
        const int error = errno;
        if (::lstat(socketPath.c_str(), &info) == 0 && !S_ISSOCK(info.st_mode))
            qCWarning(lcDeckLink).noquote() << "open error:" << QString::fromLocal8Bit(socketPath.c_str())
                                            << "is" << fileKind(info.st_mode) << "and no socket; it is left as it is";
        else
            qCDebug(lcDeckLink) << "open error:" << std::strerror(error);
        ::close(fd);
        return false;
    }
    // The socket is the user's own whatever the umask; no host can connect before listen().
    if (::chmod(socketPath.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, kWaitingHosts) != 0) {
        qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
        ::close(fd);
        ::unlink(socketPath.c_str()); // the socket bound just now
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

std::shared_ptr<LinkFd> SocketLinkDevice::admitHost(const std::shared_ptr<Listener> &from, int timeoutMs)
{
    pollfd waiters[2] = {{from->fd.fd(), POLLIN, 0}, {from->closed.fd(), POLLIN, 0}};
    if (::poll(waiters, 2, timeoutMs) <= 0 || waiters[1].revents || !(waiters[0].revents & POLLIN))
        return client();
    const int fd = ::accept4(from->fd.fd(), nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcDeckLink) << "host link: accept failed:" << std::strerror(errno);
        return client();
    }
    if (!sameUser(fd)) {
        ::close(fd);
        return client();
    }
    auto host = std::make_shared<LinkFd>(fd);
    timeval sendTimeout{1, 0}; // a host that stops reading must not hang the user interface
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
    std::shared_ptr<LinkFd> served;
    std::shared_ptr<LinkFd> oldest;
    {
        QMutexLocker lock(&m_mutex);
        if (m_listener != from)
            return {}; // closed meanwhile; the host is let go with the descriptor
        if (!m_client) {
            m_client = host;
        } else {
            m_waiting.push_back(host);
            if (m_waiting.size() > size_t(kWaitingHosts)) {
                oldest = m_waiting.front();
                m_waiting.erase(m_waiting.begin());
            }
        }
        served = m_client;
    }
    if (oldest)
        shutHost(oldest);
    qCDebug(lcDeckLink) << (served == host ? "host link: host connected" : "host link: another host waits beside the one served");
    return served;
}

bool SocketLinkDevice::hostAnswers(const std::shared_ptr<Listener> &from, const std::shared_ptr<LinkFd> &host) const
{
    // An empty datagram carries no report: a live host answers it with one. Refused at once,
    // the host's queue is full: it has not read for long. Whether it reads is not enough: a
    // relay or a process that inherited an ended application's link may read it into nowhere.
    if (::send(host->fd(), "", 0, MSG_NOSIGNAL | MSG_DONTWAIT) < 0)
        return false;
    const QDeadlineTimer deadline(kAnswerMs);
    for (;;) {
        pollfd waiters[2] = {{host->fd(), POLLIN | POLLRDHUP, 0}, {from->closed.fd(), POLLIN, 0}};
        const int ready = ::poll(waiters, 2, remaining(deadline));
        if (ready < 0 && errno != EINTR)
            return false;
        if (waiters[1].revents)
            return false;
        const short events = waiters[0].revents;
        if (events & POLLIN) {
            char first = 0;
            const ssize_t peeked = ::recv(host->fd(), &first, 1, MSG_PEEK | MSG_DONTWAIT);
            if (peeked > 0)
                return true; // it speaks; its report waits for receive()
            if (peeked == 0 && !hostClosed(host->fd(), events)) {
                ::recv(host->fd(), &first, 1, MSG_DONTWAIT); // the answer
                return true;
            }
            if (peeked == 0 || errno != EAGAIN)
                return false;
        } else if (events) {
            return false; // hung up
        }
        if (deadline.hasExpired())
            return false;
    }
}

bool SocketLinkDevice::judgeWaitingHost(const std::shared_ptr<Listener> &from, const std::shared_ptr<LinkFd> &waiting)
{
    const std::shared_ptr<LinkFd> served = client();
    if (served) {
        // What the host served still sent is heard first: an answer is only what comes after.
        char first = 0;
        if (::recv(served->fd(), &first, 1, MSG_PEEK | MSG_DONTWAIT) > 0)
            return false;
    }
    const bool takeOver = !served || !hostAnswers(from, served);
    std::shared_ptr<LinkFd> previous;
    {
        QMutexLocker lock(&m_mutex);
        const auto it = std::find(m_waiting.begin(), m_waiting.end(), waiting);
        if (m_listener != from || it == m_waiting.end())
            return false;
        m_waiting.erase(it);
        if (takeOver)
            previous = std::exchange(m_client, waiting);
    }
    if (!takeOver) {
        const QByteArray notice = Protocol::inUseNotice();
        ::send(waiting->fd(), notice.constData(), size_t(notice.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
        shutHost(waiting);
        qCDebug(lcDeckLink) << "host link: the deck serves another host; the host that spoke is told it is in use";
        return false;
    }
    if (previous) {
        shutHost(previous);
        qCDebug(lcDeckLink) << "host link: the host served does not answer; a new host takes over";
    }
    qCDebug(lcDeckLink) << "host link: host connected";
    return true;
}

int SocketLinkDevice::receive(void *buffer, unsigned int size)
{
    const std::shared_ptr<Listener> from = listener();
    if (!from)
        return -1;
    const QDeadlineTimer deadline(1000);
    std::shared_ptr<LinkFd> host = client();
    if (!host)
        host = admitHost(from, remaining(deadline));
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
        std::vector<std::shared_ptr<LinkFd>> waiting;
        {
            QMutexLocker lock(&m_mutex);
            waiting = m_waiting;
        }
        // Between frames the deck hears the host served, hosts that knock and hosts that wait.
        std::vector<pollfd> waiters{{from->closed.fd(), POLLIN, 0},
                                    {wakeFd(), POLLIN, 0},
                                    {from->fd.fd(), POLLIN, 0},
                                    {host ? host->fd() : -1, POLLIN, 0}};
        for (const std::shared_ptr<LinkFd> &next : waiting)
            waiters.push_back({next->fd(), POLLIN | POLLRDHUP, 0});
        const int ready = ::poll(waiters.data(), nfds_t(waiters.size()), remaining(deadline));
        if (waiters[1].revents) {
            takeWake();
            return false;
        }
        if (ready <= 0 || waiters[0].revents)
            return false;
        // The host served comes first: one that speaks is there.
        if (host && waiters[3].revents)
            return client() == host; // not let go meanwhile
        if (waiters[2].revents & POLLIN)
            admitHost(from, 0);
        for (size_t i = 0; i < waiting.size(); ++i) {
            const short events = waiters[4 + i].revents;
            if (!events)
                continue;
            const std::shared_ptr<LinkFd> &next = waiting[i];
            char first = 0;
            const ssize_t peeked = ::recv(next->fd(), &first, 1, MSG_PEEK | MSG_DONTWAIT);
            if (peeked > 0) {
                // It spoke: its first report waits for receive() once it is served.
                if (judgeWaitingHost(from, next))
                    return true;
            } else if (hostClosed(next->fd(), events) || (peeked < 0 && errno != EAGAIN)) {
                dropWaiting(next);
            } else if (peeked == 0) {
                ::recv(next->fd(), &first, 1, MSG_DONTWAIT); // an empty datagram says nothing
            }
        }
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
