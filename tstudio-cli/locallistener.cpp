#include "locallistener.h"

#include <QFile>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcLocalListener, "tavelo.cli.listener")

LocalListener::LocalListener(QObject* parent) : QObject(parent)
{
    m_backoff = new QTimer(this);
    m_backoff->setSingleShot(true);
    connect(m_backoff, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        acceptPending();
    });
}

LocalListener::~LocalListener()
{
    close();
}

bool LocalListener::bindAndListen()
{
    const QByteArray native = QFile::encodeName(m_path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (native.isEmpty() || size_t(native.size()) >= sizeof(address.sun_path)) {
        m_error = QStringLiteral("invalid socket name '%1'").arg(m_path);
        errno = EINVAL;
        return false;
    }
    std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    // No connection is possible before listen(), so the mode is set before anyone can use it.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::chmod(native.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 64) != 0) {
        const int error = errno;
        m_error = QString::fromLocal8Bit(std::strerror(error));
        ::close(fd);
        errno = error;
        return false;
    }
    m_fd = fd;
    return true;
}

bool LocalListener::listen(const QString& path)
{
    close();
    m_path = path;
    m_error.clear();
    if (!bindAndListen()) {
        if (errno != EADDRINUSE)
            return false;
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kProbeTimeoutMs)) {
            m_error = QStringLiteral("another server is listening on %1").arg(path);
            return false;
        }
        ::unlink(QFile::encodeName(path).constData());
        if (!bindAndListen())
            return false;
    }
    m_notifier = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { acceptPending(); });
    m_backoffMs = kFirstBackoffMs;
    return true;
}

void LocalListener::close()
{
    m_backoff->stop();
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        ::unlink(QFile::encodeName(m_path).constData());
    }
}

void LocalListener::acceptPending()
{
    while (m_fd >= 0) {
        const int client = ::accept(m_fd, nullptr, nullptr);
        if (client < 0) {
            const int error = errno;
            if (error == EINTR || error == ECONNABORTED || error == EPROTO)
                continue;
            if (error == EAGAIN || error == EWOULDBLOCK)
                return;
            // Out of descriptors or memory: the waiting connections stay queued on the socket
            // until something is freed. Wait a while instead of spinning on a ready notifier.
            qCWarning(lcLocalListener).noquote() << "Accepting a connection on" << m_path << "failed:"
                                                 << QString::fromLocal8Bit(std::strerror(error))
                                                 << "- retrying in" << m_backoffMs << "ms";
            if (m_notifier)
                m_notifier->setEnabled(false);
            m_backoff->start(m_backoffMs);
            m_backoffMs = qMin(m_backoffMs * 2, kMaxBackoffMs);
            return;
        }
        m_backoffMs = kFirstBackoffMs;
        ::fcntl(client, F_SETFD, FD_CLOEXEC);
        auto* socket = new QLocalSocket;
        if (!socket->setSocketDescriptor(qintptr(client), QLocalSocket::ConnectedState, QIODevice::ReadWrite)) {
            ::close(client);
            delete socket;
            continue;
        }
        emit connectionAccepted(socket);
    }
}
