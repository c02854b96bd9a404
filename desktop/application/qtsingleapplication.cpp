#include "qtsingleapplication.h"

#include "applicationlog.h"
#include "localsocketname.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

#include <unistd.h>

QtSingleApplication::QtSingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv), m_id(id)
{
    QDir().mkpath(runtimeFolder());
    m_lock = std::make_unique<QLockFile>(serverName(id) + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
}

QtSingleApplication::~QtSingleApplication()
{
    if (m_server)
        m_server->close();
    m_lock.reset(); // the lock is the last thing a closing instance gives up
}

QString QtSingleApplication::id() const
{
    return m_id;
}

QString QtSingleApplication::runtimeFolder()
{
    return LocalSocketName::runtimeFolder();
}

QString QtSingleApplication::serverName(const QString &id)
{
    // One channel per user and id; the id itself holds braces and dashes only.
    const QByteArray key = id.toUtf8() + '-' + QByteArray::number(qulonglong(getuid()));
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
    return runtimeFolder() + QStringLiteral("/tavelo-single-") + hash;
}

bool QtSingleApplication::isRunning()
{
    if (m_primary)
        return false;
    if (!m_lock->tryLock(0)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            return true;
        // A lock that cannot be written at all must not keep the application from starting.
        qCWarning(lcApp) << "Single instance lock unavailable:" << serverName(m_id) + QStringLiteral(".lock");
    }
    m_primary = true;
    startServing();
    return false;
}

void QtSingleApplication::startServing()
{
    const QString name = serverName(m_id);
    QLocalServer::removeServer(name); // a socket file left by a crashed owner of the lock
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qCWarning(lcApp) << "Single instance server failed:" << m_server->errorString();
        return;
    }
    connect(m_server, &QLocalServer::newConnection, this, &QtSingleApplication::onNewConnection);
}

void QtSingleApplication::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // One message per connection: a 32-bit length and the UTF-8 text.
            if (socket->bytesAvailable() < 4)
                return;
            QDataStream in(socket);
            quint32 size = 0;
            in.startTransaction();
            in >> size;
            if (size > 64 * 1024) {
                in.abortTransaction();
                socket->abort();
                return;
            }
            QByteArray text(int(size), Qt::Uninitialized);
            if (in.readRawData(text.data(), int(size)) != int(size)) {
                in.rollbackTransaction();
                return;
            }
            in.commitTransaction();
            socket->write("\x01", 1);
            socket->flush();
            emit messageReceived(QString::fromUtf8(text));
        });
    }
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    if (m_primary)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName(m_id));
    if (!socket.waitForConnected(timeout))
        return false;
    const QByteArray text = message.toUtf8();
    QByteArray frame;
    QDataStream out(&frame, QIODevice::WriteOnly);
    out << quint32(text.size());
    frame.append(text);
    socket.write(frame);
    if (!socket.waitForBytesWritten(timeout))
        return false;
    const bool answered = socket.waitForReadyRead(timeout);
    socket.disconnectFromServer();
    return answered;
}
