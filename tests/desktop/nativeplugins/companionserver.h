#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QWebSocket>
#include <QWebSocketServer>

// A companion application on loopback: a WebSocket server that publishes its endpoint where the
// companion's settings store keeps it (organisation "tavelo", application = the server name,
// group "server"), records every text message, answers from fixtures and pushes notices.
class CompanionServer : public QObject
{
    Q_OBJECT
public:
    explicit CompanionServer(const QString& serverName, QObject* parent = nullptr)
        : QObject(parent)
        , m_serverName(serverName)
        , m_server(QStringLiteral("companion"), QWebSocketServer::NonSecureMode)
    {
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                m_clients.append(socket);
                connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
                    received.append(text);
                    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
                    const QString key = QStringLiteral("%1 %2").arg(message.value("cmd").toInt()).arg(message.value("subCmd").toString());
                    if (m_answers.contains(key))
                        send(m_answers.value(key));
                    emit messageReceived(text);
                });
                emit clientConnected();
            }
        });
    }

    // Listens on host, port 0 unless given, and publishes the endpoint.
    bool start(const QString& host = QStringLiteral("127.0.0.1"), quint16 port = 0)
    {
        if (!m_server.listen(QHostAddress(host), port))
            return false;
        publish(m_serverName, host, m_server.serverPort());
        return true;
    }
    quint16 port() const { return m_server.serverPort(); }

    static void publish(const QString& serverName, const QVariant& address, const QVariant& port)
    {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelo"), serverName);
        store.beginGroup(QStringLiteral("server"));
        store.setValue(QStringLiteral("address"), address);
        store.setValue(QStringLiteral("port"), port);
        store.endGroup();
        store.sync();
    }
    static void unpublish(const QString& serverName)
    {
        QSettings store(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelo"), serverName);
        store.clear();
        store.sync();
    }

    // The answer to "cmd subCmd", sent whenever such a message arrives.
    void answer(int cmd, const QString& subCmd, const QJsonObject& reply)
    {
        m_answers.insert(QStringLiteral("%1 %2").arg(cmd).arg(subCmd), reply);
    }
    void send(const QJsonObject& message) { sendText(QString::fromUtf8(QJsonDocument(message).toJson())); }
    void sendText(const QString& text)
    {
        for (const QPointer<QWebSocket>& client : std::as_const(m_clients)) {
            if (client)
                client->sendTextMessage(text);
        }
    }
    int clientCount() const
    {
        int count = 0;
        for (const QPointer<QWebSocket>& client : m_clients)
            count += client && client->state() == QAbstractSocket::ConnectedState;
        return count;
    }
    // A clean close of every connection, the server going on.
    void closeClients()
    {
        for (const QPointer<QWebSocket>& client : std::as_const(m_clients)) {
            if (client)
                client->close();
        }
    }
    // A dying companion: connections cut without a closing handshake, server gone.
    void abortAll()
    {
        m_server.close();
        for (const QPointer<QWebSocket>& client : std::as_const(m_clients)) {
            if (client)
                client->abort();
        }
    }
    void stop()
    {
        closeClients();
        m_server.close();
    }

    QStringList received;

signals:
    void clientConnected();
    void messageReceived(const QString& text);

private:
    QString m_serverName;
    QWebSocketServer m_server;
    QList<QPointer<QWebSocket>> m_clients;
    QHash<QString, QJsonObject> m_answers;
};
