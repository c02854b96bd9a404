#pragma once

// A client that writes raw bytes to a local socket and reads length-prefixed JSON frames back,
// written apart from the product's own reader so that a shared mistake cannot pass both.

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QTest>
#include <QtEndian>

class RawFrameClient
{
public:
    explicit RawFrameClient(const QString &path) { m_socket.connectToServer(path); }
    bool connected()
    {
        return QTest::qWaitFor([this] { return m_socket.state() != QLocalSocket::ConnectingState; }, 5000)
            && m_socket.state() == QLocalSocket::ConnectedState;
    }
    QLocalSocket &socket() { return m_socket; }

    static QByteArray frame(const QByteArray &payload)
    {
        QByteArray header(4, '\0');
        qToBigEndian<quint32>(quint32(payload.size()), header.data());
        return header + payload;
    }
    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.flush();
    }
    void sendJson(const char *json) { send(frame(QByteArray(json))); }

    // The next reply frame; an empty object after 10 s without one. The event loop keeps
    // turning meanwhile, so a server in the same thread can answer.
    QJsonObject next()
    {
        const auto whole = [this] {
            m_buffer += m_socket.readAll();
            return m_buffer.size() >= 4
                && quint32(m_buffer.size()) >= 4 + qFromBigEndian<quint32>(m_buffer.constData());
        };
        if (!QTest::qWaitFor(whole, 10000))
            return QJsonObject();
        const quint32 n = qFromBigEndian<quint32>(m_buffer.constData());
        const QByteArray payload = m_buffer.mid(4, n);
        m_buffer.remove(0, 4 + n);
        return QJsonDocument::fromJson(payload).object();
    }
    // Still connected, as far as the events seen so far tell.
    bool isConnected()
    {
        m_socket.readAll();
        return m_socket.state() == QLocalSocket::ConnectedState;
    }
    bool closedByPeer()
    {
        return QTest::qWaitFor([this] {
            m_socket.readAll();
            return m_socket.state() == QLocalSocket::UnconnectedState;
        }, 10000);
    }

private:
    QLocalSocket m_socket;
    QByteArray m_buffer;
};
