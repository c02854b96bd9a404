#include "clihooksingletonserver.h"

#include "cliaiagentactions.h"
#include "cliipcclient.h"
#include "cliprotocoltypes.h"
#include "cliversionmanager.h"
#include "aisessioncatalog.h"
#include "localsocketname.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QThread>
#include <QtEndian>

#include "localpeer.h"

using namespace CliProtocol;

namespace {

constexpr int kProbeTimeoutMs = 100;
constexpr int kPollPauseMs = 50;
constexpr int kStatusStartMs = 30000;
constexpr int kStatusFinishMs = 60000;
constexpr int kStatusKillWaitMs = 3000;

QJsonObject singletonRequest(const QString& action)
{
    return makeMessage(requestType(), action, QJsonObject(), QString());
}

// The hook check runs as a child of this very program; done gets the status object or an error.
void runHooksStatusProcess(const AiHooksStatusRequest& request, QObject* context,
                           std::function<void(const QJsonObject&, const QString&)> done)
{
    auto* process = new QProcess(context);
    auto* timer = new QTimer(process);
    timer->setSingleShot(true);
    auto finished = std::make_shared<bool>(false);
    auto finish = [process, done, finished](const QJsonObject& status, const QString& error) {
        if (*finished)
            return;
        *finished = true;
        done(status, error);
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::started, context, [timer] { timer->start(kStatusFinishMs); });
    QObject::connect(process, &QProcess::errorOccurred, context, [process, finish](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finish({}, process->errorString());
    });
    QObject::connect(timer, &QTimer::timeout, context, [process, finish] {
        const bool running = process->state() == QProcess::Running;
        process->kill();
        process->waitForFinished(kStatusKillWaitMs);
        finish({}, running ? QStringLiteral("tstudio-cli install-ai-hooks --check timed out.") : process->errorString());
    });
    QObject::connect(process, &QProcess::finished, context,
                     [process, finish, timer](int code, QProcess::ExitStatus status) {
                         if (!timer->isActive())
                             return;
                         timer->stop();
                         const QByteArray out = process->readAllStandardOutput();
                         const QString outText = QString::fromLocal8Bit(out).trimmed();
                         const QString errText = QString::fromLocal8Bit(process->readAllStandardError()).trimmed();
                         if (status == QProcess::CrashExit || code != 0) {
                             finish({}, !errText.isEmpty() ? errText
                                          : !outText.isEmpty()
                                          ? outText
                                          : QStringLiteral("tstudio-cli install-ai-hooks --check failed with exit code %1.")
                                                .arg(code));
                             return;
                         }
                         QJsonParseError parseError;
                         const QJsonDocument document = QJsonDocument::fromJson(out, &parseError);
                         if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
                             const QString why = parseError.error != QJsonParseError::NoError
                                 ? parseError.errorString()
                                 : QStringLiteral("not a JSON object");
                             finish({}, QStringLiteral("Failed to parse AI hook status JSON: %1").arg(why));
                             return;
                         }
                         ParseResult result;
                         AiHooksStatusResult::fromData(document.object(), &result);
                         if (!result.ok) {
                             finish({}, result.error);
                             return;
                         }
                         finish(document.object(), QString());
                     });
    process->setProgram(QCoreApplication::applicationFilePath());
    process->setArguments(request.toArguments());
    process->setWorkingDirectory(QCoreApplication::applicationDirPath());
    process->setProcessChannelMode(QProcess::SeparateChannels);
    timer->start(kStatusStartMs);
    process->start();
    process->closeWriteChannel();
}

} // namespace

QString CliHookSingletonServer::defaultLockFilePath()
{
    return LocalSocketName::path(CliIpcClient::singletonServerName() + QStringLiteral(".lock"));
}

CliHookSingletonServer::CliHookSingletonServer(int idleTimeout, const QString& name, const QString& lockFilePath,
                                               std::function<void()> idleExit)
    : lockFile(lockFilePath.trimmed().isEmpty() ? defaultLockFilePath() : lockFilePath)
    , idleTimeoutMs(idleTimeout < 1 ? defaultIdleTimeoutMs() : idleTimeout)
    , serverName(name.trimmed().isEmpty() ? CliIpcClient::singletonServerName() : name.trimmed())
    , onIdleExit(std::move(idleExit))
{
    // A running relay keeps its lock however long it lives; only a lock whose process is gone
    // may be taken over (QLockFile checks the process), never one that merely grew old.
    lockFile.setStaleLockTime(0);
    idleTimer.setSingleShot(true);
    QObject::connect(&localServer, &LocalListener::connectionAccepted, &localServer,
                     [this](QLocalSocket* socket) { onNewConnection(socket); });
    QObject::connect(&idleTimer, &QTimer::timeout, &localServer, [this] { handleIdleTimeout(); });
}

CliHookSingletonServer::~CliHookSingletonServer()
{
    localServer.close();
    lockFile.unlock();
}

bool CliHookSingletonServer::start()
{
    if (!lockFile.tryLock(0))
        return false;
    const QString path = LocalSocketName::path(serverName);
    if (!localServer.listen(path)) {
        qWarning().noquote() << "tstudio-cli relay: cannot listen on" << path << ":" << localServer.errorString();
        return false;
    }
    markActivity();
    return true;
}

void CliHookSingletonServer::markActivity()
{
    idleTimer.start(idleTimeoutMs);
}

int CliHookSingletonServer::run(QCoreApplication& app)
{
    CliHookSingletonServer server(-1, QString(), QString(), {});
    if (!server.start())
        return 0;
    return app.exec();
}

void CliHookSingletonServer::onNewConnection(QLocalSocket* socket)
{
    markActivity();
    // The socket file is the user's own, but the check costs nothing and holds where file
    // permissions do not.
    if (!LocalPeer::isSameUser(socket->socketDescriptor())) {
        qWarning() << "tstudio-cli relay: refused a client of another user, uid"
                   << LocalPeer::peerUid(socket->socketDescriptor());
        socket->abort();
        socket->deleteLater();
        return;
    }
    if (socketBuffers.size() >= kMaxConnections) {
        qWarning() << "tstudio-cli relay: refusing a connection; already" << socketBuffers.size() << "open";
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setParent(&localServer);
    socketBuffers.insert(socket, QByteArray());
    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    m_idleTimers.insert(socket, idle);
    QObject::connect(idle, &QTimer::timeout, &localServer, [this, socket] { dropConnection(socket); });
    idle->start(m_connectionIdleMs);
    QObject::connect(socket, &QLocalSocket::readyRead, &localServer, [this, socket] { onReadyRead(socket); });
    QObject::connect(socket, &QLocalSocket::disconnected, &localServer, [this, socket] { dropConnection(socket); });
    if (socket->bytesAvailable() > 0)
        onReadyRead(socket);
}

void CliHookSingletonServer::dropConnection(QLocalSocket* socket, bool letReplyOut)
{
    if (!socketBuffers.contains(socket))
        return;
    socketBuffers.remove(socket);
    m_awaitedReplies.remove(socket);
    m_idleTimers.remove(socket);
    QObject::disconnect(socket, nullptr, &localServer, nullptr);
    if (letReplyOut) {
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        socket->disconnectFromServer();
        if (socket->state() == QLocalSocket::UnconnectedState)
            socket->deleteLater();
    } else {
        socket->abort();
        socket->deleteLater();
    }
    markActivity();
}

// A client's idle clock runs only while it owes us a frame; one waiting for an answer is not idle.
void CliHookSingletonServer::touchConnection(QLocalSocket* socket)
{
    QTimer* idle = m_idleTimers.value(socket);
    if (!idle)
        return;
    if (m_awaitedReplies.value(socket) > 0)
        idle->stop();
    else
        idle->start(m_connectionIdleMs);
}

void CliHookSingletonServer::onReadyRead(QLocalSocket* socket)
{
    markActivity();
    auto it = socketBuffers.find(socket);
    if (it == socketBuffers.end()) {
        socket->readAll();
        return;
    }
    it.value() += socket->readAll();
    qint64 buffered = 0;
    for (const QByteArray& bytes : std::as_const(socketBuffers))
        buffered += bytes.size();
    if (buffered > kMaxBufferedBytes) {
        qWarning() << "tstudio-cli relay: unfinished frames hold" << buffered << "bytes; closing a connection";
        reply(socket, makeErrorResponse(QStringLiteral("Too much data pending."), QString()));
        dropConnection(socket, true);
        return;
    }
    while (true) {
        it = socketBuffers.find(socket);
        if (it == socketBuffers.end() || it.value().size() < 4)
            return;
        const quint32 length = qFromBigEndian<quint32>(it.value().constData());
        if (length > kMaxFrameBytes) {
            // Buffering whatever a peer announces would let one client exhaust memory.
            reply(socket, makeErrorResponse(QStringLiteral("Frame too large."), QString()));
            dropConnection(socket, true);
            return;
        }
        if (it.value().size() < qsizetype(length) + 4)
            return;
        const QByteArray payload = it.value().mid(4, qsizetype(length));
        it.value().remove(0, qsizetype(length) + 4);
        processMessage(socket, payload);
        touchConnection(socket);
        markActivity();
    }
}

void CliHookSingletonServer::reply(QLocalSocket* socket, const QJsonObject& message)
{
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    socket->write(CliIpcClient::buildFrame(message));
    socket->flush();
}

void CliHookSingletonServer::processMessage(QLocalSocket* socket, const QByteArray& payload)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(payload, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        reply(socket, makeErrorResponse(QStringLiteral("Invalid JSON request."), QString()));
        return;
    }
    const QJsonObject object = document.object();
    const QString type = object.value(QStringLiteral("type")).toString();
    const QString action = object.value(QStringLiteral("action")).toString();
    const QString requestId = object.value(QStringLiteral("requestId")).toString();
    const bool stop = action == QLatin1String("singleton-stop");
    if (m_stopping) {
        // Whatever comes in now would be lost with the relay: say so instead of acking it.
        reply(socket, makeErrorResponse(QStringLiteral("tstudio-cli singleton is stopping."), requestId));
        return;
    }
    if (type == requestType()) {
        const bool spawnsChild = action == aiHooksStatusAction() || action == aiActionAction();
        if (spawnsChild && m_childJobs >= kMaxChildJobs) {
            reply(socket, makeErrorResponse(QStringLiteral("Too many requests in progress."), requestId));
            return;
        }
        ++m_pendingJobs;
        ++m_awaitedReplies[socket];
        if (spawnsChild)
            ++m_childJobs;
        QPointer<QLocalSocket> target(socket);
        handleRequestMessage(object, &localServer, [this, target, socket, spawnsChild](const QJsonObject& response) {
            --m_pendingJobs;
            if (spawnsChild)
                --m_childJobs;
            auto waiting = m_awaitedReplies.find(socket);
            if (target && waiting != m_awaitedReplies.end() && --waiting.value() <= 0)
                m_awaitedReplies.erase(waiting);
            reply(target.data(), response);
            if (target)
                touchConnection(target.data());
            markActivity();
        });
        if (stop)
            beginStop();
        return;
    }
    if (!stop && type == eventType() && !action.isEmpty() && m_forwardQueue.size() >= kMaxQueuedForwards) {
        reply(socket, makeErrorResponse(QStringLiteral("Too many events pending."), requestId));
        return;
    }
    reply(socket, makeAck(requestId, true));
    if (stop)
        beginStop();
    else if (type == eventType() && !action.isEmpty())
        enqueueForward(object);
}

// Stop listening at once, so hooks go elsewhere, but end only once every acknowledged event is
// out: the hooks were told it was received.
void CliHookSingletonServer::beginStop()
{
    if (m_stopping)
        return;
    m_stopping = true;
    localServer.close();
    finishStopIfDrained();
}

void CliHookSingletonServer::finishStopIfDrained()
{
    if (!m_stopping || m_forwarding || !m_forwardQueue.isEmpty())
        return;
    // Leave the loop on its next turn, after the stop's own answer is written out.
    QTimer::singleShot(0, &localServer, [this] { requestExit(); });
}

void CliHookSingletonServer::enqueueForward(const QJsonObject& message)
{
    m_forwardQueue.append(message);
    if (!m_forwarding)
        forwardNext();
}

// One forward at a time, so the application sees an agent's states in the order they happened.
void CliHookSingletonServer::forwardNext()
{
    if (m_forwardQueue.isEmpty()) {
        m_forwarding = false;
        finishStopIfDrained();
        return;
    }
    m_forwarding = true;
    ++m_pendingJobs;
    const QByteArray frame = CliIpcClient::buildFrame(m_forwardQueue.takeFirst());
    auto* socket = new QLocalSocket(&localServer);
    auto* timer = new QTimer(socket);
    timer->setSingleShot(true);
    auto done = std::make_shared<bool>(false);
    auto finish = [this, socket, done] {
        if (*done)
            return;
        *done = true;
        --m_pendingJobs;
        socket->abort();
        socket->deleteLater();
        QTimer::singleShot(0, &localServer, [this] { forwardNext(); });
    };
    QObject::connect(socket, &QLocalSocket::connected, &localServer, [socket, frame, finish] {
        // Hook events name the user's sessions and folders: only the user's own application gets them.
        if (!LocalPeer::isSameUser(socket->socketDescriptor())) {
            qWarning() << "tstudio-cli relay: application socket belongs to another user, uid"
                       << LocalPeer::peerUid(socket->socketDescriptor()) << "- event not forwarded";
            finish();
            return;
        }
        socket->write(frame);
        socket->flush();
    });
    QObject::connect(socket, &QLocalSocket::readyRead, &localServer, [socket, finish] {
        // The acknowledgement's content is not needed: a whole frame header means the
        // application took the event.
        if (socket->bytesAvailable() >= 4)
            finish();
    });
    QObject::connect(socket, &QLocalSocket::errorOccurred, &localServer, [finish] { finish(); });
    QObject::connect(socket, &QLocalSocket::disconnected, &localServer, [finish] { finish(); });
    QObject::connect(timer, &QTimer::timeout, &localServer, [finish] { finish(); });
    timer->start(CliIpcClient::hookTimeoutMs());
    socket->connectToServer(LocalSocketName::path(CliIpcClient::applicationServerName()));
}

void CliHookSingletonServer::handleRequestMessage(const QJsonObject& message, QObject* context,
                                                  std::function<void(const QJsonObject&)> reply)
{
    ParseResult parsed;
    const MessageEnvelope envelope = MessageEnvelope::fromJson(message, &parsed);
    if (!parsed.ok) {
        reply(makeErrorResponse(parsed.error, QString()));
        return;
    }
    const QString id = envelope.requestId;
    if (envelope.type != requestType()) {
        reply(makeErrorResponse(
            QStringLiteral("Expected message type '%1', got '%2'.").arg(requestType(), envelope.type), id));
        return;
    }
    const QString action = envelope.action;
    if (action == QLatin1String("singleton-stop")) {
        reply(makeResponse(QJsonObject(), id));
    } else if (action == QLatin1String("singleton-status")) {
        const QString path = QDir::cleanPath(QCoreApplication::applicationFilePath());
        reply(makeResponse(QJsonObject{{QStringLiteral("executable_path"), path},
                                       {QStringLiteral("latest_executable_path"),
                                        CliVersionManager::latestExecutablePath(path)},
                                       {QStringLiteral("version"), CliVersionManager::fromExecutablePath(path).version},
                                       {QStringLiteral("is_latest"), CliVersionManager::isLatestExecutable(path)}},
                           id));
    } else if (action == aiProjectsAction()) {
        ParseResult result;
        const AiProjectsRequest request = AiProjectsRequest::fromJson(envelope, &result);
        reply(result.ok ? makeResponse(AiSessionCatalog::listProjects(request.agentId, request.home, request.limit), id)
                        : makeErrorResponse(result.error, id));
    } else if (action == aiSessionsAction()) {
        ParseResult result;
        const AiSessionsRequest request = AiSessionsRequest::fromJson(envelope, &result);
        reply(result.ok ? makeResponse(AiSessionCatalog::listSessions(request.agentId, request.projectId, request.home,
                                                                      request.limit),
                                       id)
                        : makeErrorResponse(result.error, id));
    } else if (action == aiHooksStatusAction()) {
        ParseResult result;
        const AiHooksStatusRequest request = AiHooksStatusRequest::fromJson(envelope, &result);
        if (!result.ok) {
            reply(makeErrorResponse(result.error, id));
            return;
        }
        runHooksStatusProcess(request, context, [reply, id](const QJsonObject& status, const QString& error) {
            reply(error.isEmpty() ? makeResponse(status, id) : makeErrorResponse(error, id));
        });
    } else if (action == aiActionAction()) {
        ParseResult result;
        const AiActionRequest request = AiActionRequest::fromJson(envelope, &result);
        if (!result.ok) {
            reply(makeErrorResponse(result.error, id));
            return;
        }
        // The request record keeps the configuration path out of its argument list; without it
        // no action could ever be planned.
        QStringList arguments = request.toArguments();
        const QString config = envelope.params.value(QStringLiteral("config")).toString();
        if (!config.trimmed().isEmpty())
            arguments << QStringLiteral("--config") << config;
        const CliAiAgentActionPlan plan = CliAiAgentActions::buildPlan(arguments);
        if (!plan.error.isEmpty()) {
            reply(makeErrorResponse(plan.error, id));
        } else if (plan.dryRun) {
            reply(makeResponse(plan.toJson(), id));
        } else {
            CliAiAgentActions::executeAsync(plan, context, [reply, id](const CliAiAgentActionResult& r) {
                reply(makeResponse(r.toJson(), id));
            });
        }
    } else {
        reply(makeErrorResponse(QStringLiteral("Unknown singleton request: '%1'.").arg(action), id));
    }
}

void CliHookSingletonServer::handleIdleTimeout()
{
    if (!socketBuffers.isEmpty() || m_pendingJobs > 0 || !m_forwardQueue.isEmpty()) {
        markActivity();
        return;
    }
    requestExit();
}

void CliHookSingletonServer::requestExit()
{
    if (onIdleExit)
        onIdleExit();
    else if (QCoreApplication::instance())
        QCoreApplication::quit();
}

// ---- client side ----

bool CliHookSingletonServer::forwardHookMessageToApplication(const QJsonObject& message)
{
    QJsonObject reply;
    return CliIpcClient::sendMessageToServer(CliIpcClient::applicationServerName(), message,
                                             CliIpcClient::hookTimeoutMs(), &reply)
        && reply.value(QStringLiteral("type")).toString() == ackType();
}

bool CliHookSingletonServer::sameExecutablePath(const QString& first, const QString& second)
{
    return QDir::cleanPath(first) == QDir::cleanPath(second);
}

bool CliHookSingletonServer::currentSingletonServerAvailable(const QString& expectedExecutablePath)
{
    QJsonObject reply;
    if (!CliIpcClient::sendMessageToServer(CliIpcClient::singletonServerName(),
                                           singletonRequest(QStringLiteral("singleton-status")),
                                           CliIpcClient::hookTimeoutMs(), &reply))
        return false;
    if (reply.value(QStringLiteral("type")).toString() == responseType()
        && reply.value(QStringLiteral("success")).toBool()
        && sameExecutablePath(reply.value(QStringLiteral("data")).toObject().value(QStringLiteral("executable_path")).toString(),
                              expectedExecutablePath))
        return true;
    stopSingletonServer();
    return false;
}

void CliHookSingletonServer::stopSingletonServer()
{
    CliIpcClient::sendMessageToServer(CliIpcClient::singletonServerName(),
                                      singletonRequest(QStringLiteral("singleton-stop")), CliIpcClient::hookTimeoutMs());
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < CliIpcClient::singletonStartTimeoutMs()) {
        if (!CliIpcClient::sendMessageToServer(CliIpcClient::singletonServerName(),
                                               singletonRequest(QStringLiteral("singleton-status")),
                                               CliIpcClient::hookTimeoutMs()))
            return;
        QThread::msleep(kPollPauseMs);
    }
}

bool CliHookSingletonServer::sendHookMessage(const QJsonObject& message)
{
    const QString expected = CliVersionManager::latestExecutablePath(QCoreApplication::applicationFilePath());
    auto acknowledged = [&message] {
        QJsonObject reply;
        return CliIpcClient::sendMessageToServer(CliIpcClient::singletonServerName(), message,
                                                 CliIpcClient::hookTimeoutMs(), &reply)
            && reply.value(QStringLiteral("type")).toString() == ackType();
    };
    if (currentSingletonServerAvailable(expected))
        return acknowledged();
    QProcess process;
    process.setProgram(expected);
    process.setArguments({QStringLiteral("--singleton-server")});
    process.setWorkingDirectory(QFileInfo(expected).absolutePath());
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached())
        return false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < CliIpcClient::singletonStartTimeoutMs()) {
        if (acknowledged())
            return true;
        QThread::msleep(kPollPauseMs);
    }
    return false;
}
