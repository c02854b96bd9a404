#pragma once

#include "localframe.h"

#include <QAtomicInt>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;
class QThread;
class IpcServerWrapper;

// The socket side of the module's server: the listening socket and the one client, on a worker
// thread of their own. Only this object touches them.
class IpcServerPrivate : public QObject
{
    Q_OBJECT

public:
    explicit IpcServerPrivate(IpcServerWrapper *wrapper);

    void start(const QString &name);
    void stop();
    bool sendMessage(const QString &text);
    void disconnectConnectedSocket();
    bool isListening() const { return m_listening.loadAcquire() != 0; }

signals:
    void messageReceived(const QString &text);
    void clientConnected();
    void clientDisconnected();
    void errorOccurred(const QString &message);

private slots:
    void onNewConnection();
    void onReadyRead();
    void onDisconnected();

private:
    bool nameIsLive(const QString &name) const;

    QLocalServer *m_server = nullptr;
    IpcServerWrapper *m_wrapper = nullptr;
    QLocalSocket *m_client = nullptr;
    LocalFrame::Reader m_reader;
    QAtomicInt m_listening = 0;
};

// The module's handle on its local-socket server. Lives on the thread that makes it (OBS's UI
// thread); every request is queued to the worker, every event comes back queued.
class IpcServerWrapper : public QObject
{
    Q_OBJECT

public:
    explicit IpcServerWrapper(QObject *parent);
    // Stops the server and joins the worker thread.
    ~IpcServerWrapper() override;

    void start(const QString &name);
    void stop();
    // Safe from any thread: only emits a queued signal.
    void sendMessage(const QString &text);
    bool isRunning() const;

signals:
    void messageReceived(const QString &text);
    void clientConnected();
    void clientDisconnected();
    void errorOccurred(const QString &message);

    void startServerSignal(const QString &name);
    void stopServerSignal();
    void sendToClientSignal(const QString &text);

private:
    IpcServerPrivate *m_private = nullptr;
    QThread *m_thread = nullptr;
};
