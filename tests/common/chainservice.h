#pragma once

#include "loopbacktls.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include <atomic>
#include <memory>

#include <zlib.h>

// A web service on loopback, in a thread of its own so that it goes on sending while the test's
// thread is busy, whose paths lead through redirects to what a client must bound:
//   /hops/N/REST      a 302 to /hops/N-1/REST, and at /hops/0/REST the answer of /REST
//   /loop/a, /loop/b  302s to each other
//   /to?url=U         a 302 to the address U (&status=C: a redirect of status C)
//   /status/C/REST    a redirect of status C to /REST; /status/C alone leads back to itself, and
//                     /status/C?location=none|empty|huge has no Location, an empty one or one of 4 MiB
//   /prg              a POST is answered 303 to /prg itself, any other request 200 "done"
//   /bodied/N/REST    a 302 to /REST with a body of N bytes, or of bytes without end for N "endless"
//   /trickle/MS       a 200 without a length, then one byte every MS ms, without end
//   /endless-header   a 200 whose one header line never ends (it stops at kEndlessLimit)
//   /endless-headers  a 200 whose short header lines never end (the same limit)
//   /endless-chunk-line  a chunked 200 whose first chunk-size line never ends (the same limit)
//   /gate, /set       a cookie check: /gate answers 200 "in" to a request with the cookie
//                     gate=open, else a 302 to /set, which sets it and leads back to /gate
//   /delay/MS         a 200 "done" MS ms after the request is in
//   /late/MS/REST     a 302 to /REST, MS ms after the request is in
//   /paced-upload/KIB the request's body read at KIB KiB a second, then a 200 "done"
//   /slow-upload/MS   the request's body is not read for MS ms, then a 200 "done" once it is in
//   /content/N        N bytes with their length
//   /endless          bytes without end and without a length (each answer stops at kEndlessLimit)
//   /endless-gzip     a gzip stream of zeros without end, sent whatever the client asked for (it
//                     stops once kEndlessGzipLimit bytes are encoded)
//   /endless/REST, /endless-gzip/REST   the same, for a client that adds its own path
//   /endless-gzip-mixed  the same of zeros with a little noise in every 4 KiB: some 16 bytes
//                     decode from one, under the ratio past which Qt's decoder takes a stream for
//                     a bomb, so a client that decodes it decodes all of it
//   /silent           no answer at all
//   any other path    the answer set with setAnswer, else a 404
// or, once trickleEveryAnswer is called, every path: a 200 that announces its length and sends a
// byte at a time.
// Every answer closes its connection, once a request body of the length its head gives is in. It
// counts the requests of each path, and keeps what each one asked (see Asked).
class ChainService : public QThread
{
public:
    static constexpr qint64 kEndlessLimit = qint64(64) << 20;
    static constexpr qint64 kEndlessGzipLimit = qint64(256) << 20;

    // One request as the service received it.
    struct Asked
    {
        quint64 order;  // across every service of the process
        QByteArray method;
        QString path;
        QByteArray body;
        QByteArray authorization;
        QByteArray cookie;
        QString host;   // of the Host header, without its port
        QByteArray head;  // the request line and every header, as they came
        qint64 askedMs = -1;   // when it was in whole, on the clock of nowMs
        qint64 closedMs = -1;  // when its connection closed, by either side; -1 while it is open
    };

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
    QUrl url(const QString &pathAndQuery, const QString &host = QStringLiteral("127.0.0.1")) const
    {
        return QUrl(QStringLiteral("%1://%2:%3%4")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"), host)
                        .arg(m_port)
                        .arg(pathAndQuery));
    }
    int requests(const QString &path) const
    {
        QMutexLocker lock(&m_mutex);
        return m_requests.value(path);
    }
    int totalRequests() const { return m_total; }
    // Connections that the client closed before the service wrote a byte to them, in all: over
    // TLS, those it closed in their handshake too.
    int closedByClient() const { return m_closedByClient; }
    // Connections the service took, in all: over TLS, those that ended in their handshake too (a
    // connection still in it is not counted yet).
    int acceptedConnections() const { return m_accepted; }
    qint64 sent() const { return m_sent; }
    // The requests asked of this service since it started, in their order.
    QList<Asked> asked() const
    {
        QMutexLocker lock(&m_mutex);
        return m_asked;
    }
    // When the service last handed bytes to the system, on the clock of nowMs.
    qint64 lastWrittenMs() const { return m_lastWritten; }
    // The monotonic clock, in ms, that every thread reads alike.
    static qint64 nowMs() { return QDeadlineTimer::current(Qt::PreciseTimer).deadline(); }

    // The whole answer, status line to body, of a path.
    void setAnswer(const QString &path, const QByteArray &answer)
    {
        QMutexLocker lock(&m_mutex);
        m_answers.insert(path, answer);
    }

    // From now on every request, whatever its path, is answered by a 200 that announces
    // announcedBytes and sends one of them every byteMs ms.
    void trickleEveryAnswer(int byteMs, qint64 announcedBytes)
    {
        m_trickleAnnounced = announcedBytes;
        m_trickleMs = byteMs;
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
            // A connection the client closes in its handshake is never handed on, yet the service
            // wrote nothing to it.
            QObject::connect(tls, &QSslServer::errorOccurred, tls, [this](QSslSocket *, QAbstractSocket::SocketError error) {
                ++m_accepted;
                if (error == QAbstractSocket::RemoteHostClosedError)
                    ++m_closedByClient;
            });
            server.reset(tls);
        } else {
            server = std::make_unique<QTcpServer>();
        }
        server->listen(QHostAddress::LocalHost, 0);
        m_port = server->serverPort();
        QTcpServer *listening = server.get();
        QObject::connect(listening, &QTcpServer::pendingConnectionAvailable, listening, [this, listening] {
            while (QTcpSocket *socket = listening->nextPendingConnection()) {
                ++m_accepted;
                serve(socket, listening);
            }
        });
        m_ready.release();
        exec();
    }

private:
    struct Connection
    {
        QByteArray head;
        bool headRead = false;
        bool paused = false;
        bool answered = false;
        bool wroteAny = false;
        qint64 bodyLength = 0;  // of the request, once its head is read
        qint64 bodyReceived = 0;
        QByteArray body;        // its first kMaxBodyKept bytes
        std::unique_ptr<z_stream> gzip;
        qint64 encoded = 0;
        qint64 written = 0;     // of an answer without end
        qsizetype asked = -1;   // its request's place in m_asked, once it is in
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
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, connection] {
            if (connection->asked < 0)
                return;
            QMutexLocker lock(&m_mutex);
            m_asked[connection->asked].closedMs = nowMs();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readChannelFinished, socket, [this, connection] {
            if (!connection->wroteAny)
                ++m_closedByClient;
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, connection] {
            m_lastWritten = nowMs();
            connection->wroteAny = true;
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                         [this, socket, connection] { read(socket, connection); });
    }

    void read(QTcpSocket *socket, const std::shared_ptr<Connection> &connection)
    {
        if (connection->paused)
            return;
        QByteArray data = socket->readAll();
        if (connection->answered)
            return;
        if (!connection->headRead) {
            connection->head.append(data);
            const qsizetype end = connection->head.indexOf("\r\n\r\n");
            if (end < 0) {
                if (connection->head.size() > 65536)
                    socket->disconnectFromHost();
                return;
            }
            connection->headRead = true;
            data = connection->head.mid(end + 4);
            connection->head.truncate(end);
            connection->bodyLength = headerOf(connection->head, "content-length").toLongLong();
            const QByteArray target = connection->head.left(connection->head.indexOf("\r\n")).split(' ').value(1);
            if (target.startsWith("/paced-upload/")) {
                // At most one slice is in the socket's buffer; a slice is taken every 50 ms.
                const qint64 slice = qMax<qint64>(1, target.mid(14).toLongLong() * 1024 / 20);
                connection->paused = true;
                socket->setReadBufferSize(slice);
                connection->body.append(data);
                connection->bodyReceived += data.size();
                auto *pace = new QTimer(socket);
                QObject::connect(pace, &QTimer::timeout, socket, [this, socket, connection, slice, pace] {
                    const QByteArray taken = socket->read(slice);
                    connection->bodyReceived += taken.size();
                    if (connection->bodyReceived < connection->bodyLength)
                        return;
                    pace->stop();
                    connection->answered = true;
                    answer(socket, connection, connection->head);
                });
                pace->start(50);
                return;
            }
            if (target.startsWith("/slow-upload/")) {
                // What the system holds for the socket fills, and the client's upload waits.
                connection->paused = true;
                socket->setReadBufferSize(kChunk);
                QTimer::singleShot(target.mid(13).toInt(), socket, [this, socket, connection] {
                    connection->paused = false;
                    socket->setReadBufferSize(0);
                    read(socket, connection);
                });
            }
        }
        connection->bodyReceived += data.size();
        connection->body.append(data.left(qMax<qsizetype>(0, kMaxBodyKept - connection->body.size())));
        // The answer goes out once the request's body is in.
        if (connection->paused || connection->bodyReceived < connection->bodyLength)
            return;
        connection->answered = true;
        answer(socket, connection, connection->head);
    }

    static QByteArray headerOf(const QByteArray &head, const QByteArray &lowerName)
    {
        for (const QByteArray &line : head.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == lowerName)
                return line.mid(colon + 1).trimmed();
        }
        return QByteArray();
    }

    void answer(QTcpSocket *socket, const std::shared_ptr<Connection> &connection, const QByteArray &head)
    {
        const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
        const QByteArray method = requestLine.value(0);
        const QUrl target = QUrl::fromEncoded(requestLine.value(1));
        QString path = target.path();
        ++m_total;
        {
            QMutexLocker lock(&m_mutex);
            ++m_requests[path];
            const QByteArray host = headerOf(head, "host");
            connection->asked = m_asked.size();
            m_asked.append({s_order++, method, path, connection->body, headerOf(head, "authorization"),
                            headerOf(head, "cookie"), QString::fromUtf8(host.left(host.lastIndexOf(':'))), head,
                            nowMs()});
        }
        if (const int byteMs = m_trickleMs; byteMs > 0) {
            trickle(socket, byteMs, m_trickleAnnounced);
            return;
        }
        if (path == QLatin1String("/gate")) {
            if (headerOf(head, "cookie").contains("gate=open"))
                finish(socket, ok("in", "text/plain"));
            else
                redirect(socket, "/set");
            return;
        }
        if (path == QLatin1String("/set")) {
            finish(socket, "HTTP/1.1 302 Found\r\nLocation: /gate\r\nSet-Cookie: gate=open; Path=/\r\n"
                           "Content-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        if (path.startsWith(QLatin1String("/status/"))) {
            const QString rest = path.mid(8);
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            const QByteArray status = rest.left(slash).toUtf8();
            const QString location = QUrlQuery(target).queryItemValue(QStringLiteral("location"));
            QByteArray header = "Location: " + (slash < 0 ? path : rest.mid(slash)).toUtf8() + "\r\n";
            if (location == QLatin1String("none"))
                header.clear();
            else if (location == QLatin1String("empty"))
                header = "Location: \r\n";
            else if (location == QLatin1String("huge"))
                header = "Location: /" + QByteArray(4 << 20, 'l') + "\r\n";
            finish(socket,
                   "HTTP/1.1 " + status + " Moved\r\n" + header + "Content-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        if (path.startsWith(QLatin1String("/slow-upload/"))) {
            finish(socket, ok("done", "text/plain"));
            return;
        }
        if (path == QLatin1String("/prg")) {
            if (method == "POST")
                redirect(socket, "/prg", "303 See Other");
            else
                finish(socket, ok("done", "text/plain"));
            return;
        }
        if (path.startsWith(QLatin1String("/bodied/"))) {
            const QString rest = path.mid(8);
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            const QByteArray location = rest.mid(slash).toUtf8();
            if (rest.left(slash) == QLatin1String("endless")) {
                endless(socket, connection, false, false, "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\n");
                return;
            }
            const QByteArray body(rest.left(slash).toInt(), 'r');
            finish(socket, "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: "
                               + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            return;
        }
        if (path.startsWith(QLatin1String("/trickle/"))) {
            trickle(socket, path.mid(9).toInt());
            return;
        }
        if (path == QLatin1String("/endless-header")) {
            endless(socket, connection, false, false, "HTTP/1.1 200 OK\r\nX-Endless: ");
            return;
        }
        if (path == QLatin1String("/endless-headers")) {
            QByteArray lines;
            while (lines.size() < kChunk)
                lines += "\r\nX-More: 0123456789abcdef";
            endless(socket, connection, false, false, "HTTP/1.1 200 OK\r\nX-First: 1", lines);
            return;
        }
        if (path == QLatin1String("/endless-chunk-line")) {
            endless(socket, connection, false, false, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1;");
            return;
        }
        if (path.startsWith(QLatin1String("/delay/"))) {
            QTimer::singleShot(path.mid(7).toInt(), socket, [this, socket] { finish(socket, ok("done", "text/plain")); });
            return;
        }
        if (path.startsWith(QLatin1String("/late/"))) {
            const QString rest = path.mid(6);
            const qsizetype slash = rest.indexOf(QLatin1Char('/'));
            const QByteArray location = slash < 0 ? QByteArray("/") : rest.mid(slash).toUtf8();
            QTimer::singleShot(rest.left(slash).toInt(), socket,
                               [this, socket, location] { redirect(socket, location); });
            return;
        }
        if (path.startsWith(QLatin1String("/paced-upload/"))) {
            finish(socket, ok("done", "text/plain"));
            return;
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
            const QUrlQuery query(target);
            const QByteArray status = query.hasQueryItem(QStringLiteral("status"))
                                          ? query.queryItemValue(QStringLiteral("status")).toUtf8() + " Moved"
                                          : QByteArray("302 Found");
            redirect(socket, query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded).toUtf8(), status);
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

    void redirect(QTcpSocket *socket, const QByteArray &location, const QByteArray &status = "302 Found")
    {
        finish(socket, "HTTP/1.1 " + status + "\r\nLocation: " + location
                           + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

    // A 200 whose bytes come one every intervalMs: without end, or to the length it announces.
    void trickle(QTcpSocket *socket, int intervalMs, qint64 announced = -1)
    {
        const QByteArray length = announced >= 0 ? "Content-Length: " + QByteArray::number(announced) + "\r\n" : "";
        m_sent += socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n" + length
                                + "Connection: close\r\n\r\n");
        auto *timer = new QTimer(socket);
        timer->setTimerType(Qt::PreciseTimer);
        auto left = std::make_shared<qint64>(announced);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer, left] {
            if (*left == 0) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            m_sent += qMax<qint64>(0, socket->write("t"));
            if (*left > 0)
                --*left;
        });
        timer->start(intervalMs);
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

    // Bytes without end after head (by default a 200's headers): a header line that never ends
    // when head does not end the headers.
    void endless(QTcpSocket *socket, const std::shared_ptr<Connection> &connection, bool gzip, bool mixed = false,
                 const QByteArray &head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n",
                 const QByteArray &filler = QByteArray(kChunk, 'x'))
    {
        const bool inHeaders = !head.endsWith("\r\n");
        if (gzip) {
            connection->gzip = std::make_unique<z_stream>();
            *connection->gzip = z_stream{};
            // The mixed stream is encoded fast: its ratio is small whatever the level.
            deflateInit2(connection->gzip.get(), mixed ? Z_BEST_SPEED : Z_BEST_COMPRESSION, Z_DEFLATED, 31, 9,
                         Z_DEFAULT_STRATEGY);
        }
        const auto refill = [this, socket, connection, gzip, mixed, filler] {
            while (socket->bytesToWrite() < kChunk) {
                if ((gzip ? connection->encoded : connection->written) >= (gzip ? kEndlessGzipLimit : kEndlessLimit)) {
                    socket->disconnectFromHost();
                    return;
                }
                if (!gzip) {
                    socket->write(filler);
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
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, connection, refill](qint64 written) {
            m_sent += written;
            connection->written += written;
            refill();
        });
        socket->write(inHeaders ? head
                                : head + (gzip ? "Content-Encoding: gzip\r\n" : "") + "Connection: close\r\n\r\n");
        refill();
    }

    static constexpr int kChunk = 1 << 16;
    static constexpr qsizetype kMaxBodyKept = 1 << 16;
    static inline std::atomic<quint64> s_order{0};
    const bool m_tls;
    QSemaphore m_ready;
    std::atomic<quint16> m_port{0};
    std::atomic<qint64> m_sent{0};
    std::atomic<qint64> m_lastWritten{0};
    std::atomic<int> m_total{0};
    std::atomic<int> m_closedByClient{0};
    std::atomic<int> m_accepted{0};
    std::atomic<int> m_trickleMs{0};
    std::atomic<qint64> m_trickleAnnounced{-1};
    mutable QMutex m_mutex;
    QHash<QString, int> m_requests;
    QList<Asked> m_asked;
    QHash<QString, QByteArray> m_answers;
};
