#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkRequest>
#include <QObject>
#include <QSignalSpy>
#include <QString>
#include <QUrl>
#include <QWebSocket>
#include <QTest>

// A plug-in as the server sees it: a real WebSocket client on loopback that keeps every object it
// receives.
class PluginWsClient : public QObject
{
    Q_OBJECT

public:
    explicit PluginWsClient(QObject* parent = nullptr) : QObject(parent)
    {
        connect(&m_socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
            m_frames.append(text);
            m_received.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
    }

    // Opens the connection; false when the handshake fails within the wait.
    bool open(const QString& port, const QString& origin = QString())
    {
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:") + port));
        if (!origin.isNull())
            request.setRawHeader("Origin", origin.toUtf8());
        QSignalSpy connectedSpy(&m_socket, &QWebSocket::connected);
        QSignalSpy closedSpy(&m_socket, &QWebSocket::disconnected);
        m_socket.open(request);
        for (int i = 0; i < 200 && connectedSpy.isEmpty() && closedSpy.isEmpty(); ++i)
            QTest::qWait(50);
        return !connectedSpy.isEmpty() && m_socket.state() == QAbstractSocket::ConnectedState;
    }

    void send(const QJsonObject& object) { m_socket.sendTextMessage(QString::fromUtf8(QJsonDocument(object).toJson())); }
    void sendText(const QString& text) { m_socket.sendTextMessage(text); }
    void announce(const QString& uuid)
    {
        send(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("connected")},
                         {QStringLiteral("code"), 0},
                         {QStringLiteral("uuid"), uuid}});
    }
    void close() { m_socket.close(); }
    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    // The received objects whose "cmd" is the given one.
    QList<QJsonObject> withCmd(const QString& cmd) const
    {
        QList<QJsonObject> result;
        for (const QJsonObject& object : m_received) {
            if (object.value(QStringLiteral("cmd")).toString() == cmd)
                result.append(object);
        }
        return result;
    }

    QWebSocket m_socket;
    QList<QJsonObject> m_received;
    QStringList m_frames;
};
