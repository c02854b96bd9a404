#include "climanager.h"

#include "aisessioncatalog.h"
#include "cliprotocolclient.h"
#include "cliversionmanager.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QMutexLocker>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QUuid>

#include <csignal>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcCliManager, "tavelo.cli.manager")

using namespace CliProtocol;

namespace {

const QStringList kDefaultAgents = {QStringLiteral("claude-code"), QStringLiteral("codex")};

QString settledRequestId(const QString& requestId)
{
    return requestId.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : requestId;
}

// Process groups of the companion runs in flight, so shutdown can end them all at once.
QMutex& runningGroupsMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<qint64>& runningGroups()
{
    static QSet<qint64> groups;
    return groups;
}

void killGroup(qint64 pid)
{
    if (pid > 0)
        ::kill(-pid_t(pid), SIGKILL);
}

CliResponse makeCatalogResponse(const QString& requestId, const QJsonObject& object)
{
    CliResponse response;
    response.requestId = requestId;
    response.data = object;
    const QJsonValue error = object.value(QStringLiteral("error"));
    response.error = error.isString() ? error.toString() : QString();
    response.success = response.error.isEmpty();
    return response;
}

CliResponse fetchWithFallback(bool sessions, const QString& requestId, const QString& agentId,
                              const QString& projectId, const QString& home, int limit,
                              const CliManager::CliRequestSender& sender)
{
    const QJsonObject message = sessions
        ? AiSessionsRequest{requestId, agentId, projectId, home, limit}.toJson()
        : AiProjectsRequest{requestId, agentId, home, limit}.toJson();
    if (sender) {
        CliResponse response;
        QString error;
        if (sender(message, &response, &error))
            return response;
    }
    const QJsonObject local = sessions ? AiSessionCatalog::listSessions(agentId, projectId, home, limit)
                                       : AiSessionCatalog::listProjects(agentId, home, limit);
    return makeCatalogResponse(requestId, local);
}

bool defaultRequestSender(const QJsonObject& message, CliResponse* response, QString* error)
{
    return CliProtocolClient::sendRequest(message, response, error, CliProtocolClient::defaultTimeoutMs());
}

CliResponse hooksStatusResponse(const QString& requestId, const QString& program, const QStringList& arguments,
                                const QStringList& agentIds, const CliManager::ProcessRunner& runner)
{
    QString out;
    QString err;
    int exitCode = -1;
    bool ran = false;
    if (runner) {
        ran = runner(program, arguments, &out, &err, &exitCode);
        const bool namesAgents = std::any_of(arguments.cbegin(), arguments.cend(), [](const QString& a) {
            return a == QLatin1String("--agent") || a.startsWith(QLatin1String("--agent="));
        });
        if (!(ran && exitCode == 0) && namesAgents
            && (err + QLatin1Char('\n') + out)
                   .contains(QLatin1String("install-ai-hooks only supports --check, --dry-run, and --hook-path"))) {
            QStringList reduced;
            for (int i = 0; i < arguments.size(); ++i) {
                if (arguments.at(i) == QLatin1String("--agent")) {
                    ++i;
                    continue;
                }
                if (!arguments.at(i).startsWith(QLatin1String("--agent=")))
                    reduced << arguments.at(i);
            }
            out.clear();
            err.clear();
            exitCode = -1;
            ran = runner(program, reduced, &out, &err, &exitCode);
        }
    }
    CliResponse response;
    response.requestId = requestId;
    if (!(ran && exitCode == 0)) {
        response.error = processStatusErrorText(err, out, exitCode);
        return response;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        response.error = QStringLiteral("Failed to parse AI hook status JSON: %1").arg(parseError.errorString());
        return response;
    }
    QJsonObject report = document.object();
    const QStringList wanted = normalizedAgentIds(agentIds);
    if (!wanted.isEmpty()) {
        bool allCurrent = true;
        QJsonArray filtered;
        QStringList seen;
        for (const QJsonValue& value : report.value(QStringLiteral("results")).toArray()) {
            const QJsonObject entry = value.toObject();
            const QJsonValue camel = entry.value(QStringLiteral("agentId"));
            const QString id = (camel.isString() ? camel.toString()
                                                 : entry.value(QStringLiteral("agent_id")).toString())
                                   .trimmed();
            if (!wanted.contains(id))
                continue;
            filtered.append(entry);
            if (!seen.contains(id))
                seen << id;
            if (allCurrent)
                allCurrent = entry.value(QStringLiteral("current")).toBool(false);
        }
        QStringList missing;
        for (const QString& id : wanted) {
            if (!seen.contains(id))
                missing << id;
        }
        report.insert(QStringLiteral("results"), filtered);
        report.insert(QStringLiteral("ok"), missing.isEmpty() && allCurrent);
        if (!missing.isEmpty()) {
            report.insert(QStringLiteral("error"), QStringLiteral("AI hook status did not include requested agent(s): %1.")
                                                       .arg(missing.join(QStringLiteral(", "))));
        }
    }
    ParseResult result;
    AiHooksStatusResult::fromData(report, &result);
    if (result.ok) {
        response.success = true;
        response.data = report;
    } else {
        response.error = result.error;
    }
    return response;
}

} // namespace

// ---- free functions ----

bool runCliProcess(const QString& program, const QStringList& arguments, QString* stdoutText, QString* stderrText,
                   int* exitCode, const CliProcessLimits& limits)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // A session of its own makes the child the leader of a group that can be killed as a whole.
    process.setChildProcessModifier([] {
        if (::setsid() < 0)
            ::_exit(127);
    });
    const QString folder = QFileInfo(program).absolutePath();
    const QString programFolder = QFileInfo(program).path();
    if (!programFolder.isEmpty() && programFolder != QLatin1String("."))
        process.setWorkingDirectory(folder);
    // The wrapper then reports a missing companion as a failure instead of printing "{}".
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TSTUDIO_CLI_HOOK_STRICT"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(limits.startMs)) {
        const QString error = process.errorString();
        if (stdoutText)
            stdoutText->clear();
        if (stderrText)
            *stderrText = error;
        if (exitCode)
            *exitCode = -1;
        logCliProcessFailure(QStringLiteral("start-failed"), program, arguments, folder, error, -1, 1, QString(), error);
        return false;
    }
    const qint64 pid = process.processId();
    {
        QMutexLocker lock(&runningGroupsMutex());
        runningGroups().insert(pid);
    }
    auto forget = [pid] {
        QMutexLocker lock(&runningGroupsMutex());
        runningGroups().remove(pid);
    };
    if (process.waitForFinished(limits.finishMs)) {
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        const QString err = QString::fromUtf8(process.readAllStandardError());
        const int code = process.exitCode();
        killGroup(pid);
        forget();
        if (stdoutText)
            *stdoutText = out;
        if (stderrText)
            *stderrText = err;
        if (exitCode)
            *exitCode = code;
        if (process.exitStatus() == QProcess::NormalExit && code == 0)
            return true;
        logCliProcessFailure(QStringLiteral("finished-with-error"), program, arguments, folder, process.errorString(),
                             code, int(process.exitStatus()), out, err);
        return false;
    }
    killGroup(pid);
    process.kill();
    process.waitForFinished(limits.killWaitMs);
    forget();
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString timedOut = QStringLiteral("tstudio-cli %1 timed out.").arg(arguments.value(0));
    if (stdoutText)
        *stdoutText = out;
    if (stderrText)
        *stderrText = timedOut;
    if (exitCode)
        *exitCode = -1;
    logCliProcessFailure(QStringLiteral("timeout"), program, arguments, folder, process.errorString(), -1,
                         int(process.exitStatus()), out, timedOut);
    return false;
}

int killRunningCliProcesses()
{
    QMutexLocker lock(&runningGroupsMutex());
    for (qint64 pid : std::as_const(runningGroups()))
        killGroup(pid);
    return int(runningGroups().size());
}

void logCliProcessFailure(const QString& reason, const QString& program, const QStringList& arguments,
                          const QString& workingDirectory, const QString& error, int exitCode, int exitStatus,
                          const QString& stdoutText, const QString& stderrText)
{
    qWarning().noquote() << "tstudio-cli process failed" << "reason:" << reason << "program:" << program
                         << "arguments:" << arguments.join(QLatin1Char(' ')) << "workingDirectory:" << workingDirectory
                         << "error:" << error << "exitCode:" << exitCode << "exitStatus:" << exitStatus
                         << "stdout:" << trimmedProcessText(stdoutText) << "stderr:" << trimmedProcessText(stderrText);
}

QString trimmedProcessText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.size() > 4000)
        return trimmed.left(4000) + QStringLiteral("...<truncated>");
    return trimmed;
}

QString resolvedCliExecutablePath(const QString& configuredPath)
{
    if (!configuredPath.isEmpty()) {
        const QString latest = CliVersionManager::latestExecutablePath(configuredPath);
        return latest.isEmpty() ? configuredPath : latest;
    }
    const QString installed = CliVersionManager::ensureUserCliInstall(
        CliVersionManager::bundledCliRootPath(QCoreApplication::applicationDirPath()));
    return installed.isEmpty() ? CliVersionManager::cliExecutableFileName() : installed;
}

QString cliHookWrapperPath(const QString& executablePath)
{
    return QDir(QFileInfo(executablePath).absolutePath()).absoluteFilePath(CliVersionManager::hookWrapperFileName());
}

QStringList normalizedAgentIds(const QStringList& agentIds)
{
    QStringList result;
    for (const QString& id : agentIds) {
        const QString trimmed = id.trimmed();
        if (!trimmed.isEmpty() && !result.contains(trimmed))
            result << trimmed;
    }
    return result;
}

QString processStatusErrorText(const QString& stderrText, const QString& stdoutText, int exitCode)
{
    if (!stderrText.trimmed().isEmpty())
        return stderrText.trimmed();
    if (!stdoutText.trimmed().isEmpty())
        return stdoutText.trimmed();
    return QStringLiteral("tstudio-cli command failed with exit code %1.").arg(exitCode);
}

// ---- manager ----

CliManager::CliManager(QObject* parent) : QObject(parent), m_server(this)
{
    qRegisterMetaType<HookFiredEvent>("CliProtocol::HookFiredEvent");
    qRegisterMetaType<CliResponse>("CliProtocol::CliResponse");
    qRegisterMetaType<AiHooksStatusResult>("CliProtocol::AiHooksStatusResult");
    m_aiActionSender = [](const QString& exe, const AiActionRequest& request, CliResponse* response, QString* error) {
        return CliProtocolClient::sendAiActionRequestEnsuringServer(exe, request, response, error,
                                                                    CliProtocolClient::defaultTimeoutMs());
    };
    m_cliRequestSender = defaultRequestSender;
    m_aiHooksInstallSender = [](const QString& program, const QStringList& arguments, QString* out, QString* err,
                                int* code) { return runCliProcess(program, arguments, out, err, code); };
}

CliManager::~CliManager()
{
    stopServer();
    waitForAsyncWorkers();
    m_pendingAiHooksOperations.clear();
}

bool CliManager::startServer(const QString& serverName)
{
    registerDefaultHandlers();
    return m_server.startServer(serverName);
}

void CliManager::stopServer()
{
    m_server.stopServer();
}

void CliManager::registerDefaultHandlers()
{
    if (m_defaultHandlersRegistered)
        return;
    CliCommandDispatcher* dispatcher = m_server.dispatcher();
    dispatcher->registerPingEventHandler([](const PingEvent&) {});
    dispatcher->registerPingRequestHandler(
        [](const PingRequest&) { return QJsonObject{{QStringLiteral("message"), QStringLiteral("pong")}}; });
    dispatcher->registerHookFiredHandler([this](const HookFiredEvent& event) {
        emit aiAgentStatePushed(event);
        emit cliEventReceived(hookFiredAction(), event.paramsToJson());
    });
    AiSessionCatalog::registerHandlers(dispatcher);
    m_defaultHandlersRegistered = true;
}

void CliManager::setAiHookPathEntries(const QStringList& entries)
{
    m_aiHookPathEntries.clear();
    for (const QString& entry : entries) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString path = QDir::cleanPath(trimmed);
        if (!path.isEmpty())
            m_aiHookPathEntries << path;
    }
}

void CliManager::deliver(const QPointer<CliManager>& guard, std::function<void(CliManager*)> f)
{
    if (!guard)
        return;
    // Posted to the application object, which outlives the manager, and checked again there.
    QObject* target = QCoreApplication::instance();
    if (!target)
        return;
    QMetaObject::invokeMethod(
        target, [guard, f] {
            if (guard)
                f(guard.data());
        },
        Qt::QueuedConnection);
}

void CliManager::runAsync(std::function<void()> job)
{
    QThread* thread = QThread::create(std::move(job));
    {
        QMutexLocker lock(&m_asyncWorkersMutex);
        m_asyncWorkers.append(thread);
    }
    connect(
        thread, &QThread::finished, this,
        [this, thread] {
            {
                QMutexLocker lock(&m_asyncWorkersMutex);
                m_asyncWorkers.removeOne(thread);
            }
            thread->deleteLater();
        },
        Qt::DirectConnection);
    thread->start(QThread::InheritPriority);
}

void CliManager::runAiHooksOperation(std::function<void()> operation)
{
    if (m_aiHooksOperationRunning) {
        m_pendingAiHooksOperations.enqueue(std::move(operation));
        return;
    }
    m_aiHooksOperationRunning = true;
    QPointer<CliManager> guard(this);
    runAsync([guard, operation] {
        operation();
        deliver(guard, [](CliManager* self) {
            self->m_aiHooksOperationRunning = false;
            if (!self->m_pendingAiHooksOperations.isEmpty())
                self->runAiHooksOperation(self->m_pendingAiHooksOperations.dequeue());
        });
    });
}

void CliManager::waitForAsyncWorkers()
{
    QList<QThread*> threads;
    {
        QMutexLocker lock(&m_asyncWorkersMutex);
        threads.swap(m_asyncWorkers);
    }
    if (threads.isEmpty())
        return;
    // Jobs mostly wait on a companion; ending the children ends the jobs.
    killRunningCliProcesses();
    const QDeadlineTimer deadline(m_shutdownWaitMs, Qt::CoarseTimer);
    for (QThread* thread : std::as_const(threads)) {
        disconnect(thread, nullptr, this, nullptr);
        thread->requestInterruption();
        thread->quit();
        if (!thread->isRunning() || thread->wait(deadline)) {
            delete thread;
            continue;
        }
        qCWarning(lcCliManager) << "CliManager worker thread did not finish during shutdown";
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    }
}

// ---- hook installation and removal ----

void CliManager::requestAiHooksInstall(const QStringList& agentIds, const QString& requestId, InstallCallback callback)
{
    const QString id = settledRequestId(requestId);
    const QString exe = resolvedCliExecutablePath(m_cliExecutablePath);
    const QStringList hookPaths = m_aiHookPathEntries;
    QStringList agents = normalizedAgentIds(agentIds);
    if (agents.isEmpty())
        agents = kDefaultAgents;
    QStringList arguments{QStringLiteral("install-ai-hooks")};
    for (const QString& agent : std::as_const(agents))
        arguments << QStringLiteral("--agent") << agent;
    for (const QString& path : hookPaths)
        arguments << QStringLiteral("--hook-path") << path;
    const ProcessRunner runner = m_aiHooksInstallSender;
    QPointer<CliManager> guard(this);
    runAiHooksOperation([guard, id, exe, arguments, runner, callback] {
        QString out;
        QString err;
        int exitCode = -1;
        bool success = false;
        if (CliVersionManager::ensureCliHookWrapper(exe, &err)) {
            success = runner && runner(cliHookWrapperPath(exe), arguments, &out, &err, &exitCode) && exitCode == 0;
        } else if (err.isEmpty()) {
            err = QStringLiteral("Failed to prepare tstudio-cli hook wrapper.");
        }
        deliver(guard, [=](CliManager* self) {
            if (callback)
                callback(success, out, err, exitCode);
            else
                emit self->aiHooksInstallFinished(success, out, err, exitCode, id);
        });
    });
}

void CliManager::requestAiHooksInstall(const QStringList& agentIds, InstallCallback callback)
{
    requestAiHooksInstall(agentIds, QString(), std::move(callback));
}

void CliManager::requestAiHooksInstall(const QString& agentId, InstallCallback callback)
{
    requestAiHooksInstall(agentId.trimmed().isEmpty() ? QStringList() : QStringList{agentId}, QString(),
                          std::move(callback));
}

bool CliManager::ensureAiHooksInstalled(InstallCallback callback)
{
    requestAiHooksInstall(QStringList(), QString(), std::move(callback));
    return true;
}

void CliManager::requestAiHooksUninstall(const QStringList& agentIds, const QString& requestId,
                                         UninstallCallback callback)
{
    const QString id = settledRequestId(requestId);
    const QString exe = resolvedCliExecutablePath(m_cliExecutablePath);
    QStringList arguments{QStringLiteral("uninstall-ai-hooks"), QStringLiteral("--json")};
    for (const QString& agent : normalizedAgentIds(agentIds))
        arguments << QStringLiteral("--agent") << agent;
    const ProcessRunner runner = m_aiHooksInstallSender;
    QPointer<CliManager> guard(this);
    runAiHooksOperation([guard, id, exe, arguments, agentIds, runner, callback] {
        QString wrapperError;
        const bool prepared = CliVersionManager::ensureCliHookWrapper(exe, &wrapperError);
        if (!prepared && wrapperError.isEmpty())
            wrapperError = QStringLiteral("Failed to prepare tstudio-cli hook wrapper.");
        CliResponse response;
        response.requestId = id;
        if (!prepared) {
            response.error = wrapperError;
        } else {
            QString out;
            QString err;
            int exitCode = -1;
            const bool ran = runner && runner(cliHookWrapperPath(exe), arguments, &out, &err, &exitCode);
            response = makeHooksUninstallResponse(id, ran, out, err, exitCode, agentIds);
        }
        deliver(guard, [=](CliManager* self) {
            if (callback)
                callback(response);
            else
                emit self->aiHooksUninstallFinished(id, response);
        });
    });
}

void CliManager::requestAiHooksUninstall(const QStringList& agentIds, UninstallCallback callback)
{
    requestAiHooksUninstall(agentIds, QString(), std::move(callback));
}

void CliManager::requestAiHooksUninstall(const QString& agentId, UninstallCallback callback)
{
    requestAiHooksUninstall(agentId, QString(), std::move(callback));
}

void CliManager::requestAiHooksUninstall(const QString& agentId, const QString& requestId, UninstallCallback callback)
{
    requestAiHooksUninstall(agentId.trimmed().isEmpty() ? QStringList() : QStringList{agentId}, requestId,
                            std::move(callback));
}

CliResponse CliManager::makeHooksUninstallResponse(const QString& requestId, bool runResult, const QString& stdoutText,
                                                   const QString& stderrText, int exitCode,
                                                   const QStringList& agentIds)
{
    CliResponse response;
    response.requestId = requestId;
    const bool runFailed = exitCode != 0 || !runResult;
    const QJsonObject report = QJsonDocument::fromJson(stdoutText.toUtf8()).object();
    const QJsonValue mode = report.value(QStringLiteral("mode"));
    const QJsonValue ok = report.value(QStringLiteral("ok"));
    const QJsonValue dryRun = report.value(QStringLiteral("dryRun"));
    const QJsonValue targets = report.value(QStringLiteral("targets"));
    const QJsonValue results = report.value(QStringLiteral("results"));
    const bool verifiable = mode.isString() && mode.toString() == QLatin1String("uninstall-ai-hooks") && ok.isBool()
        && dryRun.isBool() && !dryRun.toBool() && targets.isArray() && !targets.toArray().isEmpty()
        && results.isArray() && !results.toArray().isEmpty();
    if (!verifiable) {
        response.error = runFailed ? processStatusErrorText(stderrText, stdoutText, exitCode)
                                   : QStringLiteral("AI hook uninstall did not return a verifiable result.");
        return response;
    }
    response.data = report;
    QStringList messages;
    QStringList recordedTargets;
    for (const QJsonValue& value : targets.toArray()) {
        const QString target = value.isString() ? value.toString().trimmed() : QString();
        if (target.isEmpty() || recordedTargets.contains(target))
            messages << QStringLiteral("Malformed AI hook uninstall target list.");
        else
            recordedTargets << target;
    }
    auto isCount = [](const QJsonValue& v) {
        if (!v.isDouble())
            return false;
        const double d = v.toDouble();
        return d >= 0 && d <= 2147483647.0 && d == double(qint64(d));
    };
    QStringList recordedResults;
    for (const QJsonValue& value : results.toArray()) {
        const QJsonObject item = value.toObject();
        const QJsonValue agent = item.value(QStringLiteral("agentId"));
        const QString agentId = agent.isString() ? agent.toString() : QString();
        const bool wellFormed = !agentId.isEmpty() && !recordedResults.contains(agentId)
            && isCount(item.value(QStringLiteral("removed"))) && isCount(item.value(QStringLiteral("remaining")))
            && item.value(QStringLiteral("verified")).isBool() && item.value(QStringLiteral("skipped")).isBool()
            && item.value(QStringLiteral("error")).isString();
        if (!wellFormed) {
            messages << QStringLiteral("Malformed AI hook uninstall result for %1.").arg(agentId);
            continue;
        }
        recordedResults << agentId;
        const int remaining = item.value(QStringLiteral("remaining")).toInt();
        const QString error = item.value(QStringLiteral("error")).toString();
        if (!(item.value(QStringLiteral("verified")).toBool() && remaining == 0 && error.isEmpty())) {
            const QString why = !error.isEmpty()
                ? error
                : QStringLiteral("Hook removal could not be verified; remaining=%1.").arg(remaining);
            messages << QStringLiteral("%1: %2").arg(agentId, why);
        }
    }
    const QStringList requested = normalizedAgentIds(agentIds);
    if (!requested.isEmpty()
        && QSet<QString>(requested.cbegin(), requested.cend())
            != QSet<QString>(recordedTargets.cbegin(), recordedTargets.cend()))
        messages << QStringLiteral("AI hook uninstall targets do not match the request.");
    for (const QString& target : std::as_const(recordedTargets)) {
        if (!recordedResults.contains(target))
            messages << QStringLiteral("Missing AI hook uninstall result for %1.").arg(target);
    }
    for (const QString& result : std::as_const(recordedResults)) {
        if (!recordedTargets.contains(result))
            messages << QStringLiteral("Unexpected AI hook uninstall result for %1.").arg(result);
    }
    if (runFailed)
        messages << processStatusErrorText(stderrText, stdoutText, exitCode);
    if (!ok.toBool() && messages.isEmpty())
        messages << QStringLiteral("The CLI reported incomplete AI hook removal.");
    response.success = messages.isEmpty();
    response.error = messages.join(QLatin1Char('\n'));
    return response;
}

// ---- catalogue, status and action requests ----

void CliManager::requestCatalog(bool sessions, const QString& agentId, const QString& projectId, const QString& home,
                                int limit, const QString& requestId)
{
    const QString id = settledRequestId(requestId);
    const CliRequestSender sender = m_cliRequestSender;
    QPointer<CliManager> guard(this);
    runAsync([=] {
        const CliResponse response = fetchWithFallback(sessions, id, agentId, projectId, home, limit, sender);
        deliver(guard, [=](CliManager* self) {
            if (sessions)
                emit self->aiSessionsFinished(id, response);
            else
                emit self->aiProjectsFinished(id, response);
        });
    });
}

void CliManager::requestAiProjects(const QString& agentId, const QString& home, const QString& requestId)
{
    requestCatalog(false, agentId, QString(), home, 0, requestId);
}

void CliManager::requestRecentAiProjects(const QString& agentId, int limit, const QString& home,
                                         const QString& requestId)
{
    requestCatalog(false, agentId, QString(), home, limit > 0 ? limit : 10, requestId);
}

void CliManager::requestAiSessions(const QString& agentId, const QString& projectId, const QString& home,
                                   const QString& requestId)
{
    requestCatalog(true, agentId, projectId, home, 0, requestId);
}

void CliManager::requestRecentAiSessions(const QString& agentId, int limit, const QString& home,
                                         const QString& requestId)
{
    requestCatalog(true, agentId, QString(), home, limit > 0 ? limit : 10, requestId);
}

void CliManager::requestAiHooksStatus(const QString& agentId, const QString& requestId)
{
    requestAiHooksStatus(agentId.trimmed().isEmpty() ? QStringList() : QStringList{agentId}, requestId);
}

void CliManager::requestAiHooksStatus(const QStringList& agentIds, const QString& requestId)
{
    const QString id = settledRequestId(requestId);
    const AiHooksStatusRequest request{id, agentIds, m_aiHookPathEntries};
    const QString exe = resolvedCliExecutablePath(m_cliExecutablePath);
    QString wrapperError;
    QString program = exe;
    if (CliVersionManager::ensureCliHookWrapper(exe, &wrapperError))
        program = cliHookWrapperPath(exe);
    else
        qCWarning(lcCliManager).noquote() << "Failed to prepare tstudio-cli hook wrapper:" << wrapperError;
    const QStringList arguments = request.toArguments();
    const ProcessRunner runner = m_aiHooksInstallSender;
    QPointer<CliManager> guard(this);
    runAsync([=] {
        const CliResponse response = hooksStatusResponse(id, program, arguments, agentIds, runner);
        AiHooksStatusResult status;
        if (response.success) {
            ParseResult result;
            status = AiHooksStatusResult::fromData(response.data, &result);
            if (!result.ok) {
                status.ok = false;
                status.error = result.error;
            }
        } else {
            status.error = response.error;
        }
        deliver(guard, [=](CliManager* self) { emit self->aiHooksStatusFinished(id, status, response); });
    });
}

void CliManager::sendAiAction(AiActionRequest request)
{
    if (request.requestId.isEmpty())
        request.requestId = settledRequestId(QString());
    const QString exe = resolvedCliExecutablePath(m_cliExecutablePath);
    const AiActionSender sender = m_aiActionSender;
    QPointer<CliManager> guard(this);
    runAsync([=] {
        CliResponse response;
        QString error;
        const bool sent = sender && sender(exe, request, &response, &error);
        const QString id = request.requestId;
        deliver(guard, [=](CliManager* self) {
            if (sent)
                emit self->aiActionFinished(id, response);
            else
                emit self->aiActionFailed(id, error);
        });
    });
}
