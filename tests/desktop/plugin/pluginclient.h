#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QTest>
#include <QUrl>
#include <QWebSocket>

// A plug-in connection as a test drives it: a loopback client of the plug-in server that
// announces an id and keeps every message it receives.
class PluginClient : public QObject
{
    Q_OBJECT
public:
    explicit PluginClient(QString id, QObject* parent = nullptr)
        : QObject(parent), m_id(std::move(id))
    {
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
    }

    bool open(quint16 port)
    {
        m_socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1").arg(port)));
        if (!QTest::qWaitFor([this] { return m_socket.state() == QAbstractSocket::ConnectedState; }, 10000))
            return false;
        send(QJsonObject{{"cmd", "connected"}, {"code", 0}, {"uuid", m_id}});
        return true;
    }

    void send(const QJsonObject& msg)
    {
        m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(msg).toJson(QJsonDocument::Compact)));
        m_socket.flush();
    }

    // Received messages with that "cmd", in order.
    QList<QJsonObject> withCmd(const QString& cmd) const
    {
        QList<QJsonObject> out;
        for (const QJsonObject& msg : received)
            if (msg.value("cmd").toString() == cmd)
                out.append(msg);
        return out;
    }

    const QString& id() const { return m_id; }
    QList<QJsonObject> received;

private:
    QString m_id;
    QWebSocket m_socket;
};
