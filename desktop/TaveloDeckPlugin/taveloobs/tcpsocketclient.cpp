/*
 * Finds a server's published endpoint, connects to it and exchanges marked text frames. open()
 * starts a probe on a pool thread; when a test connection succeeds, the probe signals the address
 * back to the client's thread, where the real socket connects. Incoming bytes gather in m_buffer
 * until whole frames can be cut out and emitted. A lost connection leads back to open(), so the
 * search begins again.
 */
#include "tcpsocketclient.h"

#include <QDebug>
#include <QSettings>
#include <QTcpSocket>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

const QByteArray TcpSocketClient::Head = QByteArrayLiteral("[Head{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}]");
const QByteArray TcpSocketClient::Tail = QByteArrayLiteral("[{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}Tail]");
const QByteArray TcpSocketClient::Separator = QByteArrayLiteral("[OBS{cfdd0871-3ccc-4b7a-9b81-2ae8b2def8c0}]");

CheckTcpAddressPort::~CheckTcpAddressPort()
{
    // The pool thread works on this object through the captured pointer, so destruction must wait
    // for it. The stop flag ends the loop; a test connection in progress can hold the wait for up
    // to about 5 seconds.
    stop();
    if (m_running) {
        m_task.cancel();
        m_task.waitForFinished();
    }
}

void CheckTcpAddressPort::run(const QString &name)
{
    // m_running stays true after the first start and only says that m_task holds a real task;
    // isFinished() tells whether that task is still active. A call during an active probe is
    // ignored.
    if (m_running && !m_task.isFinished())
        return;
    m_running = true;
    m_task = QtConcurrent::run([this, name] { probe(name); });
}

void CheckTcpAddressPort::probe(const QString &name)
{
    while (!m_stop.loadAcquire() && !QThread::currentThread()->isInterruptionRequested()) {
        // The settings are opened anew each round, so an endpoint published late or changed
        // meanwhile is picked up.
        QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("tavelo"), name);
        settings.beginGroup(QStringLiteral("server"));
        const QString address = settings.value(QStringLiteral("address")).toString();
        const quint16 port = quint16(settings.value(QStringLiteral("port"), 0).toUInt());
        if (!address.isEmpty() && port != 0) {
            QTcpSocket test;
            test.connectToHost(address, port, QIODevice::ReadWrite);
            if (test.waitForConnected(5000)) {
                test.close();
                emit addressPort(address, port);
                return;
            }
        }
        // Waits one second in ten naps of 100 ms, so that a stop request is noticed quickly.
        for (int i = 0; i < 10; ++i) {
            if (m_stop.loadAcquire())
                return;
            QThread::msleep(100);
        }
    }
}

TcpSocketClient::TcpSocketClient(QObject *parent)
    : QObject(parent), m_socket(new QTcpSocket()), m_checker(new CheckTcpAddressPort())
{
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        qDebug() << "OBS SocketClient is connected";
        // The flag must be set before the next line, because sendMessage() drops text while it is
        // false. The name goes out before connected() is emitted, so it precedes whatever
        // listeners send.
        m_connected = true;
        sendMessage(QStringLiteral("com.tavelo.tavelodeck.obsstudio"));
        emit connected();
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] {
        if (m_connected) {
            qDebug() << "OBS SocketClient is disconnected";
            m_connected = false;
            emit disconnected();
        }
        open();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &TcpSocketClient::onReadyRead);
    // The signal is emitted on a pool thread, while a QTcpSocket must be used on its own thread;
    // the queued connection moves the call there.
    connect(m_checker, &CheckTcpAddressPort::addressPort, this,
            [this](const QString &address, quint16 port) { m_socket->connectToHost(address, port, QIODevice::ReadWrite); },
            Qt::QueuedConnection);
}

TcpSocketClient::~TcpSocketClient()
{
    // Stopping comes first because close() can emit disconnected, whose handler calls open(); a
    // probe started that way then sees the flag and returns at once.
    m_checker->stop();
    if (m_connected)
        m_socket->close();
    m_buffer.clear();
    delete m_checker;
    // With the pointer null, open() does nothing if deleting the socket still triggers the
    // disconnected handler.
    m_checker = nullptr;
    delete m_socket;
}

void TcpSocketClient::open()
{
    if (!m_connected && m_checker)
        m_checker->run(QStringLiteral("com.tavelo.obsstudio.pluginserver"));
}

void TcpSocketClient::sendMessage(const QString &msg) const
{
    if (!m_connected)
        return;
    m_socket->write(Head + msg.toUtf8() + Tail + Separator);
}

void TcpSocketClient::onReadyRead()
{
    m_buffer.append(m_socket->readAll());
    QList<QByteArray> pieces;
    // Split at every separator, keeping empty pieces.
    qsizetype from = 0;
    for (qsizetype at = m_buffer.indexOf(Separator); at >= 0; at = m_buffer.indexOf(Separator, from)) {
        pieces << m_buffer.mid(from, at - from);
        from = at + Separator.size();
    }
    pieces << m_buffer.mid(from);
    // TCP may cut a frame anywhere, so the piece after the final separator needs its own check. If
    // it has both markers it is delivered without waiting for its separator; otherwise it stays
    // buffered for the next read. It is copied because removeLast() would destroy the referenced
    // element.
    const QByteArray last = pieces.constLast();
    if (last.startsWith(Head) && last.endsWith(Tail)) {
        m_buffer.clear();
    } else {
        pieces.removeLast();
        m_buffer = last;
    }
    for (QByteArray piece : std::as_const(pieces)) {
        // Empty pieces end up here too, for example when the separator of an already delivered
        // frame arrives in a later read.
        if (!piece.startsWith(Head) || !piece.endsWith(Tail))
            continue;
        piece.replace(Head, QByteArray());
        piece.replace(Tail, QByteArray());
        emit receiveMessage(QString::fromUtf8(piece));
    }
    if (m_buffer.size() > MaxBuffered) {
        qWarning() << "OBS SocketClient: unfinished frame over" << MaxBuffered << "bytes, dropping the connection";
        // Emptied before the abort so that the rejected bytes do not precede the next connection's
        // data.
        m_buffer.clear();
        m_socket->abort();
    }
}
