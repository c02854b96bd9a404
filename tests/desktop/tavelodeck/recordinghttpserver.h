/*
 * Plays a web service for a test: it takes plain HTTP requests on the loopback interface, keeps
 * each complete one and answers from values the test has set. Bytes gather per socket until the
 * head and the body it announces are in; then the request is recorded, the reply written, the
 * socket closed and requestReceived emitted. A test fills bodies, calls listen and builds its
 * addresses from origin. For uploads, multipartParts takes the head and body of a recorded request
 * apart.
 */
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
    // Port 0 lets the system pick a free port, so origin names a usable address only after this
    // has returned true.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

    // A path that is present with an empty value still gets 200; only an absent one gets 404.
    QHash<QString, QByteArray> bodies;  // by path without query
    // When not 0, every request gets this status and the body "{}", whatever its path.
    int answerAllWith = 0;
    QList<Request> requests;

signals:
    void requestReceived();

private:
    void onData(QTcpSocket *socket)
    {
        // This refers into the hash, so head and body are copied out before the entry is removed
        // below.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        const auto match = QRegularExpression(QStringLiteral("(?im)^content-length:\\s*(\\d+)")).match(QString::fromLatin1(head));
        const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        // The 4 is the blank line closing the head: with end at 100 and a length of 5, the request
        // is whole at 109 bytes.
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
        // A target "/a?x=1" is recorded as it came and looked up as "/a".
        const QString path = request.target.section(QLatin1Char('?'), 0, 0);
        QByteArray status = bodies.contains(path) ? QByteArray("200 OK") : QByteArray("404 Not Found");
        QByteArray body = bodies.value(path);
        if (answerAllWith != 0) {
            status = QByteArray::number(answerAllWith) + (answerAllWith == 200 ? " OK" : " Error");
            body = "{}";
        }
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
        emit requestReceived();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

// One part of a multipart form: its Content-Disposition, its other header lines, its content.
struct FormPart
{
    QByteArray disposition;
    QByteArray otherHeaders;
    QByteArray content;
};

// The parts of a multipart form.
inline QList<FormPart> multipartParts(const QByteArray &head, const QByteArray &body)
{
    const auto match = QRegularExpression(QStringLiteral("(?im)^content-type:\\s*multipart/form-data;\\s*boundary=(\\S+)"))
                           .match(QString::fromLatin1(head));
    QList<FormPart> parts;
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
        // The line break before a delimiter belongs to the delimiter, so it is left out of the
        // content. A part with no delimiter after it is dropped.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headEnd);
        if (headEnd < 0 || next < 0)
            break;
        FormPart part;
        for (const QByteArray &line : body.mid(pos, headEnd - pos).split('\n')) {
            const QByteArray l = line.trimmed();
            if (l.toLower().startsWith("content-disposition:"))
                part.disposition = l.mid(20).trimmed();
            else if (!l.isEmpty())
                part.otherHeaders += l;
        }
        part.content = body.mid(headEnd + 4, next - headEnd - 4);
        parts << part;
        // Steps over that line break, so that pos stands on the delimiter again as the loop
        // expects.
        pos = next + 2;
    }
    return parts;
}
