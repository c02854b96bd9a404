#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

// A peer on loopback that is not a well-behaved desk clock. It runs in a thread of its own, so
// it goes on sending while the test's thread (the client's GUI thread) is busy. Once a request's
// header has arrived it answers without end as fast as the client takes it, one byte per
// interval, with a redirect to another address, or with a given whole answer, status line to body,
// in a single write or (Slow) its head at once and its body a byte per interval, then closing the
// connection; it counts connections and bytes sent.
class HostileClock : public QThread
{
public:
    enum Mode { Endless, Trickle, Redirect, Whole, Slow };

    // location: the redirect's target, the whole answer, or the head of an endless one. Port 0
    // takes any free port.
    explicit HostileClock(Mode mode, const QByteArray& location = {}, int trickleMs = 1000,
                          const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0)
        : m_mode(mode), m_location(location), m_trickleMs(trickleMs), m_address(address), m_port(port)
    {
        start();
        m_ready.acquire();
    }
    ~HostileClock() override
    {
        quit();
        wait();
    }

    quint16 port() const { return m_port; }
    QString host() const { return m_address.toString(); }
    qint64 sent() const { return m_sent; }
    int connections() const { return m_connections; }
    int requests() const { return m_requests; }

    // The endless answer stops here, so that a client that never cuts it still ends.
    static constexpr qint64 kEndlessLimit = qint64(2) << 30;

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(m_address, m_port);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                ++m_connections;
                socket->setParent(&server);
                // A connection the client closed goes, with what it buffered.
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                auto* head = new QByteArray;
                QObject::connect(socket, &QObject::destroyed, [head] { delete head; });
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, head] {
                    const bool started = head->contains("\r\n\r\n");
                    const QByteArray data = socket->readAll();
                    if (started)
                        return;
                    head->append(data.left(8192));
                    if (head->contains("\r\n\r\n")) {
                        ++m_requests;
                        answer(socket);
                    }
                });
            }
        });
        m_ready.release();
        exec();
    }

private:
    void answer(QTcpSocket* socket)
    {
        switch (m_mode) {
        case Endless: {
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket](qint64 written) {
                m_sent += written;
                if (socket->bytesToWrite() < kChunk && m_sent < kEndlessLimit)
                    socket->write(QByteArray(kChunk, 'x'));
            });
            // location, when given, is the head the endless bytes follow: a header line, a chunk line.
            socket->write(m_location.isEmpty()
                              ? QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n{\"code\":200,\"pad\":\"")
                              : m_location);
            socket->write(QByteArray(kChunk, 'x'));
            break;
        }
        case Trickle: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100000\r\n\r\n{");
            auto* timer = new QTimer(socket);
            QObject::connect(timer, &QTimer::timeout, socket, [this, socket] {
                socket->write(" ");
                ++m_sent;
            });
            timer->start(m_trickleMs);
            break;
        }
        case Redirect:
            socket->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: " + m_location
                          + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            socket->disconnectFromHost();
            break;
        case Whole:
            m_sent += socket->write(m_location);
            socket->disconnectFromHost();
            break;
        case Slow: {
            const qsizetype body = m_location.indexOf("\r\n\r\n") + 4;
            m_sent += socket->write(m_location.left(body));
            auto* timer = new QTimer(socket);
            auto next = std::make_shared<qsizetype>(body);
            QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, next] {
                if (*next >= m_location.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                m_sent += socket->write(m_location.mid((*next)++, 1));
            });
            timer->start(m_trickleMs);
            break;
        }
        }
    }

    static constexpr int kChunk = 1 << 18;
    const Mode m_mode;
    const QByteArray m_location;
    const int m_trickleMs;
    const QHostAddress m_address;
    QSemaphore m_ready;
    std::atomic<quint16> m_port{0};
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_connections{0};
    std::atomic<int> m_requests{0};
};
