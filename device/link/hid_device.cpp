#include "hid_device.h"

#include "board.h"
#include "link_log.h"
#include "socket_link_device.h"

#include <QDebug>
#include <QFile>
#include <QMutexLocker>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

const char *const kHidName = "/dev/hidg0";
const char *const kHidKeyboardName = "/dev/hidg1";

std::shared_ptr<CommunicationDevice> CommunicationDevice::getDevice(const std::string &type, const std::string &)
{
    if (type != "HID")
        return {};
    if (!Board::linkPath().isEmpty())
        return std::make_shared<SocketLinkDevice>();
    return std::make_shared<HIDDevice>();
}

CommunicationDevice::~CommunicationDevice()
{
    if (m_keyboardFd >= 0)
        ::close(m_keyboardFd);
}

bool CommunicationDevice::sendbk(const void *data, unsigned int length)
{
    QMutexLocker lock(&m_keyboardMutex);
    if (m_keyboardFd < 0) {
        // The gadget node exists on the board; never create or truncate a file in its place.
        const QByteArray node = QFile::encodeName(Board::path(QLatin1String(kHidKeyboardName)));
        m_keyboardFd = ::open(node.constData(), O_RDWR | O_CLOEXEC);
        if (m_keyboardFd < 0) {
            qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
            return false;
        }
        qCDebug(lcDeckLink) << "open success";
    }
    if (::write(m_keyboardFd, data, length) == -1) {
        qCDebug(lcDeckLink) << "write error:" << std::strerror(errno);
        return false;
    }
    return true;
}

HIDDevice::~HIDDevice()
{
    close();
}

void HIDDevice::close()
{
    if (m_fd >= 0) {
        if (::close(m_fd) != 0)
            qCDebug(lcDeckLink) << "close error:" << std::strerror(errno);
        qCDebug(lcDeckLink) << "close success";
    }
    m_fd = -1;
}

bool HIDDevice::open(const char *path)
{
    close();
    m_path = path ? path : "";
    const QByteArray node = QFile::encodeName(Board::path(QString::fromStdString(m_path)));
    const int fd = ::open(node.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
        return false;
    }
    qCDebug(lcDeckLink) << "open success";
    m_fd = fd;
    return true;
}

bool HIDDevice::isOpen()
{
    return m_fd >= 0;
}

int HIDDevice::receive(void *buffer, unsigned int size)
{
    if (m_fd < 0)
        return -1;
    pollfd waiter{m_fd, POLLIN, 0};
    const int ready = ::poll(&waiter, 1, 1000);
    if (ready < 0) {
        qCDebug(lcDeckLink) << std::strerror(errno);
        return -1;
    }
    if (ready == 0)
        return -1;
    if (waiter.revents & (POLLERR | POLLHUP | POLLNVAL)) {
        qCDebug(lcDeckLink) << "hid_read_timeout: unexpected poll error (device disconnected)";
        return -1;
    }
    const ssize_t count = ::read(m_fd, buffer, size);
    if (count < 0)
        qCDebug(lcDeckLink) << "receive error:" << std::strerror(errno);
    return int(count);
}

bool HIDDevice::send(const void *data, unsigned int length)
{
    if (m_fd < 0)
        return false;
    if (::write(m_fd, data, length) == -1) {
        qCDebug(lcDeckLink) << "write error:" << std::strerror(errno);
        return false;
    }
    return true;
}
