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

std::shared_ptr<HIDDevice::Node> HIDDevice::node() const
{
    QMutexLocker lock(&m_nodeMutex);
    return m_node;
}

void HIDDevice::close()
{
    std::shared_ptr<Node> closing;
    {
        QMutexLocker lock(&m_nodeMutex);
        closing.swap(m_node);
    }
    if (!closing)
        return;
    closing->closed.set();
    qCDebug(lcDeckLink) << "close success";
}

bool HIDDevice::open(const char *path)
{
    close();
    m_path = path ? path : "";
    const QByteArray name = QFile::encodeName(Board::path(QString::fromStdString(m_path)));
    const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        qCDebug(lcDeckLink) << "open error:" << std::strerror(errno);
        return false;
    }
    qCDebug(lcDeckLink) << "open success";
    auto opened = std::make_shared<Node>(fd);
    QMutexLocker lock(&m_nodeMutex);
    m_node = std::move(opened);
    return true;
}

bool HIDDevice::isOpen()
{
    return node() != nullptr;
}

int HIDDevice::receive(void *buffer, unsigned int size)
{
    const std::shared_ptr<Node> current = node();
    if (!current)
        return -1;
    pollfd waiters[2] = {{current->fd.fd(), POLLIN, 0}, {current->closed.fd(), POLLIN, 0}};
    const int ready = ::poll(waiters, 2, 1000);
    if (ready < 0) {
        qCDebug(lcDeckLink) << std::strerror(errno);
        return -1;
    }
    if (ready == 0 || waiters[1].revents)
        return -1;
    if (waiters[0].revents & (POLLERR | POLLHUP | POLLNVAL)) {
        qCDebug(lcDeckLink) << "hid_read_timeout: unexpected poll error (device disconnected)";
        return -1;
    }
    const ssize_t count = ::read(current->fd.fd(), buffer, size);
    if (count < 0)
        qCDebug(lcDeckLink) << "receive error:" << std::strerror(errno);
    return int(count);
}

bool HIDDevice::waitForReport(int timeoutMs)
{
    const std::shared_ptr<Node> current = node();
    if (!current)
        return false;
    pollfd waiters[3] = {{current->fd.fd(), POLLIN, 0}, {current->closed.fd(), POLLIN, 0}, {wakeFd(), POLLIN, 0}};
    const int ready = ::poll(waiters, 3, timeoutMs);
    if (waiters[2].revents) {
        takeWake();
        return false;
    }
    return ready > 0 && !waiters[1].revents && waiters[0].revents;
}

bool HIDDevice::send(const void *data, unsigned int length)
{
    const std::shared_ptr<Node> current = node();
    if (!current)
        return false;
    if (::write(current->fd.fd(), data, length) == -1) {
        qCDebug(lcDeckLink) << "write error:" << std::strerror(errno);
        return false;
    }
    return true;
}
