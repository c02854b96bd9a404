#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ConnectionOwnerLookup;
class QWebSocket;
class QWebSocketServer;
class QWebSocketCorsAuthenticator;

// The one local WebSocket server of the application. Plug-in processes, HTML plug-in pages and
// property-inspector pages connect to it; each client announces its id with
// {"cmd": "connected", "code": 0, "uuid": <id>} and then exchanges one JSON object per text frame.
// The server knows nothing about plug-ins beyond the ids; the runtime decides who may hold which.
class WebSocketServer : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 3906;

    // What a client may cost the application.
    struct Limits
    {
        // A frame and a whole message of an announced client. The largest thing plug-ins send is
        // an image as a data URL: a 196x196 key image is at most 150 KiB as raw RGBA, about
        // 200 KiB in base64; an animated GIF of a key is some hundred KiB to a few MiB. 4 MiB
        // carries those with room and keeps one message's decoding (UTF-16 text, JSON) to tens
        // of MiB.
        quint64 maxMessageBytes = 4 * 1024 * 1024;
        // A client that has not announced itself may send only its announcement, which is
        // about a hundred bytes.
        quint64 maxAnnouncementBytes = 4 * 1024;
        // A client is closed when it has not announced itself this long after its handshake;
        // plug-ins announce themselves as soon as they are connected.
        int announceTimeoutMs = 5000;
        // The WebSocket handshake itself (Qt's default is 10 s).
        int handshakeTimeoutMs = 5000;
        // Open connections in all, and those not announced yet. Each plug-in holds one, plus one
        // per open property inspector or pop-up page.
        int maxConnections = 256;
        int maxUnannouncedConnections = 32;
    };

    // Who opened a connection: the Origin of its handshake (empty when it sent none) and the
    // process that holds its end followed by that process's ancestors (empty when unknown).
    struct ClientInfo
    {
        QString origin;
        QList<qint64> processChain;
    };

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

    // Whether this client may announce this id: the reason of a refusal, empty when it may.
    // Without a filter every id is accepted (and no process is looked up).
    using IdFilter = std::function<QString(const QString& uuid, const ClientInfo& client)>;
    void setIdFilter(IdFilter filter);
    // Finds the process behind a connection for the filter; the default reads /proc.
    void setOwnerLookup(std::shared_ptr<const ConnectionOwnerLookup> lookup);
    // Applied to connections accepted from now on (and to the handshake timeout at init()).
    void setLimits(const Limits& limits);
    const Limits& limits() const { return m_limits; }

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

    // Every open socket: whether it has announced itself, and who it is once asked.
    struct Connection
    {
        bool announced = false;
        bool identified = false;
        ClientInfo client;
    };

    void onTextMessage(const SocketPtr& socket, const QString& text);
    void onSocketDisconnected(const SocketPtr& socket);
    void onOriginAuthentication(QWebSocketCorsAuthenticator* authenticator);
    void registerClient(const SocketPtr& socket, const QString& uuid);
    // An earlier socket of an id that another one took over; closed when it holds no id.
    void retire(const SocketPtr& socket);
    void closeUnannounced(QWebSocket* socket);
    const ClientInfo& clientInfo(QWebSocket* socket);
    int unannouncedCount() const;
    QString idOf(const QWebSocket* socket) const;

    quint16 m_preferredPort;
    QWebSocketServer* m_server = nullptr;
    QString m_address;
    quint16 m_port = 0;
    QHash<QString, SocketPtr> m_clients;
    QHash<QWebSocket*, Connection> m_connections;
    IdFilter m_idFilter;
    std::shared_ptr<const ConnectionOwnerLookup> m_ownerLookup;
    Limits m_limits;
    bool m_capReported = false;
};
