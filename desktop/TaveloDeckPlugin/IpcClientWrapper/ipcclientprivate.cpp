/*
 * Runs the client end of a local socket: it connects, checks that the server belongs to the same
 * user, cuts the incoming bytes into text messages and retries after a loss. connectToServer()
 * creates the socket once, and from then on the socket's signals drive the work. Errors, losses
 * and a refused server all start the same single-shot timer, whose timeout connects again to the
 * stored name. It needs a running event loop in its thread.
 */
#include "ipcclientprivate.h"

#include "ipcclient.h"
#include "localpeer.h"

#include <QDebug>
#include <QTimer>

IpcClientPrivate::IpcClientPrivate(IpcClient *owner) : QObject(owner), m_owner(owner)
{
    m_reconnectTimer = new QTimer(this);
    m_reconnectTimer->setSingleShot(true);
    m_reconnectTimer->setInterval(ReconnectInterval);
    connect(m_reconnectTimer, &QTimer::timeout, this, &IpcClientPrivate::onReconnectTimeout);
}

IpcClientPrivate::~IpcClientPrivate() = default;

void IpcClientPrivate::connectSocket()
{
    m_socket->connectToServer(m_serverName, QIODevice::ReadWrite);
}

// True means that an attempt was started or a link already exists, not that the server answered;
// the outcome arrives through connected() or errorOccurred(). While connected, a different name is
// ignored.
bool IpcClientPrivate::connectToServer(const QString &name)
{
    if (isConnected())
        return true;
    m_serverName = name;
    if (!m_socket) {
        m_socket = new QLocalSocket(this);
        connect(m_socket, &QLocalSocket::connected, this, &IpcClientPrivate::onSocketConnected);
        connect(m_socket, &QLocalSocket::disconnected, this, &IpcClientPrivate::onSocketDisconnected);
        connect(m_socket, &QLocalSocket::readyRead, this, &IpcClientPrivate::onSocketReadyRead);
        connect(m_socket, &QLocalSocket::errorOccurred, this, &IpcClientPrivate::onSocketErrorOccurred);
    }
    connectSocket();
    return true;
}

void IpcClientPrivate::disconnectFromServer()
{
    if (m_socket) {
        m_reconnectTimer->stop();
        // A requested end schedules no reconnect: the socket's disconnect must not restart the timer.
        const bool reconnect = m_autoReconnect;
        m_autoReconnect = false;
        m_socket->disconnectFromServer();
        m_autoReconnect = reconnect;
        m_reconnectTimer->stop();
    }
    m_connected.storeRelease(0);
}

bool IpcClientPrivate::sendMessage(const QString &text)
{
    if (!m_socket || m_socket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray body = text.toUtf8();
    // Measured after the conversion, since the limit counts bytes: "é" is one character but two
    // bytes in UTF-8.
    if (quint64(body.size()) > LocalFrame::MaxBodyLength) {
        qWarning() << "IpcClientPrivate: message over the frame limit not sent, bytes:" << body.size();
        return false;
    }
    m_socket->write(LocalFrame::header(body));
    m_socket->write(body);
    m_socket->flush();
    return true;
}

void IpcClientPrivate::tryReconnect() { onReconnectTimeout(); }

void IpcClientPrivate::onSocketConnected()
{
    // The module runs commands for whoever is on the socket's other end; a server of another
    // user (a planted socket file) gets nothing.
    if (!LocalPeer::isSameUser(m_socket->socketDescriptor())) {
        qWarning() << "IpcClientPrivate: server belongs to another user, uid"
                   << LocalPeer::peerUid(m_socket->socketDescriptor()) << "- disconnecting.";
        m_socket->abort();
        if (m_autoReconnect)
            m_reconnectTimer->start();
        return;
    }
    qDebug() << "IpcClientPrivate: Socket connected.";
    // Part of a frame left from an earlier link would otherwise be read as the start of this one's
    // first frame.
    m_reader.clear();
    m_connected.storeRelease(1);
    emit m_owner->connected();
}

void IpcClientPrivate::onSocketDisconnected()
{
    // A refused stranger never counted as connected.
    if (!isConnected())
        return;
    qDebug() << "IpcClientPrivate: Socket disconnected.";
    m_connected.storeRelease(0);
    m_reader.clear();
    emit m_owner->disconnected();
    if (m_autoReconnect)
        m_reconnectTimer->start();
}

void IpcClientPrivate::onSocketReadyRead()
{
    QList<QByteArray> bodies;
    const LocalFrame::Reader::Result result = m_reader.feed(m_socket->readAll(), &bodies);
    // One read can hold several frames or end inside one. Bodies completed ahead of an oversize
    // frame are still delivered before the link is dropped.
    for (const QByteArray &body : std::as_const(bodies))
        emit m_owner->messageReceived(QString::fromUtf8(body));
    if (result == LocalFrame::Reader::Oversize) {
        qWarning() << "IpcClientPrivate: frame over the limit, bytes:" << m_reader.oversizeLength()
                   << "- dropping the connection.";
        m_socket->abort();
    }
}

void IpcClientPrivate::onSocketErrorOccurred(QLocalSocket::LocalSocketError error)
{
    Q_UNUSED(error)
    emit m_owner->errorOccurred(m_socket->errorString());
    // A connection attempt that fails brings no disconnected signal, so the retry has to start
    // here. When a loss brings both signals, the second start() only restarts the timer, and one
    // attempt follows.
    if (m_autoReconnect)
        m_reconnectTimer->start();
}

void IpcClientPrivate::onReconnectTimeout()
{
    if (!isConnected() && !m_serverName.isEmpty() && m_socket) {
        // QLocalSocket refuses a new connect while an earlier one is pending, so that one is
        // aborted first.
        if (m_socket->state() != QLocalSocket::UnconnectedState)
            m_socket->abort();
        connectSocket();
    }
}
