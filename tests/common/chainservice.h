#pragma once

#include "loopbacktls.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <memory>

#include <zlib.h>

// A web service on loopback, in a thread of its own so that it goes on sending while the test's
// thread is busy, whose paths lead through redirects to what a client must bound:
//   /hops/N/REST      a 302 to /hops/N-1/REST, and at /hops/0/REST the answer of /REST
//   /loop/a, /loop/b  302s to each other
//   /to?url=U         a 302 to the address U
//   /content/N        N bytes with their length
//   /endless          bytes without end and without a length (it stops at kEndlessLimit)
//   /endless-gzip     a gzip stream of zeros without end, sent whatever the client asked for (it
//                     stops once kEndlessGzipLimit bytes are encoded)
//   /endless/REST, /endless-gzip/REST   the same, for a client that adds its own path
//   /endless-gzip-mixed  the same of zeros with a little noise in every 4 KiB: some 16 bytes
//                     decode from one, under the ratio past which Qt's decoder takes a stream for
//                     a bomb, so a client that decodes it decodes all of it
//   /silent           no answer at all
//   any other path    the answer set with setAnswer, else a 404
// Every answer closes its connection. It counts the requests of each path.
class ChainService : public QThread
{
public:
    static constexpr qint64 kEndlessLimit = qint64(64) << 20;
    static constexpr qint64 kEndlessGzipLimit = qint64(256) << 20;

    explicit ChainService(bool tls = false) : m_tls(tls)
    {
        start();
        m_ready.acquire();
    }
    ~ChainService() override
    {
        quit();
        wait();
    }

    // An address of this service; pathAndQuery starts with '/'.
    QUrl url(const QString &pathAndQuery) const
    {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(m_port)
                        .arg(pathAndQuery));
    }
    int requests(const QString &path) const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests.value(path);
    }
    int totalRequests() const { return m_total; }
    qint64 sent() const { return m_sent; }

    // The whole answer, status line to body, of a path.
    void setAnswer(const QString &path, const QByteArray &answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.insert(path, answer);
    }

    static QByteArray ok(const QByteArray &body, const QByteArray &contentType = "application/json")
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: " + contentType + "\r\nContent-Length: "
               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

protected:
    void run() override
    {
        std::unique_ptr<QTcpServer> server;
        if (m_tls) {
            auto *tls = new QSslServer;
            tls->setSslConfiguration(LoopbackTls::instance().serverConfiguration());
            server.reset(tls);
        } else {
            server = std::make_unique<QTcpServer>();
        }
        server->listen(QHostAddress::LocalHost, 0);
        m_port = server->serverPort();
        QTcpServer *listening = server.get();
        QObject::connect(listening, &QTcpServer::pendingConnectionAvailable, listening, [this, listening] {
            while (QTcpSocket *socket = listening->nextPendingConnection())
                serve(socket, listening);
        });
        m_ready.release();
        exec();
    }

private:
    struct Connection
    {
        QByteArray head;
        bool answered = false;
        qint64 bodyLeft = -1;  // of the request, once its head is read
        std::unique_ptr<z_stream> gzip;
        qint64 encoded = 0;
        ~Connection()
        {
            if (gzip)
                deflateEnd(gzip.get());
        }
    };

    void serve(QTcpSocket *socket, QObject *parent)
    {
        socket->setParent(parent);
        auto connection = std::make_shared<Connection>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] {
            const QByteArray data = socket->readAll();
            if (connection->answered)
                return;
            connection->head.append(data);
            const qsizetype end = connection->head.indexOf("\r\n\r\n");
            if (end < 0) {
                if (connection->head.size() > 65536)
                    socket->disconnectFromHost();
                return;
            }
            // The request's body is not read: the answer goes out once the head is in.
            connection->answered = true;
            answer(socket, connection, connection->head.left(end));
        });
    }

    void answer(QTcpSocket *socket, const std::shared_ptr<Connection> &connection, const QByteArray &head)
    {
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const QUrl target = QUrl::fromEncoded(requestLine.value(1));
        QString path = target.path();
        ++m_total;
        {
            QMutexLocker lock(&m_mutex);
            ++m_requests[path];
        }
        if (path.startsWith(QLatin1String("/hops/"))) {
            const QString rest = path.mid(6);
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            const int hops = rest.left(slash).toInt();
            const QString tail = slash < 0 ? QString() : rest.mid(slash);
            if (hops > 0) {
                redirect(socket, QStringLiteral("/hops/%1%2").arg(hops - 1).arg(tail).toUtf8());
                return;
            }
            path = tail;
        }
        if (path == QLatin1String("/loop/a") || path == QLatin1String("/loop/b")) {
            redirect(socket, path.endsWith(QLatin1Char('a')) ? "/loop/b" : "/loop/a");
            return;
        }
        if (path == QLatin1String("/to")) {
            redirect(socket, QUrlQuery(target).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded).toUtf8());
            return;
        }
        if (path.startsWith(QLatin1String("/content/"))) {
            finish(socket, ok(QByteArray(path.mid(9).toInt(), 'c'), "application/octet-stream"));
            return;
        }
        if (path.startsWith(QLatin1String("/endless/")))
            path = QStringLiteral("/endless");
        else if (path.startsWith(QLatin1String("/endless-gzip/")))
            path = QStringLiteral("/endless-gzip");
        if (path == QLatin1String("/endless")) {
            endless(socket, connection, false);
            return;
        }
        if (path == QLatin1String("/endless-gzip")) {
            endless(socket, connection, true);
            return;
        }
        if (path == QLatin1String("/endless-gzip-mixed")) {
            endless(socket, connection, true, true);
            return;
        }
        if (path == QLatin1String("/silent"))
            return;
        QByteArray whole;
        {
            QMutexLocker lock(&m_mutex);
            whole = m_answers.value(path);
        }
        if (whole.isEmpty())
            whole = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        finish(socket, whole);
    }

    void redirect(QTcpSocket *socket, const QByteArray &location)
    {
        finish(socket, "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    void finish(QTcpSocket *socket, const QByteArray &whole)
    {
        m_sent += socket->write(whole);
        socket->disconnectFromHost();
    }

    // What /endless-gzip-mixed encodes, again and again: zeros with 64 noise bytes in each 4 KiB.
    static const QByteArray &mixedInput()
    {
        static const QByteArray input = [] {
            QByteArray bytes(kChunk * 4, '\0');
            quint32 state = 12345;
            for (qsizetype block = 0; block < bytes.size(); block += 4096) {
                for (int i = 0; i < 64; ++i) {
                    state = state * 1103515245u + 12345u;
                    bytes[block + qsizetype((state >> 8) % 4096)] = char(state >> 24);
                }
            }
            return bytes;
        }();
        return input;
    }

    void endless(QTcpSocket *socket, const std::shared_ptr<Connection> &connection, bool gzip, bool mixed = false)
    {
        if (gzip) {
            connection->gzip = std::make_unique<z_stream>();
            *connection->gzip = z_stream{};
            // The mixed stream is encoded fast: its ratio is small whatever the level.
            deflateInit2(connection->gzip.get(), mixed ? Z_BEST_SPEED : Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9,
                         Z_DEFAULT_STRATEGY);
        }
        const auto refill = [this, socket, connection, gzip, mixed] {
            while (socket->bytesToWrite() < kChunk) {
                if ((gzip ? connection->encoded : m_sent.load()) >= (gzip ? kEndlessGzipLimit : kEndlessLimit)) {
                    socket->disconnectFromHost();
                    return;
                }
                if (!gzip) {
                    socket->write(QByteArray(kChunk, 'x'));
                    continue;
                }
                static const QByteArray allZeros(kChunk * 4, '\0');
                const QByteArray &zeros = mixed ? mixedInput() : allZeros;
                QByteArray out(kChunk, Qt::Uninitialized);
                z_stream *stream = connection->gzip.get();
                stream->next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
                stream->avail_in = uInt(zeros.size());
                stream->next_out = reinterpret_cast<Bytef *>(out.data());
                stream->avail_out = uInt(out.size());
                deflate(stream, Z_SYNC_FLUSH);
                connection->encoded += zeros.size() - stream->avail_in;
                socket->write(out.left(out.size() - qsizetype(stream->avail_out)));
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, refill](qint64 written) {
            m_sent += written;
            refill();
        });
        socket->write(QByteArray("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n")
                      + (gzip ? "Content-Encoding: gzip\r\n" : "") + "Connection: close\r\n\r\n");
        refill();
    }

    static constexpr int kChunk = 1 << 16;
    const bool m_tls;
    QSemaphore m_ready;
    std::atomic<quint16> m_port{0};
    std::atomic<qint64> m_sent{0};
    std::atomic<int> m_total{0};
    mutable QMutex m_mutex;
    QHash<QString, int> m_requests;
    QHash<QString, QByteArray> m_answers;
};
