#pragma once

#include <QObject>
#include <QString>

class IpcClientPrivate;

// The client of the OBS module's socket; lives in the link's worker thread.
class IpcClient : public QObject
{
    Q_OBJECT

public:
    IpcClient();
    ~IpcClient() override;

    bool connectToServer(const QString &name);
    void disconnectFromServer();
    bool sendMessage(const QString &text);
    bool isConnected() const;

signals:
    void connected();
    void disconnected();
    void messageReceived(const QString &msg);
    void errorOccurred(const QString &error);

private:
    IpcClientPrivate *d;
};
