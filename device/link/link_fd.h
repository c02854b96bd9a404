#pragma once

#include "link_log.h"

#include <QDebug>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sys/eventfd.h>
#include <unistd.h>

// A descriptor of the host link, shared by the threads that use it. A thread holds a reference
// while it polls, reads or writes, and the descriptor is closed when the last holder lets go: a
// close on one thread never leaves another waiting on a number the system may already have given
// to a new file.
class LinkFd
{
public:
    explicit LinkFd(int fd) : m_fd(fd) {}
    ~LinkFd()
    {
        if (m_fd >= 0 && ::close(m_fd) != 0)
            qCDebug(lcDeckLink) << "close error:" << std::strerror(errno);
    }
    LinkFd(const LinkFd &) = delete;
    LinkFd &operator=(const LinkFd &) = delete;

    int fd() const { return m_fd; }

private:
    const int m_fd;
};

// A wake-up a poll can wait on beside the link's descriptor. Set from any thread, it stays set
// until taken, so a set that comes just before the wait is not lost.
class LinkWake
{
public:
    LinkWake() : m_fd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~LinkWake()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LinkWake(const LinkWake &) = delete;
    LinkWake &operator=(const LinkWake &) = delete;

    void set()
    {
        const uint64_t one = 1;
        while (::write(m_fd, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
    // True when it was set; it is clear afterwards.
    bool take()
    {
        uint64_t count = 0;
        return ::read(m_fd, &count, sizeof count) == ssize_t(sizeof count);
    }
    int fd() const { return m_fd; }

private:
    const int m_fd;
};
