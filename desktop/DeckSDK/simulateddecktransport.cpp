#include "simulateddecktransport.h"

#include "decksdklog.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

const QString SocketSuffix = QStringLiteral(".sock");

class SocketLinkHandle : public DeckLinkHandle
{
public:
    SocketLinkHandle(int fd, const QString& serial) : m_fd(fd), m_serial(serial)
    {
        if (::pipe(m_interrupt) != 0) {
            m_interrupt[0] = m_interrupt[1] = -1;
            return;
        }
        for (const int end : m_interrupt)
            ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(m_interrupt[1], F_SETFL, ::fcntl(m_interrupt[1], F_GETFL) | O_NONBLOCK);
    }
    ~SocketLinkHandle() override
    {
        ::close(m_fd);
        for (const int end : m_interrupt)
            if (end >= 0)
                ::close(end);
    }

    int write(const uint8_t* data, size_t length, int milliseconds) override
    {
        if (!data || length < 1)
            return -1;
        // Never blocks in send(): a deck that stops reading fills its queue, and the report
        // then waits for room only until the deadline.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, milliseconds));
        for (;;) {
            // The first byte is the report id, which a USB link does not carry either.
            const ssize_t sent = ::send(m_fd, data + 1, length - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (sent >= 0)
                return static_cast<int>(sent) + 1;
            if (errno == EINTR)
                continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                m_errno = errno;
                return -1;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd pfd{m_fd, POLLOUT, 0};
            const int ready = left.count() > 0 ? ::poll(&pfd, 1, static_cast<int>(left.count())) : 0;
            if (ready < 0 && errno != EINTR) {
                m_errno = errno;
                return -1;
            }
            if (ready == 0) {
                qCWarning(lcDeckSdk) << "Write to simulated deck" << m_serial << "timed out: no room within" << milliseconds << "ms";
                m_errno = ETIMEDOUT;
                return -1;
            }
        }
    }

    int readTimeout(uint8_t* buffer, size_t length, int milliseconds) override
    {
        // The interrupt pipe is never read: once written, it wakes every poll after it too.
        pollfd fds[2] = {{m_fd, POLLIN | POLLRDHUP, 0}, {m_interrupt[0], POLLIN, 0}};
        const pollfd& pfd = fds[0];
        int ready;
        do {
            ready = ::poll(fds, m_interrupt[0] >= 0 ? 2 : 1, milliseconds);
        } while (ready < 0 && errno == EINTR);
        if (ready < 0) {
            m_errno = errno;
            return -1;
        }
        if (ready == 0 || fds[1].revents != 0 || pfd.revents == 0)
            return 0;
        const ssize_t received = ::recv(m_fd, buffer, length, 0);
        if (received < 0) {
            m_errno = errno;
            return -1;
        }
        if (received == 0) {
            if (!deckClosed(pfd.revents)) {
                // An empty datagram carries no report: it is the deck's check that this
                // application still runs behind its link, and is answered in kind.
                ::send(m_fd, "", 0, MSG_NOSIGNAL | MSG_DONTWAIT);
                return 0;
            }
            // The deck closed its end: the link is gone, as when a USB deck is unplugged.
            m_errno = ECONNRESET;
            return -1;
        }
        return static_cast<int>(received);
    }

    bool serialNumber(QString* serial) override
    {
        *serial = m_serial;
        return !m_serial.isEmpty();
    }

    bool setNonBlocking(bool) override { return true; }

    bool interruptReads() override
    {
        const char wake = 1;
        return m_interrupt[1] >= 0 && (::write(m_interrupt[1], &wake, 1) == 1 || errno == EAGAIN);
    }
    bool readsInterruptible() const override { return m_interrupt[0] >= 0; }

    QString errorText() const override { return m_errno ? QString::fromLocal8Bit(std::strerror(m_errno)) : QString(); }

private:
    // A read of 0 bytes is an empty datagram or the deck's close: a sequenced-packet socket
    // reports both alike. Only a hang-up seen by the poll before the read means the deck went
    // away, and then only when no report of it is still waiting to be read.
    bool deckClosed(short pollEvents) const
    {
        if (!(pollEvents & (POLLHUP | POLLRDHUP)))
            return false;
        char next = 0;
        return ::recv(m_fd, &next, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }

    int m_fd;
    int m_interrupt[2] = {-1, -1}; // a pipe whose write end wakes the reads
    QString m_serial;
    int m_errno = 0;
};

bool isSocket(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

QString serialOf(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.left(name.size() - SocketSuffix.size());
}

}

SimulatedDeckTransport::SimulatedDeckTransport(const QString& folder)
    : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
}

QList<DeckTransportEntry> SimulatedDeckTransport::enumerate(uint16_t vendorId, uint16_t productId)
{
    QList<DeckTransportEntry> entries;
    const bool wanted = (vendorId == 0 || vendorId == DeckVendorId) && (productId == 0 || productId == DeckProductId);
    if (!wanted)
        return entries;
    const QDir dir(m_folder);
    const QStringList names = dir.entryList({QStringLiteral("*.sock")}, QDir::System | QDir::Files, QDir::Name);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        if (name.size() <= SocketSuffix.size() || !isSocket(path))
            continue;
        DeckTransportEntry entry;
        entry.path = path;
        entry.serialNumber = serialOf(path);
        entry.vendorId = DeckVendorId;
        entry.productId = DeckProductId;
        entry.interfaceNumber = 0;
        entries << entry;
    }
    return entries;
}

std::unique_ptr<DeckLinkHandle> SimulatedDeckTransport::open(const QString& path)
{
    if (!handlesPath(path))
        return nullptr;
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<size_t>(encoded.size()) >= sizeof(address.sun_path)) {
        qCWarning(lcDeckSdk) << "Simulated deck path too long:" << path;
        return nullptr;
    }
    std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));

    // Connect without blocking: a deck whose queue of waiting hosts is full (it serves another
    // host and accepts no more) would otherwise hold the scan, and the device map with it,
    // until that host lets go. Such a deck fails to open and the next scan tries again.
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return nullptr;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        qCDebug(lcDeckSdk) << "Cannot connect to simulated deck" << path << std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        qCDebug(lcDeckSdk) << "Cannot configure simulated deck link" << path << std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<SocketLinkHandle>(fd, serialOf(path));
}

bool SimulatedDeckTransport::handlesPath(const QString& path) const
{
    const QFileInfo info(path);
    return path.endsWith(SocketSuffix) && QDir::cleanPath(info.absolutePath()) == m_folder;
}
