#pragma once

#include "localframe.h"

#include <QAtomicInt>
#include <QLocalSocket>
#include <QObject>
#include <QString>

class IpcClient;
class QTimer;

// The socket, the reconnect timer and the receive buffer of the OBS link, in the worker thread.
class IpcClientPrivate : public QObject
{
    Q_OBJECT

public:
    explicit IpcClientPrivate(IpcClient *owner);
    ~IpcClientPrivate() override;

    bool connectToServer(const QString &name);
    void disconnectFromServer();
    bool sendMessage(const QString &text);
    bool isConnected() const { return m_connected.loadAcquire() != 0; }
    void tryReconnect();
    void stop() { disconnectFromServer(); }

    static constexpr int ReconnectInterval = 2000;

private slots:
    void onSocketConnected();
    void onSocketDisconnected();
    void onSocketReadyRead();
    void onSocketErrorOccurred(QLocalSocket::LocalSocketError error);
    void onReconnectTimeout();

private:
    void connectSocket();

    IpcClient *m_owner;
    QLocalSocket *m_socket = nullptr;
    QTimer *m_reconnectTimer = nullptr;
    QString m_serverName;
    QAtomicInt m_connected = 0;
    bool m_autoReconnect = true;
    LocalFrame::Reader m_reader;
};
