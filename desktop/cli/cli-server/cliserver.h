#pragma once

#include "clicommanddispatcher.h"

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>
#include <QTimer>

class QLocalSocket;

// The application's end of the command-line bridge: a local-socket server, restricted to the
// user, that cuts each connection's bytes into frames, acks events at once and answers requests
// through its dispatcher.
class CliServer : public QObject
{
    Q_OBJECT
public:
    explicit CliServer(QObject* parent = nullptr);
    ~CliServer() override;

    static constexpr int kMaxConnections = 64;
    static constexpr int kProbeTimeoutMs = 100;
    // A connection that completes no frame for this long, and waits for no answer, is closed,
    // so idle clients cannot keep the hooks out.
    static constexpr int kDefaultConnectionIdleMs = 10000;
    // Bytes of unfinished frames held across all connections.
    static constexpr qint64 kMaxBufferedBytes = 32ll * 1024 * 1024;

    CliCommandDispatcher* dispatcher() { return &m_dispatcher; }
    // name is a socket name resolved in the suite's socket folder, or a full path. Fails without
    // touching the name when another server answers on it.
    bool startServer(const QString& name);
    void setConnectionIdleTimeout(int ms) { m_connectionIdleMs = qMax(1, ms); }
    void stopServer();
    bool isListening() const { return m_localServer.isListening(); }
    QString fullServerName() const { return m_localServer.fullServerName(); }

private slots:
    void onNewConnection();
    void onReadyRead();
    void onDisconnected();

private:
    struct Connection
    {
        QByteArray buffer;
        // A request runs on the thread pool; later frames of the connection wait for its reply.
        bool busy = false;
        QTimer* idle = nullptr;
    };

    void processBuffer(QLocalSocket* socket);
    void shutdownSocket(QLocalSocket* socket);
    void rejectFrame(QLocalSocket* socket, const QString& reason);
    void restartIdleClock(QLocalSocket* socket);
    void processMessage(QLocalSocket* socket, const QByteArray& payload);
    void sendResponse(QLocalSocket* socket, const QJsonObject& reply);
    void sendResult(QLocalSocket* socket, const QJsonObject& result, const QString& requestId);

    QLocalServer m_localServer;
    CliCommandDispatcher m_dispatcher;
    QHash<QLocalSocket*, Connection> m_buffers;
    int m_connectionIdleMs = kDefaultConnectionIdleMs;
};
