#include "websocketserver.h"

#include "connectionownerlookup.h"
#include "pluginlog.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

#include <algorithm>

namespace {

// Pages a browser loads from the web carry an http(s) Origin; plug-in processes send none and
// local pages send "file://" or "null". Only the local kinds may talk to the plug-in host.
bool isLocalOrigin(const QString& origin)
{
    const QString scheme = QUrl(origin.trimmed()).scheme().toLower();
    return scheme != QLatin1String("http") && scheme != QLatin1String("https");
}

QString timeStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

} // namespace

WebSocketServer* WebSocketServer::instance()
{
    static WebSocketServer server;
    return &server;
}

WebSocketServer::WebSocketServer(quint16 preferredPort, QObject* parent)
    : QObject(parent),
      m_preferredPort(preferredPort),
      m_ownerLookup(std::make_shared<ConnectionOwnerLookup>())
{
}

WebSocketServer::~WebSocketServer()
{
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
    }
    clearClient();
    m_connections.clear();
}

bool WebSocketServer::init()
{
    if (m_server && m_server->isListening())
        return true;
    if (!m_server) {
        m_server = new QWebSocketServer(QStringLiteral("Server"), QWebSocketServer::NonSecureMode, this);
        connect(m_server, &QWebSocketServer::newConnection, this, &WebSocketServer::on_newConnection);
        connect(m_server, &QWebSocketServer::originAuthenticationRequired, this,
                &WebSocketServer::onOriginAuthentication);
    }
    m_server->setHandshakeTimeout(m_limits.handshakeTimeoutMs);
    const QHostAddress host(QHostAddress::LocalHost);
    if (!m_server->listen(host, m_preferredPort)) {
        qCWarning(lcPluginHost).noquote() << "WebSocketServer listen failed" << "address:" << host.toString()
                                          << "port:" << m_preferredPort << "error:" << int(m_server->error())
                                          << "message:" << m_server->errorString();
        if (!m_server->listen(host, 0)) {
            qCCritical(lcPluginHost).noquote() << "Failed to start WebSocketServer" << "address:" << host.toString()
                                               << "port: system-assigned" << "error:" << int(m_server->error())
                                               << "message:" << m_server->errorString();
            m_address.clear();
            m_port = 0;
            return false;
        }
    }
    m_address = host.toString();
    m_port = m_server->serverPort();
    qCInfo(lcPluginHost).noquote() << "WebSocketServer[" << m_address << ":" << m_port << "] is start... ";
    return true;
}

bool WebSocketServer::isListening() const
{
    return m_server && m_server->isListening();
}

QString WebSocketServer::address() const
{
    return isListening() ? m_address : QString();
}

QString WebSocketServer::port() const
{
    return QString::number(isListening() ? m_port : 0);
}

bool WebSocketServer::contains(const QString& uuid) const
{
    return m_clients.contains(uuid);
}

QStringList WebSocketServer::childs(const QString& uuid) const
{
    // The plug-in's own id and "<uuid>.<action>" ids; a plug-in whose uuid merely extends this
    // one ("<uuid>x") is another plug-in and is not listed.
    QStringList ids;
    if (uuid.isEmpty())
        return ids;
    const QString prefix = uuid + QLatin1Char('.');
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        if (it.key() == uuid || it.key().startsWith(prefix))
            ids.append(it.key());
    }
    return ids;
}

void WebSocketServer::removeClient(const QString& uuid)
{
    m_clients.remove(uuid);
}

void WebSocketServer::clearClient()
{
    m_clients.clear();
}

void WebSocketServer::closeClients(const QString& pluginUuid)
{
    const QStringList ids = childs(pluginUuid);
    for (const QString& id : ids) {
        const SocketPtr socket = m_clients.take(id);
        if (!socket)
            continue;
        // Nothing the plug-in sends from now on is taken, and the id is free at once for the
        // next start, whenever the socket itself finishes closing.
        socket->disconnect(this);
        m_connections.remove(socket.data());
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("plug-in stopped"));
        emit disconnected(id);
    }
}

void WebSocketServer::setIdFilter(IdFilter filter)
{
    m_idFilter = std::move(filter);
}

void WebSocketServer::setOwnerLookup(std::shared_ptr<const ConnectionOwnerLookup> lookup)
{
    m_ownerLookup = std::move(lookup);
}

void WebSocketServer::setLimits(const Limits& limits)
{
    m_limits = limits;
    if (m_server)
        m_server->setHandshakeTimeout(m_limits.handshakeTimeoutMs);
}

void WebSocketServer::sendMessage(const QString& uuid, const QJsonObject& msg)
{
    const auto it = m_clients.constFind(uuid);
    if (it == m_clients.cend() || !*it || (*it)->state() != QAbstractSocket::ConnectedState)
        return;
    sendText(uuid, QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
}

bool WebSocketServer::sendText(const QString& uuid, const QString& text)
{
    const auto it = m_clients.constFind(uuid);
    if (it == m_clients.cend() || !*it || (*it)->state() != QAbstractSocket::ConnectedState)
        return false;
    if ((*it)->sendTextMessage(text) == -1) {
        qCWarning(lcPluginHost).noquote() << "Failed to send message to" << uuid << "Error:" << (*it)->errorString();
        return false;
    }
    return true;
}

void WebSocketServer::on_newConnection()
{
    QWebSocket* raw = m_server->nextPendingConnection();
    if (!raw)
        return;
    raw->setParent(nullptr);  // owned by the shared pointer alone
    // Until it has announced itself a client may send only a short announcement, so nothing
    // large is read or parsed from a sender nobody knows.
    raw->setMaxAllowedIncomingFrameSize(m_limits.maxAnnouncementBytes);
    raw->setMaxAllowedIncomingMessageSize(m_limits.maxAnnouncementBytes);
    if (m_connections.size() >= m_limits.maxConnections || unannouncedCount() >= m_limits.maxUnannouncedConnections) {
        // Said once per run of refusals: a flood of connections must not flood the log too.
        if (!m_capReported)
            qCWarning(lcPluginHost).noquote()
                << QStringLiteral("WebSocketServer refuses connections: too many open (%1, %2 not announced)")
                       .arg(m_connections.size())
                       .arg(unannouncedCount());
        m_capReported = true;
        raw->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("too many connections"));
        raw->deleteLater();
        return;
    }
    m_capReported = false;
    m_connections.insert(raw, Connection());
    // Who the client is, asked while it waits for the handshake's answer: it is surely alive
    // then, whereas a client that announces itself and ends at once would be gone by the time
    // its announcement is read.
    if (m_idFilter)
        clientInfo(raw);
    const SocketPtr socket(raw, &QObject::deleteLater);
    // The handlers hold the shared pointer, which keeps the socket alive as long as it can talk;
    // they are disconnected when the socket goes.
    connect(raw, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { onTextMessage(socket, text); });
    connect(raw, &QWebSocket::disconnected, this, [this, socket]() { onSocketDisconnected(socket); });
    // The timer belongs to the socket and goes with it.
    auto* announceTimer = new QTimer(raw);
    announceTimer->setSingleShot(true);
    connect(announceTimer, &QTimer::timeout, this, [this, raw]() { closeUnannounced(raw); });
    announceTimer->start(m_limits.announceTimeoutMs);
}

int WebSocketServer::unannouncedCount() const
{
    return int(std::count_if(m_connections.cbegin(), m_connections.cend(),
                             [](const Connection& connection) { return !connection.announced; }));
}

void WebSocketServer::closeUnannounced(QWebSocket* socket)
{
    const auto it = m_connections.constFind(socket);
    if (it == m_connections.cend() || it->announced)
        return;
    qCDebug(lcPluginHost).noquote() << timeStamp() << "closing a client that did not announce itself";
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("no announcement"));
}

const WebSocketServer::ClientInfo& WebSocketServer::clientInfo(QWebSocket* socket)
{
    Connection& connection = m_connections[socket];
    if (!connection.identified) {
        connection.identified = true;
        connection.client.origin = socket->origin();
        if (m_ownerLookup)
            connection.client.processChain = m_ownerLookup->ownerChain(socket->localPort(), socket->peerPort());
    }
    return connection.client;
}

void WebSocketServer::onTextMessage(const SocketPtr& socket, const QString& text)
{
    // Frames that were already read when the socket was refused or closed count for nothing.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    const QJsonObject object = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString cmd = object.value(QStringLiteral("cmd")).toString();
    // Code 0 (number or text) marks the handshake, which is never passed on.
    const QJsonValue codeValue = object.value(QStringLiteral("code"));
    const bool handshake = codeValue.toInt(-1) == 0 || codeValue.toString() == QLatin1String("0");
    if (!handshake) {
        emit receiveMessage(idOf(socket.data()), object);
        return;
    }
    if (cmd == QLatin1String("connected"))
        registerClient(socket, object.value(QStringLiteral("uuid")).toString());
}

void WebSocketServer::registerClient(const SocketPtr& socket, const QString& uuid)
{
    if (m_idFilter) {
        const QString refusal = m_idFilter(uuid, clientInfo(socket.data()));
        if (!refusal.isEmpty()) {
            qCWarning(lcPluginHost).noquote() << "WebSocketServer refused the id" << uuid << ":" << refusal;
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("refused"));
            return;
        }
    }
    // A later announcement takes the id over: the filter has accepted this client for it, so it
    // is the holder starting again (a reconnecting plug-in, a reloaded page).
    const SocketPtr earlier = m_clients.value(uuid);
    m_clients.insert(uuid, socket);
    if (earlier && earlier != socket)
        retire(earlier);
    Connection& connection = m_connections[socket.data()];
    if (!connection.announced) {
        connection.announced = true;
        socket->setMaxAllowedIncomingFrameSize(m_limits.maxMessageBytes);
        socket->setMaxAllowedIncomingMessageSize(m_limits.maxMessageBytes);
    }
    qCDebug(lcPluginHost).noquote() << timeStamp() << uuid << "connected ";
    emit connected(uuid);
}

void WebSocketServer::retire(const SocketPtr& socket)
{
    if (!idOf(socket.data()).isEmpty() || socket->state() == QAbstractSocket::UnconnectedState)
        return;
    socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("replaced"));
}

void WebSocketServer::onSocketDisconnected(const SocketPtr& socket)
{
    // Every id of this socket goes, so that a dead socket holds no id.
    QStringList ids;
    for (auto it = m_clients.begin(); it != m_clients.end();) {
        if (it.value() == socket) {
            ids.append(it.key());
            it = m_clients.erase(it);
        } else {
            ++it;
        }
    }
    m_connections.remove(socket.data());
    // Releases the handlers' references, so the socket is deleted.
    socket->disconnect(this);
    for (const QString& id : std::as_const(ids))
        emit disconnected(id);
    qCDebug(lcPluginHost).noquote() << timeStamp() << ids.join(QLatin1Char(' ')) << "disconnected ";
}

void WebSocketServer::onOriginAuthentication(QWebSocketCorsAuthenticator* authenticator)
{
    const bool allowed = isLocalOrigin(authenticator->origin());
    if (!allowed)
        qCWarning(lcPluginHost).noquote() << "WebSocketServer refused a connection from the origin"
                                          << authenticator->origin();
    authenticator->setAllowed(allowed);
}

QString WebSocketServer::idOf(const QWebSocket* socket) const
{
    for (auto it = m_clients.cbegin(); it != m_clients.cend(); ++it) {
        if (it.value().data() == socket)
            return it.key();
    }
    return QString();
}
