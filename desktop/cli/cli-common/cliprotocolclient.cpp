#include "cliprotocolclient.h"

#include "cliversionmanager.h"
#include "localpeer.h"
#include "localsocketname.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QProcess>
#include <QThread>
#include <QtEndian>

Q_LOGGING_CATEGORY(lcCliClient, "tavelo.cli.client")

using namespace CliProtocol;

QByteArray CliProtocolClient::buildFrame(const QJsonObject& message)
{
    const QByteArray payload = QJsonDocument(message).toJson(QJsonDocument::Compact);
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(payload.size()), frame.data());
    return frame + payload;
}

bool CliProtocolClient::readResponse(QLocalSocket* socket, QJsonObject& out, int timeoutMs)
{
    if (!socket)
        return false;
    const int waitMs = qMax(0, timeoutMs);
    // Every wait gets the whole time-out, so a reply that arrives in pieces is read; the total
    // is still bounded, so a peer that trickles a byte now and then cannot hold the caller.
    const QDeadlineTimer total(qint64(waitMs) * kTotalWaitFactor);
    QByteArray buffer;
    auto fill = [&](qint64 wanted) {
        while (buffer.size() < wanted) {
            if (socket->bytesAvailable() > 0) {
                buffer += socket->readAll();
                continue;
            }
            if (total.hasExpired())
                return false;
            const int wait = int(qBound<qint64>(1, total.remainingTime(), qint64(qMax(1, waitMs))));
            if (!socket->waitForReadyRead(wait) && socket->bytesAvailable() <= 0)
                return false;
        }
        return true;
    };
    if (!fill(4))
        return false;
    const quint32 length = qFromBigEndian<quint32>(buffer.constData());
    if (length > kMaxFrameBytes)
        return false;
    buffer.remove(0, 4);
    if (!fill(qint64(length)))
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(buffer.left(qsizetype(length)), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    out = document.object();
    return true;
}

bool CliProtocolClient::exchange(const QString& serverName, const QJsonObject& message, int timeoutMs,
                                 QJsonObject* reply, Delivery* delivery)
{
    if (delivery)
        *delivery = Delivery::NotConnected;
    QLocalSocket socket;
    socket.connectToServer(LocalSocketName::path(serverName), QIODevice::ReadWrite);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Requests and hook events go only to a server of this user.
    if (!LocalPeer::isSameUser(socket.socketDescriptor())) {
        qCWarning(lcCliClient) << "The server on" << serverName << "belongs to another user, uid"
                               << LocalPeer::peerUid(socket.socketDescriptor()) << "- nothing sent.";
        socket.abort();
        return false;
    }
    if (delivery)
        *delivery = Delivery::Sent;
    socket.write(buildFrame(message));
    socket.flush();
    QJsonObject object;
    const bool ok = readResponse(&socket, object, timeoutMs);
    socket.disconnectFromServer();
    if (ok && reply)
        *reply = object;
    return ok;
}

bool CliProtocolClient::sendMessageToServer(const QString& serverName, const QJsonObject& message, int timeoutMs,
                                            QJsonObject* reply)
{
    return exchange(serverName, message, timeoutMs, reply, nullptr);
}

bool CliProtocolClient::sendProtocolRequest(const QJsonObject& message, CliResponse* response, QString* error,
                                            int timeoutMs, Delivery* delivery)
{
    QJsonObject reply;
    if (!exchange(singletonServerName(), message, timeoutMs, &reply, delivery)) {
        if (error)
            *error = QStringLiteral("Failed to connect to tstudio-cli singleton.");
        return false;
    }
    ParseResult result;
    const CliResponse parsed = CliResponse::fromJson(reply, &result);
    if (!result.ok) {
        if (error)
            *error = result.error;
        return false;
    }
    if (response)
        *response = parsed;
    if (error)
        error->clear();
    return true;
}

bool CliProtocolClient::sendRequest(const QJsonObject& message, CliResponse* response, QString* error, int timeoutMs)
{
    return sendProtocolRequest(message, response, error, timeoutMs);
}

bool CliProtocolClient::sendAiActionRequest(const AiActionRequest& request, CliResponse* response, QString* error,
                                            int timeoutMs)
{
    return sendProtocolRequest(request.toJson(), response, error, timeoutMs);
}

bool CliProtocolClient::sendAiProjectsRequest(const AiProjectsRequest& request, CliResponse* response,
                                              QString* error, int timeoutMs)
{
    return sendProtocolRequest(request.toJson(), response, error, timeoutMs);
}

bool CliProtocolClient::sendAiSessionsRequest(const AiSessionsRequest& request, CliResponse* response,
                                              QString* error, int timeoutMs)
{
    return sendProtocolRequest(request.toJson(), response, error, timeoutMs);
}

bool CliProtocolClient::sendAiHooksStatusRequest(const AiHooksStatusRequest& request, CliResponse* response,
                                                 QString* error, int timeoutMs)
{
    return sendProtocolRequest(request.toJson(), response, error, timeoutMs);
}

bool CliProtocolClient::sendAiActionRequestEnsuringServer(const QString& executablePath,
                                                          const AiActionRequest& request, CliResponse* response,
                                                          QString* error, int timeoutMs)
{
    Delivery delivery = Delivery::NotConnected;
    if (sendProtocolRequest(request.toJson(), response, error, timeoutMs, &delivery))
        return true;
    // A relay that took the request may be carrying the action out; asking again would run it twice.
    if (delivery == Delivery::Sent)
        return false;
    if (!startDetachedSingleton(executablePath, QString())) {
        if (error)
            *error = QStringLiteral("Failed to start tstudio-cli singleton.");
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < startupTimeoutMs()) {
        if (sendProtocolRequest(request.toJson(), response, error, timeoutMs, &delivery))
            return true;
        if (delivery == Delivery::Sent)
            return false;
        QThread::msleep(50);
    }
    if (error)
        *error = QStringLiteral("Timed out waiting for tstudio-cli singleton.");
    return false;
}

bool CliProtocolClient::startDetachedSingleton(const QString& executablePath, const QString& workingDirectory)
{
    const QString program = CliVersionManager::latestExecutablePath(executablePath);
    const QString folder = workingDirectory.trimmed().isEmpty() ? QFileInfo(program).absolutePath() : workingDirectory;
    const QStringList arguments{QStringLiteral("--singleton-server")};
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(folder);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const bool started = process.startDetached();
    if (!started) {
        qCWarning(lcCliClient).noquote() << "Failed to start tstudio-cli singleton" << "program:" << program
                                         << "arguments:" << arguments.join(QLatin1Char(' '))
                                         << "workingDirectory:" << folder;
    }
    return started;
}
