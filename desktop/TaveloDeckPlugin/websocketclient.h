#pragma once

#include <QAbstractSocket>
#include <QObject>
#include <QString>

#include <memory>

class QTimer;
class QWebSocket;

// The one connection a native plug-in keeps to a companion application on this computer. The
// companion publishes its server's loopback address and port in its settings store (organisation
// "tavelo", application = the server name, group "server"); the client reads it before every
// attempt, connects, and retries every 2000 ms for as long as it exists.
class WebSocketClient : public QObject
{
    Q_OBJECT
public:
    enum Phase : int { Idle = 0, Connecting = 1, Connected = 2, RetryPending = 3, Stopped = 4 };

    explicit WebSocketClient(const QString& serverName, QObject* parent = nullptr);
    ~WebSocketClient() override;

    // Starts an attempt when idle or waiting for a retry; otherwise does nothing.
    void open();
    bool isConnected() const { return m_connected; }
    void stopRetryTimer();
    Phase phase() const { return Phase(m_phase); }

public slots:
    // Sent only while connected; otherwise dropped.
    void sendMessage(const QString& text) const;

signals:
    void receiveMessage(const QString& text);
    void connected();
    // Once each time a connection that was up is lost, whether by a close or by an error.
    void disconnected();

private:
    bool loadEndpoint(QString& address, quint16& port) const;
    void startConnection();
    void scheduleRetry(const QString& reason);
    void onSocketConnected();
    void onSocketDisconnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void dropConnection();

    std::unique_ptr<QWebSocket> m_socket;
    std::unique_ptr<QTimer> m_retryTimer;
    bool m_connected = false;
    bool m_stopping = false;
    int m_phase = Idle;
    QString m_serverName;
    QString m_lastError;
};
