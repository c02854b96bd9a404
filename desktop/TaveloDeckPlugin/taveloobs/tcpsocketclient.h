#pragma once

#include <QAtomicInt>
#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

class QTcpSocket;

// Waits, on the global thread pool, for the endpoint a server publishes in the user's settings
// ("tavelo"/<name>, group "server": "address" and "port") to accept a connection.
class CheckTcpAddressPort : public QObject
{
    Q_OBJECT

public:
    explicit CheckTcpAddressPort(QObject *parent = nullptr) : QObject(parent) {}
    // Cancels a running probe and waits for it.
    ~CheckTcpAddressPort() override;

    void run(const QString &name);
    void stop() { m_stop.storeRelease(1); }

signals:
    void addressPort(const QString &address, quint16 port);

private:
    void probe(const QString &name);

    QAtomicInt m_stop = 0;
    QFuture<void> m_task;
    bool m_running = false;
};

// Text messages to an OBS-side server over TCP, each between a head and a tail marker and
// followed by a separator. Nothing in the application starts one; the OBS bridge uses the
// local socket.
class TcpSocketClient : public QObject
{
    Q_OBJECT

public:
    explicit TcpSocketClient(QObject *parent = nullptr);
    ~TcpSocketClient() override;

    void open();
    bool isConnected() const { return m_connected; }

    static const QByteArray Head;
    static const QByteArray Tail;
    static const QByteArray Separator;
    // An unfinished frame may not grow the buffer past this; the link is dropped instead.
    static constexpr qsizetype MaxBuffered = 16 * 1024 * 1024;

public slots:
    void sendMessage(const QString &msg) const;

signals:
    void receiveMessage(const QString &msg);
    void connected();
    void disconnected();

private:
    void onReadyRead();

    QTcpSocket *m_socket = nullptr;
    bool m_connected = false;
    CheckTcpAddressPort *m_checker = nullptr;
    QByteArray m_buffer;
};
