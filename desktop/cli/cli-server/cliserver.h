#pragma once

#include "clicommanddispatcher.h"

#include <QByteArray>
#include <QHash>
#include <QLocalServer>
#include <QObject>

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

    CliCommandDispatcher* dispatcher() { return &m_dispatcher; }
    // name is a socket name resolved in the suite's socket folder, or a full path. Fails without
    // touching the name when another server answers on it.
    bool startServer(const QString& name);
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
    };

    void processBuffer(QLocalSocket* socket);
    void shutdownSocket(QLocalSocket* socket);
    void rejectFrame(QLocalSocket* socket);
    void processMessage(QLocalSocket* socket, const QByteArray& payload);
    void sendResponse(QLocalSocket* socket, const QJsonObject& reply);
    void sendResult(QLocalSocket* socket, const QJsonObject& result, const QString& requestId);

    QLocalServer m_localServer;
    CliCommandDispatcher m_dispatcher;
    QHash<QLocalSocket*, Connection> m_buffers;
};
