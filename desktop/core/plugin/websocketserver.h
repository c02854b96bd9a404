#pragma once

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QWebSocket;
class QWebSocketServer;
class QWebSocketCorsAuthenticator;

// The one local WebSocket server of the application. Plug-in processes, HTML plug-in pages and
// property-inspector pages connect to it; each client announces its id with
// {"cmd": "connected", "code": 0, "uuid": <id>} and then exchanges one JSON object per text frame.
// The server knows nothing about plug-ins beyond the ids; the runtime decides which ids exist.
class WebSocketServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 3906;

    // The process-wide server; created on first call, not listening until init().
    static WebSocketServer* instance();

    // A server that first tries preferredPort, then a system-assigned one. The application uses
    // instance(); a separate object serves where the well-known port must not be touched.
    explicit WebSocketServer(quint16 preferredPort = kDefaultPort, QObject* parent = nullptr);
    ~WebSocketServer() override;

    bool init();
    bool isListening() const;
    QString address() const;
    QString port() const;

    bool contains(const QString& uuid) const;
    // The id itself and the ids of its sub-clients ("<uuid>.<name>"), as registered.
    QStringList childs(const QString& uuid) const;
    // Forgets the id; the socket is neither closed nor signalled.
    void removeClient(const QString& uuid);
    void clearClient();
    // Closes every connection registered under the plug-in uuid or one of its sub-ids and
    // forgets them; their disconnection is still signalled.
    void closeClients(const QString& pluginUuid);

    // Which ids a client may announce. Without a filter every id is accepted.
    using IdFilter = std::function<bool(const QString& uuid)>;
    void setIdFilter(IdFilter filter);

public slots:
    void sendMessage(const QString& uuid, const QJsonObject& msg);

public:
    // Sends one prepared text frame to the client; false when the id has no open connection or
    // the frame could not be queued.
    bool sendText(const QString& uuid, const QString& text);

signals:
    void receiveMessage(const QString& uuid, const QJsonObject& msg);
    void connected(const QString& uuid);
    void disconnected(const QString& uuid);

private slots:
    void on_newConnection();

private:
    using SocketPtr = QSharedPointer<QWebSocket>;

    void onTextMessage(const SocketPtr& socket, const QString& text);
    void onSocketDisconnected(const SocketPtr& socket);
    void onOriginAuthentication(QWebSocketCorsAuthenticator* authenticator);
    void registerClient(const SocketPtr& socket, const QString& uuid);
    QString idOf(const QWebSocket* socket) const;

    quint16 m_preferredPort;
    QWebSocketServer* m_server = nullptr;
    QString m_address;
    quint16 m_port = 0;
    QHash<QString, SocketPtr> m_clients;
    IdFilter m_idFilter;
};
