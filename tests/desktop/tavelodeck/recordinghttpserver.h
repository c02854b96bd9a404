#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

// A loopback HTTP server that answers from a table of paths (404 otherwise) and records every
// whole request: method, target with query, head and body.
class RecordingHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray method;
        QString target;
        QByteArray head;
        QByteArray body;
    };

    RecordingHttpServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

    QHash<QString, QByteArray> bodies;  // by path without query
    QList<Request> requests;

signals:
    void requestReceived();

private:
    void onData(QTcpSocket *socket)
    {
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        const auto match = QRegularExpression(QStringLiteral("(?im)^content-length:\\s*(\\d+)")).match(QString::fromLatin1(head));
        const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (buffer.size() < end + 4 + length)
            return;
        Request request;
        const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
        request.method = line.value(0);
        request.target = QString::fromLatin1(line.value(1));
        request.head = head;
        request.body = buffer.mid(end + 4, length);
        m_buffers.remove(socket);
        requests << request;
        const QString path = request.target.section(QLatin1Char('?'), 0, 0);
        const bool known = bodies.contains(path);
        const QByteArray body = bodies.value(path);
        socket->write((known ? QByteArray("HTTP/1.1 200 OK") : QByteArray("HTTP/1.1 404 Not Found"))
                      + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(body.size())
                      + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        emit requestReceived();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// The parts of a multipart form: each part's Content-Disposition and content.
inline QList<QPair<QByteArray, QByteArray>> multipartParts(const QByteArray &head, const QByteArray &body)
{
    const auto match = QRegularExpression(QStringLiteral("(?im)^content-type:\\s*multipart/form-data;\\s*boundary=(\\S+)"))
                           .match(QString::fromLatin1(head));
    QList<QPair<QByteArray, QByteArray>> parts;
    if (!match.hasMatch())
        return parts;
    const QByteArray delimiter = "--" + match.captured(1).toLatin1();
    qsizetype pos = body.indexOf(delimiter);
    while (pos >= 0) {
        pos += delimiter.size();
        if (body.mid(pos, 2) == "--")
            break;
        pos += 2;
        const qsizetype headEnd = body.indexOf("\r\n\r\n", pos);
        const qsizetype next = body.indexOf("\r\n" + delimiter, headEnd);
        if (headEnd < 0 || next < 0)
            break;
        QByteArray disposition;
        for (const QByteArray &l : body.mid(pos, headEnd - pos).split('\n')) {
            if (l.trimmed().toLower().startsWith("content-disposition:"))
                disposition = l.trimmed().mid(20).trimmed();
        }
        parts.append({disposition, body.mid(headEnd + 4, next - headEnd - 4)});
        pos = next + 2;
    }
    return parts;
}
