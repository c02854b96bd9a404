#include "cliserver.h"

#include "localpeer.h"
#include "localsocketname.h"

#include <QJsonDocument>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QPointer>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtEndian>

Q_LOGGING_CATEGORY(lcCliServer, "tavelo.cli.server")

using namespace CliProtocol;

CliServer::CliServer(QObject* parent) : QObject(parent), m_dispatcher(this) {}

CliServer::~CliServer()
{
    stopServer();
}

bool CliServer::startServer(const QString& name)
{
    stopServer();
    const QString path = LocalSocketName::path(name);
    // Listening with socket options replaces whatever file holds the name, a live server's
    // included; only a name nobody answers on may be taken over.
    {
        QLocalSocket probe;
        probe.connectToServer(path);
        if (probe.waitForConnected(kProbeTimeoutMs)) {
            probe.disconnectFromServer();
            qCWarning(lcCliServer) << "CliServer: Failed to listen on" << name
                                   << "another server is already listening";
            return false;
        }
    }
    m_localServer.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_localServer, &QLocalServer::newConnection, this, &CliServer::onNewConnection, Qt::UniqueConnection);
    bool ok = m_localServer.listen(path);
    if (!ok && m_localServer.serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(path);
        ok = m_localServer.listen(path);
    }
    if (!ok) {
        qCWarning(lcCliServer) << "CliServer: Failed to listen on" << name << m_localServer.errorString();
        return false;
    }
    qCDebug(lcCliServer) << "CliServer: Listening on" << name;
    return true;
}

void CliServer::stopServer()
{
    const QList<QLocalSocket*> sockets = m_buffers.keys();
    for (QLocalSocket* socket : sockets)
        shutdownSocket(socket);
    m_localServer.close();
    m_buffers.clear();
}

void CliServer::onNewConnection()
{
    while (QLocalSocket* socket = m_localServer.nextPendingConnection()) {
        socket->setParent(this);
        if (m_buffers.size() >= kMaxConnections) {
            qCWarning(lcCliServer) << "CliServer: refusing a connection; already" << m_buffers.size() << "open";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        if (!LocalPeer::isSameUser(socket->socketDescriptor())) {
            qCWarning(lcCliServer) << "CliServer: refused a client of another user, uid"
                                   << LocalPeer::peerUid(socket->socketDescriptor());
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, &CliServer::onReadyRead);
        connect(socket, &QLocalSocket::disconnected, this, &CliServer::onDisconnected);
        Connection connection;
        connection.idle = new QTimer(socket);
        connection.idle->setSingleShot(true);
        connect(connection.idle, &QTimer::timeout, this, [this, socket] {
            qCDebug(lcCliServer) << "CliServer: closing a connection idle for" << m_connectionIdleMs << "ms";
            shutdownSocket(socket);
        });
        connection.idle->start(m_connectionIdleMs);
        m_buffers.insert(socket, connection);
    }
}

void CliServer::onReadyRead()
{
    auto* socket = qobject_cast<QLocalSocket*>(sender());
    if (!socket)
        return;
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end()) {
        socket->readAll();
        return;
    }
    it->buffer += socket->readAll();
    qint64 buffered = 0;
    for (const Connection& connection : std::as_const(m_buffers))
        buffered += connection.buffer.size();
    if (buffered > kMaxBufferedBytes) {
        rejectFrame(socket, QStringLiteral("Too much data pending."));
        return;
    }
    processBuffer(socket);
}

// A connection's idle clock runs only while it owes a frame; one waiting for its answer is not idle.
void CliServer::restartIdleClock(QLocalSocket* socket)
{
    const auto it = m_buffers.constFind(socket);
    if (it == m_buffers.constEnd() || !it->idle)
        return;
    if (it->busy)
        it->idle->stop();
    else
        it->idle->start(m_connectionIdleMs);
}

void CliServer::processBuffer(QLocalSocket* socket)
{
    while (true) {
        auto it = m_buffers.find(socket);
        if (it == m_buffers.end())
            return;
        QByteArray& buffer = it->buffer;
        if (it->busy) {
            // Frames wait behind the running request, but not without bound.
            if (quint64(buffer.size()) > 2ull * (kMaxFrameBytes + 4))
                rejectFrame(socket, QStringLiteral("Frame too large."));
            return;
        }
        if (buffer.size() < 4)
            return;
        const quint32 length = qFromBigEndian<quint32>(buffer.constData());
        if (length > kMaxFrameBytes) {
            rejectFrame(socket, QStringLiteral("Frame too large."));
            return;
        }
        if (quint64(buffer.size()) < 4ull + length)
            return;
        const QByteArray payload = buffer.mid(4, qsizetype(length));
        buffer.remove(0, qsizetype(4 + length));
        processMessage(socket, payload);
        restartIdleClock(socket);
    }
}

void CliServer::rejectFrame(QLocalSocket* socket, const QString& reason)
{
    qCWarning(lcCliServer).noquote() << "CliServer:" << reason << "Closing the connection.";
    sendResponse(socket, makeErrorResponse(reason, QString()));
    m_buffers.remove(socket);
    disconnect(socket, nullptr, this, nullptr);
    // Let the reply go out before the connection ends.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromServer();
    if (socket->state() == QLocalSocket::UnconnectedState)
        socket->deleteLater();
}

void CliServer::processMessage(QLocalSocket* socket, const QByteArray& payload)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
    if (parseError.error != QJsonParseError::NoError || payload.isEmpty()) {
        sendResponse(socket, makeErrorResponse(QStringLiteral("Invalid JSON request."), QString()));
        return;
    }
    const QJsonObject object = document.object();
    const QString type = object.value(QStringLiteral("type")).toString();
    const QString action = object.value(QStringLiteral("action")).toString();
    const QJsonObject params = object.value(QStringLiteral("params")).toObject();
    const QString requestId = object.value(QStringLiteral("requestId")).toString();
    if (action.isEmpty()) {
        sendResponse(socket, makeErrorResponse(QStringLiteral("Missing 'action' field."), requestId));
        return;
    }
    if (type == eventType()) {
        sendResponse(socket, makeAck(requestId, true));
        m_dispatcher.dispatch(type, action, params, requestId);
        return;
    }
    if (m_dispatcher.runsInBackground(type, action)) {
        m_buffers[socket].busy = true;
        restartIdleClock(socket);
        const std::function<QJsonObject()> work = m_dispatcher.requestWork(action, params, requestId);
        QPointer<QLocalSocket> guarded(socket);
        QtConcurrent::run(QThreadPool::globalInstance(), work)
            .then(this, [this, guarded, requestId](const QJsonObject& result) {
                if (!guarded || !m_buffers.contains(guarded.data()))
                    return;
                sendResult(guarded.data(), result, requestId);
                m_buffers[guarded.data()].busy = false;
                restartIdleClock(guarded.data());
                processBuffer(guarded.data());
            });
        return;
    }
    sendResult(socket, m_dispatcher.dispatch(type, action, params, requestId), requestId);
}

void CliServer::sendResult(QLocalSocket* socket, const QJsonObject& result, const QString& requestId)
{
    if (result.contains(QStringLiteral("error")))
        sendResponse(socket, makeErrorResponse(result.value(QStringLiteral("error")).toString(), requestId));
    else
        sendResponse(socket, makeResponse(result, requestId));
}

void CliServer::sendResponse(QLocalSocket* socket, const QJsonObject& reply)
{
    const QByteArray payload = QJsonDocument(reply).toJson(QJsonDocument::Compact);
    QByteArray header(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), header.data());
    socket->write(header);
    socket->write(payload);
    socket->flush();
}

void CliServer::onDisconnected()
{
    if (auto* socket = qobject_cast<QLocalSocket*>(sender()))
        shutdownSocket(socket);
}

void CliServer::shutdownSocket(QLocalSocket* socket)
{
    if (!socket)
        return;
    m_buffers.remove(socket);
    disconnect(socket, nullptr, this, nullptr);
    socket->close();
    socket->deleteLater();
}
