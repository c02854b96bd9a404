#pragma once

#include <QObject>
#include <QString>

class IpcClient;
class QThread;

// The application's handle on the OBS link: runs the client in a worker thread of its own and
// hands its events to the owner's thread. The client reconnects by itself every 2000 ms.
class IpcClientWrapper : public QObject
{
    Q_OBJECT

public:
    explicit IpcClientWrapper(QObject *parent = nullptr);
    ~IpcClientWrapper() override;

    // Starts the worker and connects to `name` (resolved in the suite's socket folder). A second
    // call while running is ignored.
    void connectToServer(const QString &name);
    // Closes the socket in the worker, then ends and joins the worker.
    void disconnectFromServer();
    // Queued to the worker; dropped while not connected.
    void sendMessage(const QString &text);
    bool isConnected() const;

signals:
    void connected();
    void disconnected();
    void messageReceived(const QString &msg);
    void errorOccurred(const QString &msg);

    void forwardConnected();
    void forwardDisconnected();
    void forwardMessageReceived(const QString &msg);
    void forwardErrorOccurred(const QString &msg);

private:
    IpcClient *m_client = nullptr;
    QThread *m_thread = nullptr;
};
