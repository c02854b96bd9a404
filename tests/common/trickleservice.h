#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <memory>

// A web service on loopback, in a thread of its own, that answers every request with one whole,
// well-formed answer: its status line and headers at once, then its body one byte per interval,
// as a service does that keeps a transfer just inside a client's stall time. Left to the end, the
// client gets the answer; only a deadline of its own ends it sooner. It counts requests and the
// body bytes sent.
class TrickleService : public QThread
{
public:
    TrickleService(const QByteArray &body, int intervalMs) : m_body(body), m_intervalMs(intervalMs)
    {
        start();
        m_ready.acquire();
    }
    ~TrickleService() override
    {
        quit();
        wait();
    }

    QUrl url(const QString &pathAndQuery) const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(pathAndQuery));
    }
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }
    int requests() const { return m_requests; }
    qint64 bodyBytesSent() const { return m_sent; }
    // How long the whole body takes to arrive, at the least.
    int wholeAnswerMs() const { return int(m_body.size()) * m_intervalMs; }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                socket->setParent(&server);
                auto *head = new QByteArray;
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
    void answer(QTcpSocket *socket)
    {
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                      + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n");
        auto *timer = new QTimer(socket);
        auto next = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, next] {
            if (*next >= m_body.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(m_body.mid((*next)++, 1));
            ++m_sent;
        });
        timer->start(m_intervalMs);
    }

    const QByteArray m_body;
    const int m_intervalMs;
    QSemaphore m_ready;
    std::atomic<quint16> m_port{0};
    std::atomic<int> m_requests{0};
    std::atomic<qint64> m_sent{0};
};
