#include "qtsingleapplication.h"

#include "applicationlog.h"
#include "localpeer.h"
#include "localsocketname.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMetaMethod>
#include <QStandardPaths>

#include <unistd.h>

#include <utility>

QtSingleApplication::QtSingleApplication(const QString &id, int &argc, char **argv)
    : QApplication(argc, argv), m_id(id)
{
    const QString runtime = runtimeFolder();
    if (!runtime.isEmpty())
        QDir().mkpath(runtime);
    // Without a private folder there is no channel: the instance runs on its own.
    const QString name = serverName(id);
    if (!name.isEmpty()) {
        m_lock = std::make_unique<QLockFile>(name + QStringLiteral(".lock"));
        m_lock->setStaleLockTime(0); // only a dead owner makes the lock stale, never its age
    }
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
    // One channel per user and id; the command-line companion looks for the same one.
    return LocalSocketName::singleInstancePath(id);
}

bool QtSingleApplication::isRunning()
{
    if (m_primary)
        return false;
    if (!m_lock) {
        m_primary = true;
        return false;
    }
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
            const QString message = QString::fromUtf8(text);
            if (isSignalConnected(QMetaMethod::fromSignal(&QtSingleApplication::messageReceived))) {
                emit messageReceived(message);
            } else if (m_held.size() < kMaxHeldMessages) {
                // A launch while this instance still starts, before its window listens: kept for
                // the window, which would otherwise never hear of it.
                m_held.append(message);
            } else {
                qCWarning(lcApp) << "Single instance message dropped: already" << kMaxHeldMessages
                                 << "held for the window";
            }
        });
    }
}

void QtSingleApplication::connectNotify(const QMetaMethod &signal)
{
    QApplication::connectNotify(signal);
    if (signal == QMetaMethod::fromSignal(&QtSingleApplication::messageReceived) && !m_held.isEmpty())
        QMetaObject::invokeMethod(this, &QtSingleApplication::deliverHeldMessages, Qt::QueuedConnection);
}

void QtSingleApplication::deliverHeldMessages()
{
    const QStringList held = std::exchange(m_held, {});
    for (const QString &message : held)
        emit messageReceived(message);
}

bool QtSingleApplication::sendMessage(const QString &message, int timeout)
{
    if (m_primary)
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverName(m_id));
    if (!socket.waitForConnected(timeout))
        return false;
    // The command line goes only to this user's own instance.
    if (!LocalPeer::isSameUser(socket.socketDescriptor())) {
        qCWarning(lcApp) << "Single instance server belongs to another user, uid"
                         << LocalPeer::peerUid(socket.socketDescriptor());
        return false;
    }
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
