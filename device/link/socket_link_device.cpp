#include "socket_link_device.h"

#include "link_log.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

SocketLinkDevice::~SocketLinkDevice()
{
    close();
}

void SocketLinkDevice::dropClient()
{
    QMutexLocker lock(&m_clientMutex);
    const int fd = m_clientFd.exchange(-1);
    if (fd >= 0) {
        ::close(fd);
        qCDebug(lcDeckLink) << "host link: host went away";
    }
}

void SocketLinkDevice::close()
{
    dropClient();
    const int fd = m_listenFd.exchange(-1);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(m_path.c_str());
        qCDebug(lcDeckLink) << "close success";
    }
}

bool SocketLinkDevice::open(const char *path)
{
    close();
    m_path = path ? path : "";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_path.empty() || m_path.size() >= sizeof(address.sun_path)) {
        qCDebug(lcDeckLink) << "open error:" << "socket path empty or too long";
        return false;
    }
    std::memcpy(address.sun_path, m_path.c_str(), m_path.size());
    // A socket left by an earlier run is replaced; any other file at the path is left alone.
    struct stat info {};
    if (::lstat(m_path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(m_path.c_str());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
        return false;
    }
    if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, 1) != 0) {
        qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
        ::close(fd);
        return false;
    }
    qCDebug(lcDeckLink) << "open success";
    m_listenFd = fd;
    return true;
}

bool SocketLinkDevice::isOpen()
{
    return m_listenFd >= 0;
}

int SocketLinkDevice::receive(void *buffer, unsigned int size)
{
    const int listenFd = m_listenFd;
    if (listenFd < 0)
        return -1;
    int clientFd = m_clientFd;
    if (clientFd < 0) {
        pollfd waiter{listenFd, POLLIN, 0};
        if (::poll(&waiter, 1, 1000) <= 0 || !(waiter.revents & POLLIN))
            return -1;
        clientFd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (clientFd < 0) {
            qCDebug(lcDeckLink) << "host link: accept failed:" << std::strerror(errno);
            return -1;
        }
        timeval sendTimeout{1, 0}; // a host that stops reading must not hang the user interface
        ::setsockopt(clientFd, SOL_SOCKET, SO_SNDTIMEO, &sendTimeout, sizeof(sendTimeout));
        {
            QMutexLocker lock(&m_clientMutex);
            m_clientFd = clientFd;
        }
        qCDebug(lcDeckLink) << "host link: host connected";
    }
    pollfd waiter{clientFd, POLLIN, 0};
    const int ready = ::poll(&waiter, 1, 1000);
    if (ready < 0) {
        qCDebug(lcDeckLink) << std::strerror(errno);
        return -1;
    }
    if (ready == 0)
        return -1;
    if (!(waiter.revents & POLLIN) && (waiter.revents & (POLLERR | POLLHUP | POLLNVAL))) {
        qCDebug(lcDeckLink) << "hid_read_timeout: unexpected poll error (device disconnected)";
        dropClient();
        return -1;
    }
    const ssize_t count = ::recv(clientFd, buffer, size, 0);
    if (count < 0)
        qCDebug(lcDeckLink) << "receive error:" << std::strerror(errno);
    if (count <= 0)
        dropClient(); // an orderly shutdown reads 0: wait for the next host
    return int(count);
}

bool SocketLinkDevice::send(const void *data, unsigned int length)
{
    QMutexLocker lock(&m_clientMutex);
    const int fd = m_clientFd;
    if (fd < 0)
        return false;
    if (::send(fd, data, length, MSG_NOSIGNAL) == -1) {
        qCDebug(lcDeckLink) << "write error:" << std::strerror(errno);
        return false;
    }
    return true;
}
