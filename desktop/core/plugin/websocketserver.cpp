#include "websocketserver.h"

#include "pluginlog.h"

#include <QDateTime>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonValue>
#include <QUrl>
#include <QWebSocket>
#include <QWebSocketCorsAuthenticator>
#include <QWebSocketServer>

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
      m_preferredPort(preferredPort)
{
}

WebSocketServer::~WebSocketServer()
{
    if (m_server) {
        m_server->close();
        m_server->deleteLater();
    }
    clearClient();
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
        if (socket->state() != QAbstractSocket::UnconnectedState)
            socket->close(QWebSocketProtocol::CloseCodeGoingAway, QStringLiteral("plug-in stopped"));
        emit disconnected(id);
    }
}

void WebSocketServer::setIdFilter(IdFilter filter)
{
    m_idFilter = std::move(filter);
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
    const SocketPtr socket(raw, &QObject::deleteLater);
    // The handlers hold the shared pointer, which keeps the socket alive as long as it can talk;
    // they are disconnected when the socket goes.
    connect(raw, &QWebSocket::textMessageReceived, this,
            [this, socket](const QString& text) { onTextMessage(socket, text); });
    connect(raw, &QWebSocket::disconnected, this, [this, socket]() { onSocketDisconnected(socket); });
}

void WebSocketServer::onTextMessage(const SocketPtr& socket, const QString& text)
{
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
    if (m_idFilter && !m_idFilter(uuid)) {
        qCWarning(lcPluginHost).noquote() << "WebSocketServer refused the id" << uuid << ": no loaded plug-in owns it";
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("unknown id"));
        return;
    }
    const SocketPtr current = m_clients.value(uuid);
    if (current && current != socket && current->state() == QAbstractSocket::ConnectedState) {
        // A live connection keeps its id; another client cannot take it over.
        qCWarning(lcPluginHost).noquote() << "WebSocketServer refused the id" << uuid << ": it is in use";
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("id in use"));
        return;
    }
    m_clients.insert(uuid, socket);
    qCDebug(lcPluginHost).noquote() << timeStamp() << uuid << "connected ";
    emit connected(uuid);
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
