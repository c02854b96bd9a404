#pragma once

#include <QHash>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

// An HTTP server on 127.0.0.1, plain or over TLS, that answers each path with a scripted body and
// records the request targets it saw, in order.
class LoopbackHttpServer : public QObject
{
public:
    LoopbackHttpServer() : m_server(new QTcpServer(this)) { start(); }
    // Serves https, presenting the certificate and key of this configuration.
    explicit LoopbackHttpServer(const QSslConfiguration &tls) : m_scheme(QStringLiteral("https"))
    {
        auto *server = new QSslServer(this);
        server->setSslConfiguration(tls);
        m_server = server;
        start();
    }
    QString base() const { return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme).arg(m_server->serverPort()); }
    void route(const QString &path, const QByteArray &body, int status = 200) { m_routes.insert(path, {status, body}); }
    // The body of a path chosen from the whole request target (path and query).
    void routeBy(const QString &path, std::function<QByteArray(const QString &target)> body)
    {
        m_dynamic.insert(path, std::move(body));
    }
    // Requests of this path are read and never answered.
    void silence(const QString &path) { m_silent << path; }
    QStringList requests() const { return m_requests; }
    QStringList paths() const
    {
        QStringList out;
        for (const QString &target : m_requests)
            out << target.section(QLatin1Char('?'), 0, 0);
        return out;
    }

private:
    void start()
    {
        m_server->listen(QHostAddress::LocalHost, 0);
        const auto take = [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection()) {
                socket->setParent(this);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { serve(socket); });
            }
        };
        // A TLS connection is pending only once its handshake is done, after newConnection.
        QObject::connect(m_server, &QTcpServer::newConnection, this, take);
        QObject::connect(m_server, &QTcpServer::pendingConnectionAvailable, this, take);
    }

    void serve(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> line = buffer.left(buffer.indexOf("\r\n")).split(' ');
        const QString target = line.size() > 1 ? QString::fromLatin1(line.at(1)) : QString();
        m_requests << target;
        const QString path = target.section(QLatin1Char('?'), 0, 0);
        if (m_silent.contains(path))
            return;
        auto route = m_routes.value(path, {404, QByteArray("missing")});
        if (m_dynamic.contains(path))
            route = {200, m_dynamic.value(path)(target)};
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(route.first) + (route.first == 200 ? " OK" : " Error")
                           + "\r\nContent-Length: " + QByteArray::number(route.second.size())
                           + "\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n\r\n" + route.second;
        socket->write(reply);
        socket->disconnectFromHost();
        m_buffers.remove(socket);
    }

    QString m_scheme = QStringLiteral("http");
    QTcpServer *m_server = nullptr;
    QHash<QString, QPair<int, QByteArray>> m_routes;
    QHash<QString, std::function<QByteArray(const QString &)>> m_dynamic;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QStringList m_requests;
    QStringList m_silent;
};
