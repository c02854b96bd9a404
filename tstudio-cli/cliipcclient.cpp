#include "cliipcclient.h"

#include "cliprotocolclient.h"
#include "localpeer.h"
#include "localsocketname.h"

QString CliIpcClient::singletonServerName()
{
    return CliProtocolClient::singletonServerName();
}

QByteArray CliIpcClient::buildFrame(const QJsonObject& message)
{
    return CliProtocolClient::buildFrame(message);
}

bool CliIpcClient::readResponse(QLocalSocket* socket, QJsonObject& out, int timeoutMs)
{
    return CliProtocolClient::readResponse(socket, out, timeoutMs);
}

bool CliIpcClient::sendMessageToServer(const QString& serverName, const QJsonObject& message, int timeoutMs,
                                       QJsonObject* response)
{
    return CliProtocolClient::sendMessageToServer(serverName, message, timeoutMs, response);
}

bool CliIpcClient::connectToServer(const QString& serverName, int timeoutMs)
{
    m_socket.connectToServer(LocalSocketName::path(serverName), QIODevice::ReadWrite);
    if (!m_socket.waitForConnected(timeoutMs))
        return false;
    if (!LocalPeer::isSameUser(m_socket.socketDescriptor())) {
        m_socket.abort();
        return false;
    }
    return true;
}

bool CliIpcClient::applicationRunning(int timeoutMs)
{
    QLocalSocket probe;
    probe.connectToServer(LocalSocketName::singleInstancePath(LocalSocketName::applicationInstanceId()));
    const bool running = probe.waitForConnected(timeoutMs) && LocalPeer::isSameUser(probe.socketDescriptor());
    probe.abort();
    return running;
}

void CliIpcClient::writeMessage(const QJsonObject& message)
{
    m_socket.write(buildFrame(message));
    m_socket.flush();
}

bool CliIpcClient::readResponse(QJsonObject& out, int timeoutMs)
{
    return readResponse(&m_socket, out, timeoutMs);
}

void CliIpcClient::disconnectFromServer()
{
    m_socket.disconnectFromServer();
}
