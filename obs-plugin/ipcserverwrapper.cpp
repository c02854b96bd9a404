/*
 * Runs a local-socket server for one client at a time on a worker thread and exchanges framed text
 * messages with it. IpcServerWrapper stays on its creator's thread and turns calls into queued
 * signals; IpcServerPrivate lives on the worker, handles the sockets there and signals back. Calls
 * therefore return before they take effect, and a failed listen is reported through errorOccurred.
 * m_reader holds the state of the current client's stream and is cleared whenever the client
 * changes.
 */
#include "ipcserverwrapper.h"

#include "localpeer.h"

#include <QDebug>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QUuid>

IpcServerPrivate::IpcServerPrivate(IpcServerWrapper *wrapper) : m_wrapper(wrapper) {}

// A socket file that answers a connect belongs to a running server (a second OBS, say): it must
// not be removed from under it. Only a file nobody answers on is stale.
bool IpcServerPrivate::nameIsLive(const QString &name) const
{
    QLocalSocket probe;
    probe.connectToServer(name);
    // This may block for up to a second, but only the worker thread, on which start runs.
    const bool live = probe.waitForConnected(1000);
    probe.abort();
    return live;
}

void IpcServerPrivate::start(const QString &name)
{
    // Starting again replaces the running server and drops its client.
    if (m_server)
        stop();
    // Created here and not in the constructor, which runs before the move to the worker, so that
    // the server belongs to the worker thread.
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // With access options Qt binds in a temporary folder and renames the socket into place, which
    // would silently replace a live server's socket: look first.
    bool live = QFileInfo::exists(name) && nameIsLive(name);
    bool listening = false;
    if (!live) {
        listening = m_server->listen(name);
        if (!listening) {
            // The name may have been taken since the first look, so it is probed again before
            // anything is removed. Only a name nobody answers on is removed, and listen is then
            // tried once more.
            live = nameIsLive(name);
            if (!live && QLocalServer::removeServer(name))
                listening = m_server->listen(name);
        }
    }
    if (!listening) {
        const QString error = live ? QStringLiteral("another server is listening on %1").arg(name)
                                   : m_server->errorString();
        qWarning().noquote() << "[Server] Failed to listen on" << name << ":" << error;
        delete m_server;
        m_server = nullptr;
        emit m_wrapper->errorOccurred(error);
        return;
    }
    m_listening.storeRelease(1);
    qDebug().noquote() << "[Server] Listening on:" << name;
    // Connecting after listen loses no client: newConnection comes from this thread's event loop,
    // which cannot run until this method returns.
    connect(m_server, &QLocalServer::newConnection, this, &IpcServerPrivate::onNewConnection);
}

void IpcServerPrivate::stop()
{
    m_listening.storeRelease(0);
    if (m_server) {
        m_server->close();
        m_server->disconnect(this);
        // Sockets from nextPendingConnection are children of the server. Deferring the deletion
        // keeps the client's socket alive for disconnectConnectedSocket below.
        m_server->deleteLater();
        m_server = nullptr;
    }
    disconnectConnectedSocket();
}

bool IpcServerPrivate::sendMessage(const QString &text)
{
    // A message sent without a client is dropped, not kept for the next one.
    if (!m_client || !m_client->isValid() || m_client->state() != QLocalSocket::ConnectedState) {
        qDebug().noquote() << "[Server] No client is currently connected to send the message.";
        return false;
    }
    const QByteArray body = text.toUtf8();
    // The limit counts UTF-8 bytes, not characters: a text of 10 letters é has a body of 20 bytes.
    if (quint64(body.size()) > LocalFrame::MaxBodyLength) {
        qWarning().noquote() << "[Server] Message of" << body.size() << "bytes is over the frame limit; not sent.";
        return false;
    }
    m_client->write(LocalFrame::header(body));
    m_client->write(body);
    m_client->flush();
    qDebug().noquote() << "[Server] Sent to the connected client:" << text;
    return true;
}

void IpcServerPrivate::disconnectConnectedSocket()
{
    if (!m_client)
        return;
    qDebug().noquote() << "[Server] Disconnecting the connected client";
    QLocalSocket *client = m_client;
    // disconnectFromServer() may report the disconnection at once; the client-gone path then
    // releases the socket, and this one must not release it again.
    client->disconnectFromServer();
    if (m_client == client) {
        // The signals are cut first, so that a late disconnected from this socket cannot reach
        // onDisconnected, which would release whatever client m_client holds by then.
        client->disconnect(this);
        client->deleteLater();
        m_client = nullptr;
        m_reader.clear();
    }
}

void IpcServerPrivate::onNewConnection()
{
    if (!m_server)
        return;
    // Takes all waiting connections; a later signal for one already taken finds null and does
    // nothing.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!LocalPeer::isSameUser(socket->socketDescriptor())) {
            qWarning().noquote() << "[Server] Refused a client of another user (uid"
                                 << LocalPeer::peerUid(socket->socketDescriptor()) << ").";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // The first client keeps its place, and the newcomer is closed without touching m_client
        // or m_reader.
        if (m_client) {
            qDebug().noquote() << "[Server] A new client attempted to connect, but a client is already connected. "
                                  "Rejecting new connection.";
            socket->disconnectFromServer();
            socket->deleteLater();
            continue;
        }
        qDebug().noquote() << "[Server] New client connected, assigned ID:"
                           << QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_client = socket;
        m_reader.clear();
        connect(socket, &QLocalSocket::readyRead, this, &IpcServerPrivate::onReadyRead);
        connect(socket, &QLocalSocket::disconnected, this, &IpcServerPrivate::onDisconnected);
        // Emitted before waiting bytes are read, so listeners learn of the connection before its
        // first message.
        emit clientConnected();
        // Bytes that came with the connection are already waiting.
        if (socket->bytesAvailable() > 0)
            onReadyRead();
    }
}

void IpcServerPrivate::onReadyRead()
{
    if (!m_client)
        return;
    QList<QByteArray> bodies;
    const LocalFrame::Reader::Result result = m_reader.feed(m_client->readAll(), &bodies);
    // One read can complete several messages. Those completed before an oversize frame are still
    // delivered, and the client is dropped afterwards.
    for (const QByteArray &body : qAsConst(bodies))
        emit messageReceived(QString::fromUtf8(body));
    if (result == LocalFrame::Reader::Oversize && m_client) {
        qWarning().noquote() << "[Server] Frame of" << m_reader.oversizeLength()
                             << "bytes is over the limit; dropping the client.";
        QLocalSocket *client = m_client;
        client->abort();
        // abort may emit disconnected at once, and onDisconnected has then already cleared
        // m_client. Otherwise it is called here, so the release and clientDisconnected happen once
        // either way.
        if (m_client == client)
            onDisconnected();
    }
}

void IpcServerPrivate::onDisconnected()
{
    if (!m_client)
        return;
    qDebug().noquote() << "[Server] Client disconnected";
    m_client->disconnect(this);
    // Deferred, because this slot can be running inside a signal of this very socket.
    m_client->deleteLater();
    m_client = nullptr;
    m_reader.clear();
    emit clientDisconnected();
}

IpcServerWrapper::IpcServerWrapper(QObject *parent) : QObject(parent)
{
    qDebug() << "main thread" << QThread::currentThread();
    m_thread = new QThread(this);
    // Created without a parent, since a QObject with a parent cannot be moved to another thread.
    // The destructor therefore deletes it by hand.
    m_private = new IpcServerPrivate(this);
    m_private->moveToThread(m_thread);
    qDebug() << "server thread" << m_thread;
    connect(m_thread, &QThread::started, m_private, [] { qDebug() << "[Server] Thread started."; },
            Qt::DirectConnection);
    // Queued calls wait until the worker's event loop runs, so start may be called right after
    // construction. They also keep their order.
    connect(this, &IpcServerWrapper::startServerSignal, m_private, &IpcServerPrivate::start, Qt::QueuedConnection);
    connect(this, &IpcServerWrapper::stopServerSignal, m_private, &IpcServerPrivate::stop, Qt::QueuedConnection);
    connect(this, &IpcServerWrapper::sendToClientSignal, m_private, &IpcServerPrivate::sendMessage,
            Qt::QueuedConnection);
    // These four are emitted on the worker while the wrapper lives on another thread, so Qt queues
    // them and the wrapper's listeners are not called from the worker.
    connect(m_private, &IpcServerPrivate::messageReceived, this, &IpcServerWrapper::messageReceived);
    connect(m_private, &IpcServerPrivate::clientConnected, this, &IpcServerWrapper::clientConnected);
    connect(m_private, &IpcServerPrivate::clientDisconnected, this, &IpcServerWrapper::clientDisconnected);
    connect(m_private, &IpcServerPrivate::errorOccurred, this, &IpcServerWrapper::errorOccurred);
    m_thread->start(QThread::InheritPriority);
}

// Must not run on the worker thread, where the blocking call and the wait would each wait for
// their own thread.
IpcServerWrapper::~IpcServerWrapper()
{
    // The stop must run before the worker's loop ends, or the client would only learn of the end
    // when the process goes: wait for it, then end the thread.
    if (m_thread->isRunning())
        QMetaObject::invokeMethod(m_private, &IpcServerPrivate::stop, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    // Deleted only after wait has returned, when no slot of it can still be running.
    delete m_private;
    m_private = nullptr;
    m_thread->deleteLater();
}

void IpcServerWrapper::start(const QString &name) { emit startServerSignal(name); }

void IpcServerWrapper::stop() { emit stopServerSignal(); }

// The result of the worker's sendMessage is not passed back, so a caller cannot tell here whether
// the text was sent.
void IpcServerWrapper::sendMessage(const QString &text) { emit sendToClientSignal(text); }

// Reads an atomic flag that the worker sets once listening succeeds, so the result may still be
// false just after start.
bool IpcServerWrapper::isRunning() const { return m_private && m_private->isListening(); }
