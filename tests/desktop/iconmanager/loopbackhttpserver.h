#pragma once

#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslServer>
#include <QTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>

// A minimal HTTP/1.0 server on 127.0.0.1 with canned answers per path, plain or over TLS. A path
// marked silent accepts the connection and never answers; a trickling path sends its answer,
// headers included, one byte per interval; the announced length may differ from the body or be
// left out.
class LoopbackHttpServer : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        QByteArray contentType;
        QByteArray body;
        QByteArray location;
        bool silent = false;
        int trickleMs = 0;
        int trickleAfter = 0;  // bytes of the answer sent at once before the trickle
        qint64 announcedLength = -1;  // -1: the body's length; -2: no Content-Length
    };

    LoopbackHttpServer() { accept(); }

    bool listen() { return m_server->listen(QHostAddress::LocalHost, 0); }
    // Serves https with this server configuration (certificate and key) instead.
    bool listen(const QSslConfiguration& tls)
    {
        auto* server = new QSslServer(this);
        server->setSslConfiguration(tls);
        delete m_server;
        m_server = server;
        m_scheme = QStringLiteral("https");
        accept();
        return m_server->listen(QHostAddress::LocalHost, 0);
    }
    QUrl url(const QString& path) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3").arg(m_scheme).arg(m_server->serverPort()).arg(path));
    }
    void set(const QByteArray& path, const Answer& answer) { m_answers.insert(path, answer); }
    int hits(const QByteArray& path) const { return m_hits.value(path); }
    // Requests for anything but an icon file.
    int pageHits() const
    {
        int pages = 0;
        for (auto it = m_hits.cbegin(); it != m_hits.cend(); ++it) {
            if (!it.key().endsWith(".png") && !it.key().endsWith(".ico"))
                pages += it.value();
        }
        return pages;
    }

private:
    void accept()
    {
        const auto take = [this] {
            while (QTcpSocket* socket = m_server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        };
        // A TLS connection is pending only once its handshake is done, after newConnection.
        connect(m_server, &QTcpServer::newConnection, this, take);
        connect(m_server, &QTcpServer::pendingConnectionAvailable, this, take);
    }

    void serve(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        if (!buffer.contains("\r\n\r\n"))
            return;
        const QByteArray path = buffer.split(' ').value(1);
        buffer.clear();
        ++m_hits[path];
        const auto it = m_answers.constFind(path);
        Answer answer;
        if (it == m_answers.constEnd()) {
            answer.status = 404;
            answer.body = "not found";
        } else {
            answer = it.value();
        }
        if (answer.silent)
            return;
        QByteArray reply = "HTTP/1.0 " + QByteArray::number(answer.status) + " X\r\n";
        if (!answer.contentType.isEmpty())
            reply += "Content-Type: " + answer.contentType + "\r\n";
        if (!answer.location.isEmpty())
            reply += "Location: " + answer.location + "\r\n";
        if (answer.announcedLength != -2) {
            const qint64 length = answer.announcedLength >= 0 ? answer.announcedLength : answer.body.size();
            reply += "Content-Length: " + QByteArray::number(length) + "\r\n";
        }
        reply += "\r\n" + answer.body;
        if (answer.trickleMs > 0) {
            socket->write(reply.left(answer.trickleAfter));
            trickle(socket, reply.mid(answer.trickleAfter), answer.trickleMs);
            return;
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }

    void trickle(QTcpSocket* socket, const QByteArray& bytes, int intervalMs)
    {
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QPointer<QTcpSocket> guard(socket);
        connect(timer, &QTimer::timeout, socket, [guard, timer, bytes, sent] {
            if (!guard || guard->state() != QAbstractSocket::ConnectedState || *sent >= bytes.size()) {
                timer->stop();
                if (guard)
                    guard->disconnectFromHost();
                return;
            }
            guard->write(bytes.mid((*sent)++, 1));
        });
        timer->start(intervalMs);
    }

    QTcpServer* m_server = new QTcpServer(this);
    QString m_scheme = QStringLiteral("http");
    QHash<QByteArray, Answer> m_answers;
    QHash<QByteArray, int> m_hits;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};
